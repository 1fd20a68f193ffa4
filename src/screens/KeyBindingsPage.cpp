// The key bindings page of the preferences.
#include "screens/KeyBindingsPage.h"

void RefreshKeyBindingsPage()
{
    // Least form: the page arrives with the preferences screens.
}
