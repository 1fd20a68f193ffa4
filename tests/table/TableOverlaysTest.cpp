// The cursor after a drop: the arrow once carried cards are let go.
#include "TableTestSupport.h"

#include "support/HookStandIns.h"

#include "game/ItemRecord.h"
#include "table/TableOverlays.h"

#include <vector>

namespace {

using TableOverlaysTest = TableTest;

TEST_F(TableOverlaysTest, TheArrowComesBackOnceTheCarriedCardsAreLetGo)
{
    view.SetIsMouseOver(false);
    gStandIns.cursors.clear();
    gState->GetSelectedItems().Add(TableCard(7, 0.0f, 0.0f));
    DropCardsOnZone();
    EXPECT_TRUE(gStandIns.cursors.empty()) << "the cursor stays while cards are carried";
    gState->GetSelectedItems().Clear();
    DropCardsOnZone();
    EXPECT_EQ(gStandIns.cursors, std::vector<int>{0});
}

}  // namespace
