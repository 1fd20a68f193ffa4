// The pages of the preferences window: each page's builder, run once per window-set build on its
// page viewport, and its refresh, run each time its tab is chosen.
#pragma once

class ViewportClass;

void BuildPluginPreferencesPage(ViewportClass* page);
void BuildPlayerProfilePage(ViewportClass* page);
void BuildAppearancePreferencesPage(ViewportClass* page);
void BuildKeyBindingsPreferencesPage(ViewportClass* page);
void BuildChatAndMacrosPreferencesPage(ViewportClass* page);
void BuildSkinEditorPage(ViewportClass* page);
void BuildSoundPreferencesPage(ViewportClass* page);
void BuildMiscPreferencesPage(ViewportClass* page);

// Page 0's refresh: the Plugin page from the loaded plug-in and the finder list.
void UpdatePluginFinderPanel();
void RefreshPlayerProfilePage();
void RefreshAppearancePage();
// The Appearance page's part of the preferences window's refresh after a window-set build: the
// switches of opponents' cards, timestamps, table markings and transparency, and the quick-zoom
// field with its button.
void RefreshAppearanceTogglesAfterBuild();
// RefreshKeyBindingsPage is in screens/preferences/KeyBindingsPage.h.
void RefreshChatAndMacrosPage();
void RefreshSkinEditorPage();
void RefreshSoundPage();
