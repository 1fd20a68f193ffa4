// Switching between the preferences window's pages: a tab's work (the page's refresh and showing
// its viewport) and the first frame drawn after it, beside one frame of the game view with its
// cards (GameWindow.h), both as the main loop shows them: drawn, swapped and waited for. Each
// iteration draws one game frame and switches to the next page with its first frame, so both
// meet the same load on the machine; the figures are medians per page. Goal: each page's switch
// with its first frame takes at most 2 times a frame of the game view. Needs an X display
// (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "FrameBesideFloor.h"
#include "GameWindow.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "screens/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/Frame.h"
#include "ui/Tab.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kGoalRatio = 2.0;
constexpr int kNumPages = PreferencesWidgets::kNumPages;

void BM_PreferencesPageSwitchBesideGameFrame(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    auto gameFrame = [] {
        SetMainWindowView(kGameTableView);
        return frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
    };
    auto pageSwitch = [](int page) {
        SetMainWindowView(kPreferencesView);
        return frame_beside_floor::TimeShownFrame([page] {
            ShowPreferencesPage(page);
            DrawFrame();
        });
    };
    // Settles what a first frame of each does once (the fonts' glyphs, the textures).
    for (int page = 0; page < kNumPages; ++page) {
        gameFrame();
        pageSwitch(page);
    }
    std::vector<double> game;
    std::vector<double> pages[kNumPages];
    int page = 0;
    for (auto _ : state) {
        game.push_back(gameFrame().wall);
        page = (page + 1) % kNumPages;
        pages[page].push_back(pageSwitch(page).wall);
    }
    SetMainWindowView(kGameTableView);

    const double gameMs = frame_beside_floor::Median(game);
    double worst = 0.0;
    std::printf("one frame of the game view %.2f ms (median of %zu)\n", gameMs, game.size());
    for (int i = 0; i < kNumPages; ++i) {
        const double pageMs = frame_beside_floor::Median(pages[i]);
        const double ratio = gameMs > 0.0 ? pageMs / gameMs : 0.0;
        worst = std::max(worst, ratio);
        const TabClass* tab = gState->GetWidgets().preferences.tabs[i];
        std::printf("page %d \"%s\": switch and first frame %.2f ms (median of %zu), ratio %.2f\n", i,
                    tab != nullptr ? tab->GetText() : "", pageMs, pages[i].size(), ratio);
    }
    state.counters["game_frame_ms"] = gameMs;
    state.counters["worst_ratio"] = worst;
    std::printf("goal: every page's switch with its first frame takes at most %.1f times a game frame; the worst is "
                "%.2f: %s\n",
                kGoalRatio, worst, worst <= kGoalRatio ? "met" : "NOT met");
}
// A fixed count, so that the figures are printed once: 15 switches to each page.
BENCHMARK(BM_PreferencesPageSwitchBesideGameFrame)->Unit(benchmark::kMillisecond)->Iterations(120)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    return bench_game_window::RunOnGameWindow(argc, argv, folder);
}
