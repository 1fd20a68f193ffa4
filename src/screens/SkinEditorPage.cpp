// The Skins page of the preferences: the skin editor.
#include "screens/PreferencesPages.h"

void BuildSkinEditorPage(ViewportClass*) {}

void RefreshSkinEditorPage() {}
