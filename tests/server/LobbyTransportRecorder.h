// A lobby transport that keeps what the lobby state sends, for the lobby state's tests, and the
// lobby messages those tests hand to its handlers.
#pragma once

#include "net/BitStream.h"
#include "net/PeerPacket.h"
#include "net/ProgramMessage.h"
#include "server/Server.h"

#include <string>
#include <vector>

class LobbyTransportRecorder : public LobbyTransportClass
{
public:
    // Which road a message took: the lobby client's generic send, its program message, or the
    // listener's send to clients.
    enum Road { kGeneric, kMessage, kToClients };
    struct Sent
    {
        Road road;
        std::string text;
        int kind;  // the lobby kind, or the message id for kMessage
        int sender;
        int addressee;
        bool broadcast;
    };

    bool connected = true;
    std::vector<Sent> sent;

    bool IsConnected() override { return connected; }
    void SendGeneric(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast) override
    {
        sent.push_back({kGeneric, text, kind, sender, addressee, broadcast});
    }
    void SendMessage(const std::string& text, unsigned char messageId) override
    {
        sent.push_back({kMessage, text, messageId, -1, -1, false});
    }
    void SendToClients(const std::string& text, unsigned char kind, int sender, int addressee, bool broadcast) override
    {
        sent.push_back({kToClients, text, kind, sender, addressee, broadcast});
    }
};

// A received program message as the peer hands it out.
inline Packet MakeLobbyPacket(unsigned char messageId, unsigned char kind, int sender, int addressee,
                              const std::string& text, bool broadcast = false)
{
    BitStream stream;
    EncodeProgramMessageString(stream, text, messageId, kind, sender, addressee, 0, broadcast);
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}

// A generic lobby message of kind.
inline Packet MakeGenericPacket(unsigned char kind, int sender, int addressee, const std::string& text)
{
    return MakeLobbyPacket(ID_GENERIC, kind, sender, addressee, text);
}
