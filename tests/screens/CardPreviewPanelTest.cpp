// The deck editor's card preview panel and the "View tiled" switches of its lists: what each switch
// tiles, that a second press switches the view off again, and the opened packs' view.
#include "screens/deckeditor/DeckEditorPanels.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "ui/images/CardImage.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include "support/DeckEditorLists.h"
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
        UseTreeCards(*gState->GetPlugin());
        gState->SetSelectedSuperZone(0);
        gState->SetCurrentScreen(kDeckEditorView);
        InstallQuietDeckListCalls();
        root.Setup(nullptr, 0, 0, 800, 600);
        DeckEditorWidgets& editor = GetWidgets().deckEditor;
        editor.deckLists[0] = deckList = AddDeckEditorList(&root, 0, false, 0, 0, 300, 200);
        editor.cardPoolList = pool = AddDeckEditorList(&root, -1, true, 0, 0, 300, 200);
        editor.libraryList = library = AddDeckEditorLibrary(&root, 0, 0, 300, 200);
        ClearNeedsRedraw();
    }
    ~CardPreviewPanelTest() override
    {
        GetWidgets().deckEditor = DeckEditorWidgets{};
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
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
    CardImageClass* preview = GetWidgets().deckEditor.preview.preview;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), panel);
    EXPECT_EQ(panel->GetNumChildren(), 1);
    EXPECT_EQ(preview->GetImageTable(), &gState->GetPlugin()->GetCardImages());
    EXPECT_TRUE(gState->GetZonePaneState().isSecondCardViewerActive);
}

}  // namespace
