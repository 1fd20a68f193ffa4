// SHA-256 over one buffer held in memory, and CRC-32C.
#include "net/PeerDigest.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace {

// Computes two independent checksums over a buffer in memory. For SHA-256, CompressBlock folds one
// 64-byte block after another into a running state, first straight from the input and then from a
// padded copy of its tail. For CRC-32C, PeerCrc32c takes the SSE4.2 instruction where the
// processor has it and a lookup table elsewhere, with the same result. Both CRC routes invert the
// value on entry and on exit, so the result for one piece can be passed in as crc to continue with
// the next.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// count must be 1 to 31: with 0 the left shift would be by 32, which is undefined.
uint32_t RotateRight(uint32_t value, int count)
{
    return (value >> count) | (value << (32 - count));
}

// Reads exactly 64 bytes at block and updates state in place, so blocks must be passed in message
// order.
void CompressBlock(uint32_t state[8], const unsigned char* block)
{
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = uint32_t(block[i * 4]) << 24 | uint32_t(block[i * 4 + 1]) << 16 | uint32_t(block[i * 4 + 2]) << 8 |
               uint32_t(block[i * 4 + 3]);
    // Each word draws on words up to 16 places back, so the schedule has to be filled upwards.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25)) + ((e & f) ^ (~e & g)) +
                            kRoundConstants[i] + w[i];
        const uint32_t t2 =
            (RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        // The variables move down one place from h to a; in another order a value would be
        // overwritten before it is copied.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // Adding to the old state, rather than replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

}  // namespace

PeerDigest PeerSha256(const unsigned char* data, size_t length)
{
    uint32_t state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    // For 150 bytes whole is 128, and the last 22 go to the tail.
    size_t whole = length - length % 64;
    for (size_t offset = 0; offset < whole; offset += 64)
        CompressBlock(state, data + offset);

    // The tail, the 0x80 marker, zero padding and the bit length fill one or two last blocks.
    std::vector<unsigned char> tail(data + whole, data + length);
    tail.push_back(0x80);
    // Stopping at 56 leaves 8 bytes for the length. A 55-byte tail fits one block with its marker;
    // a 56-byte one is padded to 120 and takes two.
    while (tail.size() % 64 != 56)
        tail.push_back(0);
    const uint64_t bitLength = uint64_t(length) * 8;
    // Most significant byte first, as SHA-256 requires.
    for (int shift = 56; shift >= 0; shift -= 8)
        tail.push_back(static_cast<unsigned char>(bitLength >> shift));
    for (size_t offset = 0; offset < tail.size(); offset += 64)
        CompressBlock(state, tail.data() + offset);

    PeerDigest digest{};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<unsigned char>(state[i] >> (24 - j * 8));
    return digest;
}

namespace {

// The reflected polynomial of CRC-32C.
constexpr uint32_t kCastagnoli = 0x82F63B78;

// Entry n is what byte n leaves after eight single-bit steps, so the table loop can take a whole
// byte per lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? kCastagnoli : 0);
        table[byte] = crc;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

#if defined(__x86_64__)
// The attribute allows SSE4.2 in this function alone, so call it only after HasCrcInstruction has
// returned true.
__attribute__((target("sse4.2"))) uint32_t Crc32cByInstruction(uint32_t crc, const unsigned char* data, size_t length)
{
    // The inversion happens in 32 bits before widening, so the upper half starts as zero.
    uint64_t wide = ~crc;
    for (; length >= 8; data += 8, length -= 8) {
        uint64_t word = 0;
        // memcpy because data may not be aligned for a 64-bit read.
        std::memcpy(&word, data, sizeof word);
        wide = _mm_crc32_u64(wide, word);
    }
    auto narrow = static_cast<uint32_t>(wide);
    // Takes the up to 7 bytes left over from the 8-byte steps.
    for (; length > 0; ++data, --length)
        narrow = _mm_crc32_u8(narrow, *data);
    return ~narrow;
}

bool HasCrcInstruction()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.2") != 0;
}
#endif

}  // namespace

uint32_t PeerCrc32cByTable(uint32_t crc, const unsigned char* data, size_t length)
{
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = (crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFF];
    return ~crc;
}

uint32_t PeerCrc32c(uint32_t crc, const unsigned char* data, size_t length)
{
#if defined(__x86_64__)
    // Static, so the processor is asked only on the first call.
    static const bool instruction = HasCrcInstruction();
    if (instruction)
        return Crc32cByInstruction(crc, data, length);
#endif
    return PeerCrc32cByTable(crc, data, length);
}
