// A working folder with a fresh state object whose game and plug-in log lines the test reads, and
// the deck zone load targets read as one value.
#pragma once

#include "core/LogWriters.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Where a deck zone's cards go when a deck loads: the receiving zone, whether that is a shared
// zone, and whether the deck zone is shuffled on loading.
struct DeckZoneLoad
{
    int zone = 0;
    bool shared = false;
    bool shuffled = false;
    bool operator==(const DeckZoneLoad&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const DeckZoneLoad& load)
{
    return out << "{zone " << load.zone << (load.shared ? ", shared" : ", own")
               << (load.shuffled ? ", shuffled}" : "}");
}

// The load target and shuffle flag of deck zone i of plugin.
inline DeckZoneLoad GetDeckZoneLoad(const PluginClass& plugin, int i)
{
    DeckZoneLoad load;
    plugin.GetDeckZoneLoadTarget(i, load.zone, load.shared);
    load.shuffled = plugin.IsDeckZoneShuffledOnLoad(i);
    return load;
}

// What general function i of plugin was bound to run: its bound kind and its transfer slot.
inline std::pair<int, int> GeneralFunctionRun(const PluginClass& plugin, int i)
{
    return {plugin.GetGeneralFunctionBoundKind(i), plugin.GetGeneralFunctionTransferSlot(i)};
}

// The run of a general function that moves cards by transfer slot t.
inline std::pair<int, int> TransferRun(int t)
{
    return {kRunTransfer, t};
}

// Collects the lines the log writers hand out while a PluginTest runs.
struct CapturedLogs
{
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

class PluginTest : public WorkFolderTest
{
protected:
    PluginTest()
    {
        CapturedLogs::Game().clear();
        CapturedLogs::Plugin().clear();
        SetLogTargets(
            {&CapturedLogs::AddGame, &CapturedLogs::AddPlugin, &CapturedLogs::AddServer, &CapturedLogs::Redraw});
    }
    ~PluginTest() override
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
    }

    PluginClass& Plugin() { return *gState->GetPlugin(); }

    // Gives the plug-in exactly these game zones / card data columns.
    void SetGameZones(std::initializer_list<const char*> names)
    {
        Plugin().SetNumGameZones(static_cast<int>(names.size()));
        int i = 0;
        for (const char* name : names)
            Plugin().SetGameZoneName(i++, name);
    }
    void SetColumns(std::initializer_list<const char*> names)
    {
        Plugin().SetNumColumns(static_cast<int>(names.size()));
        int i = 0;
        for (const char* name : names)
            Plugin().SetColumnName(i++, name);
    }

    // A plug-in folder plugins/<name>/ with a tagged plugininfo.txt around body.
    void WriteTaggedPlugin(const std::string& name, const std::string& body)
    {
        folder.WriteFile("plugins/" + name + "/plugininfo.txt", "<plugin>\n" + body + "\n</plugin>\n");
    }

    static bool LogHas(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const std::string& line : lines) {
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

    TestState state;
};
