// Putting cards on the table: the grid snap, the nudge off another card, the spawn place in front
// of the player and what a spawn tells the other seats, a card coming twice, and the stack levels
// of the flat stacking.
#include "TableTestSupport.h"

#include "game/TablePlacing.h"
#include "table/CardDrawing.h"
#include "table/CardViews.h"
#include "table/SelectionFunctions.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

class TablePlacingTest : public TableTest
{
protected:
    // Whether a card lies within the reaches of (x, y), by a scan of every card: what the table's
    // place index must answer.
    bool ScanFindsNear(float x, float y, float reachX, float reachY)
    {
        for (int i = 0; i < Cards().GetNumEntries(); ++i) {
            const ItemClass& card = Cards().At(i);
            if (std::fabs(card.GetX() - x) < reachX && std::fabs(card.GetY() - y) < reachY)
                return true;
        }
        return false;
    }
};

TEST_F(TablePlacingTest, SnapGoesToCellCentresOrToIntersections)
{
    struct Case
    {
        bool intersections;
        float value;
        float expected;
    };
    const Case cases[] = {
        {false, 0.01f, 0.015f}, {false, 0.04f, 0.045f}, {false, -0.04f, -0.045f}, {false, 0.0f, -0.015f},
        {true, 0.044f, 0.03f},  {true, 0.046f, 0.06f},  {true, -0.046f, -0.06f},
    };
    ASSERT_FLOAT_EQ(Plugin().GetGridSize(), 0.03f);
    for (const Case& c : cases) {
        Plugin().SetSnapToGridIntersection(c.intersections);
        EXPECT_NEAR(view.SnapToGrid(c.value), c.expected, 1e-6) << c.value << (c.intersections ? " on lines" : "");
    }
    EXPECT_EQ(view.SnapToGrid(std::nanf("")), 0.0f) << "no position that is not a number";
}

TEST_F(TablePlacingTest, ACardAddedOnAnotherMovesAGridStepUpUnlessCardsMayCover)
{
    view.AddItem(TableCard(10, 0.015f, 0.015f));
    view.AddItem(TableCard(11, 0.015f, 0.015f));
    EXPECT_FLOAT_EQ(OnTable(11).GetX(), 0.015f);
    EXPECT_NEAR(OnTable(11).GetY(), 0.045f, 1e-6);
    // The third finds the top row of ring 1 taken and goes to its bottom row.
    view.AddItem(TableCard(12, 0.015f, 0.015f));
    EXPECT_NEAR(OnTable(12).GetX(), 0.015f, 1e-6);
    EXPECT_NEAR(OnTable(12).GetY(), -0.015f, 1e-6);

    gState->GetTableSettings().tableCardCovering = true;
    view.AddItem(TableCard(13, 0.015f, 0.015f));
    EXPECT_FLOAT_EQ(OnTable(13).GetY(), 0.015f);

    // A card already on the table is replaced, never doubled, and gets the next list id.
    view.AddItem(TableCard(10, 0.3f, 0.3f));
    EXPECT_EQ(Cards().GetNumEntries(), 4);
    EXPECT_FLOAT_EQ(OnTable(10).GetX(), 0.3f);
    EXPECT_EQ(view.FindItemByGameId(10), 3) << "on top of the others";
}

// The free-place searches ask an index of the cards' places; it must answer as a scan of every
// card would, at the reaches' very edges, after cards come and go, for places that are not
// numbers or far away, and so land every card where the scan would.
TEST_F(TablePlacingTest, FreePlaceSearchesAnswerAsAScanOfEveryCardWould)
{
    const float g = 0.03f;
    const float nudge = g - 0.001f;
    const float wv = view.GetCardWidthUnits() * view.GetAspect();
    const float hc = view.GetCardHeightUnits();
    gState->GetTableSettings().tableCardCovering = true;  // cards stay where they are put
    std::mt19937 random(5);
    std::uniform_int_distribution<int> cell(-12, 12);
    std::uniform_real_distribution<float> jitter(-0.03f, 0.03f);
    std::uniform_int_distribution<int> pick(0, 99);
    const float odd[] = {std::nanf(""), std::numeric_limits<float>::infinity(), 3.0e7f, -1.0e30f, 0.0f};
    int gameId = 100;
    int mismatches = 0;
    int near = 0;
    for (int round = 0; round < 300; ++round) {
        // The table changes as play changes it: cards put down, taken away, the table cleared.
        const int action = pick(random);
        if (action < 60 || Cards().GetNumEntries() == 0) {
            float x = cell(random) * g + (action % 3 == 0 ? jitter(random) : 0.0f);
            float y = cell(random) * g + (action % 4 == 0 ? jitter(random) : 0.0f);
            if (action == 7)
                x = odd[round % 5];
            if (action == 11)
                y = odd[(round + 2) % 5];
            view.AddItem(TableCard(gameId++, x, y));
        } else if (action < 95) {
            const int gone = Cards().At(pick(random) % Cards().GetNumEntries()).GetGameId();
            RemoveCardFromAllViews(gone);
        } else {
            Cards().Clear();
        }
        // Spots around a card, on and beside the edges of both reaches, and anywhere.
        for (int probe = 0; probe < 20 && Cards().GetNumEntries() > 0; ++probe) {
            const ItemClass& card = Cards().At(pick(random) % Cards().GetNumEntries());
            const float sx = probe % 2 == 0 ? 1.0f : -1.0f;
            const float sy = probe % 3 == 0 ? 1.0f : -1.0f;
            const float towards = probe % 4 < 2 ? 0.0f : 1.0f;
            const float edge[] = {card.GetX() + sx * nudge, card.GetY() + sy * nudge * towards};
            const float spawnEdge[] = {card.GetX() + sx * (wv + g), card.GetY() + sy * (hc + g)};
            const float spots[][2] = {
                {edge[0], edge[1]},
                {std::nextafter(edge[0], card.GetX()), edge[1]},
                {spawnEdge[0], spawnEdge[1] * towards},
                {std::nextafter(spawnEdge[0], card.GetX()), std::nextafter(spawnEdge[1], card.GetY())},
                {card.GetX() + jitter(random) * 20.0f, card.GetY() + jitter(random) * 20.0f},
                {odd[probe % 5], card.GetY()},
            };
            for (const auto& spot : spots) {
                float x = spot[0];
                float y = spot[1];
                const bool free = TryTableGridSpot(gState->GetGame(), 0.0f, 0.0f, x, y);
                const bool taken = view.IsSpotTaken(spot[0], spot[1]);
                near += !free;
                if (free == ScanFindsNear(spot[0], spot[1], nudge, nudge) ||
                    taken != ScanFindsNear(spot[0], spot[1], wv + g, hc + g)) {
                    ADD_FAILURE() << "round " << round << " at " << spot[0] << ", " << spot[1];
                    if (++mismatches == 5)
                        return;
                }
            }
        }
    }
    EXPECT_GT(near, 500) << "the probes meet cards often enough to matter";

    // A pile dropped on one spot spreads out ring by ring exactly as a scan finds the free spots.
    gState->GetTableSettings().tableCardCovering = false;
    Cards().Clear();
    const int rings[][2] = {{0, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {-1, 2}};
    for (int i = 0; i < 10; ++i) {
        view.AddItem(TableCard(500 + i, 0.015f, 0.015f));
        EXPECT_NEAR(OnTable(500 + i).GetX(), 0.015f + rings[i][0] * g, 1e-6) << i;
        EXPECT_NEAR(OnTable(500 + i).GetY(), 0.015f + rings[i][1] * g, 1e-6) << i;
    }
    for (int i = 10; i < 200; ++i)
        view.AddItem(TableCard(500 + i, 0.015f, 0.015f));
    for (int i = 0; i < Cards().GetNumEntries(); ++i)
        for (int j = 0; j < i; ++j)
            ASSERT_FALSE(std::fabs(Cards().At(i).GetX() - Cards().At(j).GetX()) < nudge &&
                         std::fabs(Cards().At(i).GetY() - Cards().At(j).GetY()) < nudge)
                << "cards " << i << " and " << j << " share a spot";
}

TEST_F(TablePlacingTest, SpawnedCardsLandInFrontOfTheirPlayerAndSearchOnForAFreeSpot)
{
    const float g = 0.03f;
    const float hc = view.GetCardHeightUnits();
    const int first = view.SpawnBlankCard();
    EXPECT_NEAR(OnTable(first).GetX(), view.SnapToGrid(g - 0.25f), 1e-6);
    EXPECT_NEAR(OnTable(first).GetY(), view.SnapToGrid(-(hc + g)), 1e-6);
    EXPECT_EQ(OnTable(first).GetCardIndex(), -3);
    EXPECT_EQ(OnTable(first).GetOwnerId(), 1);
    // The next one goes beside it, clear of it.
    const int second = view.SpawnBlankCard();
    EXPECT_NE(first, second);
    const float wv = view.GetCardWidthUnits() * view.GetAspect();
    EXPECT_GE(std::fabs(OnTable(second).GetX() - OnTable(first).GetX()), wv + g - 1e-6);
    EXPECT_FLOAT_EQ(OnTable(second).GetY(), OnTable(first).GetY());
    // Each spawn is sent alone to the others.
    EXPECT_EQ(sent.OfKind(GENERICGAMETRANSFERITEMTOTABLE).size(), 2u);

    // The player at seat 1 spawns on the other half.
    Cards().Clear();
    Game().SetPlayerListOwnId(2);
    const int theirs = view.SpawnBlankCard();
    EXPECT_NEAR(OnTable(theirs).GetY(), view.SnapToGrid(hc + g), 1e-6);
    EXPECT_NEAR(OnTable(theirs).GetX(), view.SnapToGrid(g - 0.25f), 1e-6);
}

// The spawn search as it first was: each widening of the band walks the whole band again. The
// search of the view must land on exactly its spot, only without the walks again.
void SpawnSearchWalkingEveryBand(const TableViewportClass& view, float& x, float& y)
{
    const float g = TableGridSize();
    const float wv = view.GetCardWidthUnits() * view.GetAspect();
    const float hc = view.GetCardHeightUnits();
    const float s = GetIsSittingOnSameSide() || !view.IsTableTurned() ? -1.0f : 1.0f;
    float d = 0.25f;
    float e = 0.5f;
    x = view.SnapToGrid(g - 0.25f);
    y = view.SnapToGrid(s * (hc + g));
    for (;;) {
        if (!view.IsSpotTaken(x, y))
            return;
        x = view.SnapToGrid(x + g);
        if (x <= d - wv)
            continue;
        x = g - d;
        y = view.SnapToGrid(y + s * g);
        if (std::fabs(y) <= e)
            continue;
        d += g;
        e += g;
        x = view.SnapToGrid(g - d);
        y = view.SnapToGrid(s * (hc + g));
    }
}

// Crowded tables of every kind: piles of spawned cards that fill bands whole, cards on cell
// centres, on grid lines, straddling cells and just inside or outside a spot's reach, for both
// snaps, odd grid steps and either half of the table.
TEST_F(TablePlacingTest, ASpawnLandsOnTheSpotOfTheBandByBandSearchOnAnyTable)
{
    struct Case
    {
        float grid;
        bool intersections;
        int ownId;  // 2 spawns on the turned half
    };
    const Case cases[] = {{0.03f, false, 1}, {0.03f, true, 1}, {0.03f, false, 2},
                          {0.047f, true, 2}, {0.025f, false, 1}, {0.1f, true, 1}};
    for (const Case& c : cases) {
        Plugin().SetGridSize(c.grid);
        Plugin().SetSnapToGridIntersection(c.intersections);
        Game().SetPlayerListOwnId(c.ownId);
        const float g = TableGridSize();
        const float wv = view.GetCardWidthUnits() * view.GetAspect();
        const float hc = view.GetCardHeightUnits();
        float x = 0.0f, y = 0.0f;
        // Bit for bit the same spot, left in x and y.
        auto same = [&](const char* table, int seed) {
            float ox = 0.0f, oy = 0.0f;
            view.FindSpawnPosition(x, y);
            SpawnSearchWalkingEveryBand(view, ox, oy);
            if (std::memcmp(&x, &ox, sizeof x) == 0 && std::memcmp(&y, &oy, sizeof y) == 0)
                return true;
            ADD_FAILURE() << table << " " << seed << ", grid " << c.grid << ", player " << c.ownId << ": " << x
                          << ", " << y << " instead of " << ox << ", " << oy;
            return false;
        };
        // Spawned one after another, each card on the spot found: the bands fill whole.
        Cards().Clear();
        for (int i = 0; i < 40; ++i) {
            if (!same("spawned pile", i))
                return;
            Cards().Add(TableCard(1000 + i, x, y));
        }
        for (int seed = 0; seed < 25; ++seed) {
            std::mt19937 random(static_cast<unsigned>(seed));
            std::uniform_int_distribution<int> cell(-40, 40);
            std::uniform_int_distribution<int> kind(0, 4);
            std::uniform_real_distribution<float> jitter(-1.0f, 1.0f);
            Cards().Clear();
            const int count = 10 + seed * 6;
            for (int i = 0; i < count; ++i) {
                float cx = cell(random) * g;
                float cy = -std::fabs(static_cast<float>(cell(random))) * g * (c.ownId == 2 ? -1.0f : 1.0f);
                switch (kind(random)) {
                case 0:  // a cell centre
                    cx = view.SnapToGrid(cx);
                    cy = view.SnapToGrid(cy);
                    break;
                case 1:  // astride cells
                    cx += jitter(random) * g;
                    cy += jitter(random) * g;
                    break;
                case 2:  // a spot's reach away from a grid point, or a hair inside it
                    cx += (wv + g) * (jitter(random) < 0.0f ? -1.0f : 1.0f);
                    cy = std::nextafter(cy + hc + g, cy);
                    break;
                default:  // on the grid's lines
                    break;
                }
                Cards().Add(TableCard(2000 + i, cx, cy));
            }
            if (!same("random table", seed))
                return;
        }
    }
}

TEST_F(TablePlacingTest, ASpawnIsToldToEveryOtherSeatByAListedPlayerOnly)
{
    SpawnCardFunction();
    ASSERT_EQ(Cards().GetNumEntries(), 1);
    EXPECT_EQ(Cards().At(0).GetCardIndex(), PluginClass::kSpawnedCard);
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"P1 spawns a card."});
    EXPECT_EQ(sent.OfKind(GENERICGAMETRANSFERITEMTOTABLE).size(), 1u);
    // The notice's text travels with its closing zero.
    EXPECT_EQ(sent.OfKind(GENERICGAMESPAWNCARD), std::vector<std::string>{std::string("P1 spawns a card.") + '\0'});

    // A local player missing from the list puts the card down and tells nobody.
    Game().SetPlayerListOwnId(9);
    SpawnCardFunction();
    EXPECT_EQ(Cards().GetNumEntries(), 2);
    EXPECT_EQ(GameLogLines::Lines().size(), 1u);
    EXPECT_EQ(sent.OfKind(GENERICGAMESPAWNCARD).size(), 1u);

    // A spectator spawns nothing.
    Game().SetPlayerListOwnId(1);
    Game().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    SpawnCardFunction();
    EXPECT_EQ(Cards().GetNumEntries(), 2);
    EXPECT_EQ(sent.OfKind(GENERICGAMETRANSFERITEMTOTABLE).size(), 2u);
}

TEST_F(TablePlacingTest, FlatStackingLiftsOnlyLaterCardsOnTheSameSpotAndMatchesTheListsCount)
{
    Lay({TableCard(1, 0.0f, 0.0f), TableCard(2, 0.02f, 0.02f), TableCard(3, 0.07f, 0.0f)});
    view.StackCards();
    EXPECT_FLOAT_EQ(OnTable(1).GetElevation(), 0.0f);
    EXPECT_FLOAT_EQ(OnTable(2).GetElevation(), 0.05f);
    EXPECT_FLOAT_EQ(OnTable(3).GetElevation(), 0.0f) << "0.05 away on one axis";

    // A crowded table with piles across cell borders counts as the list counts card by card.
    Cards().Clear();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> spot(-20, 20);
    std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
    for (int i = 0; i < 600; ++i)
        Cards().Add(TableCard(100 + i, spot(random) * 0.03f + jitter(random), spot(random) * 0.03f + jitter(random)));
    view.StackCards();
    for (int i = 0; i < Cards().GetNumEntries(); ++i)
        ASSERT_FLOAT_EQ(Cards().At(i).GetElevation(), 0.05f * Cards().GetStackLevel(i)) << "card " << i;
}

TEST_F(TablePlacingTest, ALeavingPlayersCardsGoAndCardsHeControlledAreDrawnAsTheirOwners)
{
    ItemClass lent = TableCard(3, 0.5f, 0.0f, 1);
    lent.SetControllerId(2);
    Lay({TableCard(1, 0.0f, 0.0f, 2), TableCard(2, 0.3f, 0.0f, 2), lent});
    view.RemovePlayersCards(2);
    ASSERT_EQ(Cards().GetNumEntries(), 1);
    EXPECT_EQ(Cards().At(0).GetGameId(), 3);

    // Player 2 leaves the list while still controlling card 3: it is not hidden for good.
    Game().GetPlayerList().RemoveAt(Game().GetPlayerIndexFromId(2));
    ItemClass& card = Cards().At(0);
    view.OnMouseMotion(PixelX(0.5f), PixelY(0.0f));
    EXPECT_EQ(view.GetHoverId(), 3) << "found under the mouse like any card";
    DrawCardPulse(card, TableViewportClass::kModeHitTest, 0, 0, false);
    EXPECT_EQ(card.GetControllerId(), 1) << "given back to its owner";

    // A hidden player's card is neither drawn nor hit.
    PlayerClass hidden;
    hidden.SetId(3);
    hidden.SetIsHidden(true);
    Game().GetPlayerList().AddOrUpdatePlayer(hidden);
    card.SetControllerId(3);
    EXPECT_EQ(DrawCardPulse(card, TableViewportClass::kModeHitTest, 1, 1, false), -1);
    EXPECT_EQ(card.GetControllerId(), 3);
}

}  // namespace
