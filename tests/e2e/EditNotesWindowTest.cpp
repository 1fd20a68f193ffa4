// The Edit Notes window between two real programs, used with the pointer and the keyboard on the
// acting seat's window: the table card menu's "Edit Note" opens it for the clicked card, the typed
// note goes onto that card with "Copy to selected cards", the card shows its note mark on the other
// seat's window, and the other seat's log names the change.
#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
// The driver's window is laid out as the run folder's.
using TableWindow::kHeight;
using TableWindow::kWidth;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kFolio = 1;
// A note without a doubled letter: the display takes a repeated key for a held one.
constexpr const char* kNote = "blocker";

class EditNotesWindow : public OwnDisplayConnectionTest
{
protected:
    void SetUp() override
    {
        OwnDisplayConnectionTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        std::string why;
        ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
        ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
        ASSERT_TRUE(WaitUntil([&] { return WindowOf(ann) != 0 && WindowOf(bob) != 0; }, 20s));
        const WindowImage empty = Settled(ann);
        ASSERT_TRUE(ann.Run(CommandLine({"totable", ann.SeatValue("you"), std::to_string(kFolio), "0"})));
        ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
        ASSERT_TRUE(TableWindow::MiddleOfDifferences(Settled(ann), empty, card.first, card.second))
            << "the card does not show on Ann's table";
    }

    Window WindowOf(GameDriver& seat) { return display->FindProgramWindow(seat.Pid()); }
    // Both windows open at the same place: seat's goes on top (an expose redraws it) to be read.
    WindowImage Grab(GameDriver& seat)
    {
        const Window window = WindowOf(seat);
        XRaiseWindow(display->Get(), window);
        XSync(display->Get(), False);
        return WindowImage(*display, window, kWidth, kHeight);
    }

    // The middle of the shown button with caption on seat's window; (-1, -1) when none shows.
    std::pair<int, int> Button(GameDriver& seat, const std::string& caption)
    {
        if (!seat.Run(CommandLine({"locatebutton", caption})))
            return {-1, -1};
        return Located(seat, "button");
    }

    WindowImage Settled(GameDriver& seat)
    {
        return SettledWindowImage([&] { return Grab(seat); }, 2, 12s);
    }

    // Raises seat's window and clicks at point with button.
    bool Click(GameDriver& seat, std::pair<int, int> point, int button = 1)
    {
        const std::string window = std::to_string(WindowOf(seat));
        return RunXdotool({"windowraise", window}) &&
               RunXdotool({"mousemove", "--window", window, std::to_string(point.first),
                           std::to_string(point.second), "sleep", "0.3", "click", std::to_string(button), "sleep",
                           "0.3"});
    }

    GameDriver ann{"Ann"};
    GameDriver bob{"Bob"};
    // Where the card lies on Ann's window.
    std::pair<int, int> card{-1, -1};
};

TEST_F(EditNotesWindow, ANoteTypedInTheWindowGoesOnTheClickedCardForBothSeats)
{
    const WindowImage plain = Settled(bob);

    // A right click on the card opens its menu, whose "Edit Note" opens the window for that card;
    // the window's field takes the keys.
    ASSERT_TRUE(Click(ann, card, 3));
    std::pair<int, int> editNote{-1, -1};
    ASSERT_TRUE(WaitUntil(
        [&] {
            editNote = ann.Run(CommandLine({"menurow", "Edit Note"})) ? Located(ann, "row") : editNote;
            return editNote.first >= 0;
        },
        10s))
        << "no \"Edit Note\" in the card's menu";
    ASSERT_TRUE(Click(ann, editNote));
    std::pair<int, int> copy{-1, -1};
    ASSERT_TRUE(WaitUntil(
        [&] {
            copy = Button(ann, "Copy to selected cards");
            return copy.first >= 0;
        },
        10s))
        << "the Edit Notes window does not open";
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(WindowOf(ann))));
    for (const char* key = kNote; *key != '\0'; ++key)
        ASSERT_TRUE(RunXdotool({"keydown", std::string(1, *key), "sleep", "0.05", "keyup", std::string(1, *key),
                                "sleep", "0.1"}));
    ASSERT_TRUE(Click(ann, copy));

    // Bob's log names the change, and both seats hold the card with its note.
    const std::string line = std::string(": ") + kNote;
    std::string log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = bob.GameLog();
            std::istringstream in(log);
            for (std::string entry; std::getline(in, entry);)
                if (entry.rfind("Ann edits note on ", 0) == 0 && entry.size() >= line.size() &&
                    entry.compare(entry.size() - line.size(), line.size(), line) == 0)
                    return true;
            return false;
        },
        15s))
        << log;
    ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
    const std::string table = StateLine(bob.GameState(), "table ");
    EXPECT_NE(table.find(std::string("/note:") + kNote), std::string::npos) << table;

    // The card on Bob's table shows it has a note.
    int changed = 0;
    WaitUntil(
        [&] {
            changed = Grab(bob).CountDifferences(plain, TableWindow::kCentreLeft, TableWindow::kTableTop,
                                                 TableWindow::kCentreWidth,
                                                 TableWindow::kTableBottom - TableWindow::kTableTop);
            return changed > 20;
        },
        10s);
    EXPECT_GT(changed, 20) << "Bob's table looks as before the note";
}

}  // namespace
