// The network test's own messages: one table of each kind's fields, read and written in one order.
#include "legacy/NatMessages.h"

#include <algorithm>
#include <iterator>
#include <random>

namespace {

// The fields a kind carries, in their order on the wire.
enum NatField : unsigned {
    // One bit each, so that a kind can carry any mix of them. The reader and the writer both test
    // them in ascending order, and that order is the wire layout.
    kNonce = 1,
    kFor = 2,
    kGuid = 4,
    kAddress = 8,
    kTarget = 16,
    kValue = 32,
};

struct NatKindEntry
{
    NatKind kind;
    const char* name;
    unsigned fields;
};

// Looked up by position: the entry for a kind must stand at its value minus one, so kHello (1) is
// at index 0 and kRouterLink (14) at index 13. A new kind goes in the same place here as in
// NatKind.
constexpr NatKindEntry kNatKinds[] = {
    {NatKind::kHello, "NAT_HELLO", kValue},
    {NatKind::kPunchRequest, "NAT_PUNCH_REQUEST", kNonce},
    {NatKind::kPunchAnswer, "NAT_PUNCH_ANSWER", kNonce | kFor | kGuid | kAddress},
    {NatKind::kPunchOpen, "NAT_PUNCH_OPEN", kGuid | kAddress},
    {NatKind::kRouteRequest, "NAT_ROUTE_REQUEST", kNonce},
    {NatKind::kRouteAnswer, "NAT_ROUTE_ANSWER", kNonce | kFor | kGuid | kAddress | kTarget},
    {NatKind::kRoutedMessage, "NAT_ROUTED_MESSAGE", kNonce | kGuid},
    {NatKind::kRoutedReply, "NAT_ROUTED_REPLY", kNonce | kGuid},
    {NatKind::kProxyRequest, "NAT_PROXY_REQUEST", kNonce},
    {NatKind::kProxyAnswer, "NAT_PROXY_ANSWER", kNonce | kFor | kGuid | kAddress},
    {NatKind::kProxyOpen, "NAT_PROXY_OPEN", kAddress},
    {NatKind::kRefused, "NAT_REFUSED", kNonce | kFor | kValue},
    {NatKind::kJoinRouter, "NAT_JOIN_ROUTER", kAddress},
    {NatKind::kRouterLink, "NAT_ROUTER_LINK", kGuid},
};
// Catches a kind added on one side only, as long as kRouterLink stays the last one. It compares
// counts, not order.
static_assert(std::size(kNatKinds) == static_cast<size_t>(NatKind::kRouterLink));

constexpr size_t kNatHeaderBytes = 2;

// Zero and values past the table give null, so a byte straight from the network can be passed in.
const NatKindEntry* FindNatKind(unsigned char kind)
{
    return kind >= 1 && kind <= std::size(kNatKinds) ? &kNatKinds[kind - 1] : nullptr;
}

// Must agree with what the writer puts out for each field. kPunchAnswer has 8 + 8 + 8 + 6 = 30
// bytes; kRouteAnswer, the longest, has 38, or 40 with the header, which is within
// kNatMessageMaxBytes.
size_t NatBodyBytes(unsigned fields)
{
    size_t bytes = 0;
    bytes += (fields & kNonce) ? 8 : 0;
    bytes += (fields & kFor) ? 8 : 0;
    bytes += (fields & kGuid) ? 8 : 0;
    bytes += (fields & kAddress) ? 6 : 0;
    bytes += (fields & kTarget) ? 8 : 0;
    bytes += (fields & kValue) ? 1 : 0;
    return bytes;
}

// High byte first whatever the machine's own byte order, matching Get64.
void Put64(std::vector<unsigned char>& out, uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// Moves the caller's pointer on by eight bytes and checks no bounds; ReadNatMessage has compared
// the whole length beforehand.
uint64_t Get64(const unsigned char*& in)
{
    uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | *in++;
    return value;
}

bool IsRequestKind(unsigned char kind)
{
    return kind == static_cast<unsigned char>(NatKind::kPunchRequest) ||
           kind == static_cast<unsigned char>(NatKind::kRouteRequest) ||
           kind == static_cast<unsigned char>(NatKind::kProxyRequest);
}

}  // namespace

// A kind without an entry yields the two header bytes alone, which ReadNatMessage reports as
// malformed.
std::vector<unsigned char> WriteNatMessage(const NatMessage& message)
{
    const NatKindEntry* entry = FindNatKind(static_cast<unsigned char>(message.kind));
    std::vector<unsigned char> out = {kNatMessageId, static_cast<unsigned char>(message.kind)};
    if (entry == nullptr)
        return out;
    if (entry->fields & kNonce)
        Put64(out, message.nonce);
    if (entry->fields & kFor)
        Put64(out, message.forGuid.g);
    if (entry->fields & kGuid)
        Put64(out, message.guid.g);
    if (entry->fields & kAddress) {
        // The address as the sockets keep it (network order), the port high byte first.
        const uint32_t ip = message.address.ip;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&ip);
        out.insert(out.end(), bytes, bytes + 4);
        out.push_back(static_cast<unsigned char>(message.address.port >> 8));
        out.push_back(static_cast<unsigned char>(message.address.port));
    }
    if (entry->fields & kTarget)
        Put64(out, message.target.g);
    if (entry->fields & kValue)
        out.push_back(message.value);
    return out;
}

// Judges the message from the outside in: first byte, length limit, kind, exact length, then the
// field values. The output is written only for kMessage, so after any other result the caller's
// message is unchanged.
NatRead ReadNatMessage(const unsigned char* data, size_t length, NatMessage* out)
{
    if (data == nullptr || length == 0 || data[0] != kNatMessageId)
        return NatRead::kNotNat;
    if (length > kNatMessageMaxBytes)
        return NatRead::kTooLong;
    const NatKindEntry* entry = length >= kNatHeaderBytes ? FindNatKind(data[1]) : nullptr;
    // The length must match exactly, neither short nor with bytes left over. This is what keeps
    // all the reads below within the data.
    if (entry == nullptr || length != kNatHeaderBytes + NatBodyBytes(entry->fields))
        return NatRead::kMalformed;
    NatMessage message;
    message.kind = entry->kind;
    const unsigned char* in = data + kNatHeaderBytes;
    if (entry->fields & kNonce)
        message.nonce = Get64(in);
    if (entry->fields & kFor)
        message.forGuid.g = Get64(in);
    if (entry->fields & kGuid)
        message.guid.g = Get64(in);
    if (entry->fields & kAddress) {
        uint32_t ip = 0;
        auto* bytes = reinterpret_cast<unsigned char*>(&ip);
        // Copied byte by byte because the address may lie at an unaligned position, and its bytes
        // are already in network order.
        std::copy(in, in + 4, bytes);
        message.address.ip = ip;
        // The bytes 0xEC and 0x41 give 236 * 256 + 65 = 60481.
        message.address.port = static_cast<uint16_t>((in[4] << 8) | in[5]);
        in += 6;
    }
    if (entry->fields & kTarget)
        message.target.g = Get64(in);
    if (entry->fields & kValue)
        message.value = *in++;
    // Every guid and address a kind carries names a real peer or endpoint.
    const bool badGuid = ((entry->fields & kFor) && message.forGuid.IsUnassigned()) ||
                         ((entry->fields & kGuid) && message.guid.IsUnassigned()) ||
                         ((entry->fields & kTarget) && message.target.IsUnassigned());
    const bool badAddress = (entry->fields & kAddress) &&
                            (message.address.ip == 0 || message.address.ip == 0xFFFFFFFFu || message.address.port == 0);
    // Only two kinds restrict their value: a hello must offer one of the two roles, and a refusal
    // must name one of the three requests.
    bool badValue = false;
    if (message.kind == NatKind::kHello)
        badValue = message.value != kNatRolePeer && message.value != kNatRoleRouter;
    else if (message.kind == NatKind::kRefused)
        badValue = !IsRequestKind(message.value);
    if (badGuid || badAddress || badValue)
        return NatRead::kMalformed;
    *out = message;
    return NatRead::kMessage;
}

uint64_t MakeNatNonce()
{
    // Two draws, one for each 32-bit half.
    std::random_device device;
    return (uint64_t{device()} << 32) | device();
}

// Looks at the header only, so a message with a known kind but a bad length or bad fields still
// gets its name in the printed log.
const char* GetNatMessageName(const unsigned char* data, size_t length)
{
    if (data == nullptr || length < kNatHeaderBytes || data[0] != kNatMessageId)
        return nullptr;
    const NatKindEntry* entry = FindNatKind(data[1]);
    return entry != nullptr ? entry->name : nullptr;
}
