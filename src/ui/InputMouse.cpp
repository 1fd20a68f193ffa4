// Mouse dispatch: which top-level window takes a button, wheel, hover or drag event, and the
// program-wide work around it (window moves, table tools, tiled zoom, tooltips, cursor).
#include "ui/Input.h"

#include "core/CardChanges.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "ui/InfoBox.h"
#include "ui/InputServices.h"
#include "ui/MenuPopRecord.h"
#include "ui/MessageBox.h"
#include "ui/Redraw.h"
#include "ui/UiHooks.h"
#include "ui/Viewport.h"

#include <cmath>
#include <cstdlib>

namespace {

// The floating windows hit by one event.
struct FloatingHits
{
    bool rootOnly = false;  // the root exists and nothing was hit
    int reveal = -1;
    bool editNotes = false;
    bool fileBrowser = false;
    bool gameHosting = false;
    bool joinByIp = false;
};

FloatingHits HitTest(int x, int y)
{
    FloatingHits hits;
    hits.rootOnly =
        HitTestFloatingWindows(x, y, hits.reveal, hits.editNotes, hits.fileBrowser, hits.gameHosting, hits.joinByIp);
    return hits;
}

ViewportClass* MessageBoxWindow()
{
    return gState->GetWidgets().messageBox.window;
}

bool IsMessageBoxShown()
{
    return GetIsMessageBoxVisible() && MessageBoxWindow() != nullptr;
}

// The main menu is unfolded.
bool IsMainMenuOpen()
{
    const ObjectClass* menu = gState->GetWidgets().mainMenu;
    return menu != nullptr && menu->GetIsOpen();
}

// The one top-level window an event goes to, the first that applies: the root when rootCondition
// holds or the main menu is open, then Edit Notes, the file browser, the Game Hosting Menu, Join a
// Game by IP and the hit reveal window; null when none.
ObjectClass* RouteTarget(const FloatingHits& hits, bool rootCondition)
{
    StateWidgets& widgets = gState->GetWidgets();
    if (rootCondition)
        return widgets.mainWindow;
    if (IsMainMenuOpen())
        return widgets.mainWindow;
    if (hits.editNotes)
        return widgets.editNotesWindow;
    if (hits.fileBrowser)
        return widgets.fileBrowser.window;
    if (hits.gameHosting)
        return widgets.gameHostingWindow;
    if (hits.joinByIp)
        return widgets.joinByIpWindow;
    if (hits.reveal >= 0)
        return widgets.revealWindows[hits.reveal].window;
    return nullptr;
}

bool IsPopupShowing()
{
    return gState->GetInputState().isPopupShowing;
}

// The pop-up menu named as the open one exists and is open.
bool IsOpenPopupOpen()
{
    const MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr)
        return false;
    const MenuPopClass* popup = menus->GetPopup(menus->GetOpenIndex());
    return popup != nullptr && popup->GetIsOpen();
}

// The reveal window being moved by its title box; -1 none.
int RevealMovingIndex()
{
    for (int i = 0; i < StateClass::kNumRevealWindows; ++i) {
        if (gState->GetIsMouseButtonDown(i))
            return i;
    }
    return -1;
}

// Moves window to the mouse less the grab offset; true when that changed its position.
bool MoveWindowToMouse(ObjectClass* window, int x, int y, int grabX, int grabY)
{
    if (window == nullptr)
        return false;
    const int newX = x - grabX;
    const int newY = y - grabY;
    if (newX == window->GetX() && newY == window->GetY())
        return false;
    window->SetX(newX);
    window->SetY(newY);
    return true;
}

// The end of every window move on a button release.
void EndWindowMoves()
{
    DragState& drag = gState->GetDragState();
    if (drag.isEditNotesMoving)
        ToggleEditNotesMove();
    if (drag.isFileBrowserMoving)
        ToggleFileBrowserMove();
    InputState& input = gState->GetInputState();
    if (input.isDragInProgress) {
        input.isDragInProgress = false;
        SetNeedsRedraw();
    }
}

bool IsUsingCursorImage()
{
    return gState->GetDisplaySettings().isUsingCursorImage;
}

// The whole percent of a factor: value x 100 + 0.5, truncated.
int WholePercent(float value)
{
    return static_cast<int>(value * 100.0f + 0.5f);
}

// value, or low or high when its whole percent lies below lowPercent or above highPercent.
float ClampByPercent(float value, int lowPercent, float low, int highPercent, float high)
{
    const int percent = WholePercent(value);
    if (percent < lowPercent)
        return low;
    if (percent > highPercent)
        return high;
    return value;
}

// The table tool modes of a drag, each recomputed from the values when the drag began. Returns
// true when a pan or a tilt was applied, after which the tiled zoom and the list drags are skipped.
bool ApplyTableToolDrag(int x, int y)
{
    DragState& drag = gState->GetDragState();
    TableSettings& table = gState->GetTableSettings();
    const int mode = drag.tableToolMode;
    if (gState->GetWidgets().tableView == nullptr)
        return false;
    const bool toolDrag = IsTableToolDragActive();
    if (mode == 1 && IsMouseOverTableView() && toolDrag) {
        table.zoomFactor =
            ClampByPercent(static_cast<float>(y - drag.toolStartY) / 100.0f + drag.toolStartZoom, 50, 0.5f, 700, 7.0f);
        gUiHooks.ShowZoomLabelPercent(WholePercent(table.zoomFactor));
        SetNeedsRedraw();
    }
    if (mode == 2 && IsMouseOverTableView() && toolDrag) {
        gState->SetScaleFactor(ClampByPercent(static_cast<float>(y - drag.toolStartY) / 100.0f + drag.toolStartScale,
                                              20, 0.2f, 300, 3.0f));
        gUiHooks.RefreshScaleLabel();
        SetNeedsRedraw();
    }
    if (mode == 3 && toolDrag) {
        auto clampPan = [](float value) { return value < -0.99f ? -0.99f : (value > 0.99f ? 0.99f : value); };
        table.panX = clampPan(static_cast<float>(x - drag.toolStartX) / 200.0f + drag.panStartX);
        table.panY = clampPan(static_cast<float>(y - drag.toolStartY) / 200.0f + drag.panStartY);
        SetNeedsRedraw();
        return true;
    }
    if (mode == 4) {
        float angle = static_cast<float>(y - drag.toolStartY) + drag.toolStartAngle;
        const int whole = static_cast<int>(angle);
        if (whole < 0)
            angle = 0.0f;
        else if (whole > 80)
            angle = 80.0f;
        table.angle = angle;
        gUiHooks.RefreshTiltLabel();
        SetNeedsRedraw();
        return true;
    }
    return false;
}

// The deck editor's tiled zoom drag; true when it applied.
bool ApplyTiledZoomDrag(int y)
{
    DragState& drag = gState->GetDragState();
    if (!drag.isTiledZoomDrag || drag.tiledZoomStartY < 0)
        return false;
    const float value = ClampByPercent(static_cast<float>(y - drag.tiledZoomStartY) / 100.0f + drag.tiledZoomStart, 30,
                                       0.3f, 700, 7.0f);
    if (std::fabs(value - drag.tiledZoom) > 0.0001f)
        SetNeedsRedraw();
    drag.tiledZoom = value;
    return true;
}

void UpdateDragCursor()
{
    if (IsUsingCursorImage())
        return;
    if (gState->GetNumSelectedItems() <= 0)
        SetCustomCursor(0);
    else
        SetCustomCursor(ZoneButtonUnderMouse() ? 1 : 2);
}

}  // namespace

void HandleMouseButton(const SDL_MouseButtonEvent& incoming, int x, int sdlY)
{
    SDL_MouseButtonEvent event = incoming;
    StateWidgets& widgets = gState->GetWidgets();
    InputState& input = gState->GetInputState();
    ViewportClass* root = widgets.mainWindow;
    const bool isPress = event.type == SDL_MOUSEBUTTONDOWN;
    int y = 0;

    // Ctrl + left acts as the right button in one-button mode; the event is then taken anew.
    for (;;) {
        StoreMousePosition(x, sdlY);
        y = input.mouseY;
        gState->SetIsMouseDown(root != nullptr && root->GetIsOpen());

        // The message box alone takes the left button while it shows.
        if (HandleMessageBoxMouseButton(event, x, y))
            return;
        if (gState->GetDisplaySettings().isUsingOneMouseButton && event.button == SDL_BUTTON_LEFT &&
            gState->GetIsControlDown()) {
            event.button = SDL_BUTTON_RIGHT;
            continue;
        }
        break;
    }

    if (!isPress) {
        const int moving = RevealMovingIndex();
        if (moving >= 0) {
            ToggleRevealWindowDrag(moving);
            return;
        }
        EndWindowMoves();
    }

    if (isPress)
        input.pressCount = 0;
    if (isPress || event.button == SDL_BUTTON_LEFT)
        input.isPopupShowing = false;
    input.isLeftPressWhileListOpen = isPress && event.button == SDL_BUTTON_LEFT && gState->GetIsMouseDown();

    if (!isPress && event.button == SDL_BUTTON_LEFT)
        ClearRowPressOnRelease();

    const FloatingHits hits = HitTest(x, y);
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    const bool rootCondition = hits.rootOnly && !IsPopupShowing() && menus != nullptr && !IsOpenPopupOpen();
    if (ObjectClass* target = RouteTarget(hits, rootCondition))
        target->OnMouseButton(event, x, y);

    // A callback may have rebuilt the pop-up menus: read the list again after each one.
    menus = gState->GetPopupMenus();
    if (root != nullptr && menus != nullptr && input.pressCount == 0)
        menus->OnMouseButton(event, x, y);
    menus = gState->GetPopupMenus();
    if (menus != nullptr && event.button == SDL_BUTTON_RIGHT && !IsPopupShowing())
        menus->CloseAll();

    TableButtonFollowUp(event, x, y);
    RefreshGameViewLayout();
    UpdateCardViewerVisibility();

    if (!IsUsingCursorImage() && !isPress && event.button == SDL_BUTTON_LEFT) {
        SetCustomCursor(0);
        SetNeedsRedraw();
    }
}

void HandleMouseWheel(const SDL_MouseButtonEvent& event, int x, int sdlY)
{
    StoreMousePosition(x, sdlY);
    const int y = gState->GetInputState().mouseY;
    if (event.button == SDL_BUTTON_WHEELDOWN)
        gState->GetInputState().isPopupShowing = false;

    const FloatingHits hits = HitTest(x, y);
    if (ObjectClass* target = RouteTarget(hits, hits.rootOnly))
        target->OnMouseWheel(event, x, y);

    if (gState->GetCurrentScreen() == kDeckEditorView && gState->GetIsTiledView()) {
        DragState& drag = gState->GetDragState();
        if (event.button == SDL_BUTTON_WHEELDOWN)
            drag.tiledZoom = drag.tiledZoom - 0.06f < 0.3f ? 0.3f : drag.tiledZoom - 0.06f;
        else
            drag.tiledZoom = drag.tiledZoom + 0.06f > 6.0f ? 6.0f : drag.tiledZoom + 0.06f;
        SetNeedsRedraw();
    }
}

void HandleMouseHover(int x, int sdlY)
{
    StateWidgets& widgets = gState->GetWidgets();
    InputState& input = gState->GetInputState();
    ViewportClass* root = widgets.mainWindow;

    if (gState->GetToolTipText()[0] != '\0' && root != nullptr) {
        root->ClearMouseOver();
        SetNeedsRedraw();
    }
    StoreMousePosition(x, sdlY);
    const int y = input.mouseY;

    if (IsMessageBoxShown()) {
        MessageBoxWindow()->OnMouseMotion(x, y);
        return;
    }
    ClearZoneViewHoverHighlights();

    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    if (!(x > 0 && y > 0 && x + 1 < width && y < height)) {
        if (gState->GetToolTipText()[0] != '\0') {
            gState->SetToolTipText("");
            SetNeedsRedraw();
        }
        return;
    }

    const DragState& drag = gState->GetDragState();
    const bool mainMenuOpen = IsMainMenuOpen();
    const ObjectClass* tiledView = widgets.tiledCardView;
    const bool tiledHover = gState->GetCurrentScreen() == kDeckEditorView && tiledView != nullptr &&
                            tiledView->GetIsMouseOver() && gState->GetIsTiledView() && !mainMenuOpen;
    if (drag.tableToolMode != 0 || tiledHover || drag.armedCardFunctionKind != kChangeNone ||
        (input.isBackQuoteView && input.backQuoteCard >= 0) || gState->GetTableHoverText()[0] != '\0') {
        if (std::abs(x - input.lastMotionX) > 2 || std::abs(y - input.lastMotionY) > 2)
            SetNeedsRedraw();
    }
    input.lastMotionX = x;
    input.lastMotionY = y;

    if (widgets.logInputInfoBox != nullptr)
        widgets.logInputInfoBox->SetIsVisible(false);

    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (input.isPopupShowing && (menus == nullptr || !menus->IsAnyOpen()))
        input.isPopupShowing = false;

    const FloatingHits hits = HitTest(x, y);
    if ((hits.rootOnly && !input.isPopupShowing) || mainMenuOpen) {
        if (root != nullptr)
            root->OnMouseMotion(x, y);
    } else if (ObjectClass* window = RouteTarget(hits, false)) {
        if (hits.reveal >= 0 && !hits.editNotes && !hits.fileBrowser && !hits.gameHosting && !hits.joinByIp &&
            input.isTabPreview) {
            input.isTabPreview = false;
            SetNeedsRedraw();
        }
        if (root != nullptr)
            root->ClearMouseOver();
        window->OnMouseMotion(x, y);
    }

    if (input.isPopupShowing && menus != nullptr)
        menus->OnMouseMotion(x, y);

    if (gState->GetIsTiledView()) {
        const int index = TiledCardIndexAtMouse();
        if (index != input.tiledCardUnderMouse) {
            input.tiledCardUnderMouse = index;
            SetNeedsRedraw();
        }
        if (index != -1)
            ShowCardPreview(index);
    }

    if (!IsMouseOverTableView() && !IsMouseOverZoneViews())
        gState->SetTableHoverText("");
    if (gState->GetCurrentScreen() == kGameTableView)
        UntoggleSeatZoneButtons();
    if (!IsUsingCursorImage() && gState->GetNumSelectedItems() <= 0)
        SetCustomCursor(0);
    UpdateCardViewerVisibility();

    if (gState->GetIsToolTipsVisible() && (root == nullptr || !root->HasHelpTextAndMouseOver())) {
        gState->SetToolTipText("");
        gState->SetToolTipTime(0);
        gState->SetToolTipShownTime(0);
    }
}

void HandleMouseDrag(int x, int sdlY)
{
    StateWidgets& widgets = gState->GetWidgets();
    InputState& input = gState->GetInputState();
    DragState& drag = gState->GetDragState();
    RevealState& reveal = gState->GetRevealState();
    input.isDragInProgress = true;
    const int y = gState->GetScreenHeight() - sdlY;

    // The message box and a window move take the drag before the position is stored.
    if (IsMessageBoxShown()) {
        MessageBoxWindow()->OnMouseDrag(x, y);
        return;
    }

    const int moving = RevealMovingIndex();
    if (moving >= 0) {
        if (MoveWindowToMouse(widgets.revealWindows[moving].window, x, y, reveal.grabOffsetX[moving],
                              reveal.grabOffsetY[moving]))
            SetNeedsRedraw();
        return;
    }
    bool redraw = false;
    if (drag.isEditNotesMoving)
        redraw |= MoveWindowToMouse(widgets.editNotesWindow, x, y, drag.editNotesGrabX, drag.editNotesGrabY);
    if (drag.isFileBrowserMoving)
        redraw |= MoveWindowToMouse(widgets.fileBrowser.window, x, y, drag.fileBrowserGrabX, drag.fileBrowserGrabY);
    if (gState->GetNumSelectedItems() > 0 && (x != input.mouseX || y != input.mouseY))
        redraw = true;

    StoreMousePosition(x, sdlY);
    if (x < 1 || y < 1) {
        if (redraw)
            SetNeedsRedraw();
        return;
    }
    const FloatingHits hits = HitTest(x, y);
    ObjectClass* target = RouteTarget(hits, hits.rootOnly && !input.isPopupShowing);
    if (target != nullptr && hits.reveal >= 0 && target == widgets.revealWindows[hits.reveal].window)
        ClearTableAndZoneMouseOver();
    if (target != nullptr)
        target->OnMouseDrag(x, y);
    if (MenuPopRecordClass* menus = gState->GetPopupMenus())
        menus->OnMouseDrag(x, y);

    // Least form: cards are dragged out of the card lists here once the lists exist; until then a drag that
    // is neither a table tool nor the tiled zoom does nothing more.
    if (!ApplyTableToolDrag(x, y))
        ApplyTiledZoomDrag(y);
    if (redraw)
        SetNeedsRedraw();
    UpdateCardViewerVisibility();
    UpdateDragCursor();
}
