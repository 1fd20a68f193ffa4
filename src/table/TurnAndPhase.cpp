// The turn and the phase: the local seat's actions.
#include "table/TurnAndPhase.h"

#include "game/TurnChanges.h"
#include "game/GameShortcuts.h"
#include "table/SavedGame.h"

#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableHooks.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Carries out the local seat's turn and phase changes and reports changes in the log and by sound.
// An action first checks that the local side may change the game, then works out the target turn
// or phase and hands it to ChangeGameTurn or ChangeGamePhase. A local side missing from the player
// list only has the value stored, with no log line, sound or autosave from here. FollowTurnSet and
// FollowPhaseSet word a change and pick its sound.
std::string YourName()
{
    return Game().GetPlayerList().GetNameById(Game().GetYourIdOnNetwork());
}

// Phase actions do nothing without a plug-in phase or for a spectator.
bool MayChangePhase()
{
    return gState->GetPlugin()->GetNumPhases() > 0 && YouMayChangeGame();
}

// A local turn or phase change rotates the autosaves and writes a new first one.
void Autosave()
{
    AutoSaveGame();
}

// The phase sound chosen by the phase index, when its switch is on.
void PlayPhaseSound(int phase)
{
    if (IsEventSoundOn(kPhaseSound))
        PlaySoundIndexed(1, kPhaseSound, phase);
}

// A local player's phase change is set, told and sent; a local side that is not listed only
// stores it.
bool StorePhase(int phase)
{
    // True tells the caller to go on to ChangeGamePhase. False means the phase is already stored
    // and the caller must stop there.
    if (Game().GetYourPlayerIndex() >= 0)
        return true;
    Game().SetPhase(phase);
    return false;
}

// The rest of a command text after its command word and the blanks that follow it.
const char* CommandArgument(const char* text, size_t wordLength)
{
    // The length test keeps the step over the command word inside the text; the word itself is not
    // compared. With length 8, "/turnset  5" gives "5" and a bare "/turnset" gives an empty text.
    if (text == nullptr || std::strlen(text) < wordLength)
        return "";
    text += wordLength;
    while (*text == ' ')
        ++text;
    return text;
}

}  // namespace

const PlayerClass* PlayerOfTurn(int turn)
{
    const GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    // Goes from turn to seat, from seat to player id and from id to list entry. Callers take null
    // as a seat without a player.
    return players.GetEntry(players.FindIndexById(game.GetSeatPlayerId(SeatOfTurn(turn, game.GetNumSeats()))));
}

int TurnToSet(int turn, bool skipEmptySeats)
{
    turn = std::max(turn, 0);
    // Without an occupied seat the search would find nobody and only push the turn up by 10, so it
    // is left out. Otherwise it stops at the first turn with a player: if turn 4 falls on an empty
    // seat and turn 5 on a taken one, 4 becomes 5.
    if (skipEmptySeats && Game().GetFirstOccupiedSeat() >= 0)
        for (int step = 0; step < 10 && PlayerOfTurn(turn) == nullptr; ++step)
            ++turn;
    return turn;
}

std::string WhoseTurnText(int turn)
{
    const PlayerClass* player = PlayerOfTurn(turn);
    return player != nullptr ? std::string(", ") + player->GetName() + "'s turn." : "";
}

void ChangeTurnAsYou(int turn, const std::string& line, bool autosave)
{
    if (!YouMayChangeGame())
        return;
    GameClass& game = Game();
    // An unlisted local side still starts the new turn at phase 0, but nothing is announced or
    // saved.
    if (game.GetYourPlayerIndex() < 0) {
        game.SetTurn(turn);
        game.SetPhase(0);
        return;
    }
    ChangeGameTurn(game, {.changerId = game.GetYourIdOnNetwork(), .turn = turn, .actingSeat = true, .line = line});
    if (autosave)
        Autosave();
    SetNeedsRedraw();
}

std::string PhaseName(int phase)
{
    const char* name = gState->GetPlugin()->GetPhaseName(phase);
    return name != nullptr ? name : "";
}

void SetTurn(int turn)
{
    // The turn is settled before the line is built, so that the number and the player named in the
    // log belong to the turn that is really set.
    turn = TurnToSet(turn, true);
    ChangeTurnAsYou(
        turn, YourName() + " advances the turn. Current Turn: #" + std::to_string(turn) + WhoseTurnText(turn), true);
}

void NextTurn()
{
    // A stepTurn override replaces the whole step, including the rights check and the autosave
    // done in ChangeTurnAsYou. It gets 1 for forward, -1 for back and 0 for the return to turn
    // zero.
    if (const auto step = GetTableLegacyOverrides().stepTurn)
        step(1);
    else
        SetTurn(Game().GetTurn() + 1);
}

void PreviousTurn()
{
    if (const auto step = GetTableLegacyOverrides().stepTurn)
        step(-1);
    else if (Game().GetTurn() > 0)
        SetTurn(Game().GetTurn() - 1);
}

void ZeroTurnFunction()
{
    if (const auto step = GetTableLegacyOverrides().stepTurn)
        step(0);
    else
        SetTurn(0);
}

void LogCommandTurnSet(const char* text)
{
    const char* argument = CommandArgument(text, 8);
    // The empty argument needs its own test because atoi would read it as 0 and a bare "/turnset"
    // would reset the turn.
    if (!IsIntegerText(argument) || *argument == '\0') {
        WriteGameLog(
            "Invalid syntax on /turnset command. It should be /turnset N, where N is greater than or equal to 0.");
        return;
    }
    SetTurn(std::max(0, std::atoi(argument)));
}

void NextPhase()
{
    if (!MayChangePhase())
        return;
    GameClass& game = Game();
    const int old = game.GetPhase();
    // The last phase wraps to the first without touching the turn: with five phases, 4 goes to 0.
    const int phase = old + 1 < gState->GetPlugin()->GetNumPhases() ? old + 1 : 0;
    if (!StorePhase(phase))
        return;
    ChangeGamePhase(game, {YourId(), phase, PhaseStep::kNext, true});
    SetNeedsRedraw();
    Autosave();
}

void PreviousPhase()
{
    if (!MayChangePhase())
        return;
    GameClass& game = Game();
    const int old = game.GetPhase();
    // The old phase's button is released before StorePhase, so this also happens when the local
    // side is unlisted and the function returns early.
    gTableHooks.DeselectPhaseButton(old);
    // Stepping back from phase 0 wraps to the last one, with five phases to 4.
    const int phase = old - 1 >= 0 ? old - 1 : gState->GetPlugin()->GetNumPhases() - 1;
    if (!StorePhase(phase))
        return;
    ChangeGamePhase(game, {YourId(), phase, PhaseStep::kBack, true});
    SetNeedsRedraw();
}

void SetPhase(int phase)
{
    if (!MayChangePhase() || !gState->GetPlugin()->IsValidPhaseIndex(phase))
        return;
    if (!StorePhase(phase))
        return;
    ChangeGamePhase(Game(), {YourId(), phase, PhaseStep::kSet, true});
    SetNeedsRedraw();
    Autosave();
}

void LogCommandPhaseSet(const char* text)
{
    const char* argument = CommandArgument(text, 9);
    // Text that is not a number leaves -1, so bad syntax and a number past the last phase both end
    // in the message below.
    int phase = -1;
    if (IsIntegerText(argument) && *argument != '\0')
        phase = std::max(0, std::atoi(argument));
    if (gState->GetPlugin()->IsValidPhaseIndex(phase)) {
        SetPhase(phase);
        return;
    }
    const int count = gState->GetPlugin()->GetNumPhases();
    WriteGameLogString("Invalid syntax on /phaseset command. It should be /phaseset N, where N is between 0 and " +
                       std::to_string(count) + ".");
}

void FollowTurnSet(int changerId, int turn, const std::string* line)
{
    // A ready line comes fully worded and is logged as it stands; changerId and turn are then not
    // looked at. Without one the text is built from them, and a negative changerId, having no name
    // to report, is dropped silently.
    if (line != nullptr) {
        PlayEventSoundIfOn(kTurnSound);
        WriteGameLogString(*line);
        return;
    }
    if (changerId < 0)
        return;
    const PlayerRecordClass& players = Game().GetPlayerList();
    PlayEventSoundIfOn(kTurnSound);
    std::string received =
        std::string(players.GetNameById(changerId)) + " advances the turn.  Current Turn: #" + std::to_string(turn);
    if (const PlayerClass* player = PlayerOfTurn(turn))
        received += std::string(", ") + player->GetName() + "'s turn.";
    WriteGameLogString(received);
}

namespace {

// The acting seat words the phase by its action, a receiver by comparing old and new.
const char* PhaseVerb(int old, int phase, PhaseStep step)
{
    // Only a received change falls out of the switch to the comparison: from 1 to 3 it "advances
    // the phase", and with equal values it "sets the phase".
    switch (step) {
    case PhaseStep::kNext:
        return " advances to the next phase: ";
    case PhaseStep::kBack:
        return " takes back a phase: ";
    case PhaseStep::kSet:
        return " changes the phase: ";
    case PhaseStep::kReceived:
        break;
    }
    return phase > old ? " advances the phase: " : (phase < old ? " takes back a phase: " : " sets the phase: ");
}

}  // namespace

void FollowPhaseSet(int changerId, int old, int phase, PhaseStep step)
{
    // Only a received change needs a known changer; the other steps are logged whatever the id.
    if (changerId < 0 && step == PhaseStep::kReceived)
        return;
    WriteGameLogString(std::string(Game().GetPlayerList().GetNameById(changerId)) + PhaseVerb(old, phase, step) +
                       PhaseName(old) + " -> " + PhaseName(phase));
    // Coming round to the first phase sounds as a new turn; a phase taken back or chosen does not.
    const bool roundAgain = step == PhaseStep::kNext || step == PhaseStep::kReceived;
    // NextPhase from the last phase arrives here with 0 and kNext and plays the turn sound, while
    // SetPhase(0) plays the phase sound. With the turn sound switched off, coming round falls back
    // to the phase sound of index 0.
    if (phase == 0 && roundAgain && IsEventSoundOn(kTurnSound))
        PlaySound(1, kTurnSound);
    else
        PlayPhaseSound(phase);
}
