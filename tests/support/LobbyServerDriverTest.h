// A lobby server program driven from its command file, in a folder of its own on a free port, its
// operator "Host" with the accounts a test gives: laying it out, starting it until the operator is
// in his own lobby, and reading its folder and the lobby dumps of any driven program.
#pragma once

#include "platform/XTestDisplay.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

// The names of the lobby's members in a lobby dump.
inline std::set<std::string> LobbyMembers(const std::string& dump)
{
    std::set<std::string> names;
    for (const auto& row : LobbyDumpLines(dump, "member"))
        if (row.size() > 3)
            names.insert(row[3]);
    return names;
}

class LobbyServerDriverTest : public ::testing::Test
{
protected:
    // Lays out the server's folder (bootserver.txt on a free port, the accounts); skips the test
    // without the test display.
    void LayOutServer(const std::string& accounts)
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        port = static_cast<unsigned short>(FindFreeUdpPort());
        server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
        server.WriteFile("secure/AccountRecord.txt", accounts);
    }

    // Starts the server program and waits until its operator is in his own lobby: at once on an idle
    // machine, up to 90 s beside another test run on a loaded one (a start that reads 200,000 ban
    // lines takes seconds there).
    bool StartServer()
    {
        return server.Start() &&
               WaitUntil([&] { return LobbyMembers(LobbyDump(server)) == std::set<std::string>{"Host"}; },
                         std::chrono::seconds(90));
    }

    // The lobby as the driven program sees it, written by its "lobbydump" command.
    std::string LobbyDump(GameDriver& driver)
    {
        const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
        if (!driver.Run(CommandLine({"lobbydump", file})))
            return "";
        return ReadTextFile(driver.Path() + "/" + file);
    }

    std::string ServerFile(const std::string& relative) const { return ReadTextFile(server.Path() + "/" + relative); }

    GameDriver server{"Host"};
    unsigned short port = 0;
    int dumps = 0;
};
