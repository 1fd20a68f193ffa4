// The server view: its height rules under the layout check, the Connect to Server menu's advanced
// switch, the server commands typed into the chat input, the log dump and the server list read
// when its download fails.
#include "screens/lobby/ServerView.h"
#include "commands/CommandHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/lobby/ServerLogPanel.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "screens/WindowLayout.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/LobbyChatPrefixes.h"
#include "server/LobbyClient.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "server/LobbyTransportRecorder.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// LogIn puts the local user on the member list under the first id and a second member under the
// other. The whisper test addresses the first id to get a message to oneself.
constexpr int kViewOwnId = 4;
constexpr int kOtherId = 9;

// The members are built in the order savedCommandHooks, state, recorder, all before the
// constructor body runs. So the hooks are copied before the body replaces them, and a state exists
// when the windows are built on it. Destruction runs the other way round: the recorder goes before
// the state, which is why the destructor detaches it first.
class ServerViewTest : public WorkFolderTest
{
protected:
    ServerViewTest()
    {
        // These tests look at neither the status line nor the unseen count, so both hooks do
        // nothing.
        gServerHooks.SetServerStatusLine = [](int) {};
        gServerHooks.RefreshUnseenServerChatCount = [] {};
        // Lobby chat through the lobby state, as the program wires it.
        gCommandHooks.IsLobbyConnected = [] { return gState->GetServer().GetIsConnected(); };
        // The lambdas capture nothing and look gState up when they are called, so they act on the
        // state current at that moment.
        gCommandHooks.GetLobbyClientId = [] { return gState->GetServer().GetYourClientId(); };
        gCommandHooks.IsHostingLobby = [] { return gState->GetServer().IsHosting(); };
        gCommandHooks.ComposeLobbyChatLine = ComposeServerChatPrefix;
        gCommandHooks.SendLobbyChat = [](const char* text, char kind, int addressee) {
            gState->GetServer().SendChat(text, kind, addressee);
        };
        BuildAllWindows();
        gState->SetCurrentScreen(kLobbyView);
    }

    // The server holds a pointer to the recorder, which is destroyed before the state, so the
    // transport is reset while both still exist. The whisper target is cleared here too, because a
    // failed ASSERT can leave a test before it stops whispering. The command hooks are global and
    // would otherwise carry over into the next test.
    ~ServerViewTest() override
    {
        ClearWhisperTarget();
        gState->GetServer().SetTransport(nullptr);
        gCommandHooks = savedCommandHooks;
    }

    ServerViewWidgets& View() const { return GetWidgets().serverView; }
    TextFieldClass& Log() const { return *GetWidgets().serverLogField; }

    // Copies the lines into strings, so that a test can compare the whole log, order and number of
    // lines included, in one expectation.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < Log().GetNumEntries(); ++i)
            lines.emplace_back(Log().GetLineText(i));
        return lines;
    }

    // An empty log gives an empty string instead of a read at index -1, so a missing line shows up
    // as an ordinary failed comparison.
    std::string LastLogLine() const
    {
        const int n = Log().GetNumEntries();
        return n > 0 ? Log().GetLineText(n - 1) : "";
    }

    // The local user logged into a lobby through the recorder, with the account type given, and
    // one other member.
    void LogIn(int accountType)
    {
        // After this the lobby counts as connected, although no connection was made: what is sent
        // ends up in recorder.sent. The account type decides which commands the user may give. In
        // the tests 1 and 2 may change the bot settings and 5 may not.
        ServerClass& server = gState->GetServer();
        server.SetTransport(&recorder);
        ClientRecordClass& members = server.GetClientList();
        // The command test logs in once per case on the same state, so the list is emptied first
        // and ends up with just these two members.
        members.Clear();
        ClientClass own;
        own.SetName("Ana");
        own.SetId(kViewOwnId);
        own.SetAccountType(accountType);
        members.AddOrReplace(own);
        ClientClass other;
        other.SetName("Bo");
        other.SetId(kOtherId);
        other.SetAccountType(5);
        members.AddOrReplace(other);
        // Being on the list does not make a member the local user; this id does. It is also what
        // the GetLobbyClientId hook passes on.
        members.SetYourId(kViewOwnId);
    }

    // Types text into the chat input and presses Enter.
    void Enter(const std::string& text)
    {
        // The Enter handler is called directly instead of through a key event, so the input needs
        // no focus here.
        GetWidgets().serverChatInput->SetText(text);
        ServerChatEnterFunction();
    }

    // The initializer runs before the constructor body, so this copy holds the hooks as they were
    // before the fixture set its own.
    const CommandHooks savedCommandHooks = gCommandHooks;
    TestState state;
    // Declared after the state and so destroyed before it; the destructor must take it off the
    // server first.
    LobbyTransportRecorder recorder;
};

// Looks only at the direct children and at their own flags. Widgets nested deeper are not counted.
int CountVisibleChildren(ViewportClass* parent)
{
    int count = 0;
    for (int i = 0; i < parent->GetNumChildren(); ++i)
        if (parent->GetChild(i)->GetIsVisibleFlag())
            ++count;
    return count;
}

TEST_F(ServerViewTest, AWindowTooLowForTheLogGivesTheLobbyTheWholeView)
{
    ASSERT_NE(View().topPart, nullptr);
    // The log must have some height to begin with, or the zero expected below would prove nothing.
    ASSERT_GT(View().bottomPart->GetHeight(), 0);
    // The window shrank under the saved split.
    const int viewHeight = 200;
    View().root->SetHeight(viewHeight);

    FixServerViewHeights();

    EXPECT_EQ(View().bottomPart->GetHeight(), 0);
    // Heights are counted from the bottom of the view, and 4 pixels stay free under the top part
    // even when the log is gone: in a view of 200 it starts at 4 and is 196 high. The menu and the
    // lobby columns get the same 196.
    EXPECT_EQ(View().topPart->GetHeight(), viewHeight - 4);
    EXPECT_EQ(View().topPart->GetY(), 4);
    EXPECT_EQ(View().connectMenu->GetHeight(), viewHeight - 4);
    EXPECT_EQ(View().lobbyColumns->GetHeight(), viewHeight - 4);
}

TEST_F(ServerViewTest, TheLayoutCheckSnapsALogTwoPixelsOffToWholeLinesAndGivesTheRestToTheTop)
{
    const int viewHeight = View().root->GetHeight();
    const int line = Log().GetLineHeight();
    // The height of the bottom part at which the log holds exactly 12 lines: the lines, the space
    // below the log, one panel line and 6 pixels more.
    const int whole = 12 * line + Log().GetY() + PanelLineHeight() + 6;
    // The log starts 2 pixels too high and the top part 2 pixels too low. Together with the gap of
    // 4 they still fill the view, so the only thing to put right is the broken line height.
    SetServerLogHeight(whole + 2);
    SetServerTopHeight(viewHeight - whole - 2 - 4);
    EXPECT_TRUE(ServerViewHeightsNeedFix());

    RefreshGameViewLayout();

    EXPECT_EQ(View().bottomPart->GetHeight(), whole);
    // The 2 pixels have moved to the top part, from viewHeight - whole - 6 to viewHeight - whole -
    // 4. It now starts at whole + 4, and the two parts and the gap add up to the view again.
    EXPECT_EQ(View().topPart->GetHeight(), viewHeight - whole - 4);
    EXPECT_EQ(View().topPart->GetY(), whole + 4);
    EXPECT_EQ(Log().GetHeight(), 12 * line);
    EXPECT_EQ(GetWidgets().serverChatInput->GetY(), 2);
    // The heights now hold: a second check changes nothing.
    EXPECT_FALSE(ServerViewHeightsNeedFix());
}

TEST_F(ServerViewTest, TheAdvancedSwitchShowsExactlyEightWidgetsAndFlipsItsCaption)
{
    ASSERT_FALSE(gState->GetIsAdvancedServer());
    ViewportClass* menu = View().connectMenu;
    ASSERT_NE(menu, nullptr);
    // With no lobby connected, the view opens on the connect menu and keeps the lobby columns
    // hidden.
    EXPECT_TRUE(menu->GetIsVisibleFlag());
    EXPECT_FALSE(View().lobbyColumns->GetIsVisibleFlag());
    EXPECT_STREQ(View().advancedButton->GetText(), "Show advanced settings (not recommended)");
    EXPECT_STREQ(GetWidgets().dialogFields.serverPort->GetText(), "25711");
    // Counted before the switch, so that the test depends on the difference of eight and not on
    // how many widgets the menu holds.
    const int hidden = CountVisibleChildren(menu);

    ToggleAdvancedServerSettingsFunction();
    EXPECT_TRUE(gState->GetIsAdvancedServer());
    EXPECT_STREQ(View().advancedButton->GetText(), "Hide advanced settings (recommended)");
    EXPECT_EQ(CountVisibleChildren(menu), hidden + 8);
    // The count does not tell which widgets appeared, so one of the advanced fields is checked by
    // name.
    EXPECT_TRUE(GetWidgets().dialogFields.serverAddress->GetIsVisibleFlag());

    ToggleAdvancedServerSettingsFunction();
    EXPECT_STREQ(View().advancedButton->GetText(), "Show advanced settings (not recommended)");
    EXPECT_EQ(CountVisibleChildren(menu), hidden);
}

TEST_F(ServerViewTest, SwitchingTheLobbyPanelsShowsOneOfThemWhateverItWasBefore)
{
    // The view starts on the connect menu, so these four calls go through each change there is:
    // shown to hidden, hidden to hidden, hidden to shown, shown to shown.
    for (bool connect : {false, false, true, true}) {
        SwitchLobbyPanels(connect);
        EXPECT_EQ(View().connectMenu->GetIsVisibleFlag(), connect);
        EXPECT_EQ(View().lobbyColumns->GetIsVisibleFlag(), !connect);
    }
}

TEST_F(ServerViewTest, ServerCommandsFollowTheUsersRightsAndClampTheBotSettings)
{
    ServerClass& server = gState->GetServer();
    struct Case
    {
        int accountType;
        int lower, upper;  // analysis times before the command
        const char* typed;
        const char* line;  // the server log's last line after it
        int lowerAfter, upperAfter;
    };
    // The lower time may not pass the upper one, and the time just set pulls the other along:
    // lower 90 against 60/60 gives 90/90, and upper 10 against 30/60 gives 10/10. An upper time of
    // 1000 is answered with 60. Command words match in either case. Account type 5 gets the same
    // answer to a real command as to an unknown word.
    const Case cases[] = {
        {1, 60, 60, "/BotSetAnalysisLower 90", "Bot Analysis Lower Time 90 seconds", 90, 90},
        {2, 30, 60, "/botsetanalysisupper 10", "Bot Analysis Upper Time 10 seconds", 10, 10},
        {1, 30, 60, "/BotSetAnalysisUpper 1000", "Bot Analysis Upper Time 60 seconds", 30, 60},
        {1, 30, 60, "/BotSetMinClientPercent 0", "Setting Min Percent of Bots in Client List to 0", 30, 60},
        {1, 30, 60, "/BotSetMinClientPercent lots", "Setting Min Percent of Bots in Client List to 0", 30, 60},
        {5, 30, 60, "/BotSetAnalysisLower 90", "Unkown server function.", 30, 60},
        {5, 30, 60, "/broadcast hi", "Unkown server function.", 30, 60},
        {5, 30, 60, "/nosuchword", "Unkown server function.", 30, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        LogIn(c.accountType);
        // A value other than 0, so that the percent cases can show that the stored setting stays
        // at 50 although the reply reads 0.
        server.SetMinBotClientPercent(50);
        server.SetBotAnalysisLowerTime(c.lower);
        server.SetBotAnalysisUpperTime(c.upper);
        // Cleared after the set-up calls, so that the check below sees only what the typed command
        // sends.
        recorder.sent.clear();
        Enter(c.typed);
        EXPECT_EQ(LastLogLine(), c.line);
        EXPECT_EQ(server.GetBotAnalysisLowerTime(), c.lowerAfter);
        EXPECT_EQ(server.GetBotAnalysisUpperTime(), c.upperAfter);
        EXPECT_EQ(server.GetMinBotClientPercent(), 50);
        // A command is not passed on as chat, whether it was carried out or refused, and the input
        // is emptied in both cases.
        EXPECT_TRUE(recorder.sent.empty());
        EXPECT_STREQ(GetWidgets().serverChatInput->GetText(), "");
    }
}

TEST_F(ServerViewTest, AnAdminsBroadcastShowsAndGoesOutWithoutTheWordAndTheBlanks)
{
    LogIn(1);
    gState->GetServer().SetIsHost(true);
    // A label of the test's own takes the place of the lobby's notice, so its text can be read
    // without the lobby lists.
    LabelClass notice;
    GetWidgets().lobbyLists.noticeLabel = &notice;

    // Capitals, three spaces and a tab: the word is recognised in any case, and all the blanks
    // between it and the message are dropped.
    Enter("/BROADCAST   \tDoors close at ten");

    EXPECT_STREQ(notice.GetText(), "Doors close at ten");
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].kind, GENERICSERVERBROADCAST);
    EXPECT_EQ(recorder.sent[0].text, "Doors close at ten");
    EXPECT_TRUE(recorder.sent[0].broadcast);
    // The label lives on this test's stack while the widgets live on, so the pointer must be taken
    // back before the function returns.
    GetWidgets().lobbyLists.noticeLabel = nullptr;
    gState->GetServer().SetIsHost(false);
}

TEST_F(ServerViewTest, ChatLinesNeedALobbyAndWhispersToOneselfSayYou)
{
    // Not logged in: the line is lost with a notice.
    Enter("hello");
    EXPECT_EQ(LastLogLine(), "You are not connected to the server, so you cannot message anyone.");

    LogIn(5);
    // Gives /clear something to remove. The count of 0 afterwards also shows that the command
    // leaves no line of its own.
    WriteServerLog("an old line");
    Enter("/clear");
    EXPECT_EQ(Log().GetNumEntries(), 0);

    Enter("hello room");
    EXPECT_EQ(LastLogLine(), "Ana: hello room");
    // Only the chat line went out; /clear was dealt with locally.
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].kind, GENERICSERVERCHAT);
    EXPECT_TRUE(recorder.sent[0].broadcast);

    SetWhisperTarget(kViewOwnId);
    RefreshWhisperWidgets();
    EXPECT_TRUE(View().whisperLabel->GetIsVisibleFlag());
    EXPECT_STREQ(View().whisperLabel->GetText(), "(to Ana): ");
    // The input moves right from its usual x of 2 to make room for the label, and goes back to 2
    // when the whispering stops.
    EXPECT_GT(GetWidgets().serverChatInput->GetX(), 2);
    Enter("note to self");
    EXPECT_EQ(LastLogLine(), "Ana (to you): note to self");
    ASSERT_EQ(recorder.sent.size(), 2u);
    EXPECT_EQ(recorder.sent[1].addressee, kViewOwnId);
    // A whisper goes to its addressee alone, even when that is the sender.
    EXPECT_FALSE(recorder.sent[1].broadcast);

    StopWhisperingFunction();
    EXPECT_FALSE(View().whisperLabel->GetIsVisibleFlag());
    EXPECT_EQ(GetWidgets().serverChatInput->GetX(), 2);
}

TEST_F(ServerViewTest, SavingTheLogWritesEveryLineAndSaysSoOnlyAfterwards)
{
    std::filesystem::create_directories("secure");
    // The dump is checked from its first character, so the log must hold nothing but the two lines
    // written here.
    Log().Clear();
    WriteServerLog("first");
    WriteServerLog("second");

    SaveServerLogFunction();

    const std::string dump = folder.ReadFile(kServerLogDumpPath);
    EXPECT_NE(dump.find("]\tfirst\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("]\tsecond\n"), std::string::npos) << dump;
    // The success line is written to the log only after the dump, so the file does not contain it.
    EXPECT_EQ(dump.find("saved"), std::string::npos) << dump;
    EXPECT_EQ(dump[0], '[');
    EXPECT_EQ(LastLogLine(), "Your entire server chat log has been saved to secure/ServerChatLogDump.txt");

    // A file that cannot be written is never reported as saved.
    std::filesystem::remove(kServerLogDumpPath);
    // A folder at the file's path makes opening it for writing fail whatever the user's
    // permissions. The earlier dump has to be removed first, as a folder cannot be created over a
    // file.
    ASSERT_TRUE(std::filesystem::create_directories(kServerLogDumpPath));
    const int before = Log().GetNumEntries();
    SaveServerLogFunction();
    // Exactly one line is added, and it must not be the success line.
    EXPECT_EQ(Log().GetNumEntries(), before + 1);
    EXPECT_EQ(LastLogLine().find("has been saved"), std::string::npos) << LastLogLine();
}

TEST_F(ServerViewTest, AFailedListDownloadFillsTheServerPullDownFromTheLocalList)
{
    // One server per line, with names and values taking turns between tabs.
    folder.WriteFile(
        "serverlist.txt",
        "NAME:\tHome Lobby\tWANIP:\t127.0.0.1\tLANIP:\t127.0.0.1\tPORT:\t25799\tONLINESINCE:\tx\tINFO:\ty\n");
    Log().Clear();

    ServerListDownloadFailedFunction(0);

    // The whole log is compared, which is why it was cleared above. There is no connection attempt
    // among the lines: a server from the local list is only offered in the pull-down, even when it
    // is the only one.
    const std::vector<std::string> expected = {
        "There was an error retrieving a server list from the server. Attempting to use local list...",
        "Found a server, but the address may be out of date.",
        "Number servers found on the tracker: 1",
    };
    EXPECT_EQ(LogLines(), expected);
    PullDownSelectorClass* selector = View().serverSelector;
    ASSERT_EQ(selector->GetNumEntries(), 1);
    EXPECT_STREQ(selector->GetEntryName(0), "Home Lobby");
    EXPECT_TRUE(selector->GetIsVisibleFlag());
    EXPECT_TRUE(selector->GetIsEnabled());
    EXPECT_TRUE(View().trackerConnectButton->GetIsVisibleFlag());
    EXPECT_TRUE(View().trackerConnectButton->GetIsEnabled());

    // Without a local list there is nothing to choose.
    std::filesystem::remove("serverlist.txt");
    Log().Clear();
    ServerListDownloadFailedFunction(0);
    EXPECT_EQ(LastLogLine(), "Error: Unable to get server list.");
}

TEST_F(ServerViewTest, ADownloadedListOfOneServerConnectsAndAConnectedLobbyIsNotFetchedAgain)
{
    // The loopback address keeps the connection attempt on this machine.
    folder.WriteFile("serverlist.txt",
                     "NAME:\tHome Lobby\tWANIP:\t127.0.0.1\tLANIP:\t127.0.0.1\tPORT:\t9\tONLINESINCE:\tx\tINFO:\ty\n");
    Log().Clear();
    ServerListDownloadedFunction(0);
    // Unlike the local list, a downloaded one brings no warning about old addresses, and its only
    // server is connected to at once.
    const std::vector<std::string> expected = {
        "Number servers found on the tracker: 1",
        "Attempting to connect to server...",
    };
    EXPECT_EQ(LogLines(), expected);
    // Ends the attempt just started before LogIn puts the recorder in as the transport.
    gState->GetServer().GetLobbyClient().Disconnect();

    // While the lobby is connected, a message box says so and nothing is queued.
    LogIn(5);
    // The length is compared before and after, so the test does not depend on what the queue
    // already holds.
    const int queued = gState->GetDownloadQueue()->GetNumEntries();
    ConnectToLobbyServer();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), queued);
    const MessageBoxWidgets& box = GetWidgets().messageBox;
    ASSERT_NE(box.window, nullptr);
    EXPECT_TRUE(box.window->GetIsVisibleFlag());
    ASSERT_GT(box.field->GetNumEntries(), 0);
    EXPECT_STREQ(box.field->GetLineText(0), "You are already connect to the server.");
}

TEST_F(ServerViewTest, AClickOnTheLogFocusesTheChatInputAndTheFocusKeySelectsItsText)
{
    TextInputClass* input = GetWidgets().serverChatInput;
    TextInputClass* other = GetWidgets().dialogFields.serverAddress;
    // The focus starts elsewhere, so the click has to take it away as well as give it to the chat
    // input.
    other->SetHasFocus(true);
    input->SetText("half a line");

    ServerLogClickFunction();
    EXPECT_TRUE(input->GetHasFocus());
    EXPECT_FALSE(other->GetHasFocus());
    // A click leaves the text unselected, so typing goes on in the half-written line. The focus
    // key selects it all, so typing replaces it.
    EXPECT_FALSE(input->HasSelection());

    input->SetHasFocus(false);
    FocusServerChatInput();
    EXPECT_TRUE(input->GetHasFocus());
    EXPECT_EQ(input->GetSelectedText(), "half a line");
}

}  // namespace
