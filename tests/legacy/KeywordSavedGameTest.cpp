// The legacy program's keyword saved games: a round trip, damaged files refused whole, players by
// seat, the autosave pair and named saves.
#include "support/RevealFills.h"
#include "table/SavedGameModelTest.h"

#include "commands/LogCommands.h"
#include "core/CardChanges.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/RevealSlots.h"
#include "legacy/KeywordSavedGame.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Sets up a three-seat game with two players, saved in the keyword form. The tests write it out,
// change or damage the text, load it and compare the game with what the file says.
class KeywordSavedGameTest : public SavedGameModelTest
{
protected:
    KeywordSavedGameTest()
    {
        // This replaces the saved-game form for the whole program, so the destructor sets the
        // default form again for other tests.
        InstallKeywordSavedGames();
        // The seats are set first because player 2 takes seat 2, which needs three. The reset
        // comes before the seating, since it clears the seats.
        Game().SetNumSeats(3);
        ResetGameToStart();
        // Seat 1 stays empty: players are written and read by their seats.
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 2);
    }
    ~KeywordSavedGameTest() override { gSavedGameForm = SavedGameForm(); }

    void DealGame()
    {
        Game().SetTurn(5);
        Game().SetPhase(2);
        Game().SetGlobalStat(0, 4);
        // The 1 is a place in the list, not a player id: this entry is player 2, whose statistic 0
        // is read back as 17 later.
        Game().GetPlayerList().GetEntry(1)->SetStat(0, 17);
        // The indexes 2, 0, 4 are out of order on purpose of the check: loading has to keep the
        // order of the zone, not sort it.
        AddToZone(1, 0, 2);
        AddToZone(1, 0, 0);
        AddToZone(1, 0, 4);
        const int everybody[] = {1, 2};
        // The list names both players, so the file has to show the zone to its owner and to the
        // others.
        Game().GetAllDecks().SetZoneVisibleToList(1, 0, 2, everybody);
        // The last argument is the controller: player 1 controls a card of player 2, which the
        // file writes as controller seat 0.
        AddToZone(2, 1, 3, 1);

        // Owner and controller differ here, so mixing up the two when writing or reading would
        // show.
        ItemClass card = Card(MakeNewCardId(1), 1, 3);
        card.SetControllerId(2);
        card.SetRotation(1);
        card.SetIsTurnedOver(true);
        card.SetIsImmuneToTurnAll(true);
        card.SetNote("watch: this one");
        card.SetX(1.5f);
        card.SetY(-2.25f);
        card.SetCounter(3, 4);
        card.SetCounter(5, 2);  // a colour the plug-in does not enable
        GetTableCards().Add(card);
        GetTableCards().Add(Card(MakeNewCardId(1), 2, 1));

        // Bob shows the bottom of Ann's zone 2 to Ann.
        ItemRecordClass shown;
        ItemClass controlled = Card(MakeNewCardId(1), 1, 3);
        controlled.SetControllerId(2);
        shown.Add(controlled);
        shown.Add(Card(MakeNewCardId(1), 2, 0));
        const int ann[] = {1};
        // Slot 2, shown by player 2, from player 1's zone 2, to one viewer, from the bottom. In
        // the file this becomes revealer seat 2, owner seat 0, owner flag 1, others' flag 0 and
        // top flag 0.
        FillSavedSlot(2, 2, 1, 2, 1, ann, false, shown);
    }
};

TEST_F(KeywordSavedGameTest, SaveAndLoadKeepTheGame)
{
    DealGame();
    // A blank card that Bob spawned lies on the table too.
    GetTableCards().Add(Card(MakeNewCardId(2), 2, PluginClass::kSpawnedCard));
    SaveGameFunction();
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann saves the game as plugins/Testgame/saved/SavedGame.txt.");
    const std::string file = Saved();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the file begins with this text.
    EXPECT_EQ(file.rfind("NUMSEATS:3\r\nTURN:5\r\nPHASE:2\r\nGLOBALSTAT0:4\r\nGLOBALSTAT1:0\r\nPLAYER0DECKNAME:\r\n"
                         "PLAYER0STAT0:20\r\n",
                         0),
              0u)
        << file;
    // Bob is written under his seat, 2; cards name their players by seat too.
    EXPECT_NE(file.find("PLAYER2ZONE1CARD0OWNERSEATPOS:2\r\nPLAYER2ZONE1CARD0CONTROLLERSEATPOS:0\r\n"
                        "PLAYER2ZONE1CARD0CARDID:3\r\n"),
              std::string::npos)
        << file;
    // Seat 1 is empty and gets no keys. Player 1 sits in seat 0, so a file written by player id
    // would fail here.
    EXPECT_EQ(file.find("PLAYER1"), std::string::npos);
    EXPECT_NE(file.find("TABLECARD0NOTE:watch: this one\r\n"), std::string::npos);
    EXPECT_NE(file.find("TABLECARD0COUNTERTYPE3COUNTERS:4\r\n"), std::string::npos);
    // The spawned card is third on the table and is written with a negative index, so the loader
    // has to take a negative value here although it refuses a negative count.
    EXPECT_NE(file.find("TABLECARD2CARDID:-3\r\n"), std::string::npos);
    EXPECT_EQ(file.find("COUNTERTYPE5"), std::string::npos);
    EXPECT_NE(file.find("REVEALEDREVEALER2:2\r\nREVEALEDOWNER2:0\r\nREVEALEDZONE2:2\r\nREVEALEDISOWNER2:1\r\n"
                        "REVEALEDISOTHERS2:0\r\nREVEALEDISTOP2:0\r\nREVEALED2NAME0:Dogwood\r\n"),
              std::string::npos)
        << file;

    // Collected before the reset empties the table, to be compared with the ids after loading.
    std::vector<int> oldIds;
    for (int i = 0; i < GetTableCards().GetNumEntries(); ++i)
        oldIds.push_back(GetTableCards().At(i).GetGameId());
    // The players must sit in the same seats again, because the file finds them by seat. Turn 9
    // differs from the saved 5, so a turn that was not restored would be noticed.
    ResetGameToStart();
    Game().SitPlayerInSeat(1, 0);
    Game().SitPlayerInSeat(2, 2);
    Game().SetTurn(9);
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(GameLogLines::Lines().back(), "Ann loads a saved game from plugins/Testgame/saved/SavedGame.txt");
    // Saving the loaded game must give the same text again, which also covers written values that
    // have no check of their own below.
    EXPECT_EQ(SaveGameAsKeywords(), file);

    EXPECT_EQ(Game().GetNumSeats(), 3);
    EXPECT_EQ(Game().GetTurn(), 5);
    EXPECT_EQ(Game().GetPhase(), 2);
    EXPECT_EQ(Game().GetGlobalStat(0), 4);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(2, 0), 17);
    EXPECT_EQ(Game().GetPlayerList().GetStatById(1, 0), 20);
    EXPECT_EQ(CardIndexes(PlayerZone(1, 0)), (std::vector<int>{2, 0, 4}));
    EXPECT_TRUE(PlayerZone(1, 0).GetIsVisibleToPlayer(2));
    EXPECT_TRUE(PlayerZone(1, 1).GetIsVisibleToPlayer(1));
    EXPECT_FALSE(PlayerZone(1, 1).GetIsVisibleToPlayer(2));
    EXPECT_EQ(PlayerZone(2, 1).ChildAt(0).GetControllerId(), 1);
    ASSERT_EQ(GetTableCards().GetNumEntries(), 3);
    const ItemClass& spawned = GetTableCards().At(2);
    EXPECT_EQ(spawned.GetCardIndex(), PluginClass::kSpawnedCard);
    EXPECT_EQ(spawned.GetOwnerId(), 2);
    EXPECT_TRUE(spawned.GetIsOnTable());
    const ItemClass& card = GetTableCards().At(0);
    EXPECT_TRUE(card.GetIsOnTable());
    EXPECT_EQ(card.GetCardIndex(), 3);
    EXPECT_EQ(card.GetOwnerId(), 1);
    EXPECT_EQ(card.GetControllerId(), 2);
    EXPECT_EQ(card.GetRotation(), 1);
    EXPECT_TRUE(card.GetIsTurnedOver());
    EXPECT_TRUE(card.GetIsImmuneToTurnAll());
    EXPECT_STREQ(card.GetNote(), "watch: this one");
    EXPECT_FLOAT_EQ(card.GetX(), 1.5f);
    EXPECT_FLOAT_EQ(card.GetY(), -2.25f);
    EXPECT_EQ(card.GetCounter(3), 4);
    // Colour 5 was given two counters but is not written, so it comes back as 0.
    EXPECT_EQ(card.GetCounter(5), 0);
    for (int id : oldIds)
        EXPECT_NE(card.GetGameId(), id) << "restored cards take new game ids";
    EXPECT_TRUE(IsRevealSlotOpen(2));
    const ItemClass& revealed = *FindRevealSlotZone(2);
    EXPECT_EQ(CardIndexes(revealed), (std::vector<int>{3, 0}));
    EXPECT_EQ(revealed.ChildAt(0).GetControllerId(), 2);
    // The game holds the player id 1 again, although the file names the owner by seat 0.
    EXPECT_EQ(gState->GetRevealState().zoneOwnerId[2], 1);
    EXPECT_EQ(gState->GetRevealState().zoneIndex[2], 2);
    EXPECT_EQ(gState->GetRevealState().fromTop[2], 0);
}

// A damaged file is refused whole: the game stays as it was, with the load error.
TEST_F(KeywordSavedGameTest, DamagedFilesAreRefusedAndNothingIsLoaded)
{
    DealGame();
    ASSERT_TRUE(SaveGame(kSavedGamePath, false));
    const std::string good = Saved();
    // Returns the good file with the first match swapped. If the text to replace is absent the
    // check fails, so a changed format cannot quietly turn a damage case into an undamaged file.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Each row breaks one thing. The cuts end just before the named key, so a zone that promises 3
    // cards lacks the last one's index. "3x" shows that a value must be a number to its end, and a
    // count of 2000000000 must be refused rather than trusted. The last row shows that a block is
    // checked even when nobody sits in its seat.
    const struct
    {
        const char* what;
        std::string file;
    } cases[] = {
        {"cut inside a zone", good.substr(0, good.find("PLAYER0ZONE0CARD2CARDID"))},
        {"cut before the table", good.substr(0, good.find("NUMCARDSONTABLE"))},
        {"cut inside a table card", good.substr(0, good.find("TABLECARD1POSX"))},
        {"empty", ""},
        {"a tagged saved game", "<save>\r\n<turn>3</turn>\r\n</save>\r\n"},
        {"a line without a key", replaced("TURN:5\r\n", "TURN:5\r\njunk\r\n")},
        {"a count that is no number", replaced("PLAYER0ZONE0NUMCARDS:3", "PLAYER0ZONE0NUMCARDS:three")},
        {"a negative count", replaced("PLAYER0ZONE0NUMCARDS:3", "PLAYER0ZONE0NUMCARDS:-1")},
        {"a count beyond the file", replaced("NUMCARDSONTABLE:2", "NUMCARDSONTABLE:2000000000")},
        {"a card index that is no number", replaced("TABLECARD0CARDID:3", "TABLECARD0CARDID:3x")},
        {"a rotation out of range", replaced("TABLECARD0ROTATIONTYPE:1", "TABLECARD0ROTATIONTYPE:7")},
        {"a position that is no number", replaced("TABLECARD0POSX:1.5", "TABLECARD0POSX:left")},
        {"too many seats", replaced("NUMSEATS:3", "NUMSEATS:11")},
        {"damage in the block of a seat that is empty now",
         replaced("PLAYER2ZONE1CARD0CARDID:3", "PLAYER2ZONE1CARD0CARDID:x")},
    };

    // Bob has left his seat.
    ResetGameToStart();
    // This game differs from the file in turn, zones and table: turn 9 against 5, a card in zone
    // 1, and one table card against two. A load that stopped halfway would leave a trace in one of
    // them.
    Game().SitPlayerInSeat(1, 0);
    Game().SetTurn(9);
    AddToZone(1, 1, 4);
    GetTableCards().Add(Card(MakeNewCardId(1), 1, 2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSave(c.file);
        EXPECT_FALSE(LoadSavedGame(kSavedGamePath));
        EXPECT_EQ(GameLogLines::Lines().back(), kKeywordLoadError);
        EXPECT_EQ(Game().GetTurn(), 9);
        EXPECT_EQ(CardIndexes(PlayerZone(1, 1)), std::vector<int>{4});
        EXPECT_EQ(CardIndexes(PlayerZone(1, 0)), std::vector<int>{});
        // Asserted rather than expected, because the next line reads entry 0.
        ASSERT_EQ(GetTableCards().GetNumEntries(), 1);
        EXPECT_EQ(GetTableCards().At(0).GetCardIndex(), 2);
    }

    // A file that is not there gets the same error line as a damaged one, and the game stays as it
    // was.
    std::remove("plugins/Testgame/saved/SavedGame.txt");
    EXPECT_FALSE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(GameLogLines::Lines().back(), kKeywordLoadError);
    EXPECT_EQ(Game().GetTurn(), 9);
}

// A player's deck name comes back as the file gave it and is written again; a new game clears it.
TEST_F(KeywordSavedGameTest, DeckNamesAreKeptFromLoadToSaveAndANewGameClearsThem)
{
    DealGame();
    SaveGameFunction();
    std::string file = Saved();
    for (const auto& [key, name] : {std::pair<std::string, std::string>{"PLAYER0DECKNAME:", "Tidewater Tides"},
                                    {"PLAYER2DECKNAME:", "Moorland Scribes"}}) {
        // The line end is part of the search, so only an empty name matches. The insertion point,
        // the key's start plus its length, lies between the colon and the line end. Each key is
        // searched for anew, so the first insertion does not upset the second.
        const size_t at = file.find(key + "\r\n");
        ASSERT_NE(at, std::string::npos) << file;
        file.insert(at + key.size(), name);
    }
    WriteSave(file);
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    const PlayerRecordClass& players = Game().GetPlayerList();
    EXPECT_STREQ(players.GetEntry(players.FindIndexById(1))->GetDeckName(), "Tidewater Tides");
    EXPECT_STREQ(players.GetEntry(players.FindIndexById(2))->GetDeckName(), "Moorland Scribes");
    // The names are part of the text compared, so they must be written back under the same seats.
    EXPECT_EQ(SaveGameAsKeywords(), file);

    ResetGameToStart();
    Game().SitPlayerInSeat(1, 0);
    // Player 2 was not seated again but is still in the list, so his entry can be read and must
    // have lost its name.
    EXPECT_STREQ(players.GetEntry(players.FindIndexById(2))->GetDeckName(), "");
    EXPECT_NE(SaveGameAsKeywords().find("PLAYER0DECKNAME:\r\n"), std::string::npos);
}

// Cards name their players by seat: a card of a seat that is empty now is left out, and its zone,
// which then cannot be restored whole, is emptied; the other zones load.
TEST_F(KeywordSavedGameTest, CardsOfAnEmptySeatEmptyTheirZone)
{
    // In zone 0 the second card belongs to the empty seat 1, so the zone loses its first card too.
    // Zone 1 names seats 0 and 2 and loads, with seat 2 read as player 2. The only table card is
    // of seat 1 and is left out alone. Statistics, revealed slots and a block for seat 2 are
    // absent, which does not stop the load.
    WriteSave("NUMSEATS:3\r\nTURN:2\r\nPHASE:0\r\n"
              "PLAYER0DECKNAME:\r\n"
              "PLAYER0ZONE0NUMCARDS:2\r\nPLAYER0ZONE0ISVISIBLETOOWNER:1\r\nPLAYER0ZONE0ISVISIBLETOOTHERS:0\r\n"
              "PLAYER0ZONE0CARD0OWNERSEATPOS:0\r\nPLAYER0ZONE0CARD0CONTROLLERSEATPOS:0\r\nPLAYER0ZONE0CARD0CARDID:1\r\n"
              "PLAYER0ZONE0CARD1OWNERSEATPOS:1\r\nPLAYER0ZONE0CARD1CONTROLLERSEATPOS:1\r\nPLAYER0ZONE0CARD1CARDID:2\r\n"
              "PLAYER0ZONE1NUMCARDS:1\r\nPLAYER0ZONE1ISVISIBLETOOWNER:1\r\nPLAYER0ZONE1ISVISIBLETOOTHERS:1\r\n"
              "PLAYER0ZONE1CARD0OWNERSEATPOS:0\r\nPLAYER0ZONE1CARD0CONTROLLERSEATPOS:2\r\nPLAYER0ZONE1CARD0CARDID:4\r\n"
              "PLAYER0ZONE2NUMCARDS:0\r\nPLAYER0ZONE2ISVISIBLETOOWNER:0\r\nPLAYER0ZONE2ISVISIBLETOOTHERS:0\r\n"
              "NUMCARDSONTABLE:1\r\nTABLECARD0CARDID:0\r\nTABLECARD0ROTATIONTYPE:0\r\nTABLECARD0ISTURNEDOVER:0\r\n"
              "TABLECARD0ISIMMUNETOTURNALL:0\r\nTABLECARD0NOTE:\r\nTABLECARD0OWNERIDSSEATPOS:1\r\n"
              "TABLECARD0CONTROLLERIDSSEATPOS:1\r\nTABLECARD0POSX:0\r\nTABLECARD0POSY:0\r\n");
    ASSERT_TRUE(LoadSavedGame(kSavedGamePath));
    EXPECT_EQ(Game().GetTurn(), 2);
    EXPECT_EQ(CardIndexes(PlayerZone(1, 0)), std::vector<int>{});
    EXPECT_EQ(CardIndexes(PlayerZone(1, 1)), std::vector<int>{4});
    EXPECT_EQ(PlayerZone(1, 1).ChildAt(0).GetControllerId(), 2);
    EXPECT_TRUE(PlayerZone(1, 1).GetIsVisibleToPlayer(2));
    EXPECT_EQ(GetTableCards().GetNumEntries(), 0);
}

// The zone's own flag is written, even while nobody else plays to see it.
TEST_F(KeywordSavedGameTest, AZoneShownToOthersIsSavedSoWithNobodyElsePlaying)
{
    // As a spectator player 2 no longer counts among the others, so a value taken from the viewers
    // present would be 0 instead of 1.
    PlayerRecordClass& players = Game().GetPlayerList();
    players.GetEntry(players.FindIndexById(2))->SetIsSpectator(true);
    Game().GetAllDecks().SetZoneIsVisibleToOthers(1, 1, true);
    SaveGameFunction();
    EXPECT_NE(Saved().find("PLAYER0ZONE1ISVISIBLETOOTHERS:1\r\n"), std::string::npos) << Saved();
}

TEST_F(KeywordSavedGameTest, AutosavesRotateInTheKeywordForm)
{
    // The second autosave moves the first into AutoSave2.txt and writes turn 2 to AutoSave1.txt.
    // Going back to the second file from turn 7 therefore gives turn 1.
    Game().SetTurn(1);
    ASSERT_TRUE(AutoSaveGame());
    Game().SetTurn(2);
    ASSERT_TRUE(AutoSaveGame());
    EXPECT_EQ(Saved("AutoSave2.txt").rfind("NUMSEATS:3\r\nTURN:1\r\n", 0), 0u);
    EXPECT_EQ(Saved("AutoSave1.txt").rfind("NUMSEATS:3\r\nTURN:2\r\n", 0), 0u);
    Game().SetTurn(7);
    RevertToAutoSave2Function();
    EXPECT_EQ(Game().GetTurn(), 1);
}

TEST_F(KeywordSavedGameTest, SaveAndLoadCommandsTakePlainNamesOnly)
{
    Game().SetTurn(3);
    // The name may contain a blank, and an ending in capitals is replaced rather than doubled: "My
    // Game.TXT" becomes "My Game.txt".
    RunLogCommand("/save My Game.TXT");
    EXPECT_EQ(Saved("My Game.txt").rfind("NUMSEATS:3\r\nTURN:3\r\n", 0), 0u);
    // A leading "saved/" is accepted and names the saved folder itself, not a folder inside it.
    RunLogCommand("/save saved/x");
    EXPECT_TRUE(folder.Exists("plugins/Testgame/saved/x.txt"));
    // Moves the turn away from the saved 3, so that the load has something to restore.
    Game().SetTurn(8);
    RunLogCommand("/load My Game");
    EXPECT_EQ(Game().GetTurn(), 3);

    for (const char* command : {"/save ../../escape", "/save ..\\escape", "/save /tmp/escape", "/load ../x"}) {
        SCOPED_TRACE(command);
        // The refusals are all worded alike, so the last line alone could be left from the command
        // before; the count shows that this one logged its own.
        const size_t before = GameLogLines::Lines().size();
        RunLogCommand(command);
        ASSERT_GT(GameLogLines::Lines().size(), before);
        EXPECT_EQ(GameLogLines::Lines().back(),
                  "Error: Syntax should be \"/save name\" or \"/load name\", where name is a plain file name.");
    }
    // Two steps up from plugins/Testgame/saved is plugins, and from plugins/Testgame it is the
    // working folder, so both places are looked at.
    EXPECT_FALSE(folder.Exists("escape.txt"));
    EXPECT_FALSE(folder.Exists("plugins/escape.txt"));
    EXPECT_EQ(Game().GetTurn(), 3);
}

// Every announced save that fails says so, named saves too.
TEST_F(KeywordSavedGameTest, AFailedAnnouncedSaveIsReported)
{
    // A file where the saved folder should be.
    folder.WriteFile("plugins/Testgame/saved", "not a folder");
    // The name alone is enough for the command; the error line spells out the full path that it
    // stood for.
    RunLogCommand("/save Mine");
    EXPECT_EQ(GameLogLines::Lines().back(),
              "Error saving game. Make sure your \"plugins/Testgame/saved/Mine.txt\" directory is present.");
}

}  // namespace
