// The Miscellaneous page of the preferences.
#include "screens/PreferencesPages.h"

void BuildMiscPreferencesPage(ViewportClass*) {}
