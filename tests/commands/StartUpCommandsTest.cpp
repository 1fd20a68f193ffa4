// Splitting command files and chains, finding the command word, and the commands a plug-in's
// start-up file may not run.
#include "commands/StartUpCommands.h"
#include "commands/LogCommandText.h"

#include "RefusedCommandSpellings.h"
#include "plugin/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(LogCommandTextTest, StartUpFileLinesEndAtCrLfOrBothAndKeepOnlySlashLines)
{
    // Blanks, a tab, a byte order mark and a no-break space before the slash are skipped, but a
    // vertical tab is not, so \x0b/flip is dropped. Trailing blanks stay, and a chain such as
    // /roll;/flip is kept as one line.
    const struct
    {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"/roll d6", {"/roll d6"}},
        {"/a\n/b\r/c\r\n/d\n\r/e", {"/a", "/b", "/c", "/d", "/e"}},
        {"  /roll d6 \r\nhello everyone\n\n\t/flip\n", {"/roll d6 ", "/flip"}},
        {"\xef\xbb\xbf/zoom 150\r\n\xc2\xa0/flip", {"/zoom 150", "/flip"}},
        {"zoom 150\r\n\x0b/flip\n/roll;/flip", {"/roll;/flip"}},
    };
    for (const auto& c : cases) {
        // The old entry must be gone afterwards: the split replaces the list and does not append
        // to it.
        Lines lines{"left over"};
        SplitStartUpLogCommands(c.text, lines);
        EXPECT_EQ(lines, c.lines) << c.text;
    }
}

TEST(LogCommandTextTest, ChainsSplitAtSemicolonSlashUpToTheLimit)
{
    EXPECT_EQ(SplitCommandChain("/roll d6"), Lines{"/roll d6"});
    EXPECT_EQ(SplitCommandChain("/say hi;/roll"), (Lines{"/say hi", "/roll"}));
    // A split needs the semicolon and the slash side by side: of two semicolons the first stays
    // with /a, "; /" does not split, and a final slash is a piece of its own.
    EXPECT_EQ(SplitCommandChain("/a;;/b; /c;/"), (Lines{"/a;", "/b; /c", "/"}));

    std::string twelve = "/c0";
    for (int i = 1; i < 12; ++i)
        twelve += ";/c" + std::to_string(i);
    const Lines limited = SplitCommandChain(twelve);
    // Twelve commands need eleven splits; with ten allowed, the last piece keeps /c10;/c11 whole.
    // The assertion also guards the indexing below against a shorter list.
    ASSERT_EQ(limited.size(), kMaxCommandChainSplits + 1);
    EXPECT_EQ(limited[9], "/c9");
    EXPECT_EQ(limited[10], "/c10;/c11");
    EXPECT_EQ(SplitCommandChain(twelve, std::numeric_limits<size_t>::max()).size(), 12u);
}

TEST(LogCommandTextTest, CommandWordRunsFromTheSlashToTheFirstBlankOrControl)
{
    // The slash must come first, and a blank or control right behind it leaves no word. Bytes from
    // 0x80 up belong to the word, and its case is kept.
    const struct
    {
        std::string command;
        std::string word;
    } cases[] = {
        {"/roll d6", "/roll"},
        {"/ROLL", "/ROLL"},
        {"/roll\td6", "/roll"},
        {"/roll\r", "/roll"},
        {"/zoom150", "/zoom150"},
        {"/s\xc3\xa9 x", "/s\xc3\xa9"},
        {"/+3", "/+3"},
        {"/ roll", ""},
        {"/\troll", ""},
        {"/", ""},
        {"roll", ""},
        {" /roll", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCommandWord(c.command), c.word) << c.command;
}

TEST(StartUpCommandsTest, RefusedCommandsDoNotPassInAnySpelling)
{
    for (const RefusedCommandSpelling& spelling : kRefusedCommandSpellings) {
        Lines lines;
        SplitStartUpLogCommands(spelling.fileText, lines);
        Lines passed;
        for (const std::string& line : lines) {
            if (!IsLogCommandRefusedFromPlugin(line))
                passed.push_back(line);
        }
        // An empty mayRun means that no line of the text may pass; otherwise exactly that one line
        // must.
        const Lines mayRun = spelling.mayRun[0] != '\0' ? Lines{spelling.mayRun} : Lines{};
        EXPECT_EQ(passed, mayRun) << spelling.fileText;
    }

    const char* allowed[] = {"/roll d6", "/flip", "/nextphase;/roll", "/say /delete", "/lastcarddrawn", "/DRAW 2"};
    for (const char* line : allowed)
        EXPECT_FALSE(IsLogCommandRefusedFromPlugin(line)) << line;
}

class PluginStartUpFileTest : public PluginTest
{
};

TEST_F(PluginStartUpFileTest, CommandsThatTouchFilesAreNamedInThePluginLog)
{
    WriteTaggedPlugin("Side", "");
    Plugin().SetName("Side");
    folder.WriteFile("plugins/Side/StartUpLogCommands.txt",
                     "/roll\nchat text\r/download http://x/y plugins/a\n/flip;/ mkdir z\n");
    RunPluginStartUpLogCommands(Plugin());
    // The lone \r ends the chat line, so /download starts a line of its own. The chain below is
    // logged whole, although /flip alone would pass.
    EXPECT_TRUE(PluginLogHas("/download http://x/y plugins/a"));
    EXPECT_TRUE(PluginLogHas("/flip;/ mkdir z"));
    EXPECT_FALSE(PluginLogHas("/roll"));
}

}  // namespace
