// The message box: one modal box with a text and up to three buttons, each a caption and a
// callback; showing another replaces it. So far the box keeps what it shows and whether it is
// visible; its window, layout and clicks arrive with the widget set.
#pragma once

using MessageBoxCallback = void (*)();

// Shows the box with text and three buttons; an empty caption hides that button.
void ShowMessageBox(const char* text, const char* caption1, MessageBoxCallback callback1, const char* caption2,
                    MessageBoxCallback callback2, const char* caption3, MessageBoxCallback callback3);
// ShowMessageBox with no third button.
void ShowMessageBoxTwoButtons(const char* text, const char* caption1, MessageBoxCallback callback1,
                              const char* caption2, MessageBoxCallback callback2);
// A notice with one "Ok" button that hides the box.
void ShowOkMessage(const char* text);
// Hides the box and requests a redraw.
void HideMessageBox();
// Sizes and places the box for its text and the window; the window arrives with the widget set.
void LayoutMessageBox();

// What the box shows: its visibility, its text, and caption and callback of button i (0 to 2;
// "" and null out of range).
bool GetIsMessageBoxVisible();
const char* GetMessageBoxText();
const char* GetMessageBoxCaption(int i);
MessageBoxCallback GetMessageBoxCallback(int i);
