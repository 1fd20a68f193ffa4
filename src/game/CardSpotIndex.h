// CardSpotIndex: the places of the table's cards sorted into the cells of a grid, so that asking
// whether a card lies near a spot looks at the few cards of the nine cells around it instead of
// at every card on the table. It is built from the table's list and follows the cards appended
// to it; any other change to the list (its change stamp) has it built again on the next question.
#pragma once

#include "game/ItemRecord.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CardSpotIndex
{
public:
    // True when a card of cards lies less than reachX across and reachY along from (x, y), by
    // the very comparison a scan of every card would make: fabs(card - spot) < reach on each
    // axis. Non-finite places never compare near; nor does anything for a reach that is not above 0.
    bool AnyWithin(const ItemRecordClass& cards, float x, float y, float reachX, float reachY);
    // After a card was appended to cards, whose stamp was stampBefore: an index that was current
    // takes the card's place too, so a run of cards put on the table builds the index only once.
    void FollowAppend(const ItemRecordClass& cards, uint64_t stampBefore);

private:
    struct Spot
    {
        float x;
        float y;
        int32_t next;  // the next spot of the same cell; -1 ends the cell
    };
    struct KeyHash
    {
        size_t operator()(uint64_t key) const
        {
            return static_cast<size_t>((key ^ (key >> 29)) * 0x9E3779B97F4A7C15ull);
        }
    };

    void Build(const ItemRecordClass& cards, float reachX, float reachY);
    void Insert(float x, float y);

    const ItemRecordClass* mList = nullptr;
    uint64_t mStamp = 0;
    float mReachX = 0.0f;
    float mReachY = 0.0f;
    double mCellX = 1.0;
    double mCellY = 1.0;
    std::vector<Spot> mSpots;
    std::unordered_map<uint64_t, int32_t, KeyHash> mFirst;
};
