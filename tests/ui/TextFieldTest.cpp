// Tests of the log field: its line list and limit, scrolling, wrapping and saving, and, in a real
// window with events through the pump, drawing (card names, links, time stamps), hover, presses
// and the wheel.
#include "ui/widgets/TextField.h"

#include "core/CoreHooks.h"
#include "core/DateText.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "ui/DrawTestWindow.h"
#include "ui/TextInputTestWindow.h"
#include "ui/WidgetTestHooks.h"

#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Fields read the state's font and time-stamp settings.
using TextFieldTest = StateInFolderTest;

// The field is filled to its limit of 1000, then given one line more. The 1001st line pushes out
// "0", so index 0 reads "1" and the newest line stays at index 999.
TEST_F(TextFieldTest, LineLimitDropsTheOldestAndAViewAtTheEndFollowsIt)
{
    TextFieldClass field;
    field.SetMaxNumEntries(TextFieldClass::kLogLineLimit);
    // The page size follows from the height. Taking 2 pixels off a whole number of rows still
    // gives that many rows, and the numbers below rest on it, hence the assert.
    field.SetHeight(10 * field.GetLineHeight() - 2);  // a page of 10 lines
    ASSERT_EQ(field.GetPageSize(), 10);
    for (int i = 0; i < 1000; ++i)
        field.AddLine(std::to_string(i).c_str());
    // 1000 lines less a page of 10 put the last page's first line at 990.
    EXPECT_EQ(field.GetFirstVisibleLine(), 990) << "the view kept showing the newest line";

    // The line takes its own time stamp, so the clock is read on both sides of the call and the
    // stamp must lie between the two readings.
    const int before = SecondsSinceMidnight();
    field.AddLineWithCard("newest", 2, 5, 1);
    const int after = SecondsSinceMidnight();
    ASSERT_EQ(field.GetNumEntries(), 1000);
    EXPECT_STREQ(field.GetLineText(0), "1");
    EXPECT_STREQ(field.GetLineText(999), "newest");
    EXPECT_EQ(field.GetLinePlayerId(999), 2);
    EXPECT_EQ(field.GetLineCardId(999), 5);
    EXPECT_EQ(field.GetLineCardNameBegin(999), 1);
    const int stamp = field.GetLineTime(999);
    // The clock restarts at 0 at midnight, so before can be 86399 and after 0. A right stamp is
    // then at or above the first or at or below the second, and the usual range test would fail.
    if (before <= after)
        EXPECT_TRUE(stamp >= before && stamp <= after) << stamp << " taken between " << before << " and " << after;
    else  // midnight passed in between
        EXPECT_TRUE(stamp >= before || stamp <= after) << stamp;
}

TEST_F(TextFieldTest, ViewScrolledUpStaysWhereItIs)
{
    TextFieldClass field;
    field.SetHeight(3 * field.GetLineHeight() - 2);
    for (int i = 0; i < 5; ++i)
        field.AddLine("line");
    field.SetFirstVisibleLine(0);
    field.AddLine("more");
    EXPECT_EQ(field.GetFirstVisibleLine(), 0);
}

// Only the game and server logs take the user's log font; a log at its end stays there when that
// font grows, until the user scrolls up, and from the end again when scrolled back down.
TEST_F(TextFieldTest, ALogAtItsEndFollowsItThroughAFontChangeUntilScrolledUp)
{
    TextFieldClass log;
    log.SetUsesLogFont(true);
    TextFieldClass box;
    gState->SetTextFieldFont(1);
    // The font is set before the height because the line height depends on it. The page is then 6
    // rows, and 20 lines put the end at 14.
    log.SetHeight(6 * log.GetLineHeight() - 2);
    for (int i = 0; i < 20; ++i)
        log.AddLine(std::to_string(i).c_str());
    ASSERT_EQ(log.GetFirstVisibleLine(), 14);

    // The height stays, so the larger font leaves fewer rows. The second field did not ask for the
    // log font and keeps kind 1.
    gState->SetTextFieldFont(3);
    EXPECT_EQ(box.GetFontKind(), 1) << "another box keeps its font";
    const int page = log.GetPageSize();
    ASSERT_LT(page, 6);
    log.AddLine("20");
    EXPECT_EQ(log.GetFirstVisibleLine(), 21 - page) << "the newest line shows in the larger font";

    log.Scroll(kScrollRowUp, 0);
    log.AddLine("21");
    EXPECT_EQ(log.GetFirstVisibleLine(), 20 - page) << "a log scrolled up stays where it is";
    // With 22 lines the end is at 22 - page, two rows below 20 - page. Reaching it by scrolling
    // makes the view follow again, so the 23rd line moves it to 23 - page.
    log.Scroll(kScrollRowDown, 0);
    log.Scroll(kScrollRowDown, 0);
    log.AddLine("22");
    EXPECT_EQ(log.GetFirstVisibleLine(), 23 - page);
}

// A refused insert returns -1. Otherwise the result is not simply the index passed in: the second
// insert at 0 returns 1. At the limit of 2, an insert between the lines is refused instead of
// dropping one.
TEST_F(TextFieldTest, InsertingAndInvalidIndexes)
{
    TextFieldClass field;
    field.SetMaxNumEntries(2);
    TextFieldEntryClass entry;
    entry.SetData("b");
    EXPECT_EQ(field.InsertLine(1, entry), -1) << "past the end";
    EXPECT_EQ(field.InsertLine(0, entry), 0);
    entry.SetData("a");
    EXPECT_EQ(field.InsertLine(0, entry), 1);
    entry.SetData("middle");
    EXPECT_EQ(field.InsertLine(1, entry), -1) << "inside a full field";
    EXPECT_STREQ(field.GetLineText(0), "a");

    // The field holds indexes 0 and 1, so 2 and -1 lie just outside. Each getter has its own
    // answer for that: null for the text, 0 for the length and -1 for the others.
    EXPECT_EQ(field.GetLineText(2), nullptr);
    EXPECT_EQ(field.GetLineLength(-1), 0);
    EXPECT_EQ(field.GetLinePlayerId(2), -1);
    EXPECT_EQ(field.GetLineCardId(2), -1);
    EXPECT_EQ(field.GetLineTime(2), -1);
    EXPECT_EQ(field.GetLineCardNameBegin(2), -1);

    field.SetFirstVisibleLine(1);
    field.Clear();
    EXPECT_EQ(field.GetNumEntries(), 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 1) << "clearing keeps the first visible line";
}

// These counters outlast a single test, so whoever counts with them sets them to 0 first.
int gScrollCallbacks = 0;
int gClickCallbacks = 0;

// A field of lines "0" to "count - 1" whose page shows pageLines lines.
void FillField(TextFieldClass& field, int count, int pageLines)
{
    field.SetHeight(pageLines * field.GetLineHeight() - 2);
    for (int i = 0; i < count; ++i)
        field.AddLine(std::to_string(i).c_str());
}

TEST_F(TextFieldTest, ScrollKindsMoveTheFirstLineAndTheSelection)
{
    TextFieldClass field;
    FillField(field, 20, 5);
    ASSERT_EQ(field.GetPageSize(), 5);

    // The setter accepts 20, beyond the last page's start at 15. The redraw flag is cleared after
    // it, so that a set flag could come only from the scroll.
    field.SetFirstVisibleLine(20);
    ClearNeedsRedraw();
    field.Scroll(kScrollRowDown, 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 20);
    EXPECT_FALSE(GetNeedsRedraw()) << "a line down at the end does nothing at all";

    // A page down from 16 would reach 21, and it is held at 20 - 5 = 15. The page up then goes
    // from 15 to 10.
    field.SetFirstVisibleLine(16);
    field.Scroll(kScrollPageDown, 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 15) << "a page down past the end lands on the last page";
    field.Scroll(kScrollPageUp, 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 10);
    field.Scroll(kScrollTop, 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 0);
    field.Scroll(kScrollBottom, 0);
    EXPECT_EQ(field.GetFirstVisibleLine(), 15);

    // The selected line is counted from the first visible line and leaves with the page.
    field.SetFirstVisibleLine(5);
    field.SetSelectedIndex(3);
    field.Scroll(kScrollRowUp, 0);
    EXPECT_EQ(field.GetSelectedIndex(), 4);
    field.Scroll(kScrollRowUp, 0);
    EXPECT_EQ(field.GetSelectedIndex(), -1) << "pushed below the page";

    // The callback is set when the first line is 3. Going to 8 calls it once, 8 again changes
    // nothing, and -4 is held at 0, which is a second change.
    gScrollCallbacks = 0;
    field.SetPositionCallback([] { ++gScrollCallbacks; });
    field.Scroll(kScrollSet, 8);
    EXPECT_EQ(field.GetFirstVisibleLine(), 8);
    field.Scroll(kScrollSet, 8);
    field.Scroll(kScrollSet, -4);
    EXPECT_EQ(field.GetFirstVisibleLine(), 0);
    EXPECT_EQ(gScrollCallbacks, 2) << "setting the same position again calls nothing";
}

TEST_F(TextFieldTest, SetTextWrapsAtBlanksAndAlwaysMovesOn)
{
    TextFieldClass field;
    field.SetWidth(60);
    field.SetText("");
    EXPECT_EQ(field.GetNumEntries(), 0);
    // Text made of blanks gives one empty line, whereas empty text gives no line at all.
    field.SetText("   ");
    ASSERT_EQ(field.GetNumEntries(), 1);
    EXPECT_STREQ(field.GetLineText(0), "");

    field.SetText("one two three four five six");
    ASSERT_GE(field.GetNumEntries(), 2);
    // Joining the lines with one blank each must give back the whole text, which shows that
    // wrapping loses no word and drops just the blank at each break.
    std::string joined;
    for (int i = 0; i < field.GetNumEntries(); ++i) {
        const std::string line = field.GetLineText(i);
        // A line may use 58 of the field's 60 pixels.
        EXPECT_LE(GetTextWidthInFont(1, line), 58) << line;
        EXPECT_NE(line.front(), ' ');
        joined += (i > 0 ? " " : "") + line;
    }
    EXPECT_EQ(joined, "one two three four five six");

    field.SetText("abcdefghijklmnopqrstuvwxyz");
    EXPECT_GE(field.GetNumEntries(), 2) << "a word wider than the field is cut at the width";

    // Narrower than one character: one character a line instead of an endless loop.
    field.SetWidth(1);
    field.SetText("abc");
    EXPECT_EQ(field.GetNumEntries(), 3);
    // The line limit holds for wrapped text too: "abcdef" would take six lines at this width but
    // stops at two.
    field.SetMaxNumEntries(2);
    field.SetText("abcdef");
    EXPECT_EQ(field.GetNumEntries(), 2);
}

TEST_F(TextFieldTest, CardNameAndLinkPositionsStayInsideTheText)
{
    WidgetTestHooks hooks;
    TextFieldClass field;
    // The last argument is where the card's name goes into the text. Position 6 is just before the
    // full stop, 99 is pulled back to the end and -5 up to the start.
    field.AddLineWithCard("Alice .", -1, -3, 6);
    field.AddLineWithCard("short", -1, -3, 99);
    field.AddLineWithCard("x", -1, -3, -5);
    field.AddLineWithCard("Alice .", -1, 12, 6);  // no links: the name is empty
    EXPECT_EQ(field.GetDisplayText(0), "Alice a spawned card.");
    EXPECT_EQ(field.GetDisplayText(1), "shorta spawned card");
    EXPECT_EQ(field.GetDisplayText(2), "a spawned cardx");
    EXPECT_EQ(field.GetDisplayText(3), "Alice .");
    TextFieldClass::SetLinks({[](int card) { return std::string(card == 12 ? "Dragon" : ""); }, nullptr, nullptr});
    EXPECT_EQ(field.GetDisplayText(3), "Alice Dragon.") << "the links name the card";
    EXPECT_EQ(field.GetDisplayText(0), "Alice a spawned card.");
    // The links are shared by all fields, so they are reset here, or later tests would still find
    // the card named.
    TextFieldClass::SetLinks({});

    std::string link;
    // With no card and no position, the address is found in the text itself. It starts after the 9
    // characters of "rules at " and ends at the next blank.
    field.AddLineWithCard("rules at www.example.com/rules here", -1, -1, -1);
    EXPECT_EQ(field.FindLineLink(4, link), 9);
    EXPECT_EQ(link, "www.example.com/rules");
    // Here the negative id gives the length of a marked link and the last argument its start. 40
    // characters from position 4 run past the 20 of the text, so the link is cut to the remaining
    // 16.
    field.AddLineWithCard("see http://a.example", -1, -40, 4);  // the span runs past the end
    EXPECT_EQ(field.FindLineLink(5, link), 4);
    EXPECT_EQ(link, "http://a.example");
    // Start 50 is pulled back to the text's length, 3. That leaves an empty link, which is still
    // reported at 3 and not as -1.
    field.AddLineWithCard("abc", -1, -2, 50);
    EXPECT_EQ(field.FindLineLink(6, link), 3);
    EXPECT_EQ(link, "");
    // Id -3 stands for a card and is not read as a link of three characters.
    EXPECT_EQ(field.FindLineLink(0, link), -1) << "a card line has no link";
}

TEST_F(TextFieldTest, SavesLinesWithCardNamesAndTimeStampsOnlyWhenThereAreLines)
{
    TextFieldClass field;
    field.SaveToTextFile("logs/chat.txt");
    EXPECT_FALSE(folder.Exists("logs/chat.txt")) << "an empty field writes no file";

    field.AddLine("plain");
    field.AddLineWithCard("Bob plays .", 3, -3, 10);
    field.SaveToTextFile("logs/chat.txt");
    EXPECT_EQ(folder.ReadFile("logs/chat.txt"), "plain\nBob plays a spawned card.\n");

    TextFieldEntryClass entry;
    entry.SetData("stamped");
    // 3723 seconds are 1 hour, 2 minutes and 3 seconds, written as 1:02:03.
    entry.SetTime(3723);
    field.Clear();
    field.AppendLine(entry);
    // Stamps need both the field's own switch and the shared display setting. The file then holds
    // just this line, so saving replaces the earlier contents.
    field.SetShowsTimeStamps(true);
    state.GetDisplaySettings().isShowingTimeStamps = true;
    field.SaveToTextFile("logs/chat.txt");
    EXPECT_EQ(folder.ReadFile("logs/chat.txt"), "[1:02:03]stamped\n");
}

// ---- In a window, with events through the pump ----

// The card the card viewer was last asked to show.
int gViewerCard = 0;

class TextFieldWindowTest : public TextWidgetTest
{
protected:
    void SetUp() override
    {
        TextWidgetTest::SetUp();
        // A skip raised in the base SetUp ends that function but not this one, so without this
        // check the lines below would run in a skipped test.
        if (IsSkipped())
            return;
        gViewerCard = 0;
        gCoreHooks.ShowCardInViewer = [](int card, int) { gViewerCard = card; };
        log = Add(new TextFieldClass(), 10, 150, 300, 120);
        log->SetMaxNumEntries(TextFieldClass::kLogLineLimit);
        log->SetShowsTimeStamps(true);
        log->SetLinksEnabled(true);
        gClickCallbacks = 0;
        log->SetClickCallback([] { ++gClickCallbacks; });
    }

    // Window y of the baseline band of row i on the page (row 0 at the top).
    int RowY(int i) const { return log->GetY() + log->GetHeight() - (i + 1) * log->GetLineHeight() + 4; }

    // The window x of character position in line i's text (time stamps off).
    int TextX(int i, size_t position) const
    {
        // This measures the stored text, which does not contain the card's name. A position after
        // the name therefore gives the x where the name begins.
        const std::string text = log->GetLineText(i);
        return log->GetX() + 3 + GetTextWidthInFont(log->GetFontKind(), text.substr(0, position)) + 2;
    }

    void DrawLog()
    {
        // Clearing first keeps pixels of an earlier draw out of the counts.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        log->Draw();
    }

    int CountInLog(const std::function<bool(const Rgb8&)>& match) const
    {
        return CountBackPixels(log->GetX(), log->GetY(), log->GetWidth(), log->GetHeight(), match);
    }

    TextFieldClass* log = nullptr;
};

bool IsPureBlue(const Rgb8& pixel)
{
    return IsNear(pixel, 0, 0, 255, 10);
}

TEST_F(TextFieldWindowTest, ALineKeepsTheSpeakerItWasWrittenWith)
{
    // Player 2 is Bob, in green, while he speaks; then the game gives id 2 to a black "Test Dummy",
    // as the offline table does after a game.
    TextFieldClass::SetLinks({nullptr, nullptr, [](int id, std::string& name, int& color) {
                                  name = "Test Dummy";
                                  color = 0;
                                  return id == 2;
                              }});
    log->SetShowsTimeStamps(false);
    log->AddLineWithCard("Bob: hi", 2, -1, -1);
    // The name and colour go to the last line, so this must follow the line it belongs to before
    // another is added.
    log->SetLastLineSpeaker("Bob", 6);
    const auto isGreen = [](const Rgb8& pixel) { return IsNear(pixel, 0, 255, 0, 10); };
    const auto isBlack = [](const Rgb8& pixel) { return IsNear(pixel, 0, 0, 0, 10); };
    DrawLog();
    const int green = CountInLog(isGreen);
    // The field may already contain black pixels, so the second line's label is measured as an
    // increase over this count.
    const int black = CountInLog(isBlack);
    EXPECT_GT(green, 50) << "Bob's label and line are drawn in his colour";

    // A line that kept no speaker shows the one the game has under its id now.
    log->AddLineWithCard("Test Dummy: hello", 2, -1, -1);
    DrawLog();
    EXPECT_EQ(CountInLog(isGreen), green) << "the first line is still Bob's";
    EXPECT_GT(CountInLog(isBlack), black + 50) << "the second line has the black label of player 2";
    TextFieldClass::SetLinks({});
}

TEST_F(TextFieldWindowTest, DrawsCardNamesInBlueAndUnderlinesWebLinks)
{
    log->AddLineWithCard("Alice .", -1, -3, 6);
    DrawLog();
    EXPECT_GT(CountInLog(IsPureBlue), 20) << "the card's name is drawn in blue";

    log->Clear();
    log->AddLineWithCard("Alice .", -1, 12, 6);
    DrawLog();
    EXPECT_EQ(CountInLog(IsPureBlue), 0) << "a card the plug-in does not hold has no name";

    const ColorClass text = *gSkin->GetColor(kSkinTextField, kSkinDefault, kSkinText);
    const auto isText = [&](const Rgb8& pixel) {
        return IsNearF(pixel, text.GetRed(), text.GetGreen(), text.GetBlue(), 10);
    };
    log->Clear();
    // The same line is drawn with links off and then on, so the extra pixels in the text colour
    // come from the underline. Half the address's width is enough to prove it.
    log->AddLine("go to www.example.com now");
    log->SetLinksEnabled(false);
    DrawLog();
    const int plain = CountInLog(isText);
    log->SetLinksEnabled(true);
    DrawLog();
    const int underlined = CountInLog(isText);
    EXPECT_GT(underlined, plain + GetTextWidthInFont(log->GetFontKind(), "www.example.com") / 2)
        << "a row of underscores under the address";
}

TEST_F(TextFieldWindowTest, ShowsTheNewestLinesFromTheTopAndKeepsTheBottomWhenFull)
{
    log->SetFirstVisibleLine(7);
    for (int i = 0; i < 3; ++i)
        log->AddLine("line");
    DrawLog();
    EXPECT_EQ(log->GetFirstVisibleLine(), 0) << "3 lines in room for more are shown from the top";

    // 3 + 1200 lines are 203 over the limit, so the oldest 203 go and "1199" ends at index 999.
    for (int i = 0; i < 1200; ++i)
        log->AddLine(std::to_string(i).c_str());
    DrawLog();
    EXPECT_EQ(log->GetNumEntries(), 1000);
    EXPECT_STREQ(log->GetLineText(999), "1199");
    EXPECT_EQ(log->GetFirstVisibleLine(), 1000 - log->GetPageSize()) << "the newest line stays in view";
    const ColorClass text = *gSkin->GetColor(kSkinTextField, kSkinDefault, kSkinText);
    const int lowestRow = log->GetPageSize() - 1;
    EXPECT_GT(
        CountBackPixels(log->GetX() + 2, RowY(lowestRow) - 3, 40, 8,
                        [&](const Rgb8& p) { return IsNearF(p, text.GetRed(), text.GetGreen(), text.GetBlue(), 10); }),
        5)
        << "the newest line is drawn in the lowest row";
}

TEST_F(TextFieldWindowTest, RightClickTogglesTheTimeStampsOfBothLogs)
{
    // This field covers y 10 to 110 and the log y 150 to 270, so the clicks at y 200 and y 50 each
    // hit one of them. It has no click callback, which is why the count stays at 1.
    auto* serverLog = Add(new TextFieldClass(), 10, 10, 300, 100);
    serverLog->SetShowsTimeStamps(true);
    log->AddLine("hello");
    ASSERT_FALSE(log->IsShowingTimeStamps());

    Click(50, 200, SDL_BUTTON_RIGHT);
    EXPECT_EQ(gClickCallbacks, 1);
    EXPECT_TRUE(log->IsShowingTimeStamps());
    EXPECT_TRUE(serverLog->IsShowingTimeStamps()) << "one setting serves both logs";
    const std::string stamp = log->GetTimeStampText(0);
    ASSERT_EQ(stamp.front(), '[');
    ASSERT_EQ(stamp.back(), ']');
    EXPECT_EQ(std::count(stamp.begin(), stamp.end(), ':'), 2) << stamp;

    Click(50, 50, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(log->IsShowingTimeStamps());
    EXPECT_EQ(gClickCallbacks, 1) << "the other field's press";
}

TEST_F(TextFieldWindowTest, OpensOnlyWebAndFtpLinksThroughThePlatform)
{
    log->AddLine("visit www.example.com today");
    log->AddLine("get ftp://files.example.org/x");
    log->AddLineWithCard("run file:///etc/passwd", -1, -18, 4);
    log->AddLineWithCard("run javascript:alert(1)", -1, -19, 4);
    log->AddLineWithCard("page https://example.com/p", -1, -21, 5);
    folder.WriteFile("notes.txt", "local");
    log->AddLineWithCard("see notes.txt", -1, -9, 4);  // a local file the opener would take
    DrawLog();

    Click(TextX(0, 8), RowY(0));
    Click(TextX(1, 6), RowY(1));
    Click(TextX(2, 6), RowY(2));
    Click(TextX(3, 6), RowY(3));
    Click(TextX(4, 7), RowY(4));
    Click(TextX(5, 6), RowY(5));
    Click(TextX(0, 2), RowY(0));  // before the link
    EXPECT_EQ(gOpenedPaths, (std::vector<std::string>{"http://www.example.com", "ftp://files.example.org/x",
                                                      "https://example.com/p"}));
    // The click callback counts all seven presses, whether or not they opened something.
    EXPECT_EQ(gClickCallbacks, 7);
}

// A rule book or file line (perhaps a peer's) marks its target; a click opens only a web page or
// a plain file of the loaded plug-in's folder.
TEST_F(TextFieldWindowTest, ARuleBookOrFileLinkOpensOnlyWebPagesAndFilesOfThePluginFolder)
{
    gState->SetPluginNameText("Quillmoor");
    folder.WriteFile("plugins/Quillmoor/rules.txt", "rules");
    folder.WriteFile("secret.txt", "not the plug-in's");
    // The third target starts with the plug-in's folder but climbs out of it to secret.txt, which
    // exists, so a comparison of the beginning alone would let it through. The ftp address is
    // refused on these lines, although the test above opens one.
    const char* const targets[] = {
        "plugins/Quillmoor/rules.txt",
        "https://rules.example/page",
        "plugins/Quillmoor/../../secret.txt",
        "plugins/Other/rules.txt",
        "secret.txt",
        "ftp://rules.example/r",
    };
    for (const char* target : targets) {
        const std::string line = std::string("P2 looks at a file. (") + target + ")";
        // The text before the target, up to and including the bracket, is 21 characters long, so
        // the marked link starts at 21. The click at 24 below lands inside it.
        log->AddLineWithCard(line.c_str(), 2, -static_cast<int>(std::strlen(target)), 21);
    }
    DrawLog();
    const int lines = static_cast<int>(std::size(targets));
    for (int i = 0; i < lines; ++i)
        Click(TextX(i, 24), RowY(i));
    // The local file reaches the opener with its full path, the web page unchanged.
    EXPECT_EQ(gOpenedPaths,
              (std::vector<std::string>{folder.Path() + "/plugins/Quillmoor/rules.txt", "https://rules.example/page"}));
}

TEST_F(TextFieldWindowTest, HoverOverACardNameShowsTheCardAndTheWheelAndKeysScroll)
{
    static int pointed;
    pointed = 0;
    TextFieldClass::SetLinks({nullptr, [](int card) { pointed = card; }, nullptr});
    log->SetName("The game log");
    log->AddLineWithCard("Alice plays .", -1, -3, 12);
    DrawLog();
    MovePointer(TextX(0, 3), RowY(0));
    EXPECT_NE(gViewerCard, -3) << "not over the name yet";
    EXPECT_EQ(pointed, -3) << "the owner hears of the card line under the pointer";
    EXPECT_STREQ(gState->GetToolTipText(), "The game log");
    // The name is drawn from position 12 on, and 10 pixels more put the pointer well inside it.
    MovePointer(TextX(0, 12) + 10, RowY(0));
    EXPECT_EQ(gViewerCard, -3);
    TextFieldClass::SetLinks({});

    for (int i = 0; i < 30; ++i)
        log->AddLine("more");
    DrawLog();
    const int bottom = log->GetFirstVisibleLine();
    Wheel(100, 200, SDL_BUTTON_WHEELUP);
    EXPECT_EQ(log->GetFirstVisibleLine(), bottom - 1);
    Wheel(100, 200, SDL_BUTTON_WHEELDOWN);
    EXPECT_EQ(log->GetFirstVisibleLine(), bottom);
    Key(SDLK_HOME);
    EXPECT_EQ(log->GetFirstVisibleLine(), 0);
    // The 31 lines must fill at least two pages, or the page down would stop at the last page's
    // start instead of moving a full page.
    Key(SDLK_PAGEDOWN);
    EXPECT_EQ(log->GetFirstVisibleLine(), log->GetPageSize()) << "one page per key press, none on the release";
    // y 50 is below the log's lower edge at 150, so neither the End key nor the wheel may move it
    // from here.
    MovePointer(100, 50);
    Key(SDLK_END);
    EXPECT_EQ(log->GetFirstVisibleLine(), log->GetPageSize()) << "keys scroll only under the pointer";
    Wheel(100, 50, SDL_BUTTON_WHEELUP);
    EXPECT_EQ(log->GetFirstVisibleLine(), log->GetPageSize());
}

TEST_F(TextFieldWindowTest, ParagraphModeDrawsInANarrowFieldWithoutHanging)
{
    log->SetWrapsFirstLine(true);
    log->AddLine("a long paragraph of words that wraps over several lines of the field");
    DrawLog();
    const ColorClass text = *gSkin->GetColor(kSkinTextField, kSkinDefault, kSkinText);
    const auto isText = [&](const Rgb8& p) { return IsNearF(p, text.GetRed(), text.GetGreen(), text.GetBlue(), 10); };
    EXPECT_GT(CountInLog(isText), 50);

    // Narrower than a character: still one character a row, down from the top. Drawn without the
    // field's body on white, so that only the characters have the text colour.
    log->SetDrawsBackground(false);
    log->SetWidth(6);
    log->Clear();
    log->AddLine("MW Wm");
    // The rows below prove something only if a single character is wider than the field.
    ASSERT_GT(GetTextWidthInFont(log->GetFontKind(), "W"), log->GetWidth());
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    log->Draw();
    // The strip is 16 pixels wide, more than the field's 6, because the characters stick out of
    // it. "MW Wm" fills four rows: the blank takes none, so the fifth must be empty.
    for (int row = 0; row < 4; ++row)
        EXPECT_GT(CountBackPixels(log->GetX(), RowY(row) - 3, 16, 8, isText), 0) << "row " << row;
    EXPECT_EQ(CountBackPixels(log->GetX(), RowY(4) - 3, 16, 8, isText), 0) << "four characters, four rows";
}

}  // namespace
