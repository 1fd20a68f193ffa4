// The README's run folder run with start-up commands of a test's own, and where the table lies in
// its window: for the tests that play on the real program's table.
#pragma once

#include "support/ProgramRun.h"
#include "support/WindowImage.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace TableWindow {

// The run folder's window. Rows count downward from its top. Under the 14-pixel menu bar, the
// centre column starts right of the card preview's column (the run folder's card width, 200, and a
// 4-pixel gap) and ends 4 pixels short of the window's edge (the right area is closed). Its table
// area holds the tool row (hidden at first) on top, then the table, then two rows of function
// buttons; the zone tabs and the chat panel lie below it.
inline constexpr int kWidth = kRunFolderWindowWidth;
inline constexpr int kHeight = kRunFolderWindowHeight;
inline constexpr int kBar = 14;
inline constexpr int kCentreLeft = 204;
inline constexpr int kCentreRight = kWidth - 4;
inline constexpr int kCentreWidth = kCentreRight - kCentreLeft;
inline constexpr int kToolRowTop = kBar;
inline constexpr int kTableTop = 2 * kBar + 1;
inline constexpr int kTableBottom = 457;
inline constexpr int kFunctionBarHeight = 2 * 15;

// A file of a test's own for the run folder: its path in the folder and its text.
struct FolderFile
{
    std::string path;
    std::string text;
};

// The README's run folder with these start-up commands and files.
struct TableFolder
{
    explicit TableFolder(const std::string& commands, const std::vector<FolderFile>& files = {})
    {
        if (!LayOutRunFolder(folder))
            return;
        for (const FolderFile& file : files)
            folder.WriteFile(file.path, file.text);
        folder.WriteFile("secure/StartUpLogCommands.txt", commands + "/log startup\r\n");
    }

    TestFolder folder;
};

// Runs the README's run folder with these start-up commands and files until its window shows.
struct TableRun : TableFolder, ProgramRun
{
    explicit TableRun(const std::string& commands, const std::vector<FolderFile>& files = {})
        : TableFolder(commands, files), ProgramRun(folder, {kWidth, kHeight})
    {
    }

    // The window once the start-up commands have run and three grabs a moment apart agree.
    WindowImage SettledImage()
    {
        WaitUntil([&] { return folder.Exists("plugins/Quillmoor/logs/startup.txt"); }, std::chrono::seconds(30));
        return SettledWindowImage(
            [&] {
                Raise();
                return WindowImage(display, display.FindProgramWindow(program->Pid()), kWidth, kHeight);
            },
            2, std::chrono::seconds(12));
    }

    // Other tests' windows share the display: ours goes on top (an expose redraws it) before it
    // is read or clicked.
    void Raise()
    {
        if (Window current = display.FindProgramWindow(program->Pid()); current != 0)
            window = current;
        XRaiseWindow(display.Get(), window);
        XSync(display.Get(), False);
    }

    bool Click(int x, int y)
    {
        Raise();
        return RunXdotool(
            {"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "click", "1"});
    }

    // The game log as "/log name" saves it, typed into the log's input line under the chat (a click
    // gives it the focus); "" when no file came. A name without doubled letters: the display takes
    // a typed letter's repeat for a held key.
    std::string SaveGameLog(const std::string& name)
    {
        const std::string path = "plugins/Quillmoor/logs/" + name + ".txt";
        const std::string id = std::to_string(window);
        if (!Click(kCentreLeft + kCentreWidth / 2, kHeight - 8) || !RunXdotool("windowfocus --sync " + id) ||
            !RunXdotool("type --delay 30 '/log " + name + "'") || !RunXdotool("key --delay 30 Return"))
            return "";
        WaitUntil([&] { return folder.Exists(path); }, std::chrono::seconds(10));
        return folder.ReadFile(path);
    }

    // Types command into the game log's input line by hand and presses Enter.
    bool TypeLogCommand(const std::string& command)
    {
        if (!Click(kCentreLeft + kCentreWidth / 2, kHeight - 8) ||
            !RunXdotool("windowfocus --sync " + std::to_string(window)))
            return false;
        return TypeKeysByHand(command) && RunXdotool("key --delay 30 Return");
    }

    // Saves the game log under names of their own ("log2a", "log2b" ...) until it holds text, a
    // few times at most, a second apart; the last log saved.
    std::string WaitForGameLog(const std::string& text)
    {
        std::string log;
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(std::chrono::seconds(1));
            log = SaveGameLog(std::string("log2") + static_cast<char>('a' + gameLogSaves++ % 26));
            if (log.find(text) != std::string::npos)
                break;
        }
        return log;
    }

    int gameLogSaves = 0;
};

// The middle of the table's pixels in which two images differ (the median of each axis, so that a
// stray difference elsewhere does not move it off the card); false when they do not differ.
inline bool MiddleOfDifferences(const WindowImage& a, const WindowImage& b, int& middleX, int& middleY)
{
    std::vector<int> xs;
    std::vector<int> ys;
    for (int y = kTableTop; y < kTableBottom; ++y)
        for (int x = kCentreLeft; x < kCentreRight; ++x) {
            const Pixel p = a.At(x, y);
            const Pixel q = b.At(x, y);
            if (std::abs(p.red - q.red) + std::abs(p.green - q.green) + std::abs(p.blue - q.blue) > 24) {
                xs.push_back(x);
                ys.push_back(y);
            }
        }
    if (xs.empty())
        return false;
    std::nth_element(xs.begin(), xs.begin() + static_cast<long>(xs.size() / 2), xs.end());
    std::nth_element(ys.begin(), ys.begin() + static_cast<long>(ys.size() / 2), ys.end());
    middleX = xs[xs.size() / 2];
    middleY = ys[ys.size() / 2];
    return true;
}

}  // namespace TableWindow
