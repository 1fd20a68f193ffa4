// The codecs of the messages that carry whole zones as card records.
#include "game/ZoneCodec.h"
#include "CodecCases.h"
#include "GameTestSupport.h"
#include "game/GameMessages.h"

namespace {

using ZoneCodecTest = GameModelTest;

TEST_F(ZoneCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    // The plug-in has three game zones: a deck of every zone carries three.
    const CodecCase cases[] = {
        MakeCodecCase("a deck of every zone",
                      DeckPayload{2, -1, 1, {{{3, 41, 2, 2}}, {}, {{0, 42, 2, 2}, {1, 43, 2, 2}}}},
                      "2\n-1\n1\n1\n3\n41\n2\n2\n0\n2\n0\n42\n2\n2\n1\n43\n2\n2\n", &EncodeDeck, &DecodeDeck),
        MakeCodecCase("one zone of a deck, unlogged", DeckPayload{2, 1, 0, {{{4, 44, 2, 1}}}},
                      "2\n1\n0\n1\n4\n44\n2\n1\n", &EncodeDeck, &DecodeDeck),
    };
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
}

TEST_F(ZoneCodecTest, ACountPastWhatItsPlaceHoldsIsRefused)
{
    const DeckPayload deck{2, 1, 0, {std::vector<CardRecord>(kMaxZoneCards + 1)}};
    DeckPayload decoded;
    struct Case
    {
        const char* what;
        const char* reason;
        const char* expected;
    } cases[] = {
        {"a deck zone of a card more than a zone holds", DecodeDeck(EncodeDeck(deck), decoded),
         "the zone would hold more cards than it can"},
        {"a deck zone of a negative count", DecodeDeck("2\n-1\n1\n0\n-1\n", decoded),
         "the zone would hold more cards than it can"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.reason, nullptr) << c.what;
        EXPECT_STREQ(c.reason, c.expected) << c.what;
    }
}

}  // namespace
