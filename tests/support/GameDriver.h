// Real program processes that play a game with each other: each runs tavvikard-driver (the
// program's start-up and main loop, driven from a command file) in its own working folder with the
// sample plug-in and its own player name. A test hosts in one, joins from others by address,
// presses the windows' and main menu's buttons, reads the logs and compares dumps of the state.
#pragma once

#include "support/Process.h"
#include "support/TestFolder.h"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>
#include <utility>

class GameDriver
{
public:
    // Which program the driver runs as: tavvikard, or tavvikard-2011 (tavvikard-driver-2011, in a
    // folder with the keyword-form sample plug-in Pebblewick).
    enum class Program { kLater, kLegacy };

    // Lays out a working folder: the sample settings and plug-in, the player profile named
    // playerName. Nothing runs until Start, which runs the driver by launcher when one is given
    // (a command with its arguments, as for StartLaunchedProcess).
    explicit GameDriver(const std::string& playerName, Program program = Program::kLater,
                        std::vector<std::string> launcher = {});
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The working folder (absolute, no trailing slash).
    const std::string& Path() const { return mFolder.Path(); }
    // Writes a file below the working folder before Start (a start-up command file, another
    // plug-in's settings).
    void WriteFile(const std::string& relative, const std::string& content) const;
    // Copies the sample plug-in once more under another name and makes it the one loaded.
    void UseRenamedPlugin(const std::string& pluginName) const;

    // Starts the driver (again, once it has ended) and waits until its main loop runs; false when
    // it does not within 90 s.
    bool Start();
    // Runs one command line (fields separated by tabs, see GameDriverMain.cpp) and waits until the
    // driver has run it; false when it has not within timeout or the process ended.
    bool Run(const std::string& command, std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The Game Hosting Menu's "Host a game!" with its port field, seat choice and password.
    bool Host(const std::string& port, const std::string& seats = "2", const std::string& password = "");
    // The join window's "Connect to game host by IP!" with its address, port and password fields.
    bool Join(const std::string& address, const std::string& port, const std::string& password = "");
    // A main-menu entry by its label.
    bool Menu(const std::string& label) { return Run("menu\t" + label); }

    // The state dump: "[seat]" lines of this side, then "[game]" lines every seat holds alike.
    std::string Dump();
    // The "[game]" part of Dump.
    std::string GameState();
    // The value of a "[seat]" line ("status", "you", "host", ...) of a fresh dump.
    std::string SeatValue(const std::string& key);
    // Waits until a fresh dump's "[seat]" line key reads value.
    bool WaitForSeatValue(const std::string& key, const std::string& value,
                          std::chrono::milliseconds timeout = std::chrono::seconds(15));

    // Everything the game log, the server log and the plug-in log have said since Start.
    std::string GameLog() const;
    std::string ServerLog() const;
    std::string PluginLog() const;
    // Waits until the plug-in log holds a line equal to line.
    bool WaitForPluginLogLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // Waits until the game log holds a line equal to line.
    bool WaitForGameLogLine(const std::string& line, std::chrono::milliseconds timeout = std::chrono::seconds(15));
    // How many game-log lines equal line.
    int CountGameLogLines(const std::string& line) const;

    // Ends the process at once, as a crash would (SIGKILL): no notice reaches the others.
    void Kill();
    bool Running() { return mProcess && mProcess->Running(); }
    // The process's id while started (for reading its /proc entries); -1 before Start.
    pid_t Pid() const { return mProcess ? mProcess->Pid() : -1; }

private:
    OutsideFolder mFolder;
    Program mProgram;
    std::vector<std::string> mLauncher;
    std::unique_ptr<TestProcess> mProcess;
    int mCommandsSent = 0;
    int mDumps = 0;
};

// The point of the driver's last answer to a locating verb ("tab", "row", "viewer", "button"), in
// window pixels from the top left; (-1, -1) when none.
std::pair<int, int> Located(const GameDriver& driver, const std::string& what);

// A driver command line: the fields joined by tabs.
std::string CommandLine(std::initializer_list<std::string> fields);

// Lines of text equal to line.
int CountLines(const std::string& text, const std::string& line);
// Places of part in text, none overlapping.
int CountOccurrences(const std::string& text, const std::string& part);

// Starts both, hosts a game of two seats on a free port in host and joins it from joiner; false,
// with what failed in why, when a step does not happen in time.
bool HostAndJoin(GameDriver& host, GameDriver& joiner, std::string& why);
// Waits until a and b hold the same game ("[game]" dumps alike).
bool WaitForSameGame(GameDriver& a, GameDriver& b, std::chrono::milliseconds timeout = std::chrono::seconds(15));
// The first line of a state dump that starts with prefix; empty when there is none.
std::string StateLine(const std::string& state, const std::string& prefix);
// The "zone <owner> <zone> ..." line of a state dump; empty when there is none.
std::string ZoneLine(const std::string& state, int owner, int zone);
// The number that follows word (" cards ", "table ") on a state line; -1 when word is not there.
int CountAfter(const std::string& line, const std::string& word);
// The numbers of the last line of driver's driver-watch.txt that starts with word.
std::vector<long long> LastWatchLine(const GameDriver& driver, const std::string& word);
// The fields of the tab-separated lines of a lobby dump that start with kind ("member", "game").
std::vector<std::vector<std::string>> LobbyDumpLines(const std::string& dump, const std::string& kind);
