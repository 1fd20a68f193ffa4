/*
 * Decks are written as tagged deck files and compared with their exact text, then read back into
 * the fixture's deck and checked card by card against its small plug-in. Reading, writing and
 * LoadPluginDeck report failure with a true or nonzero result, which is why success is asserted
 * with ASSERT_FALSE. Log lines are held back until they are flushed, so the checks clear
 * GameLogLines before a read and call FlushPendingLogLines before looking at it. The edition and
 * the legacy overrides outlive a single call and are set for one scope through LegacyEdition.
 */
#include "DeckTestSupport.h"

#include "core/Edition.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "deck/DeckLegacyOverrides.h"
#include "deck/StateDeck.h"
#include "support/HostileFiles.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace {

using DeckFileTest = DeckTest;

TEST_F(DeckFileTest, TaggedDeckRoundTripsWithEscapedTexts)
{
    // The numbers are positions: meta value 0 is the title, 1 the author and 6 the note, and zones
    // 0, 1 and 2 are Main, Side & Co and Market. A count, where given, adds that many copies.
    DeckClass deck;
    deck.SetMetaValue(0, "Moor & <Tide>");
    deck.SetMetaValue(6, "it's \"fast\"");
    Add(deck, 0, "Birch & Co", "A", 2);
    Add(deck, 0, "Ash", "B");
    Add(deck, 1, "Fir \"Tall\"", "A");
    Add(deck, 1, "Gorse's", "A");
    // The expected file has no element for this card, although the two cards added to the same
    // zone before it are there.
    Add(deck, 1, "Nowhere", "A");
    Add(deck, 2, "Cedar <Old>", "A");
    ASSERT_FALSE(deck.WriteDeckFile("decks/d.dek"));
    // A card added twice takes two elements, as the file has no counts. The id is the one from the
    // plug-in's card list, and empty meta values are left out.
    EXPECT_EQ(folder.ReadFile("decks/d.dek"),
              "<deck version=\"0.8\">\n\t<meta>\n\t\t<title>Moor &amp; &lt;Tide&gt;</title>\n"
              "\t\t<note>it&apos;s &quot;fast&quot;</note>\n\t</meta>\n"
              "\t<superzone name=\"Main\">\n"
              "\t\t<card><name id=\"birch\">Birch &amp; Co</name><set>A</set></card>\n"
              "\t\t<card><name id=\"birch\">Birch &amp; Co</name><set>A</set></card>\n"
              "\t\t<card><name id=\"ash_b\">Ash</name><set>B</set></card>\n\t</superzone>\n"
              "\t<superzone name=\"Side &amp; Co\">\n"
              "\t\t<card><name id=\"fir\">Fir &quot;Tall&quot;</name><set>A</set></card>\n"
              "\t\t<card><name id=\"gorse\">Gorse&apos;s</name><set>A</set></card>\n\t</superzone>\n"
              "\t<superzone name=\"Market\">\n"
              "\t\t<card><name id=\"cedar\">Cedar &lt;Old&gt;</name><set>A</set></card>\n\t</superzone>\n"
              "</deck>\n");

    // Reading goes into the fixture's deck, not the one that was written, so whatever is found
    // there came through the file. The deck's name is then the version attribute, "0.8".
    ASSERT_FALSE(Deck().ReadDeckFile("decks/d.dek"));
    EXPECT_STREQ(Deck().GetName(), "0.8");
    EXPECT_STREQ(Deck().GetMetaValue(0), "Moor & <Tide>");
    EXPECT_STREQ(Deck().GetMetaValue(6), "it's \"fast\"");
    EXPECT_EQ(Cards(Deck(), 0), (std::vector<std::string>{"Birch & Co/A", "Birch & Co/A", "Ash/B"}));
    EXPECT_EQ(Cards(Deck(), 1), (std::vector<std::string>{"Fir \"Tall\"/A", "Gorse's/A"})) << "a zone name with &";
    EXPECT_EQ(Cards(Deck(), 2), (std::vector<std::string>{"Cedar <Old>/A"}));

    // Without cards no zone is written at all. Reading that file must also clear what the earlier
    // read left: its six cards go, and the title, which this file does not give, becomes empty.
    DeckClass empty;
    empty.SetMetaValue(1, "Ada");
    ASSERT_FALSE(empty.WriteDeckFile("decks/empty.dek"));
    EXPECT_EQ(folder.ReadFile("decks/empty.dek"),
              "<deck version=\"0.8\">\n\t<meta>\n\t\t<author>Ada</author>\n\t</meta>\n</deck>\n");
    ASSERT_FALSE(Deck().ReadDeckFile("decks/empty.dek"));
    EXPECT_EQ(Deck().GetTotalCards(), 0);
    EXPECT_STREQ(Deck().GetMetaValue(1), "Ada");
    EXPECT_STREQ(Deck().GetMetaValue(0), "");
}

// A deck read with one card list and used with another (the plug-in's cards read again, one more
// among them) finds its cards in the new one, for the listing and for the file written.
TEST_F(DeckFileTest, TheCardsOfADeckAreFoundInTheCardListAsItIsNow)
{
    DeckClass deck;
    Add(deck, 0, "Elm", "A");
    Add(deck, 0, "Birch", "A");
    ASSERT_FALSE(deck.WriteDeckFile("decks/d.dek"));
    ASSERT_FALSE(Deck().ReadDeckFile("decks/d.dek"));
    // The places are looked up at each call, so the same lambda gives the old places before the
    // list is replaced and the new ones after it. Its order, Elm then Birch, is the order in the
    // deck.
    auto listed = [this] {
        return std::vector<int>{Plugin().FindCardByNameAndSet("Elm", "A"), Plugin().FindCardByNameAndSet("Birch", "A")};
    };
    const std::vector<int> before = Deck().SuperZoneAt(0).GetListedCards();
    EXPECT_EQ(before, listed());

    // The cards get new ids as well as new places, so an id remembered from the first list would
    // show in the file written below.
    Plugin().Clear();
    SetUpCardRows(Plugin(), {"Alder\tA\talder", "Birch\tA\tbirch2", "Elm\tA\telm2"});
    // If the places were the same in both lists, a deck that held on to its old places would pass
    // the next check too.
    ASSERT_NE(listed(), before) << "the cards stand elsewhere in the new list";
    EXPECT_EQ(Deck().SuperZoneAt(0).GetListedCards(), listed());
    ASSERT_FALSE(Deck().WriteDeckFile("decks/again.dek"));
    // Elm is still written before Birch, though the new list has Birch first: the deck's own order
    // counts.
    EXPECT_NE(folder.ReadFile("decks/again.dek")
                  .find("<card><name id=\"elm2\">Elm</name><set>A</set></card>\n"
                        "\t\t<card><name id=\"birch2\">Birch</name><set>A</set></card>\n"),
              std::string::npos);
}

// Sets the legacy program's edition and deck files for one scope.
struct LegacyEdition
{
    LegacyEdition()
    {
        SetEdition(Edition::kLegacy);
        SetDeckLegacyOverrides({.writesLongDeckFiles = true});
    }
    // A failed ASSERT leaves the test early; undoing the settings in the destructor covers that
    // way out too, so later tests do not run as the legacy program.
    ~LegacyEdition()
    {
        // These are fixed values, not the ones found on entry, so a LegacyEdition inside another
        // would end the outer one's effect as well.
        SetEdition(Edition::kLater);
        SetDeckLegacyOverrides({});
    }
};

// A deck file's cards that the plug-in does not have are reported, kept apart and written back as
// the file gave them, after their zone's cards, also in a zone that holds no other card and in the
// legacy program's long form; read again, the same.
TEST_F(DeckFileTest, CardsThePluginLacksStayInTheFile)
{
    // The log lines below show this name decoded, as "Oak & Ivy", while the written file must have
    // it still escaped.
    const std::string oak = "<name id=\"oak\">Oak &amp; Ivy</name><set>Z</set>";
    // Line breaks and tabs are part of this card's text, so a card rebuilt from its name and set
    // in the short form would not match.
    const std::string yew = "\n\t\t\t<name id=\"yew\">Yew</name>\n\t\t\t<set>A</set>\n\t\t";
    const std::string ash = "<card><name id=\"ash_b\">Ash</name><set>B</set></card>";
    // Ash stands between two equal Oak cards, which shows both that kept cards move behind the
    // zone's own and that duplicates are not merged.
    folder.WriteFile("decks/kept.dek", "<deck version=\"0.8\">\n\t<superzone name=\"Main\">\n\t\t<card>" + oak +
                                           "</card>\n\t\t" + ash + "\n\t\t<card>" + oak +
                                           "</card>\n\t</superzone>\n\t<superzone name=\"Market\">\n\t\t<card>" + yew +
                                           "</card>\n\t</superzone>\n</deck>\n");
    const std::vector<std::string> unable = {
        "Error loading deck: Unable to load card \"Oak & Ivy\" from set \"Z\".",
        "Error loading deck: Unable to load card \"Oak & Ivy\" from set \"Z\".",
        "Error loading deck: Unable to load card \"Yew\" from set \"A\".",
    };
    const std::string written = "<deck version=\"0.8\">\n\t<meta>\n\t</meta>\n\t<superzone name=\"Main\">\n\t\t" + ash +
                                "\n\t\t<card>" + oak + "</card>\n\t\t<card>" + oak +
                                "</card>\n\t</superzone>\n\t<superzone name=\"Market\">\n\t\t<card>" + yew +
                                "</card>\n\t</superzone>\n</deck>\n";
    // The first round reads the file made by hand and overwrites it; the second reads that output.
    // Equal results in both show that a kept card is neither lost nor doubled when a deck is
    // loaded and saved again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as made" : "as written back");
        GameLogLines::Lines().clear();
        ASSERT_FALSE(Deck().ReadDeckFile("decks/kept.dek"));
        FlushPendingLogLines();
        EXPECT_EQ(GameLogLines::Lines(), unable);
        EXPECT_EQ(Cards(Deck(), 0), std::vector<std::string>{"Ash/B"});
        // Kept cards are counted apart: of the four cards in the file, one is in the total and
        // three are kept.
        EXPECT_EQ(Deck().GetTotalCards(), 1);
        EXPECT_EQ(Deck().GetNumKeptCards(), 3);
        ASSERT_FALSE(Deck().WriteDeckFile("decks/kept.dek"));
        EXPECT_EQ(folder.ReadFile("decks/kept.dek"), written);
    }

    // Lives until the end of the test, so the write below takes the long form. The deck is still
    // the one read in the second round.
    LegacyEdition legacy;
    ASSERT_FALSE(Deck().WriteDeckFile("decks/long.dek"));
    const std::string longForm = folder.ReadFile("decks/long.dek");
    // Oak stays on one line here, although the long form spreads the deck's own cards over several
    // lines: kept text is not laid out anew.
    EXPECT_NE(longForm.find("\t\t<card>" + oak + "</card>\n\t\t<card>" + oak + "</card>\n\t</superzone>"),
              std::string::npos)
        << longForm;
    EXPECT_NE(longForm.find("\t\t<card>" + yew + "</card>\n\t</superzone>"), std::string::npos) << longForm;
}

TEST_F(DeckFileTest, TheLegacyProgramWritesTheLongFormAndEachProgramReadsTheOthers)
{
    DeckClass deck;
    deck.SetMetaValue(0, "Moor & Tide");
    Add(deck, 0, "Birch & Co", "A");
    Add(deck, 0, "Ash", "B");
    Add(deck, 2, "Nowhere", "A");
    {
        // The inner scope ends the legacy settings before the file is read, so the read below is
        // done as the later program.
        LegacyEdition legacy;
        ASSERT_FALSE(deck.WriteDeckFile("decks/long.dek"));
    }
    // All seven meta values and all three zones are written, empty or not. Market is empty because
    // "Nowhere" gets no element in this form either.
    EXPECT_EQ(folder.ReadFile("decks/long.dek"),
              std::string(DeckClass::kLegacyDeckFileHeader) +
                  "<deck version=\"0.8\">\n\t<meta>\n\t\t<title>Moor &amp; Tide</title>\n\t\t<author></author>\n"
                  "\t\t<email></email>\n\t\t<date></date>\n\t\t<game></game>\n\t\t<format></format>\n"
                  "\t\t<note></note>\n\t</meta>\n"
                  "\t<superzone name=\"Main\">\n"
                  "\t\t<card>\n\t\t\t<name id=\"birch\">Birch &amp; Co</name>\n\t\t\t<set>A</set>\n\t\t</card>\n"
                  "\t\t<card>\n\t\t\t<name id=\"ash_b\">Ash</name>\n\t\t\t<set>B</set>\n\t\t</card>\n"
                  "\t</superzone>\n\t<superzone name=\"Side &amp; Co\">\n\t</superzone>\n"
                  "\t<superzone name=\"Market\">\n\t</superzone>\n</deck>\n");
    // The expected text above takes its header from DeckClass itself, so a changed constant would
    // still match; this literal pins how the header starts. With position 0, rfind tries the very
    // beginning of the file and nowhere else.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<!DOCTYPE deck ";
    EXPECT_EQ(folder.ReadFile("decks/long.dek").rfind(declaration, 0), 0u);
    ASSERT_FALSE(Deck().ReadDeckFile("decks/long.dek"));
    EXPECT_STREQ(Deck().GetMetaValue(0), "Moor & Tide");
    EXPECT_STREQ(Deck().GetMetaValue(1), "");
    EXPECT_EQ(Cards(Deck(), 0), (std::vector<std::string>{"Birch & Co/A", "Ash/B"}));

    // The legacy program reads this program's short form whole, though it leaves out empty meta
    // values and zones and lists the zones in another order.
    folder.WriteFile("decks/short.dek",
                     "<deck version=\"0.8\">\n\t<meta>\n\t\t<note>n</note>\n\t</meta>\n"
                     "\t<superzone name=\"Market\">\n\t\t<card><name id=\"e\">Elm</name><set>A</set></card>\n"
                     "\t</superzone>\n\t<superzone name=\"Main\">\n"
                     "\t\t<card><name id=\"a\">Ash</name><set>A</set></card>\n\t</superzone>\n</deck>\n");
    // Now the short form is read under the legacy settings. Zones are matched by name and not by
    // place, so Market, first in the file, still fills zone 2, and the lone note goes to meta
    // value 6.
    LegacyEdition legacy;
    ASSERT_FALSE(Deck().ReadDeckFile("decks/short.dek"));
    EXPECT_STREQ(Deck().GetMetaValue(6), "n");
    EXPECT_EQ(Cards(Deck(), 0), std::vector<std::string>{"Ash/A"});
    EXPECT_EQ(Cards(Deck(), 2), std::vector<std::string>{"Elm/A"});
}

// Damaged or foreign deck files: each is refused whole with its log line, or read as far as it
// safely can.
TEST_F(DeckFileTest, DamagedDeckFilesReadAsFarAsTheySafelyCan)
{
    // One file and what reading it must give. zone0 doubles as the mark of a refused file, for
    // which zone1 is not looked at.
    struct Case
    {
        const char* name;
        // Empty means that no file is laid at all, not that an empty one is.
        std::string file;
        // The log line expected, or "" for none.
        std::string logLine;
        // The cards of zones 0 and 1 as "name/set" joined by ","; "unchanged" for a refused file.
        std::string zone0;
        std::string zone1;
    };
    // Cards are found by name and set and not by id: Birch & Co is read below with the id "y",
    // though its id in the card list is "birch".
    const std::string card = "<card><name id=\"x\">Ash</name><set>A</set></card>";
    // What is missing decides how much is lost. Without a version or the closing deck tag the file
    // is refused. A zone without its closing tag gives none of its cards, not even the whole ones
    // before the damage, and logs nothing for them. A card without a name or a set drops out
    // alone. Zone names match without regard to case, so "MAIN" adds to Main, but set names do
    // not: Ash from set "b" is not read as Ash from "B".
    const Case cases[] = {
        {"missing file", "", "Can't find deck at decks/case.dek", "unchanged", ""},
        {"no version", "<deck>" + card + "</deck>", "Invalid deck format found at decks/case.dek", "unchanged", ""},
        {"empty version", "<deck version=\"\">" + card + "</deck>", "Invalid deck format found at decks/case.dek",
         "unchanged", ""},
        {"no closing tag", "<deck version=\"0.8\"><superzone name=\"Main\">" + card,
         "Invalid deck format found at decks/case.dek", "unchanged", ""},
        {"a NUL inside the deck tag",
         std::string("<de") + '\0' + "ck version=\"0.8\"><superzone name=\"Main\">" + card + "</superzone></deck>", "",
         "Ash/A", ""},
        {"declaration, document type and capitals",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE deck SYSTEM \"http://x.test/deck.dtd\">\n<DECK VERSION=\"1\">"
         "<superzone name=\"main\">" +
             card + "</superzone></DECK>",
         "", "Ash/A", ""},
        {"start tags in capitals",
         "<deck version=\"0.8\"><SUPERZONE name=\"Main\"><Card><name id=\"x\">Ash</name><set>A</set></card>"
         "</superzone></deck>",
         "", "Ash/A", ""},
        {"unknown zone first, then known ones",
         "<deck version=\"0.8\"><superzone name=\"Sideboard\">" + card +
             "</superzone><superzone name=\"Side &amp; Co\">" + card + "</superzone><superzone name=\"Main\">" + card +
             card + "</superzone></deck>",
         "", "Ash/A,Ash/A", "Ash/A"},
        {"card without a set in the middle",
         "<deck version=\"0.8\"><superzone name=\"Main\">" + card +
             "<card><name>Elm</name></card><card><set>A</set></card><card>\n\t<name id=\"y\">Birch &amp; Co</name>\n"
             "\t<set> A </set>\n</card></superzone></deck>",
         "", "Ash/A,Birch & Co/A", ""},
        {"zones before the meta block",
         "<deck version=\"0.8\"><superzone name=\"Main\">" + card +
             "</superzone><meta><title>T</title></meta><superzone name=\"Side &amp; Co\">" + card +
             "</superzone></deck>",
         "", "Ash/A", "Ash/A"},
        {"unknown card and a set of another case",
         "<deck version=\"0.8\"><superzone name=\"Main\"><card><name>Oak</name><set>A</set></card>"
         "<card><name>Ash</name><set>b</set></card>" +
             card + "</superzone></deck>",
         "Error loading deck: Unable to load card \"Oak\" from set \"A\".", "Ash/A", ""},
        {"the same zone twice",
         "<deck version=\"0.8\"><superzone name=\"Main\">" + card + "</superzone><superzone name=\"MAIN\">" + card +
             "</superzone></deck>",
         "", "Ash/A,Ash/A", ""},
        {"a card cut short", "<deck version=\"0.8\"><superzone name=\"Main\">" + card + "<card><name>Elm</nam</deck>",
         "", "", ""},
        {"a zone not closed, an unknown card in it",
         "<deck version=\"0.8\"><superzone name=\"Main\">" + card +
             "<card><name id=\"x\">Oak</name><set>A</set></card></deck>",
         "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckClass& deck = Deck();
        deck.Clear();
        // Heath in zone 2 marks the deck as it was before the read: it must still be there after a
        // refusal and be gone after a successful read, which replaces the whole deck.
        Add(deck, 2, "Heath", "A");
        GameLogLines::Lines().clear();
        // The cases share one path, so the file of the case before has to go, or a case without a
        // file would read an old one.
        std::filesystem::remove("decks/case.dek");
        if (!c.file.empty())
            folder.WriteFile("decks/case.dek", c.file);
        const bool failed = deck.ReadDeckFile("decks/case.dek");
        FlushPendingLogLines();
        EXPECT_EQ(failed, c.zone0 == "unchanged");
        const std::vector<std::string>& lines = GameLogLines::Lines();
        // The first line alone is compared, so a case may log more than it names here.
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.logLine);
        if (failed) {
            EXPECT_EQ(Cards(deck, 2), std::vector<std::string>{"Heath/A"}) << "a refused file leaves the deck";
            continue;
        }
        // Gives a zone as one text, such as "Ash/A,Ash/A" for two cards, and an empty text for an
        // empty zone.
        const auto joined = [&deck](int zone) {
            std::string text;
            for (const std::string& card : Cards(deck, zone))
                text += (text.empty() ? "" : ",") + card;
            return text;
        };
        EXPECT_EQ(joined(0), c.zone0);
        EXPECT_EQ(joined(1), c.zone1);
        EXPECT_EQ(joined(2), "");
    }
}

// A card element's name and set as the general tag readers find them: the name element with or
// without attributes (start tag without regard to case), the set element with case.
TEST_F(DeckFileTest, ACardElementReadsAsTheTagReadersReadIt)
{
    // No results are written beside these elements: the general readers are run on the same text
    // below and say what is right. The odd ones probe where ReadFromTag could part from them, such
    // as a tag that merely begins with "name", a set before the name, a start tag cut off or no
    // text at all.
    const std::string elements[] = {
        "<name id=\"x\">Ash &amp; Elm</name><set> A </set>",
        "<name>Ash</name><set>A</set>",
        "<NAME>Ash</name><set>A</set>",
        "<Name id=\"x\">Ash</Name></name><set>A</set>",
        "<name>Bare</name><name id=\"y\">Attributed</name><set>A</set>",
        "<set>A</set><name id=\"x\">After</name>",
        "<SET>A</SET><name>Ash</name>",
        "<name>Ash</name><set>A</set><set>B</set>",
        "<name id=\"x\"</name>",
        "<name id=\"x\">Open",
        "<name>Ash</name><set>A",
        "<names>Ash</names><name>Elm</name><set>A</set>",
        "<name\tid=\"x\">Tab</name><set>A</set>",
        "<<name>Ash</name><set>A</set>",
        "<name>&LT;&amp;&Amp;&quot&gt;</name><set>&apos;</set>",
        "",
        "<",
    };
    for (const std::string& element : elements) {
        SCOPED_TRACE(element);
        std::string_view name, set;
        const bool hasName = FindTagTextAfterAttribute(element, "name", name);
        const bool hasSet = FindTagText(element, "set", set);
        std::string wantName, wantSet;
        // The name is decoded as it stands, while the set is trimmed first, so " A " must come out
        // as "A".
        UnescapeXmlText(wantName, name);
        UnescapeXmlText(wantSet, TrimmedOfWhitespace(set));
        DeckCardClass card;
        // Both elements are needed for a true result. A name found without a set must still be in
        // the card, though; with no name, the card's texts are left unchecked.
        EXPECT_EQ(card.ReadFromTag(element), hasName && hasSet);
        if (hasName) {
            EXPECT_EQ(card.GetName(), wantName);
            EXPECT_EQ(card.GetSet(), wantSet);
        }
    }
}

// Cards in the form the program writes are read without the general readers: each body reads the
// same as it does with every "<card>" written "<card >", which only the general readers take.
TEST_F(DeckFileTest, CardsInTheWrittenFormReadAsTheGeneralReadersReadThem)
{
    // The bodies mix plain cards with ones that leave the written form in one point: an angle
    // bracket inside an id or a text, a set before the name, an extra element, a closing tag in
    // capitals, a card inside a card, or text between cards. Leaving the plain form midway must
    // neither lose nor repeat a card.
    const std::string bodies[] = {
        "<card><name id=\"x\">Ash</name><set>A</set></card>",
        "\n\t\t<card>\n\t\t\t<name id=\"x\">Birch &amp; Co</name>\n\t\t\t<set> A </set>\n\t\t</card>\n",
        "<card><name id=\"a>b\">Ash</name><set>A</set></card>",
        "<card><name id=\"a<b\">Ash</name><set>A</set></card>",
        "<card><name id=\"x\">A<b</name><set>A</set></card><card><name id=\"x\">Ash</name><set>A<</set></card>",
        "<card><name id=\"x\">Elm</name></card><card><set>A</set><name id=\"x\">Ash</name></card>",
        "<card><name id=\"x\">Oak</name><set>A</set></card>",
        "<card><name id=\"x\">Ash</name><set>A</set></card>junk<card><name id=\"x\">Ash</name><set>A</set></card>",
        "<card><name id=\"x\">Ash</name><set>A</set><note>n</note></card>",
        "<card><name id=\"x\">Ash</name><set>A</set></CARD><card><name id=\"y\">Ash</name><set>A</set></card>",
        "<card><card><name id=\"x\">Ash</name><set>A</set></card></card>",
        "<card><name id=\"x\">Ash</name><set>A</set></card><card><name id=\"x\">Ash</name><set>A</set>",
        "<card><name id=\"x\">Ash</name><set>A</set></card></superzone><card><name "
        "id=\"x\">Ash</name><set>A</set></card>",
        "<card><name id=\"x\">Ash</name><set>A</set></card><card ><name>Ash</name><set>A</set></card>"
        "<card><name id=\"x\">Ash</name><set>A</set></card>",
    };
    // Kept cards are appended with a mark, so a card that one way finds and the other sets aside
    // makes the two lists differ. The file is overwritten and read anew at each call.
    const auto read = [this](const std::string& body) {
        folder.WriteFile("decks/form.dek",
                         "<deck version=\"0.8\"><superzone name=\"Main\">" + body + "</superzone></deck>");
        EXPECT_FALSE(Deck().ReadDeckFile("decks/form.dek"));
        std::vector<std::string> cards = Cards(Deck(), 0);
        for (const std::string& kept : Deck().SuperZoneAt(0).GetKeptCards())
            cards.push_back("kept: " + kept);
        return cards;
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        std::string general = body;
        // The search can go on from the same place, since the replaced text no longer matches;
        // that is also why the loop ends.
        for (size_t at = general.find("<card>"); at != std::string::npos; at = general.find("<card>", at))
            general.replace(at, 6, "<card >");
        EXPECT_EQ(read(body), read(general));
    }
    // Equal results could also mean that both ways read nothing, so one body is checked against
    // its known card.
    EXPECT_EQ(read(bodies[1]), std::vector<std::string>{"Birch & Co/A"});
}

TEST_F(DeckFileTest, DeckFilesPastTheCapNoPlainFileOrOutOfDecksAreRefusedWithALine)
{
    const std::string card = "<card><name id=\"x\">Ash</name><set>A</set></card>";
    std::string many;
    // A count has to be below the 11 cards of the database, so 10 is the most a line can ask for.
    // With a limit of 100000 the loop runs 10001 times and asks for 100010 cards, in about 70 kB
    // of text, far below the byte cap.
    for (int i = 0; i <= DeckClass::kMaxListCards / 10; ++i)
        many += "10 Ash\n";
    OutsideFolder outside;
    struct Case
    {
        const char* what;
        const char* name;  // in the plug-in's decks/
        // Puts the file, FIFO or link at the path it is given. A failed ASSERT inside leaves just
        // this function, and the case goes on.
        std::function<void(const std::string& path)> lay;
        std::string logLine;  // "" for none
        int cardsRead;        // -1: refused, the deck left as it was
    };
    // Two outcomes are mixed here: the list with too many cards is loaded up to the limit, while
    // the others are refused. The FIFO has to be turned down without waiting for data, as opening
    // one for reading normally blocks until a writer comes.
    const Case cases[] = {
        {"a deck file one byte past the cap", "big.dek",
         [&](const std::string& path) {
             // The deck is complete and the padding is newlines after its end, so nothing but the
             // size can cause the refusal.
             std::string text = "<deck version=\"0.8\"><superzone name=\"Main\">" + card + "</superzone></deck>";
             text.resize(static_cast<size_t>(DeckClass::kFileCap) + 1, '\n');
             folder.WriteFile(path, text);
         },
         "The deck at plugins/Heathland/decks/big.dek is larger than 4194304 bytes; it is not loaded.", -1},
        {"a list one byte past the cap", "big.txt",
         [&](const std::string& path) { folder.WriteFile(path, "2 Ash\n" + std::string(DeckClass::kFileCap, ' ')); },
         "The deck at plugins/Heathland/decks/big.txt is larger than 4194304 bytes; it is not loaded.", -1},
        {"a list whose counts pass the most cards", "many.txt",
         [&](const std::string& path) { folder.WriteFile(path, many); },
         "The deck at plugins/Heathland/decks/many.txt holds more than 100000 cards; the rest is not loaded.",
         DeckClass::kMaxListCards},
        {"a FIFO", "fifo.dek",
         [&](const std::string& path) { ASSERT_TRUE(MakeHostile(path, Hostility::kFifo, outside.Path(), 0)); }, "", -1},
        {"a link out", "out.txt",
         [&](const std::string& path) {
             folder.WriteFile(path, "2 Ash\n");
             ASSERT_TRUE(MakeHostile(path, Hostility::kLinkOut, outside.Path(), 0));
         },
         "The deck name \"out.txt\" leads outside plugins/Heathland/decks/; it is not loaded.", -1},
        {"a name leading out of decks/", "../recentdecks.txt",
         [&](const std::string& path) { folder.WriteFile(path, "2 Ash\n"); },
         "The deck name \"../recentdecks.txt\" leads outside plugins/Heathland/decks/; it is not loaded.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For "../recentdecks.txt" this path leads to a real file beside decks/, so the refusal is
        // due to the name and not to a missing file.
        const std::string path = std::string("plugins/Heathland/decks/") + c.name;
        c.lay(path);
        DeckClass& deck = Deck();
        deck.Clear();
        Add(deck, 2, "Heath", "A");
        GameLogLines::Lines().clear();
        // The loader gets the bare name and looks in the plug-in's decks/ itself; the full path
        // serves for laying and removing the file.
        const int result = LoadPluginDeck(*gState, c.name);
        FlushPendingLogLines();
        const std::vector<std::string>& lines = GameLogLines::Lines();
        EXPECT_EQ(lines.empty() ? std::string() : lines.front(), c.logLine);
        // A list cut at the limit counts as loaded: the result is 0 although a line is logged.
        EXPECT_EQ(result != 0, c.cardsRead < 0);
        if (c.cardsRead < 0)
            EXPECT_EQ(Cards(deck, 2), std::vector<std::string>{"Heath/A"}) << "a refused file leaves the deck";
        else
            EXPECT_EQ(deck.GetTotalCards(), c.cardsRead);
        // For the link this takes away the link itself and not the file it leads to.
        std::filesystem::remove(path);
    }
}

}  // namespace
