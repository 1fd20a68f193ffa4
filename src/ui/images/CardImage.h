// CardImageClass: a picture of a card image table at the window's top left, below the menu bar's
// line, as the card preview shows it; the class that knows the previewed card chooses what it
// draws (screens/tableview/CardViewer.h).
#pragma once

#include "ui/widgets/Object.h"

class ImageRecordClass;

class CardImageClass : public ObjectClass
{
public:
    CardImageClass() = default;

    // Sets parent, x and y.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // Sets parent, x, y and the card image table (not owned).
    void Setup(ObjectClass* parent, int x, int y, ImageRecordClass* table);

    ImageRecordClass* GetImageTable() const { return mImageTable; }

    // Draws image slot of the table at screenX, its top edge on the menu bar's line; the parent's
    // size when the card view stretches (always, or only an upright image when landscapeTest).
    // Nothing for a slot whose image is not loaded.
    void DrawPreviewImage(int slot, int screenX, bool landscapeTest, bool landscape);
    // The card back, image slot of the table, at the widget's x; nothing for a slot the table does
    // not have.
    void DrawCardBack(int slot);

private:
    ImageRecordClass* mImageTable = nullptr;
};
