// Two real programs on 127.0.0.1 play through their windows only: one hosts through the Game
// Hosting window, the other joins through the Join-by-IP window. They are driven with xdotool and
// read back from the X server's pixels and from the game logs that each program saves itself
// ("/log", typed into its game log's input line). The joiner loads his recent deck through the main
// menu, draws a card and drags it from his zone viewer onto the table, where the host sees it.
#include "core/FontKinds.h"
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using namespace player_window;

constexpr const char* kHostingLine = "You have successfully started hosting. Waiting for people to join...";
constexpr const char* kConnectedLine = "You have successfully connected to a game...";

// The join window's password field as a rectangle of window pixels (left, top, width, height).
constexpr int kJoinPasswordRect[4] = {60, kMenuBarHeight + kJoinHeight - 52 - 14, 90, 14};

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

using Player = PlayerWindow;

using HostJoinWindows = OwnDisplayTest;

TEST_F(HostJoinWindows, OneHostsTheOtherJoinsWithAMaskedPasswordLoadsHisRecentDeckAndPlaysACardTheHostSees)
{
    Player host("Ann");
    Player joiner("Bob");
    WithInkwellTrio(joiner);
    ASSERT_TRUE(host.Start()) << host.Errors();
    ASSERT_TRUE(joiner.Start()) << joiner.Errors();
    ASSERT_FALSE(host.SaveGameLog("start").empty()) << "the game log's input line takes no line";

    const auto JoinerPixels = [&] {
        joiner.Front();
        return ReadPixels(joiner.Display(), joiner.Id(), kJoinPasswordRect);
    };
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
            empty = JoinerPixels();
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
                    shown = JoinerPixels();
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

    // A chat line typed into the joiner's log input reaches the host's log, its shifted keys as
    // a US keyboard types them.
    ASSERT_TRUE(joiner.EnterLogLine("see you at the bridge -> good_luck?"));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob: see you at the bridge -> good_luck?"));

    // Bob loads his most recent deck, draws and plays the card onto the table.
    PlayACardTheOtherSees(joiner, host, "Bob");
}

}  // namespace

}  // namespace E2E_FILE
