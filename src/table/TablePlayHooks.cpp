// The table's follower of what the game changed: the table draws it and writes its log lines.
#include "table/TablePlayHooks.h"

#include "core/EditionTraits.h"
#include "game/GameChange.h"
#include "table/CardLogLines.h"
#include "table/MovedCards.h"
#include "table/RevealedView.h"
#include "table/SavedGame.h"
#include "table/Statistics.h"
#include "table/TableMarkings.h"

void FollowGameChange(const GameChange& change)
{
    switch (change.kind) {
    case GameChangeKind::kCardsMoved:
        FollowMovedCards(*change.moved);
        break;
    case GameChangeKind::kTableCardChanged:
        LogTableCardChange(change.seat, *change.card, change.code, change.oldValue);
        break;
    case GameChangeKind::kTableCardsSettled:
        UpdateTableHoverState();
        break;
    case GameChangeKind::kStatChanged:
        FollowStatChange(change.seat, change.global, change.playerId, change.stat, change.oldValue, change.newValue);
        break;
    case GameChangeKind::kRevealSlotChanged:
        RefreshRevealedView(change.slot);
        break;
    case GameChangeKind::kTableLinesChanged:
        FollowTableLinesChange();
        break;
    case GameChangeKind::kZoneChanged:
    case GameChangeKind::kDeckPut:
        break;
    case GameChangeKind::kNewGameStarted:
        // The start position deals itself and reaches the other seats as a loaded game; the
        // legacy program has none.
        if (GetEditionTraits().hasStartPosition)
            LoadStartPosition();
        break;
    }
}
