// A test in its own folder with a fresh state object and a real GL window: phase images are
// decoded into textures, so their tests need a window and real images; skipped without a display.
#pragma once

#include "support/StateInFolderTest.h"
#include "ui/DrawTestWindow.h"

#include <string>

class PhaseImageTest : public StateInFolderTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay() || !OpenDrawTestWindow(64, 64))
            GTEST_SKIP() << "no display";
    }
    void TearDown() override { CloseDrawTestWindow(); }

    // The sample plug-in's image of phase number (from 1) in the test's folder.
    void CopyPhaseImage(int number)
    {
        std::string name = "plugins/Quillmoor/images/Phase" + std::to_string(number) + ".jpg";
        folder.CopyFixture(name, name);
    }
};
