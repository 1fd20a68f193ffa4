#include "net/Peer.h"
#include "net/BitStream.h"
#include "net/NetLog.h"
#include "net/PeerHandshake.h"
#include "net/UdpSocket.h"

#include "support/HalfOpenConnects.h"
#include "support/NetLogNotes.h"
#include "support/RawPeerLink.h"
#include "support/StrangerDatagrams.h"
#include "support/TestFolder.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint64_t kWaitMs = 5000;

SystemAddress Loopback(unsigned short port)
{
    SystemAddress address;
    address.FromString("127.0.0.1");
    address.port = port;
    return address;
}

// A program message as the program lays it out: the marker, 8 time bytes, the id, then the text.
std::vector<unsigned char> Message(unsigned char id, const std::string& text)
{
    std::vector<unsigned char> bytes(10 + text.size());
    bytes[0] = ID_TIMESTAMP;
    bytes[8] = 1;
    bytes[9] = id;
    std::copy(text.begin(), text.end(), bytes.begin() + 10);
    return bytes;
}

std::string TextOf(const Packet& packet)
{
    return packet.data.size() >= 10 ? std::string(packet.data.begin() + 10, packet.data.end()) : "";
}

// One peer and everything it has received so far.
struct Side
{
    std::unique_ptr<Peer> peer = std::make_unique<Peer>();
    std::vector<std::unique_ptr<Packet>> got;

    void Poll()
    {
        if (peer)
            while (auto packet = peer->Receive())
                got.push_back(std::move(packet));
    }
    int Count(unsigned char id) const
    {
        int count = 0;
        for (const auto& packet : got)
            count += packet->data[0] == id;
        return count;
    }
    const Packet* First(unsigned char id) const
    {
        for (const auto& packet : got)
            if (packet->data[0] == id)
                return packet.get();
        return nullptr;
    }
    // The ids of everything received, program messages by their own id.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const auto& packet : got)
            ids.push_back(packet->data[0] == ID_TIMESTAMP ? packet->data[9] : packet->data[0]);
        return ids;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& packet : got)
            if (packet->data[0] == ID_TIMESTAMP)
                texts.push_back(TextOf(*packet));
        return texts;
    }
    SystemAddress Address() const { return Loopback(peer->GetMyBoundAddress().port); }
    unsigned short Port() const { return peer->GetMyBoundAddress().port; }
    void Send(const std::vector<unsigned char>& bytes, const SystemAddress& target, bool broadcast = false)
    {
        peer->Send(bytes.data(), bytes.size(), target, broadcast);
    }
};

// Polls every side until done says so or the time bound passes; returns done's last answer.
bool PumpUntil(std::initializer_list<Side*> sides, const std::function<bool()>& done, uint64_t waitMs = kWaitMs)
{
    const uint64_t end = NetGetTime() + waitMs;
    for (;;) {
        for (Side* side : sides)
            side->Poll();
        if (done())
            return true;
        if (NetGetTime() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Polls condition every millisecond until it holds or the time bound passes.
bool WaitUntilTrue(const std::function<bool()>& condition, uint64_t waitMs = kWaitMs)
{
    return PumpUntil({}, condition, waitMs);
}

// Polls the sides for a while, for checks that something does not arrive.
void PumpFor(std::initializer_list<Side*> sides, uint64_t waitMs)
{
    PumpUntil(
        sides, [] { return false; }, waitMs);
}

std::unique_ptr<Side> StartHost(unsigned maxIncoming, const char* password = "")
{
    auto side = std::make_unique<Side>();
    EXPECT_TRUE(side->peer->Startup(maxIncoming, 0));
    side->peer->SetMaximumIncomingConnections(maxIncoming);
    side->peer->SetIncomingPassword(password);
    return side;
}

std::unique_ptr<Side> StartClient()
{
    auto side = std::make_unique<Side>();
    EXPECT_TRUE(side->peer->Startup(8, 0));
    return side;
}

// Connects client to host and waits until both sides have reported the connection.
bool Join(Side& client, Side& host, const char* password = "")
{
    if (!client.peer->Connect("127.0.0.1", host.Port(), password))
        return false;
    const int before = host.Count(ID_NEW_INCOMING_CONNECTION);
    return PumpUntil({&client, &host}, [&] {
        return client.Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1 &&
               host.Count(ID_NEW_INCOMING_CONNECTION) == before + 1;
    });
}

// count clients joined to host; fewer when one did not join in time.
std::vector<std::unique_ptr<Side>> JoinClients(Side& host, int count)
{
    std::vector<std::unique_ptr<Side>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(StartClient());
        if (!Join(*clients.back(), host)) {
            clients.pop_back();
            break;
        }
    }
    return clients;
}

// A plain UDP socket on 127.0.0.1 (on port, or any free one) that answers nothing.
class RawSocket
{
public:
    explicit RawSocket(unsigned short port = 0)
    {
        mFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        local.sin_port = htons(port);
        bind(mFd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
        socklen_t size = sizeof(local);
        getsockname(mFd, reinterpret_cast<sockaddr*>(&local), &size);
        mPort = ntohs(local.sin_port);
    }
    ~RawSocket() { close(mFd); }
    unsigned short Port() const { return mPort; }
    void SendTo(unsigned short port, const std::vector<unsigned char>& bytes) const
    {
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        target.sin_port = htons(port);
        sendto(mFd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&target), sizeof(target));
    }
    // The next datagram waiting, and the port it came from; false when none is waiting.
    bool ReceiveFrom(std::vector<unsigned char>& bytes, unsigned short& port) const
    {
        unsigned char buffer[2048];
        sockaddr_in from{};
        socklen_t size = sizeof(from);
        const ssize_t length = recvfrom(mFd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (length < 0)
            return false;
        bytes.assign(buffer, buffer + length);
        port = ntohs(from.sin_port);
        return true;
    }
    // Reads every datagram waiting; returns how many there were.
    size_t DrainCount() const
    {
        unsigned char buffer[2048];
        size_t count = 0;
        while (recv(mFd, buffer, sizeof buffer, 0) >= 0)
            ++count;
        return count;
    }

private:
    int mFd = -1;
    unsigned short mPort = 0;
};

}  // namespace

TEST(PeerText, SystemAddressTextsBothWays)
{
    SystemAddress address;
    ASSERT_TRUE(address.FromString("192.168.1.20|25710"));
    EXPECT_EQ(address.ToString(), "192.168.1.20|25710");
    EXPECT_EQ(address.ToString(false), "192.168.1.20");
    EXPECT_EQ(address.port, 25710);
    ASSERT_TRUE(address.FromString("10.0.0.1"));
    EXPECT_EQ(address.ToString(), "10.0.0.1|0");
    EXPECT_EQ(SystemAddress{}.ToString(), "UNASSIGNED_SYSTEM_ADDRESS");

    for (const char* bad : {"", "1.2.3.4|", "1.2.3.4|65536", "1.2.3.4|-1", "1.2.3.4|+5", "1.2.3.4|80x", "1.2.3|5",
                            "1.2.3.4.5", "256.1.1.1", "host|80", " 1.2.3.4"}) {
        SystemAddress kept = Loopback(7);
        EXPECT_FALSE(kept.FromString(bad)) << bad;
        EXPECT_EQ(kept, Loopback(7)) << bad;
    }
    EXPECT_FALSE(address.FromString(nullptr));
}

TEST(PeerText, GuidTextsBothWays)
{
    NetGuid guid;
    ASSERT_TRUE(guid.FromString("18446744073709551614"));
    EXPECT_EQ(guid.g, 18446744073709551614ull);
    EXPECT_EQ(guid.ToString(), "18446744073709551614");
    ASSERT_TRUE(guid.FromString(kUnassignedGuid.ToString().c_str()));
    EXPECT_TRUE(guid.IsUnassigned());
    for (const char* bad : {"", "-1", "12a", "18446744073709551616", " 5"}) {
        NetGuid kept{42};
        EXPECT_FALSE(kept.FromString(bad)) << bad;
        EXPECT_EQ(kept.g, 42u) << bad;
    }
}

TEST(PeerHandshake, Sha256MatchesKnownDigests)
{
    struct Case
    {
        std::string input;
        const char* hex;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const Case& c : cases) {
        const PeerDigest digest = PeerSha256(reinterpret_cast<const unsigned char*>(c.input.data()), c.input.size());
        std::string hex;
        char two[3];
        for (unsigned char byte : digest) {
            std::snprintf(two, sizeof(two), "%02x", byte);
            hex += two;
        }
        EXPECT_EQ(hex, c.hex) << c.input;
    }
    EXPECT_NE(PeerMakeProof(1, "pw"), PeerMakeProof(2, "pw"));
    EXPECT_NE(PeerMakeProof(1, "pw"), PeerMakeProof(1, "pW"));
}

TEST(PeerHandshake, Crc32cMatchesKnownSumsWithTheInstructionAndWithout)
{
    struct Case
    {
        std::vector<unsigned char> input;
        uint32_t crc;
    };
    std::vector<unsigned char> ascending(32);
    for (size_t i = 0; i < ascending.size(); ++i)
        ascending[i] = static_cast<unsigned char>(i);
    const std::string digits = "123456789";
    const Case cases[] = {
        {{}, 0},
        {std::vector<unsigned char>(digits.begin(), digits.end()), 0xE3069283},
        {std::vector<unsigned char>(32, 0), 0x8A9136AA},
        {std::vector<unsigned char>(32, 0xFF), 0x62A8AB43},
        {ascending, 0x46DD794E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PeerCrc32c(0, c.input.data(), c.input.size()), c.crc) << c.input.size();
        EXPECT_EQ(PeerCrc32cByTable(0, c.input.data(), c.input.size()), c.crc) << c.input.size();
    }
    // Any length at any alignment, in one piece or two.
    std::vector<unsigned char> bytes(100);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 131 + 7);
    for (size_t start = 0; start < 8; ++start) {
        for (size_t length = 0; start + length <= bytes.size(); length += 7) {
            const unsigned char* data = bytes.data() + start;
            const uint32_t whole = PeerCrc32cByTable(0, data, length);
            EXPECT_EQ(PeerCrc32c(0, data, length), whole) << start << " " << length;
            EXPECT_EQ(PeerCrc32c(PeerCrc32c(0, data, length / 3), data + length / 3, length - length / 3), whole);
        }
    }
}

TEST(PeerHandshake, PacketsReadBackAndMalformedOnesAreRefused)
{
    PeerHello hello;
    hello.guid.g = 0x1122334455667788ull;
    hello.hostAddress = Loopback(25710);
    hello.proof = PeerMakeProof(99, "secret");
    PeerHello helloRead;
    std::vector<unsigned char> bytes = PeerWriteHello(hello);
    ASSERT_TRUE(PeerReadHello(bytes.data(), bytes.size(), &helloRead));
    EXPECT_EQ(helloRead.guid, hello.guid);
    EXPECT_EQ(helloRead.hostAddress, hello.hostAddress);
    EXPECT_EQ(helloRead.proof, hello.proof);
    // The password itself never goes out.
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), std::begin("secret"), std::end("secret") - 1), bytes.end());

    PeerAccept accept{NetGuid{5}, Loopback(4000)};
    PeerAccept acceptRead;
    bytes = PeerWriteAccept(accept);
    ASSERT_TRUE(PeerReadAccept(bytes.data(), bytes.size(), &acceptRead));
    EXPECT_EQ(acceptRead.guid, accept.guid);
    EXPECT_EQ(acceptRead.seenAddress, accept.seenAddress);

    PeerChallenge challengeRead;
    bytes = PeerWriteChallenge(PeerChallenge{0xA5A5A5A55A5A5A5Aull});
    ASSERT_TRUE(PeerReadChallenge(bytes.data(), bytes.size(), &challengeRead));
    EXPECT_EQ(challengeRead.nonce, 0xA5A5A5A55A5A5A5Aull);

    // Every packet is refused when cut short, lengthened, or under another identifier.
    const std::vector<std::vector<unsigned char>> good = {PeerWriteChallenge({1}), PeerWriteHello(hello),
                                                          PeerWriteAccept(accept)};
    for (const auto& packet : good) {
        std::vector<std::vector<unsigned char>> bad = {
            std::vector<unsigned char>(packet.begin(), packet.end() - 1), packet, packet, {}};
        bad[1].push_back(0);
        bad[2][0] = kPeerGoodbyeId;
        for (const auto& b : bad) {
            PeerChallenge c{7};
            PeerHello h = hello;
            PeerAccept a = accept;
            EXPECT_FALSE(PeerReadChallenge(b.data(), b.size(), &c));
            EXPECT_FALSE(PeerReadHello(b.data(), b.size(), &h));
            EXPECT_FALSE(PeerReadAccept(b.data(), b.size(), &a));
            EXPECT_EQ(c.nonce, 7u);
            EXPECT_EQ(h.guid, hello.guid);
            EXPECT_EQ(a.guid, accept.guid);
        }
    }
    // An unassigned GUID is no identity.
    bytes = PeerWriteAccept(PeerAccept{kUnassignedGuid, Loopback(1)});
    EXPECT_FALSE(PeerReadAccept(bytes.data(), bytes.size(), &acceptRead));
}

// A bundle gives back its packets in order, or is refused whole when any part of it is wrong or
// it holds more parts than a bundle may.
TEST(PeerHandshake, BundlesAreTakenWholeOrNotAtAll)
{
    const std::vector<unsigned char> first = Message(190, "first");
    const std::vector<unsigned char> bare = {200, 'x'};
    std::vector<unsigned char> bundle;
    PeerAppendToBundle(bundle, first.data(), first.size());
    PeerAppendToBundle(bundle, bare.data(), bare.size());
    ASSERT_EQ(PeerCheckBundle(bundle.data(), bundle.size()), PeerBundleCheck::kWhole);
    std::vector<std::vector<unsigned char>> parts;
    for (size_t at = 1; at < bundle.size();) {
        const PeerBundlePart part = PeerNextBundlePart(bundle.data(), &at);
        parts.emplace_back(bundle.begin() + static_cast<long>(part.offset),
                           bundle.begin() + static_cast<long>(part.offset + part.length));
    }
    EXPECT_EQ(parts, (std::vector<std::vector<unsigned char>>{first, bare}));

    auto with = [&](const std::vector<unsigned char>& part) {
        std::vector<unsigned char> bytes = bundle;
        PeerAppendToBundle(bytes, part.data(), part.size());
        return bytes;
    };
    std::vector<unsigned char> cut(bundle.begin(), bundle.end() - 1);
    std::vector<unsigned char> longer = bundle;
    longer.push_back(0);
    std::vector<unsigned char> otherId = bundle;
    otherId[0] = kPeerGoodbyeId;
    struct Case
    {
        const char* what;
        std::vector<unsigned char> bytes;
        PeerBundleCheck check;
    };
    const Case cases[] = {
        {"nothing", {}, PeerBundleCheck::kMalformed},
        {"no part", {kPeerBundleId}, PeerBundleCheck::kMalformed},
        {"cut", cut, PeerBundleCheck::kMalformed},
        {"a byte after the last part", longer, PeerBundleCheck::kMalformed},
        {"another identifier", otherId, PeerBundleCheck::kMalformed},
        {"a report among its parts", with({ID_CONNECTION_LOST}), PeerBundleCheck::kMalformed},
        {"a time-stamped report", with(Message(ID_DISCONNECTION_NOTIFICATION, "")), PeerBundleCheck::kMalformed},
        {"a goodbye", with({kPeerGoodbyeId}), PeerBundleCheck::kMalformed},
        {"an empty part", with({}), PeerBundleCheck::kMalformed},
        {"as many parts as a bundle holds", OneByteBundle(kPeerBundleMaxParts), PeerBundleCheck::kWhole},
        {"one part more", OneByteBundle(kPeerBundleMaxParts + 1), PeerBundleCheck::kTooManyParts},
        {"a million parts", OneByteBundle(1000000), PeerBundleCheck::kTooManyParts},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeerCheckBundle(c.bytes.data(), c.bytes.size()), c.check) << c.what;
}

TEST(PeerHandshake, OnlyProgramPacketsPassToTheProgram)
{
    struct Case
    {
        std::vector<unsigned char> bytes;
        bool passes;
    };
    const Case cases[] = {
        {Message(190, "x"), true},
        {Message(130, ""), true},
        {{200}, true},
        {Message(ID_CONNECTION_LOST, ""), false},         // a forged report behind the marker
        {{ID_DISCONNECTION_NOTIFICATION}, false},         // a forged report
        {{ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 0, 0}, false},  // marker and time, no id
        {{kPeerHelloId, 1, 2}, false},
        {{}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PeerIsProgramPacket(c.bytes.data(), c.bytes.size()), c.passes);
}

TEST(Peer, ConnectsAndExchangesGuidsAddressesAndMessages)
{
    auto host = StartHost(10, "secret");
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host, "secret"));
    const SystemAddress hostAddress = host->Address();
    const SystemAddress clientAddress = client->Address();

    const Packet* accepted = client->First(ID_CONNECTION_REQUEST_ACCEPTED);
    EXPECT_EQ(accepted->systemAddress, hostAddress);
    EXPECT_EQ(accepted->guid, host->peer->GetMyGUID());
    const Packet* incoming = host->First(ID_NEW_INCOMING_CONNECTION);
    EXPECT_EQ(incoming->systemAddress, clientAddress);
    EXPECT_EQ(incoming->guid, client->peer->GetMyGUID());
    EXPECT_NE(host->peer->GetMyGUID(), client->peer->GetMyGUID());

    // Each side knows how the other sees it, and the GUIDs both ways.
    EXPECT_EQ(client->peer->GetExternalID(hostAddress), clientAddress);
    EXPECT_EQ(host->peer->GetExternalID(clientAddress), hostAddress);
    EXPECT_EQ(host->peer->GetGuidFromSystemAddress(clientAddress), client->peer->GetMyGUID());
    EXPECT_EQ(host->peer->GetSystemAddressFromGuid(client->peer->GetMyGUID()), clientAddress);
    EXPECT_EQ(client->peer->GetGuidFromSystemAddress(kUnassignedSystemAddress), client->peer->GetMyGUID());
    EXPECT_EQ(client->peer->GetGuidFromSystemAddress(client->peer->GetExternalID(hostAddress)),
              client->peer->GetMyGUID());
    EXPECT_EQ(client->peer->GetSystemAddressFromGuid(NetGuid{12345}), kUnassignedSystemAddress);
    EXPECT_EQ(host->peer->GetConnectionList(), std::vector<SystemAddress>{clientAddress});
    EXPECT_EQ(client->peer->GetConnectionList(), std::vector<SystemAddress>{hostAddress});
    EXPECT_GE(client->peer->GetNumberOfAddresses(), 1u);
    EXPECT_FALSE(client->peer->GetLocalIP(0).empty());
    EXPECT_EQ(client->peer->GetLocalIP(99), "");

    // A second attempt to a connected address does not begin.
    EXPECT_FALSE(client->peer->Connect("127.0.0.1", host->Port(), "secret"));

    // Only program packets go out, in order.
    for (const std::vector<unsigned char>& forged :
         {std::vector<unsigned char>{ID_CONNECTION_LOST}, std::vector<unsigned char>{kPeerGoodbyeId},
          Message(ID_DISCONNECTION_NOTIFICATION, "")})
        EXPECT_EQ(client->peer->Send(forged.data(), forged.size(), hostAddress, false), 0u);
    client->Send(Message(190, "one"), hostAddress);
    BitStream stream;
    for (unsigned char byte : Message(191, "two"))
        stream.Write(byte);
    EXPECT_EQ(client->peer->Send(stream, hostAddress, false), 1u);
    host->Send(Message(181, "back"), clientAddress);
    ASSERT_TRUE(
        PumpUntil({client.get(), host.get()}, [&] { return host->got.size() == 3 && client->got.size() == 2; }));
    EXPECT_EQ(host->Ids(), (std::vector<int>{ID_NEW_INCOMING_CONNECTION, 190, 191}));
    EXPECT_EQ(host->Texts(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(host->got[1]->systemAddress, clientAddress);
    EXPECT_EQ(host->got[1]->guid, client->peer->GetMyGUID());
    EXPECT_EQ(client->Texts(), std::vector<std::string>{"back"});

    // Nothing goes to an address without a connection.
    EXPECT_EQ(host->peer->Send(Message(190, "x").data(), 11, Loopback(1), false), 0u);
}

TEST(Peer, PacketsStayValidAfterThePeerIsDestroyed)
{
    auto host = StartHost(2);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    client->Send(Message(190, "kept"), host->Address());
    ASSERT_TRUE(PumpUntil({client.get(), host.get()}, [&] { return host->got.size() == 2; }));
    std::vector<std::unique_ptr<Packet>> kept = std::move(host->got);
    const SystemAddress clientAddress = client->Address();
    host->peer.reset();
    client->peer.reset();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(TextOf(*kept[1]), "kept");
    EXPECT_EQ(kept[1]->systemAddress, clientAddress);
}

TEST(Peer, RefusedAttemptsReportTheReason)
{
    struct Case
    {
        const char* name;
        const char* password;
        bool banned;
        bool hostFull;
        unsigned char expected;
    };
    const Case cases[] = {
        {"wrong password", "wrong", false, false, ID_INVALID_PASSWORD},
        {"banned address", "pw", true, false, ID_CONNECTION_BANNED},
        {"no free slot", "pw", false, true, ID_NO_FREE_INCOMING_CONNECTIONS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = StartHost(1, "pw");
        auto first = StartClient();
        if (c.hostFull) {
            ASSERT_TRUE(Join(*first, *host, "pw"));
        }
        if (c.banned)
            host->peer->AddToBanList("127.0.0.1");
        auto client = StartClient();
        ASSERT_TRUE(client->peer->Connect("127.0.0.1", host->Port(), c.password));
        ASSERT_TRUE(PumpUntil({client.get(), host.get(), first.get()}, [&] { return !client->got.empty(); }));
        EXPECT_EQ(client->Ids(), std::vector<int>{c.expected});
        EXPECT_EQ(client->got[0]->systemAddress, host->Address());
        EXPECT_TRUE(client->peer->GetConnectionList().empty());
        EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), c.hostFull ? 1 : 0);
        EXPECT_EQ(host->peer->GetConnectionList().size(), c.hostFull ? 1u : 0u);
    }
}

TEST(Peer, ClientPeerAdmitsNobodyByDefault)
{
    auto listener = StartClient();
    auto client = StartClient();
    ASSERT_TRUE(client->peer->Connect("127.0.0.1", listener->Port(), ""));
    ASSERT_TRUE(PumpUntil({client.get(), listener.get()}, [&] { return !client->got.empty(); }));
    EXPECT_EQ(client->Ids(), std::vector<int>{ID_NO_FREE_INCOMING_CONNECTIONS});
    EXPECT_TRUE(listener->got.empty());
}

TEST(Peer, BanListHoldsExactAddressTexts)
{
    Peer peer;
    EXPECT_FALSE(peer.AddToBanList("not an address"));
    EXPECT_FALSE(peer.AddToBanList("10.0.0.*"));
    EXPECT_FALSE(peer.AddToBanList(nullptr));
    EXPECT_TRUE(peer.AddToBanList("10.0.0.1"));
    EXPECT_TRUE(peer.IsBanned("10.0.0.1"));
    EXPECT_FALSE(peer.IsBanned("10.0.0.10"));
    EXPECT_FALSE(peer.IsBanned(nullptr));
    peer.ClearBanList();
    EXPECT_FALSE(peer.IsBanned("10.0.0.1"));

    for (size_t i = 0; i < Peer::kMaxBans; ++i)
        ASSERT_TRUE(
            peer.AddToBanList(("10." + std::to_string(i / 256) + "." + std::to_string(i % 256) + ".1").c_str()));
    EXPECT_FALSE(peer.AddToBanList("11.0.0.1"));
    EXPECT_TRUE(peer.AddToBanList("10.0.0.1"));  // already there
}

TEST(Peer, AttemptWithoutAnswerFails)
{
    RawSocket silent;
    auto client = StartClient();
    ASSERT_TRUE(client->peer->Connect("127.0.0.1", silent.Port(), "", 300));
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return !client->got.empty(); }));
    EXPECT_EQ(client->Ids(), std::vector<int>{ID_CONNECTION_ATTEMPT_FAILED});
    EXPECT_EQ(client->got[0]->systemAddress, Loopback(silent.Port()));

    // No attempt begins for bad addresses or ports, nor on a peer that is not started.
    EXPECT_FALSE(client->peer->Connect("localhost", 25710, ""));
    EXPECT_FALSE(client->peer->Connect("127.0.0.1|25710", 25710, ""));
    EXPECT_FALSE(client->peer->Connect("127.0.0.1", 0, ""));
    EXPECT_FALSE(client->peer->Connect("0.0.0.0", 25710, ""));
    EXPECT_FALSE(client->peer->Connect(nullptr, 25710, ""));
    Peer idle;
    EXPECT_FALSE(idle.Connect("127.0.0.1", 25710, ""));
    PumpFor({client.get()}, 50);
    EXPECT_EQ(client->got.size(), 1u);
}

TEST(Peer, StartupFailsWhenThePortIsTaken)
{
    auto host = StartHost(10);
    const unsigned short port = host->Port();
    Peer second;
    EXPECT_FALSE(second.Startup(10, port));
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(host->peer->Startup(10, 0));
    EXPECT_FALSE(second.Startup(0, 0));
    host->peer->Shutdown(0);
    EXPECT_FALSE(host->peer->IsActive());
    EXPECT_FALSE(host->peer->Receive());
    EXPECT_TRUE(second.Startup(10, port));
}

TEST(Peer, CloseWithNoticeArrivesAfterEverythingSentBefore)
{
    auto host = StartHost(10);
    auto leaving = StartClient();
    auto left = StartClient();
    ASSERT_TRUE(Join(*leaving, *host));
    ASSERT_TRUE(Join(*left, *host));

    // The client closes with a notice right behind its messages.
    for (const char* text : {"a", "b", "c"})
        leaving->Send(Message(190, text), host->Address());
    leaving->peer->CloseConnection(host->Address(), true);
    // The host closes the other client with a notice.
    host->Send(Message(190, "bye"), left->Address());
    host->peer->CloseConnection(left->Address(), true);

    ASSERT_TRUE(PumpUntil({host.get(), leaving.get(), left.get()}, [&] {
        return host->Count(ID_DISCONNECTION_NOTIFICATION) == 1 && left->Count(ID_DISCONNECTION_NOTIFICATION) == 1;
    }));
    EXPECT_EQ(host->Ids(), (std::vector<int>{19, 19, 190, 190, 190, ID_DISCONNECTION_NOTIFICATION}));
    EXPECT_EQ(host->Texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(host->got.back()->systemAddress, leaving->Address());
    EXPECT_EQ(left->Ids(), (std::vector<int>{16, 190, ID_DISCONNECTION_NOTIFICATION}));
    EXPECT_TRUE(host->peer->GetConnectionList().empty());
    // The closing sides report nothing of their own close.
    EXPECT_EQ(leaving->Ids(), std::vector<int>{16});
}

// A client that said goodbye and left at once (as a program closing does) hears nothing more from
// the host at its address: a disconnect sent again and again there for the time-out would reach
// whoever takes the port next and end that one's attempt as it begins. The next one is admitted.
TEST(Peer, AClientGoneAfterItsGoodbyeLeavesItsPortToTheNext)
{
    auto host = StartHost(10);
    auto gone = StartClient();
    ASSERT_TRUE(Join(*gone, *host));
    const unsigned short port = gone->Port();
    gone->peer->Shutdown(0);
    gone->peer.reset();
    ASSERT_TRUE(PumpUntil({host.get()}, [&] { return host->Count(ID_DISCONNECTION_NOTIFICATION) == 1; }));

    {
        RawSocket nextOnThePort(port);
        PumpFor({host.get()}, 2000);
        EXPECT_EQ(nextOnThePort.DrainCount(), 0u);
    }
    auto next = std::make_unique<Side>();
    ASSERT_TRUE(next->peer->Startup(8, port));
    EXPECT_TRUE(Join(*next, *host));
    EXPECT_EQ(next->Ids(), std::vector<int>{ID_CONNECTION_REQUEST_ACCEPTED});
}

// A disconnect that reaches an attempt before the host has answered it was meant for an earlier
// connection on the same port (the host disconnects only a connection it admitted): it does not
// end the attempt, which runs on until it is answered or its time is up.
TEST(Peer, ADisconnectBeforeTheHostsAnswerDoesNotEndTheAttempt)
{
    RawSocket host;
    auto client = StartClient();
    ASSERT_TRUE(client->peer->Connect("127.0.0.1", host.Port(), "", 1500));
    std::vector<unsigned char> connect;
    unsigned short clientPort = 0;
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return host.ReceiveFrom(connect, clientPort); }));
    // The attempt's own peer number and connection ID, from its connect command after the header
    // (with its time) and the sum.
    const size_t commandAt = sizeof(ENetProtocolHeader) + sizeof(enet_uint32);
    ASSERT_GE(connect.size(), commandAt + sizeof(ENetProtocolConnect));
    ASSERT_EQ(connect[commandAt] & ENET_PROTOCOL_COMMAND_MASK, ENET_PROTOCOL_COMMAND_CONNECT);
    ENetProtocolConnect request{};
    std::memcpy(&request, connect.data() + commandAt, sizeof request);
    // A disconnect to that peer number, summed as one for the connection before it on the port.
    ENetProtocolDisconnect command{};
    command.header.command = static_cast<enet_uint8>(static_cast<unsigned>(ENET_PROTOCOL_COMMAND_DISCONNECT) |
                                                     static_cast<unsigned>(ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE));
    command.header.channelID = 0xFF;
    command.header.reliableSequenceNumber = htons(1);
    const std::vector<unsigned char> disconnect =
        StrangerDatagram(ntohs(request.outgoingPeerID), &command, sizeof command, request.connectID - 1);
    host.SendTo(clientPort, disconnect);
    PumpFor({client.get()}, 500);
    EXPECT_TRUE(client->got.empty()) << "the attempt still waits for its answer";
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return !client->got.empty(); }));
    EXPECT_EQ(client->Ids(), std::vector<int>{ID_CONNECTION_ATTEMPT_FAILED});
}

TEST(Peer, SilentEndsAreReportedLostAfterTheTimeout)
{
    auto host = StartHost(10);
    host->peer->SetTimeoutTime(1000, kUnassignedSystemAddress);
    auto crashed = StartClient();
    auto dropped = StartClient();
    ASSERT_TRUE(Join(*crashed, *host));
    ASSERT_TRUE(Join(*dropped, *host));
    dropped->peer->SetTimeoutTime(1000, kUnassignedSystemAddress);
    const SystemAddress crashedAddress = crashed->Address();

    crashed->peer.reset();                                   // gone without a word
    host->peer->CloseConnection(dropped->Address(), false);  // closed without a notice
    ASSERT_TRUE(PumpUntil(
        {host.get(), dropped.get()},
        [&] { return host->Count(ID_CONNECTION_LOST) == 1 && dropped->Count(ID_CONNECTION_LOST) == 1; }, 8000));
    EXPECT_EQ(host->First(ID_CONNECTION_LOST)->systemAddress, crashedAddress);
    EXPECT_EQ(host->Count(ID_DISCONNECTION_NOTIFICATION), 0);
    EXPECT_EQ(dropped->First(ID_CONNECTION_LOST)->systemAddress, host->Address());
}

TEST(Peer, BroadcastSkipsItsExcludedConnection)
{
    auto host = StartHost(10);
    auto clients = JoinClients(*host, 3);
    ASSERT_EQ(clients.size(), 3u);
    const std::vector<unsigned char> all = Message(190, "all");
    EXPECT_EQ(host->peer->Send(all.data(), all.size(), clients[0]->Address(), true), 2u);
    // A marker behind it on every connection: order per connection shows what came before.
    EXPECT_EQ(host->peer->Send(Message(191, "marker").data(), 16, kUnassignedSystemAddress, true), 3u);
    ASSERT_TRUE(PumpUntil({host.get(), clients[0].get(), clients[1].get(), clients[2].get()}, [&] {
        for (const auto& client : clients)
            if (client->Texts().empty() || client->Texts().back() != "marker")
                return false;
        return true;
    }));
    EXPECT_EQ(clients[0]->Texts(), std::vector<std::string>{"marker"});
    EXPECT_EQ(clients[1]->Texts(), (std::vector<std::string>{"all", "marker"}));
    EXPECT_EQ(clients[2]->Texts(), (std::vector<std::string>{"all", "marker"}));
}

// One message to a list of addresses: only those connected receive it.
TEST(Peer, SendToEachReachesTheListedConnectionsOnly)
{
    auto host = StartHost(10);
    auto clients = JoinClients(*host, 3);
    ASSERT_EQ(clients.size(), 3u);
    const std::vector<unsigned char> some = Message(190, "some");
    const BitStream stream(some.data(), some.size());
    // A listed address with no connection is passed over.
    EXPECT_EQ(host->peer->SendToEach(stream, {clients[0]->Address(), clients[2]->Address(), Loopback(1)}), 2u);
    EXPECT_EQ(host->peer->Send(Message(191, "marker").data(), 16, kUnassignedSystemAddress, true), 3u);
    ASSERT_TRUE(PumpUntil({host.get(), clients[0].get(), clients[1].get(), clients[2].get()}, [&] {
        for (const auto& client : clients)
            if (client->Texts().empty() || client->Texts().back() != "marker")
                return false;
        return true;
    }));
    EXPECT_EQ(clients[0]->Texts(), (std::vector<std::string>{"some", "marker"}));
    EXPECT_EQ(clients[1]->Texts(), std::vector<std::string>{"marker"});
    EXPECT_EQ(clients[2]->Texts(), (std::vector<std::string>{"some", "marker"}));
}

// A receive loop's handlers send under a hold: nothing leaves until the last release, then
// everything leaves in the order it was sent; without a hold a send leaves at once.
TEST(Peer, HeldSendsLeaveTogetherAtTheLastRelease)
{
    auto host = StartHost(10);
    auto clients = JoinClients(*host, 2);
    ASSERT_EQ(clients.size(), 2u);
    // Only the clients are polled from here: the host moves data only when it flushes.
    host->peer->HoldSends();
    host->peer->HoldSends();
    host->Send(Message(190, "one"), clients[0]->Address());
    host->Send(Message(190, "all"), kUnassignedSystemAddress, true);
    const std::vector<unsigned char> some = Message(190, "some");
    EXPECT_EQ(host->peer->SendToEach(BitStream(some.data(), some.size()), {clients[1]->Address()}), 1u);
    host->peer->ReleaseSends();
    PumpFor({clients[0].get(), clients[1].get()}, 300);
    EXPECT_TRUE(clients[0]->Texts().empty() && clients[1]->Texts().empty()) << "an inner release sends nothing";

    host->peer->ReleaseSends();
    ASSERT_TRUE(PumpUntil({clients[0].get(), clients[1].get()},
                          [&] { return clients[0]->Texts().size() == 2 && clients[1]->Texts().size() == 2; }));
    EXPECT_EQ(clients[0]->Texts(), (std::vector<std::string>{"one", "all"}));
    EXPECT_EQ(clients[1]->Texts(), (std::vector<std::string>{"all", "some"}));

    host->Send(Message(190, "now"), clients[0]->Address());
    EXPECT_TRUE(PumpUntil({clients[0].get()}, [&] { return clients[0]->Texts().size() == 3; }));
}

// While crowd sends are held, what goes to many connections waits for the release, and a message
// for one connection leaves at once behind what was kept for that connection alone.
TEST(Peer, CrowdSendsWaitForTheReleaseAndKeepEachConnectionsOrder)
{
    auto host = StartHost(10);
    auto clients = JoinClients(*host, 2);
    ASSERT_EQ(clients.size(), 2u);
    const std::vector<unsigned char> room = Message(190, "room");
    host->peer->HoldCrowdSends();
    EXPECT_EQ(
        host->peer->SendToEach(BitStream(room.data(), room.size()), {clients[0]->Address(), clients[1]->Address()}),
        2u);
    host->Send(Message(190, "one"), clients[0]->Address());
    ASSERT_TRUE(PumpUntil({clients[0].get(), clients[1].get()}, [&] { return clients[0]->Texts().size() == 2; }));
    EXPECT_EQ(clients[0]->Texts(), (std::vector<std::string>{"room", "one"}));
    PumpFor({clients[0].get(), clients[1].get()}, 200);
    EXPECT_TRUE(clients[1]->Texts().empty()) << "the crowd's message waits for the release";

    host->peer->ReleaseCrowdSends();
    host->Send(Message(190, "after"), kUnassignedSystemAddress, true);
    ASSERT_TRUE(PumpUntil({clients[0].get(), clients[1].get()},
                          [&] { return clients[0]->Texts().size() == 3 && clients[1]->Texts().size() == 2; }));
    EXPECT_EQ(clients[0]->Texts(), (std::vector<std::string>{"room", "one", "after"})) << "nothing twice";
    EXPECT_EQ(clients[1]->Texts(), (std::vector<std::string>{"room", "after"}));
}

// What a pause kept for the crowd leaves at the release to each connection in the order sent, each
// message on its own for the program, whether the connection was kept the whole lot or a part of
// it, and whether the lot is small, long or holds a message too large to go with others.
TEST(Peer, CrowdSendsKeptTogetherArriveAsTheMessagesSentInOrder)
{
    auto host = StartHost(10);
    auto clients = JoinClients(*host, 3);
    ASSERT_EQ(clients.size(), 3u);
    const SystemAddress a = clients[0]->Address();
    const SystemAddress b = clients[1]->Address();
    const SystemAddress c = clients[2]->Address();
    struct Kept
    {
        std::string text;
        std::vector<SystemAddress> targets;
    };
    struct Case
    {
        const char* what;
        std::vector<Kept> kept;
    };
    const std::string big(20000, 'z');
    std::vector<Kept> many;
    for (int i = 0; i < 70; ++i)
        many.push_back({"line " + std::to_string(i), {a, b, c}});
    const std::vector<Case> cases = {
        {"each but its speaker", {{"from a", {b, c}}, {"from b", {a, c}}, {"from c", {a, b}}, {"all", {a, b, c}}}},
        {"a large one between", {{"one", {a, b, c}}, {big, {a, c}}, {"two", {b, c}}}},
        {"more than a bundle holds", many},
    };
    for (const Case& test : cases) {
        for (auto& client : clients)
            client->got.clear();
        std::vector<std::vector<std::string>> expected(clients.size());
        uint64_t bytes = 0;
        const uint64_t sentBefore = host->peer->GetBytesSent();
        host->peer->HoldCrowdSends();
        for (const Kept& kept : test.kept) {
            const std::vector<unsigned char> message = Message(190, kept.text);
            EXPECT_EQ(host->peer->SendToEach(BitStream(message.data(), message.size()), kept.targets),
                      kept.targets.size());
            bytes += message.size() * kept.targets.size();
            for (size_t i = 0; i < clients.size(); ++i)
                if (std::find(kept.targets.begin(), kept.targets.end(), clients[i]->Address()) != kept.targets.end())
                    expected[i].push_back(kept.text);
        }
        host->peer->ReleaseCrowdSends();
        EXPECT_EQ(host->peer->GetBytesSent() - sentBefore, bytes) << test.what;
        ASSERT_TRUE(PumpUntil({host.get(), clients[0].get(), clients[1].get(), clients[2].get()}, [&] {
            for (size_t i = 0; i < clients.size(); ++i)
                if (clients[i]->Texts().size() < expected[i].size())
                    return false;
            return true;
        })) << test.what;
        for (size_t i = 0; i < clients.size(); ++i) {
            EXPECT_EQ(clients[i]->Texts(), expected[i]) << test.what << ", client " << i;
            EXPECT_EQ(clients[i]->got.size(), expected[i].size()) << test.what << ", client " << i;
        }
    }
}

// The host is polled once a pass, as the program's main loop polls it, and its clients answer
// between passes: a crowd from one address must not be taken one connection a pass, nor lose those
// beyond the address's share of waiting handshakes while all answer at once.
TEST(Peer, CrowdConnectingAtOnceIsAdmittedWithinAFewPasses)
{
    constexpr int kCrowd = 50;
    auto host = StartHost(kCrowd);
    std::vector<std::unique_ptr<Side>> clients;
    for (int i = 0; i < kCrowd; ++i) {
        clients.push_back(StartClient());
        ASSERT_TRUE(clients.back()->peer->Connect("127.0.0.1", host->Port(), ""));
    }
    for (int pass = 0; pass < 20 && host->Count(ID_NEW_INCOMING_CONNECTION) < kCrowd; ++pass) {
        host->Poll();
        const uint64_t end = NetGetTime() + 20;
        while (NetGetTime() < end)
            for (auto& client : clients)
                client->Poll();
    }
    EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), kCrowd);
    int accepted = 0;
    for (const auto& client : clients)
        accepted += client->Count(ID_CONNECTION_REQUEST_ACCEPTED);
    EXPECT_EQ(accepted, kCrowd);
}

// The other side runs in its own thread, as another program would; only that thread touches it.
TEST(Peer, MessagesSentRightBeforeTheEndArrive)
{
    for (bool shutdown : {true, false}) {
        SCOPED_TRACE(shutdown ? "shut down" : "closed, then destroyed at once");
        auto host = StartHost(10);
        auto client = StartClient();
        ASSERT_TRUE(Join(*client, *host));
        const SystemAddress hostAddress = host->Address();

        bool finished = false;
        std::thread other([&] {
            finished = PumpUntil({host.get()}, [&] { return host->Count(ID_DISCONNECTION_NOTIFICATION) == 1; });
        });
        // More than a connection keeps in flight at once, so the end must wait for acknowledgements.
        for (int i = 0; i < 1200; ++i)
            client->Send(Message(190, std::string(1000, 'a' + i % 26)), hostAddress);
        if (shutdown) {
            client->peer->Shutdown(500);
        } else {
            client->peer->CloseConnection(hostAddress, true);
            client->peer.reset();
        }
        other.join();
        ASSERT_TRUE(finished);
        EXPECT_EQ(host->Texts().size(), 1200u);
        EXPECT_EQ(host->got.back()->data[0], ID_DISCONNECTION_NOTIFICATION);
    }
}

TEST(Peer, WaitingMovesATransferOfManyWindowsWithoutReceiving)
{
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    // Over twice what a connection keeps in flight, so it needs acknowledgements that only the
    // waits give.
    constexpr int kMessages = 1200;
    for (int i = 0; i < kMessages; ++i)
        host->Send(Message(190, std::to_string(i) + std::string(2000, 'a' + i % 26)), client->Address());
    // The waits go on while messages keep coming, with a pause of two seconds for a resend: a busy
    // machine takes its time over the windows, and drops some of a burst.
    ASSERT_TRUE(Peer::WaitForTraffic({client->peer.get(), host->peer.get()}, 5));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int silent = 0; silent < 2 && std::chrono::steady_clock::now() < end;) {
        const bool arrived =
            Peer::WaitForArrival({client->peer.get(), host->peer.get()}, 1000) == Peer::Arrival::kArrived;
        silent = arrived ? 0 : silent + 1;
    }
    // One receive loop hands out what the waits brought, whole and in order.
    client->Poll();
    const std::vector<std::string> texts = client->Texts();
    ASSERT_EQ(texts.size(), static_cast<size_t>(kMessages));
    for (int i = 0; i < kMessages; ++i)
        EXPECT_EQ(texts[i], std::to_string(i) + std::string(2000, 'a' + i % 26));
    // Without an active peer there is nothing to wait on.
    EXPECT_FALSE(Peer::WaitForTraffic({nullptr}, 5));
}

// Sends bytes from sender to target as a streamed message, read from the vector as the window
// drains; given counts the bytes read so far. Returns what SendStreamed returns.
unsigned StreamBytes(Side& sender, const std::vector<unsigned char>& bytes, const SystemAddress& target, size_t& given)
{
    return sender.peer->SendStreamed(
        bytes.size(),
        [&bytes, &given](unsigned char* out, size_t n) {
            std::memcpy(out, bytes.data() + given, n);
            given += n;
        },
        target);
}

TEST(Peer, AStreamedMessageArrivesWholeBeforeWhatFollowsItAndHoldsOnlyItsWindow)
{
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    // Many windows long, and every byte different from its neighbours, so a fragment out of
    // place shows.
    constexpr size_t kLength = 6 << 20;
    std::vector<unsigned char> message = Message(190, "");
    message.resize(kLength);
    for (size_t i = 10; i < kLength; ++i)
        message[i] = static_cast<unsigned char>((i * 2654435761u) >> 11);
    size_t given = 0;
    ASSERT_EQ(StreamBytes(*host, message, client->Address(), given), 1u);
    // Sent meanwhile, the message and the goodbye still come after it.
    host->Send(Message(191, "after"), client->Address());
    host->peer->CloseConnection(client->Address(), true);
    // While the other side acknowledges nothing, the message is read no further than its window.
    PumpFor({host.get()}, 300);
    EXPECT_LE(given, Peer::StreamAheadBytes());
    EXPECT_LT(given, kLength);

    ASSERT_TRUE(PumpUntil(
        {host.get(), client.get()}, [&] { return client->Count(ID_DISCONNECTION_NOTIFICATION) == 1; }, 60000));
    EXPECT_EQ(client->Ids(), (std::vector<int>{16, 190, 191, ID_DISCONNECTION_NOTIFICATION}));
    ASSERT_EQ(client->got.size(), 4u);
    EXPECT_TRUE(client->got[1]->data == message);
    EXPECT_EQ(TextOf(*client->got[2]), "after");
    // Nothing reaches a connection that is not there, nor bytes that are no program message.
    EXPECT_EQ(host->peer->SendStreamed(
                  kLength, [](unsigned char* out, size_t n) { std::memset(out, 190, n); }, client->Address()),
              0u);
}

TEST(Peer, WaitingForArrivalEndsWhenSomethingComesAndElseLastsItsTime)
{
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    PumpFor({client.get(), host.get()}, 50);
    // The connection's own traffic (acknowledgements, pings) does not end the wait.
    uint64_t start = NetGetTime();
    EXPECT_EQ(Peer::WaitForArrival({client->peer.get(), host->peer.get()}, 100), Peer::Arrival::kTimeUp);
    EXPECT_GE(NetGetTime() - start, 100u);
    // A message ends it, and waits for Receive.
    host->Send(Message(190, "state"), client->Address());
    start = NetGetTime();
    EXPECT_EQ(Peer::WaitForArrival({client->peer.get(), host->peer.get()}, 10000), Peer::Arrival::kArrived);
    EXPECT_LT(NetGetTime() - start, 5000u);
    // The receive loop takes what the wait brought and ends: it walks the connections no second
    // time, so what came since waits for the next wait or loop.
    host->Send(Message(190, "later"), client->Address());
    client->Poll();
    EXPECT_EQ(client->Texts(), std::vector<std::string>{"state"});
    EXPECT_TRUE(PumpUntil({client.get()}, [&] { return client->Texts().size() == 2; }));
    EXPECT_EQ(client->Texts(), (std::vector<std::string>{"state", "later"}));
    // So does a connection report: the other side's goodbye.
    host->peer->CloseConnection(client->Address(), true);
    EXPECT_EQ(Peer::WaitForArrival({client->peer.get(), host->peer.get()}, 10000), Peer::Arrival::kArrived);
    client->Poll();
    EXPECT_EQ(client->Count(ID_DISCONNECTION_NOTIFICATION), 1);
    EXPECT_EQ(Peer::WaitForArrival({nullptr}, 5), Peer::Arrival::kNoActivePeer);
}

TEST(Peer, JunkDatagramsDisturbNothing)
{
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    RawSocket junk;
    std::vector<unsigned char> big(1400);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<unsigned char>(i * 37);
    const std::vector<std::vector<unsigned char>> datagrams = {{},
                                                               {0},
                                                               {0xFF, 0xFF},
                                                               {0x00, 0x00, 0x00, 0x00, 0x82, 0xFF, 0x00, 0x01},
                                                               big,
                                                               PeerWriteHello(PeerHello{}),
                                                               Message(ID_CONNECTION_LOST, "")};
    for (const auto& datagram : datagrams) {
        junk.SendTo(host->Port(), datagram);
        junk.SendTo(client->Port(), datagram);
    }
    PumpFor({host.get(), client.get()}, 100);
    client->Send(Message(190, "still here"), host->Address());
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return host->Texts().size() == 1; }));
    EXPECT_EQ(host->Ids(), (std::vector<int>{19, 190}));
    EXPECT_EQ(client->Ids(), std::vector<int>{16});
    EXPECT_EQ(host->peer->GetConnectionList().size(), 1u);
}

TEST(Peer, DatagramsItsTakerClaimsShareThePortWithoutReachingTheConnections)
{
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    std::vector<std::pair<SystemAddress, std::string>> taken;
    host->peer->SetDatagramTaker([&](const SystemAddress& from, const unsigned char* data, size_t length) {
        if (length == 0 || data[0] != 'S')
            return false;
        taken.emplace_back(from, std::string(data, data + length));
        return true;
    });
    UdpSocket other;
    ASSERT_TRUE(other.Open("127.0.0.1", 0));
    const std::string claimed = "S" + std::string(1300, 'x');
    other.SendTo(host->Address(), reinterpret_cast<const unsigned char*>(claimed.data()), claimed.size());
    // What the taker leaves goes on to ENet, which drops junk.
    const std::vector<unsigned char> left = {0x00, 0x00, 0x00, 0x00, 0x82, 0xFF, 0x00, 0x01};
    other.SendTo(host->Address(), left.data(), left.size());
    client->Send(Message(190, "beside it"), host->Address());
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return host->Texts().size() == 1 && taken.size() == 1; }));
    EXPECT_EQ(taken[0].first, Loopback(other.GetBoundAddress().port));
    EXPECT_EQ(taken[0].second, claimed);
    EXPECT_EQ(host->Ids(), (std::vector<int>{19, 190}));

    // The peer's own socket answers outside the connection; a one-byte datagram reaches the other
    // peer's socket and disturbs nothing there.
    const unsigned char answer[] = {'A', 'B'};
    ASSERT_TRUE(host->peer->SendDatagram(Loopback(other.GetBoundAddress().port), answer, sizeof(answer)));
    const unsigned char opener = 0;
    ASSERT_TRUE(host->peer->SendDatagram(client->Address(), &opener, 1));
    unsigned char buffer[16];
    size_t length = 0;
    SystemAddress from;
    ASSERT_TRUE(WaitUntilTrue([&] { return other.Receive(buffer, sizeof(buffer), &length, &from); }));
    EXPECT_EQ(std::string(buffer, buffer + length), "AB");
    EXPECT_EQ(from, host->Address());
    host->Send(Message(190, "after"), client->Address());
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return client->Texts().size() == 1; }));
    EXPECT_EQ(client->Ids(), (std::vector<int>{16, 190}));
    Peer idle;
    EXPECT_FALSE(idle.SendDatagram(client->Address(), &opener, 1));
}

// Someone speaking ENet but not the handshake: a wrong connect mark, a broken hello, a broken challenge.
TEST(Peer, BrokenHandshakesAreDroppedQuietly)
{
    auto host = StartHost(10);
    ENetHost* raw = enet_host_create(nullptr, 4, 1, 0, 0);
    ASSERT_NE(raw, nullptr);
    Peer::UseDatagramSums(raw);
    ENetAddress hostAddress{};
    enet_address_set_host_ip(&hostAddress, "127.0.0.1");
    hostAddress.port = host->Port();
    auto serviceRaw = [&](ENetEventType wanted) {
        ENetEvent event;
        const uint64_t end = NetGetTime() + kWaitMs;
        while (NetGetTime() < end) {
            host->Poll();
            while (enet_host_service(raw, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                    enet_packet_destroy(event.packet);
                if (event.type == wanted)
                    return true;
            }
        }
        return false;
    };

    for (uint32_t mark : {0u, kPeerConnectMagic}) {
        ENetPeer* rawPeer = enet_host_connect(raw, &hostAddress, 1, mark);
        ASSERT_NE(rawPeer, nullptr);
        ASSERT_TRUE(serviceRaw(ENET_EVENT_TYPE_CONNECT));
        if (mark == kPeerConnectMagic) {
            const unsigned char brokenHello[] = {kPeerHelloId, 1, 2, 3};
            enet_peer_send(rawPeer, 0, enet_packet_create(brokenHello, sizeof(brokenHello), ENET_PACKET_FLAG_RELIABLE));
        }
        EXPECT_TRUE(serviceRaw(ENET_EVENT_TYPE_DISCONNECT));
    }
    EXPECT_TRUE(host->got.empty());

    // A raw host that answers the client with a broken challenge.
    ENetAddress any{ENET_HOST_ANY, 0};
    ENetHost* fakeHost = enet_host_create(&any, 4, 1, 0, 0);
    ASSERT_NE(fakeHost, nullptr);
    Peer::UseDatagramSums(fakeHost);
    ENetAddress bound{};
    enet_socket_get_address(fakeHost->socket, &bound);
    auto client = StartClient();
    ASSERT_TRUE(client->peer->Connect("127.0.0.1", bound.port, ""));
    const uint64_t end = NetGetTime() + kWaitMs;
    while (client->got.empty() && NetGetTime() < end) {
        ENetEvent event;
        while (enet_host_service(fakeHost, &event, 1) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) {
                const unsigned char brokenChallenge[] = {kPeerChallengeId, 9};
                enet_peer_send(event.peer, 0, enet_packet_create(brokenChallenge, 2, ENET_PACKET_FLAG_RELIABLE));
            }
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        client->Poll();
    }
    EXPECT_EQ(client->Ids(), std::vector<int>{ID_CONNECTION_ATTEMPT_FAILED});
    enet_host_destroy(fakeHost);
    enet_host_destroy(raw);
}

// An ENet client that speaks the handshake by hand, for what our own peer never sends.
class RawClient : public RawPeerLink
{
public:
    using RawPeerLink::RawPeerLink;

    // Joins host, polling it meanwhile.
    int Join(Side& host, NetGuid guid, const char* password)
    {
        return RawPeerLink::Join(
            host.Port(), guid, password, [&] { host.Poll(); }, std::chrono::milliseconds(kWaitMs));
    }
    // The reliable sequence number the next message's first fragment gets.
    uint16_t NextSequence() const
    {
        return static_cast<uint16_t>(Connection()->channels[0].outgoingReliableSequenceNumber + 1);
    }
    // Sends one fragment of a message that starts at sequence start, laid out as ENet lays its
    // own, with whatever numbers it is given.
    void SendFragment(uint16_t start, uint32_t count, uint32_t number, uint32_t total, uint32_t offset,
                      const unsigned char* bytes, size_t length)
    {
        ENetPacket* packet = enet_packet_create(bytes, length, ENET_PACKET_FLAG_RELIABLE);
        auto* command = static_cast<ENetOutgoingCommand*>(enet_malloc(sizeof(ENetOutgoingCommand)));
        command->fragmentOffset = 0;
        command->fragmentLength = static_cast<enet_uint16>(length);
        command->packet = packet;
        command->command.header.command = static_cast<enet_uint8>(
            static_cast<int>(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
        command->command.header.channelID = 0;
        command->command.sendFragment.startSequenceNumber = ENET_HOST_TO_NET_16(start);
        command->command.sendFragment.dataLength = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(length));
        command->command.sendFragment.fragmentCount = ENET_HOST_TO_NET_32(count);
        command->command.sendFragment.fragmentNumber = ENET_HOST_TO_NET_32(number);
        command->command.sendFragment.totalLength = ENET_HOST_TO_NET_32(total);
        command->command.sendFragment.fragmentOffset = ENET_HOST_TO_NET_32(offset);
        ++packet->referenceCount;
        enet_peer_setup_outgoing_command(Connection(), command);
        enet_host_flush(Host());
    }
};

TEST(Peer, ReportsForgedByTheOtherSideAreDropped)
{
    // The refused bundle's line goes to the net log of the working folder.
    TestFolder folder;
    auto host = StartHost(10, "pw");
    RawClient raw;
    ASSERT_EQ(raw.Join(*host, NetGuid{77}, "pw"), 0);
    // A bundle that hides a report among program messages is dropped whole.
    const std::vector<unsigned char> lost = {ID_CONNECTION_LOST};
    const std::vector<unsigned char> before = Message(191, "hidden");
    std::vector<unsigned char> forgedBundle;
    PeerAppendToBundle(forgedBundle, before.data(), before.size());
    PeerAppendToBundle(forgedBundle, lost.data(), lost.size());
    for (const std::vector<unsigned char>& forged :
         {std::vector<unsigned char>{ID_CONNECTION_LOST}, Message(ID_DISCONNECTION_NOTIFICATION, ""),
          PeerWriteAccept(PeerAccept{NetGuid{1}, Loopback(1)}), std::vector<unsigned char>{kPeerGoodbyeId, 0},
          forgedBundle, Message(190, "real")})
        raw.Send(forged);
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        raw.Drain();
        return host->Texts().size() == 1;
    }));
    EXPECT_EQ(host->Ids(), (std::vector<int>{ID_NEW_INCOMING_CONNECTION, 190}));
    EXPECT_EQ(host->got[0]->guid, NetGuid{77});
    EXPECT_EQ(host->peer->GetConnectionList().size(), 1u);
}

TEST(Peer, SecondConnectionWithTheSameGuidIsRefused)
{
    auto host = StartHost(10);
    RawClient first, second;
    ASSERT_EQ(first.Join(*host, NetGuid{5}, ""), 0);
    EXPECT_EQ(second.Join(*host, NetGuid{5}, ""), ID_ALREADY_CONNECTED);
    EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), 1);
}

// More unanswered handshakes than the host has slots, all from one address: past a second they
// are cut down to that address's share, and others get in long before their own deadline.
TEST(Peer, OneAddressCannotHoldEveryHandshakeSlot)
{
    auto host = StartHost(8);
    // A handshake from elsewhere, waiting before the flood comes.
    HalfOpenConnects elsewhere("127.0.0.3", host->Port(), 1);
    ASSERT_TRUE(elsewhere.Started());
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        elsewhere.Service();
        return elsewhere.Challenged() == 1;
    }));
    HalfOpenConnects flood("127.0.0.2", host->Port(), 40);
    ASSERT_TRUE(flood.Started());
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        flood.Service();
        elsewhere.Service();
        return flood.Closed() > 0;
    }));
    PumpFor({host.get()}, 50);
    flood.Service();
    elsewhere.Service();
    EXPECT_GT(flood.Challenged(), 0u) << "the address keeps its share";
    EXPECT_EQ(elsewhere.Challenged(), 1u) << "another address's handshake is left alone";

    // A client from the flooded address, and one from another, get in.
    RawClient sameAddress("127.0.0.2");
    EXPECT_EQ(sameAddress.Join(*host, NetGuid{9}, ""), 0);
    auto client = StartClient();
    EXPECT_TRUE(Join(*client, *host));
    EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), 2);
}

// A stranger sends connection requests from one address and never acknowledges the host's
// answers, a fresh round before each join, with more attempts than the host has slots: a client
// from another address, and one from his own, still get in, at a host of a game's size and at one
// of a lobby's.
TEST(Peer, UnansweredAttemptsFromOneAddressLeaveRoomForOthers)
{
    struct Case
    {
        unsigned maxIncoming;
        uint32_t attempts;
    };
    for (const Case& c : {Case{10, 30}, Case{500, 600}}) {
        SCOPED_TRACE(c.maxIncoming);
        auto host = StartHost(c.maxIncoming);
        StrangerSocket stranger("127.0.0.2");
        ASSERT_TRUE(stranger.IsOpen());
        std::mt19937 ids(c.attempts);
        auto round = [&] {
            for (uint32_t i = 0; i < c.attempts; ++i)
                stranger.SendAll(host->Port(), StrangerConnects(ids(), static_cast<uint16_t>(i)));
        };
        round();
        PumpFor({host.get()}, 100);
        round();
        auto client = StartClient();
        EXPECT_TRUE(Join(*client, *host));
        round();
        auto sameAddress = std::make_unique<Side>();
        ASSERT_TRUE(sameAddress->peer->Startup(8, 0, "127.0.0.2"));
        EXPECT_TRUE(Join(*sameAddress, *host));
        EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), 2);
    }
}

// A stranger spreads handshakes that never answer the challenge over a few addresses, each within
// its share, and makes each again when it is dropped, until every slot of the host holds one: a
// client from elsewhere still gets in, at a host of a game's size and at one of a lobby's.
TEST(Peer, SilentHandshakesSpreadOverAddressesLeaveRoomForOthers)
{
    struct Case
    {
        unsigned maxIncoming;
        int addresses;
        size_t perAddress;
    };
    for (const Case& c : {Case{10, 6, 8}, Case{500, 8, 125}}) {
        SCOPED_TRACE(c.maxIncoming);
        auto host = StartHost(c.maxIncoming);
        std::vector<std::unique_ptr<HalfOpenConnects>> strangers;
        for (int i = 0; i < c.addresses; ++i) {
            const std::string ip = "127.0.1." + std::to_string(i + 1);
            strangers.push_back(std::make_unique<HalfOpenConnects>(ip.c_str(), host->Port(), c.perAddress));
            ASSERT_TRUE(strangers.back()->Started());
            strangers.back()->RemakeDropped();
        }
        const auto serviceStrangers = [&] {
            for (auto& stranger : strangers)
                stranger->Service();
        };
        // Past the time to answer: what the strangers hold has had its chance to be dropped as over
        // an address's share.
        PumpUntil(
            {host.get()},
            [&] {
                serviceStrangers();
                return false;
            },
            Peer::kAnswerGraceMs + 500);
        size_t challenged = 0;
        for (auto& stranger : strangers)
            challenged += stranger->Challenged();
        EXPECT_GT(challenged, c.maxIncoming) << "the strangers fill the host";

        auto client = StartClient();
        ASSERT_TRUE(client->peer->Connect("127.0.0.1", host->Port(), ""));
        EXPECT_TRUE(PumpUntil({client.get(), host.get()},
                              [&] {
                                  serviceStrangers();
                                  return client->Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1;
                              }))
            << "the client heard " << (client->got.empty() ? 0 : client->got[0]->data[0]);
        EXPECT_EQ(host->Count(ID_NEW_INCOMING_CONNECTION), 1);
    }
}

// Disconnects forged with the other end's address and port, to every low peer number and session,
// with no sum and with guessed ones, end no connection at either end, nor an attempt before and
// after the host's first answer; the same from the stranger's own address change nothing either.
TEST(Peer, ForgedDisconnectsEndNoConnection)
{
    const ForgingSocket forger;
    if (!forger.IsOpen())
        GTEST_SKIP() << "forging a source address takes a raw socket, which only root may open";
    auto host = StartHost(10);
    auto client = StartClient();
    ASSERT_TRUE(Join(*client, *host));
    const auto forged = StrangerDisconnects(32, ConnectIdGuesses(2));
    const StrangerSocket own("127.0.0.2");

    auto joining = StartClient();
    ASSERT_TRUE(joining->peer->Connect("127.0.0.1", host->Port(), ""));
    forger.SendAll(host->Port(), joining->Port(), forged);
    host->Poll();  // the host's first answer goes out, ahead of the next forgeries
    forger.SendAll(host->Port(), joining->Port(), forged);
    forger.SendAll(host->Port(), client->Port(), forged);
    forger.SendAll(client->Port(), host->Port(), forged);
    forger.SendAll(joining->Port(), host->Port(), forged);
    for (const Side* side : {host.get(), client.get(), joining.get()})
        own.SendAll(side->Port(), forged);

    ASSERT_TRUE(PumpUntil({host.get(), client.get(), joining.get()},
                          [&] { return joining->Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1; }));
    client->Send(Message(190, "still here"), host->Address());
    host->Send(Message(191, "so am I"), client->Address());
    ASSERT_TRUE(PumpUntil({host.get(), client.get(), joining.get()},
                          [&] { return host->Texts().size() == 1 && client->Texts().size() == 1; }));
    EXPECT_EQ(host->Ids(), (std::vector<int>{ID_NEW_INCOMING_CONNECTION, ID_NEW_INCOMING_CONNECTION, 190}));
    EXPECT_EQ(client->Ids(), (std::vector<int>{ID_CONNECTION_REQUEST_ACCEPTED, 191}));
    EXPECT_EQ(joining->Ids(), std::vector<int>{ID_CONNECTION_REQUEST_ACCEPTED});
    EXPECT_EQ(host->peer->GetConnectionList().size(), 2u);
}

// A spool that keeps what it takes.
struct KeptSpool : PacketSpool
{
    std::vector<unsigned char> bytes;
    bool Take(const unsigned char* data, size_t n) override
    {
        bytes.insert(bytes.end(), data, data + n);
        return true;
    }
};

// A program message of length bytes with id, each byte unlike its neighbours, so that a piece out
// of place shows.
std::vector<unsigned char> PatternMessage(unsigned char id, size_t length)
{
    std::vector<unsigned char> message = Message(id, "");
    message.resize(length);
    for (size_t i = 10; i < length; ++i)
        message[i] = static_cast<unsigned char>((i * 2654435761u) >> 11);
    return message;
}

// Spools the messages with id 190 into KeptSpools, which opened keeps; others arrive whole.
void SpoolId190(Side& side, std::vector<std::weak_ptr<KeptSpool>>& opened)
{
    side.peer->SetSpoolOpener([&opened](const SystemAddress&, const unsigned char* head, size_t headLength,
                                        size_t) -> std::shared_ptr<PacketSpool> {
        if (headLength < 10 || head[9] != 190)
            return nullptr;
        auto spool = std::make_shared<KeptSpool>();
        opened.push_back(spool);
        return spool;
    });
}

namespace {

// A host and a client joined to it, the client spooling messages with id 190 into opened.
class PeerSpool : public ::testing::Test
{
protected:
    bool JoinSpoolingClient()
    {
        host = StartHost(10);
        client = StartClient();
        if (!Join(*client, *host))
            return false;
        SpoolId190(*client, opened);
        return true;
    }

    std::unique_ptr<Side> host;
    std::unique_ptr<Side> client;
    std::vector<std::weak_ptr<KeptSpool>> opened;
};

TEST_F(PeerSpool, ALargeMessageGoesToItsSpoolInOrderAndArrivesInItsPlace)
{
    ASSERT_TRUE(JoinSpoolingClient());
    // Longer than the window, so that it is read and spooled a window at a time.
    const std::vector<unsigned char> spooled = PatternMessage(190, 3 << 20);
    const std::vector<unsigned char> declined = PatternMessage(192, 200000);
    host->Send(Message(191, "before"), client->Address());
    size_t given = 0;
    ASSERT_EQ(StreamBytes(*host, spooled, client->Address(), given), 1u);
    host->Send(declined, client->Address());
    host->Send(Message(193, "after"), client->Address());
    ASSERT_TRUE(PumpUntil(
        {host.get(), client.get()}, [&] { return client->got.size() == 5; }, 60000));

    EXPECT_EQ(client->Ids(), (std::vector<int>{16, 191, 190, 192, 193}));
    const Packet& arrived = *client->got[2];
    ASSERT_NE(arrived.spool, nullptr);
    EXPECT_TRUE(static_cast<KeptSpool&>(*arrived.spool).bytes == spooled);
    // The packet holds the first bytes, as the opener saw them.
    ASSERT_GE(arrived.data.size(), 10u);
    ASSERT_LT(arrived.data.size(), spooled.size());
    EXPECT_TRUE(std::equal(arrived.data.begin(), arrived.data.end(), spooled.begin()));
    EXPECT_EQ(client->got[3]->spool, nullptr);
    EXPECT_TRUE(client->got[3]->data == declined);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PeerSpool, ASpoolIsLetGoWithItsConnection)
{
    ASSERT_TRUE(JoinSpoolingClient());
    const std::vector<unsigned char> spooled = PatternMessage(190, 6 << 20);
    size_t given = 0;
    ASSERT_EQ(StreamBytes(*host, spooled, client->Address(), given), 1u);
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] {
        return opened.size() == 1 && !opened[0].expired() && !opened[0].lock()->bytes.empty();
    }));
    const SystemAddress hostAddress = client->got[0]->systemAddress;
    client->peer->CloseConnection(hostAddress, false);
    EXPECT_TRUE(opened[0].expired());
    PumpFor({host.get(), client.get()}, 100);
    EXPECT_EQ(client->Count(ID_TIMESTAMP), 0);
}

// A transfer counts as moving on both sides while it moves, not once the other side lets it stall
// (a main loop would otherwise keep waiting on it), and again once it goes on, until it is whole.
TEST_F(PeerSpool, BothSidesAreStreamingWhileATransferMovesAndNotWhileItStalls)
{
    ASSERT_TRUE(JoinSpoolingClient());
    EXPECT_FALSE(host->peer->IsStreaming());
    // Longer than the window, so that the sender holds the rest until the first is acknowledged.
    const std::vector<unsigned char> spooled = PatternMessage(190, 6 << 20);
    size_t given = 0;
    ASSERT_EQ(StreamBytes(*host, spooled, client->Address(), given), 1u);
    EXPECT_TRUE(host->peer->IsStreaming());
    EXPECT_FALSE(client->peer->IsStreaming());
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return client->peer->IsStreaming(); }));
    // The sender is no longer serviced: what it sent is taken, then nothing more comes.
    ASSERT_TRUE(PumpUntil({client.get()}, [&] { return !client->peer->IsStreaming(); }));
    EXPECT_FALSE(host->peer->IsStreaming());
    EXPECT_EQ(client->Ids(), std::vector<int>{16});
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return host->peer->IsStreaming(); }));
    ASSERT_TRUE(PumpUntil(
        {host.get(), client.get()}, [&] { return client->got.size() == 2; }, 60000));
    EXPECT_EQ(client->Ids(), (std::vector<int>{16, 190}));
    EXPECT_FALSE(client->peer->IsStreaming());
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return !host->peer->IsStreaming(); }));
}

// A message within the window is handed to ENet at once, yet its sender counts it until the other
// side has acknowledged it (a frame drawn before the acknowledgements come makes ENet send it all
// again), but not once the other side has been silent for the stall time.
TEST_F(PeerSpool, ASenderCountsItsMessageUntilAcknowledgedOrTheOtherSideFallsSilent)
{
    ASSERT_TRUE(JoinSpoolingClient());
    const std::vector<unsigned char> spooled = PatternMessage(190, 1 << 20);
    size_t given = 0;
    ASSERT_EQ(StreamBytes(*host, spooled, client->Address(), given), 1u);
    ASSERT_EQ(given, spooled.size()) << "handed over whole";
    EXPECT_TRUE(host->peer->IsStreaming());
    ASSERT_TRUE(
        PumpUntil({host.get(), client.get()}, [&] { return client->got.size() == 2 && !host->peer->IsStreaming(); }));
    EXPECT_EQ(client->Ids(), (std::vector<int>{16, 190}));

    // The other side is no longer serviced: nothing is acknowledged any more.
    given = 0;
    ASSERT_EQ(StreamBytes(*host, spooled, client->Address(), given), 1u);
    EXPECT_TRUE(host->peer->IsStreaming());
    ASSERT_TRUE(PumpUntil({host.get()}, [&] { return !host->peer->IsStreaming(); }));
}

// Fragments the layer may not take into a spool: outside their message, numbered past its count,
// of another length, or further ahead of the spool than the window. None of their bytes reach
// it, while those that came early wait for the one missing before them.
TEST_F(PeerSpool, FragmentsOutsideTheirMessageOrWindowReachNoSpool)
{
    host = StartHost(10);
    SpoolId190(*host, opened);
    RawClient raw;
    ASSERT_EQ(raw.Join(*host, NetGuid{8}, ""), 0);
    constexpr uint32_t kPiece = 1000;
    constexpr uint32_t kTotal = 4 << 20;
    constexpr uint32_t kCount = (kTotal + kPiece - 1) / kPiece;
    const std::vector<unsigned char> message = PatternMessage(190, kTotal);
    const std::vector<unsigned char> junk(kPiece, 0xEE);
    const uint16_t start = raw.NextSequence();
    auto piece = [&](uint32_t number) {
        raw.SendFragment(start, kCount, number, kTotal, number * kPiece, message.data() + number * kPiece, kPiece);
    };
    piece(0);
    piece(2);
    raw.SendFragment(start, kCount, 5, kTotal, kTotal, junk.data(), 10);                   // at its end
    raw.SendFragment(start, kCount, 5, kTotal, kTotal - 5, junk.data(), 10);               // across its end
    raw.SendFragment(start, kCount, kCount, kTotal, 5 * kPiece, junk.data(), kPiece);      // number past the count
    raw.SendFragment(start, kCount, 6, kTotal + kPiece, 6 * kPiece, junk.data(), kPiece);  // another length
    raw.SendFragment(start, kCount, 3000, kTotal, 3000 * kPiece, junk.data(), kPiece);     // past the window
    auto spoolBytes = [&] { return opened.size() == 1 && !opened[0].expired() ? opened[0].lock()->bytes.size() : 0; };
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        raw.Drain();
        return spoolBytes() == kPiece;
    }));
    PumpFor({host.get()}, 100);
    raw.Drain();
    EXPECT_EQ(spoolBytes(), kPiece) << "the early piece waits for the one before it";
    piece(1);
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        raw.Drain();
        return spoolBytes() >= 3 * kPiece;
    }));
    PumpFor({host.get()}, 100);
    raw.Drain();
    ASSERT_EQ(spoolBytes(), 3 * kPiece);
    const std::vector<unsigned char>& taken = opened[0].lock()->bytes;
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), message.begin()));
    EXPECT_EQ(host->Count(ID_TIMESTAMP), 0);
}

}  // namespace

class PeerLog : public WorkFolderTest
{
};

TEST_F(PeerLog, LogsIdentifiersLengthsAndAddressesButNoPayload)
{
    NetLog log;
    ASSERT_TRUE(log.StartLog("000NetLog"));
    auto host = StartHost(10, "hunter2");
    auto client = StartClient();
    host->peer->AttachLogger(&log);
    ASSERT_TRUE(Join(*client, *host, "hunter2"));
    client->Send(Message(190, "private chat"), host->Address());
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return host->Texts().size() == 1; }));
    host->peer->DetachLogger();
    host->Send(Message(191, "after detach"), client->Address());
    log.StopLog();

    const std::string text = folder.ReadFile("000NetLog");
    EXPECT_NE(text.find(",rcv,19,1,127.0.0.1|" + std::to_string(client->Port())), std::string::npos) << text;
    EXPECT_NE(text.find(",rcv,190,22,127.0.0.1|"), std::string::npos) << text;
    EXPECT_NE(text.find(",snd,102,"), std::string::npos) << text;
    EXPECT_EQ(text.find(",191,"), std::string::npos) << text;
    EXPECT_EQ(text.find("private"), std::string::npos);
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

namespace {

// An ENet host that speaks the host's half of the handshake by hand, then sends whatever it is
// given: what a hostile host or lobby server can send its clients.
class RawHost
{
public:
    RawHost()
    {
        ENetAddress any{ENET_HOST_ANY, 0};
        mHost = enet_host_create(&any, 4, 1, 0, 0);
        Peer::UseDatagramSums(mHost);
    }
    ~RawHost() { enet_host_destroy(mHost); }

    unsigned short Port() const
    {
        ENetAddress bound{};
        enet_socket_get_address(mHost->socket, &bound);
        return bound.port;
    }
    // Admits client's attempt, polling it meanwhile; true once the client reported it.
    bool Admit(Side& client)
    {
        return PumpUntil({&client}, [&] {
            ENetEvent event;
            while (enet_host_service(mHost, &event, 0) > 0) {
                if (event.type == ENET_EVENT_TYPE_CONNECT) {
                    mPeer = event.peer;
                    Send(PeerWriteChallenge(PeerChallenge{1234}));
                } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    PeerHello hello;
                    if (PeerReadHello(event.packet->data, event.packet->dataLength, &hello))
                        Send(PeerWriteAccept(PeerAccept{NetGuid{99}, client.Address()}));
                    enet_packet_destroy(event.packet);
                }
            }
            return client.Count(ID_CONNECTION_REQUEST_ACCEPTED) == 1;
        });
    }
    void Send(const std::vector<unsigned char>& bytes)
    {
        enet_peer_send(mPeer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(mHost);
    }
    // Takes whatever arrives, so that ENet keeps acknowledging and sending.
    void Drain()
    {
        ENetEvent event;
        while (enet_host_service(mHost, &event, 0) > 0)
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
    }

private:
    ENetHost* mHost = nullptr;
    ENetPeer* mPeer = nullptr;
};

}  // namespace

// Bundles go from a host to its clients: one from a client is refused with a line, whatever it
// holds, and the messages after it arrive; a client takes its host's bundles part by part, and
// refuses whole, with a line, one past the parts a bundle may hold or one that is malformed.
TEST_F(PeerLog, BundlesAreTakenOnlyFromTheHostAndWithinTheirCount)
{
    auto host = StartHost(10);
    RawClient raw;
    ASSERT_EQ(raw.Join(*host, NetGuid{77}, ""), 0);
    std::vector<unsigned char> honest;
    for (const char* text : {"one", "two"}) {
        const std::vector<unsigned char> message = Message(190, text);
        PeerAppendToBundle(honest, message.data(), message.size());
    }
    raw.Send(honest);
    raw.Send(Message(191, "after"));
    ASSERT_TRUE(PumpUntil({host.get()}, [&] {
        raw.Drain();
        return host->Texts().size() == 1;
    }));
    EXPECT_EQ(host->Texts(), std::vector<std::string>{"after"});
    ENetAddress rawAddress{};
    enet_socket_get_address(raw.Host()->socket, &rawAddress);
    EXPECT_EQ(NetLogNotes(folder.Path() + "/" + kNetLogFileName),
              std::vector<std::string>{"refused a bundled packet of " + std::to_string(honest.size()) +
                                       " bytes from 127.0.0.1|" + std::to_string(rawAddress.port) +
                                       ": bundles come only from the host or server this side connected to"});

    RawHost rawHost;
    auto client = StartClient();
    ASSERT_TRUE(client->peer->Connect("127.0.0.1", rawHost.Port(), ""));
    ASSERT_TRUE(rawHost.Admit(*client));
    std::vector<unsigned char> full;
    std::vector<std::string> expected;
    for (size_t i = 0; i < kPeerBundleMaxParts; ++i) {
        expected.push_back("part " + std::to_string(i));
        const std::vector<unsigned char> message = Message(190, expected.back());
        PeerAppendToBundle(full, message.data(), message.size());
    }
    const std::vector<unsigned char> malformed(full.begin(), full.end() - 1);
    const std::vector<unsigned char> tooMany = OneByteBundle(kPeerBundleMaxParts + 1);
    for (const auto& bytes : {tooMany, malformed, full, Message(191, "last")})
        rawHost.Send(bytes);
    expected.push_back("last");
    ASSERT_TRUE(PumpUntil({client.get()}, [&] {
        rawHost.Drain();
        return client->Texts().size() == expected.size();
    }));
    EXPECT_EQ(client->Texts(), expected);
    const std::string hostAddress = "127.0.0.1|" + std::to_string(rawHost.Port());
    const std::vector<std::string> notes = NetLogNotes(folder.Path() + "/" + kNetLogFileName);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[1], "refused a bundled packet of " + std::to_string(tooMany.size()) + " bytes from " + hostAddress +
                            ": it holds more than 64 parts");
    EXPECT_EQ(notes[2], "refused a bundled packet of " + std::to_string(malformed.size()) + " bytes from " +
                            hostAddress + ": its parts do not fill it, or one is not a program message");
}
