// A zone viewer's costs with a zone of 200 cards with images: one frame of the strip at the
// default spacing (the cards that fit are drawn) and at the smallest (every one of the 200 reaches
// into the strip and is drawn), and one pointer move over the strip (the hit test that finds the
// card under it). Under Mesa's software renderer each change of the bound texture costs far more
// than the drawing, so the second frame measures mostly the renderer, whose threads' time shows in
// all_threads_cpu_ms. Each frame is measured beside its floor, raw OpenGL drawing the same pixels
// (FrameBesideFloor.h), goal at most 1.3 times; each pointer move beside a plain search of the
// strip's card rectangles for the pointer, goal at most 3 times. The window is 800 x 600 and set up as start-up sets it; needs an X display
// (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "BenchFolder.h"
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "screens/ViewWidgets.h"
#include "table/ZoneStrip.h"
#include "table/ZoneView.h"
#include "ui/DrawBatch.h"
#include "ui/Frame.h"
#include "ui/ImageRecord.h"
#include "ui/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCardKinds = 8;
constexpr int kCards = 200;

// A state object with a plug-in of kCardKinds cards with images and a card back, a player whose
// zone 0 (seen by him) holds kCards cards, and the zone viewer along the window's bottom showing it.
class ZoneWorld
{
public:
    ZoneWorld()
    {
        MakePictureCardState(folder, kWidth, kHeight, kCardKinds);
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumGameZones(1);
        plugin.SetGameZoneVisibleToOwner(0, true);
        GameClass& game = gState->GetGame();
        PlayerClass player;
        player.SetId(1);
        player.SetName("Ann");
        game.GetPlayerList().AddOrUpdatePlayer(player);
        game.SetPlayerListOwnId(1);
        game.SitPlayerInSeat(1, 0);
        game.GetAllDecks().AddCompleteDeck(1);
        for (int i = 0; i < kCards; ++i) {
            ItemClass card;
            card.SetKind(ItemClass::kKindCard);
            card.SetGameId(1000 + i);
            card.SetCardIndex(i % kCardKinds);
            card.SetOwnerId(1);
            card.SetControllerId(1);
            card.SetIsTurnedOver(i % 10 == 0);
            card.SetRotation(i % 7 == 0 ? 1 : 0);
            // Few cards in a zone carry counters (their numbers are texts drawn apart).
            card.SetCounter(3, i % 20 == 0 ? 2 : 0);
            game.GetAllDecks().AddCard(1, 0, AllDecksRecordClass::kBottom, card);
        }
        gState->SetZoneListOwnerId(1);
        gState->SetZoneListZone(0);
        panel.Setup(nullptr, 0, 0, kWidth, 60);
        auto* widget = new ZoneViewWidgetClass(std::make_unique<ZoneViewportClass>());
        widget->Setup(&panel, 10, 5, kWidth - 20, 50);
        panel.AddChild(widget);
        viewer = &widget->GetView();
        viewer->SetViewKind(ZoneViewportClass::kViewBottom);
        GetWidgets().zoneViewer = viewer;
        viewer->Refresh();
    }
    ~ZoneWorld()
    {
        GetWidgets().zoneViewer = nullptr;
        delete gState;
        gState = nullptr;
        RemoveBenchFolder(folder);
    }

    std::string folder;
    ViewportClass panel;
    ZoneViewportClass* viewer = nullptr;
};

std::unique_ptr<ZoneWorld> gWorld;

ZoneWorld& World()
{
    if (!gWorld)
        gWorld = std::make_unique<ZoneWorld>();
    return *gWorld;
}

constexpr double kFrameGoalRatio = 1.3;
constexpr double kMoveGoalRatio = 3.0;

// The spacing in hundredths is the argument.
void BM_FrameOfZoneStripOf200Cards(benchmark::State& state)
{
    ZoneWorld& world = World();
    gState->SetZoneSpacingBottom(static_cast<float>(state.range(0)) / 100.0f);
    world.viewer->GetZone().SetPixelWidth(world.viewer->GetWidth());
    const std::clock_t start = std::clock();
    frame_beside_floor::Comparison comparison;
    const bool measured = frame_beside_floor::MeasureBesideFloor(
        state, kWidth, kHeight,
        [&world] {
            BeginDrawBatch(kWidth, kHeight);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            SetDrawViewport(0, 0, kWidth, kHeight);
            world.panel.Draw();
            EndDrawBatch();
        },
        comparison);
    ReportAllThreadsTime(state, start);
    const int drawn = GetZoneShownCount(world.viewer->GetZone());
    state.counters["drawn"] = drawn;
    if (measured)
        frame_beside_floor::PrintComparison("a frame of the strip at spacing " + std::to_string(state.range(0)) +
                                                "% (" + std::to_string(drawn) + " cards drawn)",
                                            comparison, kFrameGoalRatio);
}
BENCHMARK(BM_FrameOfZoneStripOf200Cards)
    ->Arg(100)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchSize(60, 3))
    ->UseRealTime();

// The floor of a pointer move: the topmost of the shown cards' slots, laid step apart from the
// strip's left edge, that holds x; -1 none.
int FindSlotPlainly(int x, int shown, float step, int slotWidth, int left)
{
    for (int i = shown - 1; i >= 0; --i) {
        const float begin = static_cast<float>(left) + step * static_cast<float>(i);
        if (static_cast<float>(x) >= begin && static_cast<float>(x) < begin + static_cast<float>(slotWidth))
            return i;
    }
    return -1;
}

void BM_PointerMoveOverZoneStripOf200Cards(benchmark::State& state)
{
    ZoneWorld& world = World();
    gState->SetZoneSpacingBottom(static_cast<float>(state.range(0)) / 100.0f);
    const ItemClass& zone = world.viewer->GetZone();
    const int shown = GetZoneShownCount(zone);
    const float step = GetZoneCardStep(zone);
    const int slotWidth = GetZoneSlotWidth(zone);
    constexpr int kBatch = 100;
    int moved = 0;
    int found = 0;
    std::vector<double> program, floor;
    for (auto _ : state) {
        const int first = moved;
        program.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i) {
                world.viewer->OnMouseMotion(12 + ((first + i) * 37) % (kWidth - 24), 30);
                found += world.viewer->GetHoveredGameId() >= 0 ? 1 : 0;
            }
        }));
        floor.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(
                    FindSlotPlainly(12 + ((first + i) * 37) % (kWidth - 24), shown, step, slotWidth, 10));
        }));
        moved += kBatch;
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / kBatch, benchmark::Counter::kAvgIterations);
    ReportBesideFloor("100 pointer moves over the strip at spacing " + std::to_string(state.range(0)) + "% (median)",
                      Median(program), "a plain search of the shown cards' slots", Median(floor), "ms",
                      kMoveGoalRatio);
}
BENCHMARK(BM_PointerMoveOverZoneStripOf200Cards)->Arg(100)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_zone_strip", kWidth, kHeight, [] { gWorld.reset(); });
}
