// The file browser on the real program's window: the deck editor's "Browse..." opens it on the
// decks, a double click goes into a folder and "Choose" opens the deck found there; the
// Appearance page's playmat button opens it on the backgrounds, a wide picture's preview widens
// it, and the chosen picture becomes the playmat; "Cancel" closes it.
#include "support/BmpFile.h"
#include "support/DeckEditorDriverTest.h"
#include "support/MainMenuWindow.h"

#include <chrono>
#include <string>
#include <utility>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// The Appearance page's tab on the preferences window, from the top left of the window.
constexpr int kAppearanceTabX = 312;
constexpr int kPageTabY = 25;

class FileBrowserWindow : public DeckEditorDriverTest
{
protected:
    // A point in row n of the shown file browser's list; (-1, -1) when the browser is closed.
    Point Row(int n)
    {
        if (!ann.Run(CommandLine({"locatebrowser", std::to_string(n)})))
            return {-1, -1};
        return Located(ann, "browser");
    }

    // Waits until the browser shows (its "Choose" button can be found) or is gone.
    bool WaitForBrowser(bool shown)
    {
        return WaitUntil([&] { return (Button("Choose").first >= 0) == shown; }, 10s);
    }

    std::string File(const std::string& relative) { return ReadTextFile(ann.Path() + "/" + relative); }
};

TEST_F(FileBrowserWindow, DeckEditorBrowseGoesIntoAFolderAndOpensTheDeckThere)
{
    ann.WriteFile("plugins/Quillmoor/decks/old/Kept.dek",
                  ReadTextFile(FixturePath("plugins/Quillmoor/decks/Moorland Scribes.dek")));
    ASSERT_TRUE(ShowDeckEditor());
    const WindowImage closed = Settled();
    ASSERT_TRUE(ClickButton("Browse..."));
    ASSERT_TRUE(WaitForBrowser(true)) << "the deck editor's Browse... opened no browser";
    // The window shows the listing: its first row's band differs from the editor under it.
    const Point first = Row(0);
    ASSERT_GE(first.first, 0);
    EXPECT_GT(Settled().CountDifferences(closed, first.first - 25, first.second - 5, 300, 10), 300)
        << "the browser's rows do not show";

    // The decks folder lists "Moorland Scribes.dek", "old", "Tidewater Tides.txt": the folder is
    // row 1. A double click lists it; its only deck is row 0.
    const Point folderRow = Row(1);
    ASSERT_GE(folderRow.first, 0);
    bool entered = false;
    for (int attempt = 0; attempt < 3 && !entered; ++attempt) {
        ASSERT_TRUE(DoubleClick(folderRow));
        entered = WaitUntil([&] { return Row(1).first < 0 && Row(0).first >= 0; }, 3s);
    }
    ASSERT_TRUE(entered) << "the double click did not go into the folder";

    ASSERT_TRUE(Click(Row(0)));
    ASSERT_TRUE(ClickButton("Choose"));
    ASSERT_TRUE(WaitForBrowser(false)) << "choosing the deck left the browser open";
    EXPECT_TRUE(WaitUntil(
        [&] { return File("plugins/Quillmoor/recentdecks.txt").find("old/Kept.dek") != std::string::npos; }, 10s))
        << "the chosen deck was not opened: " << ann.GameLog();
    EXPECT_EQ(ann.GameLog().find("can't open deck"), std::string::npos) << ann.GameLog();
}

TEST_F(FileBrowserWindow, AppearanceBrowseSetsThePlaymatAndCancelCloses)
{
    WriteBmp(ann.Path() + "/images/backgrounds/crimson.bmp", 64, 64, 200, 20, 30);
    WriteBmp(ann.Path() + "/images/backgrounds/wide.bmp", 400, 100, 20, 200, 30);
    ASSERT_TRUE(Click({kPreferencesViewTabX, kMenuBarTabY}));
    ASSERT_TRUE(Click({kAppearanceTabX, kPageTabY}));
    ASSERT_TRUE(WaitUntil([&] { return Button("Browse table playmat images...").first >= 0; }, 10s))
        << "the Appearance page did not show";

    // "Cancel" closes the browser without taking anything.
    ASSERT_TRUE(ClickButton("Browse table playmat images..."));
    ASSERT_TRUE(WaitForBrowser(true));
    ASSERT_TRUE(ClickButton("Cancel"));
    ASSERT_TRUE(WaitForBrowser(false)) << "Cancel left the browser open";

    // The backgrounds list "crimson.bmp", "default.jpg", "wide.bmp". A selected wide picture
    // widens the window past its 620 pixels to show the preview; the square one takes it back.
    ASSERT_TRUE(ClickButton("Browse table playmat images..."));
    ASSERT_TRUE(WaitForBrowser(true));
    const Point first = Row(0);
    ASSERT_GE(first.first, 0);
    // Right of the standard window: the list starts 18 pixels into the window, the row point 30
    // pixels into the list.
    const int beyond = first.first - 48 + 620 + 10;
    const WindowImage standard = Settled();
    ASSERT_TRUE(Click(Row(2)));
    EXPECT_TRUE(
        WaitUntil([&] { return Grab().CountDifferences(standard, beyond, first.second, 100, 300) > 2000; }, 10s))
        << "the wide picture did not widen the window";
    ASSERT_TRUE(Click(Row(0)));
    EXPECT_TRUE(WaitUntil([&] { return Grab().CountDifferences(standard, beyond, first.second, 100, 300) < 200; }, 10s))
        << "the square picture did not take the width back";

    // Choosing crimson.bmp makes it the playmat, saved first among the recent playmats.
    ASSERT_TRUE(ClickButton("Choose"));
    ASSERT_TRUE(WaitForBrowser(false));
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::string saved = File("plugins/Quillmoor/pluginpreferences.txt");
            const size_t crimson = saved.find("<recenttablebackgrounds>crimson.bmp</recenttablebackgrounds>");
            return crimson != std::string::npos && crimson == saved.find("<recenttablebackgrounds>");
        },
        10s))
        << File("plugins/Quillmoor/pluginpreferences.txt");
    EXPECT_EQ(ann.GameLog().find("PreviewImage file not found"), std::string::npos) << ann.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
