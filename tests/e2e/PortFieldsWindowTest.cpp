// The port fields on the real program's window: a number no port can have, typed into the Server
// view's "Port:" field or the Game Hosting window's, is refused with a line that says so, and no
// connection is tried.
#include "support/DeckEditorDriverTest.h"
#include "support/LobbyWindow.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kRefusal = "The port must be a number from 1 to 65535.";

class PortFieldsWindow : public DeckEditorDriverTest
{
protected:
    bool ClickAt(lobby_window::Point at) { return Click({at.x, at.y}); }

    // Empties the field at and types text there key by key.
    bool Fill(lobby_window::Point at, const std::string& text)
    {
        std::string erase = "key";
        for (int i = 0; i < 10; ++i)
            erase += " Delete BackSpace";
        return FocusAt({at.x, at.y}) && RunXdotool(erase) && TypeKeysByHand(text);
    }
};

TEST_F(PortFieldsWindow, TheServerViewAndTheHostingWindowRefuseAPortOutsideOneTo65535)
{
    using namespace lobby_window;
    // The Server view's advanced settings, 441231 in "Port:".
    ASSERT_TRUE(ClickAt(kServerTab));
    ASSERT_TRUE(WaitUntil([&] { return Button("Show advanced settings (not recommended)").first >= 0; }, 10s));
    ASSERT_TRUE(ClickButton("Show advanced settings (not recommended)"));
    ASSERT_TRUE(WaitUntil([&] { return Button("Connect to server from IP address").first >= 0; }, 10s));
    ASSERT_TRUE(Fill(kPortField, "441231"));
    ASSERT_TRUE(ClickButton("Connect to server from IP address"));
    EXPECT_TRUE(WaitUntil([&] { return ann.ServerLog().find(kRefusal) != std::string::npos; }, 10s))
        << ann.ServerLog();
    EXPECT_EQ(ann.ServerLog().find("Attempting to connect to server..."), std::string::npos) << ann.ServerLog();

    // The Game Hosting window from the game view's log, 70000 in its port field: a box says so,
    // and nothing is hosted.
    ASSERT_TRUE(Click({kDeckEditorViewTabX - (127 + 2), kMenuBarTabY}));
    ASSERT_TRUE(WaitUntil([&] { return Button("Draw").first >= 0; }, 10s)) << "the game view does not show";
    ASSERT_TRUE(Click({player_window::kLogInput.x, player_window::kLogInput.y}));
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(FindWindow())));
    ASSERT_TRUE(TypeKeysByHand("/host") && RunXdotool("key Return"));
    ASSERT_TRUE(WaitUntil([&] { return Button("Host a game!").first >= 0; }, 10s)) << "no hosting window";
    ASSERT_TRUE(Fill(player_window::kHostPortField, "70000"));
    const WindowImage before = Settled();
    ASSERT_TRUE(ClickButton("Host a game!"));
    ASSERT_TRUE(WaitUntil([&] { return Button("Ok").first >= 0; }, 10s)) << "no message box";
    // The box stands in the middle of the window, right of the hosting window.
    EXPECT_GT(Settled().CountDifferences(before, kWidth / 2 - 100, kHeight / 2 - 40, 300, 80), 2000)
        << "the message box does not show";
    ASSERT_TRUE(ClickButton("Ok"));
    EXPECT_TRUE(WaitUntil([&] { return Button("Ok").first < 0; }, 10s)) << "Ok leaves the box open";
    EXPECT_EQ(ann.GameLog().find("You have successfully started hosting"), std::string::npos) << ann.GameLog();
    EXPECT_EQ(ann.GameLog().find("You are hosting"), std::string::npos) << ann.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
