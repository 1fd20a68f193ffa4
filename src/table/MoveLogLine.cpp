// The game-log line of a card move, composed on every seat from that seat's point of view: the
// acting seat right after its own change, the others when they apply the received move.
#include "table/CardLogLines.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/PlayerGame.h"
#include "game/RevealSlots.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/TableLegacyOverrides.h"

#include <cstdio>
#include <string>

namespace {

// One place of a move and what the local seat knows of it.
class Place
{
public:
    // count: the zone's card count as the line names it; below 0 the zone's count now.
    Place(int owner, int zone, int count = -1) : mOwner(owner), mZone(zone), mCount(count) {}

    bool IsPlayer() const { return mOwner >= 0; }
    bool IsShared() const { return mOwner == kSharedOwner; }
    bool IsListed() const { return IsPlayer() && Player() != nullptr; }
    // A player's game zone of the plug-in (the player may be unlisted), or a shared zone of the game.
    bool IsValidZone() const
    {
        if (IsShared())
            return mZone >= 0 && mZone < Shared().GetNumEntries();
        return IsPlayer() && Plugin().IsValidGameZoneIndex(mZone);
    }
    int Owner() const { return mOwner; }
    int Zone() const { return mZone; }
    // The cards now in the zone, as text: empty for a player who is not listed.
    int Count() const
    {
        if (mCount >= 0)
            return mCount;
        if (IsShared())
            return Shared().ZoneAt(mZone).GetNumEntries();
        return gState->GetGame().GetAllDecks().GetZoneCardCount(mOwner, mZone);
    }
    std::string CountText() const { return IsShared() || IsListed() ? std::to_string(Count()) : std::string(); }
    // The plug-in's name of the game zone, or the shared zone's name.
    std::string Name() const
    {
        const char* name = IsShared() ? Plugin().GetSharedZoneName(mZone) : Plugin().GetGameZoneName(mZone);
        return name != nullptr ? name : "";
    }
    // A player's zone seen by its owner and the others; a shared zone seen by every player.
    bool IsPublic() const
    {
        if (IsShared())
            return Shared().ZoneAt(mZone).GetIsVisibleToEveryone();
        const PlayerClass* player = Player();
        return player != nullptr && IsZoneVisibleToAll(*player, mZone);
    }
    std::string OwnerName() const
    {
        const PlayerClass* player = Player();
        return player != nullptr ? player->GetName() : "";
    }
    // "his " for the mover's own zone, else the owner's name and "'s "; nothing when unlisted.
    std::string Owners(int moverId) const
    {
        if (mOwner == moverId)
            return "his ";
        return IsListed() ? OwnerName() + "'s " : std::string();
    }

private:
    static const PluginClass& Plugin() { return *gState->GetPlugin(); }
    static SharedDeckRecordClass& Shared() { return gState->GetGame().GetSharedDecks(); }
    const PlayerClass* Player() const
    {
        const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
        return players.GetEntry(players.FindIndexById(mOwner));
    }

    int mOwner;
    int mZone;
    int mCount;
};

// The line as it is built: its text and, when the card's name is shown, where the log puts it.
class Line
{
public:
    explicit Line(const ItemClass& card) : mCard(card) {}

    Line& operator<<(const std::string& text)
    {
        mText += text;
        return *this;
    }
    Line& operator<<(int number) { return *this << std::to_string(number); }
    // The card's name when shown, else instead; a spawned card shows as "a spawned card".
    Line& Card(bool shown, const char* instead)
    {
        if (!shown)
            return *this << instead;
        if (mCard.GetCardIndex() == -3)
            return *this << "a spawned card";
        mNamePosition = static_cast<int>(mText.size());
        return *this;
    }
    void Write() const
    {
        if (mNamePosition >= 0)
            WriteGameLogLine(mText.c_str(), -1, mCard.GetCardIndex(), mNamePosition);
        else
            WriteGameLogString(mText);
    }

private:
    const ItemClass& mCard;
    std::string mText;
    int mNamePosition = -1;
};

bool IsHidden(const ItemClass& card)
{
    return card.GetIsTurnedOver() || card.GetIsControllerHidden();
}

int LocalId()
{
    return gState->GetGame().GetYourIdOnNetwork();
}

// " where it ceases to exist." for a card that the move did not put anywhere.
std::string End(const ItemClass& card)
{
    const bool gone = card.GetCardIndex() == -3 || gState->GetPlugin()->IsDisappearingToken(card.GetCardIndex());
    return gone ? " where it ceases to exist." : ".";
}

// [T]: the top, or the bottom when the destination now ends with the card.
std::string TopOrBottom(const Place& to, int toPosition)
{
    if (toPosition == 0)
        return "the top of ";
    return (to.IsShared() || to.IsListed()) && to.Count() == toPosition + 1 ? "the bottom of " : "";
}

// [P]: a position inside a zone other than the hand.
std::string AtPosition(const Place& to, int toPosition)
{
    const bool counted = to.IsShared() || to.IsListed();
    if (toPosition == 0 || (counted && toPosition == to.Count()) || (to.IsPlayer() && to.Zone() == 0))
        return "";
    return " at position " + std::to_string(toPosition + 1);
}

// " to the top of ", " to the bottom of " or " to position N of " a zone other than the hand.
std::string ToPlaceInZone(const Place& to, int toPosition)
{
    if (to.IsPlayer() && to.Zone() == 0)
        return " to ";
    if (toPosition == 0)
        return " to the top of ";
    if (toPosition >= to.Count() - 1)
        return " to the bottom of ";
    return " to position " + std::to_string(toPosition + 1) + " of ";
}

// " (SOURCE: n, DESTINATION: m)".
std::string TwoCounts(const Place& from, const Place& to)
{
    return " (" + from.Name() + ": " + from.CountText() + ", " + to.Name() + ": " + to.CountText() + ")";
}

// The reveal slot's state: its zone as a place, and whether it shows the top cards.
struct Slot
{
    Place zone;
    bool fromTop;
};

// Slot i of the game's reveal slots; false when i is no slot.
bool FindSlot(int i, Slot& slot)
{
    if (i < 0 || i >= kNumRevealSlots)
        return false;
    const RevealState& reveal = gState->GetRevealState();
    slot.zone = Place(reveal.zoneOwnerId[i], reveal.zoneIndex[i]);
    slot.fromTop = reveal.fromTop[i] != 0;
    return true;
}

// Whether the local player is among the players slot i shows its cards to.
bool IsSlotShownToYou(int i)
{
    const ItemClass* zone = FindRevealSlotZone(i);
    return zone != nullptr && zone->GetIsVisibleToPlayer(LocalId());
}

bool CanYouSee(const Place& place)
{
    if (place.IsShared())
        return place.IsValidZone() &&
               gState->GetGame().GetSharedDecks().ZoneAt(place.Zone()).GetIsVisibleToPlayer(LocalId());
    return IsZoneVisibleToViewer(gState->GetGame().GetPlayerList(), LocalId(), place.Owner(), place.Zone());
}

// [R] / [F]: the slot's zone as "NAME's ZONE", "a player's ZONE" or the shared zone's name.
std::string SlotZoneName(const Slot& slot)
{
    if (slot.zone.IsShared())
        return slot.zone.Name();
    return (slot.zone.IsListed() ? slot.zone.OwnerName() + "'s " : std::string("a player's ")) + slot.zone.Name();
}

void FromTable(Line& line, const ItemClass& card, const Place& to, int toPosition, int moverId)
{
    if (to.Owner() == kRevealSlotOwner) {
        Slot slot{Place(-1, -1), true};
        if (!FindSlot(to.Zone(), slot) || !slot.zone.IsValidZone())
            return;
        line << " moves ";
        line.Card(IsSlotShownToYou(to.Zone()) || CanYouSee(slot.zone), "a card");
        line << " from the table to the revealed" << (slot.fromTop ? " top " : " bottom ") << "of "
             << SlotZoneName(slot) << " at position " << toPosition + 1 << ".";
        line.Write();
        return;
    }
    if (!(to.IsPlayer() || to.IsShared()) || !to.IsValidZone())
        return;
    line << " moves ";
    line.Card(!IsHidden(card), "a card");
    line << " from the table to " << TopOrBottom(to, toPosition)
         << (to.IsShared() ? "the " + to.Name() : to.Owners(moverId) + to.Name());
    line << AtPosition(to, toPosition) << End(card) << " (" << to.Name() << ": " << to.CountText() << ")";
    line.Write();
}

void FromTokens(Line& line, const ItemClass& card, const Place& to, int toPosition, int moverId)
{
    if (to.Owner() == kTableOwner) {
        line << " moves ";
        line.Card(true, "") << " from the tokens pile to the table.";
        line.Write();
        return;
    }
    if (!to.IsPlayer() || !to.IsValidZone())
        return;
    line << " moves ";
    line.Card(true, "") << " from the tokens pile to " << TopOrBottom(to, toPosition) << to.Owners(moverId) << to.Name()
                        << AtPosition(to, toPosition) << End(card) << " (" << to.Name() << ": " << to.CountText()
                        << ")";
    line.Write();
}

void FromShared(Line& line, const ItemClass& card, const Place& from, int fromPosition, const Place& to, int toPosition,
                bool random)
{
    if (!from.IsValidZone())
        return;
    if ((to.IsListed() && to.IsValidZone()) || (to.IsShared() && to.IsValidZone())) {
        line << (random ? " randomly moves " : " moves ");
        line.Card(from.IsPublic() || to.IsPublic(), "a card");
        line << (fromPosition == 0 ? std::string(" from the top of ")
                                   : " at position " + std::to_string(fromPosition + 1) + " of ")
             << "the " << from.Name() << ToPlaceInZone(to, toPosition)
             << (to.IsShared() ? to.Name() : to.OwnerName() + "'s " + to.Name()) << "." << TwoCounts(from, to);
        line.Write();
        return;
    }
    if (to.Owner() >= 0 || to.IsShared())
        return;
    line << (random ? " randomly plays " : " plays ");
    line.Card(!IsHidden(card), "a face down card") << " from ";
    if (fromPosition == 0)
        line << "the top of the " << from.Name();
    else if (fromPosition == from.Count())
        line << "the bottom of the " << from.Name();
    else
        line << "the " << from.Name() << " at position " << fromPosition + 1;
    line << ". (" << from.Name() << ": " << from.CountText() << ")";
    line.Write();
}

void FromPlayer(Line& line, const ItemClass& card, int moverId, const Place& from, int fromPosition, const Place& to,
                int toPosition, bool random)
{
    if (!from.IsValidZone())
        return;
    if (to.Owner() < 0 && !to.IsShared()) {
        line << (random ? " randomly plays " : " plays ");
        line.Card(!IsHidden(card), "a face down card") << " from ";
        if (from.IsListed()) {
            if (fromPosition == 0 && from.Zone() != 0)
                line << "the top of " << from.Owners(moverId) << from.Name();
            else if (fromPosition == from.Count())
                line << "the bottom of " << from.Owners(moverId) << from.Name();
            else
                line << from.Owners(moverId) << from.Name()
                     << (from.Zone() != 0 ? " at position " + std::to_string(fromPosition + 1) : std::string());
        }
        line << ". (" << from.Name() << ": " << from.CountText() << ")";
        line.Write();
        return;
    }
    if (!from.IsListed())
        return;
    const bool draw =
        moverId == from.Owner() && from.Zone() == 1 && fromPosition == 0 && to.IsPlayer() && to.Zone() == 0;
    if (draw) {
        line << " draws ";
        line.Card(from.IsPublic() || (to.IsListed() && to.IsPublic()), "a card") << "." << TwoCounts(from, to);
        line.Write();
        gState->SetLastDrawnCardOwnerId(moverId);
        gState->SetLastDrawnCardId(card.GetCardIndex());
        return;
    }
    if (!to.IsValidZone() || !(to.IsListed() || to.IsShared()))
        return;
    const bool allOne = moverId == from.Owner() && from.Owner() == to.Owner();
    const bool discard =
        allOne && from.Zone() == 0 && to.Zone() == 2 && (random || GetTableLegacyOverrides().wordsOwnDiscards);
    line << (discard ? (random ? " randomly discards " : " discards ") : (random ? " randomly moves " : " moves "));
    line.Card(from.IsPublic() || (to.IsPlayer() && to.IsPublic()), "a card");
    // The source held the card before the move: one more card, unless it is the destination too.
    const bool sameZone = from.Owner() == to.Owner() && from.Zone() == to.Zone();
    const int countBefore = from.Count() + (sameZone ? 0 : 1);
    if (from.Zone() == 0)
        line << " from ";
    else if (fromPosition == 0)
        line << " from the top of ";
    else if (fromPosition + 1 == countBefore)
        line << " from the bottom of ";
    else
        line << " at position " << fromPosition + 1 << " of ";
    line << (allOne ? std::string("his ") : from.OwnerName() + "'s ") << from.Name();
    if (to.IsShared())
        line << (to.Zone() == 0 ? std::string(" to ") : ToPlaceInZone(to, toPosition)) << "the " << to.Name();
    else
        line << ToPlaceInZone(to, toPosition) << (allOne ? std::string("his ") : to.OwnerName() + "'s ") << to.Name();
    line << "." << TwoCounts(from, to);
    line.Write();
}

void FromRevealSlot(Line& line, const ItemClass& card, int slotIndex, int fromPosition, const Place& to, int toPosition,
                    bool random, int moverId)
{
    Slot slot{Place(-1, -1), true};
    if (!FindSlot(slotIndex, slot))
        return;
    if (slot.zone.IsShared() ? !slot.zone.IsValidZone() : !slot.zone.IsListed())
        return;
    const bool toTable = to.Owner() == kTableOwner;
    if (!(to.Owner() == kRevealSlotOwner || toTable || (to.IsPlayer() && to.IsValidZone())))
        return;
    if (!random)
        line << " moves ";
    else if (!to.IsListed())
        line << " randomly plays ";
    else
        line << (to.Zone() == 2 ? " randomly discards " : " randomly moves ");
    line.Card(IsSlotShownToYou(slotIndex) || (to.IsPlayer() && CanYouSee(to)), "a card");
    if (slot.zone.IsValidZone())
        line << " from the revealed" << (slot.fromTop ? " top " : " bottom ") << "of " << SlotZoneName(slot)
             << " at position " << fromPosition + 1;
    if (to.Owner() == kRevealSlotOwner)
        line << " to position " << toPosition + 1 << ".";
    else if (toTable)
        line << " to the table.";
    else
        line << " to " << TopOrBottom(to, toPosition) << to.Owners(moverId) << to.Name() << AtPosition(to, toPosition)
             << End(card) << " (" << to.Name() << ": " << to.CountText() << ")";
    line.Write();
}

// The line of card's move from (from, fromPosition) to (to, toPosition).
void WriteMoveLine(const ItemClass& card, int moverId, const Place& from, int fromPosition, const Place& to,
                   int toPosition, int random)
{
    if (gState->GetPlugin() == nullptr)
        return;
    const int fromOwner = from.Owner();
    const int fromZone = from.Zone();
    const int toOwner = to.Owner();
    const int toZone = to.Zone();
    if (fromOwner == toOwner && fromZone == toZone && fromPosition == toPosition)
        return;
    // Reordering a hand, and every move on the table.
    if (fromOwner == toOwner && fromOwner != kRevealSlotOwner && fromOwner != kSharedOwner && fromZone == 0 &&
        toZone == 0)
        return;
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PlayerClass* mover = players.GetEntry(players.FindIndexById(moverId));
    Line line(card);
    line << (mover != nullptr ? mover->GetName() : "Unknown");
    const bool isRandom = random == 1;
    if (fromOwner == kTableOwner)
        FromTable(line, card, to, toPosition, moverId);
    else if (fromOwner == kTokensOwner)
        FromTokens(line, card, to, toPosition, moverId);
    else if (fromOwner == kSharedOwner)
        FromShared(line, card, from, fromPosition, to, toPosition, isRandom);
    else if (fromOwner >= 0)
        FromPlayer(line, card, moverId, from, fromPosition, to, toPosition, isRandom);
    else if (fromOwner == kRevealSlotOwner)
        FromRevealSlot(line, card, fromZone, fromPosition, to, toPosition, isRandom, moverId);
    else if (fromOwner < kCardPoolListOwner || fromOwner > kDeckListOwner) {
        std::printf("MakeLocalLogMessageForTransfer UNHANDLED:\n");
        std::fflush(stdout);
    }
}

}  // namespace

void MakeLocalLogMessageForTransfer(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition,
                                    int toOwner, int toZone, int toPosition, int random)
{
    WriteMoveLine(card, moverId, Place(fromOwner, fromZone), fromPosition, Place(toOwner, toZone), toPosition, random);
}

void WriteMovedCardLine(const MovedCard& moved, int moverId, int fromOwner, int fromZone, int toOwner, int toZone,
                        int toPosition, int random)
{
    WriteMoveLine(moved.card, moverId, Place(fromOwner, fromZone, moved.fromCount), moved.fromPosition,
                  Place(toOwner, toZone, moved.toCount), toPosition, random);
}

void MoveCard(const ItemClass& card, int moverId, int fromOwner, int fromZone, int fromPosition, int toOwner,
              int toZone, int toPosition)
{
    MakeLocalLogMessageForTransfer(card, moverId, fromOwner, fromZone, fromPosition, toOwner, toZone, toPosition, 0);
}
