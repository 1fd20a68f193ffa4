// The earlier program's table tool row: no card-standing toggle.
#include "screens/TableAreaTestSupport.h"

namespace {

using TableAreaEarlierTest = TableAreaTest;

TEST_F(TableAreaEarlierTest, TheToolRowHasNoCardsStandingButton)
{
    Build();
    ASSERT_NE(Area().tiltResetButton, nullptr);
    EXPECT_EQ(Area().standButton, nullptr);
}

}  // namespace
