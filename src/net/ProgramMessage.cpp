// The program message: encoding into a bit stream and bounded decoding of received packets.
#include "net/ProgramMessage.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "net/Peer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kTextByte = kProgramMessageTextByte;

void PutInt32(unsigned char* out, uint32_t value)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

uint32_t GetInt32(const unsigned char* in)
{
    return (uint32_t{in[0]} << 24) | (uint32_t{in[1]} << 16) | (uint32_t{in[2]} << 8) | uint32_t{in[3]};
}

// Thirty-two bytes as one value of the compiler's vector extension, and as sixteen 16-bit lanes:
// the shifts below become a few SIMD instructions on any target (two SSE2 halves on every x86-64,
// AVX2 where the processor has it).
typedef unsigned char Bytes32 __attribute__((vector_size(32)));
typedef uint16_t Lanes16 __attribute__((vector_size(32)));

// out[i] = (high[i] << shift) | (low[i] >> (8 - shift)) for n bytes, shift 1 to 7: each byte of a
// text moved by a bit takes its bits from two neighbours. A 16-bit lane shifted by under 8 bits
// and masked per byte gives every byte its own bits shifted, whatever the byte order. out must not
// overlap high or low: the last block is done again where it ends at n.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void MergeShifted(unsigned char* out, const unsigned char* high, const unsigned char* low, size_t n, unsigned shift)
{
    const unsigned char highMask = static_cast<unsigned char>(0xFF << shift);
    const unsigned char lowMask = static_cast<unsigned char>(0xFF >> (8 - shift));
    auto block = [&](size_t i) {
        Lanes16 a, b;
        std::memcpy(&a, high + i, sizeof a);
        std::memcpy(&b, low + i, sizeof b);
        const Bytes32 merged = (reinterpret_cast<Bytes32>(a << shift) & highMask) |
                               (reinterpret_cast<Bytes32>(b >> (8 - shift)) & lowMask);
        std::memcpy(out + i, &merged, sizeof merged);
    };
    if (n < sizeof(Bytes32)) {
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<unsigned char>((high[i] << shift) | (low[i] >> (8 - shift)));
        return;
    }
    for (size_t i = 0; i + sizeof(Bytes32) < n; i += sizeof(Bytes32))
        block(i);
    block(n - sizeof(Bytes32));
}

// The fixed fields, the broadcast bit and the length: the first kTextByte wire bytes, and the top
// bit of the next (the length's lowest) as the carry that ShiftText starts with.
void ComposeHeader(unsigned char* out, unsigned& carry, uint32_t length, unsigned char messageId, unsigned char subType,
                   int sender, int addressee, int value, bool broadcast)
{
    out[0] = ID_TIMESTAMP;
    const uint64_t time = NetGetTime();
    PutInt32(out + 1, static_cast<uint32_t>(time >> 32));
    PutInt32(out + 5, static_cast<uint32_t>(time));
    out[9] = ProgramMessageIdToWire(messageId);
    out[10] = subType;
    PutInt32(out + 11, static_cast<uint32_t>(sender));
    PutInt32(out + 15, static_cast<uint32_t>(addressee));
    PutInt32(out + 19, static_cast<uint32_t>(value));
    // From here each byte holds one low bit of the byte before and seven high bits of its own.
    out[23] = static_cast<unsigned char>((broadcast ? 0x80 : 0) | (length >> 25));
    out[24] = static_cast<unsigned char>(length >> 17);
    out[25] = static_cast<unsigned char>(length >> 9);
    out[26] = static_cast<unsigned char>(length >> 1);
    carry = length & 1;
}

// Writes n text bytes shifted down one bit into out, the carry bit on top of the first; carry
// becomes the lowest bit of the last, which belongs on top of the next byte.
void ShiftText(unsigned char* out, const unsigned char* text, size_t n, unsigned& carry)
{
    if (n == 0)
        return;
    out[0] = static_cast<unsigned char>((carry << 7) | (text[0] >> 1));
    MergeShifted(out + 1, text, text + 1, n - 1, 7);
    carry = text[n - 1] & 1;
}

// Lays the whole message out as wire bytes into out, kTextByte + length zeroed bytes, and returns
// the one bit that spills into the byte after them (the lowest bit of the last text byte).
unsigned ComposeWireBytes(unsigned char* out, const unsigned char* text, uint32_t length, unsigned char messageId,
                          unsigned char subType, int sender, int addressee, int value, bool broadcast)
{
    unsigned carry = 0;
    ComposeHeader(out, carry, length, messageId, subType, sender, addressee, value, broadcast);
    if (length == 0)
        return 0;
    if (text == nullptr) {
        out[kTextByte] = static_cast<unsigned char>(carry << 7);
        return 0;
    }
    ShiftText(out + kTextByte, text, length, carry);
    return carry;
}

void DropMessage(const Packet* packet, const char* reason)
{
    char line[160];
    const std::string from = packet != nullptr ? packet->systemAddress.ToString() : std::string("?");
    std::snprintf(line, sizeof line, "Dropped a program message from %s: %s.", from.c_str(), reason);
    DebugLog(line);
}

// The shared decoder; time is read into timeOut when it is not null.
uint32_t Decode(const Packet* packet, uint64_t* timeOut, std::string& text, uint32_t& length, unsigned char& subType,
                int& sender, int& addressee, int& value, bool& broadcast)
{
    if (packet == nullptr)
        return 0;
    const unsigned char* in = packet->data.data();
    const size_t size = packet->data.size();
    if (size == 0 || in[0] != ID_TIMESTAMP) {
        DropMessage(packet, "it has no time-stamp marker");
        return 0;
    }
    if (size < kTextByte + 1) {
        DropMessage(packet, "it ends inside its fixed fields");
        return 0;
    }
    ProgramMessageHead head;
    if (!ReadProgramMessageHead(in, size, head)) {
        DropMessage(packet, "its text length is 0");
        return 0;
    }
    const uint32_t textLength = head.textLength;
    // The text's last bit lies in byte kTextByte + textLength.
    if (textLength > size - kTextByte - 1) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "its text length %u runs past the end of its %zu bytes", textLength, size);
        DropMessage(packet, reason);
        return 0;
    }

    if (timeOut != nullptr)
        *timeOut = head.time;
    subType = head.subType;
    sender = head.sender;
    addressee = head.addressee;
    value = head.value;
    broadcast = head.broadcast;

    const size_t start = text.size();
    const unsigned char* source = in + kTextByte;
    const bool terminated = ((source[textLength - 1] << 1 | source[textLength] >> 7) & 0xFF) == 0;
    const uint32_t appended = terminated ? textLength : textLength + 1;
    text.resize(start + appended);
    char* out = text.data() + start;
    MergeShifted(reinterpret_cast<unsigned char*>(out), source, source + 1, textLength, 1);
    if (!terminated)
        out[textLength] = '\0';
    length = appended;
    return appended;
}

}  // namespace

bool ReadProgramMessageHead(const unsigned char* in, size_t n, ProgramMessageHead& head)
{
    if (n < kTextByte + 1 || in[0] != ID_TIMESTAMP)
        return false;
    const uint64_t bits = (uint64_t{in[23]} << 32) | GetInt32(in + 24);
    head.textLength = static_cast<uint32_t>(bits >> 7);
    if (head.textLength == 0)
        return false;
    head.time = (uint64_t{GetInt32(in + 1)} << 32) | GetInt32(in + 5);
    head.messageId = ProgramMessageIdFromWire(in[9]);
    head.subType = in[10];
    head.sender = static_cast<int>(GetInt32(in + 11));
    head.addressee = static_cast<int>(GetInt32(in + 15));
    head.value = static_cast<int>(GetInt32(in + 19));
    head.broadcast = (in[23] & 0x80) != 0;
    return true;
}

size_t ProgramMessageStreamDecoder::Take(const unsigned char* in, size_t n, unsigned char* out)
{
    // The fixed fields and the byte whose top bit ends the length.
    while (n > 0 && mAt <= kTextByte) {
        mFixed[mAt++] = *in++;
        --n;
        if (mAt == kTextByte + 1) {
            mHasHead = ReadProgramMessageHead(mFixed, sizeof mFixed, mHead);
            mPrevious = mFixed[kTextByte];
        }
    }
    if (!mHasHead || n == 0)
        return 0;
    // Each text byte is the low seven bits of one wire byte and the top bit of the next.
    const size_t count = std::min<size_t>(n, mHead.textLength - mWritten);
    if (count == 0) {
        mAt += n;
        return 0;
    }
    out[0] = static_cast<unsigned char>((mPrevious << 1) | (in[0] >> 7));
    MergeShifted(out + 1, in, in + 1, count - 1, 1);
    mPrevious = in[n - 1];
    mWritten += static_cast<uint32_t>(count);
    mAt += n;
    return count;
}

unsigned char ProgramMessageIdToWire(unsigned char id)
{
    if (id < ID_NETWORK_CLIENT_LIST)
        return id;
    return static_cast<unsigned char>(id - ID_NETWORK_CLIENT_LIST + FirstProgramMessageId());
}

unsigned char ProgramMessageIdFromWire(unsigned char byte)
{
    if (byte < FirstProgramMessageId())
        return byte;
    return static_cast<unsigned char>(byte - FirstProgramMessageId() + ID_NETWORK_CLIENT_LIST);
}

bool IsOtherProgramMessage(const Packet* packet, unsigned char id)
{
    if (packet == nullptr || packet->data.size() <= 9 || packet->data[0] != ID_TIMESTAMP || id < ID_NETWORK_CLIENT_LIST)
        return false;
    return packet->data[9] == id - ID_NETWORK_CLIENT_LIST + OtherProgramFirstMessageId();
}

std::string OtherProgramLine(const char* subject)
{
    return std::string(subject != nullptr ? subject : "") + OtherProgramName() +
           ", which cannot play with this program.";
}

void EncodeProgramMessage(BitStream& stream, const char* text, uint32_t length, unsigned char messageId,
                          unsigned char subType, int sender, int addressee, int value, bool broadcast)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const size_t wireLength = kTextByte + size_t{length};
    unsigned lastBit = 0;
    if (stream.GetNumberOfBitsUsed() % 8 == 0) {
        // Laid out in place, with room for the byte of the last bit.
        stream.ReserveBytes(wireLength + 1);
        lastBit = ComposeWireBytes(stream.AppendBytes(wireLength), bytes, length, messageId, subType, sender, addressee,
                                   value, broadcast);
    } else {
        // A stream that does not end on a byte boundary takes the bytes bit by bit. Reused between
        // messages: the network layer runs on one thread, but keep each thread its own.
        thread_local std::vector<unsigned char> wire;
        wire.assign(wireLength, 0);
        lastBit = ComposeWireBytes(wire.data(), bytes, length, messageId, subType, sender, addressee, value, broadcast);
        for (unsigned char byte : wire)
            stream.WriteBits(byte, 8);
    }
    stream.WriteBits(lastBit, 1);
}

ProgramMessageStreamEncoder::ProgramMessageStreamEncoder(uint32_t length, unsigned char messageId,
                                                         unsigned char subType, int sender, int addressee, int value,
                                                         bool broadcast, TextSource text)
    : mLength(length), mText(std::move(text))
{
    ComposeHeader(mHeader, mCarry, length, messageId, subType, sender, addressee, value, broadcast);
}

void ProgramMessageStreamEncoder::Next(unsigned char* out, size_t n)
{
    const size_t textEnd = kTextByte + size_t{mLength};
    while (n > 0) {
        size_t step = 0;
        if (mAt < kTextByte) {
            step = std::min(n, kTextByte - mAt);
            std::memcpy(out, mHeader + mAt, step);
        } else if (mAt < textEnd) {
            step = std::min({n, textEnd - mAt, sizeof mScratch});
            mText(mScratch, step);
            ShiftText(out, mScratch, step, mCarry);
        } else {
            // The last text byte's lowest bit, then nothing: a caller that asks past the end gets zeros.
            step = n;
            std::memset(out, 0, step);
            if (mAt == textEnd)
                out[0] = static_cast<unsigned char>(mCarry << 7);
        }
        out += step;
        n -= step;
        mAt += step;
    }
}

uint32_t EncodeProgramMessageString(BitStream& stream, const std::string& text, unsigned char messageId,
                                    unsigned char subType, int sender, int addressee, int value, bool broadcast)
{
    const uint32_t length = static_cast<uint32_t>(text.size()) + 1;
    EncodeProgramMessage(stream, text.c_str(), length, messageId, subType, sender, addressee, value, broadcast);
    return length;
}

uint32_t DecodeProgramMessage(const Packet* packet, std::string& text, uint32_t& length, unsigned char& subType,
                              int& sender, int& addressee, int& value, bool& broadcast)
{
    return Decode(packet, nullptr, text, length, subType, sender, addressee, value, broadcast);
}

bool DecodeProgramMessageText(const Packet* packet, std::string& text)
{
    text.clear();
    uint32_t length = 0;
    unsigned char subType = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;
    if (DecodeProgramMessage(packet, text, length, subType, sender, addressee, value, broadcast) == 0)
        return false;
    text.pop_back();  // the NUL DecodeProgramMessage always ends the text with
    return true;
}

uint32_t DecodeProgramMessageWithTime(const Packet* packet, uint64_t& time, std::string& text, uint32_t& length,
                                      unsigned char& subType, int& sender, int& addressee, int& value, bool& broadcast)
{
    return Decode(packet, &time, text, length, subType, sender, addressee, value, broadcast);
}
