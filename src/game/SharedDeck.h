// The shared zones of a game: piles that belong to no player (a common deck, a common discard),
// one SharedDeckClass per shared zone of the plug-in, held in the game's SharedDeckRecordClass.
#pragma once

#include "core/Record.h"
#include "game/Item.h"

#include <deque>
#include <string>
#include <vector>

class GameClass;

// A zone item (kind 2) whose cards are owned and controlled by kSharedOwner; its name (the record name) is
// the plug-in's name of the shared zone.
class SharedDeckClass : public ItemClass
{
public:
    // An empty item with no name and nobody listed to see it.
    SharedDeckClass();
    // "GetNumEntries()" and the number of cards, to standard output.
    void Print() override;
};

// One card of a deck zone being loaded, named by name and set.
struct DeckCardName
{
    std::string name;
    std::string set;
};

class SharedDeckRecordClass : public RecordClass
{
public:
    static constexpr int kMaxSharedZones = 40;

    // No zones, maximum 40.
    SharedDeckRecordClass();
    ~SharedDeckRecordClass() override;

    // Clear, then maximum 40.
    void Reset();
    void Clear() override { mZones.clear(); }
    int GetNumEntries() const override { return static_cast<int>(mZones.size()); }

    // Zone i, which the caller keeps valid.
    SharedDeckClass& ZoneAt(int i) { return mZones[static_cast<size_t>(i)]; }
    const SharedDeckClass& ZoneAt(int i) const { return mZones[static_cast<size_t>(i)]; }
    // Zone i; null for an i that is no zone of the list.
    SharedDeckClass* FindZone(int i);

    // Appends a copy and returns -1; a full list overwrites its last zone and returns its index.
    int Add(const SharedDeckClass& zone);
    // Empties the list (maximum 40), then one empty zone per shared zone of the plug-in, named
    // after it, with its default visibility.
    void CreateFromPlugin();
    // False when i is no shared zone or the zone is marked shuffled; otherwise the zone is
    // shuffled (for you too when anyone but its owner may see it) and true.
    bool ShuffleZone(int i);
    // Zone i is shown to every non-spectator when the plug-in marks it visible, else to nobody.
    void ApplyDefaultVisibility(int i);
    void ApplyAllDefaultVisibility();
    // Queues the images of every known card of every zone.
    void RequestCardImages();
    // Removes every card with gameId from every zone; returns the number of zones that held one.
    int RemoveCardFromAllZones(int gameId);
    bool HasCardGameId(int gameId) const;
    // Every card controlled by playerId goes back to its owner's control.
    void ReturnControl(int playerId);

private:
    std::deque<SharedDeckClass> mZones;
};

// A deck loaded into a shared zone: who loads it, which zone, and whether it is shuffled on
// loading (the deck zone's rule). The seat that loads it names the deck zone's cards by name and
// set (names), the last on top; a receiving seat takes the zone's cards and viewers as sent
// (cards, viewers).
struct SharedZoneLoad
{
    int loaderId = -1;
    int zone = -1;
    bool shuffled = false;
    const std::vector<DeckCardName>* names = nullptr;
    const std::vector<ItemClass>* cards = nullptr;
    const std::vector<int>* viewers = nullptr;
    bool actingSeat = false;
};

// Loads a deck into shared zone load.zone of game, the one operation of the seat that loads it
// and of every seat that receives the load. The zone is emptied and takes the cards: the loading
// seat makes a card of each name the plug-in knows (the last on top), shows the zone to its
// default viewers and shuffles it when the deck zone's rule says so; a receiving seat takes each
// card this plug-in knows, controlled by its owner, and the viewers sent. The loading seat then
// sends the zone (a seat that may not change the game sends and words it as it stands, unchanged),
// and one notice (SharedZoneLoaded) tells the views, which word it when the loading seat made it,
// or the zone holds or held cards. Returns why nothing changed: no such zone, a sender not in the
// player list, or more cards than a zone holds (its line is written); else null.
const char* LoadSharedZone(GameClass& game, const SharedZoneLoad& load);
