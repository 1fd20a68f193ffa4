// Tests of the pop-up menus: widths and row limits, choosing through the input dispatch with the
// 2-second rule for right-button releases on the fake clock, submenus beside their rows and on the
// left at the window's edge, closing, and what the frame draws of the open pop-up.
#include "ui/menus/MenuPop.h"
#include "ui/menus/MenuPopRecord.h"

#include "core/FontKinds.h"

#include "MenuTestWindow.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the callbacks' values in the order of the calls. It outlives the single test, so the
// fixture's constructor empties it.
std::vector<int> gValues;
void RecordValue(int value)
{
    gValues.push_back(value);
}

// Replaces the whole list, as rebuilding the pop-up menus for a new plug-in does.
void RebuildingCallback(int value)
{
    // The value is recorded before the list is replaced. The callback runs while the old list is
    // still handling the click, which is the situation this function exists to create.
    gValues.push_back(value);
    ReplacePopupMenus(*gState, new MenuPopRecordClass());
}

// For a command row, value is what the selection callback receives; for a submenu row, it is the
// id of the pop-up to open.
MenuPopEntryClass Row(const char* label, int value, int kind)
{
    MenuPopEntryClass entry;
    entry.label = label;
    entry.value = value;
    entry.kind = kind;
    return entry;
}

// Appends an empty pop-up numbered by the list's add count, as table play creates them; its index.
int CreatePopup(MenuPopRecordClass& list, MenuPopCallback callback)
{
    MenuPopClass popup;
    // The counter is read before the add, so the first pop-up gets id 0 and the second id 1. In a
    // fresh list the ids thus equal the indices. AddPopup() stores a copy, so the local object may
    // go out of scope.
    popup.SetId(list.GetEntryCounter());
    popup.SetSelectionCallback(callback);
    return list.AddPopup(popup);
}

TEST(MenuPopRows, WidthsFollowTheWidestLabelAndTheMinimum)
{
    MenuPopClass popup;
    popup.AddEntry(Row("ab", 1, kMenuPopCommand));
    EXPECT_EQ(popup.GetWidth(), 40) << "narrow labels give the minimum width";

    const char* wide = "A label well beyond forty pixels";
    popup.AddEntry(Row(wide, 2, kMenuPopCommand));
    // A list of commands is 5 wider than its widest label; one submenu row raises that to 19, even
    // though its own label is short.
    EXPECT_EQ(popup.GetWidth(), GetTextWidth(wide) + 5);
    popup.AddEntry(Row("Sub", 3, kMenuPopSubmenu));
    EXPECT_EQ(popup.GetWidth(), GetTextWidth(wide) + 19) << "room for the submenu arrow";

    // Three rows exist already, so the new indices run from 3 to 99 and bring the pop-up to its
    // limit of 100.
    for (int i = 3; i < 100; ++i)
        ASSERT_EQ(popup.AddEntry(Row("row", i, kMenuPopCommand)), i);
    EXPECT_EQ(popup.AddEntry(Row("row", 100, kMenuPopCommand)), -1) << "the 101st row is refused";
}

TEST(MenuPopRows, ARowLimitHidesTheLaterRowsFromCountSizeAndPointer)
{
    TestState state;  // the rows' height is the state's font's
    MenuPopClass popup;
    for (int i = 0; i < 10; ++i)
        popup.AddEntry(Row(("row " + std::to_string(i)).c_str(), i, kMenuPopCommand));
    popup.SetRowLimit(3);
    EXPECT_EQ(popup.GetNumEntries(), 3);
    popup.SetX(0);
    popup.SetY(200);
    popup.SetIsOpen(true);
    // Rows are 12 high and count down from the top at y = 200: the middle of row 2 is 200 - 24 - 6
    // = 170. Row 5 would be at 134, below the three shown rows, which end at 164.
    EXPECT_EQ(popup.GetRowAt(10, 200 - 12 * 2 - 6), 2);
    EXPECT_EQ(popup.GetRowAt(10, 200 - 12 * 5 - 6), -1);
    EXPECT_FALSE(popup.ContainsPoint(10, 200 - 12 * 5 - 6));
    // y = 188 is exactly where row 0 ends and row 1 begins, and it belongs to neither.
    EXPECT_EQ(popup.GetRowAt(10, 200 - 12), -1) << "the dead line between rows 0 and 1";
}

// A list in the state object: pop-up 0 with commands 10, 11, a submenu row naming pop-up 1 and
// command 12; pop-up 1 with commands 20 to 22.
class MenuPopInput : public MenuInputTest
{
protected:
    MenuPopInput()
    {
        gValues.clear();
        ReplacePopupMenus(*gState, new MenuPopRecordClass());
        MenuPopRecordClass& list = List();
        CreatePopup(list, RecordValue);
        CreatePopup(list, RecordValue);
        MenuPopClass* top = list.GetPopup(0);
        top->AddEntry(Row("Tap", 10, kMenuPopCommand));
        top->AddEntry(Row("Untap", 11, kMenuPopCommand));
        top->AddEntry(Row("Move to", 1, kMenuPopSubmenu));
        top->AddEntry(Row("Count", 12, kMenuPopCommand));
        MenuPopClass* sub = list.GetPopup(1);
        for (int value : {20, 21, 22})
            sub->AddEntry(Row(("Zone " + std::to_string(value)).c_str(), value, kMenuPopCommand));
    }

    // These look the list up through the state at each call, so they follow a replaced list. Top()
    // and Sub() need pop-ups 0 and 1 to exist, so do not use them after a rebuild to an empty
    // list.
    static MenuPopRecordClass& List() { return *gState->GetPopupMenus(); }
    static MenuPopClass& Top() { return *List().GetPopup(0); }
    static MenuPopClass& Sub() { return *List().GetPopup(1); }

    // Opens pop-up id at the pointer (x, y) through the opener, as the table's kind 1.
    void OpenAt(int id, int x, int y)
    {
        // The opener finds the menu by kind and reads the pointer from the input state, so both
        // must be set before the call.
        gState->GetPopupState().popupMenuByKind[1] = id;
        gState->GetInputState().mouseX = x;
        gState->GetInputState().mouseY = y;
        // The pop-up's corner goes 1 right of and 2 above the pointer, unless the window's edges
        // force it elsewhere.
        OpenPopupMenuAtMouse(1);
    }

    // The middle of row i of a pop-up whose top-left corner is at y.
    static int RowY(int top, int row) { return top - 12 * row - 6; }
    // The open pop-up at the pointer (100, 400): its corner is (101, 402).
    static constexpr int kTop = 402;
    static constexpr int kX = 110;
};

TEST_F(MenuPopInput, TheReleaseOfTheOpeningRightClickChoosesNothingALeftClickChooses)
{
    OpenAt(0, 100, 400);
    Hover(kX, RowY(kTop, 1));
    EXPECT_EQ(Top().GetHighlightedRow(), 1);
    // No time passes on the fake clock between opening and this release, so it counts as the end
    // of the opening click and is ignored.
    Release(kX, RowY(kTop, 1), SDL_BUTTON_RIGHT);
    EXPECT_TRUE(gValues.empty());
    EXPECT_TRUE(Top().GetIsOpen());

    Click(kX, RowY(kTop, 1));
    EXPECT_EQ(gValues, std::vector<int>{11});
    // A choice closes the pop-up and also clears the list's open id; the two are checked
    // separately because they are separate pieces of state.
    EXPECT_FALSE(List().IsAnyOpen());
    EXPECT_EQ(List().GetOpenId(), -1);
}

TEST_F(MenuPopInput, TheOpenerKeepsTheMenuInsideTheWindowAndRefusesSpectatorsAndKindsWithoutAMenu)
{
    OpenAt(0, kWidth - 5, 10);
    // Opening to the right of x = kWidth - 5 would leave the window, so the menu is placed to the
    // left of the pointer with a gap of 1.
    EXPECT_EQ(Top().GetX(), kWidth - 5 - Top().GetWidth() - 1) << "near the right edge: left of the mouse";
    EXPECT_EQ(Top().GetHeight(), 4 * 12);
    // Four rows of 12 make 48, plus 1 for the outline, so the top is raised to 49.
    EXPECT_EQ(Top().GetY(), Top().GetHeight() + 1)
        << "near the bottom: its lower outline on the window's bottom row, 1 in pointer rows";
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 1);

    // A right click inside the open menu leaves it where it is.
    const int x = Top().GetX();
    OpenAt(0, x + 5, Top().GetY() - 6);
    EXPECT_EQ(Top().GetX(), x);

    OpenPopupMenuAtMouse(10);
    EXPECT_EQ(List().GetOpenId(), 0) << "the turn controls' kind has no menu: nothing changes";
    OpenPopupMenuAtMouse(0);
    EXPECT_EQ(List().GetOpenId(), -1) << "kind 0 closes";

    // The list asks this function before opening. The last kind is set to 0 first, so the check
    // below shows that a refused opening does not record its kind either.
    List().SetMayOpenFunction([] { return false; });
    gState->GetPopupState().lastPopupKind = 0;
    OpenAt(0, 100, 400);
    EXPECT_EQ(List().GetOpenId(), -1) << "a spectator gets no menu";
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 0);
    EXPECT_FALSE(Top().GetIsOpen());
}

TEST_F(MenuPopInput, ARightReleaseChoosesOnceTheMenuHasBeenOpenTwoCalendarSeconds)
{
    struct Case
    {
        int heldMs;
        bool chosen;
    };
    // Whole calendar seconds are compared: 1999 ms can amount to just one, whereas any span of
    // 2000 ms crosses two second boundaries. Row 3 is the command with value 12.
    for (const Case& c : {Case{1999, false}, Case{2000, true}}) {
        gValues.clear();
        OpenAt(0, 100, 400);
        Drag(kX, RowY(kTop, 3));
        clock.Advance(c.heldMs);
        Release(kX, RowY(kTop, 3), SDL_BUTTON_RIGHT);
        EXPECT_EQ(gValues, c.chosen ? std::vector<int>{12} : std::vector<int>{}) << "held " << c.heldMs << " ms";
        EXPECT_EQ(Top().GetIsOpen(), !c.chosen) << "held " << c.heldMs << " ms";
    }
}

TEST_F(MenuPopInput, PointingAtASubmenuRowOpensItBesideTheRowAndItsRowsAreChosen)
{
    OpenAt(0, 100, 400);
    Hover(kX, RowY(kTop, 2));
    ASSERT_TRUE(Sub().GetIsOpen());
    // The submenu begins 1 pixel past the parent's right edge, and its top is 402 - 24 = 378,
    // where row 2 begins.
    EXPECT_EQ(Sub().GetX(), 101 + Top().GetWidth() + 1);
    EXPECT_EQ(Sub().GetY(), kTop - 12 * 2) << "level with the row's top";

    Hover(kX, RowY(kTop, 0));
    EXPECT_FALSE(Sub().GetIsOpen()) << "another row closes it";
    Hover(kX, RowY(kTop, 2));
    ASSERT_TRUE(Sub().GetIsOpen());

    const int subX = Sub().GetX() + 5;
    // The pointer has left the parent's own rectangle. The submenu must stay open all the same, so
    // hit tests on the tree have to include the open submenu.
    Hover(subX, RowY(Sub().GetY(), 1));
    EXPECT_EQ(Sub().GetHighlightedRow(), 1);
    EXPECT_TRUE(Top().IsSubmenuActive());
    EXPECT_TRUE(Top().TreeContainsPoint(subX, RowY(Sub().GetY(), 1)));
    Click(subX, RowY(Sub().GetY(), 1));
    EXPECT_EQ(gValues, std::vector<int>{21}) << "the submenu's own callback with the row's value";
    EXPECT_FALSE(List().IsAnyOpen());
    EXPECT_EQ(List().GetOpenId(), -1);
}

TEST_F(MenuPopInput, ASubmenuRowIsNoChoice)
{
    OpenAt(0, 100, 400);
    Hover(kX, RowY(kTop, 2));
    // A click on a submenu row neither calls the callback nor closes the menu.
    Click(kX, RowY(kTop, 2));
    EXPECT_TRUE(gValues.empty());
    EXPECT_TRUE(Top().GetIsOpen());
}

TEST_F(MenuPopInput, ATreeThatWouldPassTheRightEdgeOpensItsSubmenusToTheLeft)
{
    // The pop-up itself fits; with its submenu beside it, it would not.
    const int x = kWidth - Top().GetWidth() - 10;
    // The menu ends 9 pixels short of the right edge, while a submenu is at least 40 wide, so the
    // pop-up fits but the tree does not.
    OpenAt(0, x, 400);
    ASSERT_EQ(Top().GetX(), x + 1);
    EXPECT_FALSE(List().OpenFitsOnScreen());
    // Sets the direction by hand, before the submenu opens, because its position is worked out
    // from this flag when the pointer reaches the row.
    List().SetOpenOpensLeft(!List().OpenFitsOnScreen());
    EXPECT_TRUE(Sub().GetOpensLeft()) << "set down the tree";

    Hover(x + 5, RowY(kTop, 2));
    ASSERT_TRUE(Sub().GetIsOpen());
    // On the left the submenu touches its parent; the gap of 1 used on the right is absent.
    EXPECT_EQ(Sub().GetX(), Top().GetX() - Sub().GetWidth());

    OpenAt(0, 100, 400);
    EXPECT_TRUE(List().OpenFitsOnScreen());
}

TEST_F(MenuPopInput, ASubmenuNearTheBottomIsRaisedIntoTheWindow)
{
    OpenAt(0, 100, 30);
    // Opened at pointer y = 30, the top would be at 32, but four rows and the outline need 49.
    ASSERT_EQ(Top().GetY(), 49) << "the opener raised the pop-up itself";
    Hover(110, RowY(49, 2));
    ASSERT_TRUE(Sub().GetIsOpen());
    // Row 2 begins at 49 - 24 = 25, too low for three rows. The submenu is raised to 3 * 12 + 1 =
    // 37 and is no longer level with its row.
    EXPECT_EQ(Sub().GetY(), 37) << "its three rows and the outline under them end at the window's bottom";
}

TEST_F(MenuPopInput, ALeftPressOutsideClosesItAMiddlePressDoesNot)
{
    OpenAt(0, 100, 400);
    Hover(500, 100);
    // The pointer is outside the menu for both presses, so the button alone decides whether it
    // closes.
    Press(500, 100, SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(Top().GetIsOpen());
    Press(500, 100, SDL_BUTTON_LEFT);
    EXPECT_FALSE(Top().GetIsOpen());
    EXPECT_EQ(List().GetOpenId(), -1);
    EXPECT_TRUE(gValues.empty());
}

TEST_F(MenuPopInput, AChoiceWhoseCallbackRebuildsTheListLeavesNothingDangling)
{
    Top().SetSelectionCallback(RebuildingCallback);
    OpenAt(0, 100, 400);
    // The callback replaces the list in the middle of this click, so the code that handles the
    // click must not touch the old pop-up after the call returns.
    Click(kX, RowY(kTop, 0));
    EXPECT_EQ(gValues, std::vector<int>{10});
    EXPECT_EQ(List().GetNumEntries(), 0) << "the new, empty list is in place";
    // Further motion goes to the new, empty list and must be harmless there.
    Hover(kX, RowY(kTop, 1));
}

TEST_F(MenuPopInput, SubmenuRowsThatLoopBackOrNameNoPopupAreWalkedToAnEnd)
{
    // No pop-up has id 99, so the look-up fails; the row can still be highlighted but opens
    // nothing.
    Top().AddEntry(Row("Nowhere", 99, kMenuPopSubmenu));
    OpenAt(0, 100, 400);
    Hover(kX, RowY(kTop, 4));
    EXPECT_EQ(Top().GetHighlightedRow(), 4) << "a row naming no pop-up is skipped as a submenu";
    Hover(kX, RowY(kTop, 2));
    ASSERT_TRUE(Sub().GetIsOpen());

    // A submenu naming itself and the pop-up above it: every walk down the tree still ends.
    Sub().AddEntry(Row("Itself", 1, kMenuPopSubmenu));
    // Pop-ups 0 and 1 now refer to each other and 1 also to itself. Walks that simply followed the
    // submenu rows would not end, so the calls below test width, direction and hit tests on such a
    // loop.
    Sub().AddEntry(Row("Back to the top", 0, kMenuPopSubmenu));
    Hover(Sub().GetX() + 5, RowY(Sub().GetY(), 4));
    Hover(kX, RowY(kTop, 0));
    Top().SetOpensLeft(true);
    EXPECT_TRUE(Sub().GetOpensLeft());
    EXPECT_GT(Top().GetTreeWidth(), Top().GetWidth() + Sub().GetWidth());
    EXPECT_FALSE(Top().SubmenusContainPoint(1, 1));
    // The result is not checked; the point is that the call returns.
    Top().IsSubmenuActive();
}

TEST_F(MenuPopInput, AddingCopiesThePopupAndEmptyListsDoNothing)
{
    EXPECT_EQ(List().GetIndexFromId(1), 1);
    // No pop-up is open, so the index is -1, the fit check says yes by default, and the events and
    // the close below have nothing to act on.
    EXPECT_EQ(List().GetOpenIndex(), -1);
    EXPECT_TRUE(List().OpenFitsOnScreen());
    SDL_MouseButtonEvent press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button = SDL_BUTTON_LEFT;
    List().OnMouseButton(press, 0, 0);
    List().OnMouseMotion(0, 0);
    List().CloseOpen();

    MenuPopRecordClass other;
    // The limit and the minimum width are set before the copy is taken, so the copy must carry
    // them: it reports 2 entries although four rows were added.
    Top().SetRowLimit(2);
    Top().SetMinWidth(60);
    ASSERT_EQ(other.AddPopup(Top()), 0);
    const MenuPopClass& copy = *other.GetPopup(0);
    EXPECT_EQ(copy.GetId(), 0);
    EXPECT_EQ(copy.GetNumEntries(), 2);
    EXPECT_EQ(copy.GetSelectionCallback(), &RecordValue);
    EXPECT_EQ(copy.GetMinWidth(), 60);
    EXPECT_EQ(other.GetPopup(1), nullptr);
    EXPECT_EQ(other.GetPopup(-1), nullptr);
}

class MenuPopDrawing : public MenuDrawTest
{
};

TEST_F(MenuPopDrawing, TheFrameDrawsTheHighlightTheRowLimitAndASubmenuOnTheLeftAtTheEdge)
{
    ReplacePopupMenus(*gState, new MenuPopRecordClass());
    MenuPopRecordClass& list = *gState->GetPopupMenus();
    CreatePopup(list, RecordValue);
    CreatePopup(list, RecordValue);
    MenuPopClass& top = *list.GetPopup(0);
    top.AddEntry(Row("Tap", 10, kMenuPopCommand));
    top.AddEntry(Row("Go", 1, kMenuPopSubmenu));
    top.AddEntry(Row("Hidden", 11, kMenuPopCommand));
    top.SetRowLimit(2);
    // The width has to be measured again after the limit changes which rows count.
    top.ComputeWidth();
    MenuPopClass& sub = *list.GetPopup(1);
    sub.AddEntry(Row("Hand", 20, kMenuPopCommand));
    ASSERT_EQ(top.GetWidth(), 40) << "measured over the shown rows";
    ASSERT_EQ(sub.GetWidth(), 40);

    // Opened at the right edge: it fits, its submenu beside it would not.
    list.SetOpenId(0);
    // Position, height, open time and flags are set directly here instead of through
    // OpenPopupMenuAtMouse(), so the test fixes the exact pixels it reads.
    list.SetOpenTime(static_cast<int>(clock.GetCalendarSeconds()));
    top.SetIsOpen(true);
    top.SetIsRoot(true);
    // With a width of 40 the menu ends 5 pixels before the window's edge, which leaves no room for
    // the 40-wide submenu.
    top.SetX(kWidth - 45);
    top.SetY(300);
    top.SetHeight(24);
    gState->GetPopupState().lastPopupKind = 1;
    // Right of the labels (and left of the submenu arrow).
    const int x = top.GetX() + 22;
    const int commandX = top.GetX() + 30;
    const Rgb8 menuBody = SkinPixel(kSkinMenu, kSkinDefault, kSkinBody);
    const Rgb8 lit = SkinPixel(kSkinMenu, kSkinMouseOver, kSkinBody);

    // From a top of 300, the middles of the three rows are at 294, 282 and 270; the last lies
    // outside the height of 24.
    Hover(commandX, 294);
    ASSERT_EQ(top.GetHighlightedRow(), 0);
    DrawFrame();
    EXPECT_TRUE(Near(ReadBackPixel(commandX, 294), lit)) << "the highlighted row " << ReadBackPixel(commandX, 294);
    EXPECT_TRUE(Near(ReadBackPixel(x, 282), menuBody)) << "the submenu row " << ReadBackPixel(x, 282);
    EXPECT_FALSE(Near(ReadBackPixel(x, 270), menuBody)) << "the third row lies beyond the limit";

    Hover(x, 282);
    ASSERT_TRUE(sub.GetIsOpen());
    DrawFrame();
    EXPECT_TRUE(Near(ReadBackPixel(x, 282), lit)) << "the row of the open submenu " << ReadBackPixel(x, 282);
    // The direction is decided while the frame is drawn, so the submenu's position is read after
    // DrawFrame(), not right after the hover.
    EXPECT_EQ(sub.GetX(), top.GetX() - sub.GetWidth()) << "the frame turned the tree to the left";
    EXPECT_EQ(sub.GetY(), 288);
    // The submenu's top is 300 - 12 = 288, so 282 is the middle of its first row. The pointer is
    // on the parent, so that row shows the plain menu colour.
    EXPECT_TRUE(Near(ReadBackPixel(sub.GetX() + 34, 282), menuBody))
        << "the submenu on the left " << ReadBackPixel(sub.GetX() + 34, 282);
}

}  // namespace
