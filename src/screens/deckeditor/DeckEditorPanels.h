// The deck editor's panels: each builder fills its parent viewport and the handles in
// core/DeckEditorWidgets.h; the callbacks below are the ones a panel binds that another panel's
// file defines.
#pragma once

class DeckListSpreadSheetClass;
class ViewportClass;

// The space between groups of controls in the panels.
inline constexpr int kGroupGap = 10;

// ---- Card preview and tiled view (screens/deckeditor/CardPreviewPanel.cpp) ----
void BuildCardPreviewPanel(ViewportClass* panel);
// The "View tiled" buttons and the space bar over each list: each switches the tiled view, and
// when it comes on fills it from its list.
void TileDeckListFunction();
void TileLibraryFunction();
void TileCardPoolFunction();
// The tiled cards become the n cards given and the tiled view comes on (freshly opened packs).
void ShowTiledCards(const int* cards, int n);
// A double click on the library list: the selected card once more in the current deck zone.
void LibraryDoubleClickFunction();

// ---- Filter panel, filters and quick search (screens/deckeditor/FilterPanel.cpp) ----
void BuildFilterPanel(ViewportClass* panel);
// "Turn filters off": every row off (keeping its column, operator and text), both lists
// unfiltered and the quick search cleared.
void TurnFiltersOffFunction();
// A row's "ON"/"OFF" button: turns the row under the pointer on or off and applies it.
void FilterOnOffFunction();
// A keystroke in a row's text re-applies the row whose text has the focus; a choice in a row's
// column or operator pull-down re-applies every row that is on (the press on the pull-down took
// the text's focus).
void FilterChangedFunction();
void FilterPullDownFunction();
// Row i's caption "ON" with its choices and field enabled, or "OFF" with them disabled.
void TurnFilterOn(int row);
void TurnFilterOff(int row);
// Row i copied into the library's / the card pool's filter i (or that filter disabled while the
// row is off), and the list rebuilt; ApplyFilter does both.
void ApplyFilter(int row);
void ApplyLibraryFilter(int row);
void ApplyCardPoolFilter(int row);

// ---- Deck list panel and deck editing (screens/deckeditor/DeckListPanel.cpp, screens/deckeditor/DeckEditing.cpp) ----
void BuildDeckListPanel(ViewportClass* panel);
// The columns of a deck zone's or the card pool's list: "#" (the count) and the plug-in's listed
// card columns, each fitted to its contents.
void AddDeckListColumns(DeckListSpreadSheetClass& list);
// Shows the list of the selected deck zone (and its scroll bar) and hides the others.
void ShowDeckZoneList();
// Whether deck zone zone has a list in the editor.
bool HasDeckZoneList(int zone);
// Makes deck zone zone the current one, shows its list and refreshes the load-target pull-downs.
void SelectDeckZoneList(int zone);
// The enabled state of the +/- buttons of the deck and the library.
void UpdateDeckEditorButtons();
// The deck's "View tiled" is enabled exactly while the current deck zone's list has rows.
void UpdateDeckTiledButton();
// Recomputes the editor's button states and counts after a change of the lists.
void RefreshDeckEditorState();
// Each deck zone tab's caption: the zone's name, a colon and the sum of its counts.
void UpdateDeckZoneTabCaptions();
// The deck zone tabs take carried cards, and light under the pointer, while cards are carried.
void RefreshDeckZoneTabDropTargets();
// Adds one card to / removes one from the current deck zone, as the library and card pool do.
void AddCardToCurrentDeckZone(int card);
void RemoveCardFromCurrentDeckZone(int card);
// Adds the card until the current deck zone holds limit of it.
void AddCardUpToCount(int card, int limit);
// Adds the card lines of the clipboard ("4 Name", "4x Name") to the card pool list, or with
// toCardPool false to the current deck zone.
void PasteCardList(bool toCardPool);
// Moves the cards the mouse carries into deck zone zone's list and rebuilds the deck from the
// lists.
void DropCarriedCardsOnDeckZone(int zone);
// The load-target pull-downs and the recent-deck pull-down.
void RefreshDeckLoadSelectors();
void RefreshRecentDeckSelector();
// "New Deck": an empty deck named "unnamed" in empty lists.
void NewDeckFunction();

// ---- Library panel (screens/deckeditor/LibraryPanel.cpp) ----
void BuildLibraryPanel(ViewportClass* panel);
// The "Shown:" and "Total:" labels of the library.
void UpdateLibraryCounts();
// The library's +1, +4, +10, -1 and -ALL are enabled exactly while the library has a selected
// line.
void UpdateLibraryButtons();
// The quick search: on every change of its text, after a right click emptied it, and "Clear".
void QuickSearchChangedFunction();
void QuickSearchClearedFunction();
void ClearQuickSearchFunction();
// "Ignoring doubles": flips the setting, rebuilds the library and saves the preferences.
void IgnoreDoublesFunction();
// The library's buttons: its selected card 1, 4 or 10 times more in the current deck zone, one
// less, or its row there removed.
void LibraryPlusOneFunction();
void LibraryPlusFourFunction();
void LibraryPlusTenFunction();
void LibraryMinusOneFunction();
void LibraryMinusAllFunction();
// The library list's events: pointer over another row, row clicked, Enter, right click.
void LibraryHoverFunction();
void LibraryClickFunction();
void LibraryEnterFunction();
void LibraryDeselectFunction();
// "Load All Images": the images of every card the library shows.
void LoadAllLibraryImagesFunction();
// The format pull-down: the library rebuilt under the chosen format.
void LibraryFormatPullDownFunction();
// The scroll bar's figures: shown rows, first row on view, rows that fit.
void ScrollLibraryListFunction(int* total, int* position, int* visible);

// ---- Card pool panel (screens/deckeditor/CardPoolPanel.cpp) ----
void BuildCardPoolPanel(ViewportClass* panel);
// "Card Pool and Packs..." and "Exit card pool and packs mode...": the card pool panel and the
// library panel swap visibility, once per mouse press; nothing while the tiled view is on.
void ToggleCardPoolModeFunction();
// Lets the next ToggleCardPoolModeFunction switch; the mouse handler calls it on every press.
void ClearCardPoolModeGuard();
// The card pool's "Total:" and "Shown:" labels.
void UpdateCardPoolCounts();
// "Verify Deck" turns red while the deck holds cards the pool cannot make: the warning set on or
// off, or from DeckHasCardsNotInPool without an argument. True when the warning changed.
bool SetVerifyButtonWarning(bool on);
bool SetVerifyButtonWarning();
// Opens n packs of the plug-in's pack definition pack into the card pool; OpenPacksToCardPool
// also shows the opened cards tiled. Nothing for a pack index out of range or no cards.
void AddPacksToCardPool(int pack, int n);
void OpenPacksToCardPool(int pack, int n);
// Whether packs were opened into the pool since the main window last changed view, and clearing
// that mark (SetMainWindowView does).
bool ArePacksJustOpened();
void ClearPacksJustOpenedMark();
// Loads plugins/<plugin>/cardpools/<name> (".txt" or ".dek") into the pool and makes it the most
// recent card pool; nothing for another name or one that leads out of that folder.
void LoadCardPoolFile(const char* name);
// The recent card pools: name goes to the top of the pull-down and the state's list (at most 15,
// names under 100 characters), which is then written to the plug-in's recent card pools file.
void AddRecentCardPool(const char* name);
// Writes the state's card pool name, without ".txt" or ".dek", into the card pool name field.
void ShowCardPoolName();
// The pool list's scroll extent: shown rows, first row shown, rows that fit; 0, 0, 0 without a
// plug-in or a pool list.
void ScrollCardPoolListFunction(int* total, int* position, int* visible);

// ---- Deck details panel, saving and recent decks (screens/deckeditor/DeckDetailsPanel.cpp) ----
void BuildDeckDetailsPanel(ViewportClass* panel);
void ToggleDeckDetailsFunction();
void SaveDeckFunction();
void ExportDeckAsTextFunction();
void CopyDeckToClipboardFunction();
void OpenRecentDeckTiledFunction();
void LoadDeckFromUrlFunction();
// The details' buttons: the author field gets the local player's name (player 0 while offline),
// the email field the profile's e-mail address, the date field the build date text.
void SetDeckAuthorFunction();
void SetDeckEmailFunction();
void SetDeckDateFunction();
// Makes name the deck to open and opens it into the editor (the decks from a web address and the
// file browser's deck choice).
void OpenNamedDeck(const char* name);
