// The deck editor's filter panel: its rows as built, turning a row on and off, typing and choosing
// in a row, and "Turn filters off", each seen in the library and the card pool.
#include "screens/LibraryPanelTestSupport.h"

#include "screens/gamewindow/PanelWidgets.h"
#include "ui/widgets/Viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LibraryPanelTesting;

using FilterPanelTest = DeckEditorPanelTest;

// Walks all the rows as first built and checks their texts, enabled state, entries and pixel
// positions, then the button above them. Nothing is clicked here, so each value comes from the
// builder alone.
TEST_F(FilterPanelTest, ThirtyRowsStartOffWithTheirColumnsInTurnAndEveryOperatorFromContains)
{
    const DeckEditorWidgets& editor = Editor();
    const ViewportClass* panel = editor.frame.filterPanel;
    ASSERT_NE(panel, nullptr);
    const int line = PanelLineHeight();
    const char* columns[] = {"Name", "Set", "Type", "Cost"};
    const int dataColumns[] = {kName, kSet, kType, kCost};
    for (int row = 0; row < DeckEditorWidgets::kNumFilterRows; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const ButtonClass* toggle = editor.filterToggles[row];
        const PullDownSelectorClass* column = editor.filterColumnSelectors[row];
        const PullDownSelectorClass* op = editor.filterOperatorSelectors[row];
        const TextInputClass* field = editor.filterValueFields[row];
        // A fatal check, since the lines below dereference all four widgets.
        ASSERT_TRUE(toggle != nullptr && column != nullptr && op != nullptr && field != nullptr);
        EXPECT_STREQ(toggle->GetText(), "OFF");
        EXPECT_FALSE(column->GetIsEnabled());
        EXPECT_FALSE(op->GetIsEnabled());
        EXPECT_FALSE(field->GetIsEnabled());
        // The row's column starts on the filterable column of its number, carrying its data column.
        EXPECT_EQ(column->GetNumEntries(), 4);
        // Columns repeat every four rows, so row 5 starts on "Set" (5 % 4 = 1) and row 29 does
        // too. Later tests count on this: row 0 filters Name, row 2 Type and row 3 Cost.
        EXPECT_STREQ(column->GetEntryName(0), columns[row % 4]);
        EXPECT_EQ(column->GetEntryId(0), dataColumns[row % 4]);
        ASSERT_EQ(op->GetNumEntries(), 7);
        const char* operators[] = {"contains", "doesn't contain", "begins with", "is", "is not", "is >", "is <"};
        for (int k = 0; k < 7; ++k) {
            EXPECT_STREQ(op->GetEntryName(k), operators[k]);
            // The entry id equals the operator's place in the list, so "contains" is 0 and "is >"
            // is 5; reordering the names changes which id each one carries.
            EXPECT_EQ(op->GetEntryId(k), k);
        }
        EXPECT_EQ(toggle->GetX(), 2);
        EXPECT_EQ(field->GetX(), toggle->GetRight() + 104);
        EXPECT_EQ(field->GetRight(), panel->GetWidth() - 2);
        // The column pull-down thus starts 2 after the toggle and, being 50 wide, ends 52 after
        // it. That leaves 52 before the text field for the 48 wide operator pull-down.
        EXPECT_EQ(column->GetX(), field->GetX() - 102);
        EXPECT_LE(op->GetRight(), field->GetX());
        if (row > 0) {
            // Y grows upward, so the earlier row has the larger Y and the rows run downward from
            // the button, each one line and 7 pixels lower.
            EXPECT_EQ(editor.filterToggles[row - 1]->GetY() - toggle->GetY(), line + 7);
        }
        EXPECT_EQ(column->GetWidth(), 50);
        EXPECT_EQ(op->GetWidth(), 48);
    }
    EXPECT_EQ(editor.filterToggles[0]->GetY(), editor.filters.filtersOffButton->GetY() - (line + 7));
    EXPECT_STREQ(editor.filters.filtersOffButton->GetText(), "Turn filters off");
    EXPECT_FALSE(editor.filters.filtersOffButton->GetIsEnabled());
    EXPECT_EQ(Shown(), kEveryCard);
}

TEST_F(FilterPanelTest, AGrownPanelKeepsTheRowsUnderItsTopAndWidensTheirTexts)
{
    ViewportClass* panel = Editor().frame.filterPanel;
    // Taken before the resize: the last row's distance from the panel's top, which must come out
    // the same afterwards although its Y changes.
    const int fromTop = panel->GetHeight() - Editor().filterToggles[29]->GetY();
    panel->MoveByResizeMode(30, 60);
    // The first and the last row stand for the rest.
    for (int row : {0, 29}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Editor().filterValueFields[row]->GetRight(), panel->GetWidth() - 2);
        EXPECT_EQ(Editor().filterColumnSelectors[row]->GetY(), Editor().filterToggles[row]->GetY());
    }
    EXPECT_EQ(panel->GetHeight() - Editor().filterToggles[29]->GetY(), fromTop);
    EXPECT_EQ(Editor().filters.filtersOffButton->GetTop(), panel->GetHeight() - 3);
}

TEST_F(FilterPanelTest, WithoutALoadedPlugInThePanelHasNoRows)
{
    // The name has to change before Build(), because the rows are made or left out while the panel
    // is built.
    gState->GetPlugin()->SetName("");
    Build();
    EXPECT_NE(Editor().filters.filtersOffButton, nullptr);
    EXPECT_NE(Editor().filters.sideTextToggle, nullptr);
    // The row slots stay null here, so code that walks them has to allow for that.
    for (int row = 0; row < DeckEditorWidgets::kNumFilterRows; ++row)
        EXPECT_EQ(Editor().filterToggles[row], nullptr) << row;
}

TEST_F(FilterPanelTest, TheTextSwitchShowsTheCardTextSettingAndFlipsIt)
{
    ButtonClass* toggle = Editor().filters.sideTextToggle;
    ASSERT_NE(toggle, nullptr);
    // Read first, so the test holds whichever way the setting starts.
    const bool before = gState->GetIsSideTextEnabled();
    EXPECT_EQ(toggle->GetToggleState(), before);
    Press(toggle);
    EXPECT_EQ(gState->GetIsSideTextEnabled(), !before);
    EXPECT_EQ(toggle->GetToggleState(), !before);
}

TEST_F(FilterPanelTest, ARowTurnedOnFiltersBothListsOnlyOnceItHasTextAndOffLeavesItsText)
{
    ClickFilterToggle(0);
    const DeckEditorWidgets& editor = Editor();
    EXPECT_STREQ(editor.filterToggles[0]->GetText(), "ON");
    EXPECT_TRUE(editor.filterValueFields[0]->GetIsEnabled());
    EXPECT_TRUE(editor.filterValueFields[0]->GetHasFocus()) << "the row's text takes the typing";
    EXPECT_TRUE(editor.filters.filtersOffButton->GetIsEnabled());
    EXPECT_EQ(Shown(), kEveryCard) << "an empty text filters nothing";
    EXPECT_EQ(pool->GetNumShownRows(), 7);

    // Each keystroke applies the row ("contains" on Name) to both lists.
    TypeFilterText(0, "l");
    // The match ignores case and position: "Quill" passes by its ending, "Lantern" by its capital.
    EXPECT_EQ(Shown(), "Lantern Lantern Ledger Lichen Quill");
    // Typing appends, so the text is now "le" and only "Ledger" still contains it.
    TypeFilterText(0, "e");
    EXPECT_EQ(Shown(), "Ledger");
    EXPECT_EQ(PoolShown(), "Ledger");
    EXPECT_EQ(pool->GetSelectedIndex(), 0) << "the pool's first shown row is selected";

    ClickFilterToggle(0);
    EXPECT_STREQ(editor.filterToggles[0]->GetText(), "OFF");
    EXPECT_FALSE(editor.filterValueFields[0]->GetIsEnabled());
    EXPECT_FALSE(editor.filterValueFields[0]->GetHasFocus());
    EXPECT_EQ(Shown(), kEveryCard);
    EXPECT_EQ(pool->GetNumShownRows(), 7);
    // Turning the row off also drops the pool's selection that filtering had made.
    EXPECT_EQ(pool->GetSelectedIndex(), -1);
    EXPECT_STREQ(editor.filterValueFields[0]->GetText(), "le");

    // On again, the kept text filters at once.
    ClickFilterToggle(0);
    EXPECT_EQ(Shown(), "Ledger");
    EXPECT_EQ(PoolShown(), "Ledger");

    // A text no card has leaves the library without a selection, and its card buttons at rest.
    Library().SetSelectedIndex(0);
    LibraryClickFunction();
    // The button must be enabled first, or finding it disabled at the end would prove nothing.
    ASSERT_TRUE(Panel().cardButtons[0]->GetIsEnabled());
    editor.filterValueFields[0]->SetHasFocus(true);
    // The kept "le" grows to "lex", which is in no card's name.
    TypeFilterText(0, "x");
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Library().GetSelectedIndex(), -1);
    EXPECT_FALSE(Panel().cardButtons[0]->GetIsEnabled());
}

TEST_F(FilterPanelTest, AChoiceInARowsPullDownsAppliesTheRow)
{
    // Row 3 starts on Cost: "is >" 3 keeps the values above 3.
    ClickFilterToggle(3);
    TypeFilterText(3, "3");
    EXPECT_EQ(Shown(), "Ledger") << "\"contains\" 3";
    // The press on the pull-down took the focus from the text field.
    Editor().filterValueFields[3]->SetHasFocus(false);
    // The choice alone applies the row, with no further keystroke. "Ledger" has a 3 in its cost
    // but is not above 3, so it drops out.
    Choose(Editor().filterOperatorSelectors[3], "is >");
    EXPECT_EQ(Shown(), "Lichen Oak Quill");
    EXPECT_EQ(PoolShown(), "Lichen Oak Quill");
    // The operator and the text "3" stay as they were; only the column they are compared with
    // changes.
    Choose(Editor().filterColumnSelectors[3], "Name");
    EXPECT_EQ(Shown(), kEveryCard) << "a name is above 3 unless it equals it";
}

TEST_F(FilterPanelTest, TurnFiltersOffTurnsEveryRowOffKeepingItsChoicesAndEmptiesTheQuickSearch)
{
    ClickFilterToggle(0);
    TypeFilterText(0, "a");
    ClickFilterToggle(2);
    TypeFilterText(2, "scribe");
    ClickFilterToggle(5);  // left empty
    TypeSearch("l");
    // Rows combine, so a card must pass each one that has text. Name with "a" and Type with
    // "scribe" leave both Lanterns and Oak, and the quick search "l" then removes Oak from the
    // library.
    ASSERT_EQ(Shown(), "Lantern Lantern");
    // Oak stays in the pool, because the quick search narrows the library only.
    ASSERT_EQ(PoolShown(), "Lantern Lantern Oak");
    ASSERT_TRUE(Panel().clearButton->GetIsEnabled());

    Press(Editor().filters.filtersOffButton);
    // Row 5 is included because a row that is on without text must go off as well.
    for (int row : {0, 2, 5}) {
        EXPECT_STREQ(Editor().filterToggles[row]->GetText(), "OFF") << row;
        EXPECT_FALSE(Editor().filterValueFields[row]->GetIsEnabled()) << row;
    }
    EXPECT_STREQ(Panel().quickSearchField->GetText(), "");
    EXPECT_FALSE(Panel().clearButton->GetIsEnabled());
    EXPECT_FALSE(Editor().filters.filtersOffButton->GetIsEnabled());
    EXPECT_EQ(Shown(), kEveryCard);
    EXPECT_EQ(pool->GetNumShownRows(), 7);
    EXPECT_STREQ(Editor().filterValueFields[2]->GetText(), "scribe");
    EXPECT_STREQ(Editor().filterColumnSelectors[2]->GetEntryName(0), "Type");

    ClickFilterToggle(2);
    // Row 0 is still off, so its "a" no longer holds back Lichen.
    EXPECT_EQ(Shown(), "Lantern Lantern Lichen Oak") << "the row's filter comes back with it";
}

TEST_F(FilterPanelTest, ClearingTheQuickSearchLeavesTheFirstRowFiltering)
{
    ClickFilterToggle(0);
    TypeFilterText(0, "oa");
    TypeSearch("o");
    ASSERT_EQ(Shown(), "Oak");
    // Both callbacks must clear the quick search without touching the filter rows, so each gets
    // the same checks.
    for (ObjectCallback clear : {ClearQuickSearchFunction, QuickSearchClearedFunction}) {
        Panel().quickSearchField->SetText("");
        clear();
        EXPECT_EQ(Shown(), "Oak");
        // Filter 0 of the library belongs to the first row, so clearing the quick search must
        // leave it on.
        EXPECT_TRUE(Library().GetFilter(0)->GetIsOn());
        // Gives the next callback a quick search to clear again.
        TypeSearch("o");
    }
}

}  // namespace
