// The state object's count of the cards carried by the mouse.
#include "core/State.h"
#include "game/ItemRecord.h"

#include "game/StateCarriedCards.h"
#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

namespace {

using StateCarriedCardsTest = StateInFolderTest;

TEST_F(StateCarriedCardsTest, NumSelectedItemsIsTheCarriedListsCount)
{
    for (int i = 0; i < 3; ++i)
        state.GetSelectedItems().Add(ItemClass());
    EXPECT_EQ(GetNumSelectedItems(state), 3);
}

}  // namespace
