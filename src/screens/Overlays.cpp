// The screens' frame overlays (the back-quote card data, the table tool hint, the tooltips, the
// players' names on the seat avatars, the card viewer's picture) and the phase buttons' orientation.
#include "screens/Overlays.h"

#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "screens/tableview/TableCallbacks.h"
#include "table/CardInfoText.h"
#include "table/TableView.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <string>

namespace {

// A hovered widget's help text shows once it has rested this long.
constexpr int64_t kToolTipDelayMs = 2500;
constexpr int kToolTipWidth = 400;
constexpr int kToolTipHeight = 800;
constexpr int kCardDataWidth = 200;
// The widgets' text font, for the hints and the names.
constexpr int kWidgetFont = 2;
// Palette colours of a player, for his name on his avatar.
constexpr int kAvatarPaletteNone = 0;
constexpr int kAvatarPaletteBlack = 1;
constexpr int kAvatarPaletteWhite = 2;
// The plug-in's back visibility that hides card backs in zones: Shift shows a table card's back.
constexpr int kHideBackInZones = 2;

bool IsMouseInsideWindow(StateClass& state)
{
    const InputState& input = state.GetInputState();
    return input.mouseX > 0 && input.mouseY > 0 && input.mouseX < state.GetScreenWidth() &&
           input.mouseY < state.GetScreenHeight();
}

bool IsOver(const ObjectClass* widget)
{
    return widget != nullptr && widget->IsVisible() && widget->GetIsMouseOver();
}

bool IsMouseOverRevealWindow()
{
    for (const RevealWindowWidgets& reveal : GetWidgets().revealWindows)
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

}  // namespace

void DrawCardDataAtMouse()
{
    const InputState& input = gState->GetInputState();
    if (!input.isBackQuoteView)
        return;
    std::string text;
    for (const std::string& line : CardFieldLines(input.backQuoteCard))
        text += (text.empty() ? "" : "\n") + line;
    if (!text.empty())
        DrawTooltip(text.c_str(), input.mouseX, input.mouseY, kCardDataWidth, kToolTipHeight);
}

static const char* TableModeHintText()
{
    switch (gState->GetTableToolMode()) {
    case TableViewportClass::kToolZoom:
        return "Zooming";
    case TableViewportClass::kToolScale:
        // The legacy program has no card scale tool.
        return GetEditionTraits().hasScaleTool ? "Scaling" : "";
    case TableViewportClass::kToolPan:
        return "Panning";
    case TableViewportClass::kToolTilt:
        return "Tilting Table";
    case TableViewportClass::kToolMarking:
        return "Marking Table";
    default:
        break;
    }
    // An armed card function names itself by its label in the plug-in.
    const int kind = gState->GetDragState().armedCardFunctionKind;
    if ((kind < 1 || kind > 26) && kind != 37 && kind != 38)
        return "";
    const PluginClass* plugin = gState->GetPlugin();
    const int slot = plugin != nullptr ? plugin->GetCardFunctionKindSlot(kind) : -1;
    const char* label = slot >= 0 ? plugin->GetCardFunctionLabel(slot) : nullptr;
    return label != nullptr ? label : "";
}

void ShowTableModeHint()
{
    if (!IsMouseInsideWindow(*gState))
        return;
    const char* text = TableModeHintText();
    if (text[0] == '\0')
        return;
    const InputState& input = gState->GetInputState();
    DrawTextAt(text, input.mouseX + 12, input.mouseY - 4, 1.0f, 1.0f, 1.0f, kWidgetFont, true);
}

void ShowFocusedFieldTooltip()
{
    if (!IsMouseInsideWindow(*gState))
        return;
    const char* text = gState->GetTableHoverText();
    if (text[0] == '\0' || gState->GetIsCardHovering())
        return;
    const InputState& input = gState->GetInputState();
    DrawTooltip(text, input.mouseX, input.mouseY, kToolTipWidth, kToolTipHeight);
}

void ShowDelayedTooltip()
{
    if (!gState->GetIsToolTipsVisible() || !IsMouseInsideWindow(*gState))
        return;
    const char* text = gState->GetToolTipText();
    const int changeTime = gState->GetToolTipTime();
    if (text[0] == '\0' || changeTime == 0)
        return;
    // The change time holds the clock's ticks cut to 32 bits; compare in the same width.
    const int now = static_cast<int>(GetLoopClock().GetTicks());
    if (static_cast<int64_t>(now) - changeTime <= kToolTipDelayMs)
        return;
    const InputState& input = gState->GetInputState();
    DrawTooltip(text, input.mouseX, input.mouseY, kToolTipWidth, kToolTipHeight);
}

void DrawSeatAvatars()
{
    StateWidgets& widgets = GetWidgets();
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
        const bool white = player->GetColor() == kAvatarPaletteWhite;
        ColorClass box;
        box.SetFromPalette(white ? kAvatarPaletteWhite : kAvatarPaletteBlack);
        const std::string name = player->GetName();
        const int height = GetFontHeight(kWidgetFont) + 2;
        const int width = std::min(GetTextWidthInFont(kWidgetFont, name) + 4, avatar->GetWidth());
        const int left = avatar->GetScreenX();
        const int bottom = avatar->GetScreenY() + avatar->GetHeight() - height;
        DrawFilledRectColor(left, bottom, width, height, box);
        // A name longer than the avatar is wide is cut at its edge: the seat's own name label
        // stands right beside it.
        const std::string shown = name.substr(0, static_cast<size_t>(CountCharactersThatFit(kWidgetFont, width - 4, name)));
        const bool dark = player->GetColor() == kAvatarPaletteNone || player->GetColor() == kAvatarPaletteBlack;
        const int ink = white ? kAvatarPaletteBlack : dark ? kAvatarPaletteWhite : player->GetColor();
        DrawTextPalette(shown.c_str(), left + 2, bottom + 3, ink, kWidgetFont);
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
    const ObjectClass* viewer = GetWidgets().panels.cardPreviewPane;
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
        DrawText("Shift to see back", viewer->GetScreenX() + 2, viewer->GetScreenY() + 2, 0.0f, 1.0f, 0.0f, kWidgetFont);
}

void ChoosePhaseOrientation()
{
    FitPhaseButtons();
}
