// The game plug-in: its zones, phases, statistics, functions, settings, side files and card data,
// read from a folder plugins/<name>/ in one of three definition forms.
#pragma once

#include "core/Record.h"
#include "core/ZoneOwners.h"
#include "plugin/CardEntry.h"
#include "plugin/Pack.h"
#include "ui/ImageLoadQueueRecord.h"
#include "ui/ImageRecord.h"

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// What a general function runs besides the general function kinds 1..21.
enum GeneralFunctionRun : int {
    kRunTransfer = 22,       // the move of the function's transfer slot
    kRunToggleMarking = 23,  // the two built-in marking functions
    kRunClearMarkings = 24,
};

// Owner codes of a transfer slot's source and destination; a seat is 0..9.
enum TransferOwner : int {
    kTransferPerformer = -1,  // the player who runs the function
    kTransferTable = -2,      // the table, as a destination only
    kTransferShared = kSharedOwner,
};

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
class SoundColumnRecordClass : public RecordClass
{
public:
    static constexpr int kMaxEntries = 10000;

    SoundColumnRecordClass() { SetMaxNumEntries(kMaxEntries); }
    int GetNumEntries() const override { return static_cast<int>(mEntries.size()); }
    void Clear() override { mEntries.clear(); }
    // Appends an entry; its index, or -1 when the list is full.
    int AddEntry(const CardSoundEntry& entry);
    // Writes "# Entries:" with the count and one line per rule ("file x.wav used when "column"
    // OPERATOR "value"") to standard output.
    void Print() override;
    // Entry index; null when not valid.
    const CardSoundEntry* GetEntry(int index) const;

private:
    std::deque<CardSoundEntry> mEntries;
};

class PluginClass : public RecordClass
{
public:
    // ---- Table sizes ----
    static constexpr int kMaxGlobalStats = 10;
    static constexpr int kMaxPlayerStats = 10;
    static constexpr int kMaxDeckZones = 30;
    static constexpr int kMaxGameZones = 30;
    static constexpr int kMaxSharedZones = 40;
    static constexpr int kMaxPhases = 20;
    static constexpr int kMaxFunctions = 20;
    static constexpr int kMaxTransfers = 10;
    static constexpr int kMaxColumns = 40;
    static constexpr int kMaxFormats = 50;
    static constexpr int kMaxFormatSets = 300;
    static constexpr int kMaxCardDataFiles = 100;
    static constexpr int kMaxGeneralURLs = 100;
    static constexpr int kMaxURLFiles = 100;
    static constexpr int kMaxImageURLs = 20000;
    static constexpr int kMaxCards = 20000;
    static constexpr int kMaxRecentTokens = 10;
    static constexpr int kMaxRecentSounds = 30;
    static constexpr int kNumCounterColours = 10;
    static constexpr int kMaxRecentIndexRing = 100;

    // Every member at its construction value (SetDefaults); no plug-in loaded.
    PluginClass();
    // Empties the image URL tables first, then the members.
    ~PluginClass() override;
    PluginClass(const PluginClass&) = delete;
    PluginClass& operator=(const PluginClass&) = delete;

    // ---- Loading (PluginInfo.cpp) ----

    // Loads plugins/<name>/: picks the definition form by the first word of plugininfo.txt,
    // reads it with its side files and cards, then the default chat lines. A failed load leaves
    // the name "" and the definitions reset.
    void Load(const char* name);
    // Empties the game definition so that a plug-in can be read into the object.
    void ResetDefinitions();
    // Base path "plugins/<name>/".
    std::string GetFolder() const;
    // Reads the tagged plugininfo.txt of plugins/<name>/ and everything that belongs to it.
    // False on success, true when the file or its opening tag is missing.
    bool ReadPluginInfo(const char* name);
    // Runs every element reader over body (the text between the plugin tags). Returns false.
    bool ParsePluginInfoBody(const std::string& body);
    // Releases and recreates the textures of the image table around a video mode change.
    void ReleaseTextures();
    void ReloadTextures();

    // The checksum peers compare: the byte sum of plugininfo.txt plus the number of cards.
    int ComputeChecksum() const;
    // The cached checksum, computed first when the cache holds 0.
    int GetChecksum();
    void SetChecksum(int checksum) { mChecksum = checksum; }
    // Writes "Your plugin's checksum is N." to the game log, computed afresh.
    void ReportChecksum();

    // ---- Tagged element readers (PluginInfoElements.cpp); each returns false ----
    bool ReadGlobalStat(std::string body);
    bool ReadPlayerStat(std::string body);
    bool ReadZone(std::string body);
    bool ReadDeckZone(std::string body);
    bool ReadPhase(std::string body);
    bool ReadGeneralFunction(std::string body);
    bool ReadCardFunction(std::string body);
    bool ReadSettings(std::string body);
    // Applies one definition element (its kind and value fields).
    void ReadSetting(const std::string& element);

    // ---- Keyword forms (PluginKeyword*.cpp) ----

    // Reads the KEY:value form at path. False on success; true when the file cannot be read or
    // has no PLUGINVERSION key.
    bool ReadOldPluginInfo(const char* path);
    // Reads the oldest word form of plugins/<name>/plugininfo.txt. TRUE on success, false on
    // failure (the opposite of the other readers).
    bool ReadOldPluginInfoFunctions(const char* name);
    // Reads plugins/<plugin>/setlist.txt: the card data files (read at once), the formats, then
    // the card sort. Returns false.
    bool ReadSetList();

    // ---- Booster packs (PluginPacks.cpp) ----
    static constexpr int kMaxPacks = 200;
    // Reads the packs of packs/: packdefinitions.xml, then packdefinitions1.xml to
    // packdefinitions199.xml until one is missing (a missing first file does not stop the
    // search). A pack whose name an earlier one has (case aside) is left out, as is the 201st.
    void ReadOldPackDefinitions();
    // Reads the "pack" elements of one XML file; false when the file cannot be read.
    bool ReadPackDefinitions(int n);
    // The older text forms of packs/packdefinitions.txt: the keyed form (one pack of KEY:value
    // lines, the file's first word beginning with "PACKVERSION:") and the word-list form (packs of
    // words and quoted texts). Each appends what it reads to the packs.
    void ReadKeyedPackDefinitions(const std::string& text);
    void ReadWordListPackDefinitions(const std::string& text);
    int GetNumPacks() const { return static_cast<int>(mPacks.size()); }
    // Pack i; null beyond the table.
    const PackClass* GetPack(int i) const;
    // The first pack named name, case aside; -1 none.
    int FindPackByName(const char* name) const;
    int FindPackByNameString(const std::string& name) const { return FindPackByName(name.c_str()); }

    // ---- Side files (PluginSide*.cpp); readers return false on success ----
    bool ReadCardDataFileList();
    bool ReadFilesToInclude(std::string text);
    bool ReadCardSoundFileList();
    bool ReadCardSoundEntries(std::string text);
    // One soundentry element's text; false when stored.
    bool ReadCardSoundEntry(std::string entry);
    bool ReadFormatsFile();
    bool ReadFormat(std::string text);
    // Reads a version file; the outputs keep their values when the file or its tag is missing.
    bool ReadVersionFile(const char* path, std::string& lastUpdate, int& quality, std::string& versionURL,
                         std::string& updateURL, std::string& message);
    void ReadVersionFields(std::string text, std::string& lastUpdate, int& quality, std::string& versionURL,
                           std::string& updateURL, std::string& message);
    // Reloads the card general URLs, the URL files and the image URL pairs from updatelist.txt.
    void LoadImageURLLists();
    void ReadCardGeneralURLs();
    void ReadCardURLFileNames();
    // Appends the image URL pairs of plugins/<plugin>/<file>.
    void ReadCardImageURLs(const char* file);
    void ReadUpdateListImageURLs();
    // Empties the three image URL tables (the general URL count is left to its reader).
    void ClearImageURLTables();
    // Path of the plug-in's card back image; "" when none.
    std::string FindCardBackImagePath() const;
    void LoadCardBackImage();
    void LoadSpawnedCardImage();
    void LoadExImage();
    void LoadArrowImage();
    // Slot of the counter image of colour 1..9; -1 when none loads.
    int LoadCounterImage(int colour);

    // ---- Functions (PluginFunctions.cpp) ----

    // What the functions run is kept as the kind they were bound as (and a general function's
    // transfer slot); table play finds the actions of a kind.
    // Binds general function i to kind 1..21; any other kind binds nothing.
    void BindGeneralFunctionKind(int i, int kind);
    // Binds general function i to the move of transfer slot t.
    void BindGeneralFunctionTransfer(int i, int t);
    // Binds card function i to kind (and gives it the kind slot of kind, when it has one).
    void BindCardFunctionKind(int i, int kind);
    // Bind function i from a keyword-form line: keyword and its arguments. True when refused.
    bool BindGeneralFunctionKeyword(const std::string& keyword, const std::string& arguments, int i);
    bool BindCardFunctionKeyword(const std::string& keyword, const std::string& arguments, int i);
    // Appends "Toggle Marking" and clearLabel as the two built-in general functions.
    void AppendBuiltInGeneralFunctions(const char* clearLabel);
    // True when a card function of a quarter-turn kind (MAKERIGHT90/180/270DEGREES) exists.
    bool HasQuarterTurnFunctions() const;
    // Index of the card function that holds the kind slot of kind; -1 when none or no slot.
    int GetCardFunctionKindSlot(int kind) const;

    // ---- Text and pack helpers (PluginLookups.cpp) ----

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
    static void MakePackKey(int n, const char* field, char* out);
    static void MakePackChanceKey(int n, const char* field, char* out);
    static void MakePackChanceKindKey(int n, int k, const char* field, char* out);
    static void MakePackCommonCriterionKey(int n, int k, char* out);
    static void MakePackKindCriterionKey(int n, int k, int c, char* out);
    // Parses "\"Column\" EVAL \"data\""; true on success.
    bool ParsePackCriterion(int& column, int& eval, std::string& data, const char* text) const;

    // ---- Lookups: -1 when nothing matches ----
    int FindDeckZone(const char* name) const;
    int GetGameZoneIndex(const char* name) const;
    int FindGameZone(const char* name) const { return GetGameZoneIndex(name); }
    int GetSharedZoneIndex(const char* name) const;
    int FindSharedZone(const char* name) const { return GetSharedZoneIndex(name); }
    int FindColumn(const char* name) const;
    // Never the third column.
    int FindSoundFieldColumn(const char* name) const;
    int FindSoundColumn() const;
    int GetTypeColumn() const { return mTypeColumn; }
    int FindCardDataFile(const char* name) const;
    int FindCardFunctionByKind(int kind) const;
    int FindGeneralFunctionByKind(int kind) const;
    int FindRecentOutgoingSound(const char* name) const;
    int FindRecentIncomingSound(const char* name) const;
    int CountDeckZonesLoadingToSharedZones() const;

    bool IsValidPhaseIndex(int i) const { return i >= 0 && i < mNumPhases; }
    bool IsValidDeckZoneIndex(int i) const { return i >= 0 && i < mNumDeckZones; }
    bool IsValidGameZoneIndex(int i) const { return i >= 0 && i < mNumGameZones; }
    bool IsValidSharedZoneIndex(int i) const { return i >= 0 && i < mNumSharedZones; }
    bool IsValidPlayerStatIndex(int i) const { return i >= 0 && i < mNumPlayerStats; }
    bool IsValidColumnIndex(int i) const { return i >= 0 && i < mNumColumns; }

    // ---- Accessors: getters give "" / 0 / -1 beyond a table, setters ignore such an index ----

    bool IsDefinitionLoaded() const { return mIsDefinitionLoaded; }
    void SetDefinitionLoaded(bool on) { mIsDefinitionLoaded = on; }
    int GetDefinitionForm() const { return mDefinitionForm; }
    void SetDefinitionForm(int form) { mDefinitionForm = form; }
    int GetQuality() const { return mQuality; }
    void SetQuality(int quality) { mQuality = quality; }
    // The lastupdateYYMMDD text of version.txt; "" when none.
    const char* GetLastUpdate() const { return mLastUpdate.c_str(); }
    void SetLastUpdate(const char* text) { mLastUpdate = text != nullptr ? text : ""; }
    const char* GetVersionURL() const { return mVersionURL.c_str(); }
    void SetVersionURL(const char* text) { mVersionURL = text != nullptr ? text : ""; }
    const char* GetUpdateURL() const { return mUpdateURL.c_str(); }
    void SetUpdateURL(const char* text) { mUpdateURL = text != nullptr ? text : ""; }
    const char* GetMessage() const { return mMessage.c_str(); }
    void SetMessage(const char* text) { mMessage = text != nullptr ? text : ""; }
    const char* GetLastVersionUpdate() const { return mLastVersionUpdate.c_str(); }
    void SetLastVersionUpdate(const char* text) { mLastVersionUpdate = text != nullptr ? text : ""; }
    const char* GetLastUninstallDate() const { return mLastUninstallDate.c_str(); }
    void SetLastUninstallDate(const char* text) { mLastUninstallDate = text != nullptr ? text : ""; }
    const char* GetRulebookFile() const { return mRulebookFile.c_str(); }
    void SetRulebookFile(const char* text) { mRulebookFile = text != nullptr ? text : ""; }
    const char* GetCustomSkin() const { return mCustomSkin.c_str(); }
    void SetCustomSkin(const char* text) { mCustomSkin = text != nullptr ? text : ""; }
    const char* GetCustomTableBackground() const { return mCustomTableBackground.c_str(); }
    void SetCustomTableBackground(const char* text) { mCustomTableBackground = text != nullptr ? text : ""; }
    const char* GetCustomZoneBackground() const { return mCustomZoneBackground.c_str(); }
    void SetCustomZoneBackground(const char* text) { mCustomZoneBackground = text != nullptr ? text : ""; }

    // Global statistics 0..9.
    int GetNumGlobalStats() const { return mNumGlobalStats; }
    void SetNumGlobalStats(int count) { mNumGlobalStats = count; }
    const char* GetGlobalStatName(int i) const;
    void SetGlobalStatName(int i, const char* name);
    int GetGlobalStatInitialValue(int i) const;
    void SetGlobalStatInitialValue(int i, int value);
    // Player statistics 0..9.
    int GetNumPlayerStats() const { return mNumPlayerStats; }
    void SetNumPlayerStats(int count) { mNumPlayerStats = count; }
    const char* GetPlayerStatName(int i) const;
    void SetPlayerStatName(int i, const char* name);
    // -1 beyond the table.
    int GetPlayerStatInitialValue(int i) const;
    void SetPlayerStatInitialValue(int i, int value);

    // Deck zones 0..29.
    int GetNumDeckZones() const { return mNumDeckZones; }
    void SetNumDeckZones(int count) { mNumDeckZones = count; }
    void IncrementNumDeckZones() { ++mNumDeckZones; }
    const char* GetDeckZoneName(int i) const;
    void SetDeckZoneName(int i, const char* name);
    bool GetDeckZoneFlagA(int i) const;
    void SetDeckZoneFlagA(int i, bool on);
    bool GetDeckZoneFlagB(int i) const;
    void SetDeckZoneFlagB(int i, bool on);
    bool IsDeckZoneShuffledOnLoad(int i) const;
    void SetDeckZoneShuffledOnLoad(int i, bool on);
    // The zone that receives deck zone i: its index and whether it is a shared zone (0, false
    // beyond the table).
    void GetDeckZoneLoadTarget(int i, int& zone, bool& isShared) const;
    void SetDeckZoneLoadTarget(int i, int zone, bool isShared);
    void SetDeckZoneGameZoneTarget(int i, int zone) { SetDeckZoneLoadTarget(i, zone, false); }

    // Game zones 0..29.
    int GetNumGameZones() const { return mNumGameZones; }
    void SetNumGameZones(int count) { mNumGameZones = count; }
    void IncrementNumGameZones() { ++mNumGameZones; }
    const char* GetGameZoneName(int i) const;
    int GetGameZoneNameLength(int i) const;
    void SetGameZoneName(int i, const char* name);
    bool IsGameZoneVisibleToOwner(int i) const;
    void SetGameZoneVisibleToOwner(int i, bool on);
    bool IsGameZoneVisibleToOthers(int i) const;
    void SetGameZoneVisibleToOthers(int i, bool on);
    const char* GetShortGameZoneLabel(int i) const;
    void SetShortGameZoneLabel(int i, const char* label);
    int GetGameZoneLabelWidth(int i) const;

    // Shared zones 0..39.
    int GetNumSharedZones() const { return mNumSharedZones; }
    void SetNumSharedZones(int count) { mNumSharedZones = count; }
    void IncrementNumSharedZones() { ++mNumSharedZones; }
    const char* GetSharedZoneName(int i) const;
    void SetSharedZoneName(int i, const char* name);
    bool IsSharedZoneVisible(int i) const;
    void SetSharedZoneVisible(int i, bool on);

    // Phases 0..19.
    int GetNumPhases() const { return mNumPhases; }
    void SetNumPhases(int count) { mNumPhases = count; }
    const char* GetPhaseName(int i) const;
    void SetPhaseName(int i, const char* name);
    // The phase's image in the state's general image table; -1 none (and beyond the table).
    int GetPhaseImageSlot(int phase) const;
    void SetPhaseImageSlot(int phase, int slot);

    // Formats 0..49 with sets 0..299.
    int GetNumFormats() const { return mNumFormats; }
    void SetNumFormats(int count) { mNumFormats = count; }
    const char* GetFormatName(int i) const;
    void SetFormatName(int i, const char* name);
    int GetNumFormatSets(int i) const;
    void SetNumFormatSets(int i, int count);
    const char* GetFormatSet(int format, int set) const;
    void SetFormatSet(int format, int set, const char* name);

    // Card data files 0..99.
    int GetNumCardDataFiles() const { return mNumCardDataFiles; }
    void SetNumCardDataFiles(int count) { mNumCardDataFiles = count; }
    const char* GetCardDataFileName(int i) const;
    void SetCardDataFileName(int i, const char* name);

    // Card data columns 0..39.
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
    void SetTypeColumn(int column) { mTypeColumn = column; }

    // Card sound entries of ListOfCardSoundFiles.txt.
    const SoundColumnRecordClass& GetCardSoundEntries() const { return mCardSoundEntries; }

    // Image URL tables: 100 general URLs, 100 URL files, 20000 name/URL pairs.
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

    // Card functions 0..19.
    int GetNumCardFunctions() const { return mNumCardFunctions; }
    void SetNumCardFunctions(int count) { mNumCardFunctions = count; }
    const char* GetCardFunctionLabel(int i) const;
    void SetCardFunctionLabel(int i, const char* label);
    bool IsCardFunctionButton(int i) const;
    void SetCardFunctionButton(int i, bool on);
    // The kind card function i was bound as; 0 beyond the table or unbound.
    int GetCardFunctionBoundKind(int i) const;
    int GetCardFunctionKind(int i) const;
    void SetCardFunctionKind(int i, int kind);

    // General functions 0..19.
    int GetNumGeneralFunctions() const { return mNumGeneralFunctions; }
    void SetNumGeneralFunctions(int count) { mNumGeneralFunctions = count; }
    const char* GetGeneralFunctionLabel(int i) const;
    void SetGeneralFunctionLabel(int i, const char* label);
    bool IsGeneralFunctionButton(int i) const;
    void SetGeneralFunctionButton(int i, bool on);
    // What general function i was bound to: a general function kind 1..21 or a GeneralFunctionRun;
    // 0 beyond the table or unbound. Its transfer slot; -1 unless it runs a transfer.
    int GetGeneralFunctionBoundKind(int i) const;
    int GetGeneralFunctionTransferSlot(int i) const;
    int GetGeneralFunctionKind(int i) const;
    void SetGeneralFunctionKind(int i, int kind);
    bool HasDrawCardFunction() const { return mHasDrawCardFunction; }

    // Transfer slots 0..9: owners (TransferOwner or a seat 0..9), zones and positions ('T', 'B',
    // 'R', 'U', 'D'); -1 beyond the table.
    int GetTransferSourceOwner(int t) const;
    void SetTransferSourceOwner(int t, int owner);
    int GetTransferSourceZone(int t) const;
    void SetTransferSourceZone(int t, int zone);
    int GetTransferSourcePosition(int t) const;
    void SetTransferSourcePosition(int t, char position);
    int GetTransferDestinationOwner(int t) const;
    void SetTransferDestinationOwner(int t, int owner);
    int GetTransferDestinationZone(int t) const;
    void SetTransferDestinationZone(int t, int zone);
    int GetTransferDestinationPosition(int t) const;
    void SetTransferDestinationPosition(int t, char position);

    // Counters by colour 0..9 (images 1..9).
    float GetCounterPositionX(int colour) const;
    void SetCounterPositionX(int colour, float x);
    float GetCounterPositionY(int colour) const;
    void SetCounterPositionY(int colour, float y);
    // RRGGBB of the number drawn over the counter image.
    const char* GetCounterColor(int colour) const;
    int GetCounterColorLength(int colour) const;
    void SetCounterColor(int colour, const char* color);
    int GetCounterImageSlot(int colour) const;
    void SetCounterImageSlot(int colour, int slot);
    float GetNotePositionX() const { return mNotePosition[0]; }
    float GetNotePositionY() const { return mNotePosition[1]; }
    void SetNotePosition(float x, float y);

    // Fixed image slots in GetCardImages(); -1 when none.
    ImageRecordClass& GetCardImages() { return mCardImages; }
    int GetCardBackImageSlot() const { return mCardBackImageSlot; }
    void SetCardBackImageSlot(int slot) { mCardBackImageSlot = slot; }
    int GetArrowImageSlot() const { return mArrowImageSlot; }
    void SetArrowImageSlot(int slot) { mArrowImageSlot = slot; }
    int GetExImageSlot() const { return mExImageSlot; }
    void SetExImageSlot(int slot) { mExImageSlot = slot; }

    // Recent tokens 0..9, newest first.
    int GetNumRecentTokens() const { return mNumRecentTokens; }
    void SetNumRecentTokens(int count) { mNumRecentTokens = count; }
    const char* GetRecentToken(int i) const;
    void SetRecentToken(int i, const char* name);
    // Puts name first: a known name changes places with entry 0; a new one pushes the rest down.
    void AddRecentToken(const char* name);
    // Recent SoundShare sounds 0..29, newest first.
    const char* GetRecentOutgoingSound(int i) const;
    void SetRecentOutgoingSound(int i, const char* name);
    void AddRecentOutgoingSound(const char* name);
    const char* GetRecentIncomingSound(int i) const;
    void SetRecentIncomingSound(int i, const char* name);
    void AddRecentIncomingSound(const char* name);
    // Recent index ring: newest first, at most 100.
    void AddToRecentIndexRing(int value);
    bool RecentIndexRingContains(int value) const;

    // Settings of the definition file.
    int GetBackVisibility() const { return mBackVisibility; }
    void SetBackVisibility(int value) { mBackVisibility = value; }
    bool IsStackedCardsFlat() const { return mIsStackedCardsFlat; }
    void SetStackedCardsFlat(bool on) { mIsStackedCardsFlat = on; }
    int GetMultipleCardBacksNamesVisibleTo() const { return mCardBackNamesVisibleTo; }
    void SetMultipleCardBacksNamesVisibleTo(int value) { mCardBackNamesVisibleTo = value; }
    bool IsMultipleCardBacks() const { return mIsMultipleCardBacks; }
    void SetMultipleCardBacks(bool on) { mIsMultipleCardBacks = on; }
    bool IsReuseCardImages() const { return mIsReuseCardImages; }
    void SetReuseCardImages(bool on) { mIsReuseCardImages = on; }
    bool IsFaceDownVisibleToOwner() const { return mIsFaceDownVisibleToOwner; }
    void SetFaceDownVisibleToOwner(bool on) { mIsFaceDownVisibleToOwner = on; }
    bool IsFaceDownVisibleToOwnerNow() const { return mIsFaceDownVisibleToOwnerNow; }
    void SetFaceDownVisibleToOwnerNow(bool on) { mIsFaceDownVisibleToOwnerNow = on; }
    bool GetTokensVanishOffTable() const { return mTokensVanishOffTable; }
    void SetTokensVanishOffTable(bool on) { mTokensVanishOffTable = on; }
    bool GetSizeImagesByCardBack() const { return mSizeImagesByCardBack; }
    void SetSizeImagesByCardBack(bool on) { mSizeImagesByCardBack = on; }
    bool GetSnapToGridIntersection() const { return mSnapToGridIntersection; }
    void SetSnapToGridIntersection(bool on) { mSnapToGridIntersection = on; }
    bool GetDrawGridOnIntersection() const { return mDrawGridOnIntersection; }
    void SetDrawGridOnIntersection(bool on) { mDrawGridOnIntersection = on; }
    bool GetEnableDeckEditor() const { return mEnableDeckEditor; }
    void SetEnableDeckEditor(bool on) { mEnableDeckEditor = on; }
    bool GetSitOnSameSide() const { return mSitOnSameSide; }
    void SetSitOnSameSide(bool on) { mSitOnSameSide = on; }
    float GetGridSize() const { return mGridSize; }
    void SetGridSize(float size) { mGridSize = size; }
    int GetNumDigitsInStat() const { return mNumDigitsInStat; }
    void SetNumDigitsInStat(int digits) { mNumDigitsInStat = digits; }
    float GetGlobalTableItemScale() const { return mTableItemScale; }
    void SetGlobalTableItemScale(float scale) { mTableItemScale = scale; }
    int GetNumToolButtons() const { return mNumToolButtons; }
    void SetNumToolButtons(int count) { mNumToolButtons = count; }

    // Sorted card order and library order (20000 entries, not bounded by the card count).
    int GetSortedCardIndex(int position) const;
    void SetSortedCardIndex(int position, int card);
    int GetLibraryOrder(int position) const;
    void SetLibraryOrder(int position, int card);
    int GetLibraryOrderCount() const { return mLibraryOrderCount; }
    void SetLibraryOrderCount(int count) { mLibraryOrderCount = count; }

    // ---- Game zone label layout ----
    // Shortens and arranges the game zone labels of a seat panel: rows and zones per row.
    void LayoutGameZoneLabels(int& rows, int& perRow);
    int FitGameZoneLabelLength(int rows, int width) const;
    int MeasureGameZoneLabels(int length, int first, int end) const;

    // Loads one queued card image per call (defined with the card images).
    void PumpImageLoadQueue();

    // ---- card database and images ----
    // Defined in PluginCards.cpp and PluginImages.cpp, together with GetNumEntries, Clear,
    // Print, ComputeChecksum and PumpImageLoadQueue (declared here or above); CleanCardText,
    // MatchesColumnCount, CompareCards and the sorted and library orders are with the lookups.
    static constexpr int kSpawnedCard = -3;

    // The number of cards of the card database.
    int GetNumEntries() const override;
    // Empties the card list.
    void Clear() override;
    // " PluginClass::Print:", the number of cards and every name in library order, to standard
    // output.
    void Print() override;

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
    // The card with exactly this name and set (binary search); -1 none.
    int FindCardByNameAndSet(const char* name, const char* set) const;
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
    // ---- card images (PluginImages.cpp) ----
    // Queues card for image loading (download: fetch what is missing). 0 for an invalid card;
    // with download, a card whose first image failed to download gives its failure count;
    // otherwise the position of the card already queued (its flag replaced), or -1.
    int QueueCardImageLoad(int card, bool download);
    // QueueCardImageLoad(card, true).
    int RequestCardImage(int card);
    ImageLoadQueueRecordClass& GetImageLoadQueue() { return mImageLoadQueue; }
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
    // Loads the counter image of each colour that an add-counter card function uses; -1 for the
    // other colours.
    void LoadCounterImages();
    bool GetIsMissingImagePassRunning() const { return mIsMissingImagePassRunning; }
    void SetIsMissingImagePassRunning(bool running) { mIsMissingImagePassRunning = running; }
    // ---- end of card database and images ----

private:
    // One entry of each of the definition's tables; the accessors above read and write them.
    struct Stat
    {
        std::string name;
        int initialValue = 0;
    };
    // flagA and flagB are the keyword forms' visibility flags, which the game zone made for the
    // deck zone takes over; target is the receiving zone (a shared one when targetIsShared).
    struct DeckZone
    {
        std::string name;
        bool flagA = false;
        bool flagB = false;
        bool shuffled = false;
        int target = 0;
        bool targetIsShared = false;
    };
    // shortLabel and labelWidth are the seat panel's label, set by LayoutGameZoneLabels.
    struct GameZone
    {
        std::string name;
        bool visibleToOwner = false;
        bool visibleToOthers = false;
        std::string shortLabel;
        int labelWidth = 0;
    };
    struct SharedZone
    {
        std::string name;
        bool visible = false;
    };
    struct Phase
    {
        std::string name;
        int imageSlot = -1;
    };
    struct Column
    {
        std::string name;
        int shown = 0;
    };
    // The sets grow as they are stored, up to kMaxFormatSets.
    struct Format
    {
        std::string name;
        int numSets = 0;
        std::vector<std::string> sets;
    };
    // Where a counter colour's number sits on its image, the number's colour and the image.
    struct Counter
    {
        float x = 0;
        float y = 0;
        std::string color;
        int imageSlot = -1;
    };
    struct Transfer
    {
        int sourceOwner = 0;
        int sourceZone = 0;
        char sourcePosition = 0;
        int destinationOwner = 0;
        int destinationZone = 0;
        char destinationPosition = 0;
    };
    // A card or a general function; kind is the tagged form's kind, which the key bindings find
    // it by; boundKind and transferSlot say what it runs.
    struct Function
    {
        std::string label;
        bool button = false;
        int kind = 0;
        int boundKind = 0;
        int transferSlot = -1;
    };

    // Construction values of every member.
    void SetDefaults();
    // Forgets the last load's version record and checksum and takes pluginName as the name; the
    // path of its plugininfo.txt.
    std::string StartLoad(const std::string& pluginName);
    // Reads one row of a card data file as a card into the staging list, with the sound column
    // found beforehand (-1 none); line holds no NUL, scratch holds cleaned texts. True when it
    // was a card.
    bool ReadCardRow(std::string_view line, int soundColumn, std::string& scratch);
    // The earlier program's load: the keyword form, else the oldest form.
    void LoadEarlierForms(const std::string& pluginName);
    // Every deck zone loads nowhere and is not shuffled, but the first: game zone 1, shuffled.
    void ResetDeckZoneLoadTargets();
    // Applies the header row of the card data files to the column tables (the tagged form).
    void ReadHeaderRow(const std::vector<std::string>& files);
    // The tagged form's transfer parameters of element into slot t; true when valid.
    bool ReadTransferParameters(const std::string& element, int t);
    // Keyword forms: a game zone for every deck zone after the first, which loads into it.
    void AddGameZonesForDeckZones();
    // The column order: the shown columns in column order.
    void BuildColumnOrder();
    // Deck zone 0 becomes "Deck" with both flags off; its load target stays.
    void UseDefaultDeckZone();
    // Stores the two position numbers of a card function of kind: the note's for EDITNOTE, its
    // counter's for an add-counter kind; nothing for the other kinds.
    void PlaceCardFunction(int kind, float x, float y);

    // The oldest form's sections in file order, each true when read; the reader is defined with
    // them (PluginKeywordForm.cpp).
    class OldFormReader;
    bool ReadOldStats(OldFormReader& read);
    bool ReadOldZones(OldFormReader& read);
    bool ReadOldPhases(OldFormReader& read);
    bool ReadOldGeneralFunctions(OldFormReader& read);
    // The six numbers and letters of a TRANSFERCARD function, stored as they are read.
    bool ReadOldTransfer(OldFormReader& read, Transfer& transfer);
    bool ReadOldCardFunctions(OldFormReader& read);
    bool ReadOldColumns(OldFormReader& read);

    bool mIsDefinitionLoaded = false;
    int mDefinitionForm = 0;
    int mQuality = 0;
    std::string mLastUpdate;
    std::string mVersionURL;
    std::string mUpdateURL;
    std::string mMessage;
    std::string mLastVersionUpdate;
    std::string mLastUninstallDate;
    std::string mRulebookFile;
    std::string mCustomSkin;
    std::string mCustomTableBackground;
    std::string mCustomZoneBackground;
    int mBackVisibility = 0;
    ImageRecordClass mCardImages;
    SoundColumnRecordClass mCardSoundEntries;
    std::vector<PackClass> mPacks;
    int mNumGeneralURLs = 0;
    std::vector<std::string> mGeneralURLs;
    int mNumURLFiles = 0;
    std::vector<std::string> mURLFiles;
    int mNumImageURLs = 0;
    // The image URL pairs grow as they are stored, up to their limit.
    std::vector<std::string> mImageURLNames;
    std::vector<std::string> mImageURLs;
    std::array<std::string, kMaxRecentSounds> mRecentOutgoingSounds;
    std::array<std::string, kMaxRecentSounds> mRecentIncomingSounds;
    std::vector<int> mSortedCardOrder;
    int mLibraryOrderCount = 0;
    std::vector<int> mLibraryOrder;
    int mNumGlobalStats = 0;
    std::array<Stat, kMaxGlobalStats> mGlobalStats;
    int mNumPlayerStats = 0;
    std::array<Stat, kMaxPlayerStats> mPlayerStats;
    int mNumCardDataFiles = 0;
    std::array<std::string, kMaxCardDataFiles> mCardDataFileNames;
    int mNumFormats = 0;
    std::array<Format, kMaxFormats> mFormats;
    int mNumColumns = 0;
    std::array<Column, kMaxColumns> mColumns;
    int mNumOrderedColumns = 0;
    std::array<int, kMaxColumns> mColumnOrder{};
    int mNumDeckZones = 0;
    std::array<DeckZone, kMaxDeckZones> mDeckZones;
    int mNumGameZones = 0;
    std::array<GameZone, kMaxGameZones> mGameZones;
    int mNumSharedZones = 0;
    std::array<SharedZone, kMaxSharedZones> mSharedZones;
    float mNotePosition[2] = {0, 0};
    std::array<Counter, kNumCounterColours> mCounters;
    float mTableItemScale = 1;
    int mNumPhases = 0;
    std::array<Phase, kMaxPhases> mPhases;
    int mCardBackImageSlot = -1;
    int mArrowImageSlot = -1;
    int mExImageSlot = -1;
    int mChecksum = 0;
    std::array<Transfer, kMaxTransfers> mTransfers;
    int mTypeColumn = -1;
    bool mIsStackedCardsFlat = true;
    int mCardBackNamesVisibleTo = 0;
    bool mIsReuseCardImages = false;
    bool mIsFaceDownVisibleToOwner = true;
    bool mIsFaceDownVisibleToOwnerNow = false;
    bool mIsMultipleCardBacks = false;
    bool mTokensVanishOffTable = true;
    std::array<int, 30> mKindSlots{};
    bool mSizeImagesByCardBack = true;
    bool mSnapToGridIntersection = true;
    bool mDrawGridOnIntersection = true;
    bool mEnableDeckEditor = true;
    bool mSitOnSameSide = false;
    float mGridSize = 0.03f;
    bool mHasDrawCardFunction = false;
    int mNumToolButtons = 0;
    int mNumDigitsInStat = 3;
    std::deque<int> mRecentIndexRing;
    int mNumRecentTokens = 0;
    std::array<std::string, kMaxRecentTokens> mRecentTokens;
    int mNumCardFunctions = 0;
    std::array<Function, kMaxFunctions> mCardFunctions;
    int mNumGeneralFunctions = 0;
    std::array<Function, kMaxFunctions> mGeneralFunctions;
    // ---- card database and images ----
    std::deque<CardEntryClass> mStagedCards;
    // The first eight bytes of each staged card's name as one number, taken while the card's text
    // is at hand, for the sort.
    std::vector<uint64_t> mStagedNameStarts;
    std::deque<CardEntryClass> mCards;
    ImageLoadQueueRecordClass mImageLoadQueue;
    int mNoImageUrlSource = 0;
    bool mIsMissingImagePassRunning = false;
    bool mIsTooManyCardsLogged = false;
    // ---- end of card database and images ----
};

// True when name is a bare folder name below plugins/ (no "/" or "\\" in it) that does not lead out
// of plugins/, as the name of a plug-in must be.
bool IsPluginFolderName(const std::string& name);
