// The hooks the command language's tests reach, installed before their tests: the state's objects
// up to the game, the command language's own chat line, the table's play actions and stand-ins for
// what lies above the commands.
#include "commands/Chat.h"

#include "support/CommandHookStandIns.h"
#include "support/StateObjectsForTests.h"

#include <gtest/gtest.h>

namespace {

class CommandsTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests();
        InstallStandInsUpToTheTable();
        gCoreHooks.SendChatLine = SendChatLine;
        InstallCommandStandIns();
    }
};

const testing::Environment* const gCommandsTestHooks = testing::AddGlobalTestEnvironment(new CommandsTestHooks);

}  // namespace
