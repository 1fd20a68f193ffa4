// The game table's frame overlays: the players' names on the seat avatars, the card viewer's picture
// of the card under the mouse and the cards carried by the mouse with their drop hint.
#include "table/TableOverlays.h"

#include "core/CardChanges.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/ItemRecord.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/RevealedView.h"
#include "table/TableHooks.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/Button.h"
#include "ui/Color.h"
#include "ui/Draw.h"
#include "ui/Image.h"
#include "ui/ImageRecord.h"
#include "ui/ImageRef.h"
#include "ui/Tab.h"
#include "ui/Viewport.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// The widgets' text font, for the hint and the names.
constexpr int kHintFont = 2;
constexpr int kPaletteNone = 0;
constexpr int kPaletteBlack = 1;
constexpr int kPaletteWhite = 2;
// The plug-in's back visibility that hides card backs in zones: Shift shows a table card's back.
constexpr int kHideBackInZones = 2;

bool IsOver(const ObjectClass* widget)
{
    return widget != nullptr && widget->IsVisible() && widget->GetIsMouseOver();
}

// The game zone of the zone tab or seat zone button under the mouse; -1 none.
int GameZoneUnderMouse()
{
    StateWidgets& widgets = gState->GetWidgets();
    for (const ZoneViewerControls& controls : widgets.tableArea.viewers)
        for (int zone = 0; zone < controls.numGameZoneTabs; ++zone)
            if (IsOver(controls.gameZoneTabs[zone]))
                return zone;
    for (const auto& seat : widgets.seatZoneButtons)
        for (int zone = 0; zone < StateWidgets::kMaxZoneButtons; ++zone)
            if (IsOver(seat[zone]))
                return zone;
    return -1;
}

bool IsMouseOverRevealWindow()
{
    for (const RevealWindowWidgets& reveal : gState->GetWidgets().revealWindows)
        if (reveal.window != nullptr && reveal.window->IsVisible() && reveal.window->GetIsMouseOver())
            return true;
    return false;
}

// The viewer follows the table's card under the mouse, and the local player controls it.
bool FollowsOwnTableCard(int card)
{
    const TableViewportClass* table = GetTableView();
    if (table == nullptr || !table->GetIsMouseOver())
        return false;
    const int index = table->GetHoveredIndex();
    if (index < 0)
        return false;
    const ItemClass& hovered = table->GetCards().At(index);
    return hovered.GetCardIndex() == card && hovered.GetControllerId() == gState->GetGame().GetYourIdOnNetwork();
}

// The picture at the viewer's top left, at its own size or, an upright one, stretched over the
// viewer as the viewer's own picture is. A picture across a frame the other way round (a
// landscape picture of upright cards, or the reverse) is turned a quarter and fitted to the
// viewer's width.
void DrawPictureInViewer(ImageClass& image, const ObjectClass& viewer)
{
    PluginClass* plugin = gState->GetPlugin();
    const ImageClass* back = plugin->GetCardImages().GetImage(plugin->GetCardBackImageSlot());
    const bool landscapeFrame = back != nullptr && back->GetIsLoaded() && back->GetWidth() > back->GetHeight();
    const bool landscape = image.GetWidth() > image.GetHeight();
    const int left = viewer.GetScreenX();
    const int top = viewer.GetScreenY() + viewer.GetHeight();
    if (landscape != landscapeFrame) {
        // Turned, the picture's height runs across the viewer.
        const float fit = std::min(1.0f, static_cast<float>(viewer.GetWidth()) / static_cast<float>(image.GetHeight()));
        const float width = static_cast<float>(image.GetHeight()) * fit;
        const float height = static_cast<float>(image.GetWidth()) * fit;
        image.DrawFlatRotated(static_cast<float>(left), static_cast<float>(top) - height, width, height, 1);
        return;
    }
    int width = image.GetWidth();
    int height = image.GetHeight();
    if (gState->GetDisplaySettings().isCardViewStretch && !landscape) {
        width = viewer.GetWidth();
        height = viewer.GetHeight();
    }
    image.DrawAt(left, top - height, width, height, 0);
}

bool IsOverZoneViewer()
{
    for (const ZoneViewportClass* view : GetAllZoneViews())
        if (IsOver(view))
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
    const int zone = GameZoneUnderMouse();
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

void DrawSeatAvatars()
{
    StateWidgets& widgets = gState->GetWidgets();
    const ObjectClass* panel = widgets.panels.statsArea;
    if (!IsOver(panel))
        return;
    // The avatars are the seat panels' own widgets; over the panel each seated player's name is
    // written on his avatar, in his colour on black (black on white for the colour white, white on
    // black for a black or colourless player, whose name would not show).
    GameClass& game = gState->GetGame();
    const PlayerRecordClass& players = game.GetPlayerList();
    const int seats = std::min(game.GetNumSeats(), StatsAreaWidgets::kNumBoxes - 1);
    for (int seat = 0; seat < seats; ++seat) {
        const ObjectClass* avatar = widgets.stats.seatAvatars[seat];
        const PlayerClass* player = players.GetEntry(players.FindIndexById(game.GetSeatPlayerId(seat)));
        if (avatar == nullptr || !avatar->IsVisible() || player == nullptr || !TakesPart(*player))
            continue;
        const bool white = player->GetColor() == kPaletteWhite;
        ColorClass box;
        box.SetFromPalette(white ? kPaletteWhite : kPaletteBlack);
        const std::string name = player->GetName();
        const int height = GetFontHeight(kHintFont) + 2;
        const int width = std::min(GetTextWidthInFont(kHintFont, name) + 4, avatar->GetWidth());
        const int left = avatar->GetScreenX();
        const int bottom = avatar->GetScreenY() + avatar->GetHeight() - height;
        DrawFilledRectColor(left, bottom, width, height, box);
        // A name longer than the avatar is wide is cut at its edge: the seat's own name label
        // stands right beside it.
        const std::string shown = name.substr(0, static_cast<size_t>(CountCharactersThatFit(kHintFont, width - 4, name)));
        const bool dark = player->GetColor() == kPaletteNone || player->GetColor() == kPaletteBlack;
        const int ink = white ? kPaletteBlack : dark ? kPaletteWhite : player->GetColor();
        DrawTextPalette(shown.c_str(), left + 2, bottom + 3, ink, kHintFont);
    }
}

int CardPreviewFace(int card, int source, bool shiftHeld, bool followsOwnTableCard)
{
    const PluginClass* plugin = gState->GetPlugin();
    const int images = plugin->GetNumCardImages(card);
    int face = source > 0 && source < images ? source : 0;
    if (shiftHeld && source == 0 && plugin->GetBackVisibility() == kHideBackInZones && images > 1)
        face = 1 - face;
    else if (face > 0 && followsOwnTableCard)
        face = 0;
    return face;
}

void ShowTableCardHover()
{
    const ObjectClass* viewer = gState->GetWidgets().panels.cardPreviewPane;
    const ZonePaneState& zones = gState->GetZonePaneState();
    PluginClass* plugin = gState->GetPlugin();
    const int card = zones.previewCardIndex;
    if (!gState->GetIsImagesThisFrame() || viewer == nullptr || !viewer->IsVisible() || !zones.isCardViewerShown ||
        plugin->GetCard(card) == nullptr || gState->GetInputState().isDragInProgress || IsMouseOverRevealWindow())
        return;
    const int source = zones.previewCardSource;
    const int face = CardPreviewFace(card, source, gState->GetIsShiftDown(), FollowsOwnTableCard(card));
    ImageClass* image = plugin->GetCardImages().GetImage(plugin->GetCardImageSlot(face, card));
    if (image == nullptr || !image->GetIsLoaded())
        return;
    DrawPictureInViewer(*image, *viewer);
    const int images = plugin->GetNumCardImages(card);
    if (images >= 2 && (source == 1 || (source == 0 && plugin->GetBackVisibility() == kHideBackInZones)))
        DrawText("Shift to see back", viewer->GetScreenX() + 2, viewer->GetScreenY() + 2, 0.0f, 1.0f, 0.0f, kHintFont);
}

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
