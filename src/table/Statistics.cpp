// Player and global statistics: their changes, log lines and labels.
#include "table/Statistics.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/StatChanges.h"
#include "plugin/Plugin.h"
#include "table/TableHooks.h"
#include "table/TablePlay.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <climits>

namespace {

// Computes new statistic values, hands them to the game and presents the outcome. ChangePlayerStat
// chooses between a global and a player statistic; ChangeGlobalStat and SetPlayerStatValue check
// their arguments and pass a finished value, not an operation, to ChangeStat. FollowStatChange
// presents a change through the label, log and sound methods, in an order that depends on whether
// this seat acted. The log methods read the value back from the game, so the change must be stored
// before they run.
const PluginClass& StatsPlugin()
{
    return *gState->GetPlugin();
}

// The fall sound when the value fell and that sound is on, else the rise sound when that is on.
void PlayStatSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    // An unchanged value takes the rise branch too, so setting 20 to 20 can sound here, while
    // PlayChangeSound stays silent for it.
    if (newValue < oldValue && IsEventSoundOn(fallSound))
        PlaySound(1, fallSound);
    else if (IsEventSoundOn(riseSound))
        PlaySound(1, riseSound);
}

// Another seat's change: the fall sound when the value fell, the rise sound when it rose; none
// when it stayed.
void PlayChangeSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    if (newValue < oldValue)
        PlayEventSoundIfOn(fallSound);
    else if (newValue > oldValue)
        PlayEventSoundIfOn(riseSound);
}

// " (a->c) (+d)" with the difference's own sign.
std::string ChangeTail(int oldValue, int current)
{
    // Two ints can differ by more than an int holds: 2147483647 less -1 is 2147483648, hence the
    // 64-bit subtraction.
    const int64_t difference = int64_t(current) - oldValue;
    // A negative number brings its own minus, so just the plus is added: 20 to 17 gives ".
    // (20->17) (-3)", and no change gives "(+0)".
    return ". (" + std::to_string(oldValue) + "->" + std::to_string(current) + ")" + (difference >= 0 ? " (+" : " (") +
           std::to_string(difference) + ")";
}

// Log lines were composed in a fixed buffer; long names are cut, never written past it.
constexpr size_t kMaxLogLine = 251;

void WriteCutLine(std::string line)
{
    // The cut is made at the end, so an overlong line loses its value tail before the names at its
    // start.
    if (line.size() > kMaxLogLine)
        line.resize(kMaxLogLine);
    WriteGameLogString(line);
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
        // In 64 bits INT_MIN / -1 would give 2147483648 and be clamped to INT_MAX; this test keeps
        // old instead. Division by 0 must leave before the division below.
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
    // 65536 * 65536 is 4294967296 in 64 bits and comes out as INT_MAX, 2147483647, instead of
    // wrapping.
    return static_cast<int>(std::clamp<int64_t>(result, INT_MIN, INT_MAX));
}

void ChangeGlobalStat(int performerId, int i, int operand, int op)
{
    if (i < 0 || i >= StatsPlugin().GetNumGlobalStats())
        return;
    const int newValue = ApplyStatOperation(Game().GetGlobalStat(i), operand, op);
    ChangeStat(Game(), {.changerId = performerId, .global = true, .playerId = 0, .stat = i, .value = newValue,
                        .actingSeat = true});
}

void SetPlayerStatValue(int performerId, int playerId, int j, int value)
{
    if (!YouMayChangeGame())
        return;
    PlayerClass* player = Game().GetPlayerList().GetEntry(Game().GetPlayerIndexFromId(playerId));
    if (player == nullptr || !StatsPlugin().IsValidPlayerStatIndex(j))
        return;
    ChangeStat(Game(), {.changerId = performerId, .global = false, .playerId = playerId, .stat = j, .value = value,
                        .actingSeat = true});
}

// When the plug-in has global statistics, j is an index into those and playerId is ignored. An
// unknown op then still reaches ChangeStat, with the value unchanged; on the player path it ends
// here.
void ChangePlayerStat(int playerId, int j, int op, int operand)
{
    if (StatsPlugin().GetNumGlobalStats() > 0) {
        ChangeGlobalStat(YourId(), j, operand, op);
        return;
    }
    // The range test relies on the operation codes running without gaps from kStatSet to
    // kStatZero.
    if (StatsPlugin().GetNumPlayerStats() == 0 || op < kStatSet || op > kStatZero)
        return;
    const int oldValue = Game().GetPlayerList().GetStatById(playerId, j);
    SetPlayerStatValue(YourId(), playerId, j, ApplyStatOperation(oldValue, operand, op));
}

void ShowGlobalStatValue(int i, int value)
{
    if (i >= StatsPlugin().GetNumGlobalStats()) {
        WriteMismatch("Error: Your plugin does not match the other players' plugins.");
        return;
    }
    gTableHooks.ShowGlobalStatLabel(i, value);
}

void ShowPlayerStatValueError(int i, int value)
{
    if (StatsPlugin().GetNumGlobalStats() == 0 || i >= StatsPlugin().GetNumGlobalStats()) {
        WriteMismatch("Error: Your plugin doesn't match the other players' plugins.");
        return;
    }
    ShowGlobalStatValue(i, value);
}

void ShowPlayerStatValue(int seat, int j, int value)
{
    // The seat is tested before the statistic, so a seat out of range ends quietly, without the
    // mismatch error, even when j is wrong too.
    if (seat < 0 || seat >= Game().GetNumSeats() || seat >= GameClass::kMaxSeats)
        return;
    if (StatsPlugin().GetNumPlayerStats() == 0 || j >= StatsPlugin().GetNumPlayerStats()) {
        WriteMismatch("Error: Your plugin doesn't match the other players' plugins.");
        return;
    }
    gTableHooks.ShowSeatStatLabel(seat, j, value);
}

void LogGlobalStatChange(int performerId, int i, int oldValue, int newValue)
{
    // Called before the game holds the new value, this would log the old one, as in "(3->3) (+0)".
    const int current = Game().GetGlobalStat(i);
    (void)newValue;  // the line shows the value the game holds now
    WriteCutLine(std::string(Game().GetPlayerList().GetNameById(performerId)) + " changes " +
                 StatsPlugin().GetGlobalStatName(i) + " to " + std::to_string(current) + ChangeTail(oldValue, current));
}

void LogPlayerStatChange(int performerId, int playerId, int j, int oldValue)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const int current = players.GetStatById(playerId, j);
    WriteCutLine(std::string(players.GetNameById(performerId)) + " changes " + players.GetNameById(playerId) + "'s " +
                 StatsPlugin().GetPlayerStatName(j) + " to " + std::to_string(current) + ChangeTail(oldValue, current));
}

// Both paths show a label, write a line and may play a sound. The acting seat's sound comes first,
// another seat's comes last. On the acting seat a player statistic is logged before its label is
// updated, a global one after.
void FollowStatChange(int performerId, bool global, int playerId, int stat, int oldValue, int newValue,
                      bool actingSeat)
{
    const int riseSound = global ? kGlobalStatPlusSound : kPlayerStatPlusSound;
    const int fallSound = global ? kGlobalStatMinusSound : kPlayerStatMinusSound;
    if (actingSeat) {
        // The seat that acts hears its change first, then sees it.
        PlayStatSound(oldValue, newValue, riseSound, fallSound);
        if (global) {
            ShowGlobalStatValue(stat, newValue);
            LogGlobalStatChange(performerId, stat, oldValue, newValue);
        } else {
            LogPlayerStatChange(performerId, playerId, stat, oldValue);
            ShowPlayerStatValue(Game().GetSeatOfPlayer(playerId), stat, newValue);
        }
        return;
    }
    if (global) {
        // This form also reports an error when the local plug-in has no global statistics at all,
        // which a change from another seat can bring to light.
        ShowPlayerStatValueError(stat, newValue);
        LogGlobalStatChange(performerId, stat, oldValue, newValue);
    } else {
        ShowPlayerStatValue(Game().GetSeatOfPlayer(playerId), stat, newValue);
        LogPlayerStatChange(performerId, playerId, stat, oldValue);
    }
    PlayChangeSound(oldValue, newValue, riseSound, fallSound);
}

void InitializePlayerStats()
{
    // Despite the name, the loop covers the global statistics, not those of players. It calls
    // ChangeStat directly, because ChangeGlobalStat does not set the reset flag. With a count of 0
    // nothing happens.
    const int count = StatsPlugin().GetNumGlobalStats();
    for (int i = 0; i < count; ++i)
        ChangeStat(Game(), {.changerId = Game().GetYourIdOnNetwork(),
                            .global = true,
                            .stat = i,
                            .value = StatsPlugin().GetGlobalStatInitialValue(i),
                            .actingSeat = true,
                            .reset = true});
}
