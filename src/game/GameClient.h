// NetClientGameClass: this program's connection to a game host, the road by which game messages
// leave. So far direct games only, and no message of the game is read yet.
#pragma once

#include "net/ClientConnection.h"

#include <cstdint>
#include <string>

class NetClientGameClass : public NetClientClass
{
public:
    // The default game port.
    NetClientGameClass();

    // Takes the waiting packets; nothing of them is handled yet.
    int CheckForMessages() override;
    // The game client's lines go to the game log.
    void Log(const char* text) override;
    // Writes text to the game log and requests a redraw.
    void LogToGameLog(const char* text);

    // Sends a generic game message of kind subType (length counts the text's NUL) through the
    // game (GameClass::SendGameMessage). Nothing while not connected or while the game is offline.
    void SendGameMessage(const char* text, uint32_t length, unsigned char subType, int sender, int addressee,
                         bool broadcast);
};

// The game client sends a generic game message whose text is text (length = size + 1).
void SendGameMessageString(const std::string& text, int subType, int sender, int addressee, bool broadcast);
