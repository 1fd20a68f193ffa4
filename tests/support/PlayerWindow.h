// One real program in its own run folder, under the player's name, driven through its window with
// xdotool and read back from the X server's pixels and from the game logs it saves itself ("/log",
// typed into its game log's input line). Several of them share one display: each call brings its
// window to the front first.
#pragma once

#include "support/MainMenuWindow.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Where things lie in the run folder's window: points are X's (left, top) pixels of the program
// window. The centre column (right of the 200-pixel card preview column, the right area closed):
// the table under the menu bar down to the function buttons, and the chat panel's input line along
// the window's bottom.
namespace player_window {

inline constexpr int kWidth = kRunFolderWindowWidth;
inline constexpr int kHeight = kRunFolderWindowHeight;
inline constexpr int kMenuBarHeight = kMenuRowHeight;
inline constexpr int kCentreLeft = 204;
inline constexpr int kCentreWidth = kWidth - 4 - kCentreLeft;
inline constexpr int kTableTop = kMenuBarHeight + 1;
inline constexpr int kTableHeight = 457 - kTableTop;
// The function buttons in two rows of 15 under the table, the plug-in's "Draw" first; the zone
// viewer at the bottom of the zone tabs panel, which ends where the chat panel starts.
inline constexpr int kFunctionButtonsTop = 457;
inline constexpr int kChatTop = kHeight - (7 * 11 + 32);
// A band across the zone viewer's cards, above its scroll bar.
inline constexpr int kZoneViewerBandTop = kChatTop - 45;
inline constexpr int kZoneViewerBandBottom = kChatTop - 14;

struct Point
{
    int x;
    int y;
};

inline constexpr Point kLogInput = {kCentreLeft + kCentreWidth / 2, kHeight - 8};
// The game log's lines, between its header bar and its input line, left of its scroll bar.
inline constexpr int kLogLinesTop = kChatTop + 19;
inline constexpr int kLogLinesBottom = kHeight - 16;
inline constexpr int kLogLinesLeft = kCentreLeft + 2;
inline constexpr int kLogLinesWidth = kCentreWidth - 20;
// A place for the pointer where nothing under it changes the window: the bar's empty right end.
inline constexpr Point kRestingPoint = {kWidth - 40, kMenuBarHeight / 2};
inline constexpr Point kTableCentre = {kCentreLeft + kCentreWidth / 2, kTableTop + kTableHeight / 2};
inline constexpr Point kDrawButton = {kCentreLeft + 8, kFunctionButtonsTop + 7};
// The main menu's "Reload recent deck" entry, row 21 of the open list.
inline const Point kReloadRecentDeck = {20, MenuRowY(21)};

// The centre of a control at (x, y) from the lower-left of a window of height windowHeight that
// stands under the menu bar.
inline Point ControlCentre(int windowHeight, int x, int y, int width, int height)
{
    return {x + width / 2, kMenuBarHeight + windowHeight - y - height / 2};
}

// The Game Hosting window, 370 x 330 under the menu bar, controls 14 high: its password and port
// fields and its "Host a game!" button.
inline constexpr int kHostingHeight = 330;
inline const Point kHostPasswordField = ControlCentre(kHostingHeight, 65, 248, 130, 14);
inline const Point kHostPortField = ControlCentre(kHostingHeight, 38, 206, 38, 14);
inline const Point kHostButton = ControlCentre(kHostingHeight, 55, 10, 60, 14);
// The Join-by-IP window, 260 x 180 under the menu bar, controls 14 high: its address, port and
// password fields and its "Connect to game host by IP!" button.
inline constexpr int kJoinHeight = 180;
inline const Point kJoinIpField = ControlCentre(kJoinHeight, 63, 114, 190, 14);
inline const Point kJoinPortField = ControlCentre(kJoinHeight, 36, 72, 40, 14);
inline const Point kJoinPasswordField = ControlCentre(kJoinHeight, 60, 52, 90, 14);
inline const Point kJoinButton = ControlCentre(kJoinHeight, 60, 10, 120, 14);

// The centre of the box around the pixels of a band of the centre column (rows from top to bottom)
// that differ between two images; (0, 0) when none do.
inline Point ChangedCentre(const WindowImage& a, const WindowImage& b, int bandTop, int bandBottom)
{
    int left = kWidth, top = kHeight, right = -1, bottom = -1;
    for (int y = bandTop; y < bandBottom; ++y)
        for (int x = kCentreLeft; x < kCentreLeft + kCentreWidth; ++x)
            if (a.CountDifferences(b, x, y, 1, 1) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? Point{0, 0} : Point{(left + right) / 2, (top + bottom) / 2};
}

// Whether the lines of the game log in before still show in now as they were drawn, names and
// colours and all, moved up by the lines that came after them (up to maxShift pixels).
inline bool LogLinesStillShow(const WindowImage& now, const WindowImage& before, int maxShift = 60)
{
    for (int shift = 0; shift <= maxShift; ++shift)
        if (now.CountDifferencesShifted(before, kLogLinesLeft, kLogLinesTop, kLogLinesWidth,
                                        kLogLinesBottom - kLogLinesTop - shift, shift) == 0)
            return true;
    return false;
}

}  // namespace player_window

class PlayerWindow
{
public:
    using Point = player_window::Point;

    // Two players of one name would be refused by a host. program is the program's name: the
    // legacy one, tavvikard-2011, runs in its own run folder. launcher, when given, is a command
    // with its arguments that runs the program (StartProgram).
    explicit PlayerWindow(const std::string& name, const char* program = "tavvikard",
                          std::vector<std::string> launcher = {})
        : mProgram(program), mLauncher(std::move(launcher))
    {
        mLaidOut = LayOutRunFolder(mFolder, program);
        Rename(name);
    }

    // A program in a folder that the run-folder script lays out with options alone, as the README
    // says ("--server", a port; "--name", a name).
    explicit PlayerWindow(const std::vector<std::string>& layoutOptions) : mProgram("tavvikard")
    {
        mLaidOut = LayOutRunFolder(mFolder, mProgram, layoutOptions);
    }

    // A player profile of that name.
    static std::string Profile(const std::string& name)
    {
        return "PLAYERPROFILENAME:" + name +
               "\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\nPLAYERPROFILEEMAIL:\r\nPLAYERPROFILENOTES:\r\n";
    }

    // The name the next start reads.
    void Rename(const std::string& name) const { mFolder.WriteFile("secure/PlayerProfile.txt", Profile(name)); }

    ~PlayerWindow()
    {
        if (mRun && mRun->program)
            CloseProgramWindow(mRun->display, *mRun->program, std::chrono::seconds(20));
    }

    // The run folder, to lay files into before the start.
    const TestFolder& Folder() const { return mFolder; }

    bool Start()
    {
        if (!mLaidOut)
            return false;
        mRun = std::make_unique<ProgramRun>(mFolder, std::make_pair(player_window::kWidth, player_window::kHeight),
                                            mProgram, mLauncher);
        mWindow = mRun->window;
        return mWindow != 0;
    }

    std::string Errors() const { return mFolder.ReadFile("stderr.txt"); }
    pid_t Pid() const { return mRun && mRun->program ? mRun->program->Pid() : -1; }

    // Closes the window as its user does; true once the program has ended.
    bool Close()
    {
        return mRun && mRun->program && CloseProgramWindow(mRun->display, *mRun->program, std::chrono::seconds(20));
    }
    const TestDisplay& Display() const { return mRun->display; }
    Window Id() const { return mWindow; }

    // The window on top with the keyboard focus: the programs' windows overlap.
    bool Front() const
    {
        const std::string id = std::to_string(mWindow);
        return RunXdotool("windowraise " + id) && RunXdotool("windowfocus --sync " + id);
    }

    bool Click(Point at) const
    {
        return Front() && RunXdotool("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(at.x) +
                                     " " + std::to_string(at.y) + " sleep 0.2 click 1");
    }

    // Moves the pointer to at without a click.
    bool MoveTo(Point at) const
    {
        return Front() && RunXdotool("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(at.x) +
                                     " " + std::to_string(at.y));
    }

    bool Keys(const std::string& keys) const { return Front() && RunXdotool("key --delay 30 " + keys); }

    bool Type(const std::string& text) const { return Front() && RunXdotool("type --delay 30 '" + text + "'"); }

    // Empties the field under the point and types text into it.
    bool FillField(Point at, const std::string& text) const
    {
        std::string erase;
        for (int i = 0; i < 24; ++i)
            erase += " Delete BackSpace";
        return Click(at) && Keys(erase) && (text.empty() || Type(text));
    }

    // Types a line into the game log's input line (a click gives it the focus) and enters it.
    bool EnterLogLine(const std::string& line) const
    {
        return Click(player_window::kLogInput) && Type(line) && Keys("Return");
    }

    // The game log as the program saves it on "/log name"; "" when no file came.
    std::string SaveGameLog(const std::string& name,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        const std::string path = "plugins/Quillmoor/logs/" + name + ".txt";
        if (!EnterLogLine("/log " + name))
            return "";
        WaitUntil([&] { return mFolder.Exists(path); }, timeout);
        return mFolder.ReadFile(path);
    }

    // Saves the game log again and again until it holds line.
    bool WaitForGameLogLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        return WaitUntil(
            [&] {
                return SaveGameLog("lines" + std::to_string(mSaves++), std::chrono::seconds(3)).find(line) !=
                       std::string::npos;
            },
            timeout);
    }

    // Clicks the "Draw" button until name's draw shows in the log: a click a busy display lets pass
    // is made again, while one that drew shows its line long before the second.
    bool DrawWithTheButton(const std::string& name)
    {
        for (int attempt = 0; attempt < 2; ++attempt)
            if (Click(player_window::kDrawButton) &&
                WaitForGameLogLine(name + " draws a card.", std::chrono::seconds(attempt == 0 ? 12 : 20)))
                return true;
        return false;
    }

    WindowImage Image() const
    {
        Front();
        return WindowImage(mRun->display, mWindow, player_window::kWidth, player_window::kHeight);
    }

    // The window's image once two grabs a moment apart agree.
    WindowImage SettledImage() const
    {
        return SettledWindowImage([&] { return Image(); }, 1, std::chrono::seconds(10));
    }

    // Presses the left button at from, moves in steps to to and lets go there once the carried card
    // shows under the pointer: the table's pixels that differ from before (the window before the
    // drag) centre on to.
    bool Drag(Point from, Point to, const WindowImage& before) const
    {
        using namespace player_window;
        const std::string window = "mousemove --window " + std::to_string(mWindow) + " ";
        if (!Front() ||
            !RunXdotool(window + std::to_string(from.x) + " " + std::to_string(from.y) + " sleep 0.2 mousedown 1"))
            return false;
        // Small steps, each given time to be taken in: a busy program reads its events once a pass.
        for (int step = 1; step <= 10; ++step)
            if (!RunXdotool(window + std::to_string(from.x + (to.x - from.x) * step / 10) + " " +
                            std::to_string(from.y + (to.y - from.y) * step / 10) + " sleep 0.15"))
                return false;
        // Within half a step of to (the card of the step before stands a whole step away), or
        // within 12 pixels where a step is shorter.
        const int slackX = std::max(std::abs(to.x - from.x) / 20, 12);
        const int slackY = std::max(std::abs(to.y - from.y) / 20, 12);
        WaitUntil(
            [&] {
                const WindowImage now(mRun->display, mWindow, kWidth, kHeight);
                const Point shown = ChangedCentre(now, before, kTableTop, kTableTop + kTableHeight);
                return std::abs(shown.x - to.x) <= slackX && std::abs(shown.y - to.y) <= slackY;
            },
            std::chrono::seconds(10));
        return RunXdotool("mouseup 1");
    }

private:
    const char* mProgram;
    std::vector<std::string> mLauncher;
    TestFolder mFolder;
    bool mLaidOut = false;
    std::unique_ptr<ProgramRun> mRun;
    Window mWindow = 0;
    int mSaves = 0;
};

// The mover, whose most recent deck is three of "Inkwell Adept" (see WithInkwellTrio), loads it
// through the main menu, draws with the "Draw" button and drags the card from his zone viewer onto
// the middle of his table; the watcher sees it on his. Fatal failures end the caller's test.
inline void PlayACardTheOtherSees(PlayerWindow& mover, PlayerWindow& watcher, const std::string& moverName)
{
    using namespace player_window;
    const WindowImage menuClosed = mover.SettledImage();
    const auto click = [&](int x, int y) { return mover.Click({x, y}); };
    const auto grab = [&] { return mover.Image(); };
    ASSERT_GT(OpenMainMenu(click, grab, menuClosed), kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(mover.Click(kReloadRecentDeck));
    EXPECT_TRUE(mover.WaitForGameLogLine(moverName + " loads a deck."));
    EXPECT_TRUE(watcher.WaitForGameLogLine(moverName + " loads a deck."));

    // The drawn card shows in his zone viewer, where it changed.
    const WindowImage beforeDraw = mover.SettledImage();
    ASSERT_TRUE(mover.DrawWithTheButton(moverName)) << "the Draw button's click draws no card";
    EXPECT_TRUE(watcher.WaitForGameLogLine(moverName + " draws a card."));
    const WindowImage drawn = mover.SettledImage();
    const PlayerWindow::Point card = ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom);
    ASSERT_GT(card.x, 0) << "the drawn card does not show in the zone viewer";
    const WindowImage bare = watcher.SettledImage();

    // A drag that a busy display lets pass before the program takes it is made again.
    const PlayerWindow::Point landing = kTableCentre;
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
        ASSERT_TRUE(mover.Drag(card, landing, drawn));
        moved = WaitUntil(
            [&] { return mover.SettledImage().CountDifferences(drawn, landing.x - 20, landing.y - 20, 40, 40) > 500; },
            std::chrono::seconds(10));
    }
    EXPECT_TRUE(moved) << "the card from " << card.x << "," << card.y << " does not show where it was dropped";
    EXPECT_TRUE(watcher.WaitForGameLogLine(moverName + " plays Inkwell Adept"));
    // The watcher sees the table from his own seat: the card's place there is his view's.
    WindowImage seen;
    EXPECT_TRUE(WaitUntil(
        [&] {
            seen = watcher.SettledImage();
            return seen.CountDifferences(bare, kCentreLeft, kTableTop, kCentreWidth, kTableHeight) > 500;
        },
        std::chrono::seconds(10)))
        << "the card " << moverName << " put on the table does not show on the other table";
    // The two sit across the table: the card shows in the same column, mirrored toward the
    // watcher's own edge of the table.
    const PlayerWindow::Point onWatcher = ChangedCentre(seen, bare, kTableTop, kTableTop + kTableHeight);
    EXPECT_NEAR(onWatcher.x, landing.x, 40) << "on the other table at " << onWatcher.x << "," << onWatcher.y;
    EXPECT_GT(onWatcher.y, landing.y + 40) << "on the other table at " << onWatcher.x << "," << onWatcher.y;
}

// Lays three of one card into the player's folder as his most recent deck, so that any card he
// draws is known.
inline void WithInkwellTrio(const PlayerWindow& player)
{
    player.Folder().CopyFixture("decks/Inkwell Trio.dek", "plugins/Quillmoor/decks/Inkwell Trio.dek");
    player.Folder().WriteFile("plugins/Quillmoor/recentdecks.txt", "RECENTDECK0:Inkwell Trio.dek\r\n");
}

// Waits up to 15 s until the player's table shows as it does on fresh; shown is what it last
// showed.
inline bool WaitForTableAsOn(const PlayerWindow& player, const WindowImage& fresh, WindowImage& shown)
{
    using namespace player_window;
    return WaitUntil(
        [&] {
            shown = player.SettledImage();
            return shown.CountDifferences(fresh, kCentreLeft, kTableTop, kCentreWidth, kTableHeight) == 0;
        },
        std::chrono::seconds(15));
}
