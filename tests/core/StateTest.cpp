// Tests of the state object: its defaults and life cycle, the bounded tables, the accessors with
// a rule, the recent lists and the key binding tables.
#include "core/State.h"
#include "core/CoreHooks.h"
#include "core/LoopClock.h"
#include "core/Random.h"
#include "core/ZoneOwners.h"

#include "StateWithoutObjects.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A test inside its own working folder with a fresh state object.
class StateObjectTest : public WorkFolderTest
{
protected:
    // Must stay ahead of testState. Members are built in order and destroyed in reverse, and
    // constructing a StateClass without its hooks aborts, so they have to be there first and go
    // last.
    StateWithoutObjects hooks;
    TestState testState;
    // A shorthand bound to the object inside testState, which therefore has to be declared before
    // it.
    StateClass& state = *testState;
};

// Builds a stroke with Alt and Meta off. Clearing first matters, because a plain SDL event holds
// undefined bytes.
SDL_KeyboardEvent StateKey(int key, bool shift, bool control)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    SetKeyEvent(event, shift, control, false, false, key);
    return event;
}

// ---- Defaults and life cycle ----

TEST_F(StateObjectTest, FreshStateHasItsDefaults)
{
    EXPECT_EQ(state.GetScreenWidth(), 800);
    EXPECT_EQ(state.GetScreenHeight(), 600);
    EXPECT_EQ(state.GetZoneListWidth(), 100);
    EXPECT_FLOAT_EQ(state.GetScaleFactor(), 1.0f);
    EXPECT_EQ(state.GetCounterStyle(), 2);
    EXPECT_STREQ(state.GetDeckFileName(), "unnamed");
    EXPECT_STREQ(state.GetPlaymatName(), "default");
    EXPECT_STREQ(state.GetZoneMatName(), "default");
    // For indices, ids and times here, -1 means none, since 0 is a valid value.
    EXPECT_EQ(state.GetPreviewCardIndex(), -1);
    EXPECT_TRUE(state.GetIsVirgin());
    EXPECT_EQ(state.GetZoneCardWidth(), 52);
    EXPECT_EQ(state.GetZoneCardHeight(), 74);
    EXPECT_EQ(state.GetLastDrawnCardOwnerId(), -1);
    EXPECT_EQ(state.GetLastDrawnCardId(), -1);
    EXPECT_TRUE(state.GetIsRunningBots());
    EXPECT_TRUE(state.GetIsToolTipsVisible());
    EXPECT_TRUE(state.GetIsSpeakerHighlighted());
    EXPECT_TRUE(state.GetIsPlayingReceivedCardSounds());
    EXPECT_FLOAT_EQ(state.GetGridSize(), 1.0f);
    EXPECT_EQ(state.GetZoneListSharedZone(), -1);
    EXPECT_EQ(state.GetZoneMenuOwnerId(), -1);
    EXPECT_EQ(state.GetLastProxyTestTime(), -1);
    EXPECT_STREQ(state.GetCardPoolName(), "");
    EXPECT_STREQ(state.GetWanIpText(), "");
    EXPECT_FALSE(state.GetIsPluginLoaded());

    const TableSettings& table = state.GetTableSettings();
    EXPECT_FLOAT_EQ(table.zoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(table.quickZoom, 400.0f);
    EXPECT_FLOAT_EQ(table.angle, 40.0f);
    const DeckListSettings& deckList = state.GetDeckListSettings();
    // ElementsAre checks the length and the order as well as the values. The two lists differ: the
    // card pool's second entry is 0.
    EXPECT_THAT(deckList.libraryListSortByColumn, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(deckList.cardPoolListSortByColumn, testing::ElementsAre(1, 0, 3, 4));
    // Each looks at every element, so the check needs no change if the array grows.
    EXPECT_THAT(state.GetSoundSettings().eventSounds, testing::Each(true));
    EXPECT_THAT(state.GetPopupState().popupMenuByKind, testing::Each(-1));
    EXPECT_THAT(state.GetRevealState().revealerId, testing::Each(-1));
    EXPECT_EQ(state.GetInputState().keyPressTime, -1);
    EXPECT_EQ(state.GetProgramState().downloadSwitch, 1);
}

TEST_F(StateObjectTest, SetDefaultsRestoresChangedValuesAndEmptiesTheLists)
{
    // Changes one value of several different kinds: numbers, a flag in an array, texts, a recent
    // list and a key binding. A reset that forgot a whole kind would show up below.
    state.SetScreenWidth(1024);
    state.SetCounterStyle(0);
    state.SetIsMouseButtonDown(3, true);
    state.SetDeckFileName("mydeck");
    state.AddRecentPluginName("Quillmoor");
    state.SetMainMenuKeyBinding(0, StateKey('h', false, true));
    state.SetGridSize(4.0f);
    state.SetToolTipTime(99);
    state.SetIsRunningBots(false);

    state.SetDefaults();

    EXPECT_EQ(state.GetScreenWidth(), 800);
    EXPECT_EQ(state.GetCounterStyle(), 2);
    EXPECT_FALSE(state.GetIsMouseButtonDown(3));
    EXPECT_STREQ(state.GetDeckFileName(), "unnamed");
    // Both the count and the slot's text must be gone, as a cleared count alone would leave the
    // old name readable.
    EXPECT_EQ(state.GetRecentPluginNames().GetCount(), 0);
    EXPECT_STREQ(state.GetRecentPluginName(0), "");
    // Preset to another key, so the 0 below can only come from the emptied binding.
    SDL_KeyboardEvent record = StateKey('z', false, false);
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 0);
    EXPECT_FLOAT_EQ(state.GetGridSize(), 1.0f);
    EXPECT_EQ(state.GetToolTipTime(), 0);
    EXPECT_TRUE(state.GetIsRunningBots());
    // This table is not left empty by the reset: its seven names are filled in again.
    EXPECT_EQ(state.GetFilterOperatorNames().GetCount(), 7);
}

// The hooks of the state's life cycle in the order they ran.
std::vector<std::string> gLifeCycle;

TEST(StateLifeCycleTest, TheWiringMakesTheObjectsWithTheStateAndFreesThemWithIt)
{
    // The record is a global because the hooks below are lambdas without captures. It is emptied
    // first so that an earlier run cannot add to the expected order.
    gLifeCycle.clear();
    gCoreHooks.MakeStateObjects = [](StateClass&) { gLifeCycle.push_back("make"); };
    gCoreHooks.CreatePluginObjects = [](StateClass&) { gLifeCycle.push_back("plug-in objects"); };
    gCoreHooks.FreeStateObjects = [](StateClass&) { gLifeCycle.push_back("free"); };
    // Construction runs the first two hooks and destruction the third, so one line covers the
    // whole life cycle.
    delete new StateClass();
    // Takes the test's hooks out again for later tests. It has to come after the delete, because
    // the destructor still calls FreeStateObjects.
    gCoreHooks = CoreHooks{};
    EXPECT_THAT(gLifeCycle, testing::ElementsAre("make", "plug-in objects", "free"));
}

TEST(StateLifeCycleDeathTest, AStateWithoutTheWiringsHooksAborts)
{
    gCoreHooks = CoreHooks{};
    // The statement runs in a child process, so the abort does not end the test program. The text
    // is matched against what that process wrote to standard error.
    EXPECT_DEATH(StateClass(), "hook MakeStateObjects was never installed");
}

// ---- Canned messages and filter operators ----

TEST_F(StateObjectTest, DefaultCannedMessagesFillOnlyEmptySlotsUnlessOverwriting)
{
    // As if a default chat file gave slot 1 its own line.
    state.SetDefaultCannedMessage(1, "From the chat file");

    // Without an argument, only empty slots are filled: 0 gets the built-in line while slot 1
    // keeps the one set above.
    state.SetDefaultCannedMessages();
    EXPECT_STREQ(state.GetDefaultCannedMessage(0), "(PoP?) Pass or Play?");
    EXPECT_STREQ(state.GetDefaultCannedMessage(1), "From the chat file");
    EXPECT_STREQ(state.GetDefaultCannedMessage(10), "Done.");
    EXPECT_STREQ(state.GetDefaultCannedMessage(19), "Good game.");
    EXPECT_EQ(state.GetDefaultCannedMessageLength(13), 5);  // "/roll"

    // With true, the built-in line replaces even a slot that already has text.
    state.SetDefaultCannedMessages(true);
    EXPECT_STREQ(state.GetDefaultCannedMessage(1), "Pass.");
    // The canned messages themselves are left alone.
    EXPECT_STREQ(state.GetCannedMessage(0), "");
}

TEST_F(StateObjectTest, FreshStateHasNoDefaultCannedMessages)
{
    // The constructor leaves these slots blank; they get text only when SetDefaultCannedMessages
    // or the setter is called.
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        EXPECT_STREQ(state.GetDefaultCannedMessage(i), "");
}

TEST_F(StateObjectTest, FilterOperatorTableHoldsSevenNames)
{
    // The count is of names in use and not of slots: the table has ten, and the last three read as
    // empty strings.
    EXPECT_EQ(state.GetFilterOperatorNames().GetCount(), 7);
    const std::vector<std::string> expected = {
        "contains", "doesn't contain", "begins with", "is", "is not", "is >", "is <", "", "", ""};
    // The expected entries are std::string, so the comparison is of the text and not of pointers.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state.GetFilterOperatorName(i), expected[static_cast<size_t>(i)]) << i;
}

// ---- Indexed accessors out of range ----

struct TextTable
{
    const char* name;
    // The number of slots, so that 0 to slots - 1 are the valid indices.
    int slots;
    // Each function takes the state as an argument, so the table can be built without one and used
    // with whichever state the test has.
    std::function<void(StateClass&, int, const char*)> set;
    std::function<const char*(StateClass&, int)> get;
    std::function<int(StateClass&, int)> length;  // empty when the table has no length getter
};

// Describes every text table in one form, so that a single test can run the same checks on all of
// them. The slot counts are written out here by hand, so changing a table's size in the state
// means changing it here too.
std::vector<TextTable> TextTables()
{
// A macro is used because the accessors are picked by name; each use expands to small lambdas that
// call the named setter and getter. The last argument is a LENGTH lambda or nullptr.
#define TABLE(name, slots, setter, getter, length)                                                                     \
    TextTable                                                                                                          \
    {                                                                                                                  \
        name, slots, [](StateClass& s, int i, const char* t) { s.setter(i, t); },                                      \
            [](StateClass& s, int i) { return s.getter(i); }, length                                                   \
    }
// Wraps a length getter in the same way. Both macros are undefined after the list, so their short
// names do not reach the rest of the code.
#define LENGTH(getter) [](StateClass& s, int i) { return s.getter(i); }
    return {
        TABLE("canned", 20, SetCannedMessage, GetCannedMessage, LENGTH(GetCannedMessageLength)),
        TABLE("default canned", 20, SetDefaultCannedMessage, GetDefaultCannedMessage,
              LENGTH(GetDefaultCannedMessageLength)),
        TABLE("skins", 15, SetRecentSkin, GetRecentSkin, nullptr),
        TABLE("table backgrounds", 100, SetRecentTableBackground, GetRecentTableBackground, nullptr),
        TABLE("zone backgrounds", 100, SetRecentZoneBackground, GetRecentZoneBackground, nullptr),
        TABLE("update lists", 15, SetRecentUpdateList, GetRecentUpdateList, LENGTH(GetRecentUpdateListLength)),
        TABLE("plug-in lists", 15, SetRecentPluginList, GetRecentPluginList, nullptr),
        TABLE("plug-in names", 15, SetRecentPluginName, GetRecentPluginName, nullptr),
        TABLE("decks", 50, SetRecentDeckName, GetRecentDeckName, nullptr),
        TABLE("card pools", 15, SetRecentCardPoolName, GetRecentCardPoolName, nullptr),
        TABLE("direct addresses", 10, SetRecentIP, GetRecentIP, nullptr),
        TABLE("server addresses", 10, SetRecentServerIP, GetRecentServerIP, LENGTH(GetRecentServerIPLength)),
        TABLE("filter operators", 10, SetFilterOperatorName, GetFilterOperatorName, nullptr),
    };
#undef LENGTH
#undef TABLE
}

TEST_F(StateObjectTest, TextTablesIgnoreIndicesOutsideTheirSlots)
{
    for (const TextTable& table : TextTables()) {
        SCOPED_TRACE(table.name);
        // The last valid slot sits next to the edge, so a write that went one place astray would
        // be likely to show here.
        table.set(state, table.slots - 1, "last slot");
        EXPECT_STREQ(table.get(state, table.slots - 1), "last slot");
        // False for tables given nullptr, since calling an empty std::function would throw.
        if (table.length) {
            EXPECT_EQ(table.length(state, table.slots - 1), 9);
        }
        // Just below the table, just past it, one further, and far below. For a table of 15 slots
        // these are -1, 15, 16 and -1000.
        for (int index : {-1, table.slots, table.slots + 1, -1000}) {
            SCOPED_TRACE(index);
            table.set(state, index, "outside");
            // Reading the same index straight back shows that the write was dropped and not stored
            // somewhere else.
            EXPECT_STREQ(table.get(state, index), "");
            if (table.length) {
                EXPECT_EQ(table.length(state, index), 0);
            }
        }
        // The rejected writes must not have disturbed the valid neighbour.
        EXPECT_STREQ(table.get(state, table.slots - 1), "last slot");
    }
}

TEST_F(StateObjectTest, IntegerTablesIgnoreIndicesOutsideTheirSlots)
{
    // The table has 1000 entries, which makes 999 the last valid index.
    state.SetCardIdTableEntry(999, 42);
    state.SetCardIdTableEntry(1000, 7);
    state.SetCardIdTableEntry(-1, 7);
    EXPECT_EQ(state.GetCardIdTableEntry(999), 42);
    // The pick-up position reads the same table under another name, so the value set above must
    // show here as well.
    EXPECT_EQ(state.GetPickUpPosition(999), 42);
    // Outside the table the answer is -1 and not 0, which keeps it apart from an entry of 0.
    EXPECT_EQ(state.GetCardIdTableEntry(1000), -1);
    EXPECT_EQ(state.GetCardIdTableEntry(-1), -1);

    // Ten buttons, 0 to 9. A button outside that range reads as not pressed, even after an attempt
    // to press it.
    state.SetIsMouseButtonDown(9, true);
    state.SetIsMouseButtonDown(10, true);
    state.SetIsMouseButtonDown(-1, true);
    EXPECT_TRUE(state.GetIsMouseButtonDown(9));
    EXPECT_FALSE(state.GetIsMouseButtonDown(10));
    EXPECT_FALSE(state.GetIsMouseButtonDown(-1));
}

// ---- Accessors with a rule ----

TEST_F(StateObjectTest, ConversionsOfZoneCardSizeAndGridSize)
{
    state.SetZoneCardWidth(61);
    EXPECT_EQ(state.GetZoneCardWidth(), 61);
    // The width is set and returned as a whole number but kept as a float in the zone pane state.
    EXPECT_FLOAT_EQ(state.GetZonePaneState().zoneCardWidth, 61.0f);

    // The grid size loses its fraction and cannot go below zero: 2.9 becomes 2, 0.5 becomes 0 and
    // -3.5 becomes 0.
    for (auto [in, out] :
         std::vector<std::pair<float, float>>{{2.9f, 2.0f}, {0.5f, 0.0f}, {-3.5f, 0.0f}, {7.0f, 7.0f}}) {
        state.SetGridSize(in);
        EXPECT_FLOAT_EQ(state.GetGridSize(), out) << in;
    }
    // The multiplier is the same size as an unsigned number, so 3.99 gives 3 and is not rounded up
    // to 4.
    state.SetGridSize(3.99f);
    EXPECT_EQ(state.GetGridSizeMultiplier(), 3u);
}

TEST_F(StateObjectTest, CounterFontAndImageScaleFollowTheStyle)
{
    state.SetCounterFontForStyle(0, 5);
    state.SetCounterFontForStyle(2, 6);
    state.SetCounterFontForStyle(1, 7);  // images only has no font: ignored
    EXPECT_EQ(state.GetCounterFontForStyle(0), 5);
    // Style 1 has no font of its own and answers with the 6 of style 2; the 7 set for it was
    // dropped.
    EXPECT_EQ(state.GetCounterFontForStyle(1), 6);
    EXPECT_EQ(state.GetCounterFontForStyle(2), 6);

    state.SetCounterStyle(0);
    // The form without a style works on the current one. With style 0 chosen it changes that font
    // to 2 and leaves style 2 at 6.
    state.SetCounterFont(2);
    EXPECT_EQ(state.GetCounterFont(), 2);
    EXPECT_EQ(state.GetCounterFontForStyle(2), 6);

    // The two sizes are percentages, and the current style picks which one applies: 18 gives 0.18
    // for images only, 25 gives 0.25 for text over an image.
    state.SetCounterImageSizeImagesOnly(18);
    state.SetCounterImageSizeTextOverImage(25);
    state.SetCounterStyle(1);
    EXPECT_FLOAT_EQ(state.GetCounterImageScale(), 0.18f);
    state.SetCounterStyle(2);
    EXPECT_FLOAT_EQ(state.GetCounterImageScale(), 0.25f);
}

TEST_F(StateObjectTest, LineHeightsFallBackToFontKindOne)
{
    // Taken from the state and not written as a number, so the test holds whatever height the font
    // has.
    const int small = state.GetSmallFontLineHeight();
    state.SetSpreadSheetFont(1);
    EXPECT_EQ(state.GetSpreadSheetLineHeight(), small);
    state.SetSpreadSheetFont(3);
    EXPECT_GT(state.GetSpreadSheetLineHeight(), small);
    // Neither 99 nor the 0 used for the text field below names a font kind, so both get the height
    // of kind 1. Without the fallback, an odd setting would leave the rows with no usable height.
    state.SetSpreadSheetFont(99);
    EXPECT_EQ(state.GetSpreadSheetLineHeight(), small);
    state.SetTextFieldFont(0);
    EXPECT_EQ(state.GetTextFieldLineHeight(), small);
}

TEST_F(StateObjectTest, AliasesReachTheSameValues)
{
    // Each setter in this test is read back through a getter with another name. The pairs share
    // one stored value, so giving either name a field of its own would break callers that use the
    // other.
    state.SetDragOwnerId(kSharedOwner);
    state.SetDragZone(3);
    EXPECT_EQ(state.GetDragKind(), kSharedOwner);
    EXPECT_EQ(state.GetDragItem(), 3);
    state.SetDropOwnerId(4);
    state.SetDropZone(2);
    EXPECT_EQ(state.GetDropTargetOwnerId(), 4);
    EXPECT_EQ(state.GetDropTargetZone(), 2);
    state.SetMenuContextView(2);
    state.SetClickedZoneOwner(kSharedOwner);
    state.SetMenuContextZone(5);
    // The value from SetMenuContextView is reached by two getters: as the menu's viewer and as the
    // context kind.
    EXPECT_EQ(state.GetZoneMenuViewer(), 2);
    EXPECT_EQ(state.GetMenuContextKind(), 2);
    EXPECT_EQ(state.GetZoneMenuOwnerId(), kSharedOwner);
    EXPECT_EQ(state.GetClickedZoneIndex(), 5);
    state.SetCardPoolFileName("pool");
    EXPECT_STREQ(state.GetCardPoolName(), "pool");
    state.SetRecentPluginList(2, "http://example.invalid/list.txt");
    EXPECT_STREQ(state.GetRecentPluginListEntry(2), "http://example.invalid/list.txt");
}

TEST_F(StateObjectTest, NullTextsAreStoredAsEmpty)
{
    // A null text becomes an empty one, so the getters can be passed to C string functions without
    // a check.
    state.SetPlaymatName(nullptr);
    state.SetJoinPassword(nullptr);
    EXPECT_STREQ(state.GetPlaymatName(), "");
    EXPECT_STREQ(state.GetJoinPassword(), "");
}

// ---- Tool tips ----

class ToolTipTest : public StateObjectTest
{
protected:
    // The body of the constructor runs after the members are built, so the clock exists by the
    // time its address is handed out.
    ToolTipTest() { SetLoopClock(&clock); }
    // Takes the pointer back before the clock member is destroyed; otherwise the program would be
    // left with the address of a dead object.
    ~ToolTipTest() override { SetLoopClock(nullptr); }

    // Places the mouse directly in the input state, because setting a tool tip also depends on
    // where the mouse is.
    void MouseAt(int x, int y)
    {
        state.GetInputState().mouseX = x;
        state.GetInputState().mouseY = y;
    }

    // Starts at 5000 and moves only through Advance, so the expected times below are exact.
    FakeLoopClock clock{5000};
};

TEST_F(ToolTipTest, NewTextStampsTheChangeTimeOnce)
{
    // Away from the left and top edges, where a new text would be thrown away.
    MouseAt(10, 10);
    state.SetToolTipText("Help");
    EXPECT_STREQ(state.GetToolTipText(), "Help");
    EXPECT_EQ(state.GetToolTipTime(), 5000);

    clock.Advance(300);
    // Setting the same text again must not restart the time, or a tip set anew on every frame
    // would never grow old.
    state.SetToolTipText("Help");
    EXPECT_EQ(state.GetToolTipTime(), 5000);
    state.SetToolTipText("Other");
    EXPECT_EQ(state.GetToolTipTime(), 5300);

    clock.Advance(300);
    // Emptying the text is not stamped either: the clock stands at 5600 by now, yet the time stays
    // at 5300.
    state.SetToolTipText("");
    EXPECT_STREQ(state.GetToolTipText(), "");
    EXPECT_EQ(state.GetToolTipTime(), 5300);
}

TEST_F(ToolTipTest, HiddenTipsChangeNothingAndAMouseOnTheEdgeEmptiesTheText)
{
    MouseAt(10, 10);
    state.SetToolTipText("Kept");
    // While tips are hidden a new text is ignored altogether, so both the old text and its time
    // survive.
    state.SetIsToolTipsVisible(false);
    clock.Advance(100);
    state.SetToolTipText("Ignored");
    EXPECT_STREQ(state.GetToolTipText(), "Kept");
    EXPECT_EQ(state.GetToolTipTime(), 5000);

    state.SetIsToolTipsVisible(true);
    // A coordinate of 0 or less in either direction counts as being on the edge.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {-5, 10}}) {
        // Puts a text back while the mouse is inside, so the empty result below is the work of the
        // edge rule in this round and not left over from the one before.
        state.SetToolTipText("Kept");
        MouseAt(x, y);
        state.SetToolTipText("New");
        EXPECT_STREQ(state.GetToolTipText(), "") << x << "," << y;
        // Back inside, as the next round needs to be able to set its text.
        MouseAt(10, 10);
    }
}

// ---- Recent lists ----

TEST_F(StateObjectTest, AddRecentPluginNameFollowsTheInsertRule)
{
    // Added in reverse, because each name goes to the front: the list then reads a, b, c.
    for (const char* name : {"c", "b", "a"})
        state.AddRecentPluginName(name);
    // Already present, so b changes places with a, and the count stays 3.
    EXPECT_EQ(state.AddRecentPluginName("b"), 3);
    EXPECT_STREQ(state.GetRecentPluginName(0), "b");
    EXPECT_STREQ(state.GetRecentPluginName(1), "a");
    EXPECT_STREQ(state.GetRecentPluginName(2), "c");
    // A new name pushes the others down, giving d, b, a, c.
    EXPECT_EQ(state.AddRecentPluginName("d"), 4);
    EXPECT_STREQ(state.GetRecentPluginName(3), "c");
}

TEST_F(StateObjectTest, AddRecentAddressesKeepTenAndRefuseNull)
{
    // Twelve addresses for ten slots: the last one added is first, and the two oldest, ending in 0
    // and 1, have dropped off.
    for (int i = 0; i < 12; ++i)
        state.AddRecentIP(("10.0.0." + std::to_string(i)).c_str());
    EXPECT_EQ(state.GetRecentIPs().GetCount(), 10);
    EXPECT_STREQ(state.GetRecentIP(0), "10.0.0.11");
    EXPECT_STREQ(state.GetRecentIP(9), "10.0.0.2");
    EXPECT_STREQ(state.GetRecentIP(10), "");
    EXPECT_STREQ(state.GetRecentIP(-1), "");

    EXPECT_EQ(state.AddRecentServerIP("lobby.example.invalid"), 1);
    // Null is refused and adds nothing. The 0 returned is not the count, which the next line shows
    // to be 1 still.
    EXPECT_EQ(state.AddRecentServerIP(nullptr), 0);
    EXPECT_EQ(state.GetRecentServerIPs().GetCount(), 1);
}

// ---- Key bindings ----

TEST_F(StateObjectTest, ClearKeyBindingsClearsAllFourTables)
{
    // One binding in each of the four tables, in the first, last or a middle slot, so a clear that
    // missed a table or stopped early would leave one behind.
    state.SetMainMenuKeyBinding(22, StateKey('m', false, true));
    state.SetGeneralFunctionKeyBinding(0, StateKey('g', true, true));
    state.SetCardFunctionKeyBinding(19, StateKey('x', false, true));
    state.SetCannedMessageKeyBinding(7, StateKey('9', false, true));
    state.ClearKeyBindings();

    SDL_KeyboardEvent record;
    // The main menu table has 23 slots against 20 in the others, so it gets a loop of its own.
    for (int i = 0; i < 23; ++i) {
        state.GetMainMenuKeyBinding(i, record);
        EXPECT_EQ(record.keysym.sym, 0);
    }
    for (int i = 0; i < 20; ++i) {
        // The three getters have the same signature, which lets one loop go through them as member
        // function pointers.
        for (auto get : {&StateClass::GetGeneralFunctionKeyBinding, &StateClass::GetCardFunctionKeyBinding,
                         &StateClass::GetCannedMessageKeyBinding}) {
            (state.*get)(i, record);
            EXPECT_EQ(record.keysym.sym, 0);
            EXPECT_EQ(record.keysym.mod, 0);
        }
    }
}

TEST_F(StateObjectTest, OutOfRangeBindingsAreIgnored)
{
    // The main menu table ends at 22, so 23 is the first index outside it.
    state.SetMainMenuKeyBinding(23, StateKey('a', false, true));
    state.SetCannedMessageKeyBinding(-1, StateKey('a', false, true));
    const SDL_KeyboardEvent before = StateKey('z', true, false);
    SDL_KeyboardEvent record = before;
    state.GetMainMenuKeyBinding(23, record);
    state.GetGeneralFunctionKeyBinding(-1, record);
    // Both reads were out of range, so the record must still hold the stroke it was given and not
    // a cleared one.
    EXPECT_TRUE(IsSameKeyStroke(record, before));
}

}  // namespace
