#include "core/Edition.h"

#include <gtest/gtest.h>

TEST(Edition, LaterBuildNumbersItsMessagesFrom130)
{
    EXPECT_FALSE(kEarlierBuild);
    EXPECT_EQ(kFirstProgramMessageId, 130);
}
