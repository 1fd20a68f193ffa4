// The players' zones in a game: DeckRecordClass is one player's zones, one per game zone of the
// plug-in; AllDecksRecordClass holds them for every player, found by the owner's id.
#pragma once

#include "core/Record.h"
#include "game/Item.h"

#include <deque>
#include <string>
#include <vector>

class GameClass;

class DeckRecordClass : public RecordClass
{
public:
    // No owner (-1), no zones, no maximum.
    DeckRecordClass();
    ~DeckRecordClass() override;

    void Reset();
    // Removes every zone.
    void Clear() override { mZones.clear(); }
    // "DeckRecordClass::Print:" and the owner, the zone count, then each zone's name, card count
    // and dump (only while the deck has the plug-in's number of zones).
    void Print() override;
    int GetNumEntries() const override { return static_cast<int>(mZones.size()); }

    int GetOwnerId() const { return mOwnerId; }
    void SetOwnerId(int id) { mOwnerId = id; }
    // Zone z, which the caller keeps valid (0 <= z < GetNumEntries()).
    ItemClass& ZoneAt(int z) { return mZones[static_cast<size_t>(z)]; }
    const ItemClass& ZoneAt(int z) const { return mZones[static_cast<size_t>(z)]; }

    // The cards go, the zones stay.
    void ClearZones();
    // Stamps the deck's owner on zone and appends a copy; -1 when a maximum is reached, else 0.
    int AddZone(ItemClass& zone);
    // Clear, the other's owner, then each of its zones through AddZone.
    void CopyFrom(const DeckRecordClass& other);
    // One empty zone per plug-in game zone, unless the deck has that many already (any other
    // count first loses every zone); false when the zone count now differs from the plug-in's.
    bool CreateZones();
    // Cards in zone z; 0 unless z is a plug-in game zone and a zone of this deck.
    int GetZoneCardCount(int z) const;
    int GetTotalCardCount() const;
    void SetZoneOwner(int z, int playerId);
    void SetAllZonesOwner(int playerId);
    // Every card of zone z is owned and controlled by the deck's owner; returns their number.
    // A z that is no zone of this deck gives 0.
    int SetZoneCardsOwner(int z);
    // SetZoneCardsOwner for every plug-in game zone this deck has.
    void SetAllCardsOwner();
    void SetZoneIsShuffled(int z, bool shuffled);
    // The zone's non-empty visible-to entries (room for 10) and their number; 0 for no zone.
    int GetZoneVisibleToList(int z, int* ids) const;
    void AddZoneVisibleTo(int z, int playerId);
    void RemoveZoneVisibleTo(int z, int playerId);
    // Lists the owner when the plug-in shows the zone to its owner, and every other non-spectator
    // of the game when it shows it to others (the legacy program copies the plug-in's two flags).
    // Nothing for a z that is no zone of this deck.
    void ApplyZoneDefaultVisibility(int z);
    // The legacy program: both flags of every zone, when the deck has the plug-in's zones.
    void SetAllZonesVisibility(bool toOwner, bool toOthers);
    // The default visibility of every zone, when the deck has the plug-in's number of zones.
    void ApplyAllZonesDefaultVisibility();
    // Takes players who left the game, or only watch, off every zone's visible-to list.
    void DropDepartedViewers();
    // Removes every card with gameId from every zone; returns the number of zones that held one.
    int RemoveCardFromZones(int gameId);
    // Every card controlled by playerId goes back to its owner's control; returns how many.
    int ReturnControl(int playerId);
    // "printing visiblity of " and each zone's name, then its visible-to entries.
    void PrintVisibility();

private:
    bool IsZone(int z) const;
    // The plug-in's game zones that this deck has; a deck left short by a plug-in switch skips
    // the rest.
    int NumUsableZones() const;

    int mOwnerId = -1;
    std::deque<ItemClass> mZones;
};

class AllDecksRecordClass : public RecordClass
{
public:
    // Where a card goes into a zone: the top, the bottom, or (any other value) a position.
    static constexpr int kTop = 3;
    static constexpr int kBottom = 2;

    AllDecksRecordClass();
    ~AllDecksRecordClass() override;

    void Clear() override { mDecks.clear(); }
    // "Total Decks:" and the number, then each deck's Print.
    void Print() override;
    // "ZonePrint:" with owner, zone, the deck's index and the number of decks; then, for a zone
    // the player has, "preP" and the zone's Print.
    void PrintZone(int owner, int zone);
    int GetNumEntries() const override { return static_cast<int>(mDecks.size()); }

    // Deck i, which the caller keeps valid.
    DeckRecordClass& DeckAt(int i) { return mDecks[static_cast<size_t>(i)]; }
    const DeckRecordClass& DeckAt(int i) const { return mDecks[static_cast<size_t>(i)]; }
    // The first deck of owner; -1 none.
    int FindDeckByOwner(int owner) const;
    // Replaces owner's deck in place or appends a copy; 1 when a maximum refuses it, else 0.
    int AddOrReplaceDeck(const DeckRecordClass& deck);
    // Builds a complete deck for playerId (zones, owners, default visibility) and adds it.
    void AddCompleteDeck(int playerId);
    // Puts a copy of card into owner's zone at where (kTop, kBottom, else position; a position
    // past the cards, or -1 as messages give it, means the bottom, so no card is lost). A player
    // without a deck gets a complete one first.
    void AddCardToZone(int owner, int zone, int where, int position, const ItemClass& card);
    void AddCard(int owner, int zone, int where, const ItemClass& card) { AddCardToZone(owner, zone, where, 0, card); }
    // Removes deck i (the caller keeps i valid).
    void RemoveAt(int i);
    // The player's deck stays with no zones.
    void ClearDeck(int owner);
    void ClearAllZones();
    void ClearZone(int owner, int zone);
    void DeselectZone(int owner, int zone);
    int GetZoneCardCount(int owner, int zone) const;
    // Card i of the zone: card index, game id, owner, controller; -1 when there is none.
    int GetCardIndexAt(int owner, int zone, int i) const;
    int GetCardGameIdAt(int owner, int zone, int i) const;
    int GetCardOwnerAt(int owner, int zone, int i) const;
    int GetCardControllerAt(int owner, int zone, int i) const;
    // Copies card i into item; item unchanged when there is none.
    void GetCardAt(int owner, int zone, int i, ItemClass& item) const;
    // Copies the zone with its cards into item; a fresh item when there is no such zone.
    void GetZoneCopy(int owner, int zone, ItemClass& item) const;
    // The zone without a copy; null when the player has no such zone.
    const ItemClass* FindZone(int owner, int zone) const;
    // The zone becomes a copy of item.
    void SetZone(int owner, int zone, const ItemClass& item);
    void SetZoneOwner(int owner, int zone, int playerId);
    void SetZoneIsShuffled(int owner, int zone, bool shuffled);
    void SetZoneVisibleToList(int owner, int zone, int count, const int* ids);
    int GetZoneVisibleToList(int owner, int zone, int* ids) const;
    bool GetZoneIsVisibleToOwner(int owner, int zone) const;
    bool GetZoneIsVisibleToEveryone(int owner, int zone) const;
    bool GetZoneIsVisibleToOthers(int owner, int zone) const;
    bool GetZoneIsVisibleToAllOthers(int owner, int zone) const;
    // The legacy program's two flags of the zone; nothing without such a zone.
    void SetZoneIsVisibleToOwner(int owner, int zone, bool visible);
    void SetZoneIsVisibleToOthers(int owner, int zone, bool visible);
    void ApplyZoneDefaultVisibility(int owner, int zone);
    // Shuffles the zone unless it is marked shuffled (then false); a zone someone may see is
    // shuffled for you too.
    bool ShuffleZoneIfUnshuffled(int owner, int zone);
    void DropDepartedViewers();
    // Removes every card with gameId from every zone of every deck; returns the number of zones
    // that held one.
    int RemoveCardFromAllZones(int gameId);
    // True when a card with gameId lies in a zone.
    bool HasCardGameId(int gameId) const;
    // Takes playerId off every zone's visible-to list.
    void RemovePlayerFromVisibility(int playerId);
    // Every card that playerId controls goes back to its owner's control.
    void ReturnControl(int playerId);
    // Queues the images of every card of every zone / of owner's zones.
    void RequestAllZoneCardImages();
    void RequestZoneCardImages(int owner);
    // RequestAllZoneCardImages once for all the calls of a batch of received messages: marks the
    // request, and RequestMarkedZoneCardImages makes it (and clears the mark) after the batch. A
    // joining seat receives a message for each zone, and each whole request goes over every card.
    void MarkAllZoneCardImagesWanted() { mIsAllZoneImagesWanted = true; }
    void RequestMarkedZoneCardImages();

private:
    // Owner's zone when owner has a deck and zone is a plug-in game zone the deck has; else null.
    ItemClass* Zone(int owner, int zone);
    const ItemClass* Zone(int owner, int zone) const;

    std::deque<DeckRecordClass> mDecks;
    bool mIsAllZoneImagesWanted = false;
};

// ---- A deck put on a seat ----

// A deck put into a player's zones: who loads it, whose zones take it, which zone (-1 every game
// zone of the plug-in), whether this seat is the one that loads it (a receiver plays the shuffle
// sound and names another player's whole deck as his zones), and whether its line is written.
struct DeckPut
{
    int loaderId = -1;
    int owner = -1;
    int zone = -1;
    bool actingSeat = false;
    bool logged = true;
};

// Puts a deck's zones (top first: put.zone alone, or every game zone from 0) into the owner's
// zones of game, the one model change of the seat that loads it and of every seat that receives
// it. A player without zones gets them first; each zone named loses its cards and takes those of
// its deck zone that the plug-in knows and whose owner plays, each controlled by its owner, keeps
// whether it is shuffled and gets its default visibility. A whole deck, or a player's first zones,
// reset the owner's statistics. Then one notice tells the views, which write the line (when
// put.logged) and play a receiver's shuffle, and the seat that acts, when it plays a part in the
// game, sends the deck to the others. Returns why nothing changed (the owner plays no part in the
// game), or null.
const char* PutDeckOnSeat(GameClass& game, const DeckPut& put, const std::vector<ItemClass>& zones);
// The same for zones of cards made for the put alone: their cards are moved into place, not copied.
const char* PutDeckOnSeat(GameClass& game, const DeckPut& put, std::vector<ItemClass>&& zones);

// ---- Packs opened into a zone ----

// Packs the local player opens into a zone: whose zone (kSharedOwner: a shared zone), whether the
// zone is shuffled after and emptied before, the packs' cards (null: none were asked for, and an
// emptied zone is all that changes), and the line sent as chat just before the zone goes to the
// other seats (null: neither is sent, the cards stay on this seat).
struct PackOpening
{
    int openerId = -1;
    int owner = -1;
    int zone = -1;
    bool shuffled = false;
    bool erased = false;
    const std::vector<int>* cards = nullptr;
    const std::string* chatLine = nullptr;
};

// Opens packs into a zone of game, the model change of the seat that opens them: checks the
// zone's room for the cards (counting its cards unless it is emptied), empties it when asked,
// adds each card owned by the zone's owner (a player without zones gets them first), shuffles it
// when asked, then the notices tell the views (PacksOpened, which plays the shuffle) and
// the chat line and the owner's zones go to the other seats. Returns why nothing, or only the
// emptying, was done: no room (its line is written), or the zone is not there; else null.
const char* OpenPacksIntoZone(GameClass& game, const PackOpening& opening);
