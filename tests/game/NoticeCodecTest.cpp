// The codecs of the notices: the text lines, a spawned card, the view syncs, a shared sound, a
// ping, a card's sound and the face-down rule.
#include "game/NoticeCodec.h"
#include "CodecCases.h"
#include "GameTestSupport.h"

#include "core/Edition.h"

namespace {

using NoticeCodecTest = GameModelTest;

// Pins the text of the notices and how their decoders read odd input. Two layouts are covered:
// payloads whose lines each end in a line feed, and bare texts without one, which use a different
// check because a cut text such as "1" from "12" can still be valid. Decoders return null on
// success or a reason text, and write into a payload given by the caller. The last test holds the
// lenient readings in place.
TEST_F(NoticeCodecTest, LinePayloadsRoundTripInTheirOwnBytesAndACutPayloadIsRefused)
{
    // An empty chat line still gets its own line end, which is what tells a sound alone from a cut
    // payload.
    const CodecCase cases[] = {
        MakeCodecCase("a sound named in a chat line", SharedSoundPayload{"sounds/ding.wav", "Ann: hark"},
                      "sounds/ding.wav\nAnn: hark\n", &EncodeSharedSound, &DecodeSharedSound),
        MakeCodecCase("a sound alone", SharedSoundPayload{"sounds/ding.wav", ""}, "sounds/ding.wav\n\n",
                      &EncodeSharedSound, &DecodeSharedSound),
        MakeCodecCase("a ping", PingPayload{1234567}, "1234567\n", &EncodePing, &DecodePing),
        MakeCodecCase("a ping whose clock passed 31 bits", PingPayload{-5}, "-5\n", &EncodePing, &DecodePing),
    };
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
}

TEST_F(NoticeCodecTest, BarePayloadsGoWithoutALineEnd)
{
    // A spawn is either a number or a text: "12" is read as a card index and other text as the
    // line to show. The zoom is written as its text, the number and the closing "%.".
    const CodecCase cases[] = {
        MakeCodecCase("a roll's line", TextPayload{"Ann rolls 1 die. The result: 4."},
                      "Ann rolls 1 die. The result: 4.", &EncodeText, &DecodeText),
        MakeCodecCase("an empty line", TextPayload{}, "", &EncodeText, &DecodeText),
        MakeCodecCase("a card spawned by name", SpawnNoticePayload{12, ""}, "12", &EncodeSpawnNotice,
                      &DecodeSpawnNotice),
        MakeCodecCase("a spawn's line", SpawnNoticePayload{std::nullopt, "Ann spawns a card."}, "Ann spawns a card.",
                      &EncodeSpawnNotice, &DecodeSpawnNotice),
        MakeCodecCase("the zoom for everyone", ViewSyncPayload{"Ann sets everyone's table zoom to ", 150},
                      "Ann sets everyone's table zoom to 150%.", &EncodeViewSync, &DecodeViewSync),
        MakeCodecCase("a card's sound", CardSoundPayload{7}, "7", &EncodeCardSound, &DecodeCardSound),
        MakeCodecCase("face-down cards shown", FaceDownPayload{true}, "1", &EncodeFaceDown, &DecodeFaceDown),
        MakeCodecCase("face-down cards hidden", FaceDownPayload{false}, "0", &EncodeFaceDown, &DecodeFaceDown),
    };
    for (const CodecCase& c : cases)
        ExpectSameBothWays(c);
}

TEST_F(NoticeCodecTest, ReadsAsTheHandlersAlwaysDid)
{
    // Starts as true so that the false read from "01" proves the decoder wrote it.
    FaceDownPayload faceDown{true};
    EXPECT_STREQ(DecodeFaceDown("", faceDown), "it is no flag");
    EXPECT_STREQ(DecodeFaceDown("yes", faceDown), "it is no flag");
    ASSERT_EQ(DecodeFaceDown("01", faceDown), nullptr);
    EXPECT_FALSE(faceDown.visible) << "the first character is the flag";

    ViewSyncPayload sync;
    // The number is looked for before the last two characters; here "lots" stands there.
    EXPECT_STREQ(DecodeViewSync("Ann sets everyone's table zoom to lots%.", sync), "the text ends in no number");
    // With a single character, nothing is left once the two closing ones are taken off.
    EXPECT_STREQ(DecodeViewSync("5", sync), "the text ends in no number");
    ASSERT_EQ(DecodeViewSync("Ann: 80!!", sync), nullptr);
    EXPECT_EQ(sync, (ViewSyncPayload{"Ann: ", 80})) << "any two characters close the line";
    // The minus sign belongs to the number, and the text before it may be empty.
    ASSERT_EQ(DecodeViewSync("-20%.", sync), nullptr);
    EXPECT_EQ(sync, (ViewSyncPayload{"", -20}));

    PingPayload ping{9};
    EXPECT_STREQ(DecodePing("", ping), kNoticeLineMissing);
    ASSERT_EQ(DecodePing("77\r\n", ping), nullptr);
    EXPECT_EQ(ping.sentAt, 77);

    SharedSoundPayload sound;
    // The second line is missing altogether, unlike the empty one in "sounds/ding.wav\n\n".
    EXPECT_STREQ(DecodeSharedSound("sounds/ding.wav\n", sound), kNoticeLineMissing);

    CardSoundPayload card{4};
    ASSERT_EQ(DecodeCardSound("x", card), nullptr);
    EXPECT_EQ(card.card, 0) << "a text that is no number is card 0";

    SpawnNoticePayload spawn;
    // A leading digit does not make a card index: the whole text must be a number.
    ASSERT_EQ(DecodeSpawnNotice("2 tokens", spawn), nullptr);
    EXPECT_EQ(spawn, (SpawnNoticePayload{std::nullopt, "2 tokens"}));
    // The edition is a global setting that the decoder reads, so it is switched for one call and
    // set to kLater before the result is checked.
    SetEdition(Edition::kLegacy);
    DecodeSpawnNotice("12", spawn);
    SetEdition(Edition::kLater);
    EXPECT_EQ(spawn, (SpawnNoticePayload{std::nullopt, "12"})) << "the legacy program has no card-index form";
}

}  // namespace
