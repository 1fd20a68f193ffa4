// The codecs of the file-transfer messages: a request and the head of the file that answers it.
#include "game/FileCodec.h"
#include "CodecCases.h"
#include "GameTestSupport.h"

#include "core/PeerPaths.h"

namespace {

using FileCodecTest = GameModelTest;

// The head's decoder without the length of its lines, for the table.
const char* DecodeHead(const std::string& text, FileHeadPayload& head)
{
    // The decoder needs somewhere to put the length, but a row of the table compares only the
    // payload. The test after the table checks the length.
    size_t linesLength = 0;
    return DecodeFileHead(text, head, linesLength);
}

TEST_F(FileCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    // Each row pairs a payload with its exact bytes. An empty path still has its line, so the
    // screenshot request ends in two line ends. The largest size, 1 << 30, is written with ten
    // digits, the longest count accepted.
    const CodecCase cases[] = {
        MakeCodecCase("a request for an avatar", FileRequestPayload{kPeerFileAvatar, "images/avatars/a.jpg"},
                      "1\nimages/avatars/a.jpg\n", &EncodeFileRequest, &DecodeFileRequest),
        MakeCodecCase("a request for a screenshot", FileRequestPayload{kPeerFileScreenshot, ""}, "6\n\n",
                      &EncodeFileRequest, &DecodeFileRequest),
        MakeCodecCase("a card image asked for by the card's name", FileRequestPayload{kPeerFileCardImage, "Old Birch"},
                      "2\nOld Birch\n", &EncodeFileRequest, &DecodeFileRequest),
        MakeCodecCase("a deck's head", FileHeadPayload{kPeerFilePluginData, "plugins/Test/decks/a.dek", 6},
                      "3\nplugins/Test/decks/a.dek\n6\n", &EncodeFileHead, &DecodeHead),
        MakeCodecCase("the head of the largest file sent", FileHeadPayload{kPeerFileSound, "sounds/long.wav", 1 << 30},
                      "4\nsounds/long.wav\n1073741824\n", &EncodeFileHead, &DecodeHead),
    };
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
}

TEST_F(FileCodecTest, TheHeadEndsWhereTheFileBeginsAndASizeOfNoPlainCountIsRefused)
{
    // The file's bytes may hold line ends of their own; a CR LF head is read as well.
    const struct
    {
        const char* what;
        std::string text;
        const char* reason;
        // This is the offset of the file's first byte. Two, six and two bytes make 10 with plain
        // line ends, and three, seven and three make 13 with CR LF.
        size_t linesLength;
    } cases[] = {
        {"bytes with line ends", "3\nd.dek\n4\na\nb\n", nullptr, 10},
        {"a head of CR LF lines", "3\r\nd.dek\r\n4\r\nabcd", nullptr, 13},
        {"a negative size", "3\nd.dek\n-4\nabcd", "the file's size is negative", 0},
        {"an empty file", "3\nd.dek\n0\n", "the file is empty", 0},
        {"a size and more", "3\nd.dek\n4x\nabcd", "the file's size is no number", 0},
        {"no size", "3\nd.dek\n\nabcd", "the file's size is no number", 0},
        {"eleven digits", "3\nd.dek\n00000000004\nabcd", "the file's size is no number", 0},
    };
    // The row of eleven digits has the value 4, which would fit its file. It is refused for its
    // length alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FileHeadPayload head;
        size_t linesLength = 0;
        const char* reason = DecodeFileHead(c.text, head, linesLength);
        if (c.reason == nullptr) {
            EXPECT_EQ(reason, nullptr) << reason;
            EXPECT_EQ(linesLength, c.linesLength);
            // Both readable rows carry the same payload, so one expected value serves for them.
            EXPECT_EQ(head, (FileHeadPayload{kPeerFilePluginData, "d.dek", 4}));
        } else {
            // A refused head is judged by its reason alone, and the length in those rows is not
            // compared.
            EXPECT_STREQ(reason, c.reason);
        }
    }
}

}  // namespace
