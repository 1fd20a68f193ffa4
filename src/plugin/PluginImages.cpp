// Card images: the load queue the main loop works off one card per pass, loading from the set
// and general folders, evicting the least recently drawn card, the image URL tables, single
// downloads of missing images and the pass that downloads every missing image.
#include "plugin/PluginCardDatabase.h"

#include "core/CardChanges.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginLegacyOverrides.h"
#include "plugin/PluginTables.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <string_view>

namespace {

// The entry column whose values name a card's images: value 0 is its first image, value 1 its
// second, and so on. Column 0 is used below as the card's name and column 1 as its set.
constexpr int kImageColumn = 2;
// UserValue4 of a card image download.
constexpr int kCardImageDownloadKind = 2;
// An image drawn within this many seconds is never unloaded.
constexpr int kEvictionSeconds = 10;

int32_t Now()
{
    // The loop clock's calendar seconds, cut to the 32 bits that an image's last draw time uses,
    // so that stamps and eviction checks share one time base.
    return static_cast<int32_t>(GetLoopClock().GetCalendarSeconds());
}

// plugins/<name>, without the closing slash of the plug-in's folder.
std::string PluginFolder(const PluginCardDatabase& plugin)
{
    // Works on a copy. The folder must not be empty, since pop_back drops its last character
    // without looking at it.
    std::string folder = plugin.GetFolder();
    folder.pop_back();
    return folder;
}

// Path of relative below the plug-in's folder; "" when relative would lead out of it.
std::string ConfinedPath(const PluginCardDatabase& plugin, const std::string& relative)
{
    // The empty string is the refusal that callers test for before they read, load or download;
    // they must not treat it as a path.
    const std::string folder = PluginFolder(plugin);
    if (!PlatformIsSafeRelativePath(folder, relative))
        return "";
    return folder + "/" + relative;
}

// The file name of image image of entry: its value, with ".jpg" unless it has an image ending.
std::string CardImageFileName(const CardEntryClass& entry, int image)
{
    std::string name = entry.GetFieldValue(kImageColumn, image);
    // "12" becomes "12.jpg" and "a.png" stays as it is, but under jpegImagesOnly the ending is
    // added regardless, giving "a.png.jpg". Paths and download URLs are built from this same name,
    // so the two stay in step.
    if (GetPluginLegacyOverrides().jpegImagesOnly || !IsImageFileName(name))
        name += ".jpg";
    return name;
}

// sets/setimages/<set, or general when images are reused>/<file name>.
std::string CardImageSetFolderName(const PluginCardDatabase& plugin, const CardEntryClass& entry, int image)
{
    // A card of set "Alpha" with image value "12" gives "sets/setimages/Alpha/12.jpg", or
    // "sets/setimages/general/12.jpg" when images are reused. The result is not yet confined;
    // GetCardImageSetFolderPath passes it through ConfinedPath.
    const std::string folder = plugin.IsReuseCardImages() ? std::string("general") : std::string(entry.GetFieldText(1));
    return "sets/setimages/" + folder + "/" + CardImageFileName(entry, image);
}

}  // namespace

// ---- Per-card accessors ----

int PluginCardDatabase::GetNumCardImages(int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetNumFieldValues(kImageColumn) : 0;
}

// A slot is an index into mCardImages, and several cards may hold the same one. -1 means that the
// image is not loaded; an unknown card gives -1 too.
int PluginCardDatabase::GetCardImageSlot(int image, int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetImageSlot(image) : -1;
}

void PluginCardDatabase::SetCardImageSlot(int image, int card, int slot)
{
    if (IsCardIndex(card))
        mCards[static_cast<size_t>(card)].SetImageSlot(image, slot);
}

// A count of 1 or more makes QueueCardImageLoad refuse a download request (it looks at image 0)
// and makes FindNextMissingImage pass the image over.
int PluginCardDatabase::GetCardImageFailures(int image, int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? entry->GetImageFailures(image) : 0;
}

void PluginCardDatabase::SetCardImageFailures(int image, int card, int count)
{
    if (IsCardIndex(card))
        mCards[static_cast<size_t>(card)].SetImageFailures(image, count);
}

// False while the image is not loaded, because its size is not known until then, and false for a
// square one.
bool PluginCardDatabase::IsCardImageLandscape(int image, int card) const
{
    const int slot = GetCardImageSlot(image, card);
    const ImageClass* picture = mCardImages.GetImage(slot);
    return picture != nullptr && picture->GetIsLoaded() && picture->GetWidth() > picture->GetHeight();
}

// A card without images, or an index that is no card, has a count of 0 and so counts as loaded.
// Images beyond the entry's kNumImageSlots have no slot to check and are left out.
bool PluginCardDatabase::AreCardImagesLoaded(int card) const
{
    const int count = std::min(GetNumCardImages(card), static_cast<int>(CardEntryClass::kNumImageSlots));
    for (int i = 0; i < count; ++i)
        if (GetCardImageSlot(i, card) == -1)
            return false;
    return true;
}

// Only the image in the card's first slot carries the stamp, and eviction judges the whole card by
// it. The slot must therefore be set before this call, or there is no image to stamp.
void PluginCardDatabase::TouchCardImage(int card)
{
    if (ImageClass* picture = mCardImages.GetImage(GetCardFirstImageSlot(card)))
        picture->SetLastDrawTime(Now());
}

// Without a first image the time is 0, which would look like the oldest of all;
// FindOldestLoadedCard therefore skips cards without a valid slot before it compares times.
int32_t PluginCardDatabase::GetCardLastDrawTime(int card) const
{
    const ImageClass* picture = mCardImages.GetImage(GetCardFirstImageSlot(card));
    return picture != nullptr ? picture->GetLastDrawTime() : 0;
}

// ---- Files ----

std::string PluginCardDatabase::GetCardImageFileName(int image, int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? CardImageFileName(*entry, image) : "";
}

std::string PluginCardDatabase::GetCardImageSetFolderPath(int image, int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr ? ConfinedPath(*this, CardImageSetFolderName(*this, *entry, image)) : "";
}

std::string PluginCardDatabase::GetCardImageGeneralFolderPath(int image, int card) const
{
    if (!IsCardIndex(card))
        return "";
    return ConfinedPath(*this, "sets/setimages/general/" + GetCardImageFileName(image, card));
}

// Only reports: the entry is not changed, and the loading and download code refuses such a path on
// its own through ConfinedPath.
void PluginCardDatabase::LogCardImagesLeavingFolder(const CardEntryClass& entry) const
{
    // Only a name with "..", ":" or a leading separator can leave; most rows are passed at once.
    // One pass over the name, where three searches cost more than its few bytes.
    auto mayLeave = [](const char* text) {
        if (text == nullptr)
            return false;
        if (*text == '/' || *text == '\\')
            return true;
        for (; *text != '\0'; ++text) {
            // Looking one character ahead stays within the text, as the character after the last
            // one is the terminator. A harmless "a..b" is caught here too, which only costs it the
            // full check below.
            if (*text == ':' || (*text == '.' && text[1] == '.'))
                return true;
        }
        return false;
    };
    const int count = std::min(entry.GetNumFieldValues(kImageColumn), static_cast<int>(CardEntryClass::kNumImageSlots));
    // With reused images the set name is no part of the path, so a bad one does not matter.
    // Otherwise one bad set name sends every image of the card to the full check.
    const bool setMayLeave = !IsReuseCardImages() && mayLeave(entry.GetFieldText(1));
    for (int i = 0; i < count; ++i) {
        if (!setMayLeave && !mayLeave(entry.GetFieldValue(kImageColumn, i)))
            continue;
        const std::string name = CardImageSetFolderName(*this, entry, i);
        // The platform's rule decides; the quick test above only chooses which names are worth
        // building and checking.
        if (!PlatformIsRelativeName(name))
            WritePluginLogString("Skipped the image \"" + name + "\" of the card \"" + entry.GetFieldText(0) +
                                 "\": it leads outside the plugin's folder.");
    }
}

bool PluginCardDatabase::IsCardImageInSetFolder(int image, int card) const
{
    const std::string path = GetCardImageSetFolderPath(image, card);
    return !path.empty() && IsConfinedFileReadable(path, kImageFileCap);
}

bool PluginCardDatabase::IsGeneralCardImagePresent(int image, int card) const
{
    const std::string path = GetCardImageGeneralFolderPath(image, card);
    return !path.empty() && IsConfinedFileReadable(path, kImageFileCap);
}

// Returns the card's own index rather than a flag, so card 0 gives 0 when its image is present.
// Compare the result with -1 instead of testing it as a truth value.
int PluginCardDatabase::IsCardImagePresent(int image, int card) const
{
    return IsCardImageInSetFolder(image, card) || IsGeneralCardImagePresent(image, card) ? card : -1;
}

// Needs a set name as well as an image name. PumpImageLoadQueue asks this first, so that it starts
// no download for an image that has no name to ask for.
bool PluginCardDatabase::HasCardImageName(int image, int card) const
{
    const CardEntryClass* entry = GetCard(card);
    return entry != nullptr && entry->GetFieldTextLength(1) > 0 && entry->GetFieldValueLength(kImageColumn, image) > 0;
}

// Names are compared exactly. When several cards share the name, those without a readable first
// image are passed over, and a card's set folder is tried before the general one. path is written
// only on success.
int PluginCardDatabase::FindCardImageFileByName(const char* name, std::string& path) const
{
    if (name == nullptr)
        return -1;
    for (int card = 0; card < CountCards(); ++card) {
        if (std::string(GetCard(card)->GetFieldText(0)) != name)
            continue;
        for (const std::string& candidate :
             {GetCardImageSetFolderPath(0, card), GetCardImageGeneralFolderPath(0, card)}) {
            if (!candidate.empty() && IsConfinedFileReadable(candidate, kImageFileCap)) {
                path = candidate;
                return card;
            }
        }
    }
    return -1;
}

// ---- Loading ----

int PluginCardDatabase::QueueCardImageLoad(int card, bool download)
{
    if (!IsCardIndex(card))
        return 0;
    // Once the first image's download has failed, a request that may download is refused outright,
    // even for loading from disk, and the failure count is returned in place of the queue's
    // result. Requests with download false still go through.
    if (download && GetCardImageFailures(0, card) >= 1)
        return GetCardImageFailures(0, card);
    return mImageLoadQueue.AddOrUpdate(IntFlagPair(card, download));
}

int PluginCardDatabase::RequestCardImage(int card)
{
    return QueueCardImageLoad(card, true);
}

// Loads the images of one queued card from disk and then, if the request allows it, starts
// downloads for those still without a slot. One card per call keeps the disk work of a single main
// loop pass small.
void PluginCardDatabase::PumpImageLoadQueue()
{
    const IntFlagPair* head = mImageLoadQueue.GetEntry(0);
    if (head == nullptr)
        return;
    // Both values are copied out before RemoveAt, because head points at the entry that is about
    // to be removed.
    const int card = head->GetValue();
    const bool download = head->GetFlag();
    // An index that is no card (the database changed under the queue) is dropped, never retried.
    mImageLoadQueue.RemoveAt(0);
    if (!IsCardIndex(card))
        return;
    const int count = std::min(GetNumCardImages(card), static_cast<int>(CardEntryClass::kNumImageSlots));
    if (!AreCardImagesLoaded(card)) {
        // Covers all the card's images, including those that already have a slot; the result
        // overwrites the slot, and -1 marks an image whose file was not found or did not load.
        for (int i = 0; i < count; ++i)
            SetCardImageSlot(i, card, FindOrLoadCardImage(i, card));
        SetNeedsRedraw();
    }
    if (download) {
        for (int i = 0; i < count; ++i)
            if (GetCardImageSlot(i, card) == -1 && HasCardImageName(i, card))
                DownloadCardImagesForCard(i, card);
    }
}

int PluginCardDatabase::FindOrLoadCardImage(int image, int card)
{
    // With reused images the set folder path already is the general folder's, so trying it first
    // would only look for the same file twice.
    if (!IsReuseCardImages()) {
        const int slot = LoadCardImageFromSetFolder(image, card);
        if (slot >= 0)
            return slot;
    }
    const int slot = LoadCardImageFromGeneralFolder(image, card);
    return slot >= 0 ? slot : -1;
}

namespace {

// Loads path into the entry of the least recently drawn card when the table is full: -1 when no
// card may give up its images (all drawn within the last 10 s) or the file does not load.
int LoadIntoOldestCardsEntry(PluginCardDatabase& plugin, const std::string& path)
{
    const int victim = plugin.FindOldestLoadedCard();
    if (victim < 0)
        return -1;
    // The slot has to be read before UnloadCardImages, which sets the victim's slots to -1. The
    // table entry itself remains and takes the new file, so the number of entries does not grow.
    const int slot = plugin.GetCardFirstImageSlot(victim);
    plugin.UnloadCardImages(victim);
    if (plugin.GetCardImages().LoadImageAt(slot, path.c_str()) || !plugin.GetCardImages().IsImageLoaded(slot))
        return -1;
    return slot;
}

bool IsTableFull(PluginCardDatabase& plugin)
{
    ImageRecordClass& table = plugin.GetCardImages();
    // A maximum of -1 stands for no limit, so such a table is never full and nothing is evicted
    // for it.
    return table.GetMaxNumEntries() != -1 && table.GetNumEntries() >= table.GetMaxNumEntries();
}

// Loads path into a new entry of the image table, or into the least recently drawn card's entry
// when the table is full (evicted then says so). The slot; -1 when it does not load.
int LoadCardImageFile(PluginCardDatabase& plugin, const std::string& path, bool& evicted)
{
    // Set from the state of the table before loading, so it is true for a full table even when the
    // load then fails and -1 is returned.
    evicted = IsTableFull(plugin);
    if (evicted)
        return LoadIntoOldestCardsEntry(plugin, path);
    ImageRecordClass& table = plugin.GetCardImages();
    const int slot = table.FindOrAddImage(path.c_str());
    return table.IsImageLoaded(slot) ? slot : -1;
}

}  // namespace

int PluginCardDatabase::LoadCardImageFromSetFolder(int image, int card)
{
    const std::string path = GetCardImageSetFolderPath(image, card);
    if (path.empty() || !IsConfinedFileReadable(path, kImageFileCap))
        return -1;
    bool evicted = false;
    const int slot = LoadCardImageFile(*this, path, evicted);
    if (slot < 0)
        return -1;
    // The slot goes in first because TouchCardImage finds the image through it. The fresh stamp
    // keeps the new image from being the next one evicted before it has been drawn.
    SetCardImageSlot(image, card, slot);
    TouchCardImage(card);
    return slot;
}

int PluginCardDatabase::LoadCardImageFromGeneralFolder(int image, int card)
{
    const std::string path = GetCardImageGeneralFolderPath(image, card);
    if (path.empty())
        return -1;
    const int known = mCardImages.FindImage(path.c_str());
    // Another card may already have loaded this file, in which case its entry is shared and no
    // table space is needed. The card's slot is not set on this path; PumpImageLoadQueue stores
    // the returned value.
    if (known >= 0)
        return known;
    if (!IsConfinedFileReadable(path, kImageFileCap))
        return -1;
    bool evicted = false;
    const int slot = LoadCardImageFile(*this, path, evicted);
    if (slot < 0)
        return -1;
    // Only a card that took another's entry is stamped, before its slot is set.
    if (evicted)
        TouchCardImage(card);
    SetCardImageSlot(image, card, slot);
    return slot;
}

// Scans all cards for the smallest last draw time among those with a valid first slot; on a tie
// the lower card index wins. The time limit is applied only to the winner, because if the oldest
// is too recent, so are all the others.
int PluginCardDatabase::FindOldestLoadedCard() const
{
    int oldest = -1;
    int32_t oldestTime = 0;
    for (int card = 0; card < CountCards(); ++card) {
        if (!mCardImages.IsValidIndex(GetCardFirstImageSlot(card)))
            continue;
        const int32_t time = GetCardLastDrawTime(card);
        if (oldest == -1 || time < oldestTime) {
            oldest = card;
            oldestTime = time;
        }
    }
    // With Now() at 100, a card last drawn at 90 is 10 seconds old and is kept, while one drawn at
    // 89 may go. Without this rule, a table too small for the cards on screen would unload images
    // that are still being drawn.
    if (oldest == -1 || Now() - oldestTime <= kEvictionSeconds)
        return -1;
    return oldest;
}

void PluginCardDatabase::UnloadCardImages(int card)
{
    if (!IsCardIndex(card) || !mCardImages.IsImageLoaded(GetCardFirstImageSlot(card)))
        return;
    const int count = std::min(GetNumCardImages(card), static_cast<int>(CardEntryClass::kNumImageSlots));
    for (int i = 0; i < count; ++i) {
        const int slot = GetCardImageSlot(i, card);
        if (slot < 0)
            continue;
        // The same file may serve several cards.
        for (CardEntryClass& other : mCards)
            if (other.GetImageSlot(i) == slot)
                other.SetImageSlot(i, -1);
        if (ImageClass* picture = mCardImages.GetImage(slot))
            picture->Unload();
    }
}

void PluginCardDatabase::EnforceImageLimit()
{
    // Taken once before the loop: 105 entries with a maximum of 100 give at most 5 rounds, and a
    // negative excess gives none. When each card was drawn too recently, FindOldestLoadedCard
    // gives -1 and the round unloads nothing, so the limit can stay exceeded.
    const int excess = mCardImages.GetNumEntries() - mCardImages.GetMaxNumEntries();
    if (mCardImages.GetMaxNumEntries() == -1)
        return;
    for (int i = 0; i < excess; ++i)
        UnloadCardImages(FindOldestLoadedCard());
}

void PluginCardDatabase::ReleaseTextures()
{
    mCardImages.ReleaseTextures();
}

void PluginCardDatabase::ReloadTextures()
{
    mCardImages.RegenerateTextures();
}

// ---- Image URL tables ----

const char* PluginCardDatabase::GetCardGeneralURL(int i) const
{
    return GetText(mGeneralURLs, i);
}
void PluginCardDatabase::SetCardGeneralURL(int i, const char* url)
{
    SetText(mGeneralURLs, i, url);
}
const char* PluginCardDatabase::GetCardURLFile(int i) const
{
    return GetText(mURLFiles, i);
}
void PluginCardDatabase::SetCardURLFile(int i, const char* name)
{
    SetText(mURLFiles, i, name);
}
// Entry i of the names and entry i of the URLs form one pair: the name is "folder/file" below
// sets/setimages, the URL is where that file comes from. Both tables must be filled at the same
// indexes, since lookups match a name and then read the URL at its index.
const char* PluginCardDatabase::GetImageURLPairName(int i) const
{
    return GetText(mImageURLNames, i);
}
void PluginCardDatabase::SetImageURLPairName(int i, const char* name)
{
    SetGrowingText(mImageURLNames, kMaxImageURLs, i, name);
}
const char* PluginCardDatabase::GetImageURLPairURL(int i) const
{
    return GetText(mImageURLs, i);
}
void PluginCardDatabase::SetImageURLPairURL(int i, const char* url)
{
    SetGrowingText(mImageURLs, kMaxImageURLs, i, url);
}

// ---- Single downloads ----

namespace {

std::string ImageFolderKey(const PluginCardDatabase& plugin, int card)
{
    // The folder part of a pair's name. It follows the same reuse rule as CardImageSetFolderName,
    // so that table names and files on disk agree.
    const CardEntryClass* entry = plugin.GetCard(card);
    return plugin.IsReuseCardImages() || entry == nullptr ? std::string("general")
                                                          : std::string(entry->GetFieldText(1));
}

int QueueCardImageDownload(const std::string& url, const std::string& path, int card, int pass, int attempt, int image,
                           DownloadCallback onSuccess, DownloadCallback onFailure)
{
    // The five numbers come back through GetValue in this order: 0 card, 1 pass (0 for a single
    // download, 1 for the missing-image pass), 2 attempt, 3 kind, 4 image.
    // IsCardImageDownloadQueued and ReadFinishedDownload rely on these positions.
    return QueueDownload(url.c_str(), path.c_str(), onSuccess, onFailure, card, pass, attempt, kCardImageDownloadKind,
                         image);
}

}  // namespace

bool PluginCardDatabase::IsCardImageDownloadQueued(int image, int card) const
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr)
        return false;
    for (int i = 0; i < queue->GetNumEntries(); ++i) {
        const DownloadFileEntry& entry = *queue->GetEntry(i);
        // The kind is compared as well, because the queue also holds other downloads whose numbers
        // may mean something else.
        if (entry.GetValue(3) == kCardImageDownloadKind && entry.GetValue(0) == card && entry.GetValue(4) == image)
            return true;
    }
    return false;
}

bool PluginCardDatabase::TryImageURLTable(int image, int card)
{
    const CardEntryClass* entry = GetCard(card);
    if (entry == nullptr)
        return false;
    // Uses the bare field value without an added ending, and is compared with pair names cut at
    // their last dot. Image "12" of set "Alpha" gives "Alpha/12", which matches both
    // "Alpha/12.jpg" and "alpha/12.png".
    const std::string key = ImageFolderKey(*this, card) + "/" + entry->GetFieldValue(kImageColumn, image);
    bool queued = false;
    for (int i = 0; i < GetNumImageURLPairs(); ++i) {
        const std::string name = GetImageURLPairName(i);
        // A name of fewer than 4 characters ends the whole search rather than being skipped, so
        // pairs behind a blank entry are not reached.
        if (name.size() < 4)
            break;
        const size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        if (!IsEqualNoCase(stem.c_str(), key.c_str()))
            continue;
        // Saved under the pair's own name, so the file keeps the ending that the table gives it.
        const std::string path = ConfinedPath(*this, "sets/setimages/" + name);
        if (path.empty()) {
            WritePluginLogString("Skipped the image download to \"" + name +
                                 "\": it is not inside the plugin's folder.");
            continue;
        }
        // QueueDownload gives 0 when it accepted the download. The loop goes on after a match, so
        // several matching pairs may all be queued.
        if (QueueCardImageDownload(GetImageURLPairURL(i), path, card, 0, 0, image, CardImageDownloaded,
                                   CardImageDownloadFailed) == 0)
            queued = true;
    }
    return queued;
}

int PluginCardDatabase::FindImageURLPair(int image, int card) const
{
    if (GetNumImageURLPairs() == 0 || !IsCardIndex(card))
        return -1;
    // Unlike TryImageURLTable, this compares the full file name with its ending, so "Alpha/12.jpg"
    // does not match a pair named "Alpha/12.png". The first match wins.
    const std::string key = ImageFolderKey(*this, card) + "/" + GetCardImageFileName(image, card);
    for (int i = 0; i < GetNumImageURLPairs(); ++i)
        if (IsEqualNoCase(GetImageURLPairName(i), key.c_str()))
            return i;
    return -1;
}

bool PluginCardDatabase::GetCardImageURL(int image, int card, std::string& url) const
{
    // A card with a single image has no second one to fetch, so image 1 is turned down before a
    // URL could be made up for it.
    if (!IsCardIndex(card) || (image == 1 && GetNumCardImages(card) == 1))
        return false;
    const int pair = FindImageURLPair(image, card);
    if (pair >= 0) {
        url = GetImageURLPairURL(pair);
        return true;
    }
    if (GetNumCardGeneralURLs() > 0) {
        url = std::string(GetCardGeneralURL(0)) + GetCardImageFileName(image, card);
        return true;
    }
    return false;
}

bool PluginCardDatabase::GetCardImageLocalPath(int image, int card, std::string& path) const
{
    path = GetCardImageSetFolderPath(image, card);
    return !path.empty();
}

void PluginCardDatabase::DownloadCardImages(int image, int card, int attempt)
{
    if (!IsCardIndex(card))
        return;
    // The URL lists are read on first need, and only while both tables are empty. If they are
    // still empty afterwards there is nowhere to download from, and no failure is counted.
    if (GetNumImageURLPairs() == 0) {
        if (GetNumCardGeneralURLs() == 0)
            LoadImageURLLists();
        if (GetNumImageURLPairs() == 0 && GetNumCardGeneralURLs() == 0)
            return;
    }
    // A card may be requested again while its download is still waiting, and without this check
    // the same file would be queued twice.
    if (IsCardImageDownloadQueued(image, card))
        return;
    bool queued = false;
    // The pair table is consulted on the first attempt only; later attempts go through the general
    // URLs.
    if (attempt == 0 && GetNumImageURLPairs() > 0)
        queued = TryImageURLTable(image, card);
    // attempt is the index of the general URL to use. With two URLs, attempts 0 and 1 can run and
    // attempt 2 returns here, which ends the chain of retries.
    if (queued || GetNumCardGeneralURLs() <= attempt)
        return;
    const std::string path = GetCardImageSetFolderPath(image, card);
    if (path.empty()) {
        // Counted as a failure so the card is not asked for again and again.
        SetCardImageFailures(image, card, GetCardImageFailures(image, card) + 1);
        WritePluginLogString(std::string("Skipped the image download of ") + GetCard(card)->GetFieldText(0) +
                             ": its set or image name is not inside the plugin's folder.");
        return;
    }
    std::string url = GetCardGeneralURL(attempt);
    // A URL ending in "images" becomes "images/" and then "images/12.jpg". An empty or
    // one-character URL gets no slash.
    if (url.size() > 1 && url.back() != '/')
        url += '/';
    url += GetCardImageFileName(image, card);
    QueueCardImageDownload(url, path, card, 0, attempt, image, CardImageDownloaded, CardImageDownloadFailed);
}

// ---- The missing-image pass ----

int PluginCardDatabase::FindNextMissingImage(int card, int image, int& cardOut, int& imageOut) const
{
    // cardOut and imageOut are left untouched here, so the caller's starting values decide what
    // follows. DownloadAllMissingImages starts with card 0 and so goes on to its check for URLs,
    // while the other two callers start with -1 and end the pass.
    if (mNoImageUrlSource == 1)
        return 1;
    int ignored = 0;
    for (int c = std::max(card, 0); c < CountCards(); ++c) {
        const int count = std::min(GetNumCardImages(c), static_cast<int>(CardEntryClass::kNumImageSlots));
        // The starting image applies to the starting card only; every later card is searched from
        // image 0.
        for (int i = c == card ? image : 0; i < count; ++i) {
            // An image that has failed once is counted but not offered again, which keeps the pass
            // from returning to it. The count lets the closing message say that some images were
            // not found.
            if (GetCardImageFailures(i, c) >= 1) {
                ++ignored;
                continue;
            }
            if (!IsCardImageInSetFolder(i, c) && !IsGeneralCardImagePresent(i, c)) {
                cardOut = c;
                imageOut = i;
                return ignored;
            }
        }
    }
    cardOut = -1;
    imageOut = 0;
    return ignored;
}

namespace {

// Updates from an address rest while a missing-image pass runs.
void EndMissingImagePass()
{
    ProgramState& program = gState->GetProgramState();
    program.isUrlUpdateHeld = false;
    program.hasMissingImagePassEnded = true;
    gPluginHooks.RefreshPluginPageButtons();
    SetNeedsRedraw();
}

}  // namespace

void PluginCardDatabase::DownloadAllMissingImages()
{
    WritePluginLogString("Checking that all " + std::to_string(CountCards()) +
                         " known cards are present and downloading missing images...");
    SetNeedsRedraw();
    // The flag set here remembers that no source was found: the lists are not read again while it
    // stays 1, and FindNextMissingImage gives up at once.
    if (GetNumImageURLPairs() == 0) {
        if (GetNumCardGeneralURLs() == 0 && mNoImageUrlSource == 0)
            LoadImageURLLists();
        if (GetNumImageURLPairs() == 0 && GetNumCardGeneralURLs() == 0)
            mNoImageUrlSource = 1;
    }
    int card = 0;
    int image = 0;
    const int ignored = FindNextMissingImage(0, 0, card, image);
    if (card < 0) {
        WritePluginLog(ignored < 1 || !GetPluginLegacyOverrides().explainsMissingImagePass
                           ? "All card images are already present."
                           : "All card images are already present (or have been unsuccessfully attempted the "
                             "maximum amount ot times).");
        mIsMissingImagePassRunning = false;
        EndMissingImagePass();
        return;
    }
    if (GetNumCardGeneralURLs() > 0 || GetNumCardURLFiles() > 0 || GetNumImageURLPairs() > 0) {
        // Starts only the first download. The callbacks MissingImageDownloaded and
        // MissingImageDownloadFailed each look for the next image, so the pass runs as a chain
        // with one download at a time.
        mIsMissingImagePassRunning = true;
        DownloadNextMissingImage(image, card, 0);
        return;
    }
    if (GetPluginLegacyOverrides().explainsMissingImagePass)
        WritePluginLog("Error: Your plugin doesn't define where to download card images from.");
    EndMissingImagePass();
}

// Queues one download and returns, or steps over images that have no URL until it finds one that
// has. The search resumes at card + 1 each time, so the loop moves forward only and ends at the
// last card at the latest.
void PluginCardDatabase::DownloadNextMissingImage(int image, int card, int attempt)
{
    for (;;) {
        if (!IsCardIndex(card))
            return;
        std::string url;
        std::string path;
        if (GetCardImageURL(image, card, url) && GetCardImageLocalPath(image, card, path)) {
            if (const auto announce = GetPluginLegacyOverrides().announceImageDownload)
                announce(GetCardNameOrSpawned(card), image, GetCard(card)->GetFieldValue(kImageColumn, image));
            QueueCardImageDownload(url, path, card, 1, attempt, image, MissingImageDownloaded,
                                   MissingImageDownloadFailed);
            return;
        }
        const CardEntryClass& entry = *GetCard(card);
        WritePluginLogString(std::string("Error: updatelist.txt doesn't define a URL for ") + entry.GetFieldText(1) +
                             "/" + GetCardImageFileName(image, card) + " (" + entry.GetFieldText(0) + ").");
        int nextCard = -1;
        int nextImage = 0;
        const int ignored = FindNextMissingImage(card + 1, 0, nextCard, nextImage);
        PrintLabelAndInt("NumIgnored", ignored);
        PrintLabelAndInt("NextCard", nextCard);
        if (nextCard < 0) {
            // The search came to its end without queuing anything, so no callback will follow and
            // the pass has to be closed here.
            WritePluginLog(ignored == 0 || !GetPluginLegacyOverrides().explainsMissingImagePass
                               ? "You are done looking for all missing card images."
                               : "You are done looking for all missing card images (and some couldn't be "
                                 "found).");
            mIsMissingImagePassRunning = false;
            EndMissingImagePass();
            return;
        }
        card = nextCard;
        image = nextImage;
        attempt = 0;
    }
}

// Picks the image after the finished one. With multiple card backs, image 0 of card 7 is followed
// by a search from image 1 of card 7 if that card has more than one image; otherwise the search
// goes on at card 8, image 0.
void ContinueMissingImageDownloads(int image, int card)
{
    PluginClass& plugin = *gState->GetPlugin();
    int nextCard = -1;
    int nextImage = 0;
    if (plugin.IsMultipleCardBacks() && image == 0 && plugin.GetNumCardImages(card) > 1)
        plugin.FindNextMissingImage(card, 1, nextCard, nextImage);
    else
        plugin.FindNextMissingImage(card + 1, 0, nextCard, nextImage);
    if (nextCard >= 0 && nextImage < plugin.GetNumCardImages(nextCard)) {
        plugin.DownloadNextMissingImage(nextImage, nextCard, 0);
        return;
    }
    WritePluginLog("You are done looking for all missing card images.");
    plugin.SetIsMissingImagePassRunning(false);
    EndMissingImagePass();
}

// ---- Download callbacks ----

namespace {

struct FinishedImageDownload
{
    int card = -1;
    int image = 0;
    int attempt = 0;
    std::string path;
};

// Reads the queue's current entry, so it must be called from a download callback while that entry
// is still the finished one. The values are copied, which lets the callbacks use them after they
// queue more downloads.
FinishedImageDownload ReadFinishedDownload()
{
    const DownloadFileEntry& entry = gState->GetDownloadQueue()->GetCurrentEntry();
    FinishedImageDownload finished;
    finished.card = entry.GetValue(0);
    finished.attempt = entry.GetValue(2);
    finished.image = entry.GetValue(4);
    finished.path = entry.GetPath();
    return finished;
}

// One more failed download of the finished download's card image.
void CountFailedDownload(const FinishedImageDownload& finished)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetCardImageFailures(finished.image, finished.card,
                                plugin.GetCardImageFailures(finished.image, finished.card) + 1);
}

}  // namespace

void CardImageDownloaded(int id)
{
    const FinishedImageDownload finished = ReadFinishedDownload();
    if (finished.card < 0) {
        // Takes the failure path, where a negative index does nothing: the count is not stored and
        // DownloadCardImages returns at its index check.
        CardImageDownloadFailed(id);
        return;
    }
    PluginClass& plugin = *gState->GetPlugin();
    const DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    // The new file is loaded through the queue like any other. download is false so that a file
    // that arrived but cannot be loaded is not fetched again in an endless round.
    plugin.QueueCardImageLoad(finished.card, false);
    std::string line =
        std::string("Download SUCCESS for ") + plugin.GetCardNameOrSpawned(finished.card) + ". (" + finished.path + ")";
    const int size = queue.GetBytesTotal();
    if (size > 0)
        line += ", Size:" + std::to_string(size) + (size == 1 ? " byte." : " bytes.");
    // A negative start time means that none is known; the -1 then keeps the time out of the log
    // line. A size of 0 is left out in the same way.
    const int64_t seconds = queue.GetStartTime() >= 0 ? PlatformGetCalendarSeconds() - queue.GetStartTime() : -1;
    if (seconds >= 0)
        line += ", DL Time:" + std::to_string(seconds) + (seconds == 1 ? " second." : " seconds.");
    WritePluginLogString(line);
    SetNeedsRedraw();
}

void CardImageDownloadFailed(int)
{
    const FinishedImageDownload finished = ReadFinishedDownload();
    // The failure is counted before the next attempt is offered, so new download requests for this
    // card's first image are refused even while a further general URL is being tried.
    CountFailedDownload(finished);
    gState->GetPlugin()->DownloadCardImages(finished.image, finished.card, finished.attempt + 1);
}

void MissingImageDownloaded(int)
{
    const FinishedImageDownload finished = ReadFinishedDownload();
    PluginClass& plugin = *gState->GetPlugin();
    if (plugin.IsValidIndex(finished.card))
        WritePluginLogString("You successfully downloaded " + finished.path + " for \"" +
                             plugin.GetCardNameOrSpawned(finished.card) + "\".");
    ContinueMissingImageDownloads(finished.image, finished.card);
    SetNeedsRedraw();
}

void MissingImageDownloadFailed(int)
{
    const FinishedImageDownload finished = ReadFinishedDownload();
    // Must come before the pass continues: the count is what makes FindNextMissingImage skip this
    // image. There is no second attempt within the pass.
    CountFailedDownload(finished);
    WritePluginLogString("Error downloading " + finished.path + ".");
    ContinueMissingImageDownloads(finished.image, finished.card);
    SetNeedsRedraw();
}

void DownloadAllMissingImagesFunction()
{
    if (const auto refuses = GetPluginLegacyOverrides().refusesMissingImagePass; refuses != nullptr && refuses())
        return;
    // Any queued download blocks the pass, of whatever kind. This also stops a second pass from
    // starting while one has a download waiting.
    if (gState->GetDownloadQueue()->GetNumEntries() > 0) {
        WritePluginLog("You are already downloading card images. Please wait.");
        SetNeedsRedraw();
        return;
    }
    SetNeedsRedraw();
    gState->GetPlugin()->DownloadAllMissingImages();
}

void PluginClass::LoadCounterImages()
{
    for (int colour = 1; colour <= 9; ++colour) {
        // Loads an image only for colours whose add-counter kind is held by a card function; the
        // rest get -1. The functions must be bound before this runs, since binding is what fills
        // the kind slots. Colour 0 has no image and is left alone.
        const bool used = GetCardFunctionKindSlot(AddCounterChange(colour)) != -1;
        SetCounterImageSlot(colour, used ? LoadCounterImage(colour) : -1);
    }
}
