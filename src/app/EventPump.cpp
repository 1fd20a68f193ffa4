// The event pump: one drain of SDL's event queue per main-loop pass.
#include "app/EventPump.h"

#include "core/EditionTraits.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "game/StateCarriedCards.h"
#include "platform/Clipboard.h"
#include "prefs/Preferences.h"
#include "screens/input/InputDispatch.h"
#include "screens/ProgramActions.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/draw/Textures.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstdio>

Uint8* gKeyState = nullptr;

namespace {

constexpr int kEscapeKey = 27;
constexpr int kTabKey = 9;
constexpr int kQuitChordKey = SDLK_WORLD_32;

bool IsShiftKey(int key)
{
    return key == SDLK_RSHIFT || key == SDLK_LSHIFT;
}

bool IsControlKey(int key)
{
    return key == SDLK_RCTRL || key == SDLK_LCTRL;
}

bool IsAltKey(int key)
{
    return key == SDLK_RALT || key == SDLK_LALT;
}

// Hands the held modifiers to the table while cards are carried by the mouse.
void CopyHeldModifiersToTable(StateClass& state)
{
    if (GetNumSelectedItems(state) <= 0)
        return;
    state.SetShiftModifier(state.GetIsShiftDown());
    state.SetControlModifier(state.GetIsControlDown());
    state.SetAltModifier(state.GetIsAltDown());
}

void ClearTableModifiers(StateClass& state)
{
    state.SetShiftModifier(false);
    state.SetControlModifier(false);
    state.SetAltModifier(false);
}

// Sets the table's modifier flags after a modifier key went down or up.
void FollowModifierKey(StateClass& state, int key, bool down)
{
    if (const auto follow = GetScreensLegacyOverrides().followModifierKey)
        follow(state, key, down);
    else
        CopyHeldModifiersToTable(state);
}

void SetHeldModifier(StateClass& state, int key, bool down)
{
    if (IsShiftKey(key))
        state.SetIsShiftDown(down);
    else if (IsControlKey(key))
        state.SetIsControlDown(down);
    else if (IsAltKey(key))
        state.SetIsAltDown(down);
}

bool IsAnyFunctionKeyHeld()
{
    if (gKeyState == nullptr)
        return false;
    for (int key = SDLK_F1; key <= SDLK_F8; ++key) {
        if (gKeyState[key])
            return true;
    }
    return false;
}

void HandleKeyPress(const SDL_Event& event)
{
    StateClass& state = *gState;
    InputState& input = state.GetInputState();
    int key = event.key.keysym.sym;

    input.isKeyDown = true;
    gKeyState = SDL_GetKeyState(nullptr);
    input.keyEvent = event.key;
    input.keyPressTime = static_cast<int>(GetLoopClock().GetCalendarSeconds());

    ViewportClass* root = GetWidgets().mainWindow;
    if (root != nullptr && root->IsVisible() && key == kEscapeKey)
        root->ClearSelectedIndex();

    SetHeldModifier(state, key, true);
    FollowModifierKey(state, key, true);
    SetNeedsRedraw();

    if (key == kTabKey) {
        if (!state.GetIsTabDown())
            SetNeedsRedraw();
        state.SetIsTabDown(true);
        if (state.GetIsControlDown()) {
            DeactivateFocusedTextInput();
            if (TextInputClass* field = GetWidgets().logInputField) {
                field->SetHasFocus(true);
                field->MoveCaretToEnd();
            }
        }
    }

    if (event.key.keysym.unicode == 'q' && gKeyState != nullptr && gKeyState[kQuitChordKey])
        QuitProgram();

    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (IsAnyFunctionKeyHeld())
        HandleFunctionKey(event.key, x, y);
    HandleKeyDown(event.key, x, y);
}

void HandleKeyRelease(const SDL_Event& event)
{
    StateClass& state = *gState;
    InputState& input = state.GetInputState();
    int key = event.key.keysym.sym;

    input.isKeyDown = false;
    input.tabCount = 0;
    SetHeldModifier(state, key, false);
    FollowModifierKey(state, key, false);

    if (key == kTabKey) {
        if (state.GetIsTabDown())
            SetNeedsRedraw();
        state.SetIsTabDown(false);
    }

    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    if (GetScreensLegacyOverrides().dispatchesKeyReleases)
        HandleKeyDown(event.key, x, y);
    if (input.isBackQuoteView) {
        input.isBackQuoteView = false;
        SetNeedsRedraw();
    }
}

// A hover that came before the window's first frame, as when the window opens under the pointer.
// Over the tilted table a hover draws and reads back its pick colours, which held the first
// picture up by about a tenth of its time; it is taken once that picture is up, or before any
// other event, which may depend on what the pointer is over.
struct EarlyHover
{
    bool isPending = false;
    int x = 0;
    int y = 0;
};

EarlyHover gEarlyHover;

void TakeEarlyHover()
{
    if (!gEarlyHover.isPending)
        return;
    gEarlyHover.isPending = false;
    HandleMouseHover(gEarlyHover.x, gEarlyHover.y);
}

// Mouse events are handled where and with the buttons they happened: a pass that takes in several
// at once would otherwise give each the pointer's latest place, and a press on a card followed by
// motion would land beside the card.
void HandleMouseMotion(const SDL_MouseMotionEvent& motion)
{
    const Uint8 buttons = motion.state;
    if (buttons & (SDL_BUTTON(SDL_BUTTON_LEFT) | SDL_BUTTON(SDL_BUTTON_MIDDLE) | SDL_BUTTON(SDL_BUTTON_RIGHT))) {
        TakeEarlyHover();
        HandleMouseDrag(motion.x, motion.y);
    } else if (gState->GetLastDrawTime() == 0) {
        gEarlyHover = {true, motion.x, motion.y};
    } else {
        HandleMouseHover(motion.x, motion.y);
    }
}

bool IsPlainButton(int button)
{
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_MIDDLE || button == SDL_BUTTON_RIGHT;
}

// A wheel notch arrives as a press and a release: down is taken on its press, up on its release.
void HandleMouseButtonEvent(const SDL_Event& event, bool pressed)
{
    const int x = event.button.x;
    const int y = event.button.y;
    int button = event.button.button;
    if (IsPlainButton(button))
        HandleMouseButton(event.button, x, y);
    else if (button == (pressed ? SDL_BUTTON_WHEELDOWN : SDL_BUTTON_WHEELUP))
        HandleMouseWheel(event.button, x, y);
    // Flags that follow the keys themselves are cleared by the keys alone.
    if (!pressed && GetScreensLegacyOverrides().followModifierKey == nullptr)
        ClearTableModifiers(*gState);
}

}  // namespace

bool ResizeVideoMode(int width, int height)
{
    width = std::max(width, kSmallestWindowSide);
    height = std::max(height, kSmallestWindowSide);
    ReleaseTextures();
    bool changed = ChangeVideoMode(width, height, 0);
    RegenerateTextures();
    if (changed)
        ResizeWindow(width, height);
    SetNeedsRedraw();
    if (changed)
        SavePreferences();
    return changed;
}

void DispatchEvent(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEMOTION)
        TakeEarlyHover();
    switch (event.type) {
    case SDL_ACTIVEEVENT:
        break;
    case SDL_KEYDOWN:
        HandleKeyPress(event);
        break;
    case SDL_KEYUP:
        HandleKeyRelease(event);
        break;
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event.motion);
        break;
    case SDL_MOUSEBUTTONDOWN:
        HandleMouseButtonEvent(event, true);
        break;
    case SDL_MOUSEBUTTONUP:
        HandleMouseButtonEvent(event, false);
        break;
    case SDL_QUIT:
        QuitProgram();
        break;
    case SDL_VIDEORESIZE:
        ResizeVideoMode(event.resize.w, event.resize.h);
        break;
    case SDL_VIDEOEXPOSE:
        SetNeedsRedraw();
        break;
    case SDL_SYSWMEVENT:
        // Every X event arrives this way; only other programs' clipboard requests concern us.
        PlatformHandleClipboardEvent(event);
        break;
    default:
        std::printf("unused event.type:%d\n", event.type);
        std::fflush(stdout);
        break;
    }
}

bool PumpEvents()
{
    if (gState->GetLastDrawTime() != 0)
        TakeEarlyHover();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        DispatchEvent(event);
    return false;
}
