// The hand exchange, made by the local player and sent to the other seats as their zones.
#include "game/HandExchange.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/PlayerRights.h"
#include "ui/draw/Redraw.h"

#include <string>
#include <utility>
#include <vector>

// Works in three passes: pairs each seated player with the receiver beside him, copies the hands,
// then fills and sends them. Nothing changes until the pairs are known to be complete, so a
// refusal leaves the hands alone. The announcement and the chat line follow the last zone sent.
void ExchangeHands(GameClass& game, bool clockwise)
{
    const PlayerRecordClass& players = game.GetPlayerList();
    if (CountPlayersWhere(players, TakesPart) < 2) {
        WriteGameLog("There needs to be two or more players to exchange hands.");
        return;
    }
    std::vector<std::pair<int, int>> pairs;  // giver, receiver
    int givers = 0;
    for (int seat = 0; seat < game.GetNumSeats() && seat < GameClass::kMaxSeats; ++seat) {
        const int giver = game.GetSeatPlayerId(seat);
        if (players.FindIndexById(giver) < 0)
            continue;
        ++givers;
        const int next = clockwise ? game.GetNextOccupiedSeat(seat) : game.GetPreviousOccupiedSeat(seat);
        const int receiver = game.GetSeatPlayerId(next);
        if (players.FindIndexById(receiver) >= 0)
            pairs.emplace_back(giver, receiver);
    }
    // Each giver needs a receiver. If A, B and C are seated and C's neighbour is not listed, two
    // pairs stand against three givers and no hand moves.
    if (static_cast<int>(pairs.size()) != givers)
        return;

    AllDecksRecordClass& decks = game.GetAllDecks();
    // Every hand is copied before the first is cleared. With pairs A to B and B to C, clearing B
    // for A's cards would otherwise lose the cards meant for C.
    std::vector<ItemClass> hands(pairs.size());
    for (size_t i = 0; i < pairs.size(); ++i)
        decks.GetZoneCopy(pairs[i].first, 0, hands[i]);
    const int you = game.GetYourIdOnNetwork();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int receiver = pairs[i].second;
        decks.ClearZone(receiver, 0);
        ItemClass card;
        for (int c = 0; hands[i].GetChild(c, card); ++c)
            decks.AddCard(receiver, 0, AllDecksRecordClass::kBottom, card);
        game.SendDeck(receiver, you, you, 0, true, false);
    }
    Announce(HandsExchanged{.exchangerId = you, .clockwise = clockwise});
    std::string line = std::string(players.GetYourName()) + " has exchanged each player's hands " +
                       (clockwise ? "clockwise." : "counter-clockwise.");
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    gCoreHooks.SendChatLine(text.data(), -1, -1, -1);
    SetNeedsRedraw();
}
