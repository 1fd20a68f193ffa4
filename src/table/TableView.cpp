// TableViewportClass: construction, the view's values and the recent-change (peek) records.
#include "table/TableView.h"

#include "core/State.h"
#include "game/CardSizing.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/TableHooks.h"
#include "table/TableLegacyOverrides.h"

#include <cmath>
#include <cstdio>

namespace {

// The view whose card size the game's card sizes follow; null while none has set one.
const TableViewportClass* gCardUnitsSource = nullptr;

// The game sizes cards by this view's card size from now on.
void ShareCardUnits(const TableViewportClass& view)
{
    // The view that last set a size becomes the source. The destructor restores the defaults only
    // for that view, so destroying another leaves the sizes in use alone.
    gCardUnitsSource = &view;
    SetTableCardUnits({view.GetCardWidthUnits(), view.GetCardHeightUnits()});
}

float Clamp(float value, float low, float high)
{
    if (!(value >= low))  // NaN too
        return low;
    return value > high ? high : value;
}

}  // namespace

TableViewportClass* GetTableView()
{
    return gTableHooks.TableView();
}

float GetTableViewAspect()
{
    const TableViewportClass* table = GetTableView();
    return table != nullptr ? table->GetAspect() : 1.0f;
}

bool IsTableTilted()
{
    const TableViewportClass* table = GetTableView();
    return table != nullptr && table->GetIsTilted();
}

TableViewportClass::TableViewportClass()
{
    SetClickCallbacks(true, RotateCardUnderPointerFunction, TurnOverCardUnderPointerFunction);
    // Level k is k * 255 / 11 in whole numbers: 23, 46, 69 and so on. Starting at 1 keeps out
    // black, which the decoder reads as no card. The levels serve until ReadCalibration replaces
    // them with measured ones.
    for (int k = 1; k <= kPickLevels; ++k) {
        const int level = k * 255 / 11;
        for (int channel = 0; channel < 3; ++channel) {
            mPickLevels[channel][k - 1] = level;
            mPickColours[channel][k - 1] = static_cast<float>(level) / 255.0f;
        }
    }
}

TableViewportClass::~TableViewportClass()
{
    // Without the view, cards are sized by the defaults again.
    if (gCardUnitsSource == this) {
        gCardUnitsSource = nullptr;
        SetTableCardUnits({});
    }
}

void TableViewportClass::Print()
{
    std::printf("TableViewportClass::Print()\n");
    GetCards().Print();
}

ItemRecordClass& TableViewportClass::GetCards()
{
    return GetTableCards();
}

const ItemRecordClass& TableViewportClass::GetCards() const
{
    return GetTableCards();
}

// Clamped on reading as well as on writing, so callers can divide by the result: a stored 0 or NaN
// comes back as 0.5.
float TableViewportClass::GetZoomFactor() const
{
    return Clamp(gState->GetTableSettings().zoomFactor, 0.5f, 7.0f);
}

void TableViewportClass::SetZoomFactor(float zoom)
{
    gState->GetTableSettings().zoomFactor = Clamp(zoom, 0.5f, 7.0f);
}

float TableViewportClass::GetAngle() const
{
    const float angle = gState->GetTableSettings().angle;
    // With the override an angle beyond the maximum lies flat; without it the angle is cut to the
    // maximum. NaN gives 0 either way.
    if (GetTableLegacyOverrides().flattensOutOfRangeAngle && !(angle >= 0.0f && angle <= MaxTableAngle()))
        return 0.0f;
    return Clamp(angle, 0.0f, MaxTableAngle());
}

void TableViewportClass::SetAngle(float angle)
{
    gState->GetTableSettings().angle = Clamp(angle, 0.0f, MaxTableAngle());
}

float TableViewportClass::GetPanX() const
{
    return std::isfinite(gState->GetTableSettings().panX) ? gState->GetTableSettings().panX : 0.0f;
}

float TableViewportClass::GetPanY() const
{
    return std::isfinite(gState->GetTableSettings().panY) ? gState->GetTableSettings().panY : 0.0f;
}

// A pan that is not finite becomes 0, since it would spoil each position computed from it.
void TableViewportClass::SetPan(float x, float y)
{
    gState->GetTableSettings().panX = std::isfinite(x) ? x : 0.0f;
    gState->GetTableSettings().panY = std::isfinite(y) ? y : 0.0f;
}

// A width of 60 becomes 0.3 units. Either setter shares both measures, so setting one also hands
// on the other as it stands.
void TableViewportClass::SetCardWidth(int width)
{
    mCardWidth = width;
    mCardWidthUnits = static_cast<float>(width) / 200.0f;
    ShareCardUnits(*this);
}

void TableViewportClass::SetCardHeight(int height)
{
    mCardHeight = height;
    mCardHeightUnits = static_cast<float>(height) / 200.0f;
    ShareCardUnits(*this);
}

// Height over width: 800 by 600 gives 0.75. A viewport without a size yet gives 1, which avoids
// dividing by zero.
float TableViewportClass::GetAspect() const
{
    if (GetWidth() <= 0 || GetHeight() <= 0)
        return 1.0f;
    return static_cast<float>(GetHeight()) / static_cast<float>(GetWidth());
}

int TableViewportClass::FindItemByGameId(int gameId) const
{
    return GetCards().FindByGameId(gameId);
}

bool TableViewportClass::IsValidItemIndex(int i) const
{
    return i >= 0 && i < GetCards().GetNumEntries();
}

// Odd seats see the table turned: 1 and 3 do, 0 and 2 do not. A local player without an entry or a
// seat sees it unturned, and sitting on the same side overrides the seat.
bool TableViewportClass::IsTableTurned() const
{
    if (GetIsSittingOnSameSide())
        return false;
    GameClass& game = gState->GetGame();
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    return you != nullptr && game.GetSeatOfPlayer(you->GetId()) >= 0 && game.GetSeatOfPlayer(you->GetId()) % 2 == 1;
}

