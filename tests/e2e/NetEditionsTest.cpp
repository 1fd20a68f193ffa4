// The two programs never play together: their message identifiers lie three apart, so each reads
// the other's messages as numbers of its own. A tavvikard-2011 that joins a tavvikard game, or a
// tavvikard that joins a tavvikard-2011 game, is refused at once: the host knows the other
// program's join request by its number and answers with its own refusal, which the joiner knows
// by its number in turn. Each side writes one line saying so, and the joiner is back at its
// offline table without waiting for a time-out. The same between a lobby client of one program
// and the other program's lobby server. Real processes: tavvikard-driver and tavvikard-driver-2011.
#include "support/GameDriver.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include "platform/XTestDisplay.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using Program = GameDriver::Program;

const char* ProgramName(Program program)
{
    return program == Program::kLegacy ? "tavvikard-2011" : "tavvikard";
}

std::string CannotPlayLine(const std::string& subject, Program other)
{
    return subject + ProgramName(other) + ", which cannot play with this program.";
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The lobby members named in a lobby dump of driver.
std::string LobbyMembers(GameDriver& driver, int& dumps)
{
    const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
    if (!driver.Run(CommandLine({"lobbydump", file})))
        return "";
    std::string names;
    for (const std::vector<std::string>& row : LobbyDumpLines(ReadTextFile(driver.Path() + "/" + file), "member"))
        if (row.size() > 3)
            names += row[3] + " ";
    return names;
}

// The parameter: the program that hosts (the game, or the lobby server); the other one comes to it.
class NetEditions : public ::testing::TestWithParam<Program>
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
    }

    Program host = GetParam();
    Program guest = GetParam() == Program::kLegacy ? Program::kLater : Program::kLegacy;
};

TEST_P(NetEditions, AJoinerOfTheOtherProgramIsRefusedAtOnceAndBothSidesSaySo)
{
    GameDriver ann("Ann", host);
    GameDriver bob("Bob", guest);
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(bob.Start());
    const std::string port = std::to_string(FindFreeUdpPort());
    ASSERT_TRUE(ann.Host(port, "2"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1")) << ann.GameLog();

    ASSERT_TRUE(bob.Join("127.0.0.1", port));
    const std::string hostLine = CannotPlayLine("A player tried to join from ", guest);
    const std::string guestLine = CannotPlayLine("The game's host runs ", host);
    EXPECT_TRUE(ann.WaitForGameLogLine(hostLine, 20s)) << ann.GameLog();
    EXPECT_TRUE(bob.WaitForGameLogLine(guestLine, 20s)) << bob.GameLog();
    EXPECT_TRUE(bob.WaitForSeatValue("status", "Game: solitaire")) << bob.GameLog();

    // Bob's goodbye has reached Ann once his solitaire table stands and a moment has passed: it is
    // the goodbye of a connection she refused, not an unknown player's leave. Ann still hosts.
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(ann.SeatValue("status"), "Game: hosting 1");
    const std::string annLog = ann.GameLog();
    const std::string bobLog = bob.GameLog();
    EXPECT_EQ(CountLines(annLog, hostLine), 1) << annLog;
    EXPECT_EQ(CountLines(bobLog, guestLine), 1) << bobLog;
    EXPECT_FALSE(Has(annLog, "Unknown player left...")) << annLog;
    EXPECT_FALSE(Has(annLog, "Bob")) << annLog;
    EXPECT_FALSE(Has(bobLog, "You have successfully connected to a game...")) << bobLog;
    EXPECT_FALSE(Has(bobLog, "Your connection to the game seems to have been severed.")) << bobLog;
}

TEST_P(NetEditions, ALobbyClientOfTheOtherProgramIsRefusedAtOnceAndBothSidesSaySo)
{
    const int port = FindFreeUdpPort();
    // The server's operator logs into his own lobby as "Host".
    GameDriver server("Host", host);
    server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    GameDriver bob("Bob", guest);
    int dumps = 0;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(WaitUntil([&] { return LobbyMembers(server, dumps) == "Host "; }, 30s)) << server.ServerLog();
    ASSERT_TRUE(bob.Start());
    ASSERT_TRUE(bob.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})));

    const std::string serverLine = CannotPlayLine("A player tried to log in from ", guest);
    const std::string clientLine = CannotPlayLine("The server runs ", host);
    EXPECT_TRUE(WaitUntil([&] { return CountLines(server.ServerLog(), serverLine) == 1; }, 20s)) << server.ServerLog();
    EXPECT_TRUE(WaitUntil([&] { return CountLines(bob.ServerLog(), clientLine) == 1; }, 20s)) << bob.ServerLog();
    EXPECT_TRUE(WaitUntil([&] { return Has(bob.ServerLog(), "You are now disconnected from the server."); }, 20s))
        << bob.ServerLog();
    EXPECT_EQ(LobbyMembers(server, dumps), "Host ");
    EXPECT_EQ(LobbyMembers(bob, dumps), "");
    EXPECT_FALSE(Has(bob.ServerLog(), "severed")) << bob.ServerLog();
}

INSTANTIATE_TEST_SUITE_P(Hosts, NetEditions, ::testing::Values(Program::kLater, Program::kLegacy),
                         [](const ::testing::TestParamInfo<Program>& info) {
                             return info.param == Program::kLegacy ? std::string("Legacy") : std::string("Later");
                         });

}  // namespace

}  // namespace E2E_FILE
