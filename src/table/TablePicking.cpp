// TableViewportClass: what lies under the mouse. Plain geometry on a flat table; on a tilted one
// colour-coded passes drawn into the back buffer and read back one pixel at a time, decoded
// against pick levels measured from the frame buffer.
#include "table/TableView.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Where the calibration squares lie on the screen.
constexpr int kPatchSize = 5;
constexpr int kPickPatchY = 15;
constexpr int kProbePatchY = 5;

// The batch is flushed first because queued drawing has not reached the back buffer yet, and the
// pixel would show what was there before. As OpenGL counts them, x and y are window pixels with y
// rising from the bottom.
void ReadPixel(int x, int y, unsigned char rgba[4])
{
    FlushDrawBatch();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

// Reads back a patch drawn opaque: false when the read left the pixel untouched, as it does before
// the window's first frame, when the drawable has no size yet and every read is clipped away.
bool ReadPatch(int x, int y, unsigned char rgba[4])
{
    rgba[0] = rgba[1] = rgba[2] = rgba[3] = 0;
    ReadPixel(x, y, rgba);
    return rgba[3] != 0;
}

}  // namespace

// Splits the code into decimal digits: hundreds choose the red shade, tens the green, units the
// blue. Code 305 takes red shade 3, green 0 and blue 5. DecodeCardColour reverses this. On false
// the three outputs are left unset.
bool TableViewportClass::PickColour(int code, float& red, float& green, float& blue) const
{
    if (!ItemRecordClass::IsPickCode(code))
        return false;
    red = mPickColours[0][code / 100];
    green = mPickColours[1][code / 10 % 10];
    blue = mPickColours[2][code % 10];
    return true;
}

int TableViewportClass::GetPickLevel(int channel, int i) const
{
    return channel >= 0 && channel < 3 && i >= 0 && i < kPickLevels ? mPickLevels[channel][i] : -1;
}

// Returns the index of the level closest to value. The levels must ascend, since each is compared
// only with its neighbours. Among 23, 46 and 69 a value of 50 gives 1: it is 4 away, against 27
// and 19. Values beyond either end go to the end level, except 0, which matches none.
int TableViewportClass::NearestLevel(int value, int count, const int* levels)
{
    if (value == 0)
        return -1;
    for (int i = 0; i < count; ++i) {
        if (value == levels[i])
            return i;
        const bool first = i == 0;
        const bool last = i == count - 1;
        if ((first || value > levels[i - 1]) && (last || value < levels[i + 1])) {
            const int a = std::abs(value - levels[i]);
            const int c = first ? a : std::abs(value - levels[i - 1]);
            const int d = last ? a : std::abs(value - levels[i + 1]);
            // Both comparisons are strict, so a value exactly halfway matches neither side and
            // ends as -1: 127 lies 12 from 115 and 12 from 139.
            if ((first || a < c) && (last || a < d))
                return i;
        }
    }
    return -1;
}

// Matches against the levels in mPickLevels, which after calibration are what the frame buffer
// gave back, so its rounding of the shades does no harm. One unmatched channel rejects the pixel,
// as a wrong digit would name another card.
int TableViewportClass::DecodeCardColour(int red, int green, int blue) const
{
    if (red == 0 && green == 0 && blue == 0)
        return -1;
    const int h = NearestLevel(red, kPickLevels, mPickLevels[0]);
    const int t = NearestLevel(green, kPickLevels, mPickLevels[1]);
    const int u = NearestLevel(blue, kPickLevels, mPickLevels[2]);
    if (h < 0 || t < 0 || u < 0)
        return -1;
    return 100 * h + 10 * t + u;
}

// Red carries the quad number in steps of 16, and the added 8 rounds to the nearest step: 40 to 55
// give quad 3, while anything under 8 gives 0 and is refused. Green and blue carry the place
// within the quad, from -1 to 1. Red 96, green 255 and blue 0 mean quad 6, whose offsets are 2 and
// 2, so x is 3 and y is 1.
bool TableViewportClass::DecodePositionColour(int red, int green, int blue, float& x, float& y)
{
    const int k = static_cast<int>((red + 8) * 0.0625);
    if (k < 1 || k > 16)
        return false;
    // The centre of quad k, minus 1 on both axes.
    static const float kCentres[17][2] = {{0, 0}, {-2, 0}, {0, 0}, {2, 0},  {-2, 2}, {0, 2}, {2, 2}, {-4, 4}, {-2, 4},
                                          {0, 4}, {2, 4},  {4, 4}, {-4, 6}, {-2, 6}, {0, 6}, {2, 6}, {4, 6}};
    x = 2.0f * static_cast<float>(green) / 255.0f - 1.0f + kCentres[k][0];
    y = 2.0f * static_cast<float>(blue) / 255.0f - 1.0f + kCentres[k][1];
    return true;
}

void TableViewportClass::PickTablePosition(int x, int y)
{
    if (x < 0 || y < 0)
        return;
    unsigned char pixel[4] = {};
    ReadPixel(x, y, pixel);
    float vx = 0.0f;
    float vy = 0.0f;
    if (!DecodePositionColour(pixel[0], pixel[1], pixel[2], vx, vy)) {
        mIsMouseOnTable = false;
        return;
    }
    const float z = GetZoomFactor();
    // Undoes the view transform, zoom * (table + pan), or zoom * (pan - table) when turned. Zoom
    // 2, pan 0.5 and vx 3 give table x 1 unturned and -1 turned. Without a local player the old
    // position stays, yet the mouse still counts as on the table.
    if (gState->GetGame().GetYourPlayerIndex() >= 0) {
        if (IsTableTurned()) {
            mMouseTableX = GetPanX() - vx / z;
            mMouseTableY = GetPanY() - vy / z;
        } else {
            mMouseTableX = vx / z - GetPanX();
            mMouseTableY = vy / z - GetPanY();
        }
    }
    mIsMouseOnTable = true;
}

// Compares the pointer with card rectangles in window pixels. While cards are carried no card is
// tested, so found stays -1 and a hovered id is cleared at the end.
void TableViewportClass::HoverFlat(int x, int y)
{
    mIsMouseOnTable = GetIsMouseOver();
    if (gState->GetGame().GetYourPlayerIndex() < 0)
        return;
    ItemRecordClass& cards = GetCards();
    const bool carrying = GetNumSelectedItems(*gState) > 0;
    const bool turned = IsTableTurned();
    const float z = GetZoomFactor();
    const float px = GetPanX();
    const float py = GetPanY();
    const float halfWidth = static_cast<float>(GetWidth()) / 2.0f;
    const float halfHeight = static_cast<float>(GetHeight()) / 2.0f;
    int found = -1;
    if (!carrying) {
        // Runs from the last card down because later cards are drawn over earlier ones: the first
        // hit wins, and the rest only lose their flag.
        for (int i = cards.GetNumEntries() - 1; i >= 0; --i) {
            ItemClass& card = cards.At(i);
            if (found >= 0) {
                card.SetIsMouseOver(false);
                continue;
            }
            // These run from 0 to 2 across the viewport with 1 at its centre, so half the size
            // turns them into pixels from the edge. Unturned, zoom 2, no pan and a card at x 0.25
            // give 1.5, or 600 of 800 pixels.
            const float vx = turned ? 1.0f + z * (px - card.GetX()) : 1.0f + z * (card.GetX() + px);
            const float vy = turned ? 1.0f + z * (py - card.GetY()) : 1.0f + z * (card.GetY() + py);
            float w = card.GetWidthOnTable() * z * halfHeight;
            float h = card.GetHeightOnTable() * z * halfHeight;
            if (card.GetIsSideways())
                std::swap(w, h);
            const int left = static_cast<int>(static_cast<float>(ScreenLeft()) + vx * halfWidth - w / 2.0f);
            const int bottom = static_cast<int>(static_cast<float>(ScreenBottom()) + vy * halfHeight - h / 2.0f);
            const int width = static_cast<int>(w);
            const int height = static_cast<int>(h);
            if (x >= left && x <= left + width && y >= bottom && y <= bottom + height) {
                found = i;
                card.SetIsMouseOver(true);
                if (mHoverId != card.GetGameId()) {
                    mHoverId = card.GetGameId();
                    SetNeedsRedraw();
                }
            } else {
                card.SetIsMouseOver(false);
            }
        }
    }
    const float vx = 2.0f * static_cast<float>(x - ScreenLeft()) / static_cast<float>(GetWidth()) - 1.0f;
    const float vy = 2.0f * static_cast<float>(y - ScreenBottom()) / static_cast<float>(GetHeight()) - 1.0f;
    mMouseTableX = turned ? px - vx / z : vx / z - px;
    mMouseTableY = turned ? py - vy / z : vy / z - py;
    if (found < 0 && mHoverId != -1) {
        mHoverId = -1;
        SetNeedsRedraw();
    }
}

void TableViewportClass::UpdateHoverAt(int x, int y)
{
    if (GetIsTilted()) {
        // Cleared before the passes so that a pointer over no card cannot keep the id of the last
        // motion; the id is looked up only after the pick pass.
        mHoverId = -1;
        DrawTable(kModePosition, x, y);
        DrawTable(kModePick, x, y);
        ItemRecordClass& cards = GetCards();
        cards.ClearAllMouseOver();
        const int index = FindItemByGameId(mHoverId);
        if (index >= 0)
            cards.At(index).SetIsMouseOver(true);
        if (mHoverId != -1)
            SetNeedsRedraw();
    } else {
        HoverFlat(x, y);
    }
    const int index = GetHoveredIndex();
    if (index < 0)
        return;
    const ItemClass& card = GetCards().At(index);
    const PluginClass* plugin = gState->GetPlugin();
    const bool manyImages = plugin != nullptr && plugin->GetNumCardImages(card.GetCardIndex()) > 1;
    const bool yours = card.GetControllerId() == gState->GetGame().GetYourIdOnNetwork();
    // Besides face-up cards, this admits cards with several images when the override or the back
    // visibility allows it, and your own face-down cards when the plug-in does. manyImages implies
    // a plug-in, so the first clause needs no null test.
    const bool faceVisible =
        (manyImages && (GetTableLegacyOverrides().previewsSecondImage || plugin->GetBackVisibility() == 2)) ||
        !card.GetIsTurnedOver() || (plugin != nullptr && plugin->IsFaceDownVisibleToOwnerNow() && yours);
    if (GetNumSelectedItems(*gState) <= 0) {
        if (faceVisible)
            ShowCardPreviewFrom(card.GetCardIndex(), manyImages ? 1 : 0);
        else
            ShowCardPreview(-2);
    }
    UpdateHoverText(mHoverId);
}

void TableViewportClass::DrawCalibrationPatches() const
{
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    // Sends out shapes queued earlier before the projection changes under them.
    FlushDrawBatch();
    InstallPixelProjection(width, height);
    glDisable(GL_DEPTH_TEST);
    for (int i = 0; i < kPickLevels; ++i)
        DrawFilledRect(kPatchSize * i, kPickPatchY, kPatchSize, kPatchSize, mPickColours[0][i], mPickColours[1][i],
                       mPickColours[2][i]);
    for (int i = 0; i < 3; ++i)
        DrawFilledRect(kPatchSize * i, kProbePatchY, kPatchSize, kPatchSize, mProbeColours[i], 0.0f, 0.0f);
}

// The pick levels gather in a local array and are copied once all their patches have passed, so a
// failed pick read leaves the earlier levels whole. mIsCalibrated is set only at the end, when the
// three probes read back as different values.
void TableViewportClass::ReadCalibration()
{
    unsigned char pixel[4] = {};
    int levels[3][kPickLevels] = {};
    for (int i = 0; i < kPickLevels; ++i) {
        if (!ReadPatch(kPatchSize * i, kPickPatchY, pixel))
            return;
        for (int channel = 0; channel < 3; ++channel) {
            // The patches grow brighter from a non-black first: a read that says otherwise missed
            // its patch and would spoil every pick until the next start, so it is made again at
            // the next motion.
            if (pixel[channel] <= (i > 0 ? levels[channel][i - 1] : 0))
                return;
            levels[channel][i] = pixel[channel];
        }
    }
    std::copy(&levels[0][0], &levels[0][0] + 3 * kPickLevels, &mPickLevels[0][0]);
    for (int i = 0; i < 3; ++i) {
        if (!ReadPatch(kPatchSize * i, kProbePatchY, pixel))
            return;
        mProbeLevels[i] = pixel[0];
    }
    if (mProbeLevels[0] != mProbeLevels[1] && mProbeLevels[1] != mProbeLevels[2] &&
        mProbeLevels[0] != mProbeLevels[2]) {
        mIsCalibrated = true;
        return;
    }
    // This frame buffer cannot tell the pick colours apart: the table stays flat.
    SetAngle(0.0f);
    gTableHooks.RefreshTiltLabel();
}
