// A working folder and a fresh state object with the three log fields, kept apart from any window,
// as the log writers' targets (in the program the screens' fields are: screens/gamewindow/LogFields.h), for
// the tests of the log writers and of what reaches beyond them.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "ui/widgets/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"
#include "support/TestWidgets.h"

class LogFieldsTest : public WorkFolderTest
{
protected:
    LogFieldsTest()
    {
        const TestWidgetSlots fields = gWidgetSlots(gState);
        fields.gameLogField = &gameLog;
        fields.pluginLogField = &pluginLog;
        fields.serverLogField = &serverLog;
        SetLogTargets({&AddGameLine, &AddPluginLine, &AddServerLine, [] {}});
    }
    ~LogFieldsTest() override
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        const TestWidgetSlots fields = gWidgetSlots(gState);
        fields.gameLogField = nullptr;
        fields.pluginLogField = nullptr;
        fields.serverLogField = nullptr;
    }

    TextFieldClass& GameLog() { return gameLog; }
    TextFieldClass& PluginLog() { return pluginLog; }
    TextFieldClass& ServerLog() { return serverLog; }

    TestState state;
    TextFieldClass gameLog;
    TextFieldClass pluginLog;
    TextFieldClass serverLog;

private:
    // Each line goes to its field while the state holds it.
    static void AddGameLine(const char* text, int playerId, int cardId, int cardNamePos)
    {
        if (TextFieldClass* field = gWidgetSlots(gState).gameLogField)
            field->AddLineWithCard(text, playerId, cardId, cardNamePos);
    }
    static void AddPluginLine(const char* text)
    {
        if (TextFieldClass* field = gWidgetSlots(gState).pluginLogField)
            field->AddLine(text);
    }
    static void AddServerLine(const char* text)
    {
        if (TextFieldClass* field = gWidgetSlots(gState).serverLogField)
            field->AddLine(text);
    }
};
