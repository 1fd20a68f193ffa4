// Tests of the real program's window on an X display of their own: the pointer they move, the
// focus and the pixels they read are theirs alone, whatever else runs beside them. Skipped without
// the test display, Xvfb or xdotool.
#pragma once

#include "support/PrivateTestDisplay.h"
#include "support/ProgramRun.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

class OwnDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0 || !PrivateTestDisplay::IsAvailable())
            GTEST_SKIP() << "needs xdotool and Xvfb";
        ASSERT_TRUE(privateDisplay.Start(displayFolder.Path(), "1280x1024x24"));
    }

    TestFolder displayFolder;
    PrivateTestDisplay privateDisplay;
};

// The same with a connection to that display, made once the display is this test's own, for
// finding and reading the windows of the programs the test starts.
class OwnDisplayConnectionTest : public OwnDisplayTest
{
protected:
    void SetUp() override
    {
        OwnDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        display = std::make_unique<TestDisplay>();
    }

    std::unique_ptr<TestDisplay> display;
};

// The same with the README's run folder laid out in folder.
class RunFolderWindowTest : public OwnDisplayTest
{
protected:
    void SetUp() override
    {
        OwnDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(LayOutRunFolder(folder));
    }

    TestFolder folder;
};
