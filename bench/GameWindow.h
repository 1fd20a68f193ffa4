// The game window as the benchmarks draw it in their own process: the program's own start-up in
// the README's run folder (the sample plug-in, its window and screens), then 100 cards on the
// table and 30 cards in each of the two zone viewers, the right area opened so that both show,
// every card with its own picture loaded as the main loop loads them. Needs an X display
// (xvfb-run).
#pragma once

#include "BenchFolder.h"
#include "RealProgram.h"
#include "app/StartUp.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "screens/tableview/TableCallbacks.h"
#include "support/OwnedCard.h"
#include "table/TableView.h"
#include "table/ZoneStrip.h"
#include "table/ZoneView.h"
#include "ui/widgets/Object.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>

namespace bench_game_window {

constexpr int kTableCards = 100;
constexpr int kZoneCards = 30;  // per zone viewer

// Loads the pictures of the cards laid, one card a call as the main loop's passes do.
inline void LoadCardPictures()
{
    PluginClass& plugin = *gState->GetPlugin();
    // Each call takes one card off the queue.
    while (plugin.GetImageLoadQueue().GetNumEntries() > 0)
        plugin.PumpImageLoadQueue();
}

// How many different pictures the table's cards show: their cards' first image slots.
inline int CountTablePictures()
{
    PluginClass& plugin = *gState->GetPlugin();
    ItemRecordClass& cards = GetWidgets().tableView->GetCards();
    std::set<int> slots;
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        const int slot = plugin.GetCardImageSlot(0, cards.At(i).GetCardIndex());
        if (slot >= 0 && plugin.GetCardImages().IsImageLoaded(slot))
            slots.insert(slot);
    }
    return static_cast<int>(slots.size());
}

// True when the widget and every widget it lies in are shown.
inline bool IsShownInWindow(const ObjectClass* widget)
{
    for (; widget != nullptr; widget = widget->GetParent())
        if (!widget->IsVisible())
            return false;
    return true;
}

// The cards the two zone viewers drew in the last frame: the cards of each shown viewer's strip
// from its scroll position that reach into the strip.
inline int CountZoneCardsDrawn()
{
    int count = 0;
    const StateWidgets& widgets = GetWidgets();
    if (widgets.zoneViewer != nullptr && IsShownInWindow(widgets.zoneViewerWidget))
        count += GetZoneShownCount(widgets.zoneViewer->GetZone());
    if (widgets.rightZoneViewer != nullptr && IsShownInWindow(widgets.rightZoneViewerWidget))
        count += GetZoneShownCount(widgets.rightZoneViewer->GetZone());
    return count;
}

// tableCards cards (100 unless given) spread over the table, and 30 cards in each of the local
// player's first two zones, shown in the viewer under the table and in the right area's viewer;
// every card's picture loaded.
inline bool LayCards(int tableCards = kTableCards)
{
    GameClass& game = gState->GetGame();
    PluginClass& plugin = *gState->GetPlugin();
    TableViewportClass* table = GetWidgets().tableView;
    const int cardKinds = plugin.GetNumEntries();
    const int you = game.GetYourIdOnNetwork();
    if (table == nullptr || cardKinds <= 0 || plugin.GetNumGameZones() < 2 || you < 0)
        return false;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-0.9f, 0.9f);
    ItemRecordClass& cards = table->GetCards();
    for (int i = 0; i < tableCards; ++i) {
        ItemClass card = MakeOwnedCard(5000 + i, i % cardKinds, you);
        plugin.QueueCardImageLoad(card.GetCardIndex(), false);
        card.SetIsOnTable(true);
        card.SetX(place(random));
        card.SetY(place(random));
        card.SetWidthOnTable(table->GetCardWidthUnits());
        card.SetHeightOnTable(table->GetCardHeightUnits());
        cards.Add(card);
    }
    for (int zone = 0; zone < 2; ++zone) {
        for (int i = 0; i < kZoneCards; ++i) {
            const int cardIndex = (i * 3 + zone) % cardKinds;
            game.GetAllDecks().AddCard(you, zone, AllDecksRecordClass::kBottom,
                                       MakeOwnedCard(6000 + zone * 100 + i, cardIndex, you));
            plugin.QueueCardImageLoad(cardIndex, false);
        }
    }
    StateWidgets& widgets = GetWidgets();
    if (widgets.zoneViewer == nullptr || widgets.rightZoneViewer == nullptr)
        return false;
    widgets.zoneViewer->SetOwnerId(you);
    widgets.zoneViewer->SetZoneIndex(0);
    widgets.rightZoneViewer->SetOwnerId(you);
    widgets.rightZoneViewer->SetZoneIndex(1);
    if (gState->GetIsRightAreaCollapsed())
        ToggleRightAreaFunction();
    RefreshBothZoneViewers();
    LoadCardPictures();
    return true;
}

// Lays out the run folder in a fresh folder (recorded in folder), starts the program there in
// this process and lays the cards (tableCards on the table); false when any step fails.
inline bool StartGameWindow(std::string& folder, int tableCards = kTableCards)
{
    folder = MakeBenchFolder();
    return !folder.empty() && bench_program::LayOutRunFolder(folder) && chdir(folder.c_str()) == 0 &&
           StartProgram() == 0 && LayCards(tableCards);
}

// The game window benchmarks' main: starts the game window (its folder in folder) with tableCards
// on the table, runs the benchmarks on it, closes the window before the process ends, as the
// program's own quit does, and removes the folder. Returns the exit code.
inline int RunOnGameWindow(int argc, char** argv, std::string& folder, int tableCards = kTableCards)
{
    const bool ready = StartGameWindow(folder, tableCards);
    if (!ready)
        std::fprintf(stderr, "could not start the program in the run folder with its cards\n");
    const int code = RunBenchmarksOnInput(
        argc, argv, [ready] { return ready; }, folder, "game window");
    SDL_Quit();
    return code;
}

}  // namespace bench_game_window
