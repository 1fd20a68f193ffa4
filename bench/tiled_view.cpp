// The deck editor's tiled view of a 60-card deck: its first frame, the one right after "View
// tiled" fills the view from the deck-zone list and switches it on, beside its floor, raw OpenGL
// drawing the same pixels (FrameBesideFloor.h). Each iteration draws one frame each way, shown and
// waited for, so both meet the same load on the machine. The deck holds 15 cards with loaded
// pictures, 4 of each, as a deck list panel's list in the right column of a 1024 x 700 window, with
// the tiled cards fitted ten to a row. Goal: the tiled view's first frame takes at most 2 times its
// floor (medians). Needs an X display (xvfb-run).
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/tableview/TiledCards.h"
#include "table/TableView.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Viewport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 700;
constexpr int kCardKinds = 15;
constexpr int kCopies = 4;
constexpr double kGoalRatio = 2.0;

// A state object whose plug-in has kCardKinds cards with pictures, the deck editor's view with
// the right column holding the list of deck zone 0 (kCopies of each card), and a table view that
// gives the table's card size.
class TiledWorld
{
public:
    TiledWorld()
    {
        MakePictureCardState(folder, kWidth, kHeight, kCardKinds);
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetColumnShown(0, 1);
        plugin.SetColumnShown(1, 1);
        plugin.SetColumnOrder(0, 0);
        plugin.SetColumnOrder(1, 1);
        plugin.SetNumOrderedColumns(2);
        plugin.SetNumDeckZones(1);
        gState->SetCurrentScreen(kDeckEditorView);
        gState->SetSelectedSuperZone(0);
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);

        root->Setup(nullptr, 0, 0, kWidth, kHeight);
        GetWidgets().mainWindow = root;
        auto* column = new ViewportClass();
        column->Setup(root, 204, 0, kWidth - 204, kHeight);
        root->AddChild(column);
        list = new DeckListSpreadSheetClass(0);
        column->AddChild(list);
        for (const char* title : {"#", "Name", "Set"})
            list->AddColumn(title);
        list->SetupSpreadSheet(column, 3, 30, column->GetWidth() - 16, kHeight - 60);
        list->SetRowCapacity(1000);
        for (int card = 0; card < kCardKinds; ++card)
            for (int copy = 0; copy < kCopies; ++copy)
                list->AddCard(card);
        GetWidgets().deckEditor.deckLists[0] = list;
        GetWidgets().tiledCardView = column;
        table->SetCardWidth(46);
        table->SetCardHeight(64);
        GetWidgets().tableView = table.get();
        FitTiledCardZoom();
        SetFrameOverlays({DrawTiledCardsOverlay});
    }
    ~TiledWorld()
    {
        SetFrameOverlays({});
        GetWidgets() = StateWidgets{};
        delete root;
        table.reset();
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
        delete gState;
        gState = nullptr;
        RemoveBenchFolder(folder);
    }

    std::string folder;
    ViewportClass* root = new ViewportClass();
    DeckListSpreadSheetClass* list = nullptr;
    std::unique_ptr<TableViewportClass> table = std::make_unique<TableViewportClass>();
};

std::unique_ptr<TiledWorld> gWorld;

void BM_TiledViewFirstFrameBesideRawGL(benchmark::State& state)
{
    if (!gWorld)
        gWorld = std::make_unique<TiledWorld>();
    TiledWorld& world = *gWorld;
    // Settles what a first frame does once (the fonts' glyphs, the pictures' textures).
    for (int i = 0; i < 3; ++i) {
        TileDeckListFunction();
        frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
        TileDeckListFunction();
    }
    // The floor of the tiled view's frame.
    TileDeckListFunction();
    raw_gl_floor::Recording floor;
    const bool recorded = frame_beside_floor::RecordFloor(kWidth, kHeight, [] { DrawFrame(); }, floor);
    TileDeckListFunction();
    if (!recorded) {
        state.SkipWithError("the raw OpenGL floor does not draw the tiled view's pixels");
        return;
    }
    std::vector<double> tiled, raw, tiledCpu, rawCpu;
    for (auto _ : state) {
        const frame_beside_floor::FrameTime first = frame_beside_floor::TimeShownFrame([] {
            TileDeckListFunction();
            DrawFrame();
        });
        const frame_beside_floor::FrameTime plain = frame_beside_floor::TimeShownFloor(floor);
        // Back to the list view for the next iteration.
        TileDeckListFunction();
        raw.push_back(plain.wall);
        rawCpu.push_back(plain.cpu);
        tiled.push_back(first.wall);
        tiledCpu.push_back(first.cpu);
    }
    const double tiledMs = Median(tiled);
    const double rawMs = Median(raw);
    state.counters["tiled_first_frame_ms"] = tiledMs;
    state.counters["floor_ms"] = rawMs;
    std::printf("deck of %d cards (%d rows), %zu tiled, %d x %d; main thread's own processor time %.2f ms and the "
                "floor's %.2f ms\n",
                world.list->GetTotalCount(), world.list->GetNumEntries(), gState->GetTiledCards().size(), kWidth,
                kHeight, Median(tiledCpu), Median(rawCpu));
    ReportBesideFloor("the tiled view's first frame (median)", tiledMs, "raw OpenGL drawing the same pixels", rawMs,
                      "ms", kGoalRatio);
}
BENCHMARK(BM_TiledViewFirstFrameBesideRawGL)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(60, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_tiled_view", kWidth, kHeight, [] { gWorld.reset(); });
}
