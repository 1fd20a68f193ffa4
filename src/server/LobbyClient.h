// NetClientServerClass: this program's connection to a lobby server. So far it connects, reads
// nothing of the lobby's messages and writes to the server log; the lobby's messages, the join
// request and the user log arrive with the lobby server.
#pragma once

#include "net/ClientConnection.h"

#include <cstdint>

class NetClientServerClass : public NetClientClass
{
public:
    // The default lobby port.
    NetClientServerClass();

    // Takes the waiting packets; nothing of them is handled yet.
    int CheckForMessages() override;
    // The lobby client's lines go to the server log.
    void Log(const char* text) override;
    // Writes text to the server log and requests a redraw.
    void LogToServerLog(const char* text);
    // Writes the server user log file; there are no users to write yet.
    void WriteServerUserLog();
    // Sends a generic lobby message of kind with length bytes of text (its NUL counted) to the
    // lobby server; nothing while not connected.
    void SendGeneric(const char* text, uint32_t length, unsigned char kind, int sender, int addressee,
                     bool broadcast);
};
