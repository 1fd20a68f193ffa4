// The preferences' Sound page: where its event rows stand for the plug-in's statistics, which
// controls sound as a whole switches off, what each row's switch and "Test" button reach, which
// switches are saved at once, and the refresh when its tab is chosen.
#include "screens/preferences/SoundPage.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int kNumEvents = SoundPageWidgets::kNumEventSounds;
// The last row before the statistics rows 14 to 17, which may be hidden; the next constant is the
// first row after them. The distance between the two shows how far the rows have closed up.
constexpr int kFlipCoin = 13;
constexpr int kRotateCard = 18;

// The fixture does not build the windows itself: the page's layout depends on the plug-in, so a
// test sets up the plug-in first and then calls BuildAllWindows.
class SoundPageTest : public WorkFolderTest
{
protected:
    SoundPageWidgets& Page() const { return GetWidgets().preferences.sound; }
    SoundSettings& Settings() const { return gState->GetSoundSettings(); }
    // Page 6 of the preferences is the Sound page.
    int PageHeight() const { return GetWidgets().preferences.pages[6]->GetHeight(); }
    // Reads the file afresh at each call, so a test can compare what is on disk before and after a
    // press.
    std::string Saved() const { return folder.ReadFile("secure/Preferences.txt"); }

    // Calls the button's function directly, so it works on hidden and inactive buttons too. A
    // failed ASSERT leaves only this helper, not the test that called it, but it does keep a null
    // function from being called.
    static void Press(ButtonClass* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetLeftClickFunction(), nullptr);
        button->GetLeftClickFunction()();
    }

    TestState state;
};

TEST_F(SoundPageTest, StatRowsShowOnlyForThePluginsStatisticsAndTheRowsBelowCloseUp)
{
    struct Case
    {
        int playerStats;
        int globalStats;
        bool playerRowsShown;
        bool globalRowsShown;
        // Counts the statistics rows that take up space: two for the player and two for the global
        // ones, so 0, 2 or 4.
        int rowsBetweenFlipCoinAndCardSection;
    };
    const Case cases[] = {{0, 0, false, false, 0}, {2, 0, true, false, 2}, {0, 3, false, true, 2}, {2, 3, true, true, 4}};
    for (const Case& c : cases) {
        // Each case gets a new state, and its windows are built only after the statistics are set,
        // since the rows are placed during the build.
        state.Renew();
        gState->GetPlugin()->SetNumPlayerStats(c.playerStats);
        gState->GetPlugin()->SetNumGlobalStats(c.globalStats);
        BuildAllWindows();
        SCOPED_TRACE("player stats " + std::to_string(c.playerStats) + ", global " + std::to_string(c.globalStats));

        ButtonClass* const* toggles = Page().eventToggles;
        // Heights count from the bottom, so rows further down have a smaller y. Rows of one
        // section are 16 apart, and the step to a new section is 19.
        EXPECT_EQ(toggles[0]->GetY(), PageHeight() - 129);
        EXPECT_EQ(toggles[0]->GetX(), 209);
        EXPECT_EQ(Page().testButtons[0]->GetX(), 228);
        EXPECT_EQ(toggles[1]->GetY(), toggles[0]->GetY() - 16) << "within a section";
        EXPECT_EQ(toggles[5]->GetY(), toggles[4]->GetY() - 19) << "a new section";
        for (int event : {14, 15}) {
            EXPECT_EQ(toggles[event]->GetIsVisibleFlag(), c.playerRowsShown) << event;
            EXPECT_EQ(Page().testButtons[event]->GetIsVisibleFlag(), c.playerRowsShown) << event;
        }
        for (int event : {16, 17})
            EXPECT_EQ(toggles[event]->GetIsVisibleFlag(), c.globalRowsShown) << event;
        // The global rows take the player rows' lines when those are hidden.
        if (c.globalRowsShown) {
            // With the player rows shown, row 16 is the third line under row 13, 48 pixels down;
            // without them it is the first, 16 down.
            EXPECT_EQ(toggles[16]->GetY(), toggles[kFlipCoin]->GetY() - 16 * (c.playerRowsShown ? 3 : 1));
        }
        // With both kinds shown the card section starts 4 * 16 + 19 = 83 pixels below row 13, with
        // neither only 19.
        EXPECT_EQ(toggles[kRotateCard]->GetY(),
                  toggles[kFlipCoin]->GetY() - 16 * c.rowsBetweenFlipCoinAndCardSection - 19);
        EXPECT_EQ(toggles[22]->GetY(), toggles[kRotateCard]->GetY() - 4 * 16);
    }
}

TEST_F(SoundPageTest, TheCardSoundSwitchShowsOnlyForCardDataWithASoundColumnAndSpeechNever)
{
    for (const bool hasSoundColumn : {false, true}) {
        state.Renew();
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumColumns(3);
        plugin.SetColumnName(0, "Name");
        plugin.SetColumnName(1, "Set");
        // The columns differ only in the name of the third, so it is the name that brings the
        // switch out.
        plugin.SetColumnName(2, hasSoundColumn ? "Sound" : "Type");
        BuildAllWindows();
        ASSERT_NE(Page().cardSoundToggle, nullptr);
        EXPECT_EQ(Page().cardSoundToggle->GetIsVisibleFlag(), hasSoundColumn);
        // The switch keeps its place, 64 pixels below the last event row, whether it is shown or
        // not.
        EXPECT_EQ(Page().cardSoundToggle->GetY(), Page().eventToggles[22]->GetY() - 48 - 16);
        ASSERT_NE(Page().speakCardNamesToggle, nullptr);
        EXPECT_FALSE(Page().speakCardNamesToggle->GetIsVisibleFlag());
    }
}

TEST_F(SoundPageTest, SoundOffMakesTheEventControlsInactiveButLeavesTheOutgoingAndIncomingSwitches)
{
    BuildAllWindows();
    // Stands in for the game window's switch. It starts switched on, as sound does, so that the
    // change to off can be seen.
    ButtonClass gameWindowSwitch;
    GetWidgets().panels.soundToggle = &gameWindowSwitch;
    gameWindowSwitch.SetToggleState(true);

    Press(Page().soundEnabledToggle);
    EXPECT_FALSE(Settings().isSoundEnabled);
    EXPECT_FALSE(Page().soundEnabledToggle->GetToggleState());
    EXPECT_FALSE(gameWindowSwitch.GetToggleState()) << "the game window's \"Sound:\" switch follows";
    EXPECT_NE(Saved().find("SOUNDENABLED:0"), std::string::npos);
    // The first and last rows stand for all of them here; the loop further down checks every row
    // once sound is back on.
    for (ButtonClass* control : {Page().chatSoundToggle, Page().allOnButton, Page().allOffButton,
                                 Page().eventToggles[0], Page().eventToggles[22], Page().testButtons[0],
                                 Page().testButtons[22]})
        EXPECT_FALSE(control->GetIsEnabled()) << control->GetText();
    EXPECT_TRUE(Page().outgoingSoundToggle->GetIsEnabled());
    EXPECT_TRUE(Page().receiveAndPlayToggle->GetIsEnabled());
    // The main switch has to stay active, or sound could not be turned on again from this page.
    EXPECT_TRUE(Page().soundEnabledToggle->GetIsEnabled());

    // The outgoing switch still works while sound is off.
    Press(Page().outgoingSoundToggle);
    EXPECT_FALSE(Settings().isOutgoingSoundEnabled);
    EXPECT_NE(Saved().find("SOUNDOUTGOINGENABLED:0"), std::string::npos);

    Press(Page().soundEnabledToggle);
    EXPECT_TRUE(gameWindowSwitch.GetToggleState());
    for (int i = 0; i < kNumEvents; ++i)
        EXPECT_TRUE(Page().eventToggles[i]->GetIsEnabled() && Page().testButtons[i]->GetIsEnabled()) << i;
    EXPECT_TRUE(Page().chatSoundToggle->GetIsEnabled());
    // The button is local to this test, so the widgets must not keep its address.
    GetWidgets().panels.soundToggle = nullptr;
}

TEST_F(SoundPageTest, EachRowsSwitchFlipsItsOwnEventAndIsSaved)
{
    BuildAllWindows();
    for (int event = 0; event < kNumEvents; ++event) {
        Press(Page().eventToggles[event]);
        // All events are on at the start of each round, so after the press only the pressed row
        // may be off. The second press below restores that for the next round.
        for (int other = 0; other < kNumEvents; ++other)
            ASSERT_EQ(Settings().eventSounds[other], other != event) << "pressed row " << event;
        EXPECT_FALSE(Page().eventToggles[event]->GetToggleState());
        // The colon closes the number, so the search for event 1 does not match the entry of event
        // 10.
        EXPECT_NE(Saved().find("SOUNDPREF" + std::to_string(event) + ":0"), std::string::npos);
        Press(Page().eventToggles[event]);
        EXPECT_TRUE(Settings().eventSounds[event]);
    }

    Press(Page().allOffButton);
    for (int i = 0; i < kNumEvents; ++i) {
        EXPECT_FALSE(Settings().eventSounds[i]);
        EXPECT_FALSE(Page().eventToggles[i]->GetToggleState()) << i;
        EXPECT_NE(Saved().find("SOUNDPREF" + std::to_string(i) + ":0\r\n"), std::string::npos) << i;
    }
    Press(Page().allOnButton);
    for (int i = 0; i < kNumEvents; ++i)
        EXPECT_TRUE(Settings().eventSounds[i] && Page().eventToggles[i]->GetToggleState()) << i;

    // The chat switches save at once; the card sound switches wait for the next save.
    Press(Page().chatSoundToggle);
    Press(Page().receiveAndPlayToggle);
    // Taken after the two switches that save at once, and compared with the file again after the
    // two card switches.
    const std::string saved = Saved();
    EXPECT_NE(saved.find("SOUNDCHATENABLED:0"), std::string::npos);
    EXPECT_NE(saved.find("SOUNDRECEIVEANDPLAYENABLED:0"), std::string::npos);
    // Both card switches change the settings in memory, but the file must stay as it was.
    Press(Page().cardSoundToggle);
    Press(Page().speakCardNamesToggle);
    EXPECT_FALSE(Settings().isCardSound);
    EXPECT_FALSE(Settings().isCardTextToSpeech);
    EXPECT_FALSE(Page().cardSoundToggle->GetToggleState());
    EXPECT_EQ(Saved(), saved);
}

TEST_F(SoundPageTest, TestPlaysItsRowsSoundWhateverTheRowsSwitchButNotWithSoundOff)
{
    // SDL's dummy driver lets the sound code run on a machine without an audio device. It must be
    // chosen before audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_NE(gState->GetSound(), nullptr);
    // The contents are no real sound. The test looks only at which file was played last, and the
    // files just have to exist under these names.
    for (const char* name : {"shuffle.wav", "draw.wav", "alert.wav"})
        folder.WriteFile(std::string("sounds/") + name, "not decoded");
    BuildAllWindows();

    // With all the rows switched off, the "Test" buttons must still play their sounds.
    Press(Page().allOffButton);
    Press(Page().testButtons[9]);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/shuffle.wav");
    Press(Page().testButtons[3]);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/alert.wav");
    // The two numbers just outside the valid range, 0 to kNumEvents - 1. The last played sound
    // stays the same, so nothing was played.
    for (int outside : {-1, kNumEvents}) {
        PlayEventSoundChecked(outside);
        EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/alert.wav") << outside;
    }

    Press(Page().soundEnabledToggle);
    // Event 10 has a sound of its own, draw.wav, so the unchanged alert.wav shows that nothing was
    // played. The same call after sound is back on plays it, which leaves the main switch as the
    // only reason.
    PlayEventSoundChecked(10);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/alert.wav") << "sound is off";
    Press(Page().soundEnabledToggle);
    PlayEventSoundChecked(10);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/draw.wav");
}

TEST_F(SoundPageTest, ChoosingTheTabShowsTheSettingsOfTheMoment)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumColumns(1);
    plugin.SetColumnName(0, "Sound");
    BuildAllWindows();

    // The settings are changed behind the page's back, after it was built with everything on, so
    // only a refresh on showing the page can bring the switches in line.
    Settings().isSoundEnabled = false;
    Settings().isChatSoundEnabled = false;
    Settings().isOutgoingSoundEnabled = false;
    Settings().eventSounds[5] = false;
    Settings().isCardSound = false;
    ShowPreferencesPage(6);
    EXPECT_FALSE(Page().soundEnabledToggle->GetToggleState());
    EXPECT_FALSE(Page().chatSoundToggle->GetToggleState());
    EXPECT_FALSE(Page().outgoingSoundToggle->GetToggleState());
    // Settings left alone must still show as on, here and for event 6, so a refresh that turned
    // everything off would fail.
    EXPECT_TRUE(Page().receiveAndPlayToggle->GetToggleState());
    EXPECT_FALSE(Page().eventToggles[5]->GetToggleState());
    EXPECT_TRUE(Page().eventToggles[6]->GetToggleState());
    EXPECT_FALSE(Page().cardSoundToggle->GetToggleState());
    EXPECT_FALSE(Page().allOnButton->GetIsEnabled()) << "sound is off";
    EXPECT_TRUE(GetWidgets().preferences.pages[6]->GetIsVisibleFlag());
}

}  // namespace
