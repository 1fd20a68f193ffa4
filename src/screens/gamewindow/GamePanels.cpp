// The game window's panels: the left column, the centre column with the chat panel, the right
// area's tabs and the phase buttons.
#include "screens/gamewindow/GamePanels.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/gamewindow/LogFields.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/Screens.h"
#include "screens/gamewindow/SoundSharePanel.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "screens/tableview/TableArea.h"
#include "screens/deckeditor/TokensPanel.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/WindowLayout.h"
#include "ui/widgets/InfoBox.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>

namespace {

// Taken from StateWidgets so that the loop in BuildChatPanel fills exactly the slots of
// cannedMessageButtons.
constexpr int kNumCannedButtons = StateWidgets::kNumCannedMessageButtons;
// The highest number of phase buttons. BuildPhaseButtons walks this many slots of phaseButtons, so
// that array must hold at least 20; phases past the twentieth get no button.
constexpr int kMaxPhases = 20;
constexpr int kLogInputLength = 500;
constexpr int kPaletteBlack = 1;

// The game log's scroll bar takes its range from here: lines in all, first visible line, lines per
// page. The field is looked up on each call, and without one all three are 0.
void GameLogScrollExtent(int* total, int* position, int* visible)
{
    const TextFieldClass* log = ScreenWidgets().gameLogField;
    *total = log != nullptr ? log->GetNumEntries() : 0;
    *position = log != nullptr ? log->GetFirstVisibleLine() : 0;
    *visible = log != nullptr ? log->GetPageSize() : 0;
}

// Flips the stored setting first and then applies it, so that the setting, the buttons and the
// switch's picture agree. The switch gets this as both of its click functions.
void ToggleCannedMessageButtons()
{
    DisplaySettings& display = gState->GetDisplaySettings();
    display.isLogCommandsVisible = !display.isLogCommandsVisible;
    ShowCannedMessageButtons(display.isLogCommandsVisible);
    SetNeedsRedraw();
}

const char* const kSoundShareTooltip =
    "Click this tab to use SoundShare: play sound files and share them with the people you are connected to. "
    "A tutorial is at https://tavvikard.org/soundshare";
const char* const kLogInputTooltip =
    "Type here and press Enter to chat, or type a log function such as /roll. Right-click a canned message button "
    "to store this text in it. The log functions are listed at https://tavvikard.org/log-functions";
const char* const kGameLogTooltip =
    "The game log shows the game's actions and the chat. Right-click it to turn the time stamps on or off. The log "
    "functions are listed at https://tavvikard.org/log-functions";
const char* const kCannedTooltip =
    "Canned messages: left-click one to send it as if typed into the log, right-click to store the log input's "
    "text in it. Its whole text shows over the log input while the mouse is over it.";
const char* const kCannedSwitchTooltip =
    "Show or hide the canned message buttons. Set their messages in the Chat & Macros section of the preferences.";

}  // namespace

// The y coordinates here and in the other builders grow upward from the parent's bottom edge: the
// stats area at y 0 is the lower pane, the preview the upper one.
void BuildGameLeftColumn(ViewportClass* column)
{
    if (column == nullptr)
        return;
    GamePanelWidgets& panels = ScreenWidgets().panels;
    const int width = column->GetWidth();
    const int height = column->GetHeight();
    // The preview gets the card height but leaves at least 4 of the column for the resize bar; a
    // column lower than 4 gives 0, not a negative height. With a column of 600 and a card height
    // of 285 the preview starts at 315 and the stats area is 311 high, with the bar's gap from 311
    // to 315.
    const int previewHeight = std::max(0, std::min(gState->GetDisplaySettings().cardHeight, height - 4));
    panels.cardPreviewPane = AddPanel(column, 0, height - previewHeight, width, previewHeight, 6, true);
    PaintPanel(panels.cardPreviewPane, kPaletteBlack);
    BuildCardPreviewImage(panels.cardPreviewPane);
    panels.statsArea = AddPanel(column, 0, 0, width, std::max(0, height - previewHeight - 4), 7);
    BuildGameStatsArea(panels.statsArea);
    AddResizeBar(column, panels.cardPreviewPane, panels.statsArea, 0)->SetChangeFunction(PreviewBarMovedFunction);
}

void BuildGameMiddleColumn(ViewportClass* column)
{
    if (column == nullptr)
        return;
    GamePanelWidgets& panels = ScreenWidgets().panels;
    const DisplaySettings& display = gState->GetDisplaySettings();
    const int width = column->GetWidth();
    const int chatHeight = display.logHeight;
    const int zoneHeight = display.zoneHeight;
    // The table gets what the chat and zone heights leave, less two gaps of 4 for the resize bars.
    // A column of 700 with heights 150 and 120 leaves 422; the table then starts at 278 and ends
    // at 700.
    const int tableHeight = column->GetHeight() - 8 - chatHeight - zoneHeight;
    panels.chatPanel = AddPanel(column, 0, 0, width, chatHeight, 6);
    BuildChatPanel(panels.chatPanel);
    panels.zoneTabsPane = AddPanel(column, 0, chatHeight + 4, width, zoneHeight, 6);
    PaintPanel(panels.zoneTabsPane, kPaletteBlack);
    BuildZoneViewerBelowTable(panels.zoneTabsPane);
    panels.tableAreaPane = AddPanel(column, 0, chatHeight + zoneHeight + 8, width, tableHeight, 7);
    BuildTableToolButtons(panels.tableAreaPane);
    // The bars are added last because each one needs the two panes it lies between.
    AddResizeBar(column, panels.tableAreaPane, panels.zoneTabsPane, 0)->SetChangeFunction(GameViewBarMovedFunction);
    AddResizeBar(column, panels.zoneTabsPane, panels.chatPanel, 0)->SetChangeFunction(GameViewBarMovedFunction);
}

void BuildRightAreaTabs(ViewportClass* area)
{
    if (area == nullptr)
        return;
    GamePanelWidgets& panels = ScreenWidgets().panels;
    const int tabHeight = PanelLineHeight() + 4;
    const int tabY = area->GetHeight() - tabHeight;
    // All three tabs get this same pointer together with their own index. The 0 stored here has to
    // match the tab selected and the page shown below.
    int* page = &gState->GetProgramState().rightAreaTab;
    *page = 0;
    // The order is the page index: names, tooltips, rightTabs and rightPages must stay in step,
    // with kNumRightPages entries each.
    const char* const names[] = {"Zones", "Tokens", "SoundShare"};
    const char* const tooltips[] = {"Click this tab to view the right game zone viewer.",
                                    "Click this tab to view the token list from which you can drag tokens to the "
                                    "table.",
                                    kSoundShareTooltip};
    int x = 0;
    for (int i = 0; i < GamePanelWidgets::kNumRightPages; ++i) {
        auto* tab = new TabClass();
        // The width is passed as -1, so the next tab's x is read back from GetRight() once the
        // caption is set.
        tab->Setup(area, x, tabY, -1, tabHeight, names[i], SelectRightAreaTabFunction, nullptr, i, page);
        tab->SetName(tooltips[i]);
        area->AddChild(tab);
        panels.rightTabs[i] = tab;
        // A tab that is not offered is still created, which keeps the indexes equal to the pages,
        // but x does not advance: without tokens, SoundShare stands directly after Zones.
        if ((i == 1 && !gState->GetPlugin()->HasTokens()) || (i == 2 && !GetEditionTraits().hasSoundShare))
            tab->SetIsVisible(false);
        else
            x = tab->GetRight() + 2;
    }
    // Each tab is given the whole group, itself included. This needs a second pass, since
    // rightTabs is complete only after the loop above.
    for (TabClass* tab : panels.rightTabs)
        for (TabClass* member : panels.rightTabs)
            tab->AddObject(member);
    panels.rightTabs[0]->SetIsSelected(true);
    for (int i = 0; i < GamePanelWidgets::kNumRightPages; ++i) {
        // The pages share one rectangle below the tab row, so only one may be visible at a time.
        // Pages whose tab is hidden are built as well.
        panels.rightPages[i] = AddPanel(area, 0, 0, area->GetWidth(), area->GetHeight() - tabHeight, 7);
        panels.rightPages[i]->SetIsVisible(i == 0);
    }
    BuildRightAreaZoneViewer(panels.rightPages[0]);
    BuildTokensPanel(panels.rightPages[1]);
    BuildSoundSharePanel(panels.rightPages[2]);
}

void BuildChatPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    StateWidgets& widgets = ScreenWidgets();
    GamePanelWidgets& panels = widgets.panels;
    const int line = PanelLineHeight();
    const int bar = line + 4;
    const int width = panel->GetWidth();
    const int height = panel->GetHeight();

    panels.chatHeader = AddBox(panel, 0, height - bar, width, bar);
    panels.logLabel = AddLabel(panel, 3, height - line, "Log");
    panels.cannedSwitch = AddButton(panel, 28, height - bar, bar, ">", ToggleCannedMessageButtons,
                                    ToggleCannedMessageButtons, kCannedSwitchTooltip);
    panels.cannedSwitch->SetImageIndexMode(0);
    // One sample text sets the width of every canned button, so a long message neither widens its
    // button nor moves the others.
    const int cannedWidth = FontClass().GetTextWidth(1, "PoP? ");
    int x = panels.cannedSwitch->GetRight() + 10;
    for (int i = 0; i < kNumCannedButtons; ++i) {
        auto* button = new ButtonCannedMessageClass();
        button->Setup(panel, x, height - bar, cannedWidth, bar, gState->GetCannedMessage(i),
                      CannedMessageButtonFunction, SetCannedMessageFromLogFunction);
        button->SetName(kCannedTooltip);
        panel->AddChild(button);
        // The slot number must stay the message index: CannedMessageFunction takes the text of
        // button i for message i.
        widgets.cannedMessageButtons[i] = button;
        x += cannedWidth + 1;
    }

    // The input is built before the log, whose lower edge is measured from the input's top.
    auto* input = new TextInputClass();
    input->SetFocusFunction(ClearAllDeckEditorSelections);
    input->Setup(panel, 2, 2, width - 4, bar, "", GameLogEnterFunction, 0, nullptr, nullptr);
    input->SetMaxTextLength(kLogInputLength);
    input->SetTextMargins(0, 0);
    input->SetResizeMode(1);
    input->SetResizeMode(6);
    input->SetKeepsTopDistance(false);
    input->SetName(kLogInputTooltip);
    panel->AddChild(input);
    widgets.logInputField = input;

    auto* log = new TextFieldClass();
    // The log fills the space between input and header. With a bar of 18 the input ends at 20 and
    // the log starts at 22; in a panel 150 high it gets 110 and ends at 132, where the header
    // begins.
    const int logY = input->GetTop() + 2;
    log->Setup(panel, 2, logY, width - 15, std::max(0, height - bar - logY));
    log->SetMaxNumEntries(TextFieldClass::kLogLineLimit);
    log->SetShowsTimeStamps(true);
    log->SetLinksEnabled(true);
    log->SetUsesLogFont(true);
    log->SetClickCallback(FocusGameLogInput);
    log->SetResizeMode(7);
    log->SetKeepsTopDistance(false);
    log->SetName(kGameLogTooltip);
    panel->AddChild(log);
    // Game log lines reach the field from here on; AddGameLogLine drops a line while this pointer
    // is null.
    widgets.gameLogField = log;

    panels.gameLogScrollBar = new ScrollBarClass();
    panels.gameLogScrollBar->Setup(panel, ScrollBarClass::kVertical, log);
    panels.gameLogScrollBar->SetChangeFunction(GameLogScrollExtent);
    panel->AddChild(panels.gameLogScrollBar);

    auto* info = new InfoBoxClass();
    info->AttachTo(input);
    info->SetKeepsTopDistance(false);
    panel->AddChild(info);
    widgets.logInputInfoBox = info;
}

// Sets the widgets only and leaves the stored setting alone. Missing buttons are skipped, so it
// may be called before the chat panel is built.
void ShowCannedMessageButtons(bool visible)
{
    for (ButtonCannedMessageClass* button : GetWidgets().cannedMessageButtons)
        if (button != nullptr)
            button->SetIsVisible(visible);
    if (ButtonClass* toggle = GetWidgets().panels.cannedSwitch)
        toggle->SetImageIndexMode(visible ? 1 : 0);
}

int GetSeatPanelHeight(int a, int b, int rows)
{
    const int stats = gState->GetPlugin()->GetNumPlayerStats();
    if (stats == 0 && rows == 0)
        return 54;
    // Low stat rows still get a base height of 54. With a = 18, b = 16 and one tab row, 2 stats
    // give 48, under 50, so 20 + 54 = 74; 3 stats give 64 + 22 + 4 = 90.
    if (b * (stats + 1) < 50)
        return rows * (a + 2) + 54;
    return b * (stats + 1) + rows * (a + 4) + 4;
}

int MeasureZoneTabRow(int& count)
{
    count = 0;
    const int zones = std::clamp(gState->GetPlugin()->GetNumGameZones(), 0, StateWidgets::kMaxZoneButtons);
    int right = 0;
    for (int z = 0; z < zones; ++z) {
        const TabClass* tab = GetWidgets().seatZoneButtons[0][z];
        // Tabs wrapped into a further row that reach no further right are not counted: right edges
        // 40, 85, 130, 40, 90 give 130 and a count of 3.
        if (tab != nullptr && tab->GetRight() > right) {
            right = tab->GetRight();
            ++count;
        }
    }
    return right;
}

void BuildPhaseButtons(ViewportClass* parent, int y)
{
    if (parent == nullptr)
        return;
    ButtonClass** buttons = GetWidgets().phaseButtons;
    const PluginClass& plugin = *gState->GetPlugin();
    const int phases = std::min(plugin.GetNumPhases(), kMaxPhases);
    // The parent owns the buttons of an earlier call: they are hidden and reused, never deleted
    // under it.
    for (int i = 0; i < kMaxPhases; ++i)
        if (buttons[i] != nullptr)
            buttons[i]->SetIsVisible(false);
    if (phases <= 0)
        return;
    int count = 0;
    const int right = MeasureZoneTabRow(count);
    // Each phase gets an equal share of the zone tab row, less the left margin of 5 and the count.
    // A right edge of 245 with 4 tabs and 6 phases gives 236 / 6 = 39. Without zone tabs the share
    // is 1 and the captions decide.
    const int width = std::max(1, (right - count - 5) / phases);
    const bool vertical = gState->GetDisplaySettings().isPhasesVertical;
    int x = 5;
    for (int i = 0; i < phases; ++i) {
        // A reference to the slot, so that a newly made button is kept for the next call. A reused
        // button stays in the parent it was first added to.
        ButtonClass*& button = buttons[i];
        if (button == nullptr) {
            button = AddButton(parent, x, y, -1, plugin.GetPhaseName(i), PhaseButtonFunction, nullptr,
                               HelpText("Left-click this button to set the phase of the turn."));
        }
        // Caption and place are set again on reused buttons too, as the phases or the layout may
        // differ from the earlier call.
        button->SetText(plugin.GetPhaseName(i));
        button->SetX(x);
        button->SetY(y);
        button->SetIsVisible(true);
        if (vertical) {
            button->FitWidthToText();
            // Since y grows upward, subtracting stacks the next button below: from y 100 with a
            // height of 18 the buttons stand at 100, 80 and 60.
            y -= button->GetHeight() + 2;
        } else {
            // The row's share never cuts a caption: a longer one widens its button.
            button->FitWidthToText();
            button->SetWidth(std::max(width, button->GetWidth()));
            // Advances by the actual width, so a widened button pushes the later ones right and
            // the row can end beyond the zone tabs.
            x += button->GetWidth() + 1;
        }
    }
}
