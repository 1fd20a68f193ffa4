// The stages in which the traversal server introduces the test's peer to another peer: punch-through
// (both send toward the other's public address, then this one connects to it directly), Router2 (a
// message to the other peer and back through a router both are connected to) and the UDP proxy (a
// connection through a relay that the server opens). The server is reached over the peer layer and
// its connection kept for the stages after.
#include "legacy/NatMessages.h"
#include "legacy/NatServerStages.h"
#include "net/Peer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr unsigned kServerConnectMs = 2000;
// Also bounds the connection to a router or a relay, since TakeAnswer uses it for whatever target
// the answer names.
constexpr unsigned kTargetConnectMs = 3000;
// Time for the server's answer or the route's reply.
constexpr uint64_t kAnswerWaitMs = 3000;
// Past a connection attempt's own bound, in case its report never comes.
constexpr uint64_t kConnectSlackMs = 500;
// Bare datagrams sent toward the other peer's public address before connecting to it.
constexpr int kOpenersSent = 3;

// What sets the three stages apart. They run the same class, so a stage's wording and message
// kinds come from here, while the few differences in its steps are chosen by comparing request.
struct IntroductionKind
{
    const char* name;
    const char* description;
    // Besides being sent, this is compared with the value of a refusal, and it selects the
    // branches in TakeAnswer and Reached.
    NatKind request;
    NatKind answer;
    const char* asking;  // what the stage asks the server for
    const char* target;  // what it connects to after the answer
};

const IntroductionKind kPunchthrough = {
    "NAT PUNCHTHROUGH",          "Opens a path through both routers with the server's help.",
    NatKind::kPunchRequest,      NatKind::kPunchAnswer,
    "to introduce another peer", "the peer"};
const IntroductionKind kRouter2 = {"ROUTER2",
                                   "Routes the connection through a third system that reaches both.",
                                   NatKind::kRouteRequest,
                                   NatKind::kRouteAnswer,
                                   "for a router that reaches another peer",
                                   "the router"};
const IntroductionKind kUdpProxy = {"UDP PROXY",
                                    "Relays the connection through the server's proxy.",
                                    NatKind::kProxyRequest,
                                    NatKind::kProxyAnswer,
                                    "to relay to another peer",
                                    "the relay"};

// Reports that end an attempt without a connection, apart from ID_CONNECTION_ATTEMPT_FAILED, which
// the callers test themselves because the server phase words it differently.
bool IsAttemptRefused(unsigned char id)
{
    return id == ID_ALREADY_CONNECTED || id == ID_NO_FREE_INCOMING_CONNECTIONS || id == ID_CONNECTION_BANNED ||
           id == ID_INVALID_PASSWORD;
}

bool IsConnectionEnd(unsigned char id)
{
    return id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST;
}

// A state machine driven from outside: Start enters the first phase, TakePacket moves it on when
// the awaited system answers, and Update ends it when a deadline passes. Router2 goes through all
// four waiting phases; the other two kinds pass as soon as the target accepts the connection. Once
// Fail or Pass has set the state, later packets and updates are ignored.
class IntroducedStage : public NatTestStage
{
public:
    IntroducedStage(const IntroductionKind& kind, std::string serverIp) : mKind(kind), mServerIp(std::move(serverIp)) {}
    const char* GetName() const override { return mKind.name; }
    bool RequiresServer() const override { return true; }
    const char* GetDescription() const override { return mKind.description; }
    bool QuitsOnSuccess() const override { return true; }

    void Start(Peer& peer) override
    {
        mPeer = &peer;
        mStartedAt = NetGetTime();
        // An address with a '|' in it is refused even if it parses, because the same string goes
        // to Connect as the bare host, with the port passed separately.
        if (!mServer.FromString(mServerIp.c_str()) || mServerIp.find('|') != std::string::npos) {
            Fail(mServerIp + " is no IPv4 address.");
            return;
        }
        mServer.port = kNatServerPort;
        Say("asking the server at " + mServer.ToString() + " " + mKind.asking + ".");
        // An earlier stage may have left its connection to the server open. The request then goes
        // out at once, as waiting for a new acceptance report would only run into the deadline.
        const std::vector<SystemAddress> open = peer.GetConnectionList();
        if (std::find(open.begin(), open.end(), mServer) != open.end())
            SendRequest();
        else if (!peer.Connect(mServerIp.c_str(), kNatServerPort, "", kServerConnectMs))
            Fail("could not start a connection to the server at " + mServer.ToString() + ".");
        else
            Enter(Phase::kReachingServer, kServerConnectMs + kConnectSlackMs);
    }

    // Only watches the clock; progress comes from packets. The overall limit is tested first, so
    // its line is the one printed when both limits have passed.
    void Update(Peer&) override
    {
        if (mPhase == Phase::kIdle || mState != kRunning)
            return;
        const uint64_t now = NetGetTime();
        // Router2's phase waits add up to 2500 + 3000 + 3500 + 3000 = 12000 ms, just this limit,
        // so a change to one of the waits should be weighed against kNatStageLimitMs.
        if (now - mStartedAt >= kNatStageLimitMs)
            FailFromPhase("did not finish within " + std::to_string(kNatStageLimitMs / 1000) + " s.");
        else if (now >= mDeadline)
            FailFromPhase(PhaseTimeoutLine());
    }

    // The test's loop shows each packet to every stage, including those not started yet, whose
    // mPeer is still null, and those already finished. Within a phase only packets from the system
    // being waited for count, so traffic from others cannot move the stage on.
    void TakePacket(const Packet& packet) override
    {
        if (mPeer == nullptr || mState != kRunning)
            return;
        const unsigned char id = packet.data[0];
        switch (mPhase) {
        case Phase::kIdle:
            break;
        case Phase::kReachingServer:
            if (packet.systemAddress != mServer)
                break;
            if (id == ID_CONNECTION_REQUEST_ACCEPTED)
                SendRequest();
            else if (id == ID_CONNECTION_ATTEMPT_FAILED)
                FailFromPhase(PhaseTimeoutLine());
            else if (IsAttemptRefused(id))
                FailFromPhase("the server at " + mServer.ToString() + " refused the connection.");
            break;
        case Phase::kAwaitingAnswer:
            if (packet.systemAddress != mServer)
                break;
            // Plain Fail is enough here: the connection is already gone, so there is nothing left
            // to give up.
            if (IsConnectionEnd(id))
                Fail("the server closed the connection.");
            else
                TakeAnswer(packet);
            break;
        case Phase::kReachingTarget:
            if (packet.systemAddress != mTarget)
                break;
            // The address alone does not prove who answered. The guid must be the one the server
            // named, and this test has to stay ahead of the plain acceptance below, or any system
            // at that address would pass the stage.
            if (id == ID_CONNECTION_REQUEST_ACCEPTED && packet.guid != mTargetGuid)
                FailFromPhase(mTarget.ToString() + " is not " + mKind.target + " the server named.");
            else if (id == ID_CONNECTION_REQUEST_ACCEPTED)
                Reached();
            else if (id == ID_CONNECTION_ATTEMPT_FAILED || IsAttemptRefused(id))
                FailFromPhase(PhaseTimeoutLine());
            break;
        case Phase::kAwaitingReply:
            if (packet.systemAddress != mTarget)
                break;
            if (IsConnectionEnd(id))
                Fail("the router closed the connection.");
            else
                TakeReply(packet);
            break;
        }
    }

private:
    enum class Phase { kIdle, kReachingServer, kAwaitingAnswer, kReachingTarget, kAwaitingReply };

    // Sets phase and deadline together, so that a phase is not judged by the previous one's
    // deadline. The wait counts from now, not from the start of the stage.
    void Enter(Phase phase, uint64_t waitMs)
    {
        mPhase = phase;
        mDeadline = NetGetTime() + waitMs;
    }

    // The line for a phase that got nowhere, used for refused and failed attempts as well as for
    // passed deadlines. The server phase falls out of the switch to the last line.
    std::string PhaseTimeoutLine() const
    {
        switch (mPhase) {
        case Phase::kIdle:
        case Phase::kReachingServer:
            break;
        case Phase::kAwaitingAnswer:
            return "the server sent no answer.";
        case Phase::kReachingTarget:
            return std::string("could not connect to ") + mKind.target + " at " + mTarget.ToString() + ".";
        case Phase::kAwaitingReply:
            return "no reply came back along the route.";
        }
        return "the server at " + mServer.ToString() + " did not answer.";
    }

    // Fails, first giving up a connection attempt still under way, so that a later stage may try
    // the same address again.
    void FailFromPhase(const std::string& line)
    {
        // While an answer is awaited neither branch applies: the connection to the server is
        // complete and stays open for the stages after this one.
        if (mPhase == Phase::kReachingServer)
            mPeer->CloseConnection(mServer, false);
        else if (mPhase == Phase::kReachingTarget || mPhase == Phase::kAwaitingReply)
            mPeer->CloseConnection(mTarget, false);
        Fail(line);
    }

    // Send returning 0 means that nothing went out. The stage fails at once instead of waiting for
    // an answer that cannot come.
    void Send(const NatMessage& message, const SystemAddress& to)
    {
        const std::vector<unsigned char> bytes = WriteNatMessage(message);
        if (mPeer->Send(bytes.data(), bytes.size(), to, false) == 0)
            Fail("the connection to " + to.ToString() + " is gone.");
    }

    void SendRequest()
    {
        NatMessage request;
        request.kind = mKind.request;
        // Kept so that TakeAnswer can tell the answer to this request from one meant for another.
        request.nonce = mNonce = MakeNatNonce();
        // The phase is entered before sending, so that a failure inside Send is the last thing to
        // happen and leaves the stage failed.
        Enter(Phase::kAwaitingAnswer, kAnswerWaitMs);
        Send(request, mServer);
    }

    // Reads a message from the server or the router; false (having failed the stage) when it is
    // one of the test's own that cannot be read.
    bool ReadMessage(const Packet& packet, const char* what, NatMessage* message)
    {
        switch (ReadNatMessage(packet.data.data(), packet.data.size(), message)) {
        case NatRead::kMessage:
            return true;
        // Not an error: the peer layer's own reports come from the same address, so they are
        // passed over and the wait goes on.
        case NatRead::kNotNat:
            return false;
        case NatRead::kTooLong:
            FailFromPhase(std::string(what) + " is too long (" + std::to_string(packet.data.size()) + " bytes).");
            return false;
        case NatRead::kMalformed:
            break;
        }
        FailFromPhase(std::string(what) + " is malformed.");
        return false;
    }

    // Checks in a fixed order: readable, of a kind this stage expects, meant for this request and
    // this peer, and only then whether it is a refusal. Target fields are stored only after all of
    // these hold.
    void TakeAnswer(const Packet& packet)
    {
        NatMessage answer;
        if (!ReadMessage(packet, "the server's answer", &answer))
            return;
        // A refusal carries the kind of the request it turns down. For the UDP proxy stage only
        // one whose value is kProxyRequest counts; a refusal of kPunchRequest is ignored like any
        // other unexpected kind.
        const bool refused =
            answer.kind == NatKind::kRefused && answer.value == static_cast<unsigned char>(mKind.request);
        if (answer.kind != mKind.answer && !refused)
            return;
        if (answer.nonce != mNonce || answer.forGuid != mPeer->GetMyGUID()) {
            Fail("the server's answer is for another peer.");
            return;
        }
        if (refused) {
            Fail("the server refused to serve this stage.");
            return;
        }
        // For Router2 this address and guid belong to the router, and the peer at the far end is
        // only in mRouteTo; for the other kinds mTargetGuid is the peer itself.
        mTarget = answer.address;
        mTargetGuid = answer.guid;
        mRouteTo = answer.target;
        if (mKind.request == NatKind::kPunchRequest) {
            Say("the server introduced peer " + mTargetGuid.ToString() + " at " + mTarget.ToString() +
                "; both send toward each other, then this peer connects.");
            // Outgoing datagrams make this side's NAT open a path for the other peer's traffic, so
            // they must leave before the connection attempt. They go out bare because there is no
            // connection to send over yet.
            const unsigned char opener = 0;
            for (int i = 0; i < kOpenersSent; ++i)
                mPeer->SendDatagram(mTarget, &opener, 1);
        } else if (mKind.request == NatKind::kRouteRequest) {
            Say("the router " + mTargetGuid.ToString() + " at " + mTarget.ToString() + " reaches peer " +
                mRouteTo.ToString() + "; connecting to the router.");
        } else {
            Say("the server relays to peer " + mTargetGuid.ToString() + " at " + mTarget.ToString() +
                "; connecting through the relay.");
        }
        if (!mPeer->Connect(mTarget.ToString(false).c_str(), mTarget.port, "", kTargetConnectMs)) {
            Fail("could not start a connection to " + mTarget.ToString() + ".");
            return;
        }
        Enter(Phase::kReachingTarget, kTargetConnectMs + kConnectSlackMs);
    }

    // For punch-through and the proxy an accepted connection is the proof, and the stage ends
    // here. For Router2 it shows only that the router is reachable, so a message must still make
    // the round trip.
    void Reached()
    {
        if (mKind.request == NatKind::kRouteRequest) {
            Say("connected to the router; a message goes to peer " + mRouteTo.ToString() + " through it.");
            NatMessage routed;
            routed.kind = NatKind::kRoutedMessage;
            // A new nonce, separate from the request's, ties the reply to this one message.
            routed.nonce = mReplyNonce = MakeNatNonce();
            // Names the peer the message is meant for, not the router it is sent to.
            routed.guid = mRouteTo;
            Enter(Phase::kAwaitingReply, kAnswerWaitMs);
            Send(routed, mTarget);
            return;
        }
        // The connection was only needed as evidence, so it is closed before the stage reports
        // success. The server's is left alone.
        mPeer->CloseConnection(mTarget, true);
        if (mKind.request == NatKind::kPunchRequest)
            Pass("connected directly to peer " + mTargetGuid.ToString() + " at " + mTarget.ToString() + ".");
        else
            Pass("connected to peer " + mTargetGuid.ToString() + " through the relay at " + mTarget.ToString() + ".");
    }

    // Ignores readable messages of other kinds and keeps waiting, but a reply with the wrong nonce
    // or the wrong peer ends the stage.
    void TakeReply(const Packet& packet)
    {
        NatMessage reply;
        if (!ReadMessage(packet, "the reply along the route", &reply) || reply.kind != NatKind::kRoutedReply)
            return;
        // The reply names the peer that answered, which must be the mRouteTo the message was
        // addressed to.
        if (reply.nonce != mReplyNonce || reply.guid != mRouteTo) {
            FailFromPhase("the reply along the route is for another peer.");
            return;
        }
        mPeer->CloseConnection(mTarget, true);
        Pass("a message went to peer " + mRouteTo.ToString() + " and came back through the router at " +
             mTarget.ToString() + ".");
    }

    // Held by reference, so the kind must outlive the stage; the three constants above last as
    // long as the program.
    const IntroductionKind& mKind;
    std::string mServerIp;
    // Null until Start, which is how TakePacket recognises a stage that has not begun. The stage
    // does not own it.
    Peer* mPeer = nullptr;
    SystemAddress mServer;
    Phase mPhase = Phase::kIdle;
    uint64_t mStartedAt = 0;
    // A point in time on NetGetTime's clock, set by Enter for the current phase only.
    uint64_t mDeadline = 0;
    uint64_t mNonce = 0;
    uint64_t mReplyNonce = 0;
    SystemAddress mTarget;  // the peer, router or relay the answer named
    NetGuid mTargetGuid;    // the peer that must answer there (the router, for Router2)
    NetGuid mRouteTo;       // the peer a route leads to
};

}  // namespace

std::unique_ptr<NatTestStage> MakeNatPunchthroughStage(const std::string& serverIp)
{
    return std::make_unique<IntroducedStage>(kPunchthrough, serverIp);
}

std::unique_ptr<NatTestStage> MakeRouter2Stage(const std::string& serverIp)
{
    return std::make_unique<IntroducedStage>(kRouter2, serverIp);
}

std::unique_ptr<NatTestStage> MakeUdpProxyStage(const std::string& serverIp)
{
    return std::make_unique<IntroducedStage>(kUdpProxy, serverIp);
}
