// The message box: the one alert window with a word-wrapped text and up to three buttons, each a
// caption and a callback; showing another replaces it. Its widgets are built with the other
// windows (BuildMessageBoxWindow) and held by the state object; without them nothing shows.
#pragma once

#include <SDL/SDL_events.h>

class ViewportClass;

using MessageBoxCallback = void (*)();

// Adds the title bar, the title label "For your information...", the message field and three
// buttons without callbacks to window and stores the window and its six children in the state
// object. Nothing without a window.
void BuildAlertBox(ViewportClass* window);
// Appends a hidden 500 x 200 message box window to mainWindow and fills it (BuildAlertBox). Call
// it after every other window, so that the box is drawn over them all. Returns the window; null
// without a main window and in the legacy program, which has no message box.
ViewportClass* BuildMessageBoxWindow(ViewportClass* mainWindow);

// Shows the box with text and three buttons; an empty caption hides that button, a null callback
// leaves its button without function (pressing it neither runs anything nor closes the box).
void ShowMessageBox(const char* text, const char* caption1, MessageBoxCallback callback1, const char* caption2,
                    MessageBoxCallback callback2, const char* caption3, MessageBoxCallback callback3);
// ShowMessageBox with no third button.
void ShowMessageBoxTwoButtons(const char* text, const char* caption1, MessageBoxCallback callback1,
                              const char* caption2, MessageBoxCallback callback2);
// A notice with one "Ok" button that hides the box.
void ShowOkMessage(const char* text);
// Hides the box and requests a redraw.
void HideMessageBox();
// Sizes the box for its lines and centres it in the main window; places the visible buttons
// right-aligned along the bottom.
void LayoutMessageBox();

// The input dispatch's first step for a mouse button: while the box is visible a left-button
// event goes to it alone. After a press on one of its buttons that has a callback the box is
// hidden, unless that callback showed a new message, which then stays. Returns true when the box
// took the event (nothing else may see it); false for other buttons or a hidden box.
bool HandleMessageBoxMouseButton(const SDL_MouseButtonEvent& event, int x, int y);

// What the box shows: its visibility, the text last shown (unwrapped), and the caption and
// callback of button i (0 to 2; "" and null out of range or without the widgets).
bool GetIsMessageBoxVisible();
const char* GetMessageBoxText();
const char* GetMessageBoxCaption(int i);
MessageBoxCallback GetMessageBoxCallback(int i);
