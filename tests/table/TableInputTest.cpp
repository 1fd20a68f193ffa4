// The table's answer to the mouse and the keys on a flat table: selection by click, Shift-click
// and rectangle, dragging the selection, double clicks, an armed card function, the wheel and the
// tilt keys.
#include "TableTestSupport.h"

#include "core/CardChanges.h"
#include "core/LoopClock.h"
#include "game/MoveCodec.h"
#include "game/StateCarriedCards.h"
#include "table/SelectionFunctions.h"
#include "ui/widgets/Button.h"

#include "support/HookStandIns.h"

#include <cmath>
#include <functional>

namespace {

class TableInputTest : public TableTest
{
protected:
    TableInputTest()
    {
        SetLoopClock(&clock);
        // Three cards in a row, apart by more than a card's width.
        Lay({TableCard(1, -0.45f, 0.015f), TableCard(2, 0.015f, 0.015f), TableCard(3, 0.465f, 0.015f)});
    }
    ~TableInputTest() override { SetLoopClock(nullptr); }

    std::vector<int> Selected()
    {
        std::vector<int> ids;
        for (int i = 0; i < Cards().GetNumEntries(); ++i)
            if (Cards().At(i).GetIsSelected())
                ids.push_back(Cards().At(i).GetGameId());
        return ids;
    }

    FakeLoopClock clock{100000, 1700000000};
};

TEST_F(TableInputTest, ClickShiftClickAndARectangleSelect)
{
    Click(PixelX(0.015f), PixelY(0.015f));
    EXPECT_EQ(Selected(), std::vector<int>{2});
    clock.Advance(2000);
    Click(PixelX(-0.45f), PixelY(0.015f));
    EXPECT_EQ(Selected(), std::vector<int>{1}) << "a plain click selects the card alone";
    gState->SetIsShiftDown(true);
    clock.Advance(2000);
    Click(PixelX(0.465f), PixelY(0.015f));
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3})) << "Shift-click adds";
    clock.Advance(2000);
    Click(PixelX(0.465f), PixelY(0.015f));
    EXPECT_EQ(Selected(), std::vector<int>{1}) << "and takes away again";
    gState->SetIsShiftDown(false);

    // A press on the empty table clears the selection and opens a rectangle over the last two.
    clock.Advance(2000);
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, true), PixelX(-0.1f), PixelY(0.5f));
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(view.GetIsRectSelecting());
    view.OnMouseDrag(PixelX(0.5f), PixelY(-0.1f));
    EXPECT_EQ(Selected(), (std::vector<int>{2, 3}));
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, false), PixelX(0.5f), PixelY(-0.1f));
    EXPECT_FALSE(view.GetIsRectSelecting());
    EXPECT_TRUE(sent.all.empty()) << "selecting sends nothing";
}

TEST_F(TableInputTest, DraggingTheSelectionMovesEveryCardAndSendsTheMove)
{
    Select({1, 3});
    // A press on a selected card keeps the selection; a drag under 0.01 table units picks nothing up.
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, true), PixelX(0.465f), PixelY(0.015f));
    view.OnMouseDrag(PixelX(0.465f) + 1, PixelY(0.015f));
    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
    view.OnMouseDrag(PixelX(0.465f), PixelY(0.315f));
    ASSERT_EQ(GetNumSelectedItems(*gState), 2) << "both selected cards are carried";
    view.OnMouseButton(Button(SDL_BUTTON_LEFT, false), PixelX(0.465f), PixelY(0.315f));

    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
    ASSERT_EQ(Cards().GetNumEntries(), 3);
    // Each moved by the pointer's way (0.3 up), snapped to the grid.
    EXPECT_NEAR(OnTable(1).GetX(), -0.45f, 0.016f);
    EXPECT_NEAR(OnTable(1).GetY(), 0.315f, 0.016f);
    EXPECT_NEAR(OnTable(3).GetY(), 0.315f, 0.016f);
    EXPECT_FLOAT_EQ(OnTable(2).GetY(), 0.015f) << "the unselected card stays";
    EXPECT_NEAR(view.SnapToGrid(OnTable(3).GetY()), OnTable(3).GetY(), 1e-6);

    const std::vector<TableMovePayload> moves = sent.Decoded(GENERICGAMETRANSFERITEMTOTABLE, &DecodeTableMove);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].sourceOwner, -1) << "from the table";
    ASSERT_EQ(moves[0].cards.size(), 2u) << "both cards in one message";
    EXPECT_EQ(moves[0].cards[0].gameId, 1) << "in list order";
}

TEST_F(TableInputTest, TwoQuickPressesRunTheAltClickOnceAcrossTheClocksSecondsAndCtrlClickRunsItsOwn)
{
    static int alts = 0;
    static int ctrls = 0;
    alts = ctrls = 0;
    view.SetClickCallbacks(
        true, [] { ++alts; }, [] { ++ctrls; });
    for (int i = 0; i < 3; ++i)
        Click(PixelX(0.015f), PixelY(0.015f));
    EXPECT_EQ(alts, 1) << "the third press is a new first click";

    // The pair is timed in milliseconds, whichever side of a clock second each press falls on.
    struct Case
    {
        int64_t gap;
        int alts;
    };
    for (const Case c : {Case{150, 1}, Case{500, 1}, Case{600, 0}}) {
        SCOPED_TRACE(c.gap);
        alts = 0;
        clock.Advance(2000 + 1000 - c.gap / 2 - clock.GetTicks() % 1000);  // the pair straddles a second
        Click(PixelX(0.015f), PixelY(0.015f));
        clock.Advance(c.gap);
        Click(PixelX(0.015f), PixelY(0.015f));
        EXPECT_EQ(alts, c.alts);
    }
    clock.Advance(1000);
    gState->SetIsControlDown(true);
    Click(PixelX(0.015f), PixelY(0.015f));
    EXPECT_EQ(ctrls, 1);
    EXPECT_EQ(alts, 0);
}

TEST_F(TableInputTest, ARightClickedCardFunctionButtonArmsItsKindWhateverToolWasOn)
{
    gStandIns.cardFunctionButtonSelected = false;
    gState->SetTableToolMode(TableViewportClass::kToolPan);

    // The right click on the button shows it as chosen and ends panning.
    ArmCardFunctionTool(kChangeTurnOver);
    EXPECT_TRUE(gStandIns.cardFunctionButtonSelected);
    EXPECT_EQ(gState->GetTableToolMode(), TableViewportClass::kToolNone);
    Click(PixelX(0.015f), PixelY(0.015f));
    EXPECT_TRUE(OnTable(2).GetIsTurnedOver()) << "the click applies the armed function";

    // A second right click only shows the button as not chosen: the function stays armed.
    ArmCardFunctionTool(kChangeTurnOver);
    EXPECT_FALSE(gStandIns.cardFunctionButtonSelected);
    clock.Advance(2000);
    Click(PixelX(0.015f), PixelY(0.015f));
    EXPECT_FALSE(OnTable(2).GetIsTurnedOver());
    EXPECT_EQ(GameLogLines::Lines(), (std::vector<std::string>{"P1 makes  face down.", "P1 makes  face up."}));
}

TEST_F(TableInputTest, WheelAndKeysKeepZoomScaleAndTiltInTheirRanges)
{
    struct Case
    {
        bool alt;
        bool ctrl;
        int button;
        float start;
        float expected;
        std::function<float()> value;
        std::function<void(float)> set;
    };
    const std::vector<Case> cases = {
        {false, false, SDL_BUTTON_WHEELDOWN, 0.52f, 0.5f, [&] { return view.GetZoomFactor(); },
         [&](float v) { gState->GetTableSettings().zoomFactor = v; }},
        {false, false, SDL_BUTTON_WHEELUP, 6.99f, 7.0f, [&] { return view.GetZoomFactor(); },
         [&](float v) { gState->GetTableSettings().zoomFactor = v; }},
        {true, false, SDL_BUTTON_WHEELUP, 78.0f, 80.0f, [&] { return view.GetAngle(); },
         [&](float v) { gState->GetTableSettings().angle = v; }},
        {true, true, SDL_BUTTON_WHEELDOWN, 0.25f, 0.2f, [&] { return gState->GetScaleFactor(); },
         [&](float v) { gState->SetScaleFactor(v); }},
    };
    for (const Case& c : cases) {
        c.set(c.start);
        gState->SetIsAltDown(c.alt);
        gState->SetIsControlDown(c.ctrl);
        view.OnMouseWheel(Button(c.button, true), 10, 10);
        EXPECT_NEAR(c.value(), c.expected, 1e-5) << c.start;
    }
    gState->SetIsAltDown(false);
    gState->SetIsControlDown(false);

    // A zoom a peer or a file set to 0 still reads within range: positions stay numbers.
    gState->GetTableSettings().zoomFactor = 0.0f;
    view.OnMouseMotion(PixelX(0.2f), PixelY(0.2f));
    EXPECT_TRUE(std::isfinite(view.GetMouseTableX()));

    gState->GetTableSettings().angle = 2.0f;
    view.OnKeyDown(Key(SDLK_PAGEUP), 10, 10);
    EXPECT_EQ(view.GetAngle(), 0.0f);
    gState->GetTableSettings().angle = 79.0f;
    view.OnKeyDown(Key(SDLK_PAGEDOWN), 10, 10);
    EXPECT_EQ(view.GetAngle(), 80.0f);
}

TEST_F(TableInputTest, QuickZoomCentresThePointUnderTheMouseWithinThePanLimits)
{
    view.OnMouseMotion(PixelX(0.3f), PixelY(-0.2f));
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, true), PixelX(0.3f), PixelY(-0.2f));
    EXPECT_FALSE(view.GetIsQuickZoomed()) << "a middle press without Ctrl starts a mark";
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, false), PixelX(0.3f), PixelY(-0.2f));
    gState->SetIsControlDown(true);
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, true), PixelX(0.3f), PixelY(-0.2f));
    EXPECT_TRUE(view.GetIsQuickZoomed());
    EXPECT_NEAR(view.GetPanX(), -0.3f, 0.01f);
    EXPECT_NEAR(view.GetPanY(), 0.2f, 0.01f);
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 4.0f);
    view.OnMouseButton(Button(SDL_BUTTON_MIDDLE, false), 200, 150);
    EXPECT_FALSE(view.GetIsQuickZoomed());
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), 1.0f);
    EXPECT_FLOAT_EQ(view.GetPanX(), 0.0f);
}

}  // namespace
