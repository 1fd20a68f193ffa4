// The legacy program's network test, started in the real tavvikard-2011 by the developer's key 1
// (after "/vorrel") in its window, against the real traversal server (build/nat-test-server) and
// the peer and router it starts, on loopback addresses of the test's own: type detection and
// punch-through pass, which ends the test, and the accepted line gives this side where the server
// sees it; every stage fails within its bound against a server that answers nothing; the key does
// nothing without the developer switch. Read from the program's standard output. (Router2 and the
// proxy pass against the same server in tests/legacy/.)
#include "support/MasqueradedNetwork.h"
#include "support/NatTestServer.h"
#include "support/OwnDisplayTest.h"
#include "support/PlayerWindow.h"

#include <chrono>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kProgram = "tavvikard-2011";
constexpr const char* kRunStart = "GameClass::StartUp()\n";
constexpr const char* kAsksForKey = "Press any key to quit.\n";
constexpr const char* kNoConnectivity = "Connectivity isn't possible. Exiting\n";

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The output of the program's last run of the test, from its first line on.
std::string LastRun(const PlayerWindow& player)
{
    const std::string out = player.Folder().ReadFile("stdout.txt");
    const size_t start = out.rfind(kRunStart);
    return start == std::string::npos ? "" : out.substr(start);
}

// Presses the key 1 in the player's window and returns that run's output once it has ended: a run
// that asks for a key is given one in the window. "" when no run ended in time.
std::string RunTheTest(PlayerWindow& player)
{
    const int runs = CountOf(player.Folder().ReadFile("stdout.txt"), kRunStart);
    if (!player.Keys("1"))
        return "";
    std::string run;
    const auto ended = [&] {
        const std::string out = player.Folder().ReadFile("stdout.txt");
        run = LastRun(player);
        return CountOf(out, kRunStart) == runs + 1 &&
               (run.find(kAsksForKey) != std::string::npos || run.find(kNoConnectivity) != std::string::npos);
    };
    if (!WaitUntil(ended, 90s))
        return "";
    if (run.find(kAsksForKey) != std::string::npos) {
        // The wait for a key ends at the key, long before its 10 s.
        const auto start = std::chrono::steady_clock::now();
        if (!player.Keys("space") ||
            !WaitUntil([&] { return LastRun(player).find("Quitting.\n") != std::string::npos; }, 20s))
            return "";
        EXPECT_LT(std::chrono::steady_clock::now() - start, 8s) << "the key did not end the wait";
        run = LastRun(player);
    }
    return run;
}

// Whether the run holds the stage's line, then (after the names of the packets that came meanwhile)
// the stage's failure.
void ExpectFailedWith(const std::string& run, const std::string& stage, const std::string& line)
{
    const size_t said = run.find(stage + ": " + line + "\n");
    EXPECT_NE(said, std::string::npos) << stage << ": " << line << "\n" << run;
    EXPECT_NE(run.find("\nFailed " + stage + "\n", said), std::string::npos) << run;
}

// Whether the run ends with the stage's pass, the wait for a key and "Quitting.", and ran no
// stage after it.
void ExpectEndedPassing(const std::string& run, const std::string& stage)
{
    const std::string ending = "\nPassed " + stage + "\n" + kAsksForKey + "Quitting.\n";
    ASSERT_GE(run.size(), ending.size()) << run;
    EXPECT_EQ(run.substr(run.size() - ending.size()), ending) << run;
}

// This side's address as the accepted line from the server at address gives it; "" when the run has
// no such line.
std::string ExternalAddressFromServer(const std::string& run, const std::string& address)
{
    const std::string head = "ID_CONNECTION_REQUEST_ACCEPTED from " + address + "|60481, external address ";
    const size_t at = run.find(head);
    if (at == std::string::npos)
        return "";
    const size_t start = at + head.size();
    return run.substr(start, run.find('\n', start) - start);
}

class NatTraversalWindow : public OwnDisplayTest
{
protected:
    // The program, reaching the traversal server at address, run by launcher when one is given;
    // false when it did not start.
    bool StartPlayer(const std::string& address, const std::vector<std::string>& launcher = {})
    {
        environment.Set("TAVVIKARD_NAT_SERVER", address.c_str());
        player = std::make_unique<PlayerWindow>("Ann", kProgram, launcher);
        return player->Start();
    }

    // "/vorrel" typed into the game log's input line: the developer switch.
    bool SwitchDeveloperOn()
    {
        return player->Click(player_window::kLogInput) && TypeKeysByHand("/vorrel") && player->Keys("Return");
    }

    ScopedEnvironment environment;
    std::unique_ptr<PlayerWindow> player;
};

TEST_F(NatTraversalWindow, TypeDetectionAndPunchThroughPassAgainstTheTestServerOnlyAfterTheDeveloperSwitch)
{
    NatTestServerRun server;
    ASSERT_TRUE(server.Ready()) << server.Output();
    ASSERT_TRUE(StartPlayer(server.Address())) << player->Errors();

    // Without the switch the key runs nothing; with it, the next press runs the test.
    ASSERT_TRUE(player->Keys("1"));
    ASSERT_TRUE(SwitchDeveloperOn());
    const std::string run = RunTheTest(*player);
    EXPECT_EQ(CountOf(player->Folder().ReadFile("stdout.txt"), kRunStart), 1)
        << "the key ran the test without the switch";
    ASSERT_FALSE(run.empty()) << player->Folder().ReadFile("stdout.txt");
    if (run.find("Passed UPNP") != std::string::npos)
        GTEST_SKIP() << "a UPnP gateway on this network mapped the port, which ends the test first";
    ExpectFailedWith(run, "UPNP", "no gateway answered.");
    // All on one machine: the server sees the peer at its own address, so there is no NAT.
    EXPECT_NE(run.find("NAT TYPE DETECTION: mapping endpoint-independent, filtering endpoint-independent: the NAT "
                       "type is none.\n\nPassed NAT TYPE DETECTION\nProceeding to next stage.\n"),
              std::string::npos)
        << run;
    EXPECT_NE(run.find("NAT PUNCHTHROUGH: connected directly to peer "), std::string::npos) << run;
    ExpectEndedPassing(run, "NAT PUNCHTHROUGH");
    // The accepted line gives this side where the server sees it: the address it introduced.
    const std::string external = ExternalAddressFromServer(run, server.Address());
    ASSERT_FALSE(external.empty()) << run;
    EXPECT_NE(server.Output().find("introduced " + external + " to "), std::string::npos) << external << "\n"
                                                                                          << server.Output();
}

TEST_F(NatTraversalWindow, AgainstAServerThatAnswersNothingEveryStageFailsInTimeAndTheTestEnds)
{
    // The server's ports, bound and never read.
    const auto [address, alternate] = FreeNatServerAddresses();
    ASSERT_FALSE(address.empty());
    UdpSocket silent;
    ASSERT_TRUE(silent.Open(address.c_str(), kNatServerPort));
    ASSERT_TRUE(StartPlayer(address)) << player->Errors();
    ASSERT_TRUE(SwitchDeveloperOn());
    const auto start = std::chrono::steady_clock::now();
    const std::string run = RunTheTest(*player);
    ASSERT_FALSE(run.empty()) << player->Folder().ReadFile("stdout.txt");
    if (run.find("Passed UPNP") != std::string::npos)
        GTEST_SKIP() << "a UPnP gateway on this network mapped the port, which ends the test first";
    // Each stage's own bound, a few seconds, and the pauses between them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 40s);
    const std::string server = address + "|60481";
    EXPECT_NE(run.find("Executing NAT TYPE DETECTION\nNAT TYPE DETECTION: asking the server at " + server +
                       " how this peer's router maps and filters.\nNAT TYPE DETECTION: the server at " + server +
                       " did not answer.\n\nFailed NAT TYPE DETECTION\nProceeding to next stage.\n"),
              std::string::npos)
        << run;
    EXPECT_EQ(CountOf(run, "ID_CONNECTION_ATTEMPT_FAILED from " + server + "\n"), 3) << run;
    for (const char* stage : {"NAT PUNCHTHROUGH", "ROUTER2", "UDP PROXY"})
        ExpectFailedWith(run, stage, "the server at " + server + " did not answer.");
    const std::string last = std::string("\nFailed UDP PROXY\n") + kNoConnectivity;
    ASSERT_GE(run.size(), last.size());
    EXPECT_EQ(run.substr(run.size() - last.size()), last) << run;
}

TEST_F(NatTraversalWindow, BehindAMasqueradingRouterTypeDetectionSeesAPortRestrictedNatAndPunchThroughConnects)
{
    MasqueradedNetwork network;
    const std::string refusal = network.Make();
    if (!refusal.empty())
        GTEST_SKIP() << "No NAT of the test's own: " << refusal;
    NatTestServerRun server({}, kMasqueradedServerIp, kMasqueradedServerSecondIp, network.Launcher(network.Server()));
    ASSERT_TRUE(server.Ready()) << server.Output();
    // The program in the peer's namespace still reaches the display through its socket file.
    ASSERT_TRUE(StartPlayer(kMasqueradedServerIp, network.Launcher(network.Peer()))) << player->Errors();
    ASSERT_TRUE(SwitchDeveloperOn());
    const std::string run = RunTheTest(*player);
    ASSERT_FALSE(run.empty()) << player->Folder().ReadFile("stdout.txt");
    ExpectFailedWith(run, "UPNP", "no gateway answered.");
    // The server sees the router's outer address; Linux's masquerading keeps a mapping for every
    // destination and lets in only the address and port that was sent to.
    EXPECT_NE(run.find(std::string("NAT TYPE DETECTION: the server sees this peer at ") + kMasqueradeRouterIp + "|"),
              std::string::npos)
        << run;
    EXPECT_NE(run.find("NAT TYPE DETECTION: mapping endpoint-independent, filtering address and port-dependent: the "
                       "NAT type is port-restricted.\n\nPassed NAT TYPE DETECTION\n"),
              std::string::npos)
        << run;
    EXPECT_NE(run.find(std::string("NAT PUNCHTHROUGH: connected directly to peer ")), std::string::npos) << run;
    ExpectEndedPassing(run, "NAT PUNCHTHROUGH");
    EXPECT_NE(server.Output().find(std::string("introduced ") + kMasqueradeRouterIp + "|"), std::string::npos)
        << server.Output();
    // Behind the router, the accepted line gives this side the router's outer address.
    const std::string external = ExternalAddressFromServer(run, kMasqueradedServerIp);
    EXPECT_EQ(external.rfind(std::string(kMasqueradeRouterIp) + "|", 0), 0u) << run;
    EXPECT_NE(server.Output().find("introduced " + external + " to "), std::string::npos) << external << "\n"
                                                                                          << server.Output();
}

}  // namespace

}  // namespace E2E_FILE
