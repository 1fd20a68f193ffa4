// The table area of the game window: the table view with its tool row and function buttons, and
// the two zone viewers with their tabs, player selectors and buttons.
#include "screens/tableview/TableArea.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/tableview/ViewWidgets.h"
#include "table/PluginFunctionActions.h"
#include "table/Shuffles.h"
#include "table/TableView.h"
#include "table/TableViewControls.h"
#include "table/ZoneStrip.h"
#include "table/ZoneView.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/menus/Menu.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <string>

namespace {

// A standard button or bar: the line height of font kind 1 plus 4; the line itself.
constexpr int kBar = kTableToolBarHeight;
// kBar stays 4 above this line height. The button rows over the right area's viewer mix both
// figures: they start at y 2, 18, 34, 50 and 66, so each bar of 14 ends 2 pixels before the next
// row.
constexpr int kLine = 10;

// A tab for each shared zone the program can have: none in the legacy one.
int SharedTabCount()
{
    // With a count of 0 the shared-tab loops of both builders make no pass, and the player
    // selectors take up the room from the starting position.
    return GetEditionTraits().hasSharedZones ? ZoneViewerControls::kMaxSharedTabs : 0;
}

// Returns the pointer it was given with its concrete type kept, so a caller can add a new widget
// and go on to its Setup without a cast. Nothing here deletes the widget.
template <typename Widget>
Widget* Add(ViewportClass* parent, Widget* widget)
{
    parent->AddChild(widget);
    return widget;
}

ButtonClass* AddArrowButton(ViewportClass* parent, int x, int y, int width, int height, int image, ObjectCallback left,
                            const char* tooltip)
{
    // The one callback is passed for both mouse buttons, so a right-click on an arrow does the
    // same as a left-click.
    ButtonClass* button = AddButton(parent, x, y, width, height, "", left, left, tooltip);
    button->SetImageIndexMode(image);
    return button;
}

// value is the zone's index, which the press, drop and menu callbacks work with. selected is the
// address of a field in the pane state, not a copy of its number, because the callbacks change
// that field later; the field must stay in place for as long as the tab uses it.
TabClass* AddTab(ViewportClass* parent, int x, int y, int width, int height, const std::string& text,
                 TabPressFunction press, TabReleaseFunction release, TabMenuFunction menu, int value,
                 const int* selected, const char* tooltip)
{
    auto* tab = Add(parent, new TabClass());
    tab->Setup(parent, x, y, width, height, text.c_str(), press, release, value, selected);
    tab->SetMenuFunction(menu);
    tab->SetName(tooltip);
    return tab;
}

// The zone viewers' scroll figures: cards in the zone, the first shown and those that fit.
void ZoneViewerScrollFigures(ZoneViewportClass* viewer, int* total, int* position, int* visible)
{
    *total = viewer != nullptr ? viewer->GetNumCards() : 0;
    *position = viewer != nullptr ? viewer->GetScrollPosition() : 0;
    *visible = viewer != nullptr ? GetZoneFittingCount(viewer->GetZone()) : 0;
}

// The scroll callback has no parameter to say which viewer it is for, so each viewer needs a
// wrapper of its own. The viewer is looked up at every call, and a null one gives 0 for all three
// figures.
void BelowTableScrollFigures(int* total, int* position, int* visible)
{
    ZoneViewerScrollFigures(GetZoneViewer(), total, position, visible);
}

void RightAreaScrollFigures(int* total, int* position, int* visible)
{
    ZoneViewerScrollFigures(GetRightZoneViewer(), total, position, visible);
}

// A zone viewer of kind (under the table: a horizontal strip with its scroll bar below; the right
// area's: vertical with the bar at its right) at x 0; its widget.
ZoneViewWidgetClass* AddZoneViewer(ViewportClass* page, int y, int width, int height, int kind,
                                   ScrollMetricsCallback figures)
{
    // The axis follows from the kind alone: kViewBottom lies horizontally, and whatever else is
    // passed stands vertically.
    const bool horizontal = kind == ZoneViewportClass::kViewBottom;
    // The view goes to the widget in a unique_ptr, so the widget side owns it. The reference taken
    // below, and the view pointers the builders store, only borrow it and end with the widget.
    auto* widget = Add(page, new ZoneViewWidgetClass(std::make_unique<ZoneViewportClass>()));
    widget->Setup(page, 0, y, width, height);
    ZoneViewportClass& viewer = widget->GetView();
    // PaneOf in the callbacks tells the two panes apart by this kind. Without kViewRight the right
    // viewer's tabs would change the state of the pane under the table.
    viewer.SetViewKind(kind);
    viewer.SetIsHorizontal(horizontal);
    auto* scroll = Add(page, new ScrollBarClass());
    // The bar gets no coordinates, only its axis and the widget, which has its own place by now.
    scroll->Setup(page, horizontal ? ScrollBarClass::kHorizontal : ScrollBarClass::kVertical, widget);
    scroll->SetChangeFunction(figures);
    return widget;
}

// A viewer's game-zone tabs form one selection group.
void GroupZoneTabs(ZoneViewerControls& controls)
{
    // The inner loop does not leave out j itself, so three tabs make nine AddObject calls. Run
    // this once numGameZoneTabs is final: a tab added afterwards would be in no other tab's list.
    for (int j = 0; j < controls.numGameZoneTabs; ++j)
        for (int other = 0; other < controls.numGameZoneTabs; ++other)
            controls.gameZoneTabs[j]->AddObject(controls.gameZoneTabs[other]);
}

std::string SharedTabCaption(int k)
{
    // k counts from 0 and the caption from 1, so k 0 reads "Deck 1:000".
    return "Deck " + std::to_string(k + 1) + ":000";
}

std::string ZoneTabCaption(const PluginClass& plugin, int zone)
{
    return std::string(plugin.GetGameZoneName(zone)) + ":000";
}

constexpr const char* kSharedTabTooltip =
    "The shared game zone tabs display information about the corresponding shared game zone. Left-click a tab to "
    "view that zone; drop cards on it to move them there.";
constexpr const char* kZoneTabTooltip =
    "The game zone tabs display information about the corresponding game zone. Left-click a tab to view that zone "
    "of the selected player; drop cards on it to move them there.";
constexpr const char* kSelectorTooltip =
    "This player selector allows you to change the owner of the game zone you are viewing in this window.";

// The tool row: each control stands its gap right of the previous one's right edge (or, for the
// reset buttons after a label, right of the label's left edge).
void BuildToolRow(ViewportClass* centre, TableAreaWidgets& area, int y)
{
    int x = 0;
    // x is captured by reference and moves with each call, so the order of the calls below is the
    // order on the screen. Taking out or moving one shifts all the controls after it.
    auto place = [&](ButtonClass* button) {
        button->SetResizeMode(2);
        x = button->GetRight();
        return button;
    };
    // A width of -1 leaves the width to the button, which is why the next position is read back
    // with GetRight instead of being added up here.
    auto button = [&](int gap, const char* text, ObjectCallback left, ObjectCallback right, const char* tooltip) {
        return place(AddButton(centre, x + gap, y, -1, kBar, text, left, right, tooltip));
    };
    auto label = [&](const char* text) {
        LabelClass* added = AddLabel(centre, x, y + 1, text);
        added->SetResizeMode(2);
        // From the label's left edge the next gap has to span the label as well: with the zoom
        // label at x 200 the reset button starts at 230, however long the label's text is. A
        // longer label text therefore needs a larger gap at the button that follows.
        x = added->GetX();
        return added;
    };
    // The override gets x without a gap added, so it sets its own distance from the left edge. It
    // must return a button, because place uses the result at once.
    if (const auto addMark = GetScreensLegacyOverrides().addMarkButton) {
        area.markButton = place(addMark(centre, x, y));
    } else {
        // x is still 0 here, so the button starts at 27. That clears the 14 pixel wide controls
        // toggle at the left edge by 13 pixels.
        area.markButton = button(27, "Mark", MarkToolFunction, ToggleMarksMeasuredFunction,
                                 "Left-click to enter (or exit) table marking mode. Right-click to toggle whether "
                                 "marks show their length.");
    }
    area.eraseButton = button(2, "Erase", ClearArrowsFunction, ClearArrowsFunction,
                              "Left-click to erase all exes and arrows that have been drawn on the table.");
    // It starts disabled, and RefreshEraseMarksButton enables it as soon as the table has at least
    // one mark.
    area.eraseButton->SetIsEnabled(false);
    area.zoomButton = button(18, "Zoom", ZoomToolFunction, ResetTableZoomFunction,
                             "Left-click to enter (or exit) zooming mode. Right-click to set the zoom to 100%.");
    area.zoomLabel = label(":100%");
    area.zoomResetButton = button(30, "100%", ResetTableZoomFunction, ResetTableZoomFunction,
                                  "Left-click to set the table zoom to the default value of 100%.");
    // The legacy program has no card scale and no standing cards.
    if (GetEditionTraits().hasScaleTool) {
        // When this block is skipped, nothing is assigned to the three scale members and Pan
        // follows the zoom reset button directly. The callbacks therefore test the tool controls
        // for null before using them.
        area.scaleButton = button(18, "Scale", ScaleToolFunction, ResetCardScaleFunction,
                                  "Left-click to enter (or exit) scaling mode. Right-click to set the scale to 100%.");
        area.scaleLabel = label(":100%");
        area.scaleResetButton = button(30, "100%", ResetCardScaleFunction, ResetCardScaleFunction,
                                       "Left-click to set the table scale to the default value of 100%.");
    }
    area.panButton = button(18, "Pan", PanToolFunction, ResetTablePanFunction,
                            "Left-click to enter (or exit) panning mode. Right-click to pan back to the centre.");
    // Pan has no label for its amount, so the reset button can stand 2 pixels from it, where the
    // other tools leave 20 or 30 for a label.
    area.panResetButton = button(2, "0", ResetTablePanFunction, ResetTablePanFunction,
                                 "Left-click to set the table pan amount to the default value of 0.");
    area.tiltButton = button(18, "Tilt", TiltToolFunction, ResetTableTiltFunction,
                             "Left-click to enter (or exit) tilting table mode. Right-click to lay the table flat.");
    area.tiltLabel = label(":0*");
    area.tiltResetButton = button(20, "0*", ResetTableTiltFunction, ResetTableTiltFunction,
                                  "If your table is already flat, left-click this button to set the table's tilt to "
                                  "the most recent non-flat amount. Otherwise it lays the table flat.");
    // Because of this return the stand button has to remain the last control of the row: anything
    // placed after it would be missing as well in an edition without standing cards.
    if (!GetEditionTraits().hasStandingCards)
        return;
    area.standButton = button(18, "Cards stand", ToggleCardsStanding, ToggleCardsStanding,
                              "Left-click this button to toggle whether cards are drawn flat on the table or "
                              "standing up.");
    // The refresh finds the button through the shared widgets, so area.standButton must be
    // assigned first. It replaces the fixed caption with the one for the current state and refits
    // the width.
    RefreshStandButton();
}

// The plug-in's general and then card functions marked for a button, 1 pixel apart, at most 40.
void BuildFunctionButtons(ViewportClass* centre, TableAreaWidgets& area, PluginClass& plugin)
{
    int x = 0;
    auto add = [&](const char* text, ObjectCallback left, ObjectCallback right, const char* tooltip) {
        ButtonClass* button = AddButton(centre, x, 0, -1, kBar, text, left, right, tooltip);
        button->SetResizeMode(1);
        x = button->GetRight() + 1;
        // The write has no limit check of its own. Both loops below test the count before they
        // call add, and a new caller would have to do the same.
        area.functionButtons[area.numFunctionButtons++] = button;
        return button;
    };
    for (int i = 0; i < plugin.GetNumGeneralFunctions(); ++i) {
        // The limit is shared by both loops, and general functions come first. With a limit of 40,
        // 35 general buttons leave room for 5 card functions, and 40 leave none.
        if (area.numFunctionButtons >= TableAreaWidgets::kMaxFunctionButtons)
            break;
        if (plugin.IsGeneralFunctionButton(i))
            add(plugin.GetGeneralFunctionLabel(i), GetGeneralFunctionCallback(plugin, i), nullptr,
                "This is a button for a frequently used general function.");
    }
    for (int i = 0; i < plugin.GetNumCardFunctions(); ++i) {
        if (area.numFunctionButtons >= TableAreaWidgets::kMaxFunctionButtons)
            break;
        if (!plugin.IsCardFunctionButton(i))
            continue;
        ButtonClass* button = add(plugin.GetCardFunctionLabel(i), GetCardFunctionCallback(plugin, i),
                                  GetCardFunctionModeCallback(plugin, i),
                                  "This is a button for a frequently used card function. Left-click it to apply it "
                                  "to the selected cards; right-click it to use it as a tool on the table.");
        // This list is packed, so its index is not the function's index: if card functions 0, 2
        // and 5 are marked, entry 1 is function 2. Each of these buttons is in functionButtons
        // too, which lets UntoggleToolButtonsExcept clear both sorts in one loop while it spares
        // one card button.
        area.cardFunctionButtons[area.numCardFunctionButtons++] = button;
    }
    // This is the number of card buttons really made, which is below the number of marked
    // functions when the limit ended the loop early.
    plugin.SetNumToolButtons(area.numCardFunctionButtons);
}

}  // namespace

MenuClass* AddFunctionMenu(ViewportClass* centre, int x, int y, const char* head, const PluginClass& plugin,
                           bool cardFunctions)
{
    auto* menu = Add(centre, new MenuClass());
    menu->Setup(centre, x, y, -1, kBar);
    menu->SetResizeMode(2);
    // The head is an ordinary entry of the menu, and choosing it only runs CloseAllOpenWidgets.
    menu->AddEntry(head, CloseAllOpenWidgets);
    // The button marks and the button limit play no part here, so functions without a button can
    // be reached through the menu.
    const int count = cardFunctions ? plugin.GetNumCardFunctions() : plugin.GetNumGeneralFunctions();
    for (int i = 0; i < count; ++i) {
        const PluginCallback action =
            cardFunctions ? GetCardFunctionCallback(plugin, i) : GetGeneralFunctionCallback(plugin, i);
        // Functions without a callback are left out, so an entry's place in the menu can differ
        // from its function's index.
        if (action != nullptr)
            menu->AddEntry(cardFunctions ? plugin.GetCardFunctionLabel(i) : plugin.GetGeneralFunctionLabel(i), action);
    }
    return menu;
}

void BuildTableToolButtons(ViewportClass* centre)
{
    if (centre == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    TableAreaWidgets& area = widgets.tableArea;
    const int width = centre->GetWidth();
    const int height = centre->GetHeight();

    auto* table = Add(centre, new TableViewWidgetClass());
    // In a centre 600 high the table starts at 14 and is 600 - 28 - 1 = 571 high, so it ends at
    // 585, exactly where the tool bar begins. ShowTableToolButtons works out the same 571 from the
    // heights of the two bars; change the figures in both places together.
    table->Setup(centre, 0, kBar, width, height - 2 * kBar - 1);
    table->SetResizeMode(7);
    widgets.tableViewWidget = table;
    widgets.tableView = &table->GetView();

    area.functionBar = Add(centre, new BoxClass());
    area.functionBar->Setup(centre, 0, 0, width, kBar);
    area.functionBar->SetResizeMode(1);
    area.toolBar = Add(centre, new BoxClass());
    // The box is 15 high and starts 15 above the bottom edge, one pixel higher than the buttons
    // that stand on it.
    area.toolBar->Setup(centre, 0, height - kBar - 1, width, kLine + 5);
    area.toolBar->SetResizeMode(2);

    // The toggle is kept apart from the row it controls: ShowTableToolButtons leaves it visible,
    // since otherwise nothing in the row could bring the controls back.
    area.tableControlsToggle =
        AddArrowButton(centre, 0, height - kBar, kBar, kBar, 0, ToggleTableControlsFunction,
                       "Left-click this button to toggle the visibility of the table view controls.");
    area.tableControlsToggle->SetResizeMode(2);
    BuildToolRow(centre, area, height - kBar);
    if (PluginClass* plugin = gState->GetPlugin())
        BuildFunctionButtons(centre, area, *plugin);
    // The labels show the table's own figures from the start, a saved tilt included.
    RefreshZoomLabel();
    RefreshScaleLabel();
    RefreshTiltLabel();
}

void BuildZoneViewerBelowTable(ViewportClass* zonePane)
{
    if (zonePane == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    // Index 0 is the pane under the table and 1 the right area. PaneSelector in the callbacks uses
    // the same numbers.
    ZoneViewerControls& controls = widgets.tableArea.viewers[0];
    ZonePaneState& panes = gState->GetZonePaneState();
    // The pointer is dereferenced without a test, so a plug-in must be loaded before this builder
    // or the right area's runs. The table's own builder can do without one.
    const PluginClass& plugin = *gState->GetPlugin();
    const int width = zonePane->GetWidth();
    const int height = zonePane->GetHeight();
    const int tab = kLine + 4;  // font kind 2's line height plus 4
    const int top = height - tab;

    controls.tabRowsBox = Add(zonePane, new BoxClass());
    controls.tabRowsBox->Setup(zonePane, 0, top, width, tab);

    int x = 2;
    for (int k = 0; k < SharedTabCount(); ++k) {
        // The tab's number is compared with listSharedZone. Showing a shared zone stores k there
        // and -1 in listZone, and showing a player's zone does the reverse, so the two sorts of
        // tab do not appear selected together.
        TabClass* shared =
            AddTab(zonePane, x, top, -1, tab, SharedTabCaption(k), SharedZoneTabBelowTableFunction,
                   SharedZoneTabDropFunction, SharedZoneTabBelowTableMenuFunction, k, &panes.listSharedZone,
                   kSharedTabTooltip);
        controls.sharedZoneTabs[k] = shared;
        x = shared->GetRight() + 1;
    }
    // The last tab has already left 1 pixel behind it, so 7 more make a gap of 8. Without shared
    // tabs the selector starts at 2 + 7 = 9.
    x += 8 - 1;
    auto* selector = Add(zonePane, new PullDownSelectorClass());
    selector->Setup(zonePane, x, top, 41, tab, BelowTablePlayerSelectorFunction);
    selector->SetName(kSelectorTooltip);
    controls.playerSelector = selector;
    x = selector->GetRight() + 3;
    controls.arrowButtons[0] = AddArrowButton(
        zonePane, x, top, tab, tab, 1, PreviousPlayerBelowTableFunction,
        "This player selector allows you to change the owner of the game zone you are viewing in this window. This "
        "button specifically selects the previous player.");
    x = controls.arrowButtons[0]->GetRight() + 2;
    controls.arrowButtons[1] = AddArrowButton(
        zonePane, x, top, tab, tab, 0, NextPlayerBelowTableFunction,
        "This player selector allows you to change the owner of the game zone you are viewing in this window. This "
        "button specifically selects the next player.");
    x = controls.arrowButtons[1]->GetRight() + 1;
    // Counting starts again from 0, so the tabs made below fill the slots from the front and the
    // grouping sees just these.
    controls.numGameZoneTabs = 0;
    for (int j = 0; j < plugin.GetNumGameZones() && j < ZoneViewerControls::kMaxZoneTabs; ++j) {
        TabClass* zone =
            AddTab(zonePane, x, top, -1, tab, ZoneTabCaption(plugin, j), ZoneTabBelowTableFunction,
                   ZoneTabBelowTableDropFunction, ZoneTabBelowTableMenuFunction, j, &panes.listZone, kZoneTabTooltip);
        controls.gameZoneTabs[controls.numGameZoneTabs++] = zone;
        x = zone->GetRight() + 1;
    }
    GroupZoneTabs(controls);

    // In a pane 150 high the tab row starts at 136. The viewer starts at 12 and is 150 - 14 - 12 =
    // 124 high, so it ends where the tabs begin.
    ZoneViewWidgetClass* viewer =
        AddZoneViewer(zonePane, 12, width, height - tab - 12, ZoneViewportClass::kViewBottom, BelowTableScrollFigures);
    widgets.zoneViewerWidget = viewer;
    // This points into the widget stored above, so the two must be replaced together.
    widgets.zoneViewer = &viewer->GetView();
}

void BuildRightAreaZoneViewer(ViewportClass* zonesPage)
{
    if (zonesPage == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    TableAreaWidgets& area = widgets.tableArea;
    ZoneViewerControls& controls = area.viewers[1];
    ZonePaneState& panes = gState->GetZonePaneState();
    const PluginClass& plugin = *gState->GetPlugin();
    const int width = zonesPage->GetWidth();
    const int height = zonesPage->GetHeight();

    // The page is filled from the bottom up: each tab first moves y up by its height, then by a
    // gap of 1. Shared zone 0 is therefore the lowest tab.
    int y = height - 2;
    for (int k = 0; k < SharedTabCount(); ++k) {
        y -= kBar;
        TabClass* shared = AddTab(zonesPage, 3, y, width - 6, kBar, SharedTabCaption(k), SharedZoneTabRightAreaFunction,
                                  SharedZoneTabDropFunction, SharedZoneTabRightAreaMenuFunction, k,
                                  &panes.selectedSharedZone, kSharedTabTooltip);
        shared->SetResizeMode(6);
        controls.sharedZoneTabs[k] = shared;
        y -= 1;
    }
    // y + 1 is the top of the uppermost shared tab. On a page 400 high with one shared tab that
    // tab is at 384 and y ends at 383, so the avatar starts at 332 and its 50 pixels end at 382, 2
    // above the tab.
    const int avatarY = y + 1 - 52;
    auto* avatar = Add(zonesPage, new ImageRefClass());
    avatar->Setup(zonesPage, 3, avatarY, 50, 50);
    avatar->SetWidth(50);
    avatar->SetHeight(50);
    avatar->SetHasOwnSize(true);
    avatar->SetImageTable(gState->GetAvatarImages());
    avatar->SetResizeMode(2);
    area.zoneOwnerAvatar = avatar;

    auto* selector = Add(zonesPage, new PullDownSelectorClass());
    selector->Setup(zonesPage, 54, avatarY, width - 56, kBar, RightAreaPlayerSelectorFunction);
    selector->SetName(kSelectorTooltip);
    controls.playerSelector = selector;
    // The selector and both arrows have to fit beside the avatar's 50 pixels: (50 - 14) / 2 - 3
    // gives arrows 15 high. They start 16 and 33 below avatarY, and the second one ends at 48.
    const int arrowHeight = (50 - kBar) / 2 - 3;
    const int downY = avatarY + kBar + 2;
    controls.arrowButtons[0] = AddArrowButton(
        zonesPage, 54, downY, width - 56, arrowHeight, 2, PreviousPlayerRightAreaFunction,
        "This player selector allows you to change the owner of the game zone you are viewing in this window. This "
        "button specifically selects the previous player.");
    controls.arrowButtons[1] = AddArrowButton(
        zonesPage, 54, downY + arrowHeight + 2, width - 56, arrowHeight, 3, NextPlayerRightAreaFunction,
        "This player selector allows you to change the owner of the game zone you are viewing in this window. This "
        "button specifically selects the next player.");
    // The casts give the list a single element type; the compiler cannot deduce one from pointers
    // to different classes.
    for (ObjectClass* widget :
         {static_cast<ObjectClass*>(selector), static_cast<ObjectClass*>(controls.arrowButtons[0]),
          static_cast<ObjectClass*>(controls.arrowButtons[1])})
        widget->SetResizeMode(2);

    // The column goes on upwards above the avatar. With avatarY 332, y starts at 316 and game zone
    // 0 takes 302 to 316, with the later zones above it.
    y = avatarY - (kBar + 2);
    controls.numGameZoneTabs = 0;
    for (int j = 0; j < plugin.GetNumGameZones() && j < ZoneViewerControls::kMaxZoneTabs; ++j) {
        y -= kBar;
        TabClass* zone = AddTab(zonesPage, 3, y, width - 6, kBar, ZoneTabCaption(plugin, j), ZoneTabRightAreaFunction,
                                ZoneTabRightAreaDropFunction, ZoneTabRightAreaMenuFunction, j, &panes.selectedZone,
                                kZoneTabTooltip);
        zone->SetResizeMode(6);
        controls.gameZoneTabs[controls.numGameZoneTabs++] = zone;
        y -= 1;
    }
    GroupZoneTabs(controls);
    // This is the row where the viewer ends, not where it starts. It is the top of the uppermost
    // zone tab, or the avatar's top when the plug-in has no game zones.
    const int viewerTop = controls.numGameZoneTabs > 0 ? y + 1 : avatarY;

    // The 83 pixels above are for the button rows, the last of which ends at 80. The 13 pixels
    // left at the right are for the vertical scroll bar.
    ZoneViewWidgetClass* viewer =
        AddZoneViewer(zonesPage, 83, width - 13, viewerTop - 83, ZoneViewportClass::kViewRight, RightAreaScrollFigures);
    widgets.rightZoneViewerWidget = viewer;
    widgets.rightZoneViewer = &viewer->GetView();

    // These parameters hide the outer y and width inside the body only. An argument such as width
    // - 4 in the calls below still means the page's width.
    auto bottom = [&](int x, int y, int width, const char* text, ObjectCallback left, ObjectCallback right,
                      const char* tooltip) {
        ButtonClass* button = AddButton(zonesPage, x, y, width, kBar, text, left, right, tooltip);
        button->SetResizeMode(1);
        return button;
    };
    area.cardNamesButton = bottom(3, 2, -1, "Text OFF", ToggleCardNamesFunction, ToggleCardNamesFunction,
                                  "This button allows you to toggle whether card names are always displayed.");
    // A press is what updates this button later on, so a setting that is already on has to be
    // shown while building.
    if (gState->GetTableSettings().isCardNamesAlwaysDisplayed) {
        area.cardNamesButton->SetText("Text ON");
        area.cardNamesButton->SetIsSelected(true);
    }
    // The place comes from the names button's right edge, so that button must be made first.
    area.labelColorButton =
        bottom(area.cardNamesButton->GetRight() + 2, 2, -1, "T.Color", NextCardLabelColorFunction,
               PreviousCardLabelColorFunction,
               "This button allows you to change the color of the card name labels. Left-click and right-click step "
               "through the colors in opposite directions.");
    area.fanButton = bottom(3, kLine + 8, -1, "Fan OFF", ToggleRightZoneViewerFan, ToggleRightZoneViewerFan,
                            "Left-click this button to enter Fanning mode.");
    area.othersVisibilityButton =
        bottom(3, kLine + kBar + 10, width - 4, "Shown to others", ToggleZoneShownToOthersFunction,
               ToggleZoneShownToOthersFunction,
               "Left-click this button to toggle visibility of this zone to all people other than its owner.");
    area.ownerVisibilityButton = bottom(3, 3 * kLine + 20, width - 4, "Shown to owner", ToggleZoneShownToOwnerFunction,
                                        ToggleZoneShownToOwnerFunction,
                                        "Left-click this button to toggle visibility of this zone to its owner.");
    // These two were made with a width taken from the page, and mode 6 replaces the mode 1 that
    // the lambda gave them.
    for (ButtonClass* wide : {area.othersVisibilityButton, area.ownerVisibilityButton})
        wide->SetResizeMode(6);
    area.shuffleButton = bottom(3, 4 * kLine + 26, -1, "Shuffle", ShuffleZoneFunction, ShuffleZoneFunction,
                                "Left-click this button to shuffle the above game zone.");
    area.countLabel = AddLabel(zonesPage, area.shuffleButton->GetRight() + 4, 4 * kLine + 27, "#:0");
    area.countLabel->SetResizeMode(1);
}
