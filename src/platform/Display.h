// The screen's size and the bell, from the X display when there is one.
#pragma once

// Sets width and height to 0, then to the size in pixels of the X screen that SDL's video runs
// on (or, before SDL's video is up, of the default screen named by DISPLAY). Without any display
// the size is 1024 x 768.
void GetDesktopSize(int& width, int& height);

// Rings the X display's bell; without a display writes "\a" to standard output. Never fails.
void PlayBeep();
