// The Appearance page of the preferences.
#include "screens/PreferencesPages.h"

void BuildAppearancePreferencesPage(ViewportClass*) {}

void RefreshAppearancePage() {}
