// The picture widgets' drawing fixture: a window of 200 x 150 with a root viewport, a panel and
// three single-colour pictures in the work folder.
#pragma once

#include "core/State.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

// A window of 200 x 150 with a root viewport, a panel at (40, 30), and three pictures: red 20 x 10,
// green (the "unknown" avatar, first fallback) 16 x 16, blue (the "empty" avatar, second
// fallback) 12 x 12.
class ImageWidgetTest : public WidgetWorldTest<>
{
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;

    ImageWidgetTest() : WidgetWorldTest(kWidth, kHeight) {}

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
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
