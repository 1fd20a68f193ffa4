// The table's follower of what the game changed: the table draws it and writes its log lines.
#include "table/TableChangeFollower.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/TurnChanges.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/MovedCards.h"
#include "table/RevealedView.h"
#include "table/SavedGame.h"
#include "table/Statistics.h"
#include "table/TableMarkings.h"
#include "table/TurnAndPhase.h"
#include "ui/sound/EventSounds.h"

#include <string>

namespace {

// The line of a deck put: the loader, then the zone, or the player whose zones took it. A receiver
// names another player's whole deck as his zones.
std::string DeckPutLine(const DeckPut& put)
{
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PluginClass& plugin = *gState->GetPlugin();
    std::string line = std::string(players.GetNameById(put.loaderId)) + " loads a deck";
    if (put.owner != put.loaderId)
        line += std::string(" to ") + players.GetNameById(put.owner) +
                (put.zone >= 0 ? "'s " : (put.actingSeat ? "" : "'s zones"));
    else if (put.zone >= 0)
        line += " to ";
    if (put.zone >= 0)
        line += plugin.GetGameZoneName(put.zone);
    return line + ".";
}

// A deck put on a seat: its line, and a receiver hears the shuffle.
void FollowDeckPut(const DeckPut& put)
{
    if (put.logged)
        WriteGameLogString(DeckPutLine(put));
    if (!put.actingSeat)
        PlayEventSoundIfOn(kShuffleSound);
}

}  // namespace

void FollowGameChangeOnTable(const GameChange& change)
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
        FollowStatChange(change.seat, change.global, change.playerId, change.stat, change.oldValue, change.newValue,
                         change.actingSeat);
        break;
    case GameChangeKind::kRevealSlotChanged:
        RefreshRevealedView(change.slot);
        break;
    case GameChangeKind::kTableLinesChanged:
        FollowTableLinesChange();
        break;
    case GameChangeKind::kTurnSet:
        FollowTurnSet(change.seat, change.newValue, change.line);
        break;
    case GameChangeKind::kPhaseSet:
        FollowPhaseSet(change.seat, change.oldValue, change.newValue, static_cast<PhaseStep>(change.code));
        break;
    case GameChangeKind::kDeckPut:
        if (change.deckPut != nullptr)
            FollowDeckPut(*change.deckPut);
        break;
    case GameChangeKind::kZoneChanged:
    case GameChangeKind::kSeatsChanged:
    case GameChangeKind::kSeatCountChanged:
    case GameChangeKind::kPlayerListChanged:
    case GameChangeKind::kAvatarsChanged:
    case GameChangeKind::kPlayerCountChanged:
    case GameChangeKind::kTurnOrPhaseChanged:
    case GameChangeKind::kZoneCardsChanged:
    case GameChangeKind::kZoneVisibilityChanged:
    case GameChangeKind::kZoneListChanged:
    case GameChangeKind::kDeckCountsChanged:
    case GameChangeKind::kConnectionChanged:
    case GameChangeKind::kGameRunning:
    case GameChangeKind::kNewTable:
    case GameChangeKind::kSolitaireStarted:
    case GameChangeKind::kChatLineArrived:
    case GameChangeKind::kMessageArrived:
    case GameChangeKind::kRevealSlotOpened:
    case GameChangeKind::kRevealSlotEmptied:
    case GameChangeKind::kRevealSlotSetUp:
        break;
    case GameChangeKind::kNewGameStarted:
        // The start position deals itself and reaches the other seats as a loaded game; the
        // legacy program has none.
        if (GetEditionTraits().hasStartPosition)
            LoadStartPosition();
        break;
    case GameChangeKind::kCardsSpawned:
        if (change.line != nullptr)
            WriteGameLogString(*change.line);
        else
            LogSpawnsNamedCard(change.seat, change.code);
        PlayEventSoundIfOn(kSpawnCardSound);
        break;
    case GameChangeKind::kStatReset:
        ShowGlobalStatValue(change.stat, change.newValue);
        break;
    }
}
