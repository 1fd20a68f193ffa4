// The game messages of table play that are no card move: a mark drawn on the table, and the whole
// table sent as one move (the moves are game/GameMoveMessages.cpp's).
#include "game/TableMessages.h"

#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/PayloadCodec.h"
#include "plugin/Plugin.h"

void SendMark(GameClass& game, float x1, float y1, float x2, float y2)
{
    LineWriter lines;
    for (float value : {x1, y1, x2, y2})
        lines.Float(value);
    const int you = game.GetYourIdOnNetwork();
    game.SendGameMessageString(lines.Take(), GENERICGAMEMARK, you, you, true);
}

void SendTableContents()
{
    const ItemRecordClass& cards = GetTableCards();
    std::vector<int> positions;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        positions.push_back(i);
    SendTransferItemToTableDefault(gState->GetGame(), kTableOwner, -1, positions, cards);
}
