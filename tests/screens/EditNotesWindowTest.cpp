// The Edit Notes window: its controls, its showing and hiding with the focus on its field, the
// notes it puts on and takes off the selected cards, and where it comes to rest after a move.
#include "screens/tableview/EditNotesWindow.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/PlayerEntry.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "table/PluginFunctionActions.h"
#include "table/TableView.h"
#include "ui/widgets/Button.h"
#include "ui/Input.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/CapturedLogLines.h"
#include "support/KeyEvents.h"
#include "support/OwnedCard.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the note window by calling the functions behind its buttons, in a solitaire game where
// the local player is Ann. The tests put cards straight into the table view's list, select some,
// set the field's text and then read back the notes, the focus and the game log. The helpers reach
// the window and its field through the shared widgets, so the constructor builds the windows
// before a test body runs. The last test places the window by hand and checks where the end of a
// move leaves it.
class EditNotesWindowTest : public WorkFolderTest
{
protected:
    EditNotesWindowTest()
    {
        // The screen gets its size before the windows are built, and the move test measures its
        // edges against the same 1024 by 700.
        gState->SetScreenWidth(1024);
        gState->SetScreenHeight(700);
        gState->GetLocalClient().SetName("Ann");
        BuildAllWindows();
        StartSolitaireGame();
    }

    ViewportClass* Window() const { return GetWidgets().editNotesWindow; }
    TextInputClass* Field() const { return GetWidgets().editNotesInput; }

    // The window's buttons' captions, left to right along the bottom.
    std::vector<std::string> BottomButtons() const
    {
        // The captions come in the order of the window's children and are not sorted by x. A y of
        // 5 marks the bottom row; children that are not buttons drop out at the cast.
        std::vector<std::string> captions;
        for (int i = 0; i < Window()->GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(Window()->GetChild(i));
                button != nullptr && button->GetY() == 5)
                captions.emplace_back(button->GetText());
        return captions;
    }

    // Puts cards of the local player on the table, the first n of them selected.
    void PutCards(int count, int selected)
    {
        // PutCards(3, 2) makes cards from 500, 501 and 502 and selects the first two. Card(i)
        // matches the i-th of them as long as the table was empty before.
        const int you = gState->GetGame().GetYourIdOnNetwork();
        for (int i = 0; i < count; ++i) {
            ItemClass card = MakeOwnedCard(500 + i, 0, you);
            card.SetIsSelected(i < selected);
            GetTableView()->GetCards().Add(card);
        }
    }

    const ItemClass& Card(int i) const { return GetTableView()->GetCards().At(i); }

    void MakeSpectator()
    {
        GameClass& game = gState->GetGame();
        // The local player must already be in the player list, so this comes after the constructor
        // has started the game.
        game.GetPlayerList().GetEntry(game.GetYourPlayerIndex())->SetIsSpectator(true);
    }

    // As a member it is made after the base class's work folder and before the constructor body
    // that uses gState, and it goes away before the folder does.
    TestState state;
};

TEST_F(EditNotesWindowTest, TheHiddenWindowHoldsAFieldOfAtMost256CharactersAndItsButtons)
{
    ASSERT_NE(Window(), nullptr);
    ASSERT_NE(Field(), nullptr);
    EXPECT_FALSE(Window()->GetIsVisibleFlag());
    EXPECT_EQ(Window()->GetWidth(), 373);
    EXPECT_EQ(Window()->GetHeight(), 53);
    EXPECT_EQ(BottomButtons(), (std::vector<std::string>{"Clear field", "Copy to selected cards",
                                                         "Erase notes on selected cards", "Close"}));

    // One key more than the limit is typed, so a text of exactly 256 shows both that the limit can
    // be reached and that it holds.
    Field()->SetHasFocus(true);
    TypeKeys(*Field(), std::string(257, 'n'));
    EXPECT_EQ(std::string(Field()->GetText()), std::string(256, 'n')) << "the 257th character is refused";
}

TEST_F(EditNotesWindowTest, TheCardFunctionShowsTheWindowWithTheFocusOnItsFieldAndCloseHidesIt)
{
    TextInputClass* log = GetWidgets().logInputField;
    ASSERT_NE(log, nullptr);
    // The log field has the focus first; otherwise its lack of focus later would not show that
    // opening the window took it away.
    log->SetHasFocus(true);
    EditNoteFunction();
    EXPECT_TRUE(Window()->GetIsVisibleFlag());
    EXPECT_TRUE(Field()->GetHasFocus());
    EXPECT_FALSE(log->GetHasFocus()) << "typing goes to the note alone";

    Field()->SetText("ready");
    // Clearing puts the caret back to 0 along with the text, as a caret past the end of an empty
    // text would point at nothing. The focus stays, so a new note can be typed at once.
    ClearEditNotesFieldFunction();
    EXPECT_STREQ(Field()->GetText(), "");
    EXPECT_EQ(Field()->GetCaret(), 0);
    EXPECT_TRUE(Field()->GetHasFocus());

    // The same function hides the window when it is showing.
    EditNoteFunction();
    EXPECT_FALSE(Window()->GetIsVisibleFlag());

    // A spectator can neither open it nor change a note.
    PutCards(1, 1);
    // A selected card and a filled field are ready before the player becomes a spectator, so that
    // role is all that can stop the copy and the clearing.
    Field()->SetText("mine");
    MakeSpectator();
    EditNoteFunction();
    EXPECT_FALSE(Window()->GetIsVisibleFlag());
    CopyNoteToSelectionFunction();
    EXPECT_STREQ(Card(0).GetNote(), "");
    ClearEditNotesFieldFunction();
    EXPECT_STREQ(Field()->GetText(), "mine");
}

TEST_F(EditNotesWindowTest, CopyAndEnterPutTheFieldOnTheSelectedCardsAndEraseTakesItOffWithALineEach)
{
    CapturedLogLines lines;
    PutCards(3, 2);
    EditNoteFunction();
    Field()->SetText("summoning sick");
    CopyNoteToSelectionFunction();
    EXPECT_STREQ(Card(0).GetNote(), "summoning sick");
    EXPECT_STREQ(Card(1).GetNote(), "summoning sick");
    EXPECT_STREQ(Card(2).GetNote(), "") << "not selected";
    // Two selected cards give two equal lines, one for each card.
    std::vector<std::string> expected(2, "Ann edits note on : summoning sick");
    EXPECT_EQ(lines.game, expected);

    // Enter in the field copies as the button does.
    GetTableView()->GetCards().At(2).SetIsSelected(true);
    Field()->SetText("tapped");
    Field()->SetHasFocus(true);
    Field()->OnKeyDown(KeyDownEvent(SDLK_RETURN), 0, 0);
    EXPECT_STREQ(Card(2).GetNote(), "tapped");
    EXPECT_EQ(lines.game.back(), "Ann edits note on : tapped");

    lines.game.clear();
    // Card 2 lost its selection to the copy by Enter, so card 0 is again the one selected card and
    // a single line is logged.
    GetTableView()->GetCards().At(0).SetIsSelected(true);
    EraseNotesOnSelectionFunction();
    EXPECT_STREQ(Card(0).GetNote(), "");
    EXPECT_STREQ(Card(1).GetNote(), "summoning sick");
    EXPECT_EQ(lines.game, std::vector<std::string>{"Ann erases note on ."});
    EXPECT_STREQ(Field()->GetText(), "tapped") << "the field keeps its text";
}

TEST_F(EditNotesWindowTest, AMoveEndsWithTheWindowBackOnTheScreenWithItsMargins)
{
    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    const int w = Window()->GetWidth();
    const int h = Window()->GetHeight();
    // x and y are where the move leaves the window, restX and restY where it must stand once the
    // move has ended.
    struct Case
    {
        const char* what;
        int x, y;
        int restX, restY;
    };
    // With a window of 373 by 53 on this screen, an x of 652 rests at 646 and a y of 648 at 607,
    // which leaves 5 free on the right and 40 at the top. On the left, 10 is still accepted, while
    // 9 is moved to 15 and not just to 10.
    const Case cases[] = {
        {"inside", 100, 100, 100, 100},
        {"near the left edge", 9, 100, 15, 100},
        {"at the left edge's margin", 10, 100, 10, 100},
        {"past the right edge", width - w + 1, 100, width - w - 5, 100},
        {"below the bottom", 100, -1, 100, 5},
        {"past the top", 100, height - h + 1, 100, height - h - 40},
    };
    for (const Case& c : cases) {
        // The position is set between the start and the end of the move, in place of the mouse.
        // The correction belongs to the end, so the window is read after that call.
        DragEditNotesWindowFunction();
        Window()->SetX(c.x);
        Window()->SetY(c.y);
        // The button's release ends the move.
        ToggleEditNotesMove();
        EXPECT_EQ(Window()->GetX(), c.restX) << c.what;
        EXPECT_EQ(Window()->GetY(), c.restY) << c.what;
        EXPECT_FALSE(gState->GetDragState().isEditNotesMoving) << c.what;
    }
}

}  // namespace
