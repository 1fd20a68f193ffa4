// The card functions that the plug-in's functions, the key bindings and the menus bind to the
// selected cards of the table and of both zone viewers, with their event sounds.
#include "table/SelectionFunctions.h"

#include "core/CardChanges.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/Spawns.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/TableDispatch.h"
#include "table/TableHooks.h"
#include "table/TablePlay.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

namespace {

// The table view for a player who may act; null for a spectator or without a table.
TableViewportClass* ActingTable()
{
    // Both reasons for refusing give the same null, so callers need a single test before they
    // change anything.
    if (!YouMayChangeGame())
        return nullptr;
    return GetTableView();
}

// The sum of change over both zone viewers.
template <typename Change>
int ChangeZoneViewers(Change change)
{
    // Either viewer may be missing and then adds nothing. The change must return a number, which
    // callers can add to the table's count.
    int changed = 0;
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            changed += change(*viewer);
    return changed;
}

// The local player's name when he is in the player list; null otherwise (nothing is told then).
const char* ListedLocalName()
{
    // A negative index means that the local network id is not in the player list.
    const GameClass& game = gState->GetGame();
    if (game.GetPlayerList().FindIndexById(game.GetYourIdOnNetwork()) < 0)
        return nullptr;
    return game.GetPlayerList().GetYourName();
}

}  // namespace

// Clears the tool mode, the armed card function and the buttons' pressed look together. If the
// armed kind stayed set, a later click on a card would still apply it.
void ResetTableMouseMode()
{
    DragState& drag = gState->GetDragState();
    drag.tableToolMode = TableViewportClass::kToolNone;
    drag.armedCardFunctionKind = kChangeNone;
    gTableHooks.UntoggleToolButtons();
    SetNeedsRedraw();
}

// The counts from the table and both viewers are added up, so a selection spread over them leads
// to one sound request. The mouse mode is reset even when no card changed.
void TurnOverSelectionFunction()
{
    if (TableViewportClass* table = ActingTable()) {
        int changed = table->TurnOverSelection(-1);
        changed += ChangeZoneViewers([](ZoneViewportClass& viewer) { return viewer.SetTurnedOverOnSelection(-1); });
        ResetTableMouseMode();
        PlayEventSoundIfChanged(kCardFlipSound, changed);
        SetNeedsRedraw();
    }
}

// Acts on the table's selection alone; the zone viewers are not asked.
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

// The toggle runs while the argument is evaluated, so its result goes straight to the sound call.
// Hovering shares the rotation sound.
void HoverSelectionFunction()
{
    if (TableViewportClass* table = ActingTable())
        PlayEventSoundIfChanged(kCardRotateSound, table->ToggleHoverOnSelection(-1));
}

void ClearSelectedCardsFunction()
{
    if (TableViewportClass* table = ActingTable()) {
        int changed = table->ClearSelection();
        // The table's selection is cleared for whoever may act, but the viewers' selections are
        // left alone when the local player has no player index.
        if (gState->GetGame().GetYourPlayerIndex() >= 0)
            changed += ChangeZoneViewers([](ZoneViewportClass& viewer) { return viewer.ClearSelectedCards(); });
        PlayEventSoundIfChanged(kCardClearSound, changed);
        SetNeedsRedraw();
    }
}

void RotateSelectionFunction(int kind)
{
    if (TableViewportClass* table = ActingTable()) {
        // The rotation is the kind's distance from kChangeRotate0: that kind itself gives 0, and
        // the kind two above it gives 2. Callers must therefore pass a rotation kind, as a smaller
        // one would give a negative rotation.
        const int rotation = kind - kChangeRotate0;
        int changed = table->RotateSelection(rotation);
        changed += ChangeZoneViewers(
            [rotation](ZoneViewportClass& viewer) { return viewer.SetRotationOnSelection(rotation); });
        PlayEventSoundIfChanged(kCardRotateSound, changed);
        SetNeedsRedraw();
    }
}

// The results of the table and the viewers are dropped here, so this function requests no sound
// itself. Afterwards the mouse mode is reset, which also disarms a card function armed by
// ArmCardFunctionTool.
void ApplyCardFunctionToSelection(int kind)
{
    if (TableViewportClass* table = ActingTable()) {
        table->ChangeCounterOnSelection(kind);
        ChangeZoneViewers([kind](ZoneViewportClass& viewer) { return viewer.StepCounterOnSelection(kind); });
        ResetTableMouseMode();
        SetNeedsRedraw();
    }
}

// Counting changes nothing, so the table is fetched without the right-to-act test and a spectator
// gets a count too. A missing table or viewer adds 0; two selected cards on the table and one in a
// viewer give 3.
int CountSelectedCards()
{
    int count = 0;
    if (const TableViewportClass* table = GetTableView()) {
        const ItemRecordClass& cards = table->GetCards();
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            count += cards.At(i).GetIsSelected() ? 1 : 0;
    }
    for (const ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            for (int i = 0; i < viewer->GetZone().GetNumEntries(); ++i)
                count += viewer->GetZone().GetChildIsSelected(i) ? 1 : 0;
    return count;
}

void ArmCardFunctionTool(int kind)
{
    if (ActingTable() == nullptr)
        return;
    // The toggle's result says whether the button is now on. The table's tool mode is cleared in
    // both cases, while the kind is armed only when the button came on.
    const bool shown = gTableHooks.ToggleCardFunctionButtonUnderMouse();
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    // Switching the button off leaves the kind armed: a click on a card still applies it until
    // Escape or the space bar.
    if (shown)
        gState->GetDragState().armedCardFunctionKind = kind;
    SetNeedsRedraw();
}

void SpawnCardFunction()
{
    TableViewportClass* table = ActingTable();
    // The null test comes first, so the spawn is tried only with a table. A negative result means
    // that no card was made, and then nothing is announced.
    if (table == nullptr || table->SpawnBlankCard() < 0)
        return;
    // The card is already on the table here; an unlisted player keeps it, but no notice goes out.
    const char* name = ListedLocalName();
    if (name == nullptr)
        return;
    GameClass& game = gState->GetGame();
    // The other seats write the notice's text as it stands.
    AnnounceSpawn(game, {.seat = game.GetYourIdOnNetwork(),
                         .line = std::string(name) + " spawns a card.",
                         .actingSeat = true});
}

void SpawnCardByName(const char* name)
{
    TableViewportClass* table = ActingTable();
    if (table == nullptr)
        return;
    const PluginClass* plugin = gState->GetPlugin();
    const int card = plugin->FindCardByName(name);
    // The index found is checked by fetching its card, so a name without a match ends here with a
    // log line, before anything is spawned.
    if (plugin->GetCard(card) == nullptr) {
        WriteGameLogString(std::string("The card you were attempting to spawn, \"") + name + "\", could not be found.");
        return;
    }
    if (table->SpawnCard(card) < 0)
        return;
    // The name serves only as a test for being listed: this notice carries the card's index, where
    // SpawnCardFunction sends a finished line of text.
    if (ListedLocalName() == nullptr)
        return;
    GameClass& game = gState->GetGame();
    AnnounceSpawn(game, {.seat = game.GetYourIdOnNetwork(), .card = card, .actingSeat = true});
}

void SetNotesOnSelectionFunction(bool erase)
{
    if (TableViewportClass* table = ActingTable()) {
        // The table and both viewers get the same mode, 1 to erase and 0 otherwise, so the
        // selection is treated alike wherever its cards lie.
        const int mode = erase ? 1 : 0;
        int changed = table->SetNoteOnSelection(mode);
        changed += ChangeZoneViewers([mode](ZoneViewportClass& viewer) { return viewer.SetNoteOnSelection(mode); });
        ResetTableMouseMode();
        PlayEventSoundIfChanged(kCardEditSound, changed);
        SetNeedsRedraw();
    }
}
