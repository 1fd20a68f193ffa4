// A stranger's bare ENet datagrams against the real programs on 127.0.0.1, replayed as one off the
// path would send them:
//
// | case                                              | what holds                                  |
// |---------------------------------------------------|---------------------------------------------|
// | 30 connection requests from one socket on         | a player from another address joins a game  |
// | 127.0.0.2, never acknowledged, a fresh round each | host; the time it took is printed           |
// | second                                            |                                             |
// | the same with 600 a round at a lobby server       | a member logs in; the time is printed       |
// | 8 handshakes from each of 6 addresses that never  | a player from another address joins a game  |
// | answer the challenge, each made again when it is  | host; the time it took is printed           |
// | dropped                                           |                                             |
// | the same with 125 from each of 8 addresses at a   | a member logs in; the time is printed       |
// | lobby server                                      |                                             |
// | disconnects to every low peer number and session, | every connection stands: chat passes both   |
// | with no sum and with guessed ones, forged with    | ways, both ends of the game still count     |
// | the other end's address and port, to both ends    | each other, the lobby keeps its members and |
// | of a game, and to a lobby server and its member;  | admits one more; the datagrams sent are     |
// | the same from the stranger's own address          | printed                                     |
//
// Forging a source address takes a raw socket, which only root may open: those tests are skipped
// otherwise.
#include "support/StrangerDatagrams.h"
#include "support/GameDriver.h"
#include "support/HalfOpenConnects.h"
#include "support/LobbyServerDriverTest.h"
#include "support/RawGameClient.h"
#include "support/RawLobbyClient.h"

#include "game/GameHost.h"
#include "net/HostConnection.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

const std::string kNoAccounts = "<accountrecord version=\"1\">\n</accountrecord>\n";
// Peer numbers the forged disconnects go to: well past those of the few connections here, as ENet
// gives each new connection the lowest free one.
constexpr uint16_t kForgedPeers = 64;

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A stranger on 127.0.0.2 who keeps attempts connection requests up at 127.0.0.1:port from one
// socket of his own, a fresh round each second, and never acknowledges an answer.
class UnansweredAttempts
{
public:
    UnansweredAttempts(unsigned short port, uint32_t attempts) : mPort(port), mAttempts(attempts)
    {
        if (!mSocket.IsOpen())
            return;
        SendRound();
        mThread = std::thread([this] {
            while (!mStop) {
                for (int i = 0; i < 20 && !mStop; ++i)
                    std::this_thread::sleep_for(50ms);
                if (!mStop)
                    SendRound();
            }
        });
    }
    ~UnansweredAttempts()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    UnansweredAttempts(const UnansweredAttempts&) = delete;
    UnansweredAttempts& operator=(const UnansweredAttempts&) = delete;

    bool IsOpen() const { return mSocket.IsOpen(); }
    size_t Sent() const { return mSent; }
    size_t Rounds() const { return mRounds; }

private:
    void SendRound()
    {
        for (uint32_t i = 0; i < mAttempts; ++i)
            mSent += mSocket.SendAll(mPort, StrangerConnects(mIds(), static_cast<uint16_t>(i)));
        ++mRounds;
    }

    StrangerSocket mSocket{"127.0.0.2"};
    unsigned short mPort;
    uint32_t mAttempts;
    std::mt19937 mIds{std::random_device{}()};
    std::atomic<size_t> mSent{0};
    std::atomic<size_t> mRounds{0};
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// A stranger who keeps perAddress handshakes up at 127.0.0.1:port from each of addresses
// addresses (127.0.1.1...), never answering the challenge and making each again when it is
// dropped, for as long as he stands.
class SilentHandshakes
{
public:
    SilentHandshakes(unsigned short port, int addresses, size_t perAddress)
        : mAddresses(addresses), mPerAddress(perAddress)
    {
        for (int i = 0; i < addresses; ++i) {
            const std::string ip = "127.0.1." + std::to_string(i + 1);
            mConnects.push_back(std::make_unique<HalfOpenConnects>(ip.c_str(), port, perAddress));
            mStarted = mStarted && mConnects.back()->Started();
            mConnects.back()->RemakeDropped();
        }
        if (!mStarted)
            return;
        mThread = std::thread([this] {
            while (!mStop) {
                size_t held = 0;
                for (auto& connects : mConnects) {
                    connects->Service();
                    held += connects->Challenged();
                }
                mHeld = held;
                std::this_thread::sleep_for(1ms);
            }
        });
    }
    ~SilentHandshakes()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
    }
    SilentHandshakes(const SilentHandshakes&) = delete;
    SilentHandshakes& operator=(const SilentHandshakes&) = delete;

    bool Started() const { return mStarted; }
    // Handshakes the host has challenged and, as far as the stranger knows, still holds
    // (HalfOpenConnects::Challenged).
    size_t Held() const { return mHeld; }
    std::string Describe() const
    {
        return std::to_string(mPerAddress) + " silent handshakes kept up from each of " + std::to_string(mAddresses) +
               " addresses (" + std::to_string(mHeld) + " challenged and not seen dropped)";
    }

private:
    int mAddresses;
    size_t mPerAddress;
    std::vector<std::unique_ptr<HalfOpenConnects>> mConnects;
    bool mStarted = true;
    std::atomic<size_t> mHeld{0};
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

// Waits until the stranger holds more handshakes than the host admits connections, then past the
// time to answer: what he holds has then had its chance to be dropped as over an address's share.
bool WaitUntilCrowded(const SilentHandshakes& stranger, size_t connections)
{
    if (!WaitUntil([&] { return stranger.Held() > connections; }, 30s))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(Peer::kAnswerGraceMs) + 500ms);
    return true;
}

// The figure of an honest client's way in beside what the stranger keeps up.
void PrintAdmission(const char* what, double ms, const std::string& beside)
{
    std::printf("%s %.0f ms after its attempt began, beside %s\n", what, ms, beside.c_str());
}

std::string Describe(uint32_t attempts, const UnansweredAttempts& stranger)
{
    return std::to_string(attempts) + " unanswered attempts a round from one address (" +
           std::to_string(stranger.Rounds()) + " rounds, " + std::to_string(stranger.Sent()) + " datagrams so far)";
}

// What ForgeDisconnects sent.
struct Forgery
{
    size_t ports = 0;
    size_t forged = 0;  // with another port's address as their source
    size_t own = 0;     // from the stranger's own address
};

// Forges the disconnects between every two UDP ports the processes hold, both ways, each with the
// other's port as its source, and sends them once more from the stranger's own address to each
// port.
Forgery ForgeDisconnects(const ForgingSocket& forger, const std::vector<pid_t>& pids)
{
    std::set<unsigned short> ports;
    for (pid_t pid : pids)
        for (unsigned short port : UdpPortsOfProcess(pid))
            ports.insert(port);
    const auto datagrams = StrangerDisconnects(kForgedPeers, ConnectIdGuesses(2));
    const StrangerSocket own("127.0.0.2");
    Forgery forgery;
    forgery.ports = ports.size();
    for (unsigned short to : ports) {
        for (unsigned short from : ports)
            if (from != to)
                forgery.forged += forger.SendAll(from, to, datagrams);
        forgery.own += own.SendAll(to, datagrams);
    }
    return forgery;
}

void PrintForgery(const Forgery& forgery, const char* standing)
{
    std::printf("%zu forged disconnects between %zu UDP ports of the programs and %zu from the stranger's own "
                "address; %s\n",
                forgery.forged, forgery.ports, forgery.own, standing);
}

constexpr const char* kNeedsRoot = "forging a source address takes a raw socket, which only root may open";

// Ann's game, hosted on port for two seats, with nobody else at it yet.
class StrangerAtGame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        ASSERT_TRUE(ann.Start());
        ASSERT_TRUE(ann.Host(std::to_string(port), "2"));
        ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1")) << ann.GameLog();
    }

    // Bob joins the game and Ann counts him in; the time he took is printed beside what the
    // stranger keeps up (stranger says it).
    void JoinBeside(const std::function<std::string()>& stranger)
    {
        RawGameClient bob("Bob");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(bob.Join(port)) << stranger() << "\n" << ann.GameLog();
        PrintAdmission("The player joined the game", MillisecondsSince(start), stranger());
        EXPECT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 2")) << ann.GameLog();
    }

    GameDriver ann{"Ann"};
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
};

TEST_F(StrangerAtGame, APlayerJoinsAGameWhileOneAddressHoldsUnansweredAttempts)
{
    constexpr uint32_t kAttempts = 30;
    UnansweredAttempts stranger(port, kAttempts);
    ASSERT_TRUE(stranger.IsOpen());
    // Two rounds stand at the host before the player comes.
    ASSERT_TRUE(WaitUntil([&] { return stranger.Rounds() >= 2; }, 10s));
    JoinBeside([&] { return Describe(kAttempts, stranger); });
}

TEST_F(StrangerAtGame, APlayerJoinsAGameWhileSixAddressesKeepSilentHandshakes)
{
    SilentHandshakes stranger(port, 6, 8);
    ASSERT_TRUE(stranger.Started());
    ASSERT_TRUE(WaitUntilCrowded(stranger, NetHostGameClass::kMaxGameConnections)) << stranger.Describe();
    JoinBeside([&] { return stranger.Describe(); });
}

class StrangerAtLobby : public LobbyServerDriverTest
{
protected:
    void SetUp() override { LayOutServer(kNoAccounts); }

    // Bob logs in at the started server and the lobby lists him; the time he took is printed
    // beside what the stranger keeps up (stranger says it).
    void LogInBeside(const std::function<std::string()>& stranger)
    {
        RawLobbyClient bob("Bob");
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(bob.Login(port)) << stranger() << "\n" << server.ServerLog();
        PrintAdmission("The member logged in", MillisecondsSince(start), stranger());
        EXPECT_EQ(LobbyMembers(LobbyDump(server)), (std::set<std::string>{"Host", "Bob"}));
    }
};

TEST_F(StrangerAtLobby, AMemberLogsInWhileOneAddressHoldsUnansweredAttempts)
{
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    constexpr uint32_t kAttempts = 600;
    UnansweredAttempts stranger(port, kAttempts);
    ASSERT_TRUE(stranger.IsOpen());
    ASSERT_TRUE(WaitUntil([&] { return stranger.Rounds() >= 2; }, 10s));
    LogInBeside([&] { return Describe(kAttempts, stranger); });
}

TEST_F(StrangerAtLobby, AMemberLogsInWhileEightAddressesKeepSilentHandshakes)
{
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    SilentHandshakes stranger(port, 8, 125);
    ASSERT_TRUE(stranger.Started());
    ASSERT_TRUE(WaitUntilCrowded(stranger, NetHostClass::kMaxListedConnections)) << stranger.Describe();
    LogInBeside([&] { return stranger.Describe(); });
}

TEST(StrangerDatagrams, ForgedDisconnectsEndNeitherEndOfAGame)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    const ForgingSocket forger;
    if (!forger.IsOpen())
        GTEST_SKIP() << kNeedsRoot;
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;

    const Forgery forgery = ForgeDisconnects(forger, {ann.Pid(), bob.Pid()});
    // Each line follows the forged datagrams into the socket it reaches, so each side has read
    // them once the other's line shows.
    ASSERT_TRUE(bob.Run("type\tstill here"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Bob: still here")) << ann.GameLog();
    ASSERT_TRUE(ann.Run("type\tso am I"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Ann: so am I")) << bob.GameLog();
    EXPECT_EQ(ann.SeatValue("status"), "Game: hosting 2") << ann.GameLog();
    EXPECT_EQ(bob.SeatValue("status"), "Game, players: 2") << bob.GameLog();
    EXPECT_FALSE(Contains(bob.GameLog(), "severed")) << bob.GameLog();
    PrintForgery(forgery, "the game's connection stands at both ends");
}

TEST_F(StrangerAtLobby, ForgedDisconnectsRemoveNoMemberFromTheLobby)
{
    const ForgingSocket forger;
    if (!forger.IsOpen())
        GTEST_SKIP() << kNeedsRoot;
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    GameDriver ann("Ann");
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})));
    const std::set<std::string> everyone{"Host", "Ann"};
    ASSERT_TRUE(WaitUntil([&] { return LobbyMembers(LobbyDump(server)) == everyone; }, 60s)) << server.ServerLog();

    const Forgery forgery = ForgeDisconnects(forger, {server.Pid(), ann.Pid()});
    // Ann's line follows the forged datagrams into the server's socket, and the news of Cid's
    // login into Ann's.
    ASSERT_TRUE(ann.Run(CommandLine({"lobbychat", "still here"})));
    EXPECT_TRUE(WaitUntil([&] { return Contains(ServerFile("secure/ServerChatLog.txt"), "still here"); }, 20s));
    RawLobbyClient cid("Cid");
    ASSERT_TRUE(cid.Login(port)) << server.ServerLog();
    const std::set<std::string> withCid{"Host", "Ann", "Cid"};
    EXPECT_TRUE(WaitUntil([&] { return LobbyMembers(LobbyDump(ann)) == withCid; }, 20s)) << ann.ServerLog();
    EXPECT_EQ(LobbyMembers(LobbyDump(server)), withCid);
    PrintForgery(forgery, "every lobby connection stands");
}

}  // namespace

}  // namespace E2E_FILE
