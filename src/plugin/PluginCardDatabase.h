// The plug-in's card database: the card data columns, the cards read from the card data files with
// their sort orders and look-ups, tokens and card sounds; and the card images, with the load queue,
// the fixed images and the URL lists they download from.
#pragma once

#include "core/RecordList.h"
#include "platform/FileSystem.h"
#include "plugin/CardEntry.h"
#include "ui/images/ImageLoadQueueRecord.h"
#include "ui/images/ImageRecord.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One entry of ListOfCardSoundFiles.txt: cards whose text in column compares true with data
// (comparison code eval, as the card filters number them) get soundFile as their sound.
struct CardSoundEntry
{
    std::string soundFile;
    int column = -1;
    int eval = 0;
    std::string data;
};

// The card sound entries of the plug-in, in file order.
class SoundColumnRecordClass : public RecordList<CardSoundEntry>
{
public:
    static constexpr int kMaxEntries = 10000;

    SoundColumnRecordClass() { SetMaxNumEntries(kMaxEntries); }
    // Appends an entry; its index, or -1 when the list is full.
    int AddEntry(const CardSoundEntry& entry);
    // Writes "# Entries:" with the count and one line per rule ("file x.wav used when "column"
    // OPERATOR "value"") to standard output.
    void Print() override;
};

class PluginCardDatabase
{
public:
    static constexpr int kMaxColumns = 40;
    static constexpr int kMaxCards = 20000;
    static constexpr int kMaxGeneralURLs = 100;
    static constexpr int kMaxURLFiles = 100;
    static constexpr int kMaxImageURLs = 20000;
    static constexpr int kSpawnedCard = -3;

    // No column and no card; the sorted and the library order are the identity.
    PluginCardDatabase();

    // Base path "plugins/<name>/" of the plug-in whose cards are read; the plug-in gives it.
    virtual std::string GetFolder() const = 0;

    // ---- Card text helpers ----

    // Cleans one line of card data in place: trailing blanks and high bytes, leading spaces, and
    // a few typographic characters turned plain.
    static void CleanCardText(std::string& text);
    // The same for a text that is not copied unless a character must change: the cleaned text
    // is a part of text, or of scratch. plain tells that text holds no byte above 0x7F (see
    // IsPlainCardText), so that it needs no more than trimming.
    static std::string_view CleanCardText(std::string_view text, std::string& scratch, bool plain = false);
    // True when no byte of text is above 0x7F.
    static bool IsPlainCardText(std::string_view text);
    // True when line holds exactly column count - 1 TABs.
    bool MatchesColumnCount(const char* line) const;
    // Name then set, byte by byte as unsigned; 0 when equal.
    static int CompareCards(const char* nameA, const char* setA, const char* nameB, const char* setB);

    // ---- Card data columns 0..39 ----
    // The finds give -1 when nothing matches.
    int FindColumn(const char* name) const;
    // Never the third column.
    int FindSoundFieldColumn(const char* name) const;
    int FindSoundColumn() const;
    int GetTypeColumn() const { return mTypeColumn; }
    void SetTypeColumn(int column) { mTypeColumn = column; }
    bool IsValidColumnIndex(int i) const { return i >= 0 && i < mNumColumns; }
    // Getters give "" / 0 / -1 beyond the table, setters ignore such an index.
    int GetNumColumns() const { return mNumColumns; }
    void SetNumColumns(int count) { mNumColumns = count; }
    const char* GetColumnName(int i) const;
    void SetColumnName(int i, const char* name);
    int GetColumnShown(int i) const;
    void SetColumnShown(int i, int shown);
    int GetNumOrderedColumns() const { return mNumOrderedColumns; }
    void SetNumOrderedColumns(int count) { mNumOrderedColumns = count; }
    // Column at position i of the shown-column order; -1 beyond the table.
    int GetColumnOrder(int i) const;
    void SetColumnOrder(int i, int column);

    // ---- Settings of the definition file that shape the card database ----
    // A card may have several images: the image column holds a comma list.
    bool IsMultipleCardBacks() const { return mIsMultipleCardBacks; }
    void SetMultipleCardBacks(bool on) { mIsMultipleCardBacks = on; }
    // Every card's images are looked for in the general image folder alone.
    bool IsReuseCardImages() const { return mIsReuseCardImages; }
    void SetReuseCardImages(bool on) { mIsReuseCardImages = on; }
    bool GetTokensVanishOffTable() const { return mTokensVanishOffTable; }
    void SetTokensVanishOffTable(bool on) { mTokensVanishOffTable = on; }

    // ---- Card sounds (side files; readers return false on success) ----
    bool ReadCardSoundFileList();
    bool ReadCardSoundEntries(std::string text);
    // One soundentry element's text; false when stored.
    bool ReadCardSoundEntry(std::string entry);
    // Card sound entries of ListOfCardSoundFiles.txt.
    const SoundColumnRecordClass& GetCardSoundEntries() const { return mCardSoundEntries; }

    // ---- Cards (PluginCards.cpp) ----

    // Reads plugins/<plugin>/sets/<file> into the staging list: a first line of the column
    // count's fields, then one card per line. A missing file, a file name that leaves the sets
    // folder or a wrong first line gives no cards. Returns the number of cards read.
    int ReadCardDataFile(const char* file);
    // Reads line as one card into the staging list (index is not used); true when it was a card.
    bool ReadCardDataRow(int index, const char* line);
    // Moves the staging list into the card list in name-then-set order; cards of equal name and
    // set keep their reading order. The sorted and the library order become the identity.
    void SortCards();
    // Cards read and not sorted yet.
    int GetNumStagedCards() const { return static_cast<int>(mStagedCards.size()); }
    // The card at index of the card list; null when not valid.
    const CardEntryClass* GetCard(int card) const;
    // Value 0 of a card's column: null for an invalid card or a column not below the card's
    // field count, "" for a negative column.
    const char* GetCardField(int card, int column) const;
    int GetCardFieldLength(int card, int column) const;
    // The same for value number value of the column.
    const char* GetCardFieldChecked(int value, int card, int column) const;
    int GetCardFieldLengthChecked(int value, int card, int column) const;
    // First card in sorted order whose name equals name: case ignored / byte for byte; -1 none.
    int FindCardByName(const char* name) const;
    int FindCardByExactName(const char* name) const;
    // The card with exactly this name and set, as a binary search over the sorted order finds it
    // (one of several equal ones); -1 none. A hash table built at the first look-up after the
    // cards change answers it.
    int FindCardByNameAndSet(const char* name, const char* set) const;
    // FindCardByNameAndSet for many keys at once, cards[i] for keys[i]: the look-ups of a batch
    // wait on memory together rather than one after another, as a deck's thousand do.
    struct NameAndSetKey
    {
        const char* name;
        const char* set;
    };
    void FindCardsByNameAndSet(std::span<const NameAndSetKey> keys, std::span<int> cards) const;
    // A number that changes whenever the cards or their order change, never the same for two
    // card lists: while it stays, a look-up by name and set keeps its answer.
    uint64_t GetCardListStamp() const { return mNameAndSetIndex.stamp; }
    // "Spawned Card" for -3 and indices above the card count, the name of a valid card,
    // "unknown" otherwise.
    const char* GetCardNameOrSpawned(int card) const;
    // A valid card whose type text begins with "Token" (case ignored).
    bool IsToken(int card) const;
    // IsToken and the plug-in's tokens vanish off the table.
    bool IsDisappearingToken(int card) const;
    // Any card is a token.
    bool HasTokens() const;
    // Plays the card's sound from the plug-in's sounds folder; true when the card counts as
    // sounded (spawned cards do without a sound).
    bool PlayCardSound(int card);
    // True when sound and card-name speech are on and the card is valid or spawned; no speech
    // is produced.
    bool SpeakCardName(int card);
    // One line per card (order entry, TAB, name, ":", set) in the debug file.
    void PrintCardList() const;

    // Sorted card order and library order (20000 entries, not bounded by the card count).
    int GetSortedCardIndex(int position) const;
    void SetSortedCardIndex(int position, int card);
    int GetLibraryOrder(int position) const;
    void SetLibraryOrder(int position, int card);
    int GetLibraryOrderCount() const { return mLibraryOrderCount; }
    void SetLibraryOrderCount(int count) { mLibraryOrderCount = count; }

    // ---- Card images (PluginImages.cpp) ----
    // Queues card for image loading (download: fetch what is missing). 0 for an invalid card;
    // with download, a card whose first image failed to download gives its failure count;
    // otherwise the position of the card already queued (its flag replaced), or -1.
    int QueueCardImageLoad(int card, bool download);
    // QueueCardImageLoad(card, true).
    int RequestCardImage(int card);
    ImageLoadQueueRecordClass& GetImageLoadQueue() { return mImageLoadQueue; }
    // Loads one queued card image per call.
    void PumpImageLoadQueue();
    // Slot of image image of card, loading it from the set or the general folder; -1 none.
    int FindOrLoadCardImage(int image, int card);
    int LoadCardImageFromSetFolder(int image, int card);
    int LoadCardImageFromGeneralFolder(int image, int card);
    // The card whose first image was drawn longest ago, more than 10 s before now; -1 none.
    int FindOldestLoadedCard() const;
    // Unloads the card's images, clearing every card's slot that shares them.
    void UnloadCardImages(int card);
    // Unloads the least recently drawn cards until the table is within its maximum.
    void EnforceImageLimit();
    // Stamps the card's first image as drawn now; GetCardLastDrawTime reads it (0 none).
    void TouchCardImage(int card);
    int32_t GetCardLastDrawTime(int card) const;
    // Each of the card's first two images has a slot (a card without image names counts).
    bool AreCardImagesLoaded(int card) const;
    int GetNumCardImages(int card) const;
    int GetCardImageSlot(int image, int card) const;
    int GetCardFirstImageSlot(int card) const { return GetCardImageSlot(0, card); }
    void SetCardImageSlot(int image, int card, int slot);
    int GetCardImageFailures(int image, int card) const;
    void SetCardImageFailures(int image, int card, int count);
    bool IsCardImageLandscape(int image, int card) const;
    bool IsFirstCardImageLandscape(int card) const { return IsCardImageLandscape(0, card); }
    // File name of image image of card: its name with ".jpg" unless it has an image ending.
    std::string GetCardImageFileName(int image, int card) const;
    // plugins/<plugin>/sets/setimages/<set or general>/<file name> and the general folder's
    // path; "" when the set or the image name would leave the plug-in's folder.
    std::string GetCardImageSetFolderPath(int image, int card) const;
    std::string GetCardImageGeneralFolderPath(int image, int card) const;
    // Writes a plug-in log line for each image name of entry (a card being read) whose set-folder
    // path would leave the plug-in's folder.
    void LogCardImagesLeavingFolder(const CardEntryClass& entry) const;
    bool IsCardImageInSetFolder(int image, int card) const;
    bool IsGeneralCardImagePresent(int image, int card) const;
    // The card when either file exists; -1 otherwise.
    int IsCardImagePresent(int image, int card) const;
    bool HasCardImageName(int image, int card) const;
    // A download of the image's set-folder path is queued.
    bool IsCardImageDownloadQueued(int image, int card) const;
    // First card named name (byte for byte) with a file for its first image: its path in path.
    int FindCardImageFileByName(const char* name, std::string& path) const;
    // Single downloads of one image: the URL table first, then general URL number attempt.
    void DownloadCardImages(int image, int card, int attempt);
    void DownloadCardImagesForCard(int image, int card) { DownloadCardImages(image, card, 0); }
    bool TryImageURLTable(int image, int card);
    int FindImageURLPair(int image, int card) const;
    bool GetCardImageURL(int image, int card, std::string& url) const;
    bool GetCardImageLocalPath(int image, int card, std::string& path) const;
    // The missing-image pass.
    int FindNextMissingImage(int card, int image, int& cardOut, int& imageOut) const;
    void DownloadNextMissingImage(int image, int card, int attempt);
    void DownloadAllMissingImages();
    bool GetIsMissingImagePassRunning() const { return mIsMissingImagePassRunning; }
    void SetIsMissingImagePassRunning(bool running) { mIsMissingImagePassRunning = running; }
    // Releases and recreates the textures of the image table around a video mode change.
    void ReleaseTextures();
    void ReloadTextures();

    // ---- Fixed images in GetCardImages() (side files); slots -1 when none ----
    ImageRecordClass& GetCardImages() { return mCardImages; }
    int GetCardBackImageSlot() const { return mCardBackImageSlot; }
    void SetCardBackImageSlot(int slot) { mCardBackImageSlot = slot; }
    int GetArrowImageSlot() const { return mArrowImageSlot; }
    void SetArrowImageSlot(int slot) { mArrowImageSlot = slot; }
    int GetExImageSlot() const { return mExImageSlot; }
    void SetExImageSlot(int slot) { mExImageSlot = slot; }
    // Path of the plug-in's card back image; "" when none.
    std::string FindCardBackImagePath() const;
    // The same search in the plug-in folder folder (ending in "/"), loaded or not; the legacy
    // program takes the card back names from the folder's plugininfo.txt.
    static std::string FindCardBackImagePathIn(const std::string& folder);
    // The search with the legacy program's card back names, tried in order before "cardback".
    static std::string FindCardBackImagePathIn(const std::string& folder, const std::vector<std::string>& names);
    // The legacy program's card back names: a keyword-form definition's quoted CARDBACK0 to
    // CARDBACK49, up to the first that is missing or no plain file name of at most 99 characters.
    static std::vector<std::string> ReadCardBackNames(std::istream& definition);
    const std::vector<std::string>& GetCardBackNames() const { return mCardBackNames; }
    void LoadCardBackImage();
    void LoadExImage();
    void LoadArrowImage();
    // Slot of the counter image of colour 1..9; -1 when none loads.
    int LoadCounterImage(int colour);

    // ---- Image URL tables (side files) ----
    // 100 general URLs, 100 URL files, 20000 name/URL pairs.

    // Reloads the card general URLs, the URL files and the image URL pairs from updatelist.txt.
    void LoadImageURLLists();
    void ReadCardGeneralURLs();
    void ReadCardURLFileNames();
    // Appends the image URL pairs of plugins/<plugin>/<file>.
    void ReadCardImageURLs(const char* file);
    void ReadUpdateListImageURLs();
    // Empties the three image URL tables (the general URL count is left to its reader).
    void ClearImageURLTables();
    int GetNumCardGeneralURLs() const { return mNumGeneralURLs; }
    const char* GetCardGeneralURL(int i) const;
    void SetCardGeneralURL(int i, const char* url);
    int GetNumCardURLFiles() const { return mNumURLFiles; }
    const char* GetCardURLFile(int i) const;
    void SetCardURLFile(int i, const char* name);
    int GetNumImageURLPairs() const { return mNumImageURLs; }
    const char* GetImageURLPairName(int i) const;
    void SetImageURLPairName(int i, const char* name);
    const char* GetImageURLPairURL(int i) const;
    void SetImageURLPairURL(int i, const char* url);

protected:
    ~PluginCardDatabase() = default;

    struct Column
    {
        std::string name;
        int shown = 0;
    };

    // The number of cards of the card list, and whether card is an index of it.
    int CountCards() const { return static_cast<int>(mCards.size()); }
    bool IsCardIndex(int card) const { return card >= 0 && card < CountCards(); }
    // Room for one row's fields and their cleaned texts, a text per column, kept from row to row.
    struct CardRowScratch
    {
        std::array<std::string_view, kMaxColumns> fields;
        std::array<std::string, kMaxColumns> cleaned;
    };
    // Reads the row at the start of text as a card into the staging list, with the sound column
    // found beforehand (-1 none); the row ends at its first CR or LF when atLineEnd, at the end of
    // text otherwise, and holds no NUL. length is set to the row's length; scratch holds its
    // fields and cleaned texts. True when it was a card.
    bool ReadCardRow(std::string_view text, bool atLineEnd, int soundColumn, CardRowScratch& scratch, size_t& length);
    // The plug-in's sets folder, held open from the first card data file read until the sort.
    const PlatformConfinedFolder& GetSetsFolder();
    // The binary search by name and set over the sorted order, which the index stands in for.
    int SearchCardByNameAndSet(const char* name, const char* set) const;
    // Forgets the name-and-set index; the cards or their order changed.
    void ForgetNameAndSetIndex() const
    {
        mNameAndSetIndex.built = false;
        mNameAndSetIndex.stamp = NewCardListStamp();
    }
    static uint64_t NewCardListStamp();
    // Builds the index when it is not built.
    void BuildNameAndSetIndex() const;
    // The usable index's card for name and set, whose hash is given; -1 none.
    int LookUpNameAndSet(const char* name, const char* set, uint32_t hash) const;

    int mNumColumns = 0;
    std::array<Column, kMaxColumns> mColumns;
    int mNumOrderedColumns = 0;
    std::array<int, kMaxColumns> mColumnOrder{};
    int mTypeColumn = -1;
    bool mIsMultipleCardBacks = false;
    bool mIsReuseCardImages = false;
    bool mTokensVanishOffTable = true;
    SoundColumnRecordClass mCardSoundEntries;
    std::vector<int> mSortedCardOrder;
    int mLibraryOrderCount = 0;
    std::vector<int> mLibraryOrder;
    PlatformConfinedFolder mSetsFolder;
    using CardList = std::vector<CardEntryClass, CardStorageAllocator<CardEntryClass>>;
    // The texts of the cards read from card data files, staged and sorted alike.
    CardTextArena mCardText;
    CardList mStagedCards;
    // The first eight bytes of each staged card's name as one number, taken while the card's text
    // is at hand, for the sort.
    std::vector<uint64_t, CardStorageAllocator<uint64_t>> mStagedNameStarts;
    CardList mCards;
    // Name and set to card, for the look-ups of decks: open addressing over a power of two of
    // slots, each the key's hash and the card (-1 empty). Built lazily, from the main thread that
    // alone uses the database, so that a load does not pay for it. Unused when the sorted order
    // is not sorted, where the binary search itself must answer.
    struct NameAndSetIndex
    {
        struct Slot
        {
            uint32_t hash = 0;
            int32_t card = -1;
        };
        std::vector<Slot> slots;
        bool built = false;
        bool usable = false;
        uint64_t stamp = NewCardListStamp();
    };
    mutable NameAndSetIndex mNameAndSetIndex;
    bool mIsTooManyCardsLogged = false;
    ImageRecordClass mCardImages;
    ImageLoadQueueRecordClass mImageLoadQueue;
    int mNoImageUrlSource = 0;
    bool mIsMissingImagePassRunning = false;
    int mCardBackImageSlot = -1;
    std::vector<std::string> mCardBackNames;
    int mArrowImageSlot = -1;
    int mExImageSlot = -1;
    int mNumGeneralURLs = 0;
    std::vector<std::string> mGeneralURLs;
    int mNumURLFiles = 0;
    std::vector<std::string> mURLFiles;
    int mNumImageURLs = 0;
    // The image URL pairs grow as they are stored, up to their limit.
    std::vector<std::string> mImageURLNames;
    std::vector<std::string> mImageURLs;
};
