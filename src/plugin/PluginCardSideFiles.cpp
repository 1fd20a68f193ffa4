// The side files of the card database: the card sound list, the card image URL sections of the
// update list and its URL files, and the fixed images.
#include "plugin/PluginCardDatabase.h"

#include "core/CandidateFiles.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "plugin/PluginLegacyOverrides.h"
#include "plugin/PluginSideFiles.h"
#include "plugin/PluginTables.h"
#include "plugin/PluginText.h"

#include <cstdio>
#include <iomanip>
#include <iostream>
#include <sstream>

namespace {

// Longest word read from an update list or URL file.
constexpr int kMaxSideFileWordLength = 4095;

// Reads one blank-separated word and gives false at the end of the text. A word over the limit is
// not refused: its remainder comes back as the next word.
bool ReadWord(std::istream& stream, std::string& word)
{
    // A read that finds only the end of the text leaves the string as it was, so it is emptied
    // first. ReadCardURLFileNames and ReadCardImageURLs rely on this when they compare the word
    // after their search loops.
    word.clear();
    // Extraction resets the width to 0, so it has to be set again for each word.
    return static_cast<bool>(stream >> std::setw(kMaxSideFileWordLength + 1) >> word);
}

}  // namespace

// ---- Card sounds ----

int SoundColumnRecordClass::AddEntry(const CardSoundEntry& entry)
{
    return AppendEntry(entry);
}

void SoundColumnRecordClass::Print()
{
    std::printf("# Entries:%d\n", GetNumEntries());
    const PluginClass* plugin = gState->GetPlugin();
    for (const CardSoundEntry& entry : mEntries) {
        const char* column = plugin != nullptr ? plugin->GetColumnName(entry.column) : "";
        std::printf("file %s.wav used when \"%s\" %s \"%s\"\n", entry.soundFile.c_str(),
                    column != nullptr ? column : "", GetFilterOperatorName(entry.eval), entry.data.c_str());
    }
    std::printf("\n");
}

// The columns must be known before this runs, since each entry is resolved to a column index here.
// ReadCardDataFile assigns sounds only when entries are already stored, so this list has to be
// read before the cards. Result 0, the one whose body is parsed, returns false.
bool PluginCardDatabase::ReadCardSoundFileList()
{
    mCardSoundEntries.Clear();
    std::string body;
    const int result =
        ReadPluginTaggedFile(GetFolder() + "ListOfCardSoundFiles.txt", "<listofcardsoundfiles>",
                             "</listofcardsoundfiles>", body, "Unknown ListOfCardSoundFiles.txt format.");
    if (result == 0)
        ReadCardSoundEntries(body);
    return result == 1;
}

bool PluginCardDatabase::ReadCardSoundEntries(std::string text)
{
    std::string entry;
    // The loop works on its own copy of the text. A refused entry is left out and the ones after
    // it are still read.
    while (TakePluginElement(text, "soundentry", entry))
        ReadCardSoundEntry(entry);
    return false;
}

// Returns true when the entry is dropped and false when it is stored.
bool PluginCardDatabase::ReadCardSoundEntry(std::string entry)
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
    // An entry that names no field tests the "Type" column. The look-up ignores case, passes over
    // column 2 and gives -1 for an unknown name, which drops the entry below.
    stored.column = FindSoundFieldColumn(field.empty() ? "Type" : field.c_str());
    stored.eval = GetFilterOperatorFromName(GetPluginField(entry, "eval").c_str());
    // An unknown operator name does not drop the entry; it falls back to operator 0.
    if (stored.eval < 0)
        stored.eval = 0;
    stored.data = data;
    if (stored.column < 0 || mNumColumns <= 0)
        return true;
    mCardSoundEntries.AddEntry(stored);
    return false;
}

// ---- Image URL lists ----

void PluginCardDatabase::ClearImageURLTables()
{
    mImageURLNames.clear();
    mImageURLs.clear();
    // The constructor gives these two lists their full size once and they are filled by index, so
    // their texts are emptied in place and the lists keep their length.
    for (int i = 0; i < kMaxGeneralURLs; ++i)
        mGeneralURLs[i].clear();
    for (int i = 0; i < kMaxURLFiles; ++i)
        mURLFiles[i].clear();
    mNumImageURLs = 0;
    mNumURLFiles = 0;
}

void PluginCardDatabase::LoadImageURLLists()
{
    ReadCardGeneralURLs();
    // ReadCardImageURLs appends at this count and never resets it, so it must be zero before the
    // first file. The URL files go first and the update list takes what room is left under
    // kMaxImageURLs.
    mNumImageURLs = 0;
    ReadCardURLFileNames();
    for (int i = 0; i < mNumURLFiles; ++i)
        ReadCardImageURLs(mURLFiles[i].c_str());
    ReadUpdateListImageURLs();
}

void PluginCardDatabase::ReadCardGeneralURLs()
{
    mNumGeneralURLs = 0;
    std::istringstream file;
    if (!OpenConfinedStream(file, GetFolder() + "updatelist.txt", kTextFileCap))
        return;
    std::string word;
    // Without the heading this runs to the end of the text, and the next loop then stops at its
    // first read.
    while (ReadWord(file, word) && word != "CardGeneralURLs:") {}
    while (ReadWord(file, word)) {
        // The section also ends at the first word that is not a web address.
        if (word == "CardImageURLs:" || word == "CardURLFiles:" || !IsWebAddress(word.c_str()))
            break;
        // Each stored base ends in a slash: one ending in "cards" is kept as "cards/".
        if (word.back() != '/')
            word += '/';
        if (mNumGeneralURLs < kMaxGeneralURLs)
            mGeneralURLs[mNumGeneralURLs++] = word;
    }
}

void PluginCardDatabase::ReadCardURLFileNames()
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
        // A refused name takes no slot, so the stored names stay contiguous from 0 to mNumURLFiles
        // - 1.
        if (mNumURLFiles < kMaxURLFiles && IsPluginPathAllowed(GetFolder(), word, "updatelist.txt"))
            mURLFiles[mNumURLFiles++] = word;
    }
}

void PluginCardDatabase::ReadCardImageURLs(const char* file)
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
    // Words alternate between image name and URL, so neither may hold a blank. With a count of 0,
    // the words A, B, C, D store A with B at 0 and C with D at 1.
    while (ReadWord(stream, imageName) && !IsEqualNoCase(imageName.c_str(), "CardGeneralURLs:")) {
        // A last name without a URL is dropped.
        if (!ReadWord(stream, url))
            break;
        if (mNumImageURLs < kMaxImageURLs) {
            SetImageURLPairName(mNumImageURLs, imageName.c_str());
            SetImageURLPairURL(mNumImageURLs, url.c_str());
            ++mNumImageURLs;
        }
    }
}

void PluginCardDatabase::ReadUpdateListImageURLs()
{
    ReadCardImageURLs("updatelist.txt");
}

// ---- Fixed images ----

std::string PluginCardDatabase::FindCardBackImagePath() const
{
    return FindCardBackImagePathIn(GetFolder(), mCardBackNames);
}

// Works from a folder alone, without a loaded database: the names come from its plugininfo.txt,
// and stay empty when that cannot be read. The folder must end in a separator, as paths are formed
// by plain joining.
std::string PluginCardDatabase::FindCardBackImagePathIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::istringstream definition;
    if (GetPluginLegacyOverrides().readsCardBackNames && OpenConfinedStream(definition, folder + "plugininfo.txt", kTextFileCap))
        names = ReadCardBackNames(definition);
    return FindCardBackImagePathIn(folder, names);
}

std::string PluginCardDatabase::FindCardBackImagePathIn(const std::string& folder,
                                                        const std::vector<std::string>& names)
{
    const char* const places[] = {"sets/setimages/general/", "sets/setimages/", "sets/", "", "images/"};
    std::vector<std::string> files;
    if (const auto cardBackFiles = GetPluginLegacyOverrides().cardBackFiles)
        files = cardBackFiles(names);
    else
        for (int e = 0; e < GetImageExtensionCount(); ++e)
            files.push_back(std::string("cardback") + GetImageExtension(e));
    // File order outranks folder order: the first file name found in "images/", the last place,
    // wins over the second name in "sets/setimages/general/".
    for (const std::string& file : files)
        for (const char* place : places)
            if (const std::string path = folder + place + file; IsConfinedFileReadable(path, kImageFileCap))
                return path;
    return "";
}

void PluginCardDatabase::LoadCardBackImage()
{
    const std::string path = FindCardBackImagePath();
    if (path.empty())
        return;
    const int slot = mCardImages.FindOrAddImage(path.c_str());
    // When no usable image is found, the earlier slot stays in place.
    if (mCardImages.IsValidIndex(slot))
        mCardBackImageSlot = slot;
}

void PluginClass::LoadSpawnedCardImage()
{
    const std::string folder = GetFolder();
    const char* const places[] = {"sets/setimages/general/", "sets/setimages/", "sets/", ""};
    std::string found;
    // JPEG is the first image kind (spawned.jpg is also looked for in images/, as below).
    const int extensions = GetPluginLegacyOverrides().jpegImagesOnly ? 1 : GetImageExtensionCount();
    // The extension outranks the folder here too: all places are tried for one extension before
    // the next.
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
        // The slot is copied, not looked up later, so LoadCardBackImage must run before this for
        // the fallback to be current.
        mCounters[0].imageSlot = mCardBackImageSlot;
        return;
    }
    const int slot = mCardImages.FindOrAddImage(found.c_str());
    // A file that is found but does not load leaves the counter's earlier slot; the card back is
    // used only when no file is found.
    if (mCardImages.IsImageLoaded(slot))
        mCounters[0].imageSlot = slot;
}

namespace {

// Slot of the first existing interface image name in the plug-in's images/ or images/interface/.
int LoadInterfaceImage(ImageRecordClass& images, const std::string& folder, const std::string& name)
{
    if (!GetPluginLegacyOverrides().hasInterfaceImages)
        return -1;
    std::string extensions;
    // The search takes its lists as text with a line feed after each entry, in the order of the
    // extension table.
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

void PluginCardDatabase::LoadExImage()
{
    // Unlike the card back, a missing image overwrites the slot with -1.
    mExImageSlot = LoadInterfaceImage(mCardImages, GetFolder(), "ex");
}

void PluginCardDatabase::LoadArrowImage()
{
    mArrowImageSlot = LoadInterfaceImage(mCardImages, GetFolder(), "arrow");
}

// Returns the slot for the caller to keep, or -1 for a colour outside 1 to 9 or an image that is
// missing or does not load.
int PluginCardDatabase::LoadCounterImage(int colour)
{
    if (colour < 1 || colour > 9)
        return -1;
    std::string name = std::string("counter") + GetColorName(colour);
    // A colour named "Red" would give "counterred"; the lower case matters where file names are
    // case-sensitive.
    MakeLowerCaseString(name);
    return LoadInterfaceImage(mCardImages, GetFolder(), name);
}
