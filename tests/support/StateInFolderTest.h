// A test inside its own working folder with a fresh state object.
#pragma once

#include "support/TestFolder.h"
#include "support/TestState.h"

class StateInFolderTest : public WorkFolderTest
{
protected:
    TestState testState;
    StateClass& state = *testState;
};
