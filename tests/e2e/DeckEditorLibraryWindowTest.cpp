// The deck editor's library on the real program's window: typing in the quick search narrows the
// list to the cards whose names begin with the text, and a filter row turned on by a click and given
// a text narrows it to the cards that pass.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// The "Deck Editor" view tab: two tabs (127 wide, 2 apart) before "Preferences".
constexpr int kDeckEditorTabX = kPreferencesViewTabX - 2 * (127 + 2);

// Points of the run folder's window, rows from the top. The library panel fills the right column
// under the deck list panel (300 high) and its bar; its top row holds the quick search field.
constexpr int kLibraryTop = kBar + 300 + 4;
constexpr int kRightColumnLeft = 204;
constexpr int kQuickSearchX = kRightColumnLeft + 120;
constexpr int kTopRowY = kLibraryTop + 10;
// The library's lines: the first under the header row, one line height each. A line shows a card
// when the middle of the line, where its text lies and no outline of the selected line reaches,
// differs from the empty list's.
constexpr int kListLeft = kRightColumnLeft + 3;
constexpr int kListWidth = 300;
constexpr int kFirstLineTop = kLibraryTop + 31;
constexpr int kLineHeight = 13;
constexpr int kLinesChecked = 10;
constexpr int kTextPixels = 20;
// The filter panel lies under the card preview (280 high) and its bar; the toggle of its first row
// sits at its left edge, one row under the panel's top row.
constexpr int kFilterToggleX = 10;
constexpr int kFilterToggleY = kBar + 280 + 4 + 27;

// How many of the library's first lines show something that the empty list does not.
int CountShownLines(const WindowImage& image, const WindowImage& empty)
{

    int lines = 0;
    for (int line = 0; line < kLinesChecked; ++line) {
        if (image.CountDifferences(empty, kListLeft, kFirstLineTop + line * kLineHeight + 3, kListWidth,
                                   kLineHeight - 6) > kTextPixels)
            ++lines;
    }
    return lines;
}

using DeckEditorLibraryWindow = OwnDisplayTest;

TEST_F(DeckEditorLibraryWindow, TheQuickSearchAndAFilterRowNarrowTheLibraryOnTheWindow)
{
    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage start = run.SettledImage();
    auto grab = [&] {
        run.Raise();
        return WindowImage(run.display, run.window, kWidth, kHeight);
    };
    auto typeInto = [&](int x, int y, const std::string& text) {
        return run.Click(x, y) && RunXdotool("windowfocus --sync " + std::to_string(run.window)) &&
               RunXdotool("type --delay 30 '" + text + "'");
    };
    // The image once it stops changing.
    auto settled = [&] { return SettledWindowImage(grab, 2, 10s); };

    // The deck editor shows its library.
    ASSERT_TRUE(run.Click(kDeckEditorTabX, 7));
    ASSERT_TRUE(WaitUntil(
        [&] {
            return grab().CountDifferences(start, kListLeft, kFirstLineTop, kListWidth, kLinesChecked * kLineHeight) >
                   0;
        },
        10s))
        << "no deck editor";
    const WindowImage full = settled();

    // A text no name begins with empties the list.
    ASSERT_TRUE(typeInto(kQuickSearchX, kTopRowY, "zq"));
    const WindowImage empty = settled();
    EXPECT_EQ(CountShownLines(full, empty), kLinesChecked) << "the whole library fills the list";

    // "Salt" leaves Saltmarsh Clerk, Saltstained Diary and Salt the Margins.
    ASSERT_TRUE(RunXdotool("key --delay 30 BackSpace BackSpace"));
    ASSERT_TRUE(RunXdotool("type --delay 30 'Salt'"));
    int lines = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = CountShownLines(grab(), empty);
            return lines == 3;
        },
        10s))
        << lines << " lines";

    // "Clear", then filter row 0 on ("contains" on Name) with "ledger": Ledger of Names alone.
    ASSERT_TRUE(RunXdotool("key --delay 30 BackSpace BackSpace BackSpace BackSpace"));
    EXPECT_TRUE(WaitUntil([&] { return CountShownLines(grab(), empty) == kLinesChecked; }, 10s));
    ASSERT_TRUE(typeInto(kFilterToggleX, kFilterToggleY, "ledger"));
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = CountShownLines(grab(), empty);
            return lines == 1;
        },
        10s))
        << lines << " lines";

    // The row turned off again shows the whole library.
    ASSERT_TRUE(run.Click(kFilterToggleX, kFilterToggleY));
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = CountShownLines(grab(), empty);
            return lines == kLinesChecked;
        },
        10s))
        << lines << " lines";
    EXPECT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
