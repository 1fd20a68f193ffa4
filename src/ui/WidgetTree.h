// Walks of the main window's widget tree that any widget or action may ask for: letting the
// keyboard focus go and closing what is open.
#pragma once

class TextInputClass;

// Every text input of the main window loses the focus.
void DeactivateFocusedTextInput();
// DeactivateFocusedTextInput, then a redraw is requested; a button callback.
void DeactivateFocusedTextInputAndRedraw();
// The shown text input of the main window that has the keyboard focus; null when none has.
TextInputClass* FindFocusedTextInput();
// True while a shown text input of the main window has the keyboard focus: the keys are typed
// into it.
bool IsTypingInTextInput();
// Closes every open menu, list and other open widget of the main window (main-menu function 0).
void CloseAllOpenWidgets();
