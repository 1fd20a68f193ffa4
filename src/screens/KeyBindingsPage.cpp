// The key bindings page of the preferences.
#include "screens/KeyBindingsPage.h"

void RefreshKeyBindingsPage()
{
    // The page arrives with the preferences screens.
}
