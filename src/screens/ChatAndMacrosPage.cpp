// The Chat & Macros page of the preferences.
#include "screens/PreferencesPages.h"

void BuildChatAndMacrosPreferencesPage(ViewportClass*) {}

void RefreshChatAndMacrosPage() {}
