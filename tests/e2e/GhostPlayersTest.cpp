// Connections the host ends itself take their players with them: a second join request on an
// admitted connection is refused, and once the host has closed that connection the player is gone
// from every table, his seat free and his name ready to join again.
#include "support/GameDriver.h"
#include "support/RawGameClient.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kConnectedLine = "You have successfully connected to a game...";

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Sends a second join request under another name on raw's admitted connection and waits for
// the refusal.
bool AskAgain(RawGameClient& raw)
{
    PlayerClass again = raw.Entry();
    again.SetName(std::string(raw.Entry().GetName()) + " again");
    return raw.SendJoinRequest(again) && raw.PollUntil([&] { return !raw.JoinDenied().empty(); }, 5s);
}

#define REQUIRE_DISPLAY()                                                                                              \
    if (!TestHasDisplay())                                                                                             \
        GTEST_SKIP() << "needs the test display";

TEST(GhostPlayers, ARefusedSecondJoinFreesTheSeatOnEveryTableAndTheNameJoinsAgain)
{
    REQUIRE_DISPLAY();
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    GameDriver host("Ann");
    GameDriver bob("Bob");
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(bob.Start());
    ASSERT_TRUE(host.Host(std::to_string(port), "3"));
    ASSERT_TRUE(host.WaitForSeatValue("status", "Game: hosting 1"));
    ASSERT_TRUE(bob.Join("127.0.0.1", std::to_string(port)));
    ASSERT_TRUE(bob.WaitForGameLogLine(kConnectedLine)) << bob.GameLog();

    RawGameClient gus("Gus");
    ASSERT_TRUE(gus.Join(port));
    EXPECT_EQ(gus.YourId(), 3);
    ASSERT_TRUE(WaitUntil([&] { return Holds(bob.GameState(), "seated: 1 2 3\n"); }, 10s)) << bob.GameState();

    ASSERT_TRUE(AskAgain(gus));
    EXPECT_TRUE(Holds(gus.JoinDenied(), "Someone is already connected from your address")) << gus.JoinDenied();

    // Within a second of the refusal the host has closed the connection and Gus is gone everywhere.
    const auto gone = [](const std::string& state) {
        return !Holds(state, "Gus") && Holds(state, "seated: 1 2 -1\n");
    };
    EXPECT_TRUE(WaitUntil([&] { return gone(host.GameState()) && gone(bob.GameState()); }, 1s))
        << host.GameState() << "\n" << bob.GameState();
    EXPECT_EQ(host.SeatValue("hostplayers"), "1:Ann 2:Bob");
    EXPECT_TRUE(gus.PollUntil([&] { return gus.Closed(); }, 2s));
    EXPECT_TRUE(host.WaitForGameLogLine("Gus has been removed from the game.", 2s)) << host.GameLog();

    // The name is free again, and so is the seat.
    RawGameClient gusAgain("Gus");
    ASSERT_TRUE(gusAgain.Join(port)) << gusAgain.JoinDenied();
    EXPECT_TRUE(WaitUntil([&] { return Holds(bob.GameState(), "seated: 1 2 4\n"); }, 10s)) << bob.GameState();
}

TEST(GhostPlayers, NineRefusedSecondJoinsLeaveATenSeatGameOpen)
{
    REQUIRE_DISPLAY();
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    GameDriver host("Ann");
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.Host(std::to_string(port), "10"));
    ASSERT_TRUE(host.WaitForSeatValue("status", "Game: hosting 1"));

    std::vector<std::unique_ptr<RawGameClient>> ghosts;
    for (int i = 0; i < 9; ++i) {
        ghosts.push_back(std::make_unique<RawGameClient>("Ghost " + std::to_string(i)));
        ASSERT_TRUE(ghosts.back()->Join(port) && AskAgain(*ghosts.back())) << i << ": " << ghosts.back()->JoinDenied();
    }
    for (auto& ghost : ghosts)
        EXPECT_TRUE(ghost->PollUntil([&] { return ghost->Closed(); }, 2s));
    EXPECT_TRUE(host.WaitForSeatValue("hostplayers", "1:Ann", 2s)) << host.Dump();

    // Nine players still find seats.
    std::vector<std::unique_ptr<RawGameClient>> players;
    for (int i = 0; i < 9; ++i) {
        players.push_back(std::make_unique<RawGameClient>("Ghost " + std::to_string(i)));
        ASSERT_TRUE(players.back()->Join(port)) << i << ": " << players.back()->JoinDenied();
    }
    EXPECT_TRUE(host.WaitForSeatValue("status", "Game: hosting 10"));
}

}  // namespace

}  // namespace E2E_FILE
