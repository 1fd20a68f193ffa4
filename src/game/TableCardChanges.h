// Changes to the cards lying on the table (a counter, a note, control, rotation, a peek): the model
// operations that the seat making the change and every seat receiving it run alike, each card's
// change followed by its notice (TableCardChanged), which the views
// follow by writing its line. The seat that acts then sends the change as one message.
#pragma once

#include <functional>
#include <vector>

class GameClass;
class ItemClass;
class ItemRecordClass;

// A change with code (core/CardChanges.h) that seat made to the table cards with gameIds, in that
// order (a card not on the table is passed over); actingSeat: this seat made it.
struct TableCardChange
{
    int seat = -1;
    int code = 0;
    std::vector<int> gameIds;
    bool actingSeat = false;
};

// Applies rule to each card the change names: rule changes the card and says whether it changed.
// Each changed card's notice carries its counter of the code's colour before the change; the seat
// that acts sends the changed cards (nothing when none changed). Returns how many changed.
int ChangeTableCards(GameClass& game, const TableCardChange& change, const std::function<bool(ItemClass&)>& rule);

// seat peeks at the table cards with gameIds at time now: each gets seat's peek record, which the
// table shows when it next draws (no notice; a receiver writes the peek's line itself).
void PeekAtTableCards(GameClass& game, int seat, const std::vector<int>& gameIds, int now);
// The local player peeks at cards (copies of table cards as they travel) as PeekAtTableCards makes
// it, then sends the peek to the other seats.
void PeekAtTableCardsAndSend(GameClass& game, const ItemRecordClass& cards, int now);

// The seat that acts sets a table card's arrow: the card with aimed's game id takes its arrow's
// length (0: none) and angle where it lies, one notice (TableCardArrowSet) tells the views,
// and the card goes to the other seats as a put onto the table from the table, which they take as
// any such put. Nothing for a card not on the table.
void SetTableCardArrow(GameClass& game, const ItemClass& aimed);

// The seat that acts turns the cards playerId controls to rotation (game/Game.h RotateAllYourCards)
// and sends the turn to the other seats, which make it with RotateAllYourCards alone.
void RotateAllYourCardsAndSend(GameClass& game, int playerId, int rotation);
