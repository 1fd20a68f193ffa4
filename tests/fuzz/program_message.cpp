// Fuzz target: the program message decoder on arbitrary packets, and the encoder's round trip.
#include "FuzzCheck.h"
#include "net/ProgramMessage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Fields
{
    uint32_t result = 0;
    std::string text;
    uint32_t length = 0;
    unsigned char subType = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;

    bool operator==(const Fields&) const = default;
};

Fields Decode(const Packet& packet)
{
    Fields fields;
    fields.text = "pre";
    fields.result = DecodeProgramMessage(&packet, fields.text, fields.length, fields.subType, fields.sender,
                                         fields.addressee, fields.value, fields.broadcast);
    return fields;
}

}  // namespace

// Dropped messages write a debug line each; send them nowhere.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    symlink("/dev/null", "000Debug.txt");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Packet packet;
    packet.data.assign(data, data + size);

    const Fields fields = Decode(packet);
    if (fields.result == 0) {
        Check(fields == Fields{0, "pre"});
        return 0;
    }
    // The text is bounded by the packet and always terminated.
    Check(fields.result == fields.length);
    Check(fields.text.size() == 3 + fields.result);
    Check(fields.text.back() == '\0');
    Check(fields.result <= size);

    Fields withTime;
    uint64_t time = 0;
    withTime.text = "pre";
    withTime.result =
        DecodeProgramMessageWithTime(&packet, time, withTime.text, withTime.length, withTime.subType, withTime.sender,
                                     withTime.addressee, withTime.value, withTime.broadcast);
    Check(withTime == fields);
    uint64_t expected = 0;
    for (int i = 1; i <= 8; ++i)
        expected = expected << 8 | data[i];
    Check(time == expected);

    // Taken in pieces as they arrive, the wire gives the same text, and never more than its length.
    ProgramMessageStreamDecoder decoder;
    std::string streamed;
    std::vector<unsigned char> out(size);
    for (size_t at = 0, piece = 1; at < size; at += piece, piece = 1 + data[at % size] % 97) {
        const size_t n = std::min(piece, size - at);
        const size_t wrote = decoder.Take(data + at, n, out.data());
        Check(wrote <= n);
        streamed.append(reinterpret_cast<const char*>(out.data()), wrote);
    }
    Check(decoder.HasHead() && decoder.WireBytesTaken() == size);
    const uint32_t textLength = decoder.Head().textLength;
    Check(streamed.size() == std::min<size_t>(textLength, size - 28));
    Check(streamed == fields.text.substr(3, streamed.size()));

    // Encoding what was read gives a message that reads back the same.
    BitStream stream;
    EncodeProgramMessage(stream, fields.text.data() + 3, fields.result, data[9], fields.subType, fields.sender,
                         fields.addressee, fields.value, fields.broadcast);
    Packet again;
    again.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    Check(again.data.size() == 28 + fields.result);
    Check(again.data[9] == data[9]);
    Check(Decode(again) == fields);
    return 0;
}
