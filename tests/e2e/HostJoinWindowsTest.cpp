// Two real programs on 127.0.0.1 play through their windows only: one hosts through the Game
// Hosting window, the other joins through the Join-by-IP window. They are driven with xdotool and
// read back from the X server's pixels and from the game logs that each program saves itself
// ("/log", typed into its game log's input line). The joiner loads his recent deck through the main
// menu, draws a card and drags it from his zone viewer onto the table, where the host sees it.
#include "core/FontKinds.h"
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr const char* kHostingLine = "You have successfully started hosting. Waiting for people to join...";
constexpr const char* kConnectedLine = "You have successfully connected to a game...";
constexpr const char* kPluginName = "Quillmoor";

// The run folder's window, and where the two windows lie in it: at the left edge under the
// 14-pixel menu bar. Points are X's (left, top) pixels of the program window.
constexpr int kWindowWidth = kRunFolderWindowWidth;
constexpr int kWindowHeight = kRunFolderWindowHeight;
constexpr int kMenuBarHeight = kMenuRowHeight;
// The centre column (right of the 200-pixel card preview column, the right area closed): the table
// under the menu bar down to the function buttons, and the chat panel's input line along the
// window's bottom.
constexpr int kCentreLeft = 204;
constexpr int kCentreWidth = kWindowWidth - 4 - kCentreLeft;
constexpr int kTableTop = kMenuBarHeight + 1;
constexpr int kTableHeight = 457 - kTableTop;
// The function buttons in two rows of 15 under the table, the plug-in's "Draw" first; the zone
// viewer at the bottom of the zone tabs panel, which ends where the chat panel starts.
constexpr int kFunctionButtonsTop = 457;
constexpr int kChatTop = kWindowHeight - (7 * 11 + 32);
// A band across the zone viewer's cards, above its scroll bar.
constexpr int kZoneViewerBandTop = kChatTop - 45;
constexpr int kZoneViewerBandBottom = kChatTop - 14;

struct Point
{
    int x;
    int y;
};

// The centre of a control at (x, y) from the lower-left of a window of height windowHeight.
Point ControlCentre(int windowHeight, int x, int y, int width, int height)
{
    return {x + width / 2, kMenuBarHeight + windowHeight - y - height / 2};
}

// The Join-by-IP window (260 x 180) and the Game Hosting window (370 x 330): controls 14 high.
constexpr int kJoinHeight = 180;
constexpr int kHostHeight = 330;
const Point kJoinIpField = ControlCentre(kJoinHeight, 63, 114, 190, 14);
const Point kJoinPortField = ControlCentre(kJoinHeight, 36, 72, 40, 14);
const Point kJoinPasswordField = ControlCentre(kJoinHeight, 60, 52, 90, 14);
const Point kJoinButton = ControlCentre(kJoinHeight, 60, 10, 120, 14);
const Point kHostPasswordField = ControlCentre(kHostHeight, 65, 248, 130, 14);
const Point kHostPortField = ControlCentre(kHostHeight, 38, 206, 38, 14);
const Point kHostButton = ControlCentre(kHostHeight, 55, 10, 60, 14);
const Point kLogInput = {kCentreLeft + kCentreWidth / 2, kWindowHeight - 8};
const Point kTableCentre = {kCentreLeft + kCentreWidth / 2, kTableTop + kTableHeight / 2};
const Point kDrawButton = {kCentreLeft + 8, kFunctionButtonsTop + 7};
// The main menu's "Reload recent deck" entry, row 21 of the open list.
const Point kReloadRecentDeck = {20, MenuRowY(21)};
// The join window's password field as a rectangle of window pixels (left, top, width, height).
constexpr int kJoinPasswordRect[4] = {60, kMenuBarHeight + kJoinHeight - 52 - 14, 90, 14};

// The centre of the box around the pixels of a band of the centre column (rows from top to bottom)
// that differ between two images; (0, 0) when none do.
Point ChangedCentre(const WindowImage& a, const WindowImage& b, int bandTop, int bandBottom)
{
    int left = kWindowWidth, top = kWindowHeight, right = -1, bottom = -1;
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

// The pixels of a rectangle of a window as the X server holds them, as packed 0xRRGGBB values.
std::vector<unsigned long> ReadPixels(const TestDisplay& display, Window window, const int (&rect)[4])
{
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display.Get(), window, rect[0], rect[1], static_cast<unsigned>(rect[2]),
                              static_cast<unsigned>(rect[3]), AllPlanes, ZPixmap);
    if (image == nullptr)
        return pixels;
    for (int y = 0; y < rect[3]; ++y)
        for (int x = 0; x < rect[2]; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// The rightmost column inside the join window's password field, left of the pointer that clicked
// its middle (the program draws its own pointer), that holds another colour than the field's body
// at its right end: the caret's, which stands right after the text; -1 when none does.
int RightmostInk(const std::vector<unsigned long>& pixels)
{
    const int width = kJoinPasswordRect[2];
    const int height = kJoinPasswordRect[3];
    const int leftOfPointer = kJoinPasswordField.x - kJoinPasswordRect[0] - 4;
    if (pixels.size() != static_cast<size_t>(width * height))
        return -1;
    const unsigned long body = pixels[static_cast<size_t>(height / 2 * width + width - 3)];
    for (int x = leftOfPointer; x > 0; --x)
        for (int y = 1; y < height - 1; ++y)
            if (pixels[static_cast<size_t>(y * width + x)] != body)
                return x;
    return -1;
}

// One program in its own run folder, with the player's name, driven through its window.
class Player
{
public:
    explicit Player(const std::string& name)
    {
        mLaidOut = LayOutRunFolder(mFolder);
        // Two players of one name would be refused by the host.
        mFolder.WriteFile("secure/PlayerProfile.txt",
                          "PLAYERPROFILENAME:" + name +
                              "\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\nPLAYERPROFILEEMAIL:\r\n"
                              "PLAYERPROFILENOTES:\r\n");
    }

    ~Player()
    {
        if (mRun && mRun->program)
            CloseProgramWindow(mRun->display, *mRun->program, 20s);
    }

    // The run folder, to lay files into before the start.
    const TestFolder& Folder() const { return mFolder; }

    bool Start()
    {
        if (!mLaidOut)
            return false;
        mRun = std::make_unique<ProgramRun>(mFolder, std::make_pair(kWindowWidth, kWindowHeight));
        mWindow = mRun->window;
        return mWindow != 0;
    }

    std::string Errors() const { return mFolder.ReadFile("stderr.txt"); }

    // The window on top with the keyboard focus: the two programs' windows overlap.
    bool Front() const
    {
        const std::string id = std::to_string(mWindow);
        return RunXdotool("windowraise " + id) && RunXdotool("windowfocus --sync " + id);
    }

    bool Click(Point at) const
    {
        return Front() && RunXdotool("mousemove --window " + std::to_string(mWindow) + " " + std::to_string(at.x) +
                                     " " + std::to_string(at.y) + " click 1");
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
    bool EnterLogLine(const std::string& line) const { return Click(kLogInput) && Type(line) && Keys("Return"); }

    // The game log as the program saves it on "/log name"; "" when no file came.
    std::string SaveGameLog(const std::string& name, std::chrono::milliseconds timeout = 10s) const
    {
        const std::string path = std::string("plugins/") + kPluginName + "/logs/" + name + ".txt";
        if (!EnterLogLine("/log " + name))
            return "";
        WaitUntil([&] { return mFolder.Exists(path); }, timeout);
        return mFolder.ReadFile(path);
    }

    // Saves the game log again and again until it holds line.
    bool WaitForGameLogLine(const std::string& line, std::chrono::milliseconds timeout = 20s)
    {
        return WaitUntil(
            [&] { return SaveGameLog("lines" + std::to_string(mSaves++), 3s).find(line) != std::string::npos; },
            timeout);
    }

    std::vector<unsigned long> Pixels(const int (&rect)[4]) const
    {
        Front();
        return ReadPixels(mRun->display, mWindow, rect);
    }

    WindowImage Image() const
    {
        Front();
        return WindowImage(mRun->display, mWindow, kWindowWidth, kWindowHeight);
    }

    // The window's image once two grabs a moment apart agree.
    WindowImage SettledImage() const
    {
        return SettledWindowImage([&] { return Image(); }, 1, 10s);
    }

    // Presses the left button at from, moves in steps to to and lets go there once the carried card
    // shows under the pointer: the table's pixels that differ from before (the window before the
    // drag) centre on to.
    bool Drag(Point from, Point to, const WindowImage& before) const
    {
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
                const WindowImage now(mRun->display, mWindow, kWindowWidth, kWindowHeight);
                const Point shown = ChangedCentre(now, before, kTableTop, kTableTop + kTableHeight);
                return std::abs(shown.x - to.x) <= slackX && std::abs(shown.y - to.y) <= slackY;
            },
            10s);
        return RunXdotool("mouseup 1");
    }

private:
    TestFolder mFolder;
    bool mLaidOut = false;
    std::unique_ptr<ProgramRun> mRun;
    Window mWindow = 0;
    int mSaves = 0;
};

using HostJoinWindows = OwnDisplayTest;

TEST_F(HostJoinWindows, OneHostsTheOtherJoinsWithAMaskedPasswordLoadsHisRecentDeckAndPlaysACardTheHostSees)
{
    Player host("Ann");
    Player joiner("Bob");
    // Bob's most recent deck: three of one card, so any card he draws is known.
    joiner.Folder().CopyFixture("decks/Inkwell Trio.dek", "plugins/Quillmoor/decks/Inkwell Trio.dek");
    joiner.Folder().WriteFile("plugins/Quillmoor/recentdecks.txt", "RECENTDECK0:Inkwell Trio.dek\r\n");
    ASSERT_TRUE(host.Start()) << host.Errors();
    ASSERT_TRUE(joiner.Start()) << joiner.Errors();
    ASSERT_FALSE(host.SaveGameLog("start").empty()) << "the game log's input line takes no line";

    const std::string port = std::to_string(FindFreeUdpPort());
    const std::string password = "sesame";
    ASSERT_TRUE(host.EnterLogLine("/host"));
    ASSERT_TRUE(host.FillField(kHostPortField, port));
    ASSERT_TRUE(host.FillField(kHostPasswordField, password));
    ASSERT_TRUE(host.Click(kHostButton));
    ASSERT_TRUE(host.WaitForGameLogLine(kHostingLine));
    EXPECT_TRUE(host.WaitForGameLogLine("You are hosting a regular game at "));

    ASSERT_TRUE(joiner.EnterLogLine("/join"));
    ASSERT_TRUE(joiner.FillField(kJoinIpField, "127.0.0.1"));
    ASSERT_TRUE(joiner.FillField(kJoinPortField, port));

    // A masked field's pixels tell the length of its text, never its characters: the widest and
    // the narrowest letters look the same in it. The caret stands right after the text: once it
    // stands where six stars end, the program has taken in every typed key.
    ASSERT_TRUE(joiner.FillField(kJoinPasswordField, ""));
    std::vector<unsigned long> empty;
    ASSERT_TRUE(WaitUntil(
        [&] {
            empty = joiner.Pixels(kJoinPasswordRect);
            return RightmostInk(empty) > 0;
        },
        10s))
        << "no caret in the password field";
    const int caret = RightmostInk(empty);
    const auto typedAs = [&](const std::string& text) {
        std::vector<unsigned long> shown;
        const auto caretAt = [&](int x) {
            return WaitUntil(
                [&] {
                    shown = joiner.Pixels(kJoinPasswordRect);
                    return RightmostInk(shown) == x;
                },
                15s);
        };
        EXPECT_TRUE(joiner.FillField(kJoinPasswordField, "") && caretAt(caret))
            << "the field does not empty: the caret stands at " << RightmostInk(shown) << ", not " << caret;
        const int end = caret + GetTextWidth(std::string(text.size(), '*'));
        EXPECT_TRUE(joiner.Type(text) && caretAt(end))
            << text << " does not show as " << text.size() << " stars: the caret stands at " << RightmostInk(shown)
            << ", not " << end;
        return shown;
    };
    const std::vector<unsigned long> wide = typedAs("mmmmmm");
    const std::vector<unsigned long> narrow = typedAs("iiiiii");
    const auto differing = [](const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
        size_t count = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            count += a[i] != b[i] ? 1 : 0;
        return count;
    };
    EXPECT_GT(differing(wide, empty), 0u) << "the typed password shows as something";
    EXPECT_EQ(differing(wide, narrow), 0u) << "the password's characters show in the field";

    ASSERT_TRUE(joiner.FillField(kJoinPasswordField, password));
    ASSERT_TRUE(joiner.Click(kJoinButton));
    EXPECT_TRUE(joiner.WaitForGameLogLine(kConnectedLine));
    EXPECT_TRUE(joiner.WaitForGameLogLine("Attempting to connect to game.  Please wait...."));
    // The password is the connection's: no saved log holds it.
    EXPECT_EQ(host.SaveGameLog("end").find(password), std::string::npos);
    EXPECT_EQ(joiner.SaveGameLog("end").find(password), std::string::npos);

    // A chat line typed into the joiner's log input reaches the host's log.
    ASSERT_TRUE(joiner.EnterLogLine("good luck at the bridge"));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob: good luck at the bridge"));

    // Bob loads his most recent deck through the main menu.
    const WindowImage menuClosed = joiner.SettledImage();
    const auto click = [&](int x, int y) { return joiner.Click({x, y}); };
    const auto grab = [&] { return joiner.Image(); };
    ASSERT_GT(OpenMainMenu(click, grab, menuClosed), kMenuListWidth * kMenuListHeight / 10)
        << "the main menu does not open";
    ASSERT_TRUE(joiner.Click(kReloadRecentDeck));
    EXPECT_TRUE(joiner.WaitForGameLogLine("Bob loads a deck."));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob loads a deck."));

    // He draws with the "Draw" button; the card shows in his zone viewer, where it changed.
    const WindowImage beforeDraw = joiner.SettledImage();
    ASSERT_TRUE(joiner.Click(kDrawButton));
    ASSERT_TRUE(joiner.WaitForGameLogLine("Bob draws a card."));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob draws a card."));
    const WindowImage drawn = joiner.SettledImage();
    const Point card = ChangedCentre(drawn, beforeDraw, kZoneViewerBandTop, kZoneViewerBandBottom);
    ASSERT_GT(card.x, 0) << "the drawn card does not show in the zone viewer";
    const WindowImage bare = host.SettledImage();

    // It is dragged from the zone viewer onto the middle of the table. A drag that a busy display
    // lets pass before the program takes it is made again.
    const Point landing = kTableCentre;
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
        ASSERT_TRUE(joiner.Drag(card, landing, drawn));
        moved = WaitUntil(
            [&] { return joiner.SettledImage().CountDifferences(drawn, landing.x - 20, landing.y - 20, 40, 40) > 500; },
            10s);
    }
    EXPECT_TRUE(moved) << "the card from " << card.x << "," << card.y << " does not show where it was dropped";
    EXPECT_TRUE(host.WaitForGameLogLine("Bob plays Inkwell Adept"));
    // The host sees the table from his own seat: the card's place there is his view's.
    WindowImage seen;
    EXPECT_TRUE(WaitUntil(
        [&] {
            seen = host.SettledImage();
            return seen.CountDifferences(bare, kCentreLeft, kTableTop, kCentreWidth, kTableHeight) > 500;
        },
        10s))
        << "the card Bob put on the table does not show on the host's table";
    // Bob sits across the table from him: the card shows in the same column, mirrored toward the
    // host's own edge of the table.
    const Point onHost = ChangedCentre(seen, bare, kTableTop, kTableTop + kTableHeight);
    EXPECT_NEAR(onHost.x, landing.x, 40) << "on the host's table at " << onHost.x << "," << onHost.y;
    EXPECT_GT(onHost.y, landing.y + 40) << "on the host's table at " << onHost.x << "," << onHost.y;
}

}  // namespace
