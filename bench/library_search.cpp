// The deck editor's library under typing: with a plug-in of 20,000 cards, each keystroke in the
// quick search field re-filters the library (as the field's change function does) and the next
// frame draws it. Each iteration times one keystroke's re-filter beside its floor, a plain
// case-insensitive scan of the same 20,000 names for those that begin with the field's text, and
// then the frame that shows it, for the record. The keystrokes type a word and erase it again, down
// to the empty field that shows every card. Goal: a keystroke's re-filter takes at most 3 times the
// plain scan (medians). The window is 800 x 600 with the library as the whole main window; needs
// an X display (xvfb-run).
#include "CardPictures.h"
#include "FrameBesideFloor.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "support/KeyEvents.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kCards = 20000;
constexpr double kGoalRatio = 3.0;

// A state object whose plug-in has kCards cards (Name, Set, Image, Type, Cost, Rarity; every
// column but the image shown in lists, a few tokens and reprints among them) and the library with
// its quick search field as the main window's content.
class LibraryWorld
{
public:
    LibraryWorld()
    {
        MakePictureCardState(folder, kWidth, kHeight, 0);
        MakeCards(*gState->GetPlugin());
        root->Setup(nullptr, 0, 0, kWidth, kHeight);
        GetWidgets().mainWindow = root;
        search->Setup(root, 100, kHeight - 20, 120, 16);
        root->AddChild(search);
        search->SetHasFocus(true);
        search->SetKeyFunction([] { GetWidgets().deckEditor.libraryList->Resort(); });
        const char* titles[] = {"Name", "Set", "Type", "Cost", "Rarity"};
        for (const char* title : titles)
            list->AddColumn(title);
        list->SetupSpreadSheet(root, 3, 20, kWidth - 16, kHeight - 60);
        root->AddChild(list);
        list->SetRowCapacity(gState->GetPlugin()->GetNumEntries());
        list->SetQuickSearchField(search);
        GetWidgets().deckEditor.libraryList = list;
        list->Resort();
    }
    ~LibraryWorld()
    {
        GetWidgets().deckEditor.libraryList = nullptr;
        GetWidgets().mainWindow = nullptr;
        delete root;
        delete gState;
        gState = nullptr;
        RemoveBenchFolder(folder);
    }

    // Types key into the quick search field (a letter, or Backspace).
    void Type(SDLKey key) { search->OnKeyDown(KeyDownEvent(key), 0, 0); }

    std::string folder;
    // The main window, which owns the field and the list.
    ViewportClass* root = new ViewportClass();
    TextInputClass* search = new TextInputClass();
    LibrarySpreadSheetClass* list = new LibrarySpreadSheetClass();

private:
    static void MakeCards(PluginClass& plugin)
    {
        const char* columns[] = {"Name", "Set", "Image", "Type", "Cost", "Rarity"};
        plugin.SetNumColumns(6);
        int shown = 0;
        for (int c = 0; c < 6; ++c) {
            plugin.SetColumnName(c, columns[c]);
            plugin.SetColumnShown(c, c == 2 ? 0 : 1);
            if (c != 2)
                plugin.SetColumnOrder(shown++, c);
        }
        plugin.SetNumOrderedColumns(shown);
        plugin.SetTypeColumn(3);
        const char* syllables[] = {"sto", "ne", "fi", "re", "dra", "gon", "sha", "dow", "li", "ght", "ka", "zor"};
        const char* types[] = {"Creature", "Spell", "Artifact", "Land", "Enchantment"};
        const char* rarities[] = {"Common", "Uncommon", "Rare", "Mythic"};
        std::mt19937 random(7);
        for (int i = 0; i < kCards; ++i) {
            std::string name;
            for (int s = 0, n = 2 + static_cast<int>(random() % 3); s < n; ++s)
                name += syllables[random() % 12];
            name[0] = static_cast<char>(name[0] - 'a' + 'A');
            const std::string type = i % 40 == 0 ? "Token Creature" : types[random() % 5];
            const std::string cost = i % 25 == 0 ? "-" : std::to_string(random() % 10);
            const std::string row = name + "\tSet " + std::to_string(random() % 40) + "\timg" + std::to_string(i) +
                                    "\t" + type + "\t" + cost + "\t" + rarities[random() % 4];
            plugin.ReadCardDataRow(0, row.c_str());
        }
        plugin.SortCards();
    }
};

std::unique_ptr<LibraryWorld> gWorld;

// The floor of a keystroke: the cards whose name begins with text, case ignored, in library order.
void ScanNamesPlainly(const std::vector<std::string>& names, const std::string& text, std::vector<int>& found)
{
    found.clear();
    for (size_t i = 0; i < names.size(); ++i) {
        if (strncasecmp(names[i].c_str(), text.c_str(), text.size()) == 0)
            found.push_back(static_cast<int>(i));
    }
}

void BM_QuickSearchKeystrokeBesidePlainScan(benchmark::State& state)
{
    if (!gWorld)
        gWorld = std::make_unique<LibraryWorld>();
    LibraryWorld& world = *gWorld;
    const PluginClass& plugin = *gState->GetPlugin();
    std::vector<std::string> names;
    for (int i = 0; i < plugin.GetNumEntries(); ++i)
        names.emplace_back(plugin.GetCardField(i, 0));
    // "stonefire" typed, then erased key by key.
    std::vector<SDLKey> keys;
    const std::string word = "stonefire";
    for (char c : word)
        keys.push_back(static_cast<SDLKey>(c));
    keys.insert(keys.end(), word.size(), SDLK_BACKSPACE);
    std::string typed;
    size_t next = 0;
    // Settles what a first frame does once (the fonts' glyphs).
    for (int i = 0; i < 3; ++i)
        frame_beside_floor::TimeShownFrame([] { DrawFrame(); });
    std::vector<double> keystroke, scan, frames;
    std::vector<int> found;
    int fewestShown = kCards;
    for (auto _ : state) {
        // The field as the earlier keystrokes left it; the timed keystroke changes it by one key.
        world.search->SetText(typed);
        world.search->MoveCaretToEnd();
        world.list->Resort();
        const SDLKey key = keys[next];
        next = (next + 1) % keys.size();
        keystroke.push_back(TimeMs([&world, key] { world.Type(key); }));
        typed = world.search->GetText();
        scan.push_back(TimeMs([&] { ScanNamesPlainly(names, typed, found); }));
        frames.push_back(frame_beside_floor::TimeShownFrame([] { DrawFrame(); }).wall);
        fewestShown = std::min(fewestShown, world.list->GetNumShownRows());
    }
    state.counters["keystroke_ms"] = Median(keystroke);
    state.counters["scan_ms"] = Median(scan);
    world.search->SetText("");
    world.list->Resort();
    std::printf("library of %d cards (%d shown unfiltered, down to %d while typing \"%s\"), %d x %d; the frame "
                "after a keystroke %.2f ms (median of %zu)\n",
                world.list->GetNumEntries(), world.list->GetNumShownRows(), fewestShown, word.c_str(), kWidth, kHeight,
                Median(frames), frames.size());
    ReportBesideFloor("a keystroke's re-filter of 20000 cards (median)", Median(keystroke),
                      "a plain case-insensitive scan of the 20000 names", Median(scan), "ms", kGoalRatio);
}
// A fixed count, a whole number of typing cycles, so that the figures are printed once.
BENCHMARK(BM_QuickSearchKeystrokeBesidePlainScan)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(90, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, "bench_library_search", kWidth, kHeight, [] { gWorld.reset(); });
}
