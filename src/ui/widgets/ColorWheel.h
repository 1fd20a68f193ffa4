// ColorWheelClass: the colour picker of the skin editor. A rectangle of hue, brightness and grey
// gradients from which the mouse picks a colour, a preview swatch, and links to the fields that
// show the picked colour as numbers.
#pragma once

#include "ui/widgets/Object.h"

// The picked colour is kept as three integers 0 to 255 and as three floats 0 to 1 (three
// decimals). The gradients are computed, not read back from the frame, so a pick gives the colour
// drawn under the pointer whatever the frame buffer holds.
//
// Layout inside the rectangle (w x h, y upward), with e = h / 2 - 10: rows 0 to e - 1 run from
// black up to the hues, rows e to 2e - 1 from the hues up to white, the next 20 rows are a grey
// strip from black at the left to white at the right; any rows above are black. The hues go red,
// yellow, green, cyan, blue, magenta and back to red across the width.
class ColorWheelClass : public ObjectClass
{
public:
    static constexpr int kSwatchSize = 116;
    static constexpr int kSwatchGap = 5;

    // Resize mode 2, not selected, font kind 1, floats (0, 1, 1), integers -1.
    ColorWheelClass();
    ~ColorWheelClass() override;

    // The gradients, the marker and, right of the rectangle, the swatch of the picked colour.
    void Draw() override;
    // Redraws when the pointer enters or leaves the picker.
    void OnMouseMotion(int x, int y) override;
    // While a press on the picker is held, the marker follows the pointer (kept inside the
    // rectangle), picks and calls the pick function.
    void OnMouseDrag(int x, int y) override;
    // A press on the picker places the marker, picks and calls the pick function; any other
    // button event ends a drag.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Places the picker with the marker in its middle.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;

    // Links the field that shows channel (0 red, 1 green, 2 blue) as a number 0 to 1, or as an
    // integer 0 to 255; another channel does nothing.
    void SetFloatField(ObjectClass* field, int channel);
    void SetIntegerField(ObjectClass* field, int channel);
    // Links the field that shows the colour as six hexadecimal digits.
    void SetHexField(ObjectClass* field) { mHexField = field; }
    // Called after every pick made with the mouse.
    void SetPickFunction(ObjectCallback function) { mPickFunction = function; }

    // The floats from the integers (integer / 255 cut to three decimals), then every linked
    // field rewritten.
    void RecomputeFromIntegers();
    // Sets the three integers and recomputes.
    void SetIntegers(int red, int green, int blue);
    // The integers as a colour, each held within 0 to 255.
    ColorClass GetIntegerColor() const;
    // The integers become the gradient's colour at the marker, and the fields follow.
    void PickAt();

    // The gradient's colour, as bytes, of pixel (px, py) of a width x height picker (px, py from
    // its lower-left corner, inside it).
    static void GradientColorAt(int px, int py, int width, int height, int rgb[3]);

    int GetMarkerX() const { return mMarkerX; }
    int GetMarkerY() const { return mMarkerY; }
    bool GetIsDragging() const { return mIsDragging; }

    float colorFloats[3] = {0.0f, 1.0f, 1.0f};
    int colorIntegers[3] = {-1, -1, -1};

private:
    // On the picker, in window coordinates, with no list open and the picker not pushed out of
    // its parent.
    bool IsHit(int x, int y) const;
    // Moves the marker to the window point (x, y), kept inside the rectangle; true when it moved.
    bool MoveMarkerTo(int x, int y);
    void DrawGradients(int x, int y, int width, int height) const;
    void DrawMarker(int x, int y) const;

    ObjectClass* mFloatFields[3] = {};
    ObjectClass* mIntegerFields[3] = {};
    ObjectClass* mHexField = nullptr;
    ObjectCallback mPickFunction = nullptr;
    int mMarkerX = 0;
    int mMarkerY = 0;
    bool mIsDragging = false;
};
