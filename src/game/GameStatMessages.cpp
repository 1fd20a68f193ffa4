// The statistic message from other seats.
#include "game/Game.h"

#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameHooks.h"
#include "ui/EventSounds.h"

#include <vector>

namespace {

// The fall sound when the value fell, the rise sound when it rose; none when it stayed.
void PlayChangeSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    if (newValue < oldValue)
        PlayEventSoundIfOn(fallSound);
    else if (newValue > oldValue)
        PlayEventSoundIfOn(riseSound);
}

}  // namespace

void GameClass::SendStatChange(bool global, int value, int playerId, int stat)
{
    const int you = GetYourIdOnNetwork();
    std::string payload;
    AppendIntLine(payload, value);
    AppendIntLine(payload, stat);
    AppendIntLine(payload, global ? you : playerId);
    AppendIntLine(payload, you);
    AppendIntLine(payload, global ? 1 : 0);
    SendGameMessageString(payload, GENERICGAMESTATCHANGE, you, you, true);
}

const char* GameClass::ReceiveStatChange(const GameMessage& message)
{
    std::string payload = message.text;
    std::vector<int> lines;
    if (ReadIntLines(payload, 5, lines) < 5)
        return "a line is missing";
    const int value = lines[0];
    const int stat = lines[1];
    const int player = lines[2];
    const int changer = lines[3];
    if (lines[4] != 0) {
        const int oldValue = GetGlobalStat(stat);
        SetGlobalStat(stat, value);
        gGameHooks.ShowPlayerStatValueError(stat, value);
        PlayChangeSound(oldValue, value, kGlobalStatPlusSound, kGlobalStatMinusSound);
        gGameHooks.LogGlobalStatChange(changer, stat, oldValue, value);
    } else {
        PlayerClass* entry = mPlayers.GetEntry(mPlayers.FindIndexById(player));
        if (entry == nullptr)
            return "the player is not in the player list";
        const int oldValue = entry->GetStat(stat);
        entry->SetStat(stat, value);
        gGameHooks.ShowPlayerStatValue(GetSeatOfPlayer(player), stat, value);
        PlayChangeSound(oldValue, value, kPlayerStatPlusSound, kPlayerStatMinusSound);
        gGameHooks.LogPlayerStatChange(changer, player, stat, oldValue);
    }
    gGameHooks.RefreshSeats();
    return nullptr;
}
