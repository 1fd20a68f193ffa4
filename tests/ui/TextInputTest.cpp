// Tests of the text input with SDL events handed to the widgets: typing and its length limit,
// selection, the clipboard, filters, Tab order, recall, mouse presses and drags and password
// fields.
#include "ui/widgets/TextInput.h"

#include "core/FontKinds.h"
#include "core/KeyNames.h"
#include "core/Random.h"
#include "ui/LanguageText.h"
#include "ui/widgets/MessageBox.h"
#include "ui/TextInputTestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives text inputs with the mouse and key helpers of TextWidgetTest and checks their text,
// caret, selection, focus and drawing afterwards. SetUp puts one input into the root viewport, and
// tests that need a neighbour add it with AddInput. The callbacks of these inputs count into
// file-level counters shared by every input of a test, so a count is a sum over the fields. A test
// gives a field the focus with a click before it sends keys. The last test needs neither window
// nor events and calls the editing methods directly.
int gEnterCalls = 0;
int gKeyCalls = 0;
int gClearCalls = 0;

class TextInputTest : public TextWidgetTest
{
protected:
    void SetUp() override
    {
        TextWidgetTest::SetUp();
        // GTEST_SKIP in the base SetUp leaves just that function, so without this check the fields
        // would be built although no window was opened.
        if (IsSkipped())
            return;
        // The counters outlive the fixture object, so they start again from zero for each test.
        gEnterCalls = gKeyCalls = gClearCalls = 0;
        field = AddInput(20, 200);
    }

    TextInputClass* AddInput(int x, int y)
    {
        auto* input = Add(new TextInputClass(), x, y, 300, 16);
        input->SetEnterFunction([] { ++gEnterCalls; });
        input->SetKeyFunction([] { ++gKeyCalls; });
        input->SetClearFunction([] { ++gClearCalls; });
        return input;
    }

    // Clicks into input so that it takes the focus.
    void Focus(TextInputClass* input) { Click(input->GetX() + input->GetWidth() - 5, input->GetY() + 8); }

    // The input at y 200 that tests start with; it stays null when the test is skipped.
    TextInputClass* field = nullptr;
};

TEST_F(TextInputTest, TypingStopsOneShortOfTheMaximum)
{
    Focus(field);
    ASSERT_TRUE(field->GetHasFocus());
    Type("hello world");
    EXPECT_STREQ(field->GetText(), "hello world");
    EXPECT_EQ(field->GetCaret(), 11);
    // The key function runs once for each typed character, the space included: 11 characters, 11
    // calls.
    EXPECT_EQ(gKeyCalls, 11);

    field->SetMaxTextLength(500);
    field->SetText(std::string(497, 'a'));
    // The typed letters belong behind the 497 that are there, so the caret is put at the end
    // first.
    field->MoveCaretToEnd();
    Type("bcd");
    EXPECT_EQ(field->GetTextLength(), 499);
    // The letters a fill indexes 0 to 496, b lands at 497 and c at 498. That makes 499 characters,
    // one short of 500, so d is dropped.
    EXPECT_EQ(std::string(field->GetText()).substr(495), "aabc");
    Key(SDLK_e, KMOD_LSHIFT);
    EXPECT_EQ(field->GetTextLength(), 499) << "a shifted key stops there too";

    // No maximum is set here, so the 64 is the default one. SetText fills it completely, while
    // typing into a field stops one character earlier.
    TextInputClass fresh;
    fresh.SetText(std::string(70, 'x'));
    EXPECT_EQ(fresh.GetTextLength(), 64) << "a text the program sets may hold the maximum";
}

TEST_F(TextInputTest, EditingKeysAndShiftedCharacters)
{
    Focus(field);
    Type("abcd");
    // Left moves the caret from 4 to 3, so Backspace takes the c before it and Delete the d behind
    // it.
    Key(SDLK_LEFT);
    Key(SDLK_BACKSPACE);
    EXPECT_STREQ(field->GetText(), "abd");
    Key(SDLK_DELETE);
    EXPECT_STREQ(field->GetText(), "ab");
    // The caret stands at 2 behind "ab", and the next character still lands there after Home. Up
    // is the key these tests use to reach the start.
    Key(SDLK_HOME);
    // MakeKeyEvent puts the plain key code into unicode whatever the modifiers are, so the
    // exclamation mark has to come from the input's own handling of Caps Lock.
    Key(SDLK_1, KMOD_CAPS);
    EXPECT_STREQ(field->GetText(), "ab!") << "Caps Lock shifts digits too";
    Key(SDLK_a, KMOD_LSHIFT);
    // Keypad symbols lie above 127 and carry no unicode in these events, so the input has to find
    // their characters from the key symbol.
    Key(SDLK_KP7);
    Key(SDLK_KP_PLUS);
    EXPECT_STREQ(field->GetText(), "ab!A7+");
    Key(SDLK_BACKQUOTE);
    Key(SDLK_BACKSLASH);
    EXPECT_STREQ(field->GetText(), "ab!A7+") << "the card-view keys type nothing unshifted";
    Key(SDLK_BACKQUOTE, KMOD_RSHIFT);
    EXPECT_STREQ(field->GetText(), "ab!A7+~");

    // The filter looks at the character after Shift is applied: the bar is listed, not the
    // backslash, and Shift with the backslash key still becomes an underscore.
    field->AddForbiddenCharacter('|');
    field->AddForbiddenCharacter('x');
    Type("x");
    EXPECT_STREQ(field->GetText(), "ab!A7+~_");
    Key(SDLK_BACKSLASH, KMOD_LSHIFT);
    EXPECT_STREQ(field->GetText(), "ab!A7+~__") << "a forbidden character becomes an underscore";
}

TEST_F(TextInputTest, ShiftArrowsSelectAndTypingReplacesTheSelection)
{
    Focus(field);
    Type("abcd");
    // Each Shift+Left extends the selection by one character from the caret at 4, so two of them
    // cover indexes 2 and 3, "cd".
    Key(SDLK_LEFT, KMOD_LSHIFT);
    Key(SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_EQ(field->GetSelectedText(), "cd");
    Type("x");
    EXPECT_STREQ(field->GetText(), "abx");
    EXPECT_FALSE(field->HasSelection());

    Key(SDLK_LEFT, KMOD_LSHIFT);
    Key(SDLK_RIGHT);
    EXPECT_FALSE(field->HasSelection()) << "an arrow without Shift drops the selection";
    EXPECT_EQ(field->GetCaret(), 3);
    // Up and Down go to the two ends of the single line, here 0 and 3.
    Key(SDLK_UP);
    EXPECT_EQ(field->GetCaret(), 0);
    Key(SDLK_DOWN);
    EXPECT_EQ(field->GetCaret(), 3);
}

// The fixture names the clipboard selection after the process id, so test programs running side by
// side do not overwrite each other's copied text.
TEST_F(TextInputTest, ClipboardCopyCutAndPaste)
{
    TextInputClass* other = AddInput(20, 100);
    Focus(field);
    Type("copy me");
    Key(SDLK_a, KMOD_LCTRL);
    Key(SDLK_c, KMOD_LCTRL);
    Focus(other);
    ASSERT_FALSE(field->GetHasFocus());
    // The x puts the caret at 1, which shows that the paste goes in at the caret and keeps the
    // text before it.
    Type("x");
    Key(SDLK_v, KMOD_RCTRL);
    EXPECT_STREQ(other->GetText(), "xcopy me");

    Key(SDLK_LEFT, KMOD_LSHIFT);
    Key(SDLK_LEFT, KMOD_LSHIFT);
    Key(SDLK_x, KMOD_LCTRL);
    EXPECT_STREQ(other->GetText(), "xcopy ");
    // Up moves the caret to 0, so the "me" just cut goes in front of "xcopy ".
    Key(SDLK_HOME);
    Key(SDLK_UP);
    Key(SDLK_v, KMOD_LCTRL);
    EXPECT_STREQ(other->GetText(), "mexcopy ");

    // A field that is not editable copies but never changes.
    other->SetIsEditable(false);
    Key(SDLK_a, KMOD_LCTRL);
    Key(SDLK_x, KMOD_LCTRL);
    Key(SDLK_v, KMOD_LCTRL);
    Type("zz");
    EXPECT_STREQ(other->GetText(), "mexcopy ");
    std::string pasted;
    // The clipboard held "me" until now, so finding the whole text shows that the locked field did
    // copy.
    ASSERT_TRUE(PlatformGetClipboardText(pasted, 100));
    EXPECT_EQ(pasted, "mexcopy ");
}

TEST_F(TextInputTest, PasswordFieldsAreMaskedUncopyableAndLeftOutOfTheLanguageList)
{
    // A known text goes into the clipboard first; finding it unchanged later shows that neither
    // copy nor cut of the password wrote there.
    ASSERT_TRUE(CopyTextToClipboard("before"));
    field->SetIsTextSecret(true);
    Focus(field);
    Type("secret");
    EXPECT_EQ(field->GetShownText(), "******");
    Key(SDLK_a, KMOD_LCTRL);
    Key(SDLK_c, KMOD_LCTRL);
    Key(SDLK_x, KMOD_LCTRL);
    EXPECT_STREQ(field->GetText(), "secret") << "a password cannot be cut";
    std::string clipboard;
    ASSERT_TRUE(PlatformGetClipboardText(clipboard, 100));
    EXPECT_EQ(clipboard, "before");

    // An ordinary field proves that the collection finds texts at all; otherwise an empty list
    // would pass the check for the password.
    TextInputClass* name = AddInput(20, 100);
    name->SetText("Player name");
    const std::string texts = CollectLanguageTexts(root);
    EXPECT_NE(texts.find("Player name"), std::string::npos);
    EXPECT_EQ(texts.find("secret"), std::string::npos);

    // Drawn: the stars' pixels, not the letters'.
    const auto textPixels = [&](TextInputClass* input) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The password field has the focus and the other does not, so it is cleared to draw both
        // in the same state.
        input->ClearFocus();
        input->Draw();
        const ColorClass color = input->GetOwnColor(2);
        // The rectangle leaves out 2 pixels at each side and 1 at top and bottom, and counts
        // pixels close to the field's own colour 2.
        return CountBackPixels(
            input->GetX() + 2, input->GetY() + 1, input->GetWidth() - 4, input->GetHeight() - 2,
            [&](const Rgb8& p) { return IsNearF(p, color.GetRed(), color.GetGreen(), color.GetBlue(), 10); });
    };
    // Both fields have the same size, so their pixel counts compare although they stand at
    // different heights.
    const int masked = textPixels(field);
    name->SetText("******");
    const int stars = textPixels(name);
    name->SetText("secret");
    const int letters = textPixels(name);
    EXPECT_EQ(masked, stars);
    EXPECT_NE(masked, letters);
}

TEST_F(TextInputTest, NumericAndAlphanumericFiltersForKeysAndPastes)
{
    field->SetIsNumeric(true);
    Focus(field);
    Type("a1");
    Key(SDLK_1, KMOD_LSHIFT);
    Type("-.");
    Key(SDLK_KP5);
    Key(SDLK_KP_MINUS);
    // The filter judges single characters, not the number as a whole: the a and the exclamation
    // mark go, yet two minus signs and a leading point stay.
    EXPECT_STREQ(field->GetText(), "1-.5-");
    field->SetText("");
    field->SetCaret(0);
    ASSERT_TRUE(CopyTextToClipboard("12 ab-3"));
    Key(SDLK_v, KMOD_LCTRL);
    // A paste is filtered rather than refused: the space, a and b drop out of "12 ab-3" and the
    // rest goes in.
    EXPECT_STREQ(field->GetText(), "12-3");

    TextInputClass* name = AddInput(20, 100);
    name->SetIsAlphanumeric(true);
    Focus(name);
    Type("ab-1 .");
    Key(SDLK_KP3);
    EXPECT_STREQ(name->GetText(), "ab13");
    ASSERT_TRUE(CopyTextToClipboard("x y_z!"));
    Key(SDLK_v, KMOD_LCTRL);
    // The underscore passes the alphanumeric filter, while the space and the exclamation mark are
    // dropped.
    EXPECT_STREQ(name->GetText(), "ab13xy_z");
}

TEST_F(TextInputTest, TheModifierKeysTypeNothing)
{
    Focus(field);
    Type("abc");
    // As SDL reports them: a modifier's own press does not carry its modifier bit.
    for (SDLKey key : {SDLK_LCTRL, SDLK_RCTRL, SDLK_LMETA, SDLK_RMETA, SDLK_LSUPER, SDLK_RSUPER, SDLK_MODE,
                       SDLK_COMPOSE, SDLK_LSHIFT, SDLK_RALT})
        Key(key);
    EXPECT_STREQ(field->GetText(), "abc");
    // The count stays at the three letters, so the modifier presses do not run the key function
    // either.
    EXPECT_EQ(gKeyCalls, 3);
}

TEST_F(TextInputTest, TabMovesTheFocusOnceAlongTheOrder)
{
    TextInputClass* second = AddInput(20, 150);
    TextInputClass* third = AddInput(20, 100);
    field->SetNextInput(second);
    second->SetNextInput(third);
    second->SetPreviousInput(field);
    third->SetPreviousInput(second);
    second->SetText("two");
    // Tab applies just this first field, so the enter count rises when the focus leaves it and
    // stays at 1 when it leaves the second.
    field->SetTabApplies(true);

    Focus(field);
    Key(SDLK_TAB);
    EXPECT_FALSE(field->GetHasFocus());
    EXPECT_TRUE(second->GetHasFocus());
    EXPECT_FALSE(third->GetHasFocus()) << "one Tab press moves the focus once";
    EXPECT_EQ(second->GetSelectedText(), "two");
    EXPECT_EQ(gEnterCalls, 1) << "Tab applies the field it leaves";

    Key(SDLK_TAB);
    EXPECT_TRUE(third->GetHasFocus());
    EXPECT_EQ(gEnterCalls, 1);
    Key(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_TRUE(second->GetHasFocus());
    EXPECT_FALSE(third->GetHasFocus());
    // The second field has neighbours both ways, so it is Alt that keeps the focus here and not
    // the end of the order.
    Key(SDLK_TAB, KMOD_LALT);
    EXPECT_TRUE(second->GetHasFocus());
}

// The fields a focus function watches, its calls and how many of them held the focus then.
TextInputClass* gWatched[2] = {};
int gFocusCalls = 0;
// A running sum over the calls, not the value of the latest one.
int gFocusedAtCall = 0;
void RecordFocusCall()
{
    ++gFocusCalls;
    for (const TextInputClass* input : gWatched)
        gFocusedAtCall += input->GetHasFocus() ? 1 : 0;
}

TEST_F(TextInputTest, TheFocusFunctionRunsBeforeAPressOrTabGivesAFieldTheKeyboard)
{
    TextInputClass* second = AddInput(20, 150);
    field->SetNextInput(second);
    // Both entries are set before the function is installed, since RecordFocusCall reads them
    // without a null check.
    gWatched[0] = field;
    gWatched[1] = second;
    gFocusCalls = gFocusedAtCall = 0;
    field->SetFocusFunction(RecordFocusCall);
    second->SetFocusFunction(RecordFocusCall);

    Focus(field);
    EXPECT_EQ(gFocusCalls, 1);
    EXPECT_EQ(gFocusedAtCall, 0) << "the press runs it before the field takes the keyboard";
    EXPECT_TRUE(field->GetHasFocus());
    Key(SDLK_TAB);
    // The field left runs it before the next one has the keyboard; the next one, which sees the
    // same press, runs it again.
    EXPECT_EQ(gFocusCalls, 3);
    EXPECT_EQ(gFocusedAtCall, 1);
    EXPECT_TRUE(second->GetHasFocus());

    field->SetFocusFunction(nullptr);
    Focus(field);
    EXPECT_TRUE(field->GetHasFocus()) << "a field without one takes the focus all the same";
    // The second field still has its focus function, so the unchanged count also shows that losing
    // the focus to a press does not run it.
    EXPECT_EQ(gFocusCalls, 3);
}

TEST_F(TextInputTest, EnterKeepsTheLineForAltUpAndAltDownClears)
{
    Focus(field);
    Type("/roll");
    Key(SDLK_RETURN);
    EXPECT_EQ(gEnterCalls, 1);
    EXPECT_STREQ(field->GetLastEnteredText(), "/roll");
    // Enter leaves the text in place, so the test empties the field itself to make the recall
    // visible.
    field->SetText("");
    field->SetCaret(0);
    Key(SDLK_UP, KMOD_LALT);
    EXPECT_STREQ(field->GetText(), "/roll");
    EXPECT_EQ(field->GetCaret(), 5);
    Key(SDLK_DOWN, KMOD_RALT);
    EXPECT_STREQ(field->GetText(), "");
    EXPECT_EQ(field->GetCaret(), 0);
}

TEST_F(TextInputTest, MousePlacesTheCaretSelectsByDragAndRightClickClears)
{
    field->SetText("abcdef");
    const int x0 = field->GetX();
    const int y = field->GetY() + 8;
    // One pixel past the width of "abc" is nearest to the gap behind the c, which is caret
    // position 3.
    Click(x0 + GetTextWidth("abc") + 1, y);
    ASSERT_TRUE(field->GetHasFocus());
    EXPECT_EQ(field->GetCaret(), 3);

    MovePointer(x0 + GetTextWidth("a") + 1, y);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    // DragTo also stores the pointer position, so the release below happens where the drag ended.
    // The selection runs from caret 1 to caret 4.
    DragTo(x0 + GetTextWidth("abcd") + 1, y);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_EQ(field->GetSelectedText(), "bcd");

    Click(x0 + 5, y, SDL_BUTTON_RIGHT);
    EXPECT_STREQ(field->GetText(), "");
    EXPECT_EQ(gClearCalls, 1);
    EXPECT_TRUE(field->GetHasFocus());
    Click(x0 + 5, y, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(field->GetHasFocus()) << "a right click on the empty field lets the focus go";
    EXPECT_EQ(gClearCalls, 2);

    Focus(field);
    Click(200, 20);
    EXPECT_FALSE(field->GetHasFocus()) << "the first press outside drops the focus";
    // The focus comes back without a press inside the field, so the next click is the second one
    // outside in a row.
    field->SetHasFocus(true);
    Click(200, 20);
    EXPECT_TRUE(field->GetHasFocus()) << "later presses outside leave it";
}

TEST(TextInputEditTest, InsertLimitsSuffixesAndNumbers)
{
    TextInputClass field;
    field.SetMaxTextLength(6);
    field.SetText("abcdef");
    EXPECT_EQ(field.GetTextLength(), 6);
    field.SetCaret(3);
    // The insertion gives "abcXYZdef", which is then cut to 5 characters: the old tail is lost
    // along with the Z.
    field.InsertText("XYZ");
    EXPECT_STREQ(field.GetText(), "abcXY") << "an insertion is cut one short of the maximum";
    EXPECT_EQ(field.GetCaret(), 5);

    // The selection runs from 1 up to but not including 3, so "bc" leaves "abcXY" and the caret
    // ends at 1.
    field.SetSelection(1, 3);
    field.InsertText("");
    EXPECT_STREQ(field.GetText(), "aXY");
    EXPECT_EQ(field.GetCaret(), 1);

    field.SetMaxTextLength(-1);
    field.SetText("deck.DEK");
    field.RemoveFileSuffix();
    EXPECT_STREQ(field.GetText(), "deck");
    field.SetText("a+1.5-x");
    field.KeepNumberCharacters();
    EXPECT_STREQ(field.GetText(), "+1.5-");

    field.SetIsEditable(false);
    field.InsertText("no");
    EXPECT_STREQ(field.GetText(), "+1.5-");
    // The lock stops InsertText but not SetText: the caret at 6 below fits "fit me", as the old
    // text had 5 characters.
    field.SetText("fit me");
    field.FitWidthToText();
    EXPECT_EQ(field.GetWidth(), GetTextWidth("fit me") + 5);
    EXPECT_EQ(field.GetCaret(), 6);
}

}  // namespace
