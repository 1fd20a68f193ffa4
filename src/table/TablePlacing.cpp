// TableViewportClass: putting cards on the table, the grid snap, the nudge off other cards, the
// search for a free place for spawned cards, elevations and the hover state.
#include "table/TableView.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/CardLimits.h"
#include "game/CardPuts.h"
#include "game/Game.h"
#include "game/TablePlacing.h"
#include "plugin/Plugin.h"
#include "table/CardDrawing.h"
#include "table/CardViews.h"
#include "table/TableLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// value snapped to a grid of step g: to the nearest line (halves away from zero) or cell centre.
float SnapValue(float value, float g, bool toLines)
{
    if (!std::isfinite(value))
        return 0.0f;
    // The nearest multiple, halves away from zero.
    if (toLines)
        return g * std::trunc(value >= 0.0f ? value / g + 0.5f : value / g - 0.5f);
    // The nearest cell centre; the centres lie at odd multiples of half a grid step.
    const float half = value >= 0.0f ? g / 2.0f : -g / 2.0f;
    const float steps = (value - half) / g;
    const float low = g * std::floor(steps) + half;
    const float high = g * std::ceil(steps) + half;
    return std::fabs(value - high) < std::fabs(value - low) ? high : low;
}

// Whether the table snaps to the grid's lines rather than its cell centres.
bool SnapsToGridLines()
{
    const PluginClass* plugin = gState->GetPlugin();
    return GetTableLegacyOverrides().snapsToGridLines || (plugin != nullptr && plugin->GetSnapToGridIntersection());
}

}  // namespace

float TableViewportClass::SnapToGrid(float value) const
{
    return SnapValue(value, TableGridSize(), SnapsToGridLines());
}

void TableViewportClass::AddItem(ItemClass card)
{
    RemoveCardFromAllViews(card.GetGameId());
    PlaceItem(card);
}

void TableViewportClass::PlaceItem(ItemClass card)
{
    ItemRecordClass& cards = GetCards();
    const uint64_t stamp = cards.GetChangeStamp();
    LayCardOnTable(gState->GetGame(), card);
    mSpawnSpots.FollowAppend(cards, stamp);
    ResetElevations();
    UpdateHoverState();
}

bool TableViewportClass::IsSpotTaken(float x, float y) const
{
    const float g = TableGridSize();
    const float wv = mCardWidthUnits * GetAspect();
    return mSpawnSpots.AnyWithin(GetCards(), x, y, wv + g, mCardHeightUnits + g);
}

namespace {

uint32_t PlaceBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The columns of a row of the spawn band: first, then a grid step g at a time (snapped as the
// table snaps) while within right.
void SpawnBandColumns(float g, bool toLines, float first, float right, std::vector<float>& columns)
{
    columns.clear();
    columns.push_back(first);
    for (float x = SnapValue(first + g, g, toLines); x <= right; x = SnapValue(x + g, g, toLines))
        columns.push_back(x);
}

// The table's card places in a plain grid over their bounding box, for the many spot tests of one
// spawn search: a spot's test reads the nine cells around it straight from an array, where the
// table's lasting index looks each one up by its key. A box too large for an array of cells (cards
// spread far apart) is not built, and the search asks the lasting index.
class SpawnSpotGrid
{
public:
    SpawnSpotGrid(const ItemRecordClass& cards, float reachX, float reachY) : mReachX(reachX), mReachY(reachY)
    {
        const int count = cards.GetNumEntries();
        if (!(reachX > 0.0f) || !(reachY > 0.0f))
            return;
        double lowX = HUGE_VAL, lowY = HUGE_VAL, highX = -HUGE_VAL, highY = -HUGE_VAL;
        for (int i = 0; i < count; ++i) {
            const float x = cards.At(i).GetX();
            const float y = cards.At(i).GetY();
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            lowX = std::min(lowX, double(x));
            lowY = std::min(lowY, double(y));
            highX = std::max(highX, double(x));
            highY = std::max(highY, double(y));
        }
        // A cell a little wider than the reach: a card that fabs(card - spot) < reach finds near
        // lies in the spot's cell or a neighbouring one, whatever the rounding of the division.
        mCellX = double(reachX) * (65.0 / 64.0);
        mCellY = double(reachY) * (65.0 / 64.0);
        mLowX = lowX;
        mLowY = lowY;
        const double columns = lowX <= highX ? std::floor((highX - lowX) / mCellX) + 1.0 : 0.0;
        const double rows = lowY <= highY ? std::floor((highY - lowY) / mCellY) + 1.0 : 0.0;
        if (columns * rows > 16.0 * count + 4096.0)
            return;
        mColumns = static_cast<int>(columns);
        mRows = static_cast<int>(rows);
        mFirst.assign(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows) + 1, 0);
        // The places sorted by cell: the count of each cell, its start, then the places.
        std::vector<size_t> cellOf(static_cast<size_t>(count), SIZE_MAX);
        for (int i = 0; i < count; ++i) {
            const float x = cards.At(i).GetX();
            const float y = cards.At(i).GetY();
            if (!std::isfinite(x) || !std::isfinite(y))
                continue;
            cellOf[static_cast<size_t>(i)] = Cell(Index(x, mLowX, mCellX), Index(y, mLowY, mCellY));
            ++mFirst[cellOf[static_cast<size_t>(i)] + 1];
        }
        for (size_t c = 1; c < mFirst.size(); ++c)
            mFirst[c] += mFirst[c - 1];
        mPlaces.resize(mFirst.back());
        std::vector<size_t> next(mFirst.begin(), mFirst.end() - 1);
        for (int i = 0; i < count; ++i) {
            if (cellOf[static_cast<size_t>(i)] != SIZE_MAX)
                mPlaces[next[cellOf[static_cast<size_t>(i)]]++] = {cards.At(i).GetX(), cards.At(i).GetY()};
        }
        mBuilt = true;
    }

    bool IsBuilt() const { return mBuilt; }

    // The same answer as the lasting index's AnyWithin with this reach.
    bool AnyWithin(float x, float y) const
    {
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        const long column = Index(x, mLowX, mCellX);
        const long row = Index(y, mLowY, mCellY);
        for (long r = std::max(row - 1, 0L); r <= std::min(row + 1, long(mRows) - 1); ++r) {
            for (long c = std::max(column - 1, 0L); c <= std::min(column + 1, long(mColumns) - 1); ++c) {
                const size_t cell = Cell(c, r);
                for (size_t p = mFirst[cell]; p < mFirst[cell + 1]; ++p) {
                    if (std::fabs(mPlaces[p].x - x) < mReachX && std::fabs(mPlaces[p].y - y) < mReachY)
                        return true;
                }
            }
        }
        return false;
    }

private:
    struct Place
    {
        float x;
        float y;
    };

    // The cell number of value along one axis, kept a step or two outside the grid when beyond it.
    static long Index(float value, double low, double cell)
    {
        return static_cast<long>(std::clamp(std::floor((double(value) - low) / cell), -2.0, double(INT32_MAX)));
    }
    size_t Cell(long column, long row) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(mColumns) + static_cast<size_t>(column);
    }

    float mReachX;
    float mReachY;
    double mCellX = 1.0;
    double mCellY = 1.0;
    double mLowX = 0.0;
    double mLowY = 0.0;
    int mColumns = 0;
    int mRows = 0;
    bool mBuilt = false;
    std::vector<size_t> mFirst;
    std::vector<Place> mPlaces;
};

}  // namespace

void TableViewportClass::FindSpawnPosition(float& x, float& y) const
{
    const float g = TableGridSize();
    const float wv = mCardWidthUnits * GetAspect();
    const float hc = mCardHeightUnits;
    const bool toLines = SnapsToGridLines();
    auto snap = [g, toLines](float value) { return SnapValue(value, g, toLines); };
    const SpawnSpotGrid grid(GetCards(), wv + g, hc + g);
    auto isSpotTaken = [&](float spotX, float spotY) {
        return grid.IsBuilt() ? grid.AnyWithin(spotX, spotY) : IsSpotTaken(spotX, spotY);
    };
    const bool lowerHalf = GetIsSittingOnSameSide() || !IsTableTurned();
    const float s = lowerHalf ? -1.0f : 1.0f;
    // The band in front of the player widens a grid step at a time until a spot is free; the
    // cards on the table are finitely many, so one is found. Each band is walked in its order,
    // row by row from the front, its first row from a snapped left edge and the others from the
    // edge itself. A spot that an earlier band already found taken is not looked at again, so a
    // widening costs the spots it adds rather than the whole band.
    const float front = snap(s * (hc + g));
    std::unordered_set<uint32_t> frontTaken;
    // Rows behind the front one, from the front, and the widening at which each joined the band.
    std::vector<float> rows;
    std::vector<int> rowSince;
    // Columns of those rows: the last widening whose band had each.
    std::unordered_map<uint32_t, int> lastHad;
    std::vector<float> columns;
    std::vector<int> had;
    std::vector<size_t> notInLast;
    float d = 0.25f;
    float e = 0.5f;
    for (int widening = 0;; ++widening) {
        SpawnBandColumns(g, toLines, snap(g - d), d - wv, columns);
        for (const float cx : columns) {
            if (frontTaken.insert(PlaceBits(cx)).second && !isSpotTaken(cx, front)) {
                x = cx;
                y = front;
                return;
            }
        }
        SpawnBandColumns(g, toLines, g - d, d - wv, columns);
        had.clear();
        notInLast.clear();
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto found = lastHad.find(PlaceBits(columns[i]));
            had.push_back(found != lastHad.end() ? found->second : -1);
            if (had.back() < widening - 1)
                notInLast.push_back(i);
        }
        for (size_t r = 0;; ++r) {
            if (r == rows.size())
                rows.push_back(snap((r == 0 ? front : rows[r - 1]) + s * g));
            if (!(std::fabs(rows[r]) <= e))
                break;
            if (r == rowSince.size())
                rowSince.push_back(widening);
            // A row looked at in earlier bands skips the columns it had then: only columns the
            // last band lacked can be new to it.
            const int since = rowSince[r];
            const size_t count = since == widening ? columns.size() : notInLast.size();
            for (size_t k = 0; k < count; ++k) {
                const size_t i = since == widening ? k : notInLast[k];
                if (had[i] < since && !isSpotTaken(columns[i], rows[r])) {
                    x = columns[i];
                    y = rows[r];
                    return;
                }
            }
        }
        for (const float cx : columns)
            lastHad[PlaceBits(cx)] = widening;
        d += g;
        e += g;
    }
}

int TableViewportClass::SpawnCard(int cardIndex)
{
    // Asked before the card takes its new id, which a refused put would spend.
    if (!CheckTableRoom(1))
        return -1;
    PluginClass* plugin = gState->GetPlugin();
    if (plugin != nullptr && cardIndex >= 0 && plugin->IsValidIndex(cardIndex))
        plugin->RequestCardImage(cardIndex);
    ItemClass card = MakeOwnNewCard(cardIndex);
    float x = 0.0f;
    float y = 0.0f;
    FindSpawnPosition(x, y);
    card.SetX(x);
    card.SetY(y);
    card.SetIsOnTable(true);
    PrepareCardForTable(card);
    // It comes from nowhere: no line, no sound of its own; the spawn's notice follows.
    TablePut put;
    put.moverId = gState->GetGame().GetYourIdOnNetwork();
    put.sourceOwner = kTableOwner;
    put.sourceZone = -1;
    put.sourcePositions = {0};
    put.count = 1;
    put.actingSeat = true;
    put.quiet = true;
    ItemRecordClass one;
    one.Add(card);
    PutCardsOnTableAndSend(gState->GetGame(), put, one);
    return card.GetGameId();
}

void TableViewportClass::RemovePlayersCards(int ownerId)
{
    ItemRecordClass& cards = GetCards();
    for (int i = cards.GetNumEntries() - 1; i >= 0; --i)
        if (i < cards.GetNumEntries() && cards.At(i).GetOwnerId() == ownerId)
            RemoveCardFromAllViews(cards.At(i).GetGameId());
    ResetElevations();
}

void TableViewportClass::ResetElevations()
{
    ItemRecordClass& cards = GetCards();
    if (cards.GetNumEntries() == 0)
        return;
    const int layer = gState->GetTableSettings().tableCardLayerPref;
    if (GetTableLegacyOverrides().layerPrefReordersCards) {
        if (layer == 1 || layer == 2)
            OrderCardsByLayer(layer);
        return;
    }
    if (layer != 1 && layer != 2 && !(gState->GetIsDrawCardsStanding() && GetIsTilted()))
        return;
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        cards.At(i).SetElevation(0.002f);
}

void TableViewportClass::OrderCardsByLayer(int layer)
{
    // "Lower cards on top": the cards lower on the local player's screen are drawn last; with 2
    // the other way round.
    ItemRecordClass& cards = GetCards();
    const bool turned = IsTableTurned();
    std::vector<ItemClass> ordered;
    ordered.reserve(static_cast<size_t>(cards.GetNumEntries()));
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        ordered.push_back(cards.At(i));
    std::stable_sort(ordered.begin(), ordered.end(), [turned](const ItemClass& a, const ItemClass& b) {
        return turned ? a.GetY() < b.GetY() : a.GetY() > b.GetY();
    });
    if (layer == 2)
        std::reverse(ordered.begin(), ordered.end());
    cards.Clear();
    for (const ItemClass& card : ordered)
        cards.Add(card);
}

void TableViewportClass::RequestTableCardImages()
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return;
    const ItemRecordClass& cards = GetCards();
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        plugin->RequestCardImage(cards.At(i).GetCardIndex());
}

void TableViewportClass::UpdateHoverState()
{
    if (!GetEditionTraits().hasHoveringCards)
        return;
    const ItemRecordClass& cards = GetCards();
    bool hovering = false;
    for (int i = 0; i < cards.GetNumEntries() && !hovering; ++i)
        hovering = cards.At(i).GetIsHovering();
    gState->SetIsCardHovering(hovering);
}

void TableViewportClass::UpdateHoverText(int gameId)
{
    const int index = FindItemByGameId(gameId);
    if (index < 0)
        return;
    const ItemClass& card = GetCards().At(index);
    if (card.GetNoteLength() == 0) {
        gState->SetTableHoverText("");
    } else if (card.CompareNote(gState->GetTableHoverText()) != 0) {
        gState->SetTableHoverText(card.GetNote());
        SetNeedsRedraw();
    }
}

void TableViewportClass::StackCards()
{
    // A card's stack level counts the earlier cards on its spot (both distances, plus 0.001,
    // below a grid step). Such cards lie in the same or a neighbouring cell of a grid of that
    // step, so each card looks at nine cells instead of every earlier card.
    ItemRecordClass& cards = GetCards();
    const float g = TableGridSize();
    std::unordered_map<int64_t, std::vector<int>> cells;
    cells.reserve(static_cast<size_t>(cards.GetNumEntries()) * 2);
    auto cellOf = [g](float v) { return static_cast<int64_t>(std::floor(v / g)); };
    auto key = [](int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xffffffff); };
    for (int i = 0; i < cards.GetNumEntries(); ++i) {
        ItemClass& card = cards.At(i);
        const float x = std::isfinite(card.GetX()) ? card.GetX() : 0.0f;
        const float y = std::isfinite(card.GetY()) ? card.GetY() : 0.0f;
        const int64_t cx = cellOf(x);
        const int64_t cy = cellOf(y);
        int level = 0;
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                auto found = cells.find(key(cx + dx, cy + dy));
                if (found == cells.end())
                    continue;
                for (int j : found->second) {
                    const ItemClass& below = cards.At(j);
                    if (std::fabs(x - below.GetX()) + 0.001f < g && std::fabs(y - below.GetY()) + 0.001f < g)
                        ++level;
                }
            }
        }
        card.SetElevation(0.05f * static_cast<float>(level));
        cells[key(cx, cy)].push_back(i);
    }
}
