// Tests of the key dispatch: which key bindings a press matches and that the
// matched main-menu functions run through the event pump (not in the preferences view), the focus
// keys, Escape, the function keys' routing, the back-quote view, Shift, the developer switch, and
// typing into the game log input after Tab.
#include "app/EventPump.h"
#include "core/CardChanges.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "screens/input/InputDispatch.h"
#include "screens/StateWidgets.h"
#include "table/ZoneView.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "game/StateCarriedCards.h"
#include "prefs/StateKeyBindings.h"
#include "support/CapturedLogLines.h"
#include "support/PointerTestWindow.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A window that counts the keys reaching it.
class KeyProbe : public ViewportClass
{
public:
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override
    {
        ++keys;
        ViewportClass::OnKeyDown(event, x, y);
    }
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override
    {
        ++specialKeys;
        ViewportClass::OnSpecialKey(event, x, y);
    }
    int keys = 0;
    int specialKeys = 0;
};

SDL_KeyboardEvent Stroke(int key, bool shift, bool control, bool alt = false)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    SetKeyEvent(event, shift, control, alt, false, key);
    event.type = SDL_KEYDOWN;
    event.state = SDL_PRESSED;
    return event;
}

// A 400 x 300 window, a state object with a root viewport holding the game log input, and the
// floating windows apart from it.
class KeyboardTest : public PointerTest<KeyProbe, 400, 300>
{
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SDL_EnableUNICODE(1);
        StateWidgets& widgets = GetWidgets();
        logInput = new TextInputClass();
        root->AddChild(logInput);
        logInput->PlaceInParent(root, 0, 0, kWidth, 20);
        widgets.logInputField = logInput;
        widgets.editNotesWindow = editNotes = Floating(10, 100, 120, 60);
        editNotes->SetIsVisible(false);
        widgets.joinByIpWindow = join = Floating(200, 100, 100, 60);
        join->SetIsVisible(false);
        widgets.fileBrowser.window = fileBrowser = Floating(200, 200, 100, 60);
        fileBrowser->SetIsVisible(false);
        DrainEvents();
    }

    TextInputClass* logInput = nullptr;
    KeyProbe* editNotes = nullptr;
    KeyProbe* join = nullptr;
    KeyProbe* fileBrowser = nullptr;
};

TEST_F(KeyboardTest, APressMatchesEveryGroupByItsOwnRule)
{
    gState->GetPlugin()->SetNumGeneralFunctions(3);
    gState->GetPlugin()->SetNumCardFunctions(3);
    const SDL_KeyboardEvent ctrlD = Stroke(SDLK_d, false, true);
    gState->SetMainMenuKeyBinding(5, ctrlD);
    gState->SetMainMenuKeyBinding(9, ctrlD);
    gState->SetGeneralFunctionKeyBinding(0, ctrlD);
    gState->SetGeneralFunctionKeyBinding(2, ctrlD);
    gState->SetCardFunctionKeyBinding(1, ctrlD);
    gState->SetCardFunctionKeyBinding(2, ctrlD);
    gState->SetCardFunctionKeyBinding(5, ctrlD);  // beyond the plug-in's card functions
    gState->SetCannedMessageKeyBinding(19, ctrlD);
    gState->SetCannedMessageKeyBinding(3, Stroke(SDLK_d, false, false));

    SDL_KeyboardEvent rightCtrlD = Stroke(SDLK_d, false, false);
    rightCtrlD.keysym.mod = KMOD_RCTRL;
    const KeyBindingMatches matches = FindKeyBindingMatches(rightCtrlD);
    EXPECT_EQ(matches.mainMenu, (std::vector<int>{5, 9}));
    EXPECT_EQ(matches.generalFunction, 0);
    EXPECT_EQ(matches.cardFunctions, (std::vector<int>{1, 2}));
    EXPECT_EQ(matches.cannedMessages, (std::vector<int>{19}));

    const KeyBindingMatches none = FindKeyBindingMatches(Stroke(SDLK_d, false, true, true));
    EXPECT_TRUE(none.mainMenu.empty());
    EXPECT_EQ(none.generalFunction, -1);
    EXPECT_TRUE(none.cardFunctions.empty());
    EXPECT_TRUE(none.cannedMessages.empty());

    // Empty slots (key code 0) never match, not even a key event of code 0.
    const KeyBindingMatches empty = FindKeyBindingMatches(Stroke(0, false, false));
    EXPECT_TRUE(empty.mainMenu.empty() && empty.cannedMessages.empty());
}

TEST_F(KeyboardTest, AKeyBoundTwiceRunsBothButNotInThePreferencesView)
{
    // Main-menu binding i runs entry i + 1: 13 "Edit Preferences...", 15 "Take Screenshot".
    const SDL_KeyboardEvent ctrlP = Stroke(SDLK_p, false, true);
    gState->SetMainMenuKeyBinding(13, ctrlP);
    gState->SetMainMenuKeyBinding(15, ctrlP);
    PushKey(SDLK_p);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    PushKey(SDLK_p, KMOD_LCTRL);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    EXPECT_TRUE(gState->GetIsScreenshotRequested());

    gState->SetIsScreenshotRequested(false);
    PushKey(SDLK_p, KMOD_LCTRL);
    EXPECT_FALSE(gState->GetIsScreenshotRequested());
}

TEST_F(KeyboardTest, TheDefaultBindingsRunTheirFunctions)
{
    SetDefaultKeyBindings(*gState);
    PushKey(SDLK_s, KMOD_LCTRL);  // Save Game
    EXPECT_FALSE(gState->GetIsScreenshotRequested());
    PushKey(SDLK_s, KMOD_RCTRL | KMOD_LSHIFT);  // Take Screenshot
    EXPECT_TRUE(gState->GetIsScreenshotRequested());
}

TEST_F(KeyboardTest, AKeyTheFocusedFieldUsesRunsItsBindingAsWell)
{
    // "Take Screenshot" bound in turn to keys the field selects, types, moves its caret and edits
    // with: each acts on the field and runs the binding; Ctrl's own press types nothing.
    logInput->SetText("abc");
    logInput->MoveCaretToEnd();
    logInput->SetHasFocus(true);
    const struct
    {
        int key;
        int mod;
        int unicode;
        const char* text;
        int caret;
    } keys[] = {{SDLK_a, KMOD_LCTRL, 1, "abc", 0},
                {SDLK_s, KMOD_NONE, 's', "s", 1},
                {SDLK_UP, KMOD_NONE, 0, "s", 0},
                {SDLK_DELETE, KMOD_NONE, 0, "", 0}};
    for (const auto& row : keys) {
        gState->SetIsScreenshotRequested(false);
        gState->SetMainMenuKeyBinding(15, Stroke(row.key, false, (row.mod & KMOD_CTRL) != 0));
        PushKey(SDLK_LCTRL);
        PushKey(row.key, row.mod, row.unicode);
        EXPECT_TRUE(gState->GetIsScreenshotRequested()) << "key " << row.key;
        EXPECT_STREQ(logInput->GetText(), row.text) << "key " << row.key;
        EXPECT_EQ(logInput->GetCaret(), row.caret) << "key " << row.key;
    }
}

TEST_F(KeyboardTest, TabAndEnterFocusTheGameLogInputUnlessADialogShows)
{
    PushKey(SDLK_TAB);
    EXPECT_TRUE(logInput->GetHasFocus());
    EXPECT_EQ(root->keys, 1);  // the press ends there; only the release goes on

    logInput->SetHasFocus(false);
    PushKey(SDLK_KP_ENTER);
    EXPECT_TRUE(logInput->GetHasFocus());

    logInput->SetHasFocus(false);
    join->SetIsVisible(true);
    PushKey(SDLK_TAB);
    EXPECT_FALSE(logInput->GetHasFocus());
    EXPECT_EQ(root->keys, 4);

    // Only the game table view does this.
    join->SetIsVisible(false);
    gState->SetCurrentScreen(kDeckEditorView);
    PushKey(SDLK_TAB);
    EXPECT_FALSE(logInput->GetHasFocus());
}

TEST_F(KeyboardTest, TypingAfterTabGoesIntoTheGameLogInput)
{
    PushKey(SDLK_TAB);
    ASSERT_TRUE(logInput->GetHasFocus());
    PushKey(SDLK_h, KMOD_NONE, 'h');
    PushKey(SDLK_i, KMOD_NONE, 'i');
    PushKey(SDLK_1, KMOD_LSHIFT, '!');
    EXPECT_STREQ(logInput->GetText(), "hi!");
}

TEST_F(KeyboardTest, RealKeystrokesTypeIntoTheGameLogInput)
{
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs xdotool";
    // Without a window manager the keyboard focus follows the pointer: put it over the window.
    MoveMouseTo(kWidth / 2, kHeight / 2);
    ASSERT_EQ(std::system("xdotool key --delay 30 Tab && xdotool type --delay 30 'Hi, you!'"), 0);
    for (int i = 0; i < 200 && std::string(logInput->GetText()) != "Hi, you!"; ++i) {
        SDL_Delay(10);
        PumpEvents();
    }
    EXPECT_TRUE(logInput->GetHasFocus());
    EXPECT_STREQ(logInput->GetText(), "Hi, you!");
}

TEST_F(KeyboardTest, EscapeLetsGoOfToolsFocusCarriedCardsAndTheFileBrowser)
{
    DragState& drag = gState->GetDragState();
    drag.tableToolMode = 6;
    drag.armedCardFunctionKind = kChangeTurnAllImmunity;
    drag.isTiledZoomDrag = true;
    drag.tiledZoomStartY = 40;
    gState->SetIsTiledView(true);
    fileBrowser->SetIsVisible(true);
    logInput->SetHasFocus(true);

    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(drag.tableToolMode, 0);
    EXPECT_EQ(drag.armedCardFunctionKind, kChangeNone);
    EXPECT_FALSE(drag.isTiledZoomDrag);
    EXPECT_FALSE(gState->GetIsTiledView());
    EXPECT_FALSE(fileBrowser->GetIsVisibleFlag());
    EXPECT_FALSE(logInput->GetHasFocus());
    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
}

TEST_F(KeyboardTest, FunctionKeysGoToTheEditNotesWindowWhileItsInputHasTheFocus)
{
    auto* notesInput = new TextInputClass();
    editNotes->AddChild(notesInput);
    GetWidgets().editNotesInput = notesInput;
    SDL_KeyboardEvent f3 = Stroke(SDLK_F3, false, false);

    HandleFunctionKey(f3, 300, kHeight - 250);
    EXPECT_EQ(root->specialKeys, 1);

    editNotes->SetIsVisible(true);
    notesInput->SetHasFocus(true);
    HandleFunctionKey(f3, 300, kHeight - 250);
    EXPECT_EQ(editNotes->specialKeys, 1);
    EXPECT_EQ(root->specialKeys, 1);

    // Over another window the first hit in the order takes it.
    notesInput->SetHasFocus(false);
    fileBrowser->SetIsVisible(true);
    HandleFunctionKey(f3, 250, kHeight - 220);
    EXPECT_EQ(fileBrowser->specialKeys, 1);
    EXPECT_EQ(root->specialKeys, 1);
}

TEST_F(KeyboardTest, BackQuoteShowsThePreviewedCardWhileHeld)
{
    gState->SetPreviewCardIndex(7);
    PushKeyEvent(SDLK_BACKQUOTE, true);
    EXPECT_TRUE(gState->GetInputState().isBackQuoteView);
    EXPECT_EQ(gState->GetInputState().backQuoteCard, 7);
    PushKeyEvent(SDLK_BACKQUOTE, false);
    EXPECT_FALSE(gState->GetInputState().isBackQuoteView);
}

TEST_F(KeyboardTest, ShiftShowsTheCardsOtherSideWhileHeld)
{
    // In the deck editor the preview's source follows the key.
    gState->SetCurrentScreen(kDeckEditorView);
    PushKeyEvent(SDLK_LSHIFT, true);
    EXPECT_EQ(gState->GetPreviewCardSource(), 1);
    PushKeyEvent(SDLK_LSHIFT, false);
    EXPECT_EQ(gState->GetPreviewCardSource(), 0);

    // In the game view a press switches the card drawing, only under back visibility 4.
    gState->SetCurrentScreen(kGameTableView);
    PushKey(SDLK_RSHIFT);
    EXPECT_EQ(gState->GetItemDrawOption(), 0);
    gState->GetPlugin()->SetBackVisibility(4);
    PushKey(SDLK_RSHIFT);
    EXPECT_EQ(gState->GetItemDrawOption(), 1);
    PushKey(SDLK_LSHIFT);
    EXPECT_EQ(gState->GetItemDrawOption(), 0);
}

int gHostKeyCalls = 0;

TEST_F(KeyboardTest, DeveloperKeysNeedTheDeveloperSwitch)
{
    gHostKeyCalls = 0;
    SetDeveloperHostKeyFunction([] { ++gHostKeyCalls; });
    NetworkState& network = gState->GetNetworkState();
    const bool relay = network.isProxyRelay;
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_TAB);
    EXPECT_EQ(network.isProxyRelay, relay);
    EXPECT_EQ(gHostKeyCalls, 0);
    gState->SetIsDeveloper(true);
    PushKey(SDLK_ESCAPE);
    EXPECT_EQ(network.isProxyRelay, !relay);
    PushKey(SDLK_TAB);
    EXPECT_EQ(gHostKeyCalls, 1) << "Tab runs what the screens installed";
    SetDeveloperHostKeyFunction(nullptr);
}

TEST_F(KeyboardTest, DeveloperKeysPrintTheConnectionsShowTheVersionMessageAndStartTheProxyTest)
{
    CapturedLogLines logs;
    const struct
    {
        int key;
        const char* line;
    } keys[] = {{SDLK_2, "Client GetIsConnected: 0"},
                {SDLK_3, "Host GetIsConnected: 0"},
                {SDLK_1, "Your plugin version is up to date."}};
    for (bool developer : {false, true}) {
        gState->SetIsDeveloper(developer);
        for (const auto& row : keys) {
            logs.game.clear();
            PushKey(row.key);
            EXPECT_EQ(std::count(logs.game.begin(), logs.game.end(), row.line), developer ? 1 : 0)
                << row.line << (developer ? "" : " without the developer switch");
        }
        // 'c' starts the proxy test, which wants the lobby first.
        ShowOkMessage("");
        PushKey(SDLK_c);
        EXPECT_STREQ(GetMessageBoxText(), developer ? "Before you can test if you can host a normal game without "
                                                      "using the proxy server, you must first connect to the server."
                                                    : "");
    }
    HideMessageBox();
}

TEST_F(KeyboardTest, QuantityKeysSetHowManyCardsAreCarriedNeverBelowOne)
{
    GameClass& game = gState->GetGame();
    ItemRecordClass& carried = gState->GetSelectedItems();
    const auto carry = [&](int count, int source) {
        carried.Clear();
        for (int i = 0; i < count; ++i) {
            ItemClass card;
            card.SetKind(ItemClass::kKindCard);
            card.SetCardIndex(2);
            card.SetOwnerId(game.GetYourIdOnNetwork());
            card.SetGameId(game.MakeNewCardId(game.GetYourIdOnNetwork()));
            carried.Add(card);
        }
        gState->SetDragOwnerId(source);
    };

    // Tokens in the game view: each press sets the count, every card a copy of the first with an
    // id of its own.
    gState->SetCurrentScreen(kGameTableView);
    carry(3, kTokensOwner);
    const struct
    {
        int key;
        int carried;
    } presses[] = {{SDLK_5, 5},        {SDLK_KP_MINUS, 4}, {SDLK_RIGHT, 5}, {SDLK_KP_PLUS, 6},
                   {SDLK_LEFT, 5},     {SDLK_KP2, 2},      {SDLK_1, 1},     {SDLK_LEFT, 1},
                   {SDLK_KP_MINUS, 1}, {SDLK_9, 9},        {SDLK_0, 9},     {SDLK_a, 9}};
    for (const auto& press : presses) {
        PushKey(press.key);
        ASSERT_EQ(carried.GetNumEntries(), press.carried) << "after key " << press.key;
    }
    std::set<int> ids;
    for (int i = 0; i < carried.GetNumEntries(); ++i) {
        EXPECT_EQ(carried.At(i).GetCardIndex(), 2);
        ids.insert(carried.At(i).GetGameId());
    }
    EXPECT_EQ(ids.size(), 9u) << "every added token is a card of its own";

    // Cards picked up from the table keep their number; the deck editor's lists take the keys.
    carry(2, kTableOwner);
    PushKey(SDLK_5);
    EXPECT_EQ(carried.GetNumEntries(), 2);
    gState->SetCurrentScreen(kDeckEditorView);
    carry(1, kLibraryListOwner);
    PushKey(SDLK_KP4);
    EXPECT_EQ(carried.GetNumEntries(), 4);
    carried.Clear();
}

TEST_F(KeyboardTest, SpaceClosesTheSecondZoneViewsFanOnItsOwnAndTheTiledViewWithItsZoomDrag)
{
    StateWidgets& widgets = GetWidgets();
    ZoneViewportClass below;
    ZoneViewportClass right;
    widgets.zoneViewer = &below;
    widgets.rightZoneViewer = &right;
    right.ToggleFan();
    const int keys = root->keys;
    PushKeyEvent(SDLK_SPACE, true);
    EXPECT_FALSE(right.GetIsFanMode());
    EXPECT_EQ(root->keys, keys) << "the press that closed the fan goes no further";
    PushKeyEvent(SDLK_SPACE, false);

    // With nothing to leave the press goes on to the windows.
    PushKeyEvent(SDLK_SPACE, true);
    EXPECT_EQ(root->keys, keys + 2);
    PushKeyEvent(SDLK_SPACE, false);

    // The tiled view goes, and the zoom drag a press on the card preview holds with it.
    DragState& drag = gState->GetDragState();
    gState->SetIsTiledView(true);
    drag.isTiledZoomDrag = true;
    drag.tiledZoomStartY = 40;
    PushKey(SDLK_SPACE);
    EXPECT_FALSE(gState->GetIsTiledView());
    EXPECT_FALSE(drag.isTiledZoomDrag);
    EXPECT_EQ(drag.tiledZoomStartY, -1);
    widgets.zoneViewer = nullptr;
    widgets.rightZoneViewer = nullptr;
}

}  // namespace
