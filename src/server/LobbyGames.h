// Games of the lobby's game list: joining one as a player or a spectator, and closing one.
#pragma once

// The game list's "Join selected game" and "Spectate game" buttons.
void JoinLobbyGameFunction();
void JoinLobbyGameAsSpectatorFunction();
// The game list's "Close game" button.
void CloseSelectedLobbyGameFunction();
