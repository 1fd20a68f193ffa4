// Captions and columns of the deck editor and the file browser on the real program's window, as
// a new user meets them: the card pool's counts stand apart, the deck list's count column is as
// narrow as its numbers so the names beside it show, and a screenshot's name shows whole in the
// file browser.
#include "support/DeckEditorDriverTest.h"
#include "support/WindowImage.h"
// After gtest: Xlib defines None and other plain names as macros.
#include "support/ClipboardOwner.h"

#include "core/FontKinds.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

bool IsText(const Pixel& p)
{
    return p.red < 80 && p.green < 80 && p.blue < 80;
}

// The runs of columns holding text in the band of rows top to top + height, from left to right
// (exclusive), where a gap of at least gap empty columns ends a run: each run's first and last
// column.
std::vector<std::pair<int, int>> TextRuns(const WindowImage& image, int left, int right, int top, int height, int gap)
{
    std::vector<std::pair<int, int>> runs;
    int empty = gap;
    for (int x = left; x < right; ++x) {
        if (image.Count(x, top, 1, height, IsText) == 0) {
            ++empty;
            continue;
        }
        if (empty >= gap)
            runs.emplace_back(x, x);
        runs.back().second = x;
        empty = 0;
    }
    return runs;
}

using CaptionsWindow = DeckEditorDriverTest;

TEST_F(CaptionsWindow, TheCardPoolsTotalAndShownCountsStandApart)
{
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    ASSERT_TRUE(ClickButton("Card Pool and Packs..."));
    ASSERT_TRUE(WaitUntil([&] { return Part("poolname").first >= 0; }, 10s)) << "the card pool did not show";
    // Eleven cards: "Total:11" and "Shown:11".
    ClipboardOwner clipboard("CLIPBOARD", "6 Inkwell Adept\n5 Blot Out\n", ClipboardOwner::Utf8);
    const Point paste = LowestButton("Paste");
    ASSERT_GE(paste.first, 0);
    ASSERT_TRUE(Click(paste));
    ASSERT_TRUE(WaitUntil([&] { return LineTextPixels(Grab(), Part("pool", 1)) > 20; }, 10s))
        << "the pasted lines do not show";

    // The pool's top row, from the panel's left edge to "Verify Deck": the heading, then the two
    // counts, each apart from the next.
    const Point verify = Button("Verify Deck");
    const Point poolLine = Part("pool", 0);
    ASSERT_GE(verify.first, 0);
    const int left = poolLine.first - 30 - 3;
    const std::vector<std::pair<int, int>> runs =
        TextRuns(Settled(), left, verify.first - 40, verify.second - 5, 10, 8);
    EXPECT_EQ(runs.size(), 3u) << "\"Card Pool\", \"Total:11\" and \"Shown:11\" do not stand apart";
}

TEST_F(CaptionsWindow, TheDeckListsCountColumnLeavesTheNamesBesideIt)
{
    ASSERT_TRUE(ShowDeckEditor()) << "the deck editor did not show";
    ASSERT_TRUE(ClickButton("Open recent:"));
    ASSERT_TRUE(WaitUntil([&] { return LineTextPixels(Grab(), Part("deck", 0)) > 20; }, 10s))
        << "the deck's rows do not show";

    // Line 0: its count, then its card's name a little to the right.
    const Point line = Part("deck", 0);
    const int left = line.first - 30;
    const std::vector<std::pair<int, int>> runs = TextRuns(Settled(), left, left + 400, line.second - 4, 8, 6);
    ASSERT_GE(runs.size(), 2u);
    EXPECT_LT(runs[1].first - left, 40) << "the count column squeezes the name column";
}

TEST_F(CaptionsWindow, AScreenshotsNameShowsWholeInTheFileBrowser)
{
    auto click = [&](int x, int y) { return Click({x, y}); };
    auto grab = [&] { return Grab(); };
    const WindowImage table = Settled();
    ASSERT_GT(OpenMainMenu(click, grab, table), kMenuListWidth * kMenuListHeight / 10);
    ASSERT_TRUE(click(20, MenuRowY(kTakeScreenshotRow)));
    const std::string folder = ann.Path() + "/plugins/Quillmoor/screenshots";
    std::string name;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().extension() == ".bmp")
                    name = entry.path().filename().string();
            return !name.empty();
        },
        20s))
        << "no screenshot";

    const WindowImage shot = Settled();
    ASSERT_GT(OpenMainMenu(click, grab, shot), kMenuListWidth * kMenuListHeight / 10);
    ASSERT_TRUE(click(20, MenuRowY(kBrowseScreenshotsRow)));
    Point row{-1, -1};
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (ann.Run(CommandLine({"locatebrowser", "0"})))
                row = Located(ann, "browser");
            return row.first >= 0;
        },
        10s))
        << "the screenshots do not show in the file browser";

    // The name as wide as it is written in the list's font, before the date column's text. A gap of
    // eight columns ends the name: the comma of "YY-MM-DD,HH.MM.SS" leaves five before an hour of ten
    // to nineteen, and the date column stands some twenty away.
    const int left = row.first - 30;
    const std::vector<std::pair<int, int>> runs = TextRuns(Settled(), left, left + 340, row.second - 4, 8, 8);
    ASSERT_FALSE(runs.empty());
    EXPECT_GE(runs[0].second - runs[0].first + 2, GetTextWidth(name)) << name << " is cut";
}

}  // namespace

}  // namespace E2E_FILE
