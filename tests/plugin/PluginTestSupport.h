// A working folder with a fresh state object whose game and plug-in log lines the test reads.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "support/TestFolder.h"

#include <string>
#include <vector>

// Collects the lines the log writers hand out while a PluginTest runs.
struct CapturedLogs {
    static std::vector<std::string>& Game()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static std::vector<std::string>& Plugin()
    {
        static std::vector<std::string> lines;
        return lines;
    }
    static void AddGame(const char* text, int, int, int) { Game().push_back(text); }
    static void AddPlugin(const char* text) { Plugin().push_back(text); }
    static void AddServer(const char*) {}
    static void Redraw() {}
};

class PluginTest : public WorkFolderTest {
protected:
    PluginTest()
    {
        gState = new StateClass();
        CapturedLogs::Game().clear();
        CapturedLogs::Plugin().clear();
        SetLogTargets({&CapturedLogs::AddGame, &CapturedLogs::AddPlugin, &CapturedLogs::AddServer,
                       &CapturedLogs::Redraw});
    }
    ~PluginTest() override
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        delete gState;
        gState = nullptr;
    }

    PluginClass& Plugin() { return *gState->GetPlugin(); }

    // A plug-in folder plugins/<name>/ with a tagged plugininfo.txt around body.
    void WriteTaggedPlugin(const std::string& name, const std::string& body)
    {
        folder.WriteFile("plugins/" + name + "/plugininfo.txt", "<plugin>\n" + body + "\n</plugin>\n");
    }

    static bool LogHas(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& line : lines)
        {
            if (line.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    static bool GameLogHas(const std::string& part) { return LogHas(CapturedLogs::Game(), part); }
    static bool PluginLogHas(const std::string& part)
    {
        FlushPendingLogLines();
        return LogHas(CapturedLogs::Plugin(), part);
    }
};
