// Chat lines as typed: trimmed, prefixed with the speaker, and a sound file named in them played
// and recorded in place of the line.
#include "commands/Chat.h"

#include "game/Game.h"
#include "plugin/Plugin.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

namespace {

// A speaker here needs only an entry in the player list: no seat is given and no transport is set.
class ChatLineTest : public LogFieldsTest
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

TEST_F(ChatLineTest, ChatLineOfBlanksWritesNothing)
{
    char text[] = "   ";
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 0);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
}

TEST_F(ChatLineTest, ChatLineIsTrimmedAndPrefixedWithTheSpeaker)
{
    AddPlayer("Alice", 4);
    char text[] = "  hello there   ";
    // The result counts the trimmed text without the speaker's prefix: "hello there" is 5 + 1 + 5
    // = 11. The last two arguments, 9 and 3, come back below as the line's card id and card name
    // position.
    EXPECT_EQ(SendChatLine(text, 4, 9, 3), 11);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: hello there");
    EXPECT_EQ(GameLog().GetLinePlayerId(0), 4);
    EXPECT_EQ(GameLog().GetLineCardId(0), 9);
    EXPECT_EQ(GameLog().GetLineCardNameBegin(0), 3);

    char system[] = "a system line";
    // A player id of -1 gets no prefix, so the text is logged as it stands.
    EXPECT_EQ(SendChatLine(system, -1, -1, -1), 13);
    EXPECT_STREQ(GameLog().GetLineText(1), "a system line");
}

TEST_F(ChatLineTest, ChatOfOnlyASoundNameRecordsTheSoundAndWritesNoLine)
{
    AddPlayer("Alice", 4);
    folder.WriteFile("sounds/applause.wav", "RIFF");
    char text[] = "(applause.wav)";
    // The return value is still the typed length, 8 + 4 + 2 brackets = 14, although nothing is
    // logged, so a result above zero doesn't prove that a line was written.
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 14);
    EXPECT_EQ(GameLog().GetNumEntries(), 0);
    EXPECT_STREQ(gState->GetPlugin()->GetRecentOutgoingSound(0), "sounds/applause.wav");

    char withText[] = "Nice one! (applause.wav)";
    SendChatLine(withText, 4, -1, -1);
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: Nice one!");
}

}  // namespace
