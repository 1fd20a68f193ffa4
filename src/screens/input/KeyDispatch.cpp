// Keyboard dispatch: function keys, key presses and releases, the user's key bindings and the
// program-wide shortcuts.
#include "plugin/PluginQueries.h"
#include "screens/input/InputDispatch.h"
#include "screens/StateWidgets.h"

#include "commands/Chat.h"
#include "core/CardChanges.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "game/StateCarriedCards.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/tableview/CardViewer.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/tableview/EditNotesWindow.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/MainMenu.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/ScreenWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/input/TabOrder.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TiledCards.h"
#include "table/PluginFunctionActions.h"
#include "table/TableDispatch.h"
#include "table/ZoneView.h"
#include "ui/lists/FileBrowser.h"
#include "ui/Input.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <string>

namespace {

// Turns keyboard events into actions through two entry points, one for ordinary keys and one for
// presses made while a function key is held. An ordinary key passes through a fixed chain: the
// user's bindings, developer keys, Shift, the focus keys, built-in shortcuts, the widget tree and
// last the program-wide Escape and arrow actions. One press can trigger several of these stages;
// only a focus move in the game view ends the chain early. The stages share the global state's
// carried cards, drag state and input state, so their order matters. Both entry points store the
// mouse position first, because the y they hand on is read back from the input state.
constexpr int kArrowTargetingMode = 6;
// The plug-in back visibility setting under which Shift switches the card drawing.
constexpr int kShiftShowsBacks = 4;

bool IsPress(const SDL_KeyboardEvent& event)
{
    return event.type == SDL_KEYDOWN;
}

bool HasFocus(const ObjectClass* field)
{
    // A widget that does not exist counts as unfocused, so callers can pass fields straight from
    // the widget table.
    return field != nullptr && field->GetHasFocus();
}

// Ctrl is held, by the event's modifiers or the key state the event pump keeps.
bool IsControlHeld(const SDL_KeyboardEvent& event)
{
    return (event.keysym.mod & KMOD_CTRL) != 0 || gState->GetIsControlDown();
}

// Shift shows the other side of the previewed card in the deck editor while it is held; in the
// game view a press switches the card drawing when the plug-in lets Shift show card backs.
void HandleShiftKey(const SDL_KeyboardEvent& event)
{
    const int view = gState->GetCurrentScreen();
    if (view == kDeckEditorView) {
        // Testing the current source makes a repeated press do nothing, and lets a release undo
        // only the value 1 that a press sets.
        if (IsPress(event) && gState->GetPreviewCardSource() == 0) {
            gState->SetPreviewCardSource(1);
            SetNeedsRedraw();
        } else if (!IsPress(event) && gState->GetPreviewCardSource() == 1) {
            gState->SetPreviewCardSource(0);
            SetNeedsRedraw();
        }
    } else if (view == kGameTableView && IsPress(event)) {
        if (GetPluginBackVisibility() == kShiftShowsBacks) {
            // This is a switch, not a hold: 0 becomes 1, any other value becomes 0, and the
            // release changes nothing.
            gState->SetItemDrawOption(gState->GetItemDrawOption() == 0 ? 1 : 0);
            SetNeedsRedraw();
        }
    }
}

// Tab and Enter put the focus into the game log input in the game view (true: handling ends); Tab
// puts it into the lobby chat input in the lobby view.
bool HandleFocusKeys(const SDL_KeyboardEvent& event)
{
    StateWidgets& widgets = GetWidgets();
    const int key = event.keysym.sym;
    const bool dialogShown = IsShown(widgets.gameHostingWindow) || IsShown(widgets.joinByIpWindow);
    if (gState->GetCurrentScreen() == kGameTableView) {
        // False lets the key travel on, so a field that already has the focus, or an open window,
        // still receives its Tab or Enter through the widget tree.
        if (HasFocus(widgets.logInputField) || dialogShown || IsShown(widgets.editNotesWindow))
            return false;
        const bool isEnter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
        // An active stat field keeps Enter for itself, but Tab moves the focus to the log input
        // even then.
        if (key == SDLK_TAB || (isEnter && !IsGlobalStatFieldActive() && !IsPlayerStatFieldActive())) {
            FocusGameLogInput();
            return true;
        }
    } else if (gState->GetCurrentScreen() == kLobbyView && key == SDLK_TAB) {
        // Unlike the game view, the lobby goes on to return false, so the rest of the key handling
        // still sees this Tab.
        if (!HasFocus(widgets.serverChatInput) && !dialogShown)
            FocusServerChatInput();
    }
    return false;
}

// Leaves the table tool mode, the tiled view and its zoom drag, the expanded zone view and an armed
// card-function tool.
void CancelTableModes()
{
    gState->GetDragState().armedCardFunctionKind = kChangeNone;
    gState->SetIsTiledView(false);
    EndTiledZoomDrag();
    CancelTableActionFunction();
}

// Space leaves the table modes (a table tool, the tiled view, the second zone view's fan, an armed
// card function) when one is active; true when it did.
bool HandleSpaceKey()
{
    StateWidgets& widgets = GetWidgets();
    // Without both zone viewers Space is an ordinary key.
    if (widgets.zoneViewer == nullptr || widgets.rightZoneViewer == nullptr)
        return false;
    const DragState& drag = gState->GetDragState();
    // An armed kChangeNote alone does not count as an active mode, so Space stays an ordinary key
    // then. If another mode is active as well, CancelTableModes disarms the note along with it.
    const int armed = drag.armedCardFunctionKind;
    if (drag.tableToolMode == 0 && !gState->GetIsTiledView() && !widgets.rightZoneViewer->GetIsFanMode() &&
        !(armed != kChangeNone && armed != kChangeNote))
        return false;
    CancelTableModes();
    SetNeedsRedraw();
    return true;
}

// Escape: the focus, the tools, the table modes, the carried cards and the Edit Notes and file
// browser windows are all let go.
void CancelEverything()
{
    DeactivateFocusedTextInput();
    UntoggleToolButtonsExcept(-1);
    UntoggleTableToolButtons();
    DragState& drag = gState->GetDragState();
    drag.armedCardFunctionKind = kChangeNone;
    EndTiledZoomDrag();
    // The mode number must still be intact here: resetting tableToolMode first would leave the
    // arrow tool's target in place.
    if (drag.tableToolMode == kArrowTargetingMode)
        ClearArrowToolTarget();
    drag.tableToolMode = 0;
    LeaveTiledView();
    ClearArrowsFunction();
    // While cards are carried, the zone view and reveal window deselection is skipped. The count
    // has to be read before the carried cards are cleared below, or this branch would run every
    // time.
    if (GetNumSelectedItems(*gState) <= 0) {
        DeselectZoneViewCards();
        for (int i = 0; i < StateClass::kNumRevealWindows; ++i)
            RevealSlotDeselectAll(i);
    }
    gState->GetSelectedItems().Clear();
    ClearSelectionInViews();
    StateWidgets& widgets = GetWidgets();
    // The shown test matters because the call is a toggle: Escape may close the window but must
    // not open it.
    if (IsShown(widgets.editNotesWindow))
        ToggleEditNotesWindow();
    if (IsShown(widgets.fileBrowser.window))
        CloseFileBrowser();
    SetNeedsRedraw();
}

// The quantity keys: while cards from the deck editor's lists or the tokens list are carried, a
// digit carries that many, right or keypad plus one more, left or keypad minus one fewer.
void HandleQuantityKey(int key)
{
    const int carried = GetNumSelectedItems(*gState);
    // In the deck editor any carried cards qualify; in other views only cards dragged from the
    // tokens list do.
    if (carried <= 0 || (gState->GetCurrentScreen() != kDeckEditorView && gState->GetDragKind() != kTokensOwner))
        return;
    // Starting from the current count makes every key that is no quantity key end at the equality
    // test below. With 3 cards carried, '7' gives 7 and Left gives 2.
    int wanted = carried;
    if (key >= SDLK_1 && key <= SDLK_9)
        wanted = key - SDLK_0;
    else if (key >= SDLK_KP1 && key <= SDLK_KP9)
        wanted = key - SDLK_KP0;
    else if (key == SDLK_RIGHT || key == SDLK_KP_PLUS)
        wanted = carried + 1;
    else if (key == SDLK_LEFT || key == SDLK_KP_MINUS)
        wanted = carried - 1;
    if (wanted == carried)
        return;
    // Left with one card carried asks for 0, but SetCarriedCardCount keeps at least one, so these
    // keys cannot put the last card down.
    SetCarriedCardCount(wanted);
    SetNeedsRedraw();
}

}  // namespace

KeyBindingMatches FindKeyBindingMatches(const SDL_KeyboardEvent& event)
{
    KeyBindingMatches matches;
    // Key code 0 means no key on both sides: here it ends the search, and in the test below it
    // marks an unassigned slot, which therefore matches nothing.
    if (event.keysym.sym == 0)
        return matches;
    auto matchesSlot = [&event](const SDL_KeyboardEvent& binding) {
        return binding.keysym.sym != 0 && IsSameKeyStroke(binding, event);
    };
    SDL_KeyboardEvent binding;
    std::string label;
    for (int i = 0; i < StateClass::kNumMainMenuBindings; ++i) {
        // One buffer serves all four loops, so it is cleared before each read to keep the previous
        // slot's keystroke from carrying over.
        ClearKeyEvent(binding);
        gState->GetMainMenuKeyBinding(i, binding);
        if (matchesSlot(binding))
            matches.mainMenu.push_back(i);
    }
    const int numGeneral = GetPluginNumGeneralFunctions();
    // Both limits are needed: the plug-in may have fewer functions than there are slots, or more.
    // Bindings beyond its count are ignored.
    for (int i = 0; i < numGeneral && i < StateClass::kNumGeneralFunctionBindings; ++i) {
        ClearKeyEvent(binding);
        gState->GetGeneralFunctionKeyBinding(i, binding);
        if (matchesSlot(binding)) {
            // General functions stop at the lowest matching index, while the other three groups
            // collect every match.
            matches.generalFunction = i;
            break;
        }
    }
    const int numCard = GetPluginNumCardFunctions();
    for (int i = 0; i < numCard && i < StateClass::kNumCardFunctionBindings; ++i) {
        ClearKeyEvent(binding);
        gState->GetCardFunctionKeyBinding(i, binding);
        if (matchesSlot(binding))
            matches.cardFunctions.push_back(i);
    }
    for (int i = 0; i < StateClass::kNumCannedMessageBindings; ++i) {
        ClearKeyEvent(binding);
        gState->GetCannedMessageKeyBinding(i, binding);
        if (matchesSlot(binding))
            matches.cannedMessages.push_back(i);
    }
    return matches;
}

void RunKeyBindings(const SDL_KeyboardEvent& event)
{
    if (!IsPress(event) || gState->GetCurrentScreen() == kPreferencesView)
        return;
    // All matches are collected before anything runs, so an action that changes bindings or
    // function counts cannot alter what else this press starts.
    const KeyBindingMatches matches = FindKeyBindingMatches(event);
    for (int i : matches.mainMenu) {
        if (i == 0) {
            ShowHostGameWindow();
            HostGameFunction();
        } else if (i == 1) {
            ShowJoinGameByIpWindow();
            JoinGameByIPFunction();
        } else {
            // Bindings 0 and 1 are handled above, so the offset starts at binding 2, which runs
            // menu entry 3. An entry without an action is skipped.
            std::string label;
            if (MainMenuFunction action = GetMainMenuFunction(i + 1, label))
                action();
        }
    }
    if (matches.generalFunction >= 0)
        RunBoundGeneralFunction(matches.generalFunction);
    for (int i : matches.cardFunctions)
        RunBoundCardFunction(i);
    for (int i : matches.cannedMessages)
        CannedMessageFunction(i);
}

void HandleFunctionKey(const SDL_KeyboardEvent& event, int x, int sdlY)
{
    StoreMousePosition(x, sdlY);
    const int y = gState->GetInputState().mouseY;
    StateWidgets& widgets = GetWidgets();
    // Typing in the Edit Notes input claims the key wherever the mouse is, so this focus is
    // weighed against the hit test below.
    const bool editNotesFocus = IsShown(widgets.editNotesWindow) && HasFocus(widgets.editNotesInput);

    ViewportClass* floating = nullptr;
    bool editNotes = false;
    bool fileBrowser = false;
    bool gameHosting = false;
    bool joinByIp = false;
    const bool nothingHit = HitTestFloatingWindows(x, y, floating, editNotes, fileBrowser, gameHosting, joinByIp);
    ObjectClass* target = nullptr;
    // The order of the branches sets the priority: Edit Notes focus beats both the main window and
    // another floating window under the mouse.
    if (nothingHit && !editNotesFocus)
        target = widgets.mainWindow;
    else if (editNotes || editNotesFocus)
        target = widgets.editNotesWindow;
    else if (fileBrowser)
        target = widgets.fileBrowser.window;
    else if (gameHosting)
        target = widgets.gameHostingWindow;
    else if (joinByIp)
        target = widgets.joinByIpWindow;
    else
        target = floating;
    if (target != nullptr)
        target->OnSpecialKey(event, x, y);

    const int key = event.keysym.sym;
    // F1 to F8 map to indices 0 to 7, so F3 uses fKeyFunctions[2]. This runs in addition to
    // whatever the target window did with the key.
    if (key >= SDLK_F1 && key <= SDLK_F8 && gState->GetIsPluginLoaded())
        RunBoundGeneralFunction(gState->GetInputState().fKeyFunctions[key - SDLK_F1]);
    UpdateCardViewerVisibility();
}

void HandleKeyDown(const SDL_KeyboardEvent& event, int x, int sdlY)
{
    StateWidgets& widgets = GetWidgets();
    ViewportClass* root = widgets.mainWindow;
    if (root == nullptr || !root->IsVisible())
        return;
    InputState& input = gState->GetInputState();
    const int key = event.keysym.sym;
    const bool press = IsPress(event);
    StoreMousePosition(x, sdlY);
    const int y = input.mouseY;

    // An installed override replaces the user's bindings completely: RunKeyBindings is not called
    // even for presses without Ctrl.
    if (const auto shortcut = GetScreensLegacyOverrides().runControlShortcut) {
        if (press && IsControlHeld(event))
            shortcut(key);
    } else if (press) {
        RunKeyBindings(event);
    }
    // Developer keys do not consume the press. Escape, for example, switches the proxy relay here
    // and still cancels everything further down.
    if (gState->GetIsDeveloper() && press)
        RunDeveloperKey(event);
    if (key == SDLK_RSHIFT || key == SDLK_LSHIFT)
        HandleShiftKey(event);
    // Must come before HandleQuantityKey, which may lower the count for this same Left press.
    if (press && key == SDLK_LEFT)
        input.carriedCountAtLeftPress = GetNumSelectedItems(*gState);
    // Stopping here keeps the key that moved the focus into the log input from also being
    // delivered to that input by the widget tree.
    if (HandleFocusKeys(event))
        return;

    if (press && IsControlHeld(event) && !gState->GetGame().GetIsConnected() && GetNumSelectedItems(*gState) <= 0) {
        if (key == SDLK_h) {
            ShowHostGameWindow();
            HostGameFunction();
        } else if (key == SDLK_j) {
            ShowJoinGameByIpWindow();
            JoinGameByIPFunction();
        }
    }
    if (key == SDLK_TAB && gState->GetPreviewCardIndex() >= 0 && !input.isTabPreview) {
        input.isTabPreview = true;
        SetNeedsRedraw();
    }
    if (press && key == SDLK_INSERT)
        ToggleCardImagesFunction();
    // The card is fixed at the moment of the press. HandleMouseHover then redraws on larger mouse
    // moves for as long as backQuoteCard is not negative.
    if (press && (key == SDLK_BACKQUOTE || key == SDLK_BACKSLASH)) {
        input.isBackQuoteView = true;
        input.backQuoteCard = gState->GetPreviewCardIndex();
        SetNeedsRedraw();
    }
    if (press)
        HandleQuantityKey(key);
    // HandleQuantityKey ignores Shift, so with cards carried this same press has also just set
    // their count to 1.
    if (press && key == SDLK_1 && (event.keysym.mod & KMOD_SHIFT) != 0 && gState->GetCurrentScreen() == kDeckEditorView)
        LoadAllLibraryImagesFunction();

    // A Space press that left a table mode is used up; any other Space, releases included, reaches
    // the widgets as usual.
    if (!(press && key == SDLK_SPACE && HandleSpaceKey())) {
        // The widgets get the key before the program-wide actions, so a focused field sees Escape
        // before CancelEverything takes its focus away.
        root->OnKeyDown(event, x, y);
        if (press) {
            if (key == SDLK_ESCAPE)
                CancelEverything();
            else if (key == SDLK_DOLLAR && gState->GetIsDeveloper())
                FillSelectedDeckListWithTestRows();
            else if (key == SDLK_UP)
                ClickStatAtPoint(x, y, 1);
            else if (key == SDLK_DOWN)
                ClickStatAtPoint(x, y, 3);
        }
    }
    UpdateCardViewerVisibility();
    SetNeedsRedraw();
}
