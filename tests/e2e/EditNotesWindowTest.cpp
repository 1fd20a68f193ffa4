// The Edit Notes window between two real programs, used with the pointer and the keyboard on the
// acting seat's window: the table card menu's "Edit Note" opens it for the clicked card, the typed
// note goes onto that card with "Copy to selected cards", the card shows its note mark on the other
// seat's window, and the other seat's log names the change. And the same alone in the README's run
// folder, as a new user plays.
#include "support/DriverWindowTest.h"
#include "support/MainMenuWindow.h"

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kFolio = 1;
// A note without a doubled letter: the display takes a repeated key for a held one.
constexpr const char* kNote = "blocker";

class EditNotesWindow : public TwoSeatWindowTest
{
protected:
    void SetUp() override
    {
        TwoSeatWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
        const WindowImage empty = Settled(ann);
        ASSERT_TRUE(ann.Run(CommandLine({"totable", ann.SeatValue("you"), std::to_string(kFolio), "0"})));
        ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
        ASSERT_TRUE(TableWindow::MiddleOfDifferences(Settled(ann), empty, card.first, card.second))
            << "the card does not show on Ann's table";
    }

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
    EXPECT_GT(WaitForTableChange(bob, plain, 20), 20) << "Bob's table looks as before the note";
}

}  // namespace

namespace {

using namespace TableWindow;

// The first card of the hand in the zone viewer under the table, with the run folder's panels: the
// function buttons' two rows, the bar and the zone tabs' row come between the table and it.
constexpr int kHandCardX = kCentreLeft + 25;
constexpr int kHandCardY = kTableBottom + kFunctionBarHeight + 4 + 15 + 37;
// The table card menu's rows of 12 pixels hang from 2 pixels above the point clicked; the sample
// plug-in's "Edit Note" is its tenth card function.
constexpr int kCardMenuRowHeight = 12;
constexpr int kEditNoteRow = 9;
// The Edit Notes window opens with its top left at (375, 147): its field under the title, and
// "Clear field" then "Copy to selected cards" along its bottom.
constexpr int kNotesLeft = 375;
constexpr int kNotesTop = 147;
constexpr int kNotesWidth = 373;
constexpr int kNotesHeight = 53;
constexpr int kCopyButtonX = kNotesLeft + 117;
constexpr int kCopyButtonY = kNotesTop + 41;

// A run of the README's run folder played with the pointer and the keys.
struct AloneRun : TableRun
{
    AloneRun() : TableRun("") {}

    WindowImage Grab() { return WindowImage(display, window, kWidth, kHeight); }

    bool Pointer(const std::vector<std::string>& actions, int x, int y)
    {
        Raise();
        std::vector<std::string> arguments = {
            "mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y), "sleep", "0.3"};
        arguments.insert(arguments.end(), actions.begin(), actions.end());
        return RunXdotool(arguments);
    }
};

using EditNotesAlone = OwnDisplayTest;

// Playing alone as a new user plays: the recent deck from the main menu, "/d3", a card dragged
// from the hand onto the table and its menu's "Edit Note". The note is typed with the pointer
// resting on the table, a space in it, and goes on that card; a second "Copy to selected cards",
// the card no longer selected, says what to do instead of doing nothing.
TEST_F(EditNotesAlone, ANoteTypedOverTheTableGoesOnTheRightClickedCard)
{
    AloneRun run;
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    const WindowImage start = run.SettledImage();
    auto click = [&](int x, int y) { return run.Click(x, y); };
    auto grab = [&] { return run.Grab(); };
    ASSERT_GT(OpenMainMenu(click, grab, start), kMenuListWidth * kMenuListHeight / 10);
    ASSERT_TRUE(click(20, MenuRowY(kReloadRecentDeckRow)));
    ASSERT_TRUE(run.TypeLogCommand("/d3"));
    ASSERT_TRUE(
        WaitUntil([&] { return run.Grab().CountDifferences(start, kCentreLeft, kHandCardY - 30, 60, 60) > 500; }, 20s))
        << "no card shows in the hand";

    // The hand's first card dragged onto the table.
    const WindowImage drawn = run.SettledImage();
    const int toX = kCentreLeft + 350;
    const int toY = 250;
    ASSERT_TRUE(run.Pointer({"mousedown", "1"}, kHandCardX, kHandCardY));
    for (int step = 1; step <= 5; ++step)
        ASSERT_TRUE(
            run.Pointer({}, kHandCardX + (toX - kHandCardX) * step / 5, kHandCardY + (toY - kHandCardY) * step / 5));
    ASSERT_TRUE(run.Pointer({"mouseup", "1"}, toX, toY));
    int cardX = 0;
    int cardY = 0;
    ASSERT_TRUE(WaitUntil([&] { return MiddleOfDifferences(run.SettledImage(), drawn, cardX, cardY); }, 20s))
        << "the card does not show on the table";

    // Its menu's "Edit Note" opens the window with the focus in the note field.
    const WindowImage played = run.SettledImage();
    ASSERT_TRUE(run.Pointer({"click", "3"}, cardX, cardY));
    const int rowY = cardY - 2 + kEditNoteRow * kCardMenuRowHeight + kCardMenuRowHeight / 2;
    ASSERT_TRUE(
        WaitUntil([&] { return run.Grab().CountDifferences(played, cardX + 2, cardY, 30, rowY - cardY) > 100; }, 10s))
        << "no menu opens";
    ASSERT_LT(rowY, kTableBottom) << "the row lies on the table";
    ASSERT_TRUE(run.Pointer({"click", "1"}, cardX + 20, rowY));
    ASSERT_TRUE(WaitUntil(
        [&] { return run.Grab().CountDifferences(played, kNotesLeft, kNotesTop, kNotesWidth, kNotesHeight) > 1000; },
        10s))
        << "the Edit Notes window does not open";

    // Typed with the pointer still on the table: its space is the note's, not the table's.
    ASSERT_TRUE(RunXdotool("windowfocus --sync " + std::to_string(run.window)));
    ASSERT_TRUE(TypeKeysByHand("ward two"));
    ASSERT_TRUE(run.Pointer({"click", "1"}, kCopyButtonX, kCopyButtonY));
    ASSERT_TRUE(run.Pointer({"click", "1"}, kCopyButtonX, kCopyButtonY));

    const std::string log = run.WaitForGameLog("No card is selected.");
    std::istringstream lines(log);
    int notes = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Moorwalker edits note on ", 0) == 0 && line.find(": ward two") != std::string::npos)
            ++notes;
    EXPECT_EQ(notes, 1) << log;
    EXPECT_NE(log.find("No card is selected. Click a card on the table or in a zone, then \"Copy to selected cards\"."),
              std::string::npos)
        << log;
}

}  // namespace

}  // namespace E2E_FILE
