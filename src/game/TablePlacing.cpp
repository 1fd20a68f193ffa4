// Where a card put on the table lands: the grid and the nudge off other cards.
#include "game/TablePlacing.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "plugin/Plugin.h"

#include <cmath>
#include <cstdint>

namespace {

// The rings of the nudge: ring 0 is the start, the last ring is 29.
constexpr int kNudgeRings = 30;

}  // namespace

float PluginGridSize()
{
    const PluginClass* plugin = gState->GetPlugin();
    const float grid = plugin != nullptr ? plugin->GetGridSize() : 0.0f;
    // The positive fallback matters to the nudge: its offsets are multiples of the step, so a step
    // of 0 would put each ring back on the starting spot.
    return grid > 0.0f ? grid : 0.03f;
}

float TableGridSize()
{
    const float fixed = GetEditionTraits().tableGrid;
    return fixed > 0.0f ? fixed : PluginGridSize();
}

bool TryTableGridSpot(GameClass& game, float dx, float dy, float& x, float& y)
{
    const float g = TableGridSize();
    const float cx = x + dx;
    const float cy = y + dy;
    // The reach stops 0.001 short of a step, so a card exactly one step away does not block its
    // neighbour: with a step of 0.03 the reach is 0.029 on both axes.
    if (game.GetTableNudgeSpots().AnyWithin(game.GetTableCards(), cx, cy, g - 0.001f, g - 0.001f))
        return false;
    x = cx;
    y = cy;
    return true;
}

void NudgeToFreeTableSpot(GameClass& game, float& x, float& y)
{
    if (GetGameLegacyOverrides().nudgeToFreeTableSpot != nullptr) {
        GetGameLegacyOverrides().nudgeToFreeTableSpot(game, x, y);
        return;
    }
    const float g = TableGridSize();
    auto tryAt = [&](int i, int j) {
        // A failed try leaves x and y alone, so offsets count from the start and do not add up:
        // with g = 0.03, tryAt(-1, 2) tests (x - 0.03, y + 0.06).
        return TryTableGridSpot(game, static_cast<float>(i) * g, static_cast<float>(j) * g, x, y);
    };
    if (tryAt(0, 0))
        return;
    // Ring r is the edge of a square. The two rows leave out the corners and the two columns
    // include them, so no spot is tried twice: ring 1 has 1 + 1 + 3 + 3 = 8 spots.
    for (int r = 1; r < kNudgeRings; ++r) {
        for (int i = -r + 1; i <= r - 1; ++i)
            if (tryAt(i, r))
                return;
        for (int i = -r + 1; i <= r - 1; ++i)
            if (tryAt(i, -r))
                return;
        for (int j = -r; j <= r; ++j)
            if (tryAt(-r, j))
                return;
        for (int j = -r; j <= r; ++j)
            if (tryAt(r, j))
                return;
    }
    x = 0.0f;
    y = 0.0f;
}

// The card is taken by value, so the caller's own item gets neither the nudged place nor the new
// id.
void LayCardOnTable(GameClass& game, ItemClass card)
{
    if (!gState->GetTableSettings().tableCardCovering) {
        float x = card.GetX();
        float y = card.GetY();
        NudgeToFreeTableSpot(game, x, y);
        card.SetX(x);
        card.SetY(y);
    }
    ItemRecordClass& cards = game.GetTableCards();
    card.SetId(cards.GetNextId());
    // Read before Add, so that FollowAppend gets the stamp of the list as it was without this
    // card.
    const uint64_t stamp = cards.GetChangeStamp();
    cards.Add(card);
    game.GetTableNudgeSpots().FollowAppend(cards, stamp);
}
