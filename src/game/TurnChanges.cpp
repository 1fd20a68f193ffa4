// The turn and the phase set, as the acting seat and the receiving seats make them.
#include "game/TurnChanges.h"

#include "game/Game.h"
#include "game/GameChange.h"

void ChangeGameTurn(GameClass& game, const TurnSet& set)
{
    // Read before SetTurn overwrites it, because the notice carries both the old and the new turn.
    const int old = game.GetTurn();
    game.SetTurn(set.turn);
    game.SetPhase(0);
    // The line is a pointer into set, good for the length of this call; on a receiving seat it is
    // null.
    Announce(TurnChanged{.changerId = set.changerId,
                         .oldTurn = old,
                         .turn = set.turn,
                         .actingSeat = set.actingSeat,
                         .line = set.actingSeat ? &set.line : nullptr});
    // A receiving seat must not send, or the change would be passed round again.
    if (set.actingSeat)
        game.SendTurn(set.turn);
}

void ChangeGamePhase(GameClass& game, const PhaseSet& set)
{
    const int old = game.GetPhase();
    game.SetPhase(set.phase);
    Announce(PhaseChanged{.changerId = set.changerId,
                          .oldPhase = old,
                          .phase = set.phase,
                          .step = static_cast<int>(set.step),
                          .actingSeat = set.actingSeat});
    if (set.actingSeat)
        game.SendPhase(set.phase);
}
