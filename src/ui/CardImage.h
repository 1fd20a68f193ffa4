// CardImageClass: the card preview at the top left of the window, showing the card the user
// points at (the state's preview card) from the plug-in's card image table.
#pragma once

#include "ui/Object.h"

class ImageRecordClass;

class CardImageClass : public ObjectClass
{
public:
    CardImageClass() = default;

    // The previewed card's image (or the card back, or the spawned-card image) on the game table
    // and in the deck editor; its text box where no image is there.
    void Draw() override;
    // Sets parent, x and y.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // Sets parent, x, y and the card image table (not owned).
    void Setup(ObjectClass* parent, int x, int y, ImageRecordClass* table);

    ImageRecordClass* GetImageTable() const { return mImageTable; }

    // The plug-in's card back at the widget's x, its top edge 14 pixels below the window's top;
    // nothing when the plug-in has none or it is not loaded.
    void DrawCardBack();

private:
    // Draws image slot of the table at the window's left edge below the top line; the parent's
    // size when stretching applies (always, or only to an upright image when landscapeTest).
    void DrawPreviewImage(int slot, int screenX, bool landscapeTest, bool landscape);
    // The screen's text box routine for the preview.
    void RunPreviewRoutine();

    ImageRecordClass* mImageTable = nullptr;
};
