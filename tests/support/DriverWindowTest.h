// Real programs driven from their command files (GameDriver) whose windows a test reads and clicks
// on a display of its own: a driver says where a button lies, xdotool points and clicks there, and
// the window's pixels show what changed. The drivers' windows open at the same place: each is
// raised before it is read or clicked.
#pragma once

#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class DriverWindowTest : public OwnDisplayConnectionTest
{
protected:
    using Point = std::pair<int, int>;

    Window WindowOf(GameDriver& seat) { return display->FindProgramWindow(seat.Pid()); }

    // seat's window on top (an expose redraws it), read; the drivers' windows are laid out as the
    // run folder's.
    WindowImage Grab(GameDriver& seat)
    {
        const Window window = WindowOf(seat);
        XRaiseWindow(display->Get(), window);
        XSync(display->Get(), False);
        return WindowImage(*display, window, TableWindow::kWidth, TableWindow::kHeight);
    }

    WindowImage Settled(GameDriver& seat)
    {
        return SettledWindowImage([&] { return Grab(seat); }, 2, std::chrono::seconds(12));
    }

    // The middle of the shown button with caption on seat's window; (-1, -1) when none shows.
    Point Button(GameDriver& seat, const std::string& caption)
    {
        if (!seat.Run(CommandLine({"locatebutton", caption})))
            return {-1, -1};
        return Located(seat, "button");
    }

    // How many pixels of the table on seat's window differ from before, waiting up to 10 s for more
    // than pixels to.
    int WaitForTableChange(GameDriver& seat, const WindowImage& before, int pixels)
    {
        int changed = 0;
        WaitUntil(
            [&] {
                changed = Grab(seat).CountDifferences(before, TableWindow::kCentreLeft, TableWindow::kTableTop,
                                                      TableWindow::kCentreWidth,
                                                      TableWindow::kTableBottom - TableWindow::kTableTop);
                return changed > pixels;
            },
            std::chrono::seconds(10));
        return changed;
    }

    // Raises seat's window, moves the pointer to point and clicks button there (0: none).
    bool Click(GameDriver& seat, Point point, int button = 1)
    {
        const std::string window = std::to_string(WindowOf(seat));
        std::vector<std::string> pointer = {
            "mousemove", "--window", window, std::to_string(point.first), std::to_string(point.second), "sleep", "0.3"};
        if (button != 0)
            pointer.insert(pointer.end(), {"click", std::to_string(button), "sleep", "0.3"});
        return RunXdotool({"windowraise", window}) && RunXdotool(pointer);
    }
};

// Ann hosts a game of two seats on a free port and Bob joins it; both windows show.
class TwoSeatWindowTest : public DriverWindowTest
{
protected:
    void SetUp() override
    {
        DriverWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string why;
        ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
        ASSERT_TRUE(WaitUntil([&] { return WindowOf(ann) != 0 && WindowOf(bob) != 0; }, std::chrono::seconds(20)));
    }

    GameDriver ann{"Ann"};
    GameDriver bob{"Bob"};
};
