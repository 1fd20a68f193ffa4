// The log writers' lines kept in memory, for the tests of the libraries below the screens, whose
// log fields take them in the program: while a CapturedLogLines lives each log's lines are kept in
// the order written (FlushPendingLogLines first for lines of other threads); after, the writers
// write nowhere.
#pragma once

#include "core/LogWriters.h"

#include <string>
#include <vector>

class CapturedLogLines
{
public:
    CapturedLogLines()
    {
        Current() = this;
        SetLogTargets({&AddGame, &AddPlugin, &AddServer, &Redraw});
    }
    ~CapturedLogLines()
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        Current() = nullptr;
    }
    CapturedLogLines(const CapturedLogLines&) = delete;
    CapturedLogLines& operator=(const CapturedLogLines&) = delete;

    std::vector<std::string> game;
    std::vector<std::string> plugin;
    std::vector<std::string> server;

private:
    static CapturedLogLines*& Current()
    {
        static CapturedLogLines* current = nullptr;
        return current;
    }
    static void AddGame(const char* text, int, int, int) { Current()->game.push_back(text); }
    static void AddPlugin(const char* text) { Current()->plugin.push_back(text); }
    static void AddServer(const char* text) { Current()->server.push_back(text); }
    static void Redraw() {}
};
