// A zone shown outside the table as a strip of cards: side by side (horizontal) or one under
// another (vertical), laid out inside the rectangle stored in the zone copy. The strip's sizes,
// its drawing through the card drawing, the selection band, the drop marker and the hit test.
#pragma once

class ItemClass;

// The strip's modes: draw, or find the card under a window point.
enum ZoneStripMode { kZoneStripDraw = 0, kZoneStripHitTest = 4 };

// A card's slot in the strip, whole pixels: for a horizontal strip as high as the strip and as
// wide as the card back makes it, for a vertical one as wide as the strip; 50 on the card back's
// axis without a card back.
int GetZoneSlotWidth(const ItemClass& zone);
int GetZoneSlotHeight(const ItemClass& zone);
// The stored spacing of the horizontal or the vertical view (SPACINGZONEBOTTOM, SPACINGZONERIGHT);
// the legacy program keeps one value for both views, ZONELISTZOOMFACTOR.
float& GetZoneSpacingSetting(bool horizontal);
// The spacing setting of the strip's view, 0.1 to 1 (anything else reads 1).
float GetZoneSpacing(const ItemClass& zone);
// The distance between neighbouring cards along the strip; 50 without a loaded card back.
float GetZoneCardStep(const ItemClass& zone);
// The strip's length along its axis (its width or its height).
int GetZoneStripLength(const ItemClass& zone);
// The whole cards that fit in the strip.
int GetZoneFittingCount(const ItemClass& zone);
// The cards drawn from the scroll position: those that reach into the strip, at most the rest.
int GetZoneShownCount(const ItemClass& zone);

// Draws the zone's shown cards, the band and the drop marker (mode 0), or gives the shown
// position (0 the card at the scroll position) of the topmost card under window point (x, y)
// (mode 4; -1 none). The strip's rectangle is relative to the view's parent, whose window
// position is (originX, originY); a card reaching out of the strip is cut at its edges. A zone the viewer may not see
// shows every card as a cleared back, keeping only its selection.
int DrawZoneStrip(ItemClass& zone, int mode, int x, int y, int originX, int originY);
