// The table drawn into a real window and read back: zoom, tilt, grid, the opposite side, and the
// colour picking that finds the card and the table point under the mouse.
#include "TableTestSupport.h"

#include "core/CardChanges.h"
#include "table/CardDrawing.h"
#include "table/TableOverlays.h"
#include "ui/images/ImageRecord.h"

#include <utility>

// Reaches the view's measured levels, as a display with too few colour bits would leave them.
class TableViewTestAccess
{
public:
    static void SetProbeColours(TableViewportClass& view, float red)
    {
        for (float& colour : view.mProbeColours)
            colour = red;
    }
    static void SetFirstPickColour(TableViewportClass& view, float level)
    {
        for (auto& channel : view.mPickColours)
            channel[0] = level;
    }
};

namespace {

bool IsCardRed(const Rgb8& pixel)
{
    return pixel.red > 200 && pixel.green < 40 && pixel.blue < 40;
}

// The middle of the pixels that match, and how many there are.
struct Blob
{
    int count = 0;
    int x = -1;
    int y = -1;
};

Blob FindBlob(int width, int height, const std::function<bool(const Rgb8&)>& match)
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    long sumX = 0, sumY = 0;
    Blob blob;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            if (match(Rgb8{rgb[i], rgb[i + 1], rgb[i + 2]})) {
                ++blob.count;
                sumX += x;
                sumY += y;
            }
        }
    if (blob.count > 0) {
        blob.x = static_cast<int>(sumX / blob.count);
        blob.y = static_cast<int>(sumY / blob.count);
    }
    return blob;
}

class TableDrawingTest : public TableDrawTest
{
protected:
    ItemClass Coloured(int gameId, float x, float y, float red, float green, float blue)
    {
        ItemClass card = TableCard(gameId, x, y);
        ColorClass colour;
        colour.SetRGB(red, green, blue);
        card.SetColour(colour);
        return card;
    }
    Blob Red() { return FindBlob(kWidth, kHeight, IsCardRed); }
};

TEST_F(TableDrawingTest, CardsTakeTheTableViewsCardSizeFromWhenItIsSetUntilTheViewGoes)
{
    ImageRecordClass& images = Plugin().GetCardImages();
    WriteBmp("back.bmp", 50, 70, 0, 0, 200);
    Plugin().SetCardBackImageSlot(images.FindOrAddImage("back.bmp"));
    Plugin().SetCounterImageSlot(0, images.FindOrAddImage("back.bmp"));
    ASSERT_GE(Plugin().GetCardBackImageSlot(), 0);
    auto prepared = [] {
        ItemClass card = Card(1);
        card.SetIsTurnedOver(true);
        PrepareCardForTable(card);
        return std::pair(card.GetWidthOnTable(), card.GetHeightOnTable());
    };
    EXPECT_EQ(prepared(), std::pair(0.23f, 0.32f)) << "the defaults, which a new view has too";
    view.SetCardWidth(60);
    view.SetCardHeight(80);
    EXPECT_EQ(prepared(), std::pair(0.3f, 0.4f));
    {
        TableViewportClass next;
        gWidgetSlots(gState).tableView = &next;
        next.SetCardWidth(70);
        next.SetCardHeight(90);
        EXPECT_EQ(prepared(), std::pair(0.35f, 0.45f));
        gWidgetSlots(gState).tableView = nullptr;
    }
    EXPECT_EQ(prepared(), std::pair(0.23f, 0.32f)) << "without that view";
}

TEST_F(TableDrawingTest, AFlatTableShowsCardsWhereZoomAndPanPutThem)
{
    Lay({TableCard(1, 0.0f, 0.0f)});
    DrawFrameOfTable();
    EXPECT_TRUE(IsCardRed(ReadBackPixel(kWidth / 2, kHeight / 2))) << ReadBackPixel(kWidth / 2, kHeight / 2);
    const Rgb8 table = ReadBackPixel(30, 30);
    EXPECT_TRUE(IsNear(table, 153, 153, 153) || IsNear(table, 102, 102, 102)) << "the grey table: " << table;

    // At zoom 2 the card stays in the middle and one at 0.5 reaches the right edge.
    Lay({TableCard(2, 0.5f, 0.0f)});
    gState->GetTableSettings().zoomFactor = 2.0f;
    DrawFrameOfTable();
    EXPECT_TRUE(IsCardRed(ReadBackPixel(kWidth / 2, kHeight / 2)));
    EXPECT_TRUE(IsCardRed(ReadBackPixel(kWidth - 2, kHeight / 2)));
    EXPECT_FALSE(IsCardRed(ReadBackPixel(kWidth * 3 / 4, kHeight / 2))) << "nothing between them";

    // A view of no size draws nothing and leaves the matrices as they were.
    TableViewportClass empty;
    empty.Setup(0, 0, 0, 100);
    GLint depth = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
    empty.Draw();
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, depth);
}

TEST_F(TableDrawingTest, APlayerAtAnOddSeatSeesTheTableTurnedUnlessAllSitOnOneSide)
{
    Lay({TableCard(1, 0.5f, 0.0f)});
    Game().SetPlayerListOwnId(2);
    DrawFrameOfTable();
    EXPECT_LT(Red().x, kWidth / 2) << "seen from the other side";
    Plugin().SetSitOnSameSide(true);
    DrawFrameOfTable();
    EXPECT_GT(Red().x, kWidth / 2);
}

TEST_F(TableDrawingTest, ATiltedTableShowsCardsSmallerTowardsTheFarSideAndItsGrid)
{
    Lay({TableCard(1, 0.0f, -0.5f), TableCard(2, 0.0f, 0.6f)});
    DrawFrameOfTable();
    const int flat = Red().count;
    gState->GetTableSettings().angle = 50.0f;
    gState->GetGridColor().SetRGB(0.0f, 1.0f, 0.0f);
    auto green = [](const Rgb8& p) { return p.green > 200 && p.red < 40 && p.blue < 40; };
    DrawFrameOfTable();
    const int tilted = Red().count;
    EXPECT_GT(tilted, 0);
    EXPECT_LT(tilted, flat) << "the far card recedes";
    EXPECT_EQ(FindBlob(kWidth, kHeight, green).count, 0) << "no grid while it is off";
    gState->SetIsGridVisible(true);
    DrawFrameOfTable();
    EXPECT_GT(FindBlob(kWidth, kHeight, green).count, 200);
    // With the grid twice as coarse fewer lines cross the view.
    const int fine = FindBlob(kWidth, kHeight, green).count;
    gState->SetGridSize(2.0f);
    DrawFrameOfTable();
    EXPECT_LT(FindBlob(kWidth, kHeight, green).count, fine * 3 / 4);
}

TEST_F(TableDrawingTest, PickCodesCoverTheFirstThousandCards)
{
    for (int code = 0; code < 1000; ++code) {
        float r = 0, g = 0, b = 0;
        ASSERT_TRUE(view.PickColour(code, r, g, b));
        const int red = static_cast<int>(r * 255.0f + 0.5f);
        const int green = static_cast<int>(g * 255.0f + 0.5f);
        const int blue = static_cast<int>(b * 255.0f + 0.5f);
        ASSERT_EQ(view.DecodeCardColour(red, green, blue), code);
        if (code == 7) {
            EXPECT_EQ(std::make_tuple(red, green, blue), std::make_tuple(23, 23, 185));
        }
    }
    float r = 0, g = 0, b = 0;
    EXPECT_FALSE(view.PickColour(1000, r, g, b));
    EXPECT_EQ(view.DecodeCardColour(0, 0, 0), -1);
}

TEST_F(TableDrawingTest, OnATiltedTableThePickFindsTheTopCardAndTheTablePointUnderTheMouse)
{
    // Cards lying flat, where the table point under a card lies on it.
    gState->SetIsDrawCardsStanding(false);
    Lay({Coloured(1, 0.2f, 0.1f, 1.0f, 0.0f, 0.0f), Coloured(2, 0.9f, 0.9f, 0.0f, 0.0f, 1.0f)});
    gState->GetTableSettings().angle = 40.0f;
    view.OnMouseMotion(5, 5);
    ASSERT_TRUE(view.GetIsCalibrated()) << "the 24-bit display tells the pick colours apart";
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_EQ(view.GetPickLevel(channel, 7), 185);

    // Where card 1 shows, the pick finds it, and the table point under the mouse lies on it.
    DrawFrameOfTable();
    const Blob card = Red();
    ASSERT_GT(card.count, 50);
    view.OnMouseMotion(card.x, card.y);
    EXPECT_EQ(view.GetHoverId(), 1);
    EXPECT_TRUE(view.GetIsMouseOnTable());
    EXPECT_NEAR(view.GetMouseTableX(), 0.2f, view.GetCardWidthUnits() * view.GetAspect() / 2.0f);
    EXPECT_NEAR(view.GetMouseTableY(), 0.1f, view.GetCardHeightUnits() / 2.0f);
    // Steeply tilted, the view's top lies beyond the table's far edge: there is no table point
    // and the last one stays.
    gState->GetTableSettings().angle = 80.0f;
    view.OnMouseMotion(kWidth / 2, kHeight - 2);
    EXPECT_FALSE(view.GetIsMouseOnTable());
    EXPECT_NEAR(view.GetMouseTableY(), 0.1f, view.GetCardHeightUnits() / 2.0f);
    gState->GetTableSettings().angle = 40.0f;
    view.OnMouseMotion(card.x, card.y);

    // A card laid over it is the one found.
    Lay({TableCard(3, 0.2f, 0.1f)});
    view.OnMouseMotion(card.x, card.y);
    EXPECT_EQ(view.GetHoverId(), 3);

    // Cards past the first thousand have no pick code: they are skipped, never misread.
    while (Cards().GetNumEntries() < 1000)
        Cards().Add(TableCard(100 + Cards().GetNumEntries(), 0.9f, -0.9f));
    Cards().Add(TableCard(5000, 0.2f, 0.1f));
    view.OnMouseMotion(card.x, card.y);
    EXPECT_EQ(view.GetHoverId(), 3);
}

TEST_F(TableDrawingTest, AMisreadPickPatchLeavesTheTableUncalibratedUntilAGoodRead)
{
    // A first patch read back as black, as when its drawing is lost: no pick could be decoded.
    const float first = 23.0f / 255.0f;
    TableViewTestAccess::SetFirstPickColour(view, 0.0f);
    gState->GetTableSettings().angle = 40.0f;
    view.OnMouseMotion(5, 5);
    EXPECT_FALSE(view.GetIsCalibrated());
    EXPECT_EQ(view.GetAngle(), 40.0f) << "the table stays tilted";
    EXPECT_EQ(view.GetPickLevel(0, 0), 23) << "the misread levels are not kept";

    TableViewTestAccess::SetFirstPickColour(view, first);
    view.OnMouseMotion(6, 5);
    EXPECT_TRUE(view.GetIsCalibrated());
}

TEST_F(TableDrawingTest, ADisplayThatCannotTellTheProbeRedsApartFlattensTheTable)
{
    TableViewTestAccess::SetProbeColours(view, 15.0f / 255.0f);
    gState->GetTableSettings().angle = 40.0f;
    view.OnMouseMotion(100, 100);
    EXPECT_FALSE(view.GetIsCalibrated());
    EXPECT_EQ(view.GetAngle(), 0.0f);
    EXPECT_EQ(view.GetHoverId(), -1);
}

TEST_F(TableDrawingTest, CarriedCardsShowWhereTheyWouldLand)
{
    ItemClass carried = TableCard(9, 0.0f, 0.0f);
    carried.SetGrabOffset(0, 0.0f);
    carried.SetGrabOffset(2, 0.0f);
    gState->GetSelectedItems().Add(carried);
    gState->GetDisplaySettings().isUsingCursorImage = false;
    view.OnMouseMotion(PixelX(0.3f), PixelY(0.3f));
    DrawFrameOfTable();
    auto blue = [](const Rgb8& p) { return p.blue > 200 && p.red < 40 && p.green < 40; };
    // The blue outline around the snapped landing place, away from the blue mark of the origin.
    const int x = PixelX(view.SnapToGrid(0.3f));
    const int y = PixelY(view.SnapToGrid(0.3f));
    EXPECT_GT(CountBackPixels(x - 40, y - 40, 80, 80, blue), 50);
    EXPECT_EQ(CountBackPixels(x - 10, y - 10, 20, 20, blue), 0) << "an outline, not a filled card";
    EXPECT_EQ(Red().count, 0) << "the card itself is not drawn without the cursor image";
    gState->GetSelectedItems().Clear();
}

TEST_F(TableDrawingTest, OnATiltedTableCardsStandWithTheNearOnesInFrontAndArePickedWhereTheyShow)
{
    gState->GetTableSettings().angle = 60.0f;
    Lay({TableCard(1, 0.0f, 0.3f)});
    gState->SetIsDrawCardsStanding(false);
    DrawFrameOfTable();
    const Blob flat = Red();
    gState->SetIsDrawCardsStanding(true);
    DrawFrameOfTable();
    const Blob standing = Red();
    ASSERT_GT(standing.count, 50);
    EXPECT_GT(standing.y, flat.y + 10) << "a standing card rises off the table";
    view.OnMouseMotion(standing.x, standing.y);
    EXPECT_EQ(view.GetHoverId(), 1);
    // A flat table lays them flat whatever the setting.
    gState->GetTableSettings().angle = 0.0f;
    DrawFrameOfTable();
    const int flatTable = Red().count;
    gState->SetIsDrawCardsStanding(false);
    DrawFrameOfTable();
    EXPECT_EQ(Red().count, flatTable);

    // A far green card listed after a near red one stays behind it; the names are written in white.
    gState->GetTableSettings().cardLabelColor = 2;
    gState->SetIsDrawCardsStanding(true);
    gState->GetTableSettings().angle = 60.0f;
    Cards().Clear();
    Lay({TableCard(2, 0.0f, 0.0f)});
    DrawFrameOfTable();
    const int alone = Red().count;
    Cards().Clear();
    Lay({TableCard(2, 0.0f, 0.0f), Coloured(3, 0.0f, 0.35f, 0.0f, 1.0f, 0.0f)});
    DrawFrameOfTable();
    auto green = [](const Rgb8& p) { return p.green > 200 && p.red < 40 && p.blue < 40; };
    EXPECT_GT(FindBlob(kWidth, kHeight, green).count, 50) << "the far card shows above the near one";
    EXPECT_EQ(Red().count, alone) << "the far card covers the near one";
}

TEST_F(TableDrawingTest, CarriedCardsFollowTheMouseWithTheDropHint)
{
    gState->GetSelectedItems().Add(TableCard(9, 0.0f, 0.0f));
    InputState& input = gState->GetInputState();
    input.mouseX = 120;
    input.mouseY = 150;
    auto drawOverlay = [] {
        BeginDrawBatch(kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        DropCardsOnZone();
        EndDrawBatch();
        glFinish();
    };
    auto green = [](const Rgb8& p) { return p.green > 200 && p.red < 40 && p.blue < 40; };
    drawOverlay();
    const Blob card = Red();
    EXPECT_GT(card.count, 100);
    EXPECT_NEAR(card.x, 120, 3) << "the card lies at the mouse";
    EXPECT_NEAR(card.y, 150, 3);
    EXPECT_EQ(CountBackPixels(118, 140, 200, 20, green), 0) << "no hint without a modifier";

    const struct
    {
        bool control, alt, sideways;
        bool hint;
    } cases[] = {
        {true, false, false, true},   // "Dropping flipped over..."
        {false, true, false, false},  // no quarter turn in the plug-in
        {false, true, true, true},    // "Dropping Sideways..."
    };
    for (const auto& c : cases) {
        gState->SetIsControlDown(c.control);
        gState->SetIsAltDown(c.alt);
        if (c.sideways) {
            Plugin().SetNumCardFunctions(1);
            Plugin().BindCardFunctionKind(0, RotateChange(1));
        }
        drawOverlay();
        EXPECT_EQ(CountBackPixels(118, 140, 200, 20, green) > 10, c.hint)
            << "control " << c.control << " alt " << c.alt << " sideways " << c.sideways;
    }

    // Two carried cards lie side by side; a table tool takes the mouse from them.
    gState->SetIsControlDown(false);
    gState->SetIsAltDown(false);
    gState->GetSelectedItems().Add(TableCard(10, 0.0f, 0.0f));
    drawOverlay();
    EXPECT_GT(Red().count, card.count * 3 / 2);
    EXPECT_GT(Red().x, card.x);
    gState->SetTableToolMode(TableViewportClass::kToolZoom);
    drawOverlay();
    EXPECT_EQ(Red().count, 0);
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    gState->GetSelectedItems().Clear();
}

}  // namespace
