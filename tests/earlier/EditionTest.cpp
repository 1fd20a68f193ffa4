/*
 * Checks that with the edition the test main sets before any test, program message ids start at
 * 133.
 */
#include "core/Edition.h"

#include <gtest/gtest.h>

TEST(EarlierEdition, NumbersItsMessagesFrom133)
{
    EXPECT_TRUE(IsEarlierBuild());
    EXPECT_EQ(FirstProgramMessageId(), 133);
}
