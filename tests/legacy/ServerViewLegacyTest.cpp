// The legacy program's server view: every way to connect shown at once without the advanced
// switch, the dump button's caption, and its four server commands, of which only the broadcast
// asks for rights.
#include "core/LogWriters.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "screens/lobby/ServerLogPanel.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "server/IPBans.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "server/LobbyTransportRecorder.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include "legacy/HelpTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The captions of a panel's labels and buttons, in building order.
std::vector<std::string> Captions(const ViewportClass* panel)
{
    std::vector<std::string> captions;
    for (int i = 0; i < panel->GetNumChildren(); ++i) {
        // Other kinds of children, such as text inputs, are skipped. Visibility is not looked at,
        // so a hidden button's caption is listed too.
        const ObjectClass* child = panel->GetChild(i);
        if (dynamic_cast<const LabelClass*>(child) != nullptr || dynamic_cast<const ButtonClass*>(child) != nullptr)
            captions.emplace_back(child->GetText());
    }
    return captions;
}

// The tests type lines into the server chat and read the server log for the answer. Those that set
// the recorder as transport also see what would have been sent.
class LegacyServerViewTest : public WorkFolderTest
{
protected:
    LegacyServerViewTest() { BuildAllWindows(); }
    // The server keeps a plain pointer to the recorder, which is a member of this fixture. It is
    // taken back here, before the members are destroyed.
    ~LegacyServerViewTest() override { gState->GetServer().SetTransport(nullptr); }

    // Whether the server log shows the line.
    static bool LogHas(const std::string& line)
    {
        // The whole line must be equal; a line that merely contains the text does not count.
        const TextFieldClass* log = GetWidgets().serverLogField;
        for (int i = 0; i < log->GetNumEntries(); ++i)
            if (log->GetLineText(i) == line)
                return true;
        return false;
    }

    // An empty log gives an empty string, so index -1 is never read.
    std::string LastLogLine() const
    {
        const TextFieldClass* log = GetWidgets().serverLogField;
        const int n = log->GetNumEntries();
        return n > 0 ? log->GetLineText(n - 1) : "";
    }

    TestState state;
    // Declared after state, so it is destroyed before it; the destructor has detached it from the
    // server by then.
    LobbyTransportRecorder recorder;
};

TEST_F(LegacyServerViewTest, TheMenuShowsEveryWayToConnectAndTheLogPanelDumps)
{
    const ServerViewWidgets& view = GetWidgets().serverView;
    // A null pointer here means the advanced switch was not built at all, which is more than being
    // hidden.
    EXPECT_EQ(view.advancedButton, nullptr);
    EXPECT_STREQ(view.connectButton->GetText(), "Find server and connect");
    EXPECT_TRUE(view.serverSelector->GetIsVisibleFlag());
    EXPECT_FALSE(view.serverSelector->GetIsEnabled());
    EXPECT_TRUE(GetWidgets().dialogFields.serverAddress->GetIsVisibleFlag());
    EXPECT_TRUE(view.ipConnectButton->GetIsVisibleFlag());
    EXPECT_EQ(view.updateButton->GetY(), 150);
    EXPECT_STREQ(view.saveLogButton->GetText(), "Dump log to file");

    // From the top, without the matching server's button; the update button stays hidden.
    const std::vector<std::string> captions = {"Connect to Server Menu",
                                               "Connect to a server listed on the tracker:",
                                               "Find server and connect",
                                               "Select server to join:",
                                               "Connect to Server From Tracker",
                                               "or",
                                               "Connect to a server by IP address:",
                                               "Server IP:",
                                               "Port:",
                                               "Connect to server from IP address",
                                               "Recent Server IP:",
                                               "Your Tavvikard is not the latest. Update here..."};
    // Comparing whole vectors fixes the order and the number of captions, so an extra label or
    // button fails as well.
    EXPECT_EQ(Captions(view.connectMenu), captions);
    for (int i = 0; i < view.connectMenu->GetNumChildren(); ++i) {
        const ObjectClass* child = view.connectMenu->GetChild(i);
        // The expected value is false for the update button and true for its siblings, so one line
        // checks both sides.
        EXPECT_EQ(child->GetIsVisibleFlag(), child != view.updateButton) << child->GetText();
    }
    std::vector<std::string> helpTexts;
    GatherHelpTexts(view.root, helpTexts);
    EXPECT_EQ(helpTexts, std::vector<std::string>{}) << "no widget of the server view has a tooltip";
}

TEST_F(LegacyServerViewTest, OnlyTheBroadcastNeedsRightsAndOtherSlashWordsAreChat)
{
    ServerClass& server = gState->GetServer();
    server.SetTransport(&recorder);
    ClientClass own;
    own.SetName("Ana");
    own.SetId(4);
    own.SetAccountType(5);
    server.GetClientList().AddOrReplace(own);
    // The id must be that of the entry just added, since the local user's account is found through
    // it.
    server.GetClientList().SetYourId(4);

    RunServerChatLine("/reloadaccounts");
    EXPECT_EQ(LastLogLine(), "Reloaded 0 accounts.");

    // The marker becomes the last line. If it is still last after the broadcast, the refusal wrote
    // nothing to the log, and the empty recorder shows that nothing was sent either.
    WriteServerLog("marker");
    RunServerChatLine("/broadcast doors close");
    EXPECT_EQ(LastLogLine(), "marker");
    EXPECT_TRUE(recorder.sent.empty());

    // The flag is compared with its earlier value, not with a fixed one, to show that the word
    // toggles nothing. It goes out as one ordinary chat message with its slash word kept.
    const bool bots = gState->GetIsRunningBots();
    RunServerChatLine("/bottoggle");
    EXPECT_EQ(gState->GetIsRunningBots(), bots);
    ASSERT_EQ(recorder.sent.size(), 1u);
    EXPECT_EQ(recorder.sent[0].kind, GENERICSERVERCHAT);
    EXPECT_NE(recorder.sent[0].text.find("/bottoggle"), std::string::npos);
}

TEST_F(LegacyServerViewTest, ReloadingTheBanListDropsExpiredBansAndSaysNothingOfAnEmptyFile)
{
    // Anyone may reload: here a guest.
    gState->GetServer().SetTransport(&recorder);
    ClientClass own;
    own.SetName("Ana");
    own.SetId(4);
    own.SetAccountType(5);
    gState->GetServer().GetClientList().AddOrReplace(own);
    gState->GetServer().GetClientList().SetYourId(4);

    IPBanRecordClass& bans = gState->GetServer().GetBanList();
    for (const char* ip : {"198.51.100.1", "198.51.100.2"}) {
        IPBanClass ban;
        ban.SetIP(ip);
        ban.SetDate("10-01-01");
        // Index 11 is the last digit, as "198.51.100." has 11 characters. The address ending in 1
        // gets a duration of 7 and has run out since the date above; the one ending in 2 gets 0
        // and is expected to stay.
        ban.SetDuration(ip[11] == '1' ? 7 : 0);
        ban.SetName("spam");
        ban.SetBanner("Root");
        bans.AddOrReplace(ban);
    }
    // Saving before clearing leaves the two bans in the file alone, so whatever the reload finds
    // must have been read from there.
    bans.Save();
    bans.Clear();
    RunServerChatLine("/reloadbanlist");
    EXPECT_TRUE(LogHas("There are currently 1 banned IPs."));
    // The file is read again because the reload has to write the shortened list back, not just
    // drop the ban in memory.
    const std::string saved = folder.ReadFile(IPBanRecordClass::kFileName);
    EXPECT_EQ(saved.find("198.51.100.1"), std::string::npos) << "the expired ban is gone from the file: " << saved;
    EXPECT_NE(saved.find("198.51.100.2"), std::string::npos) << saved;

    // The other way round from above: clearing first makes the saved file empty.
    bans.Clear();
    bans.Save();
    WriteServerLog("marker");
    RunServerChatLine("/reloadbanlist");
    EXPECT_EQ(LastLogLine(), "marker");
}

}  // namespace
