// Table play's start-up and the table actions of the main menu. So far start-up loads the
// preferences, the plug-in, the skin and an empty pop-up menu list; the table actions arrive with
// table play and do nothing until then.
#pragma once

// Loads the preferences, selects deck superzone 0, loads recent plug-in 0 (setting the
// plug-in-loaded flag) or resets the plug-in's definitions (clearing it), loads recent skin 0
// ("default" when there is none) and builds the pop-up menus.
void LoadPreferencesAndPlugin();

// Replaces the state's pop-up menu list by a new one and builds every pop-up menu into it; the
// menus themselves arrive with table play, so the list stays empty.
void BuildAllPopupMenus();

// Refreshes the game window's turn and phase labels.
void RefreshTurnAndPhaseLabels();

// Main-menu functions 5 to 9, 12, 13 and 18 to 20.
void NewGame();
void SaveGameDialog();
void LoadGameDialog();
void RevertToAutoSave1Function();
void RevertToAutoSave2Function();
void ClearTable();
void ToggleHiddenPlayMode();
void Spectate();
void AddSeat();
void RemoveSeat();

// Asks the next frame for a screenshot (main-menu function 16).
void RequestScreenshot();

// Sets every player statistic of the listed player playerId to the plug-in's initial value.
void ResetPlayerStats(int playerId);
