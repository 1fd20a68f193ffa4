// What the player entries and their list read of the game: seats from the game's seat table,
// statistics counted by the plug-in and zones of the game's decks.
#include "net/PlayerList.h"

#include "core/State.h"
#include "game/Game.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

PlayerClass Player(int id, const std::string& name)
{
    PlayerClass player;
    player.SetId(id);
    player.SetName(name);
    return player;
}

class PlayerSeatTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(PlayerSeatTest, SeatsComeFromTheGame)
{
    GameClass& game = gState->GetGame();
    game.SetNumSeats(4);
    PlayerRecordClass list;
    list.AddOrUpdatePlayer(Player(10, "Ann"));
    list.AddOrUpdatePlayer(Player(11, "Bob"));
    list.GetEntry(0)->SetSeat(3);
    list.GetEntry(1)->SetSeat(0);
    EXPECT_EQ(list.GetEntry(0)->GetSeat(), 3);
    EXPECT_EQ(game.GetSeatPlayerId(3), 10);

    std::string name;
    list.GetNameByPlayerWord(name, "player3");
    EXPECT_EQ(name, "Ann");
    list.GetNameByPlayerWord(name, "PLAYER0");
    EXPECT_EQ(name, "Bob");
    for (const char* word : {"player33", "playerx", "player", "layer33"}) {
        list.GetNameByPlayerWord(name, word);
        EXPECT_EQ(name, "") << word;
    }
    EXPECT_EQ(list.GetNameBySeat(name, 1), -1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(list.GetIdBySeat(0), 11);
    EXPECT_FALSE(list.IsSeatEvenById(10));
    EXPECT_TRUE(list.IsSeatEvenById(11));
    EXPECT_TRUE(list.IsSeatEvenById(99));

    // The local player is found through the game's own player list.
    game.GetPlayerList().AddOrUpdatePlayer(Player(10, "Ann"));
    EXPECT_TRUE(list.IsYourSeatEven());
    game.SetPlayerListOwnId(10);
    EXPECT_EQ(list.GetYourSeat(), 3);
    EXPECT_FALSE(list.IsYourSeatEven());

    list.ClearSeats();
    EXPECT_EQ(list.GetEntry(0)->GetSeat(), -1);
    EXPECT_EQ(game.GetSeatPlayerId(0), -1);
}

TEST_F(PlayerSeatTest, WithoutPluginStatisticsNothingIsStored)
{
    PlayerClass player = Player(1, "Ann");
    player.SetStat(0, 5);
    EXPECT_EQ(player.GetStat(0), 0);
    EXPECT_EQ(player.GetStat(-1), 0);
    EXPECT_FALSE(player.CanPlayerSeeZone(1, 0));
    EXPECT_EQ(player.GetNumCardsInZone(0), 0);
    std::string text;
    player.Serialise(text);
    EXPECT_EQ(text.substr(text.size() - 4), "\n0\n\n") << "an empty statistics line";
}

}  // namespace
