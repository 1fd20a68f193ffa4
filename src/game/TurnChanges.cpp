// The turn and the phase set, as the acting seat and the receiving seats make them.
#include "game/TurnChanges.h"

#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"

void ChangeGameTurn(GameClass& game, const TurnSet& set)
{
    const int old = game.GetTurn();
    game.SetTurn(set.turn);
    game.SetPhase(0);
    gGameHooks.GameChanged({.kind = GameChangeKind::kTurnSet,
                            .seat = set.changerId,
                            .oldValue = old,
                            .newValue = set.turn,
                            .actingSeat = set.actingSeat,
                            .line = set.actingSeat ? &set.line : nullptr});
    if (set.actingSeat)
        game.SendTurn(set.turn);
}

void ChangeGamePhase(GameClass& game, const PhaseSet& set)
{
    const int old = game.GetPhase();
    game.SetPhase(set.phase);
    gGameHooks.GameChanged({.kind = GameChangeKind::kPhaseSet,
                            .seat = set.changerId,
                            .code = static_cast<int>(set.step),
                            .oldValue = old,
                            .newValue = set.phase,
                            .actingSeat = set.actingSeat});
    if (set.actingSeat)
        game.SendPhase(set.phase);
}
