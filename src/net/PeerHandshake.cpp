// Writing and strict reading of the peer layer's own packets.
#include "net/PeerHandshake.h"

#include "core/Edition.h"
#include "net/BitStream.h"
#include "net/PeerPacket.h"

#include <algorithm>

namespace {

// The exact packet sizes: 9 bytes for a challenge, 47 for a hello and 15 for an accept. OpenPacket
// refuses any other length, so a field added to a writer needs the same change here and in the
// matching reader.
constexpr size_t kChallengeLength = 1 + 8;
constexpr size_t kHelloLength = 1 + 8 + 4 + 2 + 32;
constexpr size_t kAcceptLength = 1 + 8 + 4 + 2;

std::vector<unsigned char> StreamBytes(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// The address goes out as it lies in memory (network order) so that no byte order is applied twice.
void WriteAddress(BitStream& stream, const SystemAddress& address)
{
    stream.WriteBytes(reinterpret_cast<const unsigned char*>(&address.ip), 4);
    stream.Write(address.port);
}

void ReadAddress(BitStream& stream, SystemAddress* address)
{
    stream.ReadBytes(reinterpret_cast<unsigned char*>(&address->ip), 4);
    stream.Read(address->port);
}

// A stream over a packet of exactly the expected identifier and length, past its identifier.
bool OpenPacket(const unsigned char* data, size_t length, unsigned char id, size_t expected, BitStream* stream)
{
    // The length is tested before data[0] is read; each expected length is at least 9, so that
    // byte exists.
    if (data == nullptr || length != expected || data[0] != id)
        return false;
    *stream = BitStream(data + 1, length - 1);
    return true;
}

}  // namespace

PeerDigest PeerMakeProof(uint64_t nonce, std::string_view password)
{
    std::vector<unsigned char> bytes;
    bytes.reserve(8 + password.size());
    // Shifting fixes the byte order whatever the processor's own: nonce 0x0102030405060708 gives
    // 01, 02 and so on to 08. Both sides must hash identical bytes for their proofs to match.
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>(nonce >> shift));
    bytes.insert(bytes.end(), password.begin(), password.end());
    return PeerSha256(bytes.data(), bytes.size());
}

std::vector<unsigned char> PeerWriteChallenge(const PeerChallenge& challenge)
{
    BitStream stream;
    stream.Write<unsigned char>(kPeerChallengeId);
    stream.Write(challenge.nonce);
    return StreamBytes(stream);
}

std::vector<unsigned char> PeerWriteHello(const PeerHello& hello)
{
    BitStream stream;
    stream.Write<unsigned char>(kPeerHelloId);
    stream.Write(hello.guid.g);
    WriteAddress(stream, hello.hostAddress);
    stream.WriteBytes(hello.proof.data(), hello.proof.size());
    return StreamBytes(stream);
}

std::vector<unsigned char> PeerWriteAccept(const PeerAccept& accept)
{
    BitStream stream;
    stream.Write<unsigned char>(kPeerAcceptId);
    stream.Write(accept.guid.g);
    WriteAddress(stream, accept.seenAddress);
    return StreamBytes(stream);
}

std::vector<unsigned char> PeerWriteGoodbye()
{
    return {kPeerGoodbyeId};
}

bool PeerReadChallenge(const unsigned char* data, size_t length, PeerChallenge* out)
{
    BitStream stream;
    if (!OpenPacket(data, length, kPeerChallengeId, kChallengeLength, &stream))
        return false;
    stream.Read(out->nonce);
    return true;
}

bool PeerReadHello(const unsigned char* data, size_t length, PeerHello* out)
{
    BitStream stream;
    if (!OpenPacket(data, length, kPeerHelloId, kHelloLength, &stream))
        return false;
    // Read into a local first, because the GUID can still be refused after the fields are read and
    // out must then stay as it was.
    PeerHello hello;
    stream.Read(hello.guid.g);
    ReadAddress(stream, &hello.hostAddress);
    stream.ReadBytes(hello.proof.data(), hello.proof.size());
    if (hello.guid.IsUnassigned())
        return false;
    *out = hello;
    return true;
}

bool PeerReadAccept(const unsigned char* data, size_t length, PeerAccept* out)
{
    BitStream stream;
    if (!OpenPacket(data, length, kPeerAcceptId, kAcceptLength, &stream))
        return false;
    PeerAccept accept;
    stream.Read(accept.guid.g);
    ReadAddress(stream, &accept.seenAddress);
    if (accept.guid.IsUnassigned())
        return false;
    *out = accept;
    return true;
}

bool PeerIsGoodbye(const unsigned char* data, size_t length)
{
    return data != nullptr && length == 1 && data[0] == kPeerGoodbyeId;
}

bool PeerIsProgramPacket(const unsigned char* data, size_t length)
{
    if (data == nullptr || length == 0)
        return false;
    // The marker, 27, lies below the program's identifiers, so it needs its own branch before the
    // general comparison. Byte 0 is the marker, bytes 1 to 8 the time and byte 9 the identifier,
    // hence at least 10 bytes.
    if (data[0] == ID_TIMESTAMP)
        return length >= 10 && data[9] >= FirstProgramMessageId();
    return data[0] >= FirstProgramMessageId();
}

void PeerAppendToBundle(std::vector<unsigned char>& bundle, const unsigned char* data, size_t length)
{
    if (bundle.empty())
        bundle.push_back(kPeerBundleId);
    // A length of 300 (0x012C) goes out as 01, 2C. Only 16 bits are written, so the caller must
    // keep length within kPeerBundlePartMax.
    bundle.push_back(static_cast<unsigned char>(length >> 8));
    bundle.push_back(static_cast<unsigned char>(length));
    bundle.insert(bundle.end(), data, data + length);
}

PeerBundleCheck PeerCheckBundle(const unsigned char* data, size_t length)
{
    // Three bytes are the identifier and one part's length field, so a bundle without parts is
    // refused.
    if (data == nullptr || length < 3 || data[0] != kPeerBundleId)
        return PeerBundleCheck::kMalformed;
    size_t parts = 0;
    for (size_t at = 1; at < length;) {
        // Counted before the part is looked at: a 65th part ends the check with its length still
        // unread.
        if (++parts > kPeerBundleMaxParts)
            return PeerBundleCheck::kTooManyParts;
        if (length - at < 2)
            return PeerBundleCheck::kMalformed;
        const size_t size = (size_t{data[at]} << 8) | data[at + 1];
        at += 2;
        // Comparing with the bytes left, rather than adding size to at, cannot overflow. It also
        // comes first, so PeerIsProgramPacket sees only bytes inside the bundle; that call refuses
        // a part of length 0.
        if (size > length - at || !PeerIsProgramPacket(data + at, size))
            return PeerBundleCheck::kMalformed;
        at += size;
    }
    // No part may pass the end, so the loop ends with at equal to length.
    return PeerBundleCheck::kWhole;
}

PeerBundlePart PeerNextBundlePart(const unsigned char* data, size_t* at)
{
    // Nothing is bounds-checked here, so the caller stops once *at reaches the bundle's length.
    // With *at 1 and length bytes 00 05, the part has offset 3 and length 5, and *at becomes 8.
    const PeerBundlePart part{*at + 2, (size_t{data[*at]} << 8) | data[*at + 1]};
    *at = part.offset + part.length;
    return part;
}
