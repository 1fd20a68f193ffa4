// Loading a plug-in: choosing the definition form, the tagged load with its side files and
// cards, the default chat lines, and the plug-in checksum.
#include "plugin/Plugin.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "plugin/PluginLegacyOverrides.h"

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Longest first word of plugininfo.txt and longest header line that are looked at.
constexpr int kMaxWordLength = 1023;
constexpr int kMaxHeaderLineLength = 1023;
// defaultchat.txt: at most this many lines of at most 499 characters.
constexpr int kNumDefaultChatLines = 20;
constexpr int kMaxDefaultChatLength = 499;

// plugins/<name>/plugininfo.txt.
std::string PluginInfoPath(const std::string& pluginName)
{
    return "plugins/" + pluginName + "/plugininfo.txt";
}

// Reads plugins/<name>/defaultchat.txt into the state's default canned messages: up to 20
// lines, stopping at the first empty one. The defaults the file leaves empty are the built-in texts.
void LoadPluginDefaultChat(const std::string& folder)
{
    std::istringstream file;
    if (OpenConfinedStream(file, folder + "defaultchat.txt", kTextFileCap)) {
        for (int i = 0; i < kNumDefaultChatLines && file.good(); ++i) {
            std::string line;
            ReadStreamLineToString(file, line, kMaxDefaultChatLength, false);
            if (line.empty())
                break;
            gState->SetDefaultCannedMessage(i, line.c_str());
        }
    }
    gState->FillEmptyDefaultCannedMessages();
}

}  // namespace

// Puts the definition tables back to those of a plug-in with nothing defined: counts at 0, no
// name, no cards, and one default deck zone. Settings such as the grid size are not touched here;
// Load sets those itself. The readers of statistics, phases and functions append at the current
// counts, so this has to run before them.
void PluginClass::ResetDefinitions()
{
    mIsMultipleCardBacks = false;
    mNumFormats = 0;
    SetName("");
    mNumGlobalStats = 0;
    mNumPlayerStats = 0;
    mNumDeckZones = 0;
    mNumGameZones = 0;
    mNumSharedZones = 0;
    mNumPhases = 0;
    mNumGeneralFunctions = 0;
    mNumCardFunctions = 0;
    mNumColumns = 0;
    mNumDigitsInStat = 3;
    mNumCardDataFiles = 0;
    mTypeColumn = -1;
    mCardBackImageSlot = -1;
    mPacks.clear();
    Clear();
    mLibraryOrderCount = GetNumEntries();
    mImageLoadQueue.Clear();
    mCardImages.Clear();
    Clear();
    mLibraryOrderCount = 0;
    mIsDefinitionLoaded = false;
    ClearImageURLTables();
    mNumOrderedColumns = 0;
    // With no header read, column i stands at place i; ReadHeaderRow rewrites the front part as it
    // finds columns to show.
    for (int i = 0; i < kMaxColumns; ++i)
        mColumnOrder[i] = i;
    UseDefaultDeckZone();
    mNumDeckZones = 1;
    ResetDeckZoneLoadTargets();
}

// Picks the reader from the first word of plugininfo.txt and falls back to
// ReadOldPluginInfoFunctions. When that fails too, the definitions are emptied, and the empty name
// is how the rest of the method knows that nothing was loaded.
void PluginClass::Load(const char* name)
{
    const std::string pluginName = name != nullptr ? name : "";
    if (GetPluginLegacyOverrides().readsOldPluginForms) {
        LoadLegacyForms(pluginName);
        return;
    }
    gState->SetNumRecentSkins(0);
    gState->SetNumRecentTableBackgrounds(0);
    gState->SetNumRecentZoneBackgrounds(0);
    const std::string path = StartLoad(pluginName);
    std::istringstream file;
    const bool opened = OpenConfinedStream(file, path, kTextFileCap);
    // ResetDefinitions leaves these settings alone and ReadSetting changes only those the file
    // names, so without these lines values from the plug-in loaded before would carry over.
    mSnapToGridIntersection = true;
    mGridSize = 0.03f;
    mTableItemScale = 1;
    mEnableDeckEditor = true;
    mSitOnSameSide = false;
    mCustomSkin.clear();
    mCustomTableBackground.clear();
    mCustomZoneBackground.clear();

    // Starts as true so that a file that is absent, empty or begins with some other word also goes
    // to the fallback below.
    bool failed = true;
    if (opened) {
        std::string word;
        // Extraction succeeds only with at least one character, which makes word[0] valid. The tag
        // is compared as a prefix because text may follow it without a space.
        if (file >> std::setw(kMaxWordLength + 1) >> word) {
            if (word[0] == 'P')
                failed = ReadOldPluginInfo(path.c_str());
            else if (StartsWithNoCase(word, "<plugin>"))
                failed = ReadPluginInfo(pluginName.c_str());
        }
    }
    if (!failed)
        SetName(pluginName.c_str());
    // The return values run opposite ways: the two readers above return true on failure, while
    // this one returns true on success.
    if (failed && !ReadOldPluginInfoFunctions(pluginName.c_str()))
        ResetDefinitions();

    // Set before the early return, so that a failed load also replaces the previous plug-in's name
    // in the state.
    gState->SetPluginNameText(GetName());
    if (GetName()[0] == '\0')
        return;
    ReadOldPackDefinitions();
    LoadPluginDefaultChat(GetFolder());
    // Runs after the default chat is loaded, because it copies from those defaults. A message that
    // already has text is kept.
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i) {
        if (gState->GetCannedMessageLength(i) == 0)
            gState->SetCannedMessage(i, gState->GetDefaultCannedMessage(i));
    }
}

// Drops what was remembered about the previous plug-in and returns the path of the new definition
// file. A checksum of 0 makes GetChecksum compute it again.
std::string PluginClass::StartLoad(const std::string& pluginName)
{
    mLastVersionUpdate.clear();
    mLastUninstallDate.clear();
    mChecksum = 0;
    ForgetLoggedFileRefusals();
    SetName(pluginName.c_str());
    return PluginInfoPath(pluginName);
}

// Counterpart of Load for the old forms only: a file whose first word does not begin with P goes
// straight to ReadOldPluginInfoFunctions, the tagged form included. Settings and chat lines are
// not set here.
void PluginClass::LoadLegacyForms(const std::string& pluginName)
{
    const std::string path = StartLoad(pluginName);
    std::istringstream file;
    std::string word;
    bool failed = true;
    if (OpenConfinedStream(file, path, kTextFileCap) && file >> std::setw(kMaxWordLength + 1) >> word && word[0] == 'P')
        failed = ReadOldPluginInfo(path.c_str());
    if (failed)
        failed = !ReadOldPluginInfoFunctions(pluginName.c_str());
    if (failed)
        ResetDefinitions();
    else {
        SetName(pluginName.c_str());
        ReadOldPackDefinitions();
    }
    gState->SetPluginNameText(GetName());
}

// Returns true on failure, which sends Load to its fallback. Only a missing opening tag counts as
// failure.
bool PluginClass::ReadPluginInfo(const char* name)
{
    const std::string pluginName = name != nullptr ? name : "";
    std::istringstream file;
    OpenConfinedStream(file, PluginInfoPath(pluginName), kTextFileCap);
    // The reset empties the name, so SetName has to come after it.
    ResetDefinitions();
    mDefinitionForm = 2;
    SetName(pluginName.c_str());
    mIsDefinitionLoaded = true;

    if (SkipStreamToTag(file, "<plugin>") < 0) {
        WriteGameLog("Error loading plugin. The file seems to be the wrong format or in the wrong location.");
        return true;
    }
    std::string body;
    // Without the closing tag no element is read, but the cards and side files still load and the
    // method reports success.
    if (ReadStreamUntilTag(file, body, "</plugin>") < 0)
        WriteGameLog("Unknown plugininfo.txt format.");
    else
        ParsePluginInfoBody(body);

    ReadCardDataFileList();
    std::vector<std::string> files;
    // Files named in the list are read in list order; the sets folder is listed only when the list
    // is empty.
    if (mNumCardDataFiles > 0) {
        for (int i = 0; i < mNumCardDataFiles && i < kMaxCardDataFiles; ++i)
            files.push_back(mCardDataFileNames[i]);
    } else
        PlatformListFolder(GetFolder() + "sets", files);

    // The columns are set up before any card file is read.
    ReadHeaderRow(files);
    for (const std::string& file : files) {
        if (EndsWithNoCase(file, ".txt"))
            ReadCardDataFile(file.c_str());
    }
    SortCards();
    LoadImageURLLists();
    ReadFormatsFile();

    std::string lastUpdate;
    int quality = 0;
    std::string versionURL;
    std::string updateURL;
    std::string message;
    ReadVersionFile((GetFolder() + "version.txt").c_str(), lastUpdate, quality, versionURL, updateURL, message);
    mLastUpdate = lastUpdate;
    mQuality = quality;
    mVersionURL = versionURL;
    mUpdateURL = updateURL;
    mMessage = message;
    return false;
}

// Takes the card columns from the first .txt file whose first line starts with "Name", in any
// case. Files without such a line are passed over here, though their cards are still read later.
void PluginClass::ReadHeaderRow(const std::vector<std::string>& files)
{
    for (const std::string& name : files) {
        if (mNumColumns != 0)
            break;
        // The first line is all that is needed; one character more tells a longer line. A file
        // that leaves the sets folder is logged when its cards are read.
        std::string head;
        bool outside = false;
        if (!EndsWithNoCase(name, ".txt") ||
            !ReadConfinedFileBelow(GetSetsFolder(), name, kCardDataFileCap, head, outside, kMaxHeaderLineLength + 2))
            continue;
        std::istringstream file(head);
        std::string line;
        ReadStreamLineToString(file, line, kMaxHeaderLineLength, false);
        if (!StartsWithNoCase(line, "Name"))
            continue;
        // Splits the line at tabs. "Name, Set, Image, Type" gives columns 0 to 3, a display order
        // of 0, 1, 3 because column 2 is hidden, and a type column of 3. Two tabs in a row give a
        // column with an empty name.
        size_t start = 0;
        bool dropped = false;
        while (true) {
            const size_t tab = line.find('\t', start);
            const std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            // Tested before storing, so a field beyond the last place is dropped and ends the
            // split.
            if (mNumColumns >= kMaxColumns) {
                dropped = true;
                break;
            }
            if (mNumColumns == 2)
                mColumns[2].shown = 0;
            else {
                mColumns[mNumColumns].shown = 1;
                mColumnOrder[mNumOrderedColumns++] = mNumColumns;
            }
            if (IsEqualNoCase(field.c_str(), "Type"))
                mTypeColumn = mNumColumns;
            mColumns[mNumColumns].name = field;
            ++mNumColumns;
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        if (dropped)
            WritePluginLogString("The card data header of " + name +
                                 " has more than 40 columns; the rest are ignored.");
        // Reached at most once: at least one column now exists, so the next pass leaves the loop.
        ReadCardSoundFileList();
    }
}

// Each reader receives its own copy of the body and can use it up without affecting the others.
// Zones must come before deck zones and general functions, which look up zones by name.
bool PluginClass::ParsePluginInfoBody(const std::string& body)
{
    ReadGlobalStat(body);
    ReadPlayerStat(body);
    ReadZone(body);
    ReadDeckZone(body);
    ReadPhase(body);
    ReadGeneralFunction(body);
    ReadCardFunction(body);
    ReadSettings(body);
    return false;
}

// Adds the number of entries to the sum of the definition file: a file sum of 1000 with 60 entries
// gives 1060.
int PluginClass::ComputeChecksum() const
{
    const std::string path = std::string("plugins/") + GetName() + "/plugininfo.txt";
    // A file that cannot be read counts as 0, as one that cannot be opened.
    std::string text;
    const int32_t fileSum = ReadConfinedFile(path, kTextFileCap, text) ? GetTextChecksum(text) : 0;
    // Unsigned 32-bit arithmetic wraps the same way on every machine; the sum is then read back
    // as the signed value peers compare.
    const uint32_t sum = static_cast<uint32_t>(fileSum) + static_cast<uint32_t>(GetNumEntries());
    return static_cast<int32_t>(sum);
}

// Caches the sum, with 0 meaning not yet computed; a sum that really is 0 is simply computed on
// each call. The cached value stays until StartLoad clears it.
int PluginClass::GetChecksum()
{
    if (mChecksum == 0)
        mChecksum = ComputeChecksum();
    return mChecksum;
}

void PluginClass::ReportChecksum()
{
    // Computed afresh, past the cache, so the log shows the definition file as it is now.
    WriteGameLogString("Your plugin's checksum is " + std::to_string(ComputeChecksum()) + ".");
}
