// The table's follower of what the game changed: the table draws it and writes its log lines.
#include "table/TableChangeFollower.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameShortcuts.h"
#include "game/TurnChanges.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/MovedCards.h"
#include "table/RevealedView.h"
#include "table/SavedGame.h"
#include "table/Shuffles.h"
#include "table/Statistics.h"
#include "table/TableMarkings.h"
#include "table/TurnAndPhase.h"
#include "ui/draw/Redraw.h"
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

std::string PlayerName(int playerId)
{
    return gState->GetGame().GetPlayerList().GetNameById(playerId);
}

// The line names the rotation by the plug-in's own card function for it; empty without one. The
// sound follows only when a card turned.
void FollowAllCardsRotated(int playerId, int rotation, int changed)
{
    const PluginClass* plugin = gState->GetPlugin();
    const int slot = plugin != nullptr ? plugin->GetCardFunctionKindSlot(RotateChange(rotation)) : -1;
    const char* label = slot >= 0 ? plugin->GetCardFunctionLabel(slot) : nullptr;
    WriteGameLogString(PlayerName(playerId) + " performs " + (label != nullptr ? label : "") + " on all his cards.");
    if (changed > 0)
        PlayEventSoundIfOn(kCardRotateSound);
}

// A deck loaded to a shared zone on another seat; a shuffled one is heard.
void FollowSharedZoneLoad(int loaderId, int zone, bool shuffled)
{
    const std::string line =
        PlayerName(loaderId) + " loads a deck to the " + gState->GetPlugin()->GetSharedZoneName(zone) + " zone";
    if (!shuffled) {
        WriteGameLogString(line + ".");
        return;
    }
    WriteGameLogString(line + " and shuffles it.");
    PlayEventSoundIfOn(kShuffleSound);
}

// "Ann puts the revealed 3 cards on the top of Bob's Deck." and a redraw, unless there were no cards
// or the actor (or a player's zone's owner) is not listed; then the shuffle's line. The acting seat hears the
// shuffle first, a receiver the concealing last.
void FollowRevealedCardsPutBack(const GameChange& change)
{
    if (change.actingSeat && change.shown)
        PlayEventSoundIfOn(kShuffleSound);
    const int owner = change.owner;
    if (change.count != 0 && IsListed(change.seat) && (owner == kSharedOwner || IsListed(owner))) {
        const PluginClass& plugin = *gState->GetPlugin();
        std::string line = PlayerName(change.seat) + " puts the revealed ";
        line += change.count == 1 ? "card on the " : std::to_string(change.count) + " cards on the ";
        line += change.fromTop ? "top of " : "bottom of ";
        if (owner == kSharedOwner)
            line += std::string("the ") + plugin.GetSharedZoneName(change.zone);
        else
            line += PlayerName(owner) + "'s " + plugin.GetGameZoneName(change.zone);
        WriteGameLogString(line + ".");
        SetNeedsRedraw();
    }
    if (change.shown)
        WriteGameLog("The concealed zone is shuffled.");
    if (!change.actingSeat)
        PlayEventSoundIfOn(kConcealingZoneSound);
}

// The one sound of a received change of table cards, after each card's line.
void FollowReceivedTableCardsChange(int code)
{
    if (code == kChangeNote)
        PlayEventSoundIfOn(kCardEditSound);
    else if (IsRotateChange(code))
        PlayEventSoundIfOn(kCardRotateSound);
    else if (code == kChangeClear)
        PlayEventSoundIfOn(kCardClearSound);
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

    case GameChangeKind::kZoneShuffled:
        FollowZoneShuffle(change.seat, change.owner, change.zone, static_cast<ShuffleWording>(change.code));
        break;
    case GameChangeKind::kZoneVisibilitySet:
        AnnounceZoneVisibilityChange(change.seat, change.owner, change.zone, change.numViewers, change.viewers);
        break;
    case GameChangeKind::kFaceDownVisibilitySet:
        FollowFaceDownVisibilityChange(change.seat, change.shown);
        break;
    case GameChangeKind::kPlayerSeated:
        WriteGameLogString(PlayerName(change.playerId) + " sits down at seat " + std::to_string(change.slot + 1) + ".");
        break;
    case GameChangeKind::kPlayerStoodUp:
        WriteGameLogString(PlayerName(change.playerId) + " gets up from his seat.");
        break;
    case GameChangeKind::kSeatAddedOrRemoved:
        WriteGameLogString(std::string(change.shown ? "A seat has been added." : "A seat has been removed.") +
                           " Total number of seats: " + std::to_string(change.count));
        break;
    case GameChangeKind::kPlayerLeft:
        WriteGameLogString(PlayerName(change.playerId) + " leaves the game.");
        break;
    case GameChangeKind::kNewGameBegun:
        WriteGameLogString(change.actingSeat ? std::string("You have started a new game.")
                                             : PlayerName(change.seat) + " starts a new game.");
        break;
    case GameChangeKind::kSavedGameArriving:
        WriteGameLogString(PlayerName(change.seat) + " loads a saved game.");
        break;
    case GameChangeKind::kAllCardsRotated:
        FollowAllCardsRotated(change.playerId, change.code, change.count);
        break;
    case GameChangeKind::kRoomRefused:
        WriteGameLogString(std::string(change.shown ? "The table" : "A zone") + " holds at most " +
                           std::to_string(change.count) + " cards.");
        break;
    case GameChangeKind::kSharedZoneLoaded:
        FollowSharedZoneLoad(change.seat, change.zone, change.shown);
        break;
    case GameChangeKind::kTestDummyRemoved:
        WriteGameLog("A test dummy has been removed.");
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
    case GameChangeKind::kRevealSlotAnnounced:
        LogRevealSlotChange(change.seat, change.owner, change.zone, change.oldValue, change.numViewers, change.viewers,
                            change.fromTop, change.count);
        break;
    case GameChangeKind::kRevealedCardsPutBack:
        FollowRevealedCardsPutBack(change);
        break;
    case GameChangeKind::kTableCardsChangeReceived:
        FollowReceivedTableCardsChange(change.code);
        break;
    case GameChangeKind::kPacksOpened:
        if (change.shown)
            PlayEventSoundIfOn(kShuffleSound);
        break;
    case GameChangeKind::kTableCardArrowSet:
        SetNeedsRedraw();
        break;
    case GameChangeKind::kTableCardsPeeked:
        WriteGameLogString(change.count == 1 ? PlayerName(change.seat) + " peeks at a card on the table."
                                             : PlayerName(change.seat) + " peeks at " + std::to_string(change.count) +
                                                   " cards on the table.");
        break;
    }
}
