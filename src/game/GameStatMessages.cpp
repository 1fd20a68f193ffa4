// The statistic message and the result lines of dice, coins and notices from other seats.
#include "game/Game.h"

#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameServices.h"
#include "ui/EventSounds.h"

#include <vector>

namespace {

constexpr int kPlayerStatPlusSound = 14;
constexpr int kPlayerStatMinusSound = 15;
constexpr int kGlobalStatPlusSound = 16;
constexpr int kGlobalStatMinusSound = 17;
constexpr int kDieSound = 12;
constexpr int kCoinSound = 13;

void PlayIfOn(int sound)
{
    if (gState->GetSoundSettings().eventSounds[sound])
        PlaySound(1, sound);
}

// The fall sound when the value fell, the rise sound when it rose; none when it stayed.
void PlayChangeSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    if (newValue < oldValue)
        PlayIfOn(fallSound);
    else if (newValue > oldValue)
        PlayIfOn(riseSound);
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

void GameClass::ReceiveStatChange(const GameMessage& message)
{
    std::string payload = message.text;
    std::vector<int> lines;
    if (ReadIntLines(payload, 5, lines) < 5)
        return;
    const int value = lines[0];
    const int stat = lines[1];
    const int player = lines[2];
    const int changer = lines[3];
    if (lines[4] != 0) {
        const int oldValue = GetGlobalStat(stat);
        SetGlobalStat(stat, value);
        ShowPlayerStatValueError(stat, value);
        PlayChangeSound(oldValue, value, kGlobalStatPlusSound, kGlobalStatMinusSound);
        LogGlobalStatChange(changer, stat, oldValue, value);
    } else {
        PlayerClass* entry = mPlayers.GetEntry(mPlayers.FindIndexById(player));
        if (entry == nullptr)
            return;
        const int oldValue = entry->GetStat(stat);
        entry->SetStat(stat, value);
        ShowPlayerStatValue(GetSeatOfPlayer(player), stat, value);
        PlayChangeSound(oldValue, value, kPlayerStatPlusSound, kPlayerStatMinusSound);
        LogPlayerStatChange(changer, player, stat, oldValue);
    }
    RefreshSeats();
}

void GameClass::ReceiveResultLine(const GameMessage& message)
{
    // The line names who rolled as text; a seat may only speak for itself.
    const std::string& line = message.text;
    const std::string name = mPlayers.GetNameById(message.sender);
    if (line.compare(0, name.size(), name) == 0)
        WriteGameLogString(line);
    else
        WriteGameLogString(name + ": " + line);
    if (message.kind == GENERICGAMEROLLDIE)
        PlayIfOn(kDieSound);
    else if (message.kind == GENERICGAMEFLIPCOIN)
        PlayIfOn(kCoinSound);
}
