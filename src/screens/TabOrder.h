// Tab order of the dialogs' text fields, the focus tests of the stat fields and the right area's
// tab callback. IsGlobalStatFieldActive and IsPlayerStatFieldActive are declared with the input
// services.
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
