// Tests of boxes, labels and info boxes: the progress label, the seat stats boxes' hovered rows,
// menus and focus, the shared hover redraw, the press function, label and info-strip geometry,
// and what the progress box and the label draw.
#include "ui/widgets/Box.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/InfoBox.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"
#include "support/MenuForEveryPopupKind.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks boxes, labels and info strips by calling their mouse, key and draw methods directly, then
// reading widget state, the redraw flag, the popup state or, in the drawing tests, pixels. The
// callbacks are plain functions, so what they receive is kept in globals, which the BoxTest
// constructor sets back before each of its tests. A seat box test usually sends a mouse motion
// first, because the hovered row it leaves behind decides what a later click or key does. The
// builders put a box and its row widgets side by side in one root and hand the box pointers to
// them.
int gPresses = 0;
void CountPress()
{
    ++gPresses;
}

SDL_MouseButtonEvent BoxMouseDown(Uint8 button)
{
    return MouseEvent(SDL_MOUSEBUTTONDOWN, button);
}

// The figure is cut, not rounded: 12.345678 gives 12.34, where rounding to two places would give
// 12.35. The point stays in "45.%" but goes in "100%", and a figure below ten keeps one zero, so
// code that tidies these labels would change the expected text.
TEST(ProgressLabelTest, KeepsUpToFiveCharactersWithoutTrailingZeros)
{
    struct Case
    {
        float percent;
        const char* label;
    };
    for (const Case& c : {Case{45.0f, "45.%"}, Case{100.0f, "100%"}, Case{0.0f, "0.0%"}, Case{5.0f, "5.0%"},
                          Case{45.5f, "45.5%"}, Case{12.345678f, "12.34%"}})
        EXPECT_EQ(FormatProgressLabel(c.percent), c.label) << c.percent;
}

// The seat stats box, row and key the seat boxes' row and key functions were last given.
int gSelectedBox = 0;
int gSelectedRow = 0;
int gKeyedBox = 0;
int gKeyedRow = 0;
int gKey = 0;
// Keeps the latest call only. A row of -1 is a real report that no row is hovered, which differs
// from the 0 the constructor stores, so a test can tell a call with -1 from no call.
void RecordRow(int identifier, int row)
{
    gSelectedBox = identifier;
    gSelectedRow = row;
}
void RecordKey(int identifier, int row, int keySymbol)
{
    gKeyedBox = identifier;
    gKeyedRow = row;
    gKey = keySymbol;
}

// A root of 800 x 600 and seat boxes whose functions record the row and key they are given.
class BoxTest : public WidgetWorldTest<>
{
protected:
    // The globals and the redraw flag outlive a single test, so they are cleared here; gtest
    // builds a new fixture object for each test.
    BoxTest()
    {
        gPresses = 0;
        gSelectedBox = gSelectedRow = 0;
        gKeyedBox = gKeyedRow = gKey = 0;
        ClearNeedsRedraw();
    }

    BoxClass* AddBox(int id, int x, int y, int width, int height)
    {
        auto* box = new BoxClass();
        root->AddChild(box);
        box->Setup(root, x, y, width, height);
        box->SetIdentifier(id);
        return box;
    }

    // The stats box of seat at (0, 0, 100, 100), in the game or not, with its three rows: name
    // labels at y 70, 40 and 10, value fields beside them, and the four stat buttons of row 0 at
    // (60, 70).
    BoxClass* AddSeatBox(int seat, bool inGame = true)
    {
        // The identifier is 11 plus the seat, and the popup kind a right click opens equals it:
        // seat 0 gives 11, seat 1 gives 12, seat 2 gives 13.
        BoxClass* box = AddBox(11 + seat, 0, 0, 100, 100);
        box->SetRowFunction(RecordRow);
        box->SetKeyFunction(RecordKey);
        std::vector<BoxStatRow> rows(3);
        for (int row = 0; row < 3; ++row) {
            auto* label = new LabelClass();
            // Labels, fields and buttons become children of the root, not of the box. The box
            // reaches them only through the pointers in its rows.
            root->AddChild(label);
            // The row's y falls by 30 a row: 70, 40, 10. Tests pick their mouse heights from these
            // numbers, so moving the rows changes which row a click at y 40 means.
            label->Setup(root, 5, 70 - 30 * row, "Life");
            rows[row].label = label;
            auto* field = new TextInputClass();
            root->AddChild(field);
            field->PlaceInParent(root, 40, 70 - 30 * row, 20, 12);
            field->SetText("20");
            rows[row].field = field;
        }
        for (int k = 0; k < 4; ++k) {
            auto* button = new ButtonClass();
            root->AddChild(button);
            // The buttons start at x 60, 69, 78 and 87 and are 8 wide, one pixel apart. Rows 1 and
            // 2 are given no buttons.
            button->Setup(root, 60 + 9 * k, 70, 8, 8, "+", nullptr, nullptr);
            rows[0].buttons[k] = button;
        }
        // Copied before the rows are moved into the box, since the vector cannot be relied on
        // afterwards. Each call overwrites fields, so a test that still needs an earlier box's
        // field must save the pointer first.
        fields = {rows[0].field, rows[1].field, rows[2].field};
        box->SetStatRows(std::move(rows));
        box->SetIsSeatInGame(inGame);
        box->SetSelectsStatRows(true);
        return box;
    }

    // The value fields of the last seat box added.
    std::vector<TextInputClass*> fields;
};

// The box spans x 10 to 60 and y 10 to 30. A press at (60, 30) hits its far corner and counts,
// while x 61 is one pixel outside and does not. Until a press function is set, the same box does
// not even record the hover.
TEST_F(BoxTest, PassiveFrameIgnoresTheMouseAndAPressFunctionTakesLeftPressesEdgesIncluded)
{
    BoxClass* frame = AddBox(-1, 10, 10, 50, 20);
    frame->OnMouseMotion(20, 20);
    frame->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 20, 20);
    EXPECT_FALSE(frame->GetIsMouseOver());

    frame->SetPressFunction(CountPress);
    frame->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 60, 30);
    EXPECT_EQ(gPresses, 1) << "the right and top edges are inside";
    EXPECT_TRUE(GetNeedsRedraw());
    frame->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 60, 30);
    frame->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 61, 30);
    EXPECT_EQ(gPresses, 1);
}

// The order of the moves is the test: each step depends on which box asked for the previous
// redraw. The first box asks, its leaving asks for nothing, the second box asks, and then the
// first may ask again. The flag is cleared between steps so that an old request cannot pass for a
// new one.
TEST_F(BoxTest, HoverRedrawIsSkippedWhenTheSameBoxAskedForTheLastOne)
{
    BoxClass* first = AddBox(901, 0, 300, 50, 50);
    BoxClass* second = AddBox(902, 100, 300, 50, 50);
    first->OnMouseMotion(10, 310);
    EXPECT_TRUE(GetNeedsRedraw());
    ClearNeedsRedraw();
    first->OnMouseMotion(500, 500);
    EXPECT_FALSE(first->GetIsMouseOver());
    EXPECT_FALSE(GetNeedsRedraw()) << "leaving into no other box";
    second->OnMouseMotion(110, 310);
    EXPECT_TRUE(GetNeedsRedraw()) << "another box";
    ClearNeedsRedraw();
    first->OnMouseMotion(10, 310);
    EXPECT_TRUE(GetNeedsRedraw());
}

// The first boundary lies between y 64 and y 63, below the row 0 label at y 70, so a row reaches a
// little under its own label. Heights above the first label belong to row 0 and those down to the
// box's bottom edge to row 2.
TEST_F(BoxTest, SeatStatsBoxFindsTheRowUnderTheMouseAndHasItSelected)
{
    BoxClass* box = AddSeatBox(0);
    struct Case
    {
        int y;
        int row;
    };
    for (const Case& c : {Case{90, 0}, Case{64, 0}, Case{63, 1}, Case{50, 1}, Case{33, 2}, Case{0, 2}}) {
        box->OnMouseMotion(50, c.y);
        EXPECT_EQ(box->GetHoveredStatRow(), c.row) << "y " << c.y;
        EXPECT_EQ(gSelectedBox, 11) << "y " << c.y;
        EXPECT_EQ(gSelectedRow, c.row) << "y " << c.y;
    }
    box->OnMouseMotion(300, 300);
    EXPECT_EQ(box->GetHoveredStatRow(), -1);
    EXPECT_EQ(gSelectedRow, -1) << "no row once the mouse has left";

    // Replaces the three rows by one. Height 5 would have meant row 2 before, so getting row 0
    // shows that the position no longer matters.
    box->SetStatRows({BoxStatRow{}});
    box->OnMouseMotion(50, 5);
    EXPECT_EQ(box->GetHoveredStatRow(), 0) << "with one stat always row 0";
}

// Both halves separate the identifier from the setting: a box numbered 11 like a seat box behaves
// plainly with the setting off, and a box renumbered 5 still selects rows with it on.
TEST_F(BoxTest, TheSettingNotTheIdentifierMakesASeatStatsBox)
{
    GiveEveryPopupKindAMenu();
    BoxClass* plain = AddSeatBox(0, false);
    plain->SetSelectsStatRows(false);
    plain->OnMouseMotion(50, 40);
    EXPECT_EQ(plain->GetHoveredStatRow(), -1);
    // The constructor stored 0, so -1 here means the row function was called even for the plain
    // box, and told that there is no row.
    EXPECT_EQ(gSelectedRow, -1);
    plain->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 50, 40);
    EXPECT_FALSE(fields[1]->GetHasFocus()) << "a plain box focuses no row";
    plain->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 50, 40);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 11) << "a plain box's menu opens without a seat in the game";

    BoxClass* seat = AddSeatBox(1);
    seat->SetIdentifier(5);
    seat->OnMouseMotion(50, 40);
    EXPECT_EQ(seat->GetHoveredStatRow(), 1);
    EXPECT_EQ(gSelectedBox, 5);
}

// The key function gets three things: the box's identifier 13 (11 plus seat 2), the row left by
// the last mouse motion, here row 1 at y 40, and the key symbol.
TEST_F(BoxTest, KeyOverASeatStatsBoxGoesToItsKeyFunctionWithTheHoveredRow)
{
    BoxClass* box = AddSeatBox(2);
    SDL_KeyboardEvent key{};
    key.type = SDL_KEYDOWN;
    key.keysym.sym = SDLK_UP;
    box->OnMouseMotion(50, 40);
    box->OnKeyDown(key, 50, 40);
    EXPECT_EQ(gKeyedBox, 13);
    EXPECT_EQ(gKeyedRow, 1);
    EXPECT_EQ(gKey, SDLK_UP);

    // Zeroed so that a wrongly forwarded key would show. The release is sent while the mouse is
    // still over the box, and the later press after it has left, so each condition is tried alone.
    gKey = 0;
    key.type = SDL_KEYUP;
    box->OnKeyDown(key, 50, 40);
    box->OnMouseMotion(300, 300);
    key.type = SDL_KEYDOWN;
    box->OnKeyDown(key, 300, 300);
    EXPECT_EQ(gKey, 0) << "a release, and a press with the mouse elsewhere, are not the box's";

    BoxClass* plain = AddBox(10, 200, 200, 50, 50);
    plain->OnMouseMotion(210, 210);
    plain->OnKeyDown(key, 210, 210);
    EXPECT_EQ(gKey, 0) << "a box given no key function ignores keys";
}

TEST_F(BoxTest, RightClickOpensTheSeatsMenuOnlyForASeatInTheGameAndNotOnAValueField)
{
    GiveEveryPopupKindAMenu();
    BoxClass* inGame = AddSeatBox(1);
    inGame->OnMouseMotion(20, 90);
    inGame->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 20, 90);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 12);

    // Saved now because adding the next seat box replaces the contents of fields.
    TextInputClass* field = fields[2];
    // The first click left 12 here, so it is reset; otherwise the checks for 0 below could not
    // show that no menu opened.
    gState->GetPopupState().lastPopupKind = 0;
    BoxClass* empty = AddSeatBox(4, false);
    empty->OnMouseMotion(20, 90);
    empty->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 20, 90);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 0) << "seat 4 is not in the game";

    // The hover flag is set by hand. The press at (20, 90) is nowhere near this field, which
    // starts at (40, 10), so it is the flag and not the position that makes the box give up the
    // click.
    field->SetIsMouseOver(true);
    inGame->SetIsMouseOver(false);
    ClearNeedsRedraw();
    inGame->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 20, 90);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 0);
    EXPECT_FALSE(GetNeedsRedraw()) << "the value field's click is its own";
}

// A motion to y 40 selects row 1, and the click then moves the focus from row 0's field to row
// 1's. The caret lands at 2, the end of the two-character text "20".
TEST_F(BoxTest, LeftClickOnAStatRowFocusesItsValueFieldButNotOverAStatButton)
{
    BoxClass* box = AddSeatBox(0);
    fields[0]->SetHasFocus(true);
    box->OnMouseMotion(50, 40);
    ASSERT_EQ(box->GetHoveredStatRow(), 1);
    box->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 50, 40);
    EXPECT_TRUE(fields[1]->GetHasFocus());
    EXPECT_FALSE(fields[0]->GetHasFocus()) << "the focus moved";
    EXPECT_EQ(fields[1]->GetCaret(), 2);

    // The focus from the click above is removed first, as the check below looks for a click that
    // gives it back. The point (62, 72) lies inside the first stat button, which starts at (60,
    // 70) and is 8 x 8.
    fields[1]->SetHasFocus(false);
    box->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 62, 72);
    EXPECT_FALSE(fields[1]->GetHasFocus()) << "the stat button takes that click";
}

// The tab covers only (0, 0) to (30, 10) and the clicks land at (50, 40), so its hover flag alone
// holds them back. Clearing the flag and repeating the right click shows that nothing else was in
// the way.
TEST_F(BoxTest, AZoneTabUnderTheMouseTakesTheSeatBoxsClicks)
{
    GiveEveryPopupKindAMenu();
    BoxClass* box = AddSeatBox(1);
    TabClass tab;
    tab.Setup(root, 0, 0, 30, 10, "Han:0", nullptr, nullptr, 0, nullptr);
    box->SetZoneTabs({&tab});
    tab.SetIsMouseOver(true);
    box->OnMouseMotion(50, 40);
    box->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 50, 40);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 0) << "the tab's own menu, not the seat's";
    box->OnMouseButton(BoxMouseDown(SDL_BUTTON_LEFT), 50, 40);
    EXPECT_FALSE(fields[1]->GetHasFocus());

    tab.SetIsMouseOver(false);
    box->OnMouseButton(BoxMouseDown(SDL_BUTTON_RIGHT), 50, 40);
    EXPECT_EQ(gState->GetPopupState().lastPopupKind, 12);
}

TEST_F(BoxTest, LabelWidthComesFromSetupOnlyAndInfoBoxLiesOverItsTarget)
{
    LabelClass label;
    label.Setup(root, 3, 189, "For your information...");
    const int width = label.GetWidth();
    EXPECT_EQ(width, label.GetTextPixelWidth());
    EXPECT_GT(width, 0);
    EXPECT_EQ(label.GetHeight(), 12);
    // A shorter text changes the measured text width but not the widget's width, so code that lays
    // things out by GetWidth keeps the size of the text given to Setup.
    label.SetText("Hi");
    EXPECT_EQ(label.GetWidth(), width);
    EXPECT_LT(label.GetTextPixelWidth(), width);
    label.SetText("");
    EXPECT_EQ(label.GetTextPixelWidth(), 0);

    ObjectClass field;
    field.PlaceInParent(root, 20, 30, 300, 18);
    field.SetKeepsTopDistance(false);
    InfoBoxClass info;
    EXPECT_FALSE(info.IsVisible());
    // Attaching takes over the target's parent, position, width and top-distance setting, but not
    // its height: the strip is 12 high over a field of 18. It stays hidden until a text is shown.
    info.AttachTo(&field);
    EXPECT_EQ(info.GetParent(), root);
    EXPECT_EQ(info.GetX(), 20);
    EXPECT_EQ(info.GetY(), 30);
    EXPECT_EQ(info.GetWidth(), 300);
    EXPECT_EQ(info.GetHeight(), 12);
    EXPECT_FALSE(info.GetKeepsTopDistance());
    info.ShowText("!Greeting!Hello");
    EXPECT_TRUE(info.IsVisible());
    EXPECT_STREQ(info.GetShownText(), "!Greeting!Hello");
}

// Drawing on a real window of 200 x 100.
class BoxDrawTest : public BoxTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(200, 100)) << SDL_GetError();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // gtest runs this after a skipped or failed SetUp too, so closing has to cope with a window
    // that was not opened.
    void TearDown() override { CloseDrawTestWindow(); }
};

TEST_F(BoxDrawTest, ProgressBarFillsItsShareInGreenAndLabelsDrawTheirText)
{
    BoxProgressClass progress;
    progress.Setup(root, 0, 0, 100, 30);
    progress.Draw();
    EXPECT_EQ(CountBackPixels(0, 0, 101, 31, [](const Rgb8& p) { return p.red + p.green + p.blue > 0; }), 0)
        << "hidden until shown";
    progress.SetIsVisible(true);
    progress.SetProgress(40.0f);
    progress.Draw();
    glFinish();
    const auto isGreen = [](const Rgb8& p) { return IsNear(p, 0, 255, 0); };
    // At 40 percent of a 100 wide box the fill ends near x 40. The sample covers x 2 to 38, which
    // is 936 pixels, and more than 748 must be green; the second sample starts at x 45, clear of
    // the bar's end.
    EXPECT_GT(CountBackPixels(2, 2, 36, 26, isGreen), 36 * 26 * 8 / 10);
    EXPECT_EQ(CountBackPixels(45, 2, 50, 26, isGreen), 0);

    LabelClass label;
    label.Setup(root, 110, 50, "Turn");
    // Without its own colours switched on, the label would not be bound to the red set on the next
    // line, which is what the pixel count looks for.
    label.SetUsesOwnColors(true);
    label.SetColor(1.0f, 0.0f, 0.0f);
    label.Draw();
    glFinish();
    EXPECT_GT(CountBackPixels(110, 48, label.GetWidth(), 14, [](const Rgb8& p) { return IsNear(p, 255, 0, 0); }), 5);
}

}  // namespace
