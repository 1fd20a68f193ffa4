// The message box window: built once with the other windows, filled and shown by ShowMessageBox.
#pragma once

class ViewportClass;

// Adds the title bar, the title label "For your information...", the message field and three
// buttons without callbacks to window and stores the window and its six children in the state
// object. Nothing without a state object or window.
void BuildAlertBox(ViewportClass* window);

// Appends a hidden 500 x 200 message box window to mainWindow and fills it (BuildAlertBox). Call
// it after every other window, so that the box is drawn over them all. Returns the window; null
// without a main window and in the earlier program, which has no message box.
ViewportClass* BuildMessageBoxWindow(ViewportClass* mainWindow);
