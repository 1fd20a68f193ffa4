// Tests of start-up: the lobby port of bootserver.txt, and the start-up steps run in-process on
// the test display (the window, caption, the no-plug-in help, the tips box, server mode, sound).
#include "app/StartUp.h"
#include "core/DateText.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "platform/Display.h"
#include "plugin/Plugin.h"
#include "screens/input/CustomCursors.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// Copies the lines out as plain strings. A null field gives an empty list, just as a field without
// lines does, so callers that index the result check its size first.
std::vector<std::string> FieldLines(const TextFieldClass* field)
{
    std::vector<std::string> lines;
    for (int i = 0; field != nullptr && i < field->GetNumEntries(); ++i)
        lines.emplace_back(field->GetLineText(i));
    return lines;
}

class BootServerPortTest : public WorkFolderTest
{
};

TEST_F(BootServerPortTest, FirstNumberOfTheFileElse25711)
{
    // Has to come before the loop, which leaves a bootserver.txt behind in the folder.
    EXPECT_EQ(ReadBootServerPort(), 25711) << "no file";
    // White space before the number is skipped and text after it ignored, so the first of two
    // numbers wins. 0, 70000 and -26000 are numbers but not ports from 1 to 65535, and give the
    // default instead of being cut to 16 bits, which would turn 70000 into 4464.
    struct Case
    {
        const char* content;
        int port;
    } cases[] = {
        {"26000", 26000},
        {"  26001 and some words\r\n", 26001},
        {"\n\n27000\n28000\n", 27000},
        {"", 25711},
        {"server please", 25711},
        {"0", 25711},
        {"70000", 25711},
        {"-26000", 25711},
    };
    for (const Case& c : cases) {
        folder.WriteFile("bootserver.txt", c.content);
        EXPECT_EQ(ReadBootServerPort(), c.port) << '"' << c.content << '"';
    }
}

using StaleTemporaryFilesTest = WorkFolderTest;

TEST_F(StaleTemporaryFilesTest, StartUpRemovesThoseOfEndedProcessesFromEveryWrittenFolderOnly)
{
    // The name carries a process number, and that number decides the file's fate: this one belongs
    // to a process that has ended, while the next name uses the parent of the test, which is still
    // running.
    const std::string stale = ".tavvikard-" + std::to_string(EndedProcessId()) + "-3.tmp";
    // A copy of the program still running in the same folder may yet rename its own.
    const std::string live = ".tavvikard-" + std::to_string(getppid()) + "-3.tmp";
    // Each entry ends in a slash because file names are appended directly; the empty one is the
    // top folder. plugins/Other shows that the sweep is not tied to a single plug-in.
    const char* const written[] = {
        "",
        "secure/",
        "skins/",
        "images/avatars/",
        "images/backgrounds/",
        "sounds/",
        "plugins/Quillmoor/",
        "plugins/Quillmoor/saved/",
        "plugins/Quillmoor/decks/",
        "plugins/Quillmoor/cardpools/",
        "plugins/Quillmoor/logs/",
        "plugins/Quillmoor/screenshots/",
        "plugins/Quillmoor/sets/",
        "plugins/Quillmoor/sounds/",
        "plugins/Quillmoor/sets/setimages/FirstFolio/",
        "plugins/Quillmoor/sets/setimages/general/",
        "plugins/Other/saved/",
    };
    // Folders the program never writes into are not looked at.
    const char* const others[] = {"images/", "plugins/Quillmoor/sets/FirstFolio/", "plugins/Quillmoor/saved/old/"};
    // Every folder gets a stale file, a live one and an ordinary one, so a sweep that removes too
    // much is caught as surely as one that removes too little.
    for (const char* place : written) {
        // 4 << 20 is 4194304 bytes, so the 17 folders hold about 71 MB until the sweep; each
        // folder added to the list adds 4 MB more.
        folder.WriteFile(std::string(place) + stale, std::string(4 << 20, 's'));
        folder.WriteFile(std::string(place) + live, "being written");
        folder.WriteFile(std::string(place) + "AutoSave1.txt", "kept");
    }
    for (const char* place : others)
        folder.WriteFile(std::string(place) + stale, "not ours to judge");
    // The search through plugins/ meets an entry that is not a folder and has to pass over it.
    folder.WriteFile("plugins/readme.txt", "a file among the plug-ins");

    RemoveStaleTemporaryFiles();
    for (const char* place : written) {
        EXPECT_FALSE(folder.Exists(std::string(place) + stale)) << place;
        EXPECT_TRUE(folder.Exists(std::string(place) + live)) << place;
        EXPECT_TRUE(folder.Exists(std::string(place) + "AutoSave1.txt")) << place;
    }
    // The same stale name survives here, so the place counts as well as the name.
    for (const char* place : others)
        EXPECT_TRUE(folder.Exists(std::string(place) + stale)) << place;
}

// Runs the start-up steps in this process on the test display, with the dummy sound driver.
class StartProgramTest : public WorkFolderTest
{
protected:
    // SDL reads both variables when its video and audio start, so they have to be set before
    // Start(). The last argument, 1, replaces values already in the environment.
    void SetUp() override
    {
        // An empty DISPLAY counts as none. The skip leaves SetUp at once, but GoogleTest still
        // calls TearDown, which therefore has to cope with a start-up that never ran.
        if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0')
            GTEST_SKIP() << "needs an X display";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Takes things down in order of need: the listener and the message box while the state still
    // exists, then the state, then the skin and cursors while SDL is still running. SDL_Quit frees
    // the screen surface itself, so the pointer is only cleared afterwards.
    void TearDown() override
    {
        // Done here and not in the tests, so that a test that stops at a failed ASSERT cannot pass
        // its refusing display on to the next.
        PlatformSetVideoStartFunctionForTests(nullptr);
        // Null when the test was skipped or ended before start-up made the state.
        if (gState != nullptr) {
            gState->GetServer().GetListener().Disconnect();
            HideMessageBox();
        }
        state.Drop();
        delete gSkin;
        gSkin = nullptr;
        FreeCustomCursors();
        SDL_Quit();
        gScreenSurface = nullptr;
    }

    int Start() { return StartProgram(); }

    TestState state{TestState::Empty{}};  // start-up makes the state
};

TEST_F(StartProgramTest, EmptyFolderOpensTheWindowWithHelpForLoadingAPlugin)
{
    // The finder list is not fetched by itself, which would add its lines to the help.
    folder.WriteFile("secure/Preferences.txt", "MAINWINDOWWIDTH:1000\r\nMAINWINDOWHEIGHT:700\r\nUPDATEPLUGINFINDER:0\r\n");
    ASSERT_EQ(Start(), 0);

    ASSERT_NE(gScreenSurface, nullptr);
    EXPECT_EQ(gScreenSurface->w, 800) << "no plug-in: 800 x 600 whatever was saved";
    EXPECT_EQ(gScreenSurface->h, 600);
    EXPECT_TRUE(gScreenSurface->flags & SDL_OPENGL);
    char* title = nullptr;
    char* icon = nullptr;
    // Hands out pointers to SDL's own texts, which the caller must not free.
    SDL_WM_GetCaption(&title, &icon);
    char version[32] = {};
    // The expected date comes from the program's own function, so the check holds on whatever day
    // the build is made.
    GetBuildDateText(version);
    EXPECT_EQ(std::string(title), std::string("Tavvikard Windows -> Build Date: ") + version);

    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView) << "the preferences, on the plug-in page";
    std::vector<std::string> help = FieldLines(GetWidgets().pluginLogField);
    ASSERT_EQ(help.size(), 7u);
    EXPECT_EQ(help[0], "You do not have a plugin loaded now.  To load a plugin,");
    EXPECT_EQ(help[3], "3. Then click that \"Load plugin\" button and Tavvik will then close.");
    // rfind with position 0 can only match at the very start, so a result of 0 means "begins
    // with".
    EXPECT_EQ(help[6].rfind("If your plugin has an updatelist URL for it,", 0), 0u);

    EXPECT_TRUE(GetIsMessageBoxVisible()) << "the tips box of a first start";
    EXPECT_EQ(std::string(GetMessageBoxText()).rfind("For tutorials and information about Tavvikard, click", 0), 0u);
    EXPECT_STREQ(GetMessageBoxCaption(0), "View tutorials...");
    EXPECT_STREQ(GetMessageBoxCaption(1), "Not right now");
    EXPECT_STREQ(GetMessageBoxCaption(2), "Don't show at start up");

    EXPECT_EQ(gState->GetLocalPlayer().GetPluginWidth(), 200) << "no card back image";
    EXPECT_EQ(gState->GetLocalPlayer().GetPluginHeight(), 285);
    EXPECT_TRUE(gState->GetProgramState().isSoundOpened);
    EXPECT_FALSE(gState->GetServer().GetListener().IsConnected());
}

TEST_F(StartProgramTest, DontShowTipsButtonTurnsThemOffForGood)
{
    ASSERT_EQ(Start(), 0);
    ASSERT_TRUE(GetIsMessageBoxVisible());
    // Button 2 is the third one, "Don't show at start up". Its callback is called directly,
    // without a click.
    MessageBoxCallback dontShow = GetMessageBoxCallback(2);
    ASSERT_NE(dontShow, nullptr);
    EXPECT_EQ(GetMessageBoxCallback(1), nullptr) << "\"Not right now\" does nothing";
    gState->SetIsPluginLoaded(true);  // the preferences hold the switches once a plug-in is loaded
    dontShow();
    EXPECT_FALSE(gState->GetIsVirgin());
    // The saved line matters as much as the flag in memory: it is what a later start reads, and
    // the next test shows that ISVIRGIN:0 keeps the box away.
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("ISVIRGIN:0"), std::string::npos);
}

TEST_F(StartProgramTest, RecentPluginOpensTheGameTableAtTheSavedSize)
{
    // The same 1000 x 700 as in the test without a plug-in, but used this time, because
    // PLUGINNAME0 names a plug-in whose folder is copied in before the start.
    folder.WriteFile("secure/Preferences.txt",
                     "PLUGINNAME0:Quillmoor\r\nMAINWINDOWWIDTH:1000\r\nMAINWINDOWHEIGHT:700\r\nISVIRGIN:0\r\n");
    folder.CopyFixture("plugins/Quillmoor");
    ASSERT_EQ(Start(), 0);
    EXPECT_STREQ(gState->GetPluginNameText(), "Quillmoor");
    ASSERT_NE(gScreenSurface, nullptr);
    EXPECT_EQ(gScreenSurface->w, 1000);
    EXPECT_EQ(gScreenSurface->h, 700);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_TRUE(FieldLines(GetWidgets().pluginLogField).empty());
    EXPECT_FALSE(GetIsMessageBoxVisible()) << "ISVIRGIN off: no tips box";
}

TEST_F(StartProgramTest, BootServerFileStartsTheLobbyServerWithoutSound)
{
    // A port picked at run time avoids clashes with other programs, and finding the same number in
    // the listener at the end proves that it came from the file.
    int port = FindFreeUdpPort();
    folder.WriteFile("bootserver.txt", std::to_string(port));
    // The server view needs a plug-in and a player name.
    folder.WriteFile("secure/Preferences.txt", "SOUNDENABLED:1\r\nPLUGINNAME0:Quillmoor\r\n");
    folder.WriteFile("secure/PlayerProfile.txt", "PLAYERPROFILENAME:Operator\r\n");
    folder.CopyFixture("plugins/Quillmoor");
    ASSERT_EQ(Start(), 0);

    EXPECT_FALSE(gState->GetProgramState().isSoundOpened);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no sound at all in server mode";
    EXPECT_FALSE(gState->GetSoundSettings().isSoundEnabled);
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    std::vector<std::string> log = FieldLines(GetWidgets().serverLogField);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], "Starting server because bootserver.txt is present.");
    NetHostServerClass& listener = gState->GetServer().GetListener();
    EXPECT_TRUE(listener.IsConnected());
    EXPECT_EQ(listener.GetPort(), port);
}

// A display that refuses SDL's video a given number of times, as a loaded X server now and then
// refuses a connection opened right after another was closed.
int gRefusalsLeft = 0;

// Takes the place of SDL's video start. While refusals are left, each call uses one up and fails
// as SDL_Init does, with -1 and an error text; after that the real SDL_Init decides. With
// gRefusalsLeft at 2, the third call is the first real one.
int RefuseThenStartVideo()
{
    if (gRefusalsLeft > 0) {
        --gRefusalsLeft;
        SDL_SetError("Couldn't open X11 display");
        return -1;
    }
    return SDL_Init(SDL_INIT_VIDEO);
}

TEST_F(StartProgramTest, RefusedDisplayIsTriedAgainAndTheDebugFileSaysSo)
{
    gRefusalsLeft = 2;
    PlatformSetVideoStartFunctionForTests(RefuseThenStartVideo);
    ASSERT_EQ(Start(), 0);
    EXPECT_NE(gScreenSurface, nullptr);
    EXPECT_EQ(gRefusalsLeft, 0);
    // A loaded X server may refuse a real try as well: the line tells which try came through.
    const std::string debug = folder.ReadFile("000Debug.txt");
    std::smatch tryNumber;
    // regex_match has to cover the whole text, so the debug file holds this one line and nothing
    // else. The match points into debug, which must therefore outlive it.
    ASSERT_TRUE(std::regex_match(debug, tryNumber,
                                 std::regex("SDL's video started on try ([0-9]+): the X display refused the tries before\\.\n")))
        << debug;
    // Two refusals make try 3 the earliest that can succeed.
    EXPECT_GE(std::stoi(tryNumber[1]), 3);
}

TEST_F(StartProgramTest, DisplayThatKeepsRefusingEndsWithTheSdlMessageAfterFewTries)
{
    // As many refusals as there are tries, so the last try fails too and start-up gives up.
    gRefusalsLeft = kVideoStartTries;
    PlatformSetVideoStartFunctionForTests(RefuseThenStartVideo);
    // A forked child would share the X connections that earlier tests left open (GLUT's) and
    // close them on its way out: the child runs in a fresh process instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs this test again from its beginning up to this
    // statement, so the refusals and the start function must be set above it. What the child uses
    // up does not change the count in this process.
    EXPECT_EXIT(Start(), testing::ExitedWithCode(1), "Couldn't initialize SDL: Couldn't open X11 display");
    gRefusalsLeft = kVideoStartTries - 1;
    // One refusal fewer lets the final try through. The expected result equals the number of
    // refused tries before it, not the number of the try that worked.
    EXPECT_EQ(PlatformStartVideo(), kVideoStartTries - 1) << "the last try still counts";
}

TEST_F(StartProgramTest, NoSoundDeviceMeansSilenceNotAnEnd)
{
    // Replaces the dummy driver from SetUp and so must come before Start(); the next test's SetUp
    // puts the dummy back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(Start(), 0);
    EXPECT_NE(gScreenSurface, nullptr);
    // The flag stays on though no device could be opened: it records the attempt, not its success.
    EXPECT_TRUE(gState->GetProgramState().isSoundOpened) << "tried once, not again on every sound";
}

}  // namespace
