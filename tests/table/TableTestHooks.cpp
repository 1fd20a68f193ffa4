// The hooks the table's tests reach, installed before their tests: the state's objects up to the
// game, the table's own play actions and stand-ins for what lies above the table.
#include "support/HookStandIns.h"
#include "support/StateObjectsForTests.h"

#include <gtest/gtest.h>

namespace {

class TableTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests();
        InstallStandInsUpToTheTable();
    }
};

const testing::Environment* const gTableTestHooks = testing::AddGlobalTestEnvironment(new TableTestHooks);

}  // namespace
