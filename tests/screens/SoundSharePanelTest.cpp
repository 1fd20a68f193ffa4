// The SoundShare page: its rows follow the recent sound lists, fit the page's height, and their
// buttons play a sound for the local player or send it to the table.
#include "screens/gamewindow/SoundSharePanel.h"

#include "core/Edition.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/GameActions.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "plugin/PluginQueries.h"
#include "ui/sound/ChatSounds.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoundSharePanelTest : public WorkFolderTest
{
protected:
    SoundSharePanelTest()
    {
        gState->SetScreenWidth(1024);
        gState->SetScreenHeight(700);
        BuildAllWindows();
        StartSolitaireGame();
    }

    SoundShareWidgets& Panel() { return GetWidgets().soundShare; }
    PluginClass& Plugin() { return *gState->GetPlugin(); }

    // Clicks a row button: the row's functions act on the row the mouse is over.
    static void Click(ButtonClass* button, void (*action)())
    {
        button->SetIsMouseOver(true);
        action();
        button->SetIsMouseOver(false);
    }

    // The shown rows of a table of buttons, counted from the first.
    static int ShownRows(ButtonClass* const (&buttons)[SoundShareWidgets::kNumRows])
    {
        int rows = 0;
        while (rows < SoundShareWidgets::kNumRows && buttons[rows]->GetIsVisibleFlag())
            ++rows;
        for (int i = rows; i < SoundShareWidgets::kNumRows; ++i)
            EXPECT_FALSE(buttons[i]->GetIsVisibleFlag()) << i;
        return rows;
    }

    void SetPageHeight(int height)
    {
        GetWidgets().soundSharePanel->SetHeight(height);
        LayoutSoundSharePanel();
    }

    TestState state;
};

TEST_F(SoundSharePanelTest, SendButtonsShowTheRecentSoundsAndEmptyRowsAreDisabled)
{
    ASSERT_EQ(GetWidgets().soundSharePanel, GetWidgets().panels.rightPages[2]);
    Plugin().AddRecentOutgoingSound("sounds/drums.wav");
    Plugin().AddRecentOutgoingSound("plugins/P/sounds/Horn.WAV");
    Plugin().AddRecentIncomingSound("sounds/bell.wav");
    RefreshRecentSoundLists();

    SoundShareWidgets& panel = Panel();
    EXPECT_STREQ(panel.outgoingSend[0]->GetText(), "Horn");
    EXPECT_STREQ(panel.outgoingSend[1]->GetText(), "drums");
    EXPECT_STREQ(panel.outgoingSend[2]->GetText(), "");
    EXPECT_STREQ(panel.incomingSend[0]->GetText(), "bell");
    for (int i = 0; i < SoundShareWidgets::kNumRows; ++i) {
        EXPECT_EQ(panel.outgoingSend[i]->GetIsEnabled(), i < 2) << i;
        EXPECT_EQ(panel.outgoingListen[i]->GetIsEnabled(), i < 2) << i;
        EXPECT_EQ(panel.incomingSend[i]->GetIsEnabled(), i < 1) << i;
        EXPECT_EQ(panel.incomingListen[i]->GetIsEnabled(), i < 1) << i;
    }
}

TEST_F(SoundSharePanelTest, RowsFitThePageAndStayClearOfTheHeadersAndButtons)
{
    SoundShareWidgets& panel = Panel();
    const struct
    {
        int height;
        int rows;
        int incomingY;
    } cases[] = {
        // rows = ((H - 100 - 36) - 29) / 2 / 18, "Configure..." lying at 29; "Incoming recent:"
        // lies that many rows and one more under "Outgoing recent:", even past the 30 rows.
        {600, 12, 266},
        {2000, 30, 982},
        {210, 1, 74},
        {200, 0, 82},
    };
    for (const auto& c : cases) {
        SetPageHeight(c.height);
        EXPECT_EQ(ShownRows(panel.outgoingSend), c.rows) << c.height;
        EXPECT_EQ(ShownRows(panel.outgoingListen), c.rows) << c.height;
        EXPECT_EQ(ShownRows(panel.incomingSend), c.rows) << c.height;
        EXPECT_EQ(ShownRows(panel.incomingListen), c.rows) << c.height;
        EXPECT_EQ(panel.outgoingLabel->GetY(), c.height - 100) << c.height;
        EXPECT_EQ(panel.incomingLabel->GetY(), c.incomingY) << c.height;
        EXPECT_EQ(panel.tutorialButton->GetY(), 10) << c.height;
        EXPECT_EQ(panel.configureButton->GetY(), 29) << c.height;
        if (c.rows == 0)
            continue;
        // Each list hangs under its header; the incoming list's last row stays above "Configure...".
        EXPECT_EQ(panel.outgoingSend[0]->GetY(), c.height - 118) << c.height;
        EXPECT_EQ(panel.outgoingListen[c.rows - 1]->GetY(), c.height - 100 - 18 * c.rows) << c.height;
        EXPECT_EQ(panel.incomingSend[0]->GetY(), c.incomingY - 18) << c.height;
        EXPECT_GT(panel.incomingSend[c.rows - 1]->GetY(),
                  panel.configureButton->GetY() + panel.configureButton->GetHeight())
            << c.height;
    }
}

TEST_F(SoundSharePanelTest, ListenPlaysLocallyAndSendPlaysForTheTable)
{
    folder.WriteFile("sounds/drums.wav", "RIFF");
    folder.WriteFile("sounds/bell.wav", "RIFF");
    folder.WriteFile("sounds/horn.wav", "RIFF");
    Plugin().AddRecentOutgoingSound("sounds/drums.wav");
    Plugin().AddRecentOutgoingSound("sounds/horn.wav");
    Plugin().AddRecentIncomingSound("sounds/bell.wav");
    RefreshRecentSoundLists();
    SoundShareWidgets& panel = Panel();

    // Listening to row 1 plays it and brings it to the front.
    Click(panel.outgoingListen[1], ListenOutgoingSoundFunction);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/drums.wav");
    EXPECT_STREQ(Plugin().GetRecentOutgoingSound(0), "sounds/drums.wav");
    EXPECT_STREQ(panel.outgoingSend[0]->GetText(), "drums");

    // Sending an incoming sound plays it and makes it a sent one as well.
    Click(panel.incomingSend[0], SendIncomingSoundFunction);
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/bell.wav");
    EXPECT_STREQ(Plugin().GetRecentIncomingSound(0), "sounds/bell.wav");
    EXPECT_STREQ(Plugin().GetRecentOutgoingSound(0), "sounds/bell.wav");
    EXPECT_STREQ(panel.outgoingSend[0]->GetText(), "bell");

    // An empty row and a click with the mouse over no row do nothing.
    gState->SetLastPlayedSound("");
    Click(panel.incomingListen[5], ListenIncomingSoundFunction);
    ListenOutgoingSoundFunction();
    SendOutgoingSoundFunction();
    EXPECT_STREQ(gState->GetLastPlayedSound(), "");
    EXPECT_STREQ(Plugin().GetRecentOutgoingSound(0), "sounds/bell.wav");
}

TEST_F(SoundSharePanelTest, ConfigureOpensTheChatAndMacrosPreferences)
{
    ConfigureSoundShareFunction();
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    EXPECT_EQ(gState->GetProgramState().preferencesPage, 4);
}

TEST_F(SoundSharePanelTest, TheLegacyProgramHasNoSoundSharePage)
{
    ViewportClass page;
    page.Setup(nullptr, 0, 0, 200, 600);
    SetEdition(Edition::kLegacy);
    BuildSoundSharePanel(&page);
    SetEdition(Edition::kLater);
    EXPECT_EQ(page.GetNumChildren(), 0);
}

}  // namespace
