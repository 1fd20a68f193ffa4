// The legacy program's file commands: fewer of them, some spelled without a blank, and shorter
// checksum and delete lines.
#include "commands/LogCommands.h"
#include "core/Files.h"

#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class FileCommandsLegacyTest : public LogFieldsTest
{
protected:
    // Returns just the lines that one command adds: the entry count is noted before the command
    // runs and reading starts from there, so lines of earlier commands stay out.
    Lines LinesOf(const char* command)
    {
        const int before = GameLog().GetNumEntries();
        RunLogCommand(command);
        // Lines can still be pending when the command returns; without the flush the loop below
        // could stop short of them.
        FlushPendingLogLines();
        Lines lines;
        for (int i = before; i < GameLog().GetNumEntries(); ++i)
            lines.push_back(GameLog().GetLineText(i));
        return lines;
    }
};

TEST_F(FileCommandsLegacyTest, TheRowsAndLinesOfTheLegacyProgram)
{
    // The expected row is the beginning of the command, not the whole word: "/getscreen" falls to
    // "/get" and "/rule" to "/r".
    const struct
    {
        const char* command;
        const char* row;  // null: no row
    } rows[] = {
        {"/send2 x", "/send"},
        {"/getdeck2 x", "/getdeck"},
        {"/getscreen", "/get"},
        {"/delete", "/delete"},
        {"/update http://x.example/u", "/update"},
        {"/updateallimages", "/updateallimages"},
        {"/download http://x.example/a", "/d"},  // no download command: "/d" takes it
        {"/rule", "/r"},
        {"/file x", nullptr},
        {"/log", nullptr},
        {"/serveruserlog", nullptr},
    };
    for (const auto& r : rows) {
        const char* row = FindLogCommandRow(r.command);
        if (r.row == nullptr)
            EXPECT_EQ(row, nullptr) << r.command;
        else
            EXPECT_STREQ(row, r.row) << r.command;
    }

    // The delete needs a file that exists, while nosuch.txt is not written here, so its checksum
    // is reported as 0.
    folder.WriteFile("gone.txt", "x");
    EXPECT_EQ(LinesOf("/checksum nosuch.txt"), Lines{"CheckSum=0 for nosuch.txt."});
    EXPECT_EQ(LinesOf("/delete gone.txt"), Lines{"You have successfully deleted gone.txt."});
    EXPECT_FALSE(folder.Exists("gone.txt"));
    // A command without a row is answered with this line instead of being ignored.
    EXPECT_EQ(LinesOf("/enablefiletransfer"), Lines{"Log function undefined."});
}

}  // namespace
