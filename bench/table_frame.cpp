// The table's costs: one frame of a tilted table of 500 cards with images, drawn as the program
// draws its frames (the frame's batch, then the buffer swap) beside its raw OpenGL floor
// (FrameBesideFloor.h); the same frame with the cards standing beside its own raw OpenGL floor, and,
// as information, beside the cards lying flat; one pointer
// move over that table (the position and card pick passes it needs); and the time the flat
// stacking takes for 250, 500 and 1000 cards, with no goal: counting each card's level against
// every earlier card does more work than it, and there is no plainer way of the same work to set
// it against. The window is 800 x 600 with the table view as the whole main
// window; needs an X display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software
// renderer there). On a busy machine the renderer's threads wait on each other; LP_NUM_THREADS=0
// draws on the main thread alone and gives figures that do not depend on the load.
#include "BenchFolder.h"
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "SampleSpread.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "screens/tableview/ViewWidgets.h"
#include "support/TwoPlayers.h"
#include "table/TableView.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Frame.h"
#include "ui/images/ImageRecord.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCardKinds = 8;

// A state object with a plug-in of kCardKinds cards, each with its image loaded, a card back, two
// seated players and the table view as the whole main window.
class TableWorld
{
public:
    TableWorld()
    {
        MakePictureCardState(folder, kWidth, kHeight, kCardKinds);
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetCounterImageSlot(0, plugin.GetCardBackImageSlot());
        GameClass& game = gState->GetGame();
        AddAnnAndBob(game);
        game.SitPlayerInSeat(1, 0);
        game.SitPlayerInSeat(2, 1);
        gState->GetTableSettings().angle = 40.0f;
        // The cards lie flat unless a bench stands them.
        gState->SetIsDrawCardsStanding(false);
        gState->SetIsGridVisible(true);
        root->Setup(nullptr, 0, 0, kWidth, kHeight);
        widget.Setup(root, 0, 0, kWidth, kHeight);
        root->AddChild(&widget);
        view.SetIsMouseOver(true);
        GetWidgets().mainWindow = root;
        GetWidgets().tableView = &view;
    }
    ~TableWorld()
    {
        view.GetCards().Clear();
        GetWidgets().tableView = nullptr;
        GetWidgets().mainWindow = nullptr;
        delete root;
        delete gState;
        gState = nullptr;
        RemoveBenchFolder(folder);
    }

    // count cards spread over the table in piles of up to three, every tenth one face down.
    void Lay(int count)
    {
        ItemRecordClass& cards = view.GetCards();
        cards.Clear();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(-0.95f, 0.95f);
        for (int i = 0; i < count; ++i) {
            ItemClass card;
            card.SetKind(ItemClass::kKindCard);
            card.SetGameId(1000 + i);
            card.SetCardIndex(i % kCardKinds);
            card.SetOwnerId(1 + i % 2);
            card.SetControllerId(1 + i % 2);
            card.SetIsOnTable(true);
            card.SetIsTurnedOver(i % 10 == 0);
            card.SetRotation(i % 7 == 0 ? 1 : 0);
            const float x = i % 3 == 0 || i == 0 ? place(random) : cards.At(i - 1).GetX() + 0.01f;
            const float y = i % 3 == 0 || i == 0 ? place(random) : cards.At(i - 1).GetY() + 0.01f;
            card.SetX(x);
            card.SetY(y);
            card.SetWidthOnTable(view.GetCardWidthUnits());
            card.SetHeightOnTable(view.GetCardHeightUnits());
            cards.Add(card);
        }
    }

    std::string folder;
    // The main window, which owns the view.
    ViewportClass* root = new ViewportClass();
    TableViewWidgetClass& widget = *new TableViewWidgetClass();
    TableViewportClass& view = widget.GetView();
};

std::unique_ptr<TableWorld> gWorld;

TableWorld* World()
{
    if (!gWorld)
        gWorld = std::make_unique<TableWorld>();
    return gWorld.get();
}

constexpr double kFrameGoalRatio = 1.3;

void BM_TiltedFrameOf500CardsWithImages(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    frame_beside_floor::Comparison comparison;
    if (!frame_beside_floor::MeasureBesideFloor(
            state, kWidth, kHeight, [] { DrawFrame(); }, comparison))
        return;
    std::printf("tilted table of %d cards in %d pictures, %d x %d\n", world.view.GetCards().GetNumEntries(), kCardKinds,
                kWidth, kHeight);
    frame_beside_floor::PrintComparison("a tilted frame of 500 cards with pictures", comparison, kFrameGoalRatio);
}
// A fixed count, so that the figures are printed once.
BENCHMARK(BM_TiltedFrameOf500CardsWithImages)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(60, 3))->UseRealTime();

// The same tilted frame with the cards standing (DRAWCARDSSTANDING) beside its raw OpenGL floor.
void BM_StandingTiltedFrameOf500Cards(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    gState->SetIsDrawCardsStanding(true);
    frame_beside_floor::Comparison comparison;
    const bool measured = frame_beside_floor::MeasureBesideFloor(
        state, kWidth, kHeight, [] { DrawFrame(); }, comparison);
    gState->SetIsDrawCardsStanding(false);
    if (!measured)
        return;
    frame_beside_floor::PrintComparison("a tilted frame of 500 standing cards", comparison, kFrameGoalRatio);
}
BENCHMARK(BM_StandingTiltedFrameOf500Cards)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(60, 3))->UseRealTime();

// The process's processor time over all threads (the renderer's among them), in ms.
double ProcessCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Information, no goal: the standing frame beside the flat one, in pairs whose first takes turns so
// that a load spike falls on both. Standing pictures cover more of the window than flat ones, and
// raw OpenGL drawing them already takes about a tenth longer, more where the renderer's threads are
// busy; the standing frame is judged against its own raw OpenGL floor above.
void BM_StandingBesideFlatTiltedFrameOf500Cards(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    struct Sample
    {
        frame_beside_floor::FrameTime time;
        double allThreadsMs = 0.0;
    };
    auto frameWith = [](bool standing) {
        gState->SetIsDrawCardsStanding(standing);
        const double cpuStart = ProcessCpuMs();
        Sample sample;
        sample.time = frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
        sample.allThreadsMs = ProcessCpuMs() - cpuStart;
        return sample;
    };
    for (int i = 0; i < 3; ++i) {
        frameWith(true);
        frameWith(false);
    }
    std::vector<double> standing, flat, standingCpu, flatCpu, standingAll, flatAll;
    bool standingFirst = true;
    for (auto _ : state) {
        Sample up, down;
        if (standingFirst) {
            up = frameWith(true);
            down = frameWith(false);
        } else {
            down = frameWith(false);
            up = frameWith(true);
        }
        standingFirst = !standingFirst;
        standing.push_back(up.time.wall);
        standingCpu.push_back(up.time.cpu);
        standingAll.push_back(up.allThreadsMs);
        flat.push_back(down.time.wall);
        flatCpu.push_back(down.time.cpu);
        flatAll.push_back(down.allThreadsMs);
    }
    const double standingMs = Median(standing);
    const double flatMs = Median(flat);
    const double ratio = flatMs > 0.0 ? standingMs / flatMs : 0.0;
    state.counters["standing_ms"] = standingMs;
    state.counters["flat_ms"] = flatMs;
    state.counters["ratio"] = ratio;
    std::printf("tilted table of %d cards: standing %.2f ms, flat %.2f ms (medians of %zu each), ratio %.2f; "
                "processor time, main thread %.2f ms and %.2f ms, all threads %.2f ms and %.2f ms (medians)\n",
                world.view.GetCards().GetNumEntries(), standingMs, flatMs, standing.size(), ratio,
                Median(standingCpu), Median(flatCpu), Median(standingAll), Median(flatAll));
    std::printf("standing beside flat, for information: ms %s; flat %s; single pairs' ratio %s\n",
                QuartilesText(standing).c_str(), QuartilesText(flat).c_str(),
                QuartilesText(PairRatios(standing, flat), "%.2f").c_str());
}
// Enough pairs that a load spike of a few seconds moves the medians little.
BENCHMARK(BM_StandingBesideFlatTiltedFrameOf500Cards)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSize(200, 3))
    ->UseRealTime();

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Goal: a pointer move, which draws the position and pick passes off screen, costs no more than a
// frame of the same table (median times, the frames drawn in the same run).
void BM_PointerMoveOverTiltedTableOf500Cards(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    world.view.OnMouseMotion(kWidth / 2, kHeight / 2);  // calibrates once
    int step = 0;
    int found = 0;
    std::vector<double> moves;
    for (auto _ : state) {
        const int x = 100 + (step * 37) % 600;
        const int y = 50 + (step * 53) % 400;
        ++step;
        const auto start = std::chrono::steady_clock::now();
        world.view.OnMouseMotion(x, y);
        glFinish();
        moves.push_back(MsSince(start));
        found += world.view.GetHoverId() >= 0 ? 1 : 0;
    }
    std::vector<double> frames;
    for (int i = 0; i < 30; ++i)
        frames.push_back(frame_beside_floor::TimeShownFrame([] { DrawFrame(); }).wall);
    const double moveMs = Median(moves);
    const double frameMs = Median(frames);
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
    state.counters["move_ms"] = moveMs;
    state.counters["frame_ms"] = frameMs;
    std::printf("pointer move %.2f ms, frame of the same table %.2f ms (medians)\n", moveMs, frameMs);
    std::printf("goal: a pointer move costs at most one frame: %s\n", moveMs <= frameMs ? "met" : "NOT met");
}
BENCHMARK(BM_PointerMoveOverTiltedTableOf500Cards)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(300, 3));

// The flat stacking's time alone, the median of 2,000 runs: each takes tens of microseconds, too
// brief for a few runs to outlast a load spike.
void BM_StackLevels(benchmark::State& state)
{
    TableWorld& world = *World();
    const int count = static_cast<int>(state.range(0));
    world.Lay(count);
    ItemRecordClass& cards = world.view.GetCards();
    std::vector<double> stacked;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.view.StackCards();
        benchmark::DoNotOptimize(cards.At(0).GetElevation());
        stacked.push_back(1000.0 * MsSince(start));
    }
    const double stackedUs = Median(stacked);
    state.counters["stacked_us"] = stackedUs;
    std::printf("%d cards: stacking %.1f us (median of %zu; %s us); goal: none, for want of a floor that does "
                "the same work (a card-by-card count does more)\n",
                count, stackedUs, stacked.size(), QuartilesText(stacked, "%.1f").c_str());
}
BENCHMARK(BM_StackLevels)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Iterations(BenchSize(2000, 3));

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_table_frame", kWidth, kHeight, [] { gWorld.reset(); });
}
