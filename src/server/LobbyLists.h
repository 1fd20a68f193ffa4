// Clean-ups of the lobby's lists when a user leaves.
#pragma once

// Removes the user with that lobby id from the lobby's users, when present, and refreshes the
// lobby's player list.
void RemoveLobbyUser(int userId);

// Removes the first game of the lobby's game list created by that user, when its id is 0 or
// more, and refreshes the game list.
void RemoveGameOfCreator(int userId);
