// The table's costs: one frame of a tilted table of 500 cards with images, one pointer move over
// that table (the position and card pick passes it needs), and the stack levels of the flat
// stacking for 250, 500 and 1000 cards. The window is 800 x 600 and set up as start-up sets it;
// needs an X display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer
// there). On a busy machine the renderer's threads wait on each other; LP_NUM_THREADS=0 draws on
// the main thread alone and gives figures that do not depend on the load.
#include "BenchFolder.h"
#include "CardPictures.h"
#include "support/TwoPlayers.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "table/TableView.h"
#include "ui/Draw.h"
#include "ui/Frame.h"
#include "ui/ImageRecord.h"
#include "ui/Video.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCardKinds = 8;

// A state object with a plug-in of kCardKinds cards, each with its image loaded, a card back, two
// seated players and the table view of the whole window.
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
        gState->SetIsGridVisible(true);
        view.Setup(nullptr, 0, 0, kWidth, kHeight);
        view.SetIsMouseOver(true);
        gState->GetWidgets().tableView = &view;
    }
    ~TableWorld()
    {
        view.GetCards().Clear();
        gState->GetWidgets().tableView = nullptr;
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
    TableViewportClass view;
};

std::unique_ptr<TableWorld> gWorld;

TableWorld* World()
{
    if (!gWorld)
        gWorld = std::make_unique<TableWorld>();
    return gWorld.get();
}

void BM_TiltedFrameOf500CardsWithImages(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        world.view.Draw();
        glFinish();
    }
    ReportAllThreadsTime(state, start);
    SDL_GL_SwapBuffers();
}
BENCHMARK(BM_TiltedFrameOf500CardsWithImages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PointerMoveOverTiltedTableOf500Cards(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(500);
    world.view.OnMouseMotion(kWidth / 2, kHeight / 2);  // calibrates once
    int step = 0;
    int found = 0;
    for (auto _ : state) {
        const int x = 100 + (step * 37) % 600;
        const int y = 50 + (step * 53) % 400;
        ++step;
        world.view.OnMouseMotion(x, y);
        glFinish();
        found += world.view.GetHoverId() >= 0 ? 1 : 0;
    }
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointerMoveOverTiltedTableOf500Cards)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StackLevels(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        world.view.StackCards();
        benchmark::DoNotOptimize(world.view.GetCards().At(0).GetElevation());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StackLevels)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

// The same levels counted card by card against every earlier card, for comparison.
void BM_StackLevelsCardByCard(benchmark::State& state)
{
    TableWorld& world = *World();
    world.Lay(static_cast<int>(state.range(0)));
    ItemRecordClass& cards = world.view.GetCards();
    for (auto _ : state) {
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            cards.At(i).SetElevation(0.05f * static_cast<float>(cards.GetStackLevel(i)));
        benchmark::DoNotOptimize(cards.At(0).GetElevation());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StackLevelsCardByCard)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_table_frame", kWidth, kHeight, [] { gWorld.reset(); });
}
