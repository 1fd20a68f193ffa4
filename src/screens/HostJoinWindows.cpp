// The Game Hosting and Join-by-IP windows.
#include "screens/HostJoinWindows.h"

#include "ui/InputServices.h"

// Least forms: the windows' controls and their opening arrive with the windows.
void BuildJoinByIpWindow(ViewportClass* window) {}
void BuildGameHostingWindow(ViewportClass* window) {}
void ShowHostGameWindow() {}
void ShowJoinGameByIpWindow() {}
