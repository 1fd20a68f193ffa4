// The game window as the benchmarks draw it in their own process: the program's own start-up in
// the README's run folder (the sample plug-in, its window and screens), then 100 cards on the
// table and 60 cards in the two zone viewers (30 each). Needs an X display (xvfb-run).
#pragma once

#include "BenchFolder.h"
#include "RealProgram.h"
#include "app/StartUp.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "support/OwnedCard.h"
#include "table/TableView.h"
#include "table/ZoneView.h"

#include <unistd.h>

#include <random>
#include <string>

namespace bench_game_window {

constexpr int kTableCards = 100;
constexpr int kZoneCards = 30;  // per zone viewer

// 100 cards spread over the table, and 30 cards in each of the local player's first two zones,
// shown in the viewer under the table and in the right area's viewer.
inline bool LayCards()
{
    GameClass& game = gState->GetGame();
    PluginClass& plugin = *gState->GetPlugin();
    TableViewportClass* table = gState->GetWidgets().tableView;
    const int cardKinds = plugin.GetNumEntries();
    const int you = game.GetYourIdOnNetwork();
    if (table == nullptr || cardKinds <= 0 || plugin.GetNumGameZones() < 2 || you < 0)
        return false;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-0.9f, 0.9f);
    ItemRecordClass& cards = table->GetCards();
    for (int i = 0; i < kTableCards; ++i) {
        ItemClass card = MakeOwnedCard(5000 + i, i % cardKinds, you);
        card.SetIsOnTable(true);
        card.SetX(place(random));
        card.SetY(place(random));
        card.SetWidthOnTable(table->GetCardWidthUnits());
        card.SetHeightOnTable(table->GetCardHeightUnits());
        cards.Add(card);
    }
    for (int zone = 0; zone < 2; ++zone)
        for (int i = 0; i < kZoneCards; ++i)
            game.GetAllDecks().AddCard(you, zone, AllDecksRecordClass::kBottom,
                                       MakeOwnedCard(6000 + zone * 100 + i, (i * 3 + zone) % cardKinds, you));
    StateWidgets& widgets = gState->GetWidgets();
    if (widgets.zoneViewer == nullptr || widgets.rightZoneViewer == nullptr)
        return false;
    widgets.zoneViewer->SetOwnerId(you);
    widgets.zoneViewer->SetZoneIndex(0);
    widgets.rightZoneViewer->SetOwnerId(you);
    widgets.rightZoneViewer->SetZoneIndex(1);
    RefreshBothZoneViewers();
    return true;
}

// Lays out the run folder in a fresh folder (recorded in folder), starts the program there in
// this process and lays the cards; false when any step fails.
inline bool StartGameWindow(std::string& folder)
{
    folder = MakeBenchFolder();
    return !folder.empty() && bench_program::LayOutRunFolder(folder) && chdir(folder.c_str()) == 0 &&
           StartProgram() == 0 && LayCards();
}

}  // namespace bench_game_window
