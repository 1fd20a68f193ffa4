// The lobby columns built in-process: the game list's rows, colours and buttons, the player list
// with its tabs and the player info it fills, the lists' row order, avatars and e-mail links.
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "screens/lobby/LobbyListColors.h"
#include "screens/lobby/LobbyListPanels.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Color.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "server/LobbyTransportRecorder.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds the lobby's player info, player list and game list panels in plain viewports and checks
// what they show. A test changes the server's client, game or ignore lists, calls a refresh
// function to carry the data into the spreadsheets, selects a row by its id and then runs the
// function that brings buttons or labels up to date. Rows carry the member's or game's id as their
// value, which ties a line back to its record. Selecting a row in these tests does not stand for
// the whole click: the follow-up function has to be called as well. The user's own entry, under
// this id, is in the client list from the start.
constexpr int kOwnId = 5;

// The three columns of the lobby at the sizes the server view gives them, the plug-in Demo of
// checksum 77 loaded and the lobby connection up, the user "Me" (id 5) a guest in it.
class LobbyListPanelsTest : public WorkFolderTest
{
protected:
    LobbyListPanelsTest()
    {
        gState->GetPlugin()->SetName("Demo");
        gState->GetPlugin()->SetChecksum(77);
        // Set before the panels are built, so that whatever the lobby sends during a test goes to
        // the recorder.
        Server().SetTransport(&transport);
        root->Setup(nullptr, 0, 0, 1000, 400);
        ViewportClass* columns[3];
        const int widths[3] = {130, 200, 600};
        int x = 0;
        for (int i = 0; i < 3; ++i) {
            columns[i] = new ViewportClass();
            columns[i]->Setup(root.get(), x, 0, widths[i], 400);
            root->AddChild(columns[i]);
            // A gap of 4 between columns puts them at x = 0, 134 and 338; the last ends at 938,
            // inside the root's 1000.
            x += widths[i] + 4;
        }
        BuildPlayerInfoPanel(columns[0]);
        BuildPlayerListPanel(columns[1]);
        BuildGameListPanel(columns[2]);
        AddMember(kOwnId, "Me", "Demo");
        Server().GetClientList().SetYourId(kOwnId);
    }
    // Runs before the members are destroyed, so the server lets go of the recorder while both
    // still exist.
    ~LobbyListPanelsTest() override { Server().SetTransport(nullptr); }

    static ServerClass& Server() { return gState->GetServer(); }
    static LobbyListWidgets& Lists() { return GetWidgets().lobbyLists; }

    // Returns the entry in the client list, not the local copy, so a caller can go on changing it
    // in place. Adding an id again replaces its entry. The default account type 5 is shown as
    // "Guest".
    static ClientClass& AddMember(int id, const char* name, const char* plugin, int type = 5)
    {
        ClientClass member;
        member.SetId(id);
        member.SetName(name);
        member.SetPluginName(plugin);
        member.SetAccountType(type);
        ClientRecordClass& members = Server().GetClientList();
        members.AddOrReplace(member);
        return *members.GetEntry(members.FindIndexById(id));
    }

    // Selects the list's row of value as a click does.
    static void SelectRow(SpreadSheetClass* list, int value)
    {
        // This only moves the selection; the tests call RefreshGameListButtons or
        // LobbyPlayerSelectedFunction themselves. The assertion below ends this helper alone, and
        // the calling test runs on after a failure.
        list->SelectRowByValue(value);
        ASSERT_NE(list->GetSelectedIndex(), -1) << "no row of value " << value;
    }

    // Reads the widget's own flag and takes a null widget as not shown, so a negative check also
    // passes where the widget was not built.
    static bool Shown(const ObjectClass* widget) { return widget != nullptr && widget->GetIsVisibleFlag(); }
    static bool Enabled(const ObjectClass* widget) { return widget != nullptr && widget->GetIsEnabled(); }

    // Declared first, hence built before and destroyed after the recorder and the widget tree,
    // whose set-up in the constructor goes through gState.
    TestState state;
    LobbyTransportRecorder transport;
    std::unique_ptr<ViewportClass> root = std::make_unique<ViewportClass>();
};

TEST_F(LobbyListPanelsTest, GameRowsTakeTheirColoursAndTheButtonsFollowTheSelectedGame)
{
    AddMember(6, "Ann", "Demo");
    struct Case
    {
        const char* what;
        const char* plugin;
        // Compared with the loaded plug-in's 77: a game of the same plug-in with 12 turns red but
        // can still be joined.
        int checksum;
        int players, maxPlayers;
        bool spectators;
        const char* password;  // as the lobby sends it: the marker "*" or nothing
        // Looked up in the client list for the Creator cell: 6 is Ann, kOwnId the user, and 99
        // belongs to nobody, which gives "Unknown".
        int creator;
        // The user's own account type in this case: 5 may close only a game he created, 2 may
        // close Ann's game too.
        int ownType;
        const char* typed;
        const char* creatorCell;
        float red, green, blue;
        bool join, spectate, close, passwordShown;
    };
    // Each row changes little from the open game, so a failure points at one rule. With checksum
    // 77, 1 of 2 players is green and joinable; 2 of 2 is blue if spectators are let in, leaving
    // only spectating, and black if not. A password holds back both join and spectate until
    // something is typed.
    const Case cases[] = {
        {"another plug-in", "Other", 77, 1, 2, true, "", 6, 5, "", "Ann", 0.5f, 0.5f, 0.5f, false, false, false, false},
        {"same plug-in, other checksum", "demo", 12, 1, 2, true, "", 6, 5, "", "Ann", 1, 0, 0, true, true, false,
         false},
        {"open, same checksum", "Demo", 77, 1, 2, false, "", 6, 5, "", "Ann", 0, 0.5f, 0, true, false, false, false},
        {"full, spectators let in", "Demo", 77, 2, 2, true, "", 6, 5, "", "Ann", 0, 0, 0.8f, false, true, false,
         false},
        {"full, no spectators", "Demo", 77, 2, 2, false, "", 6, 5, "", "Ann", 0, 0, 0, false, false, false, false},
        {"password, none typed", "Demo", 77, 1, 2, true, "*", 6, 5, "", "Ann", 0, 0.5f, 0, false, false, false, true},
        {"password typed", "Demo", 77, 1, 2, true, "*", 6, 5, "secret", "Ann", 0, 0.5f, 0, true, true, false, true},
        {"own game", "Demo", 77, 1, 2, true, "", kOwnId, 5, "", "Me", 0, 0.5f, 0, false, false, true, false},
        {"a moderator closes any game", "Demo", 77, 1, 2, true, "", 6, 2, "", "Ann", 0, 0.5f, 0, true, true, true,
         false},
        {"creator gone", "Demo", 77, 1, 2, true, "", 99, 5, "", "Unknown", 0, 0.5f, 0, true, true, false, false},
    };
    // Refers to the entry in the list, so the account type set in the loop is the one the button
    // refresh sees.
    ClientClass& me = *Server().GetClientList().GetEntry(Server().GetClientList().FindIndexById(kOwnId));
    SpreadSheetClass* list = Lists().gameList;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetNumColumns(), 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        me.SetAccountType(c.ownType);
        GameInfoRecordClass& games = Server().GetGameList();
        // Emptied so that the game added below is the only row, which the count of 1 after the
        // refresh confirms.
        games.Clear();
        GameInfoClass game;
        game.SetId(40);
        game.SetName("Friday");
        game.SetPluginName(c.plugin);
        game.SetCreatorPluginCheckSum(c.checksum);
        game.SetNumNonSpectators(c.players);
        game.SetMaxPlayers(c.maxPlayers);
        game.SetSpectatorsAllowed(c.spectators);
        game.SetPassword(c.password);
        game.SetCreatorServerId(c.creator);
        // The ids from 100 up match no member of the lobby; only the creator's id has to resolve
        // to a name.
        for (int p = 0; p < c.players; ++p)
            game.AddPlayer(100 + p);
        games.AddOrReplace(game);
        RefreshGameListSpreadsheet();
        ASSERT_EQ(list->GetNumShownRows(), 1);

        // Turns a line on the page into a row index, which the cell, value and colour functions
        // expect.
        const int row = list->GetShownRow(0);
        // The cells in column order. The password column says only whether there is one: the
        // marker "*" gives "Yes", an empty string "No".
        const std::vector<std::string> cells = {"Friday", c.plugin, std::to_string(c.players),
                                                std::to_string(c.maxPlayers), c.creatorCell,
                                                c.spectators ? "Yes" : "No", c.password[0] ? "Yes" : "No", "proxy"};
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(list->GetCellText(row, column), cells[column]) << "column " << column;
        EXPECT_EQ(list->GetRowValue(row), 40);
        ColorClass color;
        ASSERT_TRUE(LobbyGameRowColor(*list, row, color));
        EXPECT_NEAR(color.GetRed(), c.red, 0.01);
        EXPECT_NEAR(color.GetGreen(), c.green, 0.01);
        EXPECT_NEAR(color.GetBlue(), c.blue, 0.01);

        // Must precede RefreshGameListButtons, which looks at whether a password is typed. An
        // empty text also removes what the case before left in the field.
        Lists().gamePasswordField->SetText(c.typed);
        SelectRow(list, 40);
        RefreshGameListButtons();
        EXPECT_EQ(Enabled(Lists().joinGameButton), c.join);
        EXPECT_EQ(Enabled(Lists().spectateGameButton), c.spectate);
        EXPECT_EQ(Enabled(Lists().closeGameButton), c.close);
        EXPECT_EQ(Shown(Lists().gamePasswordField), c.passwordShown);
        EXPECT_EQ(Shown(Lists().gamePasswordLabel), c.passwordShown);
    }

    // A deselection turns both join buttons off and hides the password widgets.
    ClearGameListSelectionFunction();
    EXPECT_FALSE(Enabled(Lists().joinGameButton));
    EXPECT_FALSE(Enabled(Lists().spectateGameButton));
    EXPECT_FALSE(Shown(Lists().gamePasswordField));
}

TEST_F(LobbyListPanelsTest, WithOnlinePlayOffSpectatingDisappearsAndTheOtherButtonsStayOff)
{
    AddMember(6, "Ann", "Demo", 5);
    GameInfoClass game;
    game.SetId(3);
    game.SetPluginName("Demo");
    game.SetCreatorPluginCheckSum(77);
    game.SetMaxPlayers(4);
    game.SetNumNonSpectators(1);
    game.SetSpectatorsAllowed(true);
    // With online play on, the user's own game can be closed, as the "own game" case shows; the
    // close button being off below is therefore due to the switch.
    game.SetCreatorServerId(kOwnId);
    Server().GetGameList().AddOrReplace(game);
    RefreshGameListSpreadsheet();
    SelectRow(Lists().gameList, 3);

    // Only the flag changes here, so the buttons keep their old state until the refresh that
    // follows.
    gState->GetProgramState().isOnlinePlayAllowed = false;
    RefreshGameListButtons();
    EXPECT_FALSE(Enabled(Lists().joinGameButton));
    EXPECT_FALSE(Enabled(Lists().closeGameButton));
    EXPECT_FALSE(Enabled(Lists().hostGameButton));
    EXPECT_FALSE(Shown(Lists().spectateGameButton));
    EXPECT_FALSE(Shown(Lists().gamePasswordField));

    // Hides the host, join and close buttons outright, where the refresh above only disabled them;
    // disconnecting stays possible.
    ShowLobbyGameButtons(false);
    for (const ButtonClass* button : {Lists().hostGameButton, Lists().joinGameButton, Lists().closeGameButton})
        EXPECT_FALSE(Shown(button));
    EXPECT_TRUE(Shown(Lists().disconnectButton));
}

// The bots logged out at once (the load test switched off) leave their games listed: the Creator
// cell then names nobody.
TEST_F(LobbyListPanelsTest, ABotGameWhoseBotsLeftNamesNoCreator)
{
    // The hooks are global, so a copy is kept and put back once the bots are gone; in between, the
    // status line hook does nothing.
    const ServerHooks saved = gServerHooks;
    gServerHooks.SetServerStatusLine = [](int) {};
    for (int id : {8, 9}) {
        ClientClass& bot = AddMember(id, id == 8 ? "Zoe" : "Zed", "Demo", 7);
        // A bot is entered in the listener's list as well as in the lobby's; the lobby entry is
        // what gives the Creator cell its name.
        Server().GetListenerClientList().AddOrReplace(bot);
    }
    GameInfoClass game;
    game.SetId(41);
    game.SetName("Zoe's Game");
    game.SetPluginName("Demo");
    game.SetCreatorServerId(8);
    game.AddPlayer(8);
    game.AddPlayer(9);
    Server().GetGameList().AddOrReplace(game);
    RefreshGameListSpreadsheet();
    SpreadSheetClass* list = Lists().gameList;
    ASSERT_EQ(list->GetNumShownRows(), 1);
    EXPECT_STREQ(list->GetCellText(list->GetShownRow(0), 4), "Zoe");

    // Both bots go, while the user's own entry is not counted. No refresh is called after this, so
    // the removal itself has to bring the Creator cell up to date.
    EXPECT_EQ(Server().RemoveAllBots(), 2);
    gServerHooks = saved;
    ASSERT_EQ(list->GetNumShownRows(), 1);
    EXPECT_STREQ(list->GetCellText(list->GetShownRow(0), 0), "Zoe's Game");
    EXPECT_STREQ(list->GetCellText(list->GetShownRow(0), 4), "Unknown");
}

TEST_F(LobbyListPanelsTest, TheSelectedRowFollowsItsIdAcrossARefresh)
{
    for (int id : {1, 2, 3}) {
        GameInfoClass game;
        game.SetId(id);
        // Ids 1, 2 and 3 become "c", "d" and "e", which leaves "a" free for a game that sorts
        // before them.
        game.SetName(std::string(1, static_cast<char>('b' + id)));
        game.SetPluginName("Demo");
        Server().GetGameList().AddOrReplace(game);
    }
    RefreshGameListSpreadsheet();
    SpreadSheetClass* games = Lists().gameList;
    SelectRow(games, 2);

    // A game that sorts first pushes the selected one down a line; a removed one clears it.
    GameInfoClass first;
    first.SetId(9);
    first.SetName("a");
    first.SetPluginName("Demo");
    Server().GetGameList().AddOrReplace(first);
    RefreshGameListSpreadsheet();
    // The order went from c, d, e to a, c, d, e: the selected "d" moved from the second line to
    // the third, and its id is still the selected value.
    EXPECT_EQ(games->GetSelectedRowValue(), 2);
    Server().GetGameList().RemoveById(2);
    RefreshGameListSpreadsheet();
    EXPECT_EQ(games->GetSelectedIndex(), -1);

    AddMember(6, "Bob", "Demo");
    RefreshLobbyPlayerList();
    SelectRow(Lists().playerList, 6);
    // Sorts before Bob, so his row moves down just as the selected game did.
    AddMember(7, "Abe", "Demo");
    RefreshLobbyPlayerList();
    EXPECT_EQ(Lists().playerList->GetSelectedRowValue(), 6);
}

TEST_F(LobbyListPanelsTest, ThePlayerInfoShowsTheSelectedMemberAndOnlyModeratorsGetTheirButtons)
{
    ClientClass& ann = AddMember(6, "Ann", "Demo");
    ann.SetEmail("ann@example.com");
    ann.SetVersion("12-01-26");
    ann.SetNote("Plays on Fridays");
    ann.SetAvatarName("ann");
    AddMember(7, "Bob", "demo", 2);
    AddMember(8, "Cid", "Other");
    // Written in capitals to show that ignored names match members without regard to case.
    Server().GetIgnoreList().AddOrReplace("ANN");
    RefreshLobbyPlayerList();
    SpreadSheetClass* list = Lists().playerList;
    // The user, Ann, Bob and Cid.
    ASSERT_EQ(list->GetNumShownRows(), 4);

    // Bob's plug-in differs from the loaded one in case only: drawn as a fellow, not counted.
    EXPECT_STREQ(Lists().playerListTabs[0]->GetText(), "Room: 4");
    EXPECT_STREQ(Lists().playerListTabs[1]->GetText(), "Plugin: 2");
    // Goes from the member's id to its line on the page and from there to the row index. The
    // result is false where the row keeps the list's ordinary colour.
    auto colorOf = [&](int value, ColorClass& color) {
        return LobbyMemberRowColor(*list, list->GetShownRow(list->FindShownIndexByValue(value)), color);
    };
    ColorClass color;
    ASSERT_TRUE(colorOf(6, color)) << "an ignored member is red";
    // Ann shares the loaded plug-in, so the red comes from the ignore list; Cid's 0.5 below is the
    // grey of another plug-in.
    EXPECT_NEAR(color.GetRed(), 0.9, 0.01);
    EXPECT_FALSE(colorOf(7, color));
    ASSERT_TRUE(colorOf(8, color));
    EXPECT_NEAR(color.GetRed(), 0.5, 0.01);

    // An ignored member: "Stop ignoring", and everything the entry says.
    SelectRow(list, 6);
    LobbyPlayerSelectedFunction();
    EXPECT_EQ(GetSelectedLobbyUser(), 6);
    EXPECT_STREQ(Lists().nameLabel->GetText(), "Ann");
    EXPECT_STREQ(Lists().rankLabel->GetText(), "Guest");
    EXPECT_STREQ(Lists().pluginLabel->GetText(), "Plugin: Demo");
    EXPECT_STREQ(Lists().versionLabel->GetText(), "Version: 12-01-26");
    EXPECT_STREQ(Lists().emailButton->GetText(), "ann@example.com");
    EXPECT_TRUE(Shown(Lists().emailButton) && Enabled(Lists().emailButton));
    EXPECT_STREQ(Lists().infoField->GetLineText(0), "Plays on Fridays");
    EXPECT_TRUE(Shown(Lists().whisperButton));
    EXPECT_STREQ(Lists().ignoreButton->GetText(), "Stop ignoring");
    for (const ButtonClass* button : Lists().moderatorButtons)
        EXPECT_FALSE(Shown(button)) << "a guest never sees them";

    // The user himself: no whisper, no ignore; a moderator's row shows his rank.
    ClearSelectedLobbyPlayer();
    // With no row selected the panel falls back to the user's own entry instead of going blank.
    EXPECT_STREQ(Lists().nameLabel->GetText(), "Me");
    EXPECT_FALSE(Shown(Lists().whisperButton));
    EXPECT_FALSE(Shown(Lists().ignoreButton));
    EXPECT_FALSE(Shown(Lists().emailButton)) << "no at sign in an empty address";
    SelectRow(list, 7);
    LobbyPlayerSelectedFunction();
    EXPECT_STREQ(Lists().rankLabel->GetText(), "Moderator");
    EXPECT_STREQ(Lists().ignoreButton->GetText(), "Ignore");

    // An admin sees the four buttons enabled while a row is selected.
    Server().GetClientList().GetEntry(Server().GetClientList().FindIndexById(kOwnId))->SetAccountType(1);
    // Bob's row is still selected; running the function again is what makes the panel take in the
    // new account type.
    LobbyPlayerSelectedFunction();
    for (const ButtonClass* button : Lists().moderatorButtons)
        EXPECT_TRUE(Shown(button) && Enabled(button));
    // The account type is still 1 here, so it is the lack of a selected row that turns the buttons
    // off.
    ClearSelectedLobbyPlayer();
    for (const ButtonClass* button : Lists().moderatorButtons)
        EXPECT_FALSE(Enabled(button));

    // A member no longer listed hides the whole group.
    RefreshLobbyPlayerInfo(42);
    EXPECT_FALSE(Shown(Lists().nameLabel));
    EXPECT_FALSE(Shown(Lists().infoField));
}

TEST_F(LobbyListPanelsTest, WithNobodyChosenARefreshShowsTheUsersOwnEntry)
{
    // The server's own client hears of no join: the list's refresh alone brings its entry.
    Server().GetClientList().GetEntry(0)->SetVersion("12-15-26");
    // Entry 0 is the user, the one member the constructor adds. Its version was changed in place,
    // and no call here names the member to show.
    RefreshLobbyPlayerList();
    EXPECT_STREQ(Lists().nameLabel->GetText(), "Me");
    EXPECT_STREQ(Lists().versionLabel->GetText(), "Version: 12-15-26");
    EXPECT_STREQ(Lists().pluginLabel->GetText(), "Plugin: Demo");

    // A chosen member stays shown across a refresh.
    AddMember(6, "Ann", "Demo");
    RefreshLobbyPlayerList();
    SelectRow(Lists().playerList, 6);
    LobbyPlayerSelectedFunction();
    // Ann's row keeps its selection through the refresh, so the panel does not fall back to the
    // user's own entry.
    RefreshLobbyPlayerList();
    EXPECT_STREQ(Lists().nameLabel->GetText(), "Ann");
}

TEST_F(LobbyListPanelsTest, TheGameListsColumnsKeepTheirWholeCaptionsEmptyOrWithShortCells)
{
    SpreadSheetClass* list = Lists().gameList;
    // Starts at column 1 because column 0 has no width of its own to keep: it gets what the others
    // leave, so all the widths add up to the list's width.
    const auto captionsFit = [&] {
        int sum = 0;
        for (int c = 1; c < list->GetNumColumns(); ++c) {
            const char* title = list->GetColumnTitle(c);
            EXPECT_GE(list->GetColumnWidth(c), GetTextWidthInFont(list->GetFontKind(), title)) << title;
            // The header needs the caption in its own font plus a square as wide as the header is
            // high, and 3 more, for the arrow.
            EXPECT_GE(list->GetColumnWidth(c),
                      GetTextWidthInFont(list->GetHeaderFontKind(), title) + list->GetHeaderHeight() + 3)
                << title << " reaches under its sort arrow";
            sum += list->GetColumnWidth(c);
        }
        EXPECT_EQ(list->GetColumnWidth(0) + sum, list->GetWidth()) << "\"Description\" takes the rest";
    };
    captionsFit();

    // One game of short cells ("1", "2", "No"): before, the fit to the cells cut the captions.
    GameInfoClass game;
    game.SetId(3);
    game.SetName("Quick");
    game.SetPluginName("Demo");
    game.SetMaxPlayers(2);
    game.SetCreatorServerId(kOwnId);
    Server().GetGameList().AddOrReplace(game);
    RefreshGameListSpreadsheet();
    ASSERT_EQ(list->GetNumShownRows(), 1);
    captionsFit();
}

TEST_F(LobbyListPanelsTest, ThePluginTabShowsTheLoadedPluginsMembersAndTheIgnoreButtonSwitches)
{
    AddMember(6, "Ann", "Demo");
    AddMember(8, "Cid", "Other");
    RefreshLobbyPlayerList();
    SpreadSheetClass* list = Lists().playerList;
    SelectRow(list, 8);
    SelectPlayerListTabFunction(1);
    EXPECT_EQ(gState->GetProgramState().playerListTab, 1);
    // The user and Ann; Cid, whose row was selected, has another plug-in and is filtered out.
    EXPECT_EQ(list->GetNumShownRows(), 2);
    EXPECT_EQ(list->GetSelectedIndex(), -1) << "a new tab drops the selection";
    // Choosing the tab already shown must not switch back or filter the rows further.
    SelectPlayerListTabFunction(1);
    EXPECT_EQ(list->GetNumShownRows(), 2);
    SelectPlayerListTabFunction(0);
    EXPECT_EQ(list->GetNumShownRows(), 3);

    SelectRow(list, 6);
    LobbyPlayerSelectedFunction();
    // Calls what the button is wired to, so the wiring is tested along with the action. The first
    // click adds Ann to the ignore list, the second takes her off, and the caption names what the
    // next click would do.
    Lists().ignoreButton->GetLeftClickFunction()();
    EXPECT_STREQ(Lists().ignoreButton->GetText(), "Stop ignoring");
    EXPECT_GE(FindIgnoredNameIndex("ann"), 0);
    Lists().ignoreButton->GetLeftClickFunction()();
    EXPECT_STREQ(Lists().ignoreButton->GetText(), "Ignore");
    EXPECT_EQ(FindIgnoredNameIndex("Ann"), -1);
}

TEST_F(LobbyListPanelsTest, AfterAColumnGrowsItsListReachesUpToItsTabsOrNoticeAndTheScrollBarsCountShownRows)
{
    ViewportClass* playerColumn = static_cast<ViewportClass*>(Lists().playerList->GetParent());
    ViewportClass* gameColumn = static_cast<ViewportClass*>(Lists().gameList->GetParent());
    ViewportClass* infoColumn = static_cast<ViewportClass*>(Lists().infoField->GetParent());
    // The columns grow from 400 to 520 while their contents keep their distance from the top, so
    // the lists no longer fill the space until the Fit functions below run.
    for (ViewportClass* column : {playerColumn, gameColumn, infoColumn})
        column->SetHeightKeepingTops(520);
    FitPlayerInfoColumn();
    FitPlayerListColumn();
    FitGameListColumn();
    EXPECT_EQ(Lists().playerList->GetY(), 34);
    // Y counts upwards from the column's bottom: the list starts at 34, above the controls under
    // it, and ends 13 below the tabs.
    EXPECT_EQ(Lists().playerList->GetY() + Lists().playerList->GetHeight(), Lists().playerListTabs[0]->GetY() - 13);
    EXPECT_GT(Lists().playerListTabs[0]->GetY(), 400) << "the tabs keep to the column's top";
    EXPECT_EQ(Lists().gameList->GetY() + Lists().gameList->GetHeight(), Lists().noticeLabel->GetY() - 17);
    EXPECT_EQ(Lists().joinGameButton->GetY(), 18);
    EXPECT_EQ(Lists().gamePasswordField->GetY(), 2);
    // The avatar hangs from the top edge, so it stands at 435 in the taller column.
    EXPECT_EQ(Lists().avatar->GetY(), 520 - 85);
    EXPECT_EQ(Lists().infoField->GetY() + Lists().infoField->GetHeight(), Lists().infoLabel->GetY() - 4);

    // The player list's bar counts the rows the "Plugin" tab leaves shown.
    AddMember(6, "Ann", "Other");
    RefreshLobbyPlayerList();
    SelectPlayerListTabFunction(1);
    // Starting values no scroll bar would report, so the checks show that the function fills in
    // all three.
    int total = -1, position = -1, visible = -1;
    ScrollPlayerListFunction(&total, &position, &visible);
    // Only the user is left: Ann, who has another plug-in, is in the list but not among the shown
    // rows.
    EXPECT_EQ(total, 1);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(visible, Lists().playerList->GetPageSize());
    EXPECT_GT(visible, 30);
    ScrollGameListFunction(&total, &position, &visible);
    EXPECT_EQ(total, 0) << "no games: the bar is off";
}

TEST_F(LobbyListPanelsTest, RowsCompareWithoutCaseShorterFirstInTheColumnsDirection)
{
    SpreadSheetClass list;
    list.AddColumn("Name");
    list.AddColumn("Plugin");
    // Appends a row and returns its index, which is how the comparison names the rows.
    auto row = [&](const char* name, const char* plugin) {
        SpreadSheetEntryClass entry;
        entry.AddCell(name);
        entry.AddCell(plugin);
        list.AppendRow(entry);
        return list.GetNumEntries() - 1;
    };
    const int abc = row("abc", "x");
    const int upper = row("ABC", "y");
    const int ab = row("ab", "x");
    const int abcSame = row("ABC", "x");
    // "abc" and "ABC" count as equal, and so do their plug-ins "x", which makes the rows tie.
    EXPECT_EQ(CompareLobbyListRows(list, abc, abcSame), 0);
    EXPECT_EQ(CompareLobbyListRows(list, ab, abc), -1);
    EXPECT_EQ(CompareLobbyListRows(list, abc, ab), 1);
    EXPECT_EQ(CompareLobbyListRows(list, abc, upper), -1) << "equal names fall to the plug-in";
    bool directions[SpreadSheetClass::kMaxColumns];
    std::fill(std::begin(directions), std::end(directions), true);
    // False turns a column's order round: "ab" against "abc" gave -1 above and gives 1 now.
    directions[0] = false;
    list.SetColumnSortDirections(directions);
    EXPECT_EQ(CompareLobbyListRows(list, ab, abc), 1);
}

TEST(LobbyAvatarPathTest, OnlyBareNamesBelowTheAvatarFolder)
{
    // A bare name gets ".jpg", while one with an extension keeps it as written, capitals included.
    // A name with a slash or an empty one falls back to the unknown picture, which keeps the path
    // inside the avatar folder.
    const std::pair<const char*, const char*> cases[] = {
        {"ann", "images/avatars/ann.jpg"},
        {"ann.png", "images/avatars/ann.png"},
        {"ann.JPG", "images/avatars/ann.JPG"},
        {"../../secure/AccountRecord.txt", "images/avatars/unknown.jpg"},
        {"sub/ann.jpg", "images/avatars/unknown.jpg"},
        {"", "images/avatars/unknown.jpg"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(LobbyAvatarPath(name), path) << name;
}

// Kept outside the test so that the launch hook, a lambda without captures, can add to it. An
// entry is the argument list of one launch.
std::vector<std::vector<std::string>> gLaunches;

TEST_F(LobbyListPanelsTest, TheEmailButtonOpensOnlyAPlainAddressPercentEncoded)
{
    // An empty link means that nothing may be launched. In the part that is opened, characters
    // with a meaning in a link are encoded: "?" becomes %3F, "=" %3D and "&" %26, so an address
    // cannot add a subject or body. Spaces, line breaks, a second at sign or an empty side of it
    // refuse the address.
    const std::pair<const char*, const char*> cases[] = {
        {"ann@example.com", "mailto:ann@example.com"},
        {"o'hara+list@example.com", "mailto:o%27hara%2Blist@example.com"},
        {"ann@example.com?subject=x&body=y", "mailto:ann@example.com%3Fsubject%3Dx%26body%3Dy"},
        {"a@b.com; rm -rf ~", ""},
        {"ann@example.com\n--help", ""},
        {"a@b@c.com", ""},
        {"@example.com", ""},
        {"ann@", ""},
    };
    PlatformSetLaunchHook([](const std::vector<std::string>& arguments) { gLaunches.push_back(arguments); });
    for (const auto& [address, link] : cases) {
        gLaunches.clear();
        AddMember(6, "Ann", "Demo").SetEmail(address);
        // Puts member 6 with the new address on the panel; the button's function takes no argument
        // and works from what is shown there.
        RefreshLobbyPlayerInfo(6);
        EmailPlayerFunction();
        if (link[0] == '\0') {
            EXPECT_TRUE(gLaunches.empty()) << address;
        } else {
            ASSERT_EQ(gLaunches.size(), 1u) << address;
            // The link is one argument of its own beside the program's name, not part of a command
            // line to be split.
            EXPECT_EQ(gLaunches[0], (std::vector<std::string>{"xdg-open", link}));
        }
    }
    PlatformSetLaunchHook(nullptr);
}

}  // namespace
