// The plug-in object: construction values and the getters and setters of its tables.
#include "plugin/Plugin.h"

#include "core/NameTables.h"
#include "core/State.h"
#include "platform/FileSystem.h"

#include <cstdio>

namespace {

bool IsBelow(int index, int bound)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(bound);
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

template <typename Table>
const char* GetText(const Table& table, int i)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i].c_str() : "";
}

template <typename Table>
void SetText(Table& table, int i, const char* text)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i] = TextOrEmpty(text);
}

// Stores text at index i of a table that grows up to limit entries; beyond the limit nothing.
void SetGrowingText(std::vector<std::string>& table, int limit, int i, const char* text)
{
    if (!IsBelow(i, limit))
        return;
    if (static_cast<size_t>(i) >= table.size())
        table.resize(static_cast<size_t>(i) + 1);
    table[i] = TextOrEmpty(text);
}

template <typename Table, typename Value>
Value GetValue(const Table& table, int i, Value beyond)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i] : beyond;
}

template <typename Table, typename Value>
void SetValue(Table& table, int i, Value value)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i] = value;
}

}  // namespace

int SoundColumnRecordClass::AddEntry(const CardSoundEntry& entry)
{
    return AppendRecordEntry(*this, mEntries, entry);
}

void SoundColumnRecordClass::Print()
{
    std::printf("# Entries:%d\n", GetNumEntries());
    const PluginClass* plugin = gState != nullptr ? gState->GetPlugin() : nullptr;
    for (const CardSoundEntry& entry : mEntries)
    {
        const char* column = plugin != nullptr ? plugin->GetColumnName(entry.column) : "";
        std::printf("file %s.wav used when \"%s\" %s \"%s\"\n", entry.soundFile.c_str(), column != nullptr ? column : "",
                    GetFilterOperatorName(entry.eval), entry.data.c_str());
    }
    std::printf("\n");
}

const CardSoundEntry* SoundColumnRecordClass::GetEntry(int index) const
{
    return IsBelow(index, static_cast<int>(mEntries.size())) ? &mEntries[index] : nullptr;
}

PluginClass::PluginClass()
    : mGeneralURLs(kMaxGeneralURLs), mURLFiles(kMaxURLFiles), mSortedCardOrder(kMaxCards), mLibraryOrder(kMaxCards)
{
    SetDefaults();
}

PluginClass::~PluginClass()
{
    ClearImageURLTables();
}

void PluginClass::SetDefaults()
{
    mIsDefinitionLoaded = false;
    mDefinitionForm = 0;
    mQuality = 0;
    mLastUpdate.clear();
    mVersionURL.clear();
    mUpdateURL.clear();
    mMessage.clear();
    mLastVersionUpdate.clear();
    mLastUninstallDate.clear();
    mRulebookFile = "rulebook.pdf";
    mCustomSkin.clear();
    mCustomTableBackground.clear();
    mCustomZoneBackground.clear();
    mBackVisibility = 0;
    mNumGeneralURLs = 0;
    for (int i = 0; i < kMaxCards; ++i)
    {
        mSortedCardOrder[i] = i;
        mLibraryOrder[i] = i;
    }
    mLibraryOrderCount = 0;
    mNumGlobalStats = 0;
    mNumPlayerStats = 0;
    mNumFormats = 0;
    mNumCardDataFiles = 0;
    mNumColumns = 0;
    for (int i = 0; i < kMaxColumns; ++i)
    {
        mColumnShown[i] = 0;
        mColumnOrder[i] = i;
    }
    mNumOrderedColumns = 0;
    mNumGameZones = 0;
    mNumSharedZones = 0;
    mNotePosition[0] = mNotePosition[1] = 0;
    for (int i = 0; i < kNumCounterColours; ++i)
    {
        mCounterX[i] = 0;
        mCounterY[i] = 0.5f;
        mCounterColors[i] = i == 0 ? "" : "000000";
        mCounterImageSlots[i] = -1;
    }
    mTableItemScale = 1;
    mNumPhases = 0;
    mPhaseImageSlots.fill(-1);
    mCardBackImageSlot = -1;
    mArrowImageSlot = -1;
    mExImageSlot = -1;
    mChecksum = 0;
    mTypeColumn = -1;
    mIsStackedCardsFlat = true;
    mCardBackNamesVisibleTo = 0;
    mIsReuseCardImages = false;
    mIsFaceDownVisibleToOwner = true;
    mIsFaceDownVisibleToOwnerNow = false;
    mIsMultipleCardBacks = false;
    mTokensVanishOffTable = true;
    mKindSlots.fill(-1);
    mSizeImagesByCardBack = true;
    mSnapToGridIntersection = true;
    mDrawGridOnIntersection = true;
    mEnableDeckEditor = true;
    mSitOnSameSide = false;
    mGridSize = 0.03f;
    mHasDrawCardFunction = false;
    mNumToolButtons = 0;
    mNumDigitsInStat = 3;
    mRecentIndexRing.clear();
    mNumRecentTokens = 0;
    mNumCardFunctions = 0;
    mNumGeneralFunctions = 0;
    // The deck zone tables as ResetDefinitions leaves them, with no deck zone counted.
    for (int i = 0; i < kMaxDeckZones; ++i)
    {
        mDeckZoneTargets[i] = i == 0 ? 1 : -1;
        mDeckZoneTargetShared[i] = 0;
        mDeckZoneShuffled[i] = i == 0;
    }
    mDeckZoneNames[0] = "Deck";
    mDeckZoneFlagA[0] = mDeckZoneFlagB[0] = false;
    mNumDeckZones = 0;
}

std::string PluginClass::GetFolder() const
{
    return std::string("plugins/") + GetName() + "/";
}

// ---- Statistics ----

const char* PluginClass::GetGlobalStatName(int i) const { return GetText(mGlobalStatNames, i); }
void PluginClass::SetGlobalStatName(int i, const char* name) { SetText(mGlobalStatNames, i, name); }
int PluginClass::GetGlobalStatInitialValue(int i) const { return GetValue(mGlobalStatInitialValues, i, 0); }
void PluginClass::SetGlobalStatInitialValue(int i, int value) { SetValue(mGlobalStatInitialValues, i, value); }
const char* PluginClass::GetPlayerStatName(int i) const { return GetText(mPlayerStatNames, i); }
void PluginClass::SetPlayerStatName(int i, const char* name) { SetText(mPlayerStatNames, i, name); }
int PluginClass::GetPlayerStatInitialValue(int i) const { return GetValue(mPlayerStatInitialValues, i, -1); }
void PluginClass::SetPlayerStatInitialValue(int i, int value) { SetValue(mPlayerStatInitialValues, i, value); }

// ---- Zones ----

const char* PluginClass::GetDeckZoneName(int i) const { return GetText(mDeckZoneNames, i); }
void PluginClass::SetDeckZoneName(int i, const char* name) { SetText(mDeckZoneNames, i, name); }
bool PluginClass::GetDeckZoneFlagA(int i) const { return GetValue(mDeckZoneFlagA, i, false); }
void PluginClass::SetDeckZoneFlagA(int i, bool on) { SetValue(mDeckZoneFlagA, i, on); }
bool PluginClass::GetDeckZoneFlagB(int i) const { return GetValue(mDeckZoneFlagB, i, false); }
void PluginClass::SetDeckZoneFlagB(int i, bool on) { SetValue(mDeckZoneFlagB, i, on); }
bool PluginClass::IsDeckZoneShuffledOnLoad(int i) const { return GetValue(mDeckZoneShuffled, i, false); }
void PluginClass::SetDeckZoneShuffledOnLoad(int i, bool on) { SetValue(mDeckZoneShuffled, i, on); }

void PluginClass::GetDeckZoneLoadTarget(int i, int& zone, bool& isShared) const
{
    zone = GetValue(mDeckZoneTargets, i, 0);
    isShared = GetValue(mDeckZoneTargetShared, i, 0) != 0;
}

void PluginClass::SetDeckZoneLoadTarget(int i, int zone, bool isShared)
{
    SetValue(mDeckZoneTargets, i, zone);
    SetValue(mDeckZoneTargetShared, i, isShared ? 1 : 0);
}

const char* PluginClass::GetGameZoneName(int i) const { return GetText(mGameZoneNames, i); }
int PluginClass::GetGameZoneNameLength(int i) const
{
    return IsBelow(i, kMaxGameZones) ? static_cast<int>(mGameZoneNames[i].size()) : 0;
}
void PluginClass::SetGameZoneName(int i, const char* name) { SetText(mGameZoneNames, i, name); }
bool PluginClass::IsGameZoneVisibleToOwner(int i) const { return GetValue(mGameZoneVisibleToOwner, i, false); }
void PluginClass::SetGameZoneVisibleToOwner(int i, bool on) { SetValue(mGameZoneVisibleToOwner, i, on); }
bool PluginClass::IsGameZoneVisibleToOthers(int i) const { return GetValue(mGameZoneVisibleToOthers, i, false); }
void PluginClass::SetGameZoneVisibleToOthers(int i, bool on) { SetValue(mGameZoneVisibleToOthers, i, on); }
const char* PluginClass::GetShortGameZoneLabel(int i) const { return GetText(mShortGameZoneLabels, i); }
void PluginClass::SetShortGameZoneLabel(int i, const char* label) { SetText(mShortGameZoneLabels, i, label); }
int PluginClass::GetGameZoneLabelWidth(int i) const { return GetValue(mGameZoneLabelWidths, i, 0); }

const char* PluginClass::GetSharedZoneName(int i) const { return GetText(mSharedZoneNames, i); }
void PluginClass::SetSharedZoneName(int i, const char* name) { SetText(mSharedZoneNames, i, name); }
bool PluginClass::IsSharedZoneVisible(int i) const { return GetValue(mSharedZoneVisible, i, false); }
void PluginClass::SetSharedZoneVisible(int i, bool on) { SetValue(mSharedZoneVisible, i, on); }

// ---- Phases, formats, files and columns ----

const char* PluginClass::GetPhaseName(int i) const { return GetText(mPhaseNames, i); }
void PluginClass::SetPhaseName(int i, const char* name) { SetText(mPhaseNames, i, name); }
int PluginClass::GetPhaseImageSlot(int phase) const { return GetValue(mPhaseImageSlots, phase, -1); }
void PluginClass::SetPhaseImageSlot(int phase, int slot) { SetValue(mPhaseImageSlots, phase, slot); }

const char* PluginClass::GetFormatName(int i) const { return GetText(mFormatNames, i); }
void PluginClass::SetFormatName(int i, const char* name) { SetText(mFormatNames, i, name); }
int PluginClass::GetNumFormatSets(int i) const { return GetValue(mFormatSetCounts, i, 0); }
void PluginClass::SetNumFormatSets(int i, int count) { SetValue(mFormatSetCounts, i, count); }

const char* PluginClass::GetFormatSet(int format, int set) const
{
    return IsBelow(format, kMaxFormats) ? GetText(mFormatSets[format], set) : "";
}

void PluginClass::SetFormatSet(int format, int set, const char* name)
{
    if (IsBelow(format, kMaxFormats))
        SetGrowingText(mFormatSets[format], kMaxFormatSets, set, name);
}

const char* PluginClass::GetCardDataFileName(int i) const { return GetText(mCardDataFileNames, i); }
void PluginClass::SetCardDataFileName(int i, const char* name) { SetText(mCardDataFileNames, i, name); }

const char* PluginClass::GetColumnName(int i) const { return GetText(mColumnNames, i); }
void PluginClass::SetColumnName(int i, const char* name) { SetText(mColumnNames, i, name); }
int PluginClass::GetColumnShown(int i) const { return GetValue(mColumnShown, i, 0); }
void PluginClass::SetColumnShown(int i, int shown) { SetValue(mColumnShown, i, shown); }
int PluginClass::GetColumnOrder(int i) const { return GetValue(mColumnOrder, i, -1); }
void PluginClass::SetColumnOrder(int i, int column) { SetValue(mColumnOrder, i, column); }

// ---- Image URL tables ----

const char* PluginClass::GetCardGeneralURL(int i) const { return GetText(mGeneralURLs, i); }
void PluginClass::SetCardGeneralURL(int i, const char* url) { SetText(mGeneralURLs, i, url); }
const char* PluginClass::GetCardURLFile(int i) const { return GetText(mURLFiles, i); }
void PluginClass::SetCardURLFile(int i, const char* name) { SetText(mURLFiles, i, name); }
const char* PluginClass::GetImageURLPairName(int i) const { return GetText(mImageURLNames, i); }
void PluginClass::SetImageURLPairName(int i, const char* name) { SetGrowingText(mImageURLNames, kMaxImageURLs, i, name); }
const char* PluginClass::GetImageURLPairURL(int i) const { return GetText(mImageURLs, i); }
void PluginClass::SetImageURLPairURL(int i, const char* url) { SetGrowingText(mImageURLs, kMaxImageURLs, i, url); }

// ---- Functions ----

const char* PluginClass::GetCardFunctionLabel(int i) const { return GetText(mCardFunctionLabels, i); }
void PluginClass::SetCardFunctionLabel(int i, const char* label) { SetText(mCardFunctionLabels, i, label); }
bool PluginClass::IsCardFunctionButton(int i) const { return GetValue(mCardFunctionButtons, i, false); }
void PluginClass::SetCardFunctionButton(int i, bool on) { SetValue(mCardFunctionButtons, i, on); }
PluginCallback PluginClass::GetCardFunctionCallback(int i) const
{
    return GetValue(mCardFunctionCallbacks, i, PluginCallback{nullptr});
}
void PluginClass::SetCardFunctionCallback(int i, PluginCallback callback) { SetValue(mCardFunctionCallbacks, i, callback); }
PluginCallback PluginClass::GetCardFunctionModeCallback(int i) const
{
    return GetValue(mCardFunctionModeCallbacks, i, PluginCallback{nullptr});
}
void PluginClass::SetCardFunctionModeCallback(int i, PluginCallback callback)
{
    SetValue(mCardFunctionModeCallbacks, i, callback);
}
int PluginClass::GetCardFunctionKind(int i) const { return GetValue(mCardFunctionKinds, i, 0); }
void PluginClass::SetCardFunctionKind(int i, int kind) { SetValue(mCardFunctionKinds, i, kind); }

const char* PluginClass::GetGeneralFunctionLabel(int i) const { return GetText(mGeneralFunctionLabels, i); }
void PluginClass::SetGeneralFunctionLabel(int i, const char* label) { SetText(mGeneralFunctionLabels, i, label); }
bool PluginClass::IsGeneralFunctionButton(int i) const { return GetValue(mGeneralFunctionButtons, i, false); }
void PluginClass::SetGeneralFunctionButton(int i, bool on) { SetValue(mGeneralFunctionButtons, i, on); }
PluginCallback PluginClass::GetGeneralFunctionCallback(int i) const
{
    return GetValue(mGeneralFunctionCallbacks, i, PluginCallback{nullptr});
}
void PluginClass::SetGeneralFunctionCallback(int i, PluginCallback callback)
{
    SetValue(mGeneralFunctionCallbacks, i, callback);
}
int PluginClass::GetGeneralFunctionKind(int i) const { return GetValue(mGeneralFunctionKinds, i, 0); }
void PluginClass::SetGeneralFunctionKind(int i, int kind) { SetValue(mGeneralFunctionKinds, i, kind); }

// ---- Transfer slots ----

int PluginClass::GetTransferSourceOwner(int t) const { return GetValue(mTransferSourceOwners, t, -1); }
void PluginClass::SetTransferSourceOwner(int t, int owner) { SetValue(mTransferSourceOwners, t, owner); }
int PluginClass::GetTransferSourceZone(int t) const { return GetValue(mTransferSourceZones, t, -1); }
void PluginClass::SetTransferSourceZone(int t, int zone) { SetValue(mTransferSourceZones, t, zone); }
int PluginClass::GetTransferSourcePosition(int t) const
{
    return IsBelow(t, kMaxTransfers) ? mTransferSourcePositions[t] : -1;
}
void PluginClass::SetTransferSourcePosition(int t, char position) { SetValue(mTransferSourcePositions, t, position); }
int PluginClass::GetTransferDestinationOwner(int t) const { return GetValue(mTransferDestinationOwners, t, -1); }
void PluginClass::SetTransferDestinationOwner(int t, int owner) { SetValue(mTransferDestinationOwners, t, owner); }
int PluginClass::GetTransferDestinationZone(int t) const { return GetValue(mTransferDestinationZones, t, -1); }
void PluginClass::SetTransferDestinationZone(int t, int zone) { SetValue(mTransferDestinationZones, t, zone); }
int PluginClass::GetTransferDestinationPosition(int t) const
{
    return IsBelow(t, kMaxTransfers) ? mTransferDestinationPositions[t] : -1;
}
void PluginClass::SetTransferDestinationPosition(int t, char position)
{
    SetValue(mTransferDestinationPositions, t, position);
}

// ---- Counters and fixed images ----

float PluginClass::GetCounterPositionX(int colour) const { return GetValue(mCounterX, colour, 0.0f); }
void PluginClass::SetCounterPositionX(int colour, float x) { SetValue(mCounterX, colour, x); }
float PluginClass::GetCounterPositionY(int colour) const { return GetValue(mCounterY, colour, 0.0f); }
void PluginClass::SetCounterPositionY(int colour, float y) { SetValue(mCounterY, colour, y); }
const char* PluginClass::GetCounterColor(int colour) const { return GetText(mCounterColors, colour); }
int PluginClass::GetCounterColorLength(int colour) const
{
    return IsBelow(colour, kNumCounterColours) ? static_cast<int>(mCounterColors[colour].size()) : 0;
}
void PluginClass::SetCounterColor(int colour, const char* color) { SetText(mCounterColors, colour, color); }

int PluginClass::GetCounterImageSlot(int colour) const
{
    return GetValue(mCounterImageSlots, colour, -1);
}

void PluginClass::SetCounterImageSlot(int colour, int slot) { SetValue(mCounterImageSlots, colour, slot); }

void PluginClass::SetNotePosition(float x, float y)
{
    mNotePosition[0] = x;
    mNotePosition[1] = y;
}

// ---- Recent lists ----

const char* PluginClass::GetRecentToken(int i) const { return GetText(mRecentTokens, i); }
void PluginClass::SetRecentToken(int i, const char* name) { SetText(mRecentTokens, i, name); }
const char* PluginClass::GetRecentOutgoingSound(int i) const { return GetText(mRecentOutgoingSounds, i); }
void PluginClass::SetRecentOutgoingSound(int i, const char* name) { SetText(mRecentOutgoingSounds, i, name); }
const char* PluginClass::GetRecentIncomingSound(int i) const { return GetText(mRecentIncomingSounds, i); }
void PluginClass::SetRecentIncomingSound(int i, const char* name) { SetText(mRecentIncomingSounds, i, name); }

// ---- Card orders ----

int PluginClass::GetSortedCardIndex(int position) const { return GetValue(mSortedCardOrder, position, -1); }
void PluginClass::SetSortedCardIndex(int position, int card) { SetValue(mSortedCardOrder, position, card); }
int PluginClass::GetLibraryOrder(int position) const { return GetValue(mLibraryOrder, position, -1); }
void PluginClass::SetLibraryOrder(int position, int card) { SetValue(mLibraryOrder, position, card); }

bool IsPluginFolderName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && PlatformIsSafeRelativePath("plugins", name);
}
