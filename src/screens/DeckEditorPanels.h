// The deck editor's panels: each builder fills its parent viewport and the handles in
// core/DeckEditorWidgets.h; the callbacks below are the ones a panel binds that another panel's
// file defines.
#pragma once

class ViewportClass;

// ---- Card preview and tiled view (screens/CardPreviewPanel.cpp) ----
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

// ---- Filter panel (screens/FilterPanel.cpp) ----
void BuildFilterPanel(ViewportClass* panel);

// ---- Deck list panel and deck editing (screens/DeckListPanel.cpp) ----
void BuildDeckListPanel(ViewportClass* panel);
// Shows the list of the selected deck zone and hides the others.
void ShowDeckZoneList();
// The enabled state of the +/- buttons of the deck, library and card pool.
void UpdateDeckEditorButtons();
// Recomputes the editor's button states and counts after a change of the lists.
void RefreshDeckEditorState();
// Each deck zone tab's caption: the zone's name, a colon and the sum of its counts.
void UpdateDeckZoneTabCaptions();
// Adds one card to / removes one from the current deck zone, as the library and card pool do.
void AddCardToCurrentDeckZone(int card);
void RemoveCardFromCurrentDeckZone(int card);
// Adds the card until the current deck zone holds limit of it.
void AddCardUpToCount(int card, int limit);
// The load-target pull-downs and the recent-deck pull-down.
void RefreshDeckLoadSelectors();
void RefreshRecentDeckSelector();
// The deck name field shows the current deck name without ".txt" or ".dek".
void RefreshDeckNameField();

// ---- Library panel (screens/LibraryPanel.cpp) ----
void BuildLibraryPanel(ViewportClass* panel);
// The "Shown:" and "Total:" labels of the library.
void UpdateLibraryCounts();

// ---- Card pool panel (screens/CardPoolPanel.cpp) ----
void BuildCardPoolPanel(ViewportClass* panel);
// "Card Pool and Packs..." and "Exit card pool and packs mode...".
void ToggleCardPoolModeFunction();
// The card pool's "Total:" and "Shown:" labels.
void UpdateCardPoolCounts();
// "Verify Deck" turns red while the deck holds cards the pool cannot make.
void SetVerifyButtonWarning();

// ---- Deck details panel, saving and recent decks (screens/DeckDetailsPanel.cpp) ----
void BuildDeckDetailsPanel(ViewportClass* panel);
void ToggleDeckDetailsFunction();
void SaveDeckFunction();
void ExportDeckAsTextFunction();
void CopyDeckToClipboardFunction();
void OpenRecentDeckTiledFunction();
void LoadDeckFromUrlFunction();
