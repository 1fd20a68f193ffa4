// The main window's layout rules: column widths, rows of canned buttons, zone tabs and function
// buttons, the heights of the centre column's panels and the turn and phase controls.
#include "screens/StateWidgets.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/WindowLayout.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/Overlays.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/ScreenWidgets.h"
#include "screens/lobby/ServerView.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/TiledCards.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/images/ImageRef.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// Zone tab rows and function button rows are this high.
constexpr int kTabHeight = 15;
constexpr int kCannedButtons = StateWidgets::kNumCannedMessageButtons;

GamePanelWidgets& Panels()
{
    return GetWidgets().panels;
}

// The log's line height (R).
int LogLineHeight()
{
    const TextFieldClass* log = ScreenWidgets().gameLogField;
    return log != nullptr ? log->GetLineHeight() : PanelLineHeight() + 1;
}

// The whole number of log lines nearest to the game log's height, halves up.
int WholeLogLines()
{
    const TextFieldClass* log = ScreenWidgets().gameLogField;
    const int height = log != nullptr ? log->GetHeight() : 0;
    return static_cast<int>(std::floor(static_cast<double>(height - 2) / LogLineHeight() + 0.5));
}

int ChatHeightForLines(int lines)
{
    return lines * LogLineHeight() + 3 * PanelLineHeight() + 2;
}

// The most whole log lines that a chat panel of height holds; below 1 when not one fits.
int LogLinesWithin(int height)
{
    const int room = height - ChatHeightForLines(0);
    return room >= 0 ? room / LogLineHeight() : -1;
}

// An open right area narrower than its row of page tabs is laid out as wide as the row, so that
// no caption is cut; its own width, which the settings keep, stays the one the user gave it.
void WidenRightAreaToItsTabs()
{
    GamePanelWidgets& panels = Panels();
    ViewportClass* area = panels.rightArea;
    if (area->GetWidth() <= 0) {
        panels.rightAreaWidened = 0;
        return;
    }
    const int own = area->GetWidth() - panels.rightAreaWidened;
    int row = 0;
    for (const TabClass* tab : panels.rightTabs)
        if (tab != nullptr && tab->GetIsVisibleFlag())
            row = std::max(row, tab->GetRight());
    const int width = std::max(own, row);
    const int change = width - area->GetWidth();
    if (change != 0) {
        area->SetWidth(width);
        area->LayoutChildren(change, 0, 0);
    }
    panels.rightAreaWidened = width - own;
}

// The right area follows the view's right edge; the centre takes what the columns leave.
void LayoutColumns()
{
    GamePanelWidgets& panels = Panels();
    const ObjectClass* view = ScreenWidgets().gameWindow;
    if (view == nullptr || panels.leftColumn == nullptr || panels.centreArea == nullptr || panels.rightArea == nullptr)
        return;
    WidenRightAreaToItsTabs();
    panels.rightArea->SetX(view->GetWidth() - panels.rightArea->GetWidth());
    panels.centreArea->SetX(panels.leftColumn->GetRight() + 4);
    const int centreWidth = panels.rightArea->GetX() - 4 - panels.centreArea->GetX();
    const int change = centreWidth - panels.centreArea->GetWidth();
    if (change != 0) {
        panels.centreArea->SetWidth(centreWidth);
        panels.centreArea->LayoutChildren(change, 0, 0);
    }
}

// The panel sizes become the settings, once the user has moved a resize bar: until then the
// settings read at start-up stay as they were, whatever the whole-line fitting made of them.
void StoreGameViewPanelSizes()
{
    if (!gState->GetProgramState().isPanelLayoutChanged)
        return;
    const GamePanelWidgets& panels = Panels();
    DisplaySettings& display = gState->GetDisplaySettings();
    if (panels.leftColumn != nullptr)
        display.cardWidth = panels.leftColumn->GetWidth();
    if (panels.cardPreviewPane != nullptr)
        display.cardHeight = panels.cardPreviewPane->GetHeight() + panels.previewLentToStats;
    if (panels.rightArea != nullptr && panels.rightArea->GetWidth() > 0)
        display.zoneListWidth = RightAreaOwnWidth();
    if (panels.zoneTabsPane != nullptr && panels.zoneTabsPane->GetHeight() > 0)
        display.zoneHeight = panels.zoneTabsPane->GetHeight();
    if (panels.chatPanel != nullptr && panels.chatPanel->GetHeight() > 0)
        display.logHeight = panels.chatPanel->GetHeight();
}

void LayoutCannedButtons()
{
    const ObjectClass* panel = Panels().chatPanel;
    ButtonCannedMessageClass* const* buttons = ScreenWidgets().cannedMessageButtons;
    const int x0 = buttons[0]->GetX();
    const int width = panel->GetWidth();
    const int c = (width - x0) / kCannedButtons;
    for (int i = 1; i < kCannedButtons; ++i) {
        buttons[i - 1]->SetX(x0 + (i - 1) * (c + 1));
        buttons[i - 1]->SetWidth(c);
    }
    buttons[kCannedButtons - 1]->SetX(x0 + 19 * c + 19);
    buttons[kCannedButtons - 1]->SetWidth(width - 20 - 19 * c - x0);
}

// The shared-zone tabs, then the block of player selector, arrows and game-zone tabs, in rows of
// 15 from the top of the zone tabs panel; the zone viewer takes the height below them.
void LayoutZoneTabRows()
{
    const ViewportClass* pane = Panels().zoneTabsPane;
    const PluginClass& plugin = *gState->GetPlugin();
    if (pane == nullptr || (plugin.GetNumGameZones() <= 0 && plugin.GetNumSharedZones() <= 0))
        return;
    const ZoneViewerControls& controls = ScreenWidgets().tableArea.viewers[0];
    const int width = pane->GetWidth();
    const int height = pane->GetHeight();
    int x = 2;
    int rows = 1;
    bool firstInRow = true;
    for (TabClass* tab : controls.sharedZoneTabs) {
        if (tab == nullptr || !tab->GetIsVisibleFlag())
            continue;
        if (!firstInRow && x + tab->GetWidth() + 1 > width) {
            ++rows;
            x = 2;
        }
        tab->SetX(x);
        tab->SetY(height - kTabHeight * rows);
        x += tab->GetWidth() + 1;
        firstInRow = false;
    }
    std::vector<ObjectClass*> block;
    std::vector<int> gaps;
    if (controls.playerSelector != nullptr) {
        block.push_back(controls.playerSelector);
        gaps.push_back(8);
    }
    for (int i = 0; i < 2; ++i)
        if (controls.arrowButtons[i] != nullptr) {
            block.push_back(controls.arrowButtons[i]);
            gaps.push_back(i == 0 ? 3 : 2);
        }
    for (TabClass* tab : controls.gameZoneTabs)
        if (tab != nullptr && tab->GetIsVisibleFlag()) {
            block.push_back(tab);
            gaps.push_back(1);
        }
    int blockWidth = 16;
    for (const ObjectClass* widget : block)
        blockWidth += widget->GetWidth() + 1;
    if (!block.empty() && !firstInRow && x + blockWidth > width) {
        ++rows;
        x = 2;
    }
    for (size_t i = 0; i < block.size(); ++i) {
        if (i > 0)
            x += gaps[i];
        block[i]->SetX(x);
        block[i]->SetY(height - kTabHeight * rows);
        x += block[i]->GetWidth();
    }
    // The viewer and the box are placed as well as sized: a panel squeezed to nothing and grown
    // again leaves them where the squeeze moved them.
    if (controls.tabRowsBox != nullptr) {
        controls.tabRowsBox->SetY(height - kTabHeight * rows);
        controls.tabRowsBox->SetHeight(kTabHeight * rows);
    }
    if (ObjectClass* viewer = ScreenWidgets().zoneViewerWidget) {
        viewer->SetY(12);
        viewer->SetHeight(height - kTabHeight * rows - 12);
    }
}

// The function buttons in rows over the table's bottom, the first row highest; the table view
// stands on them.
void LayoutFunctionButtons()
{
    const ViewportClass* area = Panels().tableAreaPane;
    TableAreaWidgets& table = ScreenWidgets().tableArea;
    if (area == nullptr)
        return;
    const int width = area->GetWidth();
    const int count = std::clamp(table.numFunctionButtons, 0, TableAreaWidgets::kMaxFunctionButtons);
    std::vector<int> rowOf(static_cast<size_t>(count), 0);
    int rows = 0;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        ButtonClass* button = table.functionButtons[i];
        if (button == nullptr)
            continue;
        if (rows == 0 || (x > 0 && x + button->GetWidth() > width)) {
            ++rows;
            x = 0;
        }
        button->SetX(x);
        rowOf[static_cast<size_t>(i)] = rows;
        x += button->GetWidth() + 1;
    }
    for (int i = 0; i < count; ++i)
        if (ButtonClass* button = table.functionButtons[i])
            button->SetY(kTabHeight * (rows - rowOf[static_cast<size_t>(i)]));
    if (ObjectClass* view = ScreenWidgets().tableViewWidget) {
        view->SetY(kTabHeight * rows);
        view->SetHeight(area->GetHeight() - kTabHeight * rows - (gState->GetIsTableControlsVisible() ? kTabHeight : 0));
    }
    if (table.functionBar != nullptr)
        table.functionBar->SetHeight(kTabHeight * rows);
}

// The card preview takes back the rows it lent the stats area.
void TakeBackPreviewRows()
{
    GamePanelWidgets& panels = Panels();
    if (panels.cardPreviewPane == nullptr || panels.statsArea == nullptr || panels.previewLentToStats <= 0)
        return;
    MoveStackedEdge(*panels.cardPreviewPane, panels.statsArea,
                    -std::min(panels.previewLentToStats, panels.statsArea->GetHeight()));
    panels.previewLentToStats = 0;
}

// The lowest edge of the turn and phase controls in the stats area (0 its bottom).
int LowestTurnAndPhaseControl()
{
    const StateWidgets& widgets = ScreenWidgets();
    const GamePanelWidgets& panels = widgets.panels;
    int lowest = INT_MAX;
    auto take = [&](const ObjectClass* widget) {
        if (widget != nullptr && widget->GetIsVisibleFlag())
            lowest = std::min(lowest, widget->GetY());
    };
    for (const ButtonClass* button : panels.turnButtons)
        take(button);
    for (const ButtonClass* button : panels.phaseStepButtons)
        take(button);
    for (const ButtonClass* button : widgets.phaseButtons)
        take(button);
    return lowest;
}

// Where the seat panels in use and the turn and phase controls under them reach below the stats
// area, the card preview over it lends it those rows, as far as it has them.
void LendPreviewRowsToControls()
{
    GamePanelWidgets& panels = Panels();
    const int lowest = LowestTurnAndPhaseControl();
    if (panels.cardPreviewPane == nullptr || panels.statsArea == nullptr || lowest == INT_MAX)
        return;
    constexpr int kBottomMargin = 2;
    const int lend = std::min(kBottomMargin - lowest, panels.cardPreviewPane->GetHeight());
    if (lend <= 0)
        return;
    MoveStackedEdge(*panels.cardPreviewPane, panels.statsArea, lend);
    panels.previewLentToStats += lend;
}

// The phase buttons in rows from x 5 at y top, each next row step lower, within width: each button
// share wide while every caption fits its share; else each as wide as its caption, with what its
// row leaves shared among them, and a button that would reach past width starts the next row.
// Returns the first button of the lowest row; null for no buttons.
ButtonClass* LayOutPhaseButtonRows(const std::vector<ButtonClass*>& buttons, int width, int share, int top, int step)
{
    std::vector<int> fitted;
    for (ButtonClass* button : buttons) {
        button->FitWidthToText();
        fitted.push_back(button->GetWidth());
    }
    const bool shared = std::all_of(fitted.begin(), fitted.end(), [share](int w) { return w <= share; });
    ButtonClass* lowest = nullptr;
    int y = top;
    for (size_t first = 0; first < buttons.size(); y -= step) {
        size_t end = first + 1;
        int used = fitted[first];
        for (; end < buttons.size() && (shared || used + 1 + fitted[end] <= width); ++end)
            used += 1 + fitted[end];
        const int extra = std::max(0, (width - used) / static_cast<int>(end - first));
        int x = 5;
        for (size_t i = first; i < end; ++i) {
            const int w = shared ? share : fitted[i] + extra;
            buttons[i]->SetWidth(w);
            buttons[i]->SetX(x);
            buttons[i]->SetY(y);
            x += w + 1;
        }
        lowest = buttons[first];
        first = end;
    }
    return lowest;
}

void SetPanelHeight(ViewportClass* panel, int height)
{
    if (panel != nullptr)
        panel->SetHeightKeepingTops(height);
}

}  // namespace

void LayoutMainWindow()
{
    GamePanelWidgets& panels = Panels();
    if (panels.rightArea == nullptr)
        return;
    LayoutColumns();
    const bool open = panels.rightArea->GetWidth() > 0;
    if (ButtonClass* toggle = ScreenWidgets().rightAreaToggle)
        toggle->SetImageIndexMode(open ? 2 : 0);
    gState->SetIsRightAreaCollapsed(!open);
    if (panels.chatPanel == nullptr || ScreenWidgets().cannedMessageButtons[0] == nullptr)
        return;
    LayoutCannedButtons();
    LayoutZoneTabRows();
    LayoutFunctionButtons();
}

void LayoutResizedWindow()
{
    ChoosePhaseOrientation();
    ArrangeRevealWindows();
    KeepAllRevealWindowsOnScreen();
    FitTiledCardZoom();
    LayoutMainWindow();
    LayoutTurnAndPhaseControls(gState->GetGame().GetNumSeats());
    // The right-area toggle stays at the menu bar's right end.
    ButtonClass* toggle = ScreenWidgets().rightAreaToggle;
    const ViewportClass* root = ScreenWidgets().mainWindow;
    if (toggle != nullptr && root != nullptr)
        toggle->SetX(root->GetWidth() - toggle->GetWidth());
}

void GameViewBarMovedFunction()
{
    LayoutMainWindow();
    gState->GetProgramState().isPanelLayoutChanged = true;
    StoreGameViewPanelSizes();
}

void PreviewBarMovedFunction()
{
    // The height the user gives the preview is its own.
    Panels().previewLentToStats = 0;
    GameViewBarMovedFunction();
}

void RightAreaBarMovedFunction()
{
    // The width the user drags the right area to is its own.
    Panels().rightAreaWidened = 0;
    GameViewBarMovedFunction();
}

int RightAreaOwnWidth()
{
    const GamePanelWidgets& panels = Panels();
    return panels.rightArea != nullptr ? panels.rightArea->GetWidth() - panels.rightAreaWidened : 0;
}

void RefreshGameViewLayout()
{
    const GamePanelWidgets& panels = Panels();
    if (gState->GetCurrentScreen() == kLobbyView) {
        if (ServerViewHeightsNeedFix())
            FixServerViewHeights();
        return;
    }
    if (panels.chatPanel == nullptr || gState->GetCurrentScreen() != kGameTableView)
        return;
    const int bar = PanelLineHeight() + 4;
    const int total =
        panels.chatPanel->GetHeight() + panels.zoneTabsPane->GetHeight() + panels.tableAreaPane->GetHeight() + bar + 8;
    if (total == gState->GetScreenHeight() && panels.chatPanel->GetHeight() == ChatHeightForLines(WholeLogLines()))
        return;
    FixPanelHeights();
}

void FixPanelHeights()
{
    GamePanelWidgets& panels = Panels();
    if (panels.chatPanel == nullptr || panels.zoneTabsPane == nullptr || panels.tableAreaPane == nullptr ||
        panels.centreArea == nullptr)
        return;
    int lines = WholeLogLines();
    if (lines <= 0)
        lines = 2;
    // The three panels share the column less the gaps between them.
    const int column = panels.centreArea->GetHeight() - 8;
    int table = std::clamp(panels.tableAreaPane->GetHeight(), 0, std::max(0, column));
    // Rounded up to whole lines the log could push the zone tabs panel below nothing and itself
    // out of the window. It keeps instead the whole lines that fit under the table, the zone tabs
    // panel squeezed to nothing and the table taking what is left of a line; when not one line
    // fits there, the table gives up what the log needs. Only a column too low for one line goes
    // to the table whole.
    if (ChatHeightForLines(lines) > column - table) {
        const int fitting = LogLinesWithin(column - table);
        lines = fitting >= 1 ? fitting : std::min(lines, LogLinesWithin(column));
        if (lines < 1) {
            ResetGameViewSplit();
            return;
        }
        table = column - ChatHeightForLines(lines);
    }
    const int chat = ChatHeightForLines(lines);
    const int zones = column - table - chat;
    SetTableAreaHeight(table);
    SetZoneTabsPanelHeight(zones);
    SetChatPanelHeight(chat);
    panels.tableAreaPane->SetY(zones + chat + 8);
    panels.zoneTabsPane->SetY(chat + 4);
    panels.chatPanel->SetY(0);
    const int line = PanelLineHeight();
    const int headerY = chat - line - 4;
    if (panels.chatHeader != nullptr)
        panels.chatHeader->SetY(headerY);
    if (panels.cannedSwitch != nullptr)
        panels.cannedSwitch->SetY(headerY);
    for (ButtonCannedMessageClass* button : ScreenWidgets().cannedMessageButtons)
        if (button != nullptr)
            button->SetY(headerY);
    if (panels.logLabel != nullptr)
        panels.logLabel->SetY(chat - line);
    StoreGameViewPanelSizes();
}

void SetTableAreaHeight(int height)
{
    SetPanelHeight(Panels().tableAreaPane, height);
    const int line = PanelLineHeight();
    if (ObjectClass* view = ScreenWidgets().tableViewWidget)
        view->SetHeight(height - (gState->GetIsTableControlsVisible() ? 2 * line + 8 : line + 4));
}

void SetZoneTabsPanelHeight(int height)
{
    SetPanelHeight(Panels().zoneTabsPane, height);
    LayoutMainWindow();
}

void SetChatPanelHeight(int height)
{
    SetPanelHeight(Panels().chatPanel, height);
    if (TextFieldClass* log = ScreenWidgets().gameLogField)
        log->SetHeight(height - 2 * FontClass().GetLineHeight(2) - 12);
}

void ResetGameViewSplit()
{
    GamePanelWidgets& panels = Panels();
    if (panels.centreArea == nullptr || panels.tableAreaPane == nullptr || panels.zoneTabsPane == nullptr ||
        panels.chatPanel == nullptr)
        return;
    SetTableAreaHeight(panels.centreArea->GetHeight() - 8);
    SetZoneTabsPanelHeight(0);
    SetChatPanelHeight(0);
    panels.tableAreaPane->SetY(8);
    panels.zoneTabsPane->SetY(4);
    panels.chatPanel->SetY(0);
}

void LayoutTurnAndPhaseControls(int seats)
{
    const PluginClass& plugin = *gState->GetPlugin();
    StateWidgets& widgets = ScreenWidgets();
    GamePanelWidgets& panels = widgets.panels;
    const int phases = plugin.GetNumPhases();
    const BoxClass* seat0 = widgets.stats.boxes[0];
    if (phases <= 0 || seat0 == nullptr)
        return;
    TakeBackPreviewRows();
    const int line = PanelLineHeight();
    const int a = line + 4;
    const int seatHeight = GetSeatPanelHeight(a, line + 7, GetSeatZoneTabRows());
    const int areaWidth = panels.statsArea != nullptr ? panels.statsArea->GetWidth() : 300;
    const int phaseWidth = (areaWidth - 10) / phases;
    const int stackBottom = seat0->GetY() - (seats - 1) * seatHeight;
    int spectatorHeight = 0;
    if (BoxClass* box = panels.spectatorBox) {
        const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
        const bool spectators = CountPlayersWhere(players, TakesPart) < players.GetNumEntries();
        spectatorHeight = spectators ? 40 : 0;
        box->SetIsVisible(spectators);
        box->SetHeight(spectatorHeight);
        box->SetY(stackBottom - 40);
    }
    const int turnY = stackBottom - 20 - spectatorHeight;
    const int phaseY = turnY - a - 2;
    for (ButtonClass* button : panels.turnButtons)
        if (button != nullptr)
            button->SetY(turnY);
    if (widgets.turnLabel != nullptr)
        widgets.turnLabel->SetY(turnY + 3);
    for (ButtonClass* button : panels.phaseStepButtons)
        if (button != nullptr)
            button->SetY(phaseY);
    if (widgets.phaseLabel != nullptr)
        widgets.phaseLabel->SetY(phaseY + 3);
    const bool vertical = gState->GetDisplaySettings().isPhasesVertical;
    std::vector<ButtonClass*> buttons;
    for (int i = 0; i < phases && i < 20; ++i)
        if (ButtonClass* button = widgets.phaseButtons[i])
            buttons.push_back(button);
    int y = phaseY - a - 2;
    ButtonClass* lowestRow = nullptr;
    if (vertical) {
        for (ButtonClass* button : buttons) {
            button->FitWidthToText();
            button->SetX(5);
            button->SetY(y);
            y -= a + 2;
        }
    } else {
        lowestRow = LayOutPhaseButtonRows(buttons, areaWidth - 10, phaseWidth, y, a + 2);
    }
    // The phase picture hangs under the lowest row of these controls.
    widgets.phaseImageBasePanel =
        lowestRow != nullptr ? static_cast<ObjectClass*>(lowestRow) : panels.phaseStepButtons[0];
    ShowPhaseImage(*gState, gState->GetGame().GetPhase());
    FitPhaseButtons();
    LendPreviewRowsToControls();
}
