// Least form: the zone and player messages that a joining seat receives arrive with the game
// state messages; until then these stand in for the three that moves, shuffles, visibility
// changes and hidden play need: a zone's new order (48), a zone's visible-to list (45) and a
// player's entry (20).
#include "game/Game.h"

#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameServices.h"
#include "game/PayloadReader.h"
#include "game/RevealSlots.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <string>

namespace {

// owner's zone (a player's game zone, or a shared zone for -7); null when none.
ItemClass* FindNamedZone(GameClass& game, int owner, int zone)
{
    // The shared zones are looked up before any player check, because the shared owner's id stands
    // for no player and would fail the player list test below.
    if (owner == ItemClass::kSharedOwner)
        return GetSharedZone(game.GetSharedDecks(), zone);
    // The owner must be a listed player and the plug-in must know the zone index. The senders and
    // receivers here all go through this lookup, so a message that names an absent player or an
    // unknown zone ends as null and changes nothing.
    if (game.GetPlayerList().FindIndexById(owner) < 0 || !gState->GetPlugin()->IsValidGameZoneIndex(zone))
        return nullptr;
    const int deck = game.GetAllDecks().FindDeckByOwner(owner);
    // An owner may have no deck, and a deck may hold fewer zones than the plug-in allows, so the
    // index is also held against the deck's own count before ZoneAt. With 5 zones in the deck,
    // index 4 passes and 5 gives null.
    if (deck < 0 || zone >= game.GetAllDecks().DeckAt(deck).GetNumEntries())
        return nullptr;
    return &game.GetAllDecks().DeckAt(deck).ZoneAt(zone);
}

}  // namespace

// Writes owner, zone, count and then the ids, the order ReceiveZoneVisibility reads them in. A
// count of 0 is still sent, since that is how the other seats learn that a list was emptied.
void GameClass::SendZoneVisibility(int owner, int zone)
{
    const ItemClass* found = FindNamedZone(*this, owner, zone);
    if (found == nullptr)
        return;
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = found->GetVisibleToList(ids);
    std::string payload;
    AppendIntLine(payload, owner);
    AppendIntLine(payload, zone);
    AppendIntLine(payload, count);
    for (int i = 0; i < count; ++i)
        AppendIntLine(payload, ids[i]);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(payload, GENERICGAMEZONEVISIBILITYSYNC, you, you, true);
}

// Sends the whole zone in its present order, so it must be called after the shuffle or put-back
// has been done locally. The payload is six header values and then four per card: a zone of 40
// cards gives 6 + 4 * 40 = 166 values.
void GameClass::SendZoneShuffle(int owner, int zone, int numberPutBack, int fromTop, int slot)
{
    const ItemClass* found = FindNamedZone(*this, owner, zone);
    if (found == nullptr)
        return;
    std::string payload;
    // The payload order differs from the parameter order. ReceiveZoneShuffle picks these out by
    // position as header[0] to header[5], so a change here must be made there too.
    for (int value : {owner, zone, fromTop, slot, numberPutBack, found->GetNumEntries()})
        AppendIntLine(payload, value);
    for (int i = 0; i < found->GetNumEntries(); ++i) {
        AppendIntLine(payload, found->GetChildCardIndex(i));
        AppendIntLine(payload, found->GetChildGameId(i));
        AppendIntLine(payload, found->GetChildOwnerId(i));
        AppendIntLine(payload, found->GetChildControllerId(i));
    }
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(payload, GENERICGAMEZONESHUFFLE, you, you, true);
}

// Unlike the two zone messages, which give the own network id as both sender and addressee and
// broadcast, this one leaves sender, addressee and broadcast to the caller.
void GameClass::SendUpdatePlayer(const PlayerClass& entry, int sender, int addressee, bool broadcast)
{
    std::string payload;
    entry.Serialise(payload);
    SendGameMessageString(payload, GENERICGAMEUPDATEPLAYER, sender, addressee, broadcast);
}

void GameClass::ReceiveZoneVisibility(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int owner = 0, zone = 0, count = 0;
    if (!payload.Int(owner) || !payload.Int(zone) || !payload.Int(count))
        return;
    int ids[ItemClass::kMaxVisibleTo] = {};
    int read = 0;
    // The array bound is tested before payload.Int, so ids is never written past its end. From
    // here on read counts, not the announced count: a message that announces 3 ids but carries 2
    // leaves read at 2, and a negative count reads none.
    while (read < std::min(count, ItemClass::kMaxVisibleTo) && payload.Int(ids[read]))
        ++read;
    ItemClass* found = FindNamedZone(*this, owner, zone);
    if (found == nullptr)
        return;
    // The old list is copied out before SetVisibleToList replaces it, because the announcement
    // further down still needs it.
    int previous[ItemClass::kMaxVisibleTo] = {};
    const int previousCount = found->GetVisibleToList(previous);
    // The order of the ids does not matter: 4, 9 held and 9, 4 received count as the same list. In
    // that case the method ends without a log announcement, and the zone keeps its shuffled mark.
    const bool same = previousCount == read && std::all_of(ids, ids + read, [&](int id) {
                          return std::find(previous, previous + previousCount, id) != previous + previousCount;
                      });
    if (same)
        return;
    found->SetVisibleToList(read, ids);
    found->SetIsShuffled(false);
    RefreshDeckCountLabels();
    AnnounceZoneVisibilityChange(message.sender, owner, zone, previousCount, previous);
    RefreshZoneViewers();
    RefreshZoneVisibilityButtons();
}

void GameClass::ReceiveZoneShuffle(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int header[6] = {};
    // All six header values must be present before the zone is touched, so a message cut short in
    // its header leaves the zone as it was.
    for (int& value : header)
        if (!payload.Int(value))
            return;
    const int owner = header[0];
    const int zone = header[1];
    ItemClass* found = FindNamedZone(*this, owner, zone);
    if (found == nullptr)
        return;
    // The zone is rebuilt from nothing instead of reordered. Cards are added at the bottom in
    // payload order, so the first card sent ends above the others, as in the sender's zone.
    found->Clear();
    for (int i = 0; i < header[5]; ++i) {
        int fields[4] = {};
        for (int& value : fields)
            if (!payload.Int(value))
                return;
        // The entry is skipped only after its four fields have been read, so the next card still
        // starts at the right place in the payload.
        if (fields[0] == -3 || !IsValidReceivedCardIndex(fields[0]))
            continue;
        ItemClass card;
        card.SetKind(ItemClass::kKindCard);
        PrepareCardForTable(card);
        card.SetCardIndex(fields[0]);
        card.SetGameId(fields[1]);
        card.SetOwnerId(fields[2]);
        card.SetControllerId(fields[3]);
        found->AddChildAtBottom(card);
    }
    RefreshZoneViewers();
    // The new order stands even when the sender is no longer listed. Only the put-back and the log
    // line below need the sender as a player.
    if (mPlayers.FindIndexById(message.sender) < 0)
        return;
    // Slot -1 together with 0 cards put back marks a plain shuffle. Any other pair, such as slot 2
    // with 3 cards, means revealed cards went back into the zone; that case is handed on and gets
    // neither the shuffle line nor its sound here.
    if (header[3] != -1 || header[4] != 0) {
        ReceivePutBackRevealedCards(header[3], message.sender, owner, header[2] != 0, zone, header[4]);
        RefreshZoneVisibilityButtons();
        return;
    }
    const PluginClass& plugin = *gState->GetPlugin();
    std::string line = std::string(mPlayers.GetNameById(message.sender)) + " shuffles ";
    if (owner == ItemClass::kSharedOwner)
        line += plugin.GetSharedZoneName(zone);
    else
        line += std::string(mPlayers.GetNameById(owner)) + "'s " + plugin.GetGameZoneName(zone);
    WriteGameLogString(line + ".");
    PlayEventSoundIfOn(kShuffleSound);
}

// A non-zero result from Parse counts as failure. Entries for ids not in the list are dropped, so
// this message can renew a player's entry but cannot add a player.
void GameClass::ReceiveUpdatePlayer(const GameMessage& message)
{
    PlayerClass entry;
    if (entry.Parse(message.text) != 0 || mPlayers.FindIndexById(entry.GetId()) < 0)
        return;
    mPlayers.AddOrUpdatePlayer(entry);
    RefreshSeats();
}
