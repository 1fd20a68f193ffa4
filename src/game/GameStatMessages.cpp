// The statistic message (kind 28): its lines listed once over its payload (game/PlayerCodec.h) for
// both directions, followed by its sender and its handler.
#include "game/PlayerCodec.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/PayloadCodec.h"
#include "ui/EventSounds.h"

namespace {

template <typename Lines, typename Payload>
const char* StatChangeLines(Lines& lines, Payload& change)
{
    if (!lines.Int(change.value) || !lines.Int(change.stat) || !lines.Int(change.playerId) ||
        !lines.Int(change.changerId) || !lines.Flag(change.global))
        return kPlayerLineMissing;
    return nullptr;
}

// The fall sound when the value fell, the rise sound when it rose; none when it stayed.
void PlayChangeSound(int oldValue, int newValue, int riseSound, int fallSound)
{
    if (newValue < oldValue)
        PlayEventSoundIfOn(fallSound);
    else if (newValue > oldValue)
        PlayEventSoundIfOn(riseSound);
}

}  // namespace

// ---- The codec ----

std::string EncodeStatChange(const StatChangePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return StatChangeLines(lines, fields); });
}

const char* DecodeStatChange(const std::string& text, StatChangePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return StatChangeLines(lines, fields); });
}

// ---- Sender ----

void GameClass::SendStatChange(bool global, int value, int playerId, int stat)
{
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodeStatChange({value, stat, global ? you : playerId, you, global}), GENERICGAMESTATCHANGE,
                          you, you, true);
}

// ---- Handler ----

const char* GameClass::ReceiveStatChange(const GameMessage& message)
{
    StatChangePayload change;
    if (const char* reason = DecodeStatChange(message.text, change))
        return reason;
    const int value = change.value;
    const int stat = change.stat;
    const int player = change.playerId;
    const int changer = change.changerId;
    if (change.global) {
        const int oldValue = GetGlobalStat(stat);
        SetGlobalStat(stat, value);
        gGameHooks.GameChanged({.kind = GameChangeKind::kStatChanged,
                                .seat = changer,
                                .global = true,
                                .playerId = player,
                                .stat = stat,
                                .oldValue = oldValue,
                                .newValue = value});
        PlayChangeSound(oldValue, value, kGlobalStatPlusSound, kGlobalStatMinusSound);
    } else {
        PlayerClass* entry = mPlayers.GetEntry(mPlayers.FindIndexById(player));
        if (entry == nullptr)
            return "the player is not in the player list";
        const int oldValue = entry->GetStat(stat);
        entry->SetStat(stat, value);
        gGameHooks.GameChanged({.kind = GameChangeKind::kStatChanged,
                                .seat = changer,
                                .global = false,
                                .playerId = player,
                                .stat = stat,
                                .oldValue = oldValue,
                                .newValue = value});
        PlayChangeSound(oldValue, value, kPlayerStatPlusSound, kPlayerStatMinusSound);
    }
    gGameHooks.GameChanged({.kind = GameChangeKind::kSeatsChanged});
    return nullptr;
}
