// The turn and phase widgets: the turn label and markers, the phase label, buttons and image,
// refreshed from the game; the phase buttons' callback.
#include "screens/gamewindow/TurnAndPhaseLabels.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "table/TurnAndPhase.h"
#include "ui/widgets/Button.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"

#include <string>

namespace {

// The phase buttons the stats area holds at most.
constexpr int kMaxPhaseButtons = 20;
// Between the phase picture's top and the control it hangs under.
constexpr int kPhaseImageGap = 2;

}  // namespace

// Works from the hover flags, so it is only meaningful while the mouse is on a button. The
// button's index is the phase number, and phases past kMaxPhaseButtons cannot be reached this way.
void PhaseButtonFunction()
{
    // SetPhase checks who may change the phase.
    for (int i = 0; i < gState->GetPlugin()->GetNumPhases() && i < kMaxPhaseButtons; ++i) {
        const ButtonClass* button = GetWidgets().phaseButtons[i];
        if (button != nullptr && button->GetIsMouseOver())
            SetPhase(i);
    }
}

// The two parts have separate guards: the turn needs a loaded plug-in, the phase a plug-in with
// phases, so one may refresh while the other does nothing.
void RefreshTurnAndPhaseLabels()
{
    RefreshTurnLabel();
    RefreshPhaseLabel();
}

void RefreshTurnLabel()
{
    if (!gState->GetIsPluginLoaded())
        return;
    StateWidgets& widgets = GetWidgets();
    const GameClass& game = gState->GetGame();
    std::string text = "Turn:" + std::to_string(game.GetTurn());
    const PlayerClass* player = PlayerOfTurn(game.GetTurn());
    // When nobody has the turn, the text stays at "Turn:3" alone and the markers keep their last
    // state. The markers also wait for the label to exist.
    if (player != nullptr && widgets.turnLabel != nullptr) {
        text += std::string(", ") + player->GetName() + "'s turn";
        // All markers go off before one goes on, so at most one seat shows it after the turn
        // passes.
        for (ObjectClass* marker : widgets.turnMarkers)
            if (marker != nullptr)
                marker->SetIsVisible(false);
        const int seat = game.GetSeatOfPlayer(player->GetId());
        // The player of the turn may have no seat in this game; then no marker is shown. The check
        // also guards the array index.
        if (seat >= 0 && seat < game.GetNumSeats() && widgets.turnMarkers[seat] != nullptr)
            widgets.turnMarkers[seat]->SetIsVisible(true);
    }
    if (widgets.turnLabel != nullptr)
        widgets.turnLabel->SetText(text);
    SetNeedsRedraw();
}

void RefreshPhaseLabel()
{
    if (gState->GetPlugin()->GetNumPhases() <= 0)
        return;
    StateWidgets& widgets = GetWidgets();
    const int current = gState->GetGame().GetPhase();
    // Goes through all the buttons rather than just the current one, so the previous phase loses
    // its selection. The label changes only if the current phase is among those visited.
    for (int i = 0; i < gState->GetPlugin()->GetNumPhases() && i < kMaxPhaseButtons; ++i) {
        if (widgets.phaseButtons[i] != nullptr)
            widgets.phaseButtons[i]->SetIsSelected(i == current);
        if (i == current && widgets.phaseLabel != nullptr) {
            widgets.phaseLabel->SetText("Phase:" + PhaseName(i));
            SetNeedsRedraw();
        }
    }
    // Called whatever the loop found; an index that is no phase is turned away there.
    ShowPhaseImage(*gState, current);
}

void ShowPhaseImage(StateClass& state, int phase)
{
    const PluginClass& plugin = *state.GetPlugin();
    ImageGenericRecordClass& images = *state.GetGeneralImages();
    const StateWidgets& widgets = GetWidgets();
    ImageRefClass* widget = widgets.phaseImage;
    // Returns before touching the widget, so a picture already shown stays for an invalid phase.
    if (widget == nullptr || !plugin.IsValidPhaseIndex(phase))
        return;
    const int slot = plugin.GetPhaseImageSlot(phase);
    // The slot is fetched only once it is known to be loaded; null then stands for no picture.
    const ImageClass* image = images.IsImageLoaded(slot) ? images.GetImage(slot) : nullptr;
    if (!state.GetDisplaySettings().isPhaseImages || image == nullptr) {
        // The slot is cleared as well as hidden, so an old picture cannot reappear if the widget
        // is made visible elsewhere.
        widget->SetImageSlot(-1);
        widget->SetIsVisible(false);
        return;
    }
    widget->SetImageSlot(slot);
    widget->SetIsVisible(true);
    // The picture's own width counts here: 120 wide in a panel of 300 gives x = 180.
    if (const ObjectClass* panel = widgets.phaseImageWidthPanel)
        widget->SetX(panel->GetWidth() - image->GetWidth());
    // y is the lower edge and grows upward: under a panel at 200, a picture 100 high goes to 200 -
    // 2 - 100 = 98.
    if (const ObjectClass* panel = widgets.phaseImageBasePanel)
        widget->SetY(panel->GetY() - kPhaseImageGap - image->GetHeight());
}

void DeselectPhaseButton(int phase)
{
    // The range is tested before the array is read, so any number may be passed.
    if (phase >= 0 && phase < kMaxPhaseButtons && GetWidgets().phaseButtons[phase] != nullptr)
        GetWidgets().phaseButtons[phase]->SetIsSelected(false);
}
