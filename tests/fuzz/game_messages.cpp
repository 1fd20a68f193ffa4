// Fuzz target: random game messages of every kind reach the receiving side of a game with two
// seated players. The first byte picks the kind, the second the sender, the rest is the payload.
#include "FuzzCheck.h"
#include "TwoSeatGame.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/ProgramMessage.h"
#include "plugin/Plugin.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

GameClass& SeatedGame()
{
    static GameClass* game = nullptr;
    if (game != nullptr)
        return *game;
    MakeTwoSeatState();
    game = &gState->GetGame();
    SeatTwoPlayers(*game);
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    GameClass& game = SeatedGame();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    const int sender = static_cast<int8_t>(data[1]) % 4;  // -3 to 3: listed, unlisted and negative
    BitStream stream;
    EncodeProgramMessageString(stream, text, ID_GENERIC, data[0], sender, sender, 0, true);
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    // Cut packets too: a header that stops short must be dropped, not read past.
    if (text.size() % 7 == 3)
        packet.data.resize(packet.data.size() / 2 + 1);
    game.ReceiveGameMessage(packet);

    // Whatever arrived, the game stays within its limits.
    Check(game.GetNumSeats() >= kMinSeats && game.GetNumSeats() <= kMaxSeatCount);
    Check(game.GetPlayerList().GetNumEntries() <= kMaxSeatCount);
    Check(game.GetPhase() >= 0 && game.GetPhase() < 4);
    // No message fills the table or a zone past what they hold.
    Check(game.GetTableCards().GetNumEntries() <= ItemRecordClass::kMaxItems);
    for (int id : {1, 2})
        for (int zone = 0; zone < 3; ++zone)
            Check(game.GetAllDecks().GetZoneCardCount(id, zone) <= kMaxZoneCards);
    return 0;
}
