// The local player's entry as the state object copies it from the lobby identity and the plug-in.
#include "core/State.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "server/Client.h"

#include "server/StateLocalPlayer.h"
#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

namespace {

using StateLocalPlayerTest = StateInFolderTest;

TEST_F(StateLocalPlayerTest, CopyLocalPlayerEntryTakesTheLobbyIdentityAndInitialStats)
{
    // The copied entry has three sources: plug-in width and spectator flag come from the local
    // player, name, addresses, versions, id, account type and colour from the lobby client, and
    // the stats from the plug-in.
    PlayerClass& local = state.GetLocalPlayer();
    local.SetPluginWidth(205);
    local.SetIsSpectator(true);
    ClientClass& client = state.GetLocalClient();
    client.SetName("Ada");
    client.SetAvatarName("ada.jpg");
    client.SetPluginName("Quillmoor");
    client.SetVersion("01-02-24");
    client.SetWanIp("198.51.100.4");
    client.SetLanIp("10.0.0.4");
    client.SetId(17);
    client.SetAccountType(2);
    client.SetColor(6);
    PluginClass& plugin = *state.GetPlugin();
    // Two stats are declared, and each gets a different start value, so a mix-up of the two would
    // show.
    plugin.SetNumPlayerStats(2);
    plugin.SetPlayerStatInitialValue(0, 20);
    plugin.SetPlayerStatInitialValue(1, 7);

    PlayerClass entry;
    // A leftover value in the target. The copy must overwrite 99 with the plug-in's initial 7; an
    // entry that was merely new would not show this.
    entry.SetStat(1, 99);
    CopyLocalPlayerEntry(state, entry);

    EXPECT_EQ(entry.GetPluginWidth(), 205);
    EXPECT_TRUE(entry.GetIsSpectator());
    EXPECT_STREQ(entry.GetName(), "Ada");
    EXPECT_STREQ(entry.GetAvatar(), "ada.jpg");
    EXPECT_STREQ(entry.GetPluginName(), "Quillmoor");
    EXPECT_STREQ(entry.GetVersion(), "01-02-24");
    EXPECT_STREQ(entry.GetWanIp(), "198.51.100.4");
    EXPECT_STREQ(entry.GetLanIp(), "10.0.0.4");
    EXPECT_EQ(entry.GetId(), 17);
    EXPECT_EQ(entry.GetAccountType(), 2);
    EXPECT_EQ(entry.GetColor(), 6);
    EXPECT_EQ(entry.GetStat(0), 20);
    EXPECT_EQ(entry.GetStat(1), 7);
}

}  // namespace
