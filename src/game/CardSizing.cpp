// What a card shows and its size on the table.
#include "game/CardSizing.h"

#include "core/CardChanges.h"
#include "core/State.h"
#include "game/GameLegacyOverrides.h"
#include "game/GameShortcuts.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/images/Image.h"

namespace {

TableCardUnits gTableCardUnits;
bool gIsDrawingCarried = false;

// The card back image, and the one shown for cards whose own image is not loaded.
ImageClass* CurrentBack()
{
    return LoadedPlugin() != nullptr ? GetPluginLoadedImage(LoadedPlugin()->GetCardBackImageSlot()) : nullptr;
}

ImageClass* ReferenceBack()
{
    return LoadedPlugin() != nullptr ? GetPluginLoadedImage(LoadedPlugin()->GetCounterImageSlot(0)) : nullptr;
}

// The state's scale factor, kept within 0.2 to 3, times the plug-in's table item scale.
float ScaleFactor()
{
    float scale = gState->GetScaleFactor();
    if (!(scale >= 0.2f))
        scale = 0.2f;
    if (scale > 3.0f)
        scale = 3.0f;
    const PluginClass* plugin = LoadedPlugin();
    return scale * (plugin != nullptr ? plugin->GetGlobalTableItemScale() : 1.0f);
}

struct SizeOnTable
{
    float width;
    float height;
};

// The size on the table along both axes: the stored size scaled, or the table's card units scaled
// by the card's image against the plug-in's reference back. The image is looked up once for both.
SizeOnTable ComputeOwnSizeOnTable(const ItemClass& card)
{
    const float s = ScaleFactor();
    ImageClass* reference = ReferenceBack();
    const int rotation = GetShownRotation(card);
    if (card.GetKind() != ItemClass::kKindCard || reference == nullptr || rotation < 0 || rotation > 3)
        return {card.GetWidthOnTable() * s, card.GetHeightOnTable() * s};
    ImageClass* back = CurrentBack();
    int face = 0;
    const int shown = GetImageToShow(card, face);
    // Null: the card units as they are (the current back, or an image not loaded).
    const ImageClass* image = shown == -2   ? nullptr
                              : shown == -3 ? reference
                                            : GetPluginLoadedImage(LoadedPlugin()->GetCardImageSlot(face, shown));
    auto along = [&](bool widthAxis) {
        // Upright along the width axis, or sideways along the height axis, measures image widths.
        const bool measuresWidth = (rotation == 0 || rotation == 2) == widthAxis;
        const float units = measuresWidth ? gTableCardUnits.width : gTableCardUnits.height;
        if (image == nullptr)
            return units * s;
        float ratio = 1.0f;
        if (back != nullptr) {
            const float own = static_cast<float>(measuresWidth ? image->GetWidth() : image->GetHeight());
            const float base = static_cast<float>(measuresWidth ? back->GetWidth() : back->GetHeight());
            ratio = base > 0.0f ? own / base : 1.0f;
        }
        return ratio * units * s;
    };
    return {along(true), along(false)};
}

// The size on the table along one axis; widthAxis picks the width rules.
float ComputeSizeOnTable(const ItemClass& card, bool widthAxis)
{
    if (const auto size = GetCardSizingLegacyOverrides().sizeOnTable)
        return size(card, widthAxis);
    const SizeOnTable size = ComputeOwnSizeOnTable(card);
    return widthAxis ? size.width : size.height;
}

}  // namespace

void SetTableCardUnits(const TableCardUnits& units)
{
    gTableCardUnits = units;
}

const TableCardUnits& GetTableCardUnits()
{
    return gTableCardUnits;
}

void SetIsDrawingCarriedCards(bool on)
{
    gIsDrawingCarried = on;
}

bool GetIsDrawingCarriedCards()
{
    return gIsDrawingCarried;
}

bool IsCarriedPreview(const ItemClass& card)
{
    return card.GetIsCarried() && gIsDrawingCarried;
}

bool IsWideFaceOnNarrowBack(const ItemClass& card)
{
    int face = 0;
    const int shown = GetImageToShow(card, face);
    ImageClass* back = CurrentBack();
    if (shown < 0 || back == nullptr || back->GetWidth() > back->GetHeight())
        return false;
    const ImageClass* image = GetPluginLoadedImage(LoadedPlugin()->GetCardImageSlot(face, shown));
    return image != nullptr && image->GetWidth() > image->GetHeight();
}

int GetNextAllowedRotation(int rotation)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr || rotation < 0 || rotation > 3)
        return rotation;
    for (int step = 1; step <= 3; ++step) {
        const int next = (rotation + step) % 4;
        if (plugin->GetCardFunctionKindSlot(RotateChange(next)) >= 0)
            return next;
    }
    return rotation;
}

int GetImageToShow(const ItemClass& card, int& face)
{
    face = 0;
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return -3;
    const int index = card.GetCardIndex();
    const bool ctrlPreview = IsCarriedPreview(card) && gState->GetIsControlDown();
    const bool backSide = card.GetIsTurnedOver() || ctrlPreview || !card.GetIsVisibleToYou();
    if (const auto imageToShow = GetCardSizingLegacyOverrides().imageToShow)
        return imageToShow(card, backSide, ctrlPreview, face);
    const bool valid = IsPluginCardIndex(index);
    const int images = valid ? plugin->GetNumCardImages(index) : 0;
    int result = -2;
    bool showsSecond = false;
    if (backSide) {
        if (images > 1) {
            if (plugin->GetBackVisibility() == 2) {
                const bool hidden = (!card.GetIsOnTable() && !card.GetIsVisibleToYou()) ||
                                    (card.GetIsCarried() && !card.GetIsVisibleToYou());
                if (!hidden) {
                    face = 1;
                    result = index;
                    showsSecond = true;
                }
            } else if (GetPluginLoadedImage(plugin->GetCardImageSlot(1, index)) != nullptr) {
                face = 1;
                result = index;
                showsSecond = true;
            }
        }
    } else {
        if (!valid)
            return -3;
        result = GetPluginLoadedImage(plugin->GetCardImageSlot(0, index)) != nullptr ? index : -3;
        showsSecond = result >= 0 && images > 1 && GetPluginLoadedImage(plugin->GetCardImageSlot(1, index)) != nullptr;
    }
    if (showsSecond && gState->GetIsShiftDown()) {
        const int rule = plugin->GetMultipleCardBacksNamesVisibleTo();
        const bool yours = card.GetControllerId() == YourId();
        if ((rule == 1 && yours) || (rule == 2 && !yours))
            face = 1 - face;
    }
    return result;
}

int GetShownRotation(const ItemClass& card)
{
    // Where the carried copy itself is turned, it is drawn as it is.
    if (GetGameLegacyOverrides().turnCarriedPreview != nullptr)
        return card.GetRotation();
    if (IsCarriedPreview(card) && gState->GetIsAltDown())
        return GetNextAllowedRotation(card.GetRotation());
    return card.GetRotation();
}

float ComputeWidthOnTable(const ItemClass& card)
{
    return ComputeSizeOnTable(card, true);
}

float ComputeHeightOnTable(const ItemClass& card)
{
    return ComputeSizeOnTable(card, false);
}

void PrepareCardForTable(ItemClass& card)
{
    if (GetCardSizingLegacyOverrides().sizeOnTable != nullptr) {
        card.SetWidthOnTable(ComputeWidthOnTable(card));
        card.SetHeightOnTable(ComputeHeightOnTable(card));
    } else {
        // Neither axis reads the other's stored size: both come from one look at the card.
        const SizeOnTable size = ComputeOwnSizeOnTable(card);
        card.SetWidthOnTable(size.width);
        card.SetHeightOnTable(size.height);
    }
    card.SetElevation(0.005f);
}
