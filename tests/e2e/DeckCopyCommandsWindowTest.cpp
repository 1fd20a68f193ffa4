// The commands that copy a game zone into the deck editor, typed into the real program's game log
// as a user types them.
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"

#include <sstream>
#include <string>

namespace E2E_FILE {

using namespace TableWindow;

namespace {

// The first line of log that holds text; "" when none does.
std::string LineWith(const std::string& log, const std::string& text)
{
    std::istringstream in(log);
    std::string line;
    while (std::getline(in, line))
        if (line.find(text) != std::string::npos)
            return line;
    return "";
}

using DeckCopyCommandsWindow = OwnDisplayTest;

TEST_F(DeckCopyCommandsWindow, TheViewedHandTypedIntoTheLogGoesToTheCardPoolWithItsCount)
{
    // A booster in the hand, which the zone viewer shows at start.
    TableRun run("/addpack <kind>First Folio Booster</kind><zone>Hand</zone><shuffle>no</shuffle>\r\n");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();

    ASSERT_TRUE(run.TypeLogCommand("/copyzonetocardpool"));
    const std::string copying = " is copying his Hand zone to his deck editor card pool. (";
    const std::string line = LineWith(run.WaitForGameLog(copying), copying);
    ASSERT_FALSE(line.empty()) << run.folder.ReadFile("stderr.txt");
    const std::string count = line.substr(line.find(copying) + copying.size());
    EXPECT_GT(std::stoi(count), 0) << line;
    EXPECT_EQ(count.substr(count.find(' ')), " cards copied)") << line;
}

}  // namespace

}  // namespace E2E_FILE
