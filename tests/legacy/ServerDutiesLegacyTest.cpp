// The legacy program's lobby server duties: the pulse and the daily ban expiry run, but there is
// neither a user log nor a load test, whatever the settings say.
#include "app/MainLoop.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/widgets/TextField.h"

#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Hosts a lobby on a free local port, connects to it as its own client and runs the lobby duties
// once at a chosen time. The constructor builds the windows and the destructor drops both
// connections. The test first sets up users, intervals and a bot, then calls RunLobbyDuties, and
// judges the result by the pulse time, the server log and a file in the work folder.
class LegacyServerDutiesTest : public WorkFolderTest
{
protected:
    LegacyServerDutiesTest() { BuildAllWindows(); }
    ~LegacyServerDutiesTest() override
    {
        // A destructor's body runs before the members are destroyed, so the connections end while
        // state still exists.
        gState->GetServer().GetLobbyClient().Disconnect();
        gState->GetServer().GetListener().Disconnect();
    }

    static bool ServerLogHasLineStartingWith(const std::string& start)
    {
        const TextFieldClass* log = GetWidgets().serverLogField;
        // rfind with position 0 can match at the start alone, which makes this a prefix test.
        for (int i = 0; i < log->GetNumEntries(); ++i)
            if (std::string(log->GetLineText(i)).rfind(start, 0) == 0)
                return true;
        return false;
    }

    TestState state;
};

TEST_F(LegacyServerDutiesTest, AHostedLobbyPulsesAndExpiresBansButKeepsNoUserLogAndRunsNoBots)
{
    const int port = FindFreeUdpPort();
    ASSERT_GT(port, 0);
    StartHostingServer(port);
    ConnectLobbyClient("127.0.0.1", "127.0.0.1", port);
    ServerClass& server = gState->GetServer();
    ASSERT_TRUE(server.GetIsHost());
    ASSERT_TRUE(server.GetIsConnected());
    gState->SetLastBanExpiryDate("");

    // Everything the later program would need to write its user log and log a bot in.
    ClientClass member;
    member.SetId(1);
    member.SetName("Host");
    member.SetPluginName("Quillmoor");
    server.GetClientList().AddOrReplace(member);
    server.GetListenerClientList().AddOrReplace(member);
    server.SetUserLogInterval(1);
    // With a last time of 0 and an interval of 1, a log would be long due at the time used below.
    server.SetLastUserLogTime(0);
    gState->SetIsRunningBots(true);
    ClientClass bot;
    bot.SetName("Rusty");
    bot.SetPluginName("Quillmoor");
    server.GetBotList().Append(bot);
    server.SetBotTestStartTime(0);
    server.SetBotNextAnalysisTime(0);

    // The time is handed in, not read again inside, so the pulse time can be compared exactly.
    const int64_t now = GetLoopClock().GetTicks() + 100000;
    RunLobbyDuties(now);
    EXPECT_EQ(server.GetListener().GetLastPulseTime(), now);
    EXPECT_TRUE(ServerLogHasLineStartingWith("Reloaded 0 banned IPs."));
    EXPECT_FALSE(std::filesystem::exists("secure/serveruserlog.txt")) << "no user log";
    EXPECT_FALSE(ServerLogHasLineStartingWith("------bots:")) << "no load test";
}

}  // namespace
