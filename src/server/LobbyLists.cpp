// Clean-ups of the lobby's lists when a user leaves.
#include "server/LobbyLists.h"

#include "core/State.h"
#include "server/Server.h"

// Takes a departing user's entry, or a game he created, out of the server's lists and refreshes
// the lobby view that shows it.
void RemoveLobbyUser(int userId)
{
    ClientRecordClass& users = gState->GetServer().GetClientList();
    const int index = users.FindIndexById(userId);
    if (index >= 0)
        users.RemoveAt(index);
    RefreshLobbyPlayerList();
}

void RemoveGameOfCreator(int userId)
{
    GameInfoRecordClass& games = gState->GetServer().GetGameList();
    const GameInfoClass* game = games.GetEntry(games.FindIndexByCreator(userId));
    // A game with a negative id stays listed, and nothing is refreshed.
    if (game == nullptr || game->GetId() < 0)
        return;
    games.RemoveAt(games.FindIndexByCreator(userId));
    RefreshGameListSpreadsheet();
}
