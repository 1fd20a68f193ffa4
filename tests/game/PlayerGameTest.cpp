// What the player entries and their list read of the game: seats from the game's seat table,
// statistics counted by the plug-in and zones of the game's decks.
#include "net/PlayerList.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/PlayerGame.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tests look-ups that join two sources: the game's seat table, which maps seats to player ids, and
// a player list, which maps ids to names. A seat is therefore only useful once the player is in
// the list passed in and has been seated in the game. The second test covers statistics and zones
// when no plug-in provides them.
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
    // Ann gets an odd seat and Bob an even one, so both answers of the parity checks occur.
    game.SitPlayerInSeat(10, 3);
    game.SitPlayerInSeat(11, 0);
    EXPECT_EQ(game.GetSeatPlayerId(3), 10);

    std::string name;
    GetNameByPlayerWord(list, name, "player3");
    EXPECT_EQ(name, "Ann");
    GetNameByPlayerWord(list, name, "PLAYER0");
    EXPECT_EQ(name, "Bob");
    // The name still holds "Bob" at the first word, so this also shows that a failed look-up
    // empties it.
    for (const char* word : {"player33", "playerx", "player", "layer33"}) {
        GetNameByPlayerWord(list, name, word);
        EXPECT_EQ(name, "") << word;
    }
    EXPECT_EQ(GetNameBySeat(list, name, 1), -1);
    EXPECT_EQ(name, "");
    EXPECT_EQ(GetIdBySeat(list, 0), 11);
    EXPECT_FALSE(IsSeatEvenById(list, 10));
    EXPECT_TRUE(IsSeatEvenById(list, 11));
    // An id without a seat counts as even.
    EXPECT_TRUE(IsSeatEvenById(list, 99));

    // The local player is found through the game's own player list.
    game.GetPlayerList().AddOrUpdatePlayer(Player(10, "Ann"));
    // No own id is set yet, and that too counts as even; with id 10 the seat is 3 and the answer
    // turns.
    EXPECT_TRUE(IsYourSeatEven());
    game.SetPlayerListOwnId(10);
    EXPECT_EQ(GetYourSeat(), 3);
    EXPECT_FALSE(IsYourSeatEven());

    // Takes the list, yet the seats are freed in the game's table.
    ClearSeats(list);
    EXPECT_EQ(game.GetSeatOfPlayer(10), -1);
    EXPECT_EQ(game.GetSeatPlayerId(0), -1);
}

TEST_F(PlayerSeatTest, WithoutPluginStatisticsNothingIsStored)
{
    PlayerClass player = Player(1, "Ann");
    // Without statistics there is no slot 0, so the 5 is dropped and reads back as 0.
    player.SetStat(0, 5);
    EXPECT_EQ(player.GetStat(0), 0);
    EXPECT_EQ(player.GetStat(-1), 0);
    EXPECT_FALSE(CanPlayerSeeZone(player, 1, 0));
    EXPECT_EQ(GetNumCardsInZone(player, 0), 0);
    std::string text;
    player.Serialise(text);
    EXPECT_EQ(text.substr(text.size() - 4), "\n0\n\n") << "an empty statistics line";
}

}  // namespace
