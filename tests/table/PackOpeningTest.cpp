// Booster packs of the sample plug-in: reading their definitions, the chance and doubles rules,
// and opening them into a player's zone or a shared zone with the line and messages that follow.
#include "table/TableTestSupport.h"

#include "core/Random.h"
#include "game/NewGame.h"
#include "game/SharedDeck.h"
#include "plugin/Pack.h"
#include "table/PackOpening.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

// Reads pack definitions in their XML and two text forms, then opens packs by name and checks
// zones, log lines and sent messages. Each test works on its own copy of the sample plug-in, which
// it may rewrite and load again. Ann, player 1, is the one who opens packs, and Bob is the other
// target. The seed is fixed, but counts that depend on chance are checked as ranges or sums.
class PackOpeningTest : public GameModelTest
{
protected:
    PackOpeningTest()
    {
        SeedRandomGenerator(7);
        // The copy lets tests replace the definition files without touching the fixture itself.
        folder.CopyFixture("plugins/Quillmoor");
        Plugin().Load("Quillmoor");
        AddPlayers(Game(), {1, 2});
        Game().GetPlayerList().GetEntry(0)->SetName("Ann");
        Game().GetPlayerList().GetEntry(1)->SetName("Bob");
        ResetGameToStart();
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 1);
        // Connected only after the reset and the seating, so nothing from the set-up reaches sent
        // and tests can expect it to be empty.
        Game().SetTransport(&sent);
        Game().SetIsOffline(false);
    }
    // The game holds a pointer to sent, which ends with this object, so the pointer is taken back
    // first.
    ~PackOpeningTest() override { Game().SetTransport(nullptr); }

    // How many cards of the zone have each text in column.
    std::map<std::string, int> CountBy(const ItemClass& zone, const char* column)
    {
        // The column is looked up once by its name, then read for each card of the zone. Texts
        // that no card has get no entry, so comparing the whole map also rules out other texts.
        const int c = Plugin().FindColumn(column);
        std::map<std::string, int> counts;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            ++counts[Plugin().GetCardField(zone.GetChildCardIndex(i), c)];
        return counts;
    }
    // The owner is a player id. The result of the search is used unchecked, so the zone must
    // exist.
    const ItemClass& PlayerZone(int owner, int zone) { return *Game().GetAllDecks().FindZone(owner, zone); }

    // The plug-in with packs/packdefinitions.txt holding text in place of its XML packs.
    void LoadWithTextPacks(const std::string& text)
    {
        // The result is ignored because a second call within a test finds the file already gone.
        // The path is relative, so the test folder has to be the working directory.
        std::remove("plugins/Quillmoor/packs/packdefinitions.xml");
        folder.WriteFile("plugins/Quillmoor/packs/packdefinitions.txt", text);
        // Definitions are read on loading, so the new text counts only after this.
        Plugin().Load("Quillmoor");
    }
    std::vector<std::string> PackNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Plugin().GetNumPacks(); ++i)
            names.push_back(Plugin().GetPack(i)->GetPackName());
        return names;
    }

    // Collects what goes out through the game's transport; nothing empties it but the tests
    // themselves.
    SentMessages sent;
};

TEST_F(PackOpeningTest, TheSamplePacksAreRead)
{
    ASSERT_EQ(Plugin().GetNumPacks(), 2);
    // The name is found whatever its case: the plug-in writes it as "First Folio Booster".
    const PackClass& pack = *Plugin().GetPack(Plugin().FindPackByName("first folio booster"));
    EXPECT_EQ(pack.GetPackName(), "First Folio Booster");
    EXPECT_EQ(pack.GetPackFormat(), "Classic");
    EXPECT_EQ(pack.GetNumEntries(), 2);
    EXPECT_EQ(pack.GetMaxNumCards(), 11);
    // 75 and 25 add up to 100, so each r from 0 to 99 falls to one of the two chances.
    EXPECT_EQ(pack.GetTotalProbability(), 100);
    // Chances of 75 and 25: r below 75 picks the first, 75 to 99 the second, 100 none so the first.
    EXPECT_EQ(pack.PickChance(1), 0);
    EXPECT_EQ(pack.PickChance(74), 0);
    EXPECT_EQ(pack.PickChance(75), 1);
    EXPECT_EQ(pack.PickChance(99), 1);
    EXPECT_EQ(pack.PickChance(100), 0);
    // The checksum depends only on the definitions.
    const int checksum = pack.ComputeChecksum();
    Plugin().Load("Quillmoor");
    // Loading again must give the same number, as the checksum is shown in the log line of an
    // opened pack. The second pack's differs.
    EXPECT_EQ(Plugin().GetPack(0)->ComputeChecksum(), checksum);
    EXPECT_NE(Plugin().GetPack(1)->ComputeChecksum(), checksum);
}

TEST_F(PackOpeningTest, DefinitionRules)
{
    folder.WriteFile("plugins/Quillmoor/packs/packdefinitions.xml",
                     "<pack><packtitle>Core</packtitle><chance><prob>60</prob><kind><qty>15</qty>"
                     "<crit><field>Rarity</field><eval>IS</eval><data>Rare</data></crit></kind></chance>"
                     "<chance><prob>30</prob><kind><qty>15</qty><Doubles>yes</Doubles>"
                     "<crit><field>Rarity</field><eval>IS</eval><data>Rare</data></crit>"
                     "<crit><field>ImageFile</field><eval>IS</eval><data>x</data></crit></kind></chance></pack>"
                     "<pack><packtitle>core</packtitle></pack>"
                     "<pack><packtitle>Odd</packtitle><chance><prob>150</prob><kind><qty>1</qty></kind></chance>"
                     "<chance><prob>33.5</prob></chance><chance><prob>5</prob><kind/></chance></pack>");
    Plugin().Load("Quillmoor");
    // Three packs are defined but two remain: "core" repeats "Core" in another case and is
    // dropped.
    ASSERT_EQ(Plugin().GetNumPacks(), 2);
    const PackClass& core = *Plugin().GetPack(0);
    // Chances of 60 and 30 reach only 90: r up to 59 picks the first, 60 to 89 the second, and
    // from 90 on none matches, so the first is taken again.
    EXPECT_EQ(core.PickChance(59), 0);
    EXPECT_EQ(core.PickChance(60), 1);
    EXPECT_EQ(core.PickChance(89), 1);
    EXPECT_EQ(core.PickChance(90), 0);
    // The criterion on the third column is invalid: it is dropped and the kind takes every rare.
    EXPECT_EQ(core.ChanceAt(1).KindAt(0).GetNumEntries(), 1);

    std::vector<int> cards;
    EXPECT_EQ(core.ChanceAt(0).GenerateCards(0, cards), 12);  // 15 asked of 12 rares: each once
    // A set keeps each card once, so 12 entries for 12 cards mean that none came twice.
    EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 12u);
    // Emptied so that the distinct count below covers only the second chance's cards.
    cards.clear();
    EXPECT_EQ(core.ChanceAt(1).GenerateCards(0, cards), 15);  // doubles allowed among 12 rares
    // 15 cards out of 12 rares must repeat at least 3 times, so this holds for any seed.
    EXPECT_LT(std::set<int>(cards.begin(), cards.end()).size(), 15u);

    // Index 1 is "Odd", because the repeated "core" took no place.
    const PackClass& odd = *Plugin().GetPack(1);
    ASSERT_EQ(odd.GetNumEntries(), 1);  // the chance without a kind ends the chances
    // A chance of 150 is cut down to 100.
    EXPECT_EQ(odd.ChanceAt(0).probability, 100.0f);
}

TEST_F(PackOpeningTest, TheKeyedTextForm)
{
    // Each key carries the numbers of its chance, kind and criterion, counted from 0. Tabs may
    // part the words of a criterion as well as spaces, and CommonCriterion applies to every kind
    // of its chance.
    LoadWithTextPacks(
        "PACKVERSION:1\r\nName:\"Keyed Booster\"\r\nImage:\"kb.jpg\"\r\nFormat:Classic\r\n"
        "Kind:\"Booster\"\r\nChance0Probability:70\r\nChance0CommonCriterion0:\"Set\" IS \"FirstFolio\"\r\n"
        "Chance0Kind0Quantity:3\r\nChance0Kind0Criterion0:\"Rarity\" IS \"Common\"\r\n"
        "Chance0Kind1Quantity:1\r\nChance0Kind1Doubles:0\r\nChance0Kind1Criterion0:\"Rarity\"\tIS\t\"Rare\"\r\n"
        "Chance1Probability:20\r\nChance1Kind0Quantity:2\r\n");
    ASSERT_EQ(PackNames(), std::vector<std::string>{"Keyed Booster"});
    const PackClass& pack = *Plugin().GetPack(0);
    EXPECT_EQ(pack.GetPackImageName(), "kb.jpg");
    EXPECT_EQ(pack.GetPackFormat(), "Classic");
    EXPECT_EQ(pack.GetPackKind(), "Booster");
    // 70 and 20 fall short of 100: a third chance without keys holds nothing and counts 100.
    ASSERT_EQ(pack.GetNumEntries(), 3);
    EXPECT_EQ(pack.ChanceAt(2).GetNumEntries(), 0);
    EXPECT_EQ(pack.ChanceAt(2).probability, 100.0f);
    const PackChanceClass& first = pack.ChanceAt(0);
    ASSERT_EQ(first.GetNumEntries(), 2);
    EXPECT_EQ(first.KindAt(0).GetNumEntries(), 2) << "its own criterion, then the common one";
    // The first kind has no Doubles key and so takes no card twice; the second has the key with 0
    // and allows doubles.
    EXPECT_TRUE(first.KindAt(0).ignoreDoubles);
    EXPECT_FALSE(first.KindAt(1).ignoreDoubles);
    std::vector<int> cards;
    // Quantities of 3 and 1 give 4 cards.
    ASSERT_EQ(first.GenerateCards(0, cards), 4);
    // Neither kind names a set itself, so only the common criterion can keep other sets out.
    for (int card : cards)
        EXPECT_STREQ(Plugin().GetCardField(card, Plugin().FindColumn("Set")), "FirstFolio");
    // The texts are pack, player, zone and quantity, then two for checksum and shuffle, and last
    // whether to empty the zone first. An empty player means the local one, and a result of 0
    // means success.
    EXPECT_EQ(AddPackOrDeckToZone("Keyed Booster", "", "Vault", "1", "", "", ""), 0);

    // A quantity that is no number, or a name without its quotes, yields no pack.
    for (const char* broken : {"PACKVERSION:1\nName:\"K\"\nImage:\"k\"\nChance0Kind0Quantity:many\n",
                               "PACKVERSION:1\nName:K\nImage:\"k\"\nChance0Kind0Quantity:1\n"}) {
        LoadWithTextPacks(broken);
        EXPECT_EQ(Plugin().GetNumPacks(), 0) << broken;
    }
}

TEST_F(PackOpeningTest, TheWordListTextForm)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> packs;
    };
    // After the two names comes the number of kinds. Each kind gives its quantity, the doubles
    // word, its number of criteria and then three words per criterion: column, comparison and
    // text. Column names and comparisons match in any case, as "rarity is" shows.
    const std::string good = "Packs of the moor\nPACKNAME: \"Word Booster\" IMAGENAME: \"wb.jpg\"\n2\n"
                             "3 IGNOREDOUBLES 1 rarity is \"Common\"\n"
                             "1 ALLOWDOUBLES 2 Rarity IS \"Rare\" Set contains \"Folio\"\n";
    // Each text puts something after a good pack, which must survive whatever follows it. A kind
    // count of -1 gives a pack without kinds, and a repeated name is kept here, whereas the XML
    // form drops it.
    const std::vector<Case> cases = {
        {"packs, an empty one and a dropped kind",
         good + "PACKNAME: \"No Kinds\" IMAGENAME: \"n.jpg\" -1\nPACKNAME: \"Word Booster\" IMAGENAME: \"z\" 1 0 "
                "IGNOREDOUBLES 0",
         {"Word Booster", "No Kinds", "Word Booster"}},
        {"a line break in a quoted text",
         good + "PACKNAME: \"Split\nName\" IMAGENAME: \"s\" 1 1 IGNOREDOUBLES 0",
         {"Word Booster"}},
        {"an unknown doubles word", good + "PACKNAME: \"D\" IMAGENAME: \"d\" 1 1 SOMETIMES 0", {"Word Booster"}},
        {"an unknown column",
         good + "PACKNAME: \"C\" IMAGENAME: \"c\" 1 1 IGNOREDOUBLES 1 Colour IS \"Red\"",
         {"Word Booster"}},
        {"a kind count of 500", good + "PACKNAME: \"K\" IMAGENAME: \"k\" 500", {"Word Booster"}},
        {"the end inside a pack", good + "PACKNAME: \"E\" IMAGENAME: \"e\" 2 1 IGNOREDOUBLES 0", {"Word Booster"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWithTextPacks(c.text);
        EXPECT_EQ(PackNames(), c.packs);
    }
    // The loop ended with another text loaded, so the first is loaded again for a closer look.
    LoadWithTextPacks(cases[0].text);
    const PackClass& pack = *Plugin().GetPack(0);
    // This form knows no chances, so all kinds go into a single one that counts 100.
    ASSERT_EQ(pack.GetNumEntries(), 1);
    EXPECT_EQ(pack.ChanceAt(0).probability, 100.0f);
    ASSERT_EQ(pack.ChanceAt(0).GetNumEntries(), 2);
    EXPECT_EQ(pack.ChanceAt(0).KindAt(1).GetNumEntries(), 2);
    EXPECT_FALSE(pack.ChanceAt(0).KindAt(1).ignoreDoubles);
    EXPECT_EQ(Plugin().GetPack(1)->ChanceAt(0).GetNumEntries(), 0);
    EXPECT_EQ(Plugin().GetPack(2)->ChanceAt(0).GetNumEntries(), 0) << "a kind of quantity 0 is dropped";
    ASSERT_EQ(AddPackOrDeckToZone("Word Booster", "", "Vault", "2", "", "", ""), 0);
    const ItemClass& vault = PlayerZone(1, Plugin().FindGameZone("Vault"));
    // Two packs of 3 commons and 1 rare make 8 cards, 6 of them common.
    EXPECT_EQ(vault.GetNumEntries(), 8);
    EXPECT_EQ(CountBy(vault, "Rarity")["Common"], 6);
}

TEST_F(PackOpeningTest, PacksOpenIntoAPlayersZoneByRarity)
{
    ASSERT_EQ(AddPackOrDeckToZone("First Folio Booster", "", "Vault", "3", "", "", ""), 0);
    const ItemClass& vault = PlayerZone(1, Plugin().FindGameZone("Vault"));
    // Three packs of 11 cards make 33.
    ASSERT_EQ(vault.GetNumEntries(), 33);
    std::map<std::string, int> rarity = CountBy(vault, "Rarity");
    EXPECT_EQ(rarity["Uncommon"], 9);
    // Three uncommons per pack leave 8 cards each, 24 in all, for commons and rares. A pack holds
    // one or two rares depending on its chance, so three packs hold 3 to 6.
    EXPECT_EQ(rarity["Common"] + rarity["Rare"], 24);
    EXPECT_GE(rarity["Rare"], 3);
    EXPECT_LE(rarity["Rare"], 6);
    EXPECT_EQ(CountBy(vault, "Set"), (std::map<std::string, int>{{"FirstFolio", 33}}));
    for (int i = 0; i < vault.GetNumEntries(); ++i)
        EXPECT_EQ(vault.GetChildOwnerId(i), 1);
    const std::string line = GameLogLines::Lines().back();
    EXPECT_EQ(line, "Ann loads \"First Folio Booster\" to his Vault zone and shuffles it. (pack checksum:" +
                        std::to_string(Plugin().GetPack(0)->ComputeChecksum()) + ")");
    // The three packs go out together in one message.
    EXPECT_EQ(sent.OfKind(GENERICGAMEDECK).size(), 1u);
}

TEST_F(PackOpeningTest, TargetsQuantitiesAndRefusals)
{
    // Bob's zone by seat alias, without checksum or shuffle; 101 packs open one.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "player1", "Folio", "101", "n", "no", ""), 0);
    // 11 cards are one pack, the outcome for a quantity of 101; 100 is still taken as asked, as
    // the test of full zones below shows.
    EXPECT_EQ(PlayerZone(2, 1).GetNumEntries(), 11);
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads \"Tidewater Booster\" to Bob's Folio zone.");
    // A zone name of a shared zone sends the cards there, whatever the player; the line stays here.
    sent.all.clear();
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "Bob", "market deck", "", "", "", ""), 0);
    // The zone is found although the call wrote its name in small letters, and the player named
    // with it has no effect.
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(Plugin().FindSharedZone("Market Deck")).GetNumEntries(), 11);
    // Without quotes round the pack's name, unlike the line for a player's zone.
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads Tidewater Booster to the Market Deck zone and shuffles it.");
    EXPECT_TRUE(sent.all.empty());
    // An unknown zone is game zone 1; erase empties it first.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Nowhere", "2", "", "", "y"), 0);
    // The call before left 22 cards, so adding alone would make 33; only emptying first gives the
    // 11 expected below.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Nowhere", "1", "", "", "yes"), 0);
    EXPECT_EQ(PlayerZone(1, 1).GetNumEntries(), 11);
    // Nothing asked for adds nothing; a pack the plug-in lacks is refused with its line.
    GameLogLines::Lines().clear();
    // Asking for 0 packs counts as success, so the result is 0 and not -1, but no line is written.
    EXPECT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Folio", "0", "", "", ""), 0);
    EXPECT_TRUE(GameLogLines::Lines().empty());
    EXPECT_EQ(AddPackOrDeckToZone("Mystery", "", "", "", "", "", ""), -1);
    EXPECT_EQ(AddPackOrDeckToZone("", "", "", "", "", "", ""), -1);
    // Both lines are compared in the order of the calls, and an empty name gets a message of its
    // own.
    EXPECT_EQ(GameLogLines::Lines(),
              (std::vector<std::string>{"A pack definition with the name \"Mystery\" was not found in this plugin.",
                                        "Error: You need to include a valid pack name to add a pack."}));
}

// Packs a zone has no room for are refused whole, before the zone would be emptied: it keeps its
// cards, the room line is written and nothing goes out. Emptied first, packs that fit go in.
TEST_F(PackOpeningTest, PacksAZoneHasNoRoomForAreRefusedWhole)
{
    const int folio = 1;
    // The loop runs on the zone's size, not on the id. It stops at 995 cards, where one pack of 11
    // would make 1006, above the limit of 1000.
    for (int id = 1; PlayerZone(2, folio).GetNumEntries() < 995; ++id)
        Game().GetAllDecks().AddCard(2, folio, AllDecksRecordClass::kBottom, Card(id, 2));
    const std::vector<int> held = GameIds(PlayerZone(2, folio));
    // One pack fails on top of the 995 cards. A hundred packs are 1100 cards and fail even in an
    // emptied zone, so the old cards must not be removed before that is known.
    for (const char* erase : {"", "y"}) {
        SCOPED_TRACE(*erase != '\0' ? "100 packs, the zone emptied first" : "one pack added to the cards");
        GameLogLines::Lines().clear();
        EXPECT_EQ(AddPackOrDeckToZone("Tidewater Booster", "Bob", "Folio", *erase != '\0' ? "100" : "1", "", "", erase),
                  -1);
        // Comparing the ids in order shows that no card was lost, added or moved.
        EXPECT_EQ(GameIds(PlayerZone(2, folio)), held);
        EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"A zone holds at most 1000 cards."});
        EXPECT_TRUE(sent.all.empty());
    }
    // The same single pack fits once the zone is to be emptied: room is then counted from 0, not
    // from 995.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "Bob", "Folio", "1", "", "", "y"), 0);
    EXPECT_EQ(PlayerZone(2, folio).GetNumEntries(), 11);
}

}  // namespace
