// A fresh state object with a small plug-in (game zones, shared zones, phases, statistics and a
// few cards) and a game of listed players, for the game model's tests.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "support/CardRows.h"
#include "support/OwnedCard.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct GameLogLines
{
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Add(const char* text, int, int, int) { Lines().push_back(text); }
    static void Ignore(const char*) {}
    static void Redraw() {}
};

class GameModelTest : public WorkFolderTest
{
protected:
    GameModelTest()
    {
        GameLogLines::Lines().clear();
        SetLogTargets({&GameLogLines::Add, &GameLogLines::Ignore, &GameLogLines::Ignore, &GameLogLines::Redraw});
        GetTableCards().Clear();
        PluginClass& plugin = Plugin();
        SetUpCardRows(plugin, {"Ash\tA\ta", "Birch\tA\tb", "Cedar\tA\tc", "Dogwood\tA\td", "Elm\tA\te"});
        // Zone 0 hidden, zone 1 seen by its owner only, zone 2 by everybody.
        plugin.SetNumGameZones(3);
        plugin.SetGameZoneVisibleToOwner(1, true);
        plugin.SetGameZoneVisibleToOwner(2, true);
        plugin.SetGameZoneVisibleToOthers(2, true);
        plugin.SetNumSharedZones(2);
        plugin.SetSharedZoneName(0, "Market");
        plugin.SetSharedZoneName(1, "Pool");
        plugin.SetSharedZoneVisible(1, true);
        plugin.SetNumPhases(3);
        plugin.SetNumGlobalStats(2);
        plugin.SetNumPlayerStats(2);
    }
    ~GameModelTest() override
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        GetTableCards().Clear();
    }

    PluginClass& Plugin() { return *gState->GetPlugin(); }
    GameClass& Game() { return gState->GetGame(); }

    // Lists players with these ids (the first is the local player) in game; spectators as given.
    static void AddPlayers(GameClass& game, std::initializer_list<int> ids, std::initializer_list<int> spectators = {})
    {
        for (int id : ids) {
            PlayerClass player;
            player.SetId(id);
            player.SetName(("P" + std::to_string(id)).c_str());
            for (int s : spectators)
                if (s == id)
                    player.SetIsSpectator(true);
            game.GetPlayerList().AddOrUpdatePlayer(player);
        }
        game.SetPlayerListOwnId(*ids.begin());
    }

    // A card item with a game id and an owner (controller the same).
    static ItemClass Card(int gameId, int owner = 1, int cardIndex = 0)
    {
        return MakeOwnedCard(gameId, cardIndex, owner);
    }

    // An empty zone item owned by owner.
    static ItemClass Zone(int owner = 1)
    {
        ItemClass zone;
        zone.SetKind(ItemClass::kKindZone);
        zone.SetOwnerId(owner);
        return zone;
    }

    // The game ids of a zone's cards, top first.
    static std::vector<int> GameIds(const ItemClass& zone)
    {
        std::vector<int> ids;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            ids.push_back(zone.GetChildGameId(i));
        return ids;
    }

    // The visible-to entries of a zone, all ten.
    static std::vector<int> VisibleTo(const ItemClass& zone)
    {
        std::vector<int> ids;
        for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i)
            ids.push_back(zone.GetVisibleTo(i));
        return ids;
    }

    TestState state;
};
