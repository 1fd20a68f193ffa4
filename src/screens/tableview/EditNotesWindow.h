// The Edit Notes window: a field for a card note and the buttons that put it on, or take notes
// off, the selected cards of the table and of both zone viewers.
#pragma once

class ViewportClass;

// Fills the window (373 x 53) and stores its field in the state object. Every control does
// nothing for a spectator.
void BuildEditNotesWindow(ViewportClass* window);

// The note field's text; "" before the window is built.
const char* EditNotesText();
// Shows or hides the window; shown, its field takes the typing. Nothing for a spectator.
void ToggleEditNotesWindow();
// "Clear field": empties the note field and gives it the focus.
void ClearEditNotesFieldFunction();
// "Copy to selected cards" and Enter in the field: the field's text becomes the selection's note.
void CopyNoteToSelectionFunction();
// "Erase notes on selected cards".
void EraseNotesOnSelectionFunction();
// A press on the title box begins moving the window; the release puts it back on the screen.
void DragEditNotesWindowFunction();
