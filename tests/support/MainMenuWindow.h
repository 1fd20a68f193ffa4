// The main menu's pull-down on the real program's window: where its rows lie, and opening it.
#pragma once

#include "support/Process.h"
#include "support/WindowImage.h"

#include <chrono>
#include <functional>

// The bar's height, and with it the height of each row of the open list.
inline constexpr int kMenuRowHeight = 14;
// The band under the bar where the open list hangs: 22 entries, the widest label short of 150
// pixels.
inline constexpr int kMenuListWidth = 150;
inline constexpr int kMenuListHeight = 22 * kMenuRowHeight;

// Rows of the open pull-down's entries that the tests choose.
inline constexpr int kSavePreferencesRow = 15;
inline constexpr int kTakeScreenshotRow = 16;
inline constexpr int kBrowseScreenshotsRow = 17;
inline constexpr int kReloadRecentDeckRow = 21;
inline constexpr int kQuitRow = 22;
// The "Preferences" view tab on the bar: the view tabs follow the pull-down's head, 127 wide and
// 2 apart, and "Preferences" is the fourth shown.
inline constexpr int kPreferencesViewTabX = 520;

// The y of the middle of row i of the open pull-down, counted from the window's top; row 0 is its
// head on the bar.
inline int MenuRowY(int row)
{
    return row * kMenuRowHeight + kMenuRowHeight / 2;
}

// Clicks the pull-down's head until its list shows open: a tenth of the band under the bar differs
// from closed, the window's image with the list folded. Up to clicks clicks, each given 10 s: a
// click that a busy display lets pass before the program takes it is given again. click(x, y)
// clicks a point of the window, grab reads the window. Returns how many pixels of the band differ
// from closed at the end.
inline int OpenMainMenu(const std::function<bool(int, int)>& click, const std::function<WindowImage()>& grab,
                        const WindowImage& closed, int clicks = 3)
{
    const int open = kMenuListWidth * kMenuListHeight / 10;
    int changed = 0;
    for (int attempt = 0; attempt < clicks && changed <= open; ++attempt) {
        if (!click(20, MenuRowY(0)))
            break;
        WaitUntil(
            [&] {
                changed = grab().CountDifferences(closed, 0, kMenuRowHeight, kMenuListWidth, kMenuListHeight);
                return changed > open;
            },
            std::chrono::seconds(10));
    }
    return changed;
}
