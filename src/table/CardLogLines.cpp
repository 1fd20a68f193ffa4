// The game-log lines of changes to table cards.
#include "table/CardLogLines.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"

#include <string>

namespace {

// The performer's name; false when he is not in the game.
bool PerformerName(int performerId, std::string& name)
{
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
    WriteGameLogLine((head + tail).c_str(), -1, card.GetCardIndex(), static_cast<int>(head.size()));
}

bool IsHiddenCard(const ItemClass& card)
{
    // Without hidden controllers, every turned-over card is hidden.
    if (!GetEditionTraits().hasHiddenControllers)
        return card.GetIsTurnedOver();
    const PluginClass* plugin = LoadedPlugin();
    const bool backHides = plugin == nullptr || plugin->GetBackVisibility() != 2;
    return (card.GetIsTurnedOver() && backHides) || card.GetIsControllerHidden();
}

}  // namespace

void LogPerformsOnCard(int performerId, const ItemClass& card, int rotation)
{
    std::string name;
    if (!PerformerName(performerId, name) || rotation < 0 || rotation > 3)
        return;
    WriteCardLine(name + " performs " + FunctionLabel(5 + rotation) + " on ", card, ".", IsHiddenCard(card));
}

void LogCounterChangeOnCard(int performerId, const ItemClass& card, int oldValue, int colour)
{
    std::string name;
    if (!PerformerName(performerId, name))
        return;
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
    const std::string before = name + " spawns a card named ";
    WriteGameLogLine((before + ".").c_str(), -1, card, static_cast<int>(before.size()));
}

void LogTableCardChange(int performerId, const ItemClass& card, int code, int oldValue)
{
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
