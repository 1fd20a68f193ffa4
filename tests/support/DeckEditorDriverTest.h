// The deck editor on the real program's window, worked as a user works it: the driver program (the
// sample plug-in, player Ann) says where a button, field or list line lies; xdotool clicks, drags
// and types there, and the test reads the window's pixels, the game and the files written.
#pragma once

#include "support/GameDriver.h"
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

class DeckEditorDriverTest : public OwnDisplayConnectionTest
{
protected:
    using Point = std::pair<int, int>;

    // The driver's window (the sample settings' MAINWINDOWWIDTH and MAINWINDOWHEIGHT).
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 700;
    static constexpr int kMenuBarTabY = 7;
    // The view tabs are 127 wide and 2 apart; "Deck Editor" stands two places left of "Preferences".
    static constexpr int kDeckEditorViewTabX = kPreferencesViewTabX - 2 * (127 + 2);
    // Where the sample plug-in keeps its decks and card pools, under the working folder.
    static constexpr const char* kDecksFolder = "/plugins/Quillmoor/decks/";
    static constexpr const char* kCardPoolsFolder = "/plugins/Quillmoor/cardpools/";

    void SetUp() override
    {
        OwnDisplayConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ann.Start());
        you = std::stoi(ann.SeatValue("you"));
        ASSERT_TRUE(WaitUntil([&] { return FindWindow() != 0; }, std::chrono::seconds(20)));
    }

    Window FindWindow() { return display->FindProgramWindow(ann.Pid()); }
    WindowImage Grab() { return WindowImage(*display, FindWindow(), kWidth, kHeight); }
    WindowImage Settled() { return SettledWindowImage([&] { return Grab(); }, 2, std::chrono::seconds(12)); }

    bool Click(Point at)
    {
        return RunXdotool({"mousemove", "--window", std::to_string(FindWindow()), std::to_string(at.first),
                           std::to_string(at.second), "sleep", "0.3", "click", "1", "sleep", "0.3"});
    }

    // Two presses 150 ms apart at the point, as a hand double-clicks.
    bool DoubleClick(Point at)
    {
        return RunXdotool({"mousemove", "--window", std::to_string(FindWindow()), std::to_string(at.first),
                           std::to_string(at.second), "sleep", "0.3", "click", "--repeat", "2", "--delay", "150",
                           "1"});
    }

    // Presses at from, moves sideways along from's line a little past where a drag starts, then
    // to to, and releases there, with pauses a hand makes.
    bool Drag(Point from, Point to)
    {
        const std::string window = std::to_string(FindWindow());
        auto move = [&](int x, int y) {
            return std::string(" mousemove --window ") + window + " " + std::to_string(x) + " " + std::to_string(y) +
                   " sleep 0.2";
        };
        return RunXdotool(move(from.first, from.second) + " mousedown 1 sleep 0.3" +
                          move(from.first + 10, from.second) + move(from.first + 30, from.second) +
                          move((from.first + to.first) / 2, (from.second + to.second) / 2) +
                          move(to.first, to.second) + move(to.first + 1, to.second) + " mouseup 1 sleep 0.3");
    }

    // Clicks at (a field) and gives the window the keyboard.
    bool FocusAt(Point at) { return Click(at) && RunXdotool("windowfocus --sync " + std::to_string(FindWindow())); }

    // Clicks at (a field) and types text there key by key.
    bool TypeAt(Point at, const std::string& text) { return FocusAt(at) && TypeKeysByHand(text); }

    // The middle of the nth shown button (from 0) with caption; (-1, -1) when none shows.
    Point Button(const std::string& caption, int nth = 0)
    {
        if (!ann.Run(CommandLine({"locatebutton", caption, std::to_string(nth)})))
            return {-1, -1};
        return Located(ann, "button");
    }

    // The lowest shown button with caption: the card pool's, under the deck list panel's.
    Point LowestButton(const std::string& caption)
    {
        Point lowest = Button(caption);
        for (int nth = 1; nth < 3; ++nth) {
            const Point next = Button(caption, nth);
            if (next.first >= 0 && next.second > lowest.second)
                lowest = next;
        }
        return lowest;
    }

    bool ClickButton(const std::string& caption, int nth = 0)
    {
        const Point at = Button(caption, nth);
        EXPECT_GE(at.first, 0) << "no shown button \"" << caption << "\"";
        return at.first >= 0 && Click(at);
    }

    // Where a part of the deck editor lies (see the driver's "locateeditor"); (-1, -1) when hidden.
    Point Part(const std::string& part, int n = 0)
    {
        if (!ann.Run(CommandLine({"locateeditor", part, std::to_string(n)})))
            return {-1, -1};
        return Located(ann, "editor");
    }

    // Clicks the "Deck Editor" tab until the deck list panel's buttons show.
    bool ShowDeckEditor()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Click({kDeckEditorViewTabX, kMenuBarTabY}))
                return false;
            if (WaitUntil([&] { return Button("New Deck").first >= 0; }, std::chrono::seconds(5)))
                return true;
        }
        return false;
    }

    // Types typedName into "Deck name:", clicks "Save deck" and returns the text of the deck file
    // fileName that it writes; empty (and a failure) when none comes.
    std::string SaveDeckAs(const std::string& typedName, const std::string& fileName)
    {
        EXPECT_TRUE(TypeAt(Part("deckname"), typedName));
        EXPECT_TRUE(ClickButton("Save deck"));
        const std::string path = ann.Path() + kDecksFolder + fileName;
        std::string saved;
        EXPECT_TRUE(WaitUntil(
            [&] {
                saved = ReadTextFile(path);
                return !saved.empty();
            },
            std::chrono::seconds(10)))
            << "no " << path << ": " << ann.GameLog();
        return saved;
    }

    // The cards in your game zone zone; -1 when the game has no such zone.
    int ZoneCards(int zone) { return CountAfter(ZoneLine(ann.GameState(), you, zone), " cards "); }

    GameDriver ann{"Ann"};
    int you = -1;
};

// The dark pixels (a list line's text) of the band, height pixels high, centred on a list line's
// point from Part, across the list's width.
inline int LineTextPixels(const WindowImage& image, std::pair<int, int> line, int width = 760, int height = 7)
{
    return image.Count(line.first - 25, line.second - height / 2, width, height,
                       [](const Pixel& p) { return p.red < 80 && p.green < 80 && p.blue < 80; });
}

// The names of the cards of a saved deck's (or card pool's) text, one per card: those of the
// superzone zoneName, or of all superzones when zoneName is empty.
inline std::vector<std::string> SavedDeckCards(const std::string& deck, const std::string& zoneName = "")
{
    std::vector<std::string> names;
    std::string zone = deck;
    if (!zoneName.empty()) {
        const size_t start = deck.find("<superzone name=\"" + zoneName + "\">");
        if (start == std::string::npos)
            return names;
        zone = deck.substr(start, deck.find("</superzone>", start) - start);
    }
    // Each "<name...>" whose text runs to a "</name>".
    for (size_t at = zone.find("<name"); at != std::string::npos; at = zone.find("<name", at + 1)) {
        const size_t open = zone.find('>', at);
        const size_t close = open == std::string::npos ? open : zone.find('<', open);
        if (close != std::string::npos && zone.compare(close, 7, "</name>") == 0) {
            names.push_back(zone.substr(open + 1, close - open - 1));
            at = close;
        }
    }
    return names;
}
