// The legacy program's core services: the appending form of the file writer, no debug lines of
// sent messages, chat sounds sent under the earlier kind and not remembered, and the card
// function keywords its plug-in reader knows.
#include "commands/Chat.h"
#include "core/CardChanges.h"
#include "core/DateText.h"
#include "core/Files.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameMessages.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFunctions.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LegacyCore = LogFieldsTest;

TEST_F(LegacyCore, AppendingWriterAddsToTheFileAndReportsWhatItCannotOpen)
{
    folder.WriteFile("logs/kept.txt", "old ");
    EXPECT_TRUE(WriteBufferToFile("logs/kept.txt", 3, "one", true));
    EXPECT_TRUE(WriteBufferToFile("logs/kept.txt", 4, " two", true));
    EXPECT_EQ(folder.ReadFile("logs/kept.txt"), "old one two");
    EXPECT_TRUE(WriteBufferToFile("new/deeper/file.txt", 2, "ab", true)) << "its folders are made";
    EXPECT_EQ(folder.ReadFile("new/deeper/file.txt"), "ab");
    EXPECT_EQ(GameLog().GetNumEntries(), 0);

    EXPECT_FALSE(WriteBufferToFile("logs", 2, "ab", true)) << "a folder cannot be opened as a file";
    FlushPendingLogLines();
    ASSERT_EQ(GameLog().GetNumEntries(), 2);
    EXPECT_STREQ(GameLog().GetLineText(0), "Unable to save to file.  Maybe the file is open?");
    EXPECT_STREQ(GameLog().GetLineText(1), "logs");
}

TEST_F(LegacyCore, SentMessagesLeaveNoDebugLines)
{
    gState->SetIsPrintingNetMessages(true);
    LogNetMessage("SendServerGenericMessageWithType", 10, "Ann", "Bob", 7, 12, false, 1, 2);
    LogNetMessage("Relay", 8, "Ann", "Ann", 3, 5, true, 4, 4);
    EXPECT_FALSE(folder.Exists("000Debug.txt"));
}

TEST_F(LegacyCore, ChatSoundGoesOutAsKind38AndIsNotRemembered)
{
    EXPECT_EQ(GameKindToWire(GENERICGAMESOUND), 38);
    PlayerClass alice;
    alice.SetName("Alice");
    alice.SetId(4);
    gState->GetGame().GetPlayerList().AddOrUpdatePlayer(alice);
    folder.WriteFile("sounds/applause.wav", "RIFF");
    char text[] = "(applause.wav) well played";
    EXPECT_EQ(SendChatLine(text, 4, -1, -1), 26);
    EXPECT_EQ(gState->GetPlugin()->FindRecentOutgoingSound("sounds/applause.wav"), -1);
    FlushPendingLogLines();
    ASSERT_EQ(GameLog().GetNumEntries(), 1);
    EXPECT_STREQ(GameLog().GetLineText(0), "Alice: well played");
}

TEST(LegacyPluginReader, CardFunctionKeywordsLackTheSetCounterPeekAndHoverOnes)
{
    struct Case
    {
        const char* keyword;
        int kind;
    } cases[] = {
        {"EDITNOTE", kChangeNote},
        {"REMOVECOUNTERVIOLET", kChangeRemoveCounterViolet},
        {"CLEARCARD", kChangeClear},
        {"SETCOUNTERBLACK", 0},
        {"SETCOUNTERVIOLET", 0},
        {"PEEKATFACEDOWNCARD", 0},
        {"HOVER", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCardFunctionKindOfKeyword(c.keyword), c.kind) << c.keyword;
}

}  // namespace

namespace {

// The lobby compares version texts: every copy of the legacy program gives its release date,
// whenever it was built.
TEST(LegacyVersionText, IsTheReleaseDateNotTheBuildDate)
{
    char text[16] = {};
    GetBuildDateText(text);
    EXPECT_STREQ(text, "01-28-11");
}

}  // namespace
