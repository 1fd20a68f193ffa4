// Real clicks and keys on a private display, through the event pump and the program's dispatch,
// reach the widgets: one call per click for each kind of button, and the message box holds the
// left button and ignores Escape.
#include "app/EventPump.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include "support/PointerTestWindow.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <iterator>

namespace {

// The callbacks are plain functions without arguments, so their counts live at file scope and
// outlast a test. Whoever checks one sets it to zero first: the button test for each kind, the
// message box tests in SetUp.
int gLeftCalls = 0;
int gRightCalls = 0;
void CountLeft()
{
    ++gLeftCalls;
}
void CountRight()
{
    ++gRightCalls;
}

// Real clicks through the event pump and the dispatch.
class ButtonThroughPumpTest : public PointerTest<ViewportClass, 220, 300>
{
};

TEST_F(ButtonThroughPumpTest, EachKindAnswersOneRealClickWithOneCall)
{
    // Lambdas without captures turn into plain function pointers, but only if the return type fits
    // exactly; the makers of derived buttons therefore name ButtonClass* as theirs.
    ButtonClass* (*const makers[])() = {
        [] { return new ButtonClass(); },
        [] {
            auto* b = new ButtonClass();
            b->SetToggleState(true);
            return b;
        },
        [] {
            auto* b = new ButtonClass();
            b->SetImageIndexMode(1);
            return b;
        },
        []() -> ButtonClass* { return new ButtonResizeClass(); },
        []() -> ButtonClass* { return new ButtonCannedMessageClass(); },
    };
    for (size_t i = 0; i < std::size(makers); ++i) {
        gLeftCalls = 0;
        auto* panel = new ViewportClass();
        root->AddChild(panel);
        panel->Setup(root, 10, 10, 200, 200);
        // The two buttons are 40 wide and overlap: one spans 50 to 90 in the panel, the other 60
        // to 100.
        for (int x : {50, 60}) {
            ButtonClass* button = makers[i]();
            panel->AddChild(button);
            button->Setup(panel, x, 50, 40, 16, "Go", CountLeft, CountRight);
        }
        // The panel starts at 10, so this is its point 70, 58, which lies on both buttons and must
        // still give one call. The next click, at 95, is past the first button's end.
        ClickAt(10 + 70, 10 + 58);
        EXPECT_EQ(gLeftCalls, 1) << "kind " << i;
        ClickAt(10 + 95, 10 + 58);
        EXPECT_EQ(gLeftCalls, 2) << "kind " << i << ": the second button alone";
        ClickAt(10 + 150, 10 + 150);
        EXPECT_EQ(gLeftCalls, 2) << "kind " << i << ": a click beside the buttons";
        // Hidden so that the next kind's panel, set up at the same place, gets its clicks alone.
        panel->SetIsVisible(false);
    }
}

int gCalls = 0;
void Record()
{
    ++gCalls;
}
// Runs as the answer to one question and puts the next into the same box. If the box were closed
// after the callback and not before it, the new question would vanish with the old one.
void AskAgain()
{
    ++gCalls;
    ShowMessageBoxTwoButtons("Run Proxy Need Test?", "Run Proxy Need Test", Record, "Cancel", HideMessageBox);
}

// Counted apart by mouse button, because the box holds back only one of the two.
int gBehindLeft = 0;
int gBehindRight = 0;
void CountBehindLeft()
{
    ++gBehindLeft;
}
void CountBehindRight()
{
    ++gBehindRight;
}

// The message box over a button of the main window, answered with real clicks through the pump.
class MessageBoxPumpTest : public PointerTest<ViewportClass, 520, 330>
{
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        // Returning from the base SetUp does not end this one, so a skip or failure there has to
        // be passed on before root is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        gCalls = 0;
        gBehindLeft = gBehindRight = 0;
        StateWidgets& widgets = GetWidgets();
        widgets.gameLogField = new TextFieldClass();
        root->AddChild(widgets.gameLogField);
        behind = new ButtonClass();
        root->AddChild(behind);
        behind->Setup(root, 200, 160, 100, 20, "Behind", CountBehindLeft, CountBehindRight);
        // Built last, after the button that it is to cover.
        BuildMessageBoxWindow(root);
    }

    ButtonClass* behind = nullptr;
};

TEST_F(MessageBoxPumpTest, ACallbackThatAsksAgainKeepsTheNewQuestion)
{
    ShowMessageBoxTwoButtons("Host a game?", "Host", AskAgain, "Cancel", HideMessageBox);
    ClickOn(GetWidgets().messageBox.buttons[0]);
    EXPECT_EQ(gCalls, 1);
    EXPECT_TRUE(GetIsMessageBoxVisible());
    EXPECT_STREQ(GetMessageBoxText(), "Run Proxy Need Test?");

    // Button 1 is now the second question's Cancel. The count stays at 1, where Record would have
    // made it 2.
    ClickOn(GetWidgets().messageBox.buttons[1]);
    EXPECT_FALSE(GetIsMessageBoxVisible());
    EXPECT_EQ(gCalls, 1);
}

TEST_F(MessageBoxPumpTest, HoldsTheLeftButtonOnlyAndIgnoresEscape)
{
    ShowOkMessage("Notice");
    const ViewportClass* window = GetWidgets().messageBox.window;
    // Makes sure the point lies on the button behind as well; otherwise a count of 0 would only
    // show that the click missed it.
    ASSERT_TRUE(behind->IsPointOver(window->GetX() + 250, window->GetY() + 40));
    ClickAt(window->GetX() + 250, window->GetY() + 40);
    EXPECT_EQ(gBehindLeft, 0) << "the box holds the left button";
    EXPECT_TRUE(GetIsMessageBoxVisible());

    ClickAt(window->GetX() + 250, window->GetY() + 40, SDL_BUTTON_RIGHT);
    EXPECT_EQ(gBehindRight, 1) << "the right button acts on the panel behind";

    PushKey(SDLK_ESCAPE);
    EXPECT_TRUE(GetIsMessageBoxVisible()) << "Escape does not close the box";

    // The answering click must not reach the button behind either, so its left count is checked
    // once more at the end.
    ClickOn(GetWidgets().messageBox.buttons[0]);
    EXPECT_FALSE(GetIsMessageBoxVisible());
    EXPECT_EQ(gBehindLeft, 0);
}

}  // namespace
