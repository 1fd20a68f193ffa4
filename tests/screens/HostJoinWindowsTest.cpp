// The Game Hosting and Join-by-IP windows: their controls' starting values, what opening them
// fills in, what the two actions read from them, and the callbacks of their controls.
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "net/Addresses.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/HostJoinCallbacks.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/LobbyLink.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/KeyEvents.h"
#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "screens/StateSelectors.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds every window anew for each test, then drives the hosting and join-by-IP windows through
// the same free functions that their controls call. Input goes in as typed keys, SetText or values
// stored in gState. Results are read back from the widgets, the game in gState and the message
// box. Those three are shared by the whole program, so a test that runs several cases hides the
// box and resets the fields or settings between them. No test here has a lobby connection, and
// several expected results depend on that.
class HostJoinWindowsTest : public WorkFolderTest
{
protected:
    // Members are constructed before this body runs, so the TestState below is already in place
    // when the windows are built, although it is declared after the constructor.
    HostJoinWindowsTest() { BuildAllWindows(); }

    // Both accessors fetch the widgets on each call and keep no pointer, which matters to the test
    // that calls BuildAllWindows again halfway through.
    StateWidgets& All() const { return GetWidgets(); }
    HostJoinWidgets& Widgets() const { return GetWidgets().hostJoin; }

    // Types lower-case letters and digits into field as the keyboard does.
    static void Type(TextInputClass* field, const std::string& text)
    {
        // Focus lasts only while the keys are sent, so typing into two fields in turn never leaves
        // the first one focused.
        field->SetHasFocus(true);
        TypeKeys(*field, text);
        field->SetHasFocus(false);
    }

    TestState state;
};

TEST_F(HostJoinWindowsTest, TheJoinWindowStartsOnLoopbackWithTheDefaultPortAndAnEmptyMaskedPassword)
{
    // ASSERT and not EXPECT: a failure leaves the test here, before the next lines would
    // dereference a null pointer.
    ASSERT_NE(All().joinByIpWindow, nullptr);
    EXPECT_EQ(All().joinByIpWindow->GetWidth(), 260);
    EXPECT_EQ(All().joinByIpWindow->GetHeight(), 180);
    EXPECT_FALSE(All().joinByIpWindow->GetIsVisibleFlag());
    ASSERT_NE(All().joinIpField, nullptr);
    // EXPECT_STREQ compares the characters. EXPECT_EQ on two C strings would compare their
    // addresses, and is used for texts in this file only where one side is a std::string.
    EXPECT_STREQ(All().joinIpField->GetText(), "127.0.0.1");
    ASSERT_NE(All().recentIPSelector, nullptr);
    EXPECT_EQ(All().recentIPSelector->GetNumEntries(), 0);
    EXPECT_STREQ(Widgets().joinPortField->GetText(), "25710");
    EXPECT_STREQ(Widgets().joinPasswordField->GetText(), "");
    EXPECT_TRUE(Widgets().joinPasswordField->GetIsTextSecret());
    EXPECT_STREQ(Widgets().joinButton->GetText(), "Connect to game host by IP!");

    // Every typed character of the password reaches the join password and shows as a star; the
    // field's debug print shows the stars too.
    Type(Widgets().joinPasswordField, "hush");
    // No button is pressed and no action runs before this check, so typing alone has to carry the
    // password into gState.
    EXPECT_STREQ(gState->GetJoinPassword(), "hush");
    EXPECT_EQ(Widgets().joinPasswordField->GetShownText(), "****");
    ::testing::internal::CaptureStdout();
    Widgets().joinPasswordField->Print();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    // Both searches are needed: the missing "hush" alone would also pass if Print wrote nothing at
    // all.
    EXPECT_EQ(printed.find("hush"), std::string::npos) << printed;
    EXPECT_NE(printed.find("****"), std::string::npos) << printed;
}

TEST_F(HostJoinWindowsTest, TheHostingWindowOffersTwoToTenSeatsAndAMaskedPasswordOfAtMostThirteenCharacters)
{
    ASSERT_NE(All().gameHostingWindow, nullptr);
    EXPECT_EQ(All().gameHostingWindow->GetWidth(), 370);
    EXPECT_EQ(All().gameHostingWindow->GetHeight(), 330);
    EXPECT_STREQ(Widgets().gameNameField->GetText(), "My Cleverly Named Game");
    EXPECT_STREQ(Widgets().hostPortField->GetText(), "25710");
    EXPECT_STREQ(Widgets().yourIpField->GetText(), "?.?.?.?");
    EXPECT_FALSE(Widgets().yourIpField->GetIsEditable());

    // The list reads 2 to 10 in order, 2 chosen.
    EXPECT_EQ(SelectorLabels(*Widgets().seatsSelector),
              (std::vector<std::string>{"2", "3", "4", "5", "6", "7", "8", "9", "10"}));

    TextInputClass* password = Widgets().hostPasswordField;
    EXPECT_TRUE(password->GetIsTextSecret());
    // Fourteen letters, a to n, are typed. The n is dropped, which leaves thirteen characters and
    // so thirteen stars.
    Type(password, "abcdefghijklmn");
    EXPECT_STREQ(password->GetText(), "abcdefghijklm") << "the fourteenth character is refused";
    EXPECT_EQ(password->GetShownText(), std::string(13, '*'));
    // The hosting action's reader must return the real text, not the stars that the field shows.
    EXPECT_EQ(ReadGameHostingFields().password, "abcdefghijklm");
}

TEST_F(HostJoinWindowsTest, OpeningAWindowHidesTheOtherAndFillsItsFieldsFromTheGame)
{
    // The name and port are set before the window opens because opening is what copies them into
    // the fields. Both differ from the values left by the build, "My Cleverly Named Game" and
    // 25710, so a window that fills nothing in would fail here.
    gState->GetLocalClient().SetName("Ann");
    StartSolitaireGame();
    gState->GetGame().SetPort(31000);

    ShowHostGameWindow();
    EXPECT_TRUE(All().gameHostingWindow->GetIsVisibleFlag());
    EXPECT_FALSE(All().joinByIpWindow->GetIsVisibleFlag());
    EXPECT_STREQ(Widgets().gameNameField->GetText(), "Ann's Game");
    EXPECT_STREQ(Widgets().hostPortField->GetText(), "31000");
    EXPECT_FALSE(Widgets().advertiseToggle->GetIsEnabled()) << "no lobby connection";

    gState->AddRecentIP("192.0.2.5");
    FillRecentIPSelector(*gState);
    ShowJoinGameByIpWindow();
    EXPECT_TRUE(All().joinByIpWindow->GetIsVisibleFlag());
    EXPECT_FALSE(All().gameHostingWindow->GetIsVisibleFlag());
    EXPECT_STREQ(Widgets().joinPortField->GetText(), "31000");
    EXPECT_STREQ(All().joinIpField->GetText(), "192.0.2.5");

    // Each Cancel closes its window and the other one too.
    ShowHostGameWindow();
    CancelHostGameFunction();
    EXPECT_FALSE(All().gameHostingWindow->GetIsVisibleFlag());
    EXPECT_FALSE(All().joinByIpWindow->GetIsVisibleFlag());
    ShowJoinGameByIpWindow();
    CancelJoinByIpFunction();
    EXPECT_FALSE(All().joinByIpWindow->GetIsVisibleFlag());
}

TEST_F(HostJoinWindowsTest, TheActionsReadThePortAndSeatsFromTheWindowsWithTheirDefaultsForNonsense)
{
    // No number gives the default port; a number no port can have gives -1, which the actions refuse.
    const struct
    {
        // Text that is not a whole number, such as "2.5" or "-", falls back to 25710. Whole
        // numbers outside 1 to 65535 give -1, and "99999999999", too big for 32 bits, must not
        // wrap round into a valid port. "0080" is read as decimal 80 in spite of its leading
        // zeros.
        const char* port;
        int expected;
    } ports[] = {{"", 25710},  {"abc", 25710},   {"2.5", 25710}, {"-", 25710},     {"0", -1},
                 {"-5", -1},   {"65536", -1},    {"441231", -1}, {"99999999999", -1}, {"1", 1},
                 {"0080", 80}, {"31000", 31000}, {"65535", 65535}};
    // Each text goes into both windows, since hosting and joining must judge a port alike.
    for (const auto& row : ports) {
        Widgets().hostPortField->SetText(row.port);
        Widgets().joinPortField->SetText(row.port);
        EXPECT_EQ(ReadGamePortField(ReadGameHostingFields().port), row.expected) << row.port;
        EXPECT_EQ(ReadGamePortField(ReadJoinGameFields().port), row.expected) << row.port;
    }
    for (const char* seats : {"2", "7", "10"}) {
        Widgets().seatsSelector->SelectEntryByName(seats);
        EXPECT_EQ(ReadSeatChoice(ReadGameHostingFields().seats), std::stoi(seats));
    }
    // "1" and "11" lie just outside the offered 2 to 10. Neither is moved to the nearest limit:
    // "11" gives 2, not 10.
    for (const char* nonsense : {"", "1", "11", "x"})
        EXPECT_EQ(ReadSeatChoice(nonsense), 2) << nonsense;

    All().joinIpField->SetText("198.51.100.4");
    Widgets().joinPasswordField->SetText("pass");
    const JoinGameFields join = ReadJoinGameFields();
    EXPECT_EQ(join.address, "198.51.100.4");
    EXPECT_EQ(join.password, "pass");
}

TEST_F(HostJoinWindowsTest, BothPasswordFieldsTakeThirteenCharactersAndBothActionsRefuseALongerPassword)
{
    // The length comes from the constant, but the expected refusal below spells out 13, and so
    // does the hosting window's test. Changing the limit means changing those texts too.
    const std::string longest(kMaxGamePasswordLength, 'k');
    EXPECT_FALSE(RefuseOverlongPassword(longest));
    EXPECT_FALSE(RefuseOverlongPassword(""));
    EXPECT_FALSE(GetIsMessageBoxVisible());

    // Typing stops at the same length in the host's field and the joiner's.
    for (TextInputClass* field : {Widgets().hostPasswordField, Widgets().joinPasswordField}) {
        // Sixteen characters are typed and the last three, "xyz", must be dropped.
        Type(field, longest + "xyz");
        EXPECT_EQ(field->GetText(), longest);
    }

    // A longer text that reaches a field anyway is refused, never cut: neither hosting nor joining
    // starts, and the user is told why.
    const std::string refusal = "A game password may have at most 13 characters. Please enter a shorter one.";
    const struct
    {
        // Pairs each password field with the action that reads it, so one loop can check both
        // windows.
        TextInputClass* field;
        void (*action)();
    } actions[] = {{Widgets().hostPasswordField, HostGameFunction}, {Widgets().joinPasswordField, JoinGameByIPFunction}};
    for (const auto& row : actions) {
        // Hidden first, so that a box seen after the action was opened by this row and not by the
        // one before.
        HideMessageBox();
        // SetText gets past the limit that stops typing, which is how fourteen characters come to
        // be in the field.
        row.field->SetText(longest + "x");
        row.action();
        EXPECT_TRUE(GetIsMessageBoxVisible());
        EXPECT_EQ(GetMessageBoxText(), refusal);
        EXPECT_FALSE(gState->GetGame().GetIsConnected());
        EXPECT_FALSE(gState->GetGame().GetHost().IsConnected());
        EXPECT_FALSE(gState->GetGame().GetClient().IsConnected());
        // Emptied so that the next row has only its own field at fault.
        row.field->SetText("");
    }
}

TEST_F(HostJoinWindowsTest, HostingJoiningAndTheProxyTestRefuseAPortOutsideOneTo65535)
{
    // The proxy test has no port field of its own and takes the hosting window's, so that field
    // appears twice. There is no lobby connection here either, yet the port message is the one
    // expected, so a bad port must win over the missing lobby.
    const struct
    {
        TextInputClass* field;
        void (*action)();
    } actions[] = {{Widgets().hostPortField, HostGameFunction},
                   {Widgets().joinPortField, JoinGameByIPFunction},
                   {Widgets().hostPortField, RunProxyNeedTestFunction}};
    for (const auto& row : actions) {
        // "0" and "65536" are the nearest numbers outside the permitted range, and "441231" is far
        // beyond it.
        for (const char* port : {"441231", "0", "65536"}) {
            HideMessageBox();
            row.field->SetText(port);
            row.action();
            EXPECT_TRUE(GetIsMessageBoxVisible()) << port;
            EXPECT_STREQ(GetMessageBoxText(), "The port must be a number from 1 to 65535.") << port;
            EXPECT_FALSE(gState->GetGame().GetHost().IsConnected()) << port;
            EXPECT_FALSE(gState->GetGame().GetClient().IsConnected()) << port;
        }
        // An empty port reads as the default 25710, so clearing the field makes it valid again for
        // the next row.
        row.field->SetText("");
    }
    // -1 is the time as it stands before a test has been started, so the refusals must leave it
    // untouched.
    EXPECT_EQ(gState->GetLastProxyTestTime(), -1) << "a refused test does not count as one";
}

// Builds the whole text expected in the box. Only the words passed in, "need" or "don't need",
// differ between the two results.
std::string ProxyAdvice(const char* advice)
{
    return std::string("According to the proxy need test that was performed, you ") + advice +
           " to use proxy server to host a game. If you have changed your network settings (such as your firewall "
           "or router settings), run another proxy need test. If you think the test result is incorrect, you can "
           "override the proxy test suggestion and email support@tavvikard.invalid about the incorrect test result.";
}

TEST_F(HostJoinWindowsTest, TheProxySwitchFollowsTheTestResultUnlessOverriddenAndAlwaysAdvertisesAProxyGame)
{
    const std::string noTest = "It appears that you haven't run a test to see if you need proxy server to host games.";
    const struct
    {
        // 0 means no test was run, 1 that hosting works without the proxy, 2 that the proxy is
        // needed.
        int result;
        bool isOverride;
        bool startsOn;
        // With the override on, a click simply flips the switch. Without it the result decides: 2
        // ends on and 1 ends off, whatever the start, while 0 leaves the switch as it was.
        bool endsOn;
        // A box is expected only when the click would go against the result, or when there is no
        // result. With result 2, switching off from on brings the advice, but switching on from
        // off passes silently.
        std::string box;  // "" none
        // True in each row that ends on, save the first: a switch that merely stays on for want of
        // a test does not advertise the game.
        bool advertises;
    } cases[] = {
        {0, false, true, true, noTest, false},
        {0, false, false, false, noTest, false},
        {2, false, true, true, ProxyAdvice("need"), true},
        {2, true, true, false, "", false},
        {2, false, false, true, "", true},
        {1, false, false, false, ProxyAdvice("don't need"), false},
        {1, true, false, true, "", true},
        {1, false, true, false, "", false},
        {0, true, false, true, "", true},
    };
    for (const auto& row : cases) {
        // Adds the row's values to the message of any check that fails in this pass of the loop.
        SCOPED_TRACE(::testing::Message()
                     << "result " << row.result << " override " << row.isOverride << " on " << row.startsOn);
        gState->SetProxyTestResultType(row.result);
        gState->SetIsProxyTestOverride(row.isOverride);
        // A row may leave the game advertised, so the setting and its switch are both cleared
        // before the next one.
        gState->GetGame().SetIsAdvertised(false);
        Widgets().advertiseToggle->SetToggleState(false);
        Widgets().proxyToggle->SetToggleState(row.startsOn);
        HideMessageBox();

        UseProxyToggleFunction();
        EXPECT_EQ(Widgets().proxyToggle->GetToggleState(), row.endsOn);
        EXPECT_EQ(GetIsMessageBoxVisible(), !row.box.empty());
        if (!row.box.empty()) {
            EXPECT_EQ(GetMessageBoxText(), row.box);
        }
        EXPECT_EQ(gState->GetGame().GetIsAdvertised(), row.advertises);
        EXPECT_EQ(Widgets().advertiseToggle->GetToggleState(), row.advertises);
    }
    // With no test run the box offers to run it.
    gState->SetProxyTestResultType(0);
    // The last row left the override on, and with it no box would open, so it is switched off
    // before the call.
    gState->SetIsProxyTestOverride(false);
    UseProxyToggleFunction();
    EXPECT_STREQ(All().messageBox.buttons[0]->GetText(), "Run Proxy Need Test");
    EXPECT_STREQ(All().messageBox.buttons[1]->GetText(), "Cancel");

    // Advertising switched off takes the proxy along.
    gState->GetGame().SetIsAdvertised(true);
    Widgets().proxyToggle->SetToggleState(true);
    // One call turns off both the advertising and the proxy switch, which were set on just above.
    ToggleAdvertiseGameFunction();
    EXPECT_FALSE(gState->GetGame().GetIsAdvertised());
    EXPECT_FALSE(Widgets().proxyToggle->GetToggleState());
}

TEST_F(HostJoinWindowsTest, TheStoredTestResultSetsTheProxySwitchTheNoteAndTheOverrideAtBuild)
{
    const struct
    {
        int result;
        bool proxyOn;
        const char* note;
    } cases[] = {
        {0, true, "Note: You should test if you can host without proxy."},
        {1, false, "Prior test result: You can host normal games (without proxy server)."},
        {2, true, "Prior test result: You need to use the proxy server to host games."},
    };
    for (const auto& row : cases) {
        gState->SetProxyTestResultType(row.result);
        // Stored before the rebuild, because the build is what reads these settings. The override
        // is on only for result 1, so both of its states are checked, and the proxy switch must
        // still follow the result there.
        gState->SetIsProxyTestOverride(row.result == 1);
        BuildAllWindows();
        EXPECT_EQ(Widgets().proxyToggle->GetToggleState(), row.proxyOn) << row.result;
        EXPECT_FALSE(Widgets().proxyToggle->GetIsEnabled());
        EXPECT_STREQ(Widgets().proxyTestNote->GetText(), row.note);
        EXPECT_EQ(Widgets().overrideToggle->GetToggleState(), row.result == 1);
    }
}

TEST_F(HostJoinWindowsTest, TheProxyNeedTestNeedsTheLobbyAndItsOutcomeReachesTheHostingWindow)
{
    // The port field still holds the valid default, so the missing lobby connection is the only
    // ground for refusal.
    RunProxyNeedTestFunction();
    EXPECT_STREQ(GetMessageBoxText(), "Before you can test if you can host a normal game without using the proxy "
                                      "server, you must first connect to the server.");
    EXPECT_EQ(gState->GetLastProxyTestTime(), -1) << "no test started";

    // Disabled by hand so that the check below proves the outcome callback enables it again.
    Widgets().hostButton->SetIsEnabled(false);
    HostProxyTestFailure();
    EXPECT_EQ(gState->GetProxyTestResultType(), 2);
    EXPECT_TRUE(Widgets().proxyToggle->GetToggleState());
    EXPECT_STREQ(Widgets().proxyTestNote->GetText(), "Test Result: You cannot host games without the proxy server.");
    EXPECT_TRUE(Widgets().hostButton->GetIsEnabled());
    EXPECT_FALSE(Widgets().proxyTestButton->GetIsEnabled()) << "no lobby to test with";

    Widgets().hostButton->SetIsEnabled(false);
    // Runs on top of the failure, so it has to replace what that left: result 2 becomes 1, the
    // switch goes from on to off, and the note changes.
    HostProxyTestSuccess();
    EXPECT_EQ(gState->GetProxyTestResultType(), 1);
    EXPECT_FALSE(Widgets().proxyToggle->GetToggleState());
    EXPECT_STREQ(Widgets().proxyTestNote->GetText(),
                 "Test Result: You are able to host a normal game (without proxy server).");
    EXPECT_TRUE(Widgets().hostButton->GetIsEnabled());
    EXPECT_TRUE(Widgets().proxyTestButton->GetIsEnabled());
}

TEST_F(HostJoinWindowsTest, TheOverrideWarnsWhenSwitchedOnAndTheSpectatorsSwitchFlipsItsSetting)
{
    ProxyOverrideToggleFunction();
    EXPECT_TRUE(gState->GetIsProxyTestOverride());
    EXPECT_TRUE(Widgets().overrideToggle->GetToggleState());
    EXPECT_STREQ(GetMessageBoxText(),
                 "Warning: You should only use the override if the Proxy Need Test is performed and it tells you you "
                 "don't need it (but you do), or it tells you you do need it (but you don't). In either case of "
                 "incorrect Proxy Need Test results, please email Vorrel at support@tavvikard.invalid.");
    // The warning is still open from the first call. Hiding it lets the check below show that
    // switching the override off brings no box.
    HideMessageBox();
    ProxyOverrideToggleFunction();
    EXPECT_FALSE(gState->GetIsProxyTestOverride());
    EXPECT_FALSE(GetIsMessageBoxVisible());

    // The starting value is read and not assumed, so the test holds whichever way the setting
    // begins. The switch must then agree with the setting.
    const bool before = gState->GetIsAllowingSpectators();
    ToggleAllowSpectatorsFunction();
    EXPECT_EQ(gState->GetIsAllowingSpectators(), !before);
    EXPECT_EQ(Widgets().spectatorsToggle->GetToggleState(), !before);
}

TEST_F(HostJoinWindowsTest, TheYourIpFieldShowsTheAddressFilesFirstWordOrUnknown)
{
    // The address ends at the first space; the rest of that line and the second line must be
    // ignored.
    folder.WriteFile(kWanIpFilePath, "203.0.113.9 is where you are\r\nmore\r\n");
    WanAddressDownloadedFunction(0);
    EXPECT_STREQ(Widgets().yourIpField->GetText(), "203.0.113.9");
    EXPECT_STREQ(gState->GetWanIpText(), "203.0.113.9") << "hosting announces it";

    // The file with a good address is still there, yet a failed download must show "unknown" and
    // not read it.
    WanAddressFailedFunction(0);
    EXPECT_STREQ(Widgets().yourIpField->GetText(), "unknown");

    std::remove((folder.Path() + "/" + kWanIpFilePath).c_str());
    // The field already says "unknown" from the failure above. Without this reset the last check
    // would pass even if the callback did nothing.
    Widgets().yourIpField->SetText("?.?.?.?");
    WanAddressDownloadedFunction(0);
    EXPECT_STREQ(Widgets().yourIpField->GetText(), "unknown");
}

TEST_F(HostJoinWindowsTest, ChoosingARecentIpPutsItIntoTheHostIpField)
{
    // Two addresses are added and the earlier one is chosen, so a field that simply took the
    // latest address would fail.
    gState->AddRecentIP("192.0.2.1");
    gState->AddRecentIP("192.0.2.2");
    FillRecentIPSelector(*gState);
    All().recentIPSelector->SelectEntryByName("192.0.2.1");
    RecentIpPullDownFunction();
    EXPECT_STREQ(All().joinIpField->GetText(), "192.0.2.1");
}

}  // namespace
