// The card functions that the plug-in's functions, the key bindings and the menus bind to the
// selected table cards, with their event sounds.
#include "plugin/PluginFunctions.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "ui/EventSounds.h"
#include "ui/Redraw.h"

namespace {

// The table view for a player who may act; null for a spectator or without a table.
TableViewportClass* ActingTable()
{
    if (gState == nullptr || gState->GetGame().GetIsSpectating())
        return nullptr;
    return GetTableView();
}

void PlayIfChanged(int sound, int changed)
{
    if (changed > 0)
        PlayEventSoundIfOn(sound);
}

// Leaves an armed card function once it has been applied.
void ResetTableMouseMode()
{
    gState->GetDragState().armedCardFunctionKind = 0;
}

}  // namespace

void TurnOverSelectionFunction()
{
    if (TableViewportClass* table = ActingTable()) {
        const int changed = table->TurnOverSelection(-1);
        ResetTableMouseMode();
        PlayIfChanged(kCardFlipSound, changed);
        SetNeedsRedraw();
    }
}

void ToggleTurnAllImmunitySelectionFunction()
{
    if (TableViewportClass* table = ActingTable())
        table->MakeSelectionImmune();
}

void ChangeOwnerSelectionFunction()
{
    if (TableViewportClass* table = ActingTable()) {
        table->TakeControlOfSelection();
        SetNeedsRedraw();
    }
}

void HoverSelectionFunction()
{
    if (TableViewportClass* table = ActingTable())
        PlayIfChanged(kCardRotateSound, table->ToggleHoverOnSelection(-1));
}

void ClearSelectedCardsFunction()
{
    if (TableViewportClass* table = ActingTable()) {
        PlayIfChanged(kCardClearSound, table->ClearSelection());
        SetNeedsRedraw();
    }
}

void RotateSelectionFunction(int kind)
{
    if (TableViewportClass* table = ActingTable()) {
        PlayIfChanged(kCardRotateSound, table->RotateSelection(kind - 5));
        SetNeedsRedraw();
    }
}

void ApplyCardFunctionToSelection(int kind)
{
    if (TableViewportClass* table = ActingTable()) {
        table->ChangeCounterOnSelection(kind);
        ResetTableMouseMode();
        SetNeedsRedraw();
    }
}

void ArmCardFunctionTool(int kind)
{
    if (ActingTable() == nullptr)
        return;
    int& armed = gState->GetDragState().armedCardFunctionKind;
    armed = armed == kind ? 0 : kind;
    SetNeedsRedraw();
}

void SpawnCardFunction()
{
    if (TableViewportClass* table = ActingTable())
        table->SpawnBlankCard();
}

void SpawnCardByName(const char* name)
{
    TableViewportClass* table = ActingTable();
    if (table == nullptr)
        return;
    const PluginClass* plugin = gState->GetPlugin();
    const int card = plugin->FindCardByName(name);
    if (plugin->GetCard(card) == nullptr) {
        WriteGameLogString(std::string("The card you were attempting to spawn, \"") + name + "\", could not be found.");
        return;
    }
    table->SpawnCard(card);
    GameClass& game = gState->GetGame();
    if (game.GetPlayerList().FindIndexById(game.GetYourIdOnNetwork()) < 0)
        return;
    const std::string before = std::string(game.GetPlayerList().GetYourName()) + " spawns a card named ";
    WriteGameLogLine((before + ".").c_str(), -1, card, static_cast<int>(before.size()));
    game.SendGameMessageText(GENERICGAMESPAWNCARD, std::to_string(card));
    PlayEventSoundIfOn(kSpawnCardSound);
}
