// The legacy program's developer test of the network path (the developer's key 1): five stages
// run one after the other on a peer of its own, writing their progress to standard output. The
// UPnP stage asks the local gateway for a port mapping; the stages that need a NAT-traversal
// server have none to reach and fail at once.
#pragma once

#include "core/Record.h"
#include "game/Game.h"
#include "net/PeerAddress.h"
#include "net/PlayerEntry.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class Peer;

// The internet gateway of the local network as the UPnP stage sees it.
class UpnpGateway
{
public:
    virtual ~UpnpGateway() = default;
    // Looks for a gateway; false when none answers within timeoutMs.
    virtual bool Discover(int timeoutMs) = 0;
    // Asks the gateway found to send UDP port to this machine's same port; false when refused.
    virtual bool MapUdpPort(unsigned short port) = 0;
};

// The gateway over miniupnpc: SSDP discovery, then the IGD's AddPortMapping.
std::unique_ptr<UpnpGateway> MakeMiniupnpcGateway();

// One stage of the test. State: 1 failed, 2 passed, anything else still running.
class NatTestStage
{
public:
    enum State { kRunning = 0, kFailed = 1, kPassed = 2 };
    virtual ~NatTestStage() = default;
    virtual const char* GetName() const = 0;
    virtual bool RequiresServer() const = 0;
    virtual const char* GetDescription() const = 0;
    // Whether a pass ends the whole test.
    virtual bool QuitsOnSuccess() const = 0;
    virtual void Start(Peer& peer) = 0;
    virtual void Update(Peer& peer) {}
    virtual void TakePacket(const std::vector<unsigned char>& data) {}
    int GetState() const { return mState; }

protected:
    int mState = kRunning;
};

// The five stages in their order, the UPnP stage over gateway.
std::vector<std::unique_ptr<NatTestStage>> MakeNatTestStages(std::shared_ptr<UpnpGateway> gateway);

// Runs the test on the calling thread: returns 1 once it ends (0 when the peer cannot start). The
// peer it runs on stands in testPeer while it runs and is gone at its end. The wait for a key at
// its end is a time limit, since the program has no console: packets are taken every 30 ms until
// waitAtEnd has passed.
int NatTraversalStartUp(std::vector<std::unique_ptr<NatTestStage>> stages, std::chrono::milliseconds waitAtEnd,
                        Peer*& testPeer);

// The developer's key 1: the test against the local gateway, waiting 10 s at its end.
void NatTraversalStartUpFunction();

// One slot of the peer list: a player entry, a peer of its own (none when empty), its GUID and
// address (unassigned when constructed). The slot shuts its peer down when it goes.
struct NetPeerEntry
{
    NetPeerEntry() = default;
    NetPeerEntry(const NetPeerEntry&) = delete;
    NetPeerEntry& operator=(const NetPeerEntry&) = delete;
    ~NetPeerEntry();

    PlayerClass player;
    Peer* peer = nullptr;
    NetGuid guid;
    SystemAddress address;
};

// Ten peer slots, which nothing fills.
class NetPeerRecordClass : public RecordClass
{
public:
    static constexpr int kNumSlots = 10;
    int GetNumEntries() const override { return kNumSlots; }
    void Print() override {}
    // The first slot without an address; -1 none.
    int FindFreeSlot() const;
    NetPeerEntry& At(int i) { return mSlots[i]; }

private:
    NetPeerEntry mSlots[kNumSlots];
};

// What the legacy program keeps for its network games beside the game object: the peer slots and
// the peer of the network test while it runs (none otherwise).
class LegacyGamePartsClass
{
public:
    NetPeerRecordClass peerSlots;
    Peer* natTestPeer = nullptr;
};

// The legacy program's parts, made on first use; they last as long as the program.
LegacyGamePartsClass& GetLegacyGameParts();
