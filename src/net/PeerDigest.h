// SHA-256, with which a client proves that it knows the host's password without sending it.
#pragma once

#include <array>
#include <cstddef>

using PeerDigest = std::array<unsigned char, 32>;

// The SHA-256 digest of length bytes at data.
PeerDigest PeerSha256(const unsigned char* data, size_t length);
