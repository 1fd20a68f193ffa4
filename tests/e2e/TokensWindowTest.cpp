// The tokens page and the screenshot gallery on the real program's window: the "Tokens" tab shows
// the sample plug-in's tokens, typing a search narrows the list, a double click spawns the token
// onto the table; "/screenshot" saves a BMP in the plug-in's screenshots folder and "/gallery"
// writes the page listing it and opens that page.
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// The right area opened 200 wide: it takes the window's right edge under the menu bar.
constexpr int kRightWidth = 200;
constexpr int kRightLeft = kWidth - kRightWidth;
// Its tabs along its top, "Zones" first; the "Tokens" tab's middle.
constexpr int kTokensTabX = kRightLeft + 60;
constexpr int kTabY = kBar + 7;
// The centre column ends 4 pixels left of the right area.
constexpr int kTableRight = kRightLeft - 4;
// The tokens page under the tabs: the search field, then the list's lines under its header row.
constexpr int kSearchX = kRightLeft + 60;
constexpr int kSearchY = kBar + 14 + 38;
constexpr int kListLeft = kRightLeft + 6;
constexpr int kListWidth = 150;
constexpr int kFirstLineTop = kBar + 14 + 110;
constexpr int kLineHeight = 13;
constexpr int kLinesChecked = 6;
constexpr int kTextPixels = 20;
// The sample plug-in's tokens: Foam Wisp, Hermit Crab, Ink Wisp and Paper Moth.
constexpr int kTokens = 4;

// How many of the list's first lines show something that the empty list does not.
int CountShownLines(const WindowImage& image, const WindowImage& empty)
{
    int lines = 0;
    for (int line = 0; line < kLinesChecked; ++line)
        if (image.CountDifferences(empty, kListLeft, kFirstLineTop + line * kLineHeight + 3, kListWidth,
                                   kLineHeight - 6) > kTextPixels)
            ++lines;
    return lines;
}

// The run folder's settings with the right area open and 200 wide.
std::string SettingsWithRightArea()
{
    std::ifstream in(FixturePath("workfolder/secure/Preferences.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string width = "ZONELISTWIDTH:100";
    const size_t at = text.find(width);
    if (at != std::string::npos)
        text.replace(at, width.size(), "ZONELISTWIDTH:" + std::to_string(kRightWidth));
    return text + "ISRIGHTAREACOLLAPSED:0\r\n";
}

using TokensWindow = OwnDisplayTest;

TEST_F(TokensWindow, TheTokensPageListsSearchesAndSpawnsTheTokensOnTheTable)
{
    TableRun run("", {{"secure/Preferences.txt", SettingsWithRightArea()}});
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage start = run.SettledImage();
    auto grab = [&] {
        run.Raise();
        return WindowImage(run.display, run.window, kWidth, kHeight);
    };
    auto settled = [&] { return SettledWindowImage(grab, 2, 10s); };

    // The "Tokens" tab shows the page with every token listed.
    ASSERT_TRUE(run.Click(kTokensTabX, kTabY));
    ASSERT_TRUE(WaitUntil(
        [&] { return grab().CountDifferences(start, kRightLeft, kBar + 14, kRightWidth, 200) > kTextPixels; }, 10s))
        << "the tokens page does not show";
    const WindowImage full = settled();

    // A search no token name begins with empties the list; "h" leaves Hermit Crab.
    ASSERT_TRUE(run.Click(kSearchX, kSearchY));
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(run.window)));
    ASSERT_TRUE(TypeKeysByHand("q"));
    const WindowImage empty = settled();
    EXPECT_EQ(CountShownLines(full, empty), kTokens);
    ASSERT_TRUE(RunXdotool("key --delay 30 BackSpace"));
    ASSERT_TRUE(TypeKeysByHand("h"));
    int lines = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            lines = CountShownLines(grab(), empty);
            return lines == 1;
        },
        10s))
        << lines << " lines";

    // "i" selects Ink Wisp; a double click on it spawns one onto the table.
    ASSERT_TRUE(RunXdotool("key --delay 30 BackSpace"));
    ASSERT_TRUE(TypeKeysByHand("i"));
    const WindowImage before = settled();
    // The two clicks of a double click fall in one clock second: a pair that a busy machine splits
    // over two is tried again, early in a second.
    int changed = 0;
    bool spawned = false;
    for (int attempt = 0; attempt < 3 && !spawned; ++attempt) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::this_thread::sleep_for(1s - std::chrono::duration_cast<std::chrono::milliseconds>(now) % 1s);
        run.Raise();
        ASSERT_TRUE(RunXdotool({"mousemove", "--window", std::to_string(run.window), std::to_string(kListLeft + 30),
                                std::to_string(kFirstLineTop + kLineHeight / 2), "click", "--repeat", "2",
                                "--delay", "80", "1"}));
        spawned = WaitUntil(
            [&] {
                changed = grab().CountDifferences(before, kCentreLeft, kTableTop, kTableRight - kCentreLeft,
                                                  kTableBottom - kTableTop);
                return changed > 200;
            },
            5s);
    }
    EXPECT_TRUE(spawned) << "the table looks as before: " << changed;
    const std::string log = run.WaitForGameLog("token to the table.");
    EXPECT_NE(log.find("spawns a Ink Wisp token to the table."), std::string::npos) << log;
    EXPECT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

TEST_F(TokensWindow, AScreenshotIsSavedAndTheGalleryPageListsItAndOpens)
{
    // xdg-open stands in: it notes what it was asked to open.
    TestFolder bin;
    bin.WriteFile("xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + bin.Path() + "/opened.txt\"\n");
    std::filesystem::permissions(bin.Path() + "/xdg-open", std::filesystem::perms::owner_all);
    ScopedEnvironment environment;
    environment.Set("PATH", (bin.Path() + ":" + getenv("PATH")).c_str());

    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();
    const std::string folder = run.folder.Path() + "/plugins/Quillmoor/screenshots/";
    ASSERT_TRUE(run.TypeLogCommand("/screenshot"));
    std::string shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(folder, error))
                if (entry.path().extension() == ".bmp")
                    shot = entry.path().filename();
            // The picture is seen once it is written, not when its file is made.
            return !shot.empty() && run.folder.ReadFile("plugins/Quillmoor/screenshots/" + shot).size() > 54;
        },
        15s))
        << "no screenshot in " << folder;
    // A dated name: YY-MM-DD,HH.MM.SS.bmp, a BMP file.
    EXPECT_EQ(shot.size(), 21u) << shot;
    EXPECT_EQ(run.folder.ReadFile("plugins/Quillmoor/screenshots/" + shot).substr(0, 2), "BM");

    ASSERT_TRUE(run.TypeLogCommand("/gallery"));
    ASSERT_TRUE(WaitForFileContaining(bin.Path() + "/opened.txt", "index.html", 15s));
    EXPECT_EQ(bin.ReadFile("opened.txt"), folder + "index.html\n");
    const std::string page = run.folder.ReadFile("plugins/Quillmoor/screenshots/index.html");
    EXPECT_NE(page.find("<img src=\"" + shot + "\">"), std::string::npos) << page;
    EXPECT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
