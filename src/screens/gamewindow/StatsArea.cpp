// The game window's stats area: the switches in its header, the global stat rows, the ten seat
// panels and the turn and phase controls; and what its boxes ask of the screens.
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/StateWidgets.h"

#include "commands/FileCommands.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/preferences/SoundPage.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/WindowLayout.h"
#include "table/Statistics.h"
#include "table/TableViewControls.h"
#include "table/TurnAndPhase.h"
#include "ui/widgets/Box.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The global rows use the last slot of the per-box stat arrays, and the slots from 0 up belong to
// the seats. The same number is the global box's identifier.
constexpr int kGlobalBox = StatsAreaWidgets::kNumBoxes - 1;
// The box identifier is the seat plus 11, so seat 0 has 11 and seat 9 has 20. SelectSeatZoneButton
// and StatFieldKeyFunction subtract 11 again with their own literals, so a change here must be
// made there too.
constexpr int kFirstSeatBoxId = 11;
constexpr int kPaletteViolet = 9;
constexpr int kStepButtonWidth = 27;
// AddSeatPanel copies BoxStatRow::kNumButtons pointers out of a row that holds kNumStatButtons;
// with unequal counts it would read past the row or leave buttons out.
static_assert(BoxStatRow::kNumButtons == StatsAreaWidgets::kNumStatButtons);

// In the order of the texts in AddStatRow: +, -, 0, =. Both are indexed by the same k.
const char* const kStatButtonTooltips[StatsAreaWidgets::kNumStatButtons] = {
    "Left-click to increment this stat by 1. Right-click to add to this stat the number in the field to the right.",
    "Left-click to decrement this stat by 1. Right-click to subtract from this stat the number in the field to the "
    "right.",
    "Left-click to set this stat to 0. Right-click to set the input field to 0.",
    "Left-click to set this stat to the number in the field to the right. Right-click to set the input field to the "
    "current stat value."};
const char* const kStatFieldTooltip =
    "Type a number and press Enter to set this stat to it. Right-click \"+\" or \"-\" to add or subtract it. "
    "Right-click the field to erase it.";
const char* const kAvatarTooltip =
    "Right-click a player's avatar to change their player stats, load a deck to them, or several other options. In "
    "solitaire mode, left-click to control the player in this seat.";

// Dereferences without a check, and BuildGameStatsArea calls it even while GetIsPluginLoaded is
// false, so the state must hold a plug-in object before the area is built.
const PluginClass& Plugin()
{
    return *gState->GetPlugin();
}

int Line()
{
    return PanelLineHeight();
}

// A label and a square switch right after it; returns the switch.
ButtonClass* AddSwitch(ViewportClass* area, int x, int y, const char* caption, bool on, ObjectCallback toggle)
{
    // The label is created before the button, and BuildGameStatsArea counts on that order when it
    // hides the speech switch's caption by its place among the children. Left and right click both
    // run toggle. YES or NO is only the starting text; the code that toggles has to change it.
    LabelClass* label = AddLabel(area, x, y, caption);
    auto* button = new ButtonClass();
    button->Setup(area, label->GetRight() + 1, y, Line(), Line(), on ? "YES" : "NO", toggle, toggle);
    area->AddChild(button);
    return button;
}

// The widest stat label, measured as "name: " and the plug-in's digits of "0".
int StatLabelColumnWidth()
{
    // A negative digit count cast to size_t would ask for a huge string, hence the max. With 3
    // digits a stat named "Life" is measured as "Life: 000".
    const std::string digits(static_cast<size_t>(std::max(0, Plugin().GetNumDigitsInStat())), '0');
    FontClass font;
    int widest = 0;
    // The widget arrays have room for kNumStats rows a box, so a plug-in that names more has the
    // rest left out, here and wherever rows are built.
    for (int i = 0; i < std::min(Plugin().GetNumGlobalStats(), StatsAreaWidgets::kNumStats); ++i)
        widest = std::max(widest, font.GetTextWidth(0, std::string(Plugin().GetGlobalStatName(i)) + ": " + digits));
    for (int i = 0; i < std::min(Plugin().GetNumPlayerStats(), StatsAreaWidgets::kNumStats); ++i)
        widest = std::max(widest, font.GetTextWidth(0, std::string(Plugin().GetPlayerStatName(i)) + ": " + digits));
    return widest;
}

// One stat row of box: its label at labelX, the buttons after the label column and the field.
void AddStatRow(ViewportClass* area, int box, int row, int labelX, int labelColumn, int y, const char* name,
                bool global)
{
    // box is a seat number or kGlobalBox. The label, buttons and field are stored under the same
    // box and row, which is how other code finds the widgets of one stat.
    StatsAreaWidgets& stats = GetWidgets().stats;
    stats.statLabels[box][row] = AddLabel(area, labelX, y, (std::string(name) + ":").c_str());
    // The rows of a kind share their callbacks, which are handed no row: they look for the widget
    // under the mouse or with the focus.
    const ObjectCallback left = global ? GlobalStatButtonFunction : PlayerStatButtonFunction;
    const ObjectCallback right = global ? GlobalStatButtonRightFunction : PlayerStatButtonRightFunction;
    const char* const texts[] = {"+", "-", "0", "="};
    // "+", "-" and "0" share the width of "+" plus 6 so that these buttons line up from row to
    // row; "=" is passed -1 instead of a width.
    const int plusWidth = FontClass().GetTextWidth(1, "+") + 6;
    int x = labelX + labelColumn + 2;
    for (int k = 0; k < StatsAreaWidgets::kNumStatButtons; ++k) {
        ButtonClass* button =
            AddButton(area, x, y, k < 3 ? plusWidth : -1, texts[k], left, right, kStatButtonTooltips[k]);
        stats.statButtons[box][row][k] = button;
        // Each button starts 2 pixels after the real right edge of the one before, so x ends up as
        // the left edge of the field.
        x = button->GetRight() + 2;
    }
    auto* field = new TextInputClass();
    field->SetFocusFunction(ClearAllDeckEditorSelections);
    // The field takes what is left of the row, less a margin of 2: in an area 250 wide with x at
    // 170 it gets 250 - 2 - 170 = 78. In an area too narrow the width stays at 1 rather than going
    // to zero or below.
    field->Setup(area, x, y, std::max(1, area->GetWidth() - 2 - x), Line() + 4, "0",
                 global ? GlobalStatInputEnterFunction : PlayerStatInputEnterFunction, row, nullptr, nullptr);
    field->SetIsNumeric(true);
    field->SetResizeMode(6);
    field->SetName(kStatFieldTooltip);
    area->AddChild(field);
    stats.statInputs[box][row] = field;
}

// The zone tab widths of a seat, fitted to their texts unless the plug-in gives one.
int ZoneTabWidth(int zone, const std::string& text)
{
    // Zero or a negative width from the plug-in means that the tab is fitted to its text, with 3
    // pixels to spare.
    const int given = Plugin().GetGameZoneLabelWidth(zone);
    return given > 0 ? given : FontClass().GetTextWidth(1, text) + 3;
}

std::string ZoneTabText(int zone)
{
    // A zone without a short label gives just ":00". The two zeros stand in for the card count, so
    // a fitted tab has room for two digits.
    const char* label = Plugin().GetShortGameZoneLabel(zone);
    return std::string(label != nullptr ? label : "") + ":00";
}

int NumZones()
{
    // Bounds each loop over zones by the size of a seat's tab array, and turns a negative count
    // into no zones.
    return std::clamp(Plugin().GetNumGameZones(), 0, StateWidgets::kMaxZoneButtons);
}

// Walks the zone tabs of a seat in the plug-in's rows of short labels (which this lays out first):
// calls place(zone, x, row) for each and returns the number of rows.
template <typename Place>
int WalkZoneTabRows(Place place)
{
    int rows = 0;
    int perRow = 0;
    // Only perRow is used from the result; the rows returned below are those that really hold a
    // tab.
    gState->GetPlugin()->LayoutGameZoneLabels(rows, perRow);
    // Without this check a perRow of 0 would divide by zero below.
    if (NumZones() == 0 || perRow <= 0)
        return 0;
    int x = 2;
    int lastRow = 0;
    for (int z = 0; z < NumZones(); ++z) {
        // With 7 zones and 3 a row, zones 0 to 2 fall in row 0, 3 to 5 in row 1 and 6 in row 2, so
        // 3 is returned. x goes back to the left margin whenever the row changes.
        const int row = z / perRow;
        if (row != lastRow)
            x = 2;
        lastRow = row;
        place(z, x, row);
        // Must advance by the same width that AddSeatPanel gives the tab, or the tabs would
        // overlap or drift apart; both take it from ZoneTabWidth and ZoneTabText.
        x += ZoneTabWidth(z, ZoneTabText(z)) + 1;
    }
    return lastRow + 1;
}

// The local player sits down at the seat whose "Sit here" button is under the mouse.
void SitAtSeatUnderMouseFunction()
{
    // The buttons exist for all the seats the window can show, but only those of seats in the
    // current game are looked at.
    const int count = std::min(gState->GetGame().GetNumSeats(), StateWidgets::kNumSeats);
    for (int seat = 0; seat < count; ++seat) {
        ButtonClass* button = GetWidgets().panels.seatSitButtons[seat];
        if (button != nullptr && button->GetIsMouseOver()) {
            SitDownAtSeat(seat);
            // Clears the hover flag of the button just used, so that a further call does not take
            // it for the one under the mouse until the flag is set again.
            button->SetIsMouseOver(false);
            return;
        }
    }
}

// top is the panel's upper edge. y grows upward, so the box is placed at top - height and the
// contents are measured down from top. The widgets are stored under seat, and tabRows must be the
// count that height was computed with, or the tabs and stat rows would collide.
void AddSeatPanel(ViewportClass* area, int seat, int top, int height, int labelColumn, int tabRows)
{
    StateWidgets& widgets = GetWidgets();
    StatsAreaWidgets& stats = widgets.stats;
    const int line = Line();
    BoxClass* box = AddBox(area, 0, top - height, area->GetWidth(), height, kFirstSeatBoxId + seat);
    // Both callbacks are given the box's identifier and a row, and work out the seat from the
    // identifier. The rows they speak of are those handed over by SetStatRows at the end.
    box->SetRowFunction(SelectSeatZoneButton);
    box->SetKeyFunction(StatFieldKeyFunction);
    box->SetSelectsStatRows(true);
    stats.boxes[seat] = box;

    auto* avatar = new ImageRefClass();
    avatar->Setup(area, 2, top - 52);
    // Drawn in its 50 x 50 box whatever the picture's size, and moved with the panel.
    avatar->SetWidth(50);
    avatar->SetHeight(50);
    avatar->SetHasOwnSize(true);
    avatar->SetResizeMode(2);
    // Starts hidden, as no seat has a player or a picture yet when the panel is built.
    avatar->SetIsVisible(false);
    avatar->SetImageTable(gState->GetAvatarImages());
    avatar->SetName(kAvatarTooltip);
    avatar->SetLeftClickFunction(AvatarClickFunction);
    avatar->SetDoubleClickFunction(AvatarClickFunction);
    area->AddChild(avatar);
    stats.seatAvatars[seat] = avatar;

    // 53 clears the avatar, which covers x from 2 to 52. The stat rows below start at the same x.
    LabelClass* name = AddLabel(area, 53, top - line - 2, "empty");
    name->SetColorFromPalette(kPaletteViolet);
    widgets.seatLabels[seat] = name;
    // Row j lies j + 1 steps of line + 7 below the name. With a line of 14 and top at 400 the name
    // is at 384 and the first rows at 363 and 342.
    for (int j = 0; j < std::min(Plugin().GetNumPlayerStats(), StatsAreaWidgets::kNumStats); ++j)
        AddStatRow(area, seat, j, 53, labelColumn, top - line - 2 - (j + 1) * (line + 7), Plugin().GetPlayerStatName(j),
                   false);

    widgets.panels.seatSitButtons[seat] =
        AddButton(area, 62, top - 48, -1, "Sit here", SitAtSeatUnderMouseFunction, SitAtSeatUnderMouseFunction);
    // Hidden until RefreshTurnLabel shows the marker of the seat whose player has the turn.
    LabelClass* yourTurn = AddLabel(area, 6, top - 48, "Your turn");
    yourTurn->SetColor(0.0f, 0.8f, 0.0f);
    yourTurn->SetIsSelected(true);
    yourTurn->SetIsVisible(false);
    widgets.turnMarkers[seat] = yourTurn;

    const int bottom = top - height + 2;
    TabClass** tabs = widgets.seatZoneButtons[seat];
    WalkZoneTabRows([&](int zone, int x, int row) {
        const std::string text = ZoneTabText(zone);
        auto* tab = new TabClass();
        area->AddChild(tab);
        // Row 0 is the uppermost, so the rows are counted back from the bottom: with 2 rows and a
        // line of 14, row 0 is 19 above row 1, which sits at bottom.
        tab->Setup(area, x, bottom + (tabRows - 1 - row) * (line + 5), ZoneTabWidth(zone, text), line + 4,
                   text.c_str(), nullptr, SeatZoneTabDropFunction, zone, nullptr);
        tab->SetName("The zone's name and card count; a blue eye: its owner sees it, a red eye: the others see it. "
                     "Left half: show it below the table, right half: in the right viewer. Right-click for its "
                     "actions; drop cards here to put them in it (with shift: at the bottom).");
        tab->SetIsSplit(true);
        tab->SetHalfPressFunction(SeatZoneTabHalfFunction);
        tab->SetMenuFunction(SeatZoneTabMenuFunction);
        // Packs seat and zone into one number: dividing by kMaxZoneButtons gives the seat and the
        // remainder the zone. This stays unique because NumZones never exceeds kMaxZoneButtons.
        tab->SetIdentifier(seat * StateWidgets::kMaxZoneButtons + zone);
        tabs[zone] = tab;
    });
    // Needs a second pass, since each tab is given all the tabs of its seat, itself included, and
    // they must all exist first. Tabs of other seats are not linked.
    for (int zone = 0; zone < NumZones(); ++zone)
        for (int other = 0; other < NumZones() && tabs[zone] != nullptr; ++other)
            if (tabs[other] != nullptr)
                tabs[zone]->AddObject(tabs[other]);

    // Hands the box the widgets of each row, so it can tell which row is meant. These are plain
    // pointers to widgets that the area holds as children, so they must not outlive those
    // children.
    std::vector<BoxStatRow> rows(std::min(Plugin().GetNumPlayerStats(), StatsAreaWidgets::kNumStats));
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
        rows[j].label = stats.statLabels[seat][j];
        std::copy_n(stats.statButtons[seat][j], BoxStatRow::kNumButtons, rows[j].buttons);
        rows[j].field = stats.statInputs[seat][j];
    }
    box->SetStatRows(std::move(rows));
    box->SetZoneTabs(std::vector<const TabClass*>(tabs, tabs + NumZones()));
}

}  // namespace

int GetSeatZoneTabRows()
{
    // Zero until BuildGameStatsArea's area has been recorded in the widgets, so callers can ask
    // before the window stands.
    if (GetWidgets().panels.statsArea == nullptr)
        return 0;
    return WalkZoneTabRows([](int, int, int) {});
}

// The seat panels stand stacked as the builder put them; the turn and phase controls follow the
// last panel in use.
void LayoutSeatPanels(int count)
{
    // Clamped so that the controls always have a panel to follow, even for a count of 0.
    // RefreshSeatBoxes comes after, then one redraw covers both.
    LayoutTurnAndPhaseControls(std::clamp(count, 1, StateWidgets::kNumSeats));
    RefreshSeatBoxes();
    SetNeedsRedraw();
}

// Builds from the top down: header, global rows, then the seat panels, each hung under the one
// before. The turn and phase controls are created near y 0 and below, and
// LayoutTurnAndPhaseControls then moves them under the panels in use. The plug-in's stats, zones
// and phases fix what is created, so another plug-in needs the area built anew.
void BuildGameStatsArea(ViewportClass* area)
{
    if (area == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    GamePanelWidgets& panels = widgets.panels;
    const int line = Line();
    const int bar = line + 4;
    const int width = area->GetWidth();
    const int height = area->GetHeight();

    panels.statsHeader = AddBox(area, 0, height - bar, width, bar);
    LabelClass* title = AddLabel(area, 3, height - line - 2, "Stats");
    panels.soundToggle = AddSwitch(area, title->GetRight() + 15, height - line - 2,
                                   "Sound:", gState->GetSoundSettings().isSoundEnabled, ToggleSoundEnabledFunction);
    panels.soundToggle->SetName("Left-click to turn on or off all sound.");
    panels.sideTextToggle = AddSwitch(area, panels.soundToggle->GetRight() + 12, height - line - 2,
                                      "Text:", gState->GetIsSideTextEnabled(), ToggleSideTextFunction);
    panels.sideTextToggle->SetName("Left-click to toggle if a card text box is permanently displayed above.");
    // Text to speech is not offered on this platform: its switch stays hidden and off. The legacy
    // program has none.
    if (GetEditionTraits().hasSpeechSwitch) {
        ButtonClass* speech = AddSwitch(area, panels.sideTextToggle->GetRight() + 12, height - line - 2, "Speech:",
                                        false, ToggleTextToSpeech);
        speech->SetIsVisible(false);
        // AddSwitch added the caption just before the button, so the caption is the last child but
        // one. Adding any widget between the two statements would hide the wrong one.
        area->GetChild(area->GetNumChildren() - 2)->SetIsVisible(false);
    }

    auto* phaseImage = new ImageRefClass();
    phaseImage->Setup(area, width - 100, height - bar - 100);
    phaseImage->SetWidth(100);
    phaseImage->SetHeight(100);
    phaseImage->SetImageTable(gState->GetGeneralImages());
    phaseImage->SetIsVisible(false);
    phaseImage->SetResizeMode(2);
    area->AddChild(phaseImage);
    widgets.phaseImage = phaseImage;
    // ShowPhaseImage uses this area's width to push the picture against the right edge.
    widgets.phaseImageWidthPanel = area;

    // One column width for global and player stats together, so the buttons stand equally far from
    // the labels in every box.
    const int labelColumn = StatLabelColumnWidth();
    const int globals = std::min(Plugin().GetNumGlobalStats(), StatsAreaWidgets::kNumStats);
    const int globalTop = height - bar;
    // Each row takes line + 7, and 4 are left under the last one: with 3 stats and a line of 14
    // the box is 3 * 21 + 4 = 67 high and the last row starts 63 below its top.
    const int globalHeight = globals * (line + 7) + 4;
    widgets.stats.boxes[kGlobalBox] = AddBox(area, 0, globalTop - globalHeight, width, globalHeight, kGlobalBox);
    for (int i = 0; i < globals; ++i)
        AddStatRow(area, kGlobalBox, i, 6, labelColumn, globalTop - (i + 1) * (line + 7), Plugin().GetGlobalStatName(i),
                   true);

    // A walk that places nothing, only to learn the number of tab rows, because the panel height
    // depends on it and must be known before the first panel is built.
    const int tabRows = WalkZoneTabRows([](int, int, int) {});
    const int seatHeight = GetSeatPanelHeight(bar, line + 7, tabRows);
    panels.seatPanelHeight = seatHeight;
    int top = globalTop - globalHeight;
    // Panels are made for every seat the window supports, not just those in use, so a player
    // joining later needs no new widgets.
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat) {
        AddSeatPanel(area, seat, top, seatHeight, labelColumn, tabRows);
        top -= seatHeight;
    }

    panels.spectatorBox = AddBox(area, 0, 0, width, seatHeight);
    panels.spectatorBox->SetIsVisible(false);
    const bool loaded = gState->GetIsPluginLoaded();
    ButtonClass* turnBack = AddButton(area, 5, 0, kStepButtonWidth, "<", PreviousTurn, ZeroTurnFunction,
                                      "Left-click the previous turn button to set the turn back once. Right-click "
                                      "this to zero the turn count.");
    ButtonClass* turnOn = AddButton(area, turnBack->GetRight(), 0, kStepButtonWidth, ">", NextTurn, ZeroTurnFunction,
                                    "Left-click to advance the turn. Right-click this to zero the turn count.");
    turnBack->SetImageIndexMode(1);
    turnOn->SetImageIndexMode(0);
    panels.turnButtons[0] = turnBack;
    panels.turnButtons[1] = turnOn;
    widgets.turnLabel = AddLabel(area, turnOn->GetRight() + 3, 3, "Turn:0");
    // Without phases the step buttons, label and phase buttons are not created, so code that uses
    // them must check for null.
    if (Plugin().GetNumPhases() > 0) {
        ButtonClass* phaseBack = AddButton(area, 5, -(line + 6), kStepButtonWidth, "<", PreviousPhase, nullptr,
                                           "Left-click this button to set the current phase of the turn to the "
                                           "previous phase.");
        ButtonClass* phaseOn = AddButton(area, phaseBack->GetRight(), -(line + 6), kStepButtonWidth, ">", NextPhase,
                                         nullptr, "Left-click this button to advance the phase of the turn.");
        phaseBack->SetImageIndexMode(1);
        phaseOn->SetImageIndexMode(0);
        panels.phaseStepButtons[0] = phaseBack;
        panels.phaseStepButtons[1] = phaseOn;
        widgets.phaseLabel = AddLabel(area, phaseOn->GetRight() + 3, -(line + 3),
                                      (std::string("Phase:") + Plugin().GetPhaseName(0)).c_str());
        // One row under the step buttons: with a line of 14 those are at -20 and the phase buttons
        // start at -40.
        BuildPhaseButtons(area, -(line + 6) - line - 6);
    }
    // The controls are visible but disabled while no plug-in is loaded, as there is no game to
    // step through.
    for (ButtonClass* button :
         {panels.turnButtons[0], panels.turnButtons[1], panels.phaseStepButtons[0], panels.phaseStepButtons[1]})
        if (button != nullptr)
            button->SetIsEnabled(loaded);

    // Shows the starting state: the first phase, the first seat's box, and the controls laid out
    // for two seats.
    if (loaded) {
        if (widgets.phaseButtons[0] != nullptr)
            widgets.phaseButtons[0]->SetIsSelected(true);
        widgets.stats.boxes[0]->SetIsSelected(true);
        LayoutTurnAndPhaseControls(2);
    }
}

// Despite its name this marks the stat label of the given row in the seat's box and unmarks the
// others. Identifier 13 with row 2 selects the third label of seat 2; a row that matches none,
// such as -1, clears the selection. Other boxes and seats not in the game are ignored.
void SelectSeatZoneButton(int identifier, int row)
{
    if (identifier < 11 || identifier > 20)
        return;
    const int seat = identifier - 11;
    if (seat >= gState->GetGame().GetNumSeats())
        return;
    StatsAreaWidgets& stats = GetWidgets().stats;
    const int numStats = Plugin().GetNumPlayerStats();
    // The labels of the other seats are left as they are; only this seat's are gone through.
    for (int j = 0; j < numStats && j < StatsAreaWidgets::kNumStats; ++j)
        if (LabelClass* label = stats.statLabels[seat][j])
            label->SetIsSelected(j == row);
}

// Up and Down change the stat by 1 and Home puts back the plug-in's initial value; other keys do
// nothing. The new value goes through SetPlayerStatValue, not straight into the player list or the
// label.
void StatFieldKeyFunction(int identifier, int row, int keySymbol)
{
    // The seat panels tag their stat boxes 11 to 20 for seats 0 to 9.
    constexpr int kFirstSeatBox = 11;
    if (row < 0 || row >= Plugin().GetNumPlayerStats())
        return;
    const GameClass& game = gState->GetGame();
    const int player = game.GetSeatPlayerId(identifier - kFirstSeatBox);
    // An empty seat, or an id no longer in the player list, has no stat to change.
    if (player < 0 || game.GetPlayerIndexFromId(player) < 0)
        return;
    const int value = game.GetPlayerList().GetStatById(player, row);
    int changed = value;
    switch (keySymbol) {
    case SDLK_UP:
        changed = value + 1;
        break;
    case SDLK_DOWN:
        changed = value - 1;
        break;
    case SDLK_HOME:
        changed = Plugin().GetPlayerStatInitialValue(row);
        break;
    default:
        return;
    }
    // Home on a stat already at its initial value ends here, so no change is made or announced.
    // The first argument names the local player as the one who acts, who need not be the stat's
    // owner.
    if (changed != value)
        SetPlayerStatValue(game.GetYourIdOnNetwork(), player, row, changed);
}
