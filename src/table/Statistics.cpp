// Player and global statistics and the stat panel's callbacks.
#include "table/Statistics.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/TablePlay.h"
#include "ui/Button.h"
#include "ui/EventSounds.h"
#include "ui/Label.h"
#include "ui/Redraw.h"
#include "ui/TextInput.h"

#include <algorithm>
#include <climits>

namespace {

// The stat panel's box of the global statistics.
constexpr int kGlobalBox = StatsAreaWidgets::kNumBoxes - 1;
// The four buttons of a row.
constexpr int kPlusButton = 0;
constexpr int kMinusButton = 1;
constexpr int kZeroButton = 2;
constexpr int kEqualsButton = 3;

const PluginClass& Plugin()
{
    return *gState->GetPlugin();
}

StatsAreaWidgets& Panel()
{
    return gState->GetWidgets().stats;
}

// The fall sound when the value fell and that sound is on, else the rise sound when that is on.
void PlayStatSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    if (newValue < oldValue && IsEventSoundOn(fallSound))
        PlaySound(1, fallSound);
    else if (IsEventSoundOn(riseSound))
        PlaySound(1, riseSound);
}

std::string LabelText(const char* name, int value)
{
    return std::string(name) + ":" + std::to_string(value);
}

// " (a->c) (+d)" with the difference's own sign.
std::string ChangeTail(int oldValue, int current)
{
    const int64_t difference = int64_t(current) - oldValue;
    return ". (" + std::to_string(oldValue) + "->" + std::to_string(current) + ")" + (difference >= 0 ? " (+" : " (") +
           std::to_string(difference) + ")";
}

// Log lines were composed in a fixed buffer; long names are cut, never written past it.
constexpr size_t kMaxLogLine = 251;

void WriteCutLine(std::string line)
{
    if (line.size() > kMaxLogLine)
        line.resize(kMaxLogLine);
    WriteGameLogString(line);
}

bool HasNumber(const TextInputClass* field)
{
    return field != nullptr && IsIntegerText(field->GetText());
}

int FieldValue(const TextInputClass* field)
{
    return HasNumber(field) ? ApplyStatOperation(0, StringToInt(field->GetText()), kStatSet) : 0;
}

// The global stat button under the mouse: its row and button; false when none.
bool FindGlobalStatButtonUnderMouse(int& stat, int& button)
{
    for (stat = 0; stat < Plugin().GetNumGlobalStats() && stat < StatsAreaWidgets::kNumStats; ++stat)
        for (button = 0; button < StatsAreaWidgets::kNumStatButtons; ++button) {
            const ButtonClass* widget = Panel().statButtons[kGlobalBox][stat][button];
            if (widget != nullptr && widget->GetIsMouseOver())
                return true;
        }
    return false;
}

bool FindPlayerStatButtonUnderMouse(int& seat, int& stat, int& button)
{
    for (seat = 0; seat < kGlobalBox; ++seat)
        for (stat = 0; stat < Plugin().GetNumPlayerStats() && stat < StatsAreaWidgets::kNumStats; ++stat)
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
    const int first = global ? kGlobalBox : 0;
    const int end = global ? kGlobalBox + 1 : kGlobalBox;
    const int rows = global ? Plugin().GetNumGlobalStats() : Plugin().GetNumPlayerStats();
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

void WriteMismatch(const char* text)
{
    WriteGameLog(text);
}

}  // namespace

int ApplyStatOperation(int old, int operand, int op)
{
    int64_t result = old;
    switch (op) {
    case kStatSet:
        result = operand;
        break;
    case kStatAdd:
        result = int64_t(old) + operand;
        break;
    case kStatSubtract:
        result = int64_t(old) - operand;
        break;
    case kStatMultiply:
        result = int64_t(old) * operand;
        break;
    case kStatDivide:
        if (operand == 0 || (old == INT_MIN && operand == -1))
            return old;
        result = int64_t(old) / operand;
        break;
    case kStatZero:
        result = 0;
        break;
    default:
        return old;
    }
    return static_cast<int>(std::clamp<int64_t>(result, INT_MIN, INT_MAX));
}

void ChangeGlobalStat(int performerId, int i, int operand, int op)
{
    if (i < 0 || i >= Plugin().GetNumGlobalStats())
        return;
    const int oldValue = Game().GetGlobalStat(i);
    const int newValue = ApplyStatOperation(oldValue, operand, op);
    PlayStatSound(oldValue, newValue, kGlobalStatPlusSound, kGlobalStatMinusSound);
    Game().SetGlobalStat(i, newValue);
    ShowGlobalStatValue(i, newValue);
    LogGlobalStatChange(performerId, i, oldValue, newValue);
    // The message layer sends nothing while the game is offline or not connected.
    Game().SendStatChange(true, newValue, 0, i);
}

void SetPlayerStatValue(int performerId, int playerId, int j, int value)
{
    if (!YouMayChangeGame())
        return;
    PlayerClass* player = Game().GetPlayerList().GetEntry(Game().GetPlayerIndexFromId(playerId));
    if (player == nullptr || !Plugin().IsValidPlayerStatIndex(j))
        return;
    const int oldValue = player->GetStat(j);
    player->SetStat(j, value);
    PlayStatSound(oldValue, value, kPlayerStatPlusSound, kPlayerStatMinusSound);
    LogPlayerStatChange(performerId, playerId, j, oldValue);
    ShowPlayerStatValue(Game().GetSeatOfPlayer(playerId), j, player->GetStat(j));
    Game().SendStatChange(false, player->GetStat(j), playerId, j);
    gGameHooks.RefreshSeats();
}

void ChangePlayerStat(int playerId, int j, int op, int operand)
{
    if (Plugin().GetNumGlobalStats() > 0) {
        ChangeGlobalStat(YourId(), j, operand, op);
        return;
    }
    if (Plugin().GetNumPlayerStats() == 0 || op < kStatSet || op > kStatZero)
        return;
    const int oldValue = Game().GetPlayerList().GetStatById(playerId, j);
    SetPlayerStatValue(YourId(), playerId, j, ApplyStatOperation(oldValue, operand, op));
}

void ShowGlobalStatValue(int i, int value)
{
    if (i >= Plugin().GetNumGlobalStats()) {
        WriteMismatch("Error: Your plugin does not match the other players' plugins.");
        return;
    }
    if (i < 0 || i >= StatsAreaWidgets::kNumStats)
        return;
    if (LabelClass* label = Panel().statLabels[kGlobalBox][i])
        label->SetText(LabelText(Plugin().GetGlobalStatName(i), value));
    SetNeedsRedraw();
}

void ShowPlayerStatValueError(int i, int value)
{
    if (Plugin().GetNumGlobalStats() == 0 || i >= Plugin().GetNumGlobalStats()) {
        WriteMismatch("Error: Your plugin doesn't match the other players' plugins.");
        return;
    }
    ShowGlobalStatValue(i, value);
}

void ShowPlayerStatValue(int seat, int j, int value)
{
    if (seat < 0 || seat >= Game().GetNumSeats() || seat >= kGlobalBox)
        return;
    if (Plugin().GetNumPlayerStats() == 0 || j >= Plugin().GetNumPlayerStats()) {
        WriteMismatch("Error: Your plugin doesn't match the other players' plugins.");
        return;
    }
    if (j < 0 || j >= StatsAreaWidgets::kNumStats)
        return;
    if (LabelClass* label = Panel().statLabels[seat][j])
        label->SetText(LabelText(Plugin().GetPlayerStatName(j), value));
    SetNeedsRedraw();
}

void LogGlobalStatChange(int performerId, int i, int oldValue, int newValue)
{
    const int current = Game().GetGlobalStat(i);
    (void)newValue;  // the line shows the value the game holds now
    WriteCutLine(std::string(Game().GetPlayerList().GetNameById(performerId)) + " changes " +
                 Plugin().GetGlobalStatName(i) + " to " + std::to_string(current) + ChangeTail(oldValue, current));
}

void LogPlayerStatChange(int performerId, int playerId, int j, int oldValue)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const int current = players.GetStatById(playerId, j);
    WriteCutLine(std::string(players.GetNameById(performerId)) + " changes " + players.GetNameById(playerId) + "'s " +
                 Plugin().GetPlayerStatName(j) + " to " + std::to_string(current) + ChangeTail(oldValue, current));
}

void FollowStatChange(int performerId, bool global, int playerId, int stat, int oldValue, int newValue)
{
    if (global) {
        ShowPlayerStatValueError(stat, newValue);
        LogGlobalStatChange(performerId, stat, oldValue, newValue);
    } else {
        ShowPlayerStatValue(Game().GetSeatOfPlayer(playerId), stat, newValue);
        LogPlayerStatChange(performerId, playerId, stat, oldValue);
    }
}

void InitializePlayerStats()
{
    const int count = Plugin().GetNumGlobalStats();
    for (int i = 0; i < count; ++i)
        Game().SetGlobalStat(i, Plugin().GetGlobalStatInitialValue(i));
    for (int i = 0; i < count; ++i) {
        ShowGlobalStatValue(i, Plugin().GetGlobalStatInitialValue(i));
        Game().SendStatChange(true, Plugin().GetGlobalStatInitialValue(i), 0, i);
    }
}

// ---- The stat panel ----

void GlobalStatButtonFunction()
{
    int stat = 0;
    int button = 0;
    if (!FindGlobalStatButtonUnderMouse(stat, button))
        return;
    TextInputClass* field = Panel().statInputs[kGlobalBox][stat];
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
        // Without a number the earlier program keeps the value, yet still tells of it.
        const int empty = IsEarlierBuild() ? Game().GetGlobalStat(stat) : 1;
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
    TextInputClass* field = Panel().statInputs[kGlobalBox][stat];
    Unfocus(field);
    const int amount = HasNumber(field) ? FieldValue(field) : 1;
    switch (button) {
    case kPlusButton:
        ChangeGlobalStat(YourId(), stat, amount, kStatAdd);
        break;
    case kMinusButton:
        ChangeGlobalStat(YourId(), stat, amount, kStatSubtract);
        break;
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
    // The earlier program ignores Enter unless the field holds a new number.
    if (IsEarlierBuild() && (!HasNumber(field) || FieldValue(field) == Game().GetGlobalStat(stat)))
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
    if (!FindFocusedStatInput(false, seat, stat) || !Plugin().IsValidPlayerStatIndex(stat))
        return;
    const int player = Game().GetSeatPlayerId(seat);
    if (player == -1 || Game().GetPlayerIndexFromId(player) < 0)
        return;
    const TextInputClass* field = Panel().statInputs[seat][stat];
    if (HasNumber(field) && FieldValue(field) != Game().GetPlayerList().GetStatById(player, stat))
        SetPlayerStatValue(YourId(), player, stat, FieldValue(field));
}

void ClickStatAtPoint(int x, int y, int button)
{
    for (int i = 0; i < Plugin().GetNumGlobalStats() && i < StatsAreaWidgets::kNumStats; ++i) {
        const LabelClass* label = Panel().statLabels[kGlobalBox][i];
        if (label == nullptr)
            continue;
        const int left = label->GetParentScreenX() + label->GetX();
        const int top = label->GetParentScreenY() + label->GetY();
        if (x >= left && x <= left + label->GetWidth() && y >= top && y <= top + label->GetHeight())
            ChangeGlobalStat(YourId(), i, 1, button == 1 ? kStatAdd : kStatSubtract);
    }
}
