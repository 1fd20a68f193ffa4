// Tests of the tabs: a row of three switching panels, the selected-value integer, fitted width,
// the callbacks, the menu function, a split tab's two halves and the eyes it is given.
#include "ui/widgets/Tab.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

int gPressed = -1;
int gReleased = -1;
int gView = 0;
void PressTab(int32_t value)
{
    gPressed = value;
    gView = value;
}
uint8_t ReleaseTab(int32_t value)
{
    gReleased = value;
    return 1;
}

// A row of three tabs of 100 x 20 at y 100, values 0, 1 and 2, following gView.
class TabTest : public WorkFolderTest
{
protected:
    TabTest()
    {
        gPressed = gReleased = -1;
        gView = 0;
        skin.SetDefaultColors();
        previousSkin = gSkin;
        gSkin = &skin;
        root.Setup(nullptr, 0, 0, 600, 400);
        const char* names[] = {"Game Table", "Deck Editor", "Server"};
        for (int i = 0; i < 3; ++i)
            tabs[i].Setup(&root, 100 * i, 100, 100, 20, names[i], PressTab, ReleaseTab, i, &gView);
        for (TabClass& tab : tabs)
            for (TabClass& other : tabs)
                tab.AddObject(&other);
    }
    ~TabTest() override { gSkin = previousSkin; }

    void Click(TabClass& tab, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        tab.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button), x, y);
        tab.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, button), x, y);
    }

    SkinClass skin;
    SkinClass* previousSkin = nullptr;
    ViewportClass root;
    TabClass tabs[3];
    TestState state;
};

TEST_F(TabTest, PressingATabSelectsItAloneAndCallsBack)
{
    tabs[0].SetIsSelected(true);
    tabs[2].SetIsSelected(true);
    Click(tabs[1], 150, 110);
    EXPECT_FALSE(tabs[0].GetIsSelected());
    EXPECT_TRUE(tabs[1].GetIsSelected());
    EXPECT_FALSE(tabs[2].GetIsSelected());
    EXPECT_EQ(gPressed, 1);
    EXPECT_EQ(gReleased, 1);

    // The selection follows the group's integer on pointer motion.
    tabs[1].OnMouseMotion(150, 110);
    EXPECT_TRUE(tabs[1].GetIsSelected());
    gView = 2;
    for (TabClass& tab : tabs)
        tab.OnMouseMotion(500, 300);
    EXPECT_FALSE(tabs[1].GetIsSelected());
    EXPECT_TRUE(tabs[2].GetIsSelected());
    EXPECT_EQ(tabs[2].GetSkinState(), kSkinSelected);
}

TEST_F(TabTest, NoPressOutsideOrOnADisabledTab)
{
    Click(tabs[1], 150, 140);
    EXPECT_EQ(gPressed, -1);
    tabs[1].SetIsEnabled(false);
    Click(tabs[1], 150, 110);
    EXPECT_EQ(gPressed, -1);
    EXPECT_FALSE(tabs[1].GetIsSelected());
}

TEST_F(TabTest, AWidthOfMinusOneFitsTheText)
{
    TabClass tab;
    tab.Setup(&root, 0, 0, -1, 20, "Deck Editor", nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(tab.GetWidth(), GetTextWidth("Deck Editor") + 3);
    Click(tab, 5, 5);
    EXPECT_TRUE(tab.GetIsSelected()) << "a tab without callbacks only selects itself";
}

TEST_F(TabTest, ARightPressOverTheTabCallsItsMenuFunctionWithIt)
{
    static TabClass* menuTab;
    menuTab = nullptr;
    TabClass tab;
    tab.Setup(&root, 0, 0, 50, 20, "Hand", PressTab, nullptr, 1, nullptr);
    Click(tab, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_FALSE(tab.GetIsSelected()) << "a tab without a menu function ignores right presses";
    tab.SetMenuFunction([](TabClass& pressed) { menuTab = &pressed; });
    Click(tab, 60, 10, SDL_BUTTON_RIGHT);
    EXPECT_EQ(menuTab, nullptr) << "outside the tab";
    Click(tab, 10, 10, SDL_BUTTON_RIGHT);
    EXPECT_EQ(menuTab, &tab);
    EXPECT_EQ(gPressed, -1) << "no press callback";
}

// A split tab of 40 x 20 at x 200: a press on a half goes to its half-press function, never to the
// press callback; a release to the release callback.
TEST_F(TabTest, ASplitTabsHalvesGoToItsHalfPressFunction)
{
    static TabClass* pressed;
    static int half, calls;
    pressed = nullptr;
    half = -1;
    calls = 0;
    TabClass tab;
    tab.Setup(&root, 200, 0, 40, 20, "Han:0", PressTab, ReleaseTab, 4, nullptr);
    tab.SetIsSplit(true);
    tab.SetHalfPressFunction([](TabClass& t, int h) {
        pressed = &t;
        half = h;
        ++calls;
    });
    const struct
    {
        int x;
        int half;
    } cases[] = {{205, 0}, {220, 0}, {221, 1}, {238, 1}};
    for (const auto& c : cases) {
        half = -1;
        gReleased = -1;
        tab.OnMouseMotion(c.x, 10);
        EXPECT_EQ(tab.GetIsLeftHalfOver(), c.half == 0) << c.x;
        EXPECT_EQ(tab.GetIsRightHalfOver(), c.half == 1) << c.x;
        Click(tab, c.x, 10);
        EXPECT_EQ(half, c.half) << c.x;
        EXPECT_EQ(pressed, &tab);
        EXPECT_EQ(gReleased, 4) << "the release drops on the tab's zone";
    }
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(gPressed, -1);
    tab.OnMouseMotion(300, 10);
    EXPECT_FALSE(tab.GetIsLeftHalfOver() || tab.GetIsRightHalfOver());
    EXPECT_FALSE(tab.GetIsSelected()) << "a split tab the pointer left is not selected";
}

// Drawing on a real window of 200 x 100.
class TabDrawTest : public TabTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(200, 100)) << SDL_GetError();
    }
    void TearDown() override { CloseDrawTestWindow(); }
};

// The eyes of a tab 60 wide: the left pair in the owner colour, at the right end one eye in the
// others colour or a red pair; the left pair only for the owner, the right end only for others.
TEST_F(TabDrawTest, EyesShowWhoSeesTheZone)
{
    const auto isWhite = [](const Rgb8& p) { return IsNear(p, 255, 255, 255); };
    const auto isBlue = [](const Rgb8& p) { return IsNear(p, 0, 0, 255); };
    const auto isRed = [](const Rgb8& p) { return IsNear(p, 255, 0, 0); };
    const auto isYellow = [](const Rgb8& p) { return IsNear(p, 255, 255, 0); };
    ColorClass blue;
    blue.SetRGB(0.0f, 0.0f, 1.0f);
    ColorClass yellow;
    yellow.SetRGB(1.0f, 1.0f, 0.0f);
    const struct
    {
        bool owner;
        int others;
        int rightEyes;
    } cases[] = {{true, 2, 2}, {true, 1, 1}, {true, 0, 0}, {false, 2, 2}, {false, 0, 0}};
    // White and pupil pixels at the owner pair (x + 6, x + 13), the inner right eye (x + width - 13)
    // and the outer one (x + width - 6), counted where the other eyes do not reach.
    struct Counts
    {
        int left, inner, outer, bluePupils, redPupils, yellowPupils;
    };
    auto draw = [&](const TabEyes& eyes) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        TabClass tab;
        tab.Setup(&root, 20, 20, 60, 14, "", nullptr, nullptr, 1, &gView);
        tab.SetEyes(eyes);
        tab.Draw();
        glFinish();
        return Counts{CountBackPixels(21, 20, 17, 8, isWhite), CountBackPixels(63, 20, 6, 8, isWhite),
                      CountBackPixels(73, 20, 5, 8, isWhite),  CountBackPixels(21, 20, 17, 8, isBlue),
                      CountBackPixels(60, 20, 20, 8, isRed),   CountBackPixels(60, 20, 20, 8, isYellow)};
    };
    const Counts bare = draw(TabEyes{});
    for (const auto& c : cases) {
        TabEyes eyes;
        eyes.owner = c.owner;
        eyes.ownerColor = blue;
        eyes.others = c.others;
        eyes.othersColor = yellow;
        const Counts seen = draw(eyes);
        EXPECT_EQ(seen.left > bare.left, c.owner) << c.owner << " " << c.others;
        EXPECT_EQ(seen.bluePupils > bare.bluePupils, c.owner) << "the owner pair has the owner colour";
        EXPECT_EQ((seen.inner > bare.inner) + (seen.outer > bare.outer), c.rightEyes) << c.owner << " " << c.others;
        EXPECT_EQ(seen.redPupils > bare.redPupils, c.others == 2) << "every other player: red";
        EXPECT_EQ(seen.yellowPupils > bare.yellowPupils, c.others == 1) << "some others: the others colour";
    }
}

}  // namespace
