// The Game Hosting and Join-by-IP windows.
#pragma once

class ViewportClass;

// Fill the two windows (viewports built by the window set) with their controls.
void BuildJoinByIpWindow(ViewportClass* window);
void BuildGameHostingWindow(ViewportClass* window);
