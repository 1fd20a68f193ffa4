// STUN Binding messages: the header, the attribute walk, and the address attributes.
#include "legacy/StunMessage.h"

#include <arpa/inet.h>

#include <algorithm>

namespace {

constexpr uint32_t kMagicCookie = 0x2112A442;
// Type (2 bytes), body length (2), magic cookie (4) and transaction ID (12).
constexpr size_t kStunHeaderBytes = 20;
constexpr uint16_t kChangeRequest = 0x0003;
constexpr uint16_t kXorMappedAddress = 0x0020;
constexpr uint16_t kResponseOrigin = 0x802B;
constexpr uint16_t kOtherAddress = 0x802C;
constexpr uint32_t kChangeIpFlag = 0x4;
constexpr uint32_t kChangePortFlag = 0x2;
constexpr unsigned char kFamilyIpv4 = 0x01;
// A zero byte, the family byte, two bytes of port and four of IPv4 address.
constexpr size_t kAddressValueBytes = 8;

// Joins bytes in network order, so neither the host's byte order nor the pointer's alignment
// matters. The caller must have checked that the bytes exist.
uint16_t StunGet16(const unsigned char* in)
{
    return static_cast<uint16_t>((in[0] << 8) | in[1]);
}

uint32_t StunGet32(const unsigned char* in)
{
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}

// The casts drop everything above the low 16 bits, which lets StunPut32 pass its whole value for
// the second half.
void StunPut16(std::vector<unsigned char>& out, uint32_t value)
{
    out.push_back(static_cast<unsigned char>(value >> 8));
    out.push_back(static_cast<unsigned char>(value));
}

void StunPut32(std::vector<unsigned char>& out, uint32_t value)
{
    StunPut16(out, value >> 16);
    StunPut16(out, value);
}

// An address attribute; the XOR form hides port and address behind the magic cookie.
void PutAddress(std::vector<unsigned char>& out, uint16_t type, const SystemAddress& address, bool xored)
{
    // A zero mask leaves both fields unchanged, so one path writes both forms. The port takes the
    // cookie's upper half: 3478 (0x0D96) XOR 0x2112 goes out as 0x2C84.
    const uint32_t mask = xored ? kMagicCookie : 0;
    StunPut16(out, type);
    StunPut16(out, kAddressValueBytes);
    out.push_back(0);
    out.push_back(kFamilyIpv4);
    StunPut16(out, address.port ^ (mask >> 16));
    // The address is held in network order; ntohl turns it into the number that StunPut32 splits
    // high byte first.
    StunPut32(out, ntohl(address.ip) ^ mask);
}

bool ReadAddress(const unsigned char* value, size_t length, bool xored, SystemAddress* out)
{
    // The length is tested first, so an empty value is never read. On failure the output stays as
    // it was.
    if (length != kAddressValueBytes || value[1] != kFamilyIpv4)
        return false;
    const uint32_t mask = xored ? kMagicCookie : 0;
    out->port = static_cast<uint16_t>(StunGet16(value + 2) ^ (mask >> 16));
    out->ip = htonl(StunGet32(value + 4) ^ mask);
    return true;
}

}  // namespace

bool IsStunFrame(const unsigned char* data, size_t length)
{
    // The length test must precede the header reads. The length field counts only what follows the
    // header: a message with one 12-byte address attribute is 32 bytes long and says 12.
    return data != nullptr && length >= kStunHeaderBytes && (data[0] & 0xC0) == 0 &&
           StunGet32(data + 4) == kMagicCookie && StunGet16(data + 2) == length - kStunHeaderBytes &&
           StunGet16(data + 2) % 4 == 0;
}

std::vector<unsigned char> WriteStunMessage(const StunMessage& message)
{
    std::vector<unsigned char> out;
    StunPut16(out, message.type);
    // Holds the length's place until the attributes are written and their size is known.
    StunPut16(out, 0);
    StunPut32(out, kMagicCookie);
    out.insert(out.end(), message.transaction.begin(), message.transaction.end());
    if (message.changeIp || message.changePort) {
        StunPut16(out, kChangeRequest);
        StunPut16(out, 4);
        StunPut32(out, (message.changeIp ? kChangeIpFlag : 0) | (message.changePort ? kChangePortFlag : 0));
    }
    if (!message.mapped.IsUnassigned())
        PutAddress(out, kXorMappedAddress, message.mapped, true);
    if (!message.other.IsUnassigned())
        PutAddress(out, kOtherAddress, message.other, false);
    if (!message.origin.IsUnassigned())
        PutAddress(out, kResponseOrigin, message.origin, false);
    // With only a change request the message is 28 bytes, so the field gets 8.
    const size_t body = out.size() - kStunHeaderBytes;
    out[2] = static_cast<unsigned char>(body >> 8);
    out[3] = static_cast<unsigned char>(body);
    return out;
}

bool ReadStunMessage(const unsigned char* data, size_t length, StunMessage* out)
{
    if (length > kStunMaxBytes || !IsStunFrame(data, length))
        return false;
    // Parsing fills a local message, so the caller's one changes only when the whole message is
    // accepted.
    StunMessage message;
    message.type = StunGet16(data);
    if (message.type != kStunBindingRequest && message.type != kStunBindingSuccess && message.type != kStunBindingError)
        return false;
    std::copy(data + 8, data + kStunHeaderBytes, message.transaction.begin());
    size_t at = kStunHeaderBytes;
    while (at < length) {
        if (length - at < 4)
            return false;
        const uint16_t type = StunGet16(data + at);
        const size_t valueLength = StunGet16(data + at + 2);
        // Values are padded to a multiple of four: 5 bytes occupy 8, while 8 stay 8. The readers
        // still get the unpadded length.
        const size_t padded = (valueLength + 3) / 4 * 4;
        const unsigned char* value = data + at + 4;
        // Four bytes are known to remain, so the subtraction cannot wrap. This check keeps the
        // value reads below inside the datagram.
        if (padded > length - at - 4)
            return false;
        switch (type) {
        case kChangeRequest:
            if (valueLength != 4)
                return false;
            message.changeIp = (StunGet32(value) & kChangeIpFlag) != 0;
            message.changePort = (StunGet32(value) & kChangePortFlag) != 0;
            break;
        case kXorMappedAddress:
            if (!ReadAddress(value, valueLength, true, &message.mapped))
                return false;
            break;
        case kOtherAddress:
            if (!ReadAddress(value, valueLength, false, &message.other))
                return false;
            break;
        case kResponseOrigin:
            if (!ReadAddress(value, valueLength, false, &message.origin))
                return false;
            break;
        // Unknown attributes are stepped over rather than refused. When a known one repeats, the
        // last wins.
        default:
            break;
        }
        at += 4 + padded;
    }
    *out = message;
    return true;
}
