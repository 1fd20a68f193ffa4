// Tests of the colour wheel: its gradients, the fields it rewrites, picking with the mouse and its
// gates, and that what it draws is what a pick gives.
#include "ui/widgets/ColorWheel.h"

#include "core/State.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Counts calls of the pick function. CountPick has no argument to carry a counter, so it is a
// global, and the input fixture's constructor sets it back to 0 for each test.
int gPicks = 0;
void CountPick()
{
    ++gPicks;
}

constexpr int kSize = 300;

// A point counted from the picker's lower-left corner, with py growing upwards, the colour
// expected there, and a label for the failure message.
struct GradientCase
{
    int px, py;
    int red, green, blue;
    const char* where;
};

// Within a few steps: the hue corners lie half a pixel off the column centres.
void ExpectNear(const int rgb[3], int red, int green, int blue, const std::string& where)
{
    // Six hue steps over 300 columns give 50 columns each, so a channel changes by about 5.1 per
    // column. Half a column is then about 2.6 steps, which a tolerance of 4 covers.
    EXPECT_LE(std::abs(rgb[0] - red), 4) << where;
    EXPECT_LE(std::abs(rgb[1] - green), 4) << where;
    EXPECT_LE(std::abs(rgb[2] - blue), 4) << where;
}

TEST(ColorWheelGradientTest, BlackUpToTheHuesUpToWhiteThenAGreyStrip)
{
    // A 300 x 300 picker: bands of 140 rows, the grey strip in rows 280 to 299.
    const GradientCase cases[] = {
        {150, 0, 0, 0, 0, "bottom row"},
        {0, 139, 255, 0, 0, "red at the left"},
        {50, 139, 255, 255, 0, "yellow"},
        {100, 139, 0, 255, 0, "green"},
        {150, 139, 0, 255, 255, "cyan"},
        {200, 139, 0, 0, 255, "blue"},
        {250, 139, 255, 0, 255, "magenta"},
        {299, 139, 255, 0, 0, "red again at the right"},
        {100, 70, 0, 128, 0, "half way up the lower band"},
        {100, 210, 128, 255, 128, "half way up the upper band"},
        {150, 279, 255, 255, 255, "top of the upper band"},
        {0, 290, 0, 0, 0, "grey strip, left"},
        {150, 290, 128, 128, 128, "grey strip, middle"},
        {299, 299, 255, 255, 255, "grey strip, right"},
        {300, 299, 255, 255, 255, "the right edge counts as the last column"},
    };
    for (const GradientCase& c : cases) {
        int rgb[3];
        ColorWheelClass::GradientColorAt(c.px, c.py, kSize, kSize, rgb);
        ExpectNear(rgb, c.red, c.green, c.blue, c.where);
    }
}

TEST(ColorWheelFieldsTest, IntegersGiveFloatsCutToThreeDecimalsAndEveryLinkedField)
{
    ColorWheelClass wheel;
    TextInputClass floats[3], integers[3], hex;
    for (int c = 0; c < 3; ++c) {
        wheel.SetFloatField(&floats[c], c);
        wheel.SetIntegerField(&integers[c], c);
    }
    wheel.SetFloatField(&hex, 3);  // no such channel: nothing is linked
    wheel.SetHexField(&hex);

    wheel.SetIntegers(128, 5, 255);
    EXPECT_FLOAT_EQ(wheel.colorFloats[0], 0.501f);
    EXPECT_FLOAT_EQ(wheel.colorFloats[1], 0.019f);
    EXPECT_FLOAT_EQ(wheel.colorFloats[2], 1.0f);
    EXPECT_STREQ(floats[0].GetText(), "0.501");
    EXPECT_STREQ(floats[1].GetText(), "0.019");
    EXPECT_STREQ(floats[2].GetText(), "1.000");
    EXPECT_STREQ(integers[0].GetText(), "128");
    EXPECT_STREQ(integers[1].GetText(), "5");
    EXPECT_STREQ(integers[2].GetText(), "255");
    EXPECT_STREQ(hex.GetText(), "8005FF");
}

// A picker of 300 x 300 at (20, 30) in a panel at (50, 40) of the 800 x 600 main window: its
// lower-left corner lies at window point (70, 70).
class ColorWheelInputTest : public WidgetWorldTest<>
{
protected:
    ColorWheelInputTest()
    {
        gPicks = 0;
        panel = new ViewportClass();
        panel->Setup(root, 50, 40, 500, 400);
        root->AddChild(panel);
        wheel = new ColorWheelClass();
        panel->AddChild(wheel);
        wheel->Setup(panel, 20, 30, kSize, kSize);
        wheel->SetPickFunction(CountPick);
    }

    // Sends a left press at a picker point, moved to window coordinates. The press count goes back
    // to 0 first, because the wheel ignores a press that is already counted as taken.
    void Press(int px, int py)
    {
        gState->GetInputState().pressCount = 0;
        root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), kLeft + px, kBottom + py);
    }
    void Release(int px, int py)
    {
        root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT), kLeft + px, kBottom + py);
    }
    void Drag(int px, int py) { root->OnMouseDrag(kLeft + px, kBottom + py); }

    // Checks the marker and the picked colour against GradientColorAt at the same point, with no
    // tolerance. The gradient test compares that function with known colours, so this only has to
    // show that a pick uses it.
    void ExpectPickedAt(int px, int py)
    {
        EXPECT_EQ(wheel->GetMarkerX(), px);
        EXPECT_EQ(wheel->GetMarkerY(), py);
        int rgb[3];
        ColorWheelClass::GradientColorAt(px, py, kSize, kSize, rgb);
        EXPECT_EQ(wheel->colorIntegers[0], rgb[0]);
        EXPECT_EQ(wheel->colorIntegers[1], rgb[1]);
        EXPECT_EQ(wheel->colorIntegers[2], rgb[2]);
    }

    // Panel offset plus picker offset: 50 + 20 across and 40 + 30 up.
    static constexpr int kLeft = 70;
    static constexpr int kBottom = 70;
    ViewportClass* panel = nullptr;
    ColorWheelClass* wheel = nullptr;
};

TEST_F(ColorWheelInputTest, PressPicksAndDragFollowsKeptInsideUntilTheRelease)
{
    // Before any press the marker stands in the middle of the picker, 300 / 2 on both axes. The
    // gate test relies on this to see that nothing moved.
    EXPECT_EQ(wheel->GetMarkerX(), 150);
    EXPECT_EQ(wheel->GetMarkerY(), 150);

    Press(30, 100);
    ExpectPickedAt(30, 100);
    EXPECT_EQ(gPicks, 1);
    EXPECT_TRUE(wheel->GetIsDragging());

    Drag(120, 200);
    ExpectPickedAt(120, 200);
    EXPECT_EQ(gPicks, 2);

    // Out past the upper right corner: the marker stays on the picker's last column and row.
    Drag(400, 380);
    ExpectPickedAt(kSize - 1, kSize - 1);
    EXPECT_EQ(gPicks, 3);
    // The mouse has moved, but the point is held to 299, 299 again, so the marker stays and the
    // pick function is not called.
    Drag(420, 390);
    EXPECT_EQ(gPicks, 3) << "a drag step that does not move the marker picks nothing";

    Release(420, 390);
    EXPECT_FALSE(wheel->GetIsDragging());
    // This point lies inside the picker, so a drag that outlived the release would move the marker
    // there.
    Drag(10, 10);
    ExpectPickedAt(kSize - 1, kSize - 1);
    EXPECT_EQ(gPicks, 3);
}

TEST_F(ColorWheelInputTest, NoPickOffThePickerWhenHiddenDisabledBehindAnOpenListOrTakenElsewhere)
{
    // One condition that must block a pick. The function switches it on and off, and the point is
    // where the press lands. The first gate changes no state, since its point at -5 is what puts
    // it outside.
    struct Gate
    {
        const char* what;
        void (*set)(ColorWheelClass&, bool on);
        int px, py;
    };
    const Gate gates[] = {
        {"outside", [](ColorWheelClass&, bool) {}, -5, 100},
        {"hidden", [](ColorWheelClass& w, bool on) { w.SetIsVisible(!on); }, 30, 100},
        {"disabled", [](ColorWheelClass& w, bool on) { w.SetIsEnabled(!on); }, 30, 100},
        {"list open", [](ColorWheelClass&, bool on) { gState->SetIsMouseDown(on); }, 30, 100},
    };
    for (const Gate& gate : gates) {
        gate.set(*wheel, true);
        Press(gate.px, gate.py);
        // The count is not reset between gates, so a pick let through by one gate also fails the
        // ones after it.
        EXPECT_EQ(gPicks, 0) << gate.what;
        EXPECT_FALSE(wheel->GetIsDragging()) << gate.what;
        EXPECT_EQ(wheel->GetMarkerX(), 150) << gate.what;
        // Undone before the next round, so that each gate is tried alone.
        gate.set(*wheel, false);
    }

    // Another widget took the press already.
    gState->GetInputState().pressCount = 1;
    // Sent directly and not through Press, which would set the count back to 0 and so remove the
    // condition under test. The point is the one where the first press of the drag test does pick.
    root->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), kLeft + 30, kBottom + 100);
    EXPECT_EQ(gPicks, 0);
}

// The picker drawn on a real window shows under each point the colour a press there picks.
class ColorWheelDrawTest : public DrawWindowTest<460, 330>
{
};

TEST_F(ColorWheelDrawTest, DrawnPixelsAreThePickedColoursAndTheSwatchShowsTheColour)
{
    ViewportClass root;
    root.Setup(nullptr, 0, 0, 460, 330);
    ColorWheelClass wheel;
    wheel.Setup(&root, 10, 10, kSize, kSize);
    // Gives the swatch a known colour to be checked at the end. The gradient comparison does not
    // depend on it.
    wheel.SetIntegers(200, 40, 90);
    Clear(0.5f, 0.5f, 0.5f);
    wheel.Draw();
    glFinish();

    // Every fifth pixel, away from the marker in the middle.
    int compared = 0;
    // Steps of 5 give 60 x 60 = 3600 points. The square left out around the marker takes 5 x 5 of
    // them, the columns and rows 140 to 160, so 3575 are compared.
    for (int py = 0; py < kSize; py += 5)
        for (int px = 0; px < kSize; px += 5) {
            if (std::abs(px - 150) < 12 && std::abs(py - 150) < 12)
                continue;
            int rgb[3];
            ColorWheelClass::GradientColorAt(px, py, kSize, kSize, rgb);
            const Rgb8 drawn = ReadBackPixel(10 + px, 10 + py);
            // An assertion that ends the test at the first wrong pixel, since a misplaced gradient
            // would otherwise report thousands.
            ASSERT_TRUE(IsNear(drawn, rgb[0], rgb[1], rgb[2], 2))
                << "at (" << px << ", " << py << ") drawn " << drawn << ", picked " << rgb[0] << " " << rgb[1] << " "
                << rgb[2];
            ++compared;
        }
    // Guards against a loop that passes because it skipped nearly everything. Changing the step or
    // the marker's margin changes the 3575 points this bound is set against.
    EXPECT_GT(compared, 3000);

    // The swatch stands to the right of the picker, past the gap, with its top level with the
    // picker's top. Reading 50 pixels in from its lower-left corner needs a swatch larger than
    // that.
    const int swatchX = 10 + kSize + ColorWheelClass::kSwatchGap;
    const int swatchY = 10 + kSize - ColorWheelClass::kSwatchSize;
    EXPECT_TRUE(IsNear(ReadBackPixel(swatchX + 50, swatchY + 50), 200, 40, 90, 2));
}

}  // namespace
