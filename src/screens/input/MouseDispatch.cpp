// Mouse dispatch: the program-wide work around each button, wheel, hover or drag event that the
// widgets take (ui/Input.h): window moves, table tools, tiled zoom, tooltips, cursor and the card
// viewers.
#include "screens/input/InputDispatch.h"

#include "core/CardChanges.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/Seats.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "screens/tableview/CardViewer.h"
#include "screens/input/CustomCursors.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/ScreenWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TiledCards.h"
#include "screens/deckeditor/TokenSpreadSheet.h"
#include "screens/WindowLayout.h"
#include "table/CardMoves.h"
#include "table/TableDispatch.h"
#include "table/TableView.h"
#include "ui/widgets/InfoBox.h"
#include "ui/Input.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// True while the mouse is over the table view.
bool IsMouseOverTableView()
{
    const TableViewportClass* table = GetWidgets().tableView;
    return table != nullptr && table->GetIsMouseOver();
}

// A left release ends the row press of every deck list, and of the library, the card pool and the
// tokens lists when it happens over them.
void ClearRowPressOnRelease()
{
    if (!gState->GetIsPluginLoaded())
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    for (SpreadSheetClass* list :
         {static_cast<SpreadSheetClass*>(editor.libraryList), static_cast<SpreadSheetClass*>(editor.cardPoolList),
          static_cast<SpreadSheetClass*>(GetWidgets().tokenList)})
        if (list != nullptr && list->GetIsMouseOver())
            list->ClearRowPress();
    for (DeckListSpreadSheetClass* list : editor.deckLists)
        if (list != nullptr)
            list->ClearRowPress();
}

// The deck-zone list of the selected deck zone; null when that is no valid deck zone.
DeckListSpreadSheetClass* SelectedDeckList()
{
    const int zone = gState->GetSelectedSuperZone();
    const PluginClass* plugin = gState->GetPlugin();
    if (zone < 0 || zone >= DeckEditorWidgets::kMaxDeckZones || plugin == nullptr || zone >= plugin->GetNumDeckZones())
        return nullptr;
    return EditorWidgets().deckLists[zone];
}

// The mouse lies more than one list line from where list's row was pressed.
bool IsBeyondRowPress(const SpreadSheetClass& list, int x, int y)
{
    const int reach = gState->GetSpreadSheetLineHeight();
    return std::abs(x - list.GetPressX()) > reach || std::abs(y - list.GetPressY()) > reach;
}

void ClearSelectionAndHover(SpreadSheetClass* list)
{
    if (list == nullptr)
        return;
    list->SetSelectedIndex(-1);
    list->ClearHoveredCell();
}

// Carries count copies of the card of list's selected row from source, each a card of its own.
void CarrySelectedRow(DeckListSpreadSheetClass& list, int source)
{
    const int line = list.GetSelectedRowIndex();
    int count = 0;
    int card = -1;
    if (line >= 0)
        list.GetRowCountAndCard(list.GetShownRow(line), count, card);
    if (count <= 0)
        return;
    gState->GetSelectedItems().Clear();
    PickUpNewCard(card, source);
    ItemRecordClass& carried = gState->GetSelectedItems();
    if (carried.GetNumEntries() == 0)
        return;
    if (source == kDeckListOwner)
        list.RemoveCardRow(card);
    SetCarriedCardCount(count);
}

}  // namespace

void SetCarriedCardCount(int count)
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    if (carried.GetNumEntries() == 0)
        return;
    GameClass& game = gState->GetGame();
    const ItemClass first = carried.At(0);
    while (carried.GetNumEntries() < count) {
        ItemClass copy = first;
        copy.SetGameId(game.MakeNewCardId(first.GetOwnerId()));
        gState->SetPickUpPosition(carried.GetNumEntries(), -1);
        carried.Add(copy);
    }
    while (carried.GetNumEntries() > std::max(count, 1))
        carried.RemoveAt(carried.GetNumEntries() - 1);
}

namespace {

// Dragging a pressed row out of the deck editor's lists or the tokens list puts its card on the
// mouse: a new card of the library or tokens row, or the count of the deck list's or card pool's
// selected row. The first list with a pressed row decides; nothing is picked up within one line of
// the press.
void DragCardOutOfLists(int x, int y)
{
    const StateWidgets& widgets = GetWidgets();
    if ((widgets.joinByIpWindow != nullptr && widgets.joinByIpWindow->IsVisible()) ||
        (widgets.gameHostingWindow != nullptr && widgets.gameHostingWindow->IsVisible()))
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    const bool isCarrying = GetNumSelectedItems(*gState) > 0;
    LibrarySpreadSheetClass* library = editor.libraryList;
    if (library != nullptr && library->GetIsRowPressed() && library->GetHoveredCell() != -1) {
        if (isCarrying || !IsBeyondRowPress(*library, x, y) || library->GetNumColumns() <= 0)
            return;
        const int shown = library->GetHoveredCell() / library->GetNumColumns() - 1;
        PickUpNewCard(library->GetShownCard(shown), kLibraryListOwner);
        return;
    }
    TokenSpreadSheetClass* tokens = GetWidgets().tokenList;
    if (tokens != nullptr && tokens->GetIsRowPressed() && tokens->GetHoveredCell() != -1) {
        if (isCarrying || !IsBeyondRowPress(*tokens, x, y) || tokens->GetNumColumns() <= 0)
            return;
        const int shown = tokens->GetHoveredCell() / tokens->GetNumColumns() - 1;
        PickUpNewCard(tokens->GetShownCard(shown), kTokensOwner);
        return;
    }
    DeckListSpreadSheetClass* deckList = gState->GetCurrentScreen() == kDeckEditorView ? SelectedDeckList() : nullptr;
    if (deckList != nullptr && deckList->GetIsRowPressed()) {
        if (!isCarrying && IsBeyondRowPress(*deckList, x, y)) {
            CarrySelectedRow(*deckList, kDeckListOwner);
            ClearSelectionAndHover(library);
            for (DeckListSpreadSheetClass* list : editor.deckLists)
                ClearSelectionAndHover(list);
            SetNeedsRedraw();
        }
        RefreshDeckEditorState();
        return;
    }
    DeckListSpreadSheetClass* pool = editor.cardPoolList;
    if (pool != nullptr && pool->GetIsRowPressed() && !isCarrying && IsBeyondRowPress(*pool, x, y)) {
        CarrySelectedRow(*pool, kCardPoolListOwner);
        for (DeckListSpreadSheetClass* list : editor.deckLists)
            ClearSelectionAndHover(list);
        ClearSelectionAndHover(library);
        ClearSelectionAndHover(pool);
        SetNeedsRedraw();
    }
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

// window is one of the reveal windows.
bool IsRevealWindow(const ObjectClass* window)
{
    if (window == nullptr)
        return false;
    for (const RevealWindowWidgets& reveal : GetWidgets().revealWindows) {
        if (reveal.window == window)
            return true;
    }
    return false;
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
    if (GetWidgets().tableView == nullptr)
        return false;
    const bool toolDrag = IsTableToolDragActive();
    if (mode == 1 && IsMouseOverTableView() && toolDrag) {
        table.zoomFactor =
            ClampByPercent(static_cast<float>(y - drag.toolStartY) / 100.0f + drag.toolStartZoom, 50, 0.5f, 700, 7.0f);
        ShowZoomLabelPercent(WholePercent(table.zoomFactor));
        SetNeedsRedraw();
    }
    if (mode == 2 && IsMouseOverTableView() && toolDrag) {
        gState->SetScaleFactor(ClampByPercent(static_cast<float>(y - drag.toolStartY) / 100.0f + drag.toolStartScale,
                                              20, 0.2f, 300, 3.0f));
        RefreshScaleLabel();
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
        RefreshTiltLabel();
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
    if (GetNumSelectedItems(*gState) <= 0) {
        SetCustomCursor(0);
    } else {
        bool shared = false;
        SetCustomCursor(ZoneButtonUnderMouse(shared) != 0 ? 1 : 2);
    }
}

}  // namespace

void HandleMouseButton(const SDL_MouseButtonEvent& incoming, int x, int sdlY)
{
    SDL_MouseButtonEvent event = incoming;
    if (!BeginMouseButton(event, x, sdlY))
        return;
    const int y = gState->GetInputState().mouseY;
    const bool isPress = event.type == SDL_MOUSEBUTTONDOWN;
    if (isPress)
        ClearCardPoolModeGuard();

    if (!isPress) {
        const int moving = RevealMovingIndex();
        if (moving >= 0) {
            ToggleRevealWindowDrag(moving);
            return;
        }
        if (event.button == SDL_BUTTON_LEFT) {
            ClearRowPressOnRelease();
            // The tiled zoom drag that a press on the card preview began ends with its release.
            EndTiledZoomDrag();
        }
    }
    RouteMouseButton(event, x, y);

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
    RouteMouseWheel(event, x, y);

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
    StateWidgets& widgets = GetWidgets();
    InputState& input = gState->GetInputState();
    ViewportClass* root = widgets.mainWindow;

    if (!BeginMouseHover(x, sdlY))
        return;
    const int y = input.mouseY;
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
    const bool tiledHover = IsTiledZoomHover();
    if (drag.tableToolMode != 0 || tiledHover || drag.armedCardFunctionKind != kChangeNone ||
        (input.isBackQuoteView && input.backQuoteCard >= 0) || gState->GetTableHoverText()[0] != '\0') {
        if (std::abs(x - input.lastMotionX) > 2 || std::abs(y - input.lastMotionY) > 2)
            SetNeedsRedraw();
    }
    input.lastMotionX = x;
    input.lastMotionY = y;

    if (widgets.logInputInfoBox != nullptr)
        widgets.logInputInfoBox->SetIsVisible(false);

    RouteMouseHover(x, y);

    if (gState->GetIsTiledView()) {
        const int index = TiledCardIndexAtMouse();
        if (index != input.tiledCardUnderMouse) {
            input.tiledCardUnderMouse = index;
            SetNeedsRedraw();
        }
        if (index != -1)
            ShowCardPreview(gState->GetTiledCards()[static_cast<size_t>(index)]);
    }

    if (!IsMouseOverTableView() && !IsMouseOverZoneViews())
        gState->SetTableHoverText("");
    if (gState->GetCurrentScreen() == kGameTableView)
        UntoggleSeatZoneButtons();
    if (!IsUsingCursorImage() && GetNumSelectedItems(*gState) <= 0)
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
    StateWidgets& widgets = GetWidgets();
    InputState& input = gState->GetInputState();
    DragState& drag = gState->GetDragState();
    RevealState& reveal = gState->GetRevealState();
    input.isDragInProgress = true;
    const int y = gState->GetScreenHeight() - sdlY;

    // The message box and a window move take the drag before the position is stored.
    if (ViewportClass* box = ShownMessageBoxWindow()) {
        box->OnMouseDrag(x, y);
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
    if (GetNumSelectedItems(*gState) > 0 && (x != input.mouseX || y != input.mouseY))
        redraw = true;

    StoreMousePosition(x, sdlY);
    if (x < 1 || y < 1) {
        if (redraw)
            SetNeedsRedraw();
        return;
    }
    ObjectClass* target = FindMouseDragTarget(x, y);
    if (IsRevealWindow(target))
        ClearTableAndZoneMouseOver();
    RouteMouseDrag(target, x, y);

    if (!ApplyTableToolDrag(x, y) && !ApplyTiledZoomDrag(y))
        DragCardOutOfLists(x, y);
    if (redraw)
        SetNeedsRedraw();
    UpdateCardViewerVisibility();
    UpdateDragCursor();
}
