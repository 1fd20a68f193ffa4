// Tests of the log writers' actions that reach beyond the logs: chat lines and the lobby chat
// prefixes.
#include "core/LogServices.h"

#include "game/Game.h"
#include "plugin/Plugin.h"
#include "server/Server.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Checks what a chat line leaves behind, in the game log and in the plugin's list of outgoing
// sounds, and how the lobby's chat prefixes are composed. The chat tests seat a player first,
// because the speaker's name is found by id in the game's player list. The prefix test fills the
// server's client list instead, and sets the own id before each case.
class LogWriterActionsTest : public LogFieldsTest
{
protected:
    // Seats name with id in the game's player list.
    void AddPlayer(const char* name, int id)
    {
        PlayerClass player;
        player.SetName(name);
        player.SetId(id);
        gState->GetGame().GetPlayerList().AddOrUpdatePlayer(player);
    }
};

TEST_F(LogWriterActionsTest, ChatLineOfBlanksWritesNothing)
{
    char text[] = "   ";
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 0);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
}

TEST_F(LogWriterActionsTest, ChatLineIsTrimmedAndPrefixedWithTheSpeaker)
{
    AddPlayer("Alice", 4);
    char text[] = "  hello there   ";
    // The result is the trimmed length without the speaker: "hello there" has 11 characters, while
    // the logged line has 18.
    EXPECT_EQ(SendChatLine(text, 4, 9, 3), 11);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: hello there");
    EXPECT_EQ(GameLog().GetLinePlayerId(0), 4);
    EXPECT_EQ(GameLog().GetLineCardId(0), 9);
    EXPECT_EQ(GameLog().GetLineCardNameBegin(0), 3);

    char system[] = "a system line";
    // Speaker id -1 means no prefix, so the text is logged as it stands.
    EXPECT_EQ(SendChatLine(system, -1, -1, -1), 13);
    EXPECT_STREQ(GameLog().GetLineText(1), "a system line");
}

TEST_F(LogWriterActionsTest, ChatOfOnlyASoundNameRecordsTheSoundAndWritesNoLine)
{
    AddPlayer("Alice", 4);
    folder.WriteFile("sounds/applause.wav", "RIFF");
    char text[] = "(applause.wav)";
    // The 14 characters of the sound name still count in the result, although no line is written.
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 14);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
    EXPECT_STREQ(gState->GetPlugin()->GetRecentOutgoingSound(0), "sounds/applause.wav");

    char withText[] = "Nice one! (applause.wav)";
    SendChatLine(withText, 4, -1, -1);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: Nice one!");
}

TEST_F(LogWriterActionsTest, LobbyChatPrefixes)
{
    ClientRecordClass& members = gState->GetServer().GetClientList();
    for (auto [name, id] : {std::pair{"Bob", 5}, std::pair{"Cy", 6}, std::pair{"Me", 7}}) {
        ClientClass client;
        client.SetName(name);
        client.SetId(id);
        members.AddOrReplace(client);
    }
    struct Case
    {
        char kind;
        int addressee;
        int ownId;
        const char* sent;
        const char* received;
    };
    // The second and fourth rows differ only in the own id: with -1 even a 'P' message gets no
    // prefix.
    const Case cases[] = {
        {'C', 6, 7, "Bob: hi", "Bob: hi"},
        {'P', 7, 7, "Bob (to you): hi", "Bob (on server):hi"},
        {'P', 6, 7, "Bob (to Cy): hi", "Bob (on server):hi"},
        {'P', 7, -1, "hi", "hi"},
        {'B', 6, 7, "hi", "hi"},
    };
    for (const Case& c : cases) {
        members.SetYourId(c.ownId);
        // The old content must be replaced, not appended to; the second call likewise starts from
        // the first one's result.
        std::string out = "old";
        ComposeServerChatPrefix("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.sent) << c.kind << c.addressee << c.ownId;
        ComposeServerChatPrefixReceived("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.received) << c.kind << c.addressee << c.ownId;
    }

    std::string out;
    // The whole result is cut to 250 characters: 5 for "Bob: " leave 245 of the 300.
    ComposeServerChatPrefix(std::string(300, 'x').c_str(), 5, 6, 'C', out);
    EXPECT_EQ(out, "Bob: " + std::string(245, 'x'));
}

}  // namespace
