// The state object: its life cycle, its values and the accessors with a rule. Making and freeing
// the objects of the subsystems above is the program's wiring, reached through the core's hooks.
#include "core/State.h"

#include "core/CoreHooks.h"
#include "core/CoreLegacyOverrides.h"
#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"

#include <algorithm>
#include <climits>
#include <iterator>

// Builds and resets the program's state and holds the accessors that check or derive a value. The
// constructor lets the MakeStateObjects hook run first, then SetDefaults clears the bindings, has
// the heap objects made anew and ends in ResetValues. Hooks therefore have to be in place before a
// StateClass is constructed. Later accessors work on the same setting groups that ResetValues
// replaces whole.
StateClass* gState = nullptr;

namespace {

// A label's position here is its index in mFilterOperatorNames; that list has 10 slots, and Set
// ignores an index beyond them.
const char* const kFilterOperatorLabels[] = {
    "contains", "doesn't contain", "begins with", "is", "is not", "is >", "is <",
};

// SetDefaultCannedMessages indexes the edition's table by slot number, 0 to 19, so both counts
// have to agree.
static_assert(kNumCannedMessageDefaults == StateClass::kNumCannedMessages);

// The built-in default canned messages of this edition.
const char* const* BuiltInCannedMessages()
{
    return GetEditionTraits().cannedMessageDefaults;
}

}  // namespace

StateClass::StateClass()
{
    // This constructor does not assign gState, so the hook has to work on the state it is handed.
    gCoreHooks.MakeStateObjects(*this);
    SetDefaults();
}

StateClass::~StateClass()
{
    // StateObjects holds raw pointers, which no member destructor would free.
    gCoreHooks.FreeStateObjects(*this);
}

void StateClass::SetDefaults()
{
    mNetwork.isRunningBots = true;
    mZones.lastDrawnCardOwnerId = -1;
    mZones.lastDrawnCardId = -1;
    // ResetValues touches neither the bindings nor the tool-tip text, so both are emptied in this
    // method.
    ClearKeyBindings();
    mTime.toolTipTime = 0;
    mTime.toolTipShownTime = 0;
    mToolTipText.clear();
    mTable.gridSize = 1;
    CreatePluginObjects();
    ResetValues();
}

void StateClass::CreatePluginObjects()
{
    gCoreHooks.CreatePluginObjects(*this);
}

void StateClass::ResetValues()
{
    mWanIpText.clear();
    mCardPoolName.clear();
    mLastBanExpiryDate.clear();
    mTableHoverText.clear();
    mJoinPassword.clear();
    mSkinName.clear();
    mLoadedSkinImageName.clear();
    mLastPluginFinderUpdate.clear();
    mUpdateURL.clear();

    // The groups keep their defaults as member initialisers; the grid colour and size set above
    // stay as they are.
    const unsigned gridSize = mTable.gridSize;
    // Assigning a fresh group resets every field in it, so a new setting needs only a member
    // initialiser. Values outside the groups have to be reset by hand, as below.
    mDisplay = DisplaySettings{};
    mTable = TableSettings{};
    mTable.gridSize = gridSize;
    mCounters = CounterSettings{};
    mDeckList = DeckListSettings{};
    mSoundSettings = SoundSettings{};
    mNetworkSettings = NetworkSettings{};
    mProgram = ProgramState{};
    mTime = TimeState{};
    mInput = InputState{};
    mDrag = DragState{};
    mZones = ZonePaneState{};
    mNetwork = NetworkState{};
    mPopups = PopupState{};
    mReveal = RevealState{};
    mItemDrawOption = 0;
    mTableDrawFlag = 0;
    std::fill(std::begin(mCardIdTable), std::end(mCardIdTable), 0);

    mCannedMessages.Clear();
    mDefaultCannedMessages.Clear();
    for (RecentList* list :
         {&mRecentSkins, &mRecentTableBackgrounds, &mRecentZoneBackgrounds, &mRecentUpdateLists, &mRecentPluginLists,
          &mRecentPluginNames, &mRecentDecks, &mRecentCardPools, &mRecentIPs, &mRecentServerIPs})
        list->Clear();
    mFilterOperatorNames.Clear();
    const int numOperators = static_cast<int>(std::size(kFilterOperatorLabels));
    for (int i = 0; i < numOperators; ++i)
        mFilterOperatorNames.Set(i, kFilterOperatorLabels[i]);
    mFilterOperatorNames.SetCount(numOperators);
    // Has to follow the Clear of mDefaultCannedMessages above; with the switch off, this method
    // leaves those slots empty.
    if (GetCoreLegacyOverrides().resetFillsCannedMessages)
        SetDefaultCannedMessages(true);

    mDeckFileName = "unnamed";
    // These assignments have to stay after mTable is replaced, or the group's initialisers would
    // overwrite them.
    mTable.zoomFactor = 1.0f;
    mTable.quickZoom = 400.0f;
    mTable.panX = 0.0f;
    mTable.panY = 0.0f;
    mTable.angle = 40.0f;
}

void StateClass::ClearKeyBindings()
{
    mMainMenuBindings.Clear();
    mGeneralBindings.Clear();
    mCardBindings.Clear();
    mCannedBindings.Clear();
}

// ---- Accessors with a rule ----

void StateClass::SetToolTipText(const char* text)
{
    // While tips are hidden, the old text and its time stamp both stay.
    if (!mDisplay.isToolTipsVisible)
        return;
    if (mInput.mouseX > 0 && mInput.mouseY > 0) {
        const std::string newText = Text(text);
        // Compared before the text is stored, so repeating a tip does not restart its time: "Draw"
        // set at tick 1000 and again at 1016 keeps 1000, while "Move" at 1500 stamps 1500. An
        // empty text in between makes the next "Draw" count as new.
        if (!newText.empty() && newText != mToolTipText)
            mTime.toolTipTime = static_cast<int>(GetLoopClock().GetTicks());
        mToolTipText = newText;
    } else {
        mToolTipText.clear();
    }
}

int StateClass::GetSmallFontLineHeight() const
{
    return GetFontHeight(1) + 1;
}

int StateClass::GetSpreadSheetLineHeight() const
{
    // The setter stores any number, so the kind is checked here, at use.
    const int kind = IsValidFontKind(mDisplay.spreadSheetFont) ? mDisplay.spreadSheetFont : 1;
    return GetFontHeight(kind) + 1;
}

int StateClass::GetTextFieldLineHeight() const
{
    const int kind = IsValidFontKind(mDisplay.textFieldFont) ? mDisplay.textFieldFont : 1;
    return GetFontHeight(kind) + 1;
}

// The negated test also catches NaN, for which every ordering comparison is false. UINT_MAX as a
// float rounds up to 4294967296, which an unsigned cannot hold, so >= keeps the last cast in
// range. 12.9 gives 12 and 0.5 gives 0.
void StateClass::SetGridSize(float size)
{
    // Truncated toward zero; a negative or unreadable size is 0 and a huge one the largest.
    if (!(size > 0.0f))
        mTable.gridSize = 0;
    else if (size >= static_cast<float>(UINT_MAX))
        mTable.gridSize = UINT_MAX;
    else
        mTable.gridSize = static_cast<unsigned>(size);
}

void StateClass::SetCounterFontForStyle(int style, int kind)
{
    if (style == 0)
        mCounters.fontTextOnly = kind;
    else if (style == 2)
        mCounters.fontTextOverImage = kind;
}

// Style 1 reads the text-over-image font here, although setting with style 1 stores nothing.
int StateClass::GetCounterFontForStyle(int style) const
{
    return style == 0 ? mCounters.fontTextOnly : mCounters.fontTextOverImage;
}

float StateClass::GetCounterImageScale() const
{
    const int percent = mCounters.style == 1 ? mCounters.imageSizeImagesOnly : mCounters.imageSizeTextOverImage;
    // Converted before dividing, since integer division would turn 75 percent into 0 instead of
    // 0.75.
    return static_cast<float>(percent) / 100.0f;
}

bool StateClass::GetIsMouseButtonDown(int index) const
{
    // As unsigned, -1 becomes a huge number, so one comparison rejects both ends before the array
    // is read.
    return static_cast<unsigned>(index) < static_cast<unsigned>(kNumRevealWindows) && mReveal.isMoving[index];
}

void StateClass::SetIsMouseButtonDown(int index, bool on)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(kNumRevealWindows))
        mReveal.isMoving[index] = on;
}

int StateClass::GetCardIdTableEntry(int index) const
{
    // -1 marks a bad index; a slot that was reset but not yet set reads 0.
    return static_cast<unsigned>(index) < static_cast<unsigned>(kNumCardIds) ? mCardIdTable[index] : -1;
}

void StateClass::SetCardIdTableEntry(int index, int value)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(kNumCardIds))
        mCardIdTable[index] = value;
}

// ---- Recent lists and canned messages ----

int StateClass::AddRecentPluginName(const char* text)
{
    return mRecentPluginNames.AddToFront(text);
}

int StateClass::AddRecentIP(const char* text)
{
    // Null is ruled out before the address check sees the text.
    if (text == nullptr || !IsServerAddressText(text))
        return 0;
    return mRecentIPs.AddToFront(text);
}

int StateClass::AddRecentServerIP(const char* text)
{
    if (text == nullptr || !IsServerAddressText(text))
        return 0;
    return mRecentServerIPs.AddToFront(text);
}

void StateClass::SetDefaultCannedMessages(bool overwrite)
{
    const char* const* texts = BuiltInCannedMessages();
    for (int i = 0; i < kNumCannedMessages; ++i) {
        // Without overwrite, a slot that already has text keeps it.
        if (overwrite || mDefaultCannedMessages.GetLength(i) == 0)
            mDefaultCannedMessages.Set(i, texts[i]);
    }
}

void ShowCardPreviewFrom(int card, int source)
{
    // Goes through the hook, so the core does not call the screens directly.
    gCoreHooks.ShowCardInViewer(card, source);
}

void ShowCardPreview(int card)
{
    ShowCardPreviewFrom(card, 0);
}
