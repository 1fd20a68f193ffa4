// The deck editor's tiled view of a 60-card deck: its first frame, the one right after "View
// tiled" fills the view from the deck-zone list and switches it on, beside one frame of the list
// view of the same deck (the floor). Each iteration draws one frame each way, shown and waited
// for, so both meet the same load on the machine. The deck holds 15 cards with loaded pictures, 4
// of each, as a deck list panel's list in the right column of a 1024 x 700 window, with the tiled
// cards fitted ten to a row. Goal: the tiled view's first frame takes at most 2 times the list
// view's frame (medians). Needs an X display (xvfb-run).
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "deck/DeckListSpreadSheet.h"
#include "deck/TiledCards.h"
#include "plugin/Plugin.h"
#include "screens/DeckEditorPanels.h"
#include "table/TableView.h"
#include "ui/Frame.h"
#include "ui/Viewport.h"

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
        gState->GetWidgets().mainWindow = root;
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
        gState->GetWidgets().deckEditor.deckLists[0] = list;
        gState->GetWidgets().tiledCardView = column;
        table->SetCardWidth(46);
        table->SetCardHeight(64);
        gState->GetWidgets().tableView = table.get();
        FitTiledCardZoom();
        SetFrameOverlays({DrawTiledCardsOverlay});
    }
    ~TiledWorld()
    {
        SetFrameOverlays({});
        gState->GetWidgets() = StateWidgets{};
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

void BM_TiledViewFirstFrameBesideListFrame(benchmark::State& state)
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
    std::vector<double> tiled, listed, tiledCpu, listedCpu;
    for (auto _ : state) {
        const frame_beside_floor::FrameTime plain = frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
        const frame_beside_floor::FrameTime first = frame_beside_floor::TimeShownFrame([] {
            TileDeckListFunction();
            DrawFrame();
        });
        // Back to the list view for the next iteration.
        TileDeckListFunction();
        listed.push_back(plain.wall);
        listedCpu.push_back(plain.cpu);
        tiled.push_back(first.wall);
        tiledCpu.push_back(first.cpu);
    }
    const double tiledMs = frame_beside_floor::Median(tiled);
    const double listMs = frame_beside_floor::Median(listed);
    const double ratio = listMs > 0.0 ? tiledMs / listMs : 0.0;
    state.counters["tiled_first_frame_ms"] = tiledMs;
    state.counters["list_frame_ms"] = listMs;
    state.counters["ratio"] = ratio;
    std::printf("deck of %d cards (%d rows), %zu tiled, %d x %d\n", world.list->GetTotalCount(),
                world.list->GetNumEntries(), gState->GetTiledCards().size(), kWidth, kHeight);
    std::printf("tiled view's first frame %.2f ms, list view's frame %.2f ms (medians of %zu each), ratio %.2f; main "
                "thread's own processor time %.2f ms and %.2f ms\n",
                tiledMs, listMs, tiled.size(), ratio, frame_beside_floor::Median(tiledCpu),
                frame_beside_floor::Median(listedCpu));
    std::printf("goal: the tiled view's first frame takes at most %.1f times the list view's frame: %s\n", kGoalRatio,
                ratio <= kGoalRatio ? "met" : "NOT met");
}
BENCHMARK(BM_TiledViewFirstFrameBesideListFrame)->Unit(benchmark::kMillisecond)->Iterations(60)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_tiled_view", kWidth, kHeight, [] { gWorld.reset(); });
}
