// Tests of the spreadsheet: every filter operator, row insertion limits, the shown-row table when it
// is shorter than the rows, sorting by header clicks, the selection through a re-sort, border
// drags, keys and presses.
#include "ui/lists/SpreadSheet.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "SpreadSheetRows.h"
#include "WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives a spreadsheet list through its public calls and compares the shown rows, selection,
// scrolling and column widths with hand-worked results or a plain stable sort. The fixture puts
// one three-column list under the root viewport; tests add rows, set filters and a sort function,
// then call Resort or send mouse and key events. Sort comparators receive only pointers to two row
// indices and reach the cells through gSorted, so it must point at the list being sorted before a
// sort runs. The list's other callbacks take no arguments and report by raising counters, which
// the fixture resets for each test.
SpreadSheetClass* gSorted = nullptr;
int gRowPressCalls = 0;
int gDeselectCalls = 0;
int gSortedCalls = 0;
int gKeySelectCalls = 0;
void CountRowPress()
{
    ++gRowPressCalls;
}
void CountDeselect()
{
    ++gDeselectCalls;
}
void CountSorted()
{
    ++gSortedCalls;
}
void CountKeySelect()
{
    ++gKeySelectCalls;
}

// Compares two rows of gSorted by the column of rank 0, as text, in that column's direction.
int CompareByPrimaryColumn(const void* a, const void* b)
{
    // The lookup returns the column number plus one, so 1 is taken off to get an index.
    const int column = gSorted->FindColumnBySortRank(0) - 1;
    // a and b point at row indices, not at rows; the texts are fetched from the list on each
    // comparison.
    const int order = strcmp(gSorted->GetCellText(*static_cast<const int*>(a), column),
                             gSorted->GetCellText(*static_cast<const int*>(b), column));
    // A true direction means ascending. For "a" against "c" the order is negative and "a" comes
    // first; negating it puts "c" first.
    return gSorted->GetColumnSortDirection(column) ? order : -order;
}

// Compares two rows of gSorted by every column in rank order, as text in each column's direction.
// Rows equal in all of them compare equal, so that only a stable sort keeps their order.
int CompareByRanks(const void* a, const void* b)
{
    const int left = *static_cast<const int*>(a);
    const int right = *static_cast<const int*>(b);
    for (int rank = 0; rank < gSorted->GetNumColumns(); ++rank) {
        const int column = gSorted->FindColumnBySortRank(rank) - 1;
        // A lookup result of 0 becomes -1 here: no column holds this rank, so there are no further
        // keys to compare.
        if (column < 0)
            break;
        const int order = strcmp(gSorted->GetCellText(left, column), gSorted->GetCellText(right, column));
        // The first column whose texts differ decides; later ranks count only while the earlier
        // ones tie.
        if (order != 0)
            return gSorted->GetColumnSortDirection(column) ? order : -order;
    }
    return 0;
}

SDL_KeyboardEvent KeyEvent(SDLKey key)
{
    // Zeroed first, so the event carries no modifier keys.
    SDL_KeyboardEvent event = {};
    event.type = SDL_KEYDOWN;
    event.keysym.sym = key;
    return event;
}

// The shown rows' values, in display order.
std::vector<int> ShownValues(SpreadSheetClass& list)
{
    std::vector<int> values;
    // Two steps: the display position gives a row index, and the row index gives that row's value.
    for (int i = 0; i < list.GetNumShownRows(); ++i)
        values.push_back(list.GetRowValue(list.GetShownRow(i)));
    return values;
}

// A state object with an 800 x 600 root viewport and the built-in skin; the list lies at (10, 10),
// 300 x 200, inside the root, so its header spans screen y 210 to 221.
class SpreadSheetTest : public WidgetWorldTest<>
{
protected:
    SpreadSheetTest()
    {
        // The counters are globals and would otherwise carry over from the test before.
        gRowPressCalls = gDeselectCalls = gSortedCalls = gKeySelectCalls = 0;
        list = new SpreadSheetClass();
        root->AddChild(list);
        // Three columns share the width of 300, 100 each. ClickHeader and the border test count on
        // these widths.
        list->AddColumn("Name");
        list->AddColumn("Plugin");
        list->AddColumn("Seats");
        list->SetupSpreadSheet(root, 10, 10, 300, 200);
        // Has to be set before a test sorts, since both comparators read through it.
        gSorted = list;
    }

    // The root frees its children, the list among them.
    ~SpreadSheetTest() override { gSorted = nullptr; }

    void Fill(const std::vector<std::vector<const char*>>& rows)
    {
        // Each row's value is its index in rows, so ShownValues reads as a list of insertion
        // positions. A second Fill appends and starts its values at 0 again.
        for (size_t i = 0; i < rows.size(); ++i)
            list->AppendRow(MakeRow(static_cast<int>(i), rows[i]));
    }

    void Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        // The list ignores a press that another widget has already counted, so the count is
        // cleared to make this one its own.
        gState->GetInputState().pressCount = 0;
        list->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button), x, y);
    }
    void Release(int x, int y) { list->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), x, y); }
    // A click on the header of column c (every column 100 wide).
    void ClickHeader(int c)
    {
        // The list's left edge is at 10, and 40 into the column keeps clear of the borders. Column
        // 1 is clicked at x 150.
        const int x = 10 + 100 * c + 40;
        // Motion updates what the list holds to be under the pointer, so it goes before the press,
        // as with a real mouse.
        list->OnMouseMotion(x, 215);
        Press(x, 215);
        Release(x, 215);
    }
    // Screen y of the middle of page line j.
    int LineY(int j) const { return 210 - j * list->GetLineHeight() - list->GetLineHeight() / 2; }

    SpreadSheetClass* list = nullptr;
};

TEST_F(SpreadSheetTest, EveryFilterOperatorKeepsTheRowsItShould)
{
    Fill({{"ABC", "x"}, {"ab", "x"}, {"a", "x"}, {"tokens", "x"}, {"Zab", "x"}});
    struct Case
    {
        int filterOperator;
        const char* text;
        std::vector<int> shown;
    };
    // Matching ignores case. "AB" is found in "ABC", "ab" and "Zab", so rows 0, 1 and 4 stay; the
    // opposite operator leaves rows 2 and 3.
    const Case cases[] = {
        {kFilterContains, "AB", {0, 1, 4}},
        {kFilterDoesntContain, "ab", {2, 3}},
        {kFilterBeginsWith, "ab", {0, 1}},  // a shorter cell never begins with the text
        {kFilterIs, "Tokens", {3}},
        {kFilterIsNot, "TOKENS", {0, 1, 2, 4}},
        {kFilterIsGreaterThan, "b", {0, 1, 2, 3, 4}},  // numeric operators belong to the owners
        {kFilterIsLessThanOrEqualTo, "b", {0, 1, 2, 3, 4}},
    };
    // GetFilter(0) is used below, so the filter has to be made first.
    list->SetNumFilters(1);
    for (const Case& c : cases) {
        // Column, operator and text are all overwritten, so nothing of the previous case is left
        // in the filter.
        list->GetFilter(0)->Set(0, c.filterOperator, c.text);
        list->GetFilter(0)->Enable();
        list->Resort();
        EXPECT_EQ(ShownValues(*list), c.shown) << "operator " << c.filterOperator << " " << c.text;
    }
    EXPECT_EQ(list->CountRowsWithCellText(0, "Tokens"), 0) << "counting compares with case";
    EXPECT_EQ(list->CountRowsWithCellText(0, "tokens"), 1);
    // An empty text counts all five rows, although none of them has an empty first cell.
    EXPECT_EQ(list->CountRowsWithCellText(0, ""), 5);
}

TEST_F(SpreadSheetTest, FiltersCombineAndAnEmptyFirstFilterShowsEveryRow)
{
    Fill({{"Alpha", "Demo"}, {"Beta", "Demo"}, {"Alpine", "Other"}});
    list->SetNumFilters(2);
    list->GetFilter(1)->Set(1, kFilterIs, "demo");
    list->GetFilter(1)->Enable();
    list->Resort();
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0, 1, 2})) << "filter 0 without text skips them all";

    list->GetFilter(0)->Set(0, kFilterBeginsWith, "al");
    list->GetFilter(0)->Enable();
    list->Resort();
    // A row must pass both filters: "Beta" fails the first and "Alpine" the second, which leaves
    // row 0.
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0}));

    list->GetFilter(1)->Disable();
    list->Resort();
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0, 2})) << "a filter that is off rejects nothing";
}

TEST_F(SpreadSheetTest, InsertRowKeepsToItsPositionsAndLimit)
{
    // The list is empty, so position 1 lies beyond its end and is refused.
    EXPECT_EQ(list->InsertRow(1, MakeRow(9, {"x"})), -1);
    EXPECT_EQ(list->InsertRow(0, MakeRow(1, {"b"})), 0) << "position 0 of an empty list appends";
    EXPECT_EQ(list->InsertRow(1, MakeRow(3, {"d"})), 1);
    // The result is not the position asked for. Inserting at 0 gives 2 and at 2 gives 3, the
    // number of rows there were before the insertion.
    EXPECT_EQ(list->InsertRow(0, MakeRow(0, {"a"})), 2);
    EXPECT_EQ(list->InsertRow(2, MakeRow(2, {"c"})), 3);
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_STREQ(list->GetCellText(2, 0), "c");
    // A column or row out of range reads as empty text, and a missing row's value as -1, so
    // callers need no range check of their own.
    EXPECT_STREQ(list->GetCellText(2, 5), "");
    EXPECT_STREQ(list->GetCellText(7, 0), "");
    EXPECT_EQ(list->GetRowValue(7), -1);

    // The capacity now equals the four rows held, so the next insertion has to fail and leave the
    // rows as they are.
    list->SetRowCapacity(4);
    EXPECT_EQ(list->InsertRow(2, MakeRow(8, {"z"})), -1) << "a full list refuses a middle insertion";
    EXPECT_EQ(list->GetNumEntries(), 4);
    EXPECT_STREQ(list->GetCellText(2, 0), "c");
}

TEST_F(SpreadSheetTest, AShownRowTableShorterThanTheRowsIsNeverReadPastItsEnd)
{
    Fill({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    list->SetRowCapacity(2);  // a table of two entries under five rows
    // Value 4 belongs to row 4, which a table of two entries does not reach. The search must stop
    // at the end of the table, not at the row count.
    EXPECT_EQ(list->FindShownIndexByValue(4), -1);
    EXPECT_EQ(list->GetShownRow(4), -1);
    testing::internal::CaptureStdout();
    list->Print();
    const std::string printed = testing::internal::GetCapturedStdout();
    // Print must write the two entries that exist. The second check makes sure that no third
    // entry, 2, follows them.
    EXPECT_NE(printed.find("RowOrder\n0\n1\n"), std::string::npos);
    EXPECT_EQ(printed.find("RowOrder\n0\n1\n2"), std::string::npos);

    // A re-sort rebuilds the table for all five rows, after which value 4 is found at position 4.
    list->Resort();
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list->FindShownIndexByValue(4), 4);

    list->Clear();
    EXPECT_EQ(list->FindShownIndexByValue(0), -1) << "stale entries point at no row";
    list->Resort();
    EXPECT_EQ(list->GetNumShownRows(), 0);
}

TEST_F(SpreadSheetTest, HeaderClicksSortAndASecondClickFlipsTheDirection)
{
    list->SetSortFunction(CompareByPrimaryColumn);
    list->SetSortedFunction(CountSorted);
    Fill({{"c", "2", "z"}, {"a", "3", "x"}, {"b", "1", "y"}});

    ClickHeader(1);
    EXPECT_EQ(list->GetColumnSortRank(1), 0);
    // The new key pushes the former first key, column 0, down to rank 1.
    EXPECT_EQ(list->GetColumnSortRank(0), 1);
    // The second column reads 2, 3, 1, so ascending order is row 2, row 0, row 1.
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(gSortedCalls, 1);

    ClickHeader(1);
    // The click falls on the column that is already the first key, so its direction turns to
    // descending: 3, 2, 1 gives rows 1, 0, 2.
    EXPECT_FALSE(list->GetColumnSortDirection(1));
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{1, 0, 2}));

    ClickHeader(2);
    EXPECT_EQ(list->GetColumnSortRank(2), 0);
    EXPECT_EQ(list->GetColumnSortRank(1), 1);
    EXPECT_FALSE(list->GetColumnSortDirection(1)) << "the former key keeps its direction";
    EXPECT_TRUE(list->GetColumnSortDirection(2));
    // The third column reads z, x, y; ascending, that is rows 1, 2, 0.
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{1, 2, 0}));
}

// Column 0 starts as the first key and as the last clicked header, so one click flips it.
TEST_F(SpreadSheetTest, SortingFilteredRowsWithMissingCellsMatchesAStableSortOfTheirTexts)
{
    // Rows with and without a second cell, many equal texts, and a filter hiding some rows.
    const char* plugins[] = {"Quill", "moor", "Ash", "moor", "Quill", "zed"};
    for (int i = 0; i < 60; ++i) {
        // Every seventh row gets a name with "qx", which the filter below hides: 9 of the 60 rows.
        const std::string name = (i % 7 == 0 ? "qx" : "n") + std::to_string(i % 11);
        std::vector<std::string> cells = {name};
        // Twelve rows get no second cell. Their text reads as empty, so they tie with each other
        // and sort before the named plugins when ascending.
        if (i % 5 != 0)
            cells.push_back(plugins[i % 6]);
        SpreadSheetEntryClass row;
        row.SetValue(i);
        for (const std::string& cell : cells)
            row.AddCell(cell.c_str());
        list->AppendRow(row);
    }
    list->SetNumFilters(1);
    list->GetFilter(0)->Set(0, kFilterDoesntContain, "qx");
    list->GetFilter(0)->Enable();
    list->Resort();
    // Read before a sort function is set, so these are the filtered rows in row order. The stable
    // sort below then leaves ties in that order, as the list must.
    std::vector<int> expected = ShownValues(*list);
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), 60u);

    list->SetSortFunction(CompareByPrimaryColumn);
    ClickHeader(1);
    const int column = list->FindColumnBySortRank(0) - 1;
    ASSERT_EQ(column, 1);
    // The direction is taken from the list, so the reference sort follows whichever way the click
    // sorted.
    const bool ascending = list->GetColumnSortDirection(column);
    // Row values are row indices here.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        // stable_sort needs a strict comparison. Equal texts must give false in both directions,
        // so descending tests for order > 0 rather than negating the ascending test.
        const int order = strcmp(list->GetCellText(a, column), list->GetCellText(b, column));
        return ascending ? order < 0 : order > 0;
    });
    EXPECT_EQ(ShownValues(*list), expected);
}

TEST_F(SpreadSheetTest, TheFirstClickOnTheInitialKeyColumnFlipsIt)
{
    list->SetSortFunction(CompareByPrimaryColumn);
    Fill({{"a"}, {"c"}, {"b"}});
    list->Resort();
    // The texts a, c, b sort to rows 0, 2, 1, and the click below reverses them to 1, 2, 0.
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{0, 2, 1}));
    ClickHeader(0);
    EXPECT_FALSE(list->GetColumnSortDirection(0));
    EXPECT_EQ(ShownValues(*list), (std::vector<int>{1, 2, 0}));
}

TEST_F(SpreadSheetTest, TheSelectedRowStaysSelectedThroughAReSort)
{
    list->SetSortFunction(CompareByPrimaryColumn);
    // Ten rows whose first column sorts them into the reverse of insertion order.
    const char* names[] = {"j", "i", "h", "g", "f", "e", "d", "c", "b", "a"};
    for (int i = 0; i < 10; ++i)
        list->AppendRow(MakeRow(i, {names[i]}));
    // The selected index counts lines of the page. With all ten rows on one page, it is also the
    // position in display order.
    ASSERT_GE(list->GetPageSize(), 10);
    list->SetSelectedIndex(3);
    ASSERT_EQ(list->GetSelectedRowValue(), 3);

    list->Resort();
    // Row 3 is "g", the seventh name in ascending order, so its index moves from 3 to 6 while the
    // selected value stays the same.
    EXPECT_EQ(list->GetSelectedIndex(), 6);
    EXPECT_EQ(list->GetSelectedRowValue(), 3);

    list->SetNumFilters(1);
    // "g" is the selected row, so this filter hides exactly that one.
    list->GetFilter(0)->Set(0, kFilterIsNot, "g");
    list->GetFilter(0)->Enable();
    list->Resort();
    EXPECT_EQ(list->GetSelectedIndex(), -1) << "a hidden row takes its selection with it";
    EXPECT_EQ(list->GetSelectedRowValue(), -1);
}

// What a list shows and keeps: its shown rows, page and selection, the rows and the whole shown-row
// table as Print writes them, and whether a redraw was asked for.
std::string Snapshot(SpreadSheetClass& list)
{
    testing::internal::CaptureStdout();
    // Print runs before the getters below, so it is the first to meet a list whose additions have
    // not been read yet.
    list.Print();
    const std::string printed = testing::internal::GetCapturedStdout();
    // FillInSteps clears the redraw flag at its end, so in the comparison below the flag tells
    // whether the action itself asked for a redraw.
    return "shown " + std::to_string(list.GetNumShownRows()) + ", first " + std::to_string(list.GetFirstVisibleRow()) +
           ", selected " + std::to_string(list.GetSelectedIndex()) + (GetNeedsRedraw() ? ", redraw\n" : "\n") + printed;
}

// Fills list in steps: rows sorted and filtered first, then rows added at the end, in front and
// in the middle, one of them hidden by the filter. With readEach the shown rows are read after
// every addition.
void FillInSteps(SpreadSheetClass& list, bool readEach)
{
    // Each call moves the comparators over to the list it fills.
    gSorted = &list;
    list.AddColumn("Name");
    list.AddColumn("Plugin");
    list.SetupSpreadSheet(nullptr, 0, 0, 300, 200);
    list.SetSortFunction(CompareByPrimaryColumn);
    list.SetNumFilters(1);
    list.GetFilter(0)->Set(0, kFilterDoesntContain, "x");
    list.GetFilter(0)->Enable();
    const char* names[] = {"d", "xb", "c", "a"};
    for (int i = 0; i < 4; ++i)
        list.AppendRow(MakeRow(i, {names[i], "p"}));
    list.Resort();
    list.SetSelectedIndex(1);
    // The rows end up as xa, d, e, aa, xb, c, a, b, f, with the values 5, 0, 6, 8, 1, 2, 3, 4, 7.
    // The filter hides "xa" and "xb".
    const struct
    {
        int position;  // -1: the end
        const char* name;
    } additions[] = {{-1, "b"}, {0, "xa"}, {2, "e"}, {-1, "f"}, {3, "aa"}};
    int value = 4;
    for (const auto& addition : additions) {
        // The end moves with every addition, so -1 is turned into a position only now.
        const int position = addition.position < 0 ? list.GetNumEntries() : addition.position;
        list.InsertRow(position, MakeRow(value++, {addition.name, "p"}));
        // The result is dropped; the call is made only so that the list's shown rows are read
        // between two additions.
        if (readEach)
            list.GetNumShownRows();
    }
    // Filling may ask for redraws of its own, which must not be taken for the action's.
    ClearNeedsRedraw();
}

TEST_F(SpreadSheetTest, RowsAddedUnreadShowAsIfReadAfterEachAddition)
{
    // Whatever comes first after the additions, a read or a change, finds the shown rows as each
    // addition left them: reset to row order and filtered, until a re-sort.
    struct Case
    {
        const char* what;
        // Returns the action's own result as text, or empty text where there is none, so both
        // lists can be compared on it.
        std::string (*act)(SpreadSheetClass& list);
    };
    const Case cases[] = {
        {"a read", [](SpreadSheetClass&) { return std::string(); }},
        {"Resort",
         [](SpreadSheetClass& l) {
             l.Resort();
             return std::string();
         }},
        {"SortShownRows",
         [](SpreadSheetClass& l) {
             l.SortShownRows();
             return std::string();
         }},
        {"ApplyFilters", [](SpreadSheetClass& l) { return std::string(l.ApplyFilters() ? "changed" : "same"); }},
        {"ResetShownRows",
         [](SpreadSheetClass& l) {
             l.ResetShownRows();
             return std::string();
         }},
        {"Clear",
         [](SpreadSheetClass& l) {
             l.Clear();
             return std::string();
         }},
        {"RemoveRow",
         [](SpreadSheetClass& l) {
             l.RemoveRow(0);
             return std::string();
         }},
        {"SetCellText",
         [](SpreadSheetClass& l) {
             // Row 2 is "e", which the filter shows; its new text is one that the filter hides.
             l.SetCellText(2, 0, "x");
             return std::string();
         }},
        {"GetRow",
         [](SpreadSheetClass& l) {
             // This write goes through a row pointer and not through the list's own SetCellText.
             l.GetRow(3)->SetCell(0, "x");
             return std::string();
         }},
        {"filter text",
         [](SpreadSheetClass& l) {
             l.GetFilter(0)->SetText("c");
             return std::string();
         }},
        {"SetNumFilters",
         [](SpreadSheetClass& l) {
             l.SetNumFilters(0);
             return std::string();
         }},
        {"SetRowCapacity",
         [](SpreadSheetClass& l) {
             // Smaller than the nine rows held, so the shown-row table becomes shorter than the
             // rows.
             l.SetRowCapacity(3);
             return std::string();
         }},
        {"FindShownIndexByValue", [](SpreadSheetClass& l) { return std::to_string(l.FindShownIndexByValue(6)); }},
        {"SelectRowByValue",
         [](SpreadSheetClass& l) {
             // Value 8 is "aa", the last row added.
             l.SelectRowByValue(8);
             return std::string();
         }},
        {"GetSelectedRowValue", [](SpreadSheetClass& l) { return std::to_string(l.GetSelectedRowValue()); }},
        {"key Down",
         [](SpreadSheetClass& l) {
             l.OnSpecialKey(KeyEvent(SDLK_DOWN), 0, 0);
             return std::string();
         }},
        {"Scroll",
         [](SpreadSheetClass& l) {
             l.Scroll(kScrollBottom, 0);
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SpreadSheetClass readEach;
        FillInSteps(readEach, true);
        const std::string readEachResult = c.act(readEach);
        // The first list must be finished with here, because filling the second one points gSorted
        // away from it.
        const std::string readEachView = Snapshot(readEach);

        SpreadSheetClass unread;
        FillInSteps(unread, false);
        EXPECT_EQ(c.act(unread), readEachResult) << c.what;
        EXPECT_EQ(Snapshot(unread), readEachView) << c.what;
    }
}

TEST_F(SpreadSheetTest, SortingBySeveralColumnsMatchesAPlainStableSortThroughRowChanges)
{
    list->SetSortFunction(CompareByRanks);
    // 300 rows of few distinct texts: many rows tie on every column.
    auto fill = [&](int shift) {
        for (int i = 0; i < 300; ++i) {
            // Five names, four kinds and three seat texts make at most 60 combinations for the 266
            // rows that stay shown, so ties are certain and a sort that is not stable would be
            // noticed.
            const std::string name = "n" + std::to_string((i * 7 + shift) % 5);
            const std::string kind = "k" + std::to_string((i * 3 + shift) % 4);
            const std::string seats = i % 9 == 0 ? "hidden" : "s" + std::to_string(i % 3);
            list->AppendRow(MakeRow(i, {name.c_str(), kind.c_str(), seats.c_str()}));
        }
    };
    fill(0);
    list->SetNumFilters(1);
    list->GetFilter(0)->Set(2, kFilterIsNot, "hidden");
    list->GetFilter(0)->Enable();
    // Used once more below, after several sorts but before a step removes, inserts or clears rows.
    SpreadSheetEntryClass* keptRow = list->GetRow(10);

    struct Step
    {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"first sort", [&] { list->Resort(); }},
        {"again", [&] { list->Resort(); }},
        {"new first key and directions",
         [&] {
             // This step makes no call to Resort, yet its result is checked like the others: the
             // setters themselves must bring the shown rows up to date.
             list->MakePrimarySortColumn(1);
             bool directions[SpreadSheetClass::kMaxColumns];
             // The whole array is filled, as the call receives no count and the list has only
             // three columns.
             std::fill(std::begin(directions), std::end(directions), true);
             directions[1] = false;
             directions[2] = false;
             list->SetColumnSortDirections(directions);
         }},
        {"SetCellText",
         [&] {
             // Row 20 is a shown row. The kind column is now the first key and descending, so "z"
             // has to move to the front.
             list->SetCellText(20, 1, "z");
             list->Resort();
         }},
        {"a row changed through a pointer taken before the last sorts",
         [&] {
             // The list is not told of this write. A sort that reused texts from an earlier pass
             // would leave row 10 in its old place.
             keptRow->SetCell(1, "a");
             keptRow->SetCell(0, "n9");
             list->Resort();
         }},
        {"RemoveRow at the front",
         [&] {
             // The remaining rows all move down by one index, so anything remembered per row index
             // no longer fits.
             list->RemoveRow(0);
             list->Resort();
         }},
        {"InsertRow at the front",
         [&] {
             list->InsertRow(0, MakeRow(-1, {"n0", "k0", "s0"}));
             list->Resort();
         }},
        {"refilled with other texts",
         [&] {
             list->Clear();
             // The row count is 300 as before but the texts differ: row 0 is now "n2", "k2"
             // instead of "n0", "k0".
             fill(2);
             list->Resort();
         }},
    };
    for (const Step& step : steps) {
        step.act();
        std::vector<int> expected;
        // The expected order is built from the cells alone: rows in index order, without the
        // hidden ones, then sorted by the same keys.
        for (int row = 0; row < list->GetNumEntries(); ++row) {
            if (strcmp(list->GetCellText(row, 2), "hidden") != 0)
                expected.push_back(row);
        }
        // The comparator takes pointers to row indices, so the addresses of the two copies are
        // passed.
        std::stable_sort(expected.begin(), expected.end(), [](int a, int b) { return CompareByRanks(&a, &b) < 0; });
        std::vector<int> shown;
        for (int i = 0; i < list->GetNumShownRows(); ++i)
            shown.push_back(list->GetShownRow(i));
        // Row indices are compared here, since the values no longer match them once rows were
        // removed and inserted at the front.
        EXPECT_EQ(shown, expected) << step.what;
    }
}

TEST_F(SpreadSheetTest, DraggingAColumnBorderResizesTheNeighbours)
{
    Fill({{"a", "b", "c"}});
    ASSERT_EQ(list->GetColumnWidth(0), 100);
    // The border of column 1 lies at x 10 + 200 - 1 to + 2.
    list->OnMouseMotion(210, 215);
    ASSERT_EQ(list->GetBorderColumn(), 1);
    Press(210, 215);
    EXPECT_TRUE(list->GetIsResizing());
    list->OnMouseDrag(230, 215);
    // The list's right edge is at 310, so a border at 230 leaves column 2 a width of 80. Column 1
    // keeps its 100 and column 0 gets the remaining 120.
    EXPECT_EQ(list->GetColumnWidth(2), 80);
    EXPECT_EQ(list->GetColumnWidth(0), 120);
    EXPECT_EQ(list->GetColumnWidth(1), 100);
    EXPECT_FALSE(list->GetAutomaticColumnWidths());
    list->FitColumnWidths(1);
    EXPECT_EQ(list->GetColumnWidth(0), 120) << "fitting stops once the user dragged a border";

    list->OnMouseDrag(300, 215);  // column 2 would go below the minimum
    // 310 - 300 would leave only 10, so the width stops at the minimum of 22.
    EXPECT_EQ(list->GetColumnWidth(2), 22);
    EXPECT_EQ(list->GetColumnWidth(0), 100);
    list->OnMouseDrag(50, 215);  // column 0 would go below the minimum
    // With the border at 50, column 2 would take 260 and leave less than nothing for column 0.
    // Column 0 is held at 22 and column 2 gets 300 - 100 - 22 = 178.
    EXPECT_EQ(list->GetColumnWidth(0), 22);
    EXPECT_EQ(list->GetColumnWidth(2), 178);
    EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1) + list->GetColumnWidth(2), 300);

    Release(900, 900);
    EXPECT_FALSE(list->GetIsResizing()) << "letting go outside the list ends the drag";
}

TEST_F(SpreadSheetTest, FittingColumnsAveragesTheTextWidths)
{
    Fill({{"a", "WWWWWWWWWWWWWWWWWWWW", "i"}, {"a", "WWWWWWWWWWWWWWWWWWWW", "i"}});
    list->FitColumnWidths(2);
    // Both rows have the same text here, so the average is that text's width, plus 8 of padding.
    EXPECT_EQ(list->GetColumnWidth(1), list->GetCellTextWidth(0, 1) + 8);
    EXPECT_EQ(list->GetColumnWidth(2), 22) << "at least the minimum";
    // The first column takes what the other two leave, so the widths still add up to 300.
    EXPECT_EQ(list->GetColumnWidth(0), 300 - list->GetColumnWidth(1) - 22);
}

// Fitted to the widest: each column takes its longest cell (or its title beside the sort arrow),
// the last takes the rest; when that leaves the last too little, the averages stand.
TEST_F(SpreadSheetTest, FittingToTheWidestTakesTheLongestCellWhileTheRestHasRoom)
{
    // With this off, the rest goes to the last column instead of the first.
    list->SetFirstColumnTakesRest(false);
    list->SetFitsColumnsToWidest(true);
    Fill({{"1", "WWWWWWWWWW", "i"}, {"22", "W", "i"}});
    list->FitColumnWidths(2);
    const int title =
        GetTextWidthInFont(list->GetHeaderFontKind(), list->GetColumnTitle(0)) + list->GetHeaderHeight() + 5;
    // The longest cell is "22" in row 1. The title with its arrow, or the minimum, wins if it is
    // wider.
    EXPECT_EQ(list->GetColumnWidth(0), std::max({list->GetCellTextWidth(1, 0) + 8, title, 22}));
    EXPECT_EQ(list->GetColumnWidth(1), list->GetCellTextWidth(0, 1) + 8);
    EXPECT_EQ(list->GetColumnWidth(2), 300 - list->GetColumnWidth(0) - list->GetColumnWidth(1));

    const std::string wide(60, 'W');
    // Fill appends, so the list now holds four rows and the two earlier ones count in the average
    // as well.
    Fill({{"1", wide.c_str(), "i"}, {"2", "W", "i"}});
    list->FitColumnWidths(4);
    int total = 0;
    for (int row = 0; row < 4; ++row)
        total += list->GetCellTextWidth(row, 1) + 8;
    EXPECT_EQ(list->GetColumnWidth(1), total / 4) << "no room for the widest: the average";
}

TEST_F(SpreadSheetTest, PressesSelectRowsAndAPressBelowTheRowsDeselects)
{
    list->SetRowPressFunction(CountRowPress);
    list->SetDeselectFunction(CountDeselect);
    Fill({{"a"}, {"b"}, {"c"}});
    list->OnMouseMotion(50, LineY(1));
    Press(50, LineY(1));
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    EXPECT_TRUE(list->GetIsRowPressed());
    EXPECT_EQ(gRowPressCalls, 1);
    Release(50, LineY(1));

    gState->GetInputState().pressCount = 1;  // another widget took this press
    // Sent directly, because Press would set the count back to 0 and the list would accept it.
    list->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 50, LineY(2));
    EXPECT_EQ(list->GetSelectedIndex(), 1);

    Press(50, LineY(5));
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_EQ(gDeselectCalls, 1);

    gState->SetIsMouseDown(true);  // a list of the window is open
    Press(50, LineY(0));
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

TEST_F(SpreadSheetTest, KeysMoveTheSelectionAndThePage)
{
    list->SetKeySelectFunction(CountKeySelect);
    // Two pixels short of four full lines still counts as a page of four.
    list->SetHeight(list->GetLineHeight() * 4 - 2);  // a page of four lines
    ASSERT_EQ(list->GetPageSize(), 4);
    for (int i = 0; i < 6; ++i)
        list->AppendRow(MakeRow(i, {"r"}));
    list->SetSelectedIndex(3);
    list->OnSpecialKey(KeyEvent(SDLK_DOWN), 0, 0);
    EXPECT_EQ(list->GetFirstVisibleRow(), 1) << "Down on the last line scrolls one row";
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_EQ(list->GetSelectedRowValue(), 4);
    list->SetSelectedIndex(0);
    list->OnSpecialKey(KeyEvent(SDLK_UP), 0, 0);
    EXPECT_EQ(list->GetFirstVisibleRow(), 0);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    // Both keys changed the selected row and were reported, although the index within the page
    // stayed the same.
    EXPECT_EQ(gKeySelectCalls, 2);

    // With nothing selected, the keys scroll the page instead of moving a selection.
    list->SetSelectedIndex(-1);
    list->OnMouseMotion(50, 15);
    list->OnSpecialKey(KeyEvent(SDLK_END), 50, 15);
    // Six rows on a page of four: the last page starts at row 6 - 4 = 2.
    EXPECT_EQ(list->GetFirstVisibleRow(), 2);
    list->OnSpecialKey(KeyEvent(SDLK_UP), 50, 15);
    EXPECT_EQ(list->GetFirstVisibleRow(), 1);
}

TEST_F(SpreadSheetTest, PageDownKeepsAShortListAtTheTop)
{
    for (int i = 0; i < 5; ++i)
        list->AppendRow(MakeRow(i, {"r"}));
    // A page of ten lines for five rows, so there is nothing to scroll to. The first visible row
    // must stay 0 rather than move by a page or a row.
    list->SetHeight(list->GetLineHeight() * 10 - 2);
    list->Scroll(kScrollPageDown, 0);
    EXPECT_EQ(list->GetFirstVisibleRow(), 0);
    list->Scroll(kScrollRowDown, 0);
    EXPECT_EQ(list->GetFirstVisibleRow(), 0);
}

}  // namespace
