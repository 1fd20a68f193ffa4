// The legacy program's game messages where they differ from the later one's: the kinds' numbers
// on the wire and the kinds it lacks, the game info without seat lines, the plug-in warning, the
// card lines of the moves, and the spawn and sound notices.
#include "game/GameMessagesTestSupport.h"

#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/TableMessages.h"

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The cards that the game moved.
std::vector<ItemClass>& Arrived()
{
    static std::vector<ItemClass> cards;
    return cards;
}

// The lines of the spawns that the game told of.
std::vector<std::string>& SpawnLines()
{
    static std::vector<std::string> lines;
    return lines;
}

class GameMessagesLegacyTest : public GameMessagesFixture
{
protected:
    GameMessagesLegacyTest()
    {
        // Nothing above the game runs: the moves are only recorded.
        Arrived().clear();
        SpawnLines().clear();
        gGameHooks.GameChanged = [](const GameChange& change) {
            if (const auto* moved = std::get_if<CardsMoved>(&change))
                for (const MovedCard& one : moved->moved->cards)
                    Arrived().push_back(one.card);
            if (const auto* spawned = std::get_if<CardsSpawned>(&change))
                SpawnLines().push_back(spawned->line != nullptr ? *spawned->line
                                                                : "card " + std::to_string(spawned->card.value_or(-1)));
        };
    }
    ~GameMessagesLegacyTest() override { gGameHooks = savedHooks; }

    // The host's message of kind on the wire, as the legacy program numbers it.
    void DeliverKind(int id, int kind, int sender, const std::string& text)
    {
        Deliver(id, GameKindToWire(kind), sender, text);
    }
    bool Logged(const std::string& line) const
    {
        const auto& lines = GameLogLines::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    GameHooks savedHooks = gGameHooks;
};

TEST_F(GameMessagesLegacyTest, KindsTravelTwoHigherAndTheLaterKindsNeverLeave)
{
    EXPECT_EQ(GameKindToWire(GENERICGAMEPLAYERRECORD), 21);
    EXPECT_EQ(GameKindToWire(GENERICGAMENEWGAME), 61);
    EXPECT_EQ(GameKindToWire(GENERICGAMEPROXYCLIENTDATA), 202);
    EXPECT_EQ(GameKindFromWire(61), GENERICGAMENEWGAME);
    EXPECT_EQ(GameKindFromWire(202), GENERICGAMEPROXYCLIENTDATA);
    for (int wire : {19, 20, 62, 68, 199})
        EXPECT_EQ(GameKindFromWire(wire), -1) << wire;

    Wire({1, 2, 3});
    for (int kind = GENERICGAMEPLAYMATSYNC; kind <= GENERICGAMEFACEDOWNVISIBILITY; ++kind)
        games[2]->SendGameMessageString("1", kind, 2, 2, true);
    net.Pump();
    EXPECT_TRUE(net.copies.empty()) << "the kinds from 60 on do not exist here";
    games[2]->SendGameMessageString("", GENERICGAMEBEEP, 2, 2, true);
    net.Pump();
    ASSERT_EQ(Receivers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(net.copies[0].kind, GENERICGAMEBEEP + 2);
}

TEST_F(GameMessagesLegacyTest, TheGameInfoHasNoSeatLines)
{
    Wire({1, 2});
    // The host's pulse tells the client who hosts, and so who may send the whole game.
    DeliverKind(2, GENERICGAMEPULSESEND, 1, "");
    // Turn, phase, seats, the two global statistics, then each player's id and two statistics.
    DeliverKind(2, GENERICGAMEGAMEINFO, 1, "3\n1\n2\n7\n8\n1\n5\n6\n2\n9\n10\n");
    GameClass& game = *games[2];
    EXPECT_EQ(game.GetTurn(), 3) << (NetLog(2).empty() ? "" : NetLog(2).back());
    EXPECT_EQ(game.GetPhase(), 1);
    EXPECT_EQ(game.GetGlobalStat(0), 7);
    EXPECT_EQ(game.GetGlobalStat(1), 8);
    const PlayerRecordClass& players = game.GetPlayerList();
    EXPECT_EQ(players.GetEntry(players.FindIndexById(1))->GetStat(1), 6);
    EXPECT_EQ(players.GetEntry(players.FindIndexById(2))->GetStat(0), 9);

    // What the host sends reads back the same on the other seat.
    games[1]->SetTurn(4);
    games[1]->SetGlobalStat(1, 12);
    games[1]->SendGameInfo(2, false);
    net.Pump();
    EXPECT_EQ(game.GetTurn(), 4);
    EXPECT_EQ(game.GetGlobalStat(1), 12);
}

TEST_F(GameMessagesLegacyTest, ADifferentPluginWarnsWithoutNamingWrongCards)
{
    Wire({1, 2});
    DeliverKind(2, GENERICGAMEPLUGINCHECKSUM, 1, std::to_string(Plugin().GetChecksum() + 1) + "\n");
    EXPECT_TRUE(Logged("WARNING: P1's plugin is not the same version as P2's. This could cause errors."));
}

TEST_F(GameMessagesLegacyTest, MovesCarryNoHoveringArrowOrFaceDownLines)
{
    ItemRecordClass cards;
    ItemClass card = Card(700, 1, 2);
    card.SetRotation(1);
    card.SetIsTurnedOver(true);
    card.SetIsHovering(true);
    card.SetArrowAngle(90);
    card.SetArrowLength(0.5f);
    card.SetNoteString("hi");
    card.SetX(0.5f);
    card.SetY(0.25f);
    cards.Add(card);
    const std::string toTable = BuildTransferItemToTable(kTokensOwner, 0, {4}, cards, 0);
    EXPECT_EQ(toTable, "-6\n0\n0\n1\n4\n700\n1\n1\n0\n1\n1\n2\nhi\n.5\n.25\n");
    const std::string toZone = BuildTransferItemToZone(kTokensOwner, 0, {4}, 1, 0, -1, cards, 0, 0);
    EXPECT_EQ(toZone, "-6\n0\n1\n0\n-1\n0\n0\n1\n2\n700\n1\n1\n4\n");

    // The other seat reads both as they are written; each to a game of its own, since the token
    // the first puts on the table is no new token any more for the second.
    Wire({1, 2});
    DeliverKind(2, GENERICGAMETRANSFERITEMTOTABLE, 1, toTable);
    Wire({1, 2});
    DeliverKind(2, GENERICGAMETRANSFERITEMTOZONE, 1, toZone);
    const std::vector<ItemClass>& arrived = Arrived();
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].GetRotation(), 1);
    EXPECT_TRUE(arrived[0].GetIsTurnedOver());
    EXPECT_STREQ(arrived[0].GetNote(), "hi");
    EXPECT_FLOAT_EQ(arrived[0].GetY(), 0.25f);
    EXPECT_EQ(arrived[1].GetGameId(), 700);
    EXPECT_EQ(arrived[1].GetCardIndex(), 2);

    // Nor is there a hovering change: it is sent by nobody and read as an unknown property.
    SendAlterItemOnTable(*games[1], 1, kChangeHover, cards);
    net.Pump();
    EXPECT_TRUE(net.copies.empty());
    DeliverKind(2, GENERICGAMEALTERITEMONTABLE, 1, "38\n1\n700\nT\n");
    EXPECT_EQ(GameLogLines::Lines().back(), "eror: let Vorrel know something screwy happened!!!!!");
}

TEST_F(GameMessagesLegacyTest, RequestsAreAnsweredWhateverTheSwitchAndThereAreNoPlaymatOrScreenshotKinds)
{
    Wire({1, 2});
    gState->SetIsAllowingFileTransfer(false);
    folder.WriteFile("images/avatars/a.jpg", "JFIF");
    folder.WriteFile("images/backgrounds/m.jpg", "JFIF");
    const struct
    {
        std::string request;
        bool answered;
    } cases[] = {
        {"1\nimages/avatars/a.jpg\n", true},
        {"5\nimages/backgrounds/m.jpg\n", false},
        {"6\n\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        GameLogLines::Lines().clear();
        net.copies.clear();
        DeliverKind(2, GENERICGAMEFILEREQUEST, 1, c.request);
        net.Pump();
        const bool sent = std::any_of(net.copies.begin(), net.copies.end(), [](const FakeNetwork::Copy& copy) {
            return copy.kind == GameKindToWire(GENERICGAMEFILE) && copy.to == 1;
        });
        EXPECT_EQ(sent, c.answered);
        // No line at all for a kind this program lacks; the answered one is not the switch's refusal.
        EXPECT_EQ(GameLogLines::Lines().empty(), !c.answered);
        if (c.answered) {
            EXPECT_TRUE(Logged("->Received request for images/avatars/a.jpg from P1."));
        }
    }
}

TEST_F(GameMessagesLegacyTest, ASpawnNoticeIsAlwaysALogLineAndASharedSoundIsNotKept)
{
    Wire({1, 2});
    DeliverKind(2, GENERICGAMESPAWNCARD, 1, "3");
    ASSERT_EQ(SpawnLines().size(), 1u);
    EXPECT_EQ(SpawnLines().back(), "P1: 3") << "no card-index form: the text as it came, from its sender";
    DeliverKind(2, GENERICGAMESPAWNCARD, 1, "P1 spawns a card named Elm.");
    ASSERT_EQ(SpawnLines().size(), 2u);
    EXPECT_EQ(SpawnLines().back(), "P1 spawns a card named Elm.");

    folder.WriteFile("sounds/horn.wav", "RIFF");
    gState->GetSoundSettings().isReceiveAndPlayEnabled = true;
    DeliverKind(2, GENERICGAMESOUND, 1, "sounds/horn.wav\nhorn\n");
    EXPECT_EQ(GameLogLines::Lines().back(), "P1: horn");
    EXPECT_EQ(Plugin().FindRecentIncomingSound("sounds/horn.wav"), -1);
}

}  // namespace
