// Tests of the message box: its layout for texts and captions, replacing a shown message, and
// its buttons under the left button: a callback runs before the box hides, a button without one
// leaves the box, and a callback that shows a new message keeps that one on screen.
#include "ui/widgets/MessageBox.h"
#include "core/State.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Frame.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shows messages through the global functions, presses the box's buttons through its mouse
// handler, and reads back the layout, captions and callbacks. The fixture builds the box as the
// last child of an 800 x 600 root, and the widgets are reached through the shared toolkit windows.
// The callbacks write to two globals, which the fixture resets before each test. A button is found
// by its current screen position, so a message has to be shown before it can be clicked.
int gMessageBoxCalls = 0;
// Holds what the callback saw while it ran. After the press the box is hidden, so the order could
// no longer be told from outside.
bool gVisibleDuringCallback = false;
void Record()
{
    ++gMessageBoxCalls;
    gVisibleDuringCallback = GetIsMessageBoxVisible();
}
// Shows a second message from inside the first one's callback, so the press that called it
// finishes with a new message on screen. Its first button carries Record, which tells the new
// callbacks from the old.
void AskAgain()
{
    ++gMessageBoxCalls;
    ShowMessageBoxTwoButtons("Run Proxy Need Test?", "Run Proxy Need Test", Record, "Cancel", HideMessageBox);
}

// A main window of 800 x 600 with a game log in font kind 1 and the message box window.
class MessageBoxTest : public WidgetWorldTest<>
{
protected:
    MessageBoxTest()
    {
        gMessageBoxCalls = 0;
        gVisibleDuringCallback = false;
        // A reference to the slot, so the assignment below puts the field into the shared state
        // and not just into a local pointer.
        TextFieldClass*& gameLog = gWidgetSlots(gState).gameLogField;
        gameLog = new TextFieldClass();
        root->AddChild(gameLog);
        // Built after the game log was added, which makes the box window the root's last child, as
        // the first test expects.
        window = BuildMessageBoxWindow(root);
        box = &GetToolkitWindows().messageBox;
    }

    ButtonClass* Button(int i) const { return box->buttons[i]; }

    // Presses and releases the left button at button i's centre, as the dispatch gives it.
    void Click(int i)
    {
        const ButtonClass* button = Button(i);
        // The handler takes screen coordinates, while the button's own x and y count from its
        // parent, so the centre is worked out from the screen position.
        const int x = button->GetScreenX() + button->GetWidth() / 2;
        const int y = button->GetScreenY() + button->GetHeight() / 2;
        // Left over from an earlier press elsewhere; the box's press is a new one.
        gState->GetInputState().pressCount = 1;
        // The left press has to be reported as taken. The result of the release is not checked,
        // because it may come after the box is gone.
        EXPECT_TRUE(HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), x, y));
        // The release goes on to the windows once the press has hidden the box.
        HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), x, y);
    }

    ViewportClass* window = nullptr;
    MessageBoxWidgets* box = nullptr;
};

TEST_F(MessageBoxTest, IsBuiltHiddenAsTheLastWindowWithItsTitleFieldAndButtons)
{
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(root->GetChild(root->GetNumChildren() - 1), window);
    EXPECT_FALSE(GetIsMessageBoxVisible());
    // The bar's upper edge is at 186 + 14 = 200, and the label sits 3 above the bar's lower edge.
    EXPECT_EQ(box->titleBar->GetY(), 186);
    EXPECT_EQ(box->titleBar->GetHeight(), 14);
    EXPECT_STREQ(box->titleLabel->GetText(), "For your information...");
    EXPECT_EQ(box->titleLabel->GetY(), 189);
    EXPECT_EQ(box->field->GetWidth(), 480);
    EXPECT_STREQ(Button(2)->GetText(), "BUTTON 3");
    EXPECT_EQ(Button(2)->GetLeftClickFunction(), nullptr);
    EXPECT_STREQ(Button(0)->GetName(), "Left-click this button to perform its function.");
}

TEST_F(MessageBoxTest, OneLineOkMessageIsCentredWithItsButtonAtTheRight)
{
    ShowOkMessage("The deck was saved.");
    EXPECT_TRUE(GetIsMessageBoxVisible());
    EXPECT_TRUE(GetNeedsRedraw());
    EXPECT_EQ(box->field->GetNumEntries(), 1);
    // Centred in 800 x 600: (800 - 500) / 2 = 150 across and (600 - 66) / 2 = 267 up. The height
    // of 66 is one line of 11 plus 55.
    EXPECT_EQ(window->GetX(), 150);
    EXPECT_EQ(window->GetY(), 267);
    EXPECT_EQ(window->GetWidth(), 500);
    EXPECT_EQ(window->GetHeight(), 66);
    EXPECT_EQ(box->field->GetX(), 10);
    EXPECT_EQ(box->field->GetWidth(), 480);
    EXPECT_EQ(box->field->GetHeight(), 32);
    // The bar hangs from the top of the box: 66 - 14 = 52, with the label again 3 higher.
    EXPECT_EQ(box->titleBar->GetY(), 52);
    EXPECT_EQ(box->titleLabel->GetY(), 55);

    EXPECT_STREQ(GetMessageBoxCaption(0), "Ok");
    // The Ok button has no function of its own: its callback is the hide function itself.
    EXPECT_EQ(GetMessageBoxCallback(0), &HideMessageBox);
    EXPECT_TRUE(Button(0)->IsVisible());
    EXPECT_FALSE(Button(1)->IsVisible());
    EXPECT_FALSE(Button(2)->IsVisible());
    EXPECT_EQ(Button(0)->GetX() + Button(0)->GetWidth(), 470);
    EXPECT_EQ(Button(0)->GetY(), 10);
}

TEST_F(MessageBoxTest, HeightGrowsByALinePerWrappedLineFromFiftyFive)
{
    ShowOkMessage("");
    EXPECT_EQ(window->GetHeight(), 55) << "an empty text has no line";
    // 300 - 55 * 0.5 is 272.5, and the cast to int drops the half.
    EXPECT_EQ(window->GetY(), 272);

    std::string longText;
    for (int i = 0; i < 1000; ++i)
        longText += "word ";
    ShowOkMessage(longText.c_str());
    const int lines = box->field->GetNumEntries();
    // The exact number of lines depends on the font's widths, so the test takes a range here and
    // uses the real count for the height.
    EXPECT_GT(lines, 50) << "wrapped to the 480-pixel field";
    EXPECT_LT(lines, 70);
    EXPECT_EQ(window->GetHeight(), lines * 11 + 55);
    // The cast cuts towards zero, which rounds a negative position up: 60 lines would give a
    // height of 715 and 300 - 357.5 = -57.5, stored as -57.
    EXPECT_EQ(window->GetY(), static_cast<int>(300 - window->GetHeight() * 0.5)) << "taller than the window, centred";
    EXPECT_LT(window->GetY(), 0);
    // The stored text stays as it was given; wrapping splits only the lines of the field.
    EXPECT_STREQ(GetMessageBoxText(), longText.c_str());
}

TEST_F(MessageBoxTest, VisibleButtonsLineUpFromTheRight)
{
    struct Case
    {
        const char* captions[3];
        bool visible[3];
    };
    const Case cases[] = {
        {{"Yes", "No", "Maybe"}, {true, true, true}}, {{"Yes", "No", ""}, {true, true, false}},
        {{"Yes", "", ""}, {true, false, false}},      {{"", "No", ""}, {false, true, false}},
        {{"Yes", "", "Maybe"}, {true, false, true}},
    };
    for (const Case& c : cases) {
        // The third button is moved only when all three are shown. Setting it back each time keeps
        // the place from an earlier case from hiding that.
        Button(2)->SetX(480);
        // All three callbacks are given in each case, so an empty caption alone is what hides a
        // button.
        ShowMessageBox("Sure?", c.captions[0], Record, c.captions[1], Record, c.captions[2], Record);
        std::string name = std::string(c.captions[0]) + "|" + c.captions[1] + "|" + c.captions[2];
        // Walks from right to left: each placed button ends 10 before the left edge of the one
        // placed before it, the first at 470. If "No" were 40 wide it would start at 430 and "Yes"
        // would end at 420. A hidden button takes no room.
        int right = 480;
        for (int i = 2; i >= 0; --i) {
            EXPECT_EQ(Button(i)->IsVisible(), c.visible[i]) << name << " button " << i;
            if (!c.visible[i])
                continue;
            // An unplaced third button does not move the right edge either, so with "Yes" and
            // "Maybe" the first button still ends at 470.
            if (i == 2 && !(c.visible[0] && c.visible[1])) {
                EXPECT_EQ(Button(2)->GetX(), 480) << name << ": the third is placed only with all three";
                continue;
            }
            EXPECT_EQ(Button(i)->GetX() + Button(i)->GetWidth(), right - 10) << name << " button " << i;
            right = Button(i)->GetX();
        }
    }
}

TEST_F(MessageBoxTest, PressingAButtonRunsItsCallbackAndThenHidesTheBox)
{
    ShowMessageBox("Update your plugin?", "Update your plugin now!", Record, "Update later", HideMessageBox, "",
                   nullptr);
    Click(0);
    EXPECT_EQ(gMessageBoxCalls, 1);
    EXPECT_TRUE(gVisibleDuringCallback) << "the callback runs first";
    EXPECT_FALSE(GetIsMessageBoxVisible());
}

TEST_F(MessageBoxTest, AButtonWithoutCallbackNeitherRunsNorCloses)
{
    ShowMessageBox("Tips", "View tutorials...", Record, "Not right now", nullptr, "", nullptr);
    // The caption alone makes the button visible. Were it hidden, the click below would prove
    // nothing.
    ASSERT_TRUE(Button(1)->IsVisible());
    Click(1);
    EXPECT_EQ(gMessageBoxCalls, 0);
    EXPECT_TRUE(GetIsMessageBoxVisible());
}

TEST_F(MessageBoxTest, ACallbackThatShowsANewMessageKeepsItOnScreen)
{
    ShowMessageBoxTwoButtons("Host a game?", "Host", AskAgain, "Cancel", HideMessageBox);
    Click(0);
    // Click also sends the release while the new question is up. A count of 1 shows that neither
    // the press nor the release ran Record, the new first button's callback.
    EXPECT_EQ(gMessageBoxCalls, 1);
    EXPECT_TRUE(GetIsMessageBoxVisible()) << "the new question is not hidden by the press that asked it";
    EXPECT_STREQ(GetMessageBoxText(), "Run Proxy Need Test?");
    EXPECT_STREQ(GetMessageBoxCaption(0), "Run Proxy Need Test");
    EXPECT_EQ(GetMessageBoxCallback(0), &Record);

    // Button 1 is now the new message's Cancel. What kept the box open held for the one press, not
    // for later ones.
    Click(1);
    EXPECT_FALSE(GetIsMessageBoxVisible()) << "the new box's own buttons still close it";
}

TEST_F(MessageBoxTest, ShowingAgainReplacesTextCaptionsAndCallbacks)
{
    ShowMessageBox("First", "A", Record, "B", Record, "C", Record);
    ShowOkMessage("Second");
    EXPECT_EQ(box->field->GetNumEntries(), 1);
    EXPECT_STREQ(box->field->GetLineText(0), "Second");
    EXPECT_EQ(GetMessageBoxCallback(1), nullptr);
    EXPECT_STREQ(GetMessageBoxCaption(2), "");
    // Button 0 now holds the hide function, so the box closes without adding to the count.
    Click(0);
    EXPECT_EQ(gMessageBoxCalls, 0) << "the first message's callbacks are gone";
    EXPECT_FALSE(GetIsMessageBoxVisible());
}

TEST_F(MessageBoxTest, OnlyTheLeftButtonIsHeldAndAClickOutsideDoesNothing)
{
    ShowOkMessage("Notice");
    // The point lies inside the box, so it is the button that makes the handler refuse the press.
    EXPECT_FALSE(HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), 300, 290));
    EXPECT_FALSE(HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE), 300, 290));
    // The point (5, 5) is outside the box, yet the left press is taken, so it does not go on to
    // what lies behind the visible message.
    EXPECT_TRUE(HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 5, 5));
    EXPECT_TRUE(GetIsMessageBoxVisible());

    HideMessageBox();
    EXPECT_FALSE(HandleMessageBoxMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 300, 290))
        << "a hidden box takes nothing";
}

TEST(MessageBoxWithoutWindowsTest, ShowingAndHidingWithoutTheWindowsIsHarmless)
{
    // There is a state but no message box window, so the calls below find no widgets to fill, hide
    // or lay out.
    TestState state;
    ShowOkMessage("Nobody sees this");
    EXPECT_FALSE(GetIsMessageBoxVisible());
    EXPECT_STREQ(GetMessageBoxCaption(0), "");
    HideMessageBox();
    // Hiding and laying out have nothing to compare; the test passes if they return.
    LayoutMessageBox();
}

// The same on a real window, which a resize sets up anew.
class MessageBoxResizeTest : public MessageBoxTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        // The fixture's constructor has already built the box for 800 x 600 by now, and the first
        // resize in the test gives the root its new size.
        ASSERT_TRUE(OpenProjectedDrawTestWindow(520, 330)) << SDL_GetError();
    }
    void TearDown() override { CloseDrawTestWindow(); }
};

TEST_F(MessageBoxResizeTest, AWindowResizeRecentresAVisibleBoxOnly)
{
    ShowOkMessage("Notice");
    const ViewportClass* window = GetToolkitWindows().messageBox.window;
    ResizeWindow(1000, 700);
    // (1000 - 500) / 2 = 250 and (700 - 66) / 2 = 317.
    EXPECT_EQ(window->GetX(), 250);
    EXPECT_EQ(window->GetY(), 317);

    HideMessageBox();
    ResizeWindow(600, 500);
    EXPECT_EQ(window->GetX(), 250) << "a hidden box stays until it is shown again";
    ShowOkMessage("Again");
    // Showing lays the box out for the current size: (600 - 500) / 2 = 50 and (500 - 66) / 2 =
    // 217.
    EXPECT_EQ(window->GetX(), 50);
    EXPECT_EQ(window->GetY(), 217);
}

}  // namespace
