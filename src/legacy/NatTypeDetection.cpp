// The NAT type detection stage: STUN Binding requests to the traversal server, its filtering tests
// on one socket and its mapping tests on another (RFC 5780's behaviour discovery), so that what one
// test opens in the NAT does not change what the other sees.
#include "legacy/NatMessages.h"
#include "legacy/NatServerStages.h"
#include "legacy/StunMessage.h"
#include "net/Peer.h"
#include "net/UdpSocket.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// A request is sent again after 100, 200 and 400 ms (at the stage's pace at most) and given up
// 1.5 s after it first left.
constexpr uint64_t kFirstResendMs = 100;
constexpr uint64_t kProbeGiveUpMs = 1500;
// Datagrams read from each socket per update at most, so a flood cannot hold the test.
constexpr int kDatagramsPerUpdate = 32;

enum ProbeSocket { kFilteringSocket = 0, kMappingSocket = 1 };

// One request: the socket it leaves from, the server's address and port it goes to (the first or
// the second of each), what it asks the server to change, and whether the stage fails without an
// answer (else no answer is a finding).
struct Probe
{
    ProbeSocket socket;
    bool toOtherIp;
    bool toOtherPort;
    bool changeIp;
    bool changePort;
    bool required;
};

// Filtering: the first address, then an answer asked for from the other address and port, then from
// the other port only. Mapping: the first address, the other address, the other address and port.
constexpr Probe kProbes[] = {
    {kFilteringSocket, false, false, false, false, true}, {kFilteringSocket, false, false, true, true, false},
    {kFilteringSocket, false, false, false, true, false}, {kMappingSocket, false, false, false, false, true},
    {kMappingSocket, true, false, false, false, true},    {kMappingSocket, true, true, false, false, true},
};
constexpr size_t kProbeCount = std::size(kProbes);
enum ProbeIndex { kFilterFirst, kFilterBoth, kFilterPort, kMapFirst, kMapOtherIp, kMapOtherBoth };

const char* BehaviourName(NatBehaviour behaviour)
{
    switch (behaviour) {
    case NatBehaviour::kEndpointIndependent:
        return "endpoint-independent";
    case NatBehaviour::kAddressDependent:
        return "address-dependent";
    case NatBehaviour::kAddressAndPortDependent:
        break;
    }
    return "address and port-dependent";
}

StunTransactionId NewTransaction()
{
    StunTransactionId id{};
    const uint64_t high = MakeNatNonce();
    const uint64_t low = MakeNatNonce();
    std::memcpy(id.data(), &high, 8);
    std::memcpy(id.data() + 8, &low, 4);
    return id;
}

class NatTypeDetectionStage : public NatTestStage
{
public:
    explicit NatTypeDetectionStage(std::string serverIp) : mServerIp(std::move(serverIp)) {}
    const char* GetName() const override { return "NAT TYPE DETECTION"; }
    bool RequiresServer() const override { return true; }
    const char* GetDescription() const override { return "Asks the server which kind of router stands in the way."; }
    bool QuitsOnSuccess() const override { return false; }

    void Start(Peer&) override
    {
        mStarted = true;
        mStartedAt = NetGetTime();
        if (!mServer.FromString(mServerIp.c_str()) || mServerIp.find('|') != std::string::npos) {
            Fail(mServerIp + " is no IPv4 address.");
            return;
        }
        mServer.port = kNatServerPort;
        if (!mSockets[kFilteringSocket].Open(nullptr, 0) || !mSockets[kMappingSocket].Open(nullptr, 0)) {
            Fail("could not open a socket.");
            return;
        }
        Say("asking the server at " + mServer.ToString() + " how this peer's router maps and filters.");
        SendProbe(mStartedAt);
    }

    void Update(Peer&) override
    {
        if (!mStarted || mState != kRunning)
            return;
        const uint64_t now = NetGetTime();
        for (int s : {kFilteringSocket, kMappingSocket})
            ReadAnswers(static_cast<ProbeSocket>(s), now);
        if (mState != kRunning)
            return;
        if (now - mStartedAt >= kNatStageLimitMs) {
            Fail("the server did not finish within " + std::to_string(kNatStageLimitMs / 1000) + " s.");
        } else if (now - mSentAt >= kProbeGiveUpMs) {
            if (kProbes[mStep].required)
                Fail(mStep == kMapOtherIp || mStep == kMapOtherBoth
                         ? "the server's second address " + ProbeTarget(mStep).ToString() + " did not answer."
                         : "the server at " + mServer.ToString() + " did not answer.");
            else
                Advance(now);
        } else if (now >= mResendAt) {
            Send();
            mResendGapMs *= 2;
            mResendAt = now + mResendGapMs;
        }
    }

private:
    SystemAddress ProbeTarget(size_t step) const
    {
        SystemAddress target = mServer;
        if (kProbes[step].toOtherIp)
            target.ip = mOther.ip;
        if (kProbes[step].toOtherPort)
            target.port = mOther.port;
        return target;
    }

    // Where the answer to the probe must come from: the server's address it went to, changed as asked.
    SystemAddress ExpectedOrigin(size_t step) const
    {
        SystemAddress origin = ProbeTarget(step);
        if (kProbes[step].changeIp)
            origin.ip = origin.ip == mServer.ip ? mOther.ip : mServer.ip;
        if (kProbes[step].changePort)
            origin.port = origin.port == mServer.port ? mOther.port : mServer.port;
        return origin;
    }

    void SendProbe(uint64_t now)
    {
        mTransaction = NewTransaction();
        mIssued.push_back(mTransaction);
        mSentAt = now;
        mResendGapMs = kFirstResendMs;
        mResendAt = now + mResendGapMs;
        Send();
    }

    void Send()
    {
        StunMessage request;
        request.transaction = mTransaction;
        request.changeIp = kProbes[mStep].changeIp;
        request.changePort = kProbes[mStep].changePort;
        const std::vector<unsigned char> bytes = WriteStunMessage(request);
        mSockets[kProbes[mStep].socket].SendTo(ProbeTarget(mStep), bytes.data(), bytes.size());
    }

    bool IsServerAddress(const SystemAddress& from) const
    {
        return from.ip == mServer.ip || (!mOther.IsUnassigned() && from.ip == mOther.ip);
    }

    void ReadAnswers(ProbeSocket socket, uint64_t now)
    {
        std::array<unsigned char, kStunMaxBytes + 1> buffer;
        size_t length = 0;
        SystemAddress from;
        for (int i = 0; i < kDatagramsPerUpdate && mState == kRunning &&
                        mSockets[socket].Receive(buffer.data(), buffer.size(), &length, &from);
             ++i) {
            // Others may send to a port of ours; only the server's datagrams are judged.
            if (!IsServerAddress(from))
                continue;
            StunMessage answer;
            if (length > kStunMaxBytes) {
                Fail("the server's answer is too long (" + std::to_string(length) + " bytes).");
            } else if (!ReadStunMessage(buffer.data(), length, &answer) || answer.type == kStunBindingRequest) {
                Fail("the server's answer is malformed.");
            } else if (std::find(mIssued.begin(), mIssued.end(), answer.transaction) == mIssued.end()) {
                Fail("the server's answer is for another peer's request.");
            } else if (answer.transaction != mTransaction || socket != kProbes[mStep].socket) {
                // A late answer to an earlier request of ours.
            } else if (answer.type == kStunBindingError) {
                Fail("the server refused the request.");
            } else if (answer.mapped.IsUnassigned()) {
                Fail("the server's answer is malformed: it names no address seen.");
            } else {
                TakeAnswer(answer, from, now);
            }
        }
    }

    void TakeAnswer(const StunMessage& answer, const SystemAddress& from, uint64_t now)
    {
        if (mStep == kFilterFirst) {
            if (answer.other.IsUnassigned() || answer.other.ip == mServer.ip || answer.other.port == mServer.port) {
                Fail("the server has no second address and port to answer from.");
                return;
            }
            mOther = answer.other;
        }
        if (from != ExpectedOrigin(mStep)) {
            Fail("the server answered from " + from.ToString() + ", not from " + ExpectedOrigin(mStep).ToString() +
                 ".");
            return;
        }
        mAnswered[mStep] = true;
        mMapped[mStep] = answer.mapped;
        Advance(now);
    }

    void Advance(uint64_t now)
    {
        if (++mStep < kProbeCount) {
            SendProbe(now);
            return;
        }
        SystemAddress own = GetSourceAddressToward(mServer);
        own.port = mSockets[kMappingSocket].GetBoundAddress().port;
        const NatBehaviour mapping = mMapped[kMapOtherIp] == mMapped[kMapFirst] ? NatBehaviour::kEndpointIndependent
                                     : mMapped[kMapOtherBoth] == mMapped[kMapOtherIp]
                                         ? NatBehaviour::kAddressDependent
                                         : NatBehaviour::kAddressAndPortDependent;
        const NatBehaviour filtering = mAnswered[kFilterBoth]   ? NatBehaviour::kEndpointIndependent
                                       : mAnswered[kFilterPort] ? NatBehaviour::kAddressDependent
                                                                : NatBehaviour::kAddressAndPortDependent;
        const NatType type = ClassifyNat(mMapped[kMapFirst] == own, mapping, filtering);
        Say("the server sees this peer at " + mMapped[kMapFirst].ToString() + "; it sends from " + own.ToString() +
            ".");
        Pass(std::string("mapping ") + BehaviourName(mapping) + ", filtering " + BehaviourName(filtering) +
             ": the NAT type is " + GetNatTypeName(type) + ".");
    }

    std::string mServerIp;
    SystemAddress mServer;
    SystemAddress mOther;  // the server's second address and port, from its first answer
    UdpSocket mSockets[2];
    bool mStarted = false;
    uint64_t mStartedAt = 0;
    size_t mStep = 0;
    StunTransactionId mTransaction{};
    std::vector<StunTransactionId> mIssued;
    uint64_t mSentAt = 0;
    uint64_t mResendGapMs = 0;
    uint64_t mResendAt = 0;
    bool mAnswered[kProbeCount] = {};
    SystemAddress mMapped[kProbeCount];
};

}  // namespace

NatType ClassifyNat(bool seenAtOwnAddress, NatBehaviour mapping, NatBehaviour filtering)
{
    if (seenAtOwnAddress)
        return NatType::kNone;
    if (mapping != NatBehaviour::kEndpointIndependent)
        return NatType::kSymmetric;
    switch (filtering) {
    case NatBehaviour::kEndpointIndependent:
        return NatType::kFullCone;
    case NatBehaviour::kAddressDependent:
        return NatType::kAddressRestricted;
    case NatBehaviour::kAddressAndPortDependent:
        break;
    }
    return NatType::kPortRestricted;
}

const char* GetNatTypeName(NatType type)
{
    switch (type) {
    case NatType::kNone:
        return "none";
    case NatType::kFullCone:
        return "full cone";
    case NatType::kAddressRestricted:
        return "address-restricted";
    case NatType::kPortRestricted:
        return "port-restricted";
    case NatType::kSymmetric:
        break;
    }
    return "symmetric";
}

std::unique_ptr<NatTestStage> MakeNatTypeDetectionStage(const std::string& serverIp)
{
    return std::make_unique<NatTypeDetectionStage>(serverIp);
}
