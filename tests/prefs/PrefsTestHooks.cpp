// The hooks the preferences' tests reach, installed before their tests: the state's objects.
#include "support/LobbyAndDeckStateObjects.h"

#include <gtest/gtest.h>

namespace {

class PrefsTestHooks : public testing::Environment
{
public:
    void SetUp() override { InstallStateObjectsForTests<LobbyAndDeckStateObjects>(); }
};

const testing::Environment* const gPrefsTestHooks = testing::AddGlobalTestEnvironment(new PrefsTestHooks);

}  // namespace
