#include "net/Addresses.h"
#include "net/LobbyLists.h"
#include "net/StatusLines.h"

#include "game/Game.h"
#include "plugin/Downloads.h"
#include "server/Server.h"
#include "ui/Redraw.h"

#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

TEST(StatusLinesTest, GameLineTellsOfflineHostingOrPlayers)
{
    EXPECT_EQ(FormatGameStatusLine(0, false), "Game: offline");
    EXPECT_EQ(FormatGameStatusLine(0, true), "Game: offline");
    EXPECT_EQ(FormatGameStatusLine(3, true), "Game: hosting 3");
    EXPECT_EQ(FormatGameStatusLine(2, false), "Game, players: 2");
}

TEST(StatusLinesTest, ServerLineTellsConnectionUsersAndRole)
{
    EXPECT_EQ(FormatServerStatusLine(12, false, true), "Server: disconnected");
    EXPECT_EQ(FormatServerStatusLine(12, true, false), "Server:12 people");
    EXPECT_EQ(FormatServerStatusLine(0, true, false), "Server: no people");
    EXPECT_EQ(FormatServerStatusLine(5, true, true), "Server:5 hosted");
}

class AddressesTest : public StateTest {};

TEST_F(AddressesTest, SettingTheGameLineAsksForARedraw)
{
    ClearNeedsRedraw();
    SetGameStatusLine(2);
    EXPECT_TRUE(GetNeedsRedraw());
}

TEST_F(AddressesTest, CachedWanAddressQueuesNoDownload)
{
    gState->SetWanIpText("198.51.100.7");
    char buffer[128] = "old";
    EXPECT_FALSE(UpdateWanIP(buffer));
    EXPECT_STREQ(buffer, "198.51.100.7");
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
}

TEST_F(AddressesTest, WithoutCacheTheFileIsReadAndARefreshQueued)
{
    char buffer[128] = "as passed";
    EXPECT_FALSE(UpdateWanIP(buffer));
    EXPECT_STREQ(buffer, "as passed") << "no file yet";

    folder.WriteFile("secure/YourLastIP.txt", "  203.0.113.5 extra words\n");
    std::string ip;
    EXPECT_FALSE(GetWanIpString(ip));
    EXPECT_EQ(ip, "203.0.113.5");

    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    ASSERT_EQ(queue.GetNumEntries(), 2);
    const DownloadFileEntry* entry = queue.GetEntry(1);
    EXPECT_EQ(entry->GetURL(), std::string(kAddressEchoUrl));
    EXPECT_EQ(entry->GetPath(), std::string("secure/YourLastIP.txt"));
    EXPECT_EQ(entry->GetId(), 1);
    EXPECT_EQ(entry->GetSuccessCallback(), &ReadWanIpFile);
    EXPECT_EQ(entry->GetFailureCallback(), &ClearWanIpText);
}

TEST_F(AddressesTest, FullDownloadQueueRefusesTheEntry)
{
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    queue.SetMaxNumEntries(1);
    EXPECT_EQ(DownloadUrlToFile("http://a/", "a", nullptr, nullptr, 3, 4), 0);
    EXPECT_EQ(QueueDownload("http://b/", "b", nullptr, nullptr, 1, 2, 3, 4, 5), -1);
    ASSERT_EQ(queue.GetNumEntries(), 1);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(0), 3);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(1), 4);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(2), 0);
    EXPECT_EQ(queue.GetCurrentDownload(), -1);
}

TEST_F(AddressesTest, RefreshCallbacksReplaceTheCachedAddress)
{
    folder.WriteFile("secure/YourLastIP.txt", "192.0.2.44");
    ReadWanIpFile(0);
    EXPECT_STREQ(gState->GetWanIpText(), "192.0.2.44");
    // A page that answers with one long word is cut to what the buffers hold.
    folder.WriteFile("secure/YourLastIP.txt", std::string(500, '9'));
    ReadWanIpFile(0);
    EXPECT_EQ(std::strlen(gState->GetWanIpText()), 127u);
    ClearWanIpText(0);
    EXPECT_STREQ(gState->GetWanIpText(), "");
    std::remove("secure/YourLastIP.txt");
    gState->SetWanIpText("stale");
    ReadWanIpFile(0);
    EXPECT_STREQ(gState->GetWanIpText(), "");
}

TEST_F(AddressesTest, LanAddressIsAnIpv4Address)
{
    std::string ip;
    ASSERT_FALSE(GetLocalIpAddressString(ip));
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &parsed), 1) << ip;
    EXPECT_NE(ip, "127.0.1.1");
}

TEST_F(AddressesTest, DepartedUserLeavesTheLobbyListsWithTheirGame)
{
    ServerClass& server = gState->GetServer();
    for (int id : {4, 5}) {
        ClientClass user;
        user.SetId(id);
        server.GetClientList().AddOrReplace(user);
    }
    GameInfoClass unlisted;
    unlisted.SetId(-1);
    unlisted.SetCreatorServerId(5);
    GameInfoClass listed;
    listed.SetId(8);
    listed.SetCreatorServerId(4);
    server.GetGameList().AddOrReplace(unlisted);
    server.GetGameList().AddOrReplace(listed);

    RemoveLobbyUser(4);
    RemoveLobbyUser(77);
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 1);
    EXPECT_EQ(server.GetClientList().GetNameById(4), std::string("Unknown"));

    RemoveGameOfCreator(5);  // its game has no id yet: it stays
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 2);
    RemoveGameOfCreator(4);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 1);
    EXPECT_EQ(server.GetGameList().GetIndexFromId(8), -1);
}

}  // namespace
