// LabelClass: a static line of text in colour 4 of the object's own colours (or the skin's
// GENERAL text colour unless own colours are on).
#pragma once

#include "ui/widgets/Object.h"

class LabelClass : public ObjectClass
{
public:
    // Type 10 (no skin element), top-anchored, font kind 1, enabled.
    LabelClass();

    // The text at the label's x and y.
    void Draw() override;
    // Places the label (its size is left alone).
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // Places the label at (x, y) with text; the width becomes the text's pixel width and the
    // height the line height of font kind 0 (12).
    void Setup(ObjectClass* parent, int x, int y, const char* text);
    // 0 for an empty text, else the text's width in font kind 0.
    int GetTextPixelWidth() const override;

    // Colour 4 from components 0 to 1, or from the named palette (ColorClass::SetFromPalette).
    void SetColor(float red, float green, float blue);
    void SetColorFromPalette(int index);
};
