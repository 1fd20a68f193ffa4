// A spreadsheet of 20,000 rows, the size of the lobby lists and the deck editor's library: filling
// it, and re-filtering and re-sorting it as every keystroke in a filter field does, each beside its
// floor in the same iterations. The floors of the filter and the sorts hold the same rows plainly,
// a vector of texts for each column, and take the list's sort keys (the columns in rank order with
// their directions) once per sort. Goals: a refill at most 2 times copying the rows into a plain
// vector; a keystroke at most 1.5 times a plain filter pass (a case-blind search for the lowered
// text, strcasecmp) with a stable sort of the kept rows; re-sorting every row at most 1.2 times
// std::stable_sort of the same rows by the same keys.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "ui/lists/SpreadSheet.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// The spread of a figure's samples, printed once with the goal lines under key.
template <typename... Values>
void SetSpreadLine(const char* key, const char* format, Values... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    bench_run::SetGoalLine(std::string(key) + " spread", text);
}

constexpr int kRows = 20000;
constexpr double kFillGoalRatio = 2.0;
constexpr double kTypingGoalRatio = 1.5;
constexpr double kResortGoalRatio = 1.2;
SpreadSheetClass* gList = nullptr;

// Compares rows left and right by gList's columns in rank order, each as text in its direction, as
// the owners' sort callbacks do; cellText (row, column) gives the texts.
template <typename CellText>
int CompareByRanks(int left, int right, CellText cellText)
{
    for (int rank = 0; rank < gList->GetNumColumns(); ++rank) {
        const int column = gList->FindColumnBySortRank(rank) - 1;
        if (column < 0)
            break;
        const int order = strcmp(cellText(left, column), cellText(right, column));
        if (order != 0)
            return gList->GetColumnSortDirection(column) ? order : -order;
    }
    return left - right;
}

// The sort callback: the comparison on the list's own cells.
int CompareRows(const void* a, const void* b)
{
    return CompareByRanks(*static_cast<const int*>(a), *static_cast<const int*>(b),
                          [](int row, int column) { return gList->GetCellText(row, column); });
}

// The rows of a list held plainly for the floors: every column's texts in a vector of their own.
struct PlainColumns
{
    explicit PlainColumns(const SpreadSheetClass& list)
    {
        texts.resize(static_cast<size_t>(list.GetNumColumns()));
        for (int c = 0; c < list.GetNumColumns(); ++c)
            for (int row = 0; row < list.GetNumEntries(); ++row)
                texts[static_cast<size_t>(c)].emplace_back(list.GetCellText(row, c));
    }

    // Sorts rows stably by the list's sort keys, read once.
    void Sort(std::vector<int>& rows) const
    {
        struct Key
        {
            const std::vector<std::string>* column;
            bool ascending;
        };
        std::vector<Key> keys;
        for (int rank = 0; rank < gList->GetNumColumns(); ++rank) {
            const int column = gList->FindColumnBySortRank(rank) - 1;
            if (column < 0)
                break;
            keys.push_back({&texts[static_cast<size_t>(column)], gList->GetColumnSortDirection(column)});
        }
        std::stable_sort(rows.begin(), rows.end(), [&keys](int a, int b) {
            for (const Key& key : keys) {
                const int order = strcmp((*key.column)[static_cast<size_t>(a)].c_str(),
                                         (*key.column)[static_cast<size_t>(b)].c_str());
                if (order != 0)
                    return key.ascending ? order < 0 : order > 0;
            }
            return false;
        });
    }

    std::vector<std::vector<std::string>> texts;
};

// Whether text holds lowered (lower case) without regard to case.
bool ContainsNoCase(const std::string& text, const std::string& lowered)
{
    return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                       [](char c, char l) { return ToLowerCase(c) == l; }) != text.end();
}

// Card-library-like rows: name, type, cost, rarity, set and rules text, made of syllables so that
// filters keep a realistic share of the rows.
std::vector<SpreadSheetEntryClass> MakeRows()
{
    const char* syllables[] = {"sto", "ne", "fi", "re", "dra", "gon", "sha", "dow", "li", "ght", "ka", "zor"};
    const char* types[] = {"Creature", "Spell", "Artifact", "Land", "Enchantment"};
    const char* rarities[] = {"Common", "Uncommon", "Rare", "Mythic"};
    std::vector<SpreadSheetEntryClass> rows(kRows);
    srand(7);
    for (int i = 0; i < kRows; ++i) {
        std::string name;
        for (int s = 0, n = 2 + rand() % 3; s < n; ++s)
            name += syllables[rand() % 12];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        SpreadSheetEntryClass& row = rows[i];
        row.SetValue(i);
        row.AddCellString(name);
        row.AddCell(types[rand() % 5]);
        row.AddCellString(std::to_string(rand() % 10));
        row.AddCell(rarities[rand() % 4]);
        row.AddCellString("Set " + std::to_string(rand() % 40));
        row.AddCellString("When " + name + " enters, draw a card and deal " + std::to_string(rand() % 6) +
                          " damage to any target.");
    }
    return rows;
}

const std::vector<SpreadSheetEntryClass>& Rows()
{
    static const std::vector<SpreadSheetEntryClass> rows = MakeRows();
    return rows;
}

// The columns and row capacity an owner sets before filling.
void SetUpList(SpreadSheetClass& list)
{
    for (const char* title : {"Name", "Type", "Cost", "Rarity", "Set", "Text"})
        list.AddColumn(title);
    list.SetRowCapacity(kRows);
}

// A filled list with the sort callback and a selection, as an owner leaves it after a refill.
void FillList(SpreadSheetClass& list)
{
    SetUpList(list);
    for (const SpreadSheetEntryClass& row : Rows())
        list.AppendRow(row);
    list.SetSortFunction(CompareRows);
    list.SetupSpreadSheet(nullptr, 0, 0, 600, 400);
    list.SetSelectedIndex(3);
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Refills a list as the owners do: clears it, appends every row, then reads the shown rows, so
// that work left for the first read is counted too. The rows reuse memory that the cleared ones
// gave back; a first fill in a process that never had that memory also waits for the system to
// hand out its pages, which is not the list's work.
void BM_Fill(benchmark::State& state)
{
    SpreadSheetClass list;
    FillList(list);
    std::vector<SpreadSheetEntryClass> plain;
    plain.reserve(kRows);
    std::vector<double> fills, floors;
    for (auto _ : state) {
        fills.push_back(TimeMs([&list] {
            list.Clear();
            for (const SpreadSheetEntryClass& row : Rows())
                list.AppendRow(row);
            benchmark::DoNotOptimize(list.GetNumShownRows());
        }));
        floors.push_back(TimeMs([&plain] {
            plain.clear();
            for (const SpreadSheetEntryClass& row : Rows())
                plain.push_back(row);
            benchmark::DoNotOptimize(plain.data());
        }));
    }
    ReportBesideFloor("refilling 20000 rows (median)", Median(fills), "copying the rows into a plain vector",
                      Median(floors), "ms", kFillGoalRatio);
}

// Each iteration types one more character into a name filter (starting over when the word is
// typed), then re-filters and re-sorts with the selection kept.
void BM_ResortWhileTyping(benchmark::State& state)
{
    SpreadSheetClass list;
    gList = &list;
    FillList(list);
    list.SetNumFilters(2);
    list.GetFilter(1)->Set(1, kFilterIsNot, "Land");
    list.GetFilter(1)->Enable();
    const PlainColumns plain(list);
    const std::string word = "stonefire";
    size_t typed = 0;
    std::vector<double> keystrokes, floors;
    std::vector<int> kept;
    for (auto _ : state) {
        typed = typed % word.size() + 1;
        const std::string text = word.substr(0, typed);
        keystrokes.push_back(TimeMs([&list, &text] {
            list.GetFilter(0)->Set(0, kFilterContains, text.c_str());
            list.GetFilter(0)->Enable();
            list.Resort();
            benchmark::DoNotOptimize(list.GetNumShownRows());
        }));
        floors.push_back(TimeMs([&plain, &kept, &text] {
            std::string lowered;
            for (char c : text)
                lowered += ToLowerCase(c);
            kept.clear();
            for (int i = 0; i < kRows; ++i)
                if (ContainsNoCase(plain.texts[0][static_cast<size_t>(i)], lowered) &&
                    strcasecmp(plain.texts[1][static_cast<size_t>(i)].c_str(), "Land") != 0)
                    kept.push_back(i);
            plain.Sort(kept);
            benchmark::DoNotOptimize(kept.data());
        }));
    }
    // Both must keep the same rows in the same order, or the comparison means nothing.
    bool same = static_cast<int>(kept.size()) == list.GetNumShownRows();
    for (size_t i = 0; same && i < kept.size(); ++i)
        same = list.GetShownRow(static_cast<int>(i)) == kept[i];
    if (!same)
        state.SkipWithError("the keystroke and the plain pass keep different rows");
    SetSpreadLine("keystrokes", "keystrokes: spread of %zu %.3f-%.3f ms, floor %.3f-%.3f ms", keystrokes.size(),
                *std::min_element(keystrokes.begin(), keystrokes.end()),
                *std::max_element(keystrokes.begin(), keystrokes.end()), *std::min_element(floors.begin(), floors.end()),
                *std::max_element(floors.begin(), floors.end()));
    ReportBesideFloor("a keystroke's re-filter and re-sort of 20000 rows (median)", Median(keystrokes),
                      "a plain filter pass over plain columns and a stable sort of the kept rows by the same keys",
                      Median(floors), "ms", kTypingGoalRatio);
    gList = nullptr;
}

// The worst keystroke: the filter emptied, so all 20,000 rows are shown and sorted. Each iteration
// also stable-sorts the same rows held plainly, from row order as the filter pass leaves them, by
// the same keys; that sort is left out of the benchmark's time and reported beside it.
void BM_ResortAllRows(benchmark::State& state)
{
    SpreadSheetClass list;
    gList = &list;
    FillList(list);
    list.SetNumFilters(1);
    const PlainColumns plainRows(list);
    std::vector<int> rowOrder(kRows);
    for (int i = 0; i < kRows; ++i)
        rowOrder[i] = i;
    std::vector<int> plain;
    double resortMs = 0;
    double plainMs = 0;
    for (auto _ : state) {
        const auto resortStart = std::chrono::steady_clock::now();
        list.GetFilter(0)->SetText("");
        list.Resort();
        benchmark::DoNotOptimize(list.GetNumShownRows());
        resortMs += MillisecondsSince(resortStart);

        state.PauseTiming();
        const auto plainStart = std::chrono::steady_clock::now();
        plain = rowOrder;
        plainRows.Sort(plain);
        benchmark::DoNotOptimize(plain.data());
        plainMs += MillisecondsSince(plainStart);
        state.ResumeTiming();
    }
    // Both sorts must have put the same rows in the same order, or the comparison means nothing.
    for (int i = 0; i < kRows; ++i) {
        if (list.GetShownRow(i) != plain[i]) {
            state.SkipWithError("the re-sort and the plain sort give different orders");
            break;
        }
    }
    const double iterations = static_cast<double>(state.iterations());
    ReportBesideFloor("re-sorting all 20000 rows (mean)", resortMs / iterations,
                      "std::stable_sort of the same rows in plain columns by the same keys", plainMs / iterations, "ms",
                      kResortGoalRatio);
    gList = nullptr;
}

BENCHMARK(BM_Fill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortWhileTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

// The lists read the state object (the selection, the skin), as in the program.
int main(int argc, char** argv)
{
    InstallProgramHooks();
    gState = new StateClass();
    const int code = RunBenchmarks(argc, argv);
    delete gState;
    gState = nullptr;
    return code;
}
