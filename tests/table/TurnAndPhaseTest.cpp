// The turn and the phase on every seat: the acting seat's line, the others' lines from the
// received message, empty seats skipped, the commands' syntax lines, the turn and phase sounds;
// and the other table-wide kinds a seat receives (statistics, zoom and scale, face-down cards,
// turning a player's cards).
#include "SeatsTestSupport.h"

#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "table/TurnAndPhase.h"

#include <fstream>
#include <tuple>
#include <variant>
#include <vector>

namespace {

// Each helper calls Use(id) before it touches gState, because gState stands for one seat at a
// time. That seat stays in use afterwards, so a test that then reads gState directly must call Use
// itself.
class TurnAndPhaseTest : public SeatsTest
{
protected:
    // Sound files the event sounds find, so the one played last can be told.
    void WriteSounds()
    {
        // The files hold just the letters RIFF, since the tests compare the path of the last sound
        // and not what is heard.
        for (const char* name : {"turn.wav", "phase.wav"})
            folder.WriteFile(std::string("sounds/") + name, "RIFF");
    }

    std::string LastSound(int id)
    {
        Use(id);
        return gState->GetLastPlayedSound();
    }

    // Run between steps so that a sound left by one step cannot satisfy the next step's check.
    void ForgetSounds()
    {
        for (auto& [id, seat] : seats) {
            Use(id);
            gState->SetLastPlayedSound("");
        }
    }

    int Turn(int id)
    {
        Use(id);
        return gState->GetGame().GetTurn();
    }
    int Phase(int id)
    {
        Use(id);
        return gState->GetGame().GetPhase();
    }
};

// The seat is the turn number modulo the seat count, counted from 0: 5 % 4 = 1, which is Bob's
// seat.
TEST_F(TurnAndPhaseTest, TurnFiveOfFourSeatsNamesTheSecondSeatOnEverySeat)
{
    MakeSeats(4);
    WriteSounds();
    // Moves Ann's phase away from 0 first, so that the check for phase 0 below shows SetTurn
    // resetting it.
    As(1, [] { gState->GetGame().SetPhase(2); });
    As(1, [] { SetTurn(5); });
    EXPECT_EQ(Log(1), std::vector<std::string>{"Ann advances the turn. Current Turn: #5, Bob's turn."});
    for (int id : {2, 3, 4}) {
        // The receivers' line has two spaces before "Current Turn" where the acting seat's has
        // one; the comparison is exact, so both spellings must stay.
        EXPECT_EQ(Log(id), std::vector<std::string>{"Ann advances the turn.  Current Turn: #5, Bob's turn."});
        EXPECT_EQ(LastSound(id), "sounds/turn.wav");
    }
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(Turn(id), 5);
        EXPECT_EQ(Phase(id), 0) << "a new turn starts at the first phase, seat " << id;
    }

    // Going back from turn 0 does nothing at all.
    As(1, [] { SetTurn(0); });
    // Clears what SetTurn(0) itself logged and sent, so that the empty checks below speak for
    // PreviousTurn alone.
    ClearLogs();
    net.copies.clear();
    As(1, [] { PreviousTurn(); });
    EXPECT_TRUE(Log(1).empty());
    EXPECT_TRUE(net.copies.empty());
}

TEST_F(TurnAndPhaseTest, EmptySeatsAreSkipped)
{
    // Ann in seat 0 and Bob in seat 2 of four.
    MakeSeats(2, 4);
    // Bob is moved in both seats' copies of the game, because each seat works out the name in its
    // line from its own seating.
    for (int id : {1, 2}) {
        Use(id);
        gState->GetGame().SitPlayerInSeat(2, 2);
    }
    // Turn 1 falls on empty seat 1, so the turn moves on to 2, and 2 % 4 is Bob's seat.
    As(1, [] { SetTurn(1); });
    EXPECT_EQ(Turn(1), 2);
    EXPECT_EQ(Log(1), std::vector<std::string>{"Ann advances the turn. Current Turn: #2, Bob's turn."});
    EXPECT_EQ(Turn(2), 2);
    // Turn 3 would be empty seat 3, so the turn becomes 4, and 4 % 4 = 0 is Ann's seat again.
    As(1, [] { NextTurn(); });
    EXPECT_EQ(Turn(1), 4);
    EXPECT_EQ(Last(2), "Ann advances the turn.  Current Turn: #4, Ann's turn.");

    // A seat that still holds a player who left counts as empty; with nobody seated the turn stays.
    Use(1);
    // Id 9 is in the seat but not in the player list. Turn 5 falls on that seat (5 % 4 = 1) and is
    // passed over for 6, Bob's seat.
    gState->GetGame().SitPlayerInSeat(9, 1);
    As(1, [] { SetTurn(5); });
    EXPECT_EQ(Turn(1), 6);
    Use(1);
    gState->GetGame().ClearSeats();
    As(1, [] { SetTurn(7); });
    EXPECT_EQ(Turn(1), 7);
    EXPECT_EQ(Last(1), "Ann advances the turn. Current Turn: #7");
}

TEST_F(TurnAndPhaseTest, TheTurnFactCarriesTheTurnBeforeOnEverySeat)
{
    // Ann and Bob in seats 0 and 1 of four.
    MakeSeats(2, 4);
    // Each turn fact as (this seat set it, the turn before, the turn set).
    using Fact = std::tuple<bool, int, int>;
    // Static, because the hook is a plain function pointer and its lambda can capture nothing.
    // Statics outlive the test body, hence the clear before use.
    static std::vector<Fact> facts;
    static void (*follow)(const GameChange&) = nullptr;
    facts.clear();
    const GameHooks saved = gGameHooks;
    follow = saved.GameChanged;
    // Records the turn facts and then passes every change to the hook that was there before, so
    // the game's usual reactions still run. Changes of other kinds give a null pointer and are
    // only passed on.
    gGameHooks.GameChanged = [](const GameChange& change) {
        if (const auto* turn = std::get_if<TurnChanged>(static_cast<const GameChangeFacts*>(&change)))
            facts.emplace_back(turn->actingSeat, turn->oldTurn, turn->turn);
        follow(change);
    };
    As(1, [] { SetTurn(5); });
    // Seats 2 and 3 are empty: the next turn is 8.
    As(1, [] { NextTurn(); });
    // Puts the hooks back before the check, so later tests do not run through this recorder.
    gGameHooks = saved;
    // The order matters too: for each change the acting seat's fact comes first, then the one from
    // Bob's received message.
    EXPECT_EQ(facts, (std::vector<Fact>{{true, 0, 5}, {false, 0, 5}, {true, 5, 8}, {false, 5, 8}}));
}

// The receiving seat only compares phase numbers: higher reads as an advance, lower as taking
// back, equal as setting. So when Ann's next phase wraps from End (2) to Untap (0), Bob's line
// says she takes back a phase. Bob hears the turn sound whenever the new phase is 0; Ann hears it
// only when NextPhase wraps round.
TEST_F(TurnAndPhaseTest, PhaseLinesOnTheActingAndTheReceivingSeats)
{
    MakeSeats(2);
    WriteSounds();
    // The steps run in order and each starts from the phase the one before left, so moving or
    // dropping a row changes the expected lines of the next. Bob's sound is listed before Ann's.
    struct Step
    {
        const char* what;
        std::function<void()> action;
        int phase;
        const char* ann;
        const char* bob;
        const char* bobSound;
        const char* annSound;
    } steps[] = {
        {"next", [] { NextPhase(); }, 1, "Ann advances to the next phase: Untap -> Main",
         "Ann advances the phase: Untap -> Main", "sounds/phase.wav", "sounds/phase.wav"},
        {"set forward", [] { SetPhase(2); }, 2, "Ann changes the phase: Main -> End",
         "Ann advances the phase: Main -> End", "sounds/phase.wav", "sounds/phase.wav"},
        {"set back to the first: the turn sound", [] { SetPhase(0); }, 0, "Ann changes the phase: End -> Untap",
         "Ann takes back a phase: End -> Untap", "sounds/turn.wav", "sounds/phase.wav"},
        {"back from the first wraps to the last", [] { PreviousPhase(); }, 2, "Ann takes back a phase: Untap -> End",
         "Ann advances the phase: Untap -> End", "sounds/phase.wav", "sounds/phase.wav"},
        {"next from the last wraps to the first", [] { NextPhase(); }, 0,
         "Ann advances to the next phase: End -> Untap", "Ann takes back a phase: End -> Untap", "sounds/turn.wav",
         "sounds/turn.wav"},
        {"set to the phase it is", [] { SetPhase(0); }, 0, "Ann changes the phase: Untap -> Untap",
         "Ann sets the phase: Untap -> Untap", "sounds/turn.wav", "sounds/phase.wav"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ClearLogs();
        ForgetSounds();
        As(1, step.action);
        EXPECT_EQ(Log(1), std::vector<std::string>{step.ann});
        EXPECT_EQ(Log(2), std::vector<std::string>{step.bob});
        EXPECT_EQ(LastSound(2), step.bobSound);
        EXPECT_EQ(LastSound(1), step.annSound) << "the seat that acts: the turn sound only coming round";
        EXPECT_EQ(Phase(1), step.phase);
        EXPECT_EQ(Phase(2), step.phase);
        EXPECT_EQ(Turn(2), 0) << "a phase never changes the turn";
    }
}

TEST_F(TurnAndPhaseTest, CommandArgumentsAndWhoMayAct)
{
    MakeSeats(2);
    Use(1);
    // Ann starts at turn 3, so the "#0" in the first row's line shows that -5 was held to 0.
    gState->GetGame().SetTurn(3);
    // Turn and phase are the values after the command, carried from row to row: a refused command
    // leaves both as they were. Extra spaces before the number are accepted, while a trailing
    // letter or space is refused.
    struct Command
    {
        const char* text;
        bool isPhase;
        int turn;
        int phase;
        const char* line;
    } commands[] = {
        {"/turnset -5", false, 0, 0, "Ann advances the turn. Current Turn: #0, Ann's turn."},
        {"/setturn  4", false, 4, 0, "Ann advances the turn. Current Turn: #4, Ann's turn."},
        {"/turnset 5x", false, 4, 0,
         "Invalid syntax on /turnset command. It should be /turnset N, where N is greater than or equal to 0."},
        {"/turnset", false, 4, 0,
         "Invalid syntax on /turnset command. It should be /turnset N, where N is greater than or equal to 0."},
        {"/turnset 5 ", false, 4, 0,
         "Invalid syntax on /turnset command. It should be /turnset N, where N is greater than or equal to 0."},
        {"/phaseset 2", true, 4, 2, "Ann changes the phase: Untap -> End"},
        {"/phaseset -2", true, 4, 0, "Ann changes the phase: End -> Untap"},
        {"/setphase 7", true, 4, 0,
         "Invalid syntax on /phaseset command. It should be /phaseset N, where N is between 0 and 3."},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.text);
        ClearLogs();
        // Both spellings of a command go to the same handler, so /setphase 7 is answered with the
        // /phaseset syntax line.
        As(1, [&] { c.isPhase ? LogCommandPhaseSet(c.text) : LogCommandTurnSet(c.text); });
        EXPECT_EQ(Log(1), std::vector<std::string>{c.line});
        EXPECT_EQ(Turn(2), c.turn);
        EXPECT_EQ(Phase(2), c.phase);
    }

    // A spectator changes neither; a player who is not listed changes his own copy silently.
    ClearLogs();
    net.copies.clear();
    Use(1);
    // Entry 0 is Ann. As a spectator she leaves turn 4 and phase 0 from the last command
    // untouched.
    gState->GetGame().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    As(1, [] {
        NextTurn();
        NextPhase();
        SetPhase(1);
    });
    EXPECT_EQ(Turn(1), 4);
    EXPECT_EQ(Phase(1), 0);
    Use(1);
    gState->GetGame().GetPlayerList().GetEntry(0)->SetIsSpectator(false);
    // No listed player has id 7, so the turn changes to 9 in Ann's copy only. The empty checks
    // below cover this and the spectator's attempts alike.
    gState->GetGame().SetPlayerListOwnId(7);
    As(1, [] { SetTurn(9); });
    EXPECT_EQ(Turn(1), 9);
    EXPECT_TRUE(Log(1).empty());
    EXPECT_TRUE(net.copies.empty());
}

// Outside the range of 1 to 10 seats the answer is -1, for no seat, which also avoids a division
// by zero.
TEST_F(TurnAndPhaseTest, TheTurnsSeatNeedsASeatCountOfOneToTen)
{
    EXPECT_EQ(SeatOfTurn(5, 4), 1);
    EXPECT_EQ(SeatOfTurn(7, 1), 0);
    EXPECT_EQ(SeatOfTurn(5, 0), -1);
    EXPECT_EQ(SeatOfTurn(5, 11), -1);
    EXPECT_EQ(SeatOfTurn(5, -3), -1);

    // A turn received while this seat counts no seats names nobody.
    MakeSeats(2);
    Use(2);
    // Only Bob's copy loses its seat count. He builds the line himself, so it ends after the turn
    // number although Ann's game still has Bob in that seat.
    gState->GetGame().SetNumSeats(0);
    As(1, [] { SetTurn(1); });
    EXPECT_EQ(Last(2), "Ann advances the turn.  Current Turn: #1");
}

TEST_F(TurnAndPhaseTest, TableWideChangesFromAnotherSeat)
{
    MakeSeats(2);
    ItemClass mine = Card(61, 0, 1);
    ItemClass bobs = Card(62, 1, 2);
    // Both seats get the cards in the same order, because the rotation checks below read them by
    // position.
    for (int id : {1, 2}) {
        Use(id);
        gState->GetGame().GetTableCards().Add(mine);
        gState->GetGame().GetTableCards().Add(bobs);
    }
    // Sends the text as Bob without going through a command, so Ann's seat has to deal with it
    // exactly as written.
    auto send = [this](int kind, const char* text) {
        As(2, [&] { gState->GetGame().SendGameMessageText(kind, text); });
    };

    // The receiver takes the number out of the sentence itself: 150% becomes a factor of 1.5.
    send(GENERICGAMEZOOMSYNC, "Bob sets everyone's table zoom to 150%.");
    Use(1);
    EXPECT_FLOAT_EQ(gState->GetTableSettings().zoomFactor, 1.5f);
    EXPECT_EQ(Last(1), "Bob sets everyone's table zoom to 150%.");
    // With no number before the percent sign the zoom keeps its earlier 1.5.
    send(GENERICGAMEZOOMSYNC, "Bob sets everyone's table zoom to lots%.");
    Use(1);
    EXPECT_FLOAT_EQ(gState->GetTableSettings().zoomFactor, 1.5f);
    // Unlike the unreadable zoom, a readable value out of range is applied at the nearest limit:
    // 0% becomes 0.2.
    send(GENERICGAMESCALESYNC, "Bob sets everyone's table scale to 0%.");
    Use(1);
    EXPECT_FLOAT_EQ(gState->GetScaleFactor(), 0.2f) << "held to the local control's range";

    send(GENERICGAMEFACEDOWNVISIBILITY, "1");
    Use(1);
    EXPECT_TRUE(gState->GetPlugin()->IsFaceDownVisibleToOwnerNow());
    EXPECT_EQ(Last(1), "Bob makes face down cards visible to their owners.");
    send(GENERICGAMEFACEDOWNVISIBILITY, "0");
    send(GENERICGAMEFACEDOWNVISIBILITY, "0");
    EXPECT_EQ(Last(1), "Bob makes face down cards invisible to their owners.");

    // The first argument is the player whose cards turn, the second the rotation: only the card
    // owned by player 2 changes.
    As(2, [] { gState->GetGame().SendRotate(2, 1); });
    Use(1);
    EXPECT_EQ(gState->GetGame().GetTableCards().At(0).GetRotation(), 0);
    EXPECT_EQ(gState->GetGame().GetTableCards().At(1).GetRotation(), 1);

    // Statistics: a global one and a player's, each stored on the receiving seat.
    As(2, [] {
        // The arguments are the global flag, the value, the player's id and the statistic's index:
        // global statistic 1 becomes 4, and player 2's statistic 0 becomes 17.
        gState->GetGame().SendStatChange(true, 4, 0, 1);
        gState->GetGame().SendStatChange(false, 17, 2, 0);
    });
    Use(1);
    EXPECT_EQ(gState->GetGame().GetGlobalStat(1), 4);
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    EXPECT_EQ(players.GetEntry(players.FindIndexById(2))->GetStat(0), 17);
}

}  // namespace
