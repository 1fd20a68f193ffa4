// Tab order of the dialogs' text fields, the focus tests of the stat fields, the focus moves into
// the game log and lobby chat inputs and the right area's tab callback.
#pragma once

#include <cstdint>

class TextInputClass;

// Links the fields into a ring in the given order: Tab moves to the next, Shift+Tab to the
// previous, the last leads back to the first. Missing (null) fields are skipped.
void LinkFieldRing(TextInputClass* const* fields, int count);

// The rings of the preferences pages and the lobby's connection window.
void LinkPluginPageTabOrder();
void LinkPlayerProfileTabOrder();
void LinkAppearancePageTabOrder();
void LinkChatAndMacrosTabOrder();
void LinkSkinEditorTabOrder();
void LinkServerConnectTabOrder();

// The right area's tabs: shows page tab (0 zones, 1 tokens, 2 SoundShare) and hides the others.
void SelectRightAreaTabFunction(int32_t tab);
// True while a global or a player stat field is being edited.
bool IsGlobalStatFieldActive();
bool IsPlayerStatFieldActive();
// Gives the keyboard focus to the game log input and to the lobby chat input, caret at the end.
void FocusGameLogInput();
void FocusServerChatInput();
