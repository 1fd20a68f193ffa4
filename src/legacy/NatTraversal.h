// The legacy program's developer test of the network path (the developer's key 1): five stages
// run one after the other on a peer of its own, writing their progress to standard output. The
// UPnP stage asks the local gateway for a port mapping; the other four talk to a NAT-traversal
// server (legacy/NatServerStages.h).
#pragma once

#include "core/Record.h"
#include "game/Game.h"
#include "net/PeerAddress.h"
#include "net/PeerPacket.h"
#include "net/PlayerEntry.h"

#include <chrono>
#include <functional>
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
    // Every packet the test's peer receives, whichever stage runs (or none has started).
    virtual void TakePacket(const Packet& packet) {}
    int GetState() const { return mState; }

protected:
    // Prints the stage's name, ": " and text as a line.
    void Say(const std::string& text) const;
    // Ends the stage, failed or passed, with that line.
    void Fail(const std::string& text);
    void Pass(const std::string& text);

    int mState = kRunning;
};

// The traversal server's address when the environment does not name another.
inline constexpr char kDefaultNatServerIp[] = "127.0.0.1";
// The environment variable that names another (a dotted IPv4 address).
inline constexpr char kNatServerVariable[] = "TAVVIKARD_NAT_SERVER";

// The five stages in their order: the UPnP stage over gateway, the others against the traversal
// server at serverIp.
std::vector<std::unique_ptr<NatTestStage>> MakeNatTestStages(std::shared_ptr<UpnpGateway> gateway,
                                                             const std::string& serverIp);

// Runs the test on the calling thread: returns 1 once it ends (0 when the peer cannot start). The
// peer it runs on stands in testPeer while it runs and is gone at its end. The program has no
// console, so the wait for a key at its end takes packets every 30 ms until keyPressed (when
// given) says a key was pressed, or waitAtEnd has passed.
int NatTraversalStartUp(std::vector<std::unique_ptr<NatTestStage>> stages, std::chrono::milliseconds waitAtEnd,
                        Peer*& testPeer, const std::function<bool()>& keyPressed = {});

// The developer's key 1: the test against the local gateway and the traversal server that
// kNatServerVariable names (kDefaultNatServerIp when it names none), waiting at its end for a key
// in the program's window, 10 s at most.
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
