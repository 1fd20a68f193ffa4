// Tests of the floating windows a higher layer adds to the input: found by rectangle in the order
// they were added, read anew from where their pointers are kept, and taking the events over them
// from the main window.
#include "ui/Input.h"
#include "ui/widgets/Viewport.h"

#include "WidgetTestWorld.h"

#include <gtest/gtest.h>

namespace {

class FloatingWindowsTest : public WidgetWorldTest<>
{
protected:
    FloatingWindowsTest()
    {
        // Two windows that overlap from (150, 150) to (200, 180); the third slot is not built.
        first = AddWindow(100, 100, 100, 80);
        second = AddWindow(150, 150, 100, 80);
        SetFloatingWindows({&first, &unbuilt, &second});
    }
    ~FloatingWindowsTest() override { SetFloatingWindows({}); }

    ViewportClass* AddWindow(int x, int y, int width, int height)
    {
        auto* window = new ViewportClass();
        root->AddChild(window);
        window->Setup(root, x, y, width, height);
        return window;
    }

    ViewportClass* first = nullptr;
    ViewportClass* unbuilt = nullptr;
    ViewportClass* second = nullptr;
};

TEST_F(FloatingWindowsTest, TheFirstShownWindowAddedWhoseRectangleHoldsThePointIsFound)
{
    const struct
    {
        int x, y;
        ViewportClass* expected;
    } cases[] = {
        {100, 100, first},   // lower-left corner
        {200, 180, first},   // upper-right corner, also inside the second
        {201, 180, second},  // past the first's right edge
        {250, 230, second},
        {251, 230, nullptr},
        {99, 100, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFloatingWindowAt(c.x, c.y), c.expected) << c.x << "," << c.y;

    first->SetIsVisible(false);
    EXPECT_EQ(FindFloatingWindowAt(160, 160), second) << "a hidden window is passed over";
    // The slot is read at each look-up: a window built later is found in its place in the order.
    unbuilt = AddWindow(150, 150, 10, 10);
    EXPECT_EQ(FindFloatingWindowAt(160, 160), unbuilt);
}

TEST_F(FloatingWindowsTest, EventsOverAFloatingWindowGoToItAndElsewhereToTheMainWindow)
{
    ViewportClass* floating = nullptr;
    bool editNotes = true, fileBrowser = true, gameHosting = true, joinByIp = true;
    EXPECT_FALSE(HitTestFloatingWindows(120, 120, floating, editNotes, fileBrowser, gameHosting, joinByIp));
    EXPECT_EQ(floating, first);
    EXPECT_EQ(FindMouseDragTarget(120, 120), first);

    EXPECT_TRUE(HitTestFloatingWindows(500, 500, floating, editNotes, fileBrowser, gameHosting, joinByIp));
    EXPECT_EQ(floating, nullptr);
    EXPECT_EQ(FindMouseDragTarget(500, 500), root);

    SetFloatingWindows({});
    EXPECT_EQ(FindMouseDragTarget(120, 120), root) << "a window no longer added is the main window's child";
}

}  // namespace
