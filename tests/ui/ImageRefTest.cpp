// Tests of the picture widget on a real window: sizes from the image chain and its fallbacks,
// clicks and double clicks on the picture and the grey stand-in box.
#include "ui/images/ImageRef.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "ImageWidgetTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The click callbacks take no arguments, so they report through these globals; a test has to zero
// them before it counts.
int gLeftClicks = 0;
int gRightClicks = 0;
int gDoubleClicks = 0;
void CountImageDoubleClick()
{
    ++gDoubleClicks;
}
void CountImageLeftClick()
{
    ++gLeftClicks;
}
void CountImageRightClick()
{
    ++gRightClicks;
}

SDL_MouseButtonEvent MouseDown(Uint8 button)
{
    return MouseEvent(SDL_MOUSEBUTTONDOWN, button);
}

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
    // Slot -1 names no picture, so the size comes from fixed index 1 (green, 16 wide) and, once
    // that is -1, from fixed index 0 (blue, 12 wide).
    picture.SetImageSlot(-1);
    EXPECT_EQ(picture.GetImageWidth(), 16) << "the unknown avatar";
    avatars.SetFixedIndex(1, -1);
    EXPECT_EQ(picture.GetImageWidth(), 12) << "the empty avatar";
    // The blue fallback is still available here, so 50 x 40 shows that the widget's own size
    // outranks the fallback images.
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
    // The own-size flag is off, so this width of 1 must not shrink the picture; it still draws 20
    // pixels wide.
    picture.SetWidth(1);

    picture.SetImageSlot(redSlot);
    DrawInPanel(picture);
    // The picture covers 20 x 10 = 200 pixels; more than 160 must come back red, which leaves room
    // for blended edges.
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

    // The slot is valid again, so the missing red below is due to the state's per-frame image
    // switch alone.
    picture.SetImageSlot(redSlot);
    gState->SetIsImagesThisFrame(false);
    DrawInPanel(picture);
    EXPECT_EQ(CountColour(255, 0, 0), 0);
    EXPECT_GT(CountColour(128, 128, 128), 20 * 10) << "images left out of this frame";
}

TEST_F(ImageWidgetTest, ClicksOnThePictureCallItsFunctions)
{
    FakeLoopClock clock{1000, 1700000000};
    SetLoopClock(&clock);
    gLeftClicks = gRightClicks = gDoubleClicks = 0;
    ImageGenericRecordClass avatars;
    FillAvatars(avatars, true);
    ImageRefClass picture;
    picture.Setup(panel, 10, 20);
    picture.SetWidth(50);
    picture.SetLeftClickFunction(CountImageLeftClick);
    picture.SetRightClickFunction(CountImageRightClick);

    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 55, 55);
    EXPECT_EQ(gLeftClicks, 0) << "without a table clicks are ignored";

    picture.SetImageTable(&avatars);
    picture.SetImageSlot(redSlot);
    // The picture's screen origin is (40 + 10, 30 + 20) = (50, 50). Its far corner (70, 60) still
    // counts as a hit, while one pixel further right does not.
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 50 + 20, 50 + 10);
    EXPECT_EQ(gLeftClicks, 1) << "the picture's corner";
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 50 + 21, 50 + 5);
    EXPECT_EQ(gLeftClicks, 1) << "beyond the picture's width";
    picture.OnMouseButton(MouseDown(SDL_BUTTON_RIGHT), 50 + 45, 50 + 5);
    EXPECT_EQ(gRightClicks, 1) << "a right click counts over the widget's width";

    picture.SetImageSlot(-1);
    // The press is 45 pixels in, beyond both fallback images (16 and 12 wide) but inside the
    // widget's width of 50.
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 50 + 45, 50 + 5);
    EXPECT_EQ(gLeftClicks, 2) << "with the empty avatar the widget's width counts";

    picture.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), 50 + 5, 50 + 5);
    EXPECT_EQ(gLeftClicks, 2);

    // A second left press on the same pixel soon after is a double click, on the picture only.
    picture.SetDoubleClickFunction(CountImageDoubleClick);
    picture.SetImageSlot(redSlot);
    // A full second separates this press from the earlier ones, so it cannot complete a double
    // click with them.
    clock.Advance(1000);
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 55, 55);
    EXPECT_EQ(gDoubleClicks, 0) << "one press";
    clock.Advance(150);
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 55, 55);
    EXPECT_EQ(gDoubleClicks, 1);
    EXPECT_EQ(gLeftClicks, 4) << "each press is a click as well";
    clock.Advance(1000);
    // 25 pixels in lies beyond the 20-pixel picture but within the widget's width; the pair is as
    // quick as the one before, so position alone rules it out.
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 50 + 25, 55);
    clock.Advance(150);
    picture.OnMouseButton(MouseDown(SDL_BUTTON_LEFT), 50 + 25, 55);
    EXPECT_EQ(gDoubleClicks, 1) << "beside the picture";
    // The clock is a local object, so the global pointer to it has to be cleared before the test
    // returns.
    SetLoopClock(nullptr);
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
    // The pointer position is put in the input state as well as passed to the motion handler, so
    // both agree on (55, 55).
    gState->GetInputState().mouseX = 55;
    gState->GetInputState().mouseY = 55;
    picture.OnMouseMotion(55, 55);
    EXPECT_TRUE(picture.GetIsMouseOver());
    EXPECT_STREQ(gState->GetToolTipText(), "Right-click a player's avatar to change their player stats");
    gState->SetIsMouseDown(true);
    // This point is far off the 20 x 10 picture, yet the flag keeps its value, because motion
    // leaves it alone while the state reports the mouse button down.
    picture.OnMouseMotion(150, 140);
    EXPECT_TRUE(picture.GetIsMouseOver()) << "no hover while a list is open";
}

}  // namespace
