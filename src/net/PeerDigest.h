// SHA-256, with which a client proves that it knows the host's password without sending it, and
// CRC-32C, with which a peer sums every datagram.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using PeerDigest = std::array<unsigned char, 32>;

// The SHA-256 digest of length bytes at data.
PeerDigest PeerSha256(const unsigned char* data, size_t length);

// The CRC-32C (Castagnoli) of length bytes at data, going on from crc, the sum of the bytes before
// them (0 to begin); with the processor's CRC instruction where it has one.
uint32_t PeerCrc32c(uint32_t crc, const unsigned char* data, size_t length);
// The same a byte at a time from a table, on any processor.
uint32_t PeerCrc32cByTable(uint32_t crc, const unsigned char* data, size_t length);
