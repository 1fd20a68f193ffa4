// Tests of the event sounds: file names, the plug-in's sounds before the program's, phase sounds,
// a new sound cutting off the one before, the sound switch, the folders other players' sound names
// are confined to, and real mixing checked on SDL's disk audio driver.
#include "ui/sound/EventSounds.h"

#include "core/State.h"
#include "ui/sound/Sound.h"

#include "SoundTestWav.h"
#include "WidgetTestHooks.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Plays event, chat and file sounds through the program's own calls and judges them mainly by the
// last played path kept in gState, so few tests depend on audible output. The fixture gives each
// test fresh state, the plug-in name "Tester" and SDL's dummy driver. A test that must see output
// switches to the disk driver before the first sound opens the device, then reads the mixed
// samples back from out.raw.
constexpr int kDraw = 10;
constexpr int kPhase = 6;

class EventSoundsTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        // SDL picks its driver when audio is initialised, so this must come before any sound.
        // Setting it for each test also undoes a "disk" choice left in the environment by an
        // earlier one.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        state.Renew();
        // The name decides the plug-in folder searched: "Tester" leads to plugins/Tester/sounds/,
        // which the paths in the tests rely on.
        gState->SetPluginNameText("Tester");
    }

    void TearDown() override { state.Drop(); }

    std::string Last() const { return gState->GetLastPlayedSound(); }

    // Plays on SDL's disk driver, which writes every mixed block to out.raw.
    std::string UseDiskDriver()
    {
        const std::string out = folder.Path() + "/out.raw";
        // Works only before the device is opened, because SDL reads these variables at that
        // moment.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "10", 1);
        return out;
    }

    // Can be called while the driver is still writing. A missing file gives no samples, and an odd
    // last byte is dropped: 5 bytes give 2 samples.
    static std::vector<int16_t> ReadSamples(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        if (!samples.empty())  // the driver may not have written anything yet
            memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    // Counts single 16-bit values, not frames, so the 4410-frame sound is expected as 8820 of
    // them.
    static int CountNonSilent(const std::vector<int16_t>& samples)
    {
        int count = 0;
        for (int16_t v : samples)
            count += v != 0;
        return count;
    }

    // Tells how often a sound is playing at this moment. LoadSample decodes a file that is no
    // longer held, so asking about a freed sound loads it again and gives 0.
    size_t PositionCount(const char* path)
    {
        SoundSampleEntry* entry = gState->GetSound()->LoadSample(path);
        // The mixer runs on SDL's audio thread and works on the positions, so they are read under
        // its lock.
        SDL_LockAudio();
        size_t count = entry != nullptr ? entry->positions.size() : 0;
        SDL_UnlockAudio();
        return count;
    }

    // Declared before state, so the hooks are set up first and outlive it.
    WidgetTestHooks hooks;
    TestState state{TestState::Empty{}};
};

TEST(EventSoundFileNameTest, NamesTheTwentyThreeEventsAndRefusesOthers)
{
    struct Case
    {
        int number;
        const char* name;
        // The function returns true for a number that is no event; 23 and -1 lie just outside the
        // range 0 to 22.
        bool notEvent;
    } cases[] = {
        {0, "welcome.wav", false}, {1, "gamechat.wav", false},        {3, "alert.wav", false},
        {6, "phase.wav", false},   {14, "playerstatplus.wav", false}, {22, "cardclear.wav", false},
        {23, "error.mp3", true},   {-1, "error.mp3", true},
    };
    for (const Case& c : cases) {
        char name[32] = "untouched";
        EXPECT_EQ(EventSoundFileName(c.number, name), c.notEvent) << c.number;
        EXPECT_STREQ(name, c.name) << c.number;
    }
}

TEST_F(EventSoundsTest, WithSoundSwitchedOffNothingPlaysAndNothingIsOpened)
{
    // With the disk driver an opened device would leave out.raw behind, which the last check looks
    // for.
    const std::string out = UseDiskDriver();
    WriteConstantWav("sounds/draw.wav", 100, 1000);
    WriteConstantWav("sounds/phase.wav", 100, 1000);
    gState->GetSoundSettings().isSoundEnabled = false;

    PlaySound(1, kDraw);
    PlaySoundIndexed(1, kPhase, 0);
    PlaySoundIndexed(2, 0, 0);
    PlaySoundFile("sounds/draw.wav");

    EXPECT_EQ(Last(), "");
    EXPECT_FALSE(gState->GetProgramState().isSoundOpened);
    // This also needs the tests run earlier in the process to have shut audio down when their
    // state was dropped.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(EventSoundsTest, AnEventSoundOpenedAfterStartUpIsReallyMixed)
{
    const std::string out = UseDiskDriver();
    WriteConstantWav("sounds/draw.wav", 4410, 3000);
    ASSERT_FALSE(gState->GetProgramState().isSoundOpened) << "sound switched on after start-up";

    PlaySound(1, kDraw);
    EXPECT_TRUE(gState->GetProgramState().isSoundOpened);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    EXPECT_EQ(Last(), "sounds/draw.wav");

    // Wait (bounded) until the driver has written the whole sound and some silence after it.
    for (int waited = 0; waited < 5000; waited += 20) {
        const std::vector<int16_t> samples = ReadSamples(out);
        // Asks for 8820 sounding values and over 26460 in all, which leaves room for a wrongly
        // repeated sound to show. After about 5 seconds the loop gives up and the checks below
        // fail instead of hanging.
        if (CountNonSilent(samples) >= 4410 * 2 && samples.size() > 4410 * 2 * 3)
            break;
        SDL_Delay(20);
    }
    state.Drop();  // closes the device, so the file is complete

    const std::vector<int16_t> samples = ReadSamples(out);
    EXPECT_EQ(CountNonSilent(samples), 4410 * 2) << "the sound once, whole";
    // Full volume leaves 3000 unchanged; the sound mixed over itself would give 6000.
    for (int16_t v : samples)
        ASSERT_TRUE(v == 0 || v == 3000) << v;
}

TEST_F(EventSoundsTest, ThePluginsSoundComesBeforeTheProgramsAndPhasesFallBack)
{
    const std::string plugin = "plugins/Tester/sounds/";
    struct Case
    {
        const char* label;
        std::vector<std::string> files;
        int number;
        // Counts from 0 while file names count from 1, so 2 asks for phase3.wav; -1 means no
        // numbered sound. Both numbered files are tried before either phase.wav.
        int index;
        std::string played;
    } cases[] = {
        {"both", {plugin + "draw.wav", "sounds/draw.wav"}, kDraw, -1, plugin + "draw.wav"},
        {"program only", {"sounds/draw.wav"}, kDraw, -1, "sounds/draw.wav"},
        {"no file", {plugin + "turn.wav"}, kDraw, -1, ""},
        {"numbered phase of the plug-in",
         {plugin + "phase3.wav", "sounds/phase3.wav", plugin + "phase.wav"},
         kPhase,
         2,
         plugin + "phase3.wav"},
        {"numbered phase of the program", {"sounds/phase3.wav", plugin + "phase.wav"}, kPhase, 2, "sounds/phase3.wav"},
        {"plug-in's phase.wav",
         {plugin + "phase.wav", plugin + "phase2.wav", "sounds/phase.wav"},
         kPhase,
         2,
         plugin + "phase.wav"},
        {"program's phase.wav", {"sounds/phase.wav", "sounds/phase1.wav"}, kPhase, 2, "sounds/phase.wav"},
        {"phase as a plain event", {plugin + "phase1.wav", "sounds/phase.wav"}, kPhase, -1, "sounds/phase.wav"},
    };
    for (const Case& c : cases) {
        // Files of the last case would change the search order of this one.
        fs::remove_all("plugins");
        fs::remove_all("sounds");
        for (const std::string& file : c.files)
            WriteConstantWav(file, 50, 10);
        // A case that plays nothing would otherwise still show the path of the case before.
        gState->SetLastPlayedSound("");
        PlaySoundIndexed(1, c.number, c.index);
        EXPECT_EQ(Last(), c.played) << c.label;
    }
}

TEST_F(EventSoundsTest, ANewSoundCutsOffTheOneBeforeAndTheSameSoundRestarts)
{
    WriteConstantWav("sounds/a.wav", 22050, 10);
    WriteConstantWav("sounds/b.wav", 22050, 20);
    Sound* sound = gState->GetSound();

    PlaySoundFile("sounds/a.wav");
    // The id marks one decoding of the file, so a changed id later proves that the sample was
    // freed in between.
    const int firstA = sound->LoadSample("sounds/a.wav")->id;
    EXPECT_EQ(PositionCount("sounds/a.wav"), 1u);

    PlaySoundFileString("sounds/b.wav");
    EXPECT_EQ(Last(), "sounds/b.wav");
    EXPECT_EQ(PositionCount("sounds/b.wav"), 1u);
    EXPECT_NE(sound->LoadSample("sounds/a.wav")->id, firstA) << "a was freed and decodes anew";
    EXPECT_EQ(PositionCount("sounds/a.wav"), 0u);

    const int firstB = sound->LoadSample("sounds/b.wav")->id;
    PlaySoundFile("sounds/b.wav");
    EXPECT_NE(sound->LoadSample("sounds/b.wav")->id, firstB);
    EXPECT_EQ(PositionCount("sounds/b.wav"), 1u) << "restarted, not played twice";
}

TEST_F(EventSoundsTest, AChatSoundFoundNowhereFallsBackToTheGameChatSound)
{
    WriteConstantWav("sounds/gamechat.wav", 50, 10);
    WriteConstantWav("plugins/Tester/sounds/horn.wav", 50, 10);
    struct Case
    {
        int kind;
        const char* name;
        bool gameChatOn;
        const char* played;
    } cases[] = {
        {2, "horn.wav", true, "plugins/Tester/sounds/horn.wav"},
        {2, "nothere.wav", true, "sounds/gamechat.wav"},
        {2, "nothere.wav", false, ""},
        {1, "nothere.wav", true, ""},
        {3, "horn.wav", true, ""},
        {2, "", true, ""},
    };
    for (const Case& c : cases) {
        // Switch 1 belongs to event 1, gamechat.wav. Turned off, it silences the fallback for a
        // missing chat sound.
        gState->GetSoundSettings().eventSounds[1] = c.gameChatOn;
        gState->SetLastPlayedSound("");
        FindSoundFilePath(c.kind, c.name);
        EXPECT_EQ(Last(), c.played) << c.kind << " " << c.name;
    }
    gState->SetLastPlayedSound("");
    // An event number out of range, then kinds that play no event sounds. gamechat.wav exists and
    // its switch is still on from the last row, so neither explains the silence.
    PlaySound(1, 23);
    PlaySound(3, 1);
    PlaySoundIndexed(2, 1, -1);
    EXPECT_EQ(Last(), "");
}

TEST_F(EventSoundsTest, SoundNamesFromOthersPlayOnlyFromTheSoundsFolders)
{
    WriteConstantWav("secure/x.wav", 50, 10);
    WriteConstantWav("sounds/x.wav", 50, 10);
    WriteConstantWav("sounds/sub/x.wav", 50, 10);
    WriteConstantWav("plugins/Tester/sounds/x.wav", 50, 10);
    WriteConstantWav("plugins/Tester/x.wav", 50, 10);
    WriteConstantWav("plugins/Other/sounds/x.wav", 50, 10);
    // The path sounds/out/x.wav looks as if it stays inside, so only resolving the link shows that
    // it leaves.
    fs::create_directory_symlink(fs::absolute("secure"), "sounds/out");
    const std::string outside = folder.Path() + "/secure/x.wav";

    struct Case
    {
        std::string path;
        bool playable;
    } cases[] = {
        {"sounds/x.wav", true},
        {"sounds/sub/x.wav", true},
        {"plugins/Tester/sounds/x.wav", true},
        {"./sounds/x.wav", false},
        {"secure/x.wav", false},
        {"x.wav", false},
        {outside, false},
        {"sounds/../secure/x.wav", false},
        {"sounds/sub/../../secure/x.wav", false},
        {"sounds/out/x.wav", false},
        {"plugins/Tester/x.wav", false},
        {"plugins/Tester/sounds/../x.wav", false},
        {"plugins/Other/sounds/x.wav", false},
        {"sounds/", false},
        {"sounds", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The spelling counts as well as the target: ./sounds/x.wav is refused although it reaches
        // a permitted file.
        EXPECT_EQ(IsPlayableSoundPath(c.path.c_str()), c.playable) << c.path;
        gState->SetLastPlayedSound("");
        // A refused name must be dropped without any message. Each capture has to be ended before
        // the next one starts.
        testing::internal::CaptureStderr();
        PlaySoundFileString(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.path;
        EXPECT_EQ(Last(), c.playable ? c.path : "") << c.path;
    }
    EXPECT_FALSE(IsPlayableSoundPath(nullptr));
}

}  // namespace
