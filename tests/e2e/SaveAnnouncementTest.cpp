// A saved game is announced on every seat: two real programs of one kind in a game (tavvikard-driver
// or tavvikard-driver-2011), the host saves with "/save" and both logs say so, once. The legacy
// program has no log lines between seats: its announcement travels as a chat line.
#include "support/GameDriver.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include "platform/XTestDisplay.h"

#include <chrono>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

using Program = GameDriver::Program;

class SaveAnnouncement : public testing::TestWithParam<Program>
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
    }
};

TEST_P(SaveAnnouncement, TheSaverAndTheOtherSeatBothLogIt)
{
    GameDriver ann("Ann", GetParam());
    GameDriver bob("Bob", GetParam());
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
    ASSERT_TRUE(ann.Run(CommandLine({"type", "/save first"})));

    const char* plugin = GetParam() == Program::kLegacy ? "Pebblewick" : "Quillmoor";
    const std::string line = std::string("Ann saves the game as plugins/") + plugin + "/saved/first.txt.";
    EXPECT_TRUE(ann.WaitForGameLogLine(line)) << ann.GameLog();
    EXPECT_TRUE(bob.WaitForGameLogLine(line, 20s)) << bob.GameLog();
    EXPECT_EQ(ann.CountGameLogLines(line), 1);
    EXPECT_EQ(bob.CountGameLogLines(line), 1);
}

INSTANTIATE_TEST_SUITE_P(Programs, SaveAnnouncement, testing::Values(Program::kLater, Program::kLegacy),
                         [](const testing::TestParamInfo<Program>& info) {
                             return info.param == Program::kLegacy ? std::string("Legacy") : std::string("Later");
                         });

}  // namespace

}  // namespace E2E_FILE
