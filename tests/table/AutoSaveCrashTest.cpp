// A process that autosaves in a loop is killed (SIGKILL) at random moments; every autosave file it
// leaves behind must load whole.
#include "game/GameTestSupport.h"

#include "core/Random.h"
#include "game/NewGame.h"
#include "table/SavedGame.h"
#include "table/TablePlay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AutoSaveCrashTest : public GameModelTest
{
protected:
    AutoSaveCrashTest()
    {
        Plugin().SetName("Testgame");
        AddPlayers(Game(), {1, 2});
        ResetGameToStart();
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 1);
        // Enough cards that a save takes a while: 3 zones x 400 cards per player, 200 on the table.
        for (int player = 1; player <= 2; ++player)
            for (int zone = 0; zone < 3; ++zone)
                for (int i = 0; i < 400; ++i)
                    Game().GetAllDecks().AddCard(player, zone, AllDecksRecordClass::kBottom,
                                                 Card(MakeNewCardId(1), player, i % 5));
        for (int i = 0; i < 200; ++i) {
            ItemClass card = Card(MakeNewCardId(1), 1 + i % 2, i % 5);
            card.SetNoteString("note <" + std::to_string(i) + "> & more");
            GetTableCards().Add(card);
        }
    }

    // Forks a process that autosaves with a new turn each time until it is killed.
    static pid_t StartAutosaving()
    {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int turn = 1;; ++turn) {
                gState->GetGame().SetTurn(turn);
                AutoSaveGame();
            }
        }
        return pid;
    }
};

TEST_F(AutoSaveCrashTest, EveryAutosaveLeftByAKilledProcessLoads)
{
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMs(1, 60);
    // The pair exists from the start, so that every kill falls between or inside later saves,
    // however slowly a loaded machine writes the first one.
    ASSERT_TRUE(AutoSaveGame());
    ASSERT_TRUE(AutoSaveGame());
    int filesLoaded = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = StartAutosaving();
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(delayMs(random) * 1000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        for (const char* path : {kAutoSave1Path, kAutoSave2Path, "saved/AutoSave1.txt.new"}) {
            if (!folder.Exists("plugins/Testgame/" + std::string(path)))
                continue;
            SCOPED_TRACE(std::to_string(round) + " " + path);
            GameLogLines::Lines().clear();
            ASSERT_TRUE(LoadSavedGame(path)) << (GameLogLines::Lines().empty() ? "" : GameLogLines::Lines()[0]);
            EXPECT_EQ(Game().GetAllDecks().GetZoneCardCount(1, 2), 400);
            EXPECT_EQ(GetTableCards().GetNumEntries(), 200);
            ++filesLoaded;
        }
    }
    // Each kill left at least one autosave to load.
    EXPECT_GE(filesLoaded, 25);
}

}  // namespace
