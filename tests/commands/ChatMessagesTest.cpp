// The receiving side of the chat, dice, sound and notice kinds: what a seat writes for a message
// another seat sent, and that a line never speaks in another seat's name.
#include "CommandTestSupport.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Messages go straight into ReceiveGameMessage as encoded packets, so these tests cover the
// receiving side without a sender. P1 is the local player; P2 and P3 act as the senders.
class ChatMessagesTest : public CommandTest
{
protected:
    ChatMessagesTest()
    {
        // The fixture must be in the working folder before Load can find it. The table view is
        // made current so that chat lines count as seen until a test changes the screen.
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        gState->SetCurrentScreen(kGameTableView);
        Seat(3);
    }

    // The lines the local game writes for a message of kind from sender.
    Lines Receive(int kind, int sender, const std::string& text)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, static_cast<unsigned char>(kind), sender, sender, 0, true);
        Packet packet;
        packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        // The count is taken first so that only the lines this message added are returned.
        const int before = GameLog().GetNumEntries();
        gState->GetGame().ReceiveGameMessage(packet);
        return GameLines(before);
    }
};

TEST_F(ChatMessagesTest, FinishedLinesMustBeginWithTheirSendersName)
{
    // Text that opens with the sender's name is kept, and other text gets "P2: " in front. The
    // match has to end where the name ends: "P22 flips" opens with the letters P2 and is still
    // prefixed. Notices are recognised by "rule:" or "file:" in either case, and a spawn message
    // holding only a number is read as a card index.
    const struct
    {
        int kind;
        const char* text;
        const char* line;
    } cases[] = {
        {GENERICGAMEROLLDIE, "P2 rolls a d6: 4.", "P2 rolls a d6: 4."},
        {GENERICGAMEROLLDIE, "P3 rolls a d6: 6.", "P2: P3 rolls a d6: 6."},
        {GENERICGAMEFLIPCOIN, "P22 flips a coin: HEADS.", "P2: P22 flips a coin: HEADS."},
        {GENERICGAMEDRAWCARD, "P2", "P2"},
        {GENERICGAMEVIEWNOTICE, "P1 saves the game as saved/x.txt.", "P2: P1 saves the game as saved/x.txt."},
        {GENERICGAMEVIEWNOTICE, "rule:book.pdf", "P2 looks at the rulebook. (book.pdf)"},
        {GENERICGAMEVIEWNOTICE, "FILE:plugins/Quillmoor/a.txt", "P2 looks at a file. (plugins/Quillmoor/a.txt)"},
        {GENERICGAMEWHISPER, "P2 (to you): psst", "P2 (to you): psst"},
        {GENERICGAMEWHISPER, "P3 (to you): psst", "P2: P3 (to you): psst"},
        {GENERICGAMESPAWNCARD, "P3 spawns a card.", "P2: P3 spawns a card."},
        {GENERICGAMESPAWNCARD, "0", "P2 spawns a card named ."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Receive(c.kind, 2, c.text), Lines{c.line}) << c.kind << " " << c.text;

    // An index the plug-in does not hold, and a sender who is not in the game, leave no trace.
    EXPECT_TRUE(Receive(GENERICGAMESPAWNCARD, 2, "99999").empty());
    // Seat(3) adds ids 1 to 3 only, so id 7 has no name to check the line against.
    EXPECT_TRUE(Receive(GENERICGAMEROLLDIE, 7, "P7 rolls a d6: 6.").empty());
}

TEST_F(ChatMessagesTest, ChatLinesKeepTheirSpeakerAndCountWhileAnotherScreenShows)
{
    // Two number lines come before the chat line itself. A message that ends after them, as in the
    // third case, writes nothing.
    EXPECT_EQ(Receive(GENERICGAMECHAT, 2, "-1\n-1\nP2: hello\n"), Lines{"P2: hello"});
    EXPECT_EQ(GameLog().GetLinePlayerId(GameLog().GetNumEntries() - 1), 2);
    // The chat kind follows the same rule: P3 sending a line that opens with "P2:" has his own
    // name put before it.
    EXPECT_EQ(Receive(GENERICGAMECHAT, 3, "-1\n-1\nP2: I resign\n"), Lines{"P3: P2: I resign"});
    EXPECT_TRUE(Receive(GENERICGAMECHAT, 2, "-1\n-1\n").empty()) << "a chat without its line writes nothing";
    EXPECT_EQ(gState->GetProgramState().unseenGameChatCount, 0);

    // Leaving the table view is what makes the next chat line count as unseen. The lines received
    // before this left the count at 0.
    gState->SetCurrentScreen(1);
    Receive(GENERICGAMECHAT, 2, "-1\n-1\nP2: look\n");
    EXPECT_EQ(gState->GetProgramState().unseenGameChatCount, 1);
}

TEST_F(ChatMessagesTest, SharedSoundsPlayOnlyFromTheSoundsFolders)
{
    folder.WriteFile("sounds/horn.wav", "RIFF");
    // This file exists, so its refusal below comes from where it lies and not from its absence.
    folder.WriteFile("secret.wav", "RIFF");
    EXPECT_EQ(Receive(GENERICGAMESOUND, 2, "sounds/horn.WAV\ncharge\n"), Lines{"P2: charge"});
    // The name keeps the spelling it arrived with, which lets the .WAV and .wav messages be told
    // apart.
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/horn.WAV");
    EXPECT_TRUE(Receive(GENERICGAMESOUND, 2, "sounds/horn.wav\n\n").empty()) << "no text, no line";
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/horn.wav");
    EXPECT_STREQ(gState->GetPlugin()->GetRecentIncomingSound(0), "sounds/horn.wav");
    Receive(GENERICGAMESOUND, 2, "secret.wav\n\n");
    Receive(GENERICGAMESOUND, 2, "sounds/../secret.wav\n\n");
    // Both spellings of the outside file leave the last played sound at horn.wav, which shows that
    // neither was played.
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/horn.wav");
    // A name that is not a wave file drops the whole message, its text included.
    EXPECT_TRUE(Receive(GENERICGAMESOUND, 2, "sounds/horn.mp3\nno wave here\n").empty());
}

TEST_F(ChatMessagesTest, APingIsAnsweredToThePingerAloneAndThePongTimed)
{
    EXPECT_EQ(Receive(GENERICGAMEPING, 3, "12345\n"), Lines{"You have been pinged by P3."});
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMEPONG);
    EXPECT_EQ(transport.sent[0].addressee, 3);
    EXPECT_FALSE(transport.sent[0].broadcast);
    // The ping's text goes back unchanged, so the pinger can work out the round trip from his own
    // number.
    EXPECT_EQ(transport.sent[0].text, "12345\n");

    // The elapsed time differs from run to run, so only the start and the end of the line are
    // compared.
    const Lines pong = Receive(GENERICGAMEPONG, 3, "0\n");
    ASSERT_EQ(pong.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(pong[0].rfind("Got pong back from P3. Total round trip time: ", 0), 0u) << pong[0];
    // The ending is 14 characters long: a blank, the 12 letters of "milliseconds" and the full
    // stop.
    EXPECT_EQ(pong[0].substr(pong[0].size() - 14), " milliseconds.");
    EXPECT_TRUE(Receive(GENERICGAMEBEEP, 3, "").empty());
}

}  // namespace
