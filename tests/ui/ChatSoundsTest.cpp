// Tests of the chat sounds: reading chatconfig.txt (broken lines included), matching a chat line's
// text to an alias, the sound a chat line plays, and the names the SoundShare rows show.
#include "ui/sound/ChatSounds.h"

#include "core/Edition.h"
#include "core/State.h"
#include "ui/sound/ChatRecord.h"

#include "WidgetTestHooks.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Writes small config and sound files into the test's work folder, loads them with LoadChatSounds
// and checks the resulting list, the alias matching and the path recorded as last played. The
// list, the plug-in name and the sound switches all live in the state object, which SetUp renews
// before each test. A test must write its config before loading, as the matching works on the
// loaded list. Sound files are looked for when a chat line is played, and the edition decides
// which folders are used.
constexpr int kGameChat = 1;

class ChatSoundsTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        // SDL's dummy driver lets the sound code run on a machine without an audio device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        state.Renew();
        // Needs the state made on the line before. The name leads to the folder plugins/Tester,
        // where the tests put the plug-in's files.
        gState->SetPluginNameText("Tester");
    }

    void TearDown() override
    {
        state.Drop();
        // The edition is not part of the state object, so dropping the state does not undo the
        // legacy test's change. Without this line the tests after it would look in the legacy
        // folders.
        SetEdition(Edition::kLater);
    }

    ChatRecordClass& List() { return *gState->GetChatSounds(); }
    std::string Last() const { return gState->GetLastPlayedSound(); }

    // The sound the chat line plays, starting from no sound played.
    std::string PlayedFor(const char* line)
    {
        // Emptied first, so that an empty result means this line played nothing and not that an
        // older sound is still recorded.
        gState->SetLastPlayedSound("");
        PlayChatSoundForText(line);
        return Last();
    }

    WidgetTestHooks hooks;
    TestState state{TestState::Empty{}};
};

// The star's place sets the match: after the text it means starts with, before it ends with, and
// on both sides contains. So "see you bye" matches "*bye" but "bye now" does not, and "exactly"
// fails against the plain alias "exact".
TEST_F(ChatSoundsTest, AliasesMatchByTheirStarsIgnoringCaseAndTheFirstEntryWins)
{
    folder.WriteFile("sounds/chatconfig.txt",
                     "\"ding.wav\":\"hi*\",\"*bye\",\"*lol*\",\"exact\"\n"
                     "\"later.wav\":\"hi there\",\"bell\"\n");
    LoadChatSounds();
    ASSERT_EQ(List().GetNumEntries(), 2);

    const struct
    {
        const char* text;
        int entry;
    } cases[] = {
        {"hi there", 0},     // trailing star: starts with; before the exact alias of the later entry
        {"HI", 0},           {"see you bye", 0}, {"I lol so much", 0}, {"EXACT", 0},
        {"exactly", -1},     {"hello", -1},      {"bye now", -1},      {"Bell", 1},
        {"a bell", -1},      {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindChatSoundForText(c.text), c.entry) << c.text;
}

// An entry has room for seven fields after the colon. A field that is no proper alias still uses
// one up: with a blank before "2", seven fields give six aliases. An eighth keeps the seven
// already read but stops there, so b.wav is not loaded. A missing colon drops its own line and the
// rest, while a bad field only loses itself.
TEST_F(ChatSoundsTest, BrokenLinesEndTheReadingAndKeepWhatCameBefore)
{
    const struct
    {
        const char* label;
        std::string text;
        int entries;
        // Aliases of the last entry read, after quotes and stars are gone.
        std::vector<std::string> aliases;
    } cases[] = {
        {"CRLF line ends", "\"a.wav\":\"one\"\r\n\"b.wav\":\"two\",\"*three\"\r\n", 2, {"two", "three"}},
        {"no end at the end", "\"a.wav\":\"one\",\"two\"", 1, {"one", "two"}},
        {"blank after the comma is no alias but a field",
         "\"a.wav\":\"1\", \"2\",\"3\",\"4\",\"5\",\"6\",\"7\"\n", 1, {"1", "3", "4", "5", "6", "7"}},
        {"an eighth field ends the reading",
         "\"a.wav\":\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\"\n\"b.wav\":\"x\"\n", 1,
         {"1", "2", "3", "4", "5", "6", "7"}},
        {"missing colon drops the entry and stops", "\"a.wav\":\"one\"\n\"b.wav\" \"two\"\n\"c.wav\":\"x\"\n", 1,
         {"one"}},
        {"a line not starting with a quote stops", "\"a.wav\":\"one\"\n# note\n\"c.wav\":\"x\"\n", 1, {"one"}},
        {"quote inside a field is no alias", "\"a.wav\":\"o\"ne\",\"two\",plain\n", 1, {"two"}},
        {"empty file", "", 0, {}},
    };
    for (const auto& c : cases) {
        folder.WriteFile("sounds/chatconfig.txt", c.text);
        LoadChatSounds();
        ASSERT_EQ(List().GetNumEntries(), c.entries) << c.label;
        // An empty list has no last entry to look at.
        if (c.entries == 0)
            continue;
        const ChatSoundEntry* last = List().GetEntry(c.entries - 1);
        std::vector<std::string> aliases;
        for (int i = 0; i < last->numAliases; ++i)
            aliases.push_back(last->GetAlias(i));
        EXPECT_EQ(aliases, c.aliases) << c.label;
        // The tests write no plug-in file here, so the entries must come from the common one.
        EXPECT_FALSE(last->isFromPlugin) << c.label;
    }
}

TEST_F(ChatSoundsTest, ThePluginsFileComesFirstAndTheListStopsAtFifty)
{
    std::string pluginFile;
    // The plug-in's 49 entries fill places 0 to 48, which leaves one. "a.wav" gets place 49 and
    // "b.wav" no longer fits, which is why its alias "more" finds nothing.
    for (int i = 0; i < 49; ++i)
        pluginFile += "\"p" + std::to_string(i) + ".wav\":\"p" + std::to_string(i) + "\"\n";
    folder.WriteFile("plugins/Tester/sounds/chatconfig.txt", pluginFile);
    folder.WriteFile("sounds/chatconfig.txt", "\"a.wav\":\"same\"\n\"b.wav\":\"more\"\n");
    LoadChatSounds();
    ASSERT_EQ(List().GetNumEntries(), 50);
    EXPECT_TRUE(List().GetEntry(0)->isFromPlugin);
    EXPECT_FALSE(List().GetEntry(49)->isFromPlugin);
    EXPECT_STREQ(GetChatSoundFileName(49), "a.wav");
    EXPECT_EQ(FindChatSoundForText("more"), -1);

    // A reload starts from an empty list.
    folder.WriteFile("plugins/Tester/sounds/chatconfig.txt", "");
    LoadChatSounds();
    EXPECT_EQ(List().GetNumEntries(), 2);
    // With the plug-in's file emptied, the two common entries sit at 0 and 1. Index 2 is just past
    // the end and gives an empty name.
    EXPECT_STREQ(GetChatSoundFileName(2), "");
}

TEST_F(ChatSoundsTest, AChatLinePlaysItsAliasSoundOrTheGameChatSound)
{
    // Four bytes are enough, because the test reads the recorded path and not any audio. What
    // counts is that the file exists: gone.wav is in the config but not written, so its line falls
    // back to the game chat sound.
    folder.WriteFile("sounds/gamechat.wav", "RIFF");
    folder.WriteFile("sounds/ding.wav", "RIFF");
    folder.WriteFile("plugins/Tester/sounds/horn.wav", "RIFF");
    folder.WriteFile("sounds/horn.wav", "RIFF");
    folder.WriteFile("sounds/chatconfig.txt",
                     "\"ding.wav\":\"hi*\"\n\"horn.wav\":\"*charge*\"\n\"gone.wav\":\"lost\"\n");
    LoadChatSounds();

    const struct
    {
        const char* line;
        const char* played;
    } cases[] = {
        {"Anna: hi there", "sounds/ding.wav"},
        {"Anna: we CHARGE now", "plugins/Tester/sounds/horn.wav"},  // the plug-in's file first
        {"Anna: lost", "sounds/gamechat.wav"},                      // its file is missing
        {"Anna: nothing matches", "sounds/gamechat.wav"},
        {"hi there", "sounds/gamechat.wav"},  // no speaker, no match
        {"Anna:hi there", "sounds/gamechat.wav"},  // the character after the colon is dropped
    };
    // The alias is compared with what follows the colon and one more character. "Anna: hi there"
    // leaves "hi there", but "Anna:hi there" leaves "i there", which no alias fits.
    for (const auto& c : cases)
        EXPECT_EQ(PlayedFor(c.line), c.played) << c.line;

    // This one switch silences the alias sounds as well as the fallback.
    gState->GetSoundSettings().eventSounds[kGameChat] = false;
    EXPECT_EQ(PlayedFor("Anna: hi there"), "");
    EXPECT_EQ(PlayedFor("Anna: nothing"), "");
}

TEST_F(ChatSoundsTest, TheLegacyProgramKeepsItsChatSoundsInTheChatFolders)
{
    // Set before loading, since the edition decides which config file is read. A single entry in
    // the list shows that the file directly under sounds was left out.
    SetEdition(Edition::kLegacy);
    folder.WriteFile("sounds/chatconfig.txt", "\"top.wav\":\"top\"\n");
    folder.WriteFile("sounds/chat/chatconfig.txt", "\"ding.wav\":\"hi\"\n");
    folder.WriteFile("sounds/chat/ding.wav", "RIFF");
    // A second file of the same name in the upper folder, so that the path checked below shows
    // which folder was chosen.
    folder.WriteFile("sounds/ding.wav", "RIFF");
    LoadChatSounds();
    ASSERT_EQ(List().GetNumEntries(), 1);
    EXPECT_EQ(PlayedFor("Bo: hi"), "sounds/chat/ding.wav");
}

// The ending is removed in either case of letters but only at the very end, so "x.wav.mp3" stays
// whole. A path that ends in a slash has no last part and gives an empty name.
TEST(RecentSoundButtonNameTest, KeepsTheLastPartWithoutItsWavEnding)
{
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"sounds/horn.wav", "horn"}, {"plugins/P/sounds/a/Bell.WAV", "Bell"}, {"plain", "plain"},
        {"sounds/x.wav.mp3", "x.wav.mp3"}, {"", ""}, {"sounds/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecentSoundButtonName(c.path), c.name) << c.path;
}

}  // namespace
