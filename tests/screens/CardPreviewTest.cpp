// Tests of the card preview of a plug-in's cards on a real window: the card back, the spawned
// card, nothing at all, and a card's chosen image with the deck editor's hint.
#include "screens/tableview/CardViewer.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/images/ImageRecord.h"

#include "ui/ImageWidgetTest.h"

#include <gtest/gtest.h>

namespace {

// The card preview in a panel of 60 x 80 at (30, 10) of a 200 x 150 window.
class CardPreviewTest : public ImageWidgetTest
{
protected:
    void SetUp() override
    {
        ImageWidgetTest::SetUp();
        // A skip or a fatal failure in the base's SetUp leaves only that function, so this one
        // must stop by itself before it uses the panel or the plug-in.
        if (IsSkipped() || HasFatalFailure())
            return;
        plugin = gState->GetPlugin();
        cards = &plugin->GetCardImages();
        // The preview sits 5 pixels into the panel, which itself starts at 30; the pixel checks at
        // x = 35 come from this sum.
        preview.Setup(panel, 5, 0, cards);
        panel->Setup(root, 30, 10, 60, 80);
        gState->SetCurrentScreen(kGameTableView);
    }

    // Draws the preview as its viewport would: in the panel's coordinates.
    void DrawPreview() { DrawInPanel(preview); }

    PluginClass* plugin = nullptr;
    ImageRecordClass* cards = nullptr;
    CardPreviewClass preview;
};

TEST_F(CardPreviewTest, NoCardUnderTheMouseShowsTheCardBackBelowTheTopLine)
{
    const int back = cards->FindOrAddImage("green.bmp");
    ASSERT_GE(back, 0);
    plugin->SetCardBackImageSlot(back);
    gState->GetZonePaneState().previewCardIndex = -1;
    DrawPreview();
    // The limit is four fifths of a 16 x 16 picture, 204 of 256 pixels, so a few blended pixels do
    // not fail the test.
    EXPECT_GT(CountColour(0, 255, 0), 16 * 16 * 8 / 10);
    // At parent x + own x (35), its top edge 14 below the window's top (136).
    EXPECT_TRUE(IsNear(ReadBackPixel(35 + 8, 136 - 8), 0, 255, 0, 8));
    // Pixels are read with y counted from the window's bottom, so 136 + 2 lies above the picture's
    // top edge.
    EXPECT_FALSE(IsNear(ReadBackPixel(35 + 8, 136 + 2), 0, 255, 0, 8));

    gState->GetDisplaySettings().isCardViewStretch = true;
    DrawPreview();
    EXPECT_GT(CountColour(0, 255, 0), 60 * 80 * 8 / 10) << "stretched to the parent's size";

    gState->SetCurrentScreen(kLobbyView);
    DrawPreview();
    EXPECT_EQ(CountColour(0, 255, 0), 0) << "only on the game table and in the deck editor";
}

TEST_F(CardPreviewTest, SpawnedCardShowsItsOwnPictureAtTheLeftEdge)
{
    plugin->SetCardBackImageSlot(cards->FindOrAddImage("green.bmp"));
    plugin->SetCounterImageSlot(0, cards->FindOrAddImage("red.bmp"));
    // The index -3 leads to counter image slot 0, the red picture. The green back is set as well,
    // so a fall back to it would be seen.
    gState->GetZonePaneState().previewCardIndex = -3;
    DrawPreview();
    EXPECT_GT(CountColour(255, 0, 0), 20 * 10 * 8 / 10);
    EXPECT_EQ(CountColour(0, 255, 0), 0);
    // x = 2 lies left of the panel, which starts at 30, so the picture does not follow the panel's
    // position.
    EXPECT_TRUE(IsNear(ReadBackPixel(2, 136 - 5), 255, 0, 0, 8)) << "at the window's left edge";

    gState->SetIsImagesThisFrame(false);
    DrawPreview();
    EXPECT_EQ(CountColour(255, 0, 0), 0) << "without images this frame the spawned card draws nothing";
}

TEST_F(CardPreviewTest, InvalidCardShowsTheBackAndNoBackDrawsNothing)
{
    // An index far beyond the card table is treated like no card. It is drawn first without a back
    // image and then with one, so the back alone makes the difference.
    gState->GetZonePaneState().previewCardIndex = 12345;
    DrawPreview();
    EXPECT_EQ(CountColour(0, 255, 0), 0) << "no card back image";
    plugin->SetCardBackImageSlot(cards->FindOrAddImage("green.bmp"));
    DrawPreview();
    EXPECT_GT(CountColour(0, 255, 0), 16 * 16 * 8 / 10);
}

TEST_F(CardPreviewTest, ACardShowsTheChosenImageAndTheDeckEditorOffersItsBack)
{
    plugin->SetNumColumns(3);
    plugin->SetColumnName(0, "Name");
    plugin->SetColumnName(1, "Set");
    plugin->SetColumnName(2, "ImageFile");
    // With this setting the comma in the image field separates two faces, which the image count
    // below confirms.
    plugin->SetMultipleCardBacks(true);
    ASSERT_TRUE(plugin->ReadCardDataRow(0, "Elf\tBase\tfront,back"));
    plugin->SortCards();
    ASSERT_EQ(plugin->GetNumCardImages(0), 2);
    // The first argument is the face and the second the card: red is the front of card 0, blue its
    // reverse.
    plugin->SetCardImageSlot(0, 0, cards->FindOrAddImage("red.bmp"));
    plugin->SetCardImageSlot(1, 0, cards->FindOrAddImage("blue.bmp"));
    ZonePaneState& zones = gState->GetZonePaneState();
    zones.previewCardIndex = 0;

    zones.previewImageNumber = 1;
    DrawPreview();
    EXPECT_GT(CountColour(0, 0, 255), 12 * 12 * 8 / 10) << "the back side";
    // No card back is set in this test, so green pixels can come only from the hint's text.
    EXPECT_EQ(CountColour(0, 255, 0), 0) << "no hint on the game table";

    gState->SetCurrentScreen(kDeckEditorView);
    zones.previewImageNumber = 0;
    DrawPreview();
    EXPECT_GT(CountColour(255, 0, 0), 20 * 10 * 8 / 10);
    EXPECT_GT(CountColour(0, 255, 0), 5) << "\"Shift to see back\" in the deck editor";

    // Screen and face stay as they were, so the missing red is due to the zoom setting alone.
    zones.isZoomedCardView = true;
    DrawPreview();
    EXPECT_EQ(CountColour(255, 0, 0), 0) << "the zoomed view shows the card instead";
}

}  // namespace
