// Sending a game message: the transport over the game's own connections, and the addressing of one
// message by the game's network mode (a direct game's host and players, or a proxy game's copies
// through the lobby), whole or streamed as the connection reads it.
#include "game/Game.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "game/GameHooks.h"
#include "net/ProgramMessage.h"

#include <memory>
#include <string>
#include <vector>

GameTransportClass::~GameTransportClass() = default;

namespace {

// Asks the source once for the full length and holds the whole message in memory. The bytes are
// already in wire form, so they are written without any further encoding.
BitStream ComposeWhole(size_t length, const GameTransportClass::WireSource& source)
{
    std::vector<unsigned char> wire(length);
    source(wire.data(), length);
    BitStream stream;
    stream.WriteBytes(wire.data(), wire.size());
    return stream;
}

}  // namespace

// The fallback for a transport that does not stream: the message is composed whole and sent as an
// ordinary one. ConnectionTransport overrides both stream methods, so over the game's own
// connections a long message is not built up here.
void GameTransportClass::StreamToHost(size_t length, const WireSource& source)
{
    SendToHost(ComposeWhole(length, source));
}

void GameTransportClass::StreamToPlayer(int playerId, size_t length, const WireSource& source)
{
    SendToPlayer(playerId, ComposeWhole(length, source));
}

void EncodeGameMessage(BitStream& stream, const char* text, uint32_t length, unsigned char messageId, int kind,
                       int sender, int addressee, bool broadcast)
{
    // Callers pass this program's kind numbers, and GameKindToWire turns them into the number that
    // travels. A caller must therefore not convert the kind beforehand.
    EncodeProgramMessage(stream, text, length, messageId, static_cast<unsigned char>(GameKindToWire(kind)), sender,
                         addressee, 0, broadcast);
}

namespace {

// The game's own connections.
class ConnectionTransport : public GameTransportClass
{
public:
    explicit ConnectionTransport(GameClass& game) : mGame(game) {}

    bool IsConnected() override { return mGame.GetClient().IsConnected(); }

    void SendToHost(const BitStream& message) override
    {
        NetClientGameClass& client = mGame.GetClient();
        // Reliable and ordered on channel 0, so the host receives this client's messages in the
        // order they were sent.
        client.SendBitStream(message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client.GetServerAddress(), false);
    }

    void SendToPlayer(int playerId, const BitStream& message) override
    {
        mGame.GetHost().SendToPlayer(playerId, message);
    }

    void SendToLobby(const BitStream& message) override { gGameHooks.SendToLobbyServer(message); }

    void StreamToHost(size_t length, const WireSource& source) override
    {
        NetClientGameClass& client = mGame.GetClient();
        client.SendStreamed(length, source, client.GetServerAddress());
    }

    void StreamToPlayer(int playerId, size_t length, const WireSource& source) override
    {
        mGame.GetHost().StreamToPlayer(playerId, length, source);
    }

private:
    GameClass& mGame;
};

}  // namespace

GameTransportClass& GameClass::Transport()
{
    // A transport set from outside takes precedence. Otherwise the one over the game's own
    // connections is made on first use and kept for later calls.
    if (mTransport != nullptr)
        return *mTransport;
    if (mConnectionTransport == nullptr)
        mConnectionTransport = std::make_unique<ConnectionTransport>(*this);
    return *mConnectionTransport;
}

void GameClass::SetTransport(GameTransportClass* transport)
{
    // Only the pointer is stored: the caller keeps ownership and must keep the transport alive
    // while it is set. Null goes back to the game's own connections.
    mTransport = transport;
}

void GameClass::SendFromHost(const BitStream& message, int addressee, bool broadcast)
{
    GameTransportClass& transport = Transport();
    if (!broadcast) {
        transport.SendToPlayer(addressee, message);
        return;
    }
    // The ids come from the game's own player list, and the transport finds the connection for
    // each. With players 1, 2 and 3 and addressee 1, copies go to 2 and 3.
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const int id = mPlayers.GetEntry(i)->GetId();
        if (id != addressee)
            transport.SendToPlayer(id, message);
    }
}

bool GameClass::MessagesLeave()
{
    // The offline flag is tested first, so an offline game neither creates nor asks a transport.
    return !mIsOffline && Transport().IsConnected();
}

void GameClass::SendGameMessage(const char* text, uint32_t length, int kind, int sender, int addressee, bool broadcast)
{
    // A kind this program does not have never leaves (the legacy program has none from 60 on).
    if (!MessagesLeave() || kind < GENERICGAMEPLAYERRECORD || kind > LastGameKind())
        return;
    if (GetNetworkMode() == 1) {
        // Through the lobby: one copy per addressed player, never one for the sender. A single
        // addressee need not be listed yet: the host's first words to a newcomer come before him.
        if (!broadcast) {
            BitStream copy;
            EncodeGameMessage(copy, text, length, ID_PROXY_HOST_THROUGH_SERVER, kind, sender, addressee, false);
            Transport().SendToLobby(copy);
            return;
        }
        // Both the addressee and this player are left out. If player 1 passes on a broadcast that
        // leaves out player 2, only player 3 gets a copy. Each copy names its own addressee and is
        // marked as no broadcast, so it is complete by itself.
        const int you = GetYourIdOnNetwork();
        for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
            const int id = mPlayers.GetEntry(i)->GetId();
            if (id == addressee || id == you)
                continue;
            BitStream copy;
            EncodeGameMessage(copy, text, length, ID_PROXY_HOST_THROUGH_SERVER, kind, sender, id, false);
            Transport().SendToLobby(copy);
        }
        return;
    }
    BitStream stream;
    EncodeGameMessage(stream, text, length, ID_GENERIC, kind, sender, addressee, broadcast);
    // The host delivers to the players himself. A client sends one message to the host whatever
    // the addressee; the addressee and the broadcast flag travel inside it.
    if (GetIsHost())
        SendFromHost(stream, addressee, broadcast);
    else
        Transport().SendToHost(stream);
}

void GameClass::SendGameMessageString(const std::string& text, int kind, int sender, int addressee, bool broadcast)
{
    // The length counts the terminating zero, so the receiver gets a closed string and even an
    // empty text is sent as one byte.
    SendGameMessage(text.c_str(), static_cast<uint32_t>(text.size() + 1), kind, sender, addressee, broadcast);
}

void GameClass::SendGameMessageStreamed(uint32_t length, TextSource text, int kind, int sender, int addressee)
{
    // The direct path below does not pass through SendGameMessage, so the same conditions are
    // checked here.
    if (!MessagesLeave() || kind < GENERICGAMEPLAYERRECORD || kind > LastGameKind())
        return;
    if (GetNetworkMode() == 1) {
        // The lobby passes messages on whole.
        std::string whole(length, '\0');
        text(reinterpret_cast<unsigned char*>(whole.data()), length);
        // Here the length is passed as given, with no terminating zero added.
        SendGameMessage(whole.data(), length, kind, sender, addressee, false);
        return;
    }
    // Shared, because the connection may read the source after this method has returned. Every
    // copy of the source must keep the encoder alive and continue from the same position in the
    // message.
    auto encoder = std::make_shared<ProgramMessageStreamEncoder>(length, ID_GENERIC,
                                                                 static_cast<unsigned char>(GameKindToWire(kind)),
                                                                 sender, addressee, 0, false, std::move(text));
    // The length announced to the connection is that of the encoded message, not just of the text.
    const size_t wireLength = encoder->WireLength();
    auto source = [encoder](unsigned char* out, size_t n) { encoder->Next(out, n); };
    if (GetIsHost())
        Transport().StreamToPlayer(addressee, wireLength, source);
    else
        Transport().StreamToHost(wireLength, source);
}

void GameClass::SendGameMessageText(int kind, const std::string& text)
{
    const int you = GetYourIdOnNetwork();
    // Naming this player as both sender and addressee of a broadcast sends the text to everyone
    // else.
    SendGameMessageString(text, kind, you, you, true);
}

void SendGameMessageString(const std::string& text, int subType, int sender, int addressee, bool broadcast)
{
    gState->GetGame().SendGameMessageString(text, subType, sender, addressee, broadcast);
}
