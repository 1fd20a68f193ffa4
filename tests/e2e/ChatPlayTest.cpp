// Chat between real program processes on 127.0.0.1: a whisper by seat reaches its addressee and
// nobody else, and chat lines and log commands typed at one seat show at the others.
#include "support/GameDriver.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace std::chrono_literals;

namespace {

TEST(ChatPlay, AWhisperBySeatReachesItsAddresseeAlone)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    const std::string port = std::to_string(FindFreeUdpPort());
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    GameDriver cid("Cid");
    for (GameDriver* driver : {&ann, &bob, &cid})
        ASSERT_TRUE(driver->Start());
    ASSERT_TRUE(ann.Host(port, "3"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1"));
    ASSERT_TRUE(bob.Join("127.0.0.1", port));
    ASSERT_TRUE(bob.WaitForSeatValue("status", "Game, players: 2")) << bob.GameLog();
    ASSERT_TRUE(cid.Join("127.0.0.1", port));
    ASSERT_TRUE(cid.WaitForSeatValue("status", "Game, players: 3")) << cid.GameLog();
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 3"));

    // The host whispers to seat 2, a client to seat 1 (the host) through the host's relay.
    ASSERT_TRUE(ann.Run("type\t/w 2 meet me at the bridge"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Ann (to Bob): meet me at the bridge")) << ann.GameLog();
    EXPECT_TRUE(bob.WaitForGameLogLine("Ann (to you): meet me at the bridge")) << bob.GameLog();
    ASSERT_TRUE(cid.Run("type\t/tell 1 and me?"));
    EXPECT_TRUE(ann.WaitForGameLogLine("Cid (to you): and me?")) << ann.GameLog();

    // Everybody's chat after them arrives everywhere, so the whispers had time to go astray.
    ASSERT_TRUE(bob.Run("type\tall here;/roll"));
    for (GameDriver* driver : {&ann, &bob, &cid})
        EXPECT_TRUE(driver->WaitForGameLogLine("Bob: all here;/roll")) << driver->GameLog();
    EXPECT_EQ(cid.GameLog().find("bridge"), std::string::npos) << cid.GameLog();
    EXPECT_EQ(bob.GameLog().find("and me?"), std::string::npos) << bob.GameLog();
    EXPECT_EQ(ann.GameLog().find("Ann (to you)"), std::string::npos) << "a whisper does not come back to its sender";
}

}  // namespace
