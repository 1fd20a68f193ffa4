// The legacy program's table play where it differs: a refused shuffle says no shuffle is needed,
// a discard by hand is a plain move, card lines hide every turned-over card, a transfer knows no
// shared zone, the three turn actions are worded apart (and only going on autosaves), sitting and
// standing leave the spectator mark alone, a new game loads no start position, the global stat
// panel keeps a value without a number, and "/random" names its parts A, B and C.
#include "table/SeatsTestSupport.h"

#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextInput.h"

#include "game/GameMessages.h"
#include "game/NewGame.h"
#include "game/Seats.h"
#include "screens/gamewindow/StatCallbacks.h"
#include "table/CardLogLines.h"
#include "table/Dice.h"
#include "table/PluginFunctionActions.h"
#include "table/SavedGame.h"
#include "table/Shuffles.h"
#include "table/Statistics.h"
#include "table/TurnAndPhase.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class TablePlayLegacyTest : public SeatsTest
{
protected:
    void SetUp() override
    {
        MakeSeats(2);
        for (int i = 0; i < 4; ++i) {
            Deal(1, kLibrary, Card(100 + i, i, 1));
            Deal(1, kHand, Card(110 + i, i, 1));
            Deal(2, kLibrary, Card(200 + i, i, 2));
        }
        // Ann's hand hidden from everybody, so that a shuffle marks it as the library's does.
        for (auto& [id, seat] : seats) {
            Use(id);
            gState->GetGame().GetAllDecks().SetZoneVisibleToList(1, kHand, 0, nullptr);
        }
        Use(1);
        ClearLogs();
    }

    // Seat id's first global statistic; seat 1 is current afterwards.
    int GlobalStat(int id)
    {
        Use(id);
        const int value = gState->GetGame().GetGlobalStat(0);
        Use(1);
        return value;
    }
};

TEST_F(TablePlayLegacyTest, ARefusedShuffleSaysTheZoneIsAlreadyRandom)
{
    struct Case
    {
        int owner, zone;
        const char* refusal;
    } cases[] = {
        {1, kLibrary, "You don't need to shuffle because your deck is already completely random."},
        {1, kHand, "You don't need to shuffle because that zone is already completely random."},
        {2, kLibrary, "Ann doesn't need to shuffle Bob's Library because it is already completely random."},
    };
    for (const Case& c : cases) {
        As(1, [&] { ShuffleZone(c.owner, c.zone, true); });
        ClearLogs();
        net.copies.clear();
        As(1, [&] { ShuffleZone(c.owner, c.zone, true); });
        EXPECT_EQ(Log(1), std::vector<std::string>{c.refusal});
        EXPECT_TRUE(Log(2).empty()) << c.refusal;
        EXPECT_TRUE(net.copies.empty()) << "a refusal is not sent: " << c.refusal;
        ClearLogs();
        As(1, [&] { ShuffleZone(c.owner, c.zone, false); });
        EXPECT_TRUE(Log(1).empty()) << "unannounced: " << c.refusal;
    }
}

TEST_F(TablePlayLegacyTest, OnlyARandomDiscardIsCalledADiscard)
{
    ItemClass card = Card(110, 0, 1);
    for (int random : {0, 1}) {
        ClearLogs();
        MakeLocalLogMessageForTransfer(card, 1, 1, kHand, 0, 1, kDiscard, 0, random);
        ASSERT_EQ(Log(1).size(), 1u);
        EXPECT_EQ(Log(1)[0].rfind(random ? "Ann randomly discards " : "Ann moves ", 0), 0u) << Log(1)[0];
    }
}

TEST_F(TablePlayLegacyTest, CardLinesHideEveryTurnedOverCardAndNoController)
{
    gState->GetPlugin()->SetBackVisibility(2);
    struct Case
    {
        void (*log)(int, const ItemClass&);
        bool turnedOver;
        int controller;  // 9 is nobody listed, a hidden controller to the later program
        const char* line;
    } cases[] = {
        {LogTurnsOverCard, true, 9, "Ann makes Ash face down."},
        {LogClearsCard, false, 9, "Ann clears Ash."},
        {LogClearsCard, true, 1, "Ann clears a face-down card."},
    };
    for (const Case& c : cases) {
        ItemClass card = Card(300, 0, 1);
        card.SetIsTurnedOver(c.turnedOver);
        card.SetControllerId(c.controller);
        ClearLogs();
        c.log(1, card);
        EXPECT_EQ(Log(1), std::vector<std::string>{c.line});
    }
}

TEST_F(TablePlayLegacyTest, ATransferKnowsNoSharedZone)
{
    Deal(kSharedOwner, kMarket, Card(400, 1, kSharedOwner));
    const std::vector<int> library = Ids(1, 1, kLibrary);
    struct Case
    {
        int sourceOwner, sourceZone, destOwner, destZone;
    } cases[] = {
        {kTransferPerformer, kLibrary, kTransferShared, kMarket},
        {kTransferShared, kMarket, kTransferPerformer, kLibrary},
    };
    for (const Case& c : cases) {
        As(1, [&] {
            PluginClass& plugin = *gState->GetPlugin();
            plugin.SetTransferSourceOwner(0, c.sourceOwner);
            plugin.SetTransferSourceZone(0, c.sourceZone);
            plugin.SetTransferSourcePosition(0, 'T');
            plugin.SetTransferDestinationOwner(0, c.destOwner);
            plugin.SetTransferDestinationZone(0, c.destZone);
            plugin.SetTransferDestinationPosition(0, 'T');
            RunPluginGeneralFunction(0);
        });
        EXPECT_EQ(Ids(1, 1, kLibrary), library);
        EXPECT_EQ(Ids(2, kSharedOwner, kMarket), std::vector<int>{400});
        EXPECT_TRUE(Log(1).empty());
    }
}

TEST_F(TablePlayLegacyTest, TheTurnActionsAreWordedApartAndOnlyGoingOnAutosaves)
{
    const std::string autosave = "plugins/Testgame/saved/AutoSave1.txt";
    for (auto& [id, seat] : seats) {
        Use(id);
        gState->GetPlugin()->SetName("Testgame");
    }
    folder.WriteFile("plugins/Testgame/saved/readme.txt", "");

    struct Step
    {
        void (*action)();
        const char* line;
        int turn;
        bool autosaves;
        int phase;  // the phase after the action, from phase 2
    } steps[] = {
        {PreviousTurn, "It is the first turn of the game.", 0, false, 2},
        {NextTurn, "Ann advances the turn.  Current Turn: #1, Bob's turn.", 1, true, 0},
        {NextTurn, "Ann advances the turn.  Current Turn: #2, Ann's turn.", 2, true, 0},
        {PreviousTurn, "Ann goes BACK a turn.  Current Turn: #1", 1, false, 0},
        {ZeroTurnFunction, "Ann zeroes the turn number.  Current Turn: #0", 0, false, 0},
    };
    for (const Step& step : steps) {
        std::remove((folder.Path() + "/" + autosave).c_str());
        ClearLogs();
        As(1, [&] { gState->GetGame().SetPhase(2); });
        As(1, step.action);
        EXPECT_EQ(Log(1), std::vector<std::string>{step.line});
        EXPECT_EQ(folder.Exists(autosave), step.autosaves) << step.line;
        for (int id : {1, 2}) {
            Use(id);
            EXPECT_EQ(gState->GetGame().GetTurn(), step.turn) << step.line << ", seat " << id;
        }
        Use(1);
        EXPECT_EQ(gState->GetGame().GetPhase(), step.phase) << step.line;
    }
}

TEST_F(TablePlayLegacyTest, StandingUpAndSittingDownLeaveTheSpectatorMarkAlone)
{
    auto annWatches = [] {
        const GameClass& game = gState->GetGame();
        return game.GetPlayerList().GetEntry(game.GetPlayerList().FindIndexById(1))->GetIsSpectator();
    };
    As(1, [] { StandUpFromSeat(1); });
    EXPECT_EQ(Log(1), std::vector<std::string>{"Ann gets up from his seat."});
    EXPECT_FALSE(annWatches());
    // The sitting seat's own action, before any message comes back.
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    players.GetEntry(players.FindIndexById(1))->SetIsSpectator(true);
    SitDownAtSeat(0);
    EXPECT_EQ(gState->GetGame().GetSeatPlayerId(0), 1);
    EXPECT_TRUE(annWatches());
    // Nor the sit-down as it comes back from the host.
    GameMessage seated;
    seated.kind = GENERICGAMESEATCHANGE;
    seated.sender = 1;
    seated.text = "1\n0\n";
    EXPECT_EQ(gState->GetGame().ReceiveSeatChange(seated), nullptr);
    EXPECT_TRUE(annWatches());
}

// Ann's game saved as her plug-in's start file stays unread by a new game, though it loads by name.
TEST_F(TablePlayLegacyTest, ANewGameLoadsNoStartPosition)
{
    gState->GetPlugin()->SetName("Testgame");
    std::filesystem::create_directories("plugins/Testgame/saved");
    As(1, [] { EXPECT_TRUE(SaveNamedGame("start")); });
    ClearLogs();
    As(1, [] { NewGame(); });
    ASSERT_FALSE(Log(1).empty());
    EXPECT_EQ(Log(1).front(), "You have started a new game.");
    EXPECT_TRUE(Ids(1, 1, kHand).empty());
    As(1, [] { EXPECT_TRUE(LoadNamedGame("start")); });
    EXPECT_EQ(Ids(1, 1, kHand).size(), 4u) << "the loaded cards get ids of their own";
}

TEST_F(TablePlayLegacyTest, AGlobalStatKeepsItsValueWithoutANumberAndEnterWantsANewOne)
{
    constexpr int kGlobal = StatsAreaWidgets::kNumBoxes - 1;
    ButtonClass equals;
    TextInputClass field;
    auto wire = [&](bool on) {
        StatsAreaWidgets& stats = GetWidgets().stats;
        stats.statButtons[kGlobal][0][3] = on ? &equals : nullptr;
        stats.statInputs[kGlobal][0] = on ? &field : nullptr;
    };
    for (int id : {1, 2}) {
        Use(id);
        gState->GetGame().SetGlobalStat(0, 3);
    }
    Use(1);
    wire(true);

    // "=" with no number in the field: the value stays, yet the line and the message follow.
    equals.SetIsMouseOver(true);
    field.SetText("");
    As(1, [] { GlobalStatButtonFunction(); });
    EXPECT_EQ(GlobalStat(1), 3);
    EXPECT_EQ(Log(1).size(), 1u);
    EXPECT_EQ(Log(2).size(), 1u) << "the unchanged value is sent";
    equals.SetIsMouseOver(false);

    // Enter does nothing without a number or with the current value; a new number is set.
    field.SetHasFocus(true);
    for (const char* text : {"", "x", "3"}) {
        ClearLogs();
        field.SetText(text);
        As(1, [] { GlobalStatInputEnterFunction(); });
        EXPECT_TRUE(Log(1).empty()) << "\"" << text << "\"";
        EXPECT_TRUE(Log(2).empty()) << "\"" << text << "\"";
    }
    field.SetText("7");
    As(1, [] { GlobalStatInputEnterFunction(); });
    EXPECT_EQ(GlobalStat(1), 7);
    EXPECT_EQ(GlobalStat(2), 7);
    Use(1);
    wire(false);
}

TEST_F(TablePlayLegacyTest, TheRandomCommandsSyntaxLineNamesABAndC)
{
    for (const char* command : {"/random 1 6", "/random", "/random (1,6)"}) {
        ClearLogs();
        As(1, [&] { LogCommandRandom(command); });
        EXPECT_EQ(Log(1), std::vector<std::string>{"Error: Syntax should be \"/random A,B C\", where A=lower, "
                                                   "B=higher, C=quantity to generate (C is optional)."})
            << command;
    }
    ClearLogs();
    As(1, [] { LogCommandRandom("/random 6,1 2"); });
    ASSERT_EQ(Log(1).size(), 1u);
    EXPECT_EQ(Log(1)[0].rfind("Ann randomly generates 2 numbers (between 1 and 6). The result: ", 0), 0u) << Log(1)[0];
}

}  // namespace
