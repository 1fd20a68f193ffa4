// CardSpotIndex: the table's card places by grid cell.
#include "game/CardSpotIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell a little wider than the reach: a card that a fabs(card - spot) < reach comparison finds
// near lies in the spot's cell or a neighbouring one, whatever the rounding of the division.
constexpr double kCellOverReach = 65.0 / 64.0;
// Cell numbers stay within 32 bits, with room for the neighbours of the outermost.
constexpr int64_t kOutermostCell = (int64_t(1) << 31) - 2;

// NaN and infinity have no cell: NaN would pass through the clamp in CellOf, and casting it to an
// integer is undefined.
bool IsFinitePlace(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

// Floor keeps cells equally wide across zero: with a cell of 0.5, 0.2 falls in cell 0 and -0.2 in
// cell -1, where truncation would put both in 0.
int64_t CellOf(float value, double cell)
{
    const double number = std::floor(static_cast<double>(value) / cell);
    return static_cast<int64_t>(std::clamp(number, -static_cast<double>(kOutermostCell), double(kOutermostCell)));
}

// The cast of cy through 32 bits stops a negative cy from spreading its sign over cx's half.
uint64_t Key(int64_t cx, int64_t cy)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

}  // namespace

void CardSpotIndex::Insert(float x, float y)
{
    if (!IsFinitePlace(x, y))
        return;
    // A new cell starts at -1, the end of its chain; each spot then goes in at the head, so spots
    // 0, 1 and 2 of one cell read 2, 1, 0, -1.
    auto first = mFirst.try_emplace(Key(CellOf(x, mCellX), CellOf(y, mCellY)), -1).first;
    mSpots.push_back({x, y, first->second});
    first->second = static_cast<int32_t>(mSpots.size() - 1);
}

void CardSpotIndex::Build(const ItemRecordClass& cards, float reachX, float reachY)
{
    mList = &cards;
    mStamp = cards.GetChangeStamp();
    mReachX = reachX;
    mReachY = reachY;
    mCellX = static_cast<double>(reachX) * kCellOverReach;
    mCellY = static_cast<double>(reachY) * kCellOverReach;
    mSpots.clear();
    mFirst.clear();
    const size_t count = static_cast<size_t>(cards.GetNumEntries());
    mSpots.reserve(count);
    mFirst.reserve(count);
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        Insert(cards.At(i).GetX(), cards.At(i).GetY());
}

bool CardSpotIndex::AnyWithin(const ItemRecordClass& cards, float x, float y, float reachX, float reachY)
{
    // Written negated so that a NaN reach also fails; a positive reach keeps CellOf from dividing
    // by zero.
    if (!(reachX > 0.0f) || !(reachY > 0.0f) || !IsFinitePlace(x, y))
        return false;
    if (mList != &cards || mStamp != cards.GetChangeStamp() || mReachX != reachX || mReachY != reachY)
        Build(cards, reachX, reachY);
    const int64_t cx = CellOf(x, mCellX);
    const int64_t cy = CellOf(y, mCellY);
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
        for (int64_t j = cy - 1; j <= cy + 1; ++j) {
            const auto first = mFirst.find(Key(i, j));
            if (first == mFirst.end())
                continue;
            for (int32_t s = first->second; s >= 0; s = mSpots[static_cast<size_t>(s)].next) {
                const Spot& spot = mSpots[static_cast<size_t>(s)];
                // Cells only narrow the search; this strict comparison decides, so a card exactly
                // one reach away is not near.
                if (std::fabs(spot.x - x) < reachX && std::fabs(spot.y - y) < reachY)
                    return true;
            }
        }
    }
    return false;
}

// Expects one card appended since stampBefore. An index that was not current then stays stale, and
// the next AnyWithin rebuilds it.
void CardSpotIndex::FollowAppend(const ItemRecordClass& cards, uint64_t stampBefore)
{
    if (mList != &cards || mStamp != stampBefore || cards.GetNumEntries() == 0)
        return;
    const ItemClass& card = cards.At(cards.GetNumEntries() - 1);
    Insert(card.GetX(), card.GetY());
    mStamp = cards.GetChangeStamp();
}
