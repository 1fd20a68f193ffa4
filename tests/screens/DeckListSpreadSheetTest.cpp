// The deck editor's deck-zone and card pool lists: counting cards by printing or by name, lowering
// and removing rows, merging reprints, growing past the row tables, the pool's filters and tokens,
// the keys, and the exchange between the lists and the deck being edited.
#include "deck/DeckTestSupport.h"

#include "core/MainViews.h"
#include "screens/StateWidgets.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/EditedDeck.h"

#include "plugin/Plugin.h"
#include "support/KeyEvents.h"
#include "support/MouseEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// What the lists asked of the editor, as "refresh", "add Ash/B", "remove Ash/B", "upto Ash/B 2"
// and "tiled <deck zone>".
std::vector<std::string> gEditorCalls;

std::string CardText(int card)
{
    const PluginClass& plugin = *gState->GetPlugin();
    return std::string(plugin.GetCardField(card, 0)) + "/" + plugin.GetCardField(card, 1);
}

// A plug-in whose cards have a hidden image column, a cost and a type (one of them a token), with
// two deck zones; and two deck-zone lists and a card pool list set up as the editor's builder does.
class DeckListSpreadSheetTest : public DeckTest
{
protected:
    DeckListSpreadSheetTest()
    {
        UseCards({"Ash\tA\ta\t3\tTree", "Ash\tB\tab\t5\tTree", "Birch\tA\tb\t12\tShrub", "Cedar\tA\tc\t\tTree",
                  "Sprout\tA\ts\t0\tToken Plant", "Thorn\tA\tt\tX\tShrub"});
        gState->SetCurrentScreen(kDeckEditorView);
        gState->SetSelectedSuperZone(0);
        gState->GetDeckListSettings().combineReprints = 0;
        gEditorCalls.clear();
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] { gEditorCalls.push_back("refresh"); };
        calls.AddCardToCurrentDeckZone = [](int card) { gEditorCalls.push_back("add " + CardText(card)); };
        calls.RemoveCardFromCurrentDeckZone = [](int card) { gEditorCalls.push_back("remove " + CardText(card)); };
        calls.AddCardUpToCount = [](int card, int limit) {
            gEditorCalls.push_back("upto " + CardText(card) + " " + std::to_string(limit));
        };
        calls.ToggleTiledView = [](DeckListSpreadSheetClass& list) {
            gEditorCalls.push_back("tiled " + std::to_string(list.GetDeckZone()));
        };
        DeckListSpreadSheetClass::SetEditorCalls(calls);
        for (int zone = 0; zone < 2; ++zone) {
            lists[zone] = MakeList(zone, false);
            GetWidgets().deckEditor.deckLists[zone] = lists[zone].get();
        }
        pool = MakeList(-1, true);
        GetWidgets().deckEditor.cardPoolList = pool.get();
    }
    ~DeckListSpreadSheetTest() override
    {
        DeckEditorWidgets& editor = GetWidgets().deckEditor;
        editor.deckLists[0] = editor.deckLists[1] = nullptr;
        editor.cardPoolList = nullptr;
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    // The plug-in's cards become rows (Name, Set, Image, Cost, Type), the image column hidden.
    void UseCards(const std::vector<std::string>& rows)
    {
        ReplacePlugin(*gState, new PluginClass());
        PluginClass& plugin = Plugin();
        plugin.SetName("Heathland");
        const char* const columns[] = {"Name", "Set", "Image", "Cost", "Type"};
        plugin.SetNumColumns(5);
        int shown = 0;
        for (int c = 0; c < 5; ++c) {
            plugin.SetColumnName(c, columns[c]);
            plugin.SetColumnShown(c, c == 2 ? 0 : 1);
            if (c != 2)
                plugin.SetColumnOrder(shown++, c);
        }
        plugin.SetNumOrderedColumns(shown);
        plugin.SetTypeColumn(4);
        for (const std::string& row : rows)
            plugin.ReadCardDataRow(0, row.c_str());
        plugin.SortCards();
        plugin.SetNumDeckZones(2);
        plugin.SetDeckZoneName(0, "Main");
        plugin.SetDeckZoneName(1, "Side");
    }

    static std::unique_ptr<DeckListSpreadSheetClass> MakeList(int zone, bool isPool)
    {
        auto list = std::make_unique<DeckListSpreadSheetClass>(zone, isPool);
        list->AddColumn("#");
        for (const char* title : {"Name", "Set", "Cost", "Type"})
            list->AddColumn(title);
        list->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
        list->SetRowCapacity(1000);
        return list;
    }

    int CardOf(const char* name, const char* set) { return Plugin().FindCardByNameAndSet(name, set); }

    // Every row as "count name/set", in row order.
    static std::vector<std::string> Rows(DeckListSpreadSheetClass& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetNumEntries(); ++row)
            rows.push_back(std::string(list.GetCellText(row, 0)) + " " + list.GetCellText(row, 1) + "/" +
                           list.GetCellText(row, 2));
        return rows;
    }

    // The shown rows' names, in display order.
    static std::vector<std::string> ShownNames(DeckListSpreadSheetClass& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetNumShownRows(); ++i)
            names.push_back(list.GetCellText(list.GetShownRow(i), 1));
        return names;
    }

    void AddTo(DeckListSpreadSheetClass& list, const char* name, const char* set, int copies = 1)
    {
        for (int i = 0; i < copies; ++i)
            list.AddCard(CardOf(name, set));
    }

    static void Press(DeckListSpreadSheetClass& list, SDLKey key, int x = 10, int y = 10)
    {
        list.OnKeyDown(KeyDownEvent(key), x, y);
    }

    std::unique_ptr<DeckListSpreadSheetClass> lists[2];
    std::unique_ptr<DeckListSpreadSheetClass> pool;
};

TEST_F(DeckListSpreadSheetTest, AddingCountsAPrintingOrWithCombinedReprintsAName)
{
    DeckListSpreadSheetClass& list = *lists[0];
    AddTo(list, "Ash", "A", 2);
    AddTo(list, "Birch", "A");
    AddTo(list, "Ash", "B");
    list.AddCard(-1);
    list.AddCard(999);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"2 Ash/A", "1 Birch/A", "1 Ash/B"}));
    // A new row holds the card's shown columns, the hidden image column left out.
    const int birch = list.FindRowOfCard(CardOf("Birch", "A"));
    std::vector<std::string> cells;
    for (int c = 0; c < list.GetNumColumns(); ++c)
        cells.push_back(list.GetCellText(birch, c));
    EXPECT_EQ(cells, (std::vector<std::string>{"1", "Birch", "A", "12", "Shrub"}));
    EXPECT_EQ(list.GetRowValue(birch), CardOf("Birch", "A"));
    EXPECT_EQ(gEditorCalls, std::vector<std::string>(4, "refresh")) << "only the additions refresh the editor";

    // Combined, another printing of a name raises the row already there, whose set stays.
    gState->GetDeckListSettings().combineReprints = 1;
    AddTo(list, "Ash", "B", 2);
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"4 Ash/A", "1 Birch/A", "1 Ash/B"}));
    EXPECT_EQ(list.GetCardCount(CardOf("Ash", "B")), 4);
    EXPECT_EQ(list.GetTotalCount(), 6);
    // Inserted at a position of the rows.
    list.AddCard(CardOf("Cedar", "A"), 0);
    EXPECT_EQ(Rows(list)[0], "1 Cedar/A");
}

TEST_F(DeckListSpreadSheetTest, LoweringAndRemovingRows)
{
    DeckListSpreadSheetClass& list = *lists[0];
    AddTo(list, "Ash", "A", 3);
    AddTo(list, "Birch", "A");
    AddTo(list, "Cedar", "A");
    AddTo(list, "Thorn", "A");
    list.SetCardCount(CardOf("Cedar", "A"), 0);
    list.SetCellText(list.FindRowOfCard(CardOf("Thorn", "A")), 0, "x");

    list.RemoveCard(CardOf("Ash", "A"));
    list.RemoveCard(CardOf("Cedar", "A"));
    list.RemoveCard(CardOf("Thorn", "A"));
    list.RemoveCard(CardOf("Ash", "B"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"2 Ash/A", "1 Birch/A", "0 Cedar/A", "x Thorn/A"}))
        << "a count of 0 or no number stays as it is";
    EXPECT_EQ(list.GetTotalCount(), 3);

    // The last row selected goes: the selection moves back onto the list.
    list.SetSelectedIndex(3);
    list.RemoveCardRow(CardOf("Thorn", "A"));
    list.SetSelectedIndex(2);
    list.SetCardCount(CardOf("Cedar", "A"), 1);
    list.RemoveCard(CardOf("Cedar", "A"));
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"2 Ash/A", "1 Birch/A"}));
    EXPECT_EQ(list.GetSelectedIndex(), 1);
    EXPECT_EQ(list.GetSelectedRowValue(), CardOf("Birch", "A"));

    EXPECT_TRUE(list.RemoveCardByName("Birch"));
    EXPECT_FALSE(list.RemoveCardByName("Birch"));
    list.RemoveCardRow(CardOf("Ash", "A"));
    EXPECT_EQ(list.GetNumEntries(), 0);
    EXPECT_EQ(list.GetSelectedIndex(), -1);
}

TEST_F(DeckListSpreadSheetTest, CombiningReprintsKeepsTheFirstAddedPrinting)
{
    DeckListSpreadSheetClass& list = *lists[0];
    AddTo(list, "Ash", "B", 2);
    AddTo(list, "Birch", "A");
    AddTo(list, "Ash", "A", 3);
    AddTo(list, "Cedar", "A");
    list.SetSelectedIndex(3);
    list.CombineReprints();
    EXPECT_EQ(Rows(list), (std::vector<std::string>{"5 Ash/B", "1 Birch/A", "1 Cedar/A"}));
    EXPECT_EQ(list.GetNumShownRows(), 3);
    EXPECT_EQ(list.GetSelectedIndex(), 2) << "the selection moves onto the last row";
}

TEST_F(DeckListSpreadSheetTest, AListGrowsPastItsRowTablesRatherThanDropCards)
{
    std::vector<std::string> rows;
    for (int i = 0; i < 1200; ++i)
        rows.push_back("Card " + std::to_string(1000 + i) + "\tA\ti\t1\tTree");
    UseCards(rows);
    std::vector<int> counts(1199, 2);
    std::vector<int> cards;
    for (int i = 0; i < 1199; ++i)
        cards.push_back(i);
    DeckListSpreadSheetClass& list = *pool;
    list.SetCards(1199, counts.data(), cards.data());
    list.AddCard(1199, 5);
    EXPECT_EQ(list.GetNumEntries(), 1200);
    EXPECT_EQ(list.GetRowValue(5), 1199);
    EXPECT_EQ(list.GetNumShownRows(), 1200);
    EXPECT_EQ(list.GetTotalCount(), 2 * 1199 + 1);
    EXPECT_EQ(list.GetCardCount(1199), 1);
}

TEST_F(DeckListSpreadSheetTest, ThePoolShowsNoTokenAndOnlyCardsThatPassItsFilters)
{
    for (const char* name : {"Ash", "Birch", "Cedar", "Sprout", "Thorn"}) {
        AddTo(*pool, name, "A");
        AddTo(*lists[0], name, "A");
    }
    AddTo(*pool, "Ash", "B");
    EXPECT_EQ(ShownNames(*lists[0]), (std::vector<std::string>{"Ash", "Birch", "Cedar", "Sprout", "Thorn"}))
        << "a deck-zone list shows every row";
    EXPECT_EQ(ShownNames(*pool), (std::vector<std::string>{"Ash", "Birch", "Cedar", "Thorn", "Ash"}));
    EXPECT_EQ(pool->GetShownTotalCount(), 5);
    EXPECT_EQ(pool->GetTotalCount(), 6);

    // Card data column 3 is Cost, 4 Type, 1 Set.
    struct Case
    {
        int column;
        int op;
        const char* text;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {4, kFilterContains, "REE", {"Ash", "Cedar", "Ash"}},
        {4, kFilterContains, "", {"Ash", "Birch", "Cedar", "Thorn", "Ash"}},
        {4, kFilterDoesntContain, "tree", {"Birch", "Thorn"}},
        {4, kFilterBeginsWith, "sh", {"Birch", "Thorn"}},
        {3, kFilterIs, "", {"Cedar"}},
        {1, kFilterIsNot, "a", {"Ash"}},
        // Between integers by value; a cell that is no integer fails only when equal.
        {3, kFilterIsGreaterThan, "4", {"Birch", "Cedar", "Thorn", "Ash"}},
        {3, kFilterIsLessThan, "+4", {"Ash", "Cedar", "Thorn"}},
        {3, kFilterIsGreaterThan, "x", {"Ash", "Birch", "Cedar", "Ash"}},
        {3, kFilterIsGreaterThan, "", {"Ash", "Birch", "Cedar", "Thorn", "Ash"}},
        {3, kFilterIsGreaterThanOrEqualTo, "4", {"Ash", "Birch", "Cedar", "Thorn", "Ash"}},
    };
    pool->SetNumFilters(30);
    for (const Case& c : cases) {
        pool->GetFilter(7)->Set(c.column, c.op, c.text);
        pool->GetFilter(7)->Enable();
        pool->Resort();
        EXPECT_EQ(ShownNames(*pool), c.shown)
            << "column " << c.column << " operator " << c.op << " \"" << c.text << "\"";
    }
    // Two filters on: a row must pass both; a filter turned off passes everything.
    pool->GetFilter(7)->Set(4, kFilterContains, "tree");
    pool->GetFilter(8)->Set(1, kFilterIs, "B");
    pool->GetFilter(8)->Enable();
    pool->Resort();
    EXPECT_EQ(ShownNames(*pool), std::vector<std::string>{"Ash"});
    pool->GetFilter(8)->Disable();
    pool->Resort();
    EXPECT_EQ(ShownNames(*pool), (std::vector<std::string>{"Ash", "Cedar", "Ash"}));

    // The shown rows make a deck of their own, in display order.
    DeckClass deck;
    pool->CopyShownToDeck(deck);
    ASSERT_EQ(deck.GetNumEntries(), 2);
    EXPECT_EQ(deck.SuperZoneAt(0).GetNumEntries(), 3);
    EXPECT_STREQ(deck.SuperZoneAt(0).CardAt(1).GetName(), "Cedar");
    pool->CopyToDeck(deck);
    EXPECT_EQ(deck.SuperZoneAt(0).GetNumEntries(), 6);
}

TEST_F(DeckListSpreadSheetTest, KeysOfTheListUnderTheMouse)
{
    AddTo(*lists[0], "Ash", "A", 2);
    AddTo(*lists[0], "Birch", "A");
    AddTo(*pool, "Ash", "A", 3);
    AddTo(*pool, "Birch", "A", 2);
    const int ash = CardOf("Ash", "A");
    const int birch = CardOf("Birch", "A");

    struct Case
    {
        bool onPool;
        int selected;  // selected line, -1 none
        SDLKey key;
        std::vector<std::string> calls;
        const char* counts;  // the deck list's counts afterwards
        int preview;
    };
    const std::vector<Case> cases = {
        {false, 1, SDLK_7, {"refresh"}, "2 7", birch},
        {false, 1, SDLK_KP3, {"refresh"}, "2 3", birch},
        {false, 1, SDLK_0, {}, "2 1", -1},
        {false, 1, SDLK_KP_MINUS, {"remove Birch/A", "refresh"}, "2 1", birch},
        {false, 0, SDLK_LEFT, {"remove Ash/A", "refresh"}, "2 1", ash},
        {false, 0, SDLK_RIGHT, {"add Ash/A", "refresh"}, "2 1", ash},
        {false, 1, SDLK_KP_PLUS, {"add Birch/A", "refresh"}, "2 1", birch},
        {false, 0, SDLK_DOWN, {}, "2 1", birch},
        {false, 0, SDLK_SPACE, {"tiled 0"}, "2 1", -1},
        {false, -1, SDLK_SPACE, {"tiled 0"}, "2 1", -1},
        {false, -1, SDLK_RIGHT, {}, "2 1", -1},
        {true, 0, SDLK_5, {}, "2 1", -1},
        {true, 0, SDLK_RIGHT, {"upto Ash/A 3", "refresh"}, "2 1", ash},
        {true, 1, SDLK_KP_PLUS, {"upto Birch/A 2", "refresh"}, "2 1", birch},
        {true, 0, SDLK_LEFT, {"remove Ash/A", "refresh"}, "2 1", ash},
        {true, 0, SDLK_SPACE, {"tiled -1"}, "2 1", -1},
    };
    for (const Case& c : cases) {
        DeckListSpreadSheetClass& list = c.onPool ? *pool : *lists[0];
        lists[0]->SetCardCount(birch, 1);
        list.SetSelectedIndex(c.selected);
        gEditorCalls.clear();
        gState->GetZonePaneState().previewCardIndex = -1;
        Press(list, c.key);
        std::string counts = std::string(lists[0]->GetCellText(0, 0)) + " " + lists[0]->GetCellText(1, 0);
        EXPECT_EQ(gEditorCalls, c.calls) << "key " << c.key << (c.onPool ? " on the pool" : "");
        EXPECT_EQ(counts, c.counts) << "key " << c.key;
        EXPECT_EQ(gState->GetZonePaneState().previewCardIndex, c.preview) << "key " << c.key;
    }

    // The pool's minus only takes a card that the active deck zone holds.
    lists[0]->RemoveCardRow(ash);
    gEditorCalls.clear();
    pool->SetSelectedIndex(0);
    Press(*pool, SDLK_LEFT);
    EXPECT_EQ(gEditorCalls, std::vector<std::string>{"refresh"});

    // Nothing away from the mouse, off the deck editor screen, while a row pressed is still held
    // (the arrows then count the cards being dragged) or on a list whose deck zone is not the
    // active one.
    lists[1]->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
    AddTo(*lists[1], "Ash", "A");
    lists[1]->SetSelectedIndex(0);
    gEditorCalls.clear();
    Press(*lists[0], SDLK_RIGHT, 400, 10);
    Press(*lists[1], SDLK_RIGHT);
    Press(*lists[1], SDLK_SPACE);
    lists[0]->SetSelectedIndex(0);
    gState->SetCurrentScreen(kGameTableView);
    Press(*lists[0], SDLK_RIGHT);
    gState->SetCurrentScreen(kDeckEditorView);
    gState->GetInputState().pressCount = 0;
    lists[0]->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 10, 195);
    ASSERT_TRUE(lists[0]->GetIsRowPressed());
    Press(*lists[0], SDLK_RIGHT);
    EXPECT_TRUE(gEditorCalls.empty());
    lists[1]->OnMouseMotion(10, 10);
    EXPECT_FALSE(lists[1]->GetIsMouseOver());
    gState->SetSelectedSuperZone(1);
    lists[1]->OnMouseMotion(10, 10);
    EXPECT_TRUE(lists[1]->GetIsMouseOver());
}

TEST_F(DeckListSpreadSheetTest, TheDeckAndItsListsExchangeCards)
{
    DeckClass& deck = Deck();
    Add(deck, 0, "Birch", "A");
    Add(deck, 0, "Ash", "A", 2);
    Add(deck, 0, "Oak", "Z");
    Add(deck, 0, "Birch", "A");
    Add(deck, 1, "Cedar", "A", 3);
    AddTo(*lists[1], "Thorn", "A");

    FillDeckLists(deck);
    EXPECT_EQ(Rows(*lists[0]), (std::vector<std::string>{"2 Birch/A", "2 Ash/A"})) << "a card not in the database goes";
    EXPECT_EQ(Rows(*lists[1]), std::vector<std::string>{"3 Cedar/A"});

    // Rows of no count give no card; the deck is rebuilt from every row, shown or not.
    AddTo(*lists[0], "Thorn", "A");
    lists[0]->SetCardCount(CardOf("Ash", "A"), 0);
    lists[1]->SetCellText(0, 0, "-2");
    AddTo(*lists[1], "Sprout", "A", 2);
    CopyDeckFromDeckLists(deck);
    ASSERT_EQ(deck.GetNumEntries(), 2);
    EXPECT_EQ(Cards(deck, 0), (std::vector<std::string>{"Birch/A", "Birch/A", "Thorn/A"}));
    EXPECT_EQ(Cards(deck, 1), (std::vector<std::string>{"Sprout/A", "Sprout/A"}));

    // A deck that does not match the plug-in's deck zones empties the lists.
    deck.Clear();
    FillDeckLists(deck);
    EXPECT_EQ(lists[0]->GetNumEntries() + lists[1]->GetNumEntries(), 0);

    // Before the editor has built its lists, the deck is what is edited and stays.
    GetWidgets().deckEditor.deckLists[1] = nullptr;
    Add(deck, 0, "Ash", "A");
    CopyDeckFromDeckLists(deck);
    EXPECT_EQ(Cards(deck, 0), std::vector<std::string>{"Ash/A"});
}

}  // namespace
