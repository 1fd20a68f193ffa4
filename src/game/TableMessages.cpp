// The game messages of table play that are no card move: a mark drawn on the table (kind 39), its
// lines listed once for writer and reader beside its sender and handler, and the whole table sent
// as one move (the moves are game/GameMoveMessages.cpp's).
#include "game/TableMessages.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/ItemRecord.h"
#include "game/PayloadCodec.h"
#include "plugin/Plugin.h"

#include <cmath>

namespace {

template <typename Lines, typename Payload>
const char* MarkLines(Lines& lines, Payload& mark)
{
    for (auto* value : {&mark.x1, &mark.y1, &mark.x2, &mark.y2}) {
        if (!lines.Float(*value))
            return "a line is missing";
        // A line that is no number is no place on the table.
        if (Lines::kReading && !std::isfinite(*value))
            return "a place is no number";
    }
    return nullptr;
}

}  // namespace

std::string EncodeMark(const MarkPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return MarkLines(lines, fields); });
}

const char* DecodeMark(const std::string& text, MarkPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return MarkLines(lines, fields); });
}

void SendMark(GameClass& game, float x1, float y1, float x2, float y2)
{
    const int you = game.GetYourIdOnNetwork();
    game.SendGameMessageString(EncodeMark({x1, y1, x2, y2}), GENERICGAMEMARK, you, you, true);
}

const char* GameClass::ReceiveMark(const GameMessage& message)
{
    MarkPayload mark;
    if (const char* reason = DecodeMark(message.text, mark))
        return reason;
    AddTableLine(*this, {mark.x1, mark.y1, mark.x2, mark.y2, message.sender});
    return nullptr;
}

void SendTableContents()
{
    const ItemRecordClass& cards = GetTableCards();
    std::vector<int> positions;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        positions.push_back(i);
    SendTransferItemToTableDefault(gState->GetGame(), kTableOwner, -1, positions, cards);
}
