// The statistic message (kind 28): its lines listed once over its payload (game/PlayerCodec.h) for
// both directions, followed by its sender and its handler.
#include "game/PlayerCodec.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/PayloadCodec.h"
#include "game/StatChanges.h"

namespace {

// The order of the calls is the order of the lines in the message: value, stat, playerId,
// changerId, global. Encoding and decoding both run through here, so a reordered or added line
// changes both at once, but a seat running the former order would read the wrong fields.
template <typename Lines, typename Payload>
const char* StatChangeLines(Lines& lines, Payload& change)
{
    // The chain stops at the first line that fails, so the fields after it are not reached.
    if (!lines.Int(change.value) || !lines.Int(change.stat) || !lines.Int(change.playerId) ||
        !lines.Int(change.changerId) || !lines.Flag(change.global))
        return kPlayerLineMissing;
    return nullptr;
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
    // A global statistic belongs to no player, so the sender's id fills the playerId line: from
    // player 2, value 4 for global statistic 0 goes out as 4, 0, 2, 2 and the flag.
    SendGameMessageString(EncodeStatChange({value, stat, global ? you : playerId, you, global}), GENERICGAMESTATCHANGE,
                          you, you, true);
}

// ---- Handler ----

const char* GameClass::ReceiveStatChange(const GameMessage& message)
{
    StatChangePayload change;
    if (const char* reason = DecodeStatChange(message.text, change))
        return reason;
    // A decoded change can still be refused: the reason ChangeStat returns becomes the handler's
    // own result.
    return ChangeStat(*this, {.changerId = change.changerId,
                              .global = change.global,
                              .playerId = change.playerId,
                              .stat = change.stat,
                              .value = change.value});
}
