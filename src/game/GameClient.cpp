// NetClientGameClass: this program's connection to a game host.
#include "game/GameClient.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/Ports.h"
#include "ui/Redraw.h"

NetClientGameClass::NetClientGameClass()
{
    SetPort(kDefaultGamePort);
}

// Least form: the game's messages arrive with the game actions.
int NetClientGameClass::CheckForMessages()
{
    while (ReceivePacket() != nullptr) {}
    return 0;
}

void NetClientGameClass::Log(const char* text)
{
    LogToGameLog(text);
}

void NetClientGameClass::LogToGameLog(const char* text)
{
    WriteGameLog(text);
    SetNeedsRedraw();
}

void NetClientGameClass::SendGameMessage(const char* text, uint32_t length, unsigned char subType, int sender,
                                         int addressee, bool broadcast)
{
    if (gState != nullptr)
        gState->GetGame().SendGameMessage(text, length, subType, sender, addressee, broadcast);
}

void SendGameMessageString(const std::string& text, int subType, int sender, int addressee, bool broadcast)
{
    if (gState == nullptr)
        return;
    gState->GetGame().GetClient().SendGameMessage(text.c_str(), static_cast<uint32_t>(text.size() + 1),
                                                  static_cast<unsigned char>(subType), sender, addressee, broadcast);
}
