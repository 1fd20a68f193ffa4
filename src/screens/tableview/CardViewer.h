// The card viewer of the game window: which card it shows, its text, when the floating viewer
// shows, and the card preview that draws the card's picture.
#pragma once

#include "ui/images/CardImage.h"

#include <string>
#include <vector>

class ObjectClass;

// CardPreviewClass: the card preview at the top left of the game table and the deck editor,
// showing the card the user points at (the state's preview card) from the plug-in's card images.
class CardPreviewClass : public CardImageClass
{
public:
    // The previewed card's image (or the card back, or the spawned-card image) on the game table
    // and in the deck editor, with "Shift to see back" in the deck editor for a card with more
    // images; the card viewer's text box (FitCardPreviewImage) where no image is there.
    void Draw() override;

private:
    // The card viewer's text box of the game table or of the deck editor.
    void RunPreviewRoutine();
    // The plug-in's card back.
    void DrawPluginCardBack();
};

// Shows card (an index into the plug-in's cards) in the card viewer, recording where the request
// came from; the layers below reach it through the core's hooks (ShowCardPreviewFrom).
void ShowCardInViewer(int card, int source);

// The card viewer's text lines in a box of the skin's list colours against viewer: as wide as the
// viewer and at least kMinCardTextWidth, standing on the viewer's lower edge and growing upwards
// with one line per text line, the first on top; moved left of the mouse where it would leave the
// window on the right. Nothing without lines or a shown viewer.
void DrawCardInfoBox(const ObjectClass* viewer, const std::vector<std::string>& lines);
// The card viewer's text box of the game table and of the deck editor (DrawCardInfoBox with the
// viewer's lines), drawn with the side text on, after the card back or in place of a missing
// image; y is not used.
void FitCardPreviewImage(int y);
void FitZoomCardPreviewImage(int y);

// The table's peek: the card in the game window's viewer.
void ShowCardInViewerFunction(int card);
// The frame overlay of the previewed card's text box, drawn while the "Text:" switch is on or card
// images are not drawn in this frame.
void FitCardPreviewEachFrame();
// Shows or hides the card viewers for the current view and mouse position.
void UpdateCardViewerVisibility();
