// The game window's panels after a change the game applied: each fact redraws the panels that show
// what it changed.
#include "screens/gamewindow/GameChangeFollower.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "screens/gamewindow/GamePanels.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/gamewindow/StatusLines.h"
#include "screens/gamewindow/TurnAndPhaseLabels.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/tableview/TableCallbacks.h"
#include "table/ZoneView.h"

#include <variant>

namespace {

// The seat panels' layout for the game's seats.
void LayoutGameSeats()
{
    LayoutSeatPanels(gState->GetGame().GetNumSeats());
}

// The status line's count of the game's players.
void ShowPlayerCount()
{
    SetGameStatusLine(gState->GetGame().GetPlayerList().GetNumEntries());
}

// Everything a change of the player list shows: the count, the seats, the zone tabs, the selectors,
// the avatars, whose turn it is and the seats' layout.
void FollowPlayerList()
{
    ShowPlayerCount();
    RefreshSeats();
    RefreshZonePanels();
    RefreshPlayerSelectors();
    RefreshPlayerPanels();
    RefreshTurnAndPhaseLabels();
    LayoutGameSeats();
}

// A zone put redraws the viewers of the zones it names and the zone buttons; a table put that is
// not quiet, the zone buttons.
void FollowMove(const MovedCards& moved)
{
    if (const ZonePut* put = moved.intoZone) {
        const int destOwner = put->actingSeat && put->ownZoneOwner >= 0 ? put->ownZoneOwner : put->destOwner;
        RefreshZoneViewersShowing(put->sourceOwner, put->sourceZone, destOwner, put->destZone);
        RefreshZoneVisibilityButtons();
    }
    if (moved.ontoTable != nullptr && !moved.ontoTable->quiet)
        RefreshZoneVisibilityButtons();
}

// The zones' cards and who may see them.
void FollowZones()
{
    RefreshZoneViewers();
    RefreshZoneVisibilityButtons();
}

// The zones' cards, who may see them, and the seats.
void FollowZonesAndSeats()
{
    FollowZones();
    RefreshSeats();
}

// A newly opened slot's window is shown and placed among the others.
void ShowOpenedRevealWindow(const RevealSlotFilled& fill)
{
    if (!fill.opened)
        return;
    ShowRevealWindow(fill.slot, true);
    PlaceRevealWindows();
}

// The seat that reveals shows its window, then fills it; a received or loaded reveal fills the
// window while it is hidden, then shows it.
void FollowRevealSlotFilled(const RevealSlotFilled& fill)
{
    if (!fill.applied)
        return;
    if (fill.actingSeat)
        ShowOpenedRevealWindow(fill);
    SetupRevealWindow(fill.slot, fill.revealerId, fill.owner, fill.zone, fill.numViewers, fill.viewers, fill.fromTop,
                      fill.cardCount);
    if (!fill.actingSeat)
        ShowOpenedRevealWindow(fill);
    FollowZones();
}

struct PanelFollower
{
    void operator()(const CardsMoved& fact) const { FollowMove(*fact.moved); }
    void operator()(const DeckPutOnSeat&) const { FollowZonesAndSeats(); }
    void operator()(const ZoneShuffled& fact) const
    {
        RefreshZoneViewers();
        if (!fact.actingSeat)
            RefreshZoneVisibilityButtons();
    }
    void operator()(const ZoneViewersSet& fact) const
    {
        if (fact.applied)
            FollowZones();
    }
    void operator()(const ZoneSynced&) const { FollowZones(); }
    void operator()(const SharedZoneLoaded&) const { FollowZonesAndSeats(); }
    void operator()(const HandsExchanged&) const { FollowZonesAndSeats(); }
    void operator()(const PacksOpened&) const
    {
        FollowZonesAndSeats();
        RefreshDeckCountLabels();
    }
    void operator()(const PlayerSeated& fact) const
    {
        // The local player sitting down sees his own zones.
        if (fact.local)
            RefreshPlayerSelectors();
        RefreshPlayerPanels();
        RefreshSeats();
        if (fact.local)
            RefreshZoneViewers();
        else
            RefreshPlayerSelectors();
    }
    void operator()(const PlayerStoodUp&) const
    {
        RefreshPlayerSelectors();
        FollowZonesAndSeats();
    }
    void operator()(const SeatCountSet& fact) const
    {
        RefreshSeats();
        LayoutSeatPanels(fact.count);
    }
    void operator()(const SeatChangeReceived&) const
    {
        RefreshPlayerSelectors();
        RefreshSeats();
        LayoutGameSeats();
    }
    void operator()(const PlayerEntryChanged& fact) const
    {
        if (fact.actingSeat)
            RefreshPlayerEntryPanels();
        else
            FollowPlayerList();
    }
    void operator()(const PlayerLeft&) const
    {
        RefreshPlayerSelectors();
        RefreshSeats();
        RefreshZoneVisibilityButtons();
        RefreshDeckCountLabels();
        RefreshZoneViewers();
        ShowPlayerCount();
    }
    void operator()(const TestDummyAdded&) const
    {
        RefreshZonePanels();
        RefreshSeats();
        RefreshPlayerPanels();
    }
    void operator()(const TestDummyRemoved&) const
    {
        RefreshSeats();
        RefreshPlayerPanels();
        LayoutGameSeats();
    }
    void operator()(const PlayerListReceived&) const { FollowPlayerList(); }
    void operator()(const GameInfoReceived&) const
    {
        RefreshSeats();
        LayoutGameSeats();
        RefreshTurnAndPhaseLabels();
    }
    void operator()(const PlayerEntryStored&) const { RefreshPlayerPanels(); }
    void operator()(const PlayerJoined&) const
    {
        ShowPlayerCount();
        RefreshSeats();
        RefreshPlayerSelectors();
    }
    void operator()(const AvatarReceived&) const
    {
        RefreshPlayerPanels();
        RefreshSeats();
    }
    void operator()(const TurnChanged& fact) const
    {
        RefreshTurnAndPhaseLabels();
        if (!fact.actingSeat)
            RefreshSeats();
    }
    void operator()(const PhaseChanged&) const { RefreshTurnAndPhaseLabels(); }
    void operator()(const StatChanged& fact) const
    {
        // The seat that changes a global statistic shows it itself.
        if (!fact.actingSeat || !fact.global)
            RefreshSeats();
    }
    void operator()(const GameReset&) const
    {
        RefreshSeats();
        RefreshTurnAndPhaseLabels();
        RefreshZoneViewers();
    }
    void operator()(const NewGameStarted&) const
    {
        RefreshSeats();
        RefreshTurnAndPhaseLabels();
    }
    void operator()(const SavedGameShared&) const
    {
        RefreshSeats();
        RefreshZonePanels();
        RefreshTurnAndPhaseLabels();
        RefreshZoneViewers();
    }
    void operator()(const PlayerZonesCleared&) const { RefreshSeats(); }
    void operator()(const SolitaireTableLaid&) const
    {
        // Nothing of an earlier table's seats stays marked.
        HideSeatStatusWidgets();
        SetGameStatusText("Game: solitaire");
        ShowGameConnectionWidgets(false);
        RefreshTurnAndPhaseLabels();
        FollowZones();
    }
    void operator()(const GameHosted&) const
    {
        CloseHostJoinWindows();
        ShowGameConnectionWidgets(true);
        LayoutGameSeats();
    }
    void operator()(const HostingFailed&) const { ShowGameConnectionWidgets(false); }
    void operator()(const GameConnected&) const { ShowGameConnectionWidgets(true); }
    void operator()(const GameJoined&) const
    {
        RefreshZoneViewers();
        // A direct game that was joined keeps the address that connected in the join window.
        KeepJoinedGameAddress();
        CloseHostJoinWindows();
        LayoutGameSeats();
    }
    void operator()(const JoinFailed&) const { ShowGameConnectionWidgets(false); }
    void operator()(const LobbyGameJoined&) const
    {
        RefreshTurnAndPhaseLabels();
        ShowPlayerCount();
    }
    void operator()(const ProxyGameEntered&) const { RefreshTurnAndPhaseLabels(); }
    void operator()(const GameMessageReceived&) const { SpinGameActivityIndicator(); }
    void operator()(const ChatLineReceived& fact) const
    {
        if (fact.unseen)
            RefreshUnseenGameChatCount();
    }
    void operator()(const RevealSlotOpened& fact) const
    {
        ShowRevealWindow(fact.slot, fact.open);
        if (fact.place)
            PlaceRevealWindows();
    }
    void operator()(const RevealSlotFilled& fact) const { FollowRevealSlotFilled(fact); }
    void operator()(const RevealSlotViewersSet& fact) const { RefreshRevealWindowToggles(fact.slot); }
    void operator()(const RevealSlotVisibilityFlipped& fact) const { RefreshRevealWindowToggles(fact.slot); }
    void operator()(const RevealedCardsPutBack& fact) const
    {
        ShowRevealWindow(fact.slot, false);
        RevealWindowClosed(fact.slot);
        FollowZones();
    }
    // The facts the panels leave alone: the table shows them.
    template <typename Fact>
    requires OneOfFacts<Fact, TableCardChanged, TableCardsChangeReceived, TableCardsPeeked, TableCardArrowSet,
                        AllCardsRotated, CardsSpawned, RoomRefused, TableLinesChanged, TableMarkingsCleared,
                        FaceDownVisibilitySet, SavedGameArriving>
    void operator()(const Fact&) const {}
};

}  // namespace

void RefreshPlayerEntryPanels()
{
    RefreshPlayerPanels();
    RefreshPlayerSelectors();
    RefreshSeats();
}

void FollowGameChangeInPanels(const GameChange& change)
{
    std::visit(PanelFollower{}, static_cast<const GameChangeFacts&>(change));
}
