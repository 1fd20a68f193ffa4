// The legacy program's game host: no limit of players or seats and no spectators; its game client
// answers a ban in its own words.
#include "commands/CommandTestSupport.h"
#include "game/GameClient.h"
#include "game/GameHost.h"
#include "plugin/Plugin.h"

#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class NetGameHostLegacyTest : public CommandTest
{
};

TEST_F(NetGameHostLegacyTest, EveryJoinerPastTheSeatsIsAPlayerAndNobodyIsRefusedForRoom)
{
    GameClass& game = gState->GetGame();
    // Two seats against four joiners: ids 3 and 4 are past the seats, where a host with such a
    // limit would have to refuse them or make them spectators.
    game.SetNumSeats(2);
    game.SetTransport(&transport);
    game.SetNetworkMode(0);
    for (const bool spectatorsAllowed : {false, true}) {
        game.SetIsAllowingSpectators(spectatorsAllowed);
        NetHostGameClass& host = game.GetHost();
        // Each pass starts from an empty list, so ids 1 to 4 join afresh. The log is not emptied;
        // the count taken here marks where this pass's lines begin.
        host.GetPlayerList().Clear();
        const int before = GameLog().GetNumEntries();
        for (int id = 1; id <= 4; ++id) {
            PlayerClass entry;
            entry.SetId(id);
            entry.SetName("P" + std::to_string(id));
            entry.SetPluginName(gState->GetPlugin()->GetName());
            SystemAddress address;
            ASSERT_TRUE(address.FromString(("127.0.0." + std::to_string(id) + "|4000").c_str()));
            entry.SetSystemAddress(address);
            host.HandleJoinRequest(entry);
        }
        // Has to hold before the loop below, which dereferences the entries at 0 to 3.
        ASSERT_EQ(host.GetPlayerList().GetNumEntries(), 4) << spectatorsAllowed;
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(host.GetPlayerList().GetEntry(i)->GetIsSpectator()) << spectatorsAllowed << " " << i;
        // Neither a refusal ("... tried to connect but ...") nor a spectator's line.
        for (const std::string& line : GameLines(before)) {
            EXPECT_EQ(line.find("tried to connect"), std::string::npos) << line;
            EXPECT_EQ(line.find("spectator"), std::string::npos) << line;
        }
    }
}

TEST_F(NetGameHostLegacyTest, TheClientTriesTheWanAddressOnlyAndIsBannedInItsOwnWords)
{
    GameClass& game = gState->GetGame();
    game.SetNetworkMode(0);
    NetClientGameClass& client = game.GetClient();
    // Nothing listens there; the later program would go on to the LAN address.
    client.SetWanIp("127.0.0.1");
    client.SetLanIp("192.0.2.7");
    client.SetPort(static_cast<unsigned short>(FindFreeUdpPort()));
    ASSERT_EQ(client.Start(), 0);
    const int before = GameLog().GetNumEntries();
    // The attempt ends only as messages are handled, so each poll runs the client and then flushes
    // the pending lines, without which the entry count might not show them yet.
    const bool failed = WaitUntil(
        [&] {
            client.CheckForMessages();
            FlushPendingLogLines();
            return GameLog().GetNumEntries() > before;
        },
        std::chrono::seconds(20));
    ASSERT_TRUE(failed);
    // The whole list is compared, so a second line beside the error would fail the test too.
    EXPECT_EQ(GameLines(before), Lines{"There was an error connecting to the game."});
    EXPECT_EQ(client.GetConnectMode(), 1);

    client.BannedConnection(nullptr);
    // Counting from before + 1 skips the connection error checked above and leaves only what the
    // ban wrote.
    EXPECT_EQ(GameLines(before + 1), Lines{"We are banned from this server."});
}

}  // namespace
