/*
 * Runs hosts and clients against each other in one process over real UDP sockets and checks how
 * they connect, fall back, are refused, time out, broadcast and close. Recording subclasses store
 * what reaches their hooks, and they do so only while CheckForMessages runs. Tests therefore pass
 * a function that polls the connections to PollUntil, with a condition on the records. Clients
 * must be polled along with their host until a connection stands; later a test may leave one side
 * out on purpose. Smaller tests cover dispatch, address texts and sending without a peer.
 */
#include "net/ClientConnection.h"
#include "net/HostConnection.h"

#include "core/TextHelpers.h"
#include "platform/HostAddress.h"

#include "NetTestSupport.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Addresses of the documentation ranges that no machine of ours holds: nothing answers there.
constexpr const char* kDeadAddress = "198.51.100.1";
constexpr const char* kOtherDeadAddress = "203.0.113.1";

// A received program message as the tests look at it.
struct Message
{
    unsigned char id = 0;
    std::string text;  // without its NUL
    // Counts the NUL that text has lost, so it is one more than the size of the text.
    uint32_t length = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;
};

Message DecodeMessage(const Packet* packet)
{
    Message message;
    message.id = NetClass::GetPacketId(packet);
    unsigned char subType = 0;
    DecodeProgramMessage(packet, message.text, message.length, subType, message.sender, message.addressee,
                         message.value, message.broadcast);
    // The decoded text ends with its NUL, which is dropped for easy comparison. The check is
    // needed because pop_back on an empty string is undefined.
    if (!message.text.empty())
        message.text.pop_back();
    return message;
}

// A listening connection that records what reaches its hooks; "m" stands for a program message.
class RecordingHost : public NetHostClass
{
public:
    explicit RecordingHost(unsigned short port, int maxConnections = 10, const char* password = "")
    {
        SetPort(port);
        SetMaxConnections(maxConnections);
        SetPassword(password);
    }

    // As the game host and the lobby listener do.
    void Disconnect() override { DestroyPeer(500); }
    void NewIncomingConnection(const Packet* packet) override
    {
        events += "19 ";
        // The packet is copied, since tests look at its address and guid after the hook has
        // returned.
        arrivals.push_back(*packet);
    }
    void DisconnectNotice(const Packet* packet) override { events += "21 "; }
    void ConnectionLostNotice(const Packet* packet) override { events += "22 "; }
    void DoHostServerHandler(const Packet* packet) override
    {
        events += "m ";
        messages.push_back(DecodeMessage(packet));
        // Runs inside the host's receive loop, after the message was recorded. A handler that ends
        // hosting here therefore still counts the message that triggered it.
        if (onMessage)
            onMessage(*this);
    }
    void Log(const char* text) override { logLines.push_back(text); }
    void OnConnectionSuccess() override { ++successes; }
    void OnConnectionFailure() override { ++failures; }

    // Sends text as a generic message to target, or with broadcast to all but target.
    unsigned Send(const std::string& text, const SystemAddress& target, bool broadcast)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, 0, 0, 0, 0, broadcast);
        // Returns the number of connections the message was sent to: with three clients, 2 for a
        // broadcast that skips one and 1 for a direct message.
        return SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, target, broadcast);
    }
    // Ends the host's side without a word, as a crash would.
    void Crash()
    {
        Peer::DestroyInstance(mPeer);
        // The connection outlives its crashed peer, so the pointer must not be left pointing at
        // it.
        mPeer = nullptr;
    }
    Peer* GetPeer() { return mPeer; }
    void Retire(unsigned delayMs) { RetirePeer(delayMs); }

    // The hooks' marks in the order they ran, each with a blank after it. One comparison thus
    // checks both order and number: "19 m 21 " is an arrival, a message and a graceful goodbye,
    // while "22 " stands for a lost connection.
    std::string events;
    std::vector<Packet> arrivals;
    std::vector<Message> messages;
    std::vector<std::string> logLines;
    // Optional; left empty, messages are only recorded.
    std::function<void(RecordingHost&)> onMessage;
    int successes = 0;
    int failures = 0;
};

// A client with the receive loop and the address fallback of the program's clients.
class RecordingClient : public NetClientClass
{
public:
    RecordingClient(unsigned short port, const char* wanIp, const char* lanIp = "", const char* password = "")
    {
        SetPort(port);
        SetWanIp(wanIp);
        SetLanIp(lanIp);
        SetPassword(password);
    }

    int CheckForMessages() override
    {
        // Takes all waiting packets in one call. Each packet is freed at the end of its round, so
        // whatever is needed later is copied out of it.
        while (std::unique_ptr<Packet> packet = ReceivePacket()) {
            const unsigned char id = GetPacketId(packet.get());
            // The id is noted before the branches, so refusals, for which there is no branch, are
            // recorded too.
            ids.push_back(id);
            if (id == ID_CONNECTION_REQUEST_ACCEPTED) {
                TakeServerAddress(packet.get());
                hostGuid = packet->guid;
            } else if (id == ID_CONNECTION_ATTEMPT_FAILED) {
                // The next attempt starts from within the loop, and its outcome arrives as a later
                // packet.
                FallBack();
            } else if (IsProgramMessageId(id)) {
                DispatchMessage(packet.get());
            }
        }
        return 0;
    }
    void DoClientServerHandler(const Packet* packet) override { messages.push_back(DecodeMessage(packet)); }

    // The next address after a failed attempt: WAN, then LAN, then loopback.
    void FallBack()
    {
        if (GetConnectMode() == 1 && std::strlen(GetLanIp()) > 6 && !IsEqualNoCase(GetLanIp(), GetWanIp()))
            ConnectWithLANiP();
        else if (GetConnectMode() == 2 && std::strcmp(GetLanIp(), "127.0.0.1") != 0)
            ConnectWithLoopbackIP();
        else
            gaveUp = true;
    }
    // Ends the process's side without a word, as a crash would.
    void Crash()
    {
        Peer::DestroyInstance(mPeer);
        // Tests go on polling a crashed client with the others, so the next CheckForMessages must
        // find no peer here and not a destroyed one.
        mPeer = nullptr;
    }
    bool Got(unsigned char id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    bool GotText(const std::string& text) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const Message& m) { return m.text == text; });
    }
    Peer* GetPeer() { return mPeer; }

    std::vector<int> ids;
    std::vector<Message> messages;
    NetGuid hostGuid;
    bool gaveUp = false;
};

// Polls every connection once.
std::function<void()> Polling(std::initializer_list<NetClass*> connections)
{
    // The pointers are copied into a vector that the returned function keeps, because the array
    // behind an initializer list is gone after the call. The connections themselves are not owned
    // and must outlive the function.
    std::vector<NetClass*> all(connections);
    return [all] {
        for (NetClass* connection : all)
            connection->CheckForMessages();
    };
}

unsigned short FreePort()
{
    return static_cast<unsigned short>(FindFreeUdpPort());
}

// The bytes that wait in the receive queue of this machine's UDP socket on port, as the kernel
// counts them (each datagram with its overhead); -1 when no socket is bound there.
long ReceiveQueueBytes(unsigned short port)
{
    std::ifstream table("/proc/net/udp");
    std::string line;
    std::getline(table, line);  // the column names
    while (std::getline(table, line)) {
        // "  12: 00000000:1F90 00000000:0000 07 00000000:00000000 ..."
        unsigned localPort = 0;
        unsigned long sending = 0;
        unsigned long receiving = 0;
        if (std::sscanf(line.c_str(), " %*d: %*x:%x %*x:%*x %*x %lx:%lx", &localPort, &sending, &receiving) == 3 &&
            localPort == port)
            return static_cast<long>(receiving);
    }
    return -1;
}

// Sends and connects read the state's debug switches.
using ConnectionTest = StateTest;

TEST_F(ConnectionTest, ClientReachesTheHostByEachConnectMode)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    EXPECT_EQ(host.successes, 1);
    EXPECT_EQ(host.logLines,
              std::vector<std::string>{"You have successfully started hosting. Waiting for people to join..."});

    RecordingClient byWan(port, "127.0.0.1");
    // This client's WAN address is dead. That it gets through without a failed attempt shows that
    // the loopback switch replaces the WAN attempt and does not merely follow it.
    RecordingClient byLoopback(port, kDeadAddress);
    byLoopback.SetUseLoopback(true);
    RecordingClient byLan(port, "", "127.0.0.1");
    ASSERT_EQ(byWan.Start(), 0);
    ASSERT_EQ(byLoopback.Start(), 0);
    ASSERT_EQ(byLan.Start(), 0);  // no WAN address: the first attempt cannot begin
    // Starts the LAN attempt by hand, since without a first attempt there is no failure that would
    // lead to it.
    EXPECT_TRUE(byLan.ConnectWithLANiP());
    EXPECT_EQ(byWan.GetConnectMode(), 1);
    EXPECT_EQ(byLoopback.GetConnectMode(), 3);
    EXPECT_EQ(byLan.GetConnectMode(), 2);

    // Both sides are awaited, as a client's acceptance and the host's notice of the arrival are
    // separate packets.
    EXPECT_TRUE(PollUntil(Polling({&host, &byWan, &byLoopback, &byLan}), [&] {
        return byWan.Got(ID_CONNECTION_REQUEST_ACCEPTED) && byLoopback.Got(ID_CONNECTION_REQUEST_ACCEPTED) &&
               byLan.Got(ID_CONNECTION_REQUEST_ACCEPTED) && host.arrivals.size() == 3;
    }));
    EXPECT_EQ(host.events, "19 19 19 ");
    EXPECT_FALSE(byLoopback.Got(ID_CONNECTION_ATTEMPT_FAILED));
    EXPECT_EQ(byLan.GetServerAddress().port, port);
}

// Each failed attempt takes the client's whole attempt time, the peer's own unless set; the two
// clients wait side by side, for a shortened time.
TEST_F(ConnectionTest, FailedAttemptsFallBackToTheLanAndLoopbackAddresses)
{
    std::vector<std::string> local;
    PlatformGetLocalIpv4Addresses(local);
    for (const char* dead : {kDeadAddress, kOtherDeadAddress})
        ASSERT_EQ(std::count(local.begin(), local.end(), dead), 0) << dead << " is this machine's";
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    RecordingClient wanThenLan(port, kDeadAddress, "127.0.0.1");
    // With no WAN address this client's first real attempt is the LAN one started below, so its
    // failure leads on to loopback.
    RecordingClient lanThenLoopback(port, "", kOtherDeadAddress);
    EXPECT_EQ(wanThenLan.GetConnectAttemptMs(), Peer::kConnectAttemptMs);
    // The time is shortened before Start, which already begins the WAN attempt of the first
    // client.
    for (RecordingClient* client : {&wanThenLan, &lanThenLoopback})
        client->SetConnectAttemptMs(2000);
    ASSERT_EQ(wanThenLan.Start(), 0);
    ASSERT_EQ(lanThenLoopback.Start(), 0);
    ASSERT_TRUE(lanThenLoopback.ConnectWithLANiP());

    EXPECT_TRUE(PollUntil(
        Polling({&host, &wanThenLan, &lanThenLoopback}),
        [&] {
            return wanThenLan.Got(ID_CONNECTION_REQUEST_ACCEPTED) &&
                   lanThenLoopback.Got(ID_CONNECTION_REQUEST_ACCEPTED);
        },
        20000));
    // Exactly one failure and then the acceptance: the client did not try the dead address twice.
    EXPECT_EQ(wanThenLan.ids, (std::vector<int>{ID_CONNECTION_ATTEMPT_FAILED, ID_CONNECTION_REQUEST_ACCEPTED}));
    EXPECT_EQ(wanThenLan.GetConnectMode(), 2);
    EXPECT_EQ(lanThenLoopback.ids, (std::vector<int>{ID_CONNECTION_ATTEMPT_FAILED, ID_CONNECTION_REQUEST_ACCEPTED}));
    EXPECT_EQ(lanThenLoopback.GetConnectMode(), 3);
    EXPECT_FALSE(wanThenLan.gaveUp || lanThenLoopback.gaveUp);
}

TEST_F(ConnectionTest, RefusalsArriveAsTheirIds)
{
    RecordingHost guarded(FreePort(), 10, "secret");
    RecordingHost banning(FreePort());
    RecordingHost full(FreePort(), 1);
    ASSERT_EQ(guarded.Start(), 0);
    ASSERT_EQ(banning.Start(), 0);
    ASSERT_EQ(full.Start(), 0);
    // The ban list belongs to the peer, which exists only once the host has started.
    ASSERT_TRUE(banning.GetPeer()->AddToBanList("127.0.0.1"));

    RecordingClient wrongPassword(guarded.GetPort(), "127.0.0.1", "", "guess");
    RecordingClient rightPassword(guarded.GetPort(), "127.0.0.1", "", "secret");
    RecordingClient banned(banning.GetPort(), "127.0.0.1");
    RecordingClient first(full.GetPort(), "127.0.0.1");
    for (RecordingClient* client : {&wrongPassword, &rightPassword, &banned, &first})
        ASSERT_EQ(client->Start(), 0);
    auto poll = Polling({&guarded, &banning, &full, &wrongPassword, &rightPassword, &banned, &first});
    // The first client must hold the single place before the second one starts; otherwise either
    // of them could be the one refused.
    ASSERT_TRUE(PollUntil(poll, [&] { return first.Got(ID_CONNECTION_REQUEST_ACCEPTED); }));
    RecordingClient second(full.GetPort(), "127.0.0.1");
    ASSERT_EQ(second.Start(), 0);

    // The first polling function was made before the second client existed, so this one adds it.
    auto pollAll = [&] { poll(), second.CheckForMessages(); };
    EXPECT_TRUE(PollUntil(pollAll, [&] {
        return wrongPassword.Got(ID_INVALID_PASSWORD) && rightPassword.Got(ID_CONNECTION_REQUEST_ACCEPTED) &&
               banned.Got(ID_CONNECTION_BANNED) && second.Got(ID_NO_FREE_INCOMING_CONNECTIONS);
    }));
    // The refusal is the only packet. No failed attempt is reported as well, so the client does
    // not fall back to another address.
    EXPECT_EQ(wrongPassword.ids, std::vector<int>{ID_INVALID_PASSWORD});
    EXPECT_EQ(banned.ids, std::vector<int>{ID_CONNECTION_BANNED});
    EXPECT_EQ(second.ids, std::vector<int>{ID_NO_FREE_INCOMING_CONNECTIONS});
    // Only the client with the right password reached the host's hooks; the refused ones leave no
    // trace in the events of any of the three hosts.
    EXPECT_EQ(guarded.events, "19 ");
    EXPECT_EQ(banning.events, "");
    EXPECT_EQ(full.events, "19 ");
}

TEST_F(ConnectionTest, MessageSentRightBeforeAGracefulCloseArrivesFirst)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    RecordingClient client(port, "127.0.0.1");
    ASSERT_EQ(client.Start(), 0);
    ASSERT_TRUE(
        PollUntil(Polling({&host, &client}), [&] { return host.arrivals.size() == 1 && client.IsConnected(); }));

    client.SendStringMessage("last words", ID_JOIN_REQUEST);
    // Closes directly after sending, without a poll in between. From here on only the host is
    // polled, so the message and the goodbye must get out without further help from the client's
    // loop.
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
    ASSERT_TRUE(PollUntil(Polling({&host}), [&] { return host.events == "19 m 21 "; }));
    const Message& message = host.messages.at(0);
    EXPECT_EQ(message.id, ID_JOIN_REQUEST);
    EXPECT_EQ(message.text, "last words");
    // "last words" has 10 characters, and the NUL makes 11.
    EXPECT_EQ(message.length, 11u);
    // The sender, addressee and value were not given, and they arrive as -1.
    EXPECT_EQ(message.sender, -1);
    EXPECT_EQ(message.addressee, -1);
    EXPECT_EQ(message.value, -1);
    EXPECT_FALSE(message.broadcast);
}

TEST_F(ConnectionTest, SilentlyKilledPeersAreReportedLostAfterTheTimeOut)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    // The time-out is set to 300 ms on the host's peer, which is the one that has to notice the
    // crashed client.
    host.GetPeer()->SetTimeoutTime(300, kUnassignedSystemAddress);
    RecordingClient crashing(port, "127.0.0.1");
    RecordingClient waiting(port, "127.0.0.1");
    ASSERT_EQ(crashing.Start(), 0);
    ASSERT_EQ(waiting.Start(), 0);
    auto poll = Polling({&host, &crashing, &waiting});
    ASSERT_TRUE(PollUntil(poll, [&] { return host.arrivals.size() == 2 && waiting.IsConnected(); }));
    // Each peer judges silence by its own time-out, so the client that will lose its host needs
    // the short one too.
    waiting.GetPeer()->SetTimeoutTime(300, kUnassignedSystemAddress);

    crashing.Crash();
    // A crash sends no goodbye, so the host reports 22 and not 21. The single 22 also shows that
    // the client still being polled was kept.
    EXPECT_TRUE(PollUntil(
        poll, [&] { return host.events == "19 19 22 "; }, 10000))
        << host.events;

    // Now the roles are swapped: the host vanishes, and the remaining client has to find out by
    // itself.
    host.Crash();
    EXPECT_TRUE(PollUntil(
        Polling({&waiting}), [&] { return waiting.Got(ID_CONNECTION_LOST); }, 10000));
}

TEST_F(ConnectionTest, BroadcastSkipsTheExcludedConnection)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    RecordingClient a(port, "127.0.0.1"), b(port, "127.0.0.1"), c(port, "127.0.0.1");
    for (RecordingClient* client : {&a, &b, &c})
        ASSERT_EQ(client->Start(), 0);
    auto poll = Polling({&host, &a, &b, &c});
    ASSERT_TRUE(PollUntil(poll, [&] { return host.arrivals.size() == 3; }));
    SystemAddress excluded;
    // The clients may arrive in any order, so the address to leave out is found by the guid of
    // client a.
    for (const Packet& arrival : host.arrivals)
        if (arrival.guid == a.GetPeer()->GetMyGUID())
            excluded = arrival.systemAddress;
    ASSERT_FALSE(excluded.IsUnassigned());

    EXPECT_EQ(host.Send("to all but a", excluded, true), 2u);
    EXPECT_EQ(host.Send("to a", excluded, false), 1u);
    // Both sends are reliable and ordered on the same channel. Once a has the later, direct
    // message, an earlier broadcast to it would have arrived as well, so its absence is final and
    // not a matter of waiting.
    EXPECT_TRUE(
        PollUntil(poll, [&] { return a.GotText("to a") && b.GotText("to all but a") && c.GotText("to all but a"); }));
    EXPECT_FALSE(a.GotText("to all but a")) << "it was sent before the direct message";
    EXPECT_TRUE(b.messages.at(0).broadcast);
    EXPECT_EQ(b.messages.size(), 1u);
}

TEST_F(ConnectionTest, GuidsAndTheExternallySeenAddressAreExchanged)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    EXPECT_FALSE(host.GetOwnGuid().IsUnassigned());
    RecordingClient client(port, "127.0.0.1");
    ASSERT_EQ(client.Start(), 0);
    ASSERT_TRUE(PollUntil(Polling({&host, &client}),
                          [&] { return host.arrivals.size() == 1 && client.Got(ID_CONNECTION_REQUEST_ACCEPTED); }));
    EXPECT_EQ(client.hostGuid, host.GetOwnGuid());
    EXPECT_EQ(host.arrivals[0].guid, client.GetPeer()->GetMyGUID());
    // The client learns its own address as the host sees it, which is the source address of its
    // packets.
    EXPECT_EQ(client.GetOwnExternalAddress(), host.arrivals[0].systemAddress);
    EXPECT_EQ(client.GetServerAddress().ToString(), "127.0.0.1|" + std::to_string(port));
}

TEST_F(ConnectionTest, HandlerThatEndsHostingStopsTheReceiveLoop)
{
    // The handler ends hosting in two ways: by disconnecting at once, or by only marking the
    // disconnect as pending. Each round has its own port, host and client.
    for (const bool pending : {false, true}) {
        const unsigned short port = FreePort();
        RecordingHost host(port);
        ASSERT_EQ(host.Start(), 0);
        RecordingClient client(port, "127.0.0.1");
        ASSERT_EQ(client.Start(), 0);
        ASSERT_TRUE(
            PollUntil(Polling({&host, &client}), [&] { return host.arrivals.size() == 1 && client.IsConnected(); }));
        // The handler gets the host as an argument, so it needs to capture only the flag.
        host.onMessage = [pending](RecordingHost& self) {
            if (pending)
                self.SetDisconnectPending(true);
            else
                self.Disconnect();
        };
        // All three wait on the host's socket, each seen arriving there, and are taken in one pass.
        long queued = ReceiveQueueBytes(port);
        ASSERT_GE(queued, 0) << "no socket on the host's port";
        for (const char* text : {"one", "two", "three"}) {
            client.SendStringMessage(text, ID_GENERIC);
            // The host is not polled here, so each message stays in the kernel's queue and makes
            // it grow. Waiting for the growth after each send makes sure that all three are there
            // before the single pass below.
            ASSERT_TRUE(WaitUntil([&] { return ReceiveQueueBytes(port) > queued; }, std::chrono::seconds(5))) << text;
            // What waits now is the new base, so the next round cannot mistake this message for
            // its own.
            queued = ReceiveQueueBytes(port);
        }
        host.CheckForMessages();
        EXPECT_FALSE(host.IsConnected());
        // Disconnecting at once stops the loop after "one", so 1 message is recorded. A pending
        // disconnect lets the pass take all 3 first. Either way the host is no longer connected
        // when the call returns.
        EXPECT_EQ(host.messages.size(), pending ? 3u : 1u) << (pending ? "pending" : "at once");
        // Polling a connection that has ended is allowed and returns 0.
        EXPECT_EQ(host.CheckForMessages(), 0);
    }
}

TEST_F(ConnectionTest, StartingAgainReplacesThePeer)
{
    const unsigned short port = FreePort();
    RecordingHost host(port);
    ASSERT_EQ(host.Start(), 0);
    const NetGuid firstGuid = host.GetOwnGuid();
    // The second start binds the same port. It can only succeed if the first peer has let go of
    // it, since a host on a taken port fails to start.
    ASSERT_EQ(host.Start(), 0);
    EXPECT_NE(host.GetOwnGuid(), firstGuid);

    RecordingClient client(port, "127.0.0.1");
    ASSERT_EQ(client.Start(), 0);
    auto poll = Polling({&host, &client});
    ASSERT_TRUE(PollUntil(poll, [&] { return host.arrivals.size() == 1; }));
    const NetGuid firstClientGuid = client.GetPeer()->GetMyGUID();
    // Restarting the client closes its old connection with a goodbye, which the host sees as 21
    // before the new arrival.
    ASSERT_EQ(client.Start(), 0);
    EXPECT_TRUE(PollUntil(poll, [&] { return host.events == "19 21 19 "; })) << host.events;
    // The new peer has a new guid, so to the host the restarted client is a different one.
    EXPECT_NE(host.arrivals[1].guid, firstClientGuid);
    EXPECT_EQ(client.GetLastTrafficTime(), -1);
}

TEST_F(ConnectionTest, HostOnATakenPortFailsToStart)
{
    const unsigned short port = FreePort();
    RecordingHost first(port);
    ASSERT_EQ(first.Start(), 0);
    RecordingHost second(port);
    // The port is held by the first host, so Start returns -1, reports the failure once and leaves
    // the connection without a peer.
    EXPECT_EQ(second.Start(), -1);
    EXPECT_EQ(second.logLines,
              std::vector<std::string>{"You were unable to start hosting. Maybe it's because you suck."});
    EXPECT_EQ(second.failures, 1);
    EXPECT_EQ(second.successes, 0);
    EXPECT_FALSE(second.IsConnected());

    // Sending without a peer does no more than log the error.
    second.SendMessage("hello");
    EXPECT_EQ(second.logLines.back(), "Error: Can't send message because your server isn't online.");
}

// Records which handler a dispatched message reached.
class DispatchRecorder : public NetClass
{
public:
    // The two flags alone choose the handler: isGame picks game or server, isHost picks host or
    // client.
    DispatchRecorder(bool isGame, bool isHost)
    {
        SetIsGame(isGame);
        SetIsHost(isHost);
    }
    void DoHostGameHandler(const Packet*) override { reached = "host game"; }
    void DoClientGameHandler(const Packet*) override { reached = "client game"; }
    void DoHostServerHandler(const Packet*) override { reached = "host server"; }
    void DoClientServerHandler(const Packet*) override { reached = "client server"; }
    std::string reached;
};

TEST(ConnectionBaseTest, DispatchGoesToTheHandlerOfSideAndKind)
{
    struct Case
    {
        bool isGame;
        bool isHost;
        const char* handler;
    };
    const Case cases[] = {
        {true, true, "host game"},
        {true, false, "client game"},  // a game host before hosting starts
        {false, true, "host server"},
        {false, false, "client server"},
    };
    Packet packet = MakePacket({ID_GENERIC});
    for (const Case& c : cases) {
        // A new recorder for each case starts with an empty text, so a message that reached no
        // handler would not match.
        DispatchRecorder connection(c.isGame, c.isHost);
        connection.DispatchMessage(&packet);
        EXPECT_EQ(connection.reached, c.handler);
    }
}

TEST(ConnectionBaseTest, AddressHelpersSplitAtThePortDelimiter)
{
    SystemAddress address;
    ASSERT_TRUE(address.FromString("10.1.2.3"));
    std::string ip;
    // The port is the return value, and 0 means that the address has none.
    EXPECT_EQ(NetClass::GetAddressIp(address, ip), 0);
    EXPECT_EQ(ip, "10.1.2.3");
    ASSERT_TRUE(address.FromString("10.1.2.3|25710"));
    EXPECT_EQ(NetClass::GetAddressIp(address, ip), 25710);
    // The unassigned address has a name instead of an IP, and the name is what comes out.
    EXPECT_EQ(NetClass::GetAddressIp(kUnassignedSystemAddress, ip), 0);
    EXPECT_EQ(ip, "UNASSIGNED_SYSTEM_ADDRESS");

    NetClass never;
    std::string untouched = "kept";
    unsigned short port = 7;
    // A connection that never started returns false and leaves both outputs as they were.
    EXPECT_FALSE(never.GetAddressIpAndPort(address, untouched, port));
    EXPECT_EQ(untouched, "kept");
    EXPECT_EQ(port, 7);
}

TEST(ConnectionBaseTest, UnconnectedConnectionSendsNothing)
{
    // These tests have no state fixture, but sending reads the debug switches in the state, so one
    // is made here.
    TestState state;
    testing::internal::CaptureStdout();
    NetClass never;
    never.PrintLocalIps();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "not connected\n");

    // The client is built but not started, so it has no peer to send with.
    RecordingClient client(FreePort(), "127.0.0.1");
    client.SendStringMessage("nobody hears", ID_GENERIC);
    BitStream stream;
    EncodeProgramMessageString(stream, "x", ID_GENERIC, 0, 0, 0, 0, true);
    // The return value counts the connections reached, so it is 0 here.
    EXPECT_EQ(client.SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, kUnassignedSystemAddress, true), 0u);
}

class NetLogSwitchTest : public StateTest
{
};

TEST_F(NetLogSwitchTest, SendsAreNotedInTheDebugFileWhileTheSwitchIsOn)
{
    NetClass connection;
    BitStream stream;
    EncodeProgramMessageString(stream, "x", ID_GENERIC, 0, 0, 0, 0, true);
    // The switch is still off, so this send must not even create the debug file.
    connection.SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, kUnassignedSystemAddress, true);
    EXPECT_FALSE(folder.Exists("000Debug.txt"));
    gState->SetIsPrintingNetMessages(true);
    // The connection has no peer, and the send is noted all the same: the line records the call
    // and not a delivery. It shows the broadcast flag as 1 or 0.
    connection.SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, kUnassignedSystemAddress, true);
    connection.SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, kUnassignedSystemAddress, false);
    EXPECT_EQ(folder.ReadFile("000Debug.txt"), "\tsend broadcast= 1\n\tsend broadcast= 0\n");
}

using RetiredPeerTest = StateTest;

// A peer let go outlives its connection: what it still does, here refusing an attempt, must not
// reach into the connection (its packet log), and the program's end destroys it.
TEST_F(RetiredPeerTest, OutlivesItsConnection)
{
    const unsigned short port = FreePort();
    auto host = std::make_unique<RecordingHost>(port, 10, "secret");
    ASSERT_EQ(host->Start(), 0);
    // Logging gives the peer a reason to reach back into its connection, which is what must not
    // happen after the connection is gone.
    host->SetPacketLogging(true, "netlog.txt");
    // The delay of 60 seconds is far longer than the test needs, so the peer is still alive when
    // the client tries to connect.
    host->Retire(60000);
    host.reset();

    RecordingClient client(port, "127.0.0.1", "", "guess");
    ASSERT_EQ(client.Start(), 0);
    auto poll = [&] {
        client.CheckForMessages();
        // The connection that used to poll the retired peer is gone, so it is serviced here beside
        // the client.
        NetClass::ServiceClosingPeers();
    };
    // The refusal for the wrong password can only come from the retired peer, which shows that it
    // is still answering.
    EXPECT_TRUE(PollUntil(poll, [&] { return client.Got(ID_INVALID_PASSWORD); }));
}

}  // namespace
