// Games played between real program processes on 127.0.0.1: hosting and joining by address, the
// host's refusals, spectators, leaving, a new game and added seats, a host that ends the game, a
// client that dies, and the client's time-out without the host's pulse.
#include "support/GameDriver.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kHostingLine = "You have successfully started hosting. Waiting for people to join...";
constexpr const char* kConnectedLine = "You have successfully connected to a game...";

std::string FreePort()
{
    return std::to_string(FindFreeUdpPort());
}

bool HasLine(const std::string& text, const std::string& line)
{
    return CountLines(text, line) > 0;
}

#define REQUIRE_DISPLAY()                                                                                              \
    if (!TestHasDisplay())                                                                                             \
        GTEST_SKIP() << "needs the test display";

// Hosts on the default game port itself: it runs alone (tests/CMakeLists.txt) and takes turns with
// other runs' default-port tests.
TEST(NetPlay, HostWithLettersInThePortFieldUsesTheDefaultPortAndTheJoinerSitsAtTheTable)
{
    REQUIRE_DISPLAY();
    DefaultPortsTurn turn;
    GameDriver host("Ann");
    GameDriver joiner("Bob");
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(joiner.Start());
    EXPECT_EQ(host.SeatValue("status"), "Game: solitaire");

    ASSERT_TRUE(host.Host("abc", "2"));
    ASSERT_TRUE(host.WaitForGameLogLine(kHostingLine)) << host.GameLog();
    EXPECT_TRUE(HasLine(host.GameLog(), "You are hosting a regular game at 127.0.0.1:25710..."));
    ASSERT_TRUE(host.WaitForSeatValue("status", "Game: hosting 1"));
    EXPECT_EQ(host.CountGameLogLines(kConnectedLine), 0) << "the host's own client says nothing";

    // An empty port field joins on the default port.
    ASSERT_TRUE(joiner.Join("127.0.0.1", ""));
    ASSERT_TRUE(joiner.WaitForGameLogLine(kConnectedLine)) << joiner.GameLog();
    EXPECT_TRUE(HasLine(joiner.GameLog(), "Attempting to connect to game.  Please wait...."));
    EXPECT_TRUE(host.WaitForSeatValue("status", "Game: hosting 2"));
    EXPECT_TRUE(joiner.WaitForSeatValue("status", "Game, players: 2"));
    ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    const std::string state = joiner.GameState();
    EXPECT_NE(state.find("seated: 1 2\n"), std::string::npos) << state;
    EXPECT_NE(state.find("player 1 Ann spectator 0"), std::string::npos) << state;
    EXPECT_NE(state.find("player 2 Bob spectator 0"), std::string::npos) << state;
    EXPECT_EQ(joiner.SeatValue("you"), "2");
    EXPECT_EQ(joiner.SeatValue("offline"), "0");
}

TEST(NetPlay, RefusalsReachTheJoinerAndAFifthOfFourJoinsAsSpectator)
{
    REQUIRE_DISPLAY();
    const std::string port = FreePort();
    GameDriver host("Ann");
    GameDriver bob("Bob");
    GameDriver cid("Cid");
    cid.UseRenamedPlugin("Otherhold");
    GameDriver twin("Ann");
    for (GameDriver* driver : {&host, &bob, &cid, &twin})
        ASSERT_TRUE(driver->Start());
    ASSERT_TRUE(host.Host(port, "4", "Secret"));
    ASSERT_TRUE(host.WaitForSeatValue("status", "Game: hosting 1"));

    ASSERT_TRUE(bob.Join("127.0.0.1", port, "Wrong"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Connection attempt failed because of incorrect password.")) << bob.GameLog();
    EXPECT_TRUE(bob.WaitForSeatValue("status", "Game: solitaire"));

    ASSERT_TRUE(cid.Join("127.0.0.1", port, "Secret"));
    EXPECT_TRUE(
        cid.WaitForGameLogLine("You cannot join this game because you are using a different plugin than the host."))
        << cid.GameLog();
    EXPECT_TRUE(host.WaitForGameLogLine("Cid tried to connect but his plugin is not the same as yours."));
    EXPECT_TRUE(cid.WaitForSeatValue("status", "Game: solitaire"));

    ASSERT_TRUE(twin.Join("127.0.0.1", port, "Secret"));
    EXPECT_TRUE(twin.WaitForGameLogLine("The name you have requested (Ann) is already in use. Please choose another."))
        << twin.GameLog();
    EXPECT_TRUE(host.WaitForGameLogLine("A player tried to connect with a name already in use, \"Ann\"."));

    // Three more players take the other seats, so Bob is the fifth of four.
    ASSERT_TRUE(host.Run("deal\t4\t0\t0"));
    ASSERT_TRUE(bob.Join("127.0.0.1", port, "Secret"));
    ASSERT_TRUE(bob.WaitForGameLogLine(kConnectedLine)) << bob.GameLog();
    EXPECT_TRUE(host.WaitForGameLogLine("Bob has joined as a spectator. Bob likes to watch."));
    ASSERT_TRUE(WaitForSameGame(host, bob)) << host.GameState() << "\n" << bob.GameState();
    EXPECT_NE(bob.GameState().find("player 5 Bob spectator 1"), std::string::npos) << bob.GameState();
    EXPECT_NE(bob.GameState().find("seated: 1 2 3 4\n"), std::string::npos) << bob.GameState();

    // Ten players fill the game even with seats to spare.
    ASSERT_TRUE(host.Menu("Add Seat"));
    ASSERT_TRUE(host.Run("deal\t10\t0\t0"));
    ASSERT_TRUE(cid.Menu("Disconnect from Game"));
    ASSERT_TRUE(twin.Run("quit"));
    GameDriver eve("Eve");
    ASSERT_TRUE(eve.Start());
    ASSERT_TRUE(eve.Join("127.0.0.1", port, "Secret"));
    EXPECT_TRUE(eve.WaitForGameLogLine(
        "You were unable to join a game because it is full. The host was alerted of your attempt to join."))
        << eve.GameLog();
    EXPECT_TRUE(host.WaitForGameLogLine("A player named Eve tried to connect but the game was full."));
    EXPECT_TRUE(eve.WaitForSeatValue("status", "Game: solitaire"));
    // The password is the connection's; no log holds it.
    for (GameDriver* driver : {&host, &bob, &cid, &eve})
        EXPECT_EQ(driver->GameLog().find("Secret"), std::string::npos);
}

TEST(NetPlay, SeatsNewGameAndTheHostsLeavingReachEverySeat)
{
    REQUIRE_DISPLAY();
    const std::string port = FreePort();
    GameDriver host("Ann");
    GameDriver bob("Bob");
    GameDriver cid("Cid");
    for (GameDriver* driver : {&host, &bob, &cid})
        ASSERT_TRUE(driver->Start());
    ASSERT_TRUE(host.Host(port, "3"));
    ASSERT_TRUE(bob.Join("127.0.0.1", port));
    ASSERT_TRUE(bob.WaitForGameLogLine(kConnectedLine)) << bob.GameLog();
    ASSERT_TRUE(cid.Join("127.0.0.1", port));
    ASSERT_TRUE(cid.WaitForGameLogLine(kConnectedLine)) << cid.GameLog();
    ASSERT_TRUE(WaitForSameGame(host, cid));
    ASSERT_TRUE(WaitForSameGame(host, bob));
    EXPECT_NE(cid.GameState().find("seated: 1 2 3\n"), std::string::npos) << cid.GameState();

    // Only the host adds seats; the others learn the count.
    ASSERT_TRUE(bob.Menu("Add Seat"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Only the game host can add and remove seats."));
    ASSERT_TRUE(host.Menu("Add Seat"));
    EXPECT_TRUE(host.WaitForGameLogLine("A seat has been added. Total number of seats: 4"));
    ASSERT_TRUE(WaitForSameGame(host, bob));
    EXPECT_NE(bob.GameState().find("seats: 4\n"), std::string::npos);

    // A player who stands up leaves his seat on every table.
    ASSERT_TRUE(cid.Menu("Get up from seat and spectate"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Cid gets up from his seat."));
    ASSERT_TRUE(WaitForSameGame(host, cid));
    EXPECT_NE(host.GameState().find("seated: 1 2 -1 -1\n"), std::string::npos) << host.GameState();
    ASSERT_TRUE(cid.Run("sit\t3"));
    EXPECT_TRUE(cid.WaitForGameLogLine("Cid sits down at seat 4."));
    ASSERT_TRUE(WaitForSameGame(host, bob));
    EXPECT_NE(bob.GameState().find("seated: 1 2 -1 3\n"), std::string::npos) << bob.GameState();

    ASSERT_TRUE(bob.Menu("New Game"));
    EXPECT_TRUE(bob.WaitForGameLogLine("You have started a new game."));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob starts a new game."));
    EXPECT_TRUE(cid.WaitForGameLogLine("Bob starts a new game."));
    ASSERT_TRUE(WaitForSameGame(bob, cid));
    ASSERT_TRUE(WaitForSameGame(host, cid));
    EXPECT_NE(cid.GameState().find("seated: 1 2 3 -1\n"), std::string::npos) << cid.GameState();

    // A player's leaving: the host removes him; the others see the seat free.
    ASSERT_TRUE(cid.Menu("Disconnect from Game"));
    EXPECT_TRUE(host.WaitForGameLogLine("Cid has been removed from the game."));
    EXPECT_TRUE(host.WaitForSeatValue("status", "Game: hosting 2"));
    ASSERT_TRUE(WaitForSameGame(host, bob));
    EXPECT_EQ(bob.GameState().find("Cid"), std::string::npos) << bob.GameState();
    EXPECT_TRUE(cid.WaitForSeatValue("status", "Game: solitaire"));

    // The host ends the game for everyone; both tables go back to solitaire with the test dummy.
    ASSERT_TRUE(host.Menu("Disconnect from Game"));
    EXPECT_TRUE(bob.WaitForGameLogLine("You have disconnected from the game.")) << bob.GameLog();
    for (GameDriver* driver : {&host, &bob, &cid}) {
        EXPECT_TRUE(driver->WaitForSeatValue("status", "Game: solitaire"));
        const std::string state = driver->GameState();
        EXPECT_NE(state.find("player 2 Test Dummy spectator 0"), std::string::npos) << state;
        EXPECT_NE(state.find("seated: 1 2\n"), std::string::npos) << state;
        EXPECT_EQ(driver->SeatValue("offline"), "1");
    }
}

// A killed client is noticed by the host's connection time-out, shortened here to a few seconds.
// The client's own 50 s rule without the host's pulse is met by moving his loop clock ahead,
// so neither waits 50 real seconds.
TEST(NetPlay, AKilledClientsSeatFreesAndAClientWithoutThePulseLeavesAfterFiftySeconds)
{
    REQUIRE_DISPLAY();
    const std::string port = FreePort();
    GameDriver host("Ann");
    auto bob = std::make_unique<GameDriver>("Bob");
    GameDriver cid("Cid");
    for (GameDriver* driver : {&host, bob.get(), &cid})
        ASSERT_TRUE(driver->Start());
    ASSERT_TRUE(host.Host(port, "3"));
    ASSERT_TRUE(host.Run("losttimeout\t5000"));
    ASSERT_TRUE(bob->Join("127.0.0.1", port));
    ASSERT_TRUE(bob->WaitForGameLogLine(kConnectedLine));
    ASSERT_TRUE(cid.Join("127.0.0.1", port));
    ASSERT_TRUE(cid.WaitForGameLogLine(kConnectedLine));
    ASSERT_TRUE(WaitForSameGame(host, cid));

    bob->Kill();
    ASSERT_TRUE(host.Run("holdpulse"));
    EXPECT_TRUE(host.WaitForGameLogLine("Bob has been removed from the game.", 30s)) << host.GameLog();

    // A chat line sent after the last pulse: once Cid has it, no pulse is still on its way.
    ASSERT_TRUE(host.Run("type\tthe pulse stops here"));
    ASSERT_TRUE(cid.WaitForGameLogLine("Ann: the pulse stops here")) << cid.GameLog();
    const std::string severed = "Your connection to the game seems to have been severed.";
    const int silence = std::stoi(cid.SeatValue("silence"));
    ASSERT_GE(silence, 0) << "Cid counts no silence";
    // 45 s without the pulse: Cid stays.
    ASSERT_TRUE(cid.Run("skipclock\t" + std::to_string(45000 - silence)));
    const int waited = std::stoi(cid.SeatValue("silence"));
    EXPECT_GE(waited, 45000);
    EXPECT_LT(waited, 50000);
    EXPECT_EQ(cid.SeatValue("connected"), "1");
    EXPECT_EQ(cid.CountGameLogLines(severed), 0) << cid.GameLog();
    // Past 50 s he leaves for the offline table.
    ASSERT_TRUE(cid.Run("skipclock\t" + std::to_string(50001 - waited)));
    EXPECT_TRUE(cid.WaitForGameLogLine(severed)) << cid.GameLog();
    EXPECT_TRUE(cid.WaitForSeatValue("status", "Game: solitaire"));
    EXPECT_NE(cid.GameState().find("player 2 Test Dummy"), std::string::npos);
    EXPECT_TRUE(host.WaitForGameLogLine("Cid has been removed from the game."));
    EXPECT_NE(host.GameState().find("seated: 1 -1 -1\n"), std::string::npos) << host.GameState();

    // The same name joins again: his old entry is gone, so the name is free.
    bob = std::make_unique<GameDriver>("Bob");
    ASSERT_TRUE(bob->Start());
    ASSERT_TRUE(bob->Join("127.0.0.1", port));
    EXPECT_TRUE(bob->WaitForGameLogLine(kConnectedLine)) << bob->GameLog();
    ASSERT_TRUE(WaitForSameGame(host, *bob));
    EXPECT_NE(bob->GameState().find("player 4 Bob spectator 0"), std::string::npos)
        << "ids are never reused: " << bob->GameState();
}

}  // namespace

}  // namespace E2E_FILE
