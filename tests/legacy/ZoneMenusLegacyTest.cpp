// The legacy program's zone menus: two per zone viewer, without "Move", "Move all to", "Reveal to"
// or a shared zone menu, each acting on the zone its own viewer shows; its random discard writes
// one line for the whole discard before the cards go one at a time.
#include "table/ZoneViewTestSupport.h"

#include "support/PopupMenuPath.h"
#include "table/PopupMenus.h"

#include <string>
#include <vector>

namespace {

using ZoneMenusLegacyTest = ZoneViewFixture<TableTest>;

TEST_F(ZoneMenusLegacyTest, FourZoneMenusEachActOnTheZoneOfTheirOwnViewer)
{
    BuildAllPopupMenus();
    const std::vector<std::string> zone = {"Shuffle", "Discard X at Random", "Reveal to All", "Reveal to Owner",
                                           "Reveal to Others"};
    const std::vector<std::string> card = {"Shuffle", "Discard X at Random", "Reveal to Owner", "Reveal to Others"};
    const std::vector<std::string> lowerCase = {"Shuffle", "Discard X at random", "Reveal to all", "Reveal to owner",
                                                "Reveal to others"};
    const std::vector<std::vector<std::string>> expected = {zone, card, lowerCase, card};
    for (int kind = 3; kind <= 6; ++kind) {
        PopupMenu* menu = PopupMenuOfKind(kind);
        ASSERT_NE(menu, nullptr) << "kind " << kind;
        EXPECT_EQ(PopupMenuLabels(menu), expected[static_cast<size_t>(kind - 3)]) << "kind " << kind;
    }

    // The right-area viewer shows player 1's zone 1; the zone viewer's zone 2 takes the discards.
    Fill(1, 1, {11, 12, 13});
    GameLogLines::Lines().clear();
    EXPECT_TRUE(ChoosePopupPath(5, {"Discard X at random", "2"}));
    ASSERT_EQ(GameLogLines::Lines().size(), 3u);
    EXPECT_EQ(GameLogLines::Lines()[0], "P1 randomly discards 2 cards.");
    EXPECT_EQ(ZoneIds(1, 1).size(), 1u);
    EXPECT_EQ(ZoneIds(1, 2).size(), 2u);
    EXPECT_EQ(gState->GetMenuContextKind(), 0) << "still no menu context";

    // "Reveal to Owner" of the zone viewer's card menu takes the zone viewer's zone 2 off the
    // owner's list.
    EXPECT_TRUE(ChoosePopupPath(4, {"Reveal to Owner", "NONE"}));
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = Decks().GetZoneVisibleToList(1, 2, ids);
    EXPECT_EQ(std::vector<int>(ids, ids + count), std::vector<int>{2});
}

}  // namespace
