// The codecs of the messages that carry whole zones as card records or their visible-to lists.
#include "game/ZoneCodec.h"
#include "CodecCases.h"
#include "GameTestSupport.h"
#include "core/ZoneOwners.h"
#include "game/GameMessages.h"

namespace {

using ZoneCodecTest = GameModelTest;

// Pins the text of messages that carry card records or visible-to lists, then checks their limits.
// A record takes four lines, such as 3, 41, 2, 2, and a list of records or viewers is preceded by
// its count. In a deck, zone -1 stands for every zone and gives one count for each game zone, so
// the empty middle zone is a bare 0; a zone number of 0 or more brings a single zone. The shared
// owner is written as -7. Decoders return null on success or a reason text, and fill the payload
// passed to them.
TEST_F(ZoneCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    // The plug-in has three game zones: a deck of every zone carries three.
    const CodecCase cases[] = {
        MakeCodecCase("a deck of every zone",
                      DeckPayload{2, -1, 1, {{{3, 41, 2, 2}}, {}, {{0, 42, 2, 2}, {1, 43, 2, 2}}}},
                      "2\n-1\n1\n1\n3\n41\n2\n2\n0\n2\n0\n42\n2\n2\n1\n43\n2\n2\n", &EncodeDeck, &DecodeDeck),
        MakeCodecCase("one zone of a deck, unlogged", DeckPayload{2, 1, 0, {{{4, 44, 2, 1}}}},
                      "2\n1\n0\n1\n4\n44\n2\n1\n", &EncodeDeck, &DecodeDeck),
        MakeCodecCase("a zone shown to two players", ZoneVisibilityPayload{2, 1, {2, 3}}, "2\n1\n2\n2\n3\n",
                      &EncodeZoneVisibility, &DecodeZoneVisibility),
        MakeCodecCase("a zone hidden from everybody", ZoneVisibilityPayload{kSharedOwner, 0, {}}, "-7\n0\n0\n",
                      &EncodeZoneVisibility, &DecodeZoneVisibility),
        MakeCodecCase("a shuffled shared zone", ZoneShufflePayload{kSharedOwner, 1, 0, -1, 0, {{3, 41, 2, 2}}},
                      "-7\n1\n0\n-1\n0\n1\n3\n41\n2\n2\n", &EncodeZoneShuffle, &DecodeZoneShuffle),
        MakeCodecCase("two revealed cards put back on top",
                      ZoneShufflePayload{2, 0, 1, 3, 2, {{3, 41, 2, 2}, {0, 42, 2, 1}}},
                      "2\n0\n1\n3\n2\n2\n3\n41\n2\n2\n0\n42\n2\n1\n", &EncodeZoneShuffle, &DecodeZoneShuffle),
        MakeCodecCase("a player's zone seen by its owner", ZoneSyncPayload{2, 1, {2}, {{4, 44, 2, 1}}},
                      "2\n1\n1\n2\n1\n4\n44\n2\n1\n", &EncodeZoneSync, &DecodeZoneSync),
        MakeCodecCase("an empty player's zone", ZoneSyncPayload{3, 0, {}, {}}, "3\n0\n0\n0\n", &EncodeZoneSync,
                      &DecodeZoneSync),
        MakeCodecCase("a shared zone loaded and shuffled", SharedZonePayload{0, true, {}, {{5, 45, 3, 3}}},
                      "0\n1\n0\n1\n5\n45\n3\n3\n", &EncodeSharedZone, &DecodeSharedZone),
        MakeCodecCase("a shared zone shown to one player", SharedZonePayload{1, false, {3}, {}}, "1\n0\n1\n3\n0\n",
                      &EncodeSharedZone, &DecodeSharedZone),
        MakeCodecCase("a reveal from the top shown to two players",
                      RevealSlotPayload{1, 2, 0, true, 0, {2, 3}, {{3, 41, 2, 2}}},
                      "1\n2\n0\n1\n0\n2\n2\n3\n1\n3\n41\n2\n2\n", &EncodeRevealSlot, &DecodeRevealSlot),
        MakeCodecCase("a shared zone's reveal closed", RevealSlotPayload{0, kSharedOwner, 1, false, 0, {}, {}},
                      "0\n-7\n1\n0\n0\n0\n0\n", &EncodeRevealSlot, &DecodeRevealSlot),
    };
    // The numbers are read without labels, so a swap of two fields in an encoder and its decoder
    // alike would still read back equal; the literal texts in the table catch it.
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
}

// Tries counts above the limit and below zero for cards and for viewers. Oversized payloads come
// from the encoders, which write them as they are; negative counts cannot come from a list's size,
// so those texts are written by hand. In the deck "2, -1, 1, 0, -1" the first zone is empty and
// the second has the bad count, which shows that zones after the first are checked too.
TEST_F(ZoneCodecTest, ACountPastWhatItsPlaceHoldsIsRefused)
{
    // Names zone 1, so a single zone follows and the oversized count is the first one read.
    const DeckPayload deck{2, 1, 0, {std::vector<CardRecord>(kMaxZoneCards + 1)}};
    const std::vector<CardRecord> tooMany(kMaxZoneCards + 1);
    // The same viewer id is repeated; the length alone makes the list too long.
    const std::vector<int> eleven(ItemClass::kMaxVisibleTo + 1, 2);
    // Shared by the cases for one kind of message. Their contents after a refusal are not looked
    // at, and the reveal target is used once more at the end.
    DeckPayload deckDecoded;
    ZoneVisibilityPayload visibilityDecoded;
    ZoneShufflePayload shuffleDecoded;
    ZoneSyncPayload syncDecoded;
    SharedZonePayload sharedDecoded;
    RevealSlotPayload revealDecoded;
    // The deck, shuffle, player's zone and shared zone decoders give this same reason; a reveal
    // has a text of its own.
    const char* const overfull = "the zone would hold more cards than it can";
    struct Case
    {
        const char* what;
        // Filled by running the decoder while the array is built; null means that it accepted the
        // payload.
        const char* reason;
        const char* expected;
    } cases[] = {
        {"a deck zone of a card more than a zone holds", DecodeDeck(EncodeDeck(deck), deckDecoded), overfull},
        {"a deck zone of a negative count", DecodeDeck("2\n-1\n1\n0\n-1\n", deckDecoded), overfull},
        {"a shuffle of a card more than a zone holds",
         DecodeZoneShuffle(EncodeZoneShuffle({2, 0, 0, -1, 0, tooMany}), shuffleDecoded), overfull},
        {"a player's zone of a card more than a zone holds",
         DecodeZoneSync(EncodeZoneSync({2, 0, {}, tooMany}), syncDecoded), overfull},
        {"a shared zone of a negative count", DecodeSharedZone("0\n0\n0\n-1\n", sharedDecoded), overfull},
        {"a visible-to list of eleven", DecodeZoneVisibility(EncodeZoneVisibility({2, 0, eleven}), visibilityDecoded),
         "the visible-to list is too long"},
        {"a visible-to list of a negative length", DecodeZoneVisibility("2\n0\n-1\n", visibilityDecoded),
         "a line is missing"},
        {"a player's zone shown to eleven", DecodeZoneSync(EncodeZoneSync({2, 0, eleven, {}}), syncDecoded),
         "the visible-to list is too long"},
        {"a shared zone shown to eleven", DecodeSharedZone(EncodeSharedZone({0, false, eleven, {}}), sharedDecoded),
         "the visible-to list is too long"},
        {"a reveal of a card more than a zone holds",
         DecodeRevealSlot(EncodeRevealSlot({1, 2, 0, false, 0, {}, tooMany}), revealDecoded),
         "the reveal slot would hold more cards than a zone"},
        {"a reveal of a negative count", DecodeRevealSlot("1\n2\n0\n0\n0\n0\n-1\n", revealDecoded),
         "the reveal slot would hold more cards than a zone"},
    };
    for (const Case& c : cases) {
        // Stops the test at once if a payload was accepted, naming the case.
        ASSERT_NE(c.reason, nullptr) << c.what;
        EXPECT_STREQ(c.reason, c.expected) << c.what;
    }

    // A reveal's viewer count is read within the list's bounds, as it always was: a negative one
    // is none, and the next line is the card count.
    ASSERT_EQ(DecodeRevealSlot("1\n2\n0\n0\n0\n-4\n1\n3\n41\n2\n2\n", revealDecoded), nullptr);
    // The text reads 1, 2, 0, 0, 0 for the leading fields and -4 for the viewers. No viewer lines
    // are skipped, so the next line, 1, is the card count.
    EXPECT_TRUE(revealDecoded.viewers.empty());
    // The four lines left over make exactly one record. Had the -4 shifted the reading by a line,
    // these values would come out different.
    EXPECT_EQ(revealDecoded.cards, (std::vector<CardRecord>{{3, 41, 2, 2}}));
}

}  // namespace
