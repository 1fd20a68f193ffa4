/*
 * Checks that this build counts as the legacy one and numbers its messages from 133.
 */
#include "core/Edition.h"

#include <gtest/gtest.h>

TEST(LegacyEdition, NumbersItsMessagesFrom133)
{
    EXPECT_TRUE(IsLegacyBuild());
    EXPECT_EQ(FirstProgramMessageId(), 133);
}
