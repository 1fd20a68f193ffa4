// Tests of the drop-down menu: its entries and widths, opening, highlighting and choosing through
// the input dispatch (the 2-second release rule on the fake clock), and what it draws.
#include "ui/menus/Menu.h"

#include "core/FontKinds.h"

#include "MenuTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the menu in three ways: by direct calls on a menu without a parent, by mouse events sent
// through the widget tree, and by reading pixels back from drawn frames. The entry callbacks
// append their label to one shared list, so a test sees which entry ran and how often. The list
// outlives a single test, so it has to be cleared before its content is compared; the input
// fixture does so for each of its tests. The first entry is the head that opens the list, and the
// rows hang below it in the order they were added.
std::vector<std::string> gCalls;
void HeadFunction()
{
    gCalls.push_back("head");
}
void AlphaFunction()
{
    gCalls.push_back("Alpha");
}
void BetaFunction()
{
    gCalls.push_back("Beta");
}
void GammaFunction()
{
    gCalls.push_back("Gamma");
}

TEST(MenuEntries, AutomaticHeadWidthIsFixedByTheFirstAddAndLabelsAreUnique)
{
    MenuClass menu;
    // A width of -1 asks the menu to measure itself: the first entry then sets the width to its
    // text width plus 6.
    menu.Setup(nullptr, 0, 0, -1, 20);
    EXPECT_EQ(menu.AddEntry("Main Menu>", HeadFunction), 0);
    const int headWidth = GetTextWidth("Main Menu>") + 6;
    EXPECT_EQ(menu.GetWidth(), headWidth);

    EXPECT_EQ(menu.AddEntry("A much longer entry than the head", AlphaFunction), 1);
    EXPECT_EQ(menu.GetWidth(), headWidth) << "the head keeps its width";
    // The longer entry widens only the list, to its text width plus 1 plus 3, while the head stays
    // as measured.
    EXPECT_EQ(menu.GetListWidth(), GetTextWidth("A much longer entry than the head") + 1 + 3);

    // The same label again replaces callback and id in place.
    MenuEntryClass again;
    again.label = "A much longer entry than the head";
    again.callback = BetaFunction;
    again.id = 7;
    EXPECT_EQ(menu.AddOrUpdateEntry(again), 1);
    EXPECT_EQ(menu.GetNumEntries(), 2);
    EXPECT_EQ(menu.GetEntryId(1), 7);
    // Earlier calls may have left labels in the shared list, and the comparison below needs
    // exactly one.
    gCalls.clear();
    menu.CallEntryFunction(1);
    EXPECT_EQ(gCalls, std::vector<std::string>{"Beta"});

    // Labels are compared with case.
    EXPECT_EQ(menu.FindEntryIndexByName("main menu>"), -1);
    // This lookup answers 0, which is also the head's index, so only the -1 of the lookup above
    // can be told apart from row 0.
    EXPECT_EQ(menu.FindEntryByName("main menu>"), 0);
}

TEST(MenuEntries, TheHundredAndFirstEntryIsRefusedAndBadIndicesAnswerEmpty)
{
    MenuClass menu;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(menu.AddEntry(("entry " + std::to_string(i)).c_str(), nullptr), i);
    EXPECT_EQ(menu.AddEntry("one too many", nullptr), -1);
    EXPECT_EQ(menu.GetNumEntries(), 100);
    // The label is already known, so the entry at index 5 is updated and no free place is needed,
    // whereas a new label gets -1 at 100 entries.
    EXPECT_EQ(menu.AddEntry("entry 5", AlphaFunction), 5) << "an update still works when full";

    // With 100 entries the valid indices are 0 to 99, so 100 is the first one past the end.
    for (int bad : {-1, 100, 1 << 30}) {
        EXPECT_STREQ(menu.GetEntryName(bad), "");
        EXPECT_EQ(menu.GetEntryId(bad), -1);
        EXPECT_EQ(menu.GetEntryLabelLength(bad), 0);
        // A refused index leaves the selection as it was. Even -1 is refused here, although it is
        // what an empty selection reads as.
        EXPECT_FALSE(menu.SetSelectedIndex(bad));
        EXPECT_EQ(menu.GetSelectedIndex(), -1);
        // There is no result to compare: the call has to return without running an entry.
        menu.CallEntryFunction(bad);
    }
    // The length counts characters, not pixels: "entry 10" has 6 + 2 = 8.
    EXPECT_EQ(menu.GetEntryLabelLength(10), 8);
}

// The main menu at (10, 570), 20 high, in the root viewport: row i hangs at y = 570 - 20 i.
class MenuInput : public MenuInputTest
{
protected:
    MenuInput()
    {
        gCalls.clear();
        menu = new MenuClass();
        root->AddChild(menu);
        menu->Setup(root, 10, 570, -1, 20);
        menu->AddEntry("Main Menu>", HeadFunction);
        menu->AddEntry("Alpha", AlphaFunction);
        menu->AddEntry("Beta", BetaFunction);
        menu->AddEntry("Gamma", GammaFunction);
        // The name is the help text that the tooltip test expects when the mouse is on the head.
        menu->SetName("The main menu");
    }

    // Gives the middle of a row: its lower edge plus half its height. Row 2 starts at 570 - 40 =
    // 530, so its middle is 540.
    static int RowY(int row) { return 580 - 20 * row; }
    static constexpr int kX = 15;

    MenuClass* menu = nullptr;
};

TEST_F(MenuInput, AClickOpensTheListAndASecondClickOnARowChoosesIt)
{
    Click(kX, RowY(0));
    EXPECT_TRUE(menu->GetIsOpen()) << "the release of the opening click chooses nothing";
    // Compare the disabled menu below, where the same click leaves this count at 0.
    EXPECT_EQ(gState->GetInputState().pressCount, 1) << "the opening press is taken";
    EXPECT_TRUE(gCalls.empty());

    Hover(kX, RowY(2));
    EXPECT_EQ(menu->GetSelectedIndex(), 2);
    Click(kX, RowY(2));
    EXPECT_EQ(gCalls, std::vector<std::string>{"Beta"});
    EXPECT_FALSE(menu->GetIsOpen());
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
}

// The fake clock is never set back between the cases. Counted from the start of the test, the 1999
// ms case opens at 1000 and releases at 2999, one calendar second later; the 2000 ms case opens at
// 2999 and releases at 4999, two seconds later, and chooses.
TEST_F(MenuInput, AReleaseOverARowChoosesOnlyTwoCalendarSecondsAfterTheOpening)
{
    struct Case
    {
        int heldMs;
        bool chosen;
    };
    for (const Case& c : {Case{0, false}, Case{1000, false}, Case{1999, false}, Case{2000, true}, Case{5000, true}}) {
        gCalls.clear();
        // A case that chose nothing leaves the list open, and a press on the head of an open list
        // would choose instead of opening it.
        menu->ClearOpen();
        Press(kX, RowY(0));
        ASSERT_TRUE(menu->GetIsOpen());
        // The button is still down, so the move is sent as a drag; it takes no time on the fake
        // clock.
        Drag(kX, RowY(3));
        clock.Advance(c.heldMs);
        Release(kX, RowY(3));
        EXPECT_EQ(gCalls.size(), c.chosen ? 1u : 0u) << "held " << c.heldMs << " ms";
        EXPECT_EQ(menu->GetIsOpen(), !c.chosen) << "held " << c.heldMs << " ms";
    }
}

TEST_F(MenuInput, TheHeadNeverBecomesTheSelectionAndAPressOnItChoosesTheLastRow)
{
    Click(kX, RowY(0));
    Hover(kX, RowY(0));
    EXPECT_EQ(menu->GetSelectedIndex(), -1);
    Hover(kX, RowY(3));
    EXPECT_EQ(menu->GetSelectedIndex(), 3);
    Hover(kX, RowY(0));
    EXPECT_EQ(menu->GetSelectedIndex(), 3) << "back on the head the row stays highlighted";
    EXPECT_TRUE(menu->GetIsMouseOver());

    // The press alone is enough. Row 3 is still the selection, so its callback runs although the
    // mouse is on the head.
    Press(kX, RowY(0));
    EXPECT_EQ(gCalls, std::vector<std::string>{"Gamma"});
    EXPECT_FALSE(menu->GetIsOpen());
}

TEST_F(MenuInput, APressElsewhereClosesWithoutAChoice)
{
    Click(kX, RowY(0));
    // Alpha is highlighted first, so a press outside that wrongly chose the remembered row would
    // show up in the list of calls.
    Hover(kX, RowY(1));
    Hover(400, 300);
    Press(400, 300);
    EXPECT_FALSE(menu->GetIsOpen());
    Release(400, 300);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(MenuInput, WhileAnotherListIsOpenAClosedMenuNeitherLightsNorShowsItsTooltip)
{
    auto* other = new MenuClass();
    root->AddChild(other);
    // This menu has a fixed width of 80 and covers x from 300 to 380, clear of the first one, so
    // the click at (310, 580) lands on its head.
    other->Setup(root, 300, 570, 80, 20);
    other->AddEntry("Other>", nullptr);
    other->AddEntry("Row", nullptr);

    // Nothing open: hovering the head lights it and shows its help.
    Hover(kX, RowY(0));
    EXPECT_TRUE(menu->GetIsMouseOver());
    EXPECT_STREQ(gState->GetToolTipText(), "The main menu");
    Hover(400, 300);
    EXPECT_FALSE(menu->GetIsMouseOver());

    Click(310, 580);
    ASSERT_TRUE(other->GetIsOpen());
    // Empties the text left by the first hover, so the check below sees only what the next hover
    // sets.
    gState->SetToolTipText("");
    Hover(kX, RowY(0));
    EXPECT_FALSE(menu->GetIsMouseOver());
    EXPECT_STREQ(gState->GetToolTipText(), "");

    // The first press only closes the open list; the next one opens this menu.
    Press(kX, RowY(0));
    EXPECT_FALSE(other->GetIsOpen());
    EXPECT_FALSE(menu->GetIsOpen());
    Release(kX, RowY(0));
    Press(kX, RowY(0));
    EXPECT_TRUE(menu->GetIsOpen());
}

TEST_F(MenuInput, ADisabledMenuDoesNotOpen)
{
    menu->SetIsEnabled(false);
    Click(kX, RowY(0));
    EXPECT_FALSE(menu->GetIsOpen());
    EXPECT_EQ(gState->GetInputState().pressCount, 0);
}

class MenuDrawing : public MenuDrawTest
{
};

TEST_F(MenuDrawing, TheClosedHeadAndTheOpenListInTheirSkinColours)
{
    auto* menu = new MenuClass();
    root->AddChild(menu);
    // The head starts at y = 540, row 1 at 520 and row 2 at 500. Each sample is taken 16 above a
    // lower edge, 4 below the upper one.
    menu->Setup(root, 10, 540, -1, 20);
    menu->AddEntry("Main Menu>", nullptr);
    menu->AddEntry("Alpha", nullptr);
    menu->AddEntry("Beta", nullptr);
    const int middleX = 10 + menu->GetWidth() / 2;

    DrawFrame();
    EXPECT_TRUE(Near(ReadBackPixel(middleX, 540 + 16), SkinPixel(kSkinMenu, kSkinDefault, kSkinBody)))
        << ReadBackPixel(middleX, 540 + 16);
    EXPECT_FALSE(Near(ReadBackPixel(middleX, 520 + 16), SkinPixel(kSkinMenu, kSkinDefault, kSkinBody)))
        << "no list while closed";

    Click(middleX, 550);
    Hover(middleX, 510);
    // The colours below depend on this selection, so the test stops here if the hover missed row
    // 2.
    ASSERT_EQ(menu->GetSelectedIndex(), 2);
    DrawFrame();
    // The open head keeps its mouse-over colour although the mouse is now on row 2.
    EXPECT_TRUE(Near(ReadBackPixel(middleX, 540 + 16), SkinPixel(kSkinMenu, kSkinMouseOver, kSkinBody)))
        << "the open head " << ReadBackPixel(middleX, 540 + 16);
    EXPECT_TRUE(Near(ReadBackPixel(middleX, 520 + 16), SkinPixel(kSkinMenu, kSkinDefault, kSkinBody)))
        << "row 1 " << ReadBackPixel(middleX, 520 + 16);
    EXPECT_TRUE(Near(ReadBackPixel(middleX, 500 + 16), SkinPixel(kSkinMenu, kSkinSelectedMouseOver, kSkinBody)))
        << "the highlighted row 2 " << ReadBackPixel(middleX, 500 + 16);
}

}  // namespace
