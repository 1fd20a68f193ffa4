// Tests of the buttons: set-up forms, one press taken by one button, hover and tooltips, the
// gates (disabled, open list, outside the parent), the resize grip's drag and its end, the canned
// message label and info box, and what each kind draws.
#include "ui/widgets/Button.h"
#include "core/State.h"
#include "ui/widgets/InfoBox.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

// Drives the button kinds through the root viewport, as a real press would arrive, or by direct
// calls, and checks functions called, hover, size and pixels. The click and hover functions only
// count, in globals that the ButtonTest constructor resets. The press counter in the input state
// is shared by the buttons: one that takes a press raises it, and the others then leave that press
// alone. The grip tests add a window whose size follows a drag between press and release, and the
// drawing tests read back what a single button paints.
int gLeftCalls = 0;
int gRightCalls = 0;
int gHoverCalls = 0;
void CountLeft()
{
    ++gLeftCalls;
}
void CountRight()
{
    ++gRightCalls;
}
void CountHover()
{
    ++gHoverCalls;
}

// A state object whose root viewport (800 x 600) is the main window, and the built-in skin.
class ButtonTest : public WidgetWorldTest<>
{
protected:
    // The counters are globals and would otherwise carry their totals from one test into the next.
    ButtonTest() { gLeftCalls = gRightCalls = gHoverCalls = 0; }

    // Adds button to parent at (x, y, width, height) with the two counting functions.
    template <typename Button>
    Button* Add(ViewportClass* parent, Button* button, int x, int y, int width, int height, const char* text = "Go")
    {
        parent->AddChild(button);
        button->Setup(parent, x, y, width, height, text, CountLeft, CountRight);
        // Handing back the caller's own button type lets a test use members of a derived kind,
        // such as GetIsDragging of the resize grip, without a cast.
        return button;
    }

    // A press as the dispatch gives it: the press counter starts at 0.
    void Press(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        // A new press must start from 0, because a counter already raised means that some button
        // has taken the press. Sending the event without this reset imitates a further event of
        // the same press.
        gState->GetInputState().pressCount = 0;
        root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button), x, y);
    }
    // Leaves the press counter as it is, so an event sent after a release still belongs to the old
    // press until Press resets it.
    void Release(int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, button), x, y);
    }
    int PressCount() const { return gState->GetInputState().pressCount; }
};

// Only the exact capitals "YES" and "NO" make a check box, starting on and off; "yes" stays a text
// button. A width of -1 asks for a fitted size: the text's width plus 6, or for a check box its
// height, here 15.
TEST_F(ButtonTest, SetUpTextChoosesTheKindAndWidthMinusOneFitsTheText)
{
    struct Case
    {
        const char* text;
        int kind;
        bool toggle;
    };
    for (const Case& c : {Case{"YES", kButtonToggle, true}, Case{"NO", kButtonToggle, false},
                          Case{"yes", kButtonText, false}, Case{"Refresh", kButtonText, false}}) {
        ButtonClass button;
        button.Setup(root, 5, 6, -1, 15, c.text, CountLeft, nullptr);
        EXPECT_EQ(button.GetKind(), c.kind) << c.text;
        EXPECT_EQ(button.GetToggleState(), c.toggle) << c.text;
        EXPECT_STREQ(button.GetText(), c.text);
        EXPECT_EQ(button.GetLeftClickFunction(), &CountLeft);
        if (c.kind == kButtonToggle)
            EXPECT_EQ(button.GetWidth(), 15) << "a check box is square";
        else
            EXPECT_EQ(button.GetWidth(), button.GetTextWidth() + 6) << c.text;
    }

    ButtonClass fixed;
    fixed.Setup(root, 0, 0, 70, 15, "Refresh", nullptr, nullptr);
    EXPECT_EQ(fixed.GetWidth(), 70);
    EXPECT_FALSE(fixed.GetToggleState()) << "only a check box has a toggle state";
    // Flipping changes more than the state: a text button becomes a check box, and since it
    // counted as off, the first flip returns true.
    EXPECT_TRUE(fixed.FlipToggleState());
    EXPECT_EQ(fixed.GetKind(), kButtonToggle);
    // Giving an image index turns the check box into an arrow, and the state that was just on
    // reads as off again.
    fixed.SetImageIndexMode(2);
    EXPECT_EQ(fixed.GetKind(), kButtonArrow);
    EXPECT_FALSE(fixed.GetToggleState());
}

// The first button covers x 100 to 140 and the second x 110 to 150. A press at 120 is over both
// and must make one call, while 145 is over the second alone. A new kind of button belongs in this
// table, with the number of right-click calls it should make.
TEST_F(ButtonTest, EveryKindAnswersOnePressAndCallsItsFunctionOnce)
{
    struct Kind
    {
        const char* name;
        // A function that builds the button, not a finished one, because each round needs two
        // separate buttons of the kind.
        ButtonClass* (*make)();
        int rightCalls;  // the grip never calls a right function
    };
    const Kind kinds[] = {
        {"text", [] { return new ButtonClass(); }, 1},
        {"check box",
         [] {
             auto* b = new ButtonClass();
             b->SetToggleState(false);
             return b;
         },
         1},
        {"arrow",
         [] {
             auto* b = new ButtonClass();
             b->SetImageIndexMode(3);
             return b;
         },
         1},
        {"resize grip", []() -> ButtonClass* { return new ButtonResizeClass(); }, 0},
        {"canned message", []() -> ButtonClass* { return new ButtonCannedMessageClass(); }, 1},
    };
    for (const Kind& kind : kinds) {
        // Each kind starts counting from 0, so the expected totals below are the same in every
        // round.
        gLeftCalls = gRightCalls = 0;
        auto* panel = new ViewportClass();
        root->AddChild(panel);
        panel->Setup(root, 0, 0, 800, 600);
        ButtonClass* first = Add(panel, kind.make(), 100, 100, 40, 15);
        ButtonClass* second = Add(panel, kind.make(), 110, 100, 40, 15);

        Press(120, 105);
        EXPECT_EQ(gLeftCalls, 1) << kind.name << ": two overlapping buttons, one call";
        EXPECT_EQ(PressCount(), 1) << kind.name;
        // Both show the hover although only one took the press: the press counter limits the
        // calls, not the highlight.
        EXPECT_TRUE(first->GetIsMouseOver() && second->GetIsMouseOver()) << kind.name;
        Release(120, 105);
        // Sent straight to the root, past Press, so the counter still stands at 1 and the buttons
        // treat the event as part of a press already taken.
        root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 120, 105);
        EXPECT_EQ(gLeftCalls, 1) << kind.name << ": a release or an event of the same press calls nothing";

        Press(145, 105);
        EXPECT_EQ(gLeftCalls, 2) << kind.name << ": only the second one is under the mouse";
        Press(120, 105, SDL_BUTTON_RIGHT);
        EXPECT_EQ(gRightCalls, kind.rightCalls) << kind.name;
        // The panels of all rounds lie on the same spot. Hiding this one keeps its buttons from
        // taking the presses meant for the next kind.
        panel->SetIsVisible(false);
    }
}

// Compare the disabled button in the next test, which leaves the counter at 0. A middle press has
// no function to call, yet it raises the counter, so a button beneath would not get it either.
TEST_F(ButtonTest, MiddlePressCallsNothingButCountsAsTaken)
{
    Add(root, new ButtonClass(), 10, 10, 50, 15);
    Press(20, 15, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(gLeftCalls + gRightCalls, 0);
    EXPECT_EQ(PressCount(), 1);
}

TEST_F(ButtonTest, NoPressIsTakenOutsideTheParentWhileAListIsOpenOrWhenDisabled)
{
    auto* panel = new ViewportClass();
    root->AddChild(panel);
    panel->Setup(root, 0, 0, 200, 100);
    // The panel is 200 wide and this button starts at x 200. The press at x 210 is inside the
    // button's own rectangle but beyond the panel, and the panel's limit decides.
    ButtonClass* beyond = Add(panel, new ButtonClass(), 200, 10, 50, 15);
    Press(210, 15);
    EXPECT_EQ(gLeftCalls, 0) << "a button at its parent's width is never under the mouse";
    EXPECT_FALSE(beyond->GetIsMouseOver());

    ButtonClass* button = Add(panel, new ButtonClass(), 10, 10, 50, 15);
    // An open list is signalled through this flag. It holds back both the click and the hover, so
    // it must be cleared before the disabled case is tried, or that case would prove nothing.
    gState->SetIsMouseDown(true);
    button->OnMouseMotion(20, 15);
    Press(20, 15);
    EXPECT_EQ(gLeftCalls, 0);
    EXPECT_FALSE(button->GetIsMouseOver()) << "no highlight while a list is open";
    gState->SetIsMouseDown(false);

    button->SetIsEnabled(false);
    Press(20, 15);
    EXPECT_EQ(gLeftCalls, 0);
    // The disabled button does not raise the counter, so the press stays free for another widget.
    EXPECT_EQ(PressCount(), 0);
    EXPECT_EQ(button->GetSkinState(), kSkinInactive);
    // Enabling the button and pressing the same point again shows that the earlier silence came
    // from the gates and not from a wrong position.
    button->SetIsEnabled(true);
    Press(20, 15);
    EXPECT_EQ(gLeftCalls, 1);
}

TEST_F(ButtonTest, HoverSetsTheFlagTheHoverFunctionAndTheTooltip)
{
    ButtonClass* button = Add(root, new ButtonClass(), 10, 10, 50, 15);
    button->SetName("Left-click this button to perform its function.");
    button->SetHoverFunction(CountHover);
    // The motion below goes straight to the button and not through the input dispatch, so the
    // pointer position in the state is set by hand to agree with it.
    gState->GetInputState().mouseX = 20;
    gState->GetInputState().mouseY = 15;

    button->OnMouseMotion(20, 15);
    EXPECT_TRUE(button->GetIsMouseOver());
    EXPECT_TRUE(GetNeedsRedraw());
    EXPECT_EQ(button->GetSkinState(), kSkinMouseOver);
    EXPECT_STREQ(gState->GetToolTipText(), "Left-click this button to perform its function.");
    // One pixel further on, still inside. The hover count stays at 1 here and reaches 2 when the
    // mouse leaves, so the function runs on entering and on leaving.
    button->OnMouseMotion(21, 15);
    EXPECT_EQ(gHoverCalls, 1) << "called on a change only";
    button->OnMouseMotion(300, 300);
    EXPECT_FALSE(button->GetIsMouseOver());
    EXPECT_EQ(gHoverCalls, 2);
    EXPECT_EQ(button->GetSkinState(), kSkinDefault);

    // The edges belong to the button.
    button->OnMouseMotion(60, 25);
    // The button starts at (10, 10) and is 50 x 15, so (60, 25) is its far corner.
    EXPECT_TRUE(button->GetIsMouseOver());
}

// A window of 300 x 200 at (100, 100), at least 200 x 150, with a grip in its lower right corner.
class ResizeGripTest : public ButtonTest
{
protected:
    ResizeGripTest()
    {
        window = new ViewportClass();
        root->AddChild(window);
        window->Setup(root, 100, 100, 300, 200);
        window->SetMinimumSize(200, 150);
        // The grip's position is relative to the window: 285 across in a window at x 100 puts it
        // at 385 to 400 on the root, and 100 to 115 in height. The tests press at (390, 105),
        // inside it.
        grip = Add(window, new ButtonResizeClass(), 285, 0, 15, 15, "");
    }

    ViewportClass* window = nullptr;
    ButtonResizeClass* grip = nullptr;
};

// From (390, 105) to (420, 90) the mouse goes 30 right and 15 down, as y grows upwards. The width
// becomes 330 and the height 215, and y drops from 100 to 85 so that 85 + 215 is still 300.
TEST_F(ResizeGripTest, DraggingResizesTheWindowKeepingItsTopEdge)
{
    Press(390, 105);
    EXPECT_TRUE(grip->GetIsDragging());
    EXPECT_EQ(gLeftCalls, 1);

    root->OnMouseDrag(420, 90);
    EXPECT_EQ(window->GetWidth(), 330);
    EXPECT_EQ(grip->GetX(), 315) << "the grip follows the corner";
    EXPECT_EQ(window->GetHeight(), 215);
    EXPECT_EQ(window->GetY(), 85);
    EXPECT_EQ(window->GetTop(), 300) << "the top edge stays";

    // Far past the minimum: the width would fall by 420 and the height by 500. Both stop at 200 x
    // 150, and y must then be worked out from the limited height to keep the top at 300.
    root->OnMouseDrag(0, 590);
    EXPECT_EQ(window->GetWidth(), 200) << "stops at the minimum width";
    EXPECT_EQ(window->GetHeight(), 150) << "and height";
    EXPECT_EQ(window->GetTop(), 300);
    EXPECT_EQ(gLeftCalls, 1) << "dragging calls nothing";
}

TEST_F(ResizeGripTest, TheReleaseEndsTheDragSoALaterDragOverTheGripResizesNothing)
{
    Press(390, 105);
    Release(390, 105);
    EXPECT_FALSE(grip->GetIsDragging());

    // Another drag (say, of a card) that passes over the grip, which still shows the hover.
    grip->OnMouseMotion(390, 105);
    // An ASSERT, since the drag below only means something while the grip is hovered: hover
    // without a press on the grip must not resize.
    ASSERT_TRUE(grip->GetIsMouseOver());
    root->OnMouseDrag(395, 100);
    EXPECT_EQ(window->GetWidth(), 300);
    EXPECT_EQ(window->GetHeight(), 200);

    // A release elsewhere ends a drag as well.
    Press(390, 105);
    // The point (700, 500) is outside the grip and its window, so the release has to reach the
    // grip wherever the mouse is, or the drag would go on.
    Release(700, 500);
    EXPECT_FALSE(grip->GetIsDragging());
}

TEST_F(ResizeGripTest, LockedWindowsDoNotResize)
{
    gState->GetDisplaySettings().isWindowsLocked = true;
    Press(390, 105);
    root->OnMouseDrag(450, 60);
    EXPECT_EQ(window->GetWidth(), 300);
    EXPECT_EQ(window->GetHeight(), 200);
}

// The label runs from a leading exclamation mark through the next one. With no second mark, or no
// leading one, the whole text is the label, and "!!rest" gives just the two marks.
TEST_F(ButtonTest, CannedMessageButtonShowsItsLabelAndPreviewsItsWholeText)
{
    struct Case
    {
        const char* text;
        const char* label;
    };
    for (const Case& c : {Case{"!Greeting!Hello", "!Greeting!"}, Case{"Hello", "Hello"},
                          Case{"!Hello there", "!Hello there"}, Case{"!!rest", "!!"}, Case{"", ""}})
        EXPECT_EQ(CannedMessageLabel(c.text), c.label) << c.text;

    auto* infoBox = new InfoBoxClass();
    root->AddChild(infoBox);
    // The button is given no pointer to the info box and finds it through the toolkit windows, so
    // it must be registered before the mouse moves over the button.
    GetToolkitWindows().logInputInfoBox = infoBox;
    EXPECT_FALSE(infoBox->IsVisible()) << "hidden until a text is shown";
    auto* button = Add(root, new ButtonCannedMessageClass(), 10, 10, 60, 15, "!Greeting!Hello, have fun");
    button->SetIsEnabled(false);
    button->OnMouseMotion(20, 15);
    EXPECT_TRUE(button->GetIsMouseOver()) << "the preview works on a disabled button too";
    EXPECT_TRUE(infoBox->IsVisible());
    EXPECT_STREQ(infoBox->GetShownText(), "!Greeting!Hello, have fun");
}

// Drawing on a real window of 200 x 100.
class ButtonDrawTest : public ButtonTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(200, 100)) << SDL_GetError();
        // The root and the state's screen size are cut from 800 x 600 to the window's 200 x 100,
        // so that widget coordinates match window pixels.
        root->SetWidth(200);
        root->SetHeight(100);
        gState->SetScreenWidth(200);
        gState->SetScreenHeight(100);
    }
    void TearDown() override { CloseDrawTestWindow(); }

    // Draws button alone on black and counts pixels of the rectangle that match.
    int DrawAndCount(ButtonClass& button, const std::function<bool(const Rgb8&)>& match)
    {
        // Clearing first keeps an earlier draw out of the count, so a test can draw the same
        // button twice and compare. The rectangle is taken from GetX and GetY, which are relative
        // to the parent, so this suits buttons set up directly in the root.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        button.Draw();
        glFinish();
        // One pixel is added each way because the button's far edges belong to it.
        return CountBackPixels(button.GetX(), button.GetY(), button.GetWidth() + 1, button.GetHeight() + 1, match);
    }
};

bool IsBrightGreen(const Rgb8& p)
{
    // The limits on red and blue matter as much as the one on green: a white or light grey pixel
    // also has a high green value.
    return p.green > 200 && p.red < 80 && p.blue < 80;
}

TEST_F(ButtonDrawTest, CheckBoxShowsItsMarkAndNoTextWhileOn)
{
    ButtonClass box;
    box.Setup(root, 20, 20, -1, 16, "YES", nullptr, nullptr);
    EXPECT_GT(DrawAndCount(box, IsBrightGreen), 5) << "the green check mark";
    box.FlipToggleState();
    EXPECT_EQ(DrawAndCount(box, IsBrightGreen), 0);
}

TEST_F(ButtonDrawTest, ArrowDrawsInTheScrollColoursAndAnUnknownIndexOnlyTheBox)
{
    // The expected colour is read from the skin and not written as numbers, so changing the skin's
    // scroll colour does not break the test.
    const ColorClass scroll = *skin.GetColor(kSkinScroll, kSkinDefault, kSkinBody);
    const auto isScrollBody = [&](const Rgb8& p) {
        return IsNear(p, scroll.GetRedByte(), scroll.GetGreenByte(), scroll.GetBlueByte(), 2);
    };
    ButtonClass arrow;
    arrow.Setup(root, 20, 20, 30, 30, "", nullptr, nullptr);
    arrow.SetImageIndexMode(0);
    const int withArrow = DrawAndCount(arrow, isScrollBody);
    EXPECT_GT(withArrow, 50);
    arrow.SetImageIndexMode(5);
    // Index 5 has no arrow to draw. The first count must be above 50 so that a tenth of it is
    // still a usable limit: 60 pixels would allow at most 5 here.
    EXPECT_LT(DrawAndCount(arrow, isScrollBody), withArrow / 10);
}

TEST_F(ButtonDrawTest, TextButtonDrawsItsTextInTheSkinsTextColour)
{
    const ColorClass text = *skin.GetColor(kSkinButton, kSkinDefault, kSkinText);
    const auto isText = [&](const Rgb8& p) {
        return IsNear(p, text.GetRedByte(), text.GetGreenByte(), text.GetBlueByte(), 2);
    };
    ButtonClass button;
    button.Setup(root, 20, 20, -1, 15, "Refresh", nullptr, nullptr);
    const int withText = DrawAndCount(button, isText);
    button.SetText("");
    // The box itself may hold pixels of the text colour. They appear in both counts, so only the
    // difference, more than 10, is put down to the letters.
    EXPECT_GT(withText, DrawAndCount(button, isText) + 10);
}

}  // namespace
