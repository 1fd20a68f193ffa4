// The three log fields of the main window as the targets of the log writers, the game log's input
// and the buttons and commands that act on the fields.
#pragma once

// Hands the log writers their targets: the game, plug-in and server log fields of the state
// object (looked up at every line, so rebuilt fields are found) and the redraw request; and tells
// every text field what its lines' card and player ids mean. Done once at start-up by itself;
// calling it again does no harm.
void ConnectLogFields();

// Button callback: empties the plug-in log, writes "Plugin log cleared." and requests a redraw.
void ClearPluginLogFunction();

// The Enter of the game log input: the field is emptied and its text entered (RunGameLogInput).
void GameLogEnterFunction();

// Empties the game log field ("/clear").
void ClearGameLogField();
// Writes the game log field's lines to the text file at path ("/log").
void SaveGameLogField(const char* path);
