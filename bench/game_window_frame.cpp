// One full frame of the game window as the main loop draws it (the frame, then the buffer swap)
// beside its floor, raw OpenGL drawing the same primitives (FrameBesideFloor.h): the program's own
// start-up in the README's run folder (the sample plug-in, its window and screens), then 100 cards
// on the table, each showing its card's own picture, and the cards of the two zone viewers
// (GameWindow.h). Goal: the frame takes at most 1.3 times the floor. Needs an X display
// (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "FrameBesideFloor.h"
#include "GameWindow.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "table/TableView.h"
#include "ui/draw/Frame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr double kGoalRatio = 1.3;

void BM_GameWindowFrameBesideRawGL(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    frame_beside_floor::Comparison comparison;
    if (!frame_beside_floor::MeasureBesideFloor(
            state, gState->GetScreenWidth(), gState->GetScreenHeight(), [] { DrawFrame(); }, comparison))
        return;
    const int tableCards = GetWidgets().tableView->GetCards().GetNumEntries();
    const int tablePictures = bench_game_window::CountTablePictures();
    const int zoneCards = bench_game_window::CountZoneCardsDrawn();
    state.counters["table_cards"] = tableCards;
    state.counters["table_pictures"] = tablePictures;
    state.counters["zone_cards_drawn"] = zoneCards;
    std::printf("game window %d x %d: %d table cards showing %d different pictures, %d zone cards drawn\n",
                gState->GetScreenWidth(), gState->GetScreenHeight(), tableCards, tablePictures, zoneCards);
    frame_beside_floor::PrintComparison("a frame of the game window", comparison, kGoalRatio);
}
// A fixed count, so that the figures are printed once.
BENCHMARK(BM_GameWindowFrameBesideRawGL)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(120, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    return bench_game_window::RunOnGameWindow(argc, argv, folder);
}
