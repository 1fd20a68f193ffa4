// The card pool beside the deck: counting copies across the deck zones, the deck check that takes
// the sideboard's copies first, packs opened into the pool, and the pool's files in both builds.
#include "deck/DeckTestSupport.h"

#include "core/Random.h"
#include "screens/StateWidgets.h"
#include "plugin/Pack.h"
#include "screens/deckeditor/CardPool.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "ui/widgets/Viewport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sample plug-in with its four deck zones, two deck-zone lists and a pool list set up as the
// editor's builder sets them up, and the card pool panel shown.
class CardPoolTest : public DeckTest
{
protected:
    // The plug-in is loaded before the lists are made, because MakeList reads its columns from the
    // plug-in in gState. The widget record gets plain pointers to lists that the fixture itself
    // owns.
    CardPoolTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        Plugin().Load("Quillmoor");
        DeckListEditorCalls calls;
        // The refresh does nothing here, since no whole editor is built; the lists still have a
        // callable to report to.
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);
        DeckEditorWidgets& editor = Editor();
        for (int zone = 0; zone < 2; ++zone) {
            lists[zone] = MakeList(zone, false);
            editor.deckLists[zone] = lists[zone].get();
        }
        pool = MakeList(-1, true);
        editor.cardPoolList = pool.get();
        editor.frame.cardPoolPanel = &poolPanel;
    }
    ~CardPoolTest() override
    {
        // A destructor's body runs before the members are destroyed, so the global record drops
        // its pointers while the lists and the panel still exist.
        Editor() = DeckEditorWidgets{};
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }

    static std::unique_ptr<DeckListSpreadSheetClass> MakeList(int zone, bool isPool)
    {
        auto list = std::make_unique<DeckListSpreadSheetClass>(zone, isPool);
        // "#" goes in ahead of the plug-in's columns, which then follow in the order
        // GetColumnOrder gives, not in the order of their indices.
        list->AddColumn("#");
        const PluginClass& plugin = *gState->GetPlugin();
        for (int i = 0; i < plugin.GetNumOrderedColumns(); ++i)
            list->AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(i)));
        list->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
        list->SetRowCapacity(1000);
        return list;
    }

    int Card(const char* name) { return Plugin().FindCardByName(name); }

    void Put(DeckListSpreadSheetClass& list, const char* name, int copies)
    {
        // Copies go in one at a time and gather in one row: three calls for the same card read
        // back as "3 Gull Courier". With 0 copies the list stays untouched, which the case tables
        // rely on.
        for (int i = 0; i < copies; ++i)
            list.AddCard(Card(name));
    }

    // Every row of list as "count name", in row order.
    static std::vector<std::string> RowsOf(DeckListSpreadSheetClass& list)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < list.GetNumEntries(); ++row) {
            int count = 0;
            int card = -1;
            list.GetRowCountAndCard(row, count, card);
            rows.push_back(std::to_string(count) + " " + gState->GetPlugin()->GetCardField(card, 0));
        }
        return rows;
    }

    std::unique_ptr<DeckListSpreadSheetClass> lists[2];
    std::unique_ptr<DeckListSpreadSheetClass> pool;
    ViewportClass poolPanel;
};

using Rows = std::vector<std::string>;

// The functions under test take no list arguments; they work on the zones, pool and panel that the
// fixture registered in the widget record.
TEST_F(CardPoolTest, TheDeckCheckTakesTheSideboardsCopiesFirstAndChecksOnlyTheFirstZone)
{
    struct Case
    {
        const char* name;
        int inFirst, inSecond, inPool;
        Rows first, second;
        // The answer expected from DeckHasCardsNotInPool after the removal. It is true in the last
        // case, where the first zone lacks the card, so its 2 copies stay although the pool has
        // none.
        bool shortAfter;
    };
    // In the first case 3 + 1 copies stand against 2 in the pool, so 2 must go: one from the
    // second zone, which is then empty, and one from the first, which keeps 2.
    const Case cases[] = {
        {"the sideboard's copy goes first", 3, 1, 2, {"2 Gull Courier"}, {}, false},
        {"copies the pool covers stay", 3, 1, 4, {"3 Gull Courier"}, {"1 Gull Courier"}, false},
        {"nothing in the pool empties both zones", 2, 2, 0, {}, {}, false},
        {"a card only in the second zone is not walked", 0, 2, 0, {}, {"2 Gull Courier"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the three lists, so what an earlier case left has to go before the
        // counts are set.
        for (auto* list : {lists[0].get(), lists[1].get(), pool.get()})
            list->ClearList();
        Put(*lists[0], "Gull Courier", c.inFirst);
        Put(*lists[1], "Gull Courier", c.inSecond);
        Put(*pool, "Gull Courier", c.inPool);
        EXPECT_EQ(CountCardInDeck("gull courier"), c.inFirst + c.inSecond) << "names compare case aside";

        RemoveDeckCardsNotInPool();
        EXPECT_EQ(RowsOf(*lists[0]), c.first);
        EXPECT_EQ(RowsOf(*lists[1]), c.second);
        EXPECT_EQ(DeckHasCardsNotInPool(), c.shortAfter);
    }
    // The last case leaves the deck short of pool cards, so the answer was true just before this
    // line. Hiding the panel is what turns it to false; a last case without a shortage would make
    // this check prove nothing.
    poolPanel.SetIsVisible(false);
    EXPECT_FALSE(DeckHasCardsNotInPool()) << "outside card pool and packs mode there is no warning";
}

// Packs are random, so the test generates them twice from the same seed: first straight from the
// pack to learn the cards, then through the pool.
TEST_F(CardPoolTest, OpenedPacksFillThePoolWithExactlyTheGeneratedCards)
{
    ASSERT_GE(Plugin().GetNumPacks(), 1);
    const PackClass& pack = *Plugin().GetPack(0);
    SeedRandomGenerator(11);
    std::vector<int> expected;
    pack.OpenPacks(3, expected);
    ASSERT_FALSE(expected.empty());
    // These two copies are there beforehand to show that opening adds to the pool instead of
    // replacing it. They go in before the second seeding, so nothing comes between the seed and
    // the generation.
    Put(*pool, "Gull Courier", 2);

    SeedRandomGenerator(11);
    const std::vector<int> opened = OpenPacksIntoCardPool(0, 3);
    EXPECT_EQ(opened, expected) << "in the order of generation";
    EXPECT_LE(static_cast<int>(opened.size()), 3 * pack.GetMaxNumCards());
    EXPECT_EQ(pool->GetTotalCount(), 2 + static_cast<int>(expected.size()));
    // The expected counts start with the 2 copies already in the pool; a pack that holds another
    // Gull Courier raises that entry to 3.
    std::map<int, int> copies{{Card("Gull Courier"), 2}};
    for (int card : expected)
        ++copies[card];
    for (const auto& [card, count] : copies)
        EXPECT_EQ(pool->GetCardCount(card), count) << Plugin().GetCardField(card, 0);

    // The indices lie just outside the valid range on both sides, and the third pair asks for no
    // packs of a valid index.
    for (const auto& [index, n] : {std::pair{-1, 1}, std::pair{Plugin().GetNumPacks(), 1}, std::pair{0, 0}}) {
        SCOPED_TRACE("pack " + std::to_string(index) + " x" + std::to_string(n));
        EXPECT_TRUE(OpenPacksIntoCardPool(index, n).empty());
    }
    EXPECT_EQ(pool->GetTotalCount(), 2 + static_cast<int>(expected.size())) << "nothing added by those";
}

TEST_F(CardPoolTest, APoolFileIsTheFirstZoneOfADeckAndOnlyItsTwoEndingsAreRead)
{
    Put(*pool, "Kelp Weaver", 1);
    const Rows before{"1 Kelp Weaver"};
    // The zone heading stands before the first card, so nothing in this file belongs to the first
    // zone.
    folder.WriteFile("plugins/Quillmoor/cardpools/side.txt", "Vault:\n2\tGull Courier\n");
    folder.WriteFile("plugins/Quillmoor/cardpools/main.TXT", "3\tGull Courier\nVault:\n1\tWash Away\n");
    folder.WriteFile("plugins/Quillmoor/cardpools/main.doc", "3\tGull Courier\n");
    // The text breaks off inside an attribute, so it has the right ending but cannot be parsed.
    folder.WriteFile("plugins/Quillmoor/cardpools/broken.dek", "<deck version=\"0.8\">\n\t<superzone name=\"");

    // The failing reads come before the good ones, while the pool still holds its own card and a
    // partial change would show.
    EXPECT_FALSE(ReadCardPoolFile("plugins/Quillmoor/cardpools/main.doc", "main.doc"));
    EXPECT_FALSE(ReadCardPoolFile("plugins/Quillmoor/cardpools/missing.txt", "missing.txt"));
    EXPECT_FALSE(ReadCardPoolFile("plugins/Quillmoor/cardpools/broken.dek", "broken.dek"));
    EXPECT_EQ(RowsOf(*pool), before) << "a file not read leaves the pool";

    // The ending matches in capitals too. A successful read replaces the pool: Kelp Weaver is
    // gone, and the card under "Vault:" is not taken.
    EXPECT_TRUE(ReadCardPoolFile("plugins/Quillmoor/cardpools/main.TXT", "main.TXT"));
    EXPECT_EQ(RowsOf(*pool), Rows{"3 Gull Courier"}) << "only the first zone";

    // The result tells that the file could be read, not that the pool received cards: here it is
    // true and the pool ends up empty.
    EXPECT_TRUE(ReadCardPoolFile("plugins/Quillmoor/cardpools/side.txt", "side.txt")) << "the file holds cards";
    EXPECT_TRUE(RowsOf(*pool).empty()) << "but none in its first zone";
}

TEST_F(CardPoolTest, APoolIsWrittenWholeAsADeckFileOrAsAPlainList)
{
    Put(*pool, "Gull Courier", 2);
    Put(*pool, "Wash Away", 1);
    ASSERT_TRUE(WriteCardPoolFile("both.dek", false, false));
    // The last argument chooses the plain list; the name's ending is set to agree with it, as
    // reading goes by the ending.
    ASSERT_TRUE(WriteCardPoolFile("both.txt", false, true));
    const std::string list = folder.ReadFile("plugins/Quillmoor/cardpools/both.txt");
    EXPECT_NE(list.find("2\tGull Courier\n"), std::string::npos) << list;
    EXPECT_NE(list.find("1\tWash Away\n"), std::string::npos) << list;

    // Emptied first, so that the 2 + 1 copies counted below can come only from the file.
    pool->ClearList();
    ASSERT_TRUE(ReadCardPoolFile("plugins/Quillmoor/cardpools/both.dek", "both.dek"));
    EXPECT_EQ(pool->GetTotalCount(), 3);
    EXPECT_EQ(pool->GetCardCount(Card("Gull Courier")), 2);

    pool->ClearList();
    EXPECT_FALSE(WriteCardPoolFile("empty.txt", false, true)) << "an empty pool gives no plain list";
}

}  // namespace
