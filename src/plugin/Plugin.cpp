// The plug-in object: construction values, the getters and setters of its tables, and the state
// taking a new one.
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

// The same for one member of the entries of a table of structs.
template <typename Table, typename Entry>
const char* GetMemberText(const Table& table, int i, std::string Entry::*member)
{
    return IsBelow(i, static_cast<int>(table.size())) ? (table[i].*member).c_str() : "";
}

template <typename Table, typename Entry>
void SetMemberText(Table& table, int i, std::string Entry::*member, const char* text)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i].*member = TextOrEmpty(text);
}

template <typename Table, typename Entry, typename Value>
Value GetMember(const Table& table, int i, Value Entry::*member, Value beyond)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i].*member : beyond;
}

template <typename Table, typename Entry, typename Value>
void SetMember(Table& table, int i, Value Entry::*member, Value value)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i].*member = value;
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
    for (const CardSoundEntry& entry : mEntries) {
        const char* column = plugin != nullptr ? plugin->GetColumnName(entry.column) : "";
        std::printf("file %s.wav used when \"%s\" %s \"%s\"\n", entry.soundFile.c_str(),
                    column != nullptr ? column : "", GetFilterOperatorName(entry.eval), entry.data.c_str());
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
    for (int i = 0; i < kMaxCards; ++i) {
        mSortedCardOrder[i] = i;
        mLibraryOrder[i] = i;
    }
    mLibraryOrderCount = 0;
    mNumGlobalStats = 0;
    mNumPlayerStats = 0;
    mNumFormats = 0;
    mNumCardDataFiles = 0;
    mNumColumns = 0;
    for (int i = 0; i < kMaxColumns; ++i) {
        mColumns[i].shown = 0;
        mColumnOrder[i] = i;
    }
    mNumOrderedColumns = 0;
    mNumGameZones = 0;
    mNumSharedZones = 0;
    mNotePosition[0] = mNotePosition[1] = 0;
    for (int i = 0; i < kNumCounterColours; ++i) {
        mCounters[i].x = 0;
        mCounters[i].y = 0.5f;
        mCounters[i].color = i == 0 ? "" : "000000";
        mCounters[i].imageSlot = -1;
    }
    mTableItemScale = 1;
    mNumPhases = 0;
    for (Phase& phase : mPhases)
        phase.imageSlot = -1;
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
    ResetDeckZoneLoadTargets();
    UseDefaultDeckZone();
    mNumDeckZones = 0;
}

std::string PluginClass::GetFolder() const
{
    return std::string("plugins/") + GetName() + "/";
}

// ---- Statistics ----

const char* PluginClass::GetGlobalStatName(int i) const
{
    return GetMemberText(mGlobalStats, i, &Stat::name);
}
void PluginClass::SetGlobalStatName(int i, const char* name)
{
    SetMemberText(mGlobalStats, i, &Stat::name, name);
}
int PluginClass::GetGlobalStatInitialValue(int i) const
{
    return GetMember(mGlobalStats, i, &Stat::initialValue, 0);
}
void PluginClass::SetGlobalStatInitialValue(int i, int value)
{
    SetMember(mGlobalStats, i, &Stat::initialValue, value);
}
const char* PluginClass::GetPlayerStatName(int i) const
{
    return GetMemberText(mPlayerStats, i, &Stat::name);
}
void PluginClass::SetPlayerStatName(int i, const char* name)
{
    SetMemberText(mPlayerStats, i, &Stat::name, name);
}
int PluginClass::GetPlayerStatInitialValue(int i) const
{
    return GetMember(mPlayerStats, i, &Stat::initialValue, -1);
}
void PluginClass::SetPlayerStatInitialValue(int i, int value)
{
    SetMember(mPlayerStats, i, &Stat::initialValue, value);
}

// ---- Zones ----

const char* PluginClass::GetDeckZoneName(int i) const
{
    return GetMemberText(mDeckZones, i, &DeckZone::name);
}
void PluginClass::SetDeckZoneName(int i, const char* name)
{
    SetMemberText(mDeckZones, i, &DeckZone::name, name);
}
bool PluginClass::GetDeckZoneFlagA(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::flagA, false);
}
void PluginClass::SetDeckZoneFlagA(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::flagA, on);
}
bool PluginClass::GetDeckZoneFlagB(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::flagB, false);
}
void PluginClass::SetDeckZoneFlagB(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::flagB, on);
}
bool PluginClass::IsDeckZoneShuffledOnLoad(int i) const
{
    return GetMember(mDeckZones, i, &DeckZone::shuffled, false);
}
void PluginClass::SetDeckZoneShuffledOnLoad(int i, bool on)
{
    SetMember(mDeckZones, i, &DeckZone::shuffled, on);
}

void PluginClass::GetDeckZoneLoadTarget(int i, int& zone, bool& isShared) const
{
    zone = GetMember(mDeckZones, i, &DeckZone::target, 0);
    isShared = GetMember(mDeckZones, i, &DeckZone::targetIsShared, false);
}

void PluginClass::SetDeckZoneLoadTarget(int i, int zone, bool isShared)
{
    SetMember(mDeckZones, i, &DeckZone::target, zone);
    SetMember(mDeckZones, i, &DeckZone::targetIsShared, isShared);
}

void PluginClass::UseDefaultDeckZone()
{
    mDeckZones[0].name = "Deck";
    mDeckZones[0].flagA = false;
    mDeckZones[0].flagB = false;
}

const char* PluginClass::GetGameZoneName(int i) const
{
    return GetMemberText(mGameZones, i, &GameZone::name);
}
int PluginClass::GetGameZoneNameLength(int i) const
{
    return IsBelow(i, kMaxGameZones) ? static_cast<int>(mGameZones[i].name.size()) : 0;
}
void PluginClass::SetGameZoneName(int i, const char* name)
{
    SetMemberText(mGameZones, i, &GameZone::name, name);
}
bool PluginClass::IsGameZoneVisibleToOwner(int i) const
{
    return GetMember(mGameZones, i, &GameZone::visibleToOwner, false);
}
void PluginClass::SetGameZoneVisibleToOwner(int i, bool on)
{
    SetMember(mGameZones, i, &GameZone::visibleToOwner, on);
}
bool PluginClass::IsGameZoneVisibleToOthers(int i) const
{
    return GetMember(mGameZones, i, &GameZone::visibleToOthers, false);
}
void PluginClass::SetGameZoneVisibleToOthers(int i, bool on)
{
    SetMember(mGameZones, i, &GameZone::visibleToOthers, on);
}
const char* PluginClass::GetShortGameZoneLabel(int i) const
{
    return GetMemberText(mGameZones, i, &GameZone::shortLabel);
}
void PluginClass::SetShortGameZoneLabel(int i, const char* label)
{
    SetMemberText(mGameZones, i, &GameZone::shortLabel, label);
}
int PluginClass::GetGameZoneLabelWidth(int i) const
{
    return GetMember(mGameZones, i, &GameZone::labelWidth, 0);
}

const char* PluginClass::GetSharedZoneName(int i) const
{
    return GetMemberText(mSharedZones, i, &SharedZone::name);
}
void PluginClass::SetSharedZoneName(int i, const char* name)
{
    SetMemberText(mSharedZones, i, &SharedZone::name, name);
}
bool PluginClass::IsSharedZoneVisible(int i) const
{
    return GetMember(mSharedZones, i, &SharedZone::visible, false);
}
void PluginClass::SetSharedZoneVisible(int i, bool on)
{
    SetMember(mSharedZones, i, &SharedZone::visible, on);
}

// ---- Phases, formats, files and columns ----

const char* PluginClass::GetPhaseName(int i) const
{
    return GetMemberText(mPhases, i, &Phase::name);
}
void PluginClass::SetPhaseName(int i, const char* name)
{
    SetMemberText(mPhases, i, &Phase::name, name);
}
int PluginClass::GetPhaseImageSlot(int phase) const
{
    return GetMember(mPhases, phase, &Phase::imageSlot, -1);
}
void PluginClass::SetPhaseImageSlot(int phase, int slot)
{
    SetMember(mPhases, phase, &Phase::imageSlot, slot);
}

const char* PluginClass::GetFormatName(int i) const
{
    return GetMemberText(mFormats, i, &Format::name);
}
void PluginClass::SetFormatName(int i, const char* name)
{
    SetMemberText(mFormats, i, &Format::name, name);
}
int PluginClass::GetNumFormatSets(int i) const
{
    return GetMember(mFormats, i, &Format::numSets, 0);
}
void PluginClass::SetNumFormatSets(int i, int count)
{
    SetMember(mFormats, i, &Format::numSets, count);
}

const char* PluginClass::GetFormatSet(int format, int set) const
{
    return IsBelow(format, kMaxFormats) ? GetText(mFormats[format].sets, set) : "";
}

void PluginClass::SetFormatSet(int format, int set, const char* name)
{
    if (IsBelow(format, kMaxFormats))
        SetGrowingText(mFormats[format].sets, kMaxFormatSets, set, name);
}

const char* PluginClass::GetCardDataFileName(int i) const
{
    return GetText(mCardDataFileNames, i);
}
void PluginClass::SetCardDataFileName(int i, const char* name)
{
    SetText(mCardDataFileNames, i, name);
}

const char* PluginClass::GetColumnName(int i) const
{
    return GetMemberText(mColumns, i, &Column::name);
}
void PluginClass::SetColumnName(int i, const char* name)
{
    SetMemberText(mColumns, i, &Column::name, name);
}
int PluginClass::GetColumnShown(int i) const
{
    return GetMember(mColumns, i, &Column::shown, 0);
}
void PluginClass::SetColumnShown(int i, int shown)
{
    SetMember(mColumns, i, &Column::shown, shown);
}
int PluginClass::GetColumnOrder(int i) const
{
    return GetValue(mColumnOrder, i, -1);
}
void PluginClass::SetColumnOrder(int i, int column)
{
    SetValue(mColumnOrder, i, column);
}

// ---- Image URL tables ----

const char* PluginClass::GetCardGeneralURL(int i) const
{
    return GetText(mGeneralURLs, i);
}
void PluginClass::SetCardGeneralURL(int i, const char* url)
{
    SetText(mGeneralURLs, i, url);
}
const char* PluginClass::GetCardURLFile(int i) const
{
    return GetText(mURLFiles, i);
}
void PluginClass::SetCardURLFile(int i, const char* name)
{
    SetText(mURLFiles, i, name);
}
const char* PluginClass::GetImageURLPairName(int i) const
{
    return GetText(mImageURLNames, i);
}
void PluginClass::SetImageURLPairName(int i, const char* name)
{
    SetGrowingText(mImageURLNames, kMaxImageURLs, i, name);
}
const char* PluginClass::GetImageURLPairURL(int i) const
{
    return GetText(mImageURLs, i);
}
void PluginClass::SetImageURLPairURL(int i, const char* url)
{
    SetGrowingText(mImageURLs, kMaxImageURLs, i, url);
}

// ---- Functions ----

const char* PluginClass::GetCardFunctionLabel(int i) const
{
    return GetMemberText(mCardFunctions, i, &Function::label);
}
void PluginClass::SetCardFunctionLabel(int i, const char* label)
{
    SetMemberText(mCardFunctions, i, &Function::label, label);
}
bool PluginClass::IsCardFunctionButton(int i) const
{
    return GetMember(mCardFunctions, i, &Function::button, false);
}
void PluginClass::SetCardFunctionButton(int i, bool on)
{
    SetMember(mCardFunctions, i, &Function::button, on);
}
int PluginClass::GetCardFunctionBoundKind(int i) const
{
    return GetMember(mCardFunctions, i, &Function::boundKind, 0);
}
int PluginClass::GetCardFunctionKind(int i) const
{
    return GetMember(mCardFunctions, i, &Function::kind, 0);
}
void PluginClass::SetCardFunctionKind(int i, int kind)
{
    SetMember(mCardFunctions, i, &Function::kind, kind);
}

const char* PluginClass::GetGeneralFunctionLabel(int i) const
{
    return GetMemberText(mGeneralFunctions, i, &Function::label);
}
void PluginClass::SetGeneralFunctionLabel(int i, const char* label)
{
    SetMemberText(mGeneralFunctions, i, &Function::label, label);
}
bool PluginClass::IsGeneralFunctionButton(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::button, false);
}
void PluginClass::SetGeneralFunctionButton(int i, bool on)
{
    SetMember(mGeneralFunctions, i, &Function::button, on);
}
int PluginClass::GetGeneralFunctionBoundKind(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::boundKind, 0);
}
int PluginClass::GetGeneralFunctionTransferSlot(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::transferSlot, -1);
}
int PluginClass::GetGeneralFunctionKind(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::kind, 0);
}
void PluginClass::SetGeneralFunctionKind(int i, int kind)
{
    SetMember(mGeneralFunctions, i, &Function::kind, kind);
}

// ---- Transfer slots ----

int PluginClass::GetTransferSourceOwner(int t) const
{
    return GetMember(mTransfers, t, &Transfer::sourceOwner, -1);
}
void PluginClass::SetTransferSourceOwner(int t, int owner)
{
    SetMember(mTransfers, t, &Transfer::sourceOwner, owner);
}
int PluginClass::GetTransferSourceZone(int t) const
{
    return GetMember(mTransfers, t, &Transfer::sourceZone, -1);
}
void PluginClass::SetTransferSourceZone(int t, int zone)
{
    SetMember(mTransfers, t, &Transfer::sourceZone, zone);
}
int PluginClass::GetTransferSourcePosition(int t) const
{
    return IsBelow(t, kMaxTransfers) ? mTransfers[t].sourcePosition : -1;
}
void PluginClass::SetTransferSourcePosition(int t, char position)
{
    SetMember(mTransfers, t, &Transfer::sourcePosition, position);
}
int PluginClass::GetTransferDestinationOwner(int t) const
{
    return GetMember(mTransfers, t, &Transfer::destinationOwner, -1);
}
void PluginClass::SetTransferDestinationOwner(int t, int owner)
{
    SetMember(mTransfers, t, &Transfer::destinationOwner, owner);
}
int PluginClass::GetTransferDestinationZone(int t) const
{
    return GetMember(mTransfers, t, &Transfer::destinationZone, -1);
}
void PluginClass::SetTransferDestinationZone(int t, int zone)
{
    SetMember(mTransfers, t, &Transfer::destinationZone, zone);
}
int PluginClass::GetTransferDestinationPosition(int t) const
{
    return IsBelow(t, kMaxTransfers) ? mTransfers[t].destinationPosition : -1;
}
void PluginClass::SetTransferDestinationPosition(int t, char position)
{
    SetMember(mTransfers, t, &Transfer::destinationPosition, position);
}

// ---- Counters and fixed images ----

float PluginClass::GetCounterPositionX(int colour) const
{
    return GetMember(mCounters, colour, &Counter::x, 0.0f);
}
void PluginClass::SetCounterPositionX(int colour, float x)
{
    SetMember(mCounters, colour, &Counter::x, x);
}
float PluginClass::GetCounterPositionY(int colour) const
{
    return GetMember(mCounters, colour, &Counter::y, 0.0f);
}
void PluginClass::SetCounterPositionY(int colour, float y)
{
    SetMember(mCounters, colour, &Counter::y, y);
}
const char* PluginClass::GetCounterColor(int colour) const
{
    return GetMemberText(mCounters, colour, &Counter::color);
}
int PluginClass::GetCounterColorLength(int colour) const
{
    return IsBelow(colour, kNumCounterColours) ? static_cast<int>(mCounters[colour].color.size()) : 0;
}
void PluginClass::SetCounterColor(int colour, const char* color)
{
    SetMemberText(mCounters, colour, &Counter::color, color);
}

int PluginClass::GetCounterImageSlot(int colour) const
{
    return GetMember(mCounters, colour, &Counter::imageSlot, -1);
}

void PluginClass::SetCounterImageSlot(int colour, int slot)
{
    SetMember(mCounters, colour, &Counter::imageSlot, slot);
}

void PluginClass::SetNotePosition(float x, float y)
{
    mNotePosition[0] = x;
    mNotePosition[1] = y;
}

// ---- Recent lists ----

const char* PluginClass::GetRecentToken(int i) const
{
    return GetText(mRecentTokens, i);
}
void PluginClass::SetRecentToken(int i, const char* name)
{
    SetText(mRecentTokens, i, name);
}
const char* PluginClass::GetRecentOutgoingSound(int i) const
{
    return GetText(mRecentOutgoingSounds, i);
}
void PluginClass::SetRecentOutgoingSound(int i, const char* name)
{
    SetText(mRecentOutgoingSounds, i, name);
}
const char* PluginClass::GetRecentIncomingSound(int i) const
{
    return GetText(mRecentIncomingSounds, i);
}
void PluginClass::SetRecentIncomingSound(int i, const char* name)
{
    SetText(mRecentIncomingSounds, i, name);
}

// ---- Card orders ----

int PluginClass::GetSortedCardIndex(int position) const
{
    return GetValue(mSortedCardOrder, position, -1);
}
void PluginClass::SetSortedCardIndex(int position, int card)
{
    SetValue(mSortedCardOrder, position, card);
}
int PluginClass::GetLibraryOrder(int position) const
{
    return GetValue(mLibraryOrder, position, -1);
}
void PluginClass::SetLibraryOrder(int position, int card)
{
    SetValue(mLibraryOrder, position, card);
}

bool IsPluginFolderName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && PlatformIsSafeRelativePath("plugins", name);
}

void StateClass::ReplacePlugin(PluginClass* plugin)
{
    if (plugin == mObjects.plugin)
        return;
    delete mObjects.plugin;
    mObjects.plugin = plugin;
}
