// Round trips of a message family's codec as a table of cases: each payload encodes to the bytes
// peers rely on, decodes back to itself, and a payload cut short is refused.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

struct CodecCase
{
    const char* what;
    // The payload encoded, and the bytes it must be on the wire.
    std::string wire;
    std::string bytes;
    // Decodes a text: the reason it is refused (null when taken), and whether it gave back the
    // case's payload.
    std::function<const char*(const std::string&, bool&)> decode;
    // How many complete lines a cut payload must keep to be taken (the rest is read as far as it
    // goes); every line when 0.
    size_t linesKept = 0;
};

// A case of payload under the kind's encode and decode.
template <typename Payload>
CodecCase MakeCodecCase(const char* what, const Payload& payload, const std::string& bytes,
                        std::string (*encode)(const Payload&), const char* (*decode)(const std::string&, Payload&),
                        size_t linesKept = 0)
{
    return {what, encode(payload), bytes,
            [payload, decode](const std::string& text, bool& same) {
                Payload decoded;
                const char* reason = decode(text, decoded);
                same = decoded == payload;
                return reason;
            },
            linesKept};
}

// The payload's bytes, and the payload they decode to. A payload without line ends has no cut
// form: a shorter text is another payload.
inline void ExpectSameBothWays(const CodecCase& c)
{
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.wire, c.bytes);
    bool same = false;
    const char* reason = c.decode(c.wire, same);
    EXPECT_EQ(reason, nullptr) << reason;
    EXPECT_TRUE(same);
}

inline void ExpectRoundTrip(const CodecCase& c)
{
    ExpectSameBothWays(c);
    SCOPED_TRACE(c.what);
    bool same = false;
    const size_t lines = static_cast<size_t>(std::count(c.wire.begin(), c.wire.end(), '\n'));
    const size_t kept = c.linesKept == 0 ? lines : c.linesKept;
    for (size_t n = 0; n < c.wire.size(); ++n) {
        const std::string cut = c.wire.substr(0, n);
        const bool refused = c.decode(cut, same) != nullptr;
        EXPECT_EQ(refused, static_cast<size_t>(std::count(cut.begin(), cut.end(), '\n')) < kept)
            << "cut after " << n << " bytes";
    }
}
