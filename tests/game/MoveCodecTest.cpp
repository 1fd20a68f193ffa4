// The codecs of table play: cards onto the table, into a zone, a property of table cards, and a
// mark on the table.
#include "game/MoveCodec.h"
#include "CodecCases.h"
#include "GameHooksForTests.h"
#include "core/CardChanges.h"
#include "game/TableMessages.h"

#include <limits>

namespace {

// Checks that payloads of table play are written in exact bytes, read back equal, and turned down
// when their content is out of bounds. A test builds a payload by hand, passes it to an encoder
// and gives the text to the matching decoder, which fills a payload passed by reference and
// returns null on success or a reason text on refusal. The last test starts from a card object
// instead and takes it through its record and back. The fixture binds the red counter before a
// test body runs, because the expected bytes of a table card hold a line for it.
class MoveCodecTest : public GameModelTest
{
protected:
    // The red counter has an add function, so it travels with a table card; no other colour does.
    MoveCodecTest() { Plugin().BindCardFunctionKind(0, kChangeAddCounterRed); }
};

// A card with values that differ from zero or empty, so that a field dropped by the codec shows
// up. On the wire its owner 1, controller 2, counter 5 and card index 2 follow each other directly
// before the note; a change to a value here must also be made in the expected bytes of the round
// trip.
TableMoveCard TurnedCard()
{
    TableMoveCard card;
    card.position = 4;
    card.gameId = 700;
    card.rotation = 1;
    card.turnedOver = true;
    card.hovering = true;
    card.owner = 1;
    card.controller = 2;
    card.counters[3] = 5;
    card.cardIndex = 2;
    card.note = "fresh";
    card.x = 0.25f;
    card.y = -1.5f;
    card.arrowAngle = 90;
    card.arrowLength = 2.0f;
    return card;
}

// Sets only what the kinds of change have in common. The caller then fills the one value its code
// carries (note, flag, number or counters); the others stay at their defaults and do not appear in
// the expected bytes.
CardChangePayload Change(int code, std::vector<int> ids)
{
    CardChangePayload change;
    change.code = code;
    change.gameIds = std::move(ids);
    return change;
}

// A payload's encoding with its line at (from 0) replaced by text: what no sender writes.
std::string WithLine(const std::string& wire, size_t at, const std::string& text)
{
    // Each pass moves start to just after the next line end, so at 0 leaves it at the beginning.
    // For "1\n0\n0\n0\n" and at 3, start goes 0, 2, 4, 6.
    size_t start = 0;
    for (size_t i = 0; i < at; ++i)
        start = wire.find('\n', start) + 1;
    return wire.substr(0, start) + text + wire.substr(wire.find('\n', start));
}

TEST_F(MoveCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    // The value comes after the ids: code 1, count 2, ids 5 and 6, then one note for both cards.
    CardChangePayload note = Change(kChangeNote, {5, 6});
    note.note = "two words";
    // The flag of this change is written as the letter T, while the flags of a moved card are
    // written as 1 or 0.
    CardChangePayload turn = Change(kChangeTurnOver, {5});
    turn.flag = true;
    CardChangePayload control = Change(kChangeController, {5});
    control.number = 2;
    // One number for each id, but not interleaved: both ids go first (5, 6), then both numbers (1,
    // 3).
    CardChangePayload counters = Change(kChangeAddCounterRed, {5, 6});
    counters.counters = {1, 3};
    // A case holds its name, the payload, the exact text, and the encoder and decoder; the last
    // number, where given, is how many lines must be there for the payload to be read. Fractions
    // go without a leading or trailing zero, so 0.25 is ".25" and 2 is "2.". In the zone move,
    // seven header lines and the count 2 come before six lines for each card: 3, 41, 2, 2, 1, 7 is
    // the first card, its position last.
    const CodecCase cases[] = {
        MakeCodecCase("a card onto the table",
                      TableMovePayload{.sourceOwner = 1, .sourceZone = 0, .moveFlag = 2, .cards = {TurnedCard()}},
                      "1\n0\n2\n1\n4\n700\n1\n1\n1\n0\n1\n2\n5\n2\nfresh\n.25\n-1.5\n90\n2.\n", &EncodeTableMove,
                      &DecodeTableMove),
        MakeCodecCase("no card onto the table",
                      TableMovePayload{.sourceOwner = 3, .sourceZone = -1, .moveFlag = 0, .cards = {}}, "3\n-1\n0\n0\n",
                      &EncodeTableMove, &DecodeTableMove),
        MakeCodecCase(
            "a draw of two cards to the bottom of a hand",
            ZoneMovePayload{
                .sourceOwner = 1,
                .sourceZone = 0,
                .destOwner = 2,
                .destZone = 1,
                .destPosition = -1,
                .drawFlag = 1,
                .moveFlag = 0,
                .cards =
                    {{.cardIndex = 3, .gameId = 41, .owner = 2, .controller = 2, .turnedOver = true, .position = 7},
                     {.cardIndex = 0, .gameId = 42, .owner = 2, .controller = 1, .turnedOver = false, .position = 0}}},
            "1\n0\n2\n1\n-1\n1\n0\n2\n3\n41\n2\n2\n1\n7\n0\n42\n2\n1\n0\n0\n", &EncodeZoneMove, &DecodeZoneMove),
        // A change's ids and value are read as far as they go: only its code and count must be there.
        MakeCodecCase("a note on two cards", note, "1\n2\n5\n6\ntwo words\n", &EncodeCardChange, &DecodeCardChange, 2),
        MakeCodecCase("a card turned over", turn, "2\n1\n5\nT\n", &EncodeCardChange, &DecodeCardChange, 2),
        MakeCodecCase("control taken", control, "4\n1\n5\n2\n", &EncodeCardChange, &DecodeCardChange, 2),
        MakeCodecCase("a counter added to two cards", counters, "11\n2\n5\n6\n1\n3\n", &EncodeCardChange,
                      &DecodeCardChange, 2),
        MakeCodecCase("a quarter turn", Change(kChangeRotate90, {5}), "6\n1\n5\n", &EncodeCardChange, &DecodeCardChange,
                      2),
        MakeCodecCase("a note on no card carries no note", Change(kChangeNote, {}), "1\n0\n", &EncodeCardChange,
                      &DecodeCardChange, 2),
        MakeCodecCase("a mark across the table", MarkPayload{.x1 = 1.5f, .y1 = -2.0f, .x2 = 0.25f, .y2 = 3.0f},
                      "1.5\n-2.\n.25\n3.\n", &EncodeMark, &DecodeMark),
    };
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
}

// Both ends of the range are tried, one above the limit and below zero. The encoders write an
// oversized list as it is, so the refusal has to come from the decoder.
TEST_F(MoveCodecTest, ACountPastWhatItsPlaceHoldsIsRefused)
{
    TableMovePayload toTable;
    // One more than the limit is the smallest count that must fail; default cards will do, since
    // the reason expected is about their number.
    toTable.cards.resize(ItemRecordClass::kMaxItems + 1);
    ZoneMovePayload toZone;
    toZone.cards.resize(kMaxZoneCards + 1);
    // The same id is repeated throughout: duplicates are counted like different cards.
    const CardChangePayload change = Change(kChangeClear, std::vector<int>(ItemRecordClass::kMaxItems + 1, 5));
    // Counts below none, written over the count lines of payloads without cards.
    const std::string negativeOntoTable =
        WithLine(EncodeTableMove({.sourceOwner = 1, .sourceZone = 0, .moveFlag = 0, .cards = {}}), 3, "-1");
    const std::string negativeIntoZone = WithLine(EncodeZoneMove({.sourceOwner = 1,
                                                                  .sourceZone = 0,
                                                                  .destOwner = 2,
                                                                  .destZone = 1,
                                                                  .destPosition = 0,
                                                                  .drawFlag = 0,
                                                                  .moveFlag = 0,
                                                                  .cards = {}}),
                                                  7, "-2");
    // The cases share these targets, as only the returned reasons are checked and not what a
    // refused decode leaves behind.
    TableMovePayload tableDecoded;
    ZoneMovePayload zoneDecoded;
    CardChangePayload changeDecoded;
    // The decoders run while the array is being filled, so the loop below only compares texts.
    struct Case
    {
        const char* what;
        // Null if the decoder accepted the payload.
        const char* reason;
        const char* expected;
    } cases[] = {
        {"a card more than the table holds", DecodeTableMove(EncodeTableMove(toTable), tableDecoded),
         "it moves more cards than the table holds"},
        {"a negative count onto the table", DecodeTableMove(negativeOntoTable, tableDecoded),
         "it moves more cards than the table holds"},
        {"a card more than a zone holds", DecodeZoneMove(EncodeZoneMove(toZone), zoneDecoded),
         "it moves more cards than a zone holds"},
        {"a negative count into a zone", DecodeZoneMove(negativeIntoZone, zoneDecoded),
         "it moves more cards than a zone holds"},
        {"a change of more cards than the table holds", DecodeCardChange(EncodeCardChange(change), changeDecoded),
         "it names more cards than the table holds"},
    };
    for (const Case& c : cases) {
        // A null here means the payload got through. ASSERT leaves the whole test, so later cases
        // are not reported after such a failure.
        ASSERT_NE(c.reason, nullptr) << c.what;
        EXPECT_STREQ(c.reason, c.expected) << c.what;
    }
}

// Rotation counts quarter turns from 0 to 3, so 4 is the first value outside. The encoder writes
// it unchecked, and the decoder refuses the card although its other fields are good.
TEST_F(MoveCodecTest, ARotationPastThreeQuarterTurnsIsRefused)
{
    TableMoveCard card = TurnedCard();
    card.rotation = 4;
    TableMovePayload decoded;
    EXPECT_STREQ(DecodeTableMove(EncodeTableMove({1, 0, 0, {card}}), decoded), "the rotation is out of range");
}

TEST_F(MoveCodecTest, AMarkGoesFromPlaceToPlaceOrIsRefused)
{
    // A place that is no number is written as 0 (the line "."), and refused when another program
    // sends it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One NaN and one infinity, each next to an ordinary number, show that only the bad places are
    // replaced and the order x1, y1, x2, y2 is kept.
    const std::string wire = EncodeMark({nan, 1.0f, std::numeric_limits<float>::infinity(), 2.0f});
    EXPECT_EQ(wire, ".\n1.\n.\n2.\n");
    MarkPayload decoded;
    // The line "." must be accepted as a number, or a mark from this encoder would be refused by
    // its own decoder.
    EXPECT_EQ(DecodeMark(wire, decoded), nullptr);
    EXPECT_EQ(decoded, (MarkPayload{.x1 = 0.0f, .y1 = 1.0f, .x2 = 0.0f, .y2 = 2.0f})) << "the receiver reads 0";
    // Each text has four lines with a single bad one, at x1, y2 and y1 in turn, so the check
    // cannot stop at the first place.
    for (const char* text : {"nan\n0\n0\n0\n", "0\n0\n0\ninf\n", "0\n-inf\n0\n0\n"})
        EXPECT_STREQ(DecodeMark(text, decoded), "a place is no number") << text;
}

// Takes a card through its record, into a new card and to a record again. Comparing the records
// rather than the cards limits the check to what a record carries.
TEST_F(MoveCodecTest, ATableCardTravelsAndArrivesAsItLay)
{
    QuietGameHooks quiet;
    ItemClass card = Card(700, 1, 2);
    card.SetRotation(2);
    card.SetIsTurnedOver(true);
    // Index 3 is the counter that TurnedCard also sets and that has a line in the expected bytes.
    card.SetCounter(3, 4);
    card.SetNoteString("kept");
    card.SetX(1.5f);
    card.SetY(-2.0f);
    const ItemClass arrived = TableCardFrom(TableMoveCardOf(card, 9));
    // Both sides pass the same 9, so a difference can only come from the card itself.
    EXPECT_EQ(TableMoveCardOf(arrived, 9), TableMoveCardOf(card, 9));
    // Checked on the arrived card directly, since the comparison of records does not ask it.
    EXPECT_TRUE(arrived.GetIsOnTable());
}

}  // namespace
