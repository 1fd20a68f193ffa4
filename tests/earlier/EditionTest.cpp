#include "core/Edition.h"

#include <gtest/gtest.h>

TEST(EarlierEdition, NumbersItsMessagesFrom133)
{
    EXPECT_TRUE(kEarlierBuild);
    EXPECT_EQ(kFirstProgramMessageId, 133);
}
