// The deck editor's tiled card view; it has no viewer yet, so it draws no card.
#include "deck/TiledCards.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "ui/Draw.h"
#include "ui/DrawBatch.h"
#include "ui/Viewport.h"

namespace {

// The tiled cards the frame drew: the zoom hint shows only over drawn cards.
int gTiledCountThisFrame = 0;

bool IsDeckEditorShown()
{
    return gState->GetCurrentScreen() == kDeckEditorView;
}

}  // namespace

// Least form: arrives with the deck editor.
int DrawTiledCards()
{
    return 0;
}

void FitTiledCardZoom() {}  // Least form: arrives with the deck editor.

// Least form: arrives with the tiled view's cards.
int TiledCardIndexAtMouse()
{
    return -1;
}

void LeaveTiledView()
{
    gState->SetIsTiledView(false);
}

void DrawTiledCardsOverlay()
{
    gTiledCountThisFrame = IsDeckEditorShown() && gState->GetIsTiledView() ? DrawTiledCards() : 0;
}

void ZoomTiledCardsAtMouse()
{
    const StateWidgets& widgets = gState->GetWidgets();
    ObjectClass* tiledView = widgets.tiledCardView;
    const bool isMainMenuOpen = widgets.mainWindow != nullptr && widgets.mainWindow->GetIsOpen();
    if (!IsDeckEditorShown() || tiledView == nullptr || !tiledView->GetIsMouseOver() || isMainMenuOpen ||
        gTiledCountThisFrame <= 0)
        return;
    const InputState& input = gState->GetInputState();
    tiledView->OnMouseMotion(input.mouseX, input.mouseY);
    if (tiledView->GetIsMouseOver()) {
        SetDrawViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
        DrawText("Zooming Tiled Cards", input.mouseX, input.mouseY, 0.0f, 0.0f, 1.0f, 1);
    }
}
