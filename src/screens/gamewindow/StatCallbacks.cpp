// The stat panel's callbacks and labels: the global and seat stat rows' buttons, fields and
// labels.
#include "screens/gamewindow/StatCallbacks.h"

#include "core/EditionTraits.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/Statistics.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"

#include <string>

namespace {

// Turns clicks and typing on the stat rows into changes of global and player stats, and writes the
// rows' labels. The callbacks get no row, so the Find helpers look for the button under the mouse
// or the focused field and return its place in the widget arrays. Global changes go to
// ChangeGlobalStat as an operation and an amount, while player changes are worked out here and go
// to SetPlayerStatValue as a finished value. The seats' boxes come first in the arrays and the
// global box is the last one.
const PluginClass& PanelPlugin()
{
    return *gState->GetPlugin();
}

StatsAreaWidgets& Panel()
{
    return GetWidgets().stats;
}

std::string LabelText(const char* name, int value)
{
    return std::string(name) + ":" + std::to_string(value);
}

// The stat panel's box of the global statistics.
constexpr int kGlobalStatBox = StatsAreaWidgets::kNumBoxes - 1;
// The four buttons of a row.
constexpr int kPlusButton = 0;
constexpr int kMinusButton = 1;
constexpr int kZeroButton = 2;
constexpr int kEqualsButton = 3;

bool HasNumber(const TextInputClass* field)
{
    return field != nullptr && IsIntegerText(field->GetText());
}

// Gives 0 both for a typed 0 and for no number, so callers to whom the difference matters ask
// HasNumber first.
int FieldValue(const TextInputClass* field)
{
    return HasNumber(field) ? ApplyStatOperation(0, StringToInt(field->GetText()), kStatSet) : 0;
}

// The global stat button under the mouse: its row and button; false when none.
bool FindGlobalStatButtonUnderMouse(int& stat, int& button)
{
    // The out parameters are the loop counters themselves: after a hit they name the row and
    // button, after false they are only where the search ended and must not be used as indexes.
    for (stat = 0; stat < PanelPlugin().GetNumGlobalStats() && stat < StatsAreaWidgets::kNumStats; ++stat)
        for (button = 0; button < StatsAreaWidgets::kNumStatButtons; ++button) {
            const ButtonClass* widget = Panel().statButtons[kGlobalStatBox][stat][button];
            if (widget != nullptr && widget->GetIsMouseOver())
                return true;
        }
    return false;
}

bool FindPlayerStatButtonUnderMouse(int& seat, int& stat, int& button)
{
    for (seat = 0; seat < kGlobalStatBox; ++seat)
        for (stat = 0; stat < PanelPlugin().GetNumPlayerStats() && stat < StatsAreaWidgets::kNumStats; ++stat)
            for (button = 0; button < StatsAreaWidgets::kNumStatButtons; ++button) {
                const ButtonClass* widget = Panel().statButtons[seat][stat][button];
                if (widget != nullptr && widget->GetIsMouseOver())
                    return true;
            }
    return false;
}

// The focused stat input of box (a seat, or the global box): its seat and row; false when none.
bool FindFocusedStatInput(bool global, int& seat, int& stat)
{
    // The global case is a range of one box and the other covers the seats before it, so one loop
    // serves both.
    const int first = global ? kGlobalStatBox : 0;
    const int end = global ? kGlobalStatBox + 1 : kGlobalStatBox;
    const int rows = global ? PanelPlugin().GetNumGlobalStats() : PanelPlugin().GetNumPlayerStats();
    for (seat = first; seat < end; ++seat)
        for (stat = 0; stat < rows && stat < StatsAreaWidgets::kNumStats; ++stat) {
            const TextInputClass* field = Panel().statInputs[seat][stat];
            if (field != nullptr && field->GetHasFocus())
                return true;
        }
    return false;
}

void Unfocus(TextInputClass* field)
{
    if (field != nullptr)
        field->SetHasFocus(false);
}

// The listed player in seat, with the local player listed too; -1 otherwise.
int SeatPlayerForPanel(int seat)
{
    const int player = Game().GetSeatPlayerId(seat);
    if (player == -1 || Game().GetPlayerIndexFromId(player) < 0 || Game().GetYourPlayerIndex() < 0)
        return -1;
    return player;
}

}  // namespace

void ShowGlobalStatLabel(int i, int value)
{
    if (i < 0 || i >= StatsAreaWidgets::kNumStats)
        return;
    if (LabelClass* label = Panel().statLabels[kGlobalStatBox][i])
        label->SetText(LabelText(PanelPlugin().GetGlobalStatName(i), value));
    SetNeedsRedraw();
}

void ShowSeatStatLabel(int seat, int j, int value)
{
    // kGlobalStatBox is refused as a seat, because that box holds the global stats and a seat's
    // label must not overwrite them.
    if (seat < 0 || seat >= kGlobalStatBox || j < 0 || j >= StatsAreaWidgets::kNumStats)
        return;
    if (LabelClass* label = Panel().statLabels[seat][j])
        label->SetText(LabelText(PanelPlugin().GetPlayerStatName(j), value));
    SetNeedsRedraw();
}

void GlobalStatButtonFunction()
{
    int stat = 0;
    int button = 0;
    if (!FindGlobalStatButtonUnderMouse(stat, button))
        return;
    TextInputClass* field = Panel().statInputs[kGlobalStatBox][stat];
    Unfocus(field);
    switch (button) {
    case kPlusButton:
        ChangeGlobalStat(YourId(), stat, 1, kStatAdd);
        break;
    case kMinusButton:
        ChangeGlobalStat(YourId(), stat, 1, kStatSubtract);
        break;
    case kZeroButton:
        ChangeGlobalStat(YourId(), stat, 0, kStatZero);
        break;
    default: {
        // An equals click without a number in the field either sets the current value again, which
        // leaves the stat as it was, or sets 1, depending on the override. With the stat at 12
        // that is 12 or 1.
        const int empty = GetScreensLegacyOverrides().statFieldNeedsNumber ? Game().GetGlobalStat(stat) : 1;
        ChangeGlobalStat(YourId(), stat, HasNumber(field) ? FieldValue(field) : empty, kStatSet);
        break;
    }
    }
}

void GlobalStatButtonRightFunction()
{
    int stat = 0;
    int button = 0;
    if (!FindGlobalStatButtonUnderMouse(stat, button))
        return;
    TextInputClass* field = Panel().statInputs[kGlobalStatBox][stat];
    Unfocus(field);
    // A right click uses the field's number as the step: with 5 typed, a stat of 12 goes to 17 or
    // 7. Without a number the step is 1, as with a left click.
    const int amount = HasNumber(field) ? FieldValue(field) : 1;
    switch (button) {
    case kPlusButton:
        ChangeGlobalStat(YourId(), stat, amount, kStatAdd);
        break;
    case kMinusButton:
        ChangeGlobalStat(YourId(), stat, amount, kStatSubtract);
        break;
    // From here on the click changes the field and not the stat: zero writes 0 into it and equals
    // copies the current value, ready for editing.
    case kZeroButton:
        if (field != nullptr)
            field->SetText("0");
        break;
    default:
        if (field != nullptr)
            field->SetTextInt(Game().GetGlobalStat(stat));
        break;
    }
    SetNeedsRedraw();
}

void GlobalStatInputEnterFunction()
{
    int box = 0;
    int stat = 0;
    if (!FindFocusedStatInput(true, box, stat))
        return;
    const TextInputClass* field = Panel().statInputs[box][stat];
    // With the override set, text that is no number, or the value the stat already has, sends
    // nothing. Without it the Enter goes through, and a field without a number sets the stat to 0,
    // because that is what FieldValue gives.
    if (GetScreensLegacyOverrides().statFieldNeedsNumber && (!HasNumber(field) || FieldValue(field) == Game().GetGlobalStat(stat)))
        return;
    ChangeGlobalStat(YourId(), stat, FieldValue(field), kStatSet);
}

void PlayerStatButtonFunction()
{
    int seat = 0;
    int stat = 0;
    int button = 0;
    if (!YouMayChangeGame() || !FindPlayerStatButtonUnderMouse(seat, stat, button))
        return;
    const int player = SeatPlayerForPanel(seat);
    if (player == -1)
        return;
    // SetPlayerStatValue takes the new value and not a step, so the current one is read first; at
    // 20, plus sends 21 and minus 19.
    const int value = Game().GetPlayerList().GetStatById(player, stat);
    TextInputClass* field = Panel().statInputs[seat][stat];
    switch (button) {
    case kPlusButton:
        SetPlayerStatValue(YourId(), player, stat, ApplyStatOperation(value, 1, kStatAdd));
        break;
    case kMinusButton:
        SetPlayerStatValue(YourId(), player, stat, ApplyStatOperation(value, 1, kStatSubtract));
        break;
    case kZeroButton:
        SetPlayerStatValue(YourId(), player, stat, 0);
        break;
    default:
        Unfocus(field);
        // Without a number the stat stays as it is; unlike the global row there is no fallback
        // value.
        if (HasNumber(field))
            SetPlayerStatValue(YourId(), player, stat, FieldValue(field));
        break;
    }
}

void PlayerStatButtonRightFunction()
{
    int seat = 0;
    int stat = 0;
    int button = 0;
    if (!FindPlayerStatButtonUnderMouse(seat, stat, button))
        return;
    const int player = SeatPlayerForPanel(seat);
    if (player == -1)
        return;
    TextInputClass* field = Panel().statInputs[seat][stat];
    Unfocus(field);
    const int value = Game().GetPlayerList().GetStatById(player, stat);
    switch (button) {
    case kPlusButton:
    case kMinusButton:
        // Here a missing number means no change, where the global rows would step by 1.
        if (HasNumber(field))
            SetPlayerStatValue(
                YourId(), player, stat,
                ApplyStatOperation(value, FieldValue(field), button == kPlusButton ? kStatAdd : kStatSubtract));
        break;
    case kZeroButton:
        if (field != nullptr)
            field->SetText("0");
        break;
    default:
        if (field != nullptr)
            field->SetTextInt(value);
        break;
    }
    SetNeedsRedraw();
}

void PlayerStatInputEnterFunction()
{
    int seat = 0;
    int stat = 0;
    if (!FindFocusedStatInput(false, seat, stat) || !PanelPlugin().IsValidPlayerStatIndex(stat))
        return;
    const int player = Game().GetSeatPlayerId(seat);
    if (player == -1 || Game().GetPlayerIndexFromId(player) < 0)
        return;
    const TextInputClass* field = Panel().statInputs[seat][stat];
    // Pressing Enter on the value the stat already has, or on text that is no number, passes
    // nothing on.
    if (HasNumber(field) && FieldValue(field) != Game().GetPlayerList().GetStatById(player, stat))
        SetPlayerStatValue(YourId(), player, stat, FieldValue(field));
}

void ClickStatAtPoint(int x, int y, int button)
{
    for (int i = 0; i < PanelPlugin().GetNumGlobalStats() && i < StatsAreaWidgets::kNumStats; ++i) {
        const LabelClass* label = Panel().statLabels[kGlobalStatBox][i];
        if (label == nullptr)
            continue;
        // The label's position is relative to its parent, so the parent's screen position is added
        // before comparing with the point.
        const int left = label->GetParentScreenX() + label->GetX();
        const int top = label->GetParentScreenY() + label->GetY();
        // Both edges count: left 100 and width 50 take x from 100 to 150. Button 1 adds 1, any
        // other button subtracts 1.
        if (x >= left && x <= left + label->GetWidth() && y >= top && y <= top + label->GetHeight())
            ChangeGlobalStat(YourId(), i, 1, button == 1 ? kStatAdd : kStatSubtract);
    }
}
