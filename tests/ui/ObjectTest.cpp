// Tests of the widget base: defaults, resize modes, screen positions and hit tests, text limits and
// helpers, forbidden characters, double clicks on the fake clock, skin states and colours, and the
// language list.
#include "ui/widgets/Object.h"
#include "core/LoopClock.h"
#include "ui/draw/Skin.h"

#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// Checks the widget base on plain local objects: a setter or an event changes the object, and the
// getters show what it stored or worked out. Parents appear only where screen positions are
// summed, and a small subclass shows that the text setters go through the virtual cut. The
// double-click tests and the colour test replace the global clock and the global skin by local
// ones and have to put them back before those go away. Several tests carry one object through a
// series of steps, so the order of the steps matters.
TEST(ObjectTest, FreshObjectHasItsDefaults)
{
    ObjectClass object;
    EXPECT_TRUE(object.IsVisible());
    EXPECT_TRUE(object.GetIsEnabled());
    EXPECT_FALSE(object.GetIsSelected());
    EXPECT_FALSE(object.GetIsOpen());
    EXPECT_FALSE(object.GetHasFocus());
    EXPECT_FALSE(object.GetIsMouseOver());
    EXPECT_EQ(object.GetObjectType(), 13);
    EXPECT_EQ(object.GetFontKind(), 1);
    // A maximum of -1 means no limit, which differs from 0, where no text fits at all.
    EXPECT_EQ(object.GetMaxTextLength(), -1);
    EXPECT_EQ(object.GetSelectedIndex(), -1);
    EXPECT_EQ(object.GetIdentifier(), -1);
    EXPECT_EQ(object.GetParent(), nullptr);
    EXPECT_FALSE(object.GetIsTopAnchored());
    EXPECT_FALSE(object.GetWidthFollows());
    EXPECT_FALSE(object.GetHeightFollows());
    EXPECT_TRUE(object.GetKeepsTopDistance());
    EXPECT_FALSE(object.GetIsTextSecret());
    // -1 stands for no press waiting for its partner; the double-click tests get it back once a
    // pair is complete.
    EXPECT_EQ(object.GetLastClickTime(), -1);
    EXPECT_EQ(object.GetOwnColor(10), ColorClass()) << "own colours start red";
}

TEST(ObjectTest, ResizeModesSetTheFollowFlagsAndTheBaseFollowsThem)
{
    // A mode changes some flags and leaves the others, so a row depends on those before it. Mode 2
    // sets the top anchor, 7 turns on both follow flags, and 3 clears the anchor but leaves the
    // two on. Later 5 turns the width off, and 6 turns it on again and the height off.
    struct Case
    {
        int mode;
        bool topAnchored;
        bool widthFollows;
        bool heightFollows;
    } steps[] = {
        // Applied in order to one object: each row is the state after its mode.
        {2, true, false, false}, {7, true, true, true},    {3, false, true, true}, {2, true, true, true},
        {8, true, true, true},   {0, true, true, true},    {5, true, false, true}, {6, true, true, false},
        {1, false, true, false}, {4, false, false, false},
    };
    // One object goes through the whole table; a fresh one for each row would give different
    // flags.
    ObjectClass object;
    for (const Case& c : steps) {
        object.SetResizeMode(c.mode);
        EXPECT_EQ(object.GetIsTopAnchored(), c.topAnchored) << "mode " << c.mode;
        EXPECT_EQ(object.GetWidthFollows(), c.widthFollows) << "mode " << c.mode;
        EXPECT_EQ(object.GetHeightFollows(), c.heightFollows) << "mode " << c.mode;
    }

    ObjectClass moved;
    moved.PlaceInParent(nullptr, 5, 40, 100, 30);
    moved.SetResizeMode(2);
    moved.SetResizeMode(6);
    // The parent grew by 10 and 20. The anchored object moves up by 20, from 40 to 60, and its
    // width grows by 10 to 110. The height stays, because mode 6 leaves it not following.
    moved.MoveByResizeMode(10, 20);
    EXPECT_EQ(moved.GetX(), 5);
    EXPECT_EQ(moved.GetY(), 60) << "keeps its distance from the top";
    EXPECT_EQ(moved.GetWidth(), 110);
    EXPECT_EQ(moved.GetHeight(), 30);

    ObjectClass still;
    still.PlaceInParent(nullptr, 5, 40, 100, 30);
    // Modes 1 and 4 leave the anchor and both follow flags off, so the same growth changes neither
    // place nor size.
    still.SetResizeMode(1);
    still.SetResizeMode(4);
    still.MoveByResizeMode(10, 20);
    EXPECT_EQ(still.GetY(), 40);
    EXPECT_EQ(still.GetWidth(), 100);
}

TEST(ObjectTest, ScreenPositionSumsTheAncestorsAndHitTestsIncludeTheEdges)
{
    ObjectClass window;
    ObjectClass panel;
    ObjectClass button;
    window.PlaceInParent(nullptr, 20, 7, 500, 400);
    panel.PlaceInParent(&window, 100, 30, 200, 100);
    button.PlaceInParent(&panel, 5, 3, 40, 10);

    // The sum runs over the whole chain: 20 + 100 + 5 = 125 across and 7 + 30 + 3 = 40 up. The
    // parent's position leaves out the last term.
    EXPECT_EQ(button.GetScreenX(), 125);
    EXPECT_EQ(button.GetScreenY(), 40);
    EXPECT_EQ(button.GetParentScreenX(), 120);
    EXPECT_EQ(button.GetParentScreenY(), 37);
    EXPECT_EQ(window.GetParentScreenX(), 0) << "no parent";
    // Right and top are in the parent's coordinates, not the screen's: 5 + 40 = 45 and 3 + 10 =
    // 13.
    EXPECT_EQ(button.GetRight(), 45);
    EXPECT_EQ(button.GetTop(), 13);

    EXPECT_TRUE(button.IsPointOver(125, 40));
    // Both far edges count as inside, so a width of 40 covers 41 columns, 125 to 165. The next
    // checks go one past an edge: 166 on the right, 124 on the left and 51 at the top.
    EXPECT_TRUE(button.IsPointOver(165, 50)) << "upper right corner is inside";
    EXPECT_FALSE(button.IsPointOver(166, 50));
    EXPECT_FALSE(button.IsPointOver(124, 45));
    EXPECT_FALSE(button.IsPointOver(130, 51));

    // The move is relative: the x of 5 in the panel becomes 0, which is 120 on the screen.
    button.MoveX(-5);
    EXPECT_EQ(button.GetScreenX(), 120);
}

// A text input cuts its text its own way; the base's setters must go through it.
class ShoutingInput : public ObjectClass
{
public:
    void TruncateText() override
    {
        // Counts the call and still lets the base cut the text, so the object behaves as usual.
        ++truncations;
        ObjectClass::TruncateText();
    }
    int truncations = 0;
};

TEST(ObjectTest, MaximumTextLengthCutsNowAndLater)
{
    ObjectClass object;
    object.SetText("hello");
    object.SetMaxTextLength(-1);
    EXPECT_STREQ(object.GetText(), "hello");
    // A new maximum cuts the stored text at once and does not wait for the next SetText.
    object.SetMaxTextLength(0);
    EXPECT_STREQ(object.GetText(), "");

    object.SetMaxTextLength(3);
    object.SetText("abcdef");
    EXPECT_STREQ(object.GetText(), "abc");
    object.SetText(std::string("uvwxyz"));
    EXPECT_STREQ(object.GetText(), "uvw");
    // The cast picks the C string form, since a bare nullptr would fit both overloads. A null text
    // is stored as an empty one.
    object.SetText(static_cast<const char*>(nullptr));
    EXPECT_STREQ(object.GetText(), "");

    object.SetMaxTextLength(-1);
    object.SetTextInt(-42);
    EXPECT_STREQ(object.GetText(), "-42");
    EXPECT_EQ(object.GetTextLength(), 3);

    // No maximum is set here, so the count also shows that the cut is called when there is nothing
    // to remove.
    ShoutingInput input;
    input.SetText("x");
    input.SetText(std::string("y"));
    EXPECT_EQ(input.truncations, 2) << "both SetText forms call the overridden truncation";
}

TEST(ObjectTest, TextHelpers)
{
    ObjectClass object;
    object.SetText("Tavvik");
    object.AppendText(" Table");
    // Appending null changes nothing, as the next check shows.
    object.AppendText(nullptr);
    EXPECT_STREQ(object.GetText(), "Tavvik Table");
    EXPECT_EQ(object.CompareText("Tavvik Table"), 0);
    EXPECT_LT(object.CompareText("Z"), 0);
    // Null can be compared and sorts before the text.
    EXPECT_GT(object.CompareText(nullptr), 0);
    std::string copy;
    object.CopyTextTo(copy);
    EXPECT_EQ(copy, "Tavvik Table");

    // Takes off " Table", which is 6 characters with its space. Asking for more than there are, as
    // with 50 below, empties the text.
    object.EraseLastCharacters(6);
    EXPECT_STREQ(object.GetText(), "Tavvik");
    object.EraseLastCharacters(0);
    EXPECT_STREQ(object.GetText(), "Tavvik");
    object.EraseLastCharacters(50);
    EXPECT_STREQ(object.GetText(), "");

    // The caller's old buffer is freed and replaced by an owned copy.
    object.SetText("copy me");
    // The buffer has to come from new[], because the call frees it. The address of the pointer is
    // passed so that the call can put the new buffer in its place.
    char* buffer = new char[2]{'x', '\0'};
    object.CopyTextToNewBuffer(&buffer);
    EXPECT_STREQ(buffer, "copy me");
    object.SetText("");
    // An empty text still gives a buffer of its own holding just the end mark, so the caller
    // deletes it in the same way.
    object.CopyTextToNewBuffer(&buffer);
    EXPECT_STREQ(buffer, "");
    delete[] buffer;

    // Blanks and a sign may come first, and reading stops at the first character that is no digit,
    // so "42abc" gives 42. Without digits the answer is 0. A number too big for an int stops at
    // its limit: 99999999999 becomes INT_MAX and does not wrap round.
    struct Case
    {
        const char* text;
        int value;
    } numbers[] = {
        {"42", 42},
        {"42abc", 42},
        {"  -7", -7},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const Case& c : numbers) {
        object.SetText(c.text);
        EXPECT_EQ(object.GetTextAsInt(), c.value) << '"' << c.text << '"';
    }

    object.SetText("12");
    EXPECT_TRUE(object.GetTextIsNumber());
    object.SetText("1.5");
    EXPECT_TRUE(object.GetTextIsDecimalNumber());
    EXPECT_FLOAT_EQ(object.GetTextAsFloat(), 1.5f);
    object.SetText("ab");
    EXPECT_FALSE(object.GetTextIsNumber());
    EXPECT_FALSE(object.GetTextIsDecimalNumber());

    // Measured in font kind 1 whatever the object's own font.
    object.SetText("Wide text");
    const int width = object.GetTextWidth();
    object.SetFontKind(7);
    EXPECT_EQ(object.GetTextWidth(), width);
    // Without this, the equal widths above would also pass if nothing had been measured.
    EXPECT_GT(width, 0);
}

TEST(ObjectTest, ForbiddenCharactersBecomeUnderscores)
{
    ObjectClass object;
    object.AddForbiddenCharacter(' ');
    object.AddForbiddenCharacter(':');
    // The space is added twice on purpose: "my deck:2" must still count 2 replacements, one for
    // the space and one for the colon.
    object.AddForbiddenCharacter(' ');
    EXPECT_TRUE(object.IsForbiddenCharacter(':'));
    EXPECT_FALSE(object.IsForbiddenCharacter('_'));

    object.SetText("my deck:2");
    EXPECT_EQ(object.ReplaceForbiddenCharacters(), 2);
    EXPECT_STREQ(object.GetText(), "my_deck_2");
    // The underscore is not forbidden itself, so a second run finds nothing to do.
    EXPECT_EQ(object.ReplaceForbiddenCharacters(), 0);

    // A text longer than its maximum (AppendText does not cut) shows whether SetText ran.
    object.ClearForbiddenCharacters();
    object.SetText("");
    // The order matters: the limit is set on an empty text and then passed by appending, which
    // leaves 6 characters under a maximum of 3.
    object.SetMaxTextLength(3);
    object.AppendText("abcdef");
    EXPECT_EQ(object.ReplaceForbiddenCharacters(), 0);
    EXPECT_STREQ(object.GetText(), "abcdef") << "an empty set leaves the text untouched";
    object.AddForbiddenCharacter('/');
    EXPECT_EQ(object.ReplaceForbiddenCharacters(), 0);
    // No character was replaced, yet the text became shorter: with a set present it goes through
    // SetText even when the count is 0.
    EXPECT_STREQ(object.GetText(), "abc") << "with a set the text is stored again, and cut";
}

// A plain global, because the double-click callback is a function without arguments; the fixture
// sets it back to 0.
int gDoubleClicks = 0;

void CountDoubleClick()
{
    ++gDoubleClicks;
}

SDL_MouseButtonEvent Button(Uint8 type, Uint8 button)
{
    // The event carries only type and button here; the position goes to CheckDoubleClick as
    // separate arguments.
    return MouseEvent(type, button);
}

class DoubleClickTest : public ::testing::Test
{
protected:
    DoubleClickTest()
    {
        gDoubleClicks = 0;
        SetLoopClock(&clock);  // starts at the beginning of a calendar second
        object.SetDoubleClickFunction(CountDoubleClick);
    }
    // The clock is a member and dies with the fixture, so the global pointer to it is taken away
    // first.
    ~DoubleClickTest() override { SetLoopClock(nullptr); }

    void Press(int x, int y) { object.CheckDoubleClick(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), x, y); }

    // The clock starts at 1000 ms, which is why the first recorded press time is 1000.
    FakeLoopClock clock{1000, 1700000000};
    ObjectClass object;
};

TEST_F(DoubleClickTest, TwoLeftPressesOnOnePixelWithinHalfASecond)
{
    Press(10, 20);
    EXPECT_EQ(gDoubleClicks, 0);
    EXPECT_EQ(object.GetLastClickTime(), 1000);
    // Exactly the limit still counts as a double click; the test below goes 1 ms further and gets
    // none.
    clock.Advance(ObjectClass::kDoubleClickMilliseconds);
    Press(10, 20);
    EXPECT_EQ(gDoubleClicks, 1);
    EXPECT_EQ(object.GetLastClickTime(), -1) << "the pair is used up";

    // No time has passed since the pair, so only the cleared press time keeps this press from
    // counting as a second double click.
    Press(10, 20);
    EXPECT_EQ(gDoubleClicks, 1) << "a third press starts a new pair";
    Press(10, 20);
    EXPECT_EQ(gDoubleClicks, 2);
}

TEST_F(DoubleClickTest, PairsAcrossAClockSecondCountAsPairsWithinOne)
{
    // 150 ms apart, starting at every 50 ms of a second: each is one double click.
    for (int start = 0; start < 1000; start += 50) {
        clock.Advance(1000);
        const int before = gDoubleClicks;
        // Sets where in the second the first press falls. Starting at 900, the second press comes
        // at 1050, in the next second; from 850 on, the pairs reach into the next second.
        clock.Advance(start);
        Press(40, 40);
        clock.Advance(150);
        Press(40, 40);
        EXPECT_EQ(gDoubleClicks, before + 1) << "starting " << start << " ms into a second";
        // Fills the round up to whole seconds: 1000 + start + 150 + (1850 - start) = 3000. The
        // next round thus starts at the beginning of a second again, and the pause is too long for
        // its first press to pair with the last one.
        clock.Advance(1000 - start - 150 + 1000);
    }
}

TEST_F(DoubleClickTest, OtherPixelTooSlowOtherButtonOrNoFunction)
{
    Press(10, 20);
    Press(11, 20);
    EXPECT_EQ(gDoubleClicks, 0);
    // The new press replaces the old one, so it could itself become the first of a pair.
    EXPECT_EQ(object.GetLastClickX(), 11) << "the press one pixel away is recorded instead";

    clock.Advance(1000);
    Press(30, 30);
    clock.Advance(ObjectClass::kDoubleClickMilliseconds + 1);
    Press(30, 30);
    EXPECT_EQ(gDoubleClicks, 0) << "too slow: the second press starts a new pair";
    // The clock stood at 2000 after the step of 1000, so the late press is stored with its own
    // time and not the first one's.
    EXPECT_EQ(object.GetLastClickTime(), 2000 + ObjectClass::kDoubleClickMilliseconds + 1);

    // Both events come at the same pixel and moment as the waiting press, so only the wrong button
    // or type can keep them from pairing.
    object.CheckDoubleClick(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), 30, 30);
    object.CheckDoubleClick(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 30, 30);
    EXPECT_EQ(gDoubleClicks, 0);
    // Pairs with the late press above, which shows that the two ignored events did not clear it
    // either.
    Press(30, 30);
    EXPECT_EQ(gDoubleClicks, 1) << "the right press and the release changed nothing";

    ObjectClass plain;
    plain.CheckDoubleClick(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 5, 5);
    EXPECT_EQ(plain.GetLastClickTime(), -1) << "without a function nothing is recorded";
}

TEST(ObjectTest, SkinStateRuleAndColoursFromSkinOrOwn)
{
    // Inactive wins over the other two flags. For an enabled object, selected and mouse-over
    // together have a state of their own, then each alone, and default is what is left.
    struct Case
    {
        bool enabled;
        bool over;
        bool selected;
        int state;
    } cases[] = {
        {false, true, true, kSkinInactive},  {true, true, true, kSkinSelectedMouseOver},
        {true, true, false, kSkinMouseOver}, {true, false, true, kSkinSelected},
        {true, false, false, kSkinDefault},
    };
    ObjectClass object;
    for (const Case& c : cases) {
        object.SetIsEnabled(c.enabled);
        object.SetIsMouseOver(c.over);
        object.SetIsSelected(c.selected);
        EXPECT_EQ(object.ChooseSkinState(), c.state);
        // The chosen state is also stored, and the colour getters below are checked against it.
        EXPECT_EQ(object.GetSkinState(), c.state);
    }

    SkinClass skin;
    skin.SetDefaultColors();
    // The skin is a local object, so the former pointer is kept and put back at the end; otherwise
    // the global would point at a dead skin.
    SkinClass* previous = gSkin;
    gSkin = &skin;
    object.SetObjectType(kObjectTypeButton);
    object.SetIsMouseOver(true);
    // The loop ended with the default state stored, so the state is worked out again after the
    // mouse-over flag changed.
    object.ChooseSkinState();
    EXPECT_EQ(object.GetBodyColor(), *skin.GetColor(kSkinButton, kSkinMouseOver, kSkinBody));
    EXPECT_EQ(object.GetBorderColor(), *skin.GetColor(kSkinButton, kSkinMouseOver, kSkinBorder));
    EXPECT_EQ(object.GetSkinColor(kSkinText), *skin.GetColor(kSkinButton, kSkinMouseOver, kSkinText));

    object.SetObjectType(kObjectTypeLabel);
    EXPECT_EQ(object.GetBodyColor(), *skin.GetColor(kSkinGeneral, kSkinMouseOver, kSkinBody))
        << "a type without a skin element reads GENERAL";

    ColorClass own;
    own.SetRGB(0.0f, 1.0f, 0.0f);
    // Slot 0 is the body colour. The border reads another slot, which still holds the starting red
    // that is checked below.
    object.SetOwnColor(0, own);
    object.SetOwnColor(11, ColorClass());  // out of range: ignored
    // Until this switch is on, the own colours are stored but the skin's are used.
    object.SetUsesOwnColors(true);
    EXPECT_EQ(object.GetBodyColor(), own);
    EXPECT_EQ(object.GetBorderColor(), ColorClass());
    gSkin = previous;
}

TEST(ObjectTest, TooltipNeedsHelpTextAndTheMouse)
{
    ObjectClass object;
    object.SetIsMouseOver(true);
    // The mouse is over the object, but it has no help text yet, so there is nothing to show; both
    // are needed.
    EXPECT_FALSE(object.HasHelpTextAndMouseOver());
    object.SetName("Shuffles the deck");
    EXPECT_TRUE(object.HasHelpTextAndMouseOver());
    object.ClearMouseOver();
    EXPECT_FALSE(object.HasHelpTextAndMouseOver());
}

TEST(ObjectTest, LanguageListTakesEachTextOnceAndNeverASecret)
{
    ObjectClass play;
    ObjectClass playAgain;
    ObjectClass empty;
    ObjectClass password;
    ObjectClass quit;
    play.SetText("Play");
    playAgain.SetText("PLAY");
    password.SetText("hunter2");
    // The flag has to be set before the object is asked to add its text, since a text once in the
    // list stays there.
    password.SetIsTextSecret(true);
    quit.SetText("Quit");

    std::string list;
    // Of six calls two add something. "PLAY" counts as the same text as "Play", the empty text and
    // the secret one are left out, and the second call for play finds its own entry.
    for (const ObjectClass* object : {&play, &playAgain, &empty, &password, &quit, &play})
        object->AppendTextToList(list);
    EXPECT_EQ(list, "\nPlay\t\nQuit\t");

    // An entry is the whole text between its line feed and tab, not a piece of a longer one.
    ObjectClass lay;
    // "lay" is part of "Play", but the list has "P" and not a line feed in front of it, so the
    // search finds no entry and adds one.
    lay.SetText("lay");
    lay.AppendTextToList(list);
    EXPECT_EQ(list, "\nPlay\t\nQuit\t\nlay\t");
}

}  // namespace
