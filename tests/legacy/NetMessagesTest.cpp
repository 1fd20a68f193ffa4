/*
 * Checks the legacy numbering of the program's messages and the text form of a player entry. Ids
 * go to the wire through one mapping and come back through GetPacketId, and the name lookup takes
 * the wire number, so all three have to agree. Player entries are written and parsed as lines
 * whose position gives their meaning.
 */
#include "core/NameTables.h"
#include "net/ConnectionBase.h"
#include "net/PeerHandshake.h"
#include "net/PlayerEntry.h"
#include "net/ProgramMessage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LegacyNetMessages, EveryIdIsThreeHigherOnTheWire)
{
    EXPECT_EQ(ProgramMessageIdToWire(ID_NETWORK_CLIENT_LIST), 133);
    EXPECT_EQ(ProgramMessageIdToWire(ID_NETWORK_JOIN_DENIED), 134);
    EXPECT_EQ(ProgramMessageIdToWire(ID_JOIN_REQUEST), 183);
    EXPECT_EQ(ProgramMessageIdToWire(ID_PROXY_JOIN_REQUEST), 185);
    EXPECT_EQ(ProgramMessageIdToWire(ID_GENERIC), 193);
    EXPECT_EQ(ProgramMessageIdToWire(ID_PROXY_NETWORK_CLIENT_DATA), 202);

    BitStream stream;
    EncodeProgramMessageString(stream, "abc", ID_GENERIC, 29, 3, -1, 0, true);
    Packet packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    ASSERT_EQ(packet.data.size(), 32u);
    // The id stands behind the one-byte ID_TIMESTAMP and eight bytes of time, hence index 9; the
    // hand-made packet below has the same layout.
    EXPECT_EQ(packet.data[9], 193);
    EXPECT_EQ(NetClass::GetPacketId(&packet), ID_GENERIC);

    // The later program's ids below 133 are none of this program's: the peer passes them on to nobody.
    const unsigned char later[] = {ID_TIMESTAMP, 0, 0, 0, 0, 0, 0, 0, 0, 130};
    EXPECT_FALSE(PeerIsProgramPacket(later, sizeof later));
    // Only the id byte changes, from 193 to 133, the lowest id the peer still takes as the
    // program's.
    packet.data[9] = 133;
    EXPECT_TRUE(PeerIsProgramPacket(packet.data.data(), packet.data.size()));
    EXPECT_EQ(NetClass::GetPacketId(&packet), ID_NETWORK_CLIENT_LIST);
}

TEST(LegacyNetMessages, PlayerEntryHasNoHiddenOrSpectatorLines)
{
    PlayerClass player;
    player.SetName("Ann");
    player.SetId(3);
    player.SetIsSpectator(true);
    std::string text;
    player.Serialise(text, 1);
    // The spectator flag set above leaves no trace: the text ends with the eleventh line, "0|".
    EXPECT_EQ(text, "Ann\nempty\n\n\n\n\n3\n0\n0\n1\n0|\n");

    PlayerClass back;
    ASSERT_EQ(back.Parse("Bob\nowl\np\nv\nw\nl\n4\n5\n6\n7\n8|\n", 1), 0);
    // Fields are read by position: the seventh line, 4, is the id and the tenth, 7, the color.
    EXPECT_EQ(back.GetId(), 4);
    EXPECT_EQ(back.GetColor(), 7);
    EXPECT_FALSE(back.GetIsSpectator());
    back.Serialise(text, 1);
    EXPECT_EQ(text.substr(text.size() - 3), "8|\n");
}

TEST(LegacyNetMessages, MessageNamesFollowTheHigherIds)
{
    EXPECT_STREQ(GetMessageIdName(193), "ID_GENERIC");
    EXPECT_STREQ(GetMessageIdName(133), "ID_NETWORK_CLIENT_LIST");
    EXPECT_STREQ(GetMessageIdName(130), "!!!MESSAGETYPEUNDEFINED!!!");
}

}  // namespace
