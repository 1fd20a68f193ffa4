// The key bindings page of the preferences.
#pragma once

// Rewrites the page's labels and key texts from the state object's bindings. Nothing before the
// page is built.
void RefreshKeyBindingsPage();
