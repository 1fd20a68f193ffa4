// The legacy program's run: its start-up (sound even in server mode, no tips box, no start-up
// commands, the checksum in the game log), the pass work it leaves out, the table modifiers that
// follow the modifier keys, and its fixed Ctrl shortcuts in place of key bindings.
#include "app/EventPump.h"
#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameMessages.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "screens/input/CustomCursors.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/images/ImageLoadQueueRecord.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include "game/StateCarriedCards.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Matches a whole line exactly, not a part of it. The null test stands in the loop condition ahead
// of GetNumEntries, so a field that was not built simply counts as having no lines.
bool FieldHasLine(const TextFieldClass* field, const std::string& text)
{
    for (int i = 0; field != nullptr && i < field->GetNumEntries(); ++i) {
        if (text == field->GetLineText(i))
            return true;
    }
    return false;
}

// rfind with position 0 can only match at the very start, so it works as a starts-with test: for
// the prefix "received:", the line "received: 5" matches and "not received: 5" does not.
bool FieldHasLineStartingWith(const TextFieldClass* field, const std::string& prefix)
{
    for (int i = 0; field != nullptr && i < field->GetNumEntries(); ++i) {
        if (std::string(field->GetLineText(i)).rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

// ---- Start-up, in this process on the test display ----

class LegacyStartUp : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        // A skip here leaves out the test body, but GoogleTest still calls TearDown, which
        // therefore has to cope with a start-up that never ran.
        if (getenv("DISPLAY") == nullptr || *getenv("DISPLAY") == '\0')
            GTEST_SKIP() << "needs an X display";
        // SDL reads these variables when it starts its video and audio, so they must be set before
        // StartProgram. The dummy audio driver lets sound open on a machine without a sound card,
        // and the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void TearDown() override
    {
        // After a skipped test gState may still be null. The listener is closed while its state
        // exists, that is, before the Drop below.
        if (gState != nullptr)
            gState->GetServer().GetListener().Disconnect();
        state.Drop();
        delete gSkin;
        // The tests share one process, so a freed global must not keep its old address for the
        // next start-up to find.
        gSkin = nullptr;
        // Cursors are SDL objects and have to go before SDL_Quit.
        FreeCustomCursors();
        SDL_Quit();
        // SDL_Quit frees the display surface itself, so the pointer is only cleared here and not
        // freed a second time.
        gScreenSurface = nullptr;
    }

    TestState state{TestState::Empty{}};  // start-up makes the state
};

TEST_F(LegacyStartUp, ServerModeKeepsTheSoundAndSkipsTipsAndStartUpCommands)
{
    const int port = FindFreeUdpPort();
    folder.WriteFile("bootserver.txt", std::to_string(port));
    // Sound is switched on in the preferences while bootserver.txt asks for server mode, so the
    // first check below can tell whether server mode overrides the preference.
    folder.WriteFile("secure/Preferences.txt", "SOUNDENABLED:1\r\nPLUGINNAME0:Pebblewick\r\n");
    folder.WriteFile("secure/PlayerProfile.txt", "PLAYERPROFILENAME:Operator\r\n");
    // "/dcalarm" would set the disconnect alarm flag if it ran, which makes that flag the witness
    // for the file being left alone.
    folder.WriteFile("secure/StartUpLogCommands.txt", "/dcalarm\r\n");
    folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
    // Fatal on failure, because each check that follows reads through gState.
    ASSERT_EQ(StartProgram(), 0);

    EXPECT_TRUE(gState->GetSoundSettings().isSoundEnabled) << "bootserver.txt leaves the sound switch alone";
    EXPECT_TRUE(gState->GetProgramState().isSoundOpened);
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    EXPECT_TRUE(gState->GetServer().GetListener().IsConnected());
    EXPECT_FALSE(GetIsMessageBoxVisible());
    EXPECT_FALSE(gState->GetNetworkState().isServerDisconnectAlarm) << "no start-up commands ran";
    // The expected number is taken from the loaded plug-in, so a change to the fixture needs no
    // change here. The log line must be the decimal number and nothing else.
    const int checksum = gState->GetPlugin()->GetChecksum();
    EXPECT_TRUE(FieldHasLine(GetWidgets().gameLogField, std::to_string(checksum)))
        << "the plug-in's checksum " << checksum << " in the game log";
}

// The preference and the opened device are two separate flags: with SOUNDENABLED:0 the first is
// false while the second is still true.
TEST_F(LegacyStartUp, SoundSwitchedOffIsOpenedAllTheSame)
{
    folder.WriteFile("secure/Preferences.txt", "SOUNDENABLED:0\r\n");
    ASSERT_EQ(StartProgram(), 0);
    EXPECT_FALSE(gState->GetSoundSettings().isSoundEnabled);
    EXPECT_TRUE(gState->GetProgramState().isSoundOpened);
}

// ---- The main loop's passes and the event pump, with a fake clock ----

class LegacyRun : public WorkFolderTest
{
protected:
    LegacyRun()
    {
        // The global clock pointer refers to a member of this fixture, so the destructor has to
        // reset it before the members are destroyed.
        SetLoopClock(&clock);
        BuildAllWindows();
        // Building windows may ask for a redraw. Clearing the flag means that a redraw seen later
        // was caused by the test's own steps.
        ClearNeedsRedraw();
    }

    ~LegacyRun() override
    {
        SetLoopClock(nullptr);
        state.Drop();
        gKeyState = nullptr;
        ClearNeedsRedraw();
    }

    // SDL_Event is a union whose members all begin with the type, and the pressed or released
    // state is derived from that type. The modifiers travel in the event itself, so a test can
    // send Ctrl+P without first pressing Ctrl.
    static SDL_Event KeyEvent(Uint8 type, SDLKey key, int mod = KMOD_NONE, Uint16 character = 0)
    {
        SDL_Event event = {};
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = key;
        event.key.keysym.mod = static_cast<SDLMod>(mod);
        event.key.keysym.unicode = character;
        return event;
    }
    static void Press(SDLKey key, int mod = KMOD_NONE, Uint16 character = 0)
    {
        DispatchEvent(KeyEvent(SDL_KEYDOWN, key, mod, character));
    }
    static void Release(SDLKey key) { DispatchEvent(KeyEvent(SDL_KEYUP, key)); }

    StateClass& State() { return *gState; }

    FakeLoopClock clock{100000, 1700000000};
    TestState state;
};

TEST_F(LegacyRun, PassesLoadCardImagesButHaveNoAnimationToolTipPlayerNameOrTrafficWork)
{
    const int64_t now = clock.GetTicks();
    State().SetIsCardHovering(true);
    // The setup gives each kind of timed work a reason to run: a hovering card, a last draw 1000
    // ticks back, a tool tip text, and a request made for 5000 ticks later. The redraw flag must
    // stay down all the same.
    State().SetLastDrawTime(static_cast<int>(now - 1000));
    State().SetToolTipText("Left-click this button.");
    RequestTimedRedraws(now + 5000);
    EXPECT_FALSE(GetNeedsRedraw());

    State().SetIsPlayerNameApplyPending(true);
    // Card images come only through this queue here too: a pass takes its head (a card index
    // that is none is dropped).
    ImageLoadQueueRecordClass& images = State().GetPlugin()->GetImageLoadQueue();
    images.AddOrUpdate(IntFlagPair(5, false));
    MainLoopState loop;
    // One pass answers two questions: the name flag survives it, while the image queue goes from
    // one entry to none.
    RunMainLoopPass(loop);
    EXPECT_TRUE(State().GetIsPlayerNameApplyPending()) << "left for nobody to apply";
    EXPECT_EQ(images.GetNumEntries(), 0);

    const int port = FindFreeUdpPort();
    StartHostingServer(port);
    NetHostServerClass& listener = State().GetServer().GetListener();
    ASSERT_TRUE(listener.IsConnected());
    State().GetServer().GetLobbyClient().Disconnect();
    listener.SetLastTrafficReportTime(now);
    listener.SetReceivedCount(5);
    // The poll comes 180001 ticks after the last report time and with a count of 5, so there is
    // both elapsed time and something to report, yet no "received:" line may appear.
    PollConnections(now + 180001);
    EXPECT_FALSE(FieldHasLineStartingWith(GetWidgets().serverLogField, "received:"));
    listener.Disconnect();

    EXPECT_EQ(GameKindToWire(GENERICGAMEPULSESEND), 26) << "the game pulse's kind";
}

TEST_F(LegacyRun, TableModifiersFollowTheModifierKeysAndOutlastAButtonRelease)
{
    Press(SDLK_LSHIFT);
    // A modifier press counts only while something is selected, so the same key is pressed again
    // after an item is added and only then sets the flag.
    EXPECT_FALSE(State().GetShiftModifier()) << "nothing carried";

    State().GetSelectedItems().Add(ItemClass());
    Press(SDLK_LSHIFT);
    EXPECT_TRUE(State().GetShiftModifier());
    Press(SDLK_LCTRL);
    EXPECT_TRUE(State().GetControlModifier());
    EXPECT_FALSE(State().GetShiftModifier()) << "a press clears the other modifiers' flags";

    SDL_Event up = {};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    up.button.state = SDL_RELEASED;
    DispatchEvent(up);
    EXPECT_TRUE(State().GetControlModifier()) << "a button release leaves them";

    Release(SDLK_LCTRL);
    EXPECT_FALSE(State().GetControlModifier());
    // The Alt press below would be ignored with an empty selection, just like the first Shift
    // press, so an item is put back if none is left.
    if (GetNumSelectedItems(State()) == 0)  // the release may have put the carried card down
        State().GetSelectedItems().Add(ItemClass());
    Press(SDLK_LALT);
    EXPECT_TRUE(State().GetAltModifier());
    // No Alt release was sent before this, so it is the letter key alone that clears the flag.
    Press(SDLK_a, KMOD_NONE, 'a');
    EXPECT_FALSE(State().GetAltModifier()) << "any other key clears it";
}

// A main window that counts the keys reaching it.
class KeyProbe : public ViewportClass
{
public:
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override
    {
        // Counts first and then passes the key on, so the window still handles it as an ordinary
        // main window would.
        ++keys;
        ViewportClass::OnKeyDown(event, x, y);
    }
    int keys = 0;
};

TEST_F(LegacyRun, KeyReleasesStayWithThePump)
{
    KeyProbe probe;
    probe.Setup(nullptr, 0, 0, 800, 600);
    ViewportClass* mainWindow = GetWidgets().mainWindow;
    // The probe is a local object, so the real main window must be put back before the test ends.
    // Otherwise the fixture's teardown would run with a pointer to a destroyed window.
    GetWidgets().mainWindow = &probe;
    Press(SDLK_a, KMOD_NONE, 'a');
    Release(SDLK_a);
    GetWidgets().mainWindow = mainWindow;
    // A press and a release were sent, and a count of one means the release did not arrive as a
    // key.
    EXPECT_EQ(probe.keys, 1);
}

TEST_F(LegacyRun, KeyBindingsDoNothingCtrlDDrawsAndCtrlQQuits)
{
    SDL_KeyboardEvent ctrlP;
    ClearKeyEvent(ctrlP);
    SetKeyEvent(ctrlP, false, true, false, false, SDLK_p);
    // Both bindings get the same chord, and the current screen and the screenshot flag are watched
    // for an effect. The table view is set first so that a change of screen would show.
    State().SetMainMenuKeyBinding(13, ctrlP);  // "Edit Preferences..." in the other program
    State().SetMainMenuKeyBinding(15, ctrlP);
    State().SetCurrentScreen(kGameTableView);
    Press(SDLK_p, KMOD_LCTRL, 'p');
    Release(SDLK_p);
    EXPECT_EQ(State().GetCurrentScreen(), kGameTableView);
    EXPECT_FALSE(State().GetIsScreenshotRequested());

    // Without a deck the draw only says why it cannot draw.
    Press(SDLK_d, KMOD_RCTRL, 'd');
    Release(SDLK_d);
    // Log lines wait in a queue until they are flushed, so the field cannot be searched before
    // this call.
    FlushPendingLogLines();
    const TextFieldClass* log = GetWidgets().gameLogField;
    EXPECT_TRUE(FieldHasLine(log, "You have no deck loaded, so you can't draw a card.") ||
                FieldHasLine(log, "Your deck is empty, so you can't draw a card."));

    GTEST_FLAG_SET(death_test_style, "fast");
    // The press ends the process, so GoogleTest runs it in a child and checks that the exit code
    // is 0. The "fast" style forks from the present state, which keeps the fixture's windows
    // available to the child.
    EXPECT_EXIT(Press(SDLK_q, KMOD_LCTRL, 'q'), testing::ExitedWithCode(0), "");
}

}  // namespace
