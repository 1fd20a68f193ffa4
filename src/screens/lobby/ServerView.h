// The server view: the lobby columns or the Connect to Server menu above, the server log panel
// below, and the height rules that keep the log a whole number of lines high.
#pragma once

class ViewportClass;

// Builds the whole view in parent (the server view's viewport): the two parts with the bar between
// them, the lobby columns (hidden) and the menu (shown) in the top part, the log panel below.
void BuildServerView(ViewportClass* parent);
void BuildServerViewParts(ViewportClass* root);
void BuildServerTopPart(ViewportClass* topPart);
void BuildLobbyColumns(ViewportClass* topPart);
void BuildConnectToServerMenu(ViewportClass* menu);

// The top part's height when the view is built: fourteen menu bars and their gaps.
int ServerTopHeightAtBuild();

// Shows the connect menu (connect true) or the lobby columns, hiding the other.
void SwitchLobbyPanels(bool connect);

// The advanced switch's caption and the eight advanced widgets follow on.
void RefreshAdvancedServerSettingsButton(bool on);
void ToggleAdvancedServerSettingsFunction();

// ---- Heights ----
void SetServerTopHeight(int height);
void SetServerLogHeight(int height);
// The lobby takes the whole view and the log none.
void ResetServerViewSplit();
// Snaps the log to whole lines and gives the difference to the top part; falls back to the
// reset split when the heights do not fit.
void FixServerViewHeights();
// True when the layout check has to run FixServerViewHeights: the parts do not fill the window, or
// the log is not a whole number of lines high.
bool ServerViewHeightsNeedFix();

// ---- The menu's actions ----
// Connects to the server chosen in the server pull-down.
void ConnectToSelectedServer();
// The "Server IP:" field's text becomes the most recent server address.
void StoreServerAddressFromField();
void ConnectToServerByIpFunction();
void RecentServerIpPullDownFunction();
// The update button: the updater program in the working folder, else the downloads page.
void UpdateProgramFunction();
// Shows the update button (the lobby refused an outdated version).
void ShowServerUpdateButton();
// The game list's notice label shows text.
void ShowLobbyNotice(const char* text);
// The lobby client's connection came up (true) or failed or ended: the disconnect mark and the
// activity mark of the Server tab, and the hosting window's proxy controls.
void ShowLobbyConnectionWidgets(bool connected);

// Points the lobby state's hooks at the server view, the lobby columns and the hosting window's
// proxy controls.
void InstallServerViewHooks();
