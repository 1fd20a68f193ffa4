// Saving the game log to a file of the plug-in's logs folder.
#include "commands/FileCommands.h"

#include "commands/LogCommandText.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "ui/Redraw.h"
#include "ui/TextField.h"

#include <cstdio>

std::string ChatLogNameForTime(const std::tm& when)
{
    char name[32];
    std::snprintf(name, sizeof name, "%02d-%02d-%02d,%02d.%02d.%02d", (when.tm_year + 1900 - 2000) % 100,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

void LogCommandSaveChatLog(const char* command)
{
    const std::string folder = std::string("plugins/") + gState->GetPlugin()->GetName() + "/logs";
    std::string name = CommandArgument(command, 4);
    if (name.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local = {};
        localtime_r(&now, &local);
        name = ChatLogNameForTime(local);
    }
    if (!EndsWithNoCase(name, ".txt"))
        name += ".txt";
    // A typed or plug-in given name stays below the logs folder.
    if (!PlatformIsSafeRelativePath(folder, name)) {
        WriteGameLog("Error: Syntax should be /log NAME, where NAME is a file name in your plugin's logs/ folder.");
        return;
    }
    const std::string path = folder + "/" + name;
    WriteGameLogString("You have saved the game chat log to " + path);
    if (TextFieldClass* log = gState->GetWidgets().gameLogField)
        log->SaveToTextFile(path.c_str());
    SetNeedsRedraw();
}
