// The legacy program's game list: seven columns without "Spectators", no "Spectate game" button
// and no tooltips.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/lobby/LobbyListPanels.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"
#include "ui/widgets/Button.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the game list panel into a bare 600 by 400 column and reads the widgets back through
// GetWidgets(). One game then goes into the server's list, the rows are refreshed, and the sheet
// is compared with the expected titles and cells. The fixture declares state before column, so the
// column is destroyed first, while the state still exists.
class LegacyLobbyListPanelsTest : public WorkFolderTest
{
protected:
    TestState state;
    std::unique_ptr<ViewportClass> column = std::make_unique<ViewportClass>();
};

TEST_F(LegacyLobbyListPanelsTest, TheGameListHasSevenColumnsNoSpectateButtonAndNoTooltips)
{
    gState->GetPlugin()->SetName("Demo");
    column->Setup(nullptr, 0, 0, 600, 400);
    BuildGameListPanel(column.get());
    const LobbyListWidgets& lists = GetWidgets().lobbyLists;
    ASSERT_NE(lists.gameList, nullptr);
    EXPECT_EQ(lists.spectateGameButton, nullptr);
    // The casts give the braced list one element type; the widgets' own pointer types differ.
    for (const ObjectClass* widget :
         {static_cast<const ObjectClass*>(lists.gameList), static_cast<const ObjectClass*>(lists.hostGameButton),
          static_cast<const ObjectClass*>(lists.joinGameButton),
          static_cast<const ObjectClass*>(lists.disconnectButton)})
        EXPECT_STREQ(widget->GetName(), "");

    GameInfoClass game;
    game.SetId(4);
    game.SetName("Friday");
    game.SetPluginName("Demo");
    game.SetNumNonSpectators(1);
    game.SetMaxPlayers(2);
    // Spectators are allowed here, so the missing "Spectators" column can't be put down to a game
    // that has none.
    game.SetSpectatorsAllowed(true);
    game.SetPassword("*");
    game.SetWanIp("192.0.2.1");
    gState->GetServer().GetGameList().AddOrReplace(game);
    RefreshGameListRows();
    SpreadSheetClass* list = lists.gameList;
    // ASSERT, because the loop below indexes columns 0 to 6.
    ASSERT_EQ(list->GetNumColumns(), 7);
    const std::vector<std::string> titles = {"Description", "Plugin",   "# Players", "Max Players",
                                             "Creator",     "Password", "Type"};
    // No creator is set, hence "Unknown"; the password "*" shows only as "Yes".
    const std::vector<std::string> cells = {"Friday", "Demo", "1", "2", "Unknown", "Yes", "normal"};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(list->GetColumnTitle(c), titles[c]);
        EXPECT_EQ(list->GetCellText(list->GetShownRow(0), c), cells[c]);
    }
}

}  // namespace
