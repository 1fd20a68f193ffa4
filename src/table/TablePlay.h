// Table play's pop-up menus and the table actions of the main menu. So far the pop-up menu list
// stays empty; the table actions arrive with table play and do nothing until then.
#pragma once

// Replaces the state's pop-up menu list by a new one and builds every pop-up menu into it; the
// menus themselves arrive with table play, so the list stays empty.
void BuildAllPopupMenus();

// RefreshTurnAndPhaseLabels is declared with the game's services.

// Main-menu functions 6 to 9 and 13 (a new game, clearing the table and the seats are the game's).
void SaveGameDialog();
void LoadGameDialog();
void RevertToAutoSave1Function();
void RevertToAutoSave2Function();
void ToggleHiddenPlayMode();

// Asks the next frame for a screenshot (main-menu function 16).
void RequestScreenshot();

// Sets every player statistic of the listed player playerId to the plug-in's initial value.
void ResetPlayerStats(int playerId);
