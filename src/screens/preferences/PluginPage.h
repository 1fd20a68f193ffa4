// The Plugin page's callbacks and the Plugin Finder window inside it. The builder and refresh are
// in screens/preferences/PreferencesPages.h.
#pragma once

class ViewportClass;

// ---- Parts of the page, for a page built otherwise (ScreensLegacyOverrides) ----

// The row step from the top of the page downwards.
inline constexpr int kPluginPageRow = 24;
// Most characters of an update or finder list address field.
inline constexpr int kLongestUpdateAddress = 500;
// The finder's address label while no quality is chosen.
inline constexpr const char* kChooseQualityCaption = "URL: Choose plugin quality";

// The install-or-update row (its button, then the address field from minX on or right of the
// button) and a row lower the recent addresses under their caption; y ends on the lower row.
void AddUpdateUrlRows(ViewportClass* page, int& y, int width, int minX, const char* buttonCaption,
                      const char* recentCaption);
// The plug-in log with its scroll bar, filling the page from the "Clear Log" button up to top.
void AddPluginLog(ViewportClass* page, int top);
// The "Download all missing card images" button works only for the plug-in that is loaded under
// the state's plug-in name.
bool CanDownloadCardImages();
// "Download all missing card images": holds the URL update while the pass runs, then starts it.
void DownloadMissingCardImagesFunction();
// The finder pull-down's choice: its entry shown, the choice saved.
void SelectFinderPluginFunction();
// Opens the chosen finder entry's website.
void VisitPluginWebsiteFunction();
// Fills the recent finder lists pull-down, where the page has one, from the state's list.
void FillRecentFinderListsSelector();

// The tutorial section on installing plug-ins, opened by "Learn how to load a plugin...".
inline constexpr const char* kPluginTutorialAddress = "https://tavvikard.org/tutorial#installing-plugins";

// Opens address with the desktop's browser when it is an http:// or https:// address; anything
// else (a local file, another scheme) is refused with a line in the plug-in log.
void OpenWebPage(const char* address);
void OpenPluginTutorialFunction();

// The recent plug-ins pull-down: the chosen name goes into the plug-in name field, the list is
// stored in the pull-down's order and saved, and another plug-in than the loaded one is loaded.
void RecentPluginPullDownFunction();
// The recent update-URL pull-down: the chosen address (at most 251 characters) goes into the
// update address field; saves.
void RecentUpdateUrlPullDownFunction();
// The two switches: flip UPDATEPLUGINVERSION / UPDATEPLUGINFINDER, show it, refresh the page when
// switched on, save.
void ToggleUpdatePluginVersionFunction();
void ToggleUpdatePluginFinderFunction();

// The plug-in log's scroll extent: lines, first line shown, lines that fit.
void ScrollPluginLogFunction(int* total, int* position, int* visible);

// Builds the Plugin Finder window's labels, pull-down and buttons into window.
void BuildPluginFinderWindow(ViewportClass* window);
void HidePluginFinderWindow();
// Unselects the four quality buttons.
void ClearFinderQualityButtons();
// A quality button: unselects all four, then selects its own while the finder pull-down names a
// listed plug-in; otherwise the finder window is hidden.
void SelectFinderQualityLowFunction();
void SelectFinderQualityMediumFunction();
void SelectFinderQualityHighFunction();
void SelectFinderQualityMaxFunction();

// ---- The plug-in finder list and installing from update lists ----

// Queues the download of the update list at url; once it has come, the plug-in it names is
// installed or updated (the legacy program's "/update URL" runs it too).
void UpdatePluginFromURL(const char* url);
// Stores today as the list's last download, says so in the plug-in log and queues the download
// of the finder list at url (to pluginfinder.txt).
void RefreshPluginFinderList(const char* url);
// Reads pluginfinder.txt when it is there and fills the Plugin Finder window with it (select: the
// loaded plug-in is chosen when listed; a list without entries hides the window); then runs the
// plug-in version check.
void ShowPluginFinderList(bool select);
// The entry the finder pull-down names: shown, or the window hidden when it is not listed.
void RefreshPluginFinderEntry();
// Shows the window's labels, the chosen entry's title, its website button and its quality buttons
// (one column of the listed qualities; none when it has one address).
void ShowPluginFinderEntry();
// Preselects a quality: the only one an entry lists, else the loaded plug-in's.
void PresetPluginQuality();
// The page's "Download all missing card images" and "Install or Update from URL" buttons, and the
// legacy program's progress box, shown from the program state's update and image-pass flags.
void RefreshPluginPageButtons();
// "Update your plugin now!": the Plugin page with the plug-in's own update address, and the update.
void UpdatePluginNowFunction();
