// Drawing one card item on the table.
#include "table/CardDrawing.h"

#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "table/TableLegacyOverrides.h"
#include "table/TableView.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The image at slot of the plug-in's card images, loaded or not.
ImageClass* AnyImage(int slot)
{
    // A null result is a normal answer: DrawCardAt then fills the card's rectangle with its plain
    // colour.
    PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr && slot >= 0 ? plugin->GetCardImages().GetImage(slot) : nullptr;
}

// Whether the name may be written on a card the viewer sees by the placeholder or its second
// image (MULTIPLECARDBACKSNAMESVISIBLETO).
bool MayShowName(const ItemClass& card)
{
    // Rule 0 lets everyone read the name, 1 only the card's controller, 2 everyone but the
    // controller; another value hides it from all. Without a plug-in rule 0 applies.
    const int rule = LoadedPlugin() != nullptr ? LoadedPlugin()->GetMultipleCardBacksNamesVisibleTo() : 0;
    const bool yours = card.GetControllerId() == YourId();
    return rule == 0 || (rule == 1 && yours) || (rule == 2 && !yours);
}

bool IsControllerListed(int id)
{
    return gState->GetGame().GetPlayerList().FindIndexById(id) >= 0;
}

// Decides which way round things are drawn. Seats 0 and 2 are even, 1 and 3 odd; a player without
// a seat counts as even, and so does everybody when all sit on one side.
bool IsSideEven(int playerId)
{
    if (GetIsSittingOnSameSide())
        return true;
    const int seat = gState->GetGame().GetSeatOfPlayer(playerId);
    return seat < 0 || seat % 2 == 0;
}

float TableZoom()
{
    const TableViewportClass* view = GetTableView();
    return view != nullptr ? view->GetZoomFactor() : 1.0f;
}


// A table card stands on the tilted table while cards stand (DRAWCARDSSTANDING); the legacy
// program has no standing cards.
bool IsStandingOnTable(const ItemClass& card, const TableViewportClass* view)
{
    return card.GetIsOnTable() && GetEditionTraits().hasStandingCards && gState->GetIsDrawCardsStanding() &&
           view != nullptr && view->GetIsTilted();
}

// The filled quad of a card standing in the plane through the middle of its rectangle.
void DrawStandingQuad(float left, float bottom, float depth, float width, float height, float red, float green,
                      float blue)
{
    // The card's height is laid along the depth axis: with bottom 10 and height 4 the quad stands
    // at y = 12 and reaches from depth to depth + 4.
    const float plane = bottom + height / 2.0f;
    DrawFilledQuad3D(left, plane, depth, left + width, plane, depth, left + width, plane, depth + height, left, plane,
                     depth + height, red, green, blue);
}

// More than a query: it may change the card's controller before it answers. Cards controlled by
// nobody (-1), by the shared owner or by the local player are exempt from that change.
bool IsHiddenControllerCard(ItemClass& card)
{
    const int controller = card.GetControllerId();
    if (controller != -1 && controller != kSharedOwner && controller != YourId() && !IsControllerListed(controller)) {
        // A controller who left gives the card back to its owner.
        card.SetControllerId(card.GetOwnerId());
    }
    return card.GetIsControllerHidden();
}

// Writes field 0 of the card's plug-in row in one of three layouts: zone strip, standing, or flat
// on the table. A card index outside the plug-in's table writes nothing.
void DrawCardName(const ItemClass& card, float left, float bottom, float depth, float width, float height, int viewed,
                  bool opposite, bool standing)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr || !IsPluginCardIndex(card.GetCardIndex()))
        return;
    const char* name = plugin->GetCardField(card.GetCardIndex(), 0);
    const int colour = gState->GetTableSettings().cardLabelColor;
    const int font = card.GetCardTextFont();
    if (!card.GetIsOnTable()) {
        // A zone card's name is window text with a shadow along its top (the legacy program's stands
        // lower), for a viewer who sees the card.
        if (!card.GetIsVisibleToYou())
            return;
        const float fx = GetEditionTraits().cardNameLabelX;
        const float fy = GetEditionTraits().cardNameLabelY;
        // A negative edition fraction selects the fixed place instead: one unit in from the left,
        // and the font height less 4 below the top. With height 100 and a font 16 high, y is
        // bottom + 88.
        const float x = fx >= 0.0f ? left + fx * width : left + 1.0f;
        const float y =
            fy >= 0.0f ? bottom + fy * height : bottom + height - static_cast<float>(GetFontHeight(font)) + 4.0f;
        DrawText3DPalette(name, std::trunc(x), std::trunc(y), depth, colour, font, true);
        return;
    }
    if (standing) {
        // Along the top of the standing picture, with a shadow, for a viewer who sees the card.
        if (!card.GetIsVisibleToYou())
            return;
        const float x = opposite ? left + 0.95f * width : left + 0.05f * width;
        // The standing picture rises along the depth axis, so "near the top" is 0.9 of the height
        // added to the depth, while y stays in the card's plane.
        DrawText3DPalette(name, x, bottom + height / 2.0f, depth + 0.9f * height, colour, font, true);
        return;
    }
    float x = left + 0.05f * width;
    // The label's height follows the viewed rotation: the bottom edge for 2, a twentieth up for 3,
    // nine tenths up for the others.
    float y = viewed == 2 ? bottom : (viewed == 3 ? bottom + 0.05f * height : bottom + 0.9f * height);
    if (opposite) {
        // Mirrors the point through the card's centre for a viewer on the odd side. With left 10
        // and width 100, x = 15 becomes 20 + 100 - 15 = 105.
        x = 2.0f * left + width - x;
        y = 2.0f * bottom + height - y;
    }
    DrawText3DPalette(name, x, y, depth, colour, font, false);
}

// Draws the card's counters in one of three styles: 1 stacks a picture for each unit, 0 writes
// numbers only, any other value draws one picture with a number on it. Left and bottom arrive
// already scaled, but the card's size is computed afresh here, so zoom and aspect are applied to
// it below.
void DrawCounters(const ItemClass& card, float left, float bottom, float depth, bool yourSideOdd)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    // The number of counter kinds in use is needed before the first is drawn, because style 1
    // centres its columns on it.
    int used = 0;
    for (int i = 0; i < ItemClass::kNumCounters; ++i)
        used += card.GetCounter(i) > 0 ? 1 : 0;
    if (used == 0)
        return;
    const float z = TableZoom();
    const float aspect = GetTableViewAspect();
    const float width = ComputeWidthOnTable(card);
    const float height = ComputeHeightOnTable(card);
    // Both sides of a counter derive from this one card side, the height when upright and the
    // width otherwise; only the horizontal one takes the aspect factor as well.
    const float lc = card.GetIsUpright() ? height : width;
    const float scale = gState->GetCounterImageScale();
    const float sw = scale * z * lc * aspect;
    const float sh = scale * z * lc;
    const int style = gState->GetCounterStyle();
    const float centreX = left + z * width * aspect / 2.0f;
    const float centreY = bottom + z * height / 2.0f;
    int rank = 0;
    for (int i = 0; i < ItemClass::kNumCounters; ++i) {
        const int value = card.GetCounter(i);
        if (value <= 0)
            continue;
        ColorClass colour;
        // The counter's index doubles as its palette index, for the box drawn when no picture is
        // loaded.
        colour.SetFromPalette(i);
        ImageClass* image = GetPluginLoadedImage(plugin->GetCounterImageSlot(i));
        if (style == 1) {
            // Spreads the columns evenly about the card's centre: three kinds in use sit at -sw, 0
            // and +sw, two at -sw/2 and +sw/2.
            const float columnX = centreX + (static_cast<float>(rank) - static_cast<float>(used - 1) / 2.0f) * sw;
            // The stack starts at the centre and grows upwards, so a value of 3 puts pictures at
            // centreY, centreY + sh and centreY + 2 sh.
            for (int unit = 0; unit < value; ++unit) {
                const float y = centreY + static_cast<float>(unit) * sh;
                if (image != nullptr)
                    image->DrawFlat3DWhite(columnX - sw / 2.0f, y - sh / 2.0f, depth, sw, sh, 0, false);
                else
                    DrawBoxF(columnX - 0.45f * sw, y - 0.45f * sh, 0.9f * sw, 0.9f * sh, colour.GetRed(),
                             colour.GetGreen(), colour.GetBlue(), 0.0f, 0.0f, 0.0f);
            }
            // Advanced only for kinds that were drawn, so unused counters leave no gap between the
            // columns. The plug-in's counter positions below play no part in this style.
            ++rank;
            continue;
        }
        float px = plugin->GetCounterPositionX(i);
        float py = plugin->GetCounterPositionY(i);
        // A controller who is not in the player list is treated as sitting on the even side.
        const bool controllerEven = IsSideEven(card.GetControllerId()) || !IsControllerListed(card.GetControllerId());
        // When opponents' cards face the viewer, the viewer's own side decides for every card;
        // otherwise the side of the card's controller does.
        const bool upsideDown = gState->GetOpponentsCardsFaceYou() != 0 ? yourSideOdd : !controllerEven;
        float qx = -sw / 4.0f;
        float qy = -sh / 4.0f;
        if (upsideDown) {
            // The plug-in's position is a fraction of the card, so a half turn makes 0.25 into
            // 0.75. The quarter-counter shift must change sign with it to stay on the matching
            // side of the point.
            px = 1.0f - px;
            py = 1.0f - py;
            qx = sw / 4.0f;
            qy = sh / 4.0f;
        }
        const float ax = left + z * width * px * aspect + qx;
        const float ay = bottom + z * height * py + qy;
        const std::string text = std::to_string(value);
        if (style == 0) {
            DrawText3DPalette(text.c_str(), ax, ay, depth, i, gState->GetCounterFont(), true);
            continue;
        }
        // The anchor (ax, ay) is the picture's centre, hence the half sizes taken off; the
        // fallback box is a tenth smaller and centred on the same point.
        if (image != nullptr)
            image->DrawFlat3DWhite(ax - sw / 2.0f, ay - sh / 2.0f, depth, sw, sh, 0, false);
        else
            DrawBoxF(ax - 0.45f * sw, ay - 0.45f * sh, 0.9f * sw, 0.9f * sh, colour.GetRed(), colour.GetGreen(),
                     colour.GetBlue(), 0.0f, 0.0f, 0.0f);
        // A single counter is told by its picture alone; the number appears from 2 on.
        if (value > 1) {
            const char* rgb = plugin->GetCounterColor(i);
            // Without a usable plug-in colour, counter 1 gets white digits and the others black.
            float r = i == 1 ? 1.0f : 0.0f, g = r, b = r;
            // Only a text of exactly six characters is read, as hexadecimal RRGGBB: "FF8000" gives
            // 255, 128 and 0, that is 1.0, about 0.5 and 0.0.
            if (rgb != nullptr && std::string(rgb).size() == 6) {
                const long packed = std::strtol(rgb, nullptr, 16);
                r = static_cast<float>((packed >> 16) & 0xff) / 255.0f;
                g = static_cast<float>((packed >> 8) & 0xff) / 255.0f;
                b = static_cast<float>(packed & 0xff) / 255.0f;
            }
            DrawTextAt3D(text.c_str(), ax, ay, depth, r, g, b, gState->GetCounterFont(), false);
        }
    }
}

// The palette colour of a player; 1 (black) for one who is not in the game.
int ControllerColour(int playerId)
{
    // An id that is not found reaches GetEntry as a negative index, so the fallback colour depends
    // on GetEntry answering null for it.
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const PlayerClass* player = players.GetEntry(players.FindIndexById(playerId));
    return player != nullptr ? player->GetColor() : 1;
}

}  // namespace

bool GetIsSittingOnSameSide()
{
    const PluginClass* plugin = LoadedPlugin();
    return GetTableLegacyOverrides().honoursSitOnSameSide && plugin != nullptr && plugin->GetSitOnSameSide();
}

// Each call takes a new id from the game, so call it once for each card wanted. The card is
// returned by value, and putting it into a list is left to the caller.
ItemClass MakeOwnNewCard(int cardIndex)
{
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    ItemClass card;
    card.SetKind(ItemClass::kKindCard);
    card.SetCardIndex(cardIndex);
    card.SetOwnerId(you);
    card.SetControllerId(you);
    card.SetGameId(game.MakeNewCardId(you));
    return card;
}

// Settles hidden controllers first, then works out the table rectangle that picking, hit testing
// and drawing share, so that a table card is found where it is drawn. For hit tests and drawing,
// zone cards use their pixel rectangle instead.
int DrawCardPulse(ItemClass& card, int mode, int x, int y, bool hoveringPass)
{
    // The edition flag is tested first, so an edition without hidden controllers skips the
    // give-back in the helper; DrawCardAt does its own near its end.
    if (GetEditionTraits().hasHiddenControllers && IsHiddenControllerCard(card))
        return -1;
    const TableViewportClass* view = GetTableView();
    const float z = TableZoom();
    const float panX = view != nullptr ? view->GetPanX() : 0.0f;
    const float panY = view != nullptr ? view->GetPanY() : 0.0f;
    float w = card.GetWidthOnTable();
    float h = card.GetHeightOnTable();
    const int rotation = card.GetRotation();
    if (rotation == 1 || rotation == 3)
        std::swap(w, h);
    // Only table cards take the aspect factor in their width. One with a rotation outside 0 to 3
    // keeps its stored size.
    if (card.GetIsOnTable() && rotation >= 0 && rotation <= 3) {
        w = ComputeWidthOnTable(card) * GetTableViewAspect();
        h = ComputeHeightOnTable(card);
    } else if (!card.GetIsOnTable()) {
        w = ComputeWidthOnTable(card);
        h = ComputeHeightOnTable(card);
    }
    // The card's position is its centre, so half the scaled size is taken off. With zoom 2, x =
    // 10, width 4 and no pan, left is 20 - 4 + 1 = 17.
    const float left = z * card.GetX() - z * w / 2.0f + 1.0f + z * panX;
    const float bottom = z * card.GetY() - z * h / 2.0f + 1.0f + z * panY;
    float depth = z * card.GetElevation() + 0.002f;
    if (card.GetIsHovering()) {
        const int now = static_cast<int>(GetLoopClock().GetTicks());
        // A start time of 0 means the hover has not begun, so the first draw stamps it and later
        // ones measure from there.
        if (card.GetHighlightStartTime() == 0)
            card.SetHighlightStartTime(now);
        // One bob lasts 7000 ticks: after 1750 the sine is 1 and the card floats 0.168 above its
        // scaled elevation, after 5250 it is at 0.132.
        const double t = static_cast<double>(now - card.GetHighlightStartTime()) / 7000.0;
        depth = z * card.GetElevation() + 0.15f + 0.018f * static_cast<float>(std::sin(2.0 * 3.1416 * t));
    }
    if (mode == TableViewportClass::kModePick) {
        // A hovering card waits for the second pass, where it is painted over the others as it is
        // on screen.
        if (card.GetIsHovering() && !hoveringPass)
            return -1;
        float red = 0.0f, green = 0.0f, blue = 0.0f;
        // Only the first 1000 cards have a pick code; the rest cannot be picked.
        if (view == nullptr || !view->PickColour(card.GetId(), red, green, blue))
            return -1;
        // A standing card is picked where it shows.
        if (IsStandingOnTable(card, view))
            DrawStandingQuad(left, bottom, depth, z * w, z * h, red, green, blue);
        else
            DrawFilledRect3D(left, bottom, depth, z * w, z * h, red, green, blue);
        // Picking answers through the colour just painted, never through the return value.
        return -1;
    }
    if (!card.GetIsOnTable()) {
        // A zone strip's card: its own pixel rectangle.
        if (mode == TableViewportClass::kModeHitTest) {
            // Compared in raw pixels, without zoom or pan; points on the edges count as hits.
            const float px = static_cast<float>(x), py = static_cast<float>(y);
            const bool hit = px >= card.GetZoneX() && px <= card.GetZoneX() + card.GetPixelWidth() &&
                             py >= card.GetZoneY() && py <= card.GetZoneY() + card.GetPixelHeight();
            return hit ? 1 : -1;
        }
        DrawCardAt(card, static_cast<float>(card.GetZoneX()), static_cast<float>(card.GetZoneY()), 0.0f,
                   static_cast<float>(card.GetPixelWidth()), static_cast<float>(card.GetPixelHeight()), hoveringPass);
        return -1;
    }
    if (mode == TableViewportClass::kModeHitTest) {
        const float px = static_cast<float>(x), py = static_cast<float>(y);
        // Each card answers for itself, so where cards overlap several return 1 and the caller's
        // order decides which one wins.
        return px >= left && px <= left + z * w && py >= bottom && py <= bottom + z * h ? 1 : -1;
    }
    DrawCardAt(card, left, bottom, depth, z * w, z * h, hoveringPass);
    return -1;
}

// Chooses the picture, draws it, then lays frame, name, marks and counters over it. It also writes
// to the card: the shown rotation is stored, and a controller who has left is replaced by the
// owner.
void DrawCardAt(ItemClass& card, float left, float bottom, float depth, float width, float height, bool hoveringPass)
{
    PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    const TableViewportClass* view = GetTableView();
    const float z = TableZoom();
    const bool onTable = card.GetIsOnTable();
    const bool hovering = card.GetIsHovering();
    const bool marked = card.GetIsSelected() || (GetTableLegacyOverrides().marksCarriedCards && card.GetIsCarried());
    ColorClass frame;
    // Selected or carried wins over the mouse being over the card; palette entry 1 is the plain
    // frame, which most table cards go without further down.
    frame.SetFromPalette(marked ? 5 : (card.GetIsMouseOver() ? 6 : 1));
    const bool frameBlack = !(marked || card.GetIsMouseOver());

    int face = 0;
    // Negative results name special pictures: -3 the image of counter 0, -2 the card back.
    // Otherwise it is the card's index for the face put into face.
    const int shown = GetImageToShow(card, face);
    // Stored before the rotation is read again, so the flat drawing below sees the shown value.
    card.SetRotation(GetShownRotation(card));
    const int viewed = card.GetViewedRotation(IsTableTilted());
    const bool yours = card.GetControllerId() == YourId();
    const bool yourSideOdd = !IsSideEven(YourId());
    bool writeName = false;
    ImageClass* image = nullptr;
    if (shown == -3) {
        image = AnyImage(plugin->GetCounterImageSlot(0));
        writeName = MayShowName(card);
    } else if (shown == -2) {
        image = AnyImage(plugin->GetCardBackImageSlot());
    } else {
        // With back visibility 4 and the draw option on, the controller of a turned card sees its
        // face 0. Only the picture changes; the name test below still goes by the original face.
        int imageFace = face;
        if (plugin->GetBackVisibility() == 4 && card.GetIsTurnedOver() && yours && gState->GetItemDrawOption() != 0)
            imageFace = 0;
        image = AnyImage(plugin->GetCardImageSlot(imageFace, shown));
        if (gState->GetTableSettings().isCardNamesAlwaysDisplayed)
            writeName = face == 1 ? MayShowName(card) : !card.GetIsTurnedOver();
    }

    // A hovering standing card is drawn in the first pass like the rest, so that the far cards stay
    // behind the near ones.
    const bool standing = IsStandingOnTable(card, view);
    // Seen from the odd side the table is turned half round, which would show the standing
    // picture from behind.
    const bool turned = onTable && yourSideOdd && view != nullptr && view->IsTableTurned();

    // The picture, flat on the table; a hovering card only in the hovering pass.
    const bool drawnThisPass = standing ? !hoveringPass : hovering == hoveringPass;
    // A missing picture is replaced by the card's plain colour in both the standing and the flat
    // case.
    if (drawnThisPass && standing) {
        if (image == nullptr) {
            const ColorClass& colour = card.GetColour();
            DrawStandingQuad(left, bottom, depth, width, height, colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        } else {
            image->DrawStanding3D(left, bottom, depth, width, height, viewed, false, turned);
        }
    } else if (drawnThisPass) {
        if (image == nullptr) {
            const ColorClass& colour = card.GetColour();
            DrawFilledRect3D(left, bottom, depth, width, height, colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        } else {
            int r = gState->GetOpponentsCardsFaceYou() != 0 ? card.GetRotation() : viewed;
            // Half a turn is two quarter steps, wrapped into 0 to 3: rotation 3 becomes 1.
            if (turned)
                r = (r + 2) % 4;
            // Three steps forward equal one step back, so 0 becomes 3 and 1 becomes 0.
            if (GetTableLegacyOverrides().turnsWideFaces && IsWideFaceOnNarrowBack(card))
                r = (r + 3) % 4;
            image->DrawFlat3DWhite(left, bottom, depth, width, height, r, false);
        }
    }

    // Lifts frame and labels just off the picture, in step with the zoom, so they are not drawn
    // level with it.
    const float outlineDepth = depth + 0.0008f * z;
    const int fixedFont = GetEditionTraits().cardLabelFont;
    const int labelFont = fixedFont >= 0 ? fixedFont : card.GetCardTextFont();
    if (standing) {
        if (drawnThisPass)
            DrawStandingOutline(left, bottom, outlineDepth, width, height, 0.05f, 0.05f, frame);
    } else if (!onTable) {
        // The second outline lies one unit inside the first, which makes a zone card's frame twice
        // as thick.
        DrawRectOutline3DColor(left, bottom, depth + 0.002f, width, height, frame);
        DrawRectOutline3DColor(left + 1.0f, bottom + 1.0f, depth + 0.002f, width - 2.0f, height - 2.0f, frame);
    } else if (GetTableLegacyOverrides().outlinesEveryCard) {
        DrawRectOutline3DColor(left, bottom, depth, width, height, frame);
    } else if (hovering && !hoveringPass) {
        // The shadow of a hovering card stays on the table.
        DrawRectOutline3DColor(left, bottom, 0.002f, width, height, frame);
    } else if (!frameBlack) {
        // Reached by flat table cards with no earlier case: only marked ones and the one under the
        // mouse get a frame.
        DrawRectOutline3DColor(left, bottom, outlineDepth, width, height, frame);
    }
    // A hovering card's labels and counters belong to the hovering pass, even for a standing card
    // whose picture was already drawn in the first.
    if (hovering && !hoveringPass)
        return;
    // Zone strips are not part of the turned table, so their labels are never mirrored.
    const bool opposite = onTable && yourSideOdd;

    if (writeName && card.GetIsTurnedOver() == false) {
        DrawCardName(card, left, bottom, outlineDepth, width, height, viewed, opposite, standing);
    }
    if (card.GetIsImmuneToTurnAll())
        DrawRectOutline3D(left, bottom, depth + 0.002f, width / 10.0f, height / 10.0f, 1.0f, 0.0f, 0.0f);
    if (IsCarriedPreview(card) && gState->GetIsControlDown()) {
        const float fx = opposite ? left : left + width;
        const float fy = opposite ? bottom : bottom + height;
        DrawTextAt3D("flipping", fx, fy, outlineDepth, 1.0f, 1.0f, 1.0f, card.GetCardTextFont(), true);
    }
    // Arrows shorter than 0.08 before zoom are not drawn. An angle of 0 points along +y and 90
    // along +x.
    if (GetEditionTraits().hasCardArrows && card.GetArrowLength() >= 0.08f) {
        const float a = static_cast<float>(card.GetArrowAngle()) * 3.1416f / 180.0f;
        const float cx = left + width / 2.0f;
        const float cy = bottom + height / 2.0f;
        // Degrees clockwise from the table's +y direction.
        DrawArrow3D(cx, cy, outlineDepth, cx + card.GetArrowLength() * z * std::sin(a),
                    cy + card.GetArrowLength() * z * std::cos(a), 0.0f, 0.4f, 0.4f, 0.4f, false);
    }
    if (card.GetIsVisibleToYou() && card.GetNoteLength() > 0) {
        const float nx = plugin->GetNotePositionX();
        const float ny = plugin->GetNotePositionY();
        // The note's place is a fraction of the card, measured from the opposite corner for an
        // odd-side viewer: 0.2 of a width of 100 gives left + 80 there.
        const float px = opposite ? left + width - width * nx : left + width * nx;
        const float py = opposite ? bottom + height - height * ny : bottom + height * ny;
        DrawTextAt3D("N", px, py, outlineDepth, 0.0f, 0.0f, 1.0f, labelFont, false);
    }
    if (card.GetControllerId() != card.GetOwnerId()) {
        // Checked before the label, so "controlled" is written only for a controller who is still
        // in the game.
        if (!IsControllerListed(card.GetControllerId())) {
            card.SetControllerId(card.GetOwnerId());
        } else if (GetTableLegacyOverrides().colorsControlledLabel && onTable) {
            DrawText3DPalette("controlled", left, bottom - 0.1f * height, outlineDepth,
                              ControllerColour(card.GetControllerId()), labelFont, true);
        } else if (onTable) {
            // A tenth of the height below the card, or above its far corner when the viewer sits
            // opposite.
            const float cx = opposite ? left + width : left;
            const float cy = opposite ? bottom + 1.1f * height : bottom - 0.1f * height;
            DrawTextAt3D("controlled", cx, cy, outlineDepth, 0.0f, 0.0f, 1.0f, card.GetCardTextFont(), false);
        }
    }
    if (!card.GetIsVisibleToYou())
        return;
    // A replacement gets the scaled rectangle and the zoom; DrawCounters takes only the corner and
    // computes sizes itself.
    if (const auto drawCounters = GetTableLegacyOverrides().drawCounters)
        drawCounters(card, left, bottom, outlineDepth, width, height, TableZoom(), opposite);
    else
        DrawCounters(card, left, bottom, outlineDepth, yourSideOdd);
}
