// The legacy program's keyword saved games.
#include "legacy/KeywordSavedGame.h"

#include "commands/Chat.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameHooks.h"
#include "game/GameShortcuts.h"
#include "game/ItemRecord.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "table/SavedGame.h"
#include "table/SavedGameReader.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

constexpr int kSpawnedCard = PluginClass::kSpawnedCard;
// PLAYER keys exist for seats 0 to 9 only. SeatedNames sizes its list by this number and
// IsOccupied checks against it, so the writer and the reader must go on sharing it.
constexpr int kNumSeatKeys = 10;

// Dereferences without a check, so a plug-in must be loaded before a game is saved or read.
const PluginClass& Plugin()
{
    return *gState->GetPlugin();
}

// ---- Writing ----

// The seat that stands for a player in the keys: -1 for a listed player without one; false (key
// left out) for a player who is not listed.
bool SeatKey(int id, int& seat)
{
    // On false, seat keeps its old value, so callers must test the result. A -1 together with true
    // is a real value that gets written.
    if (Game().GetPlayerList().FindIndexById(id) < 0)
        return false;
    seat = Game().GetSeatOfPlayer(id);
    return true;
}

void PutInt(std::ostream& out, const std::string& key, int value)
{
    WritePreferenceInt(out, key.c_str(), value);
}

// For cards, a key left out and a written -1 end the same way: the readers ask for the seat with
// fallback -1, which IsOccupied rejects.
void PutSeat(std::ostream& out, const std::string& key, int id)
{
    int seat = -1;
    if (SeatKey(id, seat))
        PutInt(out, key, seat);
}

// The id must belong to a listed player, because the index found for it is used unchecked;
// SaveGameAsKeywords tests this before calling.
void PutPlayer(std::ostream& out, int seat, int id)
{
    const PluginClass& plugin = Plugin();
    const PlayerClass& player = *Game().GetPlayerList().GetEntry(Game().GetPlayerList().FindIndexById(id));
    const std::string p = "PLAYER" + std::to_string(seat);
    WritePreferenceString(out, (p + "DECKNAME").c_str(), player.GetDeckName());
    for (int s = 0; s < plugin.GetNumPlayerStats(); ++s)
        PutInt(out, p + "STAT" + std::to_string(s), player.GetStat(s));
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    const int deck = decks.FindDeckByOwner(id);
    for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
        const std::string zoneKey = p + "ZONE" + std::to_string(z);
        // A player without a deck, or whose deck has fewer zones than the plug-in, still gets the
        // three keys of each zone, written as 0. ReadPlayer requires them once the DECKNAME key is
        // present, so leaving them out would make the file unsound.
        const ItemClass* zone =
            deck >= 0 && z < decks.DeckAt(deck).GetNumEntries() ? &decks.DeckAt(deck).ZoneAt(z) : nullptr;
        PutInt(out, zoneKey + "NUMCARDS", zone != nullptr ? zone->GetNumEntries() : 0);
        PutInt(out, zoneKey + "ISVISIBLETOOWNER", zone != nullptr && zone->GetIsVisibleToPlayer(id) ? 1 : 0);
        PutInt(out, zoneKey + "ISVISIBLETOOTHERS", zone != nullptr && zone->GetIsVisibleToOthers() ? 1 : 0);
        // Cards are numbered from 0 without gaps up to NUMCARDS - 1, as the reader expects. The
        // third card of zone 1 at seat 0 has its index under PLAYER0ZONE1CARD2CARDID.
        for (int c = 0; zone != nullptr && c < zone->GetNumEntries(); ++c) {
            const ItemClass& card = zone->ChildAt(c);
            const std::string cardKey = zoneKey + "CARD" + std::to_string(c);
            PutSeat(out, cardKey + "OWNERSEATPOS", card.GetOwnerId());
            PutSeat(out, cardKey + "CONTROLLERSEATPOS", card.GetControllerId());
            PutInt(out, cardKey + "CARDID", card.GetCardIndex());
        }
    }
}

// Apart from the two seats and the counters, ReadTable requires each key written here, so a key
// dropped or renamed on one side makes saves unreadable.
void PutTableCard(std::ostream& out, int t, const ItemClass& card)
{
    const std::string key = "TABLECARD" + std::to_string(t);
    PutInt(out, key + "CARDID", card.GetCardIndex());
    PutInt(out, key + "ROTATIONTYPE", card.GetRotation());
    PutInt(out, key + "ISTURNEDOVER", card.GetIsTurnedOver() ? 1 : 0);
    PutInt(out, key + "ISIMMUNETOTURNALL", card.GetIsImmuneToTurnAll() ? 1 : 0);
    WritePreferenceString(out, (key + "NOTE").c_str(), card.GetNote());
    PutSeat(out, key + "OWNERIDSSEATPOS", card.GetOwnerId());
    PutSeat(out, key + "CONTROLLERIDSSEATPOS", card.GetControllerId());
    WritePreferenceFloat(out, (key + "POSX").c_str(), card.GetX());
    WritePreferenceFloat(out, (key + "POSY").c_str(), card.GetY());
    // The reader applies the same test and accepts a missing counter key, so a counter that is
    // enabled or disabled between saving and loading does not damage the file.
    for (int k = 0; k < ItemClass::kNumCounters; ++k)
        if (IsSavedCounterEnabled(k))
            PutInt(out, key + "COUNTERTYPE" + std::to_string(k) + "COUNTERS", card.GetCounter(k));
}

// No number of slots or cards is written. The reader knows a skipped slot by its missing
// REVEALEDREVEALER key, and the end of a card list by the first missing NAME key.
void PutRevealSlots(std::ostream& out)
{
    const RevealState& reveal = gState->GetRevealState();
    for (int i = 0; i < kNumRevealSlots; ++i) {
        int revealerSeat = -1;
        const ItemClass* zone = FindRevealSlotZone(i);
        // SeatKey comes last because it also fills revealerSeat. A listed revealer without a seat
        // passes with -1, and ReadRevealSlots then skips the slot.
        if (!IsRevealSlotOpen(i) || zone == nullptr || !SeatKey(reveal.revealerId[i], revealerSeat))
            continue;
        const std::string n = std::to_string(i);
        const int owner = reveal.zoneOwnerId[i];
        PutInt(out, "REVEALEDREVEALER" + n, revealerSeat);
        PutSeat(out, "REVEALEDOWNER" + n, owner);
        PutInt(out, "REVEALEDZONE" + n, reveal.zoneIndex[i]);
        PutInt(out, "REVEALEDISOWNER" + n, zone->GetIsVisibleToPlayer(owner) ? 1 : 0);
        PutInt(out, "REVEALEDISOTHERS" + n, zone->GetIsVisibleToOthers() ? 1 : 0);
        PutInt(out, "REVEALEDISTOP" + n, reveal.fromTop[i] != 0 ? 1 : 0);
        for (int j = 0; j < zone->GetNumEntries(); ++j) {
            const ItemClass& card = zone->ChildAt(j);
            const std::string key = "REVEALED" + n;
            const std::string m = std::to_string(j);
            // A spawned card has no database entry to take a name from, so a fixed text stands in
            // for it. The index is tested before the plug-in is asked.
            const char* name = card.GetCardIndex() == kSpawnedCard ? "SPAWNED CARD"
                                                                   : Plugin().GetCardNameOrSpawned(card.GetCardIndex());
            WritePreferenceString(out, (key + "NAME" + m).c_str(), name);
            PutSeat(out, key + "OWNERSEAT" + m, card.GetOwnerId());
            PutSeat(out, key + "CONTROLLERSEAT" + m, card.GetControllerId());
        }
    }
}

// ---- Reading ----

// The file's keys, each with the value of the first line that carries it, and whether every
// value read so far was what its key promises.
class KeywordFile
{
public:
    // Goes over the text twice: ReadSettingLines fills the key map, then the raw lines are
    // checked, because the map alone cannot show a line that was no key and value.
    explicit KeywordFile(std::string_view file)
    {
        std::istringstream stream{std::string(file)};
        mLines = ReadSettingLines(stream);
        // Every line the writer makes is "KEY:value"; anything else is damage.
        size_t start = 0;
        // Both line-end characters split, so "TURN:3\r\n" yields "TURN:3" and then an empty piece,
        // which is skipped. A last line without a line end is checked too, since end is then the
        // file size.
        while (start < file.size()) {
            size_t end = file.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = file.size();
            const std::string_view line = file.substr(start, end - start);
            // A colon in first place would mean an empty key, so it counts as damage just like a
            // line with no colon.
            if (!line.empty() && (line.find(':') == std::string_view::npos || line.front() == ':'))
                mIsSound = false;
            start = end + 1;
        }
    }

    bool IsSound() const { return mIsSound; }
    bool Has(const std::string& key) const { return mLines.count(key) > 0; }
    // The pointer leads into mLines, which does not change after construction, so it stays valid
    // as long as this object does. Null means the key is missing; an empty value gives a pointer
    // to an empty string.
    const std::string* Text(const std::string& key) const
    {
        const auto found = mLines.find(key);
        return found != mLines.end() ? &found->second : nullptr;
    }

    // The key's integer; fallback when it is missing. A value that is no integer, and a missing
    // key that is required, make the file unsound.
    int Int(const std::string& key, int fallback, bool required = false)
    {
        const std::string* text = Text(key);
        if (text == nullptr) {
            if (required)
                mIsSound = false;
            return fallback;
        }
        int value = 0;
        const char* first = text->data();
        const char* last = first + text->size();
        // The whole value must be consumed: "-3" reads as -3, while "12x", "+5", " 7" and a number
        // too large for int fail and give the fallback.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || text->empty()) {
            mIsSound = false;
            return fallback;
        }
        return value;
    }

    // Unlike Int it has no optional form: a missing or empty value makes the file unsound, and so
    // does text left over after the number, as in "1.5x".
    float Float(const std::string& key)
    {
        const std::string* text = Text(key);
        if (text == nullptr || text->empty()) {
            mIsSound = false;
            return 0.0f;
        }
        char* end = nullptr;
        const float value = std::strtof(text->c_str(), &end);
        if (end != text->c_str() + text->size())
            mIsSound = false;
        return value;
    }

    // A count of entries below a key: at least 0; more than the file has lines cannot be kept.
    int Count(const std::string& key, bool required)
    {
        const int count = Int(key, 0, required);
        // Every counted entry needs at least one key of its own, so 5000 cards in a file of 40
        // keys must be wrong. Returning 0 also keeps the caller's loop from running through a
        // made-up count.
        if (count < 0 || static_cast<size_t>(count) > mLines.size()) {
            mIsSound = false;
            return 0;
        }
        return count;
    }

    // For rules that only the reading functions know, such as a rotation outside 0 to 3.
    void Refuse() { mIsSound = false; }

private:
    std::map<std::string, std::string> mLines;
    // Goes from true to false only. The reading loops test it to stop early, and
    // LoadGameFromKeywords returns it at the end, so no single read has to report its own failure.
    bool mIsSound = true;
};

// The players seated now, by seat; "" for an empty seat or an unlisted player.
std::vector<std::string> SeatedNames()
{
    // The list has ten entries whatever the table's size, so seats the table does not have simply
    // read as empty.
    std::vector<std::string> names(kNumSeatKeys);
    const GameClass& game = Game();
    for (int seat = 0; seat < kNumSeatKeys && seat < game.GetNumSeats(); ++seat) {
        const int id = game.GetSeatPlayerId(seat);
        if (game.GetPlayerList().FindIndexById(id) >= 0)
            names[static_cast<size_t>(seat)] = game.GetPlayerList().GetNameById(id);
    }
    return names;
}

// The range test comes before the indexing, so the fallback -1 and wild seat numbers from a file
// can be passed straight in.
bool IsOccupied(const std::vector<std::string>& names, int seat)
{
    return seat >= 0 && seat < kNumSeatKeys && !names[static_cast<size_t>(seat)].empty();
}

// The names of the players a zone shows to: its owner's, and every other player's.
std::vector<std::string> Viewers(const std::string& owner, bool toOwner, bool toOthers)
{
    std::vector<std::string> names;
    if (toOwner && !owner.empty())
        names.push_back(owner);
    // The owner is left out of this part, so toOwner alone decides whether the owner is listed,
    // and the name cannot appear twice. With players A, B and C who all count as viewers and owner
    // A, toOwner 0 and toOthers 1 give B and C.
    const PlayerRecordClass& players = Game().GetPlayerList();
    for (int i = 0; toOthers && i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        if (CountsAsViewer(player) && player.GetName() != owner)
            names.emplace_back(player.GetName());
    }
    return names;
}

// Builds one tagged entry, so a stat named Life with value 20 becomes <Life>20</Life>. Callers
// append the entries to one string without separators.
std::string StatLine(const char* name, int value)
{
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

// The file holds no player names: the block of a seat goes to whoever sits there now. The seat
// must be 0 to 9, as it indexes names directly. For an empty seat the name is "" and the caller
// passes a document it throws away.
void ReadPlayer(KeywordFile& keys, const std::vector<std::string>& names, int seat, SavedDocument& document)
{
    const PluginClass& plugin = Plugin();
    const std::string p = "PLAYER" + std::to_string(seat);
    SavedPlayer player;
    player.name = names[static_cast<size_t>(seat)];
    player.seat = seat;
    if (const std::string* deckName = keys.Text(p + "DECKNAME"))
        player.deckName = *deckName;
    // A stat whose key is missing adds nothing to the text, rather than a 0 that the file never
    // held.
    for (int s = 0; s < plugin.GetNumPlayerStats(); ++s) {
        const std::string key = p + "STAT" + std::to_string(s);
        if (keys.Has(key))
            player.stats += StatLine(plugin.GetPlayerStatName(s), keys.Int(key, 0));
    }
    // A player the file was written with has every zone's keys.
    const bool written = keys.Has(p + "DECKNAME");
    // When the seat had no block in the file, written is false and missing counts read as 0, so a
    // player who sat down since the save gets empty zones instead of a refused file.
    for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
        const std::string zoneKey = p + "ZONE" + std::to_string(z);
        SavedZone zone;
        const int numCards = keys.Count(zoneKey + "NUMCARDS", written);
        const bool toOwner = keys.Int(zoneKey + "ISVISIBLETOOWNER", 0, written) != 0;
        const bool toOthers = keys.Int(zoneKey + "ISVISIBLETOOTHERS", 0, written) != 0;
        zone.visibleTo = Viewers(player.name, toOwner, toOthers);
        // A left-out card makes the list shorter than numCards, which empties the zone below. With
        // NUMCARDS 40 and one card whose owner has left, 39 cards remain and the zone is restored
        // empty, not one card short.
        for (int c = 0; c < numCards && keys.IsSound(); ++c) {
            const std::string cardKey = zoneKey + "CARD" + std::to_string(c);
            const int owner = keys.Int(cardKey + "OWNERSEATPOS", -1);
            const int controller = keys.Int(cardKey + "CONTROLLERSEATPOS", -1);
            // Only the card index is required. The seat keys may be absent, because PutSeat writes
            // none for an unlisted player.
            const int card = keys.Int(cardKey + "CARDID", -1, true);
            // A card of a player who is not seated now is left out.
            if (card >= 0 && card < plugin.GetNumEntries() && IsOccupied(names, owner) && IsOccupied(names, controller))
                zone.cards.push_back({card, true, owner, controller});
        }
        // A zone that cannot be restored whole is emptied.
        if (static_cast<int>(zone.cards.size()) != numCards)
            zone.cards.clear();
        // Added even when empty, so that a zone's place in the list stays equal to the plug-in's
        // zone number.
        player.zones.push_back(std::move(zone));
    }
    document.players.push_back(std::move(player));
}

void ReadTable(KeywordFile& keys, const std::vector<std::string>& names, SavedDocument& document)
{
    // The count is required even for an empty table, where it is written as 0, so a file cut off
    // before the table section is refused.
    const int numCards = keys.Count("NUMCARDSONTABLE", true);
    // All keys of a card are read before deciding whether to place it, so damage in a card that
    // would be left out still refuses the file.
    for (int t = 0; t < numCards && keys.IsSound(); ++t) {
        const std::string key = "TABLECARD" + std::to_string(t);
        SavedTableCard card;
        card.card = keys.Int(key + "CARDID", -1, true);
        card.hasCard = true;
        card.rotation = keys.Int(key + "ROTATIONTYPE", 0, true);
        if (card.rotation < 0 || card.rotation > 3)
            keys.Refuse();
        card.turnedOver = keys.Int(key + "ISTURNEDOVER", 0, true) != 0;
        card.immune = keys.Int(key + "ISIMMUNETOTURNALL", 0, true) != 0;
        // The note may be empty, but its key must be there, because the writer always puts it.
        const std::string* note = keys.Text(key + "NOTE");
        if (note == nullptr)
            keys.Refuse();
        else
            card.note = *note;
        const int owner = keys.Int(key + "OWNERIDSSEATPOS", -1);
        const int controller = keys.Int(key + "CONTROLLERIDSSEATPOS", -1);
        // Set without looking, because a missing or unreadable position makes the whole file
        // unsound in Float.
        card.hasX = card.hasY = true;
        card.x = keys.Float(key + "POSX");
        card.y = keys.Float(key + "POSY");
        for (int k = 0; k < ItemClass::kNumCounters; ++k) {
            const std::string counterKey = key + "COUNTERTYPE" + std::to_string(k) + "COUNTERS";
            if (IsSavedCounterEnabled(k) && keys.Has(counterKey)) {
                // hasCounter separates a saved 0 from a counter the file did not mention.
                card.counters[k] = keys.Int(counterKey, 0);
                card.hasCounter[k] = true;
            }
        }
        // Placed only with an owner and a controller who sit at the table; a spawned card is
        // placed as well as the plug-in's cards.
        const bool known = card.card == kSpawnedCard || (card.card >= 0 && card.card < Plugin().GetNumEntries());
        if (!known || !IsOccupied(names, owner) || !IsOccupied(names, controller))
            continue;
        // Both seats have passed IsOccupied here, so cards in the table list always carry seats
        // with a player.
        card.owner = owner;
        card.controller = controller;
        document.table.push_back(std::move(card));
    }
}

void ReadRevealSlots(KeywordFile& keys, const std::vector<std::string>& names, SavedDocument& document)
{
    const PluginClass& plugin = Plugin();
    const PlayerRecordClass& players = Game().GetPlayerList();
    // A seat without a player stands for the first player of the list.
    const std::string first = players.GetNumEntries() > 0 ? players.GetEntry(0)->GetName() : "";
    auto seated = [&](int seat) { return IsOccupied(names, seat) ? names[static_cast<size_t>(seat)] : first; };
    for (int i = 0; i < kNumRevealSlots; ++i) {
        const std::string n = std::to_string(i);
        // A missing key gives -1 and skips the slot, which is the normal case for a slot that was
        // closed at saving.
        const int revealerSeat = keys.Int("REVEALEDREVEALER" + n, -1);
        if (revealerSeat < 0 || revealerSeat > 9)
            continue;
        SavedReveal reveal;
        reveal.revealer = seated(revealerSeat);
        reveal.hasOwner = true;
        reveal.owner = seated(keys.Int("REVEALEDOWNER" + n, -1));
        reveal.zone = keys.Int("REVEALEDZONE" + n, -1);
        // An unknown zone number does not drop the slot; it is kept with zone -1.
        if (!plugin.IsValidGameZoneIndex(reveal.zone))
            reveal.zone = -1;
        const bool toOwner = keys.Int("REVEALEDISOWNER" + n, 0) != 0;
        const bool toOthers = keys.Int("REVEALEDISOTHERS" + n, 0) != 0;
        reveal.visibleTo = Viewers(reveal.owner, toOwner, toOthers);
        reveal.fromTop = keys.Int("REVEALEDISTOP" + n, 0) != 0;
        const std::string key = "REVEALED" + n;
        // With no count to compare against, the cards read before a stop are kept, unlike in
        // ReadPlayer, where a short zone is emptied. If the second of three cards has an owner who
        // left, the slot is restored with the first card only.
        for (int j = 0; keys.IsSound(); ++j) {
            const std::string m = std::to_string(j);
            const std::string* name = keys.Text(key + "NAME" + m);
            if (name == nullptr || name->empty())
                break;
            // "SPAWNED CARD" names no card, so a spawned card ends the list.
            const int card = plugin.FindCardByName(name->c_str());
            const int owner = keys.Int(key + "OWNERSEAT" + m, -1);
            const int controller = keys.Int(key + "CONTROLLERSEAT" + m, -1);
            if (card < 0 || !IsOccupied(names, owner) || !IsOccupied(names, controller))
                break;
            reveal.cards.push_back({card, true, owner, controller});
        }
        document.reveals.push_back(std::move(reveal));
    }
}

}  // namespace

// Only reads the game, and needs a loaded plug-in. The reader looks values up by key, so the order
// of the sections is free; the numbering inside them is not.
std::string SaveGameAsKeywords()
{
    const GameClass& game = Game();
    const PluginClass& plugin = Plugin();
    std::ostringstream out;
    PutInt(out, "NUMSEATS", game.GetNumSeats());
    PutInt(out, "TURN", game.GetTurn());
    PutInt(out, "PHASE", game.GetPhase());
    for (int i = 0; i < plugin.GetNumGlobalStats(); ++i)
        PutInt(out, "GLOBALSTAT" + std::to_string(i), game.GetGlobalStat(i));
    // A seat without a listed player gets no block at all, and the absent DECKNAME key tells the
    // reader so.
    for (int seat = 0; seat < kNumSeatKeys && seat < game.GetNumSeats(); ++seat) {
        const int id = game.GetSeatPlayerId(seat);
        if (game.GetPlayerList().FindIndexById(id) >= 0)
            PutPlayer(out, seat, id);
    }
    ItemRecordClass& table = GetTableCards();
    // The count and the loop use the same table, so each promised card has its block; the reader
    // refuses a file that has fewer.
    PutInt(out, "NUMCARDSONTABLE", table.GetNumEntries());
    for (int t = 0; t < table.GetNumEntries(); ++t)
        PutTableCard(out, t, table.At(t));
    PutRevealSlots(out);
    return out.str();
}

// The running game is only read, to learn the seats and players. The document is cleared first and
// filled step by step, so after false it may hold part of a file and must not be restored.
bool LoadGameFromKeywords(std::string_view file, SavedDocument& document)
{
    KeywordFile keys(file);
    const PluginClass& plugin = Plugin();
    const GameClass& game = Game();
    document = SavedDocument();
    // The table keeps its number of seats.
    document.numSeats = game.GetNumSeats();
    // The file's own seat count only bounds the loop over player blocks. It is required and must
    // lie between 0 and kMaxSeats, although the document takes its count from the table.
    const int numSeats = keys.Int("NUMSEATS", 0, true);
    if (numSeats < 0 || numSeats > GameClass::kMaxSeats)
        keys.Refuse();
    // A missing turn reads as 0 and counts as given, while a negative one clears hasTurn. A
    // negative phase is raised to 0.
    document.turn = keys.Int("TURN", 0);
    document.hasTurn = document.turn >= 0;
    document.phase = std::max(keys.Int("PHASE", 0), 0);
    for (int i = 0; i < plugin.GetNumGlobalStats(); ++i) {
        const std::string key = "GLOBALSTAT" + std::to_string(i);
        if (keys.Has(key))
            document.globalStats += StatLine(plugin.GetGlobalStatName(i), keys.Int(key, 0));
    }
    const std::vector<std::string> names = SeatedNames();
    document.names = names;
    // Receives the blocks of seats that are empty now, purely so that their keys are checked. It
    // is dropped on return.
    SavedDocument unseated;
    for (int seat = 0; seat < numSeats && seat < kNumSeatKeys && keys.IsSound(); ++seat) {
        if (IsOccupied(names, seat))
            ReadPlayer(keys, names, seat, document);
        // The block of a seat that is empty now is not restored, but damage in it still refuses
        // the file.
        else if (keys.Has("PLAYER" + std::to_string(seat) + "DECKNAME"))
            ReadPlayer(keys, names, seat, unseated);
    }
    ReadTable(keys, names, document);
    ReadRevealSlots(keys, names, document);
    // Reads the verdict once, after all sections, so damage noted by an earlier read arrives here
    // even though the later steps ran on fallbacks.
    return keys.IsSound();
}

// Changes the shared gSavedGameForm, so later saves and loads go through the functions set here. A
// missing file and a damaged one give the same message.
void InstallKeywordSavedGames()
{
    gSavedGameForm.compose = SaveGameAsKeywords;
    gSavedGameForm.parse = LoadGameFromKeywords;
    gSavedGameForm.loadMissingError = kKeywordLoadError;
    gSavedGameForm.loadFormatError = kKeywordLoadError;
    // The legacy program has no log lines between seats: its save announcement is a chat line
    // without a speaker, written here too.
    gSavedGameForm.announce = [](const std::string& line) { SendChatString(line, -1); };
}
