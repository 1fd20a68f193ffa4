// Several seats of one game in one process. Each seat has its own state object (its game with the
// table, its plug-in, its log), made current while it acts and while it relays or receives; the
// seats' messages travel over the fake network through the first seat's host relay, so every
// seat writes its lines from its own point of view.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/CardMoves.h"
#include "table/TableView.h"
#include "support/CardRows.h"
#include "support/FakeGameNetwork.h"
#include "support/OwnedCard.h"
#include "support/TestFolder.h"
#include "support/TestWidgets.h"
#include "ui/widgets/Viewport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SeatsTest : public WorkFolderTest
{
protected:
    // Game zones and shared zones of the plug-in every seat loads.
    static constexpr int kHand = 0;
    static constexpr int kLibrary = 1;
    static constexpr int kDiscard = 2;
    static constexpr int kMarket = 0;  // shared, seen by nobody
    static constexpr int kPool = 1;    // shared, seen by everybody

    struct Seat
    {
        StateClass* state = nullptr;
        std::vector<std::string> log;
    };

    ~SeatsTest() override
    {
        for (auto& [id, seat] : seats)
            if (!tableViews.empty())
                gWidgetSlots(seat.state).tableView = nullptr;
        tableViews.clear();
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        for (auto& [id, seat] : seats) {
            gState = seat.state;
            delete gState;
        }
        gState = nullptr;
        Current() = nullptr;
    }

    // Players 1 to count (Ann, Bob, Cid, Dee) in seats 0 to count - 1 of numSeats seats; player 1
    // hosts. Every seat lists everybody, with complete decks and the shared zones.
    void MakeSeats(int count, int numSeats = 0)
    {
        static const char* const kNames[] = {"Ann", "Bob", "Cid", "Dee"};
        SetLogTargets({&AddLine, &Ignore, &Ignore, &Redraw});
        for (int id = 1; id <= count; ++id) {
            Seat& seat = seats[id];
            seat.state = new StateClass();
            Use(id);
            SetUpPlugin(*gState->GetPlugin());
            GameClass& game = gState->GetGame();
            for (int other = 1; other <= count; ++other) {
                PlayerClass player;
                player.SetId(other);
                player.SetName(kNames[other - 1]);
                // No avatar: the seats have no pictures to fetch from each other.
                player.SetAvatarName("");
                game.GetPlayerList().AddOrUpdatePlayer(player);
            }
            game.SetPlayerListOwnId(id);
            game.SetNumSeats(numSeats > 0 ? numSeats : count);
            for (int other = 1; other <= count; ++other)
                game.SitPlayerInSeat(other, other - 1);
            for (int other = 1; other <= count; ++other)
                game.GetAllDecks().AddCompleteDeck(other);
            game.GetSharedDecks().CreateFromPlugin();
            net.Join(id, game, id == 1);
        }
        net.beforeHandling = [this](int id) { Use(id); };
        Use(1);
    }

    // Every seat holds the same game; seat 1 is current afterwards.
    void ExpectSeatsAlike()
    {
        Use(1);
        const std::string first = DumpGameState();
        for (auto& [id, seat] : seats) {
            Use(id);
            EXPECT_EQ(DumpGameState(), first) << "seat " << id;
        }
        Use(1);
    }

    // Makes seat id current: gState is its state and its log takes the lines.
    void Use(int id)
    {
        gState = seats.at(id).state;
        Current() = &seats.at(id);
    }

    // Runs action as seat id, then delivers every message it caused.
    template <typename Action>
    void As(int id, Action&& action)
    {
        Use(id);
        action();
        net.Pump();
        Use(id);
    }

    // A card of the plug-in (index) with a game id, owned and controlled by owner.
    static ItemClass Card(int gameId, int cardIndex, int owner) { return MakeOwnedCard(gameId, cardIndex, owner); }

    // Puts the same card at the bottom of owner's zone (owner -7: a shared zone) on every seat.
    void Deal(int owner, int zone, const ItemClass& card)
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            if (owner == kSharedOwner)
                gState->GetGame().GetSharedDecks().ZoneAt(zone).AddChildAtBottom(card);
            else
                gState->GetGame().GetAllDecks().AddCard(owner, zone, AllDecksRecordClass::kBottom, card);
        }
    }

    // A table view of its own on every seat, for the actions that reach the view (its placing, its
    // markings); they go with the test.
    void GiveEverySeatATableView()
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            tableViews.push_back(std::make_unique<TableViewportClass>());
            tableViews.back()->Setup(0, 0, 400, 300);
            gWidgetSlots(gState).tableView = tableViews.back().get();
        }
    }

    // A card of the plug-in (index card) with gameId in owner's zone (kSharedOwner: a shared zone),
    // owned by that owner.
    struct DealtCard
    {
        int owner, zone, gameId, card;
    };
    // Every seat's table, zones and shared zones emptied, then cards dealt alike on every seat,
    // each at the bottom of its zone; the logs cleared.
    void DealAnew(std::initializer_list<DealtCard> cards)
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            ClearTableAndZones();
            for (int z = 0; z < gState->GetGame().GetSharedDecks().GetNumEntries(); ++z)
                gState->GetGame().GetSharedDecks().ZoneAt(z).Clear();
        }
        for (const DealtCard& c : cards)
            Deal(c.owner, c.zone, Card(c.gameId, c.card, c.owner < 0 ? kSharedOwner : c.owner));
        ClearLogs();
    }

    // The game ids of a zone of seat id's game, top first.
    std::vector<int> Ids(int id, int owner, int zone)
    {
        Use(id);
        GameClass& game = gState->GetGame();
        const ItemClass* found =
            owner == kSharedOwner ? game.GetSharedDecks().FindZone(zone) : game.GetAllDecks().FindZone(owner, zone);
        std::vector<int> ids;
        for (int i = 0; found != nullptr && i < found->GetNumEntries(); ++i)
            ids.push_back(found->GetChildGameId(i));
        return ids;
    }

    std::vector<std::string>& Log(int id) { return seats.at(id).log; }
    // The last line of seat id's log; "" when it has none.
    std::string Last(int id)
    {
        const std::vector<std::string>& log = Log(id);
        return log.empty() ? "" : log.back();
    }
    void ClearLogs()
    {
        for (auto& [id, seat] : seats)
            seat.log.clear();
    }

    std::map<int, Seat> seats;
    FakeNetwork net;
    std::vector<std::unique_ptr<TableViewportClass>> tableViews;

private:
    static Seat*& Current()
    {
        static Seat* current = nullptr;
        return current;
    }

    // A game-log line of the current seat, with the card's name where the log shows it.
    static void AddLine(const char* text, int, int cardId, int cardNamePos)
    {
        if (Current() == nullptr)
            return;
        std::string line = text;
        const char* name = cardId >= 0 ? gState->GetPlugin()->GetCardField(cardId, 0) : nullptr;
        if (name != nullptr && cardNamePos >= 0 && cardNamePos <= static_cast<int>(line.size()))
            line.insert(static_cast<size_t>(cardNamePos), name);
        Current()->log.push_back(line);
    }
    static void Ignore(const char*) {}
    static void Redraw() {}

    // Cards Ash, Birch, Cedar, Dogwood, Elm (indices 0 to 4); the hand seen by its owner, the
    // library by nobody, the discard pile by everybody; the market shared zone seen by nobody, the
    // pool by everybody; three phases; two global and two player statistics.
    static void SetUpPlugin(PluginClass& plugin)
    {
        SetUpCardRows(plugin, {"Ash\tA\ta", "Birch\tA\tb", "Cedar\tA\tc", "Dogwood\tA\td", "Elm\tA\te"});
        plugin.SetNumGameZones(3);
        plugin.SetGameZoneName(kHand, "Hand");
        plugin.SetGameZoneName(kLibrary, "Library");
        plugin.SetGameZoneName(kDiscard, "Discard");
        plugin.SetGameZoneVisibleToOwner(kHand, true);
        plugin.SetGameZoneVisibleToOwner(kDiscard, true);
        plugin.SetGameZoneVisibleToOthers(kDiscard, true);
        plugin.SetNumSharedZones(2);
        plugin.SetSharedZoneName(kMarket, "Market");
        plugin.SetSharedZoneName(kPool, "Pool");
        plugin.SetSharedZoneVisible(kPool, true);
        plugin.SetNumPhases(3);
        plugin.SetPhaseName(0, "Untap");
        plugin.SetPhaseName(1, "Main");
        plugin.SetPhaseName(2, "End");
        plugin.SetNumGlobalStats(2);
        plugin.SetNumPlayerStats(2);
    }
};
