// The codecs of the player entry kinds: one player's entry and the player list.
#include "net/PlayerEntryCodec.h"

#include "game/CodecCases.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

// The plug-in in use has two player statistics: an entry carries them on its last line.
class PlayerEntryCodecTest : public testing::Test
{
protected:
    PlayerEntryCodecTest() { state->GetPlugin()->SetNumPlayerStats(2); }

    TestState state;

    static PlayerClass MakePlayer(int id, const std::string& name, bool spectator)
    {
        PlayerClass player;
        player.SetId(id);
        player.SetName(name);
        player.SetPluginName("Sample");
        player.SetVersion("05-17-11");
        player.SetWanIp("203.0.113.9");
        player.SetPort(25710);
        player.SetColor(4);
        player.SetIsSpectator(spectator);
        player.SetStat(0, 20);
        player.SetStat(1, -3);
        return player;
    }

    static const char* DecodeList(const std::string& text, PlayerListPayload& payload)
    {
        return DecodePlayerList(text, payload, 10);
    }
};

TEST_F(PlayerEntryCodecTest, EachKindRoundTripsInItsOwnBytesAndACutPayloadIsRefused)
{
    const std::string ann = "Ann\nempty\nSample\n05-17-11\n203.0.113.9\n\n3\n25710\n0\n4\n0\n0\n20|-3|";
    const std::string bob = "Bob\nempty\nSample\n05-17-11\n203.0.113.9\n\n5\n25710\n0\n4\n0\n1\n20|-3|";
    // An update's statistics line ends the text: a cut inside it keeps the values before the cut,
    // so it is the other lines that must all be there.
    const CodecCase update =
        MakeCodecCase("a player's entry", MakePlayer(3, "Ann", false), ann, &EncodePlayerUpdate, &DecodePlayerUpdate);
    ExpectSameBothWays(update);
    for (size_t n = 0; n <= ann.rfind('\n'); ++n) {
        bool same = false;
        EXPECT_NE(update.decode(ann.substr(0, n), same), nullptr) << "cut after " << n << " bytes";
    }

    // The list ends before an incomplete entry: the count line alone is an empty list.
    const PlayerListPayload list{{MakePlayer(3, "Ann", false), MakePlayer(5, "Bob", true)}};
    ExpectRoundTrip(MakeCodecCase<PlayerListPayload>("two players", list, "2\n" + ann + "\n\n" + bob + "\n\n",
                                                     &EncodePlayerList, &DecodeList, 1));
}

TEST_F(PlayerEntryCodecTest, AListOfMorePlayersThanAGameHoldsIsRefused)
{
    PlayerListPayload list;
    EXPECT_STREQ(DecodeList("11\n", list), "the player count is out of range");
    EXPECT_STREQ(DecodeList("-1\n", list), "the player count is out of range");
    EXPECT_STREQ(DecodeList("", list), kPlayerEntryLineMissing);
    ASSERT_EQ(DecodeList("3\n", list), nullptr);
    EXPECT_TRUE(list.players.empty()) << "the entries stop where the lines do";
}

}  // namespace
