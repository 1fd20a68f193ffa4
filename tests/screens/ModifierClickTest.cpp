// The card click actions that the windows' builder binds, on the table: Alt (and Meta) turns the
// card under the mouse with the cards selected with it, Ctrl turns it over, Shift toggles its
// selection, and a spectator changes nothing.
#include "screens/tableview/TableCallbacks.h"

#include "game/PlayerRights.h"
#include "table/CardDrawing.h"
#include "table/TableTestSupport.h"

#include "core/LoopClock.h"

namespace {

class ModifierClickTest : public TableTest
{
protected:
    ModifierClickTest()
    {
        SetLoopClock(&clock);
        Lay({TableCard(1, -0.45f, 0.015f), TableCard(2, 0.015f, 0.015f), TableCard(3, 0.465f, 0.015f)});
        // An unbound table runs nothing: the binding below is what makes the clicks act.
        view.SetClickCallbacks(false, nullptr, nullptr);
        BindModifierClickActions();
    }
    ~ModifierClickTest() override { SetLoopClock(nullptr); }

    // A click on card 2 with the modifiers held.
    void ClickCard2(bool shift, bool alt, bool control)
    {
        clock.Advance(2000);
        gState->SetIsShiftDown(shift);
        gState->SetIsAltDown(alt);
        gState->SetIsControlDown(control);
        view.OnMouseMotion(PixelX(0.015f), PixelY(0.015f));
        Click(PixelX(0.015f), PixelY(0.015f));
        gState->SetIsShiftDown(false);
        gState->SetIsAltDown(false);
        gState->SetIsControlDown(false);
    }

    FakeLoopClock clock{100000, 1700000000};
};

TEST_F(ModifierClickTest, TheStateHoldsRotateForShiftAltMetaAndTurnOverForControl)
{
    const auto& actions = gState->GetInputState().modifierClickActions;
    EXPECT_EQ(actions[0], &RotateCardUnderPointerFunction);
    EXPECT_EQ(actions[1], &RotateCardUnderPointerFunction);
    EXPECT_EQ(actions[2], &RotateCardUnderPointerFunction);
    EXPECT_EQ(actions[3], &TurnOverCardUnderPointerFunction);
}

TEST_F(ModifierClickTest, AltClickTurnsTheCardWithItsSelectionAndCtrlClickTurnsThemOver)
{
    Select({2, 3});
    ClickCard2(false, true, false);
    EXPECT_EQ(OnTable(2).GetRotation(), GetNextAllowedRotation(0));
    EXPECT_EQ(OnTable(3).GetRotation(), GetNextAllowedRotation(0)) << "selected with it";
    EXPECT_EQ(OnTable(1).GetRotation(), 0);

    Cards().DeselectAll();
    Select({2, 3});
    ClickCard2(false, false, true);
    EXPECT_TRUE(OnTable(2).GetIsTurnedOver());
    EXPECT_TRUE(OnTable(3).GetIsTurnedOver());
    EXPECT_FALSE(OnTable(1).GetIsTurnedOver());
    EXPECT_FALSE(sent.all.empty()) << "the other seats are told";

    // A card not selected turns alone.
    Cards().DeselectAll();
    Select({3});
    ClickCard2(false, false, true);
    EXPECT_FALSE(OnTable(2).GetIsTurnedOver());
    EXPECT_TRUE(OnTable(3).GetIsTurnedOver());

    // On the table Shift-click toggles the card's selection instead.
    Cards().DeselectAll();
    ClickCard2(true, false, false);
    EXPECT_TRUE(OnTable(2).GetIsSelected());
    EXPECT_EQ(OnTable(2).GetRotation(), GetNextAllowedRotation(0));
}

TEST_F(ModifierClickTest, ASpectatorTurnsNothing)
{
    PlayerClass you = *Game().GetPlayerList().GetEntry(Game().GetYourPlayerIndex());
    you.SetIsSpectator(true);
    Game().GetPlayerList().AddOrUpdatePlayer(you);
    ASSERT_FALSE(YouMayChangeGame());
    ClickCard2(false, true, false);
    ClickCard2(false, false, true);
    EXPECT_EQ(OnTable(2).GetRotation(), 0);
    EXPECT_FALSE(OnTable(2).GetIsTurnedOver());
    EXPECT_TRUE(sent.all.empty());
}

}  // namespace
