// The Player Profile page of the preferences.
#include "screens/PreferencesPages.h"

void BuildPlayerProfilePage(ViewportClass*) {}

void RefreshPlayerProfilePage() {}
