// The legacy program's developer tests start from the digit keys, and only for a developer.
#include "core/State.h"
#include "legacy/LegacyParts.h"
#include "screens/input/InputDispatch.h"
#include "screens/StateWidgets.h"
#include "support/CapturedLogLines.h"
#include "support/KeyEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "ui/widgets/Viewport.h"

#include <gtest/gtest.h>

namespace {

// Kept at file level because CountRun takes no arguments and returns nothing. It outlives a
// fixture, so the test zeroes it before counting.
int gRuns = 0;

void CountRun()
{
    ++gRuns;
}

class DeveloperKeysTest : public WorkFolderTest
{
protected:
    DeveloperKeysTest()
    {
        root.SetIsVisible(true);
        GetWidgets().mainWindow = &root;
    }
    ~DeveloperKeysTest() override
    {
        // The widgets point at root, a member that dies with this fixture, and the key function is
        // set outside it. Both are cleared so that no later test meets them.
        GetWidgets().mainWindow = nullptr;
        SetDeveloperDigitKeyFunction(1, nullptr);
    }
    TestState state;
    ViewportClass root;
};

TEST_F(DeveloperKeysTest, TheKeyRunsItsTestOnlyWithTheDeveloperSwitch)
{
    SetDeveloperDigitKeyFunction(1, CountRun);
    gRuns = 0;
    // The function is already set for key 1 but the developer switch is still off, so the count
    // stays 0.
    HandleKeyDown(KeyDownEvent(SDLK_1), 0, 0);
    EXPECT_EQ(gRuns, 0);
    gState->SetIsDeveloper(true);
    HandleKeyDown(KeyDownEvent(SDLK_2), 0, 0);
    EXPECT_EQ(gRuns, 0);
    HandleKeyDown(KeyDownEvent(SDLK_1), 0, 0);
    EXPECT_EQ(gRuns, 1);
}

TEST_F(DeveloperKeysTest, TheLegacyProgramHasFewerKeysThanTheLaterOne)
{
    CapturedLogLines logs;
    gState->SetIsDeveloper(true);
    for (SDLKey key : {SDLK_2, SDLK_3, SDLK_5, SDLK_c, SDLK_g})
        HandleKeyDown(KeyDownEvent(key), 0, 0);
    // The streamed front() is evaluated only when the check fails, that is when a line exists, so
    // it does not read an empty list.
    EXPECT_TRUE(logs.game.empty()) << logs.game.front();
    // Escape is one of the keys it keeps.
    const bool relay = gState->GetNetworkState().isProxyRelay;
    // Compared with the value read just before, so the test does not depend on how the flag
    // starts.
    HandleKeyDown(KeyDownEvent(SDLK_ESCAPE), 0, 0);
    EXPECT_NE(gState->GetNetworkState().isProxyRelay, relay);
}

}  // namespace
