// Chat: "/say", whispers by seat, canned messages and chat lines that name a sound file.
#include "CommandTestSupport.h"

#include "commands/Chat.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/sound/ChatRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class ChatTest : public CommandTest
{
};

TEST_F(ChatTest, WhispersReachTheSeatTheyNameAlone)
{
    // Seat indexes start at 0 while commands count seats from 1, so index 9 below is seat 10.
    Seat(4);
    gState->GetGame().SitPlayerInSeat(4, 9);  // P4 in seat 10; seat 4 is empty
    // The command names a seat but the message is addressed by player id. Only "/w 10" tells the
    // two apart, since it must reach id 4; P2 and P3 sit in seats of their own number. The local
    // line says who was addressed, while the text sent says "to you".
    const struct
    {
        const char* command;
        Lines lines;
        int addressee;  // of the whisper sent; 0 none
        const char* text;
    } cases[] = {
        {"/whisper 2 hello", {"P1 (to P2): hello"}, 2, "P1 (to you): hello"},
        {"/w 10 hi there", {"P1 (to P4): hi there"}, 4, "P1 (to you): hi there"},
        {"/tell 3 ok", {"P1 (to P3): ok"}, 3, "P1 (to you): ok"},
        {"/t 3 ok", {"P1 (to P3): ok"}, 3, "P1 (to you): ok"},
        {"/w 0 hi", {"Error: You cannot send a whisper to yourself."}, 0, ""},
        {"/whisper hello",
         {"Error: Syntax should be /whisper S M, where S is the seat number of the recipient, and M is the message to "
          "whisper."},
         0,
         ""},
        {"/w 4 anyone?",
         {"Error: Syntax should be /whisper S M, where S is the seat number of the recipient, and M is the message to "
          "whisper."},
         0,
         ""},
    };
    for (const auto& c : cases) {
        // Messages pile up in the transport, so each case starts from an empty list.
        transport.sent.clear();
        EXPECT_EQ(LinesOf(c.command), c.lines) << c.command;
        if (c.addressee == 0) {
            // A refused whisper must send nothing, and the checks further down would read a
            // message that isn't there.
            EXPECT_TRUE(transport.sent.empty()) << c.command;
            continue;
        }
        ASSERT_EQ(transport.sent.size(), 1u) << c.command;
        const SentMessage& sent = transport.sent[0];
        EXPECT_EQ(sent.kind, GENERICGAMEWHISPER);
        EXPECT_EQ(sent.sender, 1);
        EXPECT_EQ(sent.addressee, c.addressee) << c.command;
        EXPECT_FALSE(sent.broadcast) << "a whisper goes to its addressee alone";
        EXPECT_EQ(sent.text, c.text);
    }
}

TEST_F(ChatTest, CannedMessagesSendTheirTextOrRunTheirCommands)
{
    Seat(2);
    // A label between exclamation marks is dropped when something follows it, and the rest runs as
    // a command even without a slash: "!Alarm!dcalarm" ends in the undefined function error. A
    // label alone is sent as chat, marks included. Only text that opens with a slash is split at
    // ";/", so "Hello;/dcalarm" stays one chat line while "/dcalarm;/say on" runs two commands.
    const struct
    {
        const char* canned;
        Lines lines;
    } cases[] = {
        {"!Greet!/say Hello all", {"P1: Hello all"}},
        {"!Greet!", {"P1: !Greet!"}},
        {"Hello;/dcalarm", {"P1: Hello;/dcalarm"}},
        {"/dcalarm;/say on", {"Server disconnect alarm is ON.", "P1: on"}},
        {"!Alarm!dcalarm", {"Error: Log function undefined."}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const int before = GameLog().GetNumEntries();
        SendCannedMessage(c.canned);
        EXPECT_EQ(GameLines(before), c.lines) << c.canned;
    }
}

TEST_F(ChatTest, AChatLineThatNamesASoundPlaysItAndSendsTheSoundInsteadOfTheChat)
{
    Seat(2);
    folder.WriteFile("sounds/applause.wav", "RIFF");
    EXPECT_EQ(LinesOf("/say Nice one! (applause.wav)"), Lines{"P1: Nice one!"});
    EXPECT_STREQ(gState->GetLastPlayedSound(), "sounds/applause.wav");
    // Exactly one message leaves: the sound message carries the words too, so no chat message goes
    // with it.
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMESOUND);
    // The words travel without "P1: " because the receiving seat adds the sender's name to a
    // sound's text. A chat message, as below, carries the speaker inside its line.
    EXPECT_EQ(transport.sent[0].text, "sounds/applause.wav\nNice one!\n");

    transport.sent.clear();
    EXPECT_EQ(LinesOf("/say plain words"), Lines{"P1: plain words"});
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMECHAT);
    EXPECT_EQ(transport.sent[0].text, "-1\n-1\nP1: plain words\n");
}

TEST(ChatSoundEntryTest, AliasesMatchByTheirStars)
{
    ChatSoundEntry entry;
    entry.fileName = "gg.wav";
    // Five aliases are set but four are counted, so the fifth must never match.
    entry.numAliases = 4;
    entry.SetAlias(0, "\"*gg\"");
    entry.SetAlias(1, "\"gg*\"");
    entry.SetAlias(2, "\"*egg*\"");
    entry.SetAlias(3, "\"exact\"");
    entry.SetAlias(4, "\"unused\"");
    // The quotes go first because the stars stand inside them; until then a star is neither the
    // first nor the last character.
    entry.StripQuotes();
    entry.ParseStars();
    // A star in front matches text that ends with the alias, a star behind text that begins with
    // it, both match it anywhere, and no star needs the whole text. Case is ignored. "GG" fits
    // aliases 0 and 1, and the lower index is returned.
    const struct
    {
        const char* text;
        int alias;
    } cases[] = {
        {"well played gg", 0}, {"GG", 0},       {"gg wp", 1},   {"an Egg here", 2},
        {"EXACT", 3},          {"exactly", -1}, {"unused", -1}, {"g g", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entry.FindMatchingAlias(c.text), c.alias) << c.text;

    ChatRecordClass list;
    // Add returns the index of the new entry, so a full list holds indexes 0 to kMaxEntries - 1.
    for (int i = 0; i < ChatRecordClass::kMaxEntries; ++i)
        EXPECT_EQ(list.Add(entry), i);
    EXPECT_EQ(list.Add(entry), -1) << "the fifty-first entry is refused";
    // All the entries are equal here, so 0 shows that the first match is the one returned.
    EXPECT_EQ(list.FindEntryForText("gg wp"), 0);
}

}  // namespace
