// Tests of the state object: its defaults, the heap objects, the bounded tables, the accessors
// with a rule, the recent lists and selectors, the key bindings and the plug-in operations.
#include "core/State.h"
#include "core/KeyNames.h"
#include "core/LoopClock.h"
#include "core/Random.h"
#include "core/ZoneOwners.h"
#include "deck/Deck.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "server/Client.h"
#include "ui/Color.h"
#include "ui/ImageGenericRecord.h"
#include "ui/ImageRef.h"
#include "ui/PullDownSelector.h"
#include "ui/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"
#include "ui/DrawTestWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A test inside its own working folder with a fresh state object.
class StateObjectTest : public WorkFolderTest
{
protected:
    TestState testState;
    StateClass& state = *testState;
};

SDL_KeyboardEvent Key(int key, bool shift, bool control)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    SetKeyEvent(event, shift, control, false, false, key);
    return event;
}

std::vector<std::string> Labels(const PullDownSelectorClass& selector)
{
    std::vector<std::string> labels;
    for (int i = 0; i < selector.GetNumEntries(); ++i)
        labels.push_back(selector.GetEntryName(i));
    return labels;
}

// ---- Defaults ----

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
    EXPECT_EQ(state.GetNumSelectedItems(), 0);

    std::string hex;
    state.GetGridColor().GetHexString(hex);
    EXPECT_EQ(hex, "666666");

    const TableSettings& table = state.GetTableSettings();
    EXPECT_FLOAT_EQ(table.zoomFactor, 1.0f);
    EXPECT_FLOAT_EQ(table.quickZoom, 400.0f);
    EXPECT_FLOAT_EQ(table.angle, 40.0f);
    const DeckListSettings& deckList = state.GetDeckListSettings();
    EXPECT_THAT(deckList.libraryListSortByColumn, testing::ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(deckList.cardPoolListSortByColumn, testing::ElementsAre(1, 0, 3, 4));
    EXPECT_THAT(state.GetSoundSettings().eventSounds, testing::Each(true));
    EXPECT_THAT(state.GetPopupState().popupMenuByKind, testing::Each(-1));
    EXPECT_THAT(state.GetRevealState().revealerId, testing::Each(-1));
    EXPECT_EQ(state.GetInputState().keyPressTime, -1);
    EXPECT_EQ(state.GetProgramState().downloadSwitch, 1);

    // Heap objects and the embedded ones exist; the local client is unnamed.
    EXPECT_NE(state.GetSound(), nullptr);
    EXPECT_NE(state.GetPlugin(), nullptr);
    EXPECT_NE(state.GetAvatarImages(), nullptr);
    EXPECT_NE(state.GetGeneralImages(), nullptr);
    EXPECT_NE(state.GetDownloadQueue(), nullptr);
    EXPECT_NE(state.GetFonts(), nullptr);
    EXPECT_NE(state.GetChatSounds(), nullptr);
    EXPECT_NE(state.GetPopupMenus(), nullptr);
    EXPECT_STREQ(state.GetLocalClient().GetName(), "SetYourName");
    EXPECT_EQ(state.GetWidgets().mainWindow, nullptr);
}

TEST_F(StateObjectTest, SetDefaultsRestoresChangedValuesAndEmptiesTheLists)
{
    state.SetScreenWidth(1024);
    state.SetCounterStyle(0);
    state.SetIsMouseButtonDown(3, true);
    state.SetDeckFileName("mydeck");
    state.AddRecentPluginName("Quillmoor");
    state.SetMainMenuKeyBinding(0, Key('h', false, true));
    state.GetGridColor().SetFromHexString("FF0000");
    state.SetGridSize(4.0f);
    state.SetToolTipTime(99);
    state.SetIsRunningBots(false);

    state.SetDefaults();

    EXPECT_EQ(state.GetScreenWidth(), 800);
    EXPECT_EQ(state.GetCounterStyle(), 2);
    EXPECT_FALSE(state.GetIsMouseButtonDown(3));
    EXPECT_STREQ(state.GetDeckFileName(), "unnamed");
    EXPECT_EQ(state.GetRecentPluginNames().GetCount(), 0);
    EXPECT_STREQ(state.GetRecentPluginName(0), "");
    SDL_KeyboardEvent record = Key('z', false, false);
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 0);
    std::string hex;
    state.GetGridColor().GetHexString(hex);
    EXPECT_EQ(hex, "666666");
    EXPECT_FLOAT_EQ(state.GetGridSize(), 1.0f);
    EXPECT_EQ(state.GetToolTipTime(), 0);
    EXPECT_TRUE(state.GetIsRunningBots());
    EXPECT_EQ(state.GetFilterOperatorNames().GetCount(), 7);
}

TEST_F(StateObjectTest, CreatePluginObjectsReplacesEveryHeapObject)
{
    state.GetPlugin()->SetName("OldPlugin");
    state.GetAvatarImages()->SetName("old avatars");
    state.GetGeneralImages()->SetName("old images");
    DownloadFileEntry entry;
    entry.SetURL("http://example.invalid/a.jpg");
    entry.SetPath("a.jpg");
    state.GetDownloadQueue()->AddOrReplace(entry);
    const DownloadFileRecordClass* queue = state.GetDownloadQueue();

    state.CreatePluginObjects();

    EXPECT_STREQ(state.GetPlugin()->GetName(), "");
    EXPECT_STREQ(state.GetAvatarImages()->GetName(), "");
    EXPECT_STREQ(state.GetGeneralImages()->GetName(), "");
    EXPECT_EQ(state.GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_EQ(state.GetDownloadQueue(), queue) << "a worker may still hold on to the queue";
    EXPECT_NE(state.GetAvatarImages(), state.GetGeneralImages());
}

TEST_F(StateObjectTest, ResetWindowPointersClearsEveryWidgetPointerAndFreesNothing)
{
    auto field = std::make_unique<TextFieldClass>();
    auto selector = std::make_unique<PullDownSelectorClass>();
    StateWidgets& widgets = state.GetWidgets();
    widgets.gameLogField = field.get();
    widgets.recentIPSelector = selector.get();
    widgets.revealWindows[9].seatToggles[9] = reinterpret_cast<ButtonClass*>(field.get());
    widgets.stats.statButtons[10][9][3] = reinterpret_cast<ButtonClass*>(field.get());

    state.ResetWindowPointers();

    EXPECT_EQ(widgets.gameLogField, nullptr);
    EXPECT_EQ(widgets.recentIPSelector, nullptr);
    EXPECT_EQ(widgets.revealWindows[9].seatToggles[9], nullptr);
    EXPECT_EQ(widgets.stats.statButtons[10][9][3], nullptr);
    field->AddLine("still alive");  // the state did not free it
    EXPECT_EQ(field->GetNumEntries(), 1);
}

// ---- Canned messages and filter operators ----

TEST_F(StateObjectTest, DefaultCannedMessagesFillOnlyEmptySlotsUnlessOverwriting)
{
    // As if a default chat file gave slot 1 its own line.
    state.SetDefaultCannedMessage(1, "From the chat file");

    state.SetDefaultCannedMessages();
    EXPECT_STREQ(state.GetDefaultCannedMessage(0), "(PoP?) Pass or Play?");
    EXPECT_STREQ(state.GetDefaultCannedMessage(1), "From the chat file");
    EXPECT_STREQ(state.GetDefaultCannedMessage(10), "Done.");
    EXPECT_STREQ(state.GetDefaultCannedMessage(19), "Good game.");
    EXPECT_EQ(state.GetDefaultCannedMessageLength(13), 5);  // "/roll"

    state.SetDefaultCannedMessages(true);
    EXPECT_STREQ(state.GetDefaultCannedMessage(1), "Pass.");
    // The canned messages themselves are left alone.
    EXPECT_STREQ(state.GetCannedMessage(0), "");
}

TEST_F(StateObjectTest, FreshStateHasNoDefaultCannedMessages)
{
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        EXPECT_STREQ(state.GetDefaultCannedMessage(i), "");
}

TEST_F(StateObjectTest, FilterOperatorTableHoldsSevenNames)
{
    EXPECT_EQ(state.GetFilterOperatorNames().GetCount(), 7);
    const std::vector<std::string> expected = {
        "contains", "doesn't contain", "begins with", "is", "is not", "is >", "is <", "", "", ""};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(state.GetFilterOperatorName(i), expected[static_cast<size_t>(i)]) << i;
}

// ---- Indexed accessors out of range ----

struct TextTable
{
    const char* name;
    int slots;
    std::function<void(StateClass&, int, const char*)> set;
    std::function<const char*(StateClass&, int)> get;
    std::function<int(StateClass&, int)> length;  // empty when the table has no length getter
};

std::vector<TextTable> TextTables()
{
#define TABLE(name, slots, setter, getter, length)                                                                     \
    TextTable                                                                                                          \
    {                                                                                                                  \
        name, slots, [](StateClass& s, int i, const char* t) { s.setter(i, t); },                                      \
            [](StateClass& s, int i) { return s.getter(i); }, length                                                   \
    }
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
        table.set(state, table.slots - 1, "last slot");
        EXPECT_STREQ(table.get(state, table.slots - 1), "last slot");
        if (table.length) {
            EXPECT_EQ(table.length(state, table.slots - 1), 9);
        }
        for (int index : {-1, table.slots, table.slots + 1, -1000}) {
            SCOPED_TRACE(index);
            table.set(state, index, "outside");
            EXPECT_STREQ(table.get(state, index), "");
            if (table.length) {
                EXPECT_EQ(table.length(state, index), 0);
            }
        }
        EXPECT_STREQ(table.get(state, table.slots - 1), "last slot");
    }
}

TEST_F(StateObjectTest, IntegerTablesIgnoreIndicesOutsideTheirSlots)
{
    state.SetCardIdTableEntry(999, 42);
    state.SetCardIdTableEntry(1000, 7);
    state.SetCardIdTableEntry(-1, 7);
    EXPECT_EQ(state.GetCardIdTableEntry(999), 42);
    EXPECT_EQ(state.GetPickUpPosition(999), 42);
    EXPECT_EQ(state.GetCardIdTableEntry(1000), -1);
    EXPECT_EQ(state.GetCardIdTableEntry(-1), -1);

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
    EXPECT_FLOAT_EQ(state.GetZonePaneState().zoneCardWidth, 61.0f);

    for (auto [in, out] :
         std::vector<std::pair<float, float>>{{2.9f, 2.0f}, {0.5f, 0.0f}, {-3.5f, 0.0f}, {7.0f, 7.0f}}) {
        state.SetGridSize(in);
        EXPECT_FLOAT_EQ(state.GetGridSize(), out) << in;
    }
    state.SetGridSize(3.99f);
    EXPECT_EQ(state.GetGridSizeMultiplier(), 3u);
}

TEST_F(StateObjectTest, CounterFontAndImageScaleFollowTheStyle)
{
    state.SetCounterFontForStyle(0, 5);
    state.SetCounterFontForStyle(2, 6);
    state.SetCounterFontForStyle(1, 7);  // images only has no font: ignored
    EXPECT_EQ(state.GetCounterFontForStyle(0), 5);
    EXPECT_EQ(state.GetCounterFontForStyle(1), 6);
    EXPECT_EQ(state.GetCounterFontForStyle(2), 6);

    state.SetCounterStyle(0);
    state.SetCounterFont(2);
    EXPECT_EQ(state.GetCounterFont(), 2);
    EXPECT_EQ(state.GetCounterFontForStyle(2), 6);

    state.SetCounterImageSizeImagesOnly(18);
    state.SetCounterImageSizeTextOverImage(25);
    state.SetCounterStyle(1);
    EXPECT_FLOAT_EQ(state.GetCounterImageScale(), 0.18f);
    state.SetCounterStyle(2);
    EXPECT_FLOAT_EQ(state.GetCounterImageScale(), 0.25f);
}

TEST_F(StateObjectTest, LineHeightsFallBackToFontKindOne)
{
    const int small = state.GetSmallFontLineHeight();
    state.SetSpreadSheetFont(1);
    EXPECT_EQ(state.GetSpreadSheetLineHeight(), small);
    state.SetSpreadSheetFont(3);
    EXPECT_GT(state.GetSpreadSheetLineHeight(), small);
    state.SetSpreadSheetFont(99);
    EXPECT_EQ(state.GetSpreadSheetLineHeight(), small);
    state.SetTextFieldFont(0);
    EXPECT_EQ(state.GetTextFieldLineHeight(), small);
}

TEST_F(StateObjectTest, AliasesReachTheSameValues)
{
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
    state.SetPlaymatName(nullptr);
    state.SetJoinPassword(nullptr);
    EXPECT_STREQ(state.GetPlaymatName(), "");
    EXPECT_STREQ(state.GetJoinPassword(), "");
}

TEST_F(StateObjectTest, NumSelectedItemsIsTheCarriedListsCount)
{
    for (int i = 0; i < 3; ++i)
        state.GetSelectedItems().Add(ItemClass());
    EXPECT_EQ(state.GetNumSelectedItems(), 3);
}

// ---- Tool tips ----

class ToolTipTest : public StateObjectTest
{
protected:
    ToolTipTest() { SetLoopClock(&clock); }
    ~ToolTipTest() override { SetLoopClock(nullptr); }

    void MouseAt(int x, int y)
    {
        state.GetInputState().mouseX = x;
        state.GetInputState().mouseY = y;
    }

    FakeLoopClock clock{5000};
};

TEST_F(ToolTipTest, NewTextStampsTheChangeTimeOnce)
{
    MouseAt(10, 10);
    state.SetToolTipText("Help");
    EXPECT_STREQ(state.GetToolTipText(), "Help");
    EXPECT_EQ(state.GetToolTipTime(), 5000);

    clock.Advance(300);
    state.SetToolTipText("Help");
    EXPECT_EQ(state.GetToolTipTime(), 5000);
    state.SetToolTipText("Other");
    EXPECT_EQ(state.GetToolTipTime(), 5300);

    clock.Advance(300);
    state.SetToolTipText("");
    EXPECT_STREQ(state.GetToolTipText(), "");
    EXPECT_EQ(state.GetToolTipTime(), 5300);
}

TEST_F(ToolTipTest, HiddenTipsChangeNothingAndAMouseOnTheEdgeEmptiesTheText)
{
    MouseAt(10, 10);
    state.SetToolTipText("Kept");
    state.SetIsToolTipsVisible(false);
    clock.Advance(100);
    state.SetToolTipText("Ignored");
    EXPECT_STREQ(state.GetToolTipText(), "Kept");
    EXPECT_EQ(state.GetToolTipTime(), 5000);

    state.SetIsToolTipsVisible(true);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {-5, 10}}) {
        state.SetToolTipText("Kept");
        MouseAt(x, y);
        state.SetToolTipText("New");
        EXPECT_STREQ(state.GetToolTipText(), "") << x << "," << y;
        MouseAt(10, 10);
    }
}

// ---- Recent lists ----

TEST_F(StateObjectTest, AddRecentPluginNameFollowsTheInsertRule)
{
    for (const char* name : {"c", "b", "a"})
        state.AddRecentPluginName(name);
    EXPECT_EQ(state.AddRecentPluginName("b"), 3);
    EXPECT_STREQ(state.GetRecentPluginName(0), "b");
    EXPECT_STREQ(state.GetRecentPluginName(1), "a");
    EXPECT_STREQ(state.GetRecentPluginName(2), "c");
    EXPECT_EQ(state.AddRecentPluginName("d"), 4);
    EXPECT_STREQ(state.GetRecentPluginName(3), "c");
}

TEST_F(StateObjectTest, AddRecentAddressesKeepTenAndRefuseNull)
{
    for (int i = 0; i < 12; ++i)
        state.AddRecentIP(("10.0.0." + std::to_string(i)).c_str());
    EXPECT_EQ(state.GetRecentIPs().GetCount(), 10);
    EXPECT_STREQ(state.GetRecentIP(0), "10.0.0.11");
    EXPECT_STREQ(state.GetRecentIP(9), "10.0.0.2");
    EXPECT_STREQ(state.GetRecentIP(10), "");
    EXPECT_STREQ(state.GetRecentIP(-1), "");

    EXPECT_EQ(state.AddRecentServerIP("lobby.example.invalid"), 1);
    EXPECT_EQ(state.AddRecentServerIP(nullptr), 0);
    EXPECT_EQ(state.GetRecentServerIPs().GetCount(), 1);
}

// ---- Selectors ----

TEST_F(StateObjectTest, FillAndReadBackSelectors)
{
    PullDownSelectorClass plugins;
    PullDownSelectorClass servers;
    state.GetWidgets().recentPluginNamesSelector = &plugins;
    state.GetWidgets().recentServerIPSelector = &servers;
    plugins.FindOrAddEntry("left over");

    RecentList& names = state.GetRecentPluginNames();
    names.Set(0, "Quillmoor");
    names.Set(1, "");
    names.Set(2, "Other");
    names.SetCount(3);
    state.FillRecentPluginNamesSelector();
    EXPECT_EQ(Labels(plugins), (std::vector<std::string>{"Quillmoor", "Other"}));

    state.AddRecentServerIP("192.0.2.1");
    state.AddRecentServerIP("192.0.2.2");
    state.FillRecentServerIPSelector();
    EXPECT_EQ(Labels(servers), (std::vector<std::string>{"192.0.2.2", "192.0.2.1"}));

    // The user picks a different order in the selector; reading back takes it over.
    plugins.Clear();
    for (const char* label : {"Other", "Quillmoor", "Third"})
        plugins.FindOrAddEntry(label);
    state.ReadRecentPluginNamesFromSelector();
    EXPECT_EQ(names.GetCount(), 3);
    EXPECT_STREQ(state.GetRecentPluginName(0), "Other");
    EXPECT_STREQ(state.GetRecentPluginName(2), "Third");
}

TEST_F(StateObjectTest, SelectorOperationsWithoutASelectorChangeNothing)
{
    state.AddRecentPluginName("Quillmoor");
    state.FillRecentPluginNamesSelector();
    state.ReadRecentPluginNamesFromSelector();
    state.ReadRecentSkinsFromSelector();
    state.FillTokenSelector();
    state.ReadTokenSelectorIntoPlugin();
    EXPECT_EQ(state.GetRecentPluginNames().GetCount(), 1);
}

TEST_F(StateObjectTest, ReadBackKeepsAtMostTheListsSlots)
{
    PullDownSelectorClass skins;
    state.GetWidgets().recentSkinsSelector = &skins;
    for (int i = 0; i < 20; ++i)
        skins.FindOrAddEntry(("skin" + std::to_string(i)).c_str());
    state.ReadRecentSkinsFromSelector();
    EXPECT_EQ(state.GetNumRecentSkins(), 15);
    EXPECT_STREQ(state.GetRecentSkin(14), "skin14");
}

TEST_F(StateObjectTest, TokenSelectorSkipsEmptyAndRepeatedNames)
{
    PullDownSelectorClass tokens;
    state.GetWidgets().tokenSelector = &tokens;
    PluginClass& plugin = *state.GetPlugin();
    const std::vector<std::string> names = {"Goblin", "", "goblin", "Soldier"};
    for (size_t i = 0; i < names.size(); ++i)
        plugin.SetRecentToken(static_cast<int>(i), names[i].c_str());
    plugin.SetNumRecentTokens(4);

    state.FillTokenSelector();
    EXPECT_EQ(Labels(tokens), (std::vector<std::string>{"Goblin", "Soldier"}));

    state.ReadTokenSelectorIntoPlugin();
    EXPECT_EQ(plugin.GetNumRecentTokens(), 2);
    EXPECT_STREQ(plugin.GetRecentToken(1), "Soldier");
}

// ---- Key bindings ----

class KeyBindingsTest : public StateObjectTest
{
protected:
    SDL_KeyboardEvent General(int index)
    {
        SDL_KeyboardEvent record;
        ClearKeyEvent(record);
        state.GetGeneralFunctionKeyBinding(index, record);
        return record;
    }
};

TEST_F(KeyBindingsTest, BuiltInBindingsFollowThePluginsFunctions)
{
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetNumGeneralFunctions(3);
    plugin.SetGeneralFunctionKind(0, GetGeneralFunctionKind("ROLLD6"));
    plugin.SetGeneralFunctionKind(2, GetGeneralFunctionKind("NEXTTURN"));
    plugin.SetNumCardFunctions(1);
    plugin.SetCardFunctionKind(0, GetCardFunctionKind("ADDCOUNTERGREEN"));

    state.SetDefaultKeyBindings();

    EXPECT_TRUE(IsSameKeyStroke(General(0), Key('r', false, true)));
    EXPECT_EQ(General(1).keysym.sym, 0);
    EXPECT_TRUE(IsSameKeyStroke(General(2), Key(SDLK_RIGHT, false, true)));
    // No DRAWCARD function: Ctrl+d is bound nowhere among the general functions.
    for (int i = 0; i < StateClass::kNumGeneralFunctionBindings; ++i)
        EXPECT_FALSE(IsSameKeyStroke(General(i), Key('d', false, true))) << i;

    SDL_KeyboardEvent record;
    state.GetCardFunctionKeyBinding(0, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('=', true, true)));
    state.GetMainMenuKeyBinding(15, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('s', true, true)));
    state.GetMainMenuKeyBinding(21, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('q', false, true)));
    state.GetMainMenuKeyBinding(2, record);
    EXPECT_EQ(record.keysym.sym, 0);
    state.GetCannedMessageKeyBinding(8, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('9', false, true)));
    state.GetCannedMessageKeyBinding(9, record);
    EXPECT_EQ(record.keysym.sym, 0);
}

TEST_F(KeyBindingsTest, ClearKeyBindingsClearsAllFourTables)
{
    state.GetPlugin()->SetNumGeneralFunctions(1);
    state.GetPlugin()->SetGeneralFunctionKind(0, GetGeneralFunctionKind("DRAWCARD"));
    state.SetCardFunctionKeyBinding(19, Key('x', false, true));
    state.SetDefaultKeyBindings();
    state.ClearKeyBindings();

    SDL_KeyboardEvent record;
    for (int i = 0; i < 23; ++i) {
        state.GetMainMenuKeyBinding(i, record);
        EXPECT_EQ(record.keysym.sym, 0);
    }
    for (int i = 0; i < 20; ++i) {
        for (auto get : {&StateClass::GetGeneralFunctionKeyBinding, &StateClass::GetCardFunctionKeyBinding,
                         &StateClass::GetCannedMessageKeyBinding}) {
            (state.*get)(i, record);
            EXPECT_EQ(record.keysym.sym, 0);
            EXPECT_EQ(record.keysym.mod, 0);
        }
    }
}

TEST_F(KeyBindingsTest, PluginBindingsFileReplacesTheBuiltInOnesUnlessItHoldsNone)
{
    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml",
                     "<defaultbindings>\n<bindingmain1>CTRL+x</bindingmain1>\n</defaultbindings>\n");
    state.GetPlugin()->SetName("Quillmoor");

    testing::internal::CaptureStdout();
    state.SetDefaultKeyBindings();
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("LoadPluginDefaultBindings"));

    SDL_KeyboardEvent record;
    state.GetMainMenuKeyBinding(1, record);
    EXPECT_EQ(record.keysym.sym, 'x');
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 0) << "the built-in binding of entry 0 is not set";

    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml", "<defaultbindings>\n<main></main>\n</defaultbindings>\n");
    state.ClearKeyBindings();
    testing::internal::CaptureStdout();
    state.SetDefaultKeyBindings();
    testing::internal::GetCapturedStdout();
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 'h') << "a file without bindings gives the built-in ones";
}

TEST_F(KeyBindingsTest, BindingsFileWithoutClosingTagIsReported)
{
    TextFieldClass log;
    state.GetWidgets().gameLogField = &log;
    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml", "<defaultbindings>\n<main>\n");
    state.GetPlugin()->SetName("Quillmoor");

    testing::internal::CaptureStdout();
    state.LoadPluginDefaultBindings();
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(log.GetNumEntries(), 1);
    EXPECT_STREQ(log.GetLineText(0), "Unknown defaultbindings.xml format.");
    state.GetWidgets().gameLogField = nullptr;
}

TEST_F(KeyBindingsTest, FindKeyBindingConflictSearchesTablesInOrder)
{
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetNumGeneralFunctions(5);
    plugin.SetNumCardFunctions(2);
    const SDL_KeyboardEvent ctrlK = Key('k', false, true);
    state.SetGeneralFunctionKeyBinding(4, ctrlK);
    state.SetCannedMessageKeyBinding(11, ctrlK);
    state.SetCardFunctionKeyBinding(3, ctrlK);  // beyond the plug-in's two card functions

    int index = 99;
    EXPECT_EQ(state.FindKeyBindingConflict(index, ctrlK, 1, 0), 2);
    EXPECT_EQ(index, 4);
    // The caller's own slot is skipped; the next table holding it answers.
    EXPECT_EQ(state.FindKeyBindingConflict(index, ctrlK, 2, 4), 4);
    EXPECT_EQ(index, 11);
    EXPECT_EQ(state.FindKeyBindingConflict(index, Key('k', true, true), 4, 0), 0);
    EXPECT_EQ(index, -1);

    plugin.SetNumGeneralFunctions(4);
    plugin.SetNumCardFunctions(4);
    EXPECT_EQ(state.FindKeyBindingConflict(index, ctrlK, 4, 11), 3);
    EXPECT_EQ(index, 3);
}

TEST_F(KeyBindingsTest, OutOfRangeBindingsAreIgnored)
{
    state.SetMainMenuKeyBinding(23, Key('a', false, true));
    state.SetCannedMessageKeyBinding(-1, Key('a', false, true));
    const SDL_KeyboardEvent before = Key('z', true, false);
    SDL_KeyboardEvent record = before;
    state.GetMainMenuKeyBinding(23, record);
    state.GetGeneralFunctionKeyBinding(-1, record);
    EXPECT_TRUE(IsSameKeyStroke(record, before));
}

// ---- Plug-in, deck and widget operations ----

// Phase images are decoded into textures, so these tests need a real GL window and real images.
class PhaseImageTest : public StateObjectTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay() || !OpenDrawTestWindow(64, 64))
            GTEST_SKIP() << "no display";
    }
    void TearDown() override { CloseDrawTestWindow(); }

    void CopyPhaseImage(int number)
    {
        std::string name = "plugins/Quillmoor/images/Phase" + std::to_string(number) + ".jpg";
        folder.CopyFixture(name, name);
    }
};

TEST_F(PhaseImageTest, LoadPhaseImagesEntersMissingPhaseImages)
{
    CopyPhaseImage(1);
    CopyPhaseImage(3);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(4);
    plugin.SetPhaseImageSlot(3, 7);  // already has an image

    state.LoadPhaseImages();

    EXPECT_EQ(plugin.GetPhaseImageSlot(0), 0);
    EXPECT_EQ(plugin.GetPhaseImageSlot(1), -1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(2), 1);
    EXPECT_EQ(plugin.GetPhaseImageSlot(3), 7);
    ASSERT_NE(state.GetGeneralImages()->GetImage(1), nullptr);
    EXPECT_STREQ(state.GetGeneralImages()->GetImage(1)->GetFilePath(), "plugins/Quillmoor/images/Phase3.jpg");
}

TEST_F(StateObjectTest, LoadPhaseImagesDoesNothingWithPhaseImagesOff)
{
    folder.WriteFile("plugins/Quillmoor/images/Phase1.jpg", "x");
    state.GetPlugin()->SetName("Quillmoor");
    state.GetPlugin()->SetNumPhases(1);
    state.GetDisplaySettings().isPhaseImages = false;
    state.LoadPhaseImages();
    EXPECT_EQ(state.GetPlugin()->GetPhaseImageSlot(0), -1);
    EXPECT_EQ(state.GetGeneralImages()->GetNumEntries(), 0);
}

TEST_F(PhaseImageTest, ShowPhaseImagePlacesOrHidesTheWidget)
{
    CopyPhaseImage(2);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetName("Quillmoor");
    plugin.SetNumPhases(2);
    state.LoadPhaseImages();
    ImageClass* image = state.GetGeneralImages()->GetImage(plugin.GetPhaseImageSlot(1));
    ASSERT_NE(image, nullptr);
    image->SetWidth(40);
    image->SetHeight(30);

    ImageRefClass widget;
    ObjectClass widthPanel;
    ObjectClass basePanel;
    widthPanel.SetWidth(300);
    basePanel.SetY(100);
    basePanel.SetHeight(50);
    StateWidgets& widgets = state.GetWidgets();
    widgets.phaseImage = &widget;
    widgets.phaseImageWidthPanel = &widthPanel;
    widgets.phaseImageBasePanel = &basePanel;

    state.ShowPhaseImage(1);
    EXPECT_EQ(widget.GetImageSlot(), plugin.GetPhaseImageSlot(1));
    EXPECT_TRUE(widget.GetIsVisibleFlag());
    EXPECT_EQ(widget.GetX(), 260);
    EXPECT_EQ(widget.GetY(), 126);

    state.ShowPhaseImage(0);  // no image for phase 0
    EXPECT_EQ(widget.GetImageSlot(), -1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());

    widget.SetImageSlot(5);
    state.ShowPhaseImage(2);  // not a phase: untouched
    EXPECT_EQ(widget.GetImageSlot(), 5);

    state.GetDisplaySettings().isPhaseImages = false;
    widget.SetIsVisible(true);
    state.ShowPhaseImage(1);
    EXPECT_FALSE(widget.GetIsVisibleFlag());
    widgets = StateWidgets{};
}

TEST_F(StateObjectTest, LoadPluginDeckByKind)
{
    TextFieldClass log;
    state.GetWidgets().gameLogField = &log;
    state.GetPlugin()->SetName("Quillmoor");
    folder.WriteFile("plugins/Quillmoor/decks/starter.txt", "4 Card\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dek", "<deck version=\"0.8\"></deck>\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dec", "4 Card\n");

    EXPECT_EQ(state.LoadPluginDeck("starter.txt"), 0);
    EXPECT_EQ(state.LoadPluginDeck("starter.dek"), 0);
    EXPECT_EQ(state.LoadPluginDeck("starter.DEK"), 0);  // the kind is found without regard to case
    EXPECT_EQ(state.LoadPluginDeck("starter.dec"), 1);
    EXPECT_EQ(state.LoadPluginDeck("missing.txt"), 1);

    ASSERT_EQ(log.GetNumEntries(), 1);
    EXPECT_STREQ(log.GetLineText(0), "Deck file not found: plugins/Quillmoor/decks/missing.txt");
    state.GetWidgets().gameLogField = nullptr;
}

TEST_F(StateObjectTest, CopyLocalPlayerEntryTakesTheLobbyIdentityAndInitialStats)
{
    PlayerClass& local = state.GetLocalPlayer();
    local.SetPluginWidth(205);
    local.SetIsSpectator(true);
    ClientClass& client = state.GetLocalClient();
    client.SetName("Ada");
    client.SetAvatarName("ada.jpg");
    client.SetPluginName("Quillmoor");
    client.SetVersion("01-02-24");
    client.SetWanIp("198.51.100.4");
    client.SetLanIp("10.0.0.4");
    client.SetId(17);
    client.SetAccountType(2);
    client.SetColor(6);
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetNumPlayerStats(2);
    plugin.SetPlayerStatInitialValue(0, 20);
    plugin.SetPlayerStatInitialValue(1, 7);

    PlayerClass entry;
    entry.SetStat(1, 99);
    state.CopyLocalPlayerEntry(entry);

    EXPECT_EQ(entry.GetPluginWidth(), 205);
    EXPECT_TRUE(entry.GetIsSpectator());
    EXPECT_STREQ(entry.GetName(), "Ada");
    EXPECT_STREQ(entry.GetAvatar(), "ada.jpg");
    EXPECT_STREQ(entry.GetPluginName(), "Quillmoor");
    EXPECT_STREQ(entry.GetVersion(), "01-02-24");
    EXPECT_STREQ(entry.GetWanIp(), "198.51.100.4");
    EXPECT_STREQ(entry.GetLanIp(), "10.0.0.4");
    EXPECT_EQ(entry.GetId(), 17);
    EXPECT_EQ(entry.GetAccountType(), 2);
    EXPECT_EQ(entry.GetColor(), 6);
    EXPECT_EQ(entry.GetStat(0), 20);
    EXPECT_EQ(entry.GetStat(1), 7);
}

TEST_F(StateObjectTest, ShowCardPreviewRecordsCardAndSource)
{
    ShowCardPreviewFrom(12, 1);
    EXPECT_EQ(state.GetPreviewCardIndex(), 12);
    EXPECT_EQ(state.GetPreviewCardSource(), 1);
    ShowCardPreview(4);
    EXPECT_EQ(state.GetPreviewCardSource(), 0);
}

TEST_F(StateObjectTest, ReplacedObjectsAreOwnedByTheState)
{
    auto* plugin = new PluginClass();
    plugin->SetName("Fresh");
    state.ReplacePlugin(plugin);
    EXPECT_STREQ(state.GetPlugin()->GetName(), "Fresh");
    state.ReplacePlugin(plugin);  // the same object again is kept, not freed
    EXPECT_STREQ(state.GetPlugin()->GetName(), "Fresh");
}

}  // namespace
