// The main menu bar: the main menu pull-down, the view tabs and the right-area toggle, and the
// main-menu function table.
#pragma once

#include <span>
#include <string>

class ViewportClass;

// An action of the main menu or of a main-menu key binding.
using MainMenuFunction = void (*)();

// A row of a main-menu function table.
struct MainMenuEntry
{
    const char* label;
    MainMenuFunction action;
};

// Row index of entries: sets label and returns the row's action. Any other index gives an empty
// label and no action.
MainMenuFunction MainMenuEntryAt(std::span<const MainMenuEntry> entries, int index, std::string& label);

// Rows 0 to 22 of the main-menu function table.
inline constexpr int kNumMainMenuEntries = 23;

// Builds the main menu bar's widgets into the main menu layer (a viewport over the whole window):
// the bar, the pull-down, the five view tabs with their marks, the download stop button and the
// right-area toggle; the layer is made visible without a background.
void BuildMainMenu(ViewportClass* layer);

// Shows the main menu's stop button while a download has progress to show, hides it otherwise;
// the frame runs it before anything draws, so no frame shows the button of a finished download.
void RefreshDownloadStopButton();
// Draws the running download's progress text beside the stop button during a frame; nothing while
// the queue is empty.
void DrawDownloadProgress();

// The 23 main-menu entries, 0-22: sets label and returns the entry's action. Any other index
// gives an empty label and no action.
MainMenuFunction GetMainMenuFunction(int index, std::string& label);
