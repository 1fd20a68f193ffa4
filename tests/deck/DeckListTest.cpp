/*
 * Plain card lists hold a count and a name on each card line, under zone headings; the tests parse
 * single lines, write a deck as such a list and read lists back. A list has no sets and no meta
 * values, so a deck may come back changed. A true result from reading or writing means failure.
 */
#include "DeckTestSupport.h"

#include "core/TextHelpers.h"
#include "deck/CardLine.h"


namespace {

using DeckListTest = DeckTest;

TEST_F(DeckListTest, CardLinesGiveACountAndACardOrNothing)
{
    struct Case
    {
        std::string line;
        int count;
        const char* name;
    };
    // An x or a non-ASCII sign right after the count is skipped, but an x set apart by a space is
    // not. "\xCA" is split from "Ash" because the A would otherwise be read as another hex digit.
    const Case cases[] = {
        {"3 Ash", 3, "Ash"},
        {"3x ash", 3, "Ash"},
        {"3X Ash", 3, "Ash"},
        {"3\tBirch & Co", 3, "Birch & Co"},
        {"3\xC3\x97 Ash", 3, "Ash"},
        {"3\xCA"
         "Ash",
         3, "Ash"},
        {"3 Ash \xC2\xA0", 3, "Ash"},
        {"+2 Cedar <Old>", 2, "Cedar <Old>"},
        {"3 x Ash", 0, nullptr},
        {"x3 Ash", 0, nullptr},
        {"0 Ash", 0, nullptr},
        {"-2 Ash", 0, nullptr},
        {"Ash", 0, nullptr},
        {" 3 Ash", 0, nullptr},
        {"3 Oak", 0, nullptr},
        {"11 Ash", 0, nullptr},  // not below the 11 cards of the database
        {"10 Ash", 10, "Ash"},
        {"99999999999999999999 Ash", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        // No card has the place -7, so it shows that a refused line leaves the card alone.
        int card = -7;
        EXPECT_EQ(ParseLeadingNumber(card, line), c.count);
        if (c.name == nullptr) {
            EXPECT_EQ(card, -7);
            EXPECT_EQ(line, c.line);
            continue;
        }
        EXPECT_TRUE(IsEqualNoCase(line.c_str(), c.name)) << "the line holds the name as typed: " << line;
        EXPECT_STREQ(Plugin().GetCardField(card, 0), c.name);
    }
}

TEST_F(DeckListTest, PlainListRoundTripsThroughZonesLeftOut)
{
    DeckClass deck;
    deck.SetMetaValue(0, "gone after reading");
    // Two Ash from A and two from B become one line of 4, at the place of the first.
    Add(deck, 0, "Ash", "A", 2);
    Add(deck, 0, "Birch & Co", "A");
    Add(deck, 0, "Ash", "B", 2);
    Add(deck, 2, "Heath", "A", 3);
    // Main gets no heading, and the empty zone between it and Market is left out.
    EXPECT_EQ(deck.GetDeckListText(), "4\tAsh\n1\tBirch & Co\nMarket:\n3\tHeath\n");
    ASSERT_FALSE(deck.SaveListToDecksFolder("new.txt")) << "the folder is made";
    EXPECT_EQ(folder.ReadFile("plugins/" + std::string(Plugin().GetName()) + "/decks/new.txt"),
              "4\tAsh\n1\tBirch & Co\nMarket:\n3\tHeath\n");

    Deck().SetMetaValue(0, "old");
    ASSERT_FALSE(Deck().ReadDeckList(("plugins/" + std::string(Plugin().GetName()) + "/decks/new.txt").c_str()));
    EXPECT_EQ(Cards(Deck(), 0), (std::vector<std::string>{"Ash/A", "Ash/A", "Ash/A", "Ash/A", "Birch & Co/A"}))
        << "both printings come back as the first in database order";
    EXPECT_TRUE(Cards(Deck(), 1).empty());
    EXPECT_EQ(Cards(Deck(), 2).size(), 3u) << "the heading of a later zone is taken";
    EXPECT_STREQ(Deck().GetMetaValue(0), "");

    // An empty deck is not written: the call fails and makes no file.
    DeckClass empty;
    EXPECT_TRUE(empty.WriteDeckList("plugins/empty.txt"));
    EXPECT_FALSE(folder.Exists("plugins/empty.txt"));
    EXPECT_TRUE(Deck().ReadDeckList("no/such.txt"));
}

TEST_F(DeckListTest, HeadingsAndLinesAsPeopleTypeThem)
{
    // Headings only move forward through the zones: "MAIN" after zone 1 and "Side & Co:" after
    // Market are passed over, so Gorse's lands in Market. Case, a missing colon and trailing
    // spaces do not matter. The last line begins with a curly quote and adds no Ash.
    folder.WriteFile("l.txt",
                     "2 Ash\r\n\r\nside & co:  \r\n1 Heath\r\nMAIN\r\nmarket\r\n1 Fir \"Tall\"\r\nSide & Co:\r\n"
                     "1 Gorse's\r\n" +
                         std::string(1000, 'z') +
                         "2 Heath\r\n\xE2\x80\x9C"
                         "4 Ash\r\n");
    ASSERT_FALSE(Deck().ReadDeckList("l.txt"));
    EXPECT_EQ(Cards(Deck(), 0), (std::vector<std::string>{"Ash/A", "Ash/A"}));
    EXPECT_EQ(Cards(Deck(), 1), std::vector<std::string>{"Heath/A"});
    EXPECT_EQ(Cards(Deck(), 2), (std::vector<std::string>{"Fir \"Tall\"/A", "Gorse's/A", "Heath/A", "Heath/A"}))
        << "an earlier zone's heading is no card line; a line of 1000 characters is cut into two";
}

}  // namespace
