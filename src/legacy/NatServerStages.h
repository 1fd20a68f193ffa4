// The network test's four stages that need the traversal server (at kNatServerPort of the address
// they are given): NAT type detection over STUN's behaviour discovery, and punch-through, Router2
// and the UDP proxy over the test's own messages (legacy/NatMessages.h). Each fails with a line of
// its own when the server or a peer does not answer in time, or answers what it cannot read.
#pragma once

#include "legacy/NatTraversal.h"

#include <memory>
#include <string>

// Longest a server stage runs, whatever answers or does not.
inline constexpr uint64_t kNatStageLimitMs = 12000;

// How the NAT in front of a peer maps its ports toward the outside, and which outside senders it
// lets in once the peer has sent out: any, those at an address it sent to, or those at an address
// and port it sent to.
enum class NatBehaviour { kEndpointIndependent, kAddressDependent, kAddressAndPortDependent };
enum class NatType { kNone, kFullCone, kAddressRestricted, kPortRestricted, kSymmetric };

// The classic type: none when the server saw the peer at its own address and port; symmetric when
// the mapping is not endpoint-independent; else the cone that filtering makes.
NatType ClassifyNat(bool seenAtOwnAddress, NatBehaviour mapping, NatBehaviour filtering);
// "none", "full cone", "address-restricted", "port-restricted", "symmetric".
const char* GetNatTypeName(NatType type);

// The stages, each reaching the server at serverIp (a dotted IPv4 address).
std::unique_ptr<NatTestStage> MakeNatTypeDetectionStage(const std::string& serverIp);
std::unique_ptr<NatTestStage> MakeNatPunchthroughStage(const std::string& serverIp);
std::unique_ptr<NatTestStage> MakeRouter2Stage(const std::string& serverIp);
std::unique_ptr<NatTestStage> MakeUdpProxyStage(const std::string& serverIp);
