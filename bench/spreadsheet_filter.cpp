// Re-filtering and re-sorting a spreadsheet of 20,000 rows, as every keystroke in a filter field
// does; one pass has to stay well inside a main-loop pass (target: under 8 ms).
#include "ui/SpreadSheet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kRows = 20000;
SpreadSheetClass* gList = nullptr;

// Compares two rows by the columns in rank order, each as text in its direction, as the owners'
// sort callbacks do.
int CompareRows(const void* a, const void* b)
{
    const int left = *static_cast<const int*>(a);
    const int right = *static_cast<const int*>(b);
    for (int rank = 0; rank < gList->GetNumColumns(); ++rank)
    {
        const int column = gList->FindColumnBySortRank(rank) - 1;
        if (column < 0)
            break;
        const int order = strcmp(gList->GetCellText(left, column), gList->GetCellText(right, column));
        if (order != 0)
            return gList->GetColumnSortDirection(column) ? order : -order;
    }
    return left - right;
}

// A card-library-like list: name, type, cost, rarity, set and rules text, made of syllables so
// that filters keep a realistic share of the rows.
void FillList(SpreadSheetClass& list)
{
    const char* syllables[] = {"sto", "ne", "fi", "re", "dra", "gon", "sha", "dow", "li", "ght", "ka", "zor"};
    const char* types[] = {"Creature", "Spell", "Artifact", "Land", "Enchantment"};
    const char* rarities[] = {"Common", "Uncommon", "Rare", "Mythic"};
    for (const char* title : {"Name", "Type", "Cost", "Rarity", "Set", "Text"})
        list.AddColumn(title);
    list.SetRowCapacity(kRows);
    srand(7);
    for (int i = 0; i < kRows; ++i)
    {
        std::string name;
        for (int s = 0, n = 2 + rand() % 3; s < n; ++s)
            name += syllables[rand() % 12];
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
        SpreadSheetEntryClass row;
        row.SetValue(i);
        row.AddCellString(name);
        row.AddCell(types[rand() % 5]);
        row.AddCellString(std::to_string(rand() % 10));
        row.AddCell(rarities[rand() % 4]);
        row.AddCellString("Set " + std::to_string(rand() % 40));
        row.AddCellString("When " + name + " enters, draw a card and deal " + std::to_string(rand() % 6) +
                          " damage to any target.");
        list.AppendRow(row);
    }
    list.SetSortFunction(CompareRows);
    list.SetupSpreadSheet(nullptr, 0, 0, 600, 400);
    list.SetSelectedIndex(3);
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
    const std::string word = "stonefire";
    size_t typed = 0;
    for (auto _ : state)
    {
        typed = typed % word.size() + 1;
        list.GetFilter(0)->Set(0, kFilterContains, word.substr(0, typed).c_str());
        list.GetFilter(0)->Enable();
        list.Resort();
        benchmark::DoNotOptimize(list.GetNumShownRows());
    }
    gList = nullptr;
}

// The worst keystroke: the filter emptied, so all 20,000 rows are shown and sorted.
void BM_ResortAllRows(benchmark::State& state)
{
    SpreadSheetClass list;
    gList = &list;
    FillList(list);
    list.SetNumFilters(1);
    for (auto _ : state)
    {
        list.GetFilter(0)->SetText("");
        list.Resort();
        benchmark::DoNotOptimize(list.GetNumShownRows());
    }
    gList = nullptr;
}

BENCHMARK(BM_ResortWhileTyping)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResortAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
