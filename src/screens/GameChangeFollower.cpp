// The game window's panels after a change the game applied.
#include "screens/GameChangeFollower.h"

#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "screens/PanelRefreshers.h"
#include "screens/SeatPanels.h"
#include "screens/TableCallbacks.h"

// Turns one change notice into refresh calls, chosen by its kind. Where both are due, the zone
// viewers are refreshed before the visibility buttons. A kCardsMoved notice must carry a non-null
// moved, since it is dereferenced at once.
void FollowGameChangeInPanels(const GameChange& change)
{
    switch (change.kind) {
    case GameChangeKind::kCardsMoved: {
        // The seat that acts refreshes its own panels after a zone put.
        const MovedCards& moved = *change.moved;
        if (moved.intoZone != nullptr && !moved.intoZone->actingSeat) {
            RefreshZoneViewers();
            RefreshZoneVisibilityButtons();
        }
        // Tested apart from intoZone, so a move that carries both parts can refresh the buttons
        // for each.
        if (moved.ontoTable != nullptr && !moved.ontoTable->quiet)
            RefreshZoneVisibilityButtons();
        break;
    }
    case GameChangeKind::kZoneChanged:
        RefreshZoneViewers();
        RefreshZoneVisibilityButtons();
        break;
    case GameChangeKind::kDeckPut:
        RefreshZoneViewers();
        RefreshZoneVisibilityButtons();
        RefreshSeats();
        break;
    // Named one by one without a default, so a compiler can warn when a new kind is not handled.
    case GameChangeKind::kTableCardChanged:
    case GameChangeKind::kTableCardsSettled:
    case GameChangeKind::kStatChanged:
    case GameChangeKind::kRevealSlotChanged:
    case GameChangeKind::kTableLinesChanged:
    case GameChangeKind::kNewGameStarted:
        break;
    }
}
