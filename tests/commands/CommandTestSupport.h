// A working folder, a fresh state with its log fields, and a game of seated players whose
// messages are caught where they would leave for the host, for the tests of the command language.
#pragma once

#include "commands/LogCommands.h"
#include "game/Game.h"
#include "net/ProgramMessage.h"

#include "support/LogFieldsTest.h"

#include <string>
#include <vector>

// A game message as it left the local game.
struct SentMessage
{
    int kind;
    int sender;
    int addressee;
    bool broadcast;
    std::string text;
};

class CatchingTransport : public GameTransportClass
{
public:
    bool IsConnected() override { return true; }
    void SendToHost(const BitStream& message) override { Catch(message); }
    void SendToPlayer(int, const BitStream& message) override { Catch(message); }
    void SendToLobby(const BitStream& message) override { Catch(message); }

    std::vector<SentMessage> sent;

private:
    void Catch(const BitStream& stream)
    {
        Packet packet;
        packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        SentMessage message{};
        std::string text;
        uint32_t length = 0;
        unsigned char subType = 0;
        int value = 0;
        DecodeProgramMessage(&packet, text, length, subType, message.sender, message.addressee, value,
                             message.broadcast);
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        message.kind = subType;
        message.text = text;
        sent.push_back(message);
    }
};

class CommandTest : public LogFieldsTest
{
protected:
    // Players P1 (the local player, seat 1) to P<count>, each in the seat of his number, in a game
    // of seats seats that is connected through the catching transport.
    void Seat(int count, int seats = 10)
    {
        GameClass& game = gState->GetGame();
        game.SetNumSeats(seats);
        for (int seat = 0; seat < GameClass::kMaxSeats; ++seat)
            game.SetSeatPlayerId(seat, -1);
        for (int id = 1; id <= count; ++id) {
            PlayerClass player;
            player.SetId(id);
            player.SetName("P" + std::to_string(id));
            game.GetPlayerList().AddOrUpdatePlayer(player);
            game.SitPlayerInSeat(id, id - 1);
        }
        game.SetPlayerListOwnId(1);
        game.SetTransport(&transport);
        game.SetIsOffline(false);
    }

    ~CommandTest() override
    {
        if (gState != nullptr)
            gState->GetGame().SetTransport(nullptr);
    }

    // The game log's lines from the first on.
    std::vector<std::string> GameLines(int first = 0)
    {
        FlushPendingLogLines();
        std::vector<std::string> lines;
        for (int i = first; i < GameLog().GetNumEntries(); ++i)
            lines.push_back(GameLog().GetLineText(i));
        return lines;
    }

    // The lines a command (or chain, when it holds ";/") added to the game log.
    std::vector<std::string> LinesOf(const std::string& command)
    {
        const int before = GameLog().GetNumEntries();
        RunLogCommandChain(command.c_str());
        return GameLines(before);
    }

    CatchingTransport transport;
};
