// The game-log lines of changes to table cards.
#include "table/CardLogLines.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/PlayerRights.h"
#include "game/ZoneVisibility.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "table/TableLegacyOverrides.h"

#include <algorithm>

#include <string>

namespace {

// The performer's name; false when he is not in the game.
bool PerformerName(int performerId, std::string& name)
{
    // An id that is not listed passes from FindIndexById into GetEntry and ends as a null entry.
    // Callers must test the result before they use name, which is then left as it was.
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PlayerClass* player = players.GetEntry(players.FindIndexById(performerId));
    if (player == nullptr)
        return false;
    name = player->GetName();
    return true;
}

// The label of the plug-in's card function of kind; "" when it has none.
std::string FunctionLabel(int kind)
{
    // A missing plug-in is turned into slot -1, so plugin is dereferenced only when it exists. A
    // null label becomes empty text because a std::string must not be built from null.
    const PluginClass* plugin = LoadedPlugin();
    const int slot = plugin != nullptr ? plugin->GetCardFunctionKindSlot(kind) : -1;
    const char* label = slot >= 0 ? plugin->GetCardFunctionLabel(slot) : nullptr;
    return label != nullptr ? label : "";
}

// Writes head, the card, then tail. A card the reader may not see is "a face-down card" and the
// line carries no card reference.
void WriteCardLine(const std::string& head, const ItemClass& card, const std::string& tail, bool hidden)
{
    if (hidden) {
        WriteGameLogString(head + "a face-down card" + tail);
        return;
    }
    // The card belongs at the offset where head ends: "Ann clears " and "." are joined to "Ann
    // clears .", and offset 11 tells the log where the card goes. Head must therefore stay at the
    // front of the text.
    WriteGameLogLine((head + tail).c_str(), -1, card.GetCardIndex(), static_cast<int>(head.size()));
}

bool IsHiddenCard(const ItemClass& card)
{
    // Without hidden controllers, every turned-over card is hidden.
    if (!GetEditionTraits().hasHiddenControllers)
        return card.GetIsTurnedOver();
    const PluginClass* plugin = LoadedPlugin();
    // A back visibility of 2 keeps a turned-over card readable here; without a plug-in the back
    // hides it. A hidden controller hides the card in either case, even when it lies face up.
    const bool backHides = plugin == nullptr || plugin->GetBackVisibility() != 2;
    return (card.GetIsTurnedOver() && backHides) || card.GetIsControllerHidden();
}

}  // namespace

void LogPerformsOnCard(int performerId, const ItemClass& card, int rotation)
{
    std::string name;
    if (!PerformerName(performerId, name) || rotation < 0 || rotation > 3)
        return;
    // The four rotations map to function kinds 5 to 8, so rotation 2 takes the label of kind 7.
    // The range test above keeps other kinds out of the line.
    WriteCardLine(name + " performs " + FunctionLabel(5 + rotation) + " on ", card, ".", IsHiddenCard(card));
}

void LogCounterChangeOnCard(int performerId, const ItemClass& card, int oldValue, int colour)
{
    std::string name;
    if (!PerformerName(performerId, name))
        return;
    // The card already carries its new count, so the direction comes from comparing it with
    // oldValue. From 2 to 5 the line holds the add label and "(2->5) (+3)", from 5 to 3 the remove
    // label and "(5->3) (-2)". An unchanged count reads as an addition of 0.
    const int now = card.GetCounter(colour);
    const std::string label = FunctionLabel(now >= oldValue ? AddCounterChange(colour) : RemoveCounterChange(colour));
    const std::string change =
        now >= oldValue ? "+" + std::to_string(now - oldValue) : "-" + std::to_string(oldValue - now);
    WriteCardLine(name + " performs " + label + " (" + std::to_string(oldValue) + "->" + std::to_string(now) + ") (" +
                      change + ") on ",
                  card, ".", IsHiddenCard(card));
}

void LogTurnsOverCard(int performerId, const ItemClass& card)
{
    std::string name;
    if (!PerformerName(performerId, name))
        return;
    // Lying face down does not hide the card here as it can in IsHiddenCard: one just turned down
    // is still named. Only a hidden controller, in editions that have them, withholds the name.
    WriteCardLine(name + " makes ", card, card.GetIsTurnedOver() ? " face down." : " face up.",
                  card.GetIsControllerHidden() && GetEditionTraits().hasHiddenControllers);
}

void LogClearsCard(int performerId, const ItemClass& card)
{
    std::string name;
    if (PerformerName(performerId, name))
        WriteCardLine(name + " clears ", card, ".", IsHiddenCard(card));
}

void LogNoteChange(int performerId, const ItemClass& card)
{
    std::string name;
    if (!PerformerName(performerId, name))
        return;
    // The note is read after the change, so an empty one means that it was erased.
    const bool hasNote = card.GetNoteLength() > 0;
    WriteCardLine(name + (hasNote ? " edits note on " : " erases note on "), card,
                  hasNote ? std::string(": ") + card.GetNote() : std::string("."), IsHiddenCard(card));
}

void LogTakesControl(int performerId, const ItemClass& card)
{
    std::string name;
    if (PerformerName(performerId, name))
        WriteCardLine(name + " takes control of ", card, ".", IsHiddenCard(card));
}

void LogSpawnsNamedCard(int performerId, int card)
{
    std::string name;
    if (!PerformerName(performerId, name))
        return;
    // Here card is an index and not an ItemClass, so there is no face-down state to test and
    // WriteCardLine is not used. The length of before marks the spot just ahead of the full stop.
    const std::string before = name + " spawns a card named ";
    WriteGameLogLine((before + ".").c_str(), -1, card, static_cast<int>(before.size()));
}

void LogTableCardChange(int performerId, const ItemClass& card, int code, int oldValue)
{
    // A rotation is the code's distance from kChangeRotate0. A colour of 0 means that the code is
    // no counter change, and it then falls through to the clear test.
    if (code == kChangeNote)
        LogNoteChange(performerId, card);
    else if (code == kChangeTurnOver)
        LogTurnsOverCard(performerId, card);
    else if (code == kChangeController)
        LogTakesControl(performerId, card);
    else if (IsRotateChange(code))
        LogPerformsOnCard(performerId, card, code - kChangeRotate0);
    else if (const int colour = CounterColourOfChange(code); colour != 0)
        LogCounterChangeOnCard(performerId, card, oldValue, colour);
    else if (code == kChangeClear)
        LogClearsCard(performerId, card);
}

// ---- Reveal slots ----

namespace {

const PlayerRecordClass& Players()
{
    return gState->GetGame().GetPlayerList();
}

bool Contains(const int* ids, int count, int id)
{
    // An empty list gives false, as the search ends where it starts.
    return std::find(ids, ids + count, id) != ids + count;
}

// Every non-spectator other than owner is among the viewers.
bool AllOthersSee(int owner, const int* viewers, int count)
{
    const PlayerRecordClass& players = Players();
    // Spectators are passed over, and when there is no other player the answer is true.
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass& player = *players.GetEntry(i);
        if (CountsAsViewer(player) && player.GetId() != owner && !Contains(viewers, count, player.GetId()))
            return false;
    }
    return true;
}

// The program's line of a reveal slot that actorId filled or changed.
std::string RevealLine(int actorId, int owner, int zone, int previousCount, int numViewers, const int* viewers,
                       bool fromTop, int count)
{
    const std::string actor = Players().GetNameById(actorId);
    // Three cards from the top of the actor's own Deck give "top 3 cards of his Deck"; the
    // branches below add the word "zone".
    const std::string what = std::string(fromTop ? "top " : "bottom ") + std::to_string(count) +
                             (count == 1 ? " card of " : " cards of ") + RevealZoneText(actorId, owner, zone);
    const std::string toOwner = owner == actorId ? "himself." : "it's owner.";
    const bool allOthers = AllOthersSee(owner, viewers, numViewers);
    // A slot without cards is worded as concealed, whoever the viewers are.
    if (count < 1)
        return actor + " conceals the " + what + " zone from " + toOwner;
    // A slot that already had viewers is worded as a change and not as a new reveal. "everyone"
    // also needs the owner in the list, since AllOthersSee leaves him out.
    if (previousCount != 0) {
        const std::string changed = actor + " makes the " + what + " zone visibile to ";
        if (Contains(viewers, numViewers, owner) && allOthers)
            return changed + "everyone.";
        if (numViewers == 0)
            return changed + "no one.";
        // "just" goes by the numbers alone: 3 viewers down to 2 gives it, while one viewer
        // replaced by another does not.
        return changed + (numViewers < previousCount ? "just " : "") + JoinPlayerNames(viewers, numViewers);
    }
    const std::string reveals = actor + " reveals the " + what;
    // This test stays ahead of the one for all players: when the owner is the only player, both
    // would match.
    if (numViewers == 1 && viewers[0] == owner)
        return reveals + " zone to " + toOwner;
    // Comparing numbers is enough as long as viewers holds distinct players who are not
    // spectators.
    if (numViewers == CountPlayersWhere(Players(), CountsAsViewer))
        return reveals + " zone to all players.";
    // A list that also held the owner would have matched the full count above, so here he is
    // missing. With one other player in the game, that player is named.
    if (allOthers) {
        if (numViewers == 1)
            return reveals + " zone to " + Players().GetNameById(viewers[0]) + ".";
        return reveals + (owner == kSharedOwner ? " zone to all players." : " zone to all players except it's owner.");
    }
    return reveals + " zone to " + JoinPlayerNames(viewers, numViewers);
}

}  // namespace

std::string RevealZoneText(int actorId, int owner, int zone)
{
    // Callers need a loaded plug-in, since the zone names come from it.
    const PluginClass& plugin = *gState->GetPlugin();
    if (owner == kSharedOwner)
        return plugin.GetSharedZoneName(zone);
    if (owner == actorId)
        return std::string("his ") + plugin.GetGameZoneName(zone);
    return std::string(Players().GetNameById(owner)) + "'s " + plugin.GetGameZoneName(zone);
}

void LogRevealSlotChange(int actorId, int owner, int zone, int previousCount, int numViewers, const int* viewers,
                         bool fromTop, int count)
{
    // An override takes over the whole wording. It is not given previousCount, so its arguments do
    // not tell a first reveal from a change.
    const auto revealLine = GetTableLegacyOverrides().revealLine;
    WriteGameLogString(revealLine != nullptr
                           ? revealLine(actorId, owner, zone, numViewers, viewers, fromTop, count)
                           : RevealLine(actorId, owner, zone, previousCount, numViewers, viewers, fromTop, count));
}
