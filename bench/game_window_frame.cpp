// One full frame of the game window as the main loop draws it (the frame, then the buffer swap):
// the program's own start-up in the README's run folder (the sample plug-in, its window and
// screens), then 100 cards on the table and 60 cards in the two zone viewers (30 each). Needs an
// X display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "GameWindow.h"
#include "app/MainLoop.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/Redraw.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void BM_GameWindowFrame(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    for (auto _ : state) {
        SetNeedsRedraw();
        DrawFrameIfNeeded(0);
        glFinish();
    }
    state.counters["table_cards"] = static_cast<double>(gState->GetWidgets().tableView->GetCards().GetNumEntries());
    state.counters["zone_cards"] = static_cast<double>(gState->GetWidgets().zoneViewer->GetNumCards() +
                                                       gState->GetWidgets().rightZoneViewer->GetNumCards());
}
BENCHMARK(BM_GameWindowFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    const bool ready = bench_game_window::StartGameWindow(folder);
    if (!ready)
        std::fprintf(stderr, "could not start the program in the run folder with its cards\n");
    return RunBenchmarksOnInput(
        argc, argv, [ready] { return ready; }, folder, "game window");
}
