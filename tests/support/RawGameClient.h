// A game client made by hand in the test process: its own peer speaks the program's wire format to
// a real game host on 127.0.0.1, joins with a player entry, and sends whatever the test forges
// (any kind, sender, addressee, broadcast flag and text, a second join request) while it keeps
// everything the host sends it.
#pragma once

#include "game/GameMessages.h"
#include "net/PlayerEntry.h"
#include "net/ProgramMessage.h"
#include "support/RawConnection.h"

#include <chrono>
#include <cstdint>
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

class RawGameClient : public RawConnection
{
public:
    // A player named name with the plug-in pluginName (it must match the host's to be admitted).
    explicit RawGameClient(const std::string& name, const std::string& pluginName = kSamplePluginName)
    {
        mEntry.SetName(name);
        mEntry.SetPluginName(pluginName);
    }
    // The entry the join request carries; change it before Join (spectator flag, colour...).
    PlayerClass& Entry() { return mEntry; }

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

    // A game message (ID_GENERIC) of kind, with text and its closing NUL, as given: nothing is
    // checked, so a test can forge any field.
    static BitStream Generic(int kind, int sender, int addressee, bool broadcast, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, static_cast<unsigned char>(kind + GameKindWireOffset()),
                                   sender, addressee, 0, broadcast);
        return stream;
    }
    // Sends Generic's message.
    bool SendGeneric(int kind, int sender, int addressee, bool broadcast, const std::string& text)
    {
        return Send(Generic(kind, sender, addressee, broadcast, text));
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

protected:
    void TakeMessage(const Packet& packet) override
    {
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

private:
    PlayerClass mEntry;
    int mYourId = -1;
    std::string mJoinDenied;
    std::vector<RawMessage> mMessages;
};
