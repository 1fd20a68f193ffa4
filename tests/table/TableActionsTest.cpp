// The card functions on the selected table cards: what each changes, its log lines, the one
// change message the other players get and the same lines on a seat that receives it.
#include "TableTestSupport.h"

#include "support/HookStandIns.h"

#include "core/CardChanges.h"
#include "core/ZoneOwners.h"
#include "game/GameMessages.h"
#include "game/MoveCodec.h"
#include "game/TableMessages.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

// The values a change of table cards carries: a flag, a number, or each card's counter.
CardChangePayload Flagged()
{
    // The other fields keep their defaults, so comparing with this value also shows that a flag
    // change carries no note, number or counters.
    CardChangePayload value;
    value.flag = true;
    return value;
}

CardChangePayload Numbered(int number)
{
    CardChangePayload value;
    value.number = number;
    return value;
}

CardChangePayload Counted(std::vector<int> counters)
{
    CardChangePayload value;
    value.counters = std::move(counters);
    return value;
}

// Each test starts with cards 101, 102 and 103 in a row and acts as player P1 through the view.
// The results are read from three places: the cards on the table, the log lines, and the messages
// collected in sent.
class TableActionsTest : public TableTest
{
protected:
    TableActionsTest()
    {
        Plugin().SetNumCardFunctions(4);
        // These labels are the words the log uses, as in "performs Tap on". Turning over, control
        // and notes have wording of their own and need no label.
        const std::pair<int, const char*> functions[] = {{kChangeRotate0, "Untap"},
                                                         {kChangeRotate90, "Tap"},
                                                         {kChangeAddCounterRed, "Add Red"},
                                                         {kChangeRemoveCounterRed, "Take Red"}};
        for (int i = 0; i < 4; ++i) {
            Plugin().BindCardFunctionKind(i, functions[i].first);
            Plugin().SetCardFunctionLabel(i, functions[i].second);
        }
        // The cards lie 0.3 apart, so that the mouse can point at one of them without touching its
        // neighbour.
        Lay({TableCard(101, 0.0f, 0.0f), TableCard(102, 0.3f, 0.0f), TableCard(103, 0.6f, 0.0f)});
    }

    // The kind 43 messages sent, each exactly its payload's encoding.
    std::vector<CardChangePayload> Changes() const
    {
        return sent.Decoded(GENERICGAMEALTERITEMONTABLE, &DecodeCardChange, &EncodeCardChange);
    }
    static std::vector<std::string>& Lines() { return GameLogLines::Lines(); }
};

TEST_F(TableActionsTest, EachSelectionActionChangesLogsAndSendsOnce)
{
    struct Case
    {
        const char* name;
        // The action returns how many cards it changed, which can be fewer than are selected.
        std::function<int(TableViewportClass&)> action;
        int code;
        std::vector<std::string> lines;  // with the card's name left out where the log shows it
        CardChangePayload value;         // the value the code carries, its code and ids left out
        std::function<bool(const ItemClass&)> changed;
    };
    // The cards have no names, which leaves the gap in "makes  face down". The counter case
    // expects {1, 1} because the message carries the resulting count for each card, in the order
    // of its ids.
    const std::vector<Case> cases = {
        {"turn over",
         [](TableViewportClass& v) { return v.TurnOverSelection(-1); },
         kChangeTurnOver,
         {"P1 makes  face down.", "P1 makes  face down."},
         Flagged(),
         [](const ItemClass& c) { return c.GetIsTurnedOver(); }},
        {"rotate",
         [](TableViewportClass& v) { return v.RotateSelection(1); },
         kChangeRotate90,
         {"P1 performs Tap on .", "P1 performs Tap on ."},
         {},
         [](const ItemClass& c) { return c.GetRotation() == 1; }},
        {"add counter",
         [](TableViewportClass& v) { return v.ChangeCounterOnSelection(kChangeAddCounterRed); },
         kChangeAddCounterRed,
         {"P1 performs Add Red (0->1) (+1) on .", "P1 performs Add Red (0->1) (+1) on ."},
         Counted({1, 1}),
         [](const ItemClass& c) { return c.GetCounter(3) == 1; }},
        {"take control",
         [](TableViewportClass& v) { return v.TakeControlOfSelection(); },
         kChangeController,
         {"P1 takes control of ."},
         Numbered(1),
         [](const ItemClass& c) { return c.GetControllerId() == 1; }},
        {"immune",
         [](TableViewportClass& v) { return v.MakeSelectionImmune(); },
         kChangeTurnAllImmunity,
         {},
         Flagged(),
         [](const ItemClass& c) { return c.GetIsImmuneToTurnAll(); }},
        {"hover",
         [](TableViewportClass& v) { return v.ToggleHoverOnSelection(-1); },
         kChangeHover,
         {},
         Flagged(),
         [](const ItemClass& c) { return c.GetIsHovering(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cards().Clear();
        // Fresh cards for each case, so that no change from the one before remains. Card 102 is
        // laid with player 2 in control, which gives "take control" something to change.
        Lay({TableCard(101, 0.0f, 0.0f), TableCard(102, 0.3f, 0.0f, 2), TableCard(103, 0.6f, 0.0f)});
        Select({101, 102});
        sent.all.clear();
        Lines().clear();
        // Card 101 is already under player 1's control, so taking control changes only 102. The
        // other actions change both selected cards.
        const int expected = c.code == kChangeController ? 1 : 2;
        EXPECT_EQ(c.action(view), expected);
        const std::vector<CardChangePayload> changes = Changes();
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].code, c.code);
        // The selection is walked from the last card to the first, so 102 comes before 101.
        const std::vector<int> ids = c.code == kChangeController ? std::vector<int>{102} : std::vector<int>{102, 101};
        EXPECT_EQ(changes[0].gameIds, ids) << "visited from the last card";
        EXPECT_EQ(changes[0].note, c.value.note);
        EXPECT_EQ(changes[0].flag, c.value.flag);
        EXPECT_EQ(changes[0].number, c.value.number);
        EXPECT_EQ(changes[0].counters, c.value.counters);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_TRUE(c.changed(OnTable(101)) && c.changed(OnTable(102)));
        // Taking control is left out because 103 belongs to player 1 from the start, and the check
        // would be true for it without any change.
        EXPECT_FALSE(c.code != kChangeController && c.changed(OnTable(103))) << "an unselected card stays";
        EXPECT_FALSE(OnTable(101).GetIsSelected()) << "the selection is cleared afterwards";

        // A seat that receives the change from P1 writes the same lines.
        Cards().Clear();
        // The table is put back as it was before the action. The receiver works out the old values
        // from its own cards, so a line such as (0->1) matches only from the same starting point.
        Lay({TableCard(101, 0.0f, 0.0f), TableCard(102, 0.3f, 0.0f, 2), TableCard(103, 0.6f, 0.0f)});
        Lines().clear();
        GameMessage received;
        received.kind = GENERICGAMEALTERITEMONTABLE;
        received.sender = 1;
        // The text that was really sent is fed back in, so sender and receiver are checked against
        // each other and not against a payload written by hand.
        received.text = sent.OfKind(GENERICGAMEALTERITEMONTABLE).front();
        EXPECT_EQ(Game().ReceiveAlterItemOnTable(received), nullptr);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_TRUE(c.changed(OnTable(101)) && c.changed(OnTable(102)));
    }
}

TEST_F(TableActionsTest, ActionsThatChangeNothingSendNothing)
{
    Select({101});
    EXPECT_EQ(view.ChangeCounterOnSelection(kChangeRemoveCounterRed), 0) << "a counter of 0 is not taken down";
    // Selected again because an action can clear the selection, and a 0 returned for an empty
    // selection would prove nothing.
    Select({101});
    EXPECT_EQ(view.RotateSelection(0), 0) << "already upright";
    Select({101});
    EXPECT_EQ(view.RotateSelection(4), 0);
    EXPECT_EQ(view.ChangeCounterOnSelection(kChangeSetCounterBlack), 0);
    // One check covers all the attempts above: none of them sent a message or wrote a line.
    EXPECT_TRUE(sent.all.empty());
    EXPECT_TRUE(Lines().empty());

    // A spectator changes nothing.
    Game().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    // Entry 0 is P1, the acting player. The cards could be turned over, so the 0 comes from the
    // spectator rule alone.
    Select({101, 102});
    EXPECT_EQ(view.TurnOverSelection(-1), 0);
    EXPECT_FALSE(OnTable(101).GetIsTurnedOver());
    EXPECT_TRUE(sent.all.empty());
}

TEST_F(TableActionsTest, InsideACommandChainTheSelectionSurvivesEachAction)
{
    // Outside a chain an action clears the selection when it is done. Here the second action
    // relies on the selection made for the first.
    gState->SetIsRunningCommandChain(true);
    Select({101, 102});
    view.TurnOverSelection(-1);
    view.ChangeCounterOnSelection(kChangeAddCounterRed);
    EXPECT_TRUE(OnTable(101).GetIsSelected() && OnTable(102).GetIsSelected());
    // The red counter on 102 comes from the second action, so the card was still selected after
    // being turned over.
    EXPECT_EQ(OnTable(102).GetCounter(3), 1);
    EXPECT_EQ(Changes().size(), 2u);
}

TEST_F(TableActionsTest, CounterSetRefusesColoursWithoutACodeAndLogsTheOldValue)
{
    // The arguments are the value and then the colour. These three colours have no change code, so
    // the call must give up before it changes or sends anything.
    for (int colour : {0, 10, -1}) {
        Select({101});
        EXPECT_EQ(view.SetCounterOnSelection(4, colour), 0) << colour;
    }
    EXPECT_TRUE(sent.all.empty()) << "never sent as a black counter";
    EXPECT_EQ(OnTable(101).GetCounter(1), 0);

    Select({101, 103});
    // At takes a position in the list, not a game id, so the id is looked up first. Card 103 gets
    // its 4 red counters here, ahead of the action.
    Cards().At(view.FindItemByGameId(103)).SetCounter(3, 4);
    EXPECT_EQ(view.SetCounterOnSelection(4, 3), 1) << "the card that has 4 already stays";
    const std::vector<CardChangePayload> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].code, kChangeSetCounterRed);
    // A card whose count would stay the same is left out of the message as well as out of the
    // returned number.
    EXPECT_EQ(changes[0].gameIds, std::vector<int>{101});
    // Setting sends one number for all the cards, unlike adding, which sends a count for each
    // card.
    EXPECT_EQ(changes[0].number, 4);
    // No label is bound to the set code, so the line borrows "Add Red". The 0 is the count before
    // the change, which has to be read before the new one is stored.
    EXPECT_EQ(Lines(), std::vector<std::string>{"P1 performs Add Red (0->4) (+4) on ."});
}

TEST_F(TableActionsTest, NotesAreSetFromTheEditFieldAndTheCardToolSendsItsNoteToo)
{
    // This text stands in for what the player typed in the edit field. It is shared state, so the
    // test empties it at the end.
    gStandIns.editNotesText = "summoning sick";
    Select({101, 102});
    // The argument 0 takes the note from the edit field, and 1 erases it whatever the field holds.
    EXPECT_EQ(view.SetNoteOnSelection(0), 2);
    EXPECT_STREQ(OnTable(102).GetNote(), "summoning sick");
    EXPECT_EQ(Lines().back(), "P1 edits note on : summoning sick");
    Select({101});
    EXPECT_EQ(view.SetNoteOnSelection(1), 1);
    EXPECT_STREQ(OnTable(101).GetNote(), "");
    EXPECT_EQ(Lines().back(), "P1 erases note on .");

    // The card tool's note on the clicked card reaches the others as well.
    sent.all.clear();
    gStandIns.editNotesText = "blocked";
    // The card tool works on the card under the mouse, so the mouse must be moved over 103 first.
    // The selection is not used to find it.
    view.OnMouseMotion(PixelX(0.6f), PixelY(0.0f));
    ASSERT_EQ(view.GetHoverId(), 103);
    view.ApplyCardTool(kChangeNote);
    EXPECT_STREQ(OnTable(103).GetNote(), "blocked");
    const std::vector<CardChangePayload> changes = Changes();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].code, kChangeNote);
    EXPECT_EQ(changes[0].note, "blocked");
    gStandIns.editNotesText.clear();
}

TEST_F(TableActionsTest, TheCardToolActsOnTheClickedCardAloneAndAFaceDownCardStaysUnnamed)
{
    // Card 101 is selected beforehand to show that the tool drops an earlier selection and does
    // not add the clicked card to it.
    Select({101});
    view.OnMouseMotion(PixelX(0.3f), PixelY(0.0f));
    ASSERT_EQ(view.GetHoverId(), 102);
    view.ApplyCardTool(kChangeTurnOver);
    EXPECT_TRUE(OnTable(102).GetIsTurnedOver());
    EXPECT_FALSE(OnTable(101).GetIsTurnedOver()) << "the earlier selection gave way";
    // Rotating a face-down card names no card.
    Lines().clear();
    // The mouse has not moved, so the tool acts on 102 again, which the step before turned face
    // down. A face-up card would give a line ending in "on ." here.
    view.ApplyCardTool(kChangeRotate90);
    EXPECT_EQ(Lines(), std::vector<std::string>{"P1 performs Tap on a face-down card."});
}

TEST_F(TableActionsTest, MessagesCarryNoPositionThatIsNotANumber)
{
    ItemRecordClass cards;
    // The x position is not a number and the arrow length is infinite, while y is an ordinary
    // 0.25. Both kinds of bad value are therefore tried in one message.
    ItemClass card = TableCard(7, std::nanf(""), 0.25f);
    card.SetArrowLength(std::numeric_limits<float>::infinity());
    cards.Add(card);
    const std::vector<std::string> lines = PayloadLines(BuildTransferItemToTable(kTableOwner, -1, {0}, cards, 0));
    // A float printed as it stands would appear as "nan" or "inf", so searching each line for
    // these words finds a bad value in any field, not just in the two set above.
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
}

}  // namespace
