// The plug-in's side files: the card data file list, the card sound list, formats, version, the
// card image URL sections of the update list and the fixed images.
#include "plugin/PluginSideFiles.h"

#include "core/CandidateFiles.h"
#include "core/Edition.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "plugin/PluginText.h"

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

// Longest word read from an update list or URL file.
constexpr int kMaxWordLength = 4095;

// Opens path, skips to the opening tag and reads up to the closing tag. 1 when the file or the
// opening tag is missing; 2 when the closing tag is missing, after writing unknownFormat (when not
// null) to the game log; 0 with body filled otherwise.
int ReadTaggedFile(const std::string& path, const char* open, const char* close, std::string& body,
                   const char* unknownFormat)
{
    std::istringstream file;
    if (!OpenConfinedStream(file, path, kTextFileCap) || SkipStreamToTag(file, open) < 0)
        return 1;
    if (ReadStreamUntilTag(file, body, close) >= 0)
        return 0;
    if (unknownFormat != nullptr)
        WriteGameLog(unknownFormat);
    return 2;
}

bool ReadWord(std::istream& stream, std::string& word)
{
    word.clear();
    return static_cast<bool>(stream >> std::setw(kMaxWordLength + 1) >> word);
}

}  // namespace

bool IsPluginPathAllowed(const std::string& folder, const std::string& name, const char* source)
{
    if (PlatformIsSafeRelativePath(folder, name))
        return true;
    WritePluginLogString(std::string("Skipped the path \"") + name + "\" of " + source +
                         ": it leads outside the plugin's folder.");
    return false;
}

bool PluginClass::ReadCardDataFileList()
{
    mNumCardDataFiles = 0;
    std::string body;
    const int result = ReadTaggedFile(GetFolder() + "ListOfCardDataFiles.txt", "<listofcarddatafiles>",
                                      "</listofcarddatafiles>", body, nullptr);
    if (result == 0)
        ReadFilesToInclude(body);
    return result == 1;
}

bool PluginClass::ReadFilesToInclude(std::string text)
{
    const std::string sets = GetFolder() + "sets";
    std::string name;
    while (TakePluginElement(text, "filetoinclude", name)) {
        if (mNumCardDataFiles >= kMaxCardDataFiles || FindCardDataFile(name.c_str()) >= 0)
            continue;
        if (!IsPluginPathAllowed(sets, name, "ListOfCardDataFiles.txt") || !FileExistsAtPath(sets + "/" + name))
            continue;
        mCardDataFileNames[mNumCardDataFiles++] = name;
    }
    return false;
}

bool PluginClass::ReadCardSoundFileList()
{
    mCardSoundEntries.Clear();
    std::string body;
    const int result = ReadTaggedFile(GetFolder() + "ListOfCardSoundFiles.txt", "<listofcardsoundfiles>",
                                      "</listofcardsoundfiles>", body, "Unknown ListOfCardSoundFiles.txt format.");
    if (result == 0)
        ReadCardSoundEntries(body);
    return result == 1;
}

bool PluginClass::ReadCardSoundEntries(std::string text)
{
    std::string entry;
    while (TakePluginElement(text, "soundentry", entry))
        ReadCardSoundEntry(entry);
    return false;
}

bool PluginClass::ReadCardSoundEntry(std::string entry)
{
    std::string soundFile;
    if (!TakePluginElement(entry, "soundfile", soundFile) || soundFile.empty()) {
        std::cout << "missing FileName" << std::endl;
        return true;
    }
    std::string data;
    if (!GetTagText(entry, "data", data)) {
        std::cout << "missing FileName" << std::endl;
        return true;
    }
    if (!IsPluginPathAllowed(GetFolder() + "sounds", soundFile, "ListOfCardSoundFiles.txt"))
        return true;
    const std::string field = GetPluginField(entry, "field");
    CardSoundEntry stored;
    stored.soundFile = soundFile;
    stored.column = FindSoundFieldColumn(field.empty() ? "Type" : field.c_str());
    stored.eval = GetFilterOperatorFromName(GetPluginField(entry, "eval").c_str());
    if (stored.eval < 0)
        stored.eval = 0;
    stored.data = data;
    if (stored.column < 0 || mNumColumns <= 0)
        return true;
    mCardSoundEntries.AddEntry(stored);
    return false;
}

bool PluginClass::ReadFormatsFile()
{
    mNumFormats = 0;
    std::string body;
    const int result = ReadTaggedFile(GetFolder() + "formats.txt", "<formatdefinitions>", "</formatdefinitions>", body,
                                      "Unknown formats.txt format.");
    if (result == 0)
        ReadFormat(body);
    return result == 1;
}

bool PluginClass::ReadFormat(std::string text)
{
    mNumFormats = 0;
    std::string format;
    while (TakePluginElement(text, "format", format)) {
        if (mNumFormats >= kMaxFormats)
            continue;
        const int index = mNumFormats;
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
        mFormats[index].numSets = sets;
        mNumFormats = index + 1;
    }
    return false;
}

bool PluginClass::ReadVersionFile(const char* path, std::string& lastUpdate, int& quality, std::string& versionURL,
                                  std::string& updateURL, std::string& message)
{
    std::string body;
    const int result =
        ReadTaggedFile(path != nullptr ? path : "", "<version>", "</version>", body, "Unknown version.txt format.");
    if (result == 0)
        ReadVersionFields(body, lastUpdate, quality, versionURL, updateURL, message);
    return result == 1;
}

void PluginClass::ReadVersionFields(std::string text, std::string& lastUpdate, int& quality, std::string& versionURL,
                                    std::string& updateURL, std::string& message)
{
    std::string value;
    if (GetTagText(text, "lastupdateYYMMDD", value) && !value.empty()) {
        int year = 0;
        int month = 0;
        int day = 0;
        if (ParseDateDigits(value.c_str(), year, month, day)) {
            lastUpdate.clear();
            return;
        }
        lastUpdate = value;
        TakePluginElement(text, "lastupdateYYMMDD", value);
    }
    if (GetTagText(text, "quality", value) && !value.empty()) {
        static const char* const kQualities[] = {"LOW", "MEDIUM", "HIGH", "MAX"};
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

void PluginClass::ClearImageURLTables()
{
    mImageURLNames.clear();
    mImageURLs.clear();
    for (int i = 0; i < kMaxGeneralURLs; ++i)
        mGeneralURLs[i].clear();
    for (int i = 0; i < kMaxURLFiles; ++i)
        mURLFiles[i].clear();
    mNumImageURLs = 0;
    mNumURLFiles = 0;
}

void PluginClass::LoadImageURLLists()
{
    ReadCardGeneralURLs();
    mNumImageURLs = 0;
    ReadCardURLFileNames();
    for (int i = 0; i < mNumURLFiles; ++i)
        ReadCardImageURLs(mURLFiles[i].c_str());
    ReadUpdateListImageURLs();
}

void PluginClass::ReadCardGeneralURLs()
{
    mNumGeneralURLs = 0;
    std::istringstream file;
    if (!OpenConfinedStream(file, GetFolder() + "updatelist.txt", kTextFileCap))
        return;
    std::string word;
    while (ReadWord(file, word) && word != "CardGeneralURLs:") {}
    while (ReadWord(file, word)) {
        if (word == "CardImageURLs:" || word == "CardURLFiles:" || !IsWebAddress(word.c_str()))
            break;
        if (word.back() != '/')
            word += '/';
        if (mNumGeneralURLs < kMaxGeneralURLs)
            mGeneralURLs[mNumGeneralURLs++] = word;
    }
}

void PluginClass::ReadCardURLFileNames()
{
    mNumURLFiles = 0;
    std::istringstream file;
    if (!OpenConfinedStream(file, GetFolder() + "updatelist.txt", kTextFileCap))
        return;
    std::string word;
    while (ReadWord(file, word) && !IsEqualNoCase(word.c_str(), "CardURLFiles:")) {}
    if (word != "CardURLFiles:")
        return;
    while (ReadWord(file, word)) {
        if (word == "CardGeneralURLs:" || word == "CardImageURLs:")
            break;
        if (mNumURLFiles < kMaxURLFiles && IsPluginPathAllowed(GetFolder(), word, "updatelist.txt"))
            mURLFiles[mNumURLFiles++] = word;
    }
}

void PluginClass::ReadCardImageURLs(const char* file)
{
    const std::string name = file != nullptr ? file : "";
    std::istringstream stream;
    if (!OpenConfinedStream(stream, GetFolder() + name, kTextFileCap)) {
        WritePluginLogString("Unable to find " + name + " file from which to update card images.");
        return;
    }
    std::string word;
    while (ReadWord(stream, word) && word != "CardImageURLs:") {}
    if (word != "CardImageURLs:")
        return;
    std::string imageName;
    std::string url;
    while (ReadWord(stream, imageName) && !IsEqualNoCase(imageName.c_str(), "CardGeneralURLs:")) {
        if (!ReadWord(stream, url))
            break;
        if (mNumImageURLs < kMaxImageURLs) {
            SetImageURLPairName(mNumImageURLs, imageName.c_str());
            SetImageURLPairURL(mNumImageURLs, url.c_str());
            ++mNumImageURLs;
        }
    }
}

void PluginClass::ReadUpdateListImageURLs()
{
    ReadCardImageURLs("updatelist.txt");
}

std::string PluginClass::FindCardBackImagePath() const
{
    const std::string folder = GetFolder();
    const char* const places[] = {"sets/setimages/general/", "sets/setimages/", "sets/", "", "images/"};
    // The earlier program knows only JPEG card backs.
    const int extensions = IsEarlierBuild() ? 1 : GetImageExtensionCount();
    for (int e = 0; e < extensions; ++e) {
        for (const char* place : places) {
            const std::string path = folder + place + "cardback" + GetImageExtension(e);
            if (IsConfinedFileReadable(path, kImageFileCap))
                return path;
        }
    }
    return "";
}

void PluginClass::LoadCardBackImage()
{
    const std::string path = FindCardBackImagePath();
    if (path.empty())
        return;
    const int slot = mCardImages.FindOrAddImage(path.c_str());
    if (mCardImages.IsValidIndex(slot))
        mCardBackImageSlot = slot;
}

void PluginClass::LoadSpawnedCardImage()
{
    const std::string folder = GetFolder();
    const char* const places[] = {"sets/setimages/general/", "sets/setimages/", "sets/", ""};
    std::string found;
    // The earlier program looks only for spawned.jpg (in images/ too, as below).
    const int extensions = IsEarlierBuild() ? 1 : GetImageExtensionCount();
    for (int e = 0; e < extensions && found.empty(); ++e) {
        const std::string extension = GetImageExtension(e);
        for (const char* place : places) {
            const std::string path = folder + place + "spawned" + extension;
            if (IsConfinedFileReadable(path, kImageFileCap)) {
                found = path;
                break;
            }
        }
        if (found.empty() && extension == ".jpg" &&
            IsConfinedFileReadable(folder + "images/spawned.jpg", kImageFileCap))
            found = folder + "images/spawned.jpg";
    }
    if (found.empty()) {
        mCounters[0].imageSlot = mCardBackImageSlot;
        return;
    }
    const int slot = mCardImages.FindOrAddImage(found.c_str());
    if (mCardImages.IsImageLoaded(slot))
        mCounters[0].imageSlot = slot;
}

namespace {

// Slot of the first existing interface image name in the plug-in's images/ or images/interface/.
int LoadInterfaceImage(ImageRecordClass& images, const std::string& folder, const std::string& name)
{
    if (IsEarlierBuild())
        return -1;
    std::string extensions;
    for (int e = 0; e < GetImageExtensionCount(); ++e)
        extensions += std::string(GetImageExtension(e)) + "\n";
    std::string path;
    FindFirstExistingFile(path, folder + "images/\nimages/interface/\n", name + "\n", extensions);
    if (path.empty())
        return -1;
    const int slot = images.FindOrAddImage(path.c_str());
    return images.IsImageLoaded(slot) ? slot : -1;
}

}  // namespace

void PluginClass::LoadExImage()
{
    mExImageSlot = LoadInterfaceImage(mCardImages, GetFolder(), "ex");
}

void PluginClass::LoadArrowImage()
{
    mArrowImageSlot = LoadInterfaceImage(mCardImages, GetFolder(), "arrow");
}

int PluginClass::LoadCounterImage(int colour)
{
    if (colour < 1 || colour > 9)
        return -1;
    std::string name = std::string("counter") + GetColorName(colour);
    MakeLowerCaseString(name);
    return LoadInterfaceImage(mCardImages, GetFolder(), name);
}
