#include "legacy/NatTraversal.h"

#include "core/NameTables.h"
#include "core/State.h"
#include "net/Peer.h"
#include "net/PeerPacket.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>

namespace {

using namespace std::chrono_literals;

constexpr unsigned kMaxTestConnections = 32;
constexpr int kDiscoveryTimeoutMs = 2000;

class MiniupnpcGateway : public UpnpGateway
{
public:
    ~MiniupnpcGateway() override
    {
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
        freeUPNPDevlist(devices);
        mHasUrls = found != 0;
        mLanAddress = lan;
        return found == 1 || found == 2;
    }

    bool MapUdpPort(unsigned short port) override
    {
        if (!mHasUrls)
            return false;
        const std::string text = std::to_string(port);
        return UPNP_AddPortMapping(mUrls.controlURL, mData.first.servicetype, text.c_str(), text.c_str(),
                                   mLanAddress.c_str(), "Tavvikard", "UDP", nullptr, "0") == UPNPCOMMAND_SUCCESS;
    }

private:
    UPNPUrls mUrls{};
    IGDdatas mData{};
    bool mHasUrls = false;
    std::string mLanAddress;
};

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
            std::cout << "UPNP: no gateway answered." << std::endl;
            mState = kFailed;
            return;
        }
        const unsigned short port = peer.GetMyBoundAddress().port;
        if (!mGateway->MapUdpPort(port)) {
            std::cout << "UPNP: the gateway refused to map port " << port << "." << std::endl;
            mState = kFailed;
            return;
        }
        std::cout << "UPNP: port " << port << " mapped." << std::endl;
        mState = kPassed;
    }

private:
    std::shared_ptr<UpnpGateway> mGateway;
};

// A stage that needs the NAT-traversal server, which there is none of to reach: it fails at once.
class ServerStage : public NatTestStage
{
public:
    ServerStage(const char* name, const char* description, bool quits)
        : mName(name), mDescription(description), mQuits(quits)
    {
    }
    const char* GetName() const override { return mName; }
    bool RequiresServer() const override { return true; }
    const char* GetDescription() const override { return mDescription; }
    bool QuitsOnSuccess() const override { return mQuits; }
    void Start(Peer&) override { mState = kFailed; }

private:
    const char* mName;
    const char* mDescription;
    bool mQuits;
};

void StartUpSleep()
{
    std::this_thread::sleep_for(80ms);
}

// Takes every packet waiting at the peer: each stage sees it, and its name is printed.
void TakePackets(Peer& peer, std::vector<std::unique_ptr<NatTestStage>>& stages)
{
    while (std::unique_ptr<Packet> packet = peer.Receive()) {
        for (auto& stage : stages)
            stage->TakePacket(packet->data);
        std::cout << GetMessageIdName(packet->data[0]) << " from " << packet->systemAddress.ToString() << std::endl;
    }
}

// Takes packets every 30 ms for wait: the time a developer has to read the result.
void WaitAtEnd(Peer& peer, std::vector<std::unique_ptr<NatTestStage>>& stages, std::chrono::milliseconds wait)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    do {
        TakePackets(peer, stages);
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(30ms, wait));
    } while (std::chrono::steady_clock::now() < end);
}

}  // namespace

std::unique_ptr<UpnpGateway> MakeMiniupnpcGateway()
{
    return std::make_unique<MiniupnpcGateway>();
}

std::vector<std::unique_ptr<NatTestStage>> MakeNatTestStages(std::shared_ptr<UpnpGateway> gateway)
{
    std::vector<std::unique_ptr<NatTestStage>> stages;
    stages.push_back(std::make_unique<UpnpStage>(std::move(gateway)));
    stages.push_back(std::make_unique<ServerStage>("NAT TYPE DETECTION",
                                                   "Asks the server which kind of router stands in the way.", false));
    stages.push_back(std::make_unique<ServerStage>("NAT PUNCHTHROUGH",
                                                   "Opens a path through both routers with the server's help.", true));
    stages.push_back(std::make_unique<ServerStage>(
        "ROUTER2", "Routes the connection through a third system that reaches both.", true));
    stages.push_back(
        std::make_unique<ServerStage>("UDP PROXY", "Relays the connection through the server's proxy.", true));
    return stages;
}

int NatTraversalStartUp(std::vector<std::unique_ptr<NatTestStage>> stages, std::chrono::milliseconds waitAtEnd,
                        Peer*& testPeer)
{
    std::cout << "GameClass::StartUp()" << std::endl;
    // The peer is the game's while the test runs, and leaves with it whichever way it ends.
    auto destroy = [&testPeer](Peer* ended) {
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
    std::fflush(stdout);
    std::cout << "\nAssuming you have a server running the NATCompleteServer project..." << std::endl;

    for (size_t s = 0; s < stages.size(); ++s) {
        NatTestStage& stage = *stages[s];
        StartUpSleep();
        std::cout << "Executing " << stage.GetName() << std::endl;
        stage.Start(*peer);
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
            WaitAtEnd(*peer, stages, waitAtEnd);
            peer.reset();
            std::cout << "Quitting." << std::endl;
            return 1;
        }
        std::cout << "Proceeding to next stage." << std::endl;
    }
    std::cout << "Press any key to quit when done." << std::endl;
    WaitAtEnd(*peer, stages, waitAtEnd);
    return 1;
}

void NatTraversalStartUpFunction()
{
    NatTraversalStartUp(MakeNatTestStages(MakeMiniupnpcGateway()), 10s, GetLegacyGameParts().natTestPeer);
}

LegacyGamePartsClass& GetLegacyGameParts()
{
    static LegacyGamePartsClass parts;
    return parts;
}

NetPeerEntry::~NetPeerEntry()
{
    if (peer != nullptr) {
        peer->Shutdown(300);
        Peer::DestroyInstance(peer);
    }
}

int NetPeerRecordClass::FindFreeSlot() const
{
    for (int i = 0; i < kNumSlots; ++i)
        if (mSlots[i].address.IsUnassigned())
            return i;
    return -1;
}
