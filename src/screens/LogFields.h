// The three log fields of the main window as the targets of the log writers, and their button.
#pragma once

// Hands the log writers their targets: the game, plug-in and server log fields of the state
// object (looked up at every line, so rebuilt fields are found) and the redraw request; and tells
// every text field what its lines' card and player ids mean. Done once at start-up by itself;
// calling it again does no harm.
void ConnectLogFields();

// Button callback: empties the plug-in log, writes "Plugin log cleared." and requests a redraw.
void ClearPluginLogFunction();
