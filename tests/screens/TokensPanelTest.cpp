// The tokens panel: which cards its list shows for a search, spawning the selected token onto the
// table with the game log's line, the other seats' message and the recent tokens, and the
// recent-token selector.
#include "screens/deckeditor/TokensPanel.h"

#include "screens/StateWidgets.h"
#include "game/GameMessages.h"
#include "game/PlayerRights.h"
#include "screens/deckeditor/TokenSpreadSheet.h"
#include "table/TableTestSupport.h"
#include "ui/widgets/Button.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/CardRows.h"
#include "support/SelectorLabels.h"
#include "support/StateInFolderTest.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Name, Set, Image, Type, Cost.
const char* const kCards[] = {
    "Gorge\tA\tg\tScribe\t1", "Goat\tA\tga\tToken Beast\t0", "Gob Rider\tA\tgr\ttoken goblin\t0",
    "G\tA\tgg\tToken\t0",     "Orb\tB\to\tTOKEN Orb\t0",     "Quill\tB\tq\tTome\t2",
};

// A game log line with its card reference.
struct LogLine
{
    std::string text;
    int card;
    int namePosition;
};

std::vector<LogLine>& Logged()
{
    static std::vector<LogLine> lines;
    return lines;
}

void KeepLine(const char* text, int, int card, int position)
{
    Logged().push_back({text, card, position});
}
void Ignore(const char*) {}
void NoRedraw() {}

// Players 1 (local, "P1") and 2 at the table, the plug-in's cards those above, the tokens page
// built into a page of the test's own.
class TokensPanelTest : public WorkFolderTest
{
protected:
    TokensPanelTest()
    {
        Logged().clear();
        SetLogTargets({&KeepLine, &Ignore, &Ignore, &NoRedraw});
        SetUpListedCardRows(*gState->GetPlugin(), kCards);
        GameClass& game = gState->GetGame();
        for (int id : {1, 2}) {
            PlayerClass player;
            player.SetId(id);
            player.SetName(("P" + std::to_string(id)).c_str());
            game.GetPlayerList().AddOrUpdatePlayer(player);
        }
        game.SetPlayerListOwnId(1);
        game.SetNumSeats(2);
        game.SitPlayerInSeat(1, 0);
        game.SitPlayerInSeat(2, 1);
        game.SetTransport(&sent);
        game.SetIsOffline(false);
        table.Setup(0, 0, 400, 300);
        GetWidgets().tableView = &table;
        page.Setup(nullptr, 0, 0, 200, 400);
        BuildTokensPanel(&page);
    }
    ~TokensPanelTest() override
    {
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
        GetWidgets().tableView = nullptr;
        gState->GetGame().SetTransport(nullptr);
    }

    static TokenSpreadSheetClass& List() { return *GetWidgets().tokenList; }

    // The names the list shows, in order, separated by "|".
    static std::string Shown()
    {
        std::string names;
        for (int i = 0; i < List().GetNumShownRows(); ++i)
            names += (i > 0 ? "|" : "") + std::string(gState->GetPlugin()->GetCardField(List().GetShownCard(i), 0));
        return names;
    }

    static void Search(const char* text)
    {
        GetWidgets().tokenSearchField->SetText(text);
        TokenSearchChanged();
    }

    // Selects the shown row of the token named name, as a click on it does.
    static int Select(const char* name)
    {
        Search(name);
        return List().GetSelectedCard();
    }

    static void ChooseQuantity(const char* entry)
    {
        GetWidgets().tokenQuantitySelector->SelectEntryByName(entry);
    }

    // How many cards of card lie on the table.
    int OnTable(int card)
    {
        int count = 0;
        for (int i = 0; i < table.GetCards().GetNumEntries(); ++i)
            count += table.GetCards().At(i).GetCardIndex() == card ? 1 : 0;
        return count;
    }

    TestState state;
    SentMessages sent;
    TableViewportClass table;
    ViewportClass page;
};

TEST_F(TokensPanelTest, TheSearchNarrowsTheListToTokensWhoseNamesBeginWithIt)
{
    struct Case
    {
        const char* search;
        const char* shown;
    };
    // Cards whose type begins with "Token" in any case, in name order; a name shorter than the
    // search never passes.
    const Case cases[] = {
        {"", "G|Goat|Gob Rider|Orb"},
        {"gO", "Goat|Gob Rider"},
        {"GOB", "Gob Rider"},
        {"g", "G|Goat|Gob Rider"},
        {"gorge", ""},
        {"orbs", ""},
    };
    for (const Case& c : cases) {
        Search(c.search);
        EXPECT_EQ(Shown(), c.shown) << '"' << c.search << '"';
        // A search selects the first row it leaves, which enables "Spawn".
        const bool selected = c.search[0] != '\0' && c.shown[0] != '\0';
        EXPECT_EQ(List().GetSelectedIndex(), selected ? 0 : -1) << '"' << c.search << '"';
        EXPECT_EQ(GetWidgets().spawnButton->GetIsEnabled(), selected) << '"' << c.search << '"';
    }
}

TEST_F(TokensPanelTest, APluginWithoutATypeColumnListsEveryCard)
{
    gState->GetPlugin()->SetTypeColumn(-1);
    Search("");
    EXPECT_EQ(Shown(), "G|Goat|Gob Rider|Gorge|Orb|Quill");
}

TEST_F(TokensPanelTest, SpawnPutsTheQuantityOnTheTableLogsItWithTheCardAndTellsTheOthers)
{
    const int goat = Select("goa");
    ASSERT_GE(goat, 0);
    ChooseQuantity("x 3");
    SpawnSelectedTokens();

    EXPECT_EQ(OnTable(goat), 3);
    ASSERT_FALSE(Logged().empty());
    const LogLine& line = Logged().back();
    EXPECT_EQ(line.text, "P1 spawns 3  tokens to the table.");
    EXPECT_EQ(line.card, goat);
    EXPECT_EQ(line.namePosition, static_cast<int>(std::string("P1 spawns 3 ").size()));
    const std::vector<std::string> notices = sent.OfKind(GENERICGAMESPAWNCARD);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].substr(0, notices[0].find('\0')), line.text);
    // Each token goes to the other seats as a card put on the table.
    EXPECT_EQ(sent.OfKind(GENERICGAMETRANSFERITEMTOTABLE).size(), 3u);
    // The token goes first among the recent ones, and into the recent tokens pull-down.
    EXPECT_STREQ(gState->GetPlugin()->GetRecentToken(0), "Goat");
    EXPECT_STREQ(GetWidgets().tokenSelector->GetEntryName(0), "Goat");

    // A double click spawns one, with the singular line.
    SpawnSelectedToken();
    EXPECT_EQ(OnTable(goat), 4);
    EXPECT_EQ(Logged().back().text, "P1 spawns a  token to the table.");
    EXPECT_EQ(Logged().back().namePosition, static_cast<int>(std::string("P1 spawns a ").size()));
}

TEST_F(TokensPanelTest, ASpectatorSpawnsNothingAndAnUnseatedUserSpawnsWithoutLineOrNotice)
{
    GameClass& game = gState->GetGame();
    const int orb = Select("orb");
    ASSERT_GE(orb, 0);

    PlayerClass you = *game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    you.SetIsSpectator(true);
    game.GetPlayerList().AddOrUpdatePlayer(you);
    ASSERT_FALSE(YouMayChangeGame());
    SpawnSelectedToken();
    SpawnSelectedTokens();
    EXPECT_EQ(OnTable(orb), 0);
    EXPECT_TRUE(sent.all.empty());

    // Not in the player list at all: the tokens land, nothing is logged or told.
    game.GetPlayerList().Clear();
    Logged().clear();
    SpawnTokensToTable(orb, 2);
    EXPECT_EQ(OnTable(orb), 2);
    EXPECT_TRUE(Logged().empty());
    EXPECT_TRUE(sent.OfKind(GENERICGAMESPAWNCARD).empty());
}

using TokenSelectorTest = StateInFolderTest;

TEST_F(TokenSelectorTest, SkipsEmptyAndRepeatedNames)
{
    PullDownSelectorClass tokens;
    GetWidgets().tokenSelector = &tokens;
    PluginClass& plugin = *state.GetPlugin();
    const std::vector<std::string> names = {"Goblin", "", "goblin", "Soldier"};
    for (size_t i = 0; i < names.size(); ++i)
        plugin.SetRecentToken(static_cast<int>(i), names[i].c_str());
    plugin.SetNumRecentTokens(4);

    FillTokenSelector(state);
    EXPECT_EQ(SelectorLabels(tokens), (std::vector<std::string>{"Goblin", "Soldier"}));

    ReadTokenSelectorIntoPlugin(state);
    EXPECT_EQ(plugin.GetNumRecentTokens(), 2);
    EXPECT_STREQ(plugin.GetRecentToken(1), "Soldier");

    // Without a selector neither way changes anything.
    GetWidgets().tokenSelector = nullptr;
    FillTokenSelector(state);
    ReadTokenSelectorIntoPlugin(state);
    EXPECT_EQ(plugin.GetNumRecentTokens(), 2);
}

}  // namespace
