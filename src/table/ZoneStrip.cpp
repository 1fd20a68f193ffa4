// Zone strips: the layout of a zone's cards in a strip, their drawing and the hit test.
#include "table/ZoneStrip.h"

#include "core/NumberText.h"
#include "core/State.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "table/CardDrawing.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// Mesa's software renderer slows down sharply (page faults on fresh memory) when one flush of the
// commands holds a long run of textured draws; handing them over every few cards keeps a strip of
// 200 overlapping cards several times faster.
constexpr int kCardsPerFlush = 8;

// The card back image when its slot is valid (loaded or not), and when it is loaded.
const ImageClass* BackImage()
{
    PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetCardImages().GetImage(plugin->GetCardBackImageSlot()) : nullptr;
}

const ImageClass* LoadedBack()
{
    const ImageClass* back = BackImage();
    return back != nullptr && back->GetIsLoaded() ? back : nullptr;
}

float Aspect(const ImageClass& back)
{
    return back.GetHeight() > 0 ? static_cast<float>(back.GetWidth()) / static_cast<float>(back.GetHeight()) : 1.0f;
}

// The plug-in and its loaded card back, looked up once for a strip: every card's size is its
// image against that card back.
class ImageRatios
{
public:
    ImageRatios() : mPlugin(LoadedPlugin()), mBack(LoadedBack())
    {
        mActive = mPlugin != nullptr && mBack != nullptr && mPlugin->GetSizeImagesByCardBack();
    }

    // Whether cards are sized by their images at all: the plug-in sizes images by its loaded card
    // back.
    bool Active() const { return mActive; }

    // Image face of card against the card back, along the width and the height; 1 each unless
    // Active(), the card is valid and its image loaded (and 1 along a side the card back lacks).
    void Of(int face, int card, float& width, float& height) const
    {
        width = height = 1.0f;
        if (!mActive || !mPlugin->IsValidIndex(card))
            return;
        const ImageClass* image = mPlugin->GetCardImages().GetImage(mPlugin->GetCardImageSlot(face, card));
        if (image == nullptr || !image->GetIsLoaded())
            return;
        const float baseWidth = static_cast<float>(mBack->GetWidth());
        const float baseHeight = static_cast<float>(mBack->GetHeight());
        width = baseWidth > 0.0f ? static_cast<float>(image->GetWidth()) / baseWidth : 1.0f;
        height = baseHeight > 0.0f ? static_cast<float>(image->GetHeight()) / baseHeight : 1.0f;
    }

private:
    PluginClass* mPlugin;
    const ImageClass* mBack;
    bool mActive = false;
};

// Card c's size in its slot, whole pixels: by the ratios of image face when it shows that image,
// else as a plain back; a sideways card lies across its slot.
void CardSizeInSlot(const ItemClass& c, const ImageRatios& ratios, bool showsImage, int face, int slotWidth,
                    int slotHeight, int& width, int& height)
{
    float widthRatio = 1.0f;
    float heightRatio = 1.0f;
    if (showsImage)
        ratios.Of(face, c.GetCardIndex(), widthRatio, heightRatio);
    const int w = static_cast<int>(widthRatio * static_cast<float>(slotWidth));
    const int h = static_cast<int>(heightRatio * static_cast<float>(slotHeight));
    width = c.GetIsSideways() ? h : w;
    height = c.GetIsSideways() ? w : h;
}

// Draws card c; one that reaches out of the strip is cut at the strip's edges (originX and
// originY: the strip's parent in the window). Only such cards are scissored, since a scissored
// draw costs the software renderer far more.
void DrawStripCard(ItemClass& c, const ItemClass& zone, int originX, int originY)
{
    const bool inside = c.GetZoneX() >= zone.GetZoneX() && c.GetZoneY() >= zone.GetZoneY() &&
                        c.GetZoneX() + c.GetPixelWidth() <= zone.GetZoneX() + zone.GetPixelWidth() &&
                        c.GetZoneY() + c.GetPixelHeight() <= zone.GetZoneY() + zone.GetPixelHeight();
    if (inside) {
        DrawCardPulse(c, TableViewportClass::kModeDraw, -1, -1, false);
        return;
    }
    FlushDrawBatch();
    glEnable(GL_SCISSOR_TEST);
    glScissor(originX + zone.GetZoneX(), originY + zone.GetZoneY(), zone.GetPixelWidth(), zone.GetPixelHeight());
    DrawCardPulse(c, TableViewportClass::kModeDraw, -1, -1, false);
    FlushDrawBatch();
    glDisable(GL_SCISSOR_TEST);
}

void DrawBand(const ItemClass& zone)
{
    if (!zone.GetIsSelectBand() && !zone.GetIsDeselectBand())
        return;
    int left = 0, bottom = 0, right = 0, top = 0;
    zone.GetBand(left, bottom, right, top);
    const float red = zone.GetIsSelectBand() ? 1.0f : 0.5f;
    const float green = zone.GetIsSelectBand() ? 1.0f : 0.0f;
    DrawRectOutline(zone.GetZoneX() + left, zone.GetZoneY() + bottom, right - left, top - bottom, red, green, 0.0f);
}

void DrawDropMarker(const ItemClass& zone, float step)
{
    const int d = zone.GetDropMarker();
    if (d < 0)
        return;
    const int count = zone.GetNumEntries();
    const int thickness = static_cast<int>(step / 4.0f);
    const float x0 = static_cast<float>(zone.GetZoneX());
    const float y0 = static_cast<float>(zone.GetZoneY());
    if (zone.GetInSecondView()) {
        int x = static_cast<int>(x0 + step * static_cast<float>(d));
        if (d == count && d > 0)
            x = static_cast<int>(x0 + step * static_cast<float>(d - 1) + static_cast<float>(GetZoneSlotWidth(zone)));
        DrawVerticalIBeam(x, zone.GetZoneY(), thickness, zone.GetPixelHeight());
        return;
    }
    const float top = y0 + static_cast<float>(zone.GetPixelHeight());
    int y = static_cast<int>(top - step * static_cast<float>(d));
    if (d == 0)
        y = static_cast<int>(top - 2.0f);
    else if (d == count)
        y = static_cast<int>(top - step * static_cast<float>(d - 1) - static_cast<float>(GetZoneSlotHeight(zone)));
    DrawHorizontalIBeam(zone.GetZoneX(), y, zone.GetPixelWidth(), thickness);
}

// GetZoneShownCount of a zone whose step is known.
int ShownCount(const ItemClass& zone, float step)
{
    const int count = zone.GetNumEntries();
    if (count == 0)
        return 0;
    if (step <= 0.0001f)
        return count;
    int reach = static_cast<int>(std::ceil(static_cast<float>(GetZoneStripLength(zone)) / step));
    if (reach == 0)
        reach = count;
    const int rest = count - zone.GetScrollPosition();
    return reach < rest ? reach : rest;
}

// What drawing a strip and testing a point on it both work out first.
struct StripLayout
{
    int count;
    int scroll;
    bool horizontal;
    bool visible;
    float step;
    int slotWidth;
    int slotHeight;
    int shown;
    float stripX;
    float stripTop;
};

// The zone's strip laid out; false when its scroll position lies outside its cards.
bool LayOutStrip(const ItemClass& zone, StripLayout& strip)
{
    strip.count = zone.GetNumEntries();
    strip.scroll = zone.GetScrollPosition();
    if (strip.scroll < 0 || strip.scroll > strip.count)
        return false;
    strip.horizontal = zone.GetInSecondView();
    strip.visible = zone.GetIsVisibleToYou();
    strip.step = GetZoneCardStep(zone);
    strip.slotWidth = GetZoneSlotWidth(zone);
    strip.slotHeight = GetZoneSlotHeight(zone);
    strip.shown = ShownCount(zone, strip.step);
    strip.stripX = static_cast<float>(zone.GetZoneX());
    strip.stripTop = static_cast<float>(zone.GetZoneY() + zone.GetPixelHeight());
    return true;
}

// The shown position of the topmost card under window point (x, y); -1 none. A horizontal strip
// lays each card no further left than the one above it, so no card that begins right of x can
// hold the point: the walk down starts at the last card that begins at or left of it, found by
// arithmetic, and mostly ends there.
int HitTestZoneStrip(const ItemClass& zone, int x, int y, int originX, int originY)
{
    StripLayout strip;
    if (!LayOutStrip(zone, strip))
        return -1;
    auto left = [&](int j) { return static_cast<int>(strip.stripX + strip.step * static_cast<float>(j)) + originX; };
    const ImageRatios ratios;
    const bool plainSizes = !ratios.Active();
    int top = strip.shown - 1;
    if (strip.horizontal && strip.step > 0.0f && strip.shown > 0) {
        const float guess = std::floor((static_cast<float>(x - originX) - strip.stripX) / strip.step);
        top = guess < 0.0f                                   ? -1
              : guess >= static_cast<float>(strip.shown - 1) ? strip.shown - 1
                                                             : static_cast<int>(guess);
        while (top + 1 < strip.shown && left(top + 1) <= x)
            ++top;
        while (top >= 0 && left(top) > x)
            --top;
    }
    // Without images sized by the card back a card is its slot, lying along or across it: no card
    // that begins further left than the longer side can reach x, and the walk ends there.
    const int reach = std::max(strip.slotWidth, strip.slotHeight);
    for (int j = top; j >= 0; --j) {
        if (strip.horizontal && strip.step > 0.0f && plainSizes && left(j) + reach < x)
            break;
        const int i = strip.scroll + j;
        if (i < 0 || i >= strip.count)
            continue;
        const ItemClass& c = zone.ChildAt(i);
        if (c.GetIsControllerHidden())
            continue;
        int width = 0;
        int height = 0;
        CardSizeInSlot(c, ratios, !plainSizes && strip.visible && !c.GetIsTurnedOver(), 0, strip.slotWidth,
                       strip.slotHeight, width, height);
        const int cardX = strip.horizontal ? left(j) : zone.GetZoneX() + originX;
        const int cardY = strip.horizontal ? zone.GetZoneY() + originY
                                           : static_cast<int>(strip.stripTop - strip.step * static_cast<float>(j) -
                                                              static_cast<float>(strip.slotHeight)) +
                                                 originY;
        if (IsPointInRect(x, y, cardX, cardY, width, height))
            return j;
    }
    return -1;
}

}  // namespace

int GetZoneSlotWidth(const ItemClass& zone)
{
    if (!zone.GetInSecondView())
        return zone.GetPixelWidth();
    const ImageClass* back = BackImage();
    return back != nullptr ? static_cast<int>(Aspect(*back) * static_cast<float>(zone.GetPixelHeight())) : 50;
}

int GetZoneSlotHeight(const ItemClass& zone)
{
    if (zone.GetInSecondView())
        return zone.GetPixelHeight();
    const ImageClass* back = BackImage();
    return back != nullptr ? static_cast<int>(static_cast<float>(zone.GetPixelWidth()) / Aspect(*back)) : 50;
}

float& GetZoneSpacingSetting(bool horizontal)
{
    if (GetTableLegacyOverrides().oneZoneZoom)
        return gState->GetDisplaySettings().zoneListZoomFactor;
    TableSettings& settings = gState->GetTableSettings();
    return horizontal ? settings.zoneSpacingBottom : settings.zoneSpacingRight;
}

float GetZoneSpacing(const ItemClass& zone)
{
    const float spacing = GetZoneSpacingSetting(zone.GetInSecondView());
    return spacing >= 0.1f && spacing <= 1.0f ? spacing : 1.0f;
}

float GetZoneCardStep(const ItemClass& zone)
{
    if (GetTableLegacyOverrides().zoneStepFromSlot) {
        const int slot = zone.GetInSecondView() ? GetZoneSlotWidth(zone) : GetZoneSlotHeight(zone);
        return static_cast<float>(slot) * GetZoneSpacing(zone);
    }
    const ImageClass* back = LoadedBack();
    if (back == nullptr)
        return 50.0f;
    const float aspect = Aspect(*back);
    if (zone.GetInSecondView())
        return aspect * static_cast<float>(zone.GetPixelHeight()) * GetZoneSpacing(zone);
    return static_cast<float>(zone.GetPixelWidth()) / aspect * GetZoneSpacing(zone);
}

int GetZoneStripLength(const ItemClass& zone)
{
    return zone.GetInSecondView() ? zone.GetPixelWidth() : zone.GetPixelHeight();
}

int GetZoneFittingCount(const ItemClass& zone)
{
    const float step = GetZoneCardStep(zone);
    return step > 0.0f ? static_cast<int>(static_cast<float>(GetZoneStripLength(zone)) / step) : 0;
}

int GetZoneShownCount(const ItemClass& zone)
{
    return zone.GetNumEntries() == 0 ? 0 : ShownCount(zone, GetZoneCardStep(zone));
}

int DrawZoneStrip(ItemClass& zone, int mode, int x, int y, int originX, int originY)
{
    if (mode == kZoneStripHitTest)
        return HitTestZoneStrip(zone, x, y, originX, originY);
    StripLayout strip;
    if (!LayOutStrip(zone, strip))
        return -1;
    // The cards are laid from the first up, each over the one before.
    for (int j = 0; j < strip.shown; ++j) {
        const int i = strip.scroll + j;
        if (i < 0 || i >= strip.count)
            continue;
        ItemClass c = zone.ChildAt(i);
        if (!strip.visible) {
            // Nothing of a hidden card shows but whether it is selected.
            const bool selected = c.GetIsSelected();
            c.ClearCard();
            c.SetIsSelected(selected);
        }
        c.SetIsOnTable(false);
        c.SetIsVisibleToYou(strip.visible);
        int face = 0;
        const bool showsImage = GetImageToShow(c, face) >= 0 && (face == 1 || (strip.visible && !c.GetIsTurnedOver()));
        int width = 0;
        int height = 0;
        // Looked up for each card: drawing one may load an image.
        CardSizeInSlot(c, ImageRatios(), showsImage, face, strip.slotWidth, strip.slotHeight, width, height);
        c.SetPixelWidth(width);
        c.SetPixelHeight(height);
        if (strip.horizontal) {
            c.SetZoneX(static_cast<int>(strip.stripX + strip.step * static_cast<float>(j)));
            c.SetZoneY(zone.GetZoneY());
        } else {
            const int h = c.GetIsSideways() ? strip.slotWidth : strip.slotHeight;
            c.SetZoneX(zone.GetZoneX());
            c.SetZoneY(static_cast<int>(strip.stripTop - strip.step * static_cast<float>(j) - static_cast<float>(h)));
        }
        DrawStripCard(c, zone, originX, originY);
        if ((j + 1) % kCardsPerFlush == 0) {
            FlushDrawBatch();
            glFlush();
        }
    }
    DrawBand(zone);
    DrawDropMarker(zone, strip.step);
    return -1;
}
