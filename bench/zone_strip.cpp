// A zone viewer's costs with a zone of 200 cards with images: one frame of the strip at the
// default spacing (the cards that fit are drawn) and at the smallest (every one of the 200 reaches
// into the strip and is drawn), and the hit test a pointer move over the strip asks (the card under
// it). Under Mesa's software renderer each change of the bound texture costs far more than the
// drawing, so the second frame measures mostly the renderer, whose threads' time shows in
// all_threads_cpu_ms. Each frame is measured beside its floor, raw OpenGL drawing the same pixels
// from a vertex buffer, flushed where the program flushes (FrameBesideFloor.h), on the medians of
// 400 pairs taken in turn (a few seconds, longer than a load spike), goal at most 1.3 times; each
// batch of hit tests beside a plain search of the strip (its layout and each card's size worked
// out plainly, the walk down the cards started where one division puts it, as the program starts
// it), goal at most 3 times, with the
// whole pointer moves (the hovered card, its note and its preview besides) shown beside. The window
// is 800 x 600 and set up as start-up sets it; needs an X display (xvfb-run) and runs on whatever
// OpenGL it offers (Mesa's software renderer there).
#include "BenchFolder.h"
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/ViewWidgets.h"
#include "table/ZoneStrip.h"
#include "table/ZoneView.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/images/ImageRecord.h"
#include "ui/widgets/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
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
    const bool measured =
        frame_beside_floor::MeasureBesideFloor(state, kWidth, kHeight,
                                               [&world] {
                                                   BeginDrawBatch(kWidth, kHeight);
                                                   glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                                                   SetDrawViewport(0, 0, kWidth, kHeight);
                                                   world.panel.Draw();
                                                   EndDrawBatch();
                                               },
                                               comparison, {.plainFills = false, .vertexBuffer = true});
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
    ->Iterations(BenchSize(400, 3))
    ->UseRealTime();

// The floor of the hit test: the strip's layout worked out plainly from the card back's size and
// the spacing setting; then the walk down the shown cards, started at the last one that begins at
// or left of x, which one division names (no card further right can hold x), until a card's slot
// holds x (its image's size against the card back's where the plug-in sizes images so; a sideways
// card lies across its slot); the shown position, or -1.
int FindSlotPlainly(const ItemClass& zone, int x, int left)
{
    PluginClass& plugin = *gState->GetPlugin();
    const ImageClass& back = *plugin.GetCardImages().GetImage(plugin.GetCardBackImageSlot());
    const float height = static_cast<float>(zone.GetPixelHeight());
    const float aspect = static_cast<float>(back.GetWidth()) / static_cast<float>(back.GetHeight());
    const float step = aspect * height * gState->GetTableSettings().zoneSpacingBottom;
    const int slotWidth = static_cast<int>(aspect * height);
    const int scroll = zone.GetScrollPosition();
    const int shown = std::min(static_cast<int>(std::ceil(static_cast<float>(zone.GetPixelWidth()) / step)),
                               zone.GetNumEntries() - scroll);
    const bool sized = plugin.GetSizeImagesByCardBack();
    const bool visible = zone.GetIsVisibleToYou();
    auto begin = [&](int i) { return static_cast<int>(static_cast<float>(left) + step * static_cast<float>(i)); };
    int first = std::clamp(static_cast<int>(std::floor(static_cast<float>(x - left) / step)), -1, shown - 1);
    // The division's rounding may name a neighbour.
    while (first + 1 < shown && begin(first + 1) <= x)
        ++first;
    while (first >= 0 && begin(first) > x)
        --first;
    for (int i = first; i >= 0; --i) {
        const ItemClass& card = zone.ChildAt(scroll + i);
        // A card showing its image is as much wider or higher than its slot as the image is than
        // the card back.
        float across = 1.0f;
        float along = 1.0f;
        const ImageClass* image = sized && visible && !card.GetIsTurnedOver()
                                      ? plugin.GetCardImages().GetImage(plugin.GetCardImageSlot(0, card.GetCardIndex()))
                                      : nullptr;
        if (image != nullptr && image->GetIsLoaded()) {
            across = static_cast<float>(image->GetWidth()) / static_cast<float>(back.GetWidth());
            along = static_cast<float>(image->GetHeight()) / static_cast<float>(back.GetHeight());
        }
        const int width = card.GetIsSideways() ? static_cast<int>(along * height)
                                               : static_cast<int>(across * static_cast<float>(slotWidth));
        if (x <= begin(i) + width)
            return i;
    }
    return -1;
}

// The pointer's x of move number n.
int MoveX(int n)
{
    return 12 + (n * 37) % (kWidth - 24);
}

// Each iteration times a batch of the program's hit tests of the strip (what a pointer move asks
// first), the same batch of the floor's, and the same batch of whole pointer moves (the hit test,
// the hovered card, its note and its preview), shown beside.
void BM_PointerMoveOverZoneStripOf200Cards(benchmark::State& state)
{
    ZoneWorld& world = World();
    gState->SetZoneSpacingBottom(static_cast<float>(state.range(0)) / 100.0f);
    ItemClass& zone = world.viewer->GetZone();
    const int originX = world.viewer->GetParentScreenX();
    const int originY = world.viewer->GetParentScreenY();
    const int left = originX + zone.GetZoneX();
    constexpr int kBatch = 100;
    for (int n = 0; n < kWidth; ++n) {
        if (DrawZoneStrip(zone, kZoneStripHitTest, MoveX(n), 30, originX, originY) !=
            FindSlotPlainly(zone, MoveX(n), left)) {
            state.SkipWithError("the floor does not find the card the hit test finds");
            return;
        }
    }
    int moved = 0;
    int found = 0;
    std::vector<double> hitTests, floor, moves;
    for (auto _ : state) {
        const int first = moved;
        hitTests.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(
                    DrawZoneStrip(zone, kZoneStripHitTest, MoveX(first + i), 30, originX, originY));
        }));
        floor.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(FindSlotPlainly(zone, MoveX(first + i), left));
        }));
        moves.push_back(TimeMs([&] {
            for (int i = 0; i < kBatch; ++i) {
                world.viewer->OnMouseMotion(MoveX(first + i), 30);
                found += world.viewer->GetHoveredGameId() >= 0 ? 1 : 0;
            }
        }));
        moved += kBatch;
    }
    state.counters["found"] =
        benchmark::Counter(static_cast<double>(found) / kBatch, benchmark::Counter::kAvgIterations);
    const std::string spacing = std::to_string(state.range(0)) + "%";
    std::printf("100 hit tests at spacing %s: %.4f ms (%s), floor %.4f ms (%s); 100 whole pointer moves %.4f ms "
                "(%s)\n",
                spacing.c_str(), Median(hitTests), SpreadText(hitTests, "%.4f").c_str(), Median(floor),
                SpreadText(floor, "%.4f").c_str(), Median(moves), SpreadText(moves, "%.4f").c_str());
    ReportBesideFloor("100 hit tests of the strip at spacing " + spacing + " (median)", Median(hitTests),
                      "the layout and each card's size worked out plainly, the walk started where one division puts it",
                      Median(floor), "ms", kMoveGoalRatio);
}
BENCHMARK(BM_PointerMoveOverZoneStripOf200Cards)
    ->Arg(100)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(BenchSize(2.0, 0.001));

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_zone_strip", kWidth, kHeight, [] { gWorld.reset(); });
}
