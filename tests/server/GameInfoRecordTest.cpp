// Tests of the lobby's game entries and list: players, text forms in both editions and the
// lookups.
#include "server/GameInfo.h"

#include "core/Edition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Fills the fields with values unlike the defaults, so that a field lost on the way through the
// text shows. The checksum is negative to make sure that its sign survives as well. Without a list
// of players the game is empty.
GameInfoClass MakeFullGame(int id, int creator, std::vector<int> players = {})
{
    GameInfoClass game;
    game.SetId(id);
    game.SetName("Friday draft");
    game.SetPassword("*");
    game.SetPluginName("Cards");
    game.SetWanIp("203.0.113.9");
    game.SetLanIp("10.0.0.4");
    game.SetType(kProxyGame);
    game.SetCreatorPluginCheckSum(-123456);
    game.SetPort(25710);
    game.SetCreatorServerId(creator);
    game.SetMaxPlayers(4);
    game.SetSpectatorsAllowed(true);
    game.SetNumNonSpectators(2);
    for (int player : players)
        game.AddPlayer(player);
    return game;
}

// Collects the ids in seating order, so that a comparison checks the order as well as the members.
std::vector<int> PlayersOf(const GameInfoClass& game)
{
    std::vector<int> ids;
    for (int i = 0; i < game.GetNumPlayers(); ++i)
        ids.push_back(game.GetPlayerId(i));
    return ids;
}

// Restores tavvikard's edition after a test of the legacy one.
struct LegacyEdition
{
    LegacyEdition() { SetEdition(Edition::kLegacy); }
    // Runs also when an ASSERT leaves the test early, so the legacy edition cannot leak into the
    // tests that follow.
    ~LegacyEdition() { SetEdition(Edition::kLater); }
};

TEST(GameInfoRecordTest, PlayersAddOnceUpToTenAndRemoveInOrder)
{
    GameInfoClass game;
    EXPECT_EQ(game.AddPlayer(12), 0);
    EXPECT_EQ(game.AddPlayer(7), 1);
    // A player who is already in gets his old place back and is not added again. With 12 and 7
    // inside, the eight ids from 100 to 107 fill the game to ten, and 999 is refused with -1.
    EXPECT_EQ(game.AddPlayer(12), 0);
    for (int id = 100; id < 108; ++id)
        game.AddPlayer(id);
    EXPECT_EQ(game.GetNumPlayers(), 10);
    EXPECT_EQ(game.AddPlayer(999), -1);
    EXPECT_FALSE(game.HasPlayer(999));
    // Places run from 0 to 9 here; a place outside gives 0 and not a read past the end.
    EXPECT_EQ(game.GetPlayerId(10), 0);
    EXPECT_EQ(game.GetPlayerId(-1), 0);

    GameInfoClass three = MakeFullGame(1, 1, {4, 5, 6});
    three.RemovePlayer(4);
    // The players behind the one removed move up: 5 and 6 now stand at 0 and 1, and place 2 is no
    // longer valid.
    EXPECT_EQ(PlayersOf(three), (std::vector<int>{5, 6}));
    three.RemovePlayer(99);
    EXPECT_EQ(three.FindPlayerIndex(6), 1);
    EXPECT_FALSE(three.IsValidPlayerIndex(2));
}

TEST(GameInfoRecordTest, GameTextRoundTripsInBothEditions)
{
    struct Case
    {
        bool legacy;
        int lines;
    };
    for (const Case& c : {Case{false, 15}, Case{true, 13}}) {
        // Holds the legacy edition for one pass of the loop and gives it up at the end of that
        // pass. It is empty in the first case, which runs in the later edition.
        std::optional<LegacyEdition> edition;
        if (c.legacy)
            edition.emplace();
        const GameInfoClass game = MakeFullGame(8, 3, {12, 7});
        std::string text;
        game.Serialise(text);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.lines);
        // The count has a line of its own, followed by the ids with a bar after each. They stay in
        // the order of joining: 12 before 7.
        EXPECT_NE(text.find("\n2\n12|7|\n"), std::string::npos);

        GameInfoClass back;
        ASSERT_FALSE(back.Parse(text)) << c.lines;
        std::string again;
        back.Serialise(again);
        EXPECT_EQ(again, text);
        EXPECT_EQ(PlayersOf(back), (std::vector<int>{12, 7}));
        EXPECT_EQ(back.GetCreatorPluginCheckSum(), -123456);
        // The legacy text is two lines shorter and does not carry this flag, so the true set in
        // the game comes back as false.
        EXPECT_EQ(back.GetSpectatorsAllowed(), !c.legacy);
    }

    // No players: an empty last line, read back as none.
    std::string empty;
    GameInfoClass().Serialise(empty);
    EXPECT_EQ(empty.substr(empty.size() - 3), "0\n\n");
    // Starts with a player and another name, so that the checks show Parse clearing what the text
    // does not have.
    GameInfoClass none = MakeFullGame(1, 1, {3});
    ASSERT_FALSE(none.Parse(empty));
    EXPECT_EQ(none.GetNumPlayers(), 0);
    EXPECT_STREQ(none.GetName(), "untitled game");
}

TEST(GameInfoRecordTest, PlayerLineIsClampedAndCannotShiftFields)
{
    struct Case
    {
        std::string count;
        std::string ids;
        std::vector<int> players;
    };
    // Fifty ids where a game has room for ten: the first ten are kept and the others dropped.
    std::string fifty;
    for (int i = 1; i <= 50; ++i)
        fifty += std::to_string(i) + "|";
    const Case cases[] = {
        {"50", fifty, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"3", "4|5|", {4, 5}},     // fewer ids than claimed
        {"2", "4|x|9|", {4, 0}},   // no number gives 0
        {"-4", "4|5|", {}},
    };
    for (const Case& c : cases) {
        GameInfoClass game = MakeFullGame(5, 2);
        std::string text;
        game.Serialise(text);
        // A game without players ends in the count 0 and an empty line. That tail is cut off and
        // the case's own put in its place, for instance "3\n4|5|\n".
        text = text.substr(0, text.rfind("0\n\n")) + c.count + "\n" + c.ids + "\n";
        GameInfoClass back;
        // A wrong count or id does not make the parse fail; the players are mended and the game is
        // kept.
        EXPECT_FALSE(back.Parse(text)) << c.count;
        EXPECT_EQ(PlayersOf(back), c.players) << c.count;
        EXPECT_EQ(back.GetPlayerId(10), 0);
    }

    GameInfoClass sneaky = MakeFullGame(5, 2);
    // Left as they are, these line ends would push the later fields down and let the name set the
    // ids. They become spaces, so the id and the creator come back as written and the name ends in
    // one.
    sneaky.SetName("x\n0\n0\n");
    sneaky.SetWanIp("1.2.3.4\r\n666");
    std::string text;
    sneaky.Serialise(text);
    GameInfoClass back;
    ASSERT_FALSE(back.Parse(text));
    EXPECT_EQ(back.GetId(), 5);
    EXPECT_EQ(back.GetCreatorServerId(), 2);
    EXPECT_STREQ(back.GetName(), "x 0 0 ");
}

TEST(GameInfoRecordTest, ListTextAndLookups)
{
    GameInfoRecordClass list;
    list.AddOrReplace(MakeFullGame(1, 10, {10, 11}));
    list.AddOrReplace(MakeFullGame(2, 20, {20}));
    list.AddOrReplace(MakeFullGame(3, 30, {30, 11}));
    EXPECT_EQ(list.FindIndexByCreator(20), 1);
    // Player 11 sits in two games but created neither. The search by player gives the first of the
    // two.
    EXPECT_EQ(list.FindIndexByCreator(11), -1);
    EXPECT_EQ(list.FindGameWithPlayer(11), 0);
    // The result is the place 2, not the game's id, which is 3.
    EXPECT_EQ(list.FindGameWithPlayer(30), 2);
    EXPECT_EQ(list.FindGameWithPlayer(99), -1);

    std::string text;
    list.Serialise(text);
    GameInfoRecordClass back;
    ASSERT_FALSE(back.Parse(text));
    std::string again;
    back.Serialise(again);
    EXPECT_EQ(again, text);

    back.RemoveById(1);
    ASSERT_EQ(back.GetNumEntries(), 2);
    EXPECT_EQ(back.GetEntry(0)->GetId(), 2);
    EXPECT_EQ(back.GetEntry(1)->GetId(), 3);

    // The same id twice keeps the later game; a short text keeps what was read.
    std::string one;
    MakeFullGame(4, 1).Serialise(one);
    std::string two;
    MakeFullGame(4, 2).Serialise(two);
    ASSERT_FALSE(back.Parse("2\n" + one + "\n" + two + "\n"));
    ASSERT_EQ(back.GetNumEntries(), 1);
    EXPECT_EQ(back.GetEntry(0)->GetCreatorServerId(), 2);
    // The count claims three and the text has two, so the parse reports failure. Both have id 4,
    // which is why a single entry remains of those read.
    EXPECT_TRUE(back.Parse("3\n" + one + "\n" + two));
    EXPECT_EQ(back.GetNumEntries(), 1);
    EXPECT_FALSE(back.Parse("0\n"));
    EXPECT_EQ(back.GetNumEntries(), 0);
}

}  // namespace
