// The developer's network test against a gateway the test plays: each way the UPnP stage can end,
// and the stages after it, as the test reports them; the line of an accepted connection; the game
// object's peer slots and the test's peer in it.
#include "legacy/NatTraversal.h"

#include "core/State.h"
#include "net/Peer.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// A gateway that answers discovery and mapping as told, and notes the port it was asked for.
class FakeGateway : public UpnpGateway
{
public:
    FakeGateway(bool answers, bool maps) : mAnswers(answers), mMaps(maps) {}
    bool Discover(int) override { return mAnswers; }
    bool MapUdpPort(unsigned short port) override
    {
        mappedPort = port;
        return mMaps;
    }
    int mappedPort = -1;

private:
    bool mAnswers;
    bool mMaps;
};

// The test with the gateway, its server stages given no address they could reach: they fail at
// once.
std::string RunTest(std::shared_ptr<FakeGateway> gateway)
{
    testing::internal::CaptureStdout();
    Peer* testPeer = nullptr;
    EXPECT_EQ(NatTraversalStartUp(MakeNatTestStages(gateway, "nowhere"), std::chrono::milliseconds(0), testPeer), 1);
    EXPECT_EQ(testPeer, nullptr) << "the test's peer is gone at its end";
    return testing::internal::GetCapturedStdout();
}

constexpr const char* kEveryLaterStageFails =
    "NAT TYPE DETECTION: nowhere is no IPv4 address.\n\nFailed NAT TYPE DETECTION\nProceeding to next stage.\n"
    "Executing NAT PUNCHTHROUGH\nNAT PUNCHTHROUGH: nowhere is no IPv4 address.\n\nFailed NAT PUNCHTHROUGH\n"
    "Proceeding to next stage.\nExecuting ROUTER2\nROUTER2: nowhere is no IPv4 address.\n\nFailed ROUTER2\n"
    "Proceeding to next stage.\nExecuting UDP PROXY\nUDP PROXY: nowhere is no IPv4 address.\n\nFailed UDP PROXY\n"
    "Connectivity isn't possible. Exiting\n";

TEST(NatTraversalTest, EachWayTheGatewayFailsGoesOnToTheNextStageAndEndsWithoutConnectivity)
{
    const struct
    {
        const char* what;
        bool answers;
        bool maps;
        const char* report;
    } cases[] = {
        {"no gateway", false, false, "UPNP: no gateway answered.\n"},
        {"mapping refused", true, false, "UPNP: the gateway refused to map port "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto gateway = std::make_shared<FakeGateway>(c.answers, c.maps);
        const std::string out = RunTest(gateway);
        EXPECT_EQ(out.rfind("GameClass::StartUp()\nNAT traversal client\nSupported operations:\n\nUPNP\n"
                            "Requires server: No\nDescription: ",
                            0),
                  0u)
            << out;
        EXPECT_NE(out.find("\nNAT TYPE DETECTION\nRequires server: Yes\n"), std::string::npos);
        EXPECT_NE(out.find("Executing UPNP\n" + std::string(c.report)), std::string::npos) << out;
        EXPECT_NE(out.find("\nFailed UPNP\nProceeding to next stage.\nExecuting NAT TYPE DETECTION\n"),
                  std::string::npos)
            << out;
        const std::string ending = kEveryLaterStageFails;
        ASSERT_GE(out.size(), ending.size());
        EXPECT_EQ(out.substr(out.size() - ending.size()), ending) << out;
        EXPECT_EQ(gateway->mappedPort > 0, c.answers) << "a mapping is asked for only of a gateway found";
    }
}

TEST(NatTraversalTest, AMappedPortPassesAndEndsTheTest)
{
    auto gateway = std::make_shared<FakeGateway>(true, true);
    const std::string out = RunTest(gateway);
    EXPECT_GT(gateway->mappedPort, 0);
    EXPECT_NE(out.find("UPNP: port " + std::to_string(gateway->mappedPort) + " mapped.\n"), std::string::npos);
    const std::string ending = "\nPassed UPNP\nPress any key to quit.\nQuitting.\n";
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending) << out;
    EXPECT_EQ(out.find("Executing NAT TYPE DETECTION"), std::string::npos);
}

// A stage that connects to another peer and passes once accepted, dropping the connection at once
// as the server stages drop the peers they have reached. It serves the other peer meanwhile and
// notes in seenAt the address that peer sees this one at.
class AcceptedStage : public NatTestStage
{
public:
    AcceptedStage(Peer& other, SystemAddress& seenAt) : mOther(other), mSeenAt(seenAt) {}
    const char* GetName() const override { return "ACCEPT"; }
    bool RequiresServer() const override { return false; }
    const char* GetDescription() const override { return "Connects to a peer beside it."; }
    bool QuitsOnSuccess() const override { return true; }
    void Start(Peer& peer) override
    {
        mPeer = &peer;
        mGiveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        if (!peer.Connect("127.0.0.1", mOther.GetMyBoundAddress().port, "", 5000))
            Fail("could not start the connection.");
    }
    void Update(Peer&) override
    {
        while (std::unique_ptr<Packet> packet = mOther.Receive())
            if (packet->data[0] == ID_NEW_INCOMING_CONNECTION)
                mSeenAt = packet->systemAddress;
        if (mState == kRunning && std::chrono::steady_clock::now() > mGiveUpAt)
            Fail("no answer.");
    }
    void TakePacket(const Packet& packet) override
    {
        if (mState != kRunning)
            return;
        if (packet.data[0] == ID_CONNECTION_REQUEST_ACCEPTED) {
            mPeer->CloseConnection(packet.systemAddress, false);
            Pass("accepted.");
        } else if (packet.data[0] == ID_CONNECTION_ATTEMPT_FAILED) {
            Fail("not accepted.");
        }
    }

private:
    Peer& mOther;
    SystemAddress& mSeenAt;
    Peer* mPeer = nullptr;
    std::chrono::steady_clock::time_point mGiveUpAt;
};

// The accepted connection's line gives this side's address as the other side sees it beside the
// other side's, even when a stage drops the connection on taking the packet.
TEST(NatTraversalTest, TheAcceptedLineCarriesTheExternalAddressBesideTheSenders)
{
    Peer other;
    ASSERT_TRUE(other.Startup(4, 0, "127.0.0.1"));
    other.SetMaximumIncomingConnections(4);
    SystemAddress seenAt;
    std::vector<std::unique_ptr<NatTestStage>> stages;
    stages.push_back(std::make_unique<AcceptedStage>(other, seenAt));
    testing::internal::CaptureStdout();
    Peer* testPeer = nullptr;
    EXPECT_EQ(NatTraversalStartUp(std::move(stages), std::chrono::milliseconds(0), testPeer), 1);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(out.find("\nPassed ACCEPT\n"), std::string::npos) << out;
    ASSERT_FALSE(seenAt.IsUnassigned()) << out;
    const std::string line = "ID_CONNECTION_REQUEST_ACCEPTED from 127.0.0.1|" +
                             std::to_string(other.GetMyBoundAddress().port) + ", external address " +
                             seenAt.ToString() + "\n";
    EXPECT_NE(out.find(line), std::string::npos) << line << out;
}

// A stage that notes whether the peer it is started on is the one the game object holds.
class PeerWatchStage : public NatTestStage
{
public:
    explicit PeerWatchStage(bool& startedOnGamesPeer) : mStartedOnGamesPeer(startedOnGamesPeer) {}
    const char* GetName() const override { return "WATCH"; }
    bool RequiresServer() const override { return false; }
    const char* GetDescription() const override { return "Looks at the game's test peer."; }
    bool QuitsOnSuccess() const override { return false; }
    void Start(Peer& peer) override
    {
        mStartedOnGamesPeer = &peer == GetLegacyGameParts().natTestPeer;
        mState = kFailed;
    }

private:
    bool& mStartedOnGamesPeer;
};

TEST(NatTraversalTest, TheLegacyPartsKeepTenEmptyPeerSlotsAndTheTestsPeerWhileItRuns)
{
    TestState state;
    LegacyGamePartsClass& parts = GetLegacyGameParts();
    EXPECT_EQ(parts.peerSlots.GetNumEntries(), 10);
    EXPECT_EQ(parts.peerSlots.FindFreeSlot(), 0);
    for (int i = 0; i < NetPeerRecordClass::kNumSlots; ++i) {
        EXPECT_EQ(parts.peerSlots.At(i).peer, nullptr);
        EXPECT_TRUE(parts.peerSlots.At(i).address.IsUnassigned());
    }

    bool startedOnGamesPeer = false;
    std::vector<std::unique_ptr<NatTestStage>> stages;
    stages.push_back(std::make_unique<PeerWatchStage>(startedOnGamesPeer));
    testing::internal::CaptureStdout();
    EXPECT_EQ(NatTraversalStartUp(std::move(stages), std::chrono::milliseconds(0), parts.natTestPeer), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(startedOnGamesPeer);
    EXPECT_EQ(parts.natTestPeer, nullptr);
}

}  // namespace
