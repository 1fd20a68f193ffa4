// Canned messages: sending one by its index or its button, the texts on the chat panel's buttons
// and on the Chat & Macros page's fields, resetting them to the built-in or the plug-in's defaults,
// saving them, and storing the log input's text in one.
#pragma once

// Sends canned message i (0 to 19), its button's text when the button exists, else the state's
// (SendCannedMessage); another index does nothing.
void CannedMessageFunction(int i);

// The click on the canned-message buttons: runs the first button under the mouse that has text.
void CannedMessageButtonFunction();

// Every built Chat & Macros field and chat panel button shows its canned message; then the main
// window's panels are placed again.
void RefreshCannedMessageWidgets();

// The canned messages become the built-in defaults (the default canned messages too) and the
// widgets show them; saved with the next save of the plug-in preferences.
void ResetDefaultCannedMessagesFunction();

// The canned messages become the lines of plugins/<plug-in>/defaultchat.txt: empty lines are
// skipped, at most 20 lines of at most 499 characters are used and the messages after the last
// line become empty; the widgets show them. Nothing changes when the file cannot be read. Not saved.
void ReadDefaultChatFile();
// True when the loaded plug-in has a defaultchat.txt.
bool HasPluginDefaultChatFile();
// The legacy program's own defaults: the same from the defaultchat.txt of the program's folder.
void ReadProgramDefaultChatFile();
bool HasProgramDefaultChatFile();

// Each Chat & Macros field's text becomes its canned message; the widgets show them and the
// plug-in preferences are written.
void SaveCannedMessagesFunction();

// A canned button's right click: the game log input's text becomes the caption and the message of
// the button under the mouse, the input is emptied and the plug-in preferences are written. With an
// empty input the game log tells how to use it.
void SetCannedMessageFromLogFunction();

// Plays what the text of Chat & Macros field index (0 to 19) would sound like when sent: a sound
// file it names, else a chat sound whose alias matches it, else the game chat sound. Nothing is
// sent; another index does nothing.
void TestChatSoundFunction(int index);
