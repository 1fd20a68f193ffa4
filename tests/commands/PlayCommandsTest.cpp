// The game commands that hand their work to table play: their argument syntax, limits, defaults
// and syntax lines, seen in what the game holds afterwards.
#include "CommandTestSupport.h"

#include "core/State.h"
#include "game/Item.h"
#include "plugin/Plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Runs the commands that change decks, the table, statistics and saved games, and judges them
// mainly by what the game holds afterwards. The constructor loads the Quillmoor plug-in, seats two
// players, and gives each a complete deck and three statistics of 10, from which the expected
// values are reckoned. Zones start empty; a test that needs cards adds them with FillDeck or by
// hand. Commands in one test act on the same game, so their effects add up.
class PlayCommandsTest : public CommandTest
{
protected:
    PlayCommandsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        Seat(2);
        for (int id = 1; id <= 2; ++id) {
            Decks().AddCompleteDeck(id);
            // GetEntry takes a place in the list, not a player id, hence the lookup by id first.
            for (int stat = 0; stat < 3; ++stat)
                Players().GetEntry(Players().FindIndexById(id))->SetStat(stat, 10);
        }
    }

    AllDecksRecordClass& Decks() { return gState->GetGame().GetAllDecks(); }
    PlayerRecordClass& Players() { return gState->GetGame().GetPlayerList(); }

    // Adds count cards at the bottom of a zone. Card indexes repeat 0, 1, 2, while game ids stay
    // distinct: owner 1, zone 1 gets 1100, 1101 and so on. Keep count at 100 or below, or the ids
    // run into those of the owner's next zone.
    void FillDeck(int owner, int zone, int count)
    {
        for (int i = 0; i < count; ++i) {
            ItemClass card;
            card.SetCardIndex(i % 3);
            card.SetGameId(owner * 1000 + zone * 100 + i);
            Decks().AddCard(owner, zone, AllDecksRecordClass::kBottom, card);
        }
    }
};

TEST_F(PlayCommandsTest, DrawsTakeTheirNumberUpToWhatTheDeckHolds)
{
    EXPECT_EQ(LinesOf("/draw"), Lines{"Your deck is empty, so you can't draw X cards."});
    FillDeck(1, 1, 7);
    // The hand sizes add up over the rows. /draw gives 1, /draw x falls back to one card and gives
    // 2, /d3 gives 5, and /draw 100 takes the two cards left, which makes 7.
    const struct
    {
        const char* command;
        int hand;
    } cases[] = {{"/draw", 1}, {"/draw x", 2}, {"/d3", 5}, {"/draw 100", 7}};
    for (const auto& c : cases) {
        RunLogCommand(c.command);
        EXPECT_EQ(Decks().GetZoneCardCount(1, 0), c.hand) << c.command;
    }
    EXPECT_EQ(Decks().GetZoneCardCount(1, 1), 0);
}

// Several cards drawn into a hand, or spawned onto the table, with room for fewer are refused
// together: one line, nothing added, nothing sent.
TEST_F(PlayCommandsTest, DrawsAndSpawnsOfMoreThanAPlaceHoldsAreRefusedWhole)
{
    FillDeck(1, 1, 5);
    // Fills the hand to 998 of 1000, so two cards would fit but three do not. The ids start far
    // above those from FillDeck, so none is used twice.
    for (int id = 50000; Decks().GetZoneCardCount(1, 0) < 998; ++id) {
        ItemClass card;
        card.SetGameId(id);
        Decks().AddCard(1, 0, AllDecksRecordClass::kBottom, card);
    }
    ItemRecordClass& table = gState->GetGame().GetTableCards();
    for (int id = 60000; table.GetNumEntries() < 998; ++id) {
        ItemClass card;
        card.SetGameId(id);
        table.Add(card);
    }
    // Takes the name to spawn from the plug-in's own card 0, so the spawn can be refused only for
    // lack of room.
    const std::string spawn = std::string("/spawnx3 ") + gState->GetPlugin()->GetCardField(0, 0);
    EXPECT_EQ(LinesOf("/draw 3"), Lines{"A zone holds at most 1000 cards."});
    EXPECT_EQ(LinesOf(spawn), Lines{"The table holds at most 1000 cards."});
    // Two of the three cards would have fitted, so unchanged counts show that no part of either
    // command was carried out.
    EXPECT_EQ(Decks().GetZoneCardCount(1, 0), 998);
    EXPECT_EQ(Decks().GetZoneCardCount(1, 1), 5);
    EXPECT_EQ(table.GetNumEntries(), 998);
    EXPECT_TRUE(transport.sent.empty());
}

TEST_F(PlayCommandsTest, StatisticsTakeTheirSeatStatOperatorAndValue)
{
    const std::string globalSyntax =
        "Syntax Error. Valid syntax is /globalA=B where A=is which global stat to change and B=value.";
    const std::string playerSyntax =
        "Syntax Error. Valid syntax is /playerAstatB=C where A=seat of player, B=stat to change, C=value.";
    GameClass& game = gState->GetGame();
    game.SetGlobalStat(0, 4);
    game.SetGlobalStat(1, 4);
    const std::string* none = nullptr;
    // Each row starts from what the rows before it left. The typed numbers count from 1 but the
    // stat column from 0: /player2stat3-4 takes 10 to 6 in stat 2, then *2 gives 12, /4 gives 3,
    // and /0 leaves the 3. /global10 reads as statistic 1 with value 0, and /player=7 without a
    // seat sets P1's first statistic.
    const struct
    {
        const char* command;
        const std::string* syntax;
        int global0, global1;  // afterwards
        int player, stat, value;
    } cases[] = {
        {"/global2+3", none, 4, 7, 1, 0, 10},
        {"/global=5", none, 5, 7, 1, 0, 10},
        {"/global10", none, 0, 7, 1, 0, 10},
        {"/g 2 * 2", none, 0, 14, 1, 0, 10},
        {"/global1 5", &globalSyntax, 0, 14, 1, 0, 10},
        {"/player2stat3-4", none, 0, 14, 2, 2, 6},
        {"/player2s3*2", none, 0, 14, 2, 2, 12},
        {"/p2 STAT 3/4", none, 0, 14, 2, 2, 3},
        {"/player2stat3/0", none, 0, 14, 2, 2, 3},
        {"/player=7", none, 0, 14, 1, 0, 7},
        {"/player2stat=3", &playerSyntax, 0, 14, 2, 2, 3},
        {"/player", &playerSyntax, 0, 14, 1, 0, 7},
    };
    for (const auto& c : cases) {
        const Lines lines = LinesOf(c.command);
        // Only rows that expect a syntax line compare the output; the others are judged by their
        // values alone.
        if (c.syntax != nullptr) {
            EXPECT_EQ(lines, Lines{*c.syntax}) << c.command;
        }
        EXPECT_EQ(game.GetGlobalStat(0), c.global0) << c.command;
        EXPECT_EQ(game.GetGlobalStat(1), c.global1) << c.command;
        EXPECT_EQ(Players().GetStatById(c.player, c.stat), c.value) << c.command;
    }

    // The first-statistic shortcuts change the first global statistic, which the plug-in has.
    RunLogCommand("/=9");
    RunLogCommand("/+2");
    RunLogCommand("/*2");
    RunLogCommand("/-1");
    RunLogCommand("/+x");
    EXPECT_EQ(game.GetGlobalStat(0), 21);
}

TEST_F(PlayCommandsTest, ShufflesFindTheirZoneByNumberOrNameAndRefuseOthers)
{
    const std::string syntax =
        "Error: Syntax should be /shuffle N, where N is the number of the zone (between 1 and 5). N can be omitted.";
    const std::string seatSyntax = "Error: Syntax should be /shuffleseat S N, where S is the seat of the player, and "
                                   "N is the number of the zone (between 1 and 5).";
    EXPECT_EQ(LinesOf("/shuffle 0"), Lines{syntax});
    EXPECT_EQ(LinesOf("/shuffle 8"), Lines{syntax});
    EXPECT_EQ(LinesOf("/shuffleseat 2 8"), Lines{seatSyntax});
    EXPECT_EQ(LinesOf("/shuffleseat 5"), Lines{seatSyntax}) << "an empty seat";

    // Zones count from 0 here but from 1 in the command, so /shuffleseat 2 3 means player 2's zone
    // 2. Without a number, /shuffle takes zone 1, the Folio.
    FillDeck(1, 1, 5);
    FillDeck(1, 0, 5);
    FillDeck(2, 2, 5);
    EXPECT_EQ(LinesOf("/shuffle"), Lines{"P1 shuffles P1's Folio."});
    EXPECT_EQ(LinesOf("/shuffle hand"), Lines{"P1 shuffles P1's Hand."});
    EXPECT_EQ(LinesOf("/shuffleseat 2 3"), Lines{"P1 shuffles P2's Archive."});
}

TEST_F(PlayCommandsTest, SavesAndLoadsTakeOnePlainNameBelowTheSavedFolder)
{
    for (const char* command : {"/save game1.txt", "/save saved/game1", "/save game1"}) {
        // All three spellings must lead to the same file, so it is removed before each one;
        // otherwise the file from the spelling before would satisfy the check.
        std::filesystem::remove("plugins/Quillmoor/saved/game1.txt");
        RunLogCommand(command);
        EXPECT_TRUE(folder.Exists("plugins/Quillmoor/saved/game1.txt")) << command;
    }
    RunLogCommand("/save ../../../secure/x");
    EXPECT_FALSE(folder.Exists("secure/x.txt"));
    // The statistic is changed after saving, so a load that did nothing would leave the 99. The
    // loaded name also differs from the saved one in the case of its folder and extension.
    gState->GetGame().SetGlobalStat(1, 99);
    RunLogCommand("/load SAVED/game1.TXT");
    EXPECT_NE(gState->GetGame().GetGlobalStat(1), 99);
}

}  // namespace
