// "/download" and "/dl" through the main loop's download step: the file lands where the command
// says and the game log tells how it went.
#include "plugin/DownloadsTestSupport.h"

#include "app/MainLoop.h"
#include "commands/LogCommands.h"
#include "support/CapturedLogLines.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

class FileCommandsDownloadTest : public DownloadsTest
{
protected:
    // Runs the command, then the download step until the game log has its answer.
    Lines Download(const std::string& command)
    {
        log.game.clear();
        RunLogCommand(command.c_str());
        WaitUntil(
            [&] {
                PumpDownloads();
                FlushPendingLogLines();
                return !log.game.empty();
            },
            20s);
        return log.game;
    }

    CapturedLogLines log;
};

TEST_F(FileCommandsDownloadTest, TheFileLandsAtItsDestinationAndTheLogTellsTheOutcome)
{
    ASSERT_TRUE(server.IsListening());
    server.SetFile("/files/card.jpg", "picture bytes");
    const std::string card = server.Url("/files/card.jpg");
    const std::string gone = server.Url("/files/gone.jpg");

    EXPECT_EQ(Download("/download " + card), Lines{"Download Success: downloaded \"card.jpg\" from \"" + card + "\"."});
    EXPECT_EQ(folder.ReadFile("card.jpg"), "picture bytes");
    folder.WriteFile("saved/.keep", "");
    EXPECT_EQ(Download("/dl " + card + "   saved/copy.jpg"),
              Lines{"Download Success: downloaded \"saved/copy.jpg\" from \"" + card + "\"."});
    EXPECT_EQ(folder.ReadFile("saved/copy.jpg"), "picture bytes");
    EXPECT_EQ(Download("/download " + gone), Lines{"Download Failure: Unable to download from \"" + gone + "\"."});
    EXPECT_FALSE(folder.Exists("gone.jpg"));
    EXPECT_EQ(Download("/download gopher://127.0.0.1/card.jpg"),
              Lines{"Unable to download a file. It appears \"gopher://127.0.0.1/card.jpg\" is not a valid URL."});
}

}  // namespace
