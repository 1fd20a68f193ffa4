// The tokens panel of the game window's right area: the plug-in's tokens as a list narrowed by a
// search field, and spawning the chosen token onto the table.
#pragma once

class StateClass;
class ViewportClass;

// Fills the "Tokens" page: title, search field, recent tokens, the token list with its scroll bar,
// "Spawn" and the quantity pull-down; stores them in the screens' widget pointers.
void BuildTokensPanel(ViewportClass* page);
// Rebuilds the token list, refills the recent tokens and updates "Spawn" (after a plug-in load).
void RefreshTokensPanel();
// The recent-token selector, filled from the plug-in's recent tokens (each non-empty name once)
// and read back into them; each does nothing when the selector does not exist.
void FillTokenSelector(StateClass& state);
void ReadTokenSelectorIntoPlugin(StateClass& state);

// ---- The panel's callbacks ----

// The row under the pointer in the card preview (images queued when they load on hover).
void ShowHoveredTokenPreview();
// A press on a row: its card in the preview, or a card back without one; the focused text field
// lets go. Nothing for a spectator.
void PreviewTokenUnderMouse();
// Enter on the list: the selected row's card in the preview and the other lists' selections
// dropped. Nothing for a spectator.
void SelectTokenRow();
// Sort callback over two row indices: by name, case ignored, in the list's sort direction;
// -1, 0 or 1.
int CompareTokenNames(const void* a, const void* b);
// The search text changed: rebuild, select the first row of a non-empty search.
void TokenSearchChanged();
// Double click: spawns one of the selected token on the table screen. Nothing for a spectator.
void SpawnSelectedToken();
// "Spawn": spawns the selected token as many times as the quantity pull-down says.
void SpawnSelectedTokens();
// "Spawn" is enabled exactly while a row is selected.
void UpdateTokenButtons();
// The recent tokens pull-down: its choice goes into the search field, the list is rebuilt and the
// preferences saved.
void RecentTokensPullDownFunction();
// The token list's scroll extent.
void ScrollTokenListFunction(int* total, int* position, int* visible);

// Spawns count tokens of card onto the table for the local player, who must not be a spectator;
// when seated, logs "<name> spawns a <card> token to the table." (or "spawns <count> <card> tokens"),
// tells the other players, plays the spawn sound and puts the token first among the recent ones.
void SpawnTokensToTable(int card, int count);
