// Chat between real program processes on 127.0.0.1: a whisper by seat reaches its addressee and
// nobody else, chat lines and log commands typed at one seat show at the others, and a sound named
// in a chat line is fetched and played by a seat that lacks it (heard through SDL's disk audio
// driver).
#include "support/GameDriver.h"
#include "support/ProgramRun.h"
#include "ui/SoundTestWav.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// The 16-bit samples of a raw audio file that equal value.
int CountSamples(const std::string& path, int16_t value)
{
    const std::string bytes = ReadTextFile(path);
    int count = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, bytes.data() + i, 2);
        count += sample == value;
    }
    return count;
}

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

TEST(ChatPlay, ASoundNamedInChatIsFetchedByTheSeatThatLacksItAndPlaysThere)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    constexpr int kFrames = 4410;
    constexpr int16_t kKettle = 2345;
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    WriteConstantWav(ann.Path() + "/sounds/kettle.wav", kFrames, kKettle);
    for (const char* folder : {"/sounds/", "/plugins/Quillmoor/sounds/"})
        ASSERT_FALSE(std::filesystem::exists(bob.Path() + folder + "kettle.wav")) << folder;

    // Each program writes what it plays to its own file.
    ScopedEnvironment environment;
    SetTestDrivers(environment, "disk");
    environment.Set("SDL_DISKAUDIODELAY", "10");
    const std::string heard = bob.Path() + "/audio.raw";
    environment.Set("SDL_DISKAUDIOFILE", (ann.Path() + "/audio.raw").c_str());
    ASSERT_TRUE(ann.Start());
    environment.Set("SDL_DISKAUDIOFILE", heard.c_str());
    ASSERT_TRUE(bob.Start());
    const std::string port = std::to_string(FindFreeUdpPort());
    ASSERT_TRUE(ann.Host(port, "2"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1"));
    ASSERT_TRUE(bob.Join("127.0.0.1", port));
    ASSERT_TRUE(bob.WaitForSeatValue("status", "Game, players: 2")) << bob.GameLog();

    ASSERT_TRUE(ann.Run("type\tlisten to this (kettle.wav)"));
    EXPECT_TRUE(bob.WaitForGameLogLine("Ann: listen to this")) << bob.GameLog();
    const std::string bytes = ReadTextFile(ann.Path() + "/sounds/kettle.wav");
    EXPECT_TRUE(bob.WaitForGameLogLine(
        "->Receiving sounds/kettle.wav from Ann. (size: " + std::to_string(bytes.size()) + " bytes)"))
        << bob.GameLog();
    EXPECT_EQ(bob.CountGameLogLines("->Requesting sounds/kettle.wav from Ann."), 1) << bob.GameLog();
    EXPECT_TRUE(ReadTextFile(bob.Path() + "/sounds/kettle.wav") == bytes) << "Bob's copy differs";
    // Both channels of every frame, once.
    EXPECT_TRUE(WaitUntil([&] { return CountSamples(heard, kKettle) >= 2 * kFrames; }, 10s))
        << "Bob heard " << CountSamples(heard, kKettle) << " samples of the kettle";
}

}  // namespace

}  // namespace E2E_FILE
