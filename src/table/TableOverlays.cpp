// The game table's frame overlay of the cards carried by the mouse with their drop hint.
#include "table/TableOverlays.h"

#include "core/CardChanges.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/RevealedView.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/draw/Draw.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The widgets' text font, for the hint and the card names.
constexpr int kHintFont = 2;

bool IsOverZoneViewer()
{
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (view->IsVisible() && view->GetIsMouseOver())
            return true;
    return false;
}

// The plug-in lets cards lie sideways: it has a card function that turns a card a quarter.
bool AllowsSideways()
{
    const PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr && (plugin->GetCardFunctionKindSlot(RotateChange(1)) >= 0 ||
                                 plugin->GetCardFunctionKindSlot(RotateChange(3)) >= 0);
}

// Cards dragged out of the deck editor's lists.
bool IsFromDeckEditor(int source)
{
    return source == -2 || source == -3 || source == -4;
}

// The pixel size of a carried card in the fan.
void CarriedCardSize(const ItemClass& card, bool fromDeckEditor, const TableViewportClass& table, float& width,
                     float& height)
{
    if (fromDeckEditor) {
        width = static_cast<float>(gState->GetZoneCardWidth());
        height = static_cast<float>(gState->GetZoneCardHeight());
        PluginClass* plugin = gState->GetPlugin();
        const ImageClass* image =
            plugin != nullptr ? plugin->GetCardImages().GetImage(plugin->GetCardImageSlot(0, card.GetCardIndex()))
                              : nullptr;
        if (image != nullptr && image->GetIsLoaded() && image->GetWidth() > image->GetHeight())
            std::swap(width, height);
        return;
    }
    // The table spans two units across its height at zoom 1; the width units count in heights.
    const float unit = static_cast<float>(table.GetHeight()) / 2.0f;
    width = ComputeWidthOnTable(card) * unit;
    height = ComputeHeightOnTable(card) * unit;
}

// The carried cards from the last to the first in a fan that starts at the mouse.
void DrawCarriedFan(const TableViewportClass& table)
{
    const ItemRecordClass& carried = gState->GetSelectedItems();
    const InputState& input = gState->GetInputState();
    const bool fromDeckEditor = IsFromDeckEditor(gState->GetDragState().dragKind);
    const PluginClass* plugin = gState->GetPlugin();
    const int nameColour = gState->GetTableSettings().cardLabelColor;
    float x = static_cast<float>(input.mouseX);
    SetIsDrawingCarriedCards(true);
    for (int i = carried.GetNumEntries() - 1; i >= 0; --i) {
        ItemClass copy = carried.At(i);
        copy.SetIsCarried(true);
        copy.SetIsOnTable(false);
        copy.SetIsHovering(false);
        float width = 0.0f;
        float height = 0.0f;
        CarriedCardSize(copy, fromDeckEditor, table, width, height);
        const float bottom = static_cast<float>(input.mouseY) - height / 2.0f;
        const float left = x - width / 2.0f;
        DrawCardAt(copy, left, bottom, 0.0f, width, height, false);
        if (input.isDragInProgress) {
            const bool spawned = plugin == nullptr || !plugin->IsValidIndex(copy.GetCardIndex());
            const char* name = spawned ? "spawned" : plugin->GetCardField(copy.GetCardIndex(), 0);
            DrawTextFPalette(name, left + 1.0f, bottom + height - static_cast<float>(GetFontHeight(kHintFont)) + 4.0f,
                             nameColour, kHintFont, true);
        }
        x += width;
    }
    SetIsDrawingCarriedCards(false);
}

// The drop hint's text for the mouse's place; empty for none.
std::string DropHintText(bool overTable)
{
    const int zone = gTableHooks.GameZoneTabUnderMouse();
    if (zone >= 0) {
        const PluginClass* plugin = gState->GetPlugin();
        const char* name = plugin != nullptr ? plugin->GetGameZoneName(zone) : nullptr;
        return std::string(gState->GetIsShiftDown() ? "Sending to bottom of " : "Sending to top of ") +
               (name != nullptr ? name : "") + "...";
    }
    if (!overTable && !IsOverZoneViewer())
        return {};
    if (gState->GetIsControlDown())
        return "Dropping flipped over...";
    if (gState->GetIsAltDown() && AllowsSideways())
        return "Dropping Sideways...";
    return {};
}

}  // namespace

void DropCardsOnZone()
{
    // Once the cards are let go, the cursor that carried them goes back to the arrow.
    if (gState->GetSelectedItems().GetNumEntries() == 0) {
        gTableHooks.SetCustomCursor(0);
        return;
    }
    const TableViewportClass* table = GetTableView();
    const bool overTable = table != nullptr && table->IsVisible() && table->GetIsMouseOver();
    if (overTable) {
        // A table tool takes the mouse: no cards follow it.
        if (gState->GetTableToolMode() != TableViewportClass::kToolNone)
            return;
        DrawCarriedFan(*table);
    }
    const std::string hint = DropHintText(overTable);
    if (hint.empty())
        return;
    const InputState& input = gState->GetInputState();
    // Starting at the pointer, so that the hint is what lies under it.
    DrawTextAt(hint.c_str(), input.mouseX - 2, input.mouseY - 4, 0.0f, 1.0f, 0.0f, kHintFont, true);
}
