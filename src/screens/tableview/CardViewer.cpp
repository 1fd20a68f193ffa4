// The card viewer: which card it shows, its text, when the floating viewer shows, and the card
// preview.
#include "screens/tableview/CardViewer.h"

#include "core/FontKinds.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "table/CardInfoText.h"
#include "table/RevealedView.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/images/ImageRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kNoViewerCard = -1;
// The table passes this for a card whose face the user may not see.
constexpr int kHiddenCard = -2;
constexpr int kSecondViewerTextWidth = 198;

// The lock: free, or only the second viewer follows; anything else holds both.
constexpr int kViewerFree = 0;
constexpr int kOnlySecondViewerFollows = 1;

// The previews of the deck editor's lists come from this source.
constexpr int kDeckEditorSource = 1;

// The deck editor's card viewer: its card preview panel.
const ObjectClass* DeckEditorViewer()
{
    return GetWidgets().deckEditor.frame.cardPreviewPanel;
}

// The game window's card preview pane; null before it is built.
const ObjectClass* GameViewer()
{
    return GetWidgets().panels.cardPreviewPane;
}

// The font the viewer's lines are wrapped in (ComposeCardInfoText).
constexpr int kCardTextFont = 1;

// The width the text of source's viewer wraps to.
int ViewerTextWidth(int source)
{
    const ObjectClass* deckEditorViewer = DeckEditorViewer();
    const ObjectClass* viewer = source == kDeckEditorSource && deckEditorViewer != nullptr ? deckEditorViewer : GameViewer();
    const int width = viewer != nullptr ? viewer->GetWidth() : 0;
    return std::max(kMinCardTextWidth, width - 2);
}

// list has the mouse over one of its entries (not its header).
bool IsMouseOverListEntry(const SpreadSheetClass* list)
{
    return list != nullptr && list->IsVisible() && list->GetIsMouseOver() &&
           list->GetHoveredCell() >= list->GetNumColumns();
}

bool IsMouseOverDeckEditorList()
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    if (IsMouseOverListEntry(editor.libraryList) || IsMouseOverListEntry(editor.cardPoolList))
        return true;
    for (const DeckListSpreadSheetClass* list : editor.deckLists)
        if (IsMouseOverListEntry(list))
            return true;
    return false;
}

bool IsMouseInside(const ObjectClass* widget)
{
    if (widget == nullptr || !widget->IsVisible())
        return false;
    const InputState& input = gState->GetInputState();
    const int left = widget->GetScreenX();
    const int bottom = widget->GetScreenY();
    return input.mouseX >= left && input.mouseX < left + widget->GetWidth() && input.mouseY >= bottom &&
           input.mouseY < bottom + widget->GetHeight();
}

// A card of the table, a zone viewer, a reveal window or the deck editor's lists under the mouse,
// or the game log.
bool IsMouseOverPreviewSource()
{
    const TableViewportClass* table = GetTableView();
    if (table != nullptr && table->GetIsMouseOver() && table->GetHoveredIndex() >= 0)
        return true;
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (view->GetIsMouseOver() && view->GetHoveredGameId() >= 0)
            return true;
    if (gState->GetCurrentScreen() == kDeckEditorView && IsMouseOverDeckEditorList())
        return true;
    const TextFieldClass* log = GetWidgets().gameLogField;
    return log != nullptr && log->GetIsMouseOver();
}

}  // namespace

void ShowCardInViewer(int card, int source)
{
    if (gState->GetIsTabDown())
        return;
    ZonePaneState& zones = gState->GetZonePaneState();
    zones.previewCardSource = source;
    if (zones.cardViewLock == kOnlySecondViewerFollows) {
        zones.secondViewerCard = card;
        return;
    }
    if (zones.cardViewLock != kViewerFree)
        return;
    if (card != zones.previewCardIndex) {
        zones.previewCardIndex = card;
        // A hidden face has no text to give away.
        if (card != kNoViewerCard && card != kHiddenCard)
            ComposeCardInfoText(card, ViewerTextWidth(source), 0);
        SetNeedsRedraw();
    }
    if (!zones.isSecondCardViewerActive) {
        zones.secondViewerCard = kNoViewerCard;
    } else if (card != zones.secondViewerCard) {
        zones.secondViewerCard = card;
        ComposeCardInfoText(card, kSecondViewerTextWidth, 1);
    }
}

void DrawCardInfoBox(const ObjectClass* viewer, const std::vector<std::string>& lines)
{
    if (lines.empty() || viewer == nullptr || !viewer->IsVisible())
        return;
    const int lineHeight = GetFontHeight(kCardTextFont) + 1;
    const int width = std::max(kMinCardTextWidth, viewer->GetWidth());
    const int height = lineHeight * static_cast<int>(lines.size()) + 4;
    int left = viewer->GetScreenX();
    if (left + width > gState->GetScreenWidth())
        left = std::max(0, gState->GetInputState().mouseX - width);
    const int bottom = viewer->GetScreenY();
    DrawBoxColor(left, bottom, width, height, SkinColor(kSkinList, kSkinDefault, kSkinBody),
                 SkinColor(kSkinList, kSkinDefault, kSkinBorder));
    const ColorClass ink = SkinColor(kSkinList, kSkinDefault, kSkinText);
    // From the bottom of the box upwards, so that the first line stands on top.
    int y = bottom + 3;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line, y += lineHeight)
        DrawTextColor(line->c_str(), left + 2, y, ink, kCardTextFont);
}

void FitCardPreviewImage(int /*y*/)
{
    DrawCardInfoBox(GameViewer(), gState->GetZonePaneState().cardInfoLines[0]);
}

void FitZoomCardPreviewImage(int /*y*/)
{
    // The deck editor's viewer is the second one and holds its text.
    DrawCardInfoBox(DeckEditorViewer(), gState->GetZonePaneState().cardInfoLines[1]);
}

void ShowCardInViewerFunction(int card)
{
    ShowCardInViewer(card, 0);
}

void FitCardPreviewEachFrame()
{
    const ZonePaneState& zones = gState->GetZonePaneState();
    if (zones.previewCardIndex < 0 || zones.cardInfoLines[0].empty())
        return;
    if (!gState->GetIsSideTextEnabled() && gState->GetIsImagesThisFrame())
        return;
    if (zones.previewCardSource == 0 && gState->GetCurrentScreen() == kGameTableView)
        FitCardPreviewImage(0);
    // The deck editor's viewer holds the second viewer's text, unless the mouse is over it.
    if (zones.previewCardSource == kDeckEditorSource && gState->GetCurrentScreen() == kDeckEditorView &&
        !IsMouseInside(DeckEditorViewer()))
        DrawCardInfoBox(DeckEditorViewer(), zones.cardInfoLines[1]);
}

void UpdateCardViewerVisibility()
{
    StateWidgets& widgets = GetWidgets();
    ZonePaneState& zones = gState->GetZonePaneState();
    if (widgets.cardPreview == nullptr || zones.previewCardIndex < 0 ||
        gState->GetPlugin()->GetCard(zones.previewCardIndex) == nullptr)
        return;
    const TableViewportClass* table = GetTableView();
    const bool tabOverTable = gState->GetIsTabDown() && table != nullptr && table->GetIsMouseOver();
    const bool shown = IsMouseOverPreviewSource() && !tabOverTable && !IsMouseInside(widgets.panels.cardPreviewPane);
    if (shown != zones.isCardViewerShown) {
        zones.isCardViewerShown = shown;
        SetNeedsRedraw();
    }
}

void CardPreviewClass::DrawPluginCardBack()
{
    DrawCardBack(GetPluginCardBackImageSlot());
}

void CardPreviewClass::RunPreviewRoutine()
{
    if (gState->GetCurrentScreen() == kGameTableView)
        FitCardPreviewImage(GetY());
    else
        FitZoomCardPreviewImage(GetY());
}

void CardPreviewClass::Draw()
{
    const int screen = gState->GetCurrentScreen();
    if ((screen != kGameTableView && screen != kDeckEditorView) || !IsVisible() || GetParent() == nullptr)
        return;
    const ZonePaneState& zones = gState->GetZonePaneState();
    const int card = zones.previewCardIndex;
    if (zones.isZoomedCardView && card >= 0 && ArePluginCardImagesLoaded(card))
        return;

    if (!gState->GetIsImagesThisFrame()) {
        if (card == -1 || card == -2 || card == -3)
            return;
        const int first = GetPluginCardImageSlot(0, card);
        if (first == -1 || (GetImageTable() != nullptr && GetImageTable()->IsImageLoaded(first)))
            RunPreviewRoutine();
        return;
    }

    if (card == -3) {
        const int spawnedSlot = GetPluginCounterImageSlot(0);
        if (spawnedSlot >= 0) {
            DrawPreviewImage(spawnedSlot, 0, false, false);
            return;
        }
    }
    if (card < 0 || !IsPluginCardIndex(card)) {
        DrawPluginCardBack();
        return;
    }
    int image = zones.previewImageNumber;
    if (GetPluginCardImageSlot(image, card) == -1)
        image = 0;
    const int slot = GetPluginCardImageSlot(image, card);
    if (slot == -1) {
        DrawPluginCardBack();
        RunPreviewRoutine();
        return;
    }
    DrawPreviewImage(slot, 0, true, IsPluginCardImageLandscape(image, card));
    if (screen == kDeckEditorView && GetPluginNumCardImages(card) > 1)
        DrawText("Shift to see back", 2, GetParent()->GetY() + 2, 0.0f, 1.0f, 0.0f, GetFontKind());
}
