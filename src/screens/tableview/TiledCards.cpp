// The deck editor's tiled card view: its cards, their tiling, drawing and hit test.
#include "screens/tableview/TiledCards.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/StateWidgets.h"
#include "table/TableView.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <vector>

namespace {

// The first row lies this far below the area's top edge, under the "Viewing tiled cards" box.
constexpr int kTopGap = 12;
// Entries of the tiled list that are no card index. TileDeckListCards starts each row from
// kNoCard, so a row that supplies no card is tiled under it; TileName writes "unknown" for kNoCard
// and "spawned" for kSpawned.
constexpr int kNoCard = -1;
constexpr int kSpawned = -2;

// The tiled cards the frame drew: the zoom hint shows only over drawn cards.
int gTiledCountThisFrame = 0;

bool IsDeckEditorShown()
{
    return gState->GetCurrentScreen() == kDeckEditorView;
}

void RequestImage(PluginClass& plugin, int card)
{
    // The index is tested first because the list can hold kNoCard or kSpawned; a card whose images
    // are loaded is not requested again.
    if (plugin.IsValidIndex(card) && !plugin.AreCardImagesLoaded(card))
        plugin.RequestCardImage(card);
}

// The name written on a tile whose picture is not loaded.
const char* TileName(const PluginClass& plugin, int card)
{
    if (card == kSpawned)
        return "spawned";
    if (card == kNoCard || !plugin.IsValidIndex(card))
        return "unknown";
    return plugin.GetCardNameOrSpawned(card);
}

// The picture at the tile, a quarter turn when it is wider than high.
void DrawTilePicture(ImageClass& image, float x, float y, float width, float height)
{
    // A 400 by 300 picture gets rotation 1, a 300 by 400 or square one 0. The tile's own width and
    // height are passed on either way, so turning a picture does not disturb the tiling.
    const int rotation = image.GetWidth() > image.GetHeight() ? 1 : 0;
    image.DrawFlatRotated(x, y, width, height, rotation);
}

// The picture of a card made on the table, or else the card back; null when neither is loaded.
ImageClass* FallbackPicture(PluginClass& plugin)
{
    ImageRecordClass& images = plugin.GetCardImages();
    int slot = plugin.GetCounterImageSlot(0);
    if (!images.IsImageLoaded(slot))
        slot = plugin.GetCardBackImageSlot();
    // The slot is tested again because it may now be the card back's. On null DrawTile leaves the
    // picture out and the name alone marks the tile.
    return images.IsImageLoaded(slot) ? images.GetImage(slot) : nullptr;
}

void DrawTile(PluginClass& plugin, int card, float x, float y, float width, float height)
{
    ImageRecordClass& images = plugin.GetCardImages();
    // An index the plug-in rejects gets slot -1, so the card's own picture is drawn only if
    // IsImageLoaded accepts the slot; otherwise control falls through to the fallback and the
    // name.
    const int slot = plugin.IsValidIndex(card) ? plugin.GetCardFirstImageSlot(card) : -1;
    if (images.IsImageLoaded(slot)) {
        plugin.TouchCardImage(card);
        DrawTilePicture(*images.GetImage(slot), x, y, width, height);
        return;
    }
    if (ImageClass* fallback = FallbackPicture(plugin))
        DrawTilePicture(*fallback, x, y, width, height);
    // Reached only without the card's own picture. The name goes on after the fallback so that it
    // stays readable over it, near the tile's upper edge since y grows upward.
    DrawText(TileName(plugin, card), static_cast<int>(x), static_cast<int>(y + height) - 9, 1.0f, 0.0f, 0.0f, 1);
}

}  // namespace

TiledCardLayout MakeTiledCardLayout(int left, int top, int areaWidth, int cardWidth, int cardHeight, float scale)
{
    TiledCardLayout layout;
    layout.left = left;
    layout.top = top;
    layout.width = static_cast<float>(cardWidth) * scale;
    layout.height = static_cast<float>(cardHeight) * scale;
    // Tiles wider than the area would make an empty row: one tile a row then.
    const int perRow = layout.width > 0.0f ? static_cast<int>(static_cast<float>(areaWidth) / layout.width) : 0;
    layout.perRow = perRow > 0 ? perRow : 1;
    return layout;
}

void GetTiledCardCorner(const TiledCardLayout& layout, int k, float& x, float& y)
{
    // perRow must be at least 1, which MakeTiledCardLayout ensures, or this divides by zero. With
    // left 100, top 700, tiles 50 by 70 and 4 a row, tile 5 is in column 1 of row 1, and its
    // corner is x = 150, y = 700 - 140 - 12 = 548.
    const int column = k % layout.perRow;
    const int row = k / layout.perRow;
    x = static_cast<float>(layout.left) + layout.width * static_cast<float>(column);
    y = static_cast<float>(layout.top) - layout.height * static_cast<float>(row + 1) - kTopGap;
}

int FindTiledCardAt(const TiledCardLayout& layout, int count, int x, int y)
{
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    // Corners come from the function that drawing uses, so a hit matches what is on screen.
    // Neighbouring tiles share an edge, and the lower k wins there: with 50 wide tiles from x =
    // 100, x = 150 belongs to tile 0, not tile 1.
    for (int k = 0; k < count; ++k) {
        float left = 0.0f;
        float bottom = 0.0f;
        GetTiledCardCorner(layout, k, left, bottom);
        if (px >= left && px <= left + layout.width && py >= bottom && py <= bottom + layout.height)
            return k;
    }
    return -1;
}

bool GetTiledCardLayout(TiledCardLayout& layout)
{
    const ObjectClass* viewer = GetWidgets().tiledCardView;
    const TableViewportClass* table = GetWidgets().tableView;
    if (viewer == nullptr || table == nullptr)
        return false;
    // The top edge is the viewer's lower edge plus its height, as y grows upward. The layout is
    // worked out anew on each call, so a changed zoom or viewer size shows in the next drawing and
    // the next hit test alike.
    layout = MakeTiledCardLayout(viewer->GetScreenX(), viewer->GetScreenY() + viewer->GetHeight(), viewer->GetWidth(),
                                 table->GetCardWidth(), table->GetCardHeight(), gState->GetDragState().tiledZoom);
    return true;
}

// ---- Filling the view ----

void TileDeckListCards(DeckListSpreadSheetClass& list)
{
    std::vector<int>& tiled = gState->GetTiledCards();
    tiled.clear();
    const int shown = list.GetNumShownRows();
    for (int i = 0; i < shown; ++i) {
        int count = 0;
        int card = kNoCard;
        list.GetRowCountAndCard(list.GetShownRow(i), count, card);
        // Counts of 3, 0 and 2 for cards 7, 8 and 9 give 7 7 7 9 9. A negative count is raised to
        // 0 first, since the cast to size_t would turn it into a huge number.
        tiled.insert(tiled.end(), static_cast<size_t>(std::max(count, 0)), card);
    }
}

void TileCurrentDeckZone()
{
    // With the view off the tiled list keeps its old contents; TileDeckListCards does not test
    // this itself.
    if (!gState->GetIsTiledView())
        return;
    const int zone = gState->GetSelectedSuperZone();
    // The selected zone serves as an array index below, so a value outside the deck zones ends
    // here and leaves the tiled cards as they were.
    if (zone < 0 || zone >= DeckEditorWidgets::kMaxDeckZones)
        return;
    if (DeckListSpreadSheetClass* list = GetWidgets().deckEditor.deckLists[zone])
        TileDeckListCards(*list);
}

void TileCardPool()
{
    if (!gState->GetIsTiledView())
        return;
    if (DeckListSpreadSheetClass* pool = GetWidgets().deckEditor.cardPoolList)
        TileDeckListCards(*pool);
}

void TileLibrary()
{
    LibrarySpreadSheetClass* library = GetWidgets().deckEditor.libraryList;
    PluginClass* plugin = gState->GetPlugin();
    if (!gState->GetIsTiledView() || library == nullptr || plugin == nullptr)
        return;
    std::vector<int>& tiled = gState->GetTiledCards();
    tiled.clear();
    const int shown = library->GetNumShownRows();
    for (int i = 0; i < shown; ++i) {
        const int card = library->GetShownCard(i);
        RequestImage(*plugin, card);
        tiled.push_back(card);
    }
}

void SetTiledCards(const int* cards, int n)
{
    std::vector<int>& tiled = gState->GetTiledCards();
    // A negative n empties the list. The cards must not point into the tiled list itself, because
    // assign may not read from the vector it is replacing. Unlike the list fillers above, this one
    // works whether or not the view is on.
    tiled.assign(cards, cards + std::max(n, 0));
    if (PluginClass* plugin = gState->GetPlugin())
        for (int card : tiled)
            RequestImage(*plugin, card);
}

// ---- Drawing and pointing ----

int DrawTiledCards()
{
    const std::vector<int>& tiled = gState->GetTiledCards();
    PluginClass* plugin = gState->GetPlugin();
    TiledCardLayout layout;
    if (tiled.empty() || plugin == nullptr || !GetTiledCardLayout(layout))
        return 0;
    // The layout is in screen pixels, so the viewport has to cover the whole screen before the
    // tiles are drawn.
    SetDrawViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
    const int count = static_cast<int>(tiled.size());
    for (int k = 0; k < count; ++k) {
        float x = 0.0f;
        float y = 0.0f;
        GetTiledCardCorner(layout, k, x, y);
        DrawTile(*plugin, tiled[static_cast<size_t>(k)], x, y, layout.width, layout.height);
    }
    // The box is 12 high and ends at the area's top, filling the strip that kTopGap keeps free
    // above the first row; the two values have to change together.
    DrawBox(layout.left + 3, layout.top - 12, 280, 12, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.3f);
    DrawText("Viewing tiled cards. Press space bar to stop viewing them.", layout.left + 7, layout.top - 9, 0.0f, 0.0f,
             1.0f, 1);
    return count;
}

void FitTiledCardZoom()
{
    const ObjectClass* viewer = GetWidgets().tiledCardView;
    const TableViewportClass* table = GetWidgets().tableView;
    if (viewer == nullptr || table == nullptr || table->GetCardWidth() <= 0)
        return;
    // A viewer 502 wide with cards 200 wide gives 500 / 2000 = 0.25, so tiles are 50 wide and 502
    // / 50 rounds down to ten a row. The 2 spare pixels keep float rounding from dropping the
    // tenth tile to the next row.
    gState->GetDragState().tiledZoom =
        static_cast<float>(viewer->GetWidth() - 2) / static_cast<float>(table->GetCardWidth() * 10);
}

int TiledCardIndexAtMouse()
{
    const ObjectClass* viewer = GetWidgets().tiledCardView;
    TiledCardLayout layout;
    // The viewer must be under the mouse first, so tiles of a long list that run past its edges
    // cannot be hit there.
    if (viewer == nullptr || !viewer->GetIsMouseOver() || !GetTiledCardLayout(layout))
        return -1;
    const InputState& input = gState->GetInputState();
    return FindTiledCardAt(layout, static_cast<int>(gState->GetTiledCards().size()), input.mouseX, input.mouseY);
}

void LeaveTiledView()
{
    gState->SetIsTiledView(false);
}

void EndTiledZoomDrag()
{
    // Only the drag's own state is reset; tiledZoom keeps the scale that was reached.
    DragState& drag = gState->GetDragState();
    drag.isTiledZoomDrag = false;
    drag.tiledZoomStartY = -1;
}

void DrawTiledCardsOverlay()
{
    // Assigned on every call, 0 included, so ZoomTiledCardsAtMouse never sees an old count as long
    // as this overlay runs before it in the frame.
    gTiledCountThisFrame = IsDeckEditorShown() && gState->GetIsTiledView() ? DrawTiledCards() : 0;
}

bool IsTiledZoomHover()
{
    const StateWidgets& widgets = GetWidgets();
    const ObjectClass* preview = widgets.deckEditor.frame.cardPreviewPanel;
    // A main window that does not exist counts as closed.
    const bool isMainMenuOpen = widgets.mainWindow != nullptr && widgets.mainWindow->GetIsOpen();
    return IsDeckEditorShown() && gState->GetIsTiledView() && preview != nullptr && preview->GetIsMouseOver() &&
           !isMainMenuOpen;
}

void ZoomTiledCardsAtMouse()
{
    if (!IsTiledZoomHover() || gTiledCountThisFrame <= 0)
        return;
    ObjectClass* preview = GetWidgets().deckEditor.frame.cardPreviewPanel;
    const InputState& input = gState->GetInputState();
    preview->OnMouseMotion(input.mouseX, input.mouseY);
    // Asked again although IsTiledZoomHover has just tested it, because the motion passed to the
    // preview may have changed the answer.
    if (preview->GetIsMouseOver()) {
        SetDrawViewport(0, 0, gState->GetScreenWidth(), gState->GetScreenHeight());
        DrawText("Zooming Tiled Cards", input.mouseX, input.mouseY, 0.0f, 0.0f, 1.0f, 1);
    }
}
