// A fake network for game messages: several games in one process wired at the point where a game
// hands an encoded message to its connection, so the real encoding, relays and receiving
// dispatcher run. A client's messages go to the host's relay, the host's to the addressed games.
#pragma once

#include "game/Game.h"
#include "net/BitStream.h"
#include "net/PeerPacket.h"
#include "net/ProgramMessage.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

inline Packet ToPacket(const BitStream& stream)
{
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}

// Carries encoded messages between the games: a client's go to the host's relay, the host's to
// the addressed player's receiving side, proxy copies are kept for inspection.
class FakeNetwork
{
public:
    struct Copy
    {
        int to;
        int kind;
        int sender;
        int addressee;
        bool broadcast;
    };

    class Transport : public GameTransportClass
    {
    public:
        Transport(FakeNetwork& net, int ownId) : mNet(net), mOwnId(ownId) {}
        bool IsConnected() override { return true; }
        void SendToHost(const BitStream& message) override { mNet.mToHost.push_back({mOwnId, ToPacket(message)}); }
        void SendToPlayer(int playerId, const BitStream& message) override
        {
            mNet.mToPlayer.push_back({playerId, ToPacket(message)});
        }
        void SendToLobby(const BitStream& message) override { mNet.lobby.push_back(ToPacket(message)); }

    private:
        FakeNetwork& mNet;
        int mOwnId;
    };

    void Join(int playerId, GameClass& game, bool isHost)
    {
        mGames[playerId] = &game;
        mTransports.push_back(std::make_unique<Transport>(*this, playerId));
        game.SetTransport(mTransports.back().get());
        game.SetIsOffline(false);
        if (isHost) {
            game.SetIsHost(true);
            mHostId = playerId;
        }
    }

    // Delivers until nothing is under way. Each game is made current (beforeHandling) before it
    // relays or receives.
    void Pump()
    {
        while (!mToHost.empty() || !mToPlayer.empty()) {
            if (!mToHost.empty()) {
                auto [from, packet] = std::move(mToHost.front());
                mToHost.pop_front();
                if (beforeHandling)
                    beforeHandling(mHostId);
                mGames.at(mHostId)->RelayFromClient(packet, from);
                continue;
            }
            auto [to, packet] = std::move(mToPlayer.front());
            mToPlayer.pop_front();
            copies.push_back(Describe(to, packet));
            if (mGames.count(to) != 0) {
                if (beforeHandling)
                    beforeHandling(to);
                mGames[to]->ReceiveGameMessage(packet);
            }
        }
    }

    static Copy Describe(int to, const Packet& packet)
    {
        std::string text;
        uint32_t length = 0;
        unsigned char subType = 0;
        int sender = 0, addressee = 0, value = 0;
        bool broadcast = false;
        DecodeProgramMessage(&packet, text, length, subType, sender, addressee, value, broadcast);
        return {to, subType, sender, addressee, broadcast};
    }

    std::vector<Copy> copies;
    std::vector<Packet> lobby;
    // Called with a game's player id before that game relays or receives a message.
    std::function<void(int)> beforeHandling;

private:
    std::map<int, GameClass*> mGames;
    std::vector<std::unique_ptr<Transport>> mTransports;
    std::deque<std::pair<int, Packet>> mToHost;
    std::deque<std::pair<int, Packet>> mToPlayer;
    int mHostId = -1;
};
