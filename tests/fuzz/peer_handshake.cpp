// Fuzzes the peer layer's handshake readers, its program-packet check, the address and GUID texts
// and bit-stream reads on arbitrary bytes.
#include "net/BitStream.h"
#include "net/PeerAddress.h"
#include "net/PeerHandshake.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A packet that reads must write back to the very same bytes.
void CheckSame(const std::vector<unsigned char>& written, const uint8_t* data, size_t size)
{
    if (written.size() != size || !std::equal(written.begin(), written.end(), data))
        __builtin_trap();
}

// Reads a program message the way the receivers do, trusting nothing.
void ReadProgramMessage(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    stream.IgnoreBits(80);
    uint8_t subType = 0;
    int32_t sender = 0, addressee = 0, value = 0;
    bool broadcast = false;
    uint32_t length = 0;
    stream.Read(subType);
    stream.Read(sender);
    stream.Read(addressee);
    stream.Read(value);
    if (stream.GetNumberOfUnreadBits() > 0)
        stream.Read(broadcast);
    stream.Read(length);
    std::string text;
    unsigned char byte = 0;
    for (uint32_t i = 0; i < length && stream.ReadBytes(&byte, 1); ++i)
        text += static_cast<char>(byte);
    if (text.size() > size)
        __builtin_trap();
}

// Reads of widths taken from the bytes themselves, some wider than any read may be.
void ReadWidths(const uint8_t* data, size_t size)
{
    BitStream stream(data, size);
    for (size_t i = 0; i < size; ++i) {
        uint64_t value = 0;
        const unsigned width = data[i] % 70;
        const size_t before = stream.GetNumberOfUnreadBits();
        if (!stream.ReadBits(width, &value)) {
            if (stream.GetNumberOfUnreadBits() != before || (width <= 64 && width <= before))
                __builtin_trap();
            if (!stream.IgnoreBits(1))
                break;
        } else if (width < 64 && (value >> width) != 0) {
            __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PeerChallenge challenge;
    if (PeerReadChallenge(data, size, &challenge))
        CheckSame(PeerWriteChallenge(challenge), data, size);
    PeerHello hello;
    if (PeerReadHello(data, size, &hello))
        CheckSame(PeerWriteHello(hello), data, size);
    PeerAccept accept;
    if (PeerReadAccept(data, size, &accept))
        CheckSame(PeerWriteAccept(accept), data, size);
    PeerIsGoodbye(data, size);
    PeerIsProgramPacket(data, size);

    ReadProgramMessage(data, size);
    ReadWidths(data, size);

    const std::string text(reinterpret_cast<const char*>(data), size);
    SystemAddress address;
    if (address.FromString(text.c_str()) && !SystemAddress{}.FromString(address.ToString().c_str()))
        __builtin_trap();
    NetGuid guid, again;
    if (guid.FromString(text.c_str()) && (!again.FromString(guid.ToString().c_str()) || !(again == guid)))
        __builtin_trap();
    return 0;
}
