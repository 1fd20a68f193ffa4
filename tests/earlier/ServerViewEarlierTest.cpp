// The earlier program's server view: every way to connect shown at once without the advanced
// switch, the dump button's caption, and its four server commands, of which only the broadcast
// asks for rights.
#include "core/LogWriters.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "screens/ServerLogPanel.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/Button.h"
#include "ui/PullDownSelector.h"
#include "ui/TextField.h"
#include "ui/TextInput.h"
#include "ui/Viewport.h"

#include "server/LobbyTransportRecorder.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EarlierServerViewTest : public WorkFolderTest
{
protected:
    EarlierServerViewTest() { BuildAllWindows(); }
    // Members are destroyed in reverse order, the recorder before the state. Detaching it here,
    // while both still exist, keeps the server from holding a pointer to a destroyed transport.
    ~EarlierServerViewTest() override { gState->GetServer().SetTransport(nullptr); }

    // Gives the newest line of the server log, or an empty string when the log has no lines, so
    // the index never becomes -1.
    std::string LastLogLine() const
    {
        const TextFieldClass* log = gState->GetWidgets().serverLogField;
        const int n = log->GetNumEntries();
        return n > 0 ? log->GetLineText(n - 1) : "";
    }

    TestState state;
    LobbyTransportRecorder recorder;
};

TEST_F(EarlierServerViewTest, TheMenuShowsEveryWayToConnectAndTheLogPanelDumps)
{
    const ServerViewWidgets& view = gState->GetWidgets().serverView;
    EXPECT_EQ(view.advancedButton, nullptr);
    EXPECT_STREQ(view.connectButton->GetText(), "Find server and connect");
    // The selector is on show from the start but cannot be used yet, so visibility and enabling
    // are checked separately.
    EXPECT_TRUE(view.serverSelector->GetIsVisibleFlag());
    EXPECT_FALSE(view.serverSelector->GetIsEnabled());
    EXPECT_TRUE(gState->GetWidgets().dialogFields.serverAddress->GetIsVisibleFlag());
    EXPECT_TRUE(view.ipConnectButton->GetIsVisibleFlag());
    EXPECT_EQ(view.updateButton->GetY(), 150);
    EXPECT_STREQ(view.saveLogButton->GetText(), "Dump log to file");
}

TEST_F(EarlierServerViewTest, OnlyTheBroadcastNeedsRightsAndOtherSlashWordsAreChat)
{
    ServerClass& server = gState->GetServer();
    server.SetTransport(&recorder);
    // This side's own client: it is entered in the list under id 4, then that id is named as one's
    // own. The commands below run with its account type, 5.
    ClientClass own;
    own.SetName("Ana");
    own.SetId(4);
    own.SetAccountType(5);
    server.GetClientList().AddOrReplace(own);
    server.GetClientList().SetYourId(4);

    // Goes through for the same client whose broadcast is turned down next, so this command does
    // not ask for the broadcast's rights.
    RunServerChatLine("/reloadaccounts");
    EXPECT_EQ(LastLogLine(), "Reloaded 0 accounts.");

    // Puts a known line last in the log. If it is still last after the broadcast, the refusal
    // wrote nothing, and the empty recorder shows that nothing was sent either.
    WriteServerLog("marker");
    RunServerChatLine("/broadcast doors close");
    EXPECT_EQ(LastLogLine(), "marker");
    EXPECT_TRUE(recorder.sent.empty());

    // The flag is compared with its earlier value, whatever that was: the word must not switch the
    // bots but go out as ordinary chat with its slash text kept.
    const bool bots = gState->GetIsRunningBots();
    RunServerChatLine("/bottoggle");
    EXPECT_EQ(gState->GetIsRunningBots(), bots);
    // Exactly one message in the whole test, and the check also protects the sent[0] reads below.
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].kind, GENERICSERVERCHAT);
    EXPECT_NE(recorder.sent[0].text.find("/bottoggle"), std::string::npos);
}

}  // namespace
