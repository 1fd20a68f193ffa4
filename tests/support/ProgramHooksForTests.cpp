// The program's hook tables for every test of a test program that links the program's wiring, as
// start-up installs them; a test that puts fakes in their place installs these again after.
#include "app/ProgramHooks.h"

#include "support/ScreensWidgetSlots.h"

#include <gtest/gtest.h>

namespace {

class ProgramHooksEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallProgramHooks();
        gWidgetSlots = ScreensWidgetSlots;
    }
};

const testing::Environment* const gProgramHooks = testing::AddGlobalTestEnvironment(new ProgramHooksEnvironment);

}  // namespace
