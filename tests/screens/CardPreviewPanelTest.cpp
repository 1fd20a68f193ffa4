// The deck editor's card preview panel and the "View tiled" switches of its lists: what each switch
// tiles, that a second press switches the view off again, and the opened packs' view.
#include "screens/DeckEditorPanels.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "deck/DeckListSpreadSheet.h"
#include "deck/LibrarySpreadSheet.h"
#include "plugin/Plugin.h"
#include "ui/CardImage.h"
#include "ui/Redraw.h"
#include "ui/Viewport.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// A plug-in of three cards and a token, with the deck editor's list of deck zone 0, its card pool
// list and its library in a root viewport.
class CardPreviewPanelTest : public ::testing::Test
{
protected:
    CardPreviewPanelTest()
    {
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumColumns(3);
        const char* columns[] = {"Name", "Set", "Type"};
        for (int c = 0; c < 3; ++c) {
            plugin.SetColumnName(c, columns[c]);
            plugin.SetColumnShown(c, 1);
            plugin.SetColumnOrder(c, c);
        }
        plugin.SetNumOrderedColumns(3);
        plugin.SetTypeColumn(2);
        for (const char* row : {"Alder\tA\tTree", "Beech\tA\tTree", "Briar\tA\tShrub", "Seedling\tA\tToken Tree"})
            plugin.ReadCardDataRow(0, row);
        plugin.SortCards();
        plugin.SetNumDeckZones(1);
        gState->SetSelectedSuperZone(0);
        gState->SetCurrentScreen(kDeckEditorView);
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);

        root.Setup(nullptr, 0, 0, 800, 600);
        DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
        editor.deckLists[0] = deckList = MakeList(0, false);
        editor.cardPoolList = pool = MakeList(-1, true);
        library = new LibrarySpreadSheetClass();
        root.AddChild(library);
        for (const char* title : columns)
            library->AddColumn(title);
        library->SetupSpreadSheet(&root, 0, 0, 300, 200);
        library->SetRowCapacity(plugin.GetNumEntries());
        library->Resort();
        editor.libraryList = library;
        ClearNeedsRedraw();
    }
    ~CardPreviewPanelTest() override
    {
        gState->GetWidgets().deckEditor = DeckEditorWidgets{};
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    DeckListSpreadSheetClass* MakeList(int zone, bool isPool)
    {
        auto* list = new DeckListSpreadSheetClass(zone, isPool);
        root.AddChild(list);
        for (const char* title : {"#", "Name", "Set", "Type"})
            list->AddColumn(title);
        list->SetupSpreadSheet(&root, 0, 0, 300, 200);
        list->SetRowCapacity(1000);
        return list;
    }

    int Card(const char* name) { return gState->GetPlugin()->FindCardByExactName(name); }

    Names Tiled()
    {
        Names names;
        for (int card : gState->GetTiledCards())
            names.push_back(gState->GetPlugin()->GetCardField(card, 0));
        return names;
    }

    TestState state;
    ViewportClass root;
    DeckListSpreadSheetClass* deckList = nullptr;
    DeckListSpreadSheetClass* pool = nullptr;
    LibrarySpreadSheetClass* library = nullptr;
};

TEST_F(CardPreviewPanelTest, EachViewTiledSwitchShowsItsListsCardsAndASecondPressHidesThem)
{
    deckList->AddCard(Card("Alder"));
    deckList->AddCard(Card("Alder"));
    pool->AddCard(Card("Beech"));
    pool->AddCard(Card("Seedling"));
    const struct
    {
        const char* name;
        void (*toggle)();
        Names shown;
    } cases[] = {
        {"deck zone", TileDeckListFunction, {"Alder", "Alder"}},
        {"card pool", TileCardPoolFunction, {"Beech"}},
        {"library", TileLibraryFunction, {"Alder", "Beech", "Briar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(gState->GetIsTiledView());
        c.toggle();
        EXPECT_TRUE(gState->GetIsTiledView());
        EXPECT_EQ(Tiled(), c.shown);
        EXPECT_TRUE(GetNeedsRedraw());
        ClearNeedsRedraw();
        // Off again; the tiled cards stay until the view is filled anew.
        c.toggle();
        EXPECT_FALSE(gState->GetIsTiledView());
        EXPECT_EQ(Tiled(), c.shown);
        EXPECT_TRUE(GetNeedsRedraw());
    }
}

TEST_F(CardPreviewPanelTest, OpenedPacksShowExactlyTheOpenedCards)
{
    pool->AddCard(Card("Alder"));
    gState->GetTiledCards() = {Card("Alder")};
    const int opened[] = {Card("Briar"), Card("Beech"), Card("Beech")};
    ShowTiledCards(opened, 3);
    EXPECT_TRUE(gState->GetIsTiledView());
    EXPECT_EQ(Tiled(), (Names{"Briar", "Beech", "Beech"}));
    // Opening more while the view is on shows the new ones alone.
    ShowTiledCards(opened, 1);
    EXPECT_TRUE(gState->GetIsTiledView());
    EXPECT_EQ(Tiled(), Names{"Briar"});
}

TEST_F(CardPreviewPanelTest, ThePreviewPanelHoldsTheSecondCardViewer)
{
    auto* panel = new ViewportClass();
    panel->Setup(&root, 0, 320, 200, 280);
    root.AddChild(panel);
    gState->GetZonePaneState().isSecondCardViewerActive = false;
    BuildCardPreviewPanel(panel);
    CardImageClass* preview = gState->GetWidgets().deckEditor.preview.preview;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), panel);
    EXPECT_EQ(panel->GetNumChildren(), 1);
    EXPECT_EQ(preview->GetImageTable(), &gState->GetPlugin()->GetCardImages());
    EXPECT_TRUE(gState->GetZonePaneState().isSecondCardViewerActive);
}

}  // namespace
