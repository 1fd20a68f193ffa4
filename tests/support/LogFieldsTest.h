// A working folder and a fresh state object with its windows built, so the three log fields
// exist, for the tests of the log writers and of what reaches beyond them.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "ui/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

class LogFieldsTest : public WorkFolderTest
{
protected:
    LogFieldsTest() { BuildAllWindows(); }
    ~LogFieldsTest() override { FlushPendingLogLines(); }

    TextFieldClass& GameLog() { return *gState->GetWidgets().gameLogField; }
    TextFieldClass& PluginLog() { return *gState->GetWidgets().pluginLogField; }
    TextFieldClass& ServerLog() { return *gState->GetWidgets().serverLogField; }

    TestState state;
};
