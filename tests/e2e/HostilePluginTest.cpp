// End-to-end tests of the real program with a hostile plug-in: its fixed-name files are links out
// of its folder, links to /dev/zero, FIFOs, folders or oversized files, and its welcome sound has
// a crafted header. The program must start, stay small and answer a close.
// gtest first: the X11 headers define macros (None, Bool, Status) that its templates use as names.
#include <gtest/gtest.h>

#include "core/Files.h"
#include "support/HostileFiles.h"
#include "support/ProgramRun.h"
#include "ui/SoundTestWav.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// Resident memory of process pid in KiB; -1 when it cannot be read.
long ResidentKiB(pid_t pid)
{
    // For a process that has gone the file does not open, the loop below never runs and the result
    // is -1.
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string word;
    // Reading word by word skips the padding between label and number: from "VmRSS:   51200 kB" it
    // takes 51200 and leaves the unit unread.
    while (status >> word) {
        if (word == "VmRSS:") {
            long kib = -1;
            status >> kib;
            return kib;
        }
    }
    return -1;
}

// A file of the plug-in that the test replaces, its name relative to the plug-in's folder. The cap
// goes to MakeHostile along with the kind of hostility.
struct FixedFile
{
    const char* name;
    int64_t cap;
};

const FixedFile kFixedFiles[] = {
    {"defaultchat.txt", kTextFileCap},
    {"version.txt", kTextFileCap},
    {"formats.txt", kTextFileCap},
    {"defaultbindings.xml", kTextFileCap},
    {"StartUpLogCommands.txt", kTextFileCap},
    {"ListOfCardDataFiles.txt", kTextFileCap},
    {"sets/FirstFolio.txt", kCardDataFileCap},
    {"images/cardback.jpg", kImageFileCap},
    {"images/arrow.png", kImageFileCap},
};

TEST(HostilePlugin, TheProgramStartsStaysSmallAndAnswersACloseWithEachHostileFolder)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    // Each row pairs one kind of hostile file with one crafted welcome sound, so a single start
    // meets both. The FIFO comes twice, the second time with the plug-in's definition replaced
    // too.
    struct Row
    {
        Hostility hostility;
        bool definitionToo;  // plugininfo.txt is hostile as well
        WavFormat welcome;
    } rows[] = {
        {Hostility::kLinkOut, false, {2, 0xFFFFFFFFu, 16}},
        {Hostility::kDevZero, false, {0, 22050, 16}},
        {Hostility::kFifo, false, {2, 0, 16}},
        {Hostility::kFolder, false, {200, 22050, 16}},
        {Hostility::kOversized, false, {9, 44100, 16}},
        {Hostility::kFifo, true, {2, 0xFFFFFFFFu, 16}},
    };
    TestDisplay display;
    ASSERT_NE(display.Get(), nullptr);
    for (const Row& row : rows) {
        const std::string what =
            std::string(HostilityName(row.hostility)) + (row.definitionToo ? " and plugininfo.txt" : "");
        // Fresh folders for each row keep one row's links, FIFOs and rewritten preferences out of
        // the next; only the display is shared.
        TestFolder folder;
        OutsideFolder outside;
        folder.CopyFixture("plugins/Quillmoor");
        // Written before the loop, which then makes this same path hostile.
        folder.WriteFile("plugins/Quillmoor/StartUpLogCommands.txt", "/rule\n");
        for (const FixedFile& file : kFixedFiles)
            ASSERT_TRUE(
                MakeHostile("plugins/Quillmoor/" + std::string(file.name), row.hostility, outside.Path(), file.cap))
                << what << ": " << file.name;
        if (row.definitionToo) {
            ASSERT_TRUE(MakeHostile("plugins/Quillmoor/plugininfo.txt", row.hostility, outside.Path(), kTextFileCap));
        }
        // The length given to the header equals the 4000 bytes that follow it, so the row's format
        // is what varies between the sounds.
        folder.WriteFile("plugins/Quillmoor/sounds/welcome.wav", WavHeader(row.welcome, 4000) + std::string(4000, 'x'));
        folder.WriteFile("secure/Preferences.txt",
                         "PLUGINNAME0:Quillmoor\r\nMAINWINDOWWIDTH:800\r\nMAINWINDOWHEIGHT:600\r\nISVIRGIN:0\r\n");
        // The name carries the id of a process that has ended, which marks the file as left
        // behind; it must be gone once the window is up.
        const std::string stale = ".tavvikard-" + std::to_string(EndedProcessId()) + "-0.tmp";
        folder.WriteFile("secure/" + stale, "half a preferences file");

        ScopedEnvironment environment;
        // Must come before StartProgram, so that the program starts with these settings.
        SetTestDrivers(environment);
        auto program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started()) << what << ": " << folder.ReadFile("stderr.txt");
        ASSERT_NE(WaitForProgramWindow(display, program->Pid()), 0u) << what << ": " << folder.ReadFile("stderr.txt");

        const long resident = ResidentKiB(program->Pid());
        // A failed read gives -1, which would pass the upper bound below on its own.
        EXPECT_GT(resident, 0) << what;
        EXPECT_LT(resident, 1024 * 1024) << what << ": the program grew past 1 GiB";
        EXPECT_FALSE(folder.Exists("secure/" + stale)) << what;
        // With the definition hostile as well, the line about the welcome sound is not expected,
        // so those rows do not wait for it.
        if (!row.definitionToo) {
            EXPECT_TRUE(
                WaitForFileContaining(folder.Path() + "/stderr.txt",
                                      "SND::load_and_convert_sound: \"plugins/Quillmoor/sounds/welcome.wav\" is "
                                      "not played",
                                      10s))
                << what << ": " << folder.ReadFile("stderr.txt");
        }

        ASSERT_TRUE(CloseProgramWindow(display, *program, 20s)) << what;
        EXPECT_EQ(program->ExitCode(), 0) << what;
        // The plug-in's name must still be in the preferences after the program has closed.
        EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("PLUGINNAME0:Quillmoor"), std::string::npos) << what;
    }
}

}  // namespace

}  // namespace E2E_FILE
