// The legacy program's plug-in change and server list fallback: downloads do not hold a change
// back, a missing plug-in is reported in the game log only, and the fallback line has two blanks.
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/TextField.h"

#include "legacy/KeywordPluginTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Asks for a plug-in change by name and reports a failed server list download, then reads the
// outcome from the two log fields and the current plug-in. The fixture's base gets the name
// Stonebrook, yet the tests start with Pebblewick current, so a successful change can be told from
// a refused one. Both tests work on the shared state behind gState and on the widgets from
// GetWidgets.
class LegacyProgramActions : public KeywordPluginTest
{
protected:
    LegacyProgramActions() : KeywordPluginTest("Stonebrook") {}

    // A null or empty log gives an empty string, so a comparison fails with a message instead of
    // reading line -1.
    static std::string LastLine(const TextFieldClass* log)
    {
        return log != nullptr && log->GetNumEntries() > 0 ? log->GetLineText(log->GetNumEntries() - 1) : "";
    }
};

TEST_F(LegacyProgramActions, AMissingPluginIsReportedInTheGameLogOnlyAndDownloadsHoldNoChangeBack)
{
    ASSERT_STREQ(gState->GetPlugin()->GetName(), "Pebblewick");
    const StateWidgets& widgets = GetWidgets();
    LoadPluginByName("Nowhere");
    EXPECT_EQ(LastLine(GetWidgets().gameLogField), "Plugin not found.");
    EXPECT_NE(LastLine(widgets.serverLogField), "Plugin not found.");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Pebblewick");

    DownloadFileEntry entry;
    entry.SetURL("http://127.0.0.1:9/a.jpg");
    entry.SetPath("a.jpg");
    // The entry is still queued when the change is asked for; it is cleared at the end.
    gState->GetDownloadQueue()->AddOrReplace(entry);
    LoadPluginByName("Stonebrook");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Stonebrook");
    gState->GetDownloadQueue()->Clear();
}

TEST_F(LegacyProgramActions, TheServerListFallbackLineHasTwoBlanks)
{
    ServerListDownloadFailedFunction(0);
    const TextFieldClass& log = *GetWidgets().serverLogField;
    bool found = false;
    for (int i = 0; i < log.GetNumEntries(); ++i)
        found = found || std::string(log.GetLineText(i)) ==
                             "There was an error retrieving a server list from the server.  Attempting to use local "
                             "list...";
    EXPECT_TRUE(found);
}

}  // namespace
