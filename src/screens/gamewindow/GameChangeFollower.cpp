// The game window's panels after a change the game applied.
#include "screens/gamewindow/GameChangeFollower.h"

#include "game/CardPuts.h"
#include "game/GameChange.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/gamewindow/StatusLines.h"
#include "screens/tableview/TableCallbacks.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"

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
    case GameChangeKind::kSeatsChanged:
        RefreshSeats();
        break;
    case GameChangeKind::kSeatCountChanged:
        LayoutSeatPanels(change.count);
        break;
    case GameChangeKind::kPlayerListChanged:
        RefreshPlayerSelectors();
        break;
    case GameChangeKind::kAvatarsChanged:
        RefreshPlayerPanels();
        break;
    case GameChangeKind::kPlayerCountChanged:
        SetGameStatusLine(change.count);
        break;
    case GameChangeKind::kTurnOrPhaseChanged:
    case GameChangeKind::kPhaseSet:
        RefreshTurnAndPhaseLabels();
        break;
    case GameChangeKind::kTurnSet:
        RefreshTurnAndPhaseLabels();
        if (!change.actingSeat)
            RefreshSeats();
        break;
    case GameChangeKind::kZoneCardsChanged:
        RefreshZoneViewers();
        break;
    case GameChangeKind::kZoneVisibilityChanged:
        RefreshZoneVisibilityButtons();
        break;
    case GameChangeKind::kZoneListChanged:
        RefreshZonePanels();
        break;
    case GameChangeKind::kDeckCountsChanged:
        RefreshDeckCountLabels();
        break;
    case GameChangeKind::kConnectionChanged:
        ShowGameConnectionWidgets(change.shown);
        break;
    case GameChangeKind::kGameRunning:
        // A direct game that was joined keeps the address that connected in the join window.
        if (change.joined)
            KeepJoinedGameAddress();
        CloseHostJoinWindows();
        break;
    case GameChangeKind::kNewTable:
        HideSeatStatusWidgets();
        break;
    case GameChangeKind::kSolitaireStarted:
        SetGameStatusText("Game: solitaire");
        break;
    case GameChangeKind::kChatLineArrived:
        RefreshUnseenGameChatCount();
        break;
    case GameChangeKind::kMessageArrived:
        SpinGameActivityIndicator();
        break;
    case GameChangeKind::kRevealSlotOpened:
        ShowRevealWindow(change.slot, change.shown);
        if (change.place)
            PlaceRevealWindows();
        break;
    case GameChangeKind::kRevealSlotEmptied:
        RevealWindowClosed(change.slot);
        break;
    case GameChangeKind::kRevealSlotSetUp:
        SetupRevealWindow(change.slot, change.seat, change.owner, change.zone, change.numViewers, change.viewers,
                          change.fromTop, change.count);
        break;
    case GameChangeKind::kTableCardChanged:
    case GameChangeKind::kTableCardsSettled:
    case GameChangeKind::kStatChanged:
    case GameChangeKind::kRevealSlotChanged:
    case GameChangeKind::kTableLinesChanged:
    case GameChangeKind::kNewGameStarted:
    case GameChangeKind::kCardsSpawned:
    case GameChangeKind::kStatReset:
    case GameChangeKind::kRevealSlotAnnounced:
    case GameChangeKind::kRevealedCardsPutBack:
    case GameChangeKind::kTableCardsChangeReceived:
    case GameChangeKind::kTableCardsPeeked:
    case GameChangeKind::kTableCardArrowSet:
    case GameChangeKind::kPacksOpened:
        break;

    case GameChangeKind::kZoneShuffled:
    case GameChangeKind::kZoneVisibilitySet:
    case GameChangeKind::kFaceDownVisibilitySet:
    case GameChangeKind::kPlayerSeated:
    case GameChangeKind::kPlayerStoodUp:
    case GameChangeKind::kSeatAddedOrRemoved:
    case GameChangeKind::kPlayerLeft:
    case GameChangeKind::kNewGameBegun:
    case GameChangeKind::kSavedGameArriving:
    case GameChangeKind::kAllCardsRotated:
    case GameChangeKind::kRoomRefused:
    case GameChangeKind::kSharedZoneLoaded:
    case GameChangeKind::kTestDummyRemoved:
        break;
    }
}
