// The plug-in's side files: the card data file list, formats and version, and the check of the
// paths they name.
#include "plugin/PluginSideFiles.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "plugin/PluginTables.h"
#include "plugin/PluginText.h"

#include <string>

// Turns the plug-in's tagged text files into tables of names and a set of version fields. Each
// file reader has ReadPluginTaggedFile cut out the body and hands it to a second method, which
// works on its own copy of the text. Names in the card data list pass this check before the disk
// is asked about them; a refused one is logged with its source and skipped. The counts say how
// many table entries are in use, so entries beyond them can still hold old text.
bool IsPluginPathAllowed(const std::string& folder, const std::string& name, const char* source)
{
    if (PlatformIsSafeRelativePath(folder, name))
        return true;
    WritePluginLogString(std::string("Skipped the path \"") + name + "\" of " + source +
                         ": it leads outside the plugin's folder.");
    return false;
}

bool PluginSideFiles::ReadCardDataFileList()
{
    // Cleared before the file is opened, so a missing file leaves an empty list and not the one
    // read before.
    mNumCardDataFiles = 0;
    std::string body;
    const int result = ReadPluginTaggedFile(GetFolder() + "ListOfCardDataFiles.txt", "<listofcarddatafiles>",
                                            "</listofcarddatafiles>", body, nullptr);
    if (result == 0)
        ReadFilesToInclude(body);
    return result == 1;
}

// Adds to the names already listed, since the count is not reset here. text is a copy because
// TakePluginElement eats it from the front.
bool PluginSideFiles::ReadFilesToInclude(std::string text)
{
    const std::string sets = GetFolder() + "sets";
    std::string name;
    while (TakePluginElement(text, "filetoinclude", name)) {
        // FindCardDataFile ignores case, so after "Base.txt" a later "base.txt" is dropped and the
        // first spelling stays.
        if (mNumCardDataFiles >= kMaxCardDataFiles || FindCardDataFile(name.c_str()) >= 0)
            continue;
        // The path check comes first: a name that leads outside is logged and not looked up on
        // disk, while a missing file is passed over without a log line here.
        if (!IsPluginPathAllowed(sets, name, "ListOfCardDataFiles.txt") || !FileExistsAtPath(sets + "/" + name))
            continue;
        mCardDataFileNames[mNumCardDataFiles++] = name;
    }
    return false;
}

int PluginSideFiles::FindCardDataFile(const char* name) const
{
    return FindName(mCardDataFileNames, mNumCardDataFiles, name, kTextOf);
}

bool PluginSideFiles::ReadFormatsFile()
{
    mNumFormats = 0;
    std::string body;
    const int result = ReadPluginTaggedFile(GetFolder() + "formats.txt", "<formatdefinitions>", "</formatdefinitions>",
                                            body, "Unknown formats.txt format.");
    if (result == 0)
        ReadFormat(body);
    return result == 1;
}

bool PluginSideFiles::ReadFormat(std::string text)
{
    mNumFormats = 0;
    std::string format;
    while (TakePluginElement(text, "format", format)) {
        if (mNumFormats >= kMaxFormats)
            continue;
        const int index = mNumFormats;
        // Read before the sets are taken, since taking a set also erases the text in front of it,
        // label included.
        mFormats[index].name = GetPluginField(format, "label");
        if (mFormats[index].name.empty())
            mFormats[index].name = "Format " + std::to_string(index + 1);
        int sets = 0;
        std::string set;
        while (TakePluginElement(format, "set", set)) {
            if (set.empty() || sets >= kMaxFormatSets)
                continue;
            SetFormatSet(index, sets++, set.c_str());
        }
        // Says how many entries of sets are valid. The vector is not shortened, so reading a
        // shorter list later leaves old names beyond this count.
        mFormats[index].numSets = sets;
        mNumFormats = index + 1;
    }
    return false;
}

bool PluginSideFiles::ReadVersionFile(const char* path, std::string& lastUpdate, int& quality, std::string& versionURL,
                                      std::string& updateURL, std::string& message)
{
    std::string body;
    const int result = ReadPluginTaggedFile(path != nullptr ? path : "", "<version>", "</version>", body,
                                            "Unknown version.txt format.");
    if (result == 0)
        ReadVersionFields(body, lastUpdate, quality, versionURL, updateURL, message);
    return result == 1;
}

void PluginSideFiles::ReadVersionFields(std::string text, std::string& lastUpdate, int& quality,
                                        std::string& versionURL, std::string& updateURL, std::string& message)
{
    std::string value;
    if (GetTagText(text, "lastupdateYYMMDD", value) && !value.empty()) {
        int year = 0;
        int month = 0;
        int day = 0;
        // A true result drops the date and ends the reading, so quality, both addresses and the
        // message keep the values the caller passed in.
        if (ParseDateDigits(value.c_str(), year, month, day)) {
            lastUpdate.clear();
            return;
        }
        lastUpdate = value;
        // Taking the element also erases what stands before it, so the file must give its fields
        // in the order read here: date, quality, versionurl, updateurl, message.
        TakePluginElement(text, "lastupdateYYMMDD", value);
    }
    if (GetTagText(text, "quality", value) && !value.empty()) {
        static const char* const kQualities[] = {"LOW", "MEDIUM", "HIGH", "MAX"};
        // LOW to MAX become 1 to 4, so "high" gives 3; an unknown word leaves quality as it was.
        for (int i = 0; i < 4; ++i) {
            if (IsEqualNoCase(value.c_str(), kQualities[i]))
                quality = i + 1;
        }
        TakePluginElement(text, "quality", value);
    }
    std::string* outputs[3] = {&versionURL, &updateURL, &message};
    const char* names[3] = {"versionurl", "updateurl", "message"};
    for (int i = 0; i < 3; ++i) {
        if (GetTagText(text, names[i], value) && !value.empty()) {
            *outputs[i] = value;
            TakePluginElement(text, names[i], value);
        }
    }
}

// ---- Accessors ----

const char* PluginSideFiles::GetFormatName(int i) const
{
    return GetMemberText(mFormats, i, &Format::name);
}
void PluginSideFiles::SetFormatName(int i, const char* name)
{
    SetMemberText(mFormats, i, &Format::name, name);
}
int PluginSideFiles::GetNumFormatSets(int i) const
{
    return GetMember(mFormats, i, &Format::numSets, 0);
}
void PluginSideFiles::SetNumFormatSets(int i, int count)
{
    SetMember(mFormats, i, &Format::numSets, count);
}

const char* PluginSideFiles::GetFormatSet(int format, int set) const
{
    // A set index beyond the names stored so far gives "", even when it is below kMaxFormatSets.
    return IsBelow(format, kMaxFormats) ? GetText(mFormats[format].sets, set) : "";
}

void PluginSideFiles::SetFormatSet(int format, int set, const char* name)
{
    if (IsBelow(format, kMaxFormats))
        SetGrowingText(mFormats[format].sets, kMaxFormatSets, set, name);
}

const char* PluginSideFiles::GetCardDataFileName(int i) const
{
    return GetText(mCardDataFileNames, i);
}
void PluginSideFiles::SetCardDataFileName(int i, const char* name)
{
    SetText(mCardDataFileNames, i, name);
}
