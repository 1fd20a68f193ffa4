// Booster packs of the sample plug-in: reading their definitions, the chance and doubles rules,
// and opening them into a player's zone or a shared zone with the line and messages that follow.
#include "table/TableTestSupport.h"

#include "core/Random.h"
#include "game/NewGame.h"
#include "plugin/Pack.h"
#include "table/PackOpening.h"
#include "table/SavedGame.h"
#include "table/SharedDeck.h"
#include "table/TablePlay.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

class PackOpeningTest : public GameModelTest
{
protected:
    PackOpeningTest()
    {
        SeedRandomGenerator(7);
        folder.CopyFixture("plugins/Quillmoor");
        Plugin().Load("Quillmoor");
        AddPlayers(Game(), {1, 2});
        Game().GetPlayerList().GetEntry(0)->SetName("Ann");
        Game().GetPlayerList().GetEntry(1)->SetName("Bob");
        ResetGameToStart();
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 1);
        Game().SetTransport(&sent);
        Game().SetIsOffline(false);
    }
    ~PackOpeningTest() override { Game().SetTransport(nullptr); }

    // How many cards of the zone have each text in column.
    std::map<std::string, int> CountBy(const ItemClass& zone, const char* column)
    {
        const int c = Plugin().FindColumn(column);
        std::map<std::string, int> counts;
        for (int i = 0; i < zone.GetNumEntries(); ++i)
            ++counts[Plugin().GetCardField(zone.GetChildCardIndex(i), c)];
        return counts;
    }
    const ItemClass& PlayerZone(int owner, int zone) { return *Game().GetAllDecks().FindZone(owner, zone); }

    SentMessages sent;
};

TEST_F(PackOpeningTest, TheSamplePacksAreRead)
{
    ASSERT_EQ(Plugin().GetNumPacks(), 2);
    const PackClass& pack = *Plugin().GetPack(Plugin().FindPackByName("first folio booster"));
    EXPECT_EQ(pack.GetPackName(), "First Folio Booster");
    EXPECT_EQ(pack.GetPackFormat(), "Classic");
    EXPECT_EQ(pack.GetNumEntries(), 2);
    EXPECT_EQ(pack.GetMaxNumCards(), 11);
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
    ASSERT_EQ(Plugin().GetNumPacks(), 2);
    const PackClass& core = *Plugin().GetPack(0);
    EXPECT_EQ(core.PickChance(59), 0);
    EXPECT_EQ(core.PickChance(60), 1);
    EXPECT_EQ(core.PickChance(89), 1);
    EXPECT_EQ(core.PickChance(90), 0);
    // The criterion on the third column is invalid: it is dropped and the kind takes every rare.
    EXPECT_EQ(core.ChanceAt(1).KindAt(0).GetNumEntries(), 1);

    std::vector<int> cards;
    EXPECT_EQ(core.ChanceAt(0).GenerateCards(0, cards), 12);  // 15 asked of 12 rares: each once
    EXPECT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 12u);
    cards.clear();
    EXPECT_EQ(core.ChanceAt(1).GenerateCards(0, cards), 15);  // doubles allowed among 12 rares
    EXPECT_LT(std::set<int>(cards.begin(), cards.end()).size(), 15u);

    const PackClass& odd = *Plugin().GetPack(1);
    ASSERT_EQ(odd.GetNumEntries(), 1);  // the chance without a kind ends the chances
    EXPECT_EQ(odd.ChanceAt(0).probability, 100.0f);
}

TEST_F(PackOpeningTest, PacksOpenIntoAPlayersZoneByRarity)
{
    ASSERT_EQ(AddPackOrDeckToZone("First Folio Booster", "", "Vault", "3", "", "", ""), 0);
    const ItemClass& vault = PlayerZone(1, Plugin().FindGameZone("Vault"));
    ASSERT_EQ(vault.GetNumEntries(), 33);
    std::map<std::string, int> rarity = CountBy(vault, "Rarity");
    EXPECT_EQ(rarity["Uncommon"], 9);
    EXPECT_EQ(rarity["Common"] + rarity["Rare"], 24);
    EXPECT_GE(rarity["Rare"], 3);
    EXPECT_LE(rarity["Rare"], 6);
    EXPECT_EQ(CountBy(vault, "Set"), (std::map<std::string, int>{{"FirstFolio", 33}}));
    for (int i = 0; i < vault.GetNumEntries(); ++i)
        EXPECT_EQ(vault.GetChildOwnerId(i), 1);
    const std::string line = GameLogLines::Lines().back();
    EXPECT_EQ(line, "Ann loads \"First Folio Booster\" to his Vault zone and shuffles it. (pack checksum:" +
                        std::to_string(Plugin().GetPack(0)->ComputeChecksum()) + ")");
    EXPECT_EQ(sent.OfKind(GENERICGAMEDECK).size(), 1u);
}

TEST_F(PackOpeningTest, TargetsQuantitiesAndRefusals)
{
    // Bob's zone by seat alias, without checksum or shuffle; 101 packs open one.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "player1", "Folio", "101", "n", "no", ""), 0);
    EXPECT_EQ(PlayerZone(2, 1).GetNumEntries(), 11);
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads \"Tidewater Booster\" to Bob's Folio zone.");
    // A zone name of a shared zone sends the cards there, whatever the player; the line stays here.
    sent.all.clear();
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "Bob", "market deck", "", "", "", ""), 0);
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(Plugin().FindSharedZone("Market Deck")).GetNumEntries(), 11);
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads Tidewater Booster to the Market Deck zone and shuffles it.");
    EXPECT_TRUE(sent.all.empty());
    // An unknown zone is game zone 1; erase empties it first.
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Nowhere", "2", "", "", "y"), 0);
    ASSERT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Nowhere", "1", "", "", "yes"), 0);
    EXPECT_EQ(PlayerZone(1, 1).GetNumEntries(), 11);
    // Nothing asked for adds nothing; a pack the plug-in lacks is refused with its line.
    GameLogLines::Lines().clear();
    EXPECT_EQ(AddPackOrDeckToZone("Tidewater Booster", "", "Folio", "0", "", "", ""), 0);
    EXPECT_TRUE(GameLogLines::Lines().empty());
    EXPECT_EQ(AddPackOrDeckToZone("Mystery", "", "", "", "", "", ""), -1);
    EXPECT_EQ(AddPackOrDeckToZone("", "", "", "", "", "", ""), -1);
    EXPECT_EQ(GameLogLines::Lines(),
              (std::vector<std::string>{"A pack definition with the name \"Mystery\" was not found in this plugin.",
                                        "Error: You need to include a valid pack name to add a pack."}));
}

}  // namespace
