// The Skins page of the preferences: choosing one colour of the skin in force (object type, state
// and component), editing it through the colour wheel or its fields, recent colours, and saving
// and loading skins by name. BuildSkinEditorPage and RefreshSkinEditorPage are declared with the
// other pages (screens/preferences/PreferencesPages.h).
#pragma once

// x held within 0 to 1, times 255.5, truncated, at most 255 (0.5 gives 127, 1 gives 255): how a
// colour's float becomes the wheel's integer.
int ColourToByte(float x);

// The selected button of each row (0 to 9, 0 to 4, 0 to 2); -1 when none is.
int GetSelectedSkinObjectType();
int GetSelectedSkinState();
int GetSelectedSkinComponent();

// Loads the selected skin colour into the wheel, which rewrites the colour fields; nothing while
// a row has no selection.
void LoadSkinCellIntoWheel();
// Stores the wheel's colour into the selected skin colour; nothing while a row has no selection.
void ApplyPickerColourToSkin();

// "Save current skin as:" and Enter in the skin name field: writes the skin in force as
// skins/<name>.txt (a typed ".txt" is cut from the field) with the image field's skin image, and
// makes the name the first recent skin. A skin that cannot be written is reported in a message
// box and stays out of the recent skins.
void SaveCurrentSkinAsFunction();
// Loads the skin named in the skin name field (a ".txt" ending cut), makes it the first recent
// skin, loads its image, shows its colour on the page and saves the preferences.
void LoadSkinFromNameField();
// A choice in the recent skins pull-down: puts it into the skin name field and loads it.
void RecentSkinPullDownFunction();
