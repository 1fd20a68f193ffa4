// The hosts' sweeps of connections they keep no client record for.
#include "legacy/ConnectionPurges.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameHost.h"
#include "net/Peer.h"
#include "net/PeerPacket.h"
#include "server/Client.h"
#include "server/LobbyListener.h"
#include "server/Server.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// A UDP port that was free a moment ago.
unsigned short FreeUdpPort()
{
    // The address keeps port 0 from its zero initialisation, which asks the system to choose a
    // free port.
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // getsockname reads this as the size of the buffer and then writes the length back, so it must
    // be set before the call. The call is what reveals the port chosen by bind.
    socklen_t length = sizeof(address);
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket has to be closed before a host can bind the same port.
    close(sock);
    return ntohs(address.sin_port);
}

// A bare peer connected to a host of this process; it notes whether the host closed it.
struct Visitor
{
    std::unique_ptr<Peer> peer = std::make_unique<Peer>();
    bool accepted = false;
    bool closed = false;

    // Takes every packet that is waiting. The first byte of each names its kind, and the flags are
    // only ever set, so an event noticed while a test waits for something else is still known
    // later.
    void Poll()
    {
        while (std::unique_ptr<Packet> packet = peer->Receive()) {
            if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
                accepted = true;
            // An orderly goodbye and a lost connection both count as closed.
            if (packet->data[0] == ID_DISCONNECTION_NOTIFICATION || packet->data[0] == ID_CONNECTION_LOST)
                closed = true;
        }
    }
};

class ConnectionPurgesTest : public WorkFolderTest
{
protected:
    ~ConnectionPurgesTest() override
    {
        // The hook is cleared before the hosts disconnect, so the departures caused by this
        // teardown cannot start a sweep, and the next test begins without one. All this happens in
        // the destructor body, while the state member still exists.
        gUnknownConnectionSweep = nullptr;
        visitors.clear();
        gState->GetServer().GetListener().Disconnect();
        gState->GetGame().GetHost().Disconnect();
    }

    // Keeps the host and every visitor moving until done answers true (at most timeout).
    template <typename Done>
    bool Pump(NetHostClass& host, Done done, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        // Host and visitors live in one thread, so each must be given its turn or nothing moves.
        // The condition is tested after both have been polled, and false means the time ran out,
        // which one test below expects.
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            host.CheckForMessages();
            for (auto& visitor : visitors)
                visitor->Poll();
            if (done())
                return true;
            std::vector<Peer*> peers;
            for (auto& visitor : visitors)
                peers.push_back(visitor->peer.get());
            // Only the visitors' peers are waited on, so the wait is kept short to let the host be
            // polled again soon.
            Peer::WaitForTraffic(peers, 5);
        }
        return false;
    }

    // n visitors connected to host on port.
    void Connect(NetHostClass& host, unsigned short port, int n)
    {
        for (int i = 0; i < n; ++i) {
            visitors.push_back(std::make_unique<Visitor>());
            ASSERT_TRUE(visitors.back()->peer->Startup(1, 0));
            ASSERT_TRUE(visitors.back()->peer->Connect("127.0.0.1", port, ""));
        }
        // Waits for both ends to agree: each visitor has its acceptance, and the host lists as
        // many addresses as there are visitors. The count covers the whole list, so all visitors
        // of a test must belong to the same host.
        ASSERT_TRUE(Pump(host, [&] {
            for (auto& visitor : visitors)
                if (!visitor->accepted)
                    return false;
            return host.GetConnectedAddresses().size() == visitors.size();
        }));
    }

    TestState state;
    std::vector<std::unique_ptr<Visitor>> visitors;
};

TEST_F(ConnectionPurgesTest, TheLobbyClosesExactlyTheConnectionWithoutAClient)
{
    NetHostServerClass& host = gState->GetServer().GetListener();
    const unsigned short port = FreeUdpPort();
    host.SetPort(port);
    ASSERT_EQ(host.Start(), 0);
    Connect(host, port, 3);
    // The host sees the visitors in the order they connected; the first two are admitted.
    std::vector<SystemAddress> addresses = host.GetConnectedAddresses();
    ASSERT_EQ(addresses.size(), 3u);
    // Three visitors are connected and only addresses 0 and 1 get client records, with ids 10 and
    // 11, so the third is the one connection without a client.
    const SystemAddress stranger = addresses[2];
    for (int i = 0; i < 2; ++i) {
        ClientClass client;
        client.SetId(10 + i);
        client.SetName("Member" + std::to_string(i));
        // The address is what links a client record to its connection.
        client.SetSystemAddress(addresses[static_cast<size_t>(i)]);
        gState->GetServer().GetListenerClientList().AddOrReplace(client);
    }
    // Which visitor the stranger is: the one whose port it names.
    size_t strangerIndex = visitors.size();
    // The host's list and the visitors' list are matched by port, which is enough because they all
    // connect from the loopback address. The index starts at the size of the list, meaning not
    // found, and the assertion below rejects that value.
    for (size_t i = 0; i < visitors.size(); ++i)
        if (visitors[i]->peer->GetMyBoundAddress().port == stranger.port)
            strangerIndex = i;
    ASSERT_LT(strangerIndex, visitors.size());

    // Capturing must start before the sweep, which prints as it runs. The printed line has a blank
    // after the colon, while the one in the debug file has none.
    testing::internal::CaptureStdout();
    PurgeUnknownConnections(host);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Purging connection: " + stranger.ToString() + "\n"), std::string::npos) << printed;
    EXPECT_NE(folder.ReadFile("000Debug.txt").find("Purging connection:" + stranger.ToString()), std::string::npos);
    // The visitor learns of the closing only when packets are moved, so the pump runs before the
    // connections are counted. Two must remain, and the last loop checks that no admitted visitor
    // was closed.
    ASSERT_TRUE(Pump(host, [&] { return visitors[strangerIndex]->closed; }));
    EXPECT_EQ(host.GetConnectedAddresses().size(), 2u);
    for (size_t i = 0; i < visitors.size(); ++i)
        EXPECT_EQ(visitors[i]->closed, i == strangerIndex);
}

TEST_F(ConnectionPurgesTest, TheGameHostSweepsDirectGamesOnly)
{
    NetHostGameClass& host = gState->GetGame().GetHost();
    const unsigned short port = FreeUdpPort();
    host.SetPort(port);
    ASSERT_EQ(host.Start(), 0);
    Connect(host, port, 1);

    // A proxy game's connections belong to the relay.
    gState->GetGame().SetNetworkMode(1);
    PurgeUnknownConnections(host);
    // This wait is meant to run out, so it gets 300 milliseconds in place of the usual five
    // seconds.
    EXPECT_FALSE(Pump(
        host, [&] { return visitors[0]->closed; }, std::chrono::milliseconds(300)));
    EXPECT_EQ(host.GetConnectedAddresses().size(), 1u);

    // The same visitor is still connected, so only the network mode differs between the sweep that
    // spared it and this one that closes it.
    gState->GetGame().SetNetworkMode(0);
    PurgeUnknownConnections(host);
    ASSERT_TRUE(Pump(host, [&] { return visitors[0]->closed; }));
    EXPECT_TRUE(host.GetConnectedAddresses().empty());
}

// Installed, the sweep runs when a lobby client leaves: the stranger goes with him.
TEST_F(ConnectionPurgesTest, ADepartureFromTheLobbySweepsTheStrangers)
{
    // From here the test never calls the sweep itself. Neither visitor has a client record, so the
    // second one is there to be swept when the first leaves.
    InstallConnectionPurges();
    NetHostServerClass& host = gState->GetServer().GetListener();
    const unsigned short port = FreeUdpPort();
    host.SetPort(port);
    ASSERT_EQ(host.Start(), 0);
    Connect(host, port, 2);
    // A connection is closed by naming the address of its other end, so the host's address is put
    // together from the loopback text and the port.
    SystemAddress hostAddress;
    ASSERT_TRUE(hostAddress.FromString("127.0.0.1"));
    hostAddress.port = port;

    testing::internal::CaptureStdout();
    visitors[0]->peer->CloseConnection(hostAddress, true);
    // The result is kept and checked only after the capture has ended, so that a failure cannot
    // leave standard output captured.
    const bool swept = Pump(host, [&] { return visitors[1]->closed; });
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(swept);
    EXPECT_NE(printed.find("Purging connection: "), std::string::npos) << printed;
    // Both are gone: one left by itself and the other was closed by the sweep.
    EXPECT_TRUE(host.GetConnectedAddresses().empty());
}

}  // namespace
