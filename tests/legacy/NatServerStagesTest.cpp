// The network test's four server stages: their messages both ways, the NAT types, each stage
// passing against the real traversal server (build/nat-test-server and the peer and router it
// starts, processes of their own) and the flow past the stages it refuses, and each failing with
// its line, in time, against a server that answers what it cannot read or answers for another peer.
#include "legacy/NatServerStages.h"
#include "legacy/NatMessages.h"
#include "legacy/StunMessage.h"
#include "net/Peer.h"
#include "net/UdpSocket.h"
#include "support/NatTestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks the NAT message and STUN codecs byte by byte, then the NAT type table, then whole stages
// run against servers. RunStages puts stages through NatTraversalStartUp against the separate test
// server process, while DriveStage steps a single stage by hand, in turn with an in-process server
// that spoils its answers. Both capture standard output, and the tests judge a stage mainly by the
// lines found there. The in-process servers take the fixed port kNatServerPort, so one has to be
// gone before the next starts.
SystemAddress At(const char* text)
{
    SystemAddress address;
    EXPECT_TRUE(address.FromString(text)) << text;
    return address;
}

// Each kind is written, read and written again, and the two byte strings must agree, which also
// covers fields that a kind leaves out. After that come messages with one bad field, and byte
// strings that are no message of a known kind.
TEST(NatMessages, EveryKindReadsBackAsWrittenAndBrokenOnesAreToldApart)
{
    NatMessage full;
    full.nonce = 0x0102030405060708ull;
    full.forGuid.g = 11;
    full.guid.g = 22;
    full.address = At("10.1.2.3|40000");
    full.target.g = 33;
    // Counts on the kinds being numbered without gaps from 1 up to kRouterLink; a kind added after
    // kRouterLink is not covered until this bound moves.
    for (int kind = 1; kind <= static_cast<int>(NatKind::kRouterLink); ++kind) {
        SCOPED_TRACE(kind);
        NatMessage sent = full;
        sent.kind = static_cast<NatKind>(kind);
        // The value has to suit the kind or the reader turns the message down: a refusal must name
        // a request kind and a hello must name a role. The cases below show 3 failing for both.
        sent.value = sent.kind == NatKind::kRefused ? static_cast<unsigned char>(NatKind::kProxyRequest)
                                                    : static_cast<unsigned char>(kNatRolePeer);
        const std::vector<unsigned char> bytes = WriteNatMessage(sent);
        NatMessage read;
        ASSERT_EQ(ReadNatMessage(bytes.data(), bytes.size(), &read), NatRead::kMessage);
        EXPECT_EQ(read.kind, sent.kind);
        // What a kind carries comes back; nothing else is made up.
        EXPECT_EQ(WriteNatMessage(read), bytes);
        EXPECT_NE(GetNatMessageName(bytes.data(), bytes.size()), nullptr);
        // Cut short or lengthened by a byte, it is no message of its kind.
        EXPECT_EQ(ReadNatMessage(bytes.data(), bytes.size() - 1, &read), NatRead::kMalformed);
        // Even a single zero byte at the end counts as malformed, so the reader wants the exact
        // length of the kind and does not ignore what follows.
        std::vector<unsigned char> longer = bytes;
        longer.push_back(0);
        EXPECT_EQ(ReadNatMessage(longer.data(), longer.size(), &read), NatRead::kMalformed);
    }

    NatMessage answer = full;
    answer.kind = NatKind::kPunchAnswer;
    // Works only because WriteNatMessage writes bad fields as they are and leaves the checking to
    // ReadNatMessage. A writer that checked its input would need these cases built from raw bytes.
    const auto readsAs = [](NatMessage message) {
        const std::vector<unsigned char> bytes = WriteNatMessage(message);
        NatMessage read;
        return ReadNatMessage(bytes.data(), bytes.size(), &read);
    };
    // Each change is applied to a fresh copy of the punch answer, so a failure points to that one
    // field. The last two cases also switch the kind, since the meaning of value depends on it.
    const struct
    {
        const char* what;
        std::function<void(NatMessage&)> change;
        NatRead read;
    } cases[] = {
        {"unassigned guid", [](NatMessage& m) { m.guid = kUnassignedGuid; }, NatRead::kMalformed},
        {"unassigned for", [](NatMessage& m) { m.forGuid = kUnassignedGuid; }, NatRead::kMalformed},
        {"address 0.0.0.0", [](NatMessage& m) { m.address = At("0.0.0.0|40000"); }, NatRead::kMalformed},
        {"port 0", [](NatMessage& m) { m.address.port = 0; }, NatRead::kMalformed},
        {"broadcast", [](NatMessage& m) { m.address = At("255.255.255.255|40000"); }, NatRead::kMalformed},
        {"refusal of no request", [](NatMessage& m) { m.kind = NatKind::kRefused, m.value = 3; }, NatRead::kMalformed},
        {"hello of no role", [](NatMessage& m) { m.kind = NatKind::kHello, m.value = 3; }, NatRead::kMalformed},
    };
    for (const auto& c : cases) {
        NatMessage changed = answer;
        c.change(changed);
        EXPECT_EQ(readsAs(changed), c.read) << c.what;
    }
    NatMessage read;
    // The first byte marks a NAT message and the second gives its kind. With the mark in place, an
    // unknown or absent kind reads as malformed; it is not taken for some other program's message.
    const std::vector<unsigned char> unknownKind = {kNatMessageId, 0x7F};
    EXPECT_EQ(ReadNatMessage(unknownKind.data(), unknownKind.size(), &read), NatRead::kMalformed);
    EXPECT_EQ(GetNatMessageName(unknownKind.data(), unknownKind.size()), nullptr);
    const std::vector<unsigned char> alone = {kNatMessageId};
    EXPECT_EQ(ReadNatMessage(alone.data(), alone.size(), &read), NatRead::kMalformed);
    // The kind is still valid here, and excess size gets a result of its own, kTooLong, where one
    // extra byte gave kMalformed. The stages print different lines for the two.
    std::vector<unsigned char> huge = WriteNatMessage(answer);
    huge.resize(100000);
    EXPECT_EQ(ReadNatMessage(huge.data(), huge.size(), &read), NatRead::kTooLong);
    // Another message's id in the first byte gives kNotNat, which lets a caller tell ordinary peer
    // traffic from a broken NAT message.
    const std::vector<unsigned char> program = {ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 0, 1, 190};
    EXPECT_EQ(ReadNatMessage(program.data(), program.size(), &read), NatRead::kNotNat);
}

TEST(StunMessage, BindingsReadBackAndBrokenOnesAreRefused)
{
    StunMessage request;
    request.transaction = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    request.changeIp = true;
    request.changePort = true;
    // The length field holds 8, the size of what follows the 20-byte header: one attribute with 4
    // bytes of type and length and 4 of value. The final 6 is the change-IP flag 4 plus the
    // change-port flag 2.
    std::vector<unsigned char> bytes = WriteStunMessage(request);
    // A Binding request with CHANGE-REQUEST as RFC 5780 lays it out.
    const std::vector<unsigned char> expected = {0x00, 0x01, 0x00, 0x08, 0x21, 0x12, 0xA4, 0x42, 1, 2, 3, 4, 5, 6,
                                                 7,    8,    9,    10,   11,   12,   0,    3,    0, 4, 0, 0, 0, 6};
    EXPECT_EQ(bytes, expected);
    StunMessage read;
    ASSERT_TRUE(ReadStunMessage(bytes.data(), bytes.size(), &read));
    EXPECT_TRUE(read.changeIp && read.changePort);
    EXPECT_EQ(read.transaction, request.transaction);

    StunMessage answer;
    answer.type = kStunBindingSuccess;
    answer.transaction = request.transaction;
    answer.mapped = At("192.0.2.1|32853");
    answer.other = At("198.51.100.2|60482");
    answer.origin = At("198.51.100.1|60481");
    bytes = WriteStunMessage(answer);
    ASSERT_TRUE(ReadStunMessage(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(read.type, kStunBindingSuccess);
    EXPECT_EQ(read.mapped, answer.mapped);
    EXPECT_EQ(read.other, answer.other);
    EXPECT_EQ(read.origin, answer.origin);
    // XOR-MAPPED-ADDRESS hides the port and address behind the magic cookie: 32853 ^ 0x2112.
    EXPECT_EQ(bytes[24], 0x00);
    EXPECT_EQ((bytes[26] << 8) | bytes[27], 32853 ^ 0x2112);

    // Spoils a copy, so the changes don't add up and each case starts from the valid answer in
    // bytes.
    const auto broken = [&](const std::function<void(std::vector<unsigned char>&)>& change) {
        std::vector<unsigned char> changed = bytes;
        change(changed);
        return !ReadStunMessage(changed.data(), changed.size(), &read);
    };
    // The header's length field is left alone, so it now promises 4 bytes more than there are.
    EXPECT_TRUE(broken([](auto& b) { b.resize(b.size() - 4); })) << "cut short";
    EXPECT_TRUE(broken([](auto& b) { b[4] ^= 1; })) << "no magic cookie";
    EXPECT_TRUE(broken([](auto& b) { b[0] = 0x40; })) << "top bits set";
    // Turns the type 0x0101 into 0x0102, which is still a success response but for method 2 and
    // not Binding.
    EXPECT_TRUE(broken([](auto& b) { b[1] = 0x02; })) << "another method";
    EXPECT_TRUE(broken([](auto& b) { b[23] = 40; })) << "an attribute past the end";
    EXPECT_TRUE(broken([](auto& b) { b[25] = 0x02; })) << "an IPv6 address";
    // The length field is rewritten to fit the new size, less the 20-byte header, so that the size
    // limit is what gets tested. Its high byte is fixed at 2, which is right only while
    // kStunMaxBytes - 16 lies between 512 and 767.
    EXPECT_TRUE(broken([](auto& b) { b.resize(kStunMaxBytes + 4), b[3] = (kStunMaxBytes + 4 - 20) & 0xFF, b[2] = 2; }))
        << "longer than a Binding answer may be";
    // An attribute it does not know is passed over.
    EXPECT_FALSE(broken([](auto& b) {
        // Type 0x8022 is in the range that a STUN reader may skip. Its value is 3 bytes long and
        // padded to 4, so the attribute takes 4 + 4 = 8 bytes, and the header's length grows by 8.
        // Only the low byte is raised, so the sum must not pass 255.
        b.insert(b.end(), {0x80, 0x22, 0x00, 0x03, 'a', 'b', 'c', 0});
        b[3] = static_cast<unsigned char>(b[3] + 8);
    }));
}

TEST(NatType, TheClassicTypesFollowFromMappingAndFiltering)
{
    using B = NatBehaviour;
    // An address of one's own gives "none" even with the strictest filtering. Otherwise the
    // mapping decides first: if it depends on the destination the type is "symmetric", whatever
    // the filtering. Filtering only tells the three remaining types apart.
    const struct
    {
        bool own;
        B mapping;
        B filtering;
        const char* type;
    } cases[] = {
        {true, B::kEndpointIndependent, B::kAddressAndPortDependent, "none"},
        {false, B::kEndpointIndependent, B::kEndpointIndependent, "full cone"},
        {false, B::kEndpointIndependent, B::kAddressDependent, "address-restricted"},
        {false, B::kEndpointIndependent, B::kAddressAndPortDependent, "port-restricted"},
        {false, B::kAddressDependent, B::kEndpointIndependent, "symmetric"},
        {false, B::kAddressAndPortDependent, B::kAddressAndPortDependent, "symmetric"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(GetNatTypeName(ClassifyNat(c.own, c.mapping, c.filtering)), c.type);
}

// Runs the stages as the developer's key does, without its wait at the end; returns the output.
std::string RunStages(std::vector<std::unique_ptr<NatTestStage>> stages)
{
    testing::internal::CaptureStdout();
    Peer* testPeer = nullptr;
    // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a function
    // returning a string, and leaving early would also keep standard output captured. The zero
    // wait keeps the run from pausing at its end.
    EXPECT_EQ(NatTraversalStartUp(std::move(stages), std::chrono::milliseconds(0), testPeer), 1);
    return testing::internal::GetCapturedStdout();
}

TEST(NatServerStages, EachPassesAgainstTheTestServerAndTheTestGoesOnPastTheStagesItRefuses)
{
    {
        // The inner block ends this server's lifetime before the refusing one is created.
        NatTestServerRun server;
        ASSERT_TRUE(server.Ready()) << server.Output();
        const std::string ip = server.Address();
        // The lines that name a peer stop just before its identity, which differs from run to run.
        const struct
        {
            std::function<std::unique_ptr<NatTestStage>(const std::string&)> make;
            const char* name;
            std::string line;
        } stages[] = {
            {MakeNatTypeDetectionStage, "NAT TYPE DETECTION",
             "mapping endpoint-independent, filtering endpoint-independent: the NAT type is none."},
            {MakeNatPunchthroughStage, "NAT PUNCHTHROUGH", "connected directly to peer "},
            {MakeRouter2Stage, "ROUTER2", "a message went to peer "},
            {MakeUdpProxyStage, "UDP PROXY", "connected to peer "},
        };
        for (const auto& stage : stages) {
            // Every stage gets a run to itself, so none can pass on the strength of what an
            // earlier one set up.
            std::vector<std::unique_ptr<NatTestStage>> alone;
            alone.push_back(stage.make(ip));
            const std::string out = RunStages(std::move(alone));
            EXPECT_NE(out.find(std::string(stage.name) + ": " + stage.line), std::string::npos) << out;
            EXPECT_NE(out.find(std::string("\nPassed ") + stage.name + "\n"), std::string::npos) << out;
        }
        EXPECT_NE(server.Output().find("relays 127.0.0.1|"), std::string::npos) << server.Output();
    }

    NatTestServerRun refusing({"--refuse", "punch,router"});
    ASSERT_TRUE(refusing.Ready()) << refusing.Output();
    std::vector<std::unique_ptr<NatTestStage>> stages;
    // All four share one run this time, to show that a refused stage is reported as failed and the
    // next one still starts.
    for (auto make : {MakeNatTypeDetectionStage, MakeNatPunchthroughStage, MakeRouter2Stage, MakeUdpProxyStage})
        stages.push_back(make(refusing.Address()));
    const std::string out = RunStages(std::move(stages));
    // Each search starts where the previous one matched, so the lines must also come in this
    // order. Once a search fails, at is npos and the later ones fail too; the first failure is the
    // one to read.
    size_t at = out.find("\nPassed NAT TYPE DETECTION\nProceeding to next stage.\n");
    EXPECT_NE(at, std::string::npos) << out;
    for (const std::string refused : {"NAT PUNCHTHROUGH", "ROUTER2"}) {
        at = out.find(refused + ": the server refused to serve this stage.\n", at);
        EXPECT_NE(at, std::string::npos) << refused << "\n" << out;
        at = out.find("\nFailed " + refused + "\nProceeding to next stage.\n", at);
        EXPECT_NE(at, std::string::npos) << refused << "\n" << out;
    }
    EXPECT_NE(out.find("UDP PROXY: connected to peer ", at), std::string::npos) << out;
    const std::string ending = "\nPassed UDP PROXY\nPress any key to quit.\nQuitting.\n";
    // Without this check the subtraction below would wrap round on short output, and substr would
    // throw.
    ASSERT_GE(out.size(), ending.size());
    // Comparing the very end shows that the last stage is followed by the quitting lines and not
    // by "Proceeding to next stage."
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending) << out;
}

// What a hostile server does with the request it gets.
enum class Hostility { kMalformed, kTruncated, kOversized, kForAnotherPeer, kOtherNonce, kSilent };

// The server's end at ip, port 60481: a peer that answers each introduction request as told, with
// a router beside it (another port) that answers routed messages as told when routerHostile.
class HostileServer
{
public:
    // Both peers must start for Started() to be true. The router asks for port 0 and so gets any
    // free port; the real number is read back from its bound address, because the answers have to
    // name it.
    HostileServer(const std::string& ip, Hostility hostility, bool routerHostile)
        : mHostility(hostility), mRouterHostile(routerHostile)
    {
        mStarted = mPeer.Startup(8, kNatServerPort, ip.c_str()) && mRouter.Startup(8, 0, ip.c_str());
        mPeer.SetMaximumIncomingConnections(8);
        mRouter.SetMaximumIncomingConnections(8);
        mRouterAddress = At(ip.c_str());
        mRouterAddress.port = mRouter.GetMyBoundAddress().port;
    }
    bool Started() const { return mStarted; }

    // Takes whatever has arrived at both peers and returns, so it has to be called again and again
    // while a stage runs. Packets that don't read as NAT messages are dropped without an answer.
    void Pass()
    {
        while (std::unique_ptr<Packet> packet = mPeer.Receive()) {
            NatMessage request;
            if (ReadNatMessage(packet->data.data(), packet->data.size(), &request) == NatRead::kMessage)
                Answer(*packet, request);
        }
        while (std::unique_ptr<Packet> packet = mRouter.Receive()) {
            NatMessage routed;
            if (ReadNatMessage(packet->data.data(), packet->data.size(), &routed) == NatRead::kMessage &&
                routed.kind == NatKind::kRoutedMessage) {
                // Back to the test, as from the peer it was routed to.
                routed.kind = NatKind::kRoutedReply;
                // The reply keeps the nonce and the guids of the routed message, apart from what
                // Send spoils.
                Send(mRouter, routed, packet->systemAddress, mRouterHostile);
            }
        }
    }

    // The bytes of the last hostile message sent.
    size_t LastLength() const { return mLastLength; }

private:
    // A valid answer naming the router beside the server, spoiled unless the router is the hostile one.
    void Answer(const Packet& packet, const NatMessage& request)
    {
        // The answer repeats the request's nonce and carries the requester's guid in forGuid, the
        // two fields that kOtherNonce and kForAnotherPeer spoil.
        NatMessage answer;
        answer.nonce = request.nonce;
        answer.forGuid = packet.guid;
        answer.guid = mRouter.GetMyGUID();
        answer.address = mRouterAddress;
        answer.target.g = 77;
        // Any readable message that is neither a punch nor a route request gets a proxy answer.
        answer.kind = request.kind == NatKind::kPunchRequest   ? NatKind::kPunchAnswer
                      : request.kind == NatKind::kRouteRequest ? NatKind::kRouteAnswer
                                                               : NatKind::kProxyAnswer;
        // With a hostile router this answer stays intact, since the stage must accept it before it
        // sends anything along the route.
        Send(mPeer, answer, packet.systemAddress, !mRouterHostile);
    }

    // Spoiling happens in two steps. A wrong nonce or guid is set before writing, so the message
    // is well formed but meant for someone else; the wrong kind, the cut and the excess length are
    // applied to the finished bytes. The message comes by value, so the caller's copy keeps its
    // fields.
    void Send(Peer& from, NatMessage message, const SystemAddress& to, bool spoiled)
    {
        if (spoiled && mHostility == Hostility::kSilent)
            return;
        if (spoiled && mHostility == Hostility::kOtherNonce)
            message.nonce ^= 1;
        if (spoiled && mHostility == Hostility::kForAnotherPeer) {
            // An answer for another requester; a reply from another peer than the one routed to.
            message.forGuid.g ^= 1;
            message.guid.g ^= 1;
        }
        // Byte 1 is the kind, and 0x7F is one that the reader doesn't know. Oversized messages are
        // filled up to 5000 bytes.
        std::vector<unsigned char> bytes = WriteNatMessage(message);
        if (spoiled && mHostility == Hostility::kMalformed)
            bytes[1] = 0x7F;
        else if (spoiled && mHostility == Hostility::kTruncated)
            bytes.resize(bytes.size() - 3);
        else if (spoiled && mHostility == Hostility::kOversized)
            bytes.resize(5000, 0xEE);
        // Kept for the "#" in the expected lines; a silent server returns earlier and leaves it at
        // 0.
        if (spoiled)
            mLastLength = bytes.size();
        from.Send(bytes.data(), bytes.size(), to, false);
    }

    Hostility mHostility;
    bool mRouterHostile;
    Peer mPeer;
    Peer mRouter;
    SystemAddress mRouterAddress;
    bool mStarted = false;
    size_t mLastLength = 0;
};

// Runs one stage on a peer of its own at a quick pace until it ends, serving the other side each
// pass; returns its output and how long it took.
std::string DriveStage(NatTestStage& stage, const std::function<void()>& serve, std::chrono::milliseconds* took)
{
    Peer peer;
    EXPECT_TRUE(peer.Startup(8, 0));
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    stage.Start(peer);
    // The 5 seconds beyond the stage's own limit stop a stage that never ends from hanging the
    // test. The caller then finds it still running, or over time, and fails.
    while (stage.GetState() == NatTestStage::kRunning &&
           std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kNatStageLimitMs + 5000)) {
        // Stage and server take turns on one thread, so an answer sent by serve() is picked up in
        // a later pass at the earliest. The packet loop doesn't look at the state, so a stage can
        // be handed packets after it has ended.
        stage.Update(peer);
        while (std::unique_ptr<Packet> packet = peer.Receive())
            stage.TakePacket(*packet);
        serve();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    *took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return testing::internal::GetCapturedStdout();
}

TEST(NatServerStages, AnswersThatCannotBeReadOrAreForAnotherPeerFailTheStageWithItsLine)
{
    const std::string ip = FreeNatServerAddresses().first;
    ASSERT_FALSE(ip.empty());
    // A wrong kind and a cut message share one line, as do a wrong nonce and a wrong guid. With
    // routerHostile the introduction succeeds and the line speaks of the reply along the route.
    const struct
    {
        std::function<std::unique_ptr<NatTestStage>(const std::string&)> make;
        Hostility hostility;
        bool routerHostile;
        std::string line;  // "#" stands for the hostile message's length
    } cases[] = {
        {MakeNatPunchthroughStage, Hostility::kMalformed, false, "NAT PUNCHTHROUGH: the server's answer is malformed."},
        {MakeNatPunchthroughStage, Hostility::kTruncated, false, "NAT PUNCHTHROUGH: the server's answer is malformed."},
        {MakeNatPunchthroughStage, Hostility::kOversized, false,
         "NAT PUNCHTHROUGH: the server's answer is too long (# bytes)."},
        {MakeNatPunchthroughStage, Hostility::kForAnotherPeer, false,
         "NAT PUNCHTHROUGH: the server's answer is for another peer."},
        {MakeNatPunchthroughStage, Hostility::kOtherNonce, false,
         "NAT PUNCHTHROUGH: the server's answer is for another peer."},
        {MakeNatPunchthroughStage, Hostility::kSilent, false, "NAT PUNCHTHROUGH: the server sent no answer."},
        {MakeRouter2Stage, Hostility::kTruncated, false, "ROUTER2: the server's answer is malformed."},
        {MakeRouter2Stage, Hostility::kOversized, false, "ROUTER2: the server's answer is too long (# bytes)."},
        {MakeRouter2Stage, Hostility::kForAnotherPeer, false, "ROUTER2: the server's answer is for another peer."},
        {MakeRouter2Stage, Hostility::kMalformed, true, "ROUTER2: the reply along the route is malformed."},
        {MakeRouter2Stage, Hostility::kOversized, true, "ROUTER2: the reply along the route is too long (# bytes)."},
        {MakeRouter2Stage, Hostility::kForAnotherPeer, true, "ROUTER2: the reply along the route is for another peer."},
        {MakeRouter2Stage, Hostility::kOtherNonce, true, "ROUTER2: the reply along the route is for another peer."},
        {MakeRouter2Stage, Hostility::kSilent, true, "ROUTER2: no reply came back along the route."},
        {MakeUdpProxyStage, Hostility::kMalformed, false, "UDP PROXY: the server's answer is malformed."},
        {MakeUdpProxyStage, Hostility::kOversized, false, "UDP PROXY: the server's answer is too long (# bytes)."},
        {MakeUdpProxyStage, Hostility::kForAnotherPeer, false, "UDP PROXY: the server's answer is for another peer."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Created anew for each case and destroyed at the end of the loop body, which frees the
        // fixed port for the next one.
        HostileServer server(ip, c.hostility, c.routerHostile);
        ASSERT_TRUE(server.Started());
        std::unique_ptr<NatTestStage> stage = c.make(ip);
        std::chrono::milliseconds took{};
        const std::string out = DriveStage(
            *stage, [&] { server.Pass(); }, &took);
        EXPECT_EQ(stage->GetState(), NatTestStage::kFailed) << out;
        std::string line = c.line;
        // The length is known only after the run: an oversized answer turns "(# bytes)" into
        // "(5000 bytes)".
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.replace(hash, 1, std::to_string(server.LastLength()));
        EXPECT_NE(out.find(line + "\n"), std::string::npos) << out;
        // A silent server must also be given up on within the limit; DriveStage alone would allow
        // 5 seconds more.
        EXPECT_LT(took.count(), static_cast<long>(kNatStageLimitMs));
    }
}

// The server's STUN end at ip, port 60481, answering each Binding request as told.
class HostileStunServer
{
public:
    HostileStunServer(const std::string& ip, Hostility hostility) : mHostility(hostility)
    {
        mStarted = mSocket.Open(ip.c_str(), kNatServerPort);
    }
    bool Started() const { return mStarted; }

    // Answers all waiting requests and returns. Datagrams that are no STUN message are skipped,
    // and the mapped address is the one the request came from.
    void Pass()
    {
        unsigned char buffer[600];
        size_t length = 0;
        SystemAddress from;
        while (mSocket.Receive(buffer, sizeof(buffer), &length, &from)) {
            StunMessage request;
            if (!ReadStunMessage(buffer, length, &request))
                continue;
            StunMessage answer;
            answer.type = kStunBindingSuccess;
            answer.transaction = request.transaction;
            answer.mapped = from;
            answer.other = At("198.51.100.2|60482");
            // A STUN answer is matched to its request by the transaction id, so one flipped bit
            // makes it the answer to another request.
            if (mHostility == Hostility::kForAnotherPeer)
                answer.transaction[0] ^= 1;
            std::vector<unsigned char> bytes = WriteStunMessage(answer);
            // The last attribute takes 12 bytes, 4 of type and length and 8 of value, so the low
            // byte of its length is the ninth from the end; 40 is far more than the 8 bytes left.
            // Cutting 6 bytes instead leaves the header's length too large. kOtherNonce and
            // kSilent have no branch here and would get a valid answer.
            if (mHostility == Hostility::kMalformed)
                bytes[bytes.size() - 9] = 40;  // the last attribute runs past the end
            else if (mHostility == Hostility::kTruncated)
                bytes.resize(bytes.size() - 6);
            else if (mHostility == Hostility::kOversized)
                bytes.resize(1200, 0);
            mSocket.SendTo(from, bytes.data(), bytes.size());
        }
    }

private:
    Hostility mHostility;
    UdpSocket mSocket;
    bool mStarted = false;
};

TEST(NatServerStages, StunAnswersThatCannotBeReadOrAreForAnotherRequestFailTypeDetectionWithItsLine)
{
    const std::string ip = FreeNatServerAddresses().first;
    ASSERT_FALSE(ip.empty());
    // The 1200 in the oversized line is the size that HostileStunServer::Pass fills its answer to;
    // the two have to change together.
    const struct
    {
        Hostility hostility;
        const char* line;
    } cases[] = {
        {Hostility::kMalformed, "the server's answer is malformed."},
        {Hostility::kTruncated, "the server's answer is malformed."},
        {Hostility::kOversized, "the server's answer is too long (1200 bytes)."},
        {Hostility::kForAnotherPeer, "the server's answer is for another peer's request."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Holds the fixed port for one case only, like the server in the test above.
        HostileStunServer server(ip, c.hostility);
        ASSERT_TRUE(server.Started());
        std::unique_ptr<NatTestStage> stage = MakeNatTypeDetectionStage(ip);
        std::chrono::milliseconds took{};
        const std::string out = DriveStage(
            *stage, [&] { server.Pass(); }, &took);
        EXPECT_EQ(stage->GetState(), NatTestStage::kFailed) << out;
        EXPECT_NE(out.find(std::string("NAT TYPE DETECTION: ") + c.line + "\n"), std::string::npos) << out;
        EXPECT_LT(took.count(), static_cast<long>(kNatStageLimitMs));
    }
}

}  // namespace
