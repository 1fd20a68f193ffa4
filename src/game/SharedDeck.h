// The shared zones of a game: piles that belong to no player (a common deck, a common discard),
// one SharedDeckClass per shared zone of the plug-in, held in the game's SharedDeckRecordClass.
#pragma once

#include "core/Record.h"
#include "game/Item.h"

#include <deque>
#include <string>
#include <vector>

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
    // Fills zone i from the cards of deck zone deckZone, the last card on top; cards the plug-in
    // does not know are skipped. Nothing for a spectator or an i that is no zone of the list. More
    // cards than a zone holds leave the zone as it was and give false (the room line is written).
    bool LoadCards(const std::vector<DeckCardName>& cards, int deckZone, int i);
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
