// Tests of the pull-down selector: finding, adding and choosing entries, where the open list is
// placed, the 1-second release rule on the fake clock, the callbacks of a choice, and its head.
#include "ui/menus/PullDownSelector.h"

#include "core/FontKinds.h"

#include "MenuTestWindow.h"
#include "support/SelectorLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a pull-down selector first as a bare object, then with pointer events, and last through
// drawn frames whose pixels are read back. The input tests start from one selector with three
// entries. A choice shows up in two places: the order of the entries, where the chosen one moves
// to the front, and gCalls, where the two callbacks leave their names in call order. Time comes
// from a fake clock, so the release rule is tested without waiting.
std::vector<std::string> gCalls;
void RedFunction()
{
    gCalls.push_back("Red");
}
void ChangeFunction()
{
    gCalls.push_back("change");
}

// The index is the place in the list and changes as entries move, while the id comes from a
// counter and stays with its entry. Empty and null labels add nothing, so the first real entry
// still gets 0.
TEST(PullDownEntries, FindOrAddIgnoresCaseAndNumbersNewEntriesByTheRunningCount)
{
    PullDownSelectorClass selector;
    EXPECT_EQ(selector.FindOrAddEntry(""), -1);
    EXPECT_EQ(selector.FindOrAddEntry(nullptr), -1);
    EXPECT_EQ(selector.FindOrAddEntry("Red"), 0);
    EXPECT_EQ(selector.FindOrAddEntry("Green"), 1);
    EXPECT_EQ(selector.FindOrAddEntry("Blue"), 2);
    EXPECT_EQ(selector.GetEntryId(2), 2);

    selector.SelectEntryByName("bLUE");
    EXPECT_EQ(SelectorLabels(selector), (std::vector<std::string>{"Blue", "Red", "Green"}))
        << "the others keep their order";
    EXPECT_EQ(selector.GetEntryId(0), 2) << "the entry moves with its id";

    // Takes out Red, leaving Blue and Green, so adding Red again puts it at index 2 with id 3, as
    // ids 0 to 2 were already given out.
    selector.RemoveEntry(1);
    EXPECT_EQ(selector.FindOrAddEntry("Red"), 2);
    EXPECT_EQ(selector.GetEntryId(2), 3) << "ids keep counting after a removal";

    selector.SelectEntry(0);
    selector.SelectEntry(7);
    EXPECT_EQ(SelectorLabels(selector), (std::vector<std::string>{"Blue", "Green", "Red"}));
}

TEST(PullDownEntries, AFullSelectorOverwritesItsLastEntryAndSortingIgnoresCase)
{
    PullDownSelectorClass selector;
    selector.SetMaxNumEntries(3);
    for (const char* label : {"delta", "Alpha", "charlie"})
        selector.FindOrAddEntry(label);
    // The name is not in the list, so it is added first. With 3 entries as the limit it replaces
    // charlie, the last one, and then moves to the front.
    selector.SelectEntryByName("Bravo");
    EXPECT_EQ(SelectorLabels(selector), (std::vector<std::string>{"Bravo", "delta", "Alpha"}));

    // Replaces Alpha, now the last entry. The result is already in alphabetical order; the second
    // selector shows a sort that moves entries.
    selector.FindOrAddEntry("echo");
    selector.SortEntries();
    EXPECT_EQ(SelectorLabels(selector), (std::vector<std::string>{"Bravo", "delta", "echo"}));

    PullDownSelectorClass prefixes;
    for (const char* label : {"abc", "AB", "b", "a"})
        prefixes.FindOrAddEntry(label);
    // A shorter label sorts before a longer one that begins with it, so AB precedes abc; by
    // character code AB would come before a.
    prefixes.SortEntries();
    EXPECT_EQ(SelectorLabels(prefixes), (std::vector<std::string>{"a", "AB", "abc", "b"}));
}

// A selector at (100, 300), 100 x 20, choosing among Red (with a callback), Green and Blue.
class PullDownInput : public MenuInputTest
{
protected:
    PullDownInput()
    {
        gCalls.clear();
        selector = new PullDownSelectorClass();
        root->AddChild(selector);
        selector->Setup(root, 100, 300, 100, 20, ChangeFunction);
        MenuEntryClass red;
        red.label = "Red";
        red.callback = RedFunction;
        selector->AddOrReplaceEntry(red);
        selector->FindOrAddEntry("Green");
        selector->FindOrAddEntry("Blue");
    }

    // Rows hang below the head: row i's middle.
    static int RowY(int row) { return 310 - 20 * row; }
    static constexpr int kX = 120;

    PullDownSelectorClass* selector = nullptr;
};

TEST_F(PullDownInput, ChoosingAnotherRowMovesItToTheFrontAndCallsOnlyTheChangeCallback)
{
    Click(kX, RowY(0));
    ASSERT_TRUE(selector->GetIsOpen()) << "the release in the second of the opening leaves it open";
    EXPECT_EQ(gState->GetInputState().pressCount, 1) << "the opening press is taken";
    Hover(kX, RowY(2));
    EXPECT_EQ(selector->GetSelectedIndex(), 2);
    Press(kX, RowY(2));
    EXPECT_EQ(gState->GetInputState().pressCount, 1);
    EXPECT_FALSE(selector->GetIsOpen());
    EXPECT_FALSE(gState->GetIsMouseDown()) << "closing ends the open-list state";
    EXPECT_EQ(SelectorLabels(*selector), (std::vector<std::string>{"Blue", "Red", "Green"}));
    // Red has a callback but was not the choice, and Blue has none, which leaves the change
    // callback alone.
    EXPECT_EQ(gCalls, std::vector<std::string>{"change"});
}

TEST_F(PullDownInput, ChoosingTheCurrentChoiceCallsItsOwnCallbackThenTheChangeCallback)
{
    Click(kX, RowY(0));
    Click(kX, RowY(0));
    EXPECT_FALSE(selector->GetIsOpen());
    EXPECT_EQ(SelectorLabels(*selector), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Red", "change"}));
}

TEST_F(PullDownInput, AReleaseOverARowChoosesOnlyOneCalendarSecondAfterTheOpening)
{
    struct Case
    {
        int heldMs;
        bool chosen;
    };
    for (const Case& c : {Case{0, false}, Case{999, false}, Case{1000, true}}) {
        gCalls.clear();
        // The cases that choose nothing leave the list open, and a press on an open list would
        // choose a row instead of opening it.
        selector->ClearOpen();
        Press(kX, RowY(0));
        ASSERT_TRUE(selector->GetIsOpen());
        Drag(kX, RowY(1));
        // Time passes between the opening press and the release; 999 ms is still too short and
        // 1000 ms is enough.
        clock.Advance(c.heldMs);
        const std::string second = selector->GetEntryName(1);
        Release(kX, RowY(1));
        EXPECT_EQ(selector->GetIsOpen(), !c.chosen) << "held " << c.heldMs << " ms";
        EXPECT_EQ(selector->GetEntryName(0) == second, c.chosen) << "held " << c.heldMs << " ms";
    }
}

TEST_F(PullDownInput, APressOffTheOpenListClosesItWithoutAChoice)
{
    Click(kX, RowY(0));
    Press(500, 100);
    EXPECT_FALSE(selector->GetIsOpen());
    EXPECT_EQ(SelectorLabels(*selector), (std::vector<std::string>{"Red", "Green", "Blue"}));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(PullDownInput, TheListHangsBelowRisesAboveOrFallsFromTheTopAsThereIsRoom)
{
    struct Case
    {
        int headY;
        int entries;
        int row;
        int rowBottom;  // where that row lies
    };
    // Rows are 20 pixels high. Downwards row 2 is at 300 - 2 x 20 = 260, upwards at 40 + 2 x 20 =
    // 80. From the window's top, at 600, row 3 is at 600 - 4 x 20 = 520.
    const Case cases[] = {
        {300, 3, 2, 260},   // 60 pixels fit below 300
        {40, 3, 2, 80},     // not below 40: upwards
        {300, 40, 3, 520},  // 800 pixels fit neither way: down from the window's top
    };
    for (const Case& c : cases) {
        // The previous case left its list open; it has to be closed before the press below can
        // open the new one.
        selector->ClearOpen();
        selector->Clear();
        for (int i = 0; i < c.entries; ++i)
            selector->FindOrAddEntry(("entry " + std::to_string(i)).c_str());
        selector->SetY(c.headY);
        Press(kX, c.headY + 10);
        ASSERT_TRUE(selector->GetIsOpen()) << "head at " << c.headY;
        Hover(kX, c.rowBottom + 10);
        EXPECT_EQ(selector->GetSelectedIndex(), c.row) << "head at " << c.headY << ", " << c.entries << " entries";
    }
}

TEST_F(PullDownInput, ALeftPressThatClosesAnotherListDoesNotOpenTheSelector)
{
    auto* other = new PullDownSelectorClass();
    root->AddChild(other);
    other->Setup(root, 400, 300, 100, 20, nullptr);
    other->FindOrAddEntry("One");
    other->FindOrAddEntry("Two");

    Click(kX, RowY(0));
    ASSERT_TRUE(selector->GetIsOpen());
    // The point is on the head of the other selector, but this press is used up by closing the
    // open list.
    Press(420, 310);
    EXPECT_FALSE(selector->GetIsOpen());
    EXPECT_FALSE(other->GetIsOpen());
    Release(420, 310);
    Press(420, 310);
    EXPECT_TRUE(other->GetIsOpen()) << "the next press opens it";
}

// The head of such a selector is drawn inactive, as the drawing test checks, yet it still answers
// a press.
TEST_F(PullDownInput, ASelectorWithOneEntryOpensOnAPress)
{
    selector->Clear();
    selector->FindOrAddEntry("Only");
    Press(kX, RowY(0));
    EXPECT_TRUE(selector->GetIsOpen());
}

class PullDownDrawing : public MenuDrawTest
{
};

TEST_F(PullDownDrawing, TheHeadIsAtLeastTwentyWideCutsItsTextAndDrawsInactiveWithOneEntry)
{
    auto* narrow = new PullDownSelectorClass();
    root->AddChild(narrow);
    narrow->Setup(root, 100, 300, 10, 20, nullptr);
    narrow->FindOrAddEntry("A");
    narrow->FindOrAddEntry("B");
    auto* single = new PullDownSelectorClass();
    root->AddChild(single);
    single->Setup(root, 100, 200, 60, 20, nullptr);
    single->FindOrAddEntry("Only one");
    auto* cut = new PullDownSelectorClass();
    root->AddChild(cut);
    cut->Setup(root, 100, 100, 60, 20, nullptr);
    cut->FindOrAddEntry("A current choice far too long for its head");
    cut->FindOrAddEntry("Other");

    DrawFrame();
    const Rgb8 body = SkinPixel(kSkinMenu, kSkinDefault, kSkinBody);
    // x 115 is outside the given width of 10, which ends at 110, but inside the drawn width of 20,
    // which ends at 120.
    EXPECT_TRUE(Near(ReadBackPixel(115, 316), body)) << "drawn 20 wide " << ReadBackPixel(115, 316);
    Hover(115, 310);
    EXPECT_FALSE(narrow->GetIsMouseOver()) << "but only its own width answers";
    Hover(105, 310);
    EXPECT_TRUE(narrow->GetIsMouseOver());

    EXPECT_TRUE(Near(ReadBackPixel(150, 216), SkinPixel(kSkinMenu, kSkinInactive, kSkinBody)))
        << ReadBackPixel(150, 216);

    const Rgb8 text = SkinPixel(kSkinMenu, kSkinDefault, kSkinText);
    auto isText = [&](const Rgb8& pixel) { return Near(pixel, text); };
    // Shows that some text is drawn at all; without it the zero count to the right would also hold
    // for an empty head.
    EXPECT_GT(CountBackPixels(100, 100, 60, 20, isText), 20);
    // Cut to the head's width, the text starts 3 pixels in, so it may pass the edge by those 3.
    EXPECT_EQ(CountBackPixels(164, 100, 300, 20, isText), 0) << "the text is cut";
}

TEST_F(PullDownDrawing, TheOpenListHighlightsTheRowUnderThePointer)
{
    auto* selector = new PullDownSelectorClass();
    root->AddChild(selector);
    selector->Setup(root, 100, 300, 100, 20, nullptr);
    for (const char* label : {"One", "Two", "Three"})
        selector->FindOrAddEntry(label);
    Click(150, 310);
    // y 270 is the middle of row 2. The hover has to come before the frame, because the pixels
    // show the state at drawing time.
    Hover(150, 270);
    ASSERT_EQ(selector->GetSelectedIndex(), 2);
    DrawFrame();
    EXPECT_TRUE(Near(ReadBackPixel(150, 316), SkinPixel(kSkinMenu, kSkinDefault, kSkinBody)));
    EXPECT_TRUE(Near(ReadBackPixel(150, 276), SkinPixel(kSkinMenu, kSkinMouseOver, kSkinBody)))
        << ReadBackPixel(150, 276);
}

}  // namespace
