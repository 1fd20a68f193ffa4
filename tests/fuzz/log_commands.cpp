// Fuzz target: random lines typed into the game log run through the command dispatcher in a game
// of two seated players. The process works in a temporary folder of its own, so what the commands
// write (logs, preferences) stays there and the network is never reached.
#include "FuzzCheck.h"
#include "TwoSeatGame.h"
#include "commands/LogCommandText.h"
#include "commands/LogCommands.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

GameClass& SeatedGame()
{
    static GameClass* game = nullptr;
    if (game != nullptr)
        return *game;
    EnterScratchFolder("fuzz_log_commands");
    MakeTwoSeatState();
    BuildAllWindows();
    game = &gState->GetGame();
    SeatTwoPlayers(*game);
    return *game;
}

// True when a command of the line would end the process (quitting is the one thing the target
// cannot follow).
bool EndsTheProgram(const std::string& line)
{
    for (const std::string& command : SplitCommandChain(line, SIZE_MAX)) {
        const char* row = FindLogCommandRow(command.c_str());
        if (row != nullptr && (std::strcmp(row, "/exit") == 0 || std::strcmp(row, "/fullscreen") == 0))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GameClass& game = SeatedGame();
    std::string line(reinterpret_cast<const char*>(data), size);
    // A typed line ends at its first NUL, as the input field holds it.
    line.resize(std::strlen(line.c_str()));
    if (EndsTheProgram(line))
        return 0;
    RunLogCommandChain(line.c_str());
    FlushPendingLogLines();

    Check(!gState->GetIsRunningCommandChain());
    Check(game.GetNumSeats() >= kMinSeats && game.GetNumSeats() <= kMaxSeatCount);
    // A command may leave the game ("/disconnect"): the next input finds its players seated again.
    if (game.GetPlayerList().FindIndexById(1) < 0 || game.GetPlayerList().FindIndexById(2) < 0)
        SeatTwoPlayers(game);
    return 0;
}
