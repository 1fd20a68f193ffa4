// The legacy program's table and zone viewers where they differ from the later one: the tilt's
// range and keys, the grid snap and nudge, the layer order, who may change cards, no arrows, the
// card images, previews and sizes, the developer lines, the zone viewers' spacing and menus, a
// watcher's pop-up menus, the table card menu, and the playmat, grid, cross and counters as drawn.
#include "table/ZoneViewTestSupport.h"

#include "core/CardChanges.h"
#include "table/CardDrawing.h"
#include "ui/images/ImageRecord.h"

#include "support/MenuForEveryPopupKind.h"
#include "support/PopupMenuPath.h"
#include "table/PopupMenus.h"

#include <string>
#include <vector>

namespace {

// Drives the table view and the two zone viewers with made-up keys, wheel turns, drags and
// presses, and reads back angles, orders, spacings, previews and messages. Tests usually lay cards
// or fill zones, set modifier keys or plug-in settings on the shared state, then send the event.
// Hover and selection must be in place before the calls that act on them. A second fixture further
// down draws real frames and judges them by counting pixels of a given colour.
class TableLegacyTest : public ZoneViewFixture<TableTest>
{
protected:
    // The game ids in the order of the card list, which is what ResetElevations rearranges.
    std::vector<int> TableOrder()
    {
        std::vector<int> ids;
        for (int i = 0; i < Cards().GetNumEntries(); ++i)
            ids.push_back(Cards().At(i).GetGameId());
        return ids;
    }
    void MakeLocalPlayerWatch()
    {
        // Works on a copy of the player's entry and hands it back through AddOrUpdatePlayer, so
        // the list itself takes in the change.
        PlayerClass you = *Game().GetPlayerList().GetEntry(Game().GetYourPlayerIndex());
        you.SetIsSpectator(true);
        Game().GetPlayerList().AddOrUpdatePlayer(you);
    }
};

TEST_F(TableLegacyTest, TheTiltStaysWithin60AndShiftWithTheWheelTilts)
{
    // Written straight into the settings, past SetAngle. An angle out of range is treated
    // differently on the two ways: a stored 70 reads as 0, while SetAngle(75) is cut to 60.
    gState->GetTableSettings().angle = 70.0f;
    EXPECT_FLOAT_EQ(view.GetAngle(), 0.0f) << "a stored angle out of range reads flat";
    view.SetAngle(75.0f);
    EXPECT_FLOAT_EQ(view.GetAngle(), 60.0f);
    view.SetAngle(10.0f);
    // The End key goes from 10 straight to the upper limit.
    view.OnSpecialKey(Key(SDLK_END), PixelX(0.0f), PixelY(0.0f));
    EXPECT_FLOAT_EQ(view.GetAngle(), 60.0f);

    view.SetAngle(20.0f);
    gState->SetIsShiftDown(true);
    // A wheel notch is 5 degrees: 20 goes to 25 with one notch down, then to 15 with two notches
    // up.
    view.OnMouseWheel(Button(SDL_BUTTON_WHEELDOWN, true), PixelX(0.0f), PixelY(0.0f));
    EXPECT_FLOAT_EQ(view.GetAngle(), 25.0f) << "wheel down tilts steeper";
    view.OnMouseWheel(Button(SDL_BUTTON_WHEELUP, true), PixelX(0.0f), PixelY(0.0f));
    view.OnMouseWheel(Button(SDL_BUTTON_WHEELUP, true), PixelX(0.0f), PixelY(0.0f));
    EXPECT_FLOAT_EQ(view.GetAngle(), 15.0f);
    gState->SetIsShiftDown(false);
    // With Shift up again and Alt and Ctrl down, a notch adds 0.05 to the zoom and leaves both the
    // tilt and the card scale alone.
    gState->SetIsAltDown(true);
    gState->SetIsControlDown(true);
    const float zoom = view.GetZoomFactor();
    view.OnMouseWheel(Button(SDL_BUTTON_WHEELUP, true), PixelX(0.0f), PixelY(0.0f));
    EXPECT_FLOAT_EQ(gState->GetScaleFactor(), 1.0f) << "the wheel never scales the cards";
    EXPECT_FLOAT_EQ(view.GetZoomFactor(), zoom + 0.05f);
    EXPECT_FLOAT_EQ(view.GetAngle(), 15.0f);
}

TEST_F(TableLegacyTest, TheShiftKeysDoNothingAndTheDownKeyStopsAt60)
{
    // Says that the pointer is over the view, so that keys without effect cannot be put down to
    // the pointer being elsewhere.
    view.SetIsMouseOver(true);
    const int flag = gState->GetTableDrawFlag();
    for (SDLKey key : {SDLK_LSHIFT, SDLK_RSHIFT})
        view.OnKeyDown(Key(key), PixelX(0.0f), PixelY(0.0f));
    EXPECT_EQ(gState->GetTableDrawFlag(), flag);
    // One degree below the limit, so that a step of the key is cut off at 60.
    view.SetAngle(59.0f);
    view.OnSpecialKey(Key(SDLK_DOWN), PixelX(0.0f), PixelY(0.0f));
    EXPECT_FLOAT_EQ(view.GetAngle(), 60.0f);
}

TEST_F(TableLegacyTest, TheArrowToolAimsNoArrow)
{
    Lay({TableCard(1, 0.0f, 0.0f)});
    // Target, tool and motion are all in place for aiming, and the arrow's length still stays 0.
    gState->SetTableTargetIndex(1);
    gState->SetTableToolMode(TableViewportClass::kToolArrow);
    view.OnMouseMotion(PixelX(0.4f), PixelY(0.3f));
    Click(PixelX(0.4f), PixelY(0.3f));
    EXPECT_FLOAT_EQ(OnTable(1).GetArrowLength(), 0.0f);
}

TEST_F(TableLegacyTest, AnOddSeatAlwaysSeesTheTableTurned)
{
    // The setting is on, and still seat 1 turns the table and seat 0 does not: the seat alone
    // decides.
    Plugin().SetSitOnSameSide(true);
    Game().SitPlayerInSeat(1, 1);
    EXPECT_TRUE(view.IsTableTurned()) << "the plug-in cannot seat everyone on one side";
    Game().SitPlayerInSeat(1, 0);
    EXPECT_FALSE(view.IsTableTurned());
}

TEST_F(TableLegacyTest, CardsCarriedOverTheZoneViewersAre52By74)
{
    // Sizes unlike the expected ones, so that 52 and 74 must come from the call.
    gState->SetZoneCardWidth(10);
    gState->SetZoneCardHeight(10);
    view.SetCarriedZoneCardSize();
    EXPECT_EQ(gState->GetZoneCardWidth(), 52);
    EXPECT_EQ(gState->GetZoneCardHeight(), 74);
}

TEST_F(TableLegacyTest, CardsSnapTo0028AndANewCardMovesOneStepOffTheFirstCardItMeets)
{
    // A plug-in grid that must have no effect: with 0.05 the first value, 0.04, would snap to 0.05
    // and not to 0.028.
    Plugin().SetGridSize(0.05f);
    // Each value goes to the nearest multiple of 0.028. 0.04 is 1.43 steps and becomes one, 0.043
    // is 1.54 steps and becomes two; 0.0135 and 0.0145 lie on either side of half a step, 0.014.
    const struct
    {
        float value, snapped;
    } cases[] = {{0.04f, 0.028f}, {0.043f, 0.056f}, {-0.043f, -0.056f}, {0.0135f, 0.0f}, {0.0145f, 0.028f}};
    for (const auto& c : cases)
        EXPECT_NEAR(view.SnapToGrid(c.value), c.snapped, 1e-6) << c.value;

    Lay({TableCard(1, 0.0f, 0.0f)});
    // Card 2 would lie almost on card 1 at x 0, so it ends one step to the side, at 0.028. Its y
    // of 0.005 is not even snapped.
    view.AddItem(TableCard(2, 0.01f, 0.005f));
    EXPECT_FLOAT_EQ(OnTable(2).GetX(), 0.028f);
    EXPECT_FLOAT_EQ(OnTable(2).GetY(), 0.005f) << "y stays";
    view.AddItem(TableCard(3, 0.02f, 0.0f));
    EXPECT_FLOAT_EQ(OnTable(3).GetX(), 0.028f) << "no further spot is tried, though card 2 lies there";
}

TEST_F(TableLegacyTest, TheLayerPreferenceOrdersTheCardsByTheirPlaceOnTheScreen)
{
    // The cards have y 0.1, -0.2 and 0.3. Layer 0 keeps the order of laying. Layer 1 sorts from
    // the highest y down, giving 3, 1, 2, and layer 2 from the lowest up, giving 2, 1, 3. From
    // seat 1 up and down change places, so layer 1 gives 2, 1, 3 there.
    const struct
    {
        int layer;
        int seat;
        std::vector<int> order;
    } cases[] = {
        {0, 0, {1, 2, 3}},
        {1, 0, {3, 1, 2}},  // lower on the screen, later drawn
        {2, 0, {2, 1, 3}},
        {1, 1, {2, 1, 3}},  // the other side sees the table turned
    };
    for (const auto& c : cases) {
        // The cards are laid anew for each case, so that no case starts from the order the last
        // one left.
        Cards().Clear();
        Lay({TableCard(1, 0.0f, 0.1f), TableCard(2, 0.3f, -0.2f), TableCard(3, 0.6f, 0.3f)});
        Game().SitPlayerInSeat(1, c.seat);
        gState->GetTableSettings().tableCardLayerPref = c.layer;
        view.ResetElevations();
        EXPECT_EQ(TableOrder(), c.order) << "layer " << c.layer << " seat " << c.seat;
        EXPECT_FLOAT_EQ(Cards().At(0).GetElevation(), 0.0f) << "no elevation is set";
    }
}

TEST_F(TableLegacyTest, AnyoneChangesCardsEveryChangeDeselectsAndCardsNeverHover)
{
    Lay({TableCard(1, 0.0f, 0.0f), TableCard(2, 0.3f, 0.0f)});
    MakeLocalPlayerWatch();
    gState->SetIsRunningCommandChain(true);
    Select({1});
    // The return value is the number of cards changed: 1 for the rotation, 0 for the hover below.
    EXPECT_EQ(view.RotateSelection(1), 1) << "a watcher turns cards too";
    EXPECT_FALSE(OnTable(1).GetIsSelected()) << "deselected within a command chain too";
    Select({2});
    EXPECT_EQ(view.ToggleHoverOnSelection(-1), 0);
    EXPECT_FALSE(OnTable(2).GetIsHovering());
    // Hovering is tried a second way, by the card tool on the card under the pointer, after the
    // call on the selection.
    view.OnMouseMotion(PixelX(0.3f), PixelY(0.0f));
    view.ApplyCardTool(kChangeHover);
    EXPECT_FALSE(OnTable(2).GetIsHovering());
    EXPECT_TRUE(sent.OfKind(GENERICGAMEALTERITEMONTABLE).size() == 1u) << "only the rotation went out";
}

TEST_F(TableLegacyTest, AHoveredCardOfTwoImagesPreviewsItsOtherImageWhateverTheBackVisibility)
{
    Plugin().SetMultipleCardBacks(true);
    // The row's last field names two images, which makes Fir a card with a second face. Its index
    // is looked up after SortCards, since sorting may move the card.
    Plugin().ReadCardDataRow(0, "Fir\tA\tfront,back");
    Plugin().SortCards();
    const int twoFaced = Plugin().FindCardByName("Fir");
    // The settings and the card are all set against a look at the other side: back visibility 0,
    // no sight for the owner, and a card turned over under player 2's control.
    Plugin().SetBackVisibility(0);
    Plugin().SetFaceDownVisibleToOwnerNow(false);
    ItemClass card = TableCard(1, 0.0f, 0.0f);
    card.SetCardIndex(twoFaced);
    card.SetIsTurnedOver(true);
    card.SetControllerId(2);
    Lay({card});
    view.OnMouseMotion(PixelX(0.0f), PixelY(0.0f));
    EXPECT_EQ(gState->GetPreviewCardIndex(), twoFaced);
}

TEST_F(TableLegacyTest, TakingControlAndImmunityOfTheHoveredCardAreToldOnStandardOutput)
{
    Lay({TableCard(1, 0.0f, 0.0f)});
    // Both calls below act on the hovered card, so the pointer has to be moved onto it first.
    view.OnMouseMotion(PixelX(0.0f), PixelY(0.0f));
    // Capturing starts after the mouse motion, so the comparison covers just the two calls, line
    // ends included.
    testing::internal::CaptureStdout();
    view.TakeControlOfHovered();
    view.MakeHoveredImmune();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TakeControlClickedCard\nTurnImmuneClickedCard\n");
}

TEST_F(TableLegacyTest, TheBackIsTheSecondImageAndTheSizeIsTheTablesCardSize)
{
    Plugin().SetMultipleCardBacks(true);
    Plugin().ReadCardDataRow(0, "Fir\tA\tfront,back");
    Plugin().SortCards();
    const int twoFaced = Plugin().FindCardByName("Fir");
    ASSERT_GE(twoFaced, 0);
    // These settings and the Shift key are given values so that the check below can show they have
    // no say in which image is picked.
    Plugin().SetBackVisibility(2);
    Plugin().SetMultipleCardBacksNamesVisibleTo(1);
    gState->SetIsShiftDown(true);
    ItemClass card = TableCard(1, 0.0f, 0.0f);
    card.SetCardIndex(twoFaced);
    card.SetIsTurnedOver(true);
    // An output argument: GetImageToShow returns the image's card index and writes the side to
    // face.
    int face = 0;
    EXPECT_EQ(GetImageToShow(card, face), twoFaced) << "its second image, loaded or not";
    EXPECT_EQ(face, 1) << "whatever BACKVISIBILITY, MULTIPLECARDBACKSNAMESVISIBLETO and Shift say";
    gState->SetIsShiftDown(false);

    // A face-down card of one image shows its controller the face while he carries it with Ctrl.
    ItemClass single = TableCard(2, 0.0f, 0.0f);
    single.SetIsTurnedOver(true);
    single.SetIsCarried(true);
    // Carried, Ctrl and the drawing switch stay the same for both checks; only the owner's sight
    // changes, and with it the result from -2 to -3.
    gState->SetIsControlDown(true);
    SetIsDrawingCarriedCards(true);
    Plugin().SetFaceDownVisibleToOwnerNow(false);
    EXPECT_EQ(GetImageToShow(single, face), -2);
    Plugin().SetFaceDownVisibleToOwnerNow(true);
    EXPECT_EQ(GetImageToShow(single, face), -3) << "the face side, whose image is not loaded";
    // This switch is set by a free function and belongs to neither card, so it is put back before
    // the test goes on.
    SetIsDrawingCarriedCards(false);
    gState->SetIsControlDown(false);

    gState->SetScaleFactor(2.0f);
    EXPECT_FLOAT_EQ(ComputeWidthOnTable(card), view.GetCardWidthUnits()) << "no SCALEFACTOR";
    // A quarter turn swaps the two sides, so the width on the table is now the card's height.
    card.SetRotation(1);
    EXPECT_FLOAT_EQ(ComputeWidthOnTable(card), view.GetCardHeightUnits());
    EXPECT_FLOAT_EQ(ComputeHeightOnTable(card), view.GetCardWidthUnits());
}

TEST_F(TableLegacyTest, BothZoneViewersShareOneSpacingMeasuredFromThePress)
{
    Fill(1, 2, {11, 12, 13});
    Fill(1, 1, {21, 22, 23});
    // A reference to the one shared setting, so it shows what a drag in either viewer has done.
    // The two separate spacings set below would give steps of 40 and 45 pixels instead of 25.
    float& spacing = gState->GetDisplaySettings().zoneListZoomFactor;
    spacing = 0.5f;
    gState->SetZoneSpacingBottom(0.8f);
    gState->SetZoneSpacingRight(0.9f);
    EXPECT_FLOAT_EQ(bottom->GetCardStep(), 25.0f) << "half the 50-pixel slot";
    EXPECT_FLOAT_EQ(right->GetCardStep(), 25.0f) << "the same spacing for the right viewer";

    spacing = 0.4f;
    const int x = BottomX(1), y = BottomY();
    Press(*bottom, x, y, SDL_BUTTON_MIDDLE);
    ASSERT_TRUE(bottom->GetIsFanMode());
    // The drag adds 1 for 200 pixels. From 0.4 this one would reach 1.4 and is cut to 1. The next,
    // 20 pixels from the press, gives 0.4 + 0.1 = 0.5; counted from the last position it would
    // give 0.1.
    bottom->OnMouseDrag(x + 200, y);
    EXPECT_FLOAT_EQ(spacing, 1.0f);
    bottom->OnMouseDrag(x + 20, y);
    EXPECT_NEAR(spacing, 0.5f, 1e-6) << "the press's spacing plus the whole way";
    Release(*bottom, x + 20, y, SDL_BUTTON_MIDDLE);
    EXPECT_FALSE(bottom->GetIsFanMode());

    Press(*right, RightX(), RightY(0), SDL_BUTTON_MIDDLE);
    // The spacing starts at the 0.5 left by the bottom viewer, and 40 pixels add 0.2.
    right->OnMouseDrag(RightX(), RightY(0) - 40);
    EXPECT_NEAR(spacing, 0.7f, 1e-6) << "the right viewer moves the same value";
    Release(*right, RightX(), RightY(0) - 40, SDL_BUTTON_MIDDLE);
}

TEST_F(TableLegacyTest, ZoneViewerMenusAndPreviewsOfTheLegacyProgram)
{
    Plugin().SetMultipleCardBacks(true);
    Plugin().ReadCardDataRow(0, "Fir\tA\tfront,back");
    Plugin().SortCards();
    const int twoFaced = Plugin().FindCardByName("Fir");
    Fill(1, 2, {11});
    Fill(1, 1, {21});
    struct Case
    {
        ZoneViewportClass* view;
        int x, y;
        int menu;
    };
    GiveEveryPopupKindAMenu();
    // Each viewer holds a single card. Place 0 is on it and gives the card's menu, place 3 lies
    // past it and gives the zone's menu.
    const Case cases[] = {{bottom, BottomX(0), BottomY(), 4},
                          {bottom, BottomX(3), BottomY(), 3},
                          {right, RightX(), RightY(0), 6},
                          {right, RightX(), RightY(3), 5}};
    for (const Case& c : cases) {
        Press(*c.view, c.x, c.y, SDL_BUTTON_RIGHT);
        EXPECT_EQ(gState->GetPopupState().lastPopupKind, c.menu);
    }
    EXPECT_EQ(gState->GetZoneMenuViewer(), 0) << "no menu context is kept";

    // A face-up card of two images in a hidden zone previews its other image.
    gState->SetZoneListZone(0);
    ItemClass card = Card(41, 1, twoFaced);
    Decks().AddCard(1, 0, AllDecksRecordClass::kBottom, card);
    // The card was added to the deck behind the viewers' backs, so they are refreshed before the
    // pointer looks for it.
    RefreshBothZoneViewers();
    bottom->OnMouseMotion(BottomX(0), BottomY());
    EXPECT_EQ(gState->GetPreviewCardIndex(), twoFaced);
    EXPECT_EQ(gState->GetPreviewCardSource(), 1);
}

TEST_F(TableLegacyTest, AWatcherStillOpensAPopupMenu)
{
    GiveEveryPopupKindAMenu();
    MakeLocalPlayerWatch();
    OpenPopupMenuAtMouse(2);
    EXPECT_EQ(gState->GetPopupMenus()->GetOpenId(), 2);
}

TEST_F(TableLegacyTest, TheTableCardMenuHasNoVectorEntry)
{
    PluginClass& plugin = *gState->GetPlugin();
    // With no plug-in functions the menu holds just its built-in entries. The counts must be set
    // before the menus are built.
    plugin.SetNumGeneralFunctions(0);
    plugin.SetNumCardFunctions(0);
    BuildAllPopupMenus();
    EXPECT_EQ(PopupMenuLabels(PopupMenuOfKind(kPopupTableCard)),
              (std::vector<std::string>{"Peek at Card", "Send to TOP of", "Send to BOTTOM of"}));
}

// Adds nothing to its base; it gives the tests that draw frames and read pixels a suite name of
// their own.
class TableLegacyDrawTest : public TableDrawTest
{
};

TEST_F(TableLegacyDrawTest, TheSizeIsTheViewsCardSizeTurnedForSidewaysAndAgainForAWideFaceOnANarrowBack)
{
    // A 50 x 70 back; Ash's face 100 x 70 is wide, Birch's 50 x 70 is not, Cedar's is not loaded.
    ImageRecordClass& images = Plugin().GetCardImages();
    // Writes an image file of the given size in one colour and registers it; the result is the
    // slot that the setters below take.
    const auto loaded = [&](const char* path, int width, int height) {
        WriteBmp(path, width, height, 0, 0, 200);
        return images.FindOrAddImage(path);
    };
    Plugin().SetCardBackImageSlot(loaded("back.bmp", 50, 70));
    Plugin().SetCounterImageSlot(0, Plugin().GetCardBackImageSlot());
    Plugin().SetCardImageSlot(0, Plugin().FindCardByName("Ash"), loaded("ash.bmp", 100, 70));
    Plugin().SetCardImageSlot(0, Plugin().FindCardByName("Birch"), loaded("birch.bmp", 50, 70));
    gState->SetScaleFactor(2.0f);
    // 60 x 80 pixels are 0.3 x 0.4 table units in the cases below, 200 pixels to the unit. The
    // scale factor of 2 above must not double them.
    view.SetCardWidth(60);
    view.SetCardHeight(80);
    struct Case
    {
        const char* name;
        int rotation;
        bool turnedOver;
        float width;
        float height;
    };
    // Birch is turned by its rotation alone. Ash's wide face is turned once more, so rotation 0
    // lies sideways at 0.4 x 0.3 and rotation 3 stands upright again. Face down, Ash shows the
    // narrow back and gets no extra turn. Cedar has no loaded image to measure, so only its
    // rotation counts.
    const Case cases[] = {
        {"Birch", 0, false, 0.3f, 0.4f}, {"Birch", 1, false, 0.4f, 0.3f}, {"Ash", 0, false, 0.4f, 0.3f},
        {"Ash", 3, false, 0.3f, 0.4f},   {"Ash", 0, true, 0.3f, 0.4f},    {"Cedar", 1, false, 0.4f, 0.3f},
    };
    for (const Case& c : cases) {
        ItemClass card = Card(1, 1, Plugin().FindCardByName(c.name));
        card.SetIsVisibleToYou(true);
        card.SetRotation(c.rotation);
        card.SetIsTurnedOver(c.turnedOver);
        // Works out the size on the table from the rotation and the side that shows, so both are
        // set before it.
        PrepareCardForTable(card);
        const std::string what =
            std::string(c.name) + " rotation " + std::to_string(c.rotation) + (c.turnedOver ? " face down" : "");
        EXPECT_FLOAT_EQ(card.GetWidthOnTable(), c.width) << what;
        EXPECT_FLOAT_EQ(card.GetHeightOnTable(), c.height) << what;
    }
}

TEST_F(TableLegacyDrawTest, ThePlaymatFollowsTheZoomOnlyWhenToldAndThereIsNoGrid)
{
    view.SetZoomFactor(0.5f);
    gState->SetIsGridVisible(true);
    gState->GetGridColor().SetRGB(1.0f, 0.0f, 0.0f);
    // Table point 0.65 of the view's 0 to 2: inside the square of side 2 S Z (0.5 to 1.5), outside
    // the one of side 2 S Z^2 (0.75 to 1.25).
    const int x = static_cast<int>(0.65f / 2.0f * kWidth), y = kHeight / 2;
    for (bool zooming : {false, true}) {
        gState->GetTableSettings().isMatZooming = zooming;
        DrawFrameOfTable();
        const Rgb8 pixel = ReadBackPixel(x, y);
        // Either of two greys counts as the mat. The point is grey while the mat keeps the larger
        // square, and no longer once the mat follows the zoom.
        const bool grey = IsNear(pixel, 153, 153, 153) || IsNear(pixel, 102, 102, 102);
        EXPECT_EQ(grey, !zooming) << (zooming ? "zooming" : "not zooming") << ": " << pixel;
        // The grid is switched on and coloured red above, so a single grid line anywhere in the
        // view would be counted.
        EXPECT_EQ(CountBackPixels(0, 0, kWidth, kHeight, [](const Rgb8& p) { return IsNear(p, 255, 0, 0, 40); }), 0)
            << "no grid";
    }
}

TEST_F(TableLegacyDrawTest, TheOriginCrossReachesFiveHundredthsOfTheTable)
{
    DrawFrameOfTable();
    // Beyond the later program's 0.02 and short of 0.05, on the cross's row.
    const int from = PixelX(0.03f), to = PixelX(0.045f);
    // Five rows around the middle are searched, so that a rounding of the line's place by a pixel
    // or two does not matter.
    EXPECT_GT(
        CountBackPixels(from, kHeight / 2 - 2, to - from, 5, [](const Rgb8& p) { return IsNear(p, 0, 0, 255, 40); }),
        0);
}

TEST_F(TableLegacyDrawTest, UnnumberedCountersAreAColumnOfCirclesOneAUnit)
{
    // Three units of the green counter: with s = 10 / 10 x 0.02 and zoom 2, circles of 8 pixels
    // stacked 8.4 pixels apart from the card's lower left.
    ItemClass card = TableCard(1, 0.3f, 0.2f);
    card.SetCounter(6, 3);
    Lay({card});
    view.SetZoomFactor(2.0f);
    gState->SetCounterFont(10);
    gState->GetCounterSettings().cardCounterNumber = 0;
    DrawFrameOfTable();
    const float w = view.GetCardWidthUnits(), h = view.GetCardHeightUnits();
    // The searched box is the card's rectangle with a margin of 10 pixels on each side, for
    // circles that reach over its edge.
    const int left = PixelX(0.3f - w / 2.0f) - 10, bottom = PixelY(0.2f - h / 2.0f) - 10;
    const int width = PixelX(0.3f + w / 2.0f) + 10 - left, height = PixelY(0.2f + h / 2.0f) + 10 - bottom;
    // Shaded spheres: green clearly above red and blue.
    const auto green = [](const Rgb8& p) {
        return p.green > 60 && p.green > 2 * p.red + 20 && p.green > 2 * p.blue + 20;
    };
    // Counts the rows and the columns holding at least one green pixel, which gives the height and
    // width of the green shape. Three circles of 8 pixels stacked 8.4 apart are about 25 rows high
    // and 8 columns wide, so at least 14 rows and at most 10 columns leave room for shading and
    // rounding.
    int rows = 0, columns = 0;
    for (int y = bottom; y < bottom + height; ++y)
        rows += CountBackPixels(left, y, width, 1, green) > 0 ? 1 : 0;
    for (int x = left; x < left + width; ++x)
        columns += CountBackPixels(x, bottom, 1, height, green) > 0 ? 1 : 0;
    EXPECT_GE(rows, 14) << "more than one circle high: one a unit, one above the other";
    EXPECT_GT(columns, 0);
    EXPECT_LE(columns, 10) << "one column";
}

TEST_F(TableLegacyDrawTest, WithAltTheCarriedOutlineIsTurnedAsTheDropWillTurnIt)
{
    Plugin().SetNumCardFunctions(1);
    // The outline is turned because function 0 is bound to the quarter turn; this is what Alt will
    // apply on the drop.
    Plugin().BindCardFunctionKind(0, kChangeRotate90);
    gState->GetSelectedItems().Add(TableCard(1, 0.0f, 0.0f));
    view.SetIsMouseOver(true);
    view.OnMouseMotion(PixelX(0.4f), PixelY(0.2f));
    const auto blue = [](const Rgb8& p) { return IsNear(p, 0, 0, 255, 40); };
    // Without Alt the outline is higher than wide, with Alt wider than high. Comparing the result
    // of columns > rows with alt checks both cases in one line.
    for (bool alt : {false, true}) {
        gState->SetIsAltDown(alt);
        DrawFrameOfTable();
        // A square of 120 pixels around the pointer, so that neither direction of the outline is
        // favoured by the search.
        const int left = PixelX(0.4f) - 60, bottom = PixelY(0.2f) - 60;
        int rows = 0, columns = 0;
        for (int y = bottom; y < bottom + 120; ++y)
            rows += CountBackPixels(left, y, 120, 1, blue) > 0 ? 1 : 0;
        for (int x = left; x < left + 120; ++x)
            columns += CountBackPixels(x, bottom, 1, 120, blue) > 0 ? 1 : 0;
        // The product is 0 if either count is, so a missing outline fails here and does not pass
        // as "not wider" in the case without Alt.
        ASSERT_GT(rows * columns, 0) << "an outline is drawn";
        EXPECT_EQ(columns > rows, alt) << "rows " << rows << ", columns " << columns;
    }
    gState->SetIsAltDown(false);
    gState->GetSelectedItems().Clear();
}

TEST_F(TableLegacyDrawTest, TheNoteMarkAndTheControlMarkAreWrittenInNoFont)
{
    // A noted card controlled by the other player, away from the origin cross: around it only the
    // card, its black outline and the grey table show.
    ItemClass card = TableCard(1, 0.3f, 0.2f);
    card.SetNote("watch");
    card.SetControllerId(2);
    Lay({card});
    view.SetZoomFactor(2.0f);
    DrawFrameOfTable();
    // The card's position is its centre.
    const float w = view.GetCardWidthUnits(), h = view.GetCardHeightUnits();
    const int left = PixelX(0.3f - w / 2.0f), bottom = PixelY(0.2f - h / 2.0f);
    const int width = PixelX(0.3f + w / 2.0f) - left, height = PixelY(0.2f + h / 2.0f) - bottom;
    // Counts whatever is neither the red card, the two greys of the table nor black. Writing in
    // another colour would be found this way without knowing its shape.
    const auto written = [](const Rgb8& p) {
        const bool red = IsNear(p, 255, 0, 0, 8);
        const bool table = IsNear(p, 153, 153, 153) || IsNear(p, 102, 102, 102);
        return !red && !table && !IsNear(p, 0, 0, 0, 8);
    };
    // More than half the rectangle must be red. Otherwise a count of 0 below could come from
    // looking at an empty spot of the table.
    ASSERT_GT(CountBackPixels(left, bottom, width, height, [](const Rgb8& p) { return IsNear(p, 255, 0, 0, 8); }),
              width * height / 2)
        << "the card is where it should be";
    // The box goes 5 pixels past the card at the sides and the top and a quarter of its height
    // below it, so that marks written beside the card are caught too.
    EXPECT_EQ(CountBackPixels(left - 5, bottom - height / 4, width + 10, height + height / 4 + 5, written), 0);
}

}  // namespace
