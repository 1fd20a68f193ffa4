/*
 * Pins down the bit layout of program messages and checks that the whole-message and piecewise
 * encoders and decoders agree on it. A message is a marker byte, eight time bytes, the id, the
 * subtype and three 32-bit numbers, then one broadcast bit, a 32-bit length and the text. That
 * single bit leaves the length and text one bit off the byte grid, which is why so many sizes are
 * tried around block limits. Encode and DecodeBytes carry the common path from text to bytes to a
 * Decoded. The edition set through SetEdition is shared state that decides which id number goes on
 * the wire, so it must be set before encoding or asking.
 */
#include "net/ProgramMessage.h"
#include "core/Edition.h"
#include "net/ConnectionBase.h"

#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The last byte is usually partly filled, and the byte count rounds up to include it.
std::vector<unsigned char> BytesOf(const BitStream& stream)
{
    return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
}

// Each call stamps the current time into bytes 1 to 8, so two encodings of the same text may
// differ there.
std::vector<unsigned char> Encode(const std::string& text, unsigned char id, unsigned char subType, int sender,
                                  int addressee, int value, bool broadcast)
{
    BitStream stream;
    EncodeProgramMessageString(stream, text, id, subType, sender, addressee, value, broadcast);
    return BytesOf(stream);
}

// What the decoder handed back.
struct Decoded
{
    // The text's length including its NUL, or 0 when the message was dropped.
    uint32_t result = 0;
    std::string text;
    uint32_t length = 0;
    unsigned char subType = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;
    uint64_t time = 0;
};

// Starts from an empty Decoded. The decoder appends to the text it is given, so here text holds
// the message and nothing else.
Decoded DecodeBytes(const std::vector<unsigned char>& bytes)
{
    Decoded out;
    Packet packet = MakePacket(bytes);
    out.result = DecodeProgramMessageWithTime(&packet, out.time, out.text, out.length, out.subType, out.sender,
                                              out.addressee, out.value, out.broadcast);
    return out;
}

// Reads bytes 1 to 8 with the highest byte first, so 00 00 00 00 00 00 01 02 gives 258. Byte 0 is
// the marker.
uint64_t TimeBytes(const std::vector<unsigned char>& bytes)
{
    uint64_t time = 0;
    for (int i = 1; i <= 8; ++i)
        time = time << 8 | bytes[i];
    return time;
}

TEST(ProgramMessageTest, IdsStartAtTheFirstProgramIdentifier)
{
    EXPECT_EQ(ID_NETWORK_CLIENT_LIST, 130);
    EXPECT_EQ(ID_NETWORK_JOIN_DENIED, 131);
    EXPECT_EQ(ID_NETWORK_CLIENT_DEPARTURE, 136);
    EXPECT_EQ(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT, 145);
    EXPECT_EQ(ID_SERVER_PROXY_TEST_TO_SERVER, 152);
    EXPECT_EQ(ID_JOIN_REQUEST, 180);
    EXPECT_EQ(ID_PROXY_GENERIC_RELAY, 185);
    EXPECT_EQ(ID_GENERIC, 190);
    EXPECT_EQ(ID_PROXY_NETWORK_CLIENT_DATA, 199);
}

TEST(ProgramMessageTest, EncodesTheWireLayoutByteForByte)
{
    // The addressee of -1 appears as four FF bytes, while sender 3 shows that the high byte goes
    // first.
    const std::vector<unsigned char> bytes = Encode("abc", ID_GENERIC, 29, 3, -1, 0, true);
    const std::vector<unsigned char> header = {190,  29,   0x00, 0x00, 0x00, 0x03, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00};
    // The broadcast bit, the 32 bits of length 4, then "a", "b", "c" and NUL, each straddling two bytes.
    const std::vector<unsigned char> tail = {0x80, 0x00, 0x00, 0x02, 0x30, 0xB1, 0x31, 0x80, 0x00};
    // 23 whole bytes, then 1 + 32 + 4 * 8 = 65 bits, which need 9 more bytes: 32 in all.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(bytes[0], 27);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 9, bytes.begin() + 23), header);
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 23, bytes.end()), tail);
}

TEST(ProgramMessageTest, AStreamedMessageIsTheWholeEncodingByteForByte)
{
    // Lengths about the 8-byte blocks of the shift and the encoder's own scratch size, taken in
    // pieces that split the header, the blocks and the scratch unevenly.
    for (size_t length : {1u, 2u, 7u, 8u, 9u, 17u, 16384u, 16385u, 70001u}) {
        // length counts the closing NUL, so the text itself is one character shorter; a length of
        // 1 means empty text.
        std::string text(length - 1, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>((i * 2654435761u) >> 13);
        const std::vector<unsigned char> whole = Encode(text, ID_GENERIC, 51, 3, -7, 0, true);
        for (size_t piece : {1u, 5u, 26u, 4096u, 100000u}) {
            size_t given = 0;
            // The encoder is told the length up front and fetches the text through the callback as
            // it goes. given keeps the position between calls, so each call must deliver the next
            // n bytes.
            ProgramMessageStreamEncoder encoder(static_cast<uint32_t>(length), ID_GENERIC, 51, 3, -7, 0, true,
                                                [&](unsigned char* out, size_t n) {
                                                    // text's own NUL ends it
                                                    std::memcpy(out, text.c_str() + given, n);
                                                    given += n;
                                                });
            // The size is known before any text has been fetched.
            ASSERT_EQ(encoder.WireLength(), whole.size()) << length;
            std::vector<unsigned char> streamed(whole.size());
            // Calls to Next continue where the last one stopped, and the final piece may be short:
            // 16385 bytes of text make 16413 on the wire, so pieces of 4096 end with one of 29.
            for (size_t at = 0; at < streamed.size(); at += piece)
                encoder.Next(streamed.data() + at, std::min(piece, streamed.size() - at));
            // The callback was asked for each byte once, the NUL included.
            EXPECT_EQ(given, length);
            // The time bytes are the clock's at each encoding.
            std::copy(whole.begin() + 1, whole.begin() + 9, streamed.begin() + 1);
            EXPECT_EQ(streamed, whole) << "length " << length << ", pieces of " << piece;
        }
    }
}

TEST(ProgramMessageTest, AMessageTakenInPiecesGivesTheTextAndFieldsOfTheWhole)
{
    for (size_t length : {1u, 2u, 8u, 9u, 17u, 70001u}) {
        std::string text(length - 1, '\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>((i * 2654435761u) >> 13);
        const std::vector<unsigned char> whole = Encode(text, ID_GENERIC, 51, 3, -7, 9, true);
        // The length's last bit is the top bit of byte 27, counted from 0. Pieces of 27 stop just
        // before that byte and pieces of 28 just after it, so the head is completed on either side
        // of a cut.
        for (size_t piece : {1u, 5u, 27u, 28u, 4096u, 100000u}) {
            ProgramMessageStreamDecoder decoder;
            std::string streamed;
            // A buffer as large as the piece is enough, since the fixed fields go in before any
            // text comes out.
            std::vector<unsigned char> out(piece);
            for (size_t at = 0; at < whole.size(); at += piece) {
                const size_t n = std::min(piece, whole.size() - at);
                // Take fills out and returns how many text bytes it wrote, which may be 0 while
                // the head is still arriving. It runs before append reads the buffer.
                streamed.append(reinterpret_cast<const char*>(out.data()),
                                decoder.Take(whole.data() + at, n, out.data()));
            }
            ASSERT_TRUE(decoder.HasHead());
            EXPECT_EQ(streamed, text + '\0') << "length " << length << ", pieces of " << piece;
            const ProgramMessageHead& head = decoder.Head();
            EXPECT_EQ(head.messageId, ID_GENERIC);
            EXPECT_EQ(head.subType, 51);
            EXPECT_EQ(head.sender, 3);
            EXPECT_EQ(head.addressee, -7);
            EXPECT_EQ(head.value, 9);
            EXPECT_TRUE(head.broadcast);
            // textLength counts the NUL, just as the encoder's length does.
            EXPECT_EQ(head.textLength, length);
        }
    }
}

TEST(ProgramMessageTest, RoundTripsEveryFieldAndGivesTheTimeBytes)
{
    const std::vector<unsigned char> bytes = Encode("abc", ID_GENERIC, 29, 3, -1, -1, true);
    Decoded decoded;
    // Text already present shows that decoding appends: the result is "xabc" plus NUL, while
    // result and length count only the 4 bytes of the message.
    decoded.text = "x";
    Packet packet = MakePacket(bytes);
    decoded.result = DecodeProgramMessageWithTime(&packet, decoded.time, decoded.text, decoded.length, decoded.subType,
                                                  decoded.sender, decoded.addressee, decoded.value, decoded.broadcast);
    EXPECT_EQ(decoded.result, 4u);
    EXPECT_EQ(decoded.length, 4u);
    EXPECT_EQ(decoded.text, std::string("xabc\0", 5));
    EXPECT_EQ(decoded.subType, 29);
    EXPECT_EQ(decoded.sender, 3);
    EXPECT_EQ(decoded.addressee, -1);
    EXPECT_EQ(decoded.value, -1);
    EXPECT_TRUE(decoded.broadcast);
    EXPECT_EQ(decoded.time, TimeBytes(bytes));
    EXPECT_NE(decoded.time, 0u);
    // Bytes 15 to 22 are the addressee and the value, both -1 and so all ones.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 15, bytes.begin() + 23), std::vector<unsigned char>(8, 0xFF));
}

TEST(ProgramMessageTest, EmptyTextTravelsAsOneNul)
{
    BitStream stream;
    EXPECT_EQ(EncodeProgramMessageString(stream, "", ID_JOIN_DENIED, 0, 0, 0, 0, false), 1u);
    const std::vector<unsigned char> bytes = BytesOf(stream);
    // 184 bits of fixed fields, 33 for flag and length and 8 for the NUL make 225, one more than
    // 28 bytes hold.
    EXPECT_EQ(bytes.size(), 29u);
    const Decoded decoded = DecodeBytes(bytes);
    EXPECT_EQ(decoded.result, 1u);
    EXPECT_EQ(decoded.text, std::string(1, '\0'));
    EXPECT_FALSE(decoded.broadcast);
}

TEST(ProgramMessageTest, TextOfNCharactersTakes29PlusNBytes)
{
    std::vector<size_t> sizes = {1000};
    for (size_t n = 0; n <= 17; ++n)  // each side of the eight-byte steps
        sizes.push_back(n);
    for (size_t n : sizes) {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += static_cast<char>(0x80 + 37 * i);
        const std::vector<unsigned char> bytes = Encode(text, ID_GENERIC, 0, 0, 0, 0, false);
        // The size is 225 + 8n bits. The one odd bit always costs a further byte, hence 29 + n.
        EXPECT_EQ(bytes.size(), 29 + n);
        EXPECT_EQ(DecodeBytes(bytes).text, text + '\0');
    }
}

TEST(ProgramMessageTest, EveryTextByteFollowsTheLengthBitByBit)
{
    // Lengths about the blocks the text is shifted in, and high bytes whose lowest bit is set.
    for (size_t n : {0u, 1u, 15u, 16u, 30u, 31u, 32u, 33u, 63u, 64u, 65u, 1023u, 1024u}) {
        std::string text;
        for (size_t i = 0; i < n; ++i)
            text += static_cast<char>(0x81 + 37 * i);
        const std::vector<unsigned char> bytes = Encode(text, ID_GENERIC, 5, 6, 7, 8, true);
        BitStream expected;
        // The first 23 bytes, time included, are copied from the message under test. What follows
        // is written value by value, as a plain reference for the faster block-wise shift.
        expected.WriteBytes(bytes.data(), 23);
        expected.Write(true);
        expected.Write(static_cast<uint32_t>(n + 1));
        for (char c : text)
            expected.Write(c);
        expected.Write('\0');
        EXPECT_EQ(bytes, BytesOf(expected)) << n;
        EXPECT_EQ(DecodeBytes(bytes).text, text + '\0') << n;
    }
}

TEST(ProgramMessageTest, EncodesAfterBitsAlreadyInTheStream)
{
    BitStream stream;
    stream.WriteBits(0b101, 3);
    EncodeProgramMessageString(stream, "hello", ID_JOIN_REQUEST, 7, 1, 2, 3, true);
    uint64_t lead = 0;
    ASSERT_TRUE(stream.ReadBits(3, &lead));
    EXPECT_EQ(lead, 0b101u);
    // The message's bits follow the three: 27 + 6 whole bytes, then one last bit.
    std::vector<unsigned char> bytes(27 + 6 + 1);
    // The read starts three bits into a byte, so ReadBytes has to realign the message to whole
    // bytes.
    ASSERT_TRUE(stream.ReadBytes(bytes.data(), 27 + 6));
    uint64_t lastBit = 1;
    ASSERT_TRUE(stream.ReadBits(1, &lastBit));
    // ReadBits gives the bit as the lowest of its value; a message that starts on a byte boundary
    // holds it as the top bit of its last byte.
    bytes.back() = static_cast<unsigned char>(lastBit << 7);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    const Decoded decoded = DecodeBytes(bytes);
    EXPECT_EQ(decoded.text, std::string("hello\0", 6));
    EXPECT_EQ(bytes[9], ID_JOIN_REQUEST);
    EXPECT_EQ(decoded.subType, 7);
    EXPECT_EQ(decoded.value, 3);
    EXPECT_TRUE(decoded.broadcast);
}

TEST(ProgramMessageTest, PacketIdIsTheByteAfterTheTimeForProgramMessages)
{
    const std::vector<unsigned char> message = Encode("x", ID_GENERIC, 0, 0, 0, 0, false);
    struct Case
    {
        std::vector<unsigned char> bytes;
        int id;
    };
    // A program message's id is at index 9, behind marker and time; for other packets the first
    // byte is the id. 255 stands for no id: an empty packet, a null one, or a marker with too few
    // bytes after it.
    const Case cases[] = {
        {message, 190},
        {{ID_CONNECTION_REQUEST_ACCEPTED}, 16},
        {{ID_CONNECTION_LOST, 1, 2}, 22},
        {{ID_REMOTE_NEW_INCOMING_CONNECTION}, 33},
        {{200, 1}, 200},
        {{ID_TIMESTAMP, 0, 0, 0}, 255},  // a marker without the id after the time
        {{}, 255},
    };
    for (const Case& c : cases) {
        Packet packet = MakePacket(c.bytes);
        EXPECT_EQ(NetClass::GetPacketId(&packet), c.id) << "first byte of " << c.bytes.size();
    }
    EXPECT_EQ(NetClass::GetPacketId(nullptr), 255);
}

TEST(ProgramMessageTest, KnowsTheOtherProgramsMessagesByTheirWireNumber)
{
    // Each program numbers the same message three apart; a side knows the other program only by
    // the number on the wire.
    struct Case
    {
        Edition writer;
        unsigned char written;
        Edition reader;
        unsigned char asked;
        bool isOther;
    };
    // The ids are stored before the loop changes the edition, so both editions are handed the same
    // constants. The wire number is settled while encoding: a join request goes out as 180 from
    // the later edition and 183 from the legacy one.
    const Case cases[] = {
        {Edition::kLegacy, ID_JOIN_REQUEST, Edition::kLater, ID_JOIN_REQUEST, true},
        {Edition::kLater, ID_JOIN_REQUEST, Edition::kLegacy, ID_JOIN_REQUEST, true},
        {Edition::kLegacy, ID_JOIN_DENIED, Edition::kLater, ID_JOIN_DENIED, true},
        {Edition::kLater, ID_JOIN_DENIED, Edition::kLegacy, ID_JOIN_DENIED, true},
        {Edition::kLater, ID_JOIN_REQUEST, Edition::kLater, ID_JOIN_REQUEST, false},
        {Edition::kLegacy, ID_JOIN_DENIED, Edition::kLegacy, ID_JOIN_DENIED, false},
        {Edition::kLegacy, ID_JOIN_REQUEST, Edition::kLater, ID_JOIN_DENIED, false},
        // The number is all there is: tavvikard's own 183 reads as tavvikard-2011's join request,
        // so only a side that never gets that number from its own program asks.
        {Edition::kLater, ID_PROXY_GENERIC, Edition::kLater, ID_JOIN_REQUEST, true},
    };
    for (const Case& c : cases) {
        // The writer's edition has to be in force during Encode and the reader's during the
        // question, hence the two switches.
        SetEdition(c.writer);
        Packet packet = MakePacket(Encode("Ann", c.written, 0, 0, 0, 0, false));
        SetEdition(c.reader);
        EXPECT_EQ(IsOtherProgramMessage(&packet, c.asked), c.isOther)
            << int(c.written) << " written, " << int(c.asked) << " asked, reader legacy " << IsLegacyBuild();
    }
    // Byte 9 holds the number that would match for the later edition, which the loop left set, but
    // the first byte is not the time marker.
    Packet event = MakePacket({ID_CONNECTION_LOST, 0, 0, 0, 0, 0, 0, 0, 0, 183});
    EXPECT_FALSE(IsOtherProgramMessage(&event, ID_JOIN_REQUEST)) << "a peer event is no program message";
    EXPECT_FALSE(IsOtherProgramMessage(nullptr, ID_JOIN_REQUEST));

    // The sentence names the other program, so it changes with the edition now running.
    SetEdition(Edition::kLegacy);
    EXPECT_EQ(OtherProgramLine("The server runs "), "The server runs tavvikard, which cannot play with this program.");
    SetEdition(Edition::kLater);
    EXPECT_EQ(OtherProgramLine("The server runs "),
              "The server runs tavvikard-2011, which cannot play with this program.");
}

// The work folder is where the debug file is read back from.
class MalformedMessageTest : public WorkFolderTest
{
};

TEST_F(MalformedMessageTest, DropsWithADebugLineAndChangesNothing)
{
    const std::vector<unsigned char> good = Encode("hunter2", ID_GENERIC, 5, 1, 2, 3, true);
    // Rewrites the length in place across five bytes: its top 7 bits go below the broadcast bit in
    // byte 23, its lowest bit tops byte 27. For 9, byte 26 becomes 4 and that lowest bit 1. The
    // masks keep the broadcast bit and the first seven bits of the text.
    auto withLength = [&](uint32_t length) {
        std::vector<unsigned char> bytes = good;
        bytes[23] = static_cast<unsigned char>((bytes[23] & 0x80) | (length >> 25));
        bytes[24] = static_cast<unsigned char>(length >> 17);
        bytes[25] = static_cast<unsigned char>(length >> 9);
        bytes[26] = static_cast<unsigned char>(length >> 1);
        bytes[27] = static_cast<unsigned char>((bytes[27] & 0x7F) | ((length & 1) << 7));
        return bytes;
    };
    std::vector<unsigned char> noMarker = good;
    noMarker[0] = ID_GENERIC;
    // The good message is 36 bytes, or 288 bits, with 217 used before the text. Its 8 text bytes
    // end at bit 281, so losing one byte leaves 280, one bit short. A length of 9 needs 289, again
    // one too many. A length of 0 is refused because even empty text travels with its NUL.
    const std::vector<std::vector<unsigned char>> cases = {
        noMarker,
        std::vector<unsigned char>(good.begin(), good.begin() + 20),  // ends inside the fixed fields
        std::vector<unsigned char>(good.begin(), good.begin() + 27),  // ends inside the length
        std::vector<unsigned char>(good.begin(), good.end() - 1),     // the text runs past the end
        withLength(9),
        withLength(0xFFFFFFFFu),
        withLength(0),
    };
    for (const std::vector<unsigned char>& bytes : cases) {
        Decoded decoded;
        // Recognisable values put in beforehand show that a dropped message leaves the caller's
        // text and sender untouched.
        decoded.text = "kept";
        decoded.sender = 77;
        Packet packet = MakePacket(bytes);
        decoded.result = DecodeProgramMessage(&packet, decoded.text, decoded.length, decoded.subType, decoded.sender,
                                              decoded.addressee, decoded.value, decoded.broadcast);
        EXPECT_EQ(decoded.result, 0u) << bytes.size() << " bytes";
        EXPECT_EQ(decoded.text, "kept");
        EXPECT_EQ(decoded.sender, 77);
        EXPECT_EQ(decoded.length, 0u);
        EXPECT_FALSE(decoded.broadcast);
    }
    const std::string debug = folder.ReadFile("000Debug.txt");
    size_t lines = 0;
    // Going on from at + 1 counts each occurrence once; the total must equal the number of cases,
    // one line for each drop.
    for (size_t at = debug.find("Dropped a program message"); at != std::string::npos;
         at = debug.find("Dropped a program message", at + 1))
        ++lines;
    EXPECT_EQ(lines, cases.size());
    EXPECT_EQ(debug.find("hunter2"), std::string::npos) << "the payload never goes to the debug file";
}

TEST(ProgramMessageTest, TextWithoutItsNulIsTerminated)
{
    BitStream stream;
    // Three bytes are passed without a NUL, yet the decoded text has one and the length of 4
    // counts it.
    EncodeProgramMessage(stream, "abc", 3, ID_GENERIC, 0, 0, 0, 0, false);
    const Decoded decoded = DecodeBytes(BytesOf(stream));
    EXPECT_EQ(decoded.result, 4u);
    EXPECT_EQ(decoded.length, 4u);
    EXPECT_EQ(decoded.text, std::string("abc\0", 4));
}

}  // namespace
