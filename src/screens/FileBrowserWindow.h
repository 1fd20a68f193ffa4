// The file browser window: its builder, the opening operation of every purpose (bound to the
// "Browse" buttons of other screens), the selection handlers and choose actions.
#pragma once

#include <string>

class ViewportClass;

// Fills the (empty, hidden) file browser window with its list, buttons, labels and preview.
void BuildFileBrowserWindow(ViewportClass* window);

// ---- Opening operations: each lists its folder and shows the window ----

void BrowseDecksFunction();
void BrowseCardPoolsFunction();
void BrowsePluginsFunction();
void BrowseAvatarsFunction();
void BrowseTableBackgroundsFunction();
void BrowseZoneBackgroundsFunction();
void BrowseSkinsFunction();
void BrowsePacksFunction();
void BrowseScreenshotsFunction();
void BrowsePluginSoundsFunction();
void BrowseProgramSoundsFunction();

// ---- The window's operations ----

// Shows the name, size, date and kind of the selected entry and its image or card-back preview.
void ShowFileBrowserSelection();
// The text or deck preview of the selected entry (".txt" and ".dek" names).
void PreviewSelectedFile();
// The preview of plugins/<plugin>/decks/<name>, whatever folder is listed.
void PreviewDeckFile(const std::string& name);
// "Delete selected item": deletes the selected file, or folder with everything below it (links
// are removed, never followed), inside the listed folder; a folder is deleted only after the
// message box's "Yes".
void DeleteSelectedFileFunction();
// A double click in the list: a folder of a purpose that browses folders is opened, any other
// entry is chosen as by "Choose".
void FileBrowserDoubleClickFunction();

// ---- Packs sent to a game zone ("Send directly to:") ----

// Opens the chosen number of the selected pack into the zone of the zone selector; the first
// also closes the browser and shows the table.
void SendPacksToZoneAndShowTableFunction();
void SendPacksToZoneFunction();
void SendPacksToZone(bool showTable);

// The list's scroll extent: entries, first entry shown, rows shown; 0, 0, 0 without a plug-in.
void ScrollFileBrowserFunction(int* total, int* position, int* visible);

// The number of packs the quantity selector's current choice names ("x 3" gives 3); 1 without one.
int GetFileBrowserPackQuantity();
