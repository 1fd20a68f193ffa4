// Tests of the picture widget and the card preview on a real window: sizes from the image chain
// and its fallbacks, clicks on the picture, the grey stand-in box, and the card back, spawned
// card and nothing-at-all cases of the preview.
#include "ui/ImageRef.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/CardImage.h"
#include "ui/ImageGenericRecord.h"
#include "ui/Redraw.h"
#include "ui/Skin.h"
#include "ui/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;

int gLeftClicks = 0;
int gRightClicks = 0;
void CountLeft()
{
    ++gLeftClicks;
}
void CountRight()
{
    ++gRightClicks;
}

// Writes a width x height BMP filled with one colour.
void WriteBmp(const std::string& path, int width, int height, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, green, blue));
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

SDL_MouseButtonEvent Press(Uint8 button)
{
    return MouseEvent(SDL_MOUSEBUTTONDOWN, button);
}

// A window of 200 x 150 with a root viewport, a panel at (40, 30), and three pictures: red 20 x 10,
// green (the "unknown" avatar, first fallback) 16 x 16, blue (the "empty" avatar, second
// fallback) 12 x 12.
class ImageWidgetTest : public WidgetWorldTest<>
{
protected:
    ImageWidgetTest() : WidgetWorldTest(kWidth, kHeight) {}

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        gLeftClicks = gRightClicks = 0;
        panel = new ViewportClass();
        root->AddChild(panel);
        panel->Setup(root, 40, 30, 150, 100);
        WriteBmp("red.bmp", 20, 10, 255, 0, 0);
        WriteBmp("green.bmp", 16, 16, 0, 255, 0);
        WriteBmp("blue.bmp", 12, 12, 0, 0, 255);
    }

    void TearDown() override
    {
        EndWorld();
        CloseDrawTestWindow();
    }

    // Clears the frame and draws widget in its parent's coordinates, as the viewport does.
    void DrawInPanel(ObjectClass& widget)
    {
        SetPixelProjection(kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glViewport(panel->GetScreenX(), panel->GetScreenY(), kWidth, kHeight);
        widget.Draw();
        glFinish();
    }

    static int CountColour(int red, int green, int blue)
    {
        return CountBackPixels(0, 0, kWidth, kHeight, [&](const Rgb8& p) { return IsNear(p, red, green, blue, 8); });
    }

    // An avatar table with the two fallbacks loaded (unless told not to) and the red picture.
    void FillAvatars(ImageGenericRecordClass& table, bool fallbacks)
    {
        if (fallbacks) {
            table.SetFixedIndex(0, table.FindOrAddImage("blue.bmp"));
            table.SetFixedIndex(1, table.FindOrAddImage("green.bmp"));
        }
        redSlot = table.FindOrAddImage("red.bmp");
        ASSERT_GE(redSlot, 0);
    }

    ViewportClass* panel = nullptr;
    int redSlot = -1;
};

TEST_F(ImageWidgetTest, PictureSizeFollowsTheSlotThenEachFallback)
{
    ImageGenericRecordClass avatars;
    FillAvatars(avatars, true);
    ImageRefClass picture;
    picture.Setup(panel, 10, 20);
    EXPECT_EQ(picture.GetImageHeight(), 0) << "no table";
    picture.SetImageTable(&avatars);

    picture.SetImageSlot(redSlot);
    EXPECT_EQ(picture.GetImageWidth(), 20);
    EXPECT_EQ(picture.GetImageHeight(), 10);
    picture.SetImageSlot(-1);
    EXPECT_EQ(picture.GetImageWidth(), 16) << "the unknown avatar";
    avatars.SetFixedIndex(1, -1);
    EXPECT_EQ(picture.GetImageWidth(), 12) << "the empty avatar";
    picture.SetHasOwnSize(true);
    picture.SetWidth(50);
    picture.SetHeight(40);
    EXPECT_EQ(picture.GetImageWidth(), 50);
    EXPECT_EQ(picture.GetImageHeight(), 40);
}

TEST_F(ImageWidgetTest, DrawsThePictureAtItsScreenPositionOrAGreyBoxOrNothing)
{
    ImageGenericRecordClass avatars;
    FillAvatars(avatars, false);
    ImageRefClass picture;
    picture.Setup(panel, 10, 20);
    picture.SetImageTable(&avatars);
    picture.SetWidth(1);

    picture.SetImageSlot(redSlot);
    DrawInPanel(picture);
    EXPECT_GT(CountColour(255, 0, 0), 20 * 10 * 8 / 10);
    EXPECT_TRUE(IsNear(ReadBackPixel(40 + 10 + 10, 30 + 20 + 5), 255, 0, 0, 8)) << "at parent + own position";

    picture.SetImageSlot(-1);
    DrawInPanel(picture);
    EXPECT_EQ(CountColour(128, 128, 128), 0) << "no image and no own size: nothing at all";
    EXPECT_EQ(CountColour(255, 0, 0), 0);

    picture.SetHasOwnSize(true);
    picture.SetWidth(30);
    picture.SetHeight(20);
    DrawInPanel(picture);
    EXPECT_GT(CountColour(128, 128, 128), 20 * 10) << "own size without an image: the grey box";

    picture.SetImageSlot(redSlot);
    gState->SetIsImagesThisFrame(false);
    DrawInPanel(picture);
    EXPECT_EQ(CountColour(255, 0, 0), 0);
    EXPECT_GT(CountColour(128, 128, 128), 20 * 10) << "images left out of this frame";
}

TEST_F(ImageWidgetTest, ClicksOnThePictureCallItsFunctions)
{
    ImageGenericRecordClass avatars;
    FillAvatars(avatars, true);
    ImageRefClass picture;
    picture.Setup(panel, 10, 20);
    picture.SetWidth(50);
    picture.SetLeftClickFunction(CountLeft);
    picture.SetRightClickFunction(CountRight);

    picture.OnMouseButton(Press(SDL_BUTTON_LEFT), 55, 55);
    EXPECT_EQ(gLeftClicks, 0) << "without a table clicks are ignored";

    picture.SetImageTable(&avatars);
    picture.SetImageSlot(redSlot);
    picture.OnMouseButton(Press(SDL_BUTTON_LEFT), 50 + 20, 50 + 10);
    EXPECT_EQ(gLeftClicks, 1) << "the picture's corner";
    picture.OnMouseButton(Press(SDL_BUTTON_LEFT), 50 + 21, 50 + 5);
    EXPECT_EQ(gLeftClicks, 1) << "beyond the picture's width";
    picture.OnMouseButton(Press(SDL_BUTTON_RIGHT), 50 + 45, 50 + 5);
    EXPECT_EQ(gRightClicks, 1) << "a right click counts over the widget's width";

    picture.SetImageSlot(-1);
    picture.OnMouseButton(Press(SDL_BUTTON_LEFT), 50 + 45, 50 + 5);
    EXPECT_EQ(gLeftClicks, 2) << "with the empty avatar the widget's width counts";

    picture.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 50 + 5, 50 + 5);
    EXPECT_EQ(gLeftClicks, 2);
}

TEST_F(ImageWidgetTest, HoverSetsTheFlagAndTheTooltip)
{
    ImageGenericRecordClass avatars;
    FillAvatars(avatars, true);
    ImageRefClass picture;
    picture.Setup(panel, 10, 20);
    picture.SetImageTable(&avatars);
    picture.SetImageSlot(redSlot);
    picture.SetName("Right-click a player's avatar to change their player stats");
    gState->GetInputState().mouseX = 55;
    gState->GetInputState().mouseY = 55;
    picture.OnMouseMotion(55, 55);
    EXPECT_TRUE(picture.GetIsMouseOver());
    EXPECT_STREQ(gState->GetToolTipText(), "Right-click a player's avatar to change their player stats");
    gState->SetIsMouseDown(true);
    picture.OnMouseMotion(150, 140);
    EXPECT_TRUE(picture.GetIsMouseOver()) << "no hover while a list is open";
}

// The card preview in a panel of 60 x 80 at (30, 10) of a 200 x 150 window.
class CardPreviewTest : public ImageWidgetTest
{
protected:
    void SetUp() override
    {
        ImageWidgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        plugin = gState->GetPlugin();
        cards = &plugin->GetCardImages();
        preview.Setup(panel, 5, 0, cards);
        panel->Setup(root, 30, 10, 60, 80);
        gState->SetCurrentScreen(kGameTableView);
    }

    // Draws the preview as its viewport would: in the panel's coordinates.
    void DrawPreview() { DrawInPanel(preview); }

    PluginClass* plugin = nullptr;
    ImageRecordClass* cards = nullptr;
    CardImageClass preview;
};

TEST_F(CardPreviewTest, NoCardUnderTheMouseShowsTheCardBackBelowTheTopLine)
{
    const int back = cards->FindOrAddImage("green.bmp");
    ASSERT_GE(back, 0);
    plugin->SetCardBackImageSlot(back);
    gState->GetZonePaneState().previewCardIndex = -1;
    DrawPreview();
    EXPECT_GT(CountColour(0, 255, 0), 16 * 16 * 8 / 10);
    // At parent x + own x (35), its top edge 14 below the window's top (136).
    EXPECT_TRUE(IsNear(ReadBackPixel(35 + 8, 136 - 8), 0, 255, 0, 8));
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
    gState->GetZonePaneState().previewCardIndex = -3;
    DrawPreview();
    EXPECT_GT(CountColour(255, 0, 0), 20 * 10 * 8 / 10);
    EXPECT_EQ(CountColour(0, 255, 0), 0);
    EXPECT_TRUE(IsNear(ReadBackPixel(2, 136 - 5), 255, 0, 0, 8)) << "at the window's left edge";

    gState->SetIsImagesThisFrame(false);
    DrawPreview();
    EXPECT_EQ(CountColour(255, 0, 0), 0) << "without images this frame the spawned card draws nothing";
}

TEST_F(CardPreviewTest, InvalidCardShowsTheBackAndNoBackDrawsNothing)
{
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
    plugin->SetMultipleCardBacks(true);
    ASSERT_TRUE(plugin->ReadCardDataRow(0, "Elf\tBase\tfront,back"));
    plugin->SortCards();
    ASSERT_EQ(plugin->GetNumCardImages(0), 2);
    plugin->SetCardImageSlot(0, 0, cards->FindOrAddImage("red.bmp"));
    plugin->SetCardImageSlot(1, 0, cards->FindOrAddImage("blue.bmp"));
    ZonePaneState& zones = gState->GetZonePaneState();
    zones.previewCardIndex = 0;

    zones.previewImageNumber = 1;
    DrawPreview();
    EXPECT_GT(CountColour(0, 0, 255), 12 * 12 * 8 / 10) << "the back side";
    EXPECT_EQ(CountColour(0, 255, 0), 0) << "no hint on the game table";

    gState->SetCurrentScreen(kDeckEditorView);
    zones.previewImageNumber = 0;
    DrawPreview();
    EXPECT_GT(CountColour(255, 0, 0), 20 * 10 * 8 / 10);
    EXPECT_GT(CountColour(0, 255, 0), 5) << "\"Shift to see back\" in the deck editor";

    zones.isZoomedCardView = true;
    DrawPreview();
    EXPECT_EQ(CountColour(255, 0, 0), 0) << "the zoomed view shows the card instead";
}

}  // namespace
