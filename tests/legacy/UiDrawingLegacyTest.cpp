// The legacy program's drawing: its GLUT sphere, images loaded without their bytes per pixel or
// transparency, and frames that take no screenshot.
#include "core/State.h"
#include "screens/Screens.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Frame.h"
#include "ui/images/Image.h"
#include "ui/draw/Redraw.h"
#include "ui/UiHooks.h"

#include "ui/DrawTestWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using LegacyDrawing = DrawWindowTest<200, 150>;

TEST_F(LegacyDrawing, SolidSphereFillsItsDisc)
{
    Clear(0, 0, 0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 150, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor3f(1, 0, 0);
    // The 40 passed here is the width of the disc and not its radius, so the red reaches 20 pixels
    // from the centre at 100, 75.
    DrawSolidSphere(100, 75, 0, 40, 16, 8);
    glFinish();
    EXPECT_TRUE(IsRed(ReadBackPixel(100, 75))) << ReadBackPixel(100, 75);
    // 92 is 17 pixels from the centre and inside the radius of 20; the two points after it are 25
    // away, and would be red if 40 were taken as a radius.
    EXPECT_TRUE(IsRed(ReadBackPixel(100, 92)));
    EXPECT_FALSE(IsRed(ReadBackPixel(100, 100))) << "the disc is 40 across";
    EXPECT_FALSE(IsRed(ReadBackPixel(125, 75)));
    // The projection matrix was replaced above, so the pixel projection is set again before the
    // test ends.
    SetPixelProjection(200, 150);
}

TEST_F(LegacyDrawing, ImagesRecordNoBytesPerPixelOrTransparency)
{
    folder.CopyFixture("plugins/Quillmoor/images/arrow.png", "arrow.png");
    ImageClass png;
    // Load returns false on success, as the width above 0 confirms.
    ASSERT_FALSE(png.Load("arrow.png"));
    EXPECT_GT(png.GetWidth(), 0);
    EXPECT_FALSE(png.GetIsTransparent());
    EXPECT_EQ(png.GetBytesPerPixel(), 0);
}

int gScreenshots = 0;

TEST_F(LegacyDrawing, FrameTakesNoScreenshot)
{
    BuildAllWindows();
    ResizeWindow(200, 150);
    const auto saved = gUiHooks.SaveScreenshot;
    gScreenshots = 0;
    gUiHooks.SaveScreenshot = [](const void*, bool, std::string&) { ++gScreenshots; };
    gState->SetIsScreenshotRequested(true);
    DrawFrame();
    // The hook is global, so it is put back before the check.
    gUiHooks.SaveScreenshot = saved;
    EXPECT_EQ(gScreenshots, 0);
    ClearNeedsRedraw();
}

}  // namespace
