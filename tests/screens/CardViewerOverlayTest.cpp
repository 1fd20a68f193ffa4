// The card viewer's overlay: the face the viewer shows of a previewed card and its picture drawn
// into the viewer.
#include "screens/Overlays.h"

#include "table/TableTestSupport.h"

#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "ui/images/ImageRecord.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include <string>
#include <vector>

namespace {

class CardViewerOverlayTest : public TableTest
{
protected:
    CardViewerOverlayTest()
    {
        // Cards of the plug-in list their faces' images in one field.
        Plugin().SetMultipleCardBacks(true);
        // The image field names two pictures, which gives this card the second face that the cases
        // below ask for.
        Plugin().ReadCardDataRow(0, "Fir\tA\tfront,back");
        Plugin().SortCards();
        // Looked up by name after sorting, since sorting may move a card to another index.
        fir = Plugin().FindCardByName("Fir");
        ash = Plugin().FindCardByName("Ash");
    }

    int fir = -1;
    int ash = -1;
};

TEST_F(CardViewerOverlayTest, TheViewerShowsTheAskedFaceUnlessShiftOrTheUsersOwnCardTurnsIt)
{
    ASSERT_GE(fir, 0);
    struct Case
    {
        const char* what;
        bool twoFaced;
        int source;
        bool shift;
        int backVisibility;
        bool ownTableCard;
        int face;
    };
    // Shift turns to the second face only in the rows with back visibility 2; with 0 it changes
    // nothing. The user's own card on the table pulls face 1 back to 0, and a card of one face
    // gives 0 whatever is asked.
    const Case cases[] = {
        {"the face asked for", true, 0, false, 0, false, 0},
        {"the second face asked for", true, 1, false, 0, false, 1},
        {"the second face of the user's own card under the mouse", true, 1, false, 0, true, 0},
        {"Shift with backs hidden in zones", true, 0, true, 2, false, 1},
        {"Shift while backs show in zones", true, 0, true, 0, false, 0},
        {"Shift on a second face asked for", true, 1, true, 2, false, 1},
        {"a second face the card lacks", false, 1, false, 0, false, 0},
        {"Shift on a card of one face", false, 0, true, 2, false, 0},
    };
    for (const Case& c : cases) {
        Plugin().SetBackVisibility(c.backVisibility);
        // Fir is the card with two faces and Ash the one with a single face; the function gets the
        // state of Shift as an argument, so no key has to be simulated.
        EXPECT_EQ(CardPreviewFace(c.twoFaced ? fir : ash, c.source, c.shift, c.ownTableCard), c.face) << c.what;
    }
}

// A card viewer 120 x 200 whose lower left corner is (20, 60), in the skin's built-in colours.
class CardViewerDrawTest : public TableDrawTest
{
protected:
    static constexpr int kViewerLeft = 20, kViewerBottom = 60, kViewerWidth = 120, kViewerHeight = 200;
    // y counts upwards from the window's bottom, so the top edge is 60 + 200 = 260. Pictures hang
    // down from it.
    static constexpr int kViewerTop = kViewerBottom + kViewerHeight;

    void SetUp() override
    {
        TableDrawTest::SetUp();
        // A skip in the base's SetUp returns only from that function; without this check the
        // pictures would be made with no window to draw in.
        if (IsSkipped())
            return;
        gSkin = new SkinClass();
        gSkin->SetDefaultColors();
        viewer.Setup(nullptr, kViewerLeft, kViewerBottom, kViewerWidth, kViewerHeight);
        // The overlay finds the viewer through this global pointer. It leads to a member of the
        // fixture, so TearDown has to clear it.
        GetWidgets().panels.cardPreviewPane = &viewer;
        Plugin().SetMultipleCardBacks(true);
        Plugin().ReadCardDataRow(0, "Fir\tA\tfront,back");
        // Gorse gets a picture wider than it is high, for the check of turned pictures.
        Plugin().ReadCardDataRow(0, "Gorse\tA\twide");
        Plugin().SortCards();
        fir = Plugin().FindCardByName("Fir");
        gorse = Plugin().FindCardByName("Gorse");
        ImageRecordClass& images = Plugin().GetCardImages();
        const int back = AddPicture("back", 50, 70, 90, 90, 90);
        Plugin().SetCardBackImageSlot(back);
        Plugin().SetCardImageSlot(0, fir, AddPicture("front", 50, 70, 0, 180, 0));
        Plugin().SetCardImageSlot(1, fir, AddPicture("reverse", 50, 70, 0, 0, 200));
        Plugin().SetCardImageSlot(0, gorse, AddPicture("wide", 80, 50, 200, 0, 0));
        // Makes sure that a picture really loaded; otherwise the checks that expect no pixels
        // would pass for the wrong reason.
        ASSERT_TRUE(images.IsImageLoaded(back));
    }
    void TearDown() override
    {
        GetWidgets().panels.cardPreviewPane = nullptr;
        // TearDown also runs after a skipped SetUp, when no skin may have been made; deleting a
        // null pointer is allowed.
        delete gSkin;
        gSkin = nullptr;
        TableDrawTest::TearDown();
    }

    // Writes a picture of one plain colour and returns its slot in the card image table. The file
    // must exist before the table is asked for it.
    int AddPicture(const std::string& name, int width, int height, Uint8 red, Uint8 green, Uint8 blue)
    {
        const std::string path = name + ".bmp";
        WriteBmp(path, width, height, red, green, blue);
        return Plugin().GetCardImages().FindOrAddImage(path.c_str());
    }
    // A frame with only the overlay drawn.
    template <typename Overlay>
    void DrawFrameOf(Overlay overlay)
    {
        DrawFrameOnBlack(kWidth, kHeight, overlay);
    }
    // Sets the card, the face and the switches that the overlay needs to draw. The drag flag is
    // not among them, so a test that sets it must reset it.
    void Preview(int card, int source)
    {
        ZonePaneState& zones = gState->GetZonePaneState();
        zones.previewCardIndex = card;
        zones.previewCardSource = source;
        zones.isCardViewerShown = true;
        gState->SetIsImagesThisFrame(true);
    }

    ViewportClass viewer;
    int fir = -1;
    int gorse = -1;
};

TEST_F(CardViewerDrawTest, ThePreviewedFaceFillsTheViewersTopLeftWhileTheViewerShowsAndNoDragIsUnderWay)
{
    const auto front = [](const Rgb8& p) { return IsNear(p, 0, 180, 0, 8); };
    const auto reverse = [](const Rgb8& p) { return IsNear(p, 0, 0, 200, 8); };
    // The picture's own size, its top at the viewer's top.
    const auto picturePixels = [&](const auto& match) {
        // The area runs from y = 260 - 70 = 190 up to the viewer's top, exactly the size of the 50
        // x 70 picture.
        return CountBackPixels(kViewerLeft, kViewerTop - 70, 50, 70, match);
    };
    Preview(fir, 1);
    DrawFrameOf(ShowTableCardHover);
    EXPECT_EQ(picturePixels(reverse), 50 * 70) << "the second face asked for";
    // The viewer is 120 wide and the picture 50, so a picture stretched to the viewer would show
    // in these 60 columns.
    EXPECT_EQ(CountBackPixels(kViewerLeft + 50, kViewerTop - 70, 60, 70, reverse), 0) << "nothing beside it";

    Preview(fir, 0);
    DrawFrameOf(ShowTableCardHover);
    EXPECT_EQ(picturePixels(front), 50 * 70);

    // Each entry takes away one condition after Preview has set them all, so the empty viewer can
    // be put down to that condition.
    const struct
    {
        const char* what;
        void (*unset)();
    } hidden[] = {
        {"the viewer does not show", [] { gState->GetZonePaneState().isCardViewerShown = false; }},
        {"a drag is under way", [] { gState->GetInputState().isDragInProgress = true; }},
        {"images are off in this frame", [] { gState->SetIsImagesThisFrame(false); }},
        {"no card is previewed", [] { gState->GetZonePaneState().previewCardIndex = -1; }},
    };
    for (const auto& h : hidden) {
        Preview(fir, 0);
        h.unset();
        DrawFrameOf(ShowTableCardHover);
        EXPECT_EQ(picturePixels(front), 0) << h.what;
        // Preview does not touch the drag flag; left on, it would hide the card in the cases that
        // follow.
        gState->GetInputState().isDragInProgress = false;
    }

    // A landscape picture of upright cards stands turned: 50 across and 80 down from the top.
    Preview(gorse, 0);
    DrawFrameOf(ShowTableCardHover);
    const auto wide = [](const Rgb8& p) { return IsNear(p, 200, 0, 0, 8); };
    // A turned 80 x 50 picture covers 50 x 80 = 4000 pixels; 3600 are enough, which leaves room
    // for its edges.
    EXPECT_GT(CountBackPixels(kViewerLeft, kViewerTop - 80, 50, 80, wide), 50 * 80 * 9 / 10);
    // A picture lying across would reach x = 80 and fill this strip, which starts 2 pixels beyond
    // the turned picture's edge.
    EXPECT_EQ(CountBackPixels(kViewerLeft + 52, kViewerTop - 50, 30, 50, wide), 0) << "not lying across";
}

}  // namespace
