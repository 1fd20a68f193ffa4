// What the mouse and key dispatch asks of the subsystems above the widget layer: the game, the
// table, the zone views, the deck editor, the file browser and the screens. Each is defined by its
// owner; until an owner is built its entry does the least that keeps the dispatch whole.
#pragma once

#include <SDL/SDL_events.h>

// ---- Table ----

// The general function that draws one card.
void DrawOneCardFunction();

// ---- Game ----

// True while the game is connected to other players.
bool IsGameConnected();
// Lets go of the cards carried by the mouse.
void ClearCarriedCards();
// The first existing, shown reveal window (0 to 9) whose rectangle holds (x, y); -1 when none.
int FindRevealWindowAt(int x, int y);
// Begins or ends moving window i by its title bar: ending puts it back inside the window and
// arranges the windows; beginning records the grab offsets. Nothing for a slot over 9 or while the
// mouse is over the window's "x" button. Requests a redraw.
void ToggleRevealWindowDrag(int i);
// Deselects the cards shown in reveal window i.
void RevealSlotDeselectAll(int i);

// ---- Screens ----

// Clears the row-press state of the deck lists, and of the library and card pool lists when the
// mouse is over them, after a left release.
void ClearRowPressOnRelease();
// Shows or hides the card viewers for the current view and mouse position.
void UpdateCardViewerVisibility();
// Switches the mouse cursor: 0 normal, 1 over a zone button with cards, 2 carrying cards.
void SetCustomCursor(int cursor);
// Deselects the seats' zone buttons that the mouse has left.
void UntoggleSeatZoneButtons();
// True when a zone button lies under the mouse.
bool ZoneButtonUnderMouse();
// Gives the keyboard focus to the game log input and to the lobby chat input, caret at the end.
void FocusGameLogInput();
void FocusServerChatInput();
// True while a global or a player stat field is being edited.
bool IsGlobalStatFieldActive();
bool IsPlayerStatFieldActive();
// The host and join actions of the Game Hosting Menu and Join a Game by IP windows.
void HostGameFunction();
void JoinGameByIPFunction();
// Recompute the game view's heights.
void RefreshGameViewLayout();
// Leaves the table tool mode, the tiled view, the expanded zone view and an armed card-function
// tool.
void CancelTableModes();
// A click of the stat box under (x, y) with button (1 left, 3 right).
void ClickStatAtPoint(int x, int y, int button);
// Sends canned message i (0 to 19) as its button does.
void CannedMessageFunction(int i);

// ---- Table play and zone views ----

// The table's own follow-up of every mouse button event (tool drags, press flags, drops).
void TableButtonFollowUp(const SDL_MouseButtonEvent& event, int x, int y);
// Clears the hover-highlight flag of both zone views.
void ClearZoneViewHoverHighlights();
// True when either zone view has the mouse over it.
bool IsMouseOverZoneViews();
// Clears the mouse-over state of the table view and both zone views.
void ClearTableAndZoneMouseOver();
// True while the table view is in its tool-drag state (a press on it began a tool drag).
bool IsTableToolDragActive();
// True while the mouse is over the table view.
bool IsMouseOverTableView();
// Deselects the plug-in's card-function tool buttons except index (-1: all) and the table tool
// buttons.
void UntoggleToolButtonsExcept(int index);
void UntoggleTableToolButtons();
// Removes the arrow of the card the arrow tool targets and tells the other players.
void ClearArrowToolTarget();
// Deselects the cards of both zone views.
void DeselectZoneViewCards();
// Clears the card selection of the views.
void ClearSelectionInViews();
// Shows or hides the Edit Notes window.
void ToggleEditNotesWindow();
// The Insert key: card images drawn or not.
void ToggleCardImagesFunction();

// ---- Deck editor ----

// Index of the tiled card under the mouse; -1 none.
int TiledCardIndexAtMouse();
// The tiled view off and its source flag back to its default.
void LeaveTiledView();

// ---- File browser ----

// Closes the file browser window.
void CloseFileBrowser();
