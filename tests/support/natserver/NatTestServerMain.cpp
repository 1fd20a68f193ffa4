// nat-test-server: the traversal server that the legacy program's network test (the developer's
// key 1) reaches, with the two peers its stages need, for the tests and for developers.
//
//   nat-test-server [--address IP] [--alternate IP] [--refuse STAGES]
//
// It listens at IP (127.0.0.1 by default) port 60481 over the peer layer and answers STUN Binding
// requests on the same port, telling them apart by STUN's magic cookie; its second STUN address is
// the alternate IP (127.0.0.2 by default) and port 60482, from which it answers the requests that
// ask for a change. It starts itself twice more, as a peer and as a router (the same program with
// "--peer IP" or "--router IP"), each a process of its own that connects to it; the peer connects
// to the router as well. Once both are in place it prints "ready". It then introduces the test's
// peer to the peer (punch-through), names the router and the peer behind it (Router2), or opens a
// UDP relay to the peer (the proxy). STAGES, a comma list of "punch", "router" and "proxy", are
// refused instead, so that the test goes on to its later stages. It runs until SIGTERM or SIGINT,
// and its peers end with it.
#include "core/Edition.h"
#include "legacy/NatMessages.h"
#include "legacy/StunMessage.h"
#include "net/Peer.h"
#include "net/UdpSocket.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr unsigned short kAlternatePort = kNatServerPort + 1;
constexpr unsigned kMaxConnections = 64;
// Relays open at once at most, and how long one may stand unused.
constexpr size_t kMaxRelays = 16;
constexpr uint64_t kRelayIdleMs = 60000;
// Datagrams taken from each bare socket per pass at most.
constexpr int kDatagramsPerPass = 64;
// A peer whose server falls silent this long ends.
constexpr unsigned kHelperTimeoutMs = 5000;
constexpr int kOpenersSent = 3;

volatile std::sig_atomic_t gStop = 0;

void OnStopSignal(int)
{
    gStop = 1;
}

void Say(const std::string& line)
{
    std::cout << "nat-test-server: " << line << std::endl;
}

bool SendNat(Peer& peer, const NatMessage& message, const SystemAddress& to)
{
    const std::vector<unsigned char> bytes = WriteNatMessage(message);
    return peer.Send(bytes.data(), bytes.size(), to, false) > 0;
}

void SendOpeners(Peer& peer, const SystemAddress& to)
{
    const unsigned char opener = 0;
    for (int i = 0; i < kOpenersSent; ++i)
        peer.SendDatagram(to, &opener, 1);
}

SystemAddress AddressOf(const std::string& ip, unsigned short port)
{
    SystemAddress address;
    if (!address.FromString(ip.c_str()))
        return kUnassignedSystemAddress;
    address.port = port;
    return address;
}

// One of the server's peers, as it offered itself.
struct Helper
{
    SystemAddress address;
    NetGuid guid;
    unsigned char role = 0;
    bool toldOfRouter = false;
    bool linked = false;  // connected to the router
};

// A relay between the test's peer and a peer: what comes from the peer goes to the test's side,
// what comes from the test's address goes to the peer.
struct Relay
{
    UdpSocket socket;
    SystemAddress peerSide;
    uint32_t testIp = 0;
    SystemAddress testSide;
    uint64_t usedAt = 0;
};

class Server
{
public:
    Server(std::string ip, std::string alternate, std::set<NatKind> refused)
        : mIp(std::move(ip)), mAlternate(std::move(alternate)), mRefused(std::move(refused))
    {
    }

    bool Start()
    {
        mAddresses[0][0] = AddressOf(mIp, kNatServerPort);
        mAddresses[0][1] = AddressOf(mIp, kAlternatePort);
        mAddresses[1][0] = AddressOf(mAlternate, kNatServerPort);
        mAddresses[1][1] = AddressOf(mAlternate, kAlternatePort);
        if (mAddresses[0][0].IsUnassigned() || mAddresses[1][0].IsUnassigned() ||
            mAddresses[0][0].ip == mAddresses[1][0].ip) {
            Say("the address and the alternate must be two dotted IPv4 addresses");
            return false;
        }
        if (!mPeer.Startup(kMaxConnections, kNatServerPort, mIp.c_str()) ||
            !mSockets[1].Open(mIp.c_str(), kAlternatePort) || !mSockets[2].Open(mAlternate.c_str(), kNatServerPort) ||
            !mSockets[3].Open(mAlternate.c_str(), kAlternatePort)) {
            Say("cannot bind ports " + std::to_string(kNatServerPort) + " and " + std::to_string(kAlternatePort) +
                " of " + mIp + " and " + mAlternate);
            return false;
        }
        mPeer.SetMaximumIncomingConnections(kMaxConnections);
        mPeer.SetDatagramTaker([this](const SystemAddress& from, const unsigned char* data, size_t length) {
            if (!IsStunFrame(data, length))
                return false;
            AnswerStun(0, from, data, length);
            return true;
        });
        return true;
    }

    void Pass()
    {
        Peer::WaitForArrival({&mPeer}, 2);
        while (std::unique_ptr<Packet> packet = mPeer.Receive())
            Take(*packet);
        std::array<unsigned char, kStunMaxBytes + 1> buffer;
        for (int s = 1; s < 4; ++s) {
            size_t length = 0;
            SystemAddress from;
            for (int i = 0; i < kDatagramsPerPass && mSockets[s].Receive(buffer.data(), buffer.size(), &length, &from);
                 ++i)
                if (length <= kStunMaxBytes)
                    AnswerStun(s, from, buffer.data(), length);
        }
        ForwardRelays();
    }

private:
    // Answers a Binding request that came to socket (0 the peer's, then the first address's
    // second port, the alternate's first and second port) from the socket the request asks for.
    void AnswerStun(int socket, const SystemAddress& from, const unsigned char* data, size_t length)
    {
        StunMessage request;
        if (!ReadStunMessage(data, length, &request) || request.type != kStunBindingRequest)
            return;
        const int answering = socket ^ (request.changeIp ? 2 : 0) ^ (request.changePort ? 1 : 0);
        StunMessage answer;
        answer.type = kStunBindingSuccess;
        answer.transaction = request.transaction;
        answer.mapped = from;
        answer.other = mAddresses[1][1];
        answer.origin = mAddresses[answering / 2][answering % 2];
        const std::vector<unsigned char> bytes = WriteStunMessage(answer);
        if (answering == 0)
            mPeer.SendDatagram(from, bytes.data(), bytes.size());
        else
            mSockets[answering].SendTo(from, bytes.data(), bytes.size());
    }

    Helper* FindHelper(unsigned char role, const NetGuid& except, bool linked = false)
    {
        for (Helper& helper : mHelpers)
            if (helper.role == role && helper.guid != except && (!linked || helper.linked))
                return &helper;
        return nullptr;
    }

    void Take(const Packet& packet)
    {
        const unsigned char id = packet.data[0];
        if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST) {
            std::erase_if(mHelpers, [&](const Helper& helper) { return helper.address == packet.systemAddress; });
            return;
        }
        NatMessage message;
        if (ReadNatMessage(packet.data.data(), packet.data.size(), &message) != NatRead::kMessage)
            return;
        switch (message.kind) {
        case NatKind::kHello:
            mHelpers.push_back(Helper{packet.systemAddress, packet.guid, message.value});
            break;
        case NatKind::kRouterLink:
            for (Helper& helper : mHelpers)
                if (helper.guid == message.guid)
                    helper.linked = true;
            break;
        case NatKind::kPunchRequest:
        case NatKind::kRouteRequest:
        case NatKind::kProxyRequest:
            Answer(packet, message);
            break;
        default:
            break;
        }
        LinkPeersToRouter();
    }

    void LinkPeersToRouter()
    {
        const Helper* router = FindHelper(kNatRoleRouter, kUnassignedGuid);
        if (router == nullptr)
            return;
        for (Helper& helper : mHelpers) {
            if (helper.role == kNatRolePeer && !helper.toldOfRouter) {
                NatMessage join;
                join.kind = NatKind::kJoinRouter;
                join.address = router->address;
                helper.toldOfRouter = SendNat(mPeer, join, helper.address);
            }
        }
        if (!mReady && FindHelper(kNatRolePeer, kUnassignedGuid, true) != nullptr) {
            mReady = true;
            Say("ready at " + mAddresses[0][0].ToString() + ", second address " + mAddresses[1][1].ToString());
        }
    }

    void Answer(const Packet& packet, const NatMessage& request)
    {
        NatMessage answer;
        answer.nonce = request.nonce;
        answer.forGuid = packet.guid;
        const Helper* peer = FindHelper(kNatRolePeer, packet.guid, request.kind == NatKind::kRouteRequest);
        const Helper* router = FindHelper(kNatRoleRouter, packet.guid);
        const bool serves = mRefused.count(request.kind) == 0 && peer != nullptr &&
                            (request.kind != NatKind::kRouteRequest || router != nullptr);
        if (!serves) {
            answer.kind = NatKind::kRefused;
            answer.value = static_cast<unsigned char>(request.kind);
            Say("refused a request of " + packet.systemAddress.ToString());
            SendNat(mPeer, answer, packet.systemAddress);
            return;
        }
        answer.guid = peer->guid;
        answer.address = peer->address;
        if (request.kind == NatKind::kPunchRequest) {
            answer.kind = NatKind::kPunchAnswer;
            NatMessage open;
            open.kind = NatKind::kPunchOpen;
            open.guid = packet.guid;
            open.address = packet.systemAddress;
            SendNat(mPeer, open, peer->address);
            Say("introduced " + packet.systemAddress.ToString() + " to " + peer->address.ToString());
        } else if (request.kind == NatKind::kRouteRequest) {
            answer.kind = NatKind::kRouteAnswer;
            answer.guid = router->guid;
            answer.address = router->address;
            answer.target = peer->guid;
            Say("named the router at " + router->address.ToString() + " to " + packet.systemAddress.ToString());
        } else {
            answer.kind = NatKind::kProxyAnswer;
            answer.address = OpenRelay(*peer, packet.systemAddress);
            if (answer.address.IsUnassigned())
                return;
            Say("relays " + packet.systemAddress.ToString() + " to " + peer->address.ToString() + " at " +
                answer.address.ToString());
        }
        SendNat(mPeer, answer, packet.systemAddress);
    }

    SystemAddress OpenRelay(const Helper& peer, const SystemAddress& test)
    {
        if (mRelays.size() >= kMaxRelays)
            mRelays.erase(mRelays.begin());
        auto relay = std::make_unique<Relay>();
        if (!relay->socket.Open(mIp.c_str(), 0))
            return kUnassignedSystemAddress;
        relay->peerSide = peer.address;
        relay->testIp = test.ip;
        relay->usedAt = NetGetTime();
        SystemAddress at = mAddresses[0][0];
        at.port = relay->socket.GetBoundAddress().port;
        NatMessage open;
        open.kind = NatKind::kProxyOpen;
        open.address = at;
        SendNat(mPeer, open, peer.address);
        mRelays.push_back(std::move(relay));
        return at;
    }

    void ForwardRelays()
    {
        std::array<unsigned char, 2048> buffer;
        const uint64_t now = NetGetTime();
        for (auto& relay : mRelays) {
            size_t length = 0;
            SystemAddress from;
            for (int i = 0;
                 i < kDatagramsPerPass && relay->socket.Receive(buffer.data(), buffer.size(), &length, &from); ++i) {
                if (length > buffer.size())
                    continue;
                relay->usedAt = now;
                if (from == relay->peerSide) {
                    if (!relay->testSide.IsUnassigned())
                        relay->socket.SendTo(relay->testSide, buffer.data(), length);
                } else if (from.ip == relay->testIp) {
                    relay->testSide = from;
                    relay->socket.SendTo(relay->peerSide, buffer.data(), length);
                }
            }
        }
        std::erase_if(mRelays, [now](const auto& relay) { return now - relay->usedAt > kRelayIdleMs; });
    }

    std::string mIp;
    std::string mAlternate;
    std::set<NatKind> mRefused;
    Peer mPeer;
    // [0] is the peer's socket; then the first address's second port, the alternate's two ports.
    UdpSocket mSockets[4];
    SystemAddress mAddresses[2][2];
    std::vector<Helper> mHelpers;
    std::vector<std::unique_ptr<Relay>> mRelays;
    bool mReady = false;
};

// A peer or the router, connected to the server at serverIp: it offers itself, then does what the
// server and the test's peer ask of it until its connection to the server ends.
int RunHelper(unsigned char role, const std::string& serverIp)
{
    Peer peer;
    const SystemAddress server = AddressOf(serverIp, kNatServerPort);
    if (server.IsUnassigned() || !peer.Startup(kMaxConnections, 0))
        return 2;
    peer.SetMaximumIncomingConnections(kMaxConnections);
    peer.SetTimeoutTime(kHelperTimeoutMs, kUnassignedSystemAddress);
    if (!peer.Connect(serverIp.c_str(), kNatServerPort, ""))
        return 2;
    while (!gStop) {
        Peer::WaitForArrival({&peer}, 5);
        while (std::unique_ptr<Packet> packet = peer.Receive()) {
            const unsigned char id = packet->data[0];
            const bool fromServer = packet->systemAddress == server;
            if (fromServer && id == ID_CONNECTION_REQUEST_ACCEPTED) {
                NatMessage hello;
                hello.kind = NatKind::kHello;
                hello.value = role;
                SendNat(peer, hello, server);
                continue;
            }
            if (fromServer &&
                (id == ID_CONNECTION_ATTEMPT_FAILED || id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST))
                return 0;
            if (role == kNatRoleRouter && id == ID_NEW_INCOMING_CONNECTION) {
                NatMessage link;
                link.kind = NatKind::kRouterLink;
                link.guid = packet->guid;
                SendNat(peer, link, server);
                continue;
            }
            NatMessage message;
            if (ReadNatMessage(packet->data.data(), packet->data.size(), &message) != NatRead::kMessage)
                continue;
            if (fromServer && (message.kind == NatKind::kPunchOpen || message.kind == NatKind::kProxyOpen)) {
                SendOpeners(peer, message.address);
            } else if (fromServer && message.kind == NatKind::kJoinRouter) {
                peer.Connect(message.address.ToString(false).c_str(), message.address.port, "");
            } else if (message.kind == NatKind::kRoutedMessage || message.kind == NatKind::kRoutedReply) {
                if (role == kNatRolePeer && message.kind == NatKind::kRoutedMessage) {
                    // Back to the router it came through, for the peer it came from.
                    message.kind = NatKind::kRoutedReply;
                    SendNat(peer, message, packet->systemAddress);
                } else if (role == kNatRoleRouter && message.guid != peer.GetMyGUID()) {
                    // On to the peer it names, now naming the peer it came from.
                    const SystemAddress next = peer.GetSystemAddressFromGuid(message.guid);
                    message.guid = packet->guid;
                    if (!next.IsUnassigned())
                        SendNat(peer, message, next);
                }
            }
        }
    }
    peer.Shutdown(100);
    return 0;
}

// Starts this program again as a helper of the given role; its id, or -1.
pid_t StartHelper(const char* roleOption, const std::string& serverIp)
{
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child != 0)
        return child;
    // The helper ends with the server, however the server ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(0);
    execl("/proc/self/exe", "nat-test-server", roleOption, serverIp.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

std::set<NatKind> ReadRefusals(const std::string& list)
{
    std::set<NatKind> refused;
    size_t at = 0;
    while (at <= list.size()) {
        const size_t end = std::min(list.find(',', at), list.size());
        const std::string name = list.substr(at, end - at);
        if (name == "punch")
            refused.insert(NatKind::kPunchRequest);
        else if (name == "router")
            refused.insert(NatKind::kRouteRequest);
        else if (name == "proxy")
            refused.insert(NatKind::kProxyRequest);
        at = end + 1;
    }
    return refused;
}

}  // namespace

int main(int argc, char** argv)
{
    SetEdition(Edition::kLegacy);
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    std::string ip = "127.0.0.1";
    std::string alternate = "127.0.0.2";
    std::string refusals;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--peer")
            return RunHelper(kNatRolePeer, argv[i + 1]);
        if (option == "--router")
            return RunHelper(kNatRoleRouter, argv[i + 1]);
        if (option == "--address")
            ip = argv[i + 1];
        else if (option == "--alternate")
            alternate = argv[i + 1];
        else if (option == "--refuse")
            refusals = argv[i + 1];
    }
    Server server(ip, alternate, ReadRefusals(refusals));
    if (!server.Start())
        return 1;
    const pid_t helpers[] = {StartHelper("--router", ip), StartHelper("--peer", ip)};
    while (!gStop)
        server.Pass();
    for (const pid_t helper : helpers)
        if (helper > 0)
            kill(helper, SIGTERM);
    for (const pid_t helper : helpers)
        if (helper > 0)
            waitpid(helper, nullptr, 0);
    return 0;
}
