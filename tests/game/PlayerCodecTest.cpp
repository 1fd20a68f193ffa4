// The codecs of the small messages: chat, the players, the seats, the turn and the statistics.
#include "game/PlayerCodec.h"
#include "CodecCases.h"
#include "GameTestSupport.h"

namespace {

// The plug-in has two global and two player statistics: the game's state carries them.
using PlayerCodecTest = GameModelTest;

TEST_F(PlayerCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    const CodecCase cases[] = {
        MakeCodecCase("a chat line naming a card", ChatPayload{12, 4, "Ann: Ash <A>"}, "12\n4\nAnn: Ash <A>\n",
                      &EncodeChat, &DecodeChat),
        MakeCodecCase("an empty chat line", ChatPayload{}, "-1\n-1\n\n", &EncodeChat, &DecodeChat),
        MakeCodecCase("a player takes seat 2", PlayerNumberPayload{3, 2}, "3\n2\n", &EncodePlayerNumber,
                      &DecodePlayerNumber),
        MakeCodecCase("a player stands up", PlayerNumberPayload{3, -1}, "3\n-1\n", &EncodePlayerNumber,
                      &DecodePlayerNumber),
        MakeCodecCase("turn 12", PlayerNumberPayload{2, 12}, "2\n12\n", &EncodePlayerNumber, &DecodePlayerNumber),
        MakeCodecCase("a player's cards a quarter turned", PlayerNumberPayload{4, 1}, "4\n1\n", &EncodePlayerNumber,
                      &DecodePlayerNumber),
        MakeCodecCase("a player's statistic", StatChangePayload{-5, 1, 3, 2, false}, "-5\n1\n3\n2\n0\n",
                      &EncodeStatChange, &DecodeStatChange),
        MakeCodecCase("a global statistic", StatChangePayload{12, 0, 2, 2, true}, "12\n0\n2\n2\n1\n", &EncodeStatChange,
                      &DecodeStatChange),
        MakeCodecCase("a plug-in's checksum", NumberPayload{-2104593}, "-2104593\n", &EncodeNumber, &DecodeNumber),
        MakeCodecCase("four seats", NumberPayload{4}, "4\n", &EncodeNumber, &DecodeNumber),
        // The seat ids stop at the first missing line: the count alone is a new game.
        MakeCodecCase("a new game with an empty seat", NewGamePayload{3, {1, -1, 2}}, "3\n1\n-1\n2\n", &EncodeNewGame,
                      &DecodeNewGame, 1),
        // The players end where the lines do: the state up to the players is the whole message.
        MakeCodecCase("a game's state with an empty seat",
                      GameInfoPayload{7, 1, 2, {"P1", ""}, {50, -60}, {{1, {20, 3}}, {2, {20, 4}}}},
                      "7\n1\n2\nP1\n\n50\n-60\n1\n20\n3\n2\n20\n4\n", &EncodeGameInfo, &DecodeGameInfo, 7),
    };
    for (const CodecCase& c : cases)
        ExpectRoundTrip(c);
    // The leaving player's id goes bare, as the legacy program sends it.
    ExpectSameBothWays(MakeCodecCase("a player leaves", LeavingPayload{12}, "12", &EncodeLeaving, &DecodeLeaving));
}

TEST_F(PlayerCodecTest, ReadsAsTheHandlersAlwaysDid)
{
    EXPECT_EQ(EncodeChat({-1, -1, "two\r\nlines"}), "-1\n-1\ntwo  lines\n") << "no line end inside a line";

    StatChangePayload change;
    ASSERT_EQ(DecodeStatChange("5\n1\n3\n2\n7\n", change), nullptr);
    EXPECT_TRUE(change.global) << "any flag but 0 is a global statistic";

    PlayerNumberPayload turn;
    ASSERT_EQ(DecodePlayerNumber("2\r\nnine\r\n", turn), nullptr);
    EXPECT_EQ(turn, (PlayerNumberPayload{2, 0})) << "CR LF ends a line; a line that is no number reads as 0";

    NewGamePayload game;
    ASSERT_EQ(DecodeNewGame("2\n5\n6\n7\n", game), nullptr);
    EXPECT_EQ(game.seats, (std::vector<int>{5, 6})) << "no more seats than the count";
    ASSERT_EQ(DecodeNewGame("-3\n5\n", game), nullptr);
    EXPECT_TRUE(game.seats.empty());

    GameInfoPayload info;
    ASSERT_EQ(DecodeGameInfo("7\n1\n1\nP1\n50\n60\n1\n20\n", info), nullptr);
    EXPECT_EQ(info.players, (std::vector<GameInfoPlayer>{{1, {20}}})) << "a block cut short keeps what it read";
    EXPECT_STREQ(DecodeGameInfo("7\n1\n11\n", info), "the seat count is out of range");
}

}  // namespace
