// TableViewportClass: marks drawn on the table (arrows, or exes for clicks) shared with every
// seat, which the game keeps, the peek records it reads from the game, and aiming a card's own
// arrow.
#include "table/TableView.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "game/TableMarkingData.h"
#include "game/TableMessages.h"
#include "game/TablePlacing.h"
#include "plugin/Plugin.h"
#include "table/TableLegacyOverrides.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Redraw.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"

#include <cmath>

namespace {

// Shorter marks are drawn as an ex at their start.
constexpr float kShortestArrow = 0.1f;

// The marks and peek records this view draws: the game keeps them.
TableMarkingData& Markings()
{
    return gState->GetGame().GetTableMarkings();
}

}  // namespace

// Nothing starts without the right to change the game, nor on a tilted table while the mouse is
// off it; the tool mode then stays as it was.
void TableViewportClass::StartMarkLine()
{
    if (!YouMayChangeGame() || (GetIsTilted() && !mIsMouseOnTable))
        return;
    // Both ends begin at the mouse, so the line has no length until the mouse moves.
    mLineStartX = mLineEndX = mMouseTableX;
    mLineStartY = mLineEndY = mMouseTableY;
    gState->SetTableToolMode(kToolMarking);
    SetNeedsRedraw();
}

// The far end is the mouse's place at this moment, not the stored line end. A click without
// movement therefore stores equal ends, which are drawn as an ex. The owner is kept as a network
// id, from which DrawMarks finds the colour.
void TableViewportClass::CommitMarkLine()
{
    GameClass& game = gState->GetGame();
    AddTableLineAndSend(game, {mLineStartX, mLineStartY, mMouseTableX, mMouseTableY, game.GetYourIdOnNetwork()});
}

int TableViewportClass::GetNumTableMarks() const
{
    return Markings().GetNumLines();
}

// Counts peek records, not drawn lines; those are counted by GetNumTableMarks.
int TableViewportClass::GetNumMarks() const
{
    return Markings().GetNumPeeks();
}

void TableViewportClass::SetNumMarks(int count)
{
    Markings().SetNumPeeks(count);
}

int TableViewportClass::GetMarkItemId(int i) const
{
    return Markings().GetPeekItemId(i);
}

int TableViewportClass::GetMarkTime(int i) const
{
    return Markings().GetPeekTime(i);
}

void TableViewportClass::SetMarkItemId(int i, int itemId)
{
    Markings().SetPeekItemId(i, itemId);
}

void TableViewportClass::AimCardArrow()
{
    // The target is kept as a game id despite its name, so its place among the cards is looked up
    // anew on each call.
    const int index = FindItemByGameId(gState->GetTableTargetIndex());
    // The card is gone: target and tool are both cleared, or the tool would go on aiming at
    // nothing.
    if (index < 0) {
        gState->SetTableTargetIndex(-1);
        gState->SetTableToolMode(kToolNone);
        return;
    }
    ItemClass& card = GetCards().At(index);
    const float dx = mMouseTableX - card.GetX();
    const float dy = mMouseTableY - card.GetY();
    const float length = std::sqrt(dx * dx + dy * dy);
    // Tiny changes of length are stored but ask for no redraw.
    if (std::fabs(card.GetArrowLength() - length) > 0.001f)
        SetNeedsRedraw();
    card.SetArrowLength(length);
    // Degrees clockwise from the table's +y direction; straight sideways reads 89, not 90.
    int angle = 0;
    if (dx != 0.0f || dy != 0.0f) {
        const float ratio = dy != 0.0f ? dx / dy : (dx > 0.0f ? 1.0e6f : -1.0e6f);
        angle = static_cast<int>(std::atan(ratio) * 180.0f / 3.1416f);
        // The arctangent only covers -90 to 90, so the half with negative dy needs a half turn.
        // For dx 1 and dy -1, -44 (cut towards zero) becomes 136; for dx -1 and dy 1 the angle
        // stays negative, -44.
        if (dy < 0.0f)
            angle += 180;
    }
    if (angle != card.GetArrowAngle())
        SetNeedsRedraw();
    card.SetArrowAngle(angle);
}

void TableViewportClass::DrawMarks() const
{
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    const float px = GetPanX();
    const float py = GetPanY();
    const bool images = GetEditionTraits().hasMarkImages && gState->GetDisplaySettings().isTransparent &&
                        gState->GetIsUsingInterfaceImages();
    const TableMarkingData& markings = Markings();
    for (int i = 0; i < markings.GetNumLines(); ++i) {
        const TableLine& line = *markings.GetLine(i);
        // Marks of players who left stay stored but are not drawn.
        const PlayerClass* owner = players.GetEntry(players.FindIndexById(line.ownerId));
        if (owner == nullptr)
            continue;
        // The colour is read from the owner at each draw, so existing marks follow a change of it.
        ColorClass colour;
        colour.SetFromPalette(owner->GetColor());
        // Marks are stored without the pan; shifting both ends alike leaves length and direction
        // unchanged.
        const float x1 = line.x1 + px, y1 = line.y1 + py;
        const float x2 = line.x2 + px, y2 = line.y2 + py;
        if (images)
            DrawMarkImage(x1, y1, x2, y2, colour);
        else
            DrawMarkArrow(x1, y1, x2, y2, colour);
    }
}

// Also the fallback of DrawMarkImage when it has no loaded image.
void TableViewportClass::DrawMarkArrow(float startX, float startY, float endX, float endY,
                                       const ColorClass& colour) const
{
    const float length = std::hypot(endX - startX, endY - startY);
    if (length < kShortestArrow) {
        DrawStarMarkColor(startX, startY, 0.04f, true, colour);
        return;
    }
    DrawFilledArrow3DColor(startX, startY, 0.008f, endX, endY, 0.0f, colour);
    if (!GetTableLegacyOverrides().measuresMarks || !gState->GetIsMarksMeasured())
        return;
    const float grid = PluginGridSize();
    char text[64] = {};
    char cut[64] = {};
    // The label counts grid steps: a length of 1.5 on a grid of 0.25 gives 6.
    FloatToText(length / grid, text);
    CutDecimals(text, 3, cut);
    DrawText3DPalette(cut, (startX + endX) / 2.0f, (startY + endY) / 2.0f, 0.01f,
                      gState->GetTableSettings().cardLabelColor, gState->GetCardTextFont(), false);
}

void TableViewportClass::DrawMarkImage(float startX, float startY, float endX, float endY,
                                       const ColorClass& colour) const
{
    PluginClass* plugin = gState->GetPlugin();
    const float length = std::hypot(endX - startX, endY - startY);
    const int slot =
        plugin == nullptr ? -1 : (length >= kShortestArrow ? plugin->GetArrowImageSlot() : plugin->GetExImageSlot());
    // A slot of 0 or more implies a plug-in, so the pointer is only followed when it is set.
    ImageClass* image = slot >= 0 ? plugin->GetCardImages().GetImage(slot) : nullptr;
    if (image == nullptr || !image->GetIsLoaded()) {
        DrawMarkArrow(startX, startY, endX, endY, colour);
        return;
    }
    if (length < kShortestArrow) {
        // A square of side 0.1 centred on the start: a click at (1, 2) covers 0.95 to 1.05 by 1.95
        // to 2.05.
        image->DrawFlat3D(startX - 0.05f, startY - 0.05f, 0.01f, 0.1f, 0.1f, 0, false, colour.GetRed(),
                          colour.GetGreen(), colour.GetBlue());
        return;
    }
    const float angle = std::atan2(endY - startY, endX - startX);
    // Half the strip's width, at right angles to the mark. A mark along +x has angle 0, giving
    // offsets 0 and 0.05, so the strip reaches 0.05 to either side.
    const float ox = -std::sin(angle) * 0.05f;
    const float oy = std::cos(angle) * 0.05f;
    // The corners run round the strip, along one side and back along the other; another order
    // would cross its edges. The image stretches with the mark's length while its width stays 0.1.
    const ImagePoint3D corners[4] = {{startX - ox, startY - oy, 0.005f},
                                     {endX - ox, endY - oy, 0.005f},
                                     {endX + ox, endY + oy, 0.005f},
                                     {startX + ox, startY + oy, 0.005f}};
    image->DrawQuad3D(corners, false, colour.GetRed(), colour.GetGreen(), colour.GetBlue());
}
