// ZoneViewportClass: the card actions on the selected cards of the view's copy (rotation, face
// down, counters, notes, clearing), on the card under the pointer, the armed card function and
// the counter keys. Changes are written back into the game model; they write no log line.
#include "table/ZoneView.h"

#include "core/CardChanges.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <cstdio>

// Applies one action to each selected card in the view's copy of a zone and counts the cards it
// affected. The methods that work on the selection end in CommitChange, which writes the copy back
// and refreshes the other viewer only when that count is above zero. The context card methods
// first settle which cards are selected and then hand over to the selection methods. The counts
// are returned, and the armed card function passes some of them on to the event sounds.
void ZoneViewportClass::CommitChange(int changed, bool deselect, bool redraw)
{
    if (changed > 0) {
        WriteBackZone();
        RefreshOtherViewer();
        if (deselect)
            DeselectAll();
    }
    // The redraw does not depend on the count, so a caller can ask for one even when no card
    // changed.
    if (redraw)
        SetNeedsRedraw();
}

// Cards already at the wanted rotation are not counted. If that is true of the whole selection,
// nothing is written back and the cards stay selected.
int ZoneViewportClass::SetRotationOnSelection(int rotation)
{
    int changed = 0;
    for (int i = 0; i < mZone.GetNumEntries(); ++i)
        if (mZone.GetChildIsSelected(i) && mZone.GetChildRotation(i) != rotation) {
            mZone.SetChildRotation(i, rotation);
            ++changed;
        }
    CommitChange(changed, true, true);
    return changed;
}

int ZoneViewportClass::ClearSelectedCards()
{
    int changed = 0;
    for (int i = 0; i < mZone.GetNumEntries(); ++i)
        if (mZone.GetChildIsSelected(i)) {
            mZone.ClearChildCard(i);
            ++changed;
        }
    CommitChange(changed, true, true);
    return changed;
}

// Mode 0 writes the text of the notes field to each selected card; any other mode empties their
// notes.
int ZoneViewportClass::SetNoteOnSelection(int mode)
{
    const std::string field = gTableHooks.EditNotesText();
    int changed = 0;
    for (int i = 0; i < mZone.GetNumEntries(); ++i) {
        if (!mZone.GetChildIsSelected(i))
            continue;
        const std::string note = mZone.GetChildNote(i);
        const std::string wanted = mode == 0 ? field : std::string();
        // With an empty field each selected card counts, even if its note was already empty.
        // Otherwise only a real difference counts: in mode 0 with field "A", a card noted "A" adds
        // nothing and one noted "B" adds one.
        const bool counts = field.empty() || (mode == 0 ? note != field : !note.empty());
        mZone.SetChildNote(i, wanted.c_str());
        if (counts)
            ++changed;
    }
    CommitChange(changed, true, true);
    return changed;
}

int ZoneViewportClass::SetTurnedOverOnSelection(int value)
{
    int changed = 0;
    for (int i = 0; i < mZone.GetNumEntries(); ++i) {
        if (!mZone.GetChildIsSelected(i))
            continue;
        const bool turned = mZone.GetChildIsTurnedOver(i);
        // -1 flips each card from its own state, so a mixed selection stays mixed. Other values
        // set one state for all, and cards already in it are skipped.
        const bool wanted = value == -1 ? !turned : value != 0;
        if (value == -1 || wanted != turned) {
            mZone.SetChildIsTurnedOver(i, wanted);
            ++changed;
        }
    }
    // No redraw is requested here, so the callers TurnOverContextCard and
    // ApplyCardFunctionToHovered request it themselves.
    CommitChange(changed, false, false);
    return changed;
}

int ZoneViewportClass::StepCounterOnSelection(int code)
{
    const bool add = IsAddCounterChange(code);
    const int colour = CounterColourOfChange(code);
    int changed = 0;
    if (add || IsRemoveCounterChange(code)) {
        for (int i = 0; i < mZone.GetNumEntries(); ++i) {
            if (!mZone.GetChildIsSelected(i))
                continue;
            const int value = mZone.GetChildCounter(i, colour);
            // Removing stops at zero: counters of 2 and 0 become 1 and 0, and only one card is
            // counted.
            if (!add && value <= 0)
                continue;
            mZone.SetChildCounter(i, colour, add ? value + 1 : value - 1);
            ++changed;
        }
    }
    CommitChange(changed, false, true);
    return changed;
}

int ZoneViewportClass::SetCounterOnSelection(int value, int colour)
{
    const int context = ContextIndex();
    // A context card outside the selection replaces it. Without a context card the selection is
    // used as it is.
    if (context >= 0 && !mZone.GetChildIsSelected(context)) {
        mZone.DeselectAll();
        mZone.SetChildIsSelected(context, true);
    }
    int changed = 0;
    for (int i = 0; i < mZone.GetNumEntries(); ++i)
        if (mZone.GetChildIsSelected(i)) {
            mZone.SetChildCounter(i, colour, value);
            ++changed;
        }
    CommitChange(changed, true, true);
    return changed;
}

int ZoneViewportClass::RotateContextCard()
{
    const int i = ContextIndex();
    if (GetOwnerId() < 0 || !ShowsZone() || i < 0)
        return 0;
    // The next rotation is worked out from the context card alone and then given to the whole
    // selection, so cards with different rotations end up the same.
    const int rotation = GetNextAllowedRotation(mZone.GetChildRotation(i));
    if (!mZone.GetChildIsSelected(i)) {
        mZone.DeselectAll();
        mZone.SetChildIsSelected(i, true);
    }
    return SetRotationOnSelection(rotation);
}

int ZoneViewportClass::TurnOverContextCard()
{
    const int i = ContextIndex();
    if (!ShowsZone() || i < 0)
        return 0;
    const bool wanted = !mZone.GetChildIsTurnedOver(i);
    int flippedAlone = 0;
    if (!mZone.GetChildIsSelected(i)) {
        // The card is flipped here and left unselected, so SetTurnedOverOnSelection below finds
        // nothing to do and returns 0.
        mZone.DeselectAll();
        mZone.SetChildIsTurnedOver(i, wanted);
        flippedAlone = 1;
        const int card = mZone.GetChildCardIndex(i);
        if (gState->GetPlugin()->GetNumCardImages(card) > 1 && (GetIsZoneVisibleToYou() || mViewKind == kViewReveal))
            ShowCardPreviewFrom(card, wanted ? 1 : 0);
        UpdateHoverText(mZone.GetChildGameId(i));
    }
    const int changed = SetTurnedOverOnSelection(wanted ? 1 : 0);
    // A count of 0 means CommitChange wrote nothing, so the card flipped alone has to be written
    // back here.
    if (changed == 0) {
        WriteBackZone();
        RefreshOtherViewer();
    }
    SetNeedsRedraw();
    return changed + flippedAlone;
}

int ZoneViewportClass::StepCounterOnContextCard(int code)
{
    const int i = ContextIndex();
    if (!ShowsZone() || i < 0)
        return 0;
    // The context card joins the selection instead of replacing it, so the other selected cards
    // are stepped too.
    mZone.SetChildIsSelected(i, true);
    return StepCounterOnSelection(code);
}

void ZoneViewportClass::ApplyCardFunctionToHovered()
{
    const int code = gState->GetDragState().armedCardFunctionKind;
    const int i = HoveredIndex();
    if (code <= kChangeNone || i < 0)
        return;
    if (GetTableLegacyOverrides().printsActionTraces)
        std::printf("ApplyCardFunctionToHovered %d on %d\n", code, mHoveredGameId);
    mZone.SetChildIsSelected(i, true);
    // Set before the branches because the counter branch goes through StepCounterOnContextCard,
    // which works on the context card.
    mContextGameId = mHoveredGameId;
    if (code == kChangeNote) {
        PlayEventSoundIfChanged(kCardEditSound, SetNoteOnSelection(0));
    } else if (code == kChangeTurnOver) {
        PlayEventSoundIfChanged(kCardFlipSound, SetTurnedOverOnSelection(-1));
    } else if (IsRotateChange(code)) {
        // The rotation is the code's distance from kChangeRotate0, so the rotation codes must stay
        // consecutive: the code right after it gives rotation 1.
        PlayEventSoundIfChanged(kCardRotateSound, SetRotationOnSelection(code - kChangeRotate0));
    } else if (IsAddCounterChange(code) || IsRemoveCounterChange(code)) {
        StepCounterOnContextCard(code);
    } else if (code == kChangeClear) {
        PlayEventSoundIfChanged(kCardClearSound, ClearSelectedCards());
    }
    SetNeedsRedraw();
}

void ZoneViewportClass::RunCounterKey(const SDL_KeyboardEvent& event)
{
    RunCounterKeyFunctions(event.keysym.sym);
}
