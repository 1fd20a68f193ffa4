// A game client made by hand in the test process: its own peer speaks the program's wire format to
// a real game host on 127.0.0.1, joins with a player entry, and sends whatever the test forges
// (any kind, sender, addressee, broadcast flag and text, a second join request) while it keeps
// everything the host sends it.
#pragma once

#include "game/GameMessages.h"
#include "net/Peer.h"
#include "net/PlayerEntry.h"
#include "net/ProgramMessage.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The plug-in the test drivers load (support/GameDriver.h).
inline constexpr const char* kSamplePluginName = "Quillmoor";

// One program message as it came: the id (byte 9) and, for a game message, its decoded fields;
// kind is the sub-type in the later program's numbering.
struct RawMessage : GameMessage
{
    unsigned char id = 0;
};

class RawGameClient
{
public:
    // A player named name with the plug-in pluginName (it must match the host's to be admitted).
    explicit RawGameClient(const std::string& name, const std::string& pluginName = kSamplePluginName)
    {
        mEntry.SetName(name);
        mEntry.SetPluginName(pluginName);
    }
    // Drops the connection without a word, as a crash would, unless Close came first.
    ~RawGameClient() = default;
    RawGameClient(const RawGameClient&) = delete;
    RawGameClient& operator=(const RawGameClient&) = delete;

    // The entry the join request carries; change it before Join (spectator flag, colour...).
    PlayerClass& Entry() { return mEntry; }

    // Opens the connection to 127.0.0.1:port with password; true once the host's peer accepted it.
    bool Connect(unsigned short port, const std::string& password = "",
                 std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        mPeer = std::make_unique<Peer>();
        if (!mPeer->Startup(1, 0) || !mPeer->Connect("127.0.0.1", port, password))
            return false;
        mHostAddress.FromString("127.0.0.1");
        mHostAddress.port = port;
        return PollUntil([&] { return mAccepted || mRefused; }, timeout) && mAccepted;
    }

    // Sends a join request with entry's text form (Entry() when none is given).
    bool SendJoinRequest() { return SendJoinRequest(mEntry); }
    bool SendJoinRequest(const PlayerClass& entry)
    {
        std::string text;
        entry.Serialise(text, 0);
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_JOIN_REQUEST, 0, 0, 0, 0, false);
        return Send(stream);
    }

    // Waits until a player list from the host names this entry; YourId then holds its id.
    bool WaitUntilAdmitted(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return PollUntil([&] { return mYourId >= 0 || Closed(); }, timeout) && mYourId >= 0;
    }

    // Connect, SendJoinRequest and WaitUntilAdmitted.
    bool Join(unsigned short port, const std::string& password = "",
              std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return Connect(port, password, timeout) && SendJoinRequest() && WaitUntilAdmitted(timeout);
    }

    // The id the host gave this player; -1 before admission.
    int YourId() const { return mYourId; }

    // Sends a game message (ID_GENERIC) of kind, with text and its closing NUL, as given: nothing
    // is checked, so a test can forge any field.
    bool SendGeneric(int kind, int sender, int addressee, bool broadcast, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, static_cast<unsigned char>(kind + GameKindWireOffset()),
                                   sender, addressee, 0, broadcast);
        return Send(stream);
    }
    // Sends an encoded program message as it is (a text length that lies, another message id...).
    bool Send(const BitStream& stream)
    {
        return mPeer != nullptr && !Closed() && mPeer->Send(stream, mHostAddress, false) == 1;
    }

    // Takes what has arrived.
    void Poll()
    {
        if (mPeer == nullptr)
            return;
        while (std::unique_ptr<Packet> packet = mPeer->Receive())
            Take(*packet);
    }
    // Polls until done answers true or timeout passes; returns done's last answer.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Poll();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end || mPeer == nullptr)
                return false;
            Peer::WaitForTraffic({mPeer.get()}, 5);
        }
    }
    // Polls for ms, keeping the connection answered while the test does something else.
    void PollFor(std::chrono::milliseconds time)
    {
        PollUntil([] { return false; }, time);
    }

    // Every program message received so far, in order.
    const std::vector<RawMessage>& Messages() const { return mMessages; }
    // The game messages of kind received so far.
    std::vector<RawMessage> MessagesOfKind(int kind) const
    {
        std::vector<RawMessage> found;
        for (const RawMessage& message : mMessages)
            if (message.id == ID_GENERIC && message.kind == kind)
                found.push_back(message);
        return found;
    }
    // The text of the last join refusal (ID_JOIN_DENIED); "" when none came.
    const std::string& JoinDenied() const { return mJoinDenied; }

    // The host's peer refused the connection (password, ban, full).
    bool Refused() const { return mRefused; }
    // The connection has ended: the host closed it, or it was lost.
    bool Closed() const { return mAccepted && !mOpen; }
    // Closes the connection: with a notice the host hears of it at once; without one, this side
    // simply goes silent, as a pulled cable would.
    void Close(bool notice)
    {
        if (mPeer == nullptr || !mOpen)
            return;
        mPeer->CloseConnection(mHostAddress, notice);
        mOpen = false;
        if (notice)
            PollFor(std::chrono::milliseconds(100));
    }

private:
    void Take(const Packet& packet)
    {
        const unsigned char first = packet.data.empty() ? 0 : packet.data[0];
        switch (first) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            mAccepted = mOpen = true;
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            mOpen = false;
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
        case ID_ALREADY_CONNECTED:
        case ID_NO_FREE_INCOMING_CONNECTIONS:
        case ID_CONNECTION_BANNED:
        case ID_INVALID_PASSWORD:
            mRefused = true;
            return;
        default:
            break;
        }
        RawMessage message;
        uint32_t length = 0;
        unsigned char subType = 0;
        int value = 0;
        message.id = packet.data.size() > 9 ? packet.data[9] : 0;
        if (DecodeProgramMessageWithTime(&packet, message.time, message.text, length, subType, message.sender,
                                         message.addressee, value, message.broadcast) == 0)
            return;
        if (!message.text.empty() && message.text.back() == '\0')
            message.text.pop_back();
        message.subType = subType;
        message.kind = subType - GameKindWireOffset();
        if (message.id == ID_JOIN_DENIED)
            mJoinDenied = message.text;
        if (message.id == ID_GENERIC && message.kind == GENERICGAMEPLAYERRECORD)
            ParsePlayerListText(message.text, 0, [&](const PlayerClass& player) {
                if (std::string(player.GetName()) == mEntry.GetName())
                    mYourId = player.GetId();
            });
        mMessages.push_back(std::move(message));
    }

    PlayerClass mEntry;
    std::unique_ptr<Peer> mPeer;
    SystemAddress mHostAddress;
    bool mAccepted = false;
    bool mOpen = false;
    bool mRefused = false;
    int mYourId = -1;
    std::string mJoinDenied;
    std::vector<RawMessage> mMessages;
};
