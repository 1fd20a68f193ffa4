// The deck editor's card preview, the "View tiled" switches of its lists and the library's double
// click.
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/tableview/TiledCards.h"
#include "screens/tableview/CardViewer.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

namespace {

// The previewed card's picture; a left press on the preview starts the tiled zoom drag, which the
// next left release ends (screens/input/MouseDispatch.cpp).
class DeckEditorPreviewClass : public CardPreviewClass
{
public:
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override
    {
        const ObjectClass* panel = GetParent();
        if (event.type != SDL_MOUSEBUTTONDOWN || event.button != SDL_BUTTON_LEFT || panel == nullptr ||
            !panel->IsVisible() || !panel->IsPointOver(x, y))
            return;
        DragState& drag = gState->GetDragState();
        drag.isTiledZoomDrag = true;
        drag.tiledZoomStart = drag.tiledZoom;
        drag.tiledZoomStartY = y;
    }
};

// Flips the tiled view; true when it is now on.
bool FlipTiledView()
{
    gState->SetIsTiledView(!gState->GetIsTiledView());
    return gState->GetIsTiledView();
}

}  // namespace

void BuildCardPreviewPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    auto* preview = new DeckEditorPreviewClass();
    preview->Setup(panel, 0, 0, &gState->GetPlugin()->GetCardImages());
    preview->SetWidth(panel->GetWidth());
    preview->SetHeight(panel->GetHeight());
    panel->AddChild(preview);
    GetWidgets().deckEditor.preview.preview = preview;
    // The deck editor's viewer is the second card viewer: it follows the previewed card.
    gState->GetZonePaneState().isSecondCardViewerActive = true;
}

void TileDeckListFunction()
{
    if (FlipTiledView()) {
        TileCurrentDeckZone();
        if (DeckListSpreadSheetClass* list = CurrentDeckList())
            list->RequestShownImages();
    }
    SetNeedsRedraw();
}

void TileLibraryFunction()
{
    if (FlipTiledView())
        TileLibrary();
    SetNeedsRedraw();
}

void TileCardPoolFunction()
{
    if (FlipTiledView()) {
        TileCardPool();
        if (DeckListSpreadSheetClass* pool = GetWidgets().deckEditor.cardPoolList)
            pool->RequestShownImages();
    }
    SetNeedsRedraw();
}

void ShowTiledCards(const int* cards, int n)
{
    SetTiledCards(cards, n);
    gState->SetIsTiledView(true);
    SetNeedsRedraw();
}

void LibraryDoubleClickFunction()
{
    const LibrarySpreadSheetClass* library = GetWidgets().deckEditor.libraryList;
    if (gState->GetCurrentScreen() != kDeckEditorView || library == nullptr)
        return;
    const int card = library->GetSelectedCard();
    if (card >= 0)
        AddCardToCurrentDeckZone(card);
}
