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
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/TurnChanges.h"
#include "plugin/Plugin.h"
#include "table/CardLogLines.h"
#include "table/CardViews.h"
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
#include <variant>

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

// A deck loaded to a shared zone; a shuffled one is heard, on the loading seat before its line.
void FollowSharedZoneLoad(const SharedZoneLoaded& load)
{
    if (!load.logged)
        return;
    const std::string line = PlayerName(load.loaderId) + " loads a deck to the " +
                             gState->GetPlugin()->GetSharedZoneName(load.zone) + " zone";
    if (!load.shuffled) {
        WriteGameLogString(line + ".");
        return;
    }
    if (load.actingSeat)
        PlayEventSoundIfOn(kShuffleSound);
    WriteGameLogString(line + " and shuffles it.");
    if (!load.actingSeat)
        PlayEventSoundIfOn(kShuffleSound);
}

// "Ann puts the revealed 3 cards on the top of Bob's Deck." and a redraw, unless there were no cards
// or the actor (or a player's zone's owner) is not listed; then the shuffle's line. The acting seat hears the
// shuffle first, a receiver the concealing last.
void FollowRevealedCardsPutBack(const RevealedCardsPutBack& back)
{
    if (back.actingSeat && back.shuffled)
        PlayEventSoundIfOn(kShuffleSound);
    const int owner = back.owner;
    if (back.count != 0 && IsListed(back.actorId) && (owner == kSharedOwner || IsListed(owner))) {
        const PluginClass& plugin = *gState->GetPlugin();
        std::string line = PlayerName(back.actorId) + " puts the revealed ";
        line += back.count == 1 ? "card on the " : std::to_string(back.count) + " cards on the ";
        line += back.toTop ? "top of " : "bottom of ";
        if (owner == kSharedOwner)
            line += std::string("the ") + plugin.GetSharedZoneName(back.zone);
        else
            line += PlayerName(owner) + "'s " + plugin.GetGameZoneName(back.zone);
        WriteGameLogString(line + ".");
        SetNeedsRedraw();
    }
    if (back.shuffled)
        WriteGameLog("The concealed zone is shuffled.");
    if (!back.actingSeat)
        PlayEventSoundIfOn(kConcealingZoneSound);
    RefreshRevealedView(back.slot);
}

// The one sound of a received change of table cards, after each card's line; a cleared or hovering
// card changes what lies under the pointer.
void FollowReceivedTableCardsChange(int code)
{
    if (code == kChangeNote)
        PlayEventSoundIfOn(kCardEditSound);
    else if (IsRotateChange(code))
        PlayEventSoundIfOn(kCardRotateSound);
    else if (code == kChangeClear)
        PlayEventSoundIfOn(kCardClearSound);
    if (code == kChangeClear || code == kChangeHover)
        UpdateTableHoverState();
}

// The cards a reveal took left every other place; the slot shows them, and its line follows.
void FollowRevealSlotFilled(const RevealSlotFilled& fill)
{
    if (fill.applied) {
        for (const int gameId : *fill.takenIds)
            ForgetCardInZoneViews(gameId);
        UpdateTableHoverState();
        RefreshRevealedView(fill.slot);
    }
    if (fill.worded)
        LogRevealSlotChange(fill.actorId, fill.owner, fill.zone, fill.previousCount, fill.numViewers, fill.viewers,
                            fill.fromTop, fill.wordedCount);
}

// A zone's viewers set by a list, or one switch of it flipped.
void FollowZoneViewersSet(const ZoneViewersSet& set)
{
    if (set.flipped != ZoneSwitch::kNone)
        GetGameLegacyOverrides().announceZoneSwitch(set.actorId, set.owner, set.zone, set.flipped == ZoneSwitch::kOwner,
                                                    set.shown);
    else
        AnnounceZoneVisibilityChange(set.actorId, set.owner, set.zone, set.previousCount, set.previous);
}

// The table's own follow of each fact; a fact it does not show passes.
struct TableFollower
{
    void operator()(const CardsMoved& fact) const { FollowMovedCards(*fact.moved); }
    void operator()(const TableCardChanged& fact) const
    {
        LogTableCardChange(fact.changerId, *fact.card, fact.code, fact.oldCounter);
    }
    void operator()(const TableCardsChangeReceived& fact) const { FollowReceivedTableCardsChange(fact.code); }
    void operator()(const TableCardsPeeked& fact) const
    {
        WriteGameLogString(fact.count == 1 ? PlayerName(fact.peekerId) + " peeks at a card on the table."
                                           : PlayerName(fact.peekerId) + " peeks at " + std::to_string(fact.count) +
                                                 " cards on the table.");
    }
    void operator()(const TableCardArrowSet&) const { SetNeedsRedraw(); }
    void operator()(const AllCardsRotated& fact) const
    {
        FollowAllCardsRotated(fact.playerId, fact.rotation, fact.changed);
    }
    void operator()(const CardsSpawned& fact) const
    {
        if (fact.line != nullptr)
            WriteGameLogLine(fact.line->c_str(), -1, fact.linkedCard, fact.linkedAt);
        else
            LogSpawnsNamedCard(fact.spawnerId, *fact.card);
        PlayEventSoundIfOn(kSpawnCardSound);
    }
    void operator()(const RoomRefused& fact) const
    {
        WriteGameLogString(std::string(fact.onTable ? "The table" : "A zone") + " holds at most " +
                           std::to_string(fact.most) + " cards.");
    }
    void operator()(const TableLinesChanged&) const { FollowTableLinesChange(); }
    void operator()(const TableMarkingsCleared&) const { UpdateTableHoverState(); }
    void operator()(const DeckPutOnSeat& fact) const { FollowDeckPut(*fact.put); }
    void operator()(const ZoneShuffled& fact) const
    {
        if (fact.announced)
            FollowZoneShuffle(fact.shufflerId, fact.owner, fact.zone, static_cast<ShuffleWording>(fact.wording));
    }
    void operator()(const ZoneViewersSet& fact) const { FollowZoneViewersSet(fact); }
    void operator()(const FaceDownVisibilitySet& fact) const
    {
        FollowFaceDownVisibilityChange(fact.actorId, fact.visible);
    }
    void operator()(const SharedZoneLoaded& fact) const { FollowSharedZoneLoad(fact); }
    void operator()(const PacksOpened& fact) const
    {
        if (fact.shuffled)
            PlayEventSoundIfOn(kShuffleSound);
    }
    void operator()(const PlayerSeated& fact) const
    {
        if (fact.logged)
            WriteGameLogString(PlayerName(fact.playerId) + " sits down at seat " + std::to_string(fact.seat + 1) + ".");
    }
    void operator()(const PlayerStoodUp& fact) const
    {
        WriteGameLogString(PlayerName(fact.playerId) + " gets up from his seat.");
    }
    void operator()(const SeatCountSet& fact) const
    {
        if (fact.change != 0)
            WriteGameLogString(std::string(fact.change > 0 ? "A seat has been added." : "A seat has been removed.") +
                               " Total number of seats: " + std::to_string(fact.count));
    }
    void operator()(const PlayerLeft& fact) const
    {
        if (fact.listed)
            WriteGameLogString(fact.name + " leaves the game.");
    }
    void operator()(const TestDummyRemoved&) const { WriteGameLog("A test dummy has been removed."); }
    void operator()(const TurnChanged& fact) const { FollowTurnSet(fact.changerId, fact.turn, fact.line); }
    void operator()(const PhaseChanged& fact) const
    {
        FollowPhaseSet(fact.changerId, fact.oldPhase, fact.phase, static_cast<PhaseStep>(fact.step));
    }
    void operator()(const StatChanged& fact) const
    {
        if (fact.reset)
            ShowGlobalStatValue(fact.stat, fact.newValue);
        else
            FollowStatChange(fact.changerId, fact.global, fact.playerId, fact.stat, fact.oldValue, fact.newValue,
                             fact.actingSeat);
    }
    void operator()(const NewGameStarted& fact) const
    {
        WriteGameLogString(fact.actingSeat ? std::string("You have started a new game.")
                                           : PlayerName(fact.starterId) + " starts a new game.");
        // The start position deals itself and reaches the other seats as a loaded game; the
        // legacy program has none.
        if (fact.actingSeat && GetEditionTraits().hasStartPosition)
            LoadStartPosition();
    }
    void operator()(const SavedGameArriving& fact) const
    {
        WriteGameLogString(PlayerName(fact.loaderId) + " loads a saved game.");
    }
    void operator()(const RevealSlotFilled& fact) const { FollowRevealSlotFilled(fact); }
    void operator()(const RevealSlotViewersSet& fact) const
    {
        LogRevealSlotChange(fact.actorId, fact.owner, fact.zone, fact.previousCount, fact.numViewers, fact.viewers,
                            fact.fromTop, fact.count);
        RefreshRevealedView(fact.slot);
    }
    void operator()(const RevealSlotVisibilityFlipped& fact) const { RefreshRevealedView(fact.slot); }
    void operator()(const RevealedCardsPutBack& fact) const { FollowRevealedCardsPutBack(fact); }
    // The facts the table leaves alone: the panels show them, or nothing does.
    template <typename Fact>
    requires OneOfFacts<Fact, ZoneSynced, HandsExchanged, SeatChangeReceived, PlayerEntryChanged, TestDummyAdded,
                        PlayerListReceived, GameInfoReceived, PlayerEntryStored, PlayerJoined, AvatarReceived,
                        GameReset, SavedGameShared, PlayerZonesCleared, SolitaireTableLaid, GameHosted, HostingFailed,
                        GameConnected, GameJoined, JoinFailed, LobbyGameJoined, ProxyGameEntered, GameMessageReceived,
                        ChatLineReceived, RevealSlotOpened>
    void operator()(const Fact&) const {}
};

}  // namespace

void FollowGameChangeOnTable(const GameChange& change)
{
    std::visit(TableFollower{}, static_cast<const GameChangeFacts&>(change));
}
