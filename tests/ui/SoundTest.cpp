// Tests of the sound mixer: decoding, mixing several play positions, partial and looping blocks,
// freeing while playing, the failure messages, and shutting down while the callback runs.
#include "ui/sound/Sound.h"

#include "SoundTestWav.h"
#include "WidgetTestHooks.h"
#include "support/Process.h"
#include "support/TestFolder.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Calls the mixer's audio callback by hand, one block at a time, and compares the mixed samples
// with values worked out from the frame number. The fixture opens a Sound on SDL's dummy driver.
// Its tests write small WAV files, load and play them through Sound, then pull blocks with Mix, so
// the expected output depends only on how many blocks were mixed before. The entries' play
// positions are shared with the callback and are read under SDL's audio lock. The last two tests
// open a Sound of their own, one with no usable driver and one with SDL running the callback
// itself.
constexpr int kBlockBytes = 4096;  // one callback of 1024 stereo frames
// A sample takes two bytes, so a block holds 2048 samples, 1024 per channel. The first channel of
// frame f stands at index 2 * f, which is how the tests below address it.
constexpr int kBlockSamples = kBlockBytes / 2;

// A mixer opened on SDL's silent driver and left paused, so the test drives the callback itself.
class SoundTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        // SDL picks its driver from the environment when audio starts, so this has to come before
        // init.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sound = std::make_unique<Sound>();
        ASSERT_TRUE(sound->init(22050, true));
        // SDL may grant another format than the one asked for. The sample arithmetic in the tests
        // holds only for 16-bit little-endian stereo, so a different format ends the test here.
        ASSERT_EQ(sound->GetObtainedFormat().format, AUDIO_S16LSB);
        ASSERT_EQ(sound->GetObtainedFormat().channels, 2);
    }

    // One callback's worth of mixed samples (both channels interleaved).
    std::vector<int16_t> Mix()
    {
        // The buffer starts out as noise: two bytes of 0xAB read as the sample -21589. A callback
        // that left part of the block unwritten would therefore fail the silence checks.
        std::vector<Uint8> stream(kBlockBytes, 0xAB);
        // SDL holds this lock when it runs the callback itself, so the direct call is made under
        // the same condition.
        SDL_LockAudio();
        SoundMixAudioCallback(nullptr, stream.data(), kBlockBytes);
        SDL_UnlockAudio();
        std::vector<int16_t> samples(kBlockSamples);
        memcpy(samples.data(), stream.data(), kBlockBytes);
        return samples;
    }

    size_t PositionCount(SoundSampleEntry* entry)
    {
        // The callback drops finished positions from this vector, so even its size is read under
        // the lock.
        SDL_LockAudio();
        size_t count = entry->positions.size();
        SDL_UnlockAudio();
        return count;
    }

    // Declared before sound and so destroyed after it, as members die in reverse order.
    WidgetTestHooks hooks;
    std::unique_ptr<Sound> sound;
};

TEST_F(SoundTest, LoadDecodesOnceAndKeepsTheEntryByName)
{
    WriteConstantWav("sounds/one.wav", 22050, 100);
    SoundSampleEntry* first = sound->LoadSample("sounds/one.wav");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 0);
    // One second at 22050 Hz, with 4 bytes per stereo frame, gives 88200 bytes and 1000 ms.
    EXPECT_EQ(first->length, 22050u * 4);
    EXPECT_DOUBLE_EQ(first->duration, 1000.0);
    EXPECT_EQ(first->name, "sounds/one.wav");
    // Getting the same pointer back shows that the second load made no new entry.
    EXPECT_EQ(sound->LoadSample("sounds/one.wav"), first);

    WriteConstantWav("sounds/two.wav", 10, 100);
    SoundSampleEntry* second = sound->LoadSample("sounds/two.wav");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->id, 1);
    EXPECT_TRUE(PositionCount(first) == 0 && PositionCount(second) == 0) << "loading plays nothing";
}

TEST_F(SoundTest, SilenceWithoutPlaysAndTwoPlaysOfOneEntryAddUp)
{
    for (int16_t v : Mix())
        ASSERT_EQ(v, 0);

    // 4096 frames fill four blocks, so neither Mix below reaches the end of the sound.
    WriteConstantWav("sounds/tone.wav", 4096, 1000);
    SoundSampleEntry* entry = sound->LoadAndPlay("sounds/tone.wav", false);
    ASSERT_NE(entry, nullptr);
    for (int16_t v : Mix())
        ASSERT_EQ(v, 1000);

    // The first play now stands at frame 1024 and the new one starts at 0. Both cover the whole
    // next block, so its first and last samples are 1000 + 1000.
    sound->PlaySample(entry, false);
    EXPECT_EQ(PositionCount(entry), 2u);
    const std::vector<int16_t> both = Mix();
    EXPECT_EQ(both.front(), 2000);
    EXPECT_EQ(both.back(), 2000);
}

TEST_F(SoundTest, ASoundThatEndsInsideABlockMixesItsTailThenStops)
{
    // 1500 frames: one full block of 1024, then 476 frames and silence.
    WriteTestWav("sounds/tail.wav", 1500, [](int i) { return static_cast<int16_t>(i + 1); });
    // Frame i holds i + 1, so a mixed sample tells which frame it came from and is never confused
    // with silence.
    SoundSampleEntry* entry = sound->LoadAndPlay("sounds/tail.wav", false);
    ASSERT_NE(entry, nullptr);

    const std::vector<int16_t> first = Mix();
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[2 * 1023], 1024);
    EXPECT_EQ(PositionCount(entry), 1u);

    const std::vector<int16_t> second = Mix();
    EXPECT_EQ(second[0], 1025);
    // 1500 - 1024 leaves 476 frames, numbered 0 to 475 in this block. Frame 475 holds the last
    // value, 1500, and frame 476 is the first silent one.
    EXPECT_EQ(second[2 * 475], 1500);
    EXPECT_EQ(second[2 * 476], 0);
    EXPECT_EQ(second.back(), 0);
    EXPECT_EQ(PositionCount(entry), 0u) << "the position is dropped after its last block";

    for (int16_t v : Mix())
        ASSERT_EQ(v, 0);
}

TEST_F(SoundTest, ALoopWrapsToItsStartEvenWhenShorterThanABlock)
{
    // 100 frames repeat ten times and more within one block; 1024 fill exactly one; 1500 wrap
    // inside the second block.
    for (int frames : {100, 1024, 1500}) {
        const std::string path = "sounds/loop" + std::to_string(frames) + ".wav";
        WriteTestWav(path, frames, [](int i) { return static_cast<int16_t>(i + 1); });
        SoundSampleEntry* entry = sound->LoadAndPlay(path.c_str(), true);
        ASSERT_NE(entry, nullptr);
        for (int block = 0; block < 3; ++block) {
            const std::vector<int16_t> mixed = Mix();
            // The frames played so far, modulo the length, give the frame due now. With 1500
            // frames, block 1 at frame 476 is 1500 % 1500 = 0, so the value is 1 again.
            for (int frame = 0; frame < 1024; ++frame)
                ASSERT_EQ(mixed[2 * frame], (block * 1024 + frame) % frames + 1) << frames << " block " << block;
        }
        EXPECT_EQ(PositionCount(entry), 1u) << frames << ": a loop never ends";
        // Without this the loop would go on playing and add itself to the next length's samples.
        sound->FreeSample(entry);
    }
}

TEST_F(SoundTest, FreeingStopsAtOnceAndALaterLoadDecodesAnew)
{
    WriteConstantWav("sounds/long.wav", 22050, 700);
    // A looping play does not run out, so only the free can explain the silence below.
    SoundSampleEntry* entry = sound->LoadAndPlay("sounds/long.wav", true);
    ASSERT_NE(entry, nullptr);
    // Copied now, because the entry must not be read once it is freed.
    const int oldId = entry->id;
    EXPECT_EQ(Mix()[0], 700);

    sound->FreeSample(entry);
    for (int16_t v : Mix())
        ASSERT_EQ(v, 0);
    sound->PlaySample(entry, false);  // no longer held: nothing, and nothing read from it
    for (int16_t v : Mix())
        ASSERT_EQ(v, 0);
    // Freeing the same pointer again, and passing null to either call, must do nothing. Getting
    // past these lines is the check.
    sound->FreeSample(entry);
    sound->FreeSample(nullptr);
    sound->PlaySample(nullptr, true);

    SoundSampleEntry* again = sound->LoadSample("sounds/long.wav");
    ASSERT_NE(again, nullptr);
    // The ids are compared rather than the pointers, since a new entry may be allocated at the old
    // address.
    EXPECT_NE(again->id, oldId);
    EXPECT_EQ(PositionCount(again), 0u);
}

TEST_F(SoundTest, FilesThatCannotBeDecodedGiveNoEntryAndAMessage)
{
    // The text starts with the RIFF tag but goes on with neither a WAVE tag nor a format.
    folder.WriteFile("sounds/garbage.wav", "RIFF this is not a sound file at all, only words");
    struct Case
    {
        const char* path;
    } cases[] = {{"sounds/missing.wav"}, {"sounds/garbage.wav"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(sound->LoadAndPlay(c.path, false), nullptr) << c.path;
        const std::string message = testing::internal::GetCapturedStderr();
        // rfind with position 0 looks only at the start of the text, so the result 0 means that
        // the message begins with this prefix.
        EXPECT_EQ(message.rfind("SND::load_and_convert_sound: ", 0), 0u) << message;
    }
    WriteConstantWav("sounds/good.wav", 10, 1);
    SoundSampleEntry* good = sound->LoadSample("sounds/good.wav");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->id, 0) << "failed loads use no id";
}

// SDL_sound's conversion crashed the program on some of these; every one must be refused with one
// line and leave the mixer working.
TEST_F(SoundTest, CraftedHeadersAndFilesThatAreNoSoundsAreRefusedWithOneLine)
{
    const std::string samples(4000, '\x10');
    auto wav = [&](WavFormat format) { return WavHeader(format, static_cast<uint32_t>(samples.size())) + samples; };
    // The cut header ends after 30 of its 44 bytes, inside the format fields. The fifo and the
    // link to /dev/zero test the kind of file: a plain open of a fifo without a writer waits, and
    // /dev/zero has no end, so a loader that just read them would hang.
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path)> make;
    } cases[] = {
        {"rate-max.wav",
         [&](const std::string& p) {
             // The header's bytes-per-second field wraps here: 0xFFFFFFFF * 4 is stored as
             // 0xFFFFFFFC.
             WriteBytesFile(p, wav({2, 0xFFFFFFFFu, 16}));
         }},
        {"rate-zero.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({2, 0, 16}));
         }},
        {"rate-low.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({2, 10, 16}));
         }},
        {"rate-high.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({2, 2000000, 16}));
         }},
        {"no-channels.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({0, 22050, 16}));
         }},
        {"nine-channels.wav",
         [&](const std::string& p) {
             // One more than the eight channels that RealFormatsUnlikeTheMixersAreStillConverted
             // expects to load.
             WriteBytesFile(p, wav({9, 22050, 16}));
         }},
        {"many-channels.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({200, 22050, 16}));
         }},
        {"24-bit.wav",
         [&](const std::string& p) {
             WriteBytesFile(p, wav({2, 22050, 24}));
         }},
        {"cut-header.wav", [&](const std::string& p) { WriteBytesFile(p, wav({}).substr(0, 30)); }},
        {"no-data.wav", [&](const std::string& p) { WriteBytesFile(p, WavHeader({}, 4000)); }},
        {"fifo.wav", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"folder.wav", [](const std::string& p) { std::filesystem::create_directories(p); }},
        {"outside.wav", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"huge.wav",
         [&](const std::string& p) {
             // The header and its 4000 bytes of data are valid. Growing the file to 64 MiB with
             // zeros leaves its size as the only thing out of the ordinary.
             WriteBytesFile(p, wav({}));
             std::filesystem::resize_file(p, 64u << 20);
         }},
    };
    // mkfifo and create_symlink make no parent folders, so the folder must exist before the cases
    // run.
    std::filesystem::create_directories("sounds");
    for (const Case& c : cases) {
        const std::string path = std::string("sounds/") + c.name;
        c.make(path);
        testing::internal::CaptureStderr();
        EXPECT_EQ(sound->LoadAndPlay(path.c_str(), false), nullptr) << c.name;
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(message.rfind("SND::load_and_convert_sound: ", 0), 0u) << c.name << ": " << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << c.name << ": " << message;
    }
    WriteConstantWav("sounds/good.wav", 10, 7);
    SoundSampleEntry* good = sound->LoadAndPlay("sounds/good.wav", false);
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(Mix()[0], 7);
}

TEST_F(SoundTest, RealFormatsUnlikeTheMixersAreStillConverted)
{
    // Channels, rate and bits. The 4800 data bytes are a whole number of frames in each format:
    // 4800, 300, 2400 and 600.
    const WavFormat formats[] = {{1, 8000, 8}, {8, 4000, 16}, {1, 384000, 16}, {4, 44100, 16}};
    for (const WavFormat& format : formats) {
        const std::string name =
            "sounds/" + std::to_string(format.channels) + "-" + std::to_string(format.rate) + ".wav";
        WriteBytesFile(name, WavHeader(format, 4800) + std::string(4800, '\x20'));
        SoundSampleEntry* entry = sound->LoadSample(name.c_str());
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_GT(entry->length, 0u) << name;
    }
}

TEST_F(SoundTest, NamesDifferingInLetterCaseFromTheFileStillDecode)
{
    // On a file system that tells case apart, a plain open of the name below fails, so the loader
    // has to find the file by ignoring case.
    WriteConstantWav("sounds/Horn.wav", 10, 5);
    EXPECT_NE(sound->LoadSample("sounds/horn.WAV"), nullptr);
}

TEST(SoundOpenTest, NoDeviceGivesTheMessageAndFalse)
{
    TestFolder folder;
    WidgetTestHooks hooks;
    // The variable stays set for the rest of the process, which is why each test that opens a
    // mixer sets its own driver first.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Sound sound;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sound.init(22050, true));
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.rfind("SND: Unable to open audio device: '", 0), 0u) << message;
}

TEST(SoundShutdownTest, StoppingOutputEndsTheCallbackBeforeTheSamplesAreFreed)
{
    TestFolder folder;
    WidgetTestHooks hooks;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sound = std::make_unique<Sound>();
    ASSERT_TRUE(sound->init(22050, true));
    // 300 frames do not divide a block of 1024 (1024 % 300 is 124), so the position is not back at
    // 0 after the first block.
    WriteConstantWav("sounds/loop.wav", 300, 300);
    SoundSampleEntry* entry = sound->LoadAndPlay("sounds/loop.wav", true);
    ASSERT_NE(entry, nullptr);
    // SDL opens audio paused; from here on it calls the callback from its own thread.
    SDL_PauseAudio(0);
    // The callback is running over the loop: the play position moves.
    ASSERT_TRUE(WaitUntil(
        [&] {
            // That thread changes the positions while this one polls them, so the check and the
            // read need the lock.
            SDL_LockAudio();
            const bool moved = !entry->positions.empty() && entry->positions[0].position != 0;
            SDL_UnlockAudio();
            return moved;
        },
        std::chrono::seconds(5)));

    StopSoundOutput();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);
    // Output has stopped, so the entry is read without the lock. This must happen before the reset
    // below, which destroys the mixer that handed it out.
    EXPECT_EQ(entry->decoded, nullptr);
    EXPECT_TRUE(entry->positions.empty());
    // The mixer object outlives the shutdown; destroying it later frees nothing twice.
    sound.reset();
}

}  // namespace
