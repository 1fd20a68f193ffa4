// The preferences window: eight pages behind a row of tabs under the heading "Preferences:".
#pragma once

class ViewportClass;

// Builds the window into the preferences view: the eight pages (page 0 shown), the heading and
// the tab row; the current page becomes 0.
void BuildPreferencesWindow(ViewportClass* window);
// The tabs' callback: page becomes the current page, is refreshed and shown; a redraw is asked
// for only when the page changed.
void ShowPreferencesPage(int page);
// Runs page's refresh (pages 0 to 6; page 7 and others have none).
void RefreshPreferencesPage(int page);
// Hides every page, then shows page when it exists.
void ShowPreferencesPageViewport(int page);
// After a window-set build without a plug-in: shows the preferences view and fills the fields that
// mirror settings (the Plugin page's update address).
void RefreshPreferencesWindowAfterBuild();
