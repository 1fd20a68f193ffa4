/*
 * Runs a series of connectivity stages one after another on a single test peer and prints what
 * happens to the console. Each stage is started, then updated and shown the received packets until
 * it reports failure or success; a failure leads on to the next stage, while a success can end the
 * whole run. The UPnP stage is defined here and works through a gateway interface, and the stages
 * that need the server come from factories. The peer is published through a caller's pointer while
 * the test runs and is destroyed on every way out.
 */
#include "legacy/NatTraversal.h"

#include "core/NameTables.h"
#include "core/State.h"
#include "legacy/NatMessages.h"
#include "legacy/NatServerStages.h"
#include "net/Peer.h"
#include "net/PeerPacket.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

namespace {

using namespace std::chrono_literals;

constexpr unsigned kMaxTestConnections = 32;
constexpr int kDiscoveryTimeoutMs = 2000;

// Discover must come before MapUdpPort, because it fills in the control URL, the service data and
// the LAN address that the mapping request needs.
class MiniupnpcGateway : public UpnpGateway
{
public:
    ~MiniupnpcGateway() override
    {
        // The URL strings are allocated by miniupnpc and are released only if a lookup filled them
        // in.
        if (mHasUrls)
            FreeUPNPUrls(&mUrls);
    }

    bool Discover(int timeoutMs) override
    {
        int error = 0;
        UPNPDev* devices = upnpDiscover(timeoutMs, nullptr, nullptr, 0, 0, 2, &error);
        if (devices == nullptr)
            return false;
        char lan[64] = {};
        const int found = UPNP_GetValidIGD(devices, &mUrls, &mData, lan, sizeof(lan));
        // The device list is needed only for the lookup and is freed whatever its result.
        freeUPNPDevlist(devices);
        // Kept apart from the return value: a lookup can fill in the URLs for a device that is not
        // accepted below, and they still have to be freed.
        mHasUrls = found != 0;
        mLanAddress = lan;
        return found == 1 || found == 2;
    }

    bool MapUdpPort(unsigned short port) override
    {
        if (!mHasUrls)
            return false;
        const std::string text = std::to_string(port);
        // The same port number is asked for outside and inside, so others reach the peer at the
        // port it is bound to.
        return UPNP_AddPortMapping(mUrls.controlURL, mData.first.servicetype, text.c_str(), text.c_str(),
                                   mLanAddress.c_str(), "Tavvikard", "UDP", nullptr, "0") == UPNPCOMMAND_SUCCESS;
    }

private:
    UPNPUrls mUrls{};
    IGDdatas mData{};
    bool mHasUrls = false;
    std::string mLanAddress;
};

// Does all its work inside Start, which blocks while the gateway is looked for, so the stage has
// already passed or failed when the loop first updates it.
class UpnpStage : public NatTestStage
{
public:
    explicit UpnpStage(std::shared_ptr<UpnpGateway> gateway) : mGateway(std::move(gateway)) {}
    const char* GetName() const override { return "UPNP"; }
    bool RequiresServer() const override { return false; }
    const char* GetDescription() const override
    {
        return "Asks the router to forward this peer's port, so that others can connect in.";
    }
    bool QuitsOnSuccess() const override { return true; }
    void Start(Peer& peer) override
    {
        if (!mGateway->Discover(kDiscoveryTimeoutMs)) {
            Fail("no gateway answered.");
            return;
        }
        // The peer is started with port 0, which lets the system choose, so the real number has to
        // be read from the bound address.
        const unsigned short port = peer.GetMyBoundAddress().port;
        if (!mGateway->MapUdpPort(port)) {
            Fail("the gateway refused to map port " + std::to_string(port) + ".");
            return;
        }
        Pass("port " + std::to_string(port) + " mapped.");
    }

private:
    std::shared_ptr<UpnpGateway> mGateway;
};

void StartUpSleep()
{
    std::this_thread::sleep_for(80ms);
}

// The name of a packet the test's peer received: the peer layer's reports by their names, the
// test's own messages by theirs.
const char* GetNatTestPacketName(const Packet& packet)
{
    switch (packet.data[0]) {
    case ID_CONNECTION_REQUEST_ACCEPTED:
        return "ID_CONNECTION_REQUEST_ACCEPTED";
    case ID_CONNECTION_ATTEMPT_FAILED:
        return "ID_CONNECTION_ATTEMPT_FAILED";
    case ID_ALREADY_CONNECTED:
        return "ID_ALREADY_CONNECTED";
    case ID_NEW_INCOMING_CONNECTION:
        return "ID_NEW_INCOMING_CONNECTION";
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        return "ID_NO_FREE_INCOMING_CONNECTIONS";
    case ID_DISCONNECTION_NOTIFICATION:
        return "ID_DISCONNECTION_NOTIFICATION";
    case ID_CONNECTION_LOST:
        return "ID_CONNECTION_LOST";
    case ID_CONNECTION_BANNED:
        return "ID_CONNECTION_BANNED";
    case ID_INVALID_PASSWORD:
        return "ID_INVALID_PASSWORD";
    default:
        break;
    }
    // The test's own messages are tried by their two header bytes first; whatever is left gets the
    // general name for its first byte.
    const char* own = GetNatMessageName(packet.data.data(), packet.data.size());
    return own != nullptr ? own : GetMessageIdName(packet.data[0]);
}

// Takes every packet waiting at the peer: each stage sees it, and its name is printed with the
// sender; an accepted connection's line adds this side's address as the other side sees it.
void TakePackets(Peer& peer, std::vector<std::unique_ptr<NatTestStage>>& stages)
{
    // Empties the queue: Receive gives null when nothing waits, and each packet is freed at the
    // end of its round.
    while (std::unique_ptr<Packet> packet = peer.Receive()) {
        std::string line = std::string(GetNatTestPacketName(*packet)) + " from " + packet->systemAddress.ToString();
        // Asked before the stages see the packet: one may drop the connection at once.
        if (packet->data[0] == ID_CONNECTION_REQUEST_ACCEPTED)
            line += ", external address " + peer.GetExternalID(packet->systemAddress).ToString();
        // Every stage gets the packet, not just the running one; the stages themselves decide
        // whether it concerns them.
        for (auto& stage : stages)
            stage->TakePacket(*packet);
        // Printed after the stages have run, so whatever a stage says about a packet appears above
        // that packet's own line.
        std::cout << line << std::endl;
    }
}

// Takes packets every 30 ms until a key is pressed or wait has passed: the time a developer has to
// read the result.
void WaitAtEnd(Peer& peer, std::vector<std::unique_ptr<NatTestStage>>& stages, std::chrono::milliseconds wait,
               const std::function<bool()>& keyPressed)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    // Tests the clock last, so packets are taken and the key is checked at least once even with a
    // wait of zero.
    do {
        TakePackets(peer, stages);
        if (keyPressed && keyPressed())
            return;
        // A wait shorter than 30 ms shortens the sleep too: with 5 ms it sleeps 5, and with zero
        // not at all.
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(30ms, wait));
    } while (std::chrono::steady_clock::now() < end);
}

// Whether a key went down in the program's window since the last look. Only key presses are
// taken from SDL's queue: the window's other events wait for the main loop.
bool TakeWindowKeyPress()
{
    // Without SDL's video there is no window and no event queue to look at, so no key can be
    // reported.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    SDL_PumpEvents();
    SDL_Event event;
    // Removes one key press at most per call; further ones stay in the queue.
    return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_EVENTMASK(SDL_KEYDOWN)) > 0;
}

// The traversal server's address: the environment's, when it is a dotted IPv4 address.
std::string NatServerIp()
{
    const char* named = std::getenv(kNatServerVariable);
    SystemAddress parsed;
    // Falls back to the default when the variable is unset, contains a '|' or does not parse, so
    // the stages get a bare address without a port part.
    return named != nullptr && std::strchr(named, '|') == nullptr && parsed.FromString(named) ? named
                                                                                              : kDefaultNatServerIp;
}

}  // namespace

std::unique_ptr<UpnpGateway> MakeMiniupnpcGateway()
{
    return std::make_unique<MiniupnpcGateway>();
}

void NatTestStage::Say(const std::string& text) const
{
    std::cout << GetName() << ": " << text << std::endl;
}

// Only records the outcome; the caller goes on running and must return by itself. The test's loop
// notices the state after its next update.
void NatTestStage::Fail(const std::string& text)
{
    Say(text);
    mState = kFailed;
}

void NatTestStage::Pass(const std::string& text)
{
    Say(text);
    mState = kPassed;
}

// The order is the order of trying. UPnP comes first and is the only stage here that does without
// the server.
std::vector<std::unique_ptr<NatTestStage>> MakeNatTestStages(std::shared_ptr<UpnpGateway> gateway,
                                                             const std::string& serverIp)
{
    std::vector<std::unique_ptr<NatTestStage>> stages;
    stages.push_back(std::make_unique<UpnpStage>(std::move(gateway)));
    stages.push_back(MakeNatTypeDetectionStage(serverIp));
    stages.push_back(MakeNatPunchthroughStage(serverIp));
    stages.push_back(MakeRouter2Stage(serverIp));
    stages.push_back(MakeUdpProxyStage(serverIp));
    return stages;
}

// Returns 0 only when the peer cannot be started, and 1 in all other cases, even when every stage
// has failed. The result therefore does not tell whether a connection is possible; the printed
// lines do.
int NatTraversalStartUp(std::vector<std::unique_ptr<NatTestStage>> stages, std::chrono::milliseconds waitAtEnd,
                        Peer*& testPeer, const std::function<bool()>& keyPressed)
{
    std::cout << "GameClass::StartUp()" << std::endl;
    // The peer is the game's while the test runs, and leaves with it whichever way it ends.
    auto destroy = [&testPeer](Peer* ended) {
        // Cleared before the peer is destroyed, so that nobody reading testPeer finds a pointer to
        // a dead peer.
        testPeer = nullptr;
        Peer::DestroyInstance(ended);
    };
    std::unique_ptr<Peer, decltype(destroy)> peer(Peer::GetInstance(), destroy);
    testPeer = peer.get();
    if (!peer->Startup(kMaxTestConnections, 0)) {
        std::cout << "Failed to start rakPeer! Quitting" << std::endl;
        return 0;
    }
    peer->SetMaximumIncomingConnections(kMaxTestConnections);
    std::cout << "NAT traversal client\nSupported operations:\n";
    for (const auto& stage : stages)
        std::printf("\n%s\nRequires server: %s\nDescription: %s\n", stage->GetName(),
                    stage->RequiresServer() ? "Yes" : "No", stage->GetDescription());
    // The list is written with printf between lines written with cout; flushing here keeps them in
    // order on the console.
    std::fflush(stdout);
    std::cout << "\nAssuming you have a server running the NATCompleteServer project..." << std::endl;

    for (size_t s = 0; s < stages.size(); ++s) {
        NatTestStage& stage = *stages[s];
        StartUpSleep();
        std::cout << "Executing " << stage.GetName() << std::endl;
        stage.Start(*peer);
        // A full round takes about 180 ms, 80 before the update and 100 after the packets. A stage
        // that already ended in Start still gets one round, so waiting packets are taken and
        // printed before the next stage begins.
        for (;;) {
            StartUpSleep();
            stage.Update(*peer);
            TakePackets(*peer, stages);
            if (stage.GetState() == NatTestStage::kFailed || stage.GetState() == NatTestStage::kPassed)
                break;
            std::this_thread::sleep_for(100ms);
        }
        std::cout << std::endl;
        if (stage.GetState() == NatTestStage::kFailed) {
            std::cout << "Failed " << stage.GetName() << std::endl;
            // Only the last stage's failure ends the test; after an earlier one the next stage
            // gets its turn.
            if (s + 1 == stages.size()) {
                std::cout << "Connectivity isn't possible. Exiting" << std::endl;
                return 1;
            }
            std::cout << "Proceeding to next stage." << std::endl;
            continue;
        }
        std::cout << "Passed " << stage.GetName() << std::endl;
        if (stage.QuitsOnSuccess()) {
            std::cout << "Press any key to quit." << std::endl;
            WaitAtEnd(*peer, stages, waitAtEnd, keyPressed);
            // Destroys the peer now instead of at the return, so it is gone and testPeer is null
            // by the time the last line is printed.
            peer.reset();
            std::cout << "Quitting." << std::endl;
            return 1;
        }
        std::cout << "Proceeding to next stage." << std::endl;
    }
    // Reached when the last stage passes without asking to quit, or when there are no stages at
    // all.
    std::cout << "Press any key to quit when done." << std::endl;
    WaitAtEnd(*peer, stages, waitAtEnd, keyPressed);
    return 1;
}

void NatTraversalStartUpFunction()
{
    NatTraversalStartUp(MakeNatTestStages(MakeMiniupnpcGateway(), NatServerIp()), 10s, GetLegacyGameParts().natTestPeer,
                        TakeWindowKeyPress);
}

LegacyGamePartsClass& GetLegacyGameParts()
{
    // Built on the first call and shared by all callers, so the reference stays valid between
    // calls.
    static LegacyGamePartsClass parts;
    return parts;
}

// The entry owns its peer: it is shut down first and destroyed after, and an entry without one
// does nothing.
NetPeerEntry::~NetPeerEntry()
{
    if (peer != nullptr) {
        peer->Shutdown(300);
        Peer::DestroyInstance(peer);
    }
}

// A slot counts as free while its address is unassigned. The lowest free index is returned, or -1
// when all are taken, which callers must check before indexing.
int NetPeerRecordClass::FindFreeSlot() const
{
    for (int i = 0; i < kNumSlots; ++i)
        if (mSlots[i].address.IsUnassigned())
            return i;
    return -1;
}
