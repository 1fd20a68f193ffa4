// TableViewportClass: the table's transform and what one frame of it draws.
#include "table/TableView.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "game/TablePlacing.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/TableLegacyOverrides.h"
#include "ui/draw/Color.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Textures.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRecord.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

// Draws one frame of the table and, through the same transform, paints the colour codes that tell
// which place or card lies under the mouse. DrawTable calls SetUpTransform, branches on the mode
// to position quads, pick colours or the visible scene, and ends with RestoreTransform. Depth
// testing is off, so whatever is painted later covers what came before, and the order of the calls
// is the stacking order. A table point p appears at 1 + zoom * (p + pan) on either axis, which the
// parts either compute themselves or get from a pushed matrix.
void TableViewportClass::Draw()
{
    DrawTable(kModeDraw, -1, -1);
}

// On true a modelview matrix has been pushed and the projection replaced, so the caller must
// finish with RestoreTransform. On false nothing was touched and RestoreTransform must not run,
// since it would pop a matrix that was never pushed.
bool TableViewportClass::SetUpTransform(int mode)
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return false;
    if (mode != kModeDraw && !GetIsMouseOver())
        return false;
    // The frame's batch draws what it gathered before the table changes the OpenGL state, here
    // and before every later change.
    FlushDrawBatch();
    glDisable(GL_DEPTH_TEST);
    SetDrawViewport(ScreenLeft(), ScreenBottom(), GetWidth(), GetHeight());
    // The pixel projection maps the whole screen onto the viewport, which is now just this view,
    // so a rectangle of the screen's size fills exactly the view.
    const int screenWidth = gState->GetScreenWidth();
    const int screenHeight = gState->GetScreenHeight();
    // Clears the view with the pixel projection still in force.
    DrawFilledRect(0, 0, screenWidth, screenHeight, 0.0f, 0.0f, 0.0f);
    FlushDrawBatch();
    glEnable(GL_LIGHT0);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With a field of 53.1 degrees the visible height about equals the eye's distance: at distance
    // 2 it is 2 * 2 * tan(26.55 degrees), or 2 units. The ratio is fixed at 1.0, so a view that is
    // not square stretches the picture, and card and avatar widths are multiplied by GetAspect()
    // to make up for it.
    gluPerspective(53.1, 1.0, 0.1, 20.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    gluLookAt(mEye[0], mEye[1], mEye[2], mCentre[0], mCentre[1], mCentre[2], mUp[0], mUp[1], mUp[2]);
    // OpenGL applies the last call to a point first: the table tilts about its edge at y = 0, and
    // only then moves by -1 so that the point (1, 1) of a flat table lands on the origin.
    glTranslatef(-1.0f, -1.0f, 0.0f);
    glRotatef(-GetAngle(), 1.0f, 0.0f, 0.0f);
    // The opposite side's view is a half turn about the place where the table's origin is drawn.
    // With zoom 2 and pan 0.25 that is 1.5, so a point drawn at 1.6 moves to 1.4. Position mode
    // skips the turn, so its quads name places in the unturned view.
    if (mode != kModePosition && IsTableTurned()) {
        const float z = GetZoomFactor();
        const float cx = 1.0f + z * GetPanX();
        const float cy = 1.0f + z * GetPanY();
        glTranslatef(cx, cy, 0.0f);
        glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
        glTranslatef(-cx, -cy, 0.0f);
    }
    return true;
}

// Undoes a SetUpTransform that returned true. The flush comes first because gathered shapes must
// still be drawn under the table's matrix, and the projection is installed anew because
// SetUpTransform overwrote it without saving it.
void TableViewportClass::RestoreTransform(int mode)
{
    FlushDrawBatch();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    const int screenWidth = gState->GetScreenWidth();
    const int screenHeight = gState->GetScreenHeight();
    InstallPixelProjection(screenWidth, screenHeight);
    if (mode == kModeDraw) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
    }
}

void TableViewportClass::DrawTable(int mode, int x, int y)
{
    if (!SetUpTransform(mode))
        return;
    if (mode == kModePosition) {
        DrawPositionQuads();
        PickTablePosition(x, y);
    } else if (mode == kModePick) {
        StackAndDrawAll(kModePick, x, y);
    } else {
        const float z = GetZoomFactor();
        const float px = GetPanX();
        const float py = GetPanY();
        // The order runs from the bottom up: playmat, grid, opponents' avatars, cards, outlines of
        // carried cards, then marks and selection rectangle on top.
        DrawBackground();
        DrawGrid();
        DrawStandingOpponents();
        StackAndDrawAll(kModeDraw, -1, -1);
        if (GetIsMouseOver())
            DrawCarriedOutlines();
        FlushDrawBatch();
        // Marks, cross and rectangle are given in table units plus pan, and this matrix does the
        // rest. With zoom 2 and pan 0.1 the point 0.3 is drawn at 1 + 2 * 0.4 = 1.8, the same
        // place DrawCarriedOutlines computes by hand.
        glPushMatrix();
        glTranslatef(1.0f, 1.0f, 0.0f);
        glScalef(z, z, 1.0f);
        DrawMarks();
        const float cross = GetEditionTraits().markCrossSize;
        DrawLineF(px - cross, py, px + cross, py, 0.0f, 0.0f, 1.0f);
        DrawLineF(px, py - cross, px, py + cross, 0.0f, 0.0f, 1.0f);
        // Shows the line still being dragged, in the player's own colour. It becomes a mark only
        // when the release commits it.
        if (gState->GetTableToolMode() == kToolMarking && mIsButtonHeld &&
            gState->GetGame().GetYourPlayerIndex() >= 0) {
            const PlayerClass* you = gState->GetGame().GetPlayerList().GetEntry(gState->GetGame().GetYourPlayerIndex());
            ColorClass colour;
            colour.SetFromPalette(you != nullptr ? you->GetColor() : 1);
            DrawMarkArrow(mLineStartX + px, mLineStartY + py, mLineEndX + px, mLineEndY + py, colour);
        }
        if (mIsRectSelecting || mIsRectSelectingShift) {
            // A plain selection rectangle is yellow and one begun with Shift is dark red. Its
            // width and height are negative when the drag went left or down.
            const float red = mIsRectSelecting ? 1.0f : 0.5f;
            const float green = mIsRectSelecting ? 1.0f : 0.0f;
            DrawRectOutlineF(mRectStartX + px, mRectStartY + py, mRectEndX - mRectStartX, mRectEndY - mRectStartY, red,
                             green, 0.0f);
        }
        FlushDrawBatch();
        glPopMatrix();
    }
    RestoreTransform(mode);
}

// Draws the cards for either mode. Stacking runs before both, so the pick colours lie where the
// visible cards do. In pick mode it then reads the one pixel at x, y and turns its colour back
// into a card.
void TableViewportClass::StackAndDrawAll(int mode, int x, int y)
{
    ItemRecordClass& cards = GetCards();
    cards.RenumberIds();
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin != nullptr && plugin->IsStackedCardsFlat())
        StackCards();
    const std::vector<int>& order = DrawingOrder(mode);
    // The second pass goes again through the cards whose hovering flag is set, so they come after
    // every card of the first pass.
    for (int pass = 0; pass < 2; ++pass) {
        const bool hoveringPass = pass == 1;
        for (int i = 0; i < cards.GetNumEntries(); ++i) {
            ItemClass& card = cards.At(order.empty() ? i : order[static_cast<size_t>(i)]);
            if (!hoveringPass || card.GetIsHovering())
                DrawCardPulse(card, mode, x, y, hoveringPass);
        }
    }
    if (mode != kModePick)
        return;
    // The flush has to come before the read, or cards still waiting in the batch would be missing
    // from the buffer. The back buffer is read because the pick colours were just drawn there.
    unsigned char pixel[4] = {};
    FlushDrawBatch();
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    const int index = cards.FindByPickCode(DecodeCardColour(pixel[0], pixel[1], pixel[2]));
    // A miss leaves mHoverId as it was, so a caller that wants -1 over empty table must set it
    // beforehand. The game id is kept instead of the index, which stops fitting once the list
    // changes.
    if (index >= 0)
        mHoverId = cards.At(index).GetGameId();
}

// Returns a member that is refilled on each call, so the reference holds only until the next one.
// An empty result means the list's own order, not that there is nothing to draw.
const std::vector<int>& TableViewportClass::DrawingOrder(int mode)
{
    mDrawingOrder.clear();
    // Standing cards hide what stands behind them, and the table draws without a depth test:
    // the far ones go first. Flat cards, and the pick colours, keep the list's order.
    if (mode != kModeDraw || !GetEditionTraits().hasStandingCards || !gState->GetIsDrawCardsStanding() ||
        !GetIsTilted())
        return mDrawingOrder;
    const ItemRecordClass& cards = GetCards();
    mDrawingOrder.resize(static_cast<size_t>(cards.GetNumEntries()));
    std::iota(mDrawingOrder.begin(), mDrawingOrder.end(), 0);
    const bool turned = IsTableTurned();
    // The stable sort keeps cards at the same Y in list order, so their stacking survives. For Y
    // values 0.5, -0.2, 0.5 the order is 0, 2, 1, and from the turned side, where low Y is far
    // away, it is 1, 0, 2.
    std::stable_sort(mDrawingOrder.begin(), mDrawingOrder.end(), [&cards, turned](int a, int b) {
        const float ya = cards.At(a).GetY();
        const float yb = cards.At(b).GetY();
        return turned ? ya < yb : ya > yb;
    });
    return mDrawingOrder;
}

void TableViewportClass::DrawBackground() const
{
    float s = mBackgroundScale;
    const float z = GetZoomFactor();
    const float px = GetPanX();
    const float py = GetPanY();
    // A playmat of its own size follows the zoom only when told to.
    const bool ownZoom = GetTableLegacyOverrides().playmatHasOwnZoom;
    bool followsZoom = true;
    if (ownZoom) {
        const TableSettings& settings = gState->GetTableSettings();
        // A playmat zoom below 0.2, zero included, counts as 1.
        s = settings.playmatZoom < 0.2f ? 1.0f : settings.playmatZoom;
        followsZoom = settings.isMatZooming || mIsQuickZoomed;
    }
    const float zs = followsZoom ? z : 1.0f;
    ImageClass* image = GetTableBackgroundImage();
    if (image != nullptr && gState->GetIsImagesThisFrame() && gState->GetTableSettings().isUsingTableImage) {
        // Turned half round where the opposite side's view would show it upside down.
        const TableSettings& settings = gState->GetTableSettings();
        const bool turned = IsTableTurned();
        int rotation = turned && !settings.isFlippedPlaymat ? 2 : 0;
        // This replaces the choice above when the playmat has its own zoom: it stays unturned
        // during a quick zoom it does not follow, or when its rotated setting agrees with the side
        // the table is seen from.
        if (ownZoom)
            rotation = (mIsQuickZoomed && !settings.isMatZooming) || settings.isRotatedPlaymat == turned ? 0 : 2;
        // The image stays centred on the table's origin. With s = 1, zoom 1.5 and no pan it starts
        // at -0.5 and is 3 wide, so its centre is at 1.
        const float side = 2.0f * s * zs;
        image->DrawFlat3DWhite(1.0f - s * zs + z * px, 1.0f - s * zs + z * py, 0.0f, side, side, rotation, false);
        return;
    }
    // The plain table: a grey square 2 S Z^2 wide with a 10 by 10 chequer of lines.
    const float d = 2.0f * s * z * zs;
    // With s = 1 and zoom 2, d is 8 and the square runs from -3 to 5. When the playmat does not
    // follow the zoom, zs is 1 and d is only 4.
    const float left = 1.0f - d / 2.0f + z * px;
    const float bottom = 1.0f - d / 2.0f + z * py;
    DrawFilledRectF(left, bottom, d, d, 0.6f, 0.6f, 0.6f);
    for (int i = 0; i <= 10; ++i) {
        const float offset = static_cast<float>(i) * d / 10.0f;
        DrawLineF(left, bottom + offset, left + d, bottom + offset, 0.4f, 0.4f, 0.4f);
        DrawLineF(left + offset, bottom, left + offset, bottom + d, 0.4f, 0.4f, 0.4f);
    }
}

void TableViewportClass::DrawGrid() const
{
    if (!GetTableLegacyOverrides().drawsTableGrid || !gState->GetIsGridVisible())
        return;
    const PluginClass* plugin = gState->GetPlugin();
    const float g = PluginGridSize();
    const float spacing = static_cast<float>(gState->GetGridSizeMultiplier()) * g;
    // A spacing of zero would keep the loop below from ever ending. Written this way round, the
    // test also rejects a spacing that is not a number.
    if (!(spacing > 0.0f))
        return;
    // Lines either pass through the table's origin or are shifted by half a step, which puts the
    // origin in the middle of a cell. With spacing 0.2 the nearest lines are then at -0.1 and 0.1.
    const bool onIntersection = plugin != nullptr && plugin->GetDrawGridOnIntersection();
    const float h = onIntersection ? 0.0f : -spacing / 2.0f;
    const float v = onIntersection ? 0.0f : spacing / 2.0f;
    const float px = GetPanX();
    const float py = GetPanY();
    const float z = GetZoomFactor();
    const ColorClass& colour = gState->GetGridColor();
    FlushDrawBatch();
    glPushMatrix();
    glTranslatef(1.0f, 1.0f, 0.0f);
    glScalef(z, z, 1.0f);
    // Works outwards from the origin in both directions at once. With g = 0.1 and spacing 0.2 the
    // limit is 2.1, so k runs from 0 to 10.
    for (int k = 0; static_cast<float>(k) * spacing <= g + 2.0f; ++k) {
        const float step = static_cast<float>(k) * spacing;
        DrawLineFColor(px - 2.0f, py + h + step, px + 2.0f, py + h + step, colour);
        DrawLineFColor(px - 2.0f, py + h - step, px + 2.0f, py + h - step, colour);
        DrawLineFColor(px + v - step, py - 2.0f, px + v - step, py + 2.0f, colour);
        DrawLineFColor(px + v + step, py - 2.0f, px + v + step, py + 2.0f, colour);
    }
    FlushDrawBatch();
    glPopMatrix();
}

void TableViewportClass::DrawStandingOpponents()
{
    if (!GetIsTilted() || !gState->GetIsImagesThisFrame())
        return;
    if (GetTableLegacyOverrides().playmatHasOwnZoom &&
        (GetAngle() <= 1.0f || (mIsQuickZoomed && !gState->GetTableSettings().isMatZooming)))
        return;
    if (GetIsSittingOnSameSide())
        return;
    GameClass& game = gState->GetGame();
    const int yourSeat = game.GetSeatOfPlayer(game.GetYourIdOnNetwork());
    // Players sit on two sides by even and odd seat, and the far side is the one of the other
    // parity. Without a seat you count as seat 0. With 5 seats, seat 0 faces seats 1 and 3, so far
    // is 2, while seat 1 faces 0, 2 and 4, so far is 3.
    const int first = (yourSeat < 0 ? 0 : yourSeat) % 2 == 0 ? 1 : 0;
    const int seats = game.GetNumSeats();
    const int far = first == 1 ? seats / 2 : (seats + 1) / 2;
    switch (far) {
    case 1:
        mStandingScale = 1.0f;
        break;
    case 2:
        mStandingScale = 0.9f;
        break;
    case 3:
        mStandingScale = 0.7f;
        break;
    case 4:
    case 5:
        mStandingScale = 0.5f;
        break;
    // With no far seat, or more than five, mStandingScale keeps the value of an earlier frame.
    default:
        break;
    }
    for (int seat = 0; seat < seats && seat < GameClass::kMaxSeats; ++seat)
        if (seat % 2 == first)
            DrawStandingSeat(seat, first, far);
}

void TableViewportClass::DrawStandingSeat(int seat, int firstFarSeat, int farSeats)
{
    const float z = GetZoomFactor();
    // Far seats are two apart, so d is 0, 2, 4 and so on. With five of them d / 4 - 1 gives -1,
    // -0.5, 0, 0.5 and 1 from left to right, and a lone far seat stays in the middle.
    const int d = seat - firstFarSeat;
    float offset = 0.0f;
    if (farSeats == 2)
        offset = (d == 0 ? -0.6f : 0.6f) * z;
    else if (farSeats == 3)
        offset = (d == 0 ? -0.7f : (d == 4 ? 0.7f : 0.0f)) * z;
    else if (farSeats == 4)
        offset = d == 0 ? -0.8f : (d == 2 ? -0.26f : (d == 4 ? 0.26f : 0.8f));
    else if (farSeats == 5)
        offset = (static_cast<float>(d) / 4.0f - 1.0f) * z;
    const float baseX = 1.0f + z * GetPanX() + offset;
    // At the unzoomed playmat's edge unless the playmat zooms.
    const float edge =
        GetTableLegacyOverrides().playmatHasOwnZoom && !gState->GetTableSettings().isMatZooming ? 1.0f : z;
    // The half turn in SetUpTransform swaps near and far, so from the turned side the far edge is
    // the one at negative Y.
    const float baseY = 1.0f + z * GetPanY() + (IsTableTurned() ? -edge : edge);
    const float height = 0.75f * z * mStandingScale;
    const float width = height * GetAspect();
    GameClass& game = gState->GetGame();
    const PlayerClass* player = game.GetPlayerList().GetEntry(game.GetPlayerIndexFromId(game.GetSeatPlayerId(seat)));
    ImageGenericRecordClass* avatars = gState->GetAvatarImages();
    ImageClass* image = nullptr;
    if (player != nullptr && avatars != nullptr)
        image = avatars->GetImage(player->GetAvatarImageId());
    if (image == nullptr || !image->GetIsLoaded())
        return;
    // The quad rises straight up from the table: its lower corners have height 0 and its upper
    // ones the full height.
    const ImagePoint3D corners[4] = {{baseX - width / 2.0f, baseY, 0.0f},
                                     {baseX + width / 2.0f, baseY, 0.0f},
                                     {baseX + width / 2.0f, baseY, height},
                                     {baseX - width / 2.0f, baseY, height}};
    image->DrawQuad3DWhite(corners, false);
}

void TableViewportClass::DrawCarriedOutlines() const
{
    ItemRecordClass& carried = gState->GetSelectedItems();
    const float z = GetZoomFactor();
    const float aspect = GetAspect();
    const bool cursorImage = gState->GetDisplaySettings().isUsingCursorImage;
    SetIsDrawingCarriedCards(true);
    for (int i = 0; i < carried.GetNumEntries(); ++i) {
        // Flags, elevation and position are changed on a copy, so the carried card itself keeps
        // its state for the drop.
        ItemClass copy = carried.At(i);
        if (const auto turn = GetGameLegacyOverrides().turnCarriedPreview)
            turn(copy);
        copy.SetIsCarried(true);
        copy.SetIsOnTable(true);
        copy.SetElevation(0.1f);
        // The grab offset, index 0 for X and 2 for Y, is how far from the card's position it was
        // gripped. A mouse at 0.5 with offset 0.1 puts the card at 0.4 before snapping. The
        // outline shows the snapped spot, while the card image below follows the mouse freely.
        const float x = SnapToGrid(mMouseTableX - copy.GetGrabOffset(0));
        const float y = SnapToGrid(mMouseTableY - copy.GetGrabOffset(2));
        const float halfWidth = 0.5f * copy.GetWidthOnTable() * z * aspect;
        const float halfHeight = 0.5f * copy.GetHeightOnTable() * z;
        const float cx = 1.0f + z * (x + GetPanX());
        const float cy = 1.0f + z * (y + GetPanY());
        DrawRectOutlineF(cx - halfWidth, cy - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight, 0.0f, 0.0f, 1.0f);
        if (cursorImage) {
            copy.SetX(mMouseTableX - copy.GetGrabOffset(0));
            copy.SetY(mMouseTableY - copy.GetGrabOffset(2));
            DrawCardPulse(copy, kModeDraw, -1, -1, false);
        }
    }
    SetIsDrawingCarriedCards(false);
}

void TableViewportClass::DrawPositionQuads() const
{
    // Rows of quads 2 units square: red k * 16 names the quad, green and blue the place in it.
    struct Row
    {
        float bottom;
        int first;
        int count;
        float left;
    };
    // The two upper rows are wider, from -4 to 6 instead of -2 to 4, because a tilted table shows
    // more of its width further away. Numbers start at 1, so the black of the cleared view, red 0,
    // belongs to no quad.
    const Row rows[4] = {{0.0f, 1, 3, -2.0f}, {2.0f, 4, 3, -2.0f}, {4.0f, 7, 5, -4.0f}, {6.0f, 12, 5, -4.0f}};
    for (const Row& row : rows) {
        for (int i = 0; i < row.count; ++i) {
            const float red = static_cast<float>((row.first + i) * 16) / 255.0f;
            const float x1 = row.left + 2.0f * static_cast<float>(i);
            const float x2 = x1 + 2.0f;
            const float y1 = row.bottom;
            const float y2 = row.bottom + 2.0f;
            // Green grows from left to right and blue from bottom to top. Red 80 is quad 5, which
            // spans x 0 to 2 and y 2 to 4, so green at one half and blue at one quarter mean the
            // point (1.0, 2.5).
            DrawShadedQuad(x1, y1, x2, y1, x2, y2, x1, y2, red, 0.0f, 0.0f, red, 1.0f, 0.0f, red, 1.0f, 1.0f, red, 0.0f,
                           1.0f);
        }
    }
}
