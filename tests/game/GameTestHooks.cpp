// The hooks the game's tests reach, installed before their tests: the state's objects up to the
// game, the plug-in's card textures among the textures' owners and stand-ins for what lies
// above the game (support/HookStandIns.h; a test's QuietGameHooks quiets the table's members).
#include "support/HookStandIns.h"
#include "support/StateObjectsForTests.h"

#include <gtest/gtest.h>

namespace {

class GameTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests();
        InstallCoreStandIns();
        InstallUiStandIns();
        InstallGameStandIns();
        RegisterPluginCardTextures();
    }
};

const testing::Environment* const gGameTestHooks = testing::AddGlobalTestEnvironment(new GameTestHooks);

}  // namespace
