// Tests of the legacy program's state object defaults.
#include "core/State.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

// Creates a fresh state and samples its default canned messages by index. The last check reads the
// separate list of messages in use, whose first slot stays empty although its default has a text.
TEST(LegacyState, DefaultsWriteTheLegacyCannedMessages)
{
    TestState state;
    EXPECT_STREQ(gState->GetDefaultCannedMessage(0), "Pass.");
    EXPECT_STREQ(gState->GetDefaultCannedMessage(4), "At the end of your turn...");
    EXPECT_STREQ(gState->GetDefaultCannedMessage(11), "SMB");
    EXPECT_STREQ(gState->GetDefaultCannedMessage(13), "/ping");
    EXPECT_STREQ(gState->GetDefaultCannedMessage(19), "Good game.");
    EXPECT_STREQ(gState->GetCannedMessage(0), "");
}
