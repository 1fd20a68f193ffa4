// Both programs are built and start as real processes.
#include "support/Process.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(Programs, BothProgramsStartInAnEmptyWorkingFolder)
{
    for (const char* name : { "tavvikard", "tavvikard-2011" }) {
        TestFolder folder;
        TestProcess program(BuildPath(name), {}, folder.Path());
        ASSERT_TRUE(program.Started()) << name;
        ASSERT_TRUE(program.WaitForExit(30s)) << name;
    }
}
