// Switching between the preferences window's pages: a tab's work (the page's refresh and showing
// its viewport) and the first frame drawn after it, beside its floor, raw OpenGL drawing the same
// pixels as that page's frame (FrameBesideFloor.h), both as the main loop shows them: drawn, swapped
// and waited for. Each iteration switches to the next page with its first frame and draws that
// page's floor, the first of the pair taking turns at each page, so both meet the same load on the
// machine; the figures are medians of 60 pairs per page, printed with their spread.
// Goal: each page's switch with its first frame takes at most 2 times its floor. Needs an X
// display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "FrameBesideFloor.h"
#include "GameWindow.h"
#include "SampleSpread.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Tab.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kGoalRatio = 2.0;
constexpr int kNumPages = PreferencesWidgets::kNumPages;

void BM_PreferencesPageSwitchBesideRawGL(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    SetMainWindowView(kPreferencesView);
    auto pageSwitch = [](int page) {
        return frame_beside_floor::TimeShownFrame([page] {
            ShowPreferencesPage(page);
            DrawFrame();
        });
    };
    // Settles what a first frame of each does once (the fonts' glyphs, the textures), then records
    // each page's floor.
    std::vector<raw_gl_floor::Recording> floors(kNumPages);
    for (int page = 0; page < kNumPages; ++page) {
        pageSwitch(page);
        frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
        if (!frame_beside_floor::RecordFloor(width, height, [] { DrawFrame(); }, floors[page])) {
            state.SkipWithError("the raw OpenGL floor does not draw the page's pixels");
            SetMainWindowView(kGameTableView);
            return;
        }
    }
    std::vector<double> pages[kNumPages];
    std::vector<double> raw[kNumPages];
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % kNumPages;
        if (pages[page].size() % 2 == 0) {
            pages[page].push_back(pageSwitch(page).wall);
            raw[page].push_back(frame_beside_floor::TimeShownFloor(floors[page]).wall);
        } else {
            // Either way the switch starts from the page before.
            raw[page].push_back(frame_beside_floor::TimeShownFloor(floors[page]).wall);
            pages[page].push_back(pageSwitch(page).wall);
        }
    }
    SetMainWindowView(kGameTableView);

    double worst = 0.0;
    for (int i = 0; i < kNumPages; ++i) {
        const double pageMs = Median(pages[i]);
        const double floorMs = Median(raw[i]);
        const double ratio = floorMs > 0.0 ? pageMs / floorMs : 0.0;
        worst = std::max(worst, ratio);
        const TabClass* tab = GetWidgets().preferences.tabs[i];
        ReportMediansBesideFloor("page " + std::to_string(i) + " \"" + (tab != nullptr ? tab->GetText() : "") +
                                     "\": switch and first frame (median)",
                                 pages[i], "raw OpenGL drawing the page's pixels", raw[i], "ms", kGoalRatio);
    }
    state.counters["worst_ratio"] = worst;
}
// A fixed count: 60 switches to each page.
BENCHMARK(BM_PreferencesPageSwitchBesideRawGL)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSize(60 * kNumPages, kNumPages))
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    return bench_game_window::RunOnGameWindow(argc, argv, folder);
}
