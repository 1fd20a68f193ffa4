// Marks drawn on the table, a card's arrow aimed at the mouse, and the records of recent changes.
#include "TableTestSupport.h"

#include "support/FakeGameNetwork.h"

#include "game/TableMessages.h"

namespace {

// Checks drawn marks, card arrows and recent-change records, using the set-up of TableTest as it
// stands. Mouse events or direct calls go in at one end. The results are read back from the game's
// TableMarkingData, from the view's counters and tool mode, and from the messages collected in
// sent. Drawn lines sit in a ring whose slots are reused, while the recent changes stay ordered
// from oldest to newest.
class TableMarksTest : public TableTest
{
};

TEST_F(TableMarksTest, TheMarksRingKeepsTheLast200AndAMarkLineIsSentAtItsRelease)
{
    TableMarkingData& markings = Game().GetTableMarkings();
    // Each line carries its own number in x1, so a slot shows which line it holds. The last one,
    // number 200, wraps round to slot 0 and leaves slot 1 as the next to be written.
    for (int i = 0; i < 201; ++i)
        markings.AddLine({static_cast<float>(i), 0.0f, 0.0f, 0.0f, 2});
    EXPECT_EQ(view.GetNumTableMarks(), 200);
    const TableLine* line = markings.GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->x1, 200.0f) << "the 201st took the first one's place";
    EXPECT_EQ(markings.GetLineRingIndex(), 1);

    // Press, drag and release with the marking tool: the local player's mark, sent as kind 39.
    markings.ClearLines();
    // The ring index stood at 1, yet the new line is expected in slot 0, so clearing the lines has
    // to reset the index as well.
    gState->SetTableToolMode(TableViewportClass::kToolMarking);
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, true), PixelX(-0.2f), PixelY(0.1f));
    view.OnMouseDrag(PixelX(0.4f), PixelY(0.1f));
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, false), PixelX(0.4f), PixelY(0.1f));
    ASSERT_EQ(view.GetNumTableMarks(), 1);
    line = markings.GetLine(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ownerId, 1);
    EXPECT_NEAR(line->x1, -0.2f, 0.01f);
    EXPECT_NEAR(line->x2, 0.4f, 0.01f);
    const std::vector<MarkPayload> marks = sent.Decoded(GENERICGAMEMARK, &DecodeMark, &EncodeMark);
    ASSERT_EQ(marks.size(), 1u);
    // The line as drawn, to the six decimals a place travels with.
    EXPECT_NEAR(marks[0].x1, line->x1, 1e-6);
    EXPECT_NEAR(marks[0].y1, line->y1, 1e-6);
    EXPECT_NEAR(marks[0].x2, line->x2, 1e-6);
    EXPECT_NEAR(marks[0].y2, line->y2, 1e-6);

    // A spectator starts no line.
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    // With no tool chosen, a middle press would start a mark for a player. The count of 1 below is
    // the line drawn before, still alone.
    Game().GetPlayerList().GetEntry(0)->SetIsSpectator(true);
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, true), PixelX(0.0f), PixelY(0.0f));
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, false), PixelX(0.0f), PixelY(0.0f));
    EXPECT_EQ(view.GetNumTableMarks(), 1);
}

TEST_F(TableMarksTest, ACardsArrowIsAimedClockwiseFromUp)
{
    Lay({TableCard(5, 0.0f, 0.0f)});
    // The target is named by the card's game id, not by its place in the list; 99 further down is
    // an id that no card on the table has.
    gState->SetTableTargetIndex(5);
    gState->SetTableToolMode(TableViewportClass::kToolArrow);
    struct Case
    {
        float x;
        float y;
        int low;
        int high;
    };
    const Case cases[] = {{0.5f, 0.0f, 89, 89},
                          {-0.5f, 0.0f, -89, -89},
                          {0.0f, 0.5f, 0, 0},
                          {0.4f, 0.4f, 44, 44},
                          {-0.4f, -0.4f, 181, 269}};
    // The bounds are inclusive, so equal ones demand that exact angle. Down and to the left is 225
    // degrees clockwise from up, and the range 181 to 269 accepts it but not the equivalent -135.
    for (const Case& c : cases) {
        view.OnMouseMotion(PixelX(c.x), PixelY(c.y));
        const int angle = OnTable(5).GetArrowAngle();
        EXPECT_TRUE(angle >= c.low && angle <= c.high) << c.x << ", " << c.y << " gave " << angle;
    }
    // This is the length from the last case in the loop: the square root of 0.4 squared plus 0.4
    // squared is about 0.566.
    EXPECT_NEAR(OnTable(5).GetArrowLength(), 0.566f, 0.02f);

    // The press ends the aim and sends the card with its arrow.
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, true), PixelX(-0.4f), PixelY(-0.4f));
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_EQ(sent.OfKind(GENERICGAMETRANSFERITEMTOTABLE).size(), 1u);

    // A target that left the table ends the tool.
    gState->SetTableToolMode(TableViewportClass::kToolArrow);
    gState->SetTableTargetIndex(99);
    view.OnMouseMotion(PixelX(0.1f), PixelY(0.1f));
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    EXPECT_EQ(gState->GetTableTargetIndex(), -1);
}

TEST_F(TableMarksTest, AnotherSeatsClearTableEmptiesTheTableAndItsMarkingsWithoutALine)
{
    Lay({TableCard(5, 0.0f, 0.0f), TableCard(6, 0.3f, 0.0f, 2)});
    Game().GetTableMarkings().AddLine({0.0f, 0.0f, 0.5f, 0.5f, 1});
    Game().GetTableMarkings().AddPeek(5, 2, 1000);
    gState->SetTableToolMode(TableViewportClass::kToolMarking);
    BitStream stream;
    EncodeProgramMessageString(stream, "", ID_GENERIC, GameKindToWire(GENERICGAMECLEARTABLE), 2, 2, 0, true);
    Game().ReceiveGameMessage(ToPacket(stream));
    EXPECT_EQ(Cards().GetNumEntries(), 0) << "every seat's cards go";
    EXPECT_EQ(view.GetNumTableMarks(), 0);
    EXPECT_EQ(view.GetNumMarks(), 0);
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    // Lines still waiting to be written are brought out first; otherwise an empty log would prove
    // nothing.
    FlushPendingLogLines();
    EXPECT_TRUE(GameLogLines::Lines().empty());
}

TEST_F(TableMarksTest, AFullTableOfRecentChangesDropsTheOldest)
{
    TableMarkingData& markings = Game().GetTableMarkings();
    for (int i = 0; i < TableViewportClass::kMaxMarks; ++i)
        markings.AddPeek(i, 2, 1000 + i);
    // Ids 0 to kMaxMarks - 1 fill the records. One more drops id 0 and moves the rest down, so id
    // 1 comes to index 0 and the new one stands last.
    markings.AddPeek(5000, 2, 9000);
    EXPECT_EQ(view.GetNumMarks(), TableViewportClass::kMaxMarks);
    EXPECT_EQ(view.GetMarkItemId(0), 1) << "the oldest made room";
    EXPECT_EQ(view.GetMarkItemId(TableViewportClass::kMaxMarks - 1), 5000);
    EXPECT_EQ(view.GetMarkTime(TableViewportClass::kMaxMarks - 1), 9000);
}

}  // namespace
