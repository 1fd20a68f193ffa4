// Saved games and autosaves: writing the document, reading and checking it whole, then restoring.
#include "table/SavedGame.h"

#include "core/CardChanges.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/ItemRecord.h"
#include "game/NewGame.h"
#include "game/PeerLogLines.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/PutOnTable.h"
#include "table/SavedGameReader.h"
#include "table/TableHooks.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The bytes of the biggest game the program is made to keep: every seat taken, each player's
// zones, the shared zones and the reveal slots shown to every player, a full table and
// kSavedGameCardBudget more cards, every name and note at its longest and made of characters
// that take the longest escape. Each zone holds at most kMaxZoneCards; this budget bounds them all
// together and is where saving stops.
namespace worst {
constexpr int64_t kEscape = 6;  // &quot; and &apos;
constexpr int64_t kName = static_cast<int64_t>(kMaxPlayerNameLength) * kEscape;
constexpr int64_t kNote = static_cast<int64_t>(ItemClass::kMaxNoteLength) * kEscape;
constexpr int64_t kLabel = 2 * 99 * kEscape;  // the name of a plug-in's zone or statistic, in two tags
constexpr int64_t kNumber = 16;               // "-2147483648", "-1.17549e-38"
constexpr int64_t kTags = 40;                 // an element's fixed tags and a line end
constexpr int64_t kZoneCard = 3 * kTags + kNumber + 2 * kName;
constexpr int64_t kTableCard =
    kZoneCard + 7 * (kTags + kNumber) + kTags + kNote + ItemClass::kNumCounters * (kTags + kNumber);
constexpr int64_t kViewers = ItemClass::kMaxVisibleTo * (kTags + kName);
constexpr int64_t kStats = PlayerClass::kMaxStats * (kTags + kLabel + kNumber);
constexpr int64_t kPlayer = 4 * kTags + kName + kNumber + kStats + PluginClass::kMaxGameZones * (kTags + kViewers);
constexpr int64_t kSharedZone = 2 * kTags + kLabel + kViewers;
constexpr int64_t kReveal = 6 * kTags + 2 * kName + kNumber + kViewers;
constexpr int64_t kGame = 8 * (kTags + kNumber) + kStats + GameClass::kMaxSeats * (kPlayer + kReveal) +
                          PluginClass::kMaxSharedZones * kSharedZone + kSavedGameCardBudget * kZoneCard +
                          ItemRecordClass::kMaxItems * kTableCard;
}  // namespace worst

constexpr const char* kEol = "\r\n";
constexpr float kPlacedElevation = 0.005f;
constexpr const char* kLoadMissingError = "Error loading saved game. Make sure your \"saved\" directory is present.";
constexpr const char* kLoadFormatError = "Error loading saved game. The file seems to be the wrong format.";
constexpr const char* kLoadTooManyCardsError =
    "Error loading saved game. It holds more cards in a zone or on the table than a game can.";
constexpr const char* kTooLargeError = "Error saving game. The game is too large to save.";
constexpr const char* kAutoSaveTooLargeError =
    "Error autosaving game. The game is too large to save; the autosaves hold the last turn that fitted.";

const PluginClass& Plugin()
{
    return *gState->GetPlugin();
}

bool IsValidCardIndex(int card)
{
    return Plugin().GetCard(card) != nullptr;
}

// A card the table may hold: one of the plug-in's, or a blank spawned card.
bool IsTableCardIndex(int card)
{
    return card == PluginClass::kSpawnedCard || IsValidCardIndex(card);
}

bool IsCounterEnabled(int colour)
{
    return IsSavedCounterEnabled(colour);
}

// ---- Writing ----

std::string Escaped(const char* text)
{
    std::unique_ptr<char[]> holder;
    EscapeXmlText(holder, text);
    return holder.get();
}

void AppendElement(std::string& out, std::string_view name, std::string_view value)
{
    out += '<';
    out += name;
    out += '>';
    out += value;
    out += "</";
    out += name;
    out += '>';
}

void AppendLine(std::string& out, std::string_view name, std::string_view value)
{
    AppendElement(out, name, value);
    out += kEol;
}

std::string FloatText(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// The name of a listed player, escaped; "" when not listed.
std::string ListedName(int id)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const int index = players.FindIndexById(id);
    return index >= 0 ? Escaped(players.GetEntry(index)->GetName()) : std::string();
}

// <card><id>..</id>[<owner>..</owner>][<controller>..</controller>]: a zone card or the start of a
// table card. An invalid card index writes nothing (the caller leaves the card out).
void AppendCardIdentity(std::string& out, const ItemClass& card)
{
    AppendElement(out, "id", std::to_string(card.GetCardIndex()));
    const std::string owner = ListedName(card.GetOwnerId());
    if (!owner.empty())
        AppendElement(out, "owner", owner);
    const std::string controller = ListedName(card.GetControllerId());
    if (!controller.empty() && card.GetControllerId() != card.GetOwnerId())
        AppendElement(out, "controller", controller);
}

void AppendVisibleTo(std::string& out, const ItemClass& zone)
{
    for (int i = 0; i < ItemClass::kMaxVisibleTo; ++i) {
        const std::string name = ListedName(zone.GetVisibleTo(i));
        if (!name.empty())
            AppendLine(out, "visibleto", name);
    }
}

// The block of named statistics that differ from their initial values; nothing when none do.
template <typename Value, typename Name, typename Initial>
void AppendStats(std::string& out, const char* block, int count, Value value, Name name, Initial initial)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        if (value(i) != initial(i))
            AppendLine(lines, name(i), std::to_string(value(i)));
    if (lines.empty())
        return;
    out += std::string("<") + block + ">" + kEol + lines + "</" + block + ">" + kEol;
}

void AppendPlayer(std::string& out, const PlayerClass& player, int seat)
{
    out += std::string("<player>") + kEol;
    AppendLine(out, "name", Escaped(player.GetName()));
    AppendLine(out, "seat", std::to_string(seat));
    const PluginClass& plugin = Plugin();
    AppendStats(
        out, "playerstats", plugin.GetNumPlayerStats(), [&](int i) { return player.GetStat(i); },
        [&](int i) { return plugin.GetPlayerStatName(i); }, [&](int i) { return plugin.GetPlayerStatInitialValue(i); });
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    const int deck = decks.FindDeckByOwner(player.GetId());
    if (deck >= 0 && decks.DeckAt(deck).GetTotalCardCount() > 0) {
        const DeckRecordClass& record = decks.DeckAt(deck);
        for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
            const std::string name = "zone" + std::to_string(z);
            out += "<" + name + ">" + kEol;
            if (z < record.GetNumEntries()) {
                const ItemClass& zone = record.ZoneAt(z);
                AppendVisibleTo(out, zone);
                for (int i = 0; i < zone.GetNumEntries(); ++i) {
                    if (!IsValidCardIndex(zone.GetChildCardIndex(i)))
                        continue;
                    out += "<card>";
                    AppendCardIdentity(out, zone.ChildAt(i));
                    out += std::string("</card>") + kEol;
                }
            }
            out += "</" + name + ">" + kEol;
        }
    }
    out += std::string("</player>") + kEol;
}

void AppendShared(std::string& out, const SharedDeckClass& zone)
{
    out += std::string("<shared>") + kEol;
    if (zone.GetName()[0] != '\0')
        AppendLine(out, "name", Escaped(zone.GetName()));
    AppendVisibleTo(out, zone);
    for (int i = 0; i < zone.GetNumEntries(); ++i) {
        out += "<card>";
        if (IsValidCardIndex(zone.GetChildCardIndex(i)))
            AppendElement(out, "id", std::to_string(zone.GetChildCardIndex(i)));
        out += std::string("</card>") + kEol;
    }
    out += std::string("</shared>") + kEol;
}

// The open reveal slots, in slot order; the slot number is the revealer's seat, so it is not kept.
void AppendRevealBlocks(std::string& out)
{
    const RevealState& reveal = gState->GetRevealState();
    for (int slot = 0; slot < kNumRevealSlots; ++slot) {
        const std::string revealer = ListedName(reveal.revealerId[slot]);
        if (!IsRevealSlotOpen(slot) || revealer.empty())
            continue;
        out += std::string("<revealedXinfo>") + kEol;
        AppendLine(out, "revealer", revealer);
        // A shared zone's owner is nobody a name can give; the block reads back as the revealer's.
        const std::string owner = ListedName(reveal.zoneOwnerId[slot]);
        if (reveal.zoneOwnerId[slot] != reveal.revealerId[slot] && !owner.empty())
            AppendLine(out, "zoneowner", owner);
        if (reveal.zoneIndex[slot] != 0)
            AppendLine(out, "zoneid", std::to_string(reveal.zoneIndex[slot]));
        if (reveal.fromTop[slot] == 0)
            AppendLine(out, "istop", "0");
        const ItemClass& zone = *FindRevealSlotZone(slot);
        AppendVisibleTo(out, zone);
        for (int i = 0; i < zone.GetNumEntries(); ++i) {
            const ItemClass& card = zone.ChildAt(i);
            out += "<card>";
            // A shared zone's card has no owner to name; without one it reads back as shared.
            const bool ownerKnown = card.GetOwnerId() == kSharedOwner || !ListedName(card.GetOwnerId()).empty();
            if (IsValidCardIndex(card.GetCardIndex()) && ownerKnown)
                AppendCardIdentity(out, card);
            out += std::string("</card>") + kEol;
        }
        out += std::string("</revealedXinfo>") + kEol;
    }
}

void AppendTableCard(std::string& out, const ItemClass& card)
{
    out += "<card>";
    AppendCardIdentity(out, card);
    if (card.GetRotation() != 0)
        AppendElement(out, "rotation", std::to_string(card.GetRotation()));
    if (card.GetIsTurnedOver())
        AppendElement(out, "isturnedover", "1");
    if (card.GetIsImmuneToTurnAll())
        AppendElement(out, "isimmunetoturnall", "1");
    if (card.GetIsHovering())
        AppendElement(out, "ishovering", "1");
    if (card.GetNoteLength() > 0)
        AppendElement(out, "note", Escaped(card.GetNote()));
    if (card.GetX() > 0.0001f || card.GetX() < -0.0001f)
        AppendElement(out, "x", FloatText(card.GetX()));
    if (card.GetY() > 0.0001f || card.GetY() < -0.0001f)
        AppendElement(out, "y", FloatText(card.GetY()));
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        if (IsCounterEnabled(c) && card.GetCounter(c) > 0)
            AppendElement(out, kSavedCounterNames[c], std::to_string(card.GetCounter(c)));
    out += std::string("</card>") + kEol;
}

// ---- Restoring ----

// The listed player named name, or (a seat alias "PLAYERd") the player seated in d; -1 none.
int FindSavedPlayer(const std::string& name)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const int index = players.FindIndexByName(name.c_str());
    if (index >= 0)
        return players.GetEntry(index)->GetId();
    std::string seated;
    GetNameByPlayerWord(players, seated, name.c_str());
    return seated.empty() ? -1 : players.GetIdByName(seated.c_str());
}

// The players the cards' owner and controller names stand for (FindSavedPlayer), by the names'
// places in the document: each name is looked up once, however many cards give it.
std::vector<int> FindCardNamePlayers(const SavedDocument& document)
{
    std::vector<int> players;
    players.reserve(document.names.size());
    for (const std::string& name : document.names)
        players.push_back(FindSavedPlayer(name));
    return players;
}

// playerId is listed and takes no part in the game.
bool SitsOut(int playerId)
{
    const PlayerClass* player = Game().GetPlayerList().GetEntry(Game().GetPlayerIndexFromId(playerId));
    return player != nullptr && !TakesPart(*player);
}

// The document with every name resolved against the players and seats as they stand now.
struct ResolvedPlayer
{
    int id = -1;
    const SavedPlayer* saved = nullptr;
};

// The visible-to ids of the listed players among names.
std::vector<int> ListedIds(const std::vector<std::string>& names)
{
    std::vector<int> ids;
    for (const std::string& name : names) {
        const int id = Game().GetPlayerList().GetIdByName(name.c_str());
        if (id >= 0)
            ids.push_back(id);
    }
    return ids;
}

// A card of the file whose players are found: the card index, owner and controller ids.
struct PendingCard
{
    int card = -1;
    int owner = -1;
    int controller = -1;
    const SavedTableCard* table = nullptr;  // a table card's other fields
};

// The new cards of a restore: kind card, placed, each with the next of the game ids made for them
// all. A fresh card's size on the table depends, among its fields, on its card and players only,
// and nothing a restore does changes it: the size of a card index is kept with the players it
// was worked out for, which the cards of a zone mostly share.
class NewCards
{
public:
    explicit NewCards(std::vector<int> gameIds) : mGameIds(std::move(gameIds)) {}

    ItemClass Make(const PendingCard& pending)
    {
        ItemClass card;
        card.SetGameId(NextGameId());
        Fill(card, pending);
        return card;
    }

    // Adds cards at the bottom of zone.
    void AddTo(ItemClass& zone, const std::vector<PendingCard>& cards)
    {
        zone.ReserveChildren(zone.GetNumEntries() + static_cast<int>(cards.size()));
        for (const PendingCard& pending : cards)
            if (ItemClass* card = zone.AddFreshChildAtBottom(NextGameId()))
                Fill(*card, pending);
    }

private:
    struct Size
    {
        bool known = false;
        int owner = -1;
        int controller = -1;
        float width = 0.0f;
        float height = 0.0f;
        float elevation = 0.0f;
    };

    int NextGameId() { return mGameIds[mNext++]; }

    // card: a fresh item with its game id.
    void Fill(ItemClass& card, const PendingCard& pending)
    {
        card.SetKind(ItemClass::kKindCard);
        card.SetCardIndex(pending.card);
        card.SetOwnerId(pending.owner);
        card.SetControllerId(pending.controller);
        card.SetElevation(kPlacedElevation);
        // A spawned card's size is worked out on its own.
        if (pending.card < 0) {
            PrepareCardForTable(card);
            return;
        }
        if (static_cast<size_t>(pending.card) >= mSizes.size())
            mSizes.resize(static_cast<size_t>(pending.card) + 1);
        Size& size = mSizes[static_cast<size_t>(pending.card)];
        if (!size.known || size.owner != pending.owner || size.controller != pending.controller) {
            PrepareCardForTable(card);
            size = {true,
                    pending.owner,
                    pending.controller,
                    card.GetWidthOnTable(),
                    card.GetHeightOnTable(),
                    card.GetElevation()};
            return;
        }
        card.SetWidthOnTable(size.width);
        card.SetHeightOnTable(size.height);
        card.SetElevation(size.elevation);
    }

    std::vector<int> mGameIds;
    size_t mNext = 0;
    std::vector<Size> mSizes;  // by card index
};

void RestorePlayer(const ResolvedPlayer& resolved, const std::vector<std::vector<PendingCard>>& zoneCards,
                   NewCards& newCards)
{
    const SavedPlayer& saved = *resolved.saved;
    const int id = resolved.id;
    const PluginClass& plugin = Plugin();
    PlayerClass* player = Game().GetPlayerList().GetEntry(Game().GetPlayerIndexFromId(id));
    player->SetDeckName(saved.deckName);
    for (int j = 0; j < plugin.GetNumPlayerStats(); ++j)
        player->SetStat(j,
                        ReadSavedStat(saved.stats, plugin.GetPlayerStatName(j), plugin.GetPlayerStatInitialValue(j)));
    Game().SitPlayerInSeat(id, saved.seat >= 0 && saved.seat <= 9 ? saved.seat : -1);
    AllDecksRecordClass& decks = Game().GetAllDecks();
    if (decks.FindDeckByOwner(id) < 0)
        decks.AddCompleteDeck(id);
    DeckRecordClass& deck = decks.DeckAt(decks.FindDeckByOwner(id));
    for (int z = 0; z < plugin.GetNumGameZones() && z < deck.GetNumEntries(); ++z) {
        ItemClass& zone = deck.ZoneAt(z);
        zone.Clear();
        const std::vector<int> ids = ListedIds(saved.zones[static_cast<size_t>(z)].visibleTo);
        zone.SetVisibleToList(static_cast<int>(ids.size()), ids.data());
        newCards.AddTo(zone, zoneCards[static_cast<size_t>(z)]);
    }
}

// The zone cards among cards that the game accepts: a valid card whose owner, when named, is found;
// a controller who is not found counts as the owner.
std::vector<PendingCard> ResolveZoneCards(const std::vector<int>& names, const std::vector<SavedCard>& cards)
{
    std::vector<PendingCard> accepted;
    accepted.reserve(cards.size());
    // IsValidCardIndex for each card, the card list's length read once.
    const int known = Plugin().GetNumEntries();
    for (const SavedCard& card : cards) {
        if (!card.hasCard || card.card < 0 || card.card >= known)
            continue;
        int owner = kSharedOwner;
        if (card.owner >= 0) {
            owner = names[static_cast<size_t>(card.owner)];
            if (owner < 0)
                continue;
        }
        const int controller = card.controller >= 0 ? names[static_cast<size_t>(card.controller)] : -1;
        accepted.push_back({card.card, owner, controller >= 0 ? controller : owner});
    }
    return accepted;
}

std::vector<std::vector<PendingCard>> ResolveZoneCards(const std::vector<int>& names, const SavedPlayer& saved)
{
    std::vector<std::vector<PendingCard>> zones;
    for (const SavedZone& zone : saved.zones)
        zones.push_back(ResolveZoneCards(names, zone.cards));
    return zones;
}

// A reveal block restored into the revealer's seat's slot: the listed viewers and the accepted
// cards. A revealer who is not listed or not seated, or a zone the plug-in does not have, skips
// the block; an owner who is not listed is the revealer; no cards close the slot.
void RestoreReveal(const SavedReveal& saved, const std::vector<PendingCard>& cards, NewCards& newCards)
{
    GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    if (players.FindIndexById(game.GetYourIdOnNetwork()) < 0)
        return;
    std::vector<int> viewers;
    for (const std::string& name : saved.visibleTo) {
        const int id = players.GetIdByName(name.c_str());
        if (id >= 0)
            viewers.push_back(id);
    }
    ItemRecordClass slotCards;
    for (const PendingCard& pending : cards) {
        ItemClass card = newCards.Make(pending);
        card.SetIsOnTable(false);
        slotCards.Add(card);
    }
    const int revealer = players.GetIdByName(saved.revealer.c_str());
    const int slot = game.GetSeatOfPlayer(revealer);
    if (revealer < 0 || !IsValidRevealSlot(slot) || !Plugin().IsValidGameZoneIndex(saved.zone))
        return;
    const int owner = saved.hasOwner && players.GetIdByName(saved.owner.c_str()) >= 0
                          ? players.GetIdByName(saved.owner.c_str())
                          : revealer;
    if (slotCards.GetNumEntries() > 0)
        FillRevealSlot(game, {.slot = slot,
                              .revealerId = revealer,
                              .owner = owner,
                              .zone = saved.zone,
                              .fromTop = saved.fromTop,
                              .numViewers = static_cast<int>(viewers.size()),
                              .viewers = viewers.data(),
                              .cards = &slotCards,
                              .worded = false});
    else
        SetRevealSlotOpen(slot, false);
}

// A table card the game accepts; false for an invalid card or a spectator owner.
bool ResolveTableCard(const std::vector<int>& names, const SavedTableCard& saved, PendingCard& pending)
{
    if (!saved.hasCard || !IsTableCardIndex(saved.card))
        return false;
    int owner = kSharedOwner;
    if (saved.owner >= 0) {
        owner = names[static_cast<size_t>(saved.owner)];
        if (owner >= 0 && SitsOut(owner))
            return false;
    }
    int controller = saved.controller >= 0 ? names[static_cast<size_t>(saved.controller)] : -1;
    if (controller < 0 || SitsOut(controller))
        controller = owner;
    pending = {saved.card, owner, controller, &saved};
    return true;
}

ItemClass MakeTableCard(const PendingCard& pending, NewCards& newCards)
{
    const SavedTableCard& saved = *pending.table;
    ItemClass card = newCards.Make(pending);
    // Without the flag the table would draw it as a zone strip's card, at a rectangle of pixels
    // it never had.
    card.SetIsOnTable(true);
    if (saved.rotation >= 0)
        card.SetRotation(saved.rotation);
    card.SetIsTurnedOver(saved.turnedOver);
    card.SetIsImmuneToTurnAll(saved.immune);
    card.SetIsHovering(saved.hovering);
    if (!saved.note.empty())
        card.SetNoteString(saved.note);
    if (saved.hasX)
        card.SetX(saved.x);
    if (saved.hasY)
        card.SetY(saved.y);
    for (int c = 0; c < ItemClass::kNumCounters; ++c)
        if (IsCounterEnabled(c) && saved.hasCounter[c])
            card.SetCounter(c, saved.counters[c]);
    return card;
}

// Whether the cards the game takes from the document fit every zone and the table; the program
// never writes more, a file made by hand may. Shared blocks with one name fill one zone together.
bool FitsTheGame(const SavedDocument& document, const std::vector<std::vector<std::vector<PendingCard>>>& zones,
                 const std::vector<std::vector<PendingCard>>& shared, const std::vector<PendingCard>& table,
                 const std::vector<std::vector<PendingCard>>& reveals)
{
    // The file's cap keeps every count far below the int range.
    auto fits = [](size_t cards) { return ZoneHasRoom(0, static_cast<int>(cards)); };
    for (const auto& player : zones)
        for (const auto& zone : player)
            if (!fits(zone.size()))
                return false;
    std::vector<size_t> sharedCards(static_cast<size_t>(std::max(Plugin().GetNumSharedZones(), 0)));
    for (size_t i = 0; i < document.shared.size(); ++i) {
        const int index = Plugin().FindSharedZone(document.shared[i].name.c_str());
        if (index >= 0 && static_cast<size_t>(index) < sharedCards.size())
            sharedCards[static_cast<size_t>(index)] += shared[i].size();
    }
    for (const size_t cards : sharedCards)
        if (!fits(cards))
            return false;
    for (const auto& cards : reveals)
        if (!fits(cards.size()))
            return false;
    return TableHasRoom(0, static_cast<int>(table.size()));
}

// Replaces the game with the document's; false, with the game as it was, when its cards do not
// fit the game's zones and table.
bool RestoreDocument(const SavedDocument& document)
{
    const PluginClass& plugin = Plugin();
    // Names are resolved against the seats as they stand before the reset, so that a seat alias
    // names the player who sits there now.
    std::vector<ResolvedPlayer> resolved;
    for (const SavedPlayer& saved : document.players) {
        const int id = FindSavedPlayer(saved.name);
        if (id < 0 || SitsOut(id)) {
            if (!StartsWithNoCase(saved.name, "PLAYER"))
                WriteGameLogString("Error: Can't fully restore saved game because " + saved.name +
                                   " is not connected.");
            continue;
        }
        resolved.push_back({id, &saved});
    }
    const std::vector<int> names = FindCardNamePlayers(document);
    std::vector<std::vector<std::vector<PendingCard>>> pendingZones;
    for (const ResolvedPlayer& player : resolved)
        pendingZones.push_back(ResolveZoneCards(names, *player.saved));
    std::vector<PendingCard> pendingTable;
    for (const SavedTableCard& saved : document.table) {
        PendingCard pending;
        if (ResolveTableCard(names, saved, pending))
            pendingTable.push_back(pending);
    }
    std::vector<std::vector<PendingCard>> pendingReveals;
    for (const SavedReveal& reveal : document.reveals)
        pendingReveals.push_back(ResolveZoneCards(names, reveal.cards));
    std::vector<std::vector<PendingCard>> sharedPending(document.shared.size());
    for (size_t i = 0; i < document.shared.size(); ++i)
        // An unreadable card is left out; the cards after it still count.
        for (const SavedCard& card : document.shared[i].cards)
            if (card.hasCard && IsValidCardIndex(card.card))
                sharedPending[i].push_back({card.card, kSharedOwner, kSharedOwner});
    if (!FitsTheGame(document, pendingZones, sharedPending, pendingTable, pendingReveals))
        return false;

    ResetGameToStart();
    // Every new card takes its game id before any goes into its place, so the ids in use are
    // looked up once; a card with a new id is in no other place, and the table takes it as it is.
    size_t total = pendingTable.size();
    for (const auto& zones : pendingZones)
        for (const auto& zone : zones)
            total += zone.size();
    for (const auto& zone : sharedPending)
        total += zone.size();
    for (const auto& cards : pendingReveals)
        total += cards.size();
    GameClass& game = Game();
    NewCards newCards(game.MakeNewCardIds(game.GetYourIdOnNetwork(), total));
    int numSeats = document.numSeats;
    numSeats = std::max(numSeats, CountPlayersWhere(game.GetPlayerList(), TakesPart));
    game.SetNumSeats(numSeats);
    game.SetTurn(document.hasTurn && document.turn >= 0 ? document.turn : 0);
    game.SetPhase(document.phase);
    for (int i = 0; i < plugin.GetNumGlobalStats(); ++i)
        game.SetGlobalStat(
            i, ReadSavedStat(document.globalStats, plugin.GetGlobalStatName(i), plugin.GetGlobalStatInitialValue(i)));
    for (size_t p = 0; p < resolved.size(); ++p)
        RestorePlayer(resolved[p], pendingZones[p], newCards);
    PlayerRecordClass& players = game.GetPlayerList();
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        if (!TakesPart(player))
            game.SitPlayerInSeat(player.GetId(), -1);
        else if (game.GetSeatOfPlayer(player.GetId()) < 0)
            game.SitPlayerInSeat(player.GetId(), game.GetFirstEmptySeat());
    }
    SharedDeckRecordClass& sharedZones = game.GetSharedDecks();
    for (size_t i = 0; i < document.shared.size(); ++i) {
        const SavedShared& shared = document.shared[i];
        // A name the plug-in does not know adds no zone.
        const int index = plugin.FindSharedZone(shared.name.c_str());
        if (index < 0 || index >= sharedZones.GetNumEntries())
            continue;
        SharedDeckClass& zone = sharedZones.ZoneAt(index);
        zone.ClearVisibleTo();
        const std::vector<int> ids = ListedIds(shared.visibleTo);
        zone.SetVisibleToList(static_cast<int>(ids.size()), ids.data());
        newCards.AddTo(zone, sharedPending[i]);
    }
    for (const PendingCard& pending : pendingTable)
        PlaceCardOnTable(MakeTableCard(pending, newCards));
    for (size_t i = 0; i < document.reveals.size(); ++i)
        RestoreReveal(document.reveals[i], pendingReveals[i], newCards);
    gTableHooks.ArrangeRevealWindows();
    return true;
}

void RefreshAfterLoad()
{
    GameClass& game = Game();
    game.GetAllDecks().RequestAllZoneCardImages();
    game.GetSharedDecks().RequestCardImages();
    ItemRecordClass& table = GetTableCards();
    for (int i = 0; i < table.GetNumEntries(); ++i)
        gState->GetPlugin()->RequestCardImage(table.At(i).GetCardIndex());
    ShareLoadedGame();
    if (TableViewportClass* view = GetTableView())
        view->UpdateHoverState();
}

// Whether "/load" takes the document back; a save never writes one it would refuse.
bool FitsSavedGameCap(const std::string& document)
{
    return static_cast<int64_t>(document.size()) <= kSavedGameCap;
}

bool CanSaveOrLoad()
{
    return gState->GetPlugin() != nullptr && gState->GetPlugin()->GetName()[0] != '\0' && YouMayChangeGame();
}

std::string LocalPlayerName()
{
    return Game().GetPlayerList().GetNameById(Game().GetYourIdOnNetwork());
}

void WriteNameSyntaxError()
{
    WriteGameLog("Error: Syntax should be \"/save name\" or \"/load name\", where name is a plain file name.");
}

std::string ComposeInForm()
{
    return gSavedGameForm.compose != nullptr ? gSavedGameForm.compose() : ComposeSavedGame();
}

}  // namespace

SavedGameForm gSavedGameForm;

bool IsSavedCounterEnabled(int colour)
{
    // The plug-in enables a counter colour by a card function that adds counters of it.
    return colour >= 1 && Plugin().GetCardFunctionKindSlot(AddCounterChange(colour)) != -1;
}

const int64_t kSavedGameCap = worst::kGame;

std::string GetPluginFilePath(const char* path)
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/" + (path != nullptr ? path : "");
}

std::string ComposeSavedGame()
{
    GameClass& game = Game();
    const PluginClass& plugin = Plugin();
    std::string out;
    out.reserve(1 << 20);
    out += std::string("<save>") + kEol;
    if (game.GetNumSeats() != 2)
        AppendLine(out, "numseats", std::to_string(game.GetNumSeats()));
    if (game.GetTurn() != 0)
        AppendLine(out, "turn", std::to_string(game.GetTurn()));
    if (game.GetPhase() != 0)
        AppendLine(out, "phase", std::to_string(game.GetPhase()));
    AppendStats(
        out, "globalstats", plugin.GetNumGlobalStats(), [&](int i) { return game.GetGlobalStat(i); },
        [&](int i) { return plugin.GetGlobalStatName(i); }, [&](int i) { return plugin.GetGlobalStatInitialValue(i); });
    const PlayerRecordClass& players = game.GetPlayerList();
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        const int seat = game.GetSeatOfPlayer(player.GetId());
        if (seat >= 0 && TakesPart(player))
            AppendPlayer(out, player, seat);
    }
    const SharedDeckRecordClass& shared = game.GetSharedDecks();
    for (int i = 0; i < shared.GetNumEntries(); ++i)
        if (shared.ZoneAt(i).GetNumEntries() > 0)
            AppendShared(out, shared.ZoneAt(i));
    const ItemRecordClass& table = GetTableCards();
    if (table.GetNumEntries() > 0) {
        out += std::string("<table>") + kEol;
        for (int i = 0; i < table.GetNumEntries(); ++i)
            if (IsTableCardIndex(table.At(i).GetCardIndex()))
                AppendTableCard(out, table.At(i));
        out += std::string("</table>") + kEol;
    }
    AppendRevealBlocks(out);
    out += std::string("</save>") + kEol;
    return out;
}

bool SaveGame(const char* path, bool announce)
{
    if (!CanSaveOrLoad() || path == nullptr)
        return false;
    const std::string file = GetPluginFilePath(path);
    const std::string document = ComposeInForm();
    const bool fits = FitsSavedGameCap(document);
    const bool saved =
        fits && WriteBufferToFileQuietly(file.c_str(), static_cast<int64_t>(document.size()), document.data());
    if (announce) {
        if (saved) {
            const std::string line = LocalPlayerName() + " saves the game as " + file + ".";
            if (gSavedGameForm.announce != nullptr) {
                gSavedGameForm.announce(line);
            } else {
                WriteGameLogString(line);
                SendLogTextToPeers(line.c_str());
            }
        } else if (!fits) {
            WriteGameLog(kTooLargeError);
        } else {
            WriteGameLogString("Error saving game. Make sure your \"" + file + "\" directory is present.");
        }
    }
    SetNeedsRedraw();
    return saved;
}

void SaveGameToFile(const char* path)
{
    SaveGame(path, true);
}

void SaveGameFunction()
{
    SaveGameToFile(kSavedGamePath);
}

bool LoadSavedGame(const char* path)
{
    if (!CanSaveOrLoad() || path == nullptr)
        return false;
    const bool isStart = std::string_view(path) == kStartPositionPath;
    const std::string file = GetPluginFilePath(path);
    SetNeedsRedraw();
    std::string text;
    if (!ReadConfinedFile(file, kSavedGameCap, text)) {
        if (!isStart)
            WriteGameLog(gSavedGameForm.loadMissingError != nullptr ? gSavedGameForm.loadMissingError
                                                                    : kLoadMissingError);
        return false;
    }
    SavedDocument document;
    const bool parsed = gSavedGameForm.parse != nullptr
                            ? gSavedGameForm.parse(text, document)
                            : ParseSavedDocument(text, Plugin().GetNumGameZones(), document);
    if (!parsed) {
        if (!isStart)
            WriteGameLog(gSavedGameForm.loadFormatError != nullptr ? gSavedGameForm.loadFormatError : kLoadFormatError);
        return false;
    }
    if (!RestoreDocument(document)) {
        if (!isStart)
            WriteGameLog(kLoadTooManyCardsError);
        return false;
    }
    RefreshAfterLoad();
    if (!isStart)
        WriteGameLogString(LocalPlayerName() + " loads a saved game from " + file);
    return true;
}

void LoadSavedGameFunction()
{
    LoadSavedGame(kSavedGamePath);
}

void LoadStartPosition()
{
    LoadSavedGame(kStartPositionPath);
}

bool RotateAutoSaves(const std::string& pluginFolder)
{
    const std::string first = pluginFolder + kAutoSave1Path;
    const std::string fresh = first + kNewAutoSaveSuffix;
    if (!FileExistsAtPath(fresh))
        return false;
    // The second autosave becomes a second name of the first, which keeps its own name: whichever
    // step a crash falls after, both names hold whole autosaves, and this rotation done again ends
    // the same.
    if (FileExistsAtPath(first))
        LinkFileToPath(first.c_str(), (pluginFolder + kAutoSave2Path).c_str());
    return MoveFileToPath(fresh.c_str(), first.c_str());
}

bool AutoSaveGame()
{
    if (!CanSaveOrLoad())
        return false;
    const std::string fresh = GetPluginFilePath(kAutoSave1Path) + kNewAutoSaveSuffix;
    const std::string document = ComposeInForm();
    // Said once while the game stays too large; the autosaves are left as they were.
    static bool toldTooLarge = false;
    if (!FitsSavedGameCap(document)) {
        if (!toldTooLarge)
            WriteGameLog(kAutoSaveTooLargeError);
        toldTooLarge = true;
        return false;
    }
    toldTooLarge = false;
    if (!WriteBufferToFileQuietly(fresh.c_str(), static_cast<int64_t>(document.size()), document.data()))
        return false;
    return RotateAutoSaves(GetPluginFilePath(""));
}

void RevertToAutoSave1Function()
{
    LoadSavedGame(kAutoSave1Path);
}

void RevertToAutoSave2Function()
{
    LoadSavedGame(kAutoSave2Path);
}

bool IsPlainSaveName(const std::string& name)
{
    if (name.empty() || name.front() == '.' || name.front() == ' ' || name.find("..") != std::string::npos)
        return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool SaveNamedGame(const std::string& name)
{
    if (!IsPlainSaveName(name)) {
        WriteNameSyntaxError();
        return false;
    }
    return SaveGame(("saved/" + name + ".txt").c_str(), true);
}

bool LoadNamedGame(const std::string& name)
{
    if (!IsPlainSaveName(name)) {
        WriteNameSyntaxError();
        return false;
    }
    return LoadSavedGame(("saved/" + name + ".txt").c_str());
}
