// A lobby client made by hand in the test process: its own peer speaks the program's wire format to
// a real lobby server on 127.0.0.1, logs in with a lobby entry, and sends whatever the test forges
// (any kind, sender, addressee and text, any request id) while it keeps what the server sends.
#pragma once

#include "core/DateText.h"
#include "net/ConnectionBase.h"
#include "net/ProgramMessage.h"
#include "server/Client.h"
#include "server/LoginSeal.h"
#include "support/RawConnection.h"

#include <chrono>
#include <map>
#include <string>
#include <vector>

// One lobby message as it came: the id (ProgramMessageId) and, for ID_GENERIC, the lobby kind.
struct RawLobbyMessage
{
    unsigned char id = 0;
    int kind = 0;
    int sender = 0;
    int addressee = 0;
    bool broadcast = false;
    std::string text;
};

// The version text of the programs of this build: a lobby admits only logins that carry its own.
inline std::string BuildVersionText()
{
    char text[32] = {};
    GetBuildDateText(text);
    return text;
}

class RawLobbyClient : public RawConnection
{
public:
    // A lobby user named name with the version text version (the server's own, to be admitted).
    explicit RawLobbyClient(const std::string& name, const std::string& version = BuildVersionText())
    {
        mEntry.SetName(name);
        mEntry.SetVersion(version);
        mEntry.SetPluginName("Quillmoor");
    }

    // The entry the login carries; change it before Login (a claimed WAN IP...).
    ClientClass& Entry() { return mEntry; }

    // Sends the login (ID_JOIN_REQUEST with the entry's text form) as the program sends it: once the
    // server has challenged this connection, with the entry's account password sealed to the
    // server's key after it; before, without it, and the server's challenge is answered with
    // another login that carries it.
    bool SendLogin()
    {
        mAnswersChallenge = mChallenge.empty();
        return SendJoinRequest();
    }
    // Sends a login before the server has challenged this connection, as a program's first login
    // goes, and waits for the challenge without answering it: the next SendLogin carries the sealed
    // password, and goes when the caller chooses. False when no challenge came within timeout.
    bool TakeChallenge(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return SendJoinRequest() && PollUntil([&] { return !mChallenge.empty(); }, timeout);
    }
    // The server's last challenge to this connection; "" none.
    const std::string& Challenge() const { return mChallenge; }

    // Connect and SendLogin, then waits for the admission (true) or a refusal (false, Denied()).
    bool Login(unsigned short port, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return Connect(port, "", timeout) && SendLogin() &&
               PollUntil([&] { return YourId() >= 0 || !mDenied.empty() || Closed(); }, timeout) && YourId() >= 0;
    }

    // This user's id as the server's member lists name it; -1 before admission.
    int YourId() const { return IdOf(mEntry.GetName()); }
    // The id the server's member lists give name; -1 none.
    int IdOf(const std::string& name) const
    {
        const auto found = mIds.find(name);
        return found != mIds.end() ? found->second : -1;
    }
    // The text of the last login refusal (ID_NETWORK_JOIN_DENIED); "" when none came.
    const std::string& Denied() const { return mDenied; }
    // How many refusals with exactly text came.
    int CountDenied(const std::string& text) const
    {
        int count = 0;
        for (const RawLobbyMessage& message : mMessages)
            count += message.id == ID_NETWORK_JOIN_DENIED && message.text == text ? 1 : 0;
        return count;
    }

    // A lobby message (ID_GENERIC) of kind with text and its closing NUL, every field as given.
    bool SendGeneric(int kind, int sender, int addressee, bool broadcast, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, static_cast<unsigned char>(kind), sender, addressee, 0,
                                   broadcast);
        return Send(stream);
    }
    // A request to the server (ban, removal, proxy test...) as the lobby client sends one.
    bool SendRequest(unsigned char id, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, id, 0, -1, -1, -1, false);
        return Send(stream);
    }
    const std::vector<RawLobbyMessage>& Messages() const { return mMessages; }

protected:
    void TakeMessage(const Packet& packet) override
    {
        RawLobbyMessage message;
        uint32_t length = 0;
        unsigned char subType = 0;
        int value = 0;
        message.id = NetClass::GetPacketId(&packet);
        if (DecodeProgramMessage(&packet, message.text, length, subType, message.sender, message.addressee, value,
                                 message.broadcast) == 0)
            return;
        if (!message.text.empty() && message.text.back() == '\0')
            message.text.pop_back();
        message.kind = subType;
        if (message.id == ID_NETWORK_JOIN_DENIED)
            mDenied = message.text;
        if (message.id == ID_LOGIN_CHALLENGE) {
            mChallenge = message.text;
            if (mAnswersChallenge)
                SendLogin();
        }
        if (message.id == ID_GENERIC && (message.kind == GENERICSERVERCLIENTRECORD || message.kind == GENERICSERVERCLIENTJOIN))
            TakeMembers(message.text, message.kind == GENERICSERVERCLIENTRECORD);
        mMessages.push_back(std::move(message));
    }

private:
    // ID_JOIN_REQUEST with the entry's text form and, once the server has challenged this
    // connection, the account password sealed to the server's key.
    bool SendJoinRequest()
    {
        std::string text;
        mEntry.Serialise(text);
        std::string proof;
        if (!mChallenge.empty() && SealLoginPassword(mChallenge, mEntry.GetAccountPassword(), proof))
            text += proof + "\n";
        return SendRequest(ID_JOIN_REQUEST, text);
    }
    void TakeMembers(const std::string& text, bool isList)
    {
        if (isList) {
            ClientRecordClass list;
            if (list.Parse(text.c_str()))
                return;
            for (int i = 0; i < list.GetNumEntries(); ++i)
                mIds[list.GetEntry(i)->GetName()] = list.GetEntry(i)->GetId();
            return;
        }
        ClientClass entry;
        if (!entry.Parse(text.c_str()))
            mIds[entry.GetName()] = entry.GetId();
    }

    ClientClass mEntry;
    std::string mChallenge;
    bool mAnswersChallenge = false;
    std::string mDenied;
    std::map<std::string, int> mIds;
    std::vector<RawLobbyMessage> mMessages;
};
