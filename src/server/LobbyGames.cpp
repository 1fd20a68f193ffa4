#include "server/LobbyGames.h"

// Joining and closing from the lobby's list come with the lobby's relayed games.
void JoinLobbyGameFunction() {}
void JoinLobbyGameAsSpectatorFunction() {}
void CloseSelectedLobbyGameFunction() {}
