// TableViewportClass: the card functions carried out on the selected table cards, each one change
// of table cards made by the game (game/TableCardChanges.h), whose notices bring the lines and which
// tells the other players.
#include "table/TableView.h"

#include "core/CardChanges.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/TableCardChanges.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <cstdio>

// Applies one kind of change to table cards, chosen by selection, by pointer or by tool. The
// selection methods pass a change code and a small function to this template, which gathers the
// selected cards' game ids and hands both to ChangeTableCards; that small function returns false
// for a card it leaves as it was. The hovered methods first call SelectHoveredAlone and then reuse
// the selection methods, and ApplyCardTool picks among them by change code and adds the sound.
// Counts returned upwards decide whether that sound is heard, and 0 also stands for a refused
// action.
template <typename Change>
int TableViewportClass::ChangeSelection(int code, Change change)
{
    // A refusal leaves the selection standing, since DeselectAll is reached only after a change
    // was carried out.
    if (!YouMayChangeTableCards())
        return 0;
    const ItemRecordClass& cards = GetCards();
    TableCardChange selection{.seat = YourId(), .code = code, .actingSeat = true};
    // Ids are collected from the highest table index down to 0. The list is complete before any
    // card is changed, so the change does not depend on indices or selection marks staying as they
    // are.
    for (int i = cards.GetNumEntries() - 1; i >= 0; --i)
        if (cards.At(i).GetIsSelected())
            selection.gameIds.push_back(cards.At(i).GetGameId());
    const int changed = ChangeTableCards(gState->GetGame(), selection, change);
    // With the override on, a running command chain keeps the selection, so its next command finds
    // the same cards. In every other case the selection ends here, even when no card changed.
    if (!GetTableLegacyOverrides().keepsSelectionThroughCommandChain || !gState->GetIsRunningCommandChain())
        DeselectAll();
    return changed;
}

int TableViewportClass::TakeControlOfSelection()
{
    const int you = YourId();
    return ChangeSelection(kChangeController, [you](ItemClass& card) {
        // A card you already control returns false, so it is left untouched.
        if (card.GetControllerId() == you)
            return false;
        card.SetControllerId(you);
        return true;
    });
}

int TableViewportClass::MakeSelectionImmune()
{
    return ChangeSelection(kChangeTurnAllImmunity, [](ItemClass& card) {
        if (card.GetIsImmuneToTurnAll())
            return false;
        card.SetIsImmuneToTurnAll(true);
        return true;
    });
}

int TableViewportClass::ChangeCounterOnSelection(int kind)
{
    // Any code that neither adds nor removes a counter is refused before a colour is derived from
    // it.
    if (!IsAddCounterChange(kind) && !IsRemoveCounterChange(kind))
        return 0;
    const bool adding = IsAddCounterChange(kind);
    const int colour = CounterColourOfChange(kind);
    return ChangeSelection(kind, [&](ItemClass& card) {
        const int old = card.GetCounter(colour);
        // Removal stops at zero: a counter of 1 becomes 0 and returns true, and a further removal
        // returns false. Adding has no upper limit here.
        if (!adding && old <= 0)
            return false;
        card.SetCounter(colour, adding ? old + 1 : old - 1);
        return true;
    });
}

int TableViewportClass::RotateSelection(int rotation)
{
    // Rotations are the four steps 0 to 3; anything else is refused before RotateChange makes a
    // code from it.
    if (rotation < 0 || rotation > 3)
        return 0;
    return ChangeSelection(RotateChange(rotation), [&](ItemClass& card) {
        if (card.GetRotation() == rotation)
            return false;
        card.SetRotation(rotation);
        return true;
    });
}

int TableViewportClass::SetNoteOnSelection(int mode)
{
    const std::string text = gTableHooks.EditNotesText();
    // Set puts the field's text on the cards; erasing, or setting an empty field, empties them.
    const std::string target = mode == 0 ? text : std::string();
    // Cards that already bear the target text return false, so erasing the note of a card without
    // one changes nothing.
    const int count = ChangeSelection(kChangeNote, [&](ItemClass& card) {
        if (card.CompareNote(target.c_str()) == 0)
            return false;
        card.SetNoteString(target);
        return true;
    });
    SetNeedsRedraw();
    return count;
}

int TableViewportClass::TurnOverSelection(int)
{
    const int count = ChangeSelection(kChangeTurnOver, [](ItemClass& card) {
        // Each card flips from its own state, so a mixed selection stays mixed: one card turned
        // over and one not simply swap.
        card.SetIsTurnedOver(!card.GetIsTurnedOver());
        return true;
    });
    SetNeedsRedraw();
    return count;
}

int TableViewportClass::ToggleHoverOnSelection(int)
{
    if (!GetEditionTraits().hasHoveringCards)
        return 0;
    const int count = ChangeSelection(kChangeHover, [](ItemClass& card) {
        card.SetIsHovering(!card.GetIsHovering());
        // Both directions of the toggle reset the highlight's start time, so no earlier start time
        // carries over.
        card.SetHighlightStartTime(0);
        return true;
    });
    // Hovering cards alter what lies under the pointer, so the hover state is worked out again
    // after the change.
    UpdateHoverState();
    SetNeedsRedraw();
    return count;
}

int TableViewportClass::ClearSelection()
{
    const int count = ChangeSelection(kChangeClear, [](ItemClass& card) {
        card.ClearCard();
        return true;
    });
    UpdateHoverState();
    return count;
}

// Sets one counter colour to an exact number. It gathers the cards itself instead of using
// ChangeSelection, because the hovered card may first have to replace the selection.
int TableViewportClass::SetCounterOnSelection(int value, int colour)
{
    // Colours outside 1 to 9 have no change code of their own: refused, never sent as another.
    if (!YouMayChangeTableCards() || colour < 1 || colour > 9)
        return 0;
    ItemRecordClass& cards = GetCards();
    const int hovered = GetHoveredIndex();
    // An unselected card under the pointer takes the place of the selection; with no hovered card,
    // or a selected one, the selection stands.
    if (hovered >= 0 && !cards.At(hovered).GetIsSelected()) {
        cards.DeselectAll();
        cards.At(hovered).SetIsSelected(true);
    }
    TableCardChange selection{.seat = YourId(), .code = SetCounterChange(colour), .actingSeat = true};
    for (int i = cards.GetNumEntries() - 1; i >= 0; --i)
        if (cards.At(i).GetIsSelected())
            selection.gameIds.push_back(cards.At(i).GetGameId());
    const int changed = ChangeTableCards(gState->GetGame(), selection, [&](ItemClass& card) {
        if (card.GetCounter(colour) == value)
            return false;
        card.SetCounter(colour, value);
        return true;
    });
    // Unlike ChangeSelection, this drops the selection even while a command chain runs.
    DeselectAll();
    return changed;
}

// Prepares the selection for an action on the hovered card. Despite the name, a hovered card that
// is already selected keeps its companions: with three cards selected, pointing at one of them
// acts on all three, while pointing at a fourth acts on that one alone. On false the selection is
// unchanged and callers must not go on.
bool TableViewportClass::SelectHoveredAlone()
{
    const int index = GetHoveredIndex();
    if (!YouMayChangeTableCards() || index < 0)
        return false;
    ItemRecordClass& cards = GetCards();
    if (!cards.At(index).GetIsSelected()) {
        cards.DeselectAll();
        cards.At(index).SetIsSelected(true);
    }
    return true;
}

int TableViewportClass::TakeControlOfHovered()
{
    // The trace is printed before any check, so it appears even when nothing is hovered.
    if (GetTableLegacyOverrides().printsActionTraces)
        std::printf("TakeControlClickedCard\n");
    return SelectHoveredAlone() ? TakeControlOfSelection() : 0;
}

int TableViewportClass::MakeHoveredImmune()
{
    if (GetTableLegacyOverrides().printsActionTraces)
        std::printf("TurnImmuneClickedCard\n");
    return SelectHoveredAlone() ? MakeSelectionImmune() : 0;
}

int TableViewportClass::ChangeCounterOnHovered(int kind)
{
    return SelectHoveredAlone() ? ChangeCounterOnSelection(kind) : 0;
}

int TableViewportClass::RotateHovered(int rotation)
{
    return SelectHoveredAlone() ? RotateSelection(rotation) : 0;
}

int TableViewportClass::TurnOverHovered()
{
    return SelectHoveredAlone() ? TurnOverSelection(-1) : 0;
}

int TableViewportClass::ToggleHoverOnHovered()
{
    return SelectHoveredAlone() ? ToggleHoverOnSelection(-1) : 0;
}

void TableViewportClass::ApplyCardTool(int kind)
{
    if (!YouMayChangeTableCards())
        return;
    if (kind == kChangeNote) {
        // The note of the clicked card alone, sent like every other note change.
        const int index = GetHoveredIndex();
        // The note goes to the hovered card by its game id, leaving the selection alone.
        if (index >= 0) {
            const std::string text = gTableHooks.EditNotesText();
            ChangeTableCards(gState->GetGame(),
                             {.seat = YourId(), .code = kChangeNote, .gameIds = {GetCards().At(index).GetGameId()},
                              .actingSeat = true},
                             [&](ItemClass& card) {
                                 // No comparison with the old note is made, so the same text
                                 // counts as a change too.
                                 card.SetNote(text.c_str());
                                 return true;
                             });
        }
        // Its sound plays whether or not a card was clicked.
        PlayEventSoundIfOn(kCardEditSound);
    } else if (kind == kChangeTurnOver) {
        PlayEventSoundIfChanged(kCardFlipSound, TurnOverHovered() > 0);
    } else if (kind == kChangeTurnAllImmunity) {
        PlayEventSoundIfChanged(kCardEditSound, MakeHoveredImmune() > 0);
    } else if (kind == kChangeController) {
        PlayEventSoundIfChanged(kCardPeekSound, TakeControlOfHovered() > 0);
    } else if (IsRotateChange(kind)) {
        // The offset from kChangeRotate0 is the rotation itself: kChangeRotate0 + 2 gives rotation
        // 2.
        PlayEventSoundIfChanged(kCardRotateSound, RotateHovered(kind - kChangeRotate0) > 0);
    } else if (IsAddCounterChange(kind) || IsRemoveCounterChange(kind)) {
        // Counter changes ask for no sound here, unlike the other tools.
        ChangeCounterOnHovered(kind);
    } else if (kind == kChangeClear) {
        // The && keeps ClearSelection from clearing an older selection when no card is hovered.
        PlayEventSoundIfChanged(kCardClearSound, SelectHoveredAlone() && ClearSelection() > 0);
    } else if (kind == kChangeHover && GetEditionTraits().hasHoveringCards) {
        PlayEventSoundIfChanged(kCardRotateSound, ToggleHoverOnHovered() > 0);
    }
    SetNeedsRedraw();
}

void TableViewportClass::DeselectAll()
{
    GetCards().DeselectAll();
    // A rectangle selection in progress ends too, which deselecting the cards alone would not do.
    mIsRectSelecting = false;
    SetNeedsRedraw();
}
