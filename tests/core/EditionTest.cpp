/*
 * Checks that this build is not legacy and numbers program messages from 130.
 */
#include "core/Edition.h"

#include <gtest/gtest.h>

TEST(Edition, LaterBuildNumbersItsMessagesFrom130)
{
    EXPECT_FALSE(IsLegacyBuild());
    EXPECT_EQ(FirstProgramMessageId(), 130);
}
