// Game messages over a fake transport, for the tests of the game's messages and of what a seat does
// with them: two or three games in one process, wired at the point where a game hands an encoded
// message to its connection, so the real encoding, relays and receiving dispatcher run. What a
// receiver does shows in its network log.
#pragma once

#include "GameTestSupport.h"
#include "core/LoopClock.h"
#include "net/ProgramMessage.h"
#include "support/FakeGameNetwork.h"

#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class GameMessagesFixture : public GameModelTest
{
protected:
    GameMessagesFixture() { SetLoopClock(&clock); }
    ~GameMessagesFixture() override { SetLoopClock(nullptr); }

    // Host 1 and clients 2 and 3 (or only 2); every game lists every player, its own id first.
    void Wire(std::initializer_list<int> ids)
    {
        for (int id : ids) {
            games[id] = std::make_unique<GameClass>();
            std::vector<int> order = {id};
            for (int other : ids)
                if (other != id)
                    order.push_back(other);
            for (int player : order) {
                PlayerClass entry;
                entry.SetId(player);
                entry.SetName("P" + std::to_string(player));
                games[id]->GetPlayerList().AddOrUpdatePlayer(entry);
            }
            games[id]->SetPlayerListOwnId(id);
            games[id]->SetNumSeats(static_cast<int>(ids.size()));
            for (int player : order) {
                games[id]->SitPlayerInSeat(player, player - 1);
                games[id]->GetAllDecks().AddCompleteDeck(player);
            }
            net.Join(id, *games[id], id == 1);
            games[id]->GetRefusalLog().SetPath(LogPath(id));
        }
    }

    std::string LogPath(int id) const { return folder.Path() + "/net" + std::to_string(id) + ".log"; }

    // The lines the game's network log holds beyond its header.
    std::vector<std::string> NetLog(int id) const
    {
        std::vector<std::string> lines;
        std::ifstream in(LogPath(id));
        std::string line;
        while (std::getline(in, line)) {
            const size_t note = line.find(",note,");
            if (note != std::string::npos)
                lines.push_back(line.substr(note + 6));
        }
        return lines;
    }

    // Hands game id a message as if its connection had delivered it, a while after the last one:
    // every refusal gets its line, none is held back by the sender's share.
    void Deliver(int id, int kind, int sender, const std::string& text, int addressee = -1, bool broadcast = true,
                 unsigned char messageId = ID_GENERIC)
    {
        clock.Advance(RefusalLogClass::kIntervalMs);
        DeliverNow(*games[id], kind, sender, text, addressee, broadcast, messageId);
    }
    static void DeliverNow(GameClass& game, int kind, int sender, const std::string& text, int addressee = -1,
                           bool broadcast = true, unsigned char messageId = ID_GENERIC)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, messageId, static_cast<unsigned char>(kind), sender,
                                   addressee < 0 ? sender : addressee, 0, broadcast);
        game.ReceiveGameMessage(ToPacket(stream));
    }

    // Who received a copy of the last messages, in delivery order.
    std::vector<int> Receivers() const
    {
        std::vector<int> to;
        for (const FakeNetwork::Copy& copy : net.copies)
            to.push_back(copy.to);
        return to;
    }

    FakeLoopClock clock;
    FakeNetwork net;
    std::map<int, std::unique_ptr<GameClass>> games;
};
