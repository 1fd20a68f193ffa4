// Lobby users made by hand in the test process: each has its own peer on 127.0.0.1, speaks the
// program's wire format to the real listener or a real lobby client, sends whatever the test
// forges and keeps everything that reaches it.
#pragma once

#include "net/ConnectionBase.h"
#include "net/Peer.h"
#include "net/ProgramMessage.h"
#include "server/Client.h"

#include <memory>
#include <string>
#include <vector>

// One program message as it came.
struct LobbyMessage
{
    unsigned char id = 0;
    unsigned char kind = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;
    uint32_t length = 0;
    std::string text;  // with its closing NUL removed
};

class LobbyPeer
{
public:
    // Starts the peer; with listen it takes incoming connections on port (0: any free one).
    explicit LobbyPeer(unsigned short port = 0, bool listen = false)
    {
        mPeer.Startup(8, port);
        if (listen)
            mPeer.SetMaximumIncomingConnections(8);
    }

    bool Connect(int port)
    {
        mTarget.FromString("127.0.0.1");
        mTarget.port = static_cast<uint16_t>(port);
        return mPeer.Connect("127.0.0.1", static_cast<unsigned short>(port), "");
    }

    // Takes what has arrived.
    void Poll()
    {
        while (std::unique_ptr<Packet> packet = mPeer.Receive()) {
            const unsigned char id = NetClass::GetPacketId(packet.get());
            if (id == ID_CONNECTION_REQUEST_ACCEPTED)
                accepted = true;
            else if (id == ID_NEW_INCOMING_CONNECTION)
                mTarget = packet->systemAddress;
            else if (id == ID_DISCONNECTION_NOTIFICATION || id == ID_CONNECTION_LOST)
                closed = true;
            if (!IsProgramMessageId(id))
                continue;
            LobbyMessage message;
            message.id = id;
            std::string text;
            if (DecodeProgramMessage(packet.get(), text, message.length, message.kind, message.sender,
                                     message.addressee, message.value, message.broadcast) == 0)
                continue;
            if (!text.empty() && text.back() == '\0')
                text.pop_back();
            message.text = text;
            received.push_back(message);
        }
    }

    void Send(unsigned char id, const std::string& text, unsigned char kind = 0, int sender = -1, int addressee = -1,
              int value = 0, bool broadcast = false)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, id, kind, sender, addressee, value, broadcast);
        mPeer.Send(stream, mTarget, false);
    }

    // A login with an entry of name and version, and the line after it (a password, as typed or
    // sealed) when one is given.
    void SendLogin(const std::string& name, const std::string& version, const std::string& password = "",
                   const std::string& wanIp = "127.0.0.1")
    {
        ClientClass entry;
        entry.SetName(name);
        entry.SetVersion(version);
        entry.SetPluginName("Quillmoor");
        entry.SetAvatarName("owl.jpg");
        entry.SetWanIp(wanIp);
        std::string text;
        entry.Serialise(text);
        if (!password.empty())
            text += password + "\n";
        Send(ID_JOIN_REQUEST, text);
    }

    // The messages that came with id (and kind, when not 0).
    std::vector<LobbyMessage> Messages(unsigned char id, unsigned char kind = 0) const
    {
        std::vector<LobbyMessage> out;
        for (const LobbyMessage& message : received)
            if (message.id == id && (kind == 0 || message.kind == kind))
                out.push_back(message);
        return out;
    }
    bool Has(unsigned char id, unsigned char kind = 0) const { return !Messages(id, kind).empty(); }
    // True once a message of id (and kind) carries text.
    bool HasText(unsigned char id, unsigned char kind, const std::string& text) const
    {
        for (const LobbyMessage& message : Messages(id, kind))
            if (message.text == text)
                return true;
        return false;
    }

    Peer& GetPeer() { return mPeer; }
    // This peer's address as a listener on 127.0.0.1 sees it.
    SystemAddress SeenAddress() const
    {
        SystemAddress address;
        address.FromString("127.0.0.1");
        address.port = mPeer.GetMyBoundAddress().port;
        return address;
    }
    // Closes the connection with a notice.
    void Close() { mPeer.CloseConnection(mTarget, true); }

    bool accepted = false;
    bool closed = false;
    std::vector<LobbyMessage> received;

private:
    Peer mPeer;
    SystemAddress mTarget;
};
