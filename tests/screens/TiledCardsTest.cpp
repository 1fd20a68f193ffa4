// Tests of the deck editor's tiled card view: where its tiles lie and which one the mouse points
// at, how it is filled from the deck-zone, card pool and library lists, its scale, and what it
// draws.
#include "screens/tableview/TiledCards.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "table/TableView.h"
#include "ui/images/ImageRecord.h"
#include "ui/widgets/TextInput.h"

#include "screens/tableview/ViewWidgets.h"
#include "support/BmpFile.h"
#include "support/DeckEditorLists.h"
#include "ui/DrawTestWindow.h"
#include "ui/WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TileCase
{
    int areaWidth;
    int cardWidth;
    int cardHeight;
    float scale;
    int tile;
    int perRow;
    float x;  // lower-left corner of the tile; the area's left edge is 100, its top 500
    float y;
};

TEST(TiledCardLayoutTest, TilesFillRowsFromTheTopLeftBelowTheBox)
{
    const TileCase cases[] = {
        // Ten cards of 80 fill a row of 802 at scale 1; the eleventh starts the second row.
        {802, 80, 112, 1.0f, 0, 10, 100.0f, 500.0f - 112.0f - 12.0f},
        {802, 80, 112, 1.0f, 9, 10, 100.0f + 9 * 80.0f, 500.0f - 112.0f - 12.0f},
        {802, 80, 112, 1.0f, 10, 10, 100.0f, 500.0f - 2 * 112.0f - 12.0f},
        // Four tiles of 100 a row: tile 5 lies in the second row, second column.
        {400, 50, 70, 2.0f, 5, 4, 200.0f, 500.0f - 2 * 140.0f - 12.0f},
        // Tiles wider than the area still make rows of one.
        {100, 80, 112, 6.0f, 2, 1, 100.0f, 500.0f - 3 * 672.0f - 12.0f},
        // A table card size of 0 makes no empty rows either.
        {400, 0, 0, 1.0f, 3, 1, 100.0f, 488.0f},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.areaWidth) + " tile " + std::to_string(c.tile));
        const TiledCardLayout layout = MakeTiledCardLayout(100, 500, c.areaWidth, c.cardWidth, c.cardHeight, c.scale);
        EXPECT_EQ(layout.perRow, c.perRow);
        float x = 0.0f;
        float y = 0.0f;
        GetTiledCardCorner(layout, c.tile, x, y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
}

TEST(TiledCardLayoutTest, TheHitTestFindsTheTileUnderAPointAmongTheTiledOnesOnly)
{
    // Tiles of 100 x 140, four a row, under an area whose top is 500 and left edge 0.
    const TiledCardLayout layout = MakeTiledCardLayout(0, 500, 400, 50, 70, 2.0f);
    struct
    {
        int x, y, count, tile;
    } const cases[] = {
        {50, 400, 6, 0},   // inside the first tile
        {150, 250, 6, 5},  // second row, second column
        {0, 348, 6, 0},    // the first tile's lower-left corner counts
        {100, 400, 6, 0},  // an edge two tiles share belongs to the first
        {50, 495, 6, -1},  // the 12 pixels under the top edge hold the box, no tile
        {350, 250, 6, -1}, // a place the eighth tile would take, with six tiled
        {250, 250, 6, -1}, // nor the seventh
        {250, 250, 7, 6},
        {50, 400, 0, -1},  // nothing tiled
        {450, 400, 6, -1}, // right of the row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(FindTiledCardAt(layout, c.count, c.x, c.y), c.tile);
    }
}

// Card names by plug-in card index.
std::vector<std::string> Names(const std::vector<int>& cards)
{
    std::vector<std::string> names;
    for (int card : cards)
        names.push_back(card >= 0 ? gState->GetPlugin()->GetCardField(card, 0) : "?");
    return names;
}

// The deck editor's lists over a plug-in of four cards (one a token), a right column 802 wide at
// (204, 0) and a table view whose cards are 80 x 112.
class TiledCardsTest : public WidgetWorldTest<>
{
protected:
    TiledCardsTest() : WidgetWorldTest(1024, 600)
    {
        UseTreeCards(*gState->GetPlugin());
        gState->SetSelectedSuperZone(0);
        gState->SetCurrentScreen(kDeckEditorView);
        InstallQuietDeckListCalls();
        DeckEditorWidgets& editor = GetWidgets().deckEditor;
        editor.deckLists[0] = deckList = AddDeckEditorList(root, 0, false, 0, 0, 300, 200);
        editor.cardPoolList = pool = AddDeckEditorList(root, -1, true, 0, 0, 300, 200);
        editor.libraryList = library = AddDeckEditorLibrary(root, 0, 0, 300, 200);
        search = new TextInputClass();
        root->AddChild(search);
        library->SetQuickSearchField(search);

        viewer = new ViewportClass();
        viewer->Setup(root, 204, 0, 802, 600);
        root->AddChild(viewer);
        GetWidgets().tiledCardView = viewer;
        auto* widget = new TableViewWidgetClass();
        widget->Setup(root, 0, 0, 10, 10);
        root->AddChild(widget);
        table = &widget->GetView();
        table->SetCardWidth(80);
        table->SetCardHeight(112);
        GetWidgets().tableView = table;
    }
    ~TiledCardsTest() override
    {
        GetWidgets().tableView = nullptr;
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    int Card(const char* name) { return gState->GetPlugin()->FindCardByExactName(name); }

    void Add(DeckListSpreadSheetClass& list, const char* name, int copies)
    {
        for (int i = 0; i < copies; ++i)
            list.AddCard(Card(name));
    }

    std::vector<std::string> Tiled() { return Names(gState->GetTiledCards()); }

    DeckListSpreadSheetClass* deckList = nullptr;
    DeckListSpreadSheetClass* pool = nullptr;
    LibrarySpreadSheetClass* library = nullptr;
    TextInputClass* search = nullptr;
    ViewportClass* viewer = nullptr;
    TableViewportClass* table = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(TiledCardsTest, ADeckZoneTilesEachCardAsOftenAsItsCountInTheListsOrder)
{
    Add(*deckList, "Beech", 2);
    Add(*deckList, "Alder", 4);
    gState->SetIsTiledView(true);
    TileCurrentDeckZone();
    // The list has no sort keys here, so it shows its rows as they were added.
    EXPECT_EQ(Tiled(), (Strings{"Beech", "Beech", "Alder", "Alder", "Alder", "Alder"}));

    // An empty zone tiles nothing; with the view off the tiled cards stay as they are.
    deckList->ClearList();
    gState->SetIsTiledView(false);
    TileCurrentDeckZone();
    EXPECT_EQ(Tiled().size(), 6u);
    gState->SetIsTiledView(true);
    TileCurrentDeckZone();
    EXPECT_TRUE(Tiled().empty());
}

TEST_F(TiledCardsTest, TheCardPoolAndTheLibraryTileOnlyWhatTheyShow)
{
    gState->SetIsTiledView(true);
    Add(*pool, "Briar", 2);
    Add(*pool, "Seedling", 3);  // the pool never shows tokens
    TileCardPool();
    EXPECT_EQ(Tiled(), (Strings{"Briar", "Briar"}));

    search->SetText("b");
    library->Resort();
    TileLibrary();
    EXPECT_EQ(Tiled(), (Strings{"Beech", "Briar"}));
}

TEST_F(TiledCardsTest, OpenedCardsReplaceWhateverWasTiled)
{
    gState->GetTiledCards() = {Card("Alder"), Card("Alder")};
    const int opened[] = {Card("Briar"), Card("Beech"), Card("Briar")};
    SetTiledCards(opened, 3);
    EXPECT_EQ(Tiled(), (Strings{"Briar", "Beech", "Briar"}));
    SetTiledCards(opened, 0);
    EXPECT_TRUE(Tiled().empty());
}

TEST_F(TiledCardsTest, AResizeFitsTenTableCardsInARowOfTheRightColumn)
{
    gState->GetDragState().tiledZoom = 3.0f;
    FitTiledCardZoom();
    EXPECT_FLOAT_EQ(gState->GetDragState().tiledZoom, 1.0f);
    TiledCardLayout layout;
    ASSERT_TRUE(GetTiledCardLayout(layout));
    EXPECT_EQ(layout.perRow, 10);
    EXPECT_EQ(layout.left, 204);
    EXPECT_EQ(layout.top, 600);

    // Before the table view exists the scale is left alone, and there is no layout.
    GetWidgets().tableView = nullptr;
    gState->GetDragState().tiledZoom = 3.0f;
    FitTiledCardZoom();
    EXPECT_FLOAT_EQ(gState->GetDragState().tiledZoom, 3.0f);
    EXPECT_FALSE(GetTiledCardLayout(layout));
}

TEST_F(TiledCardsTest, TheMousePointsAtATileOnlyOverTheViewerAndAmongTheTiledCards)
{
    gState->GetDragState().tiledZoom = 1.0f;
    gState->GetTiledCards() = {Card("Alder"), Card("Beech"), Card("Briar")};
    InputState& input = gState->GetInputState();
    // Inside the second tile: x 204 + 80 .. 364, y 600 - 12 - 112 .. 588.
    input.mouseX = 300;
    input.mouseY = 500;
    viewer->SetIsMouseOver(false);
    EXPECT_EQ(TiledCardIndexAtMouse(), -1);
    viewer->SetIsMouseOver(true);
    EXPECT_EQ(TiledCardIndexAtMouse(), 1);
    // Where a fourth tile would lie.
    input.mouseX = 204 + 3 * 80 + 10;
    EXPECT_EQ(TiledCardIndexAtMouse(), -1);
}

// The tiled view drawn on a 400 x 300 window whose whole area is the tiled viewer, with table
// cards of 60 x 80: Alder's picture is a green BMP, the other cards have none and there is no
// card back.
class TiledCardsDrawTest : public DrawWindowTest<400, 300>
{
protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        PluginClass& plugin = *gState->GetPlugin();
        UseTreeCards(plugin);
        WriteBmp("alder.bmp", 60, 80, 0, 230, 0);
        plugin.SetCardImageSlot(0, Card("Alder"), plugin.GetCardImages().FindOrAddImage("alder.bmp"));
        gState->SetCurrentScreen(kDeckEditorView);
        viewer.Setup(nullptr, 0, 0, 400, 300);
        GetWidgets().tiledCardView = &viewer;
        table.SetCardWidth(60);
        table.SetCardHeight(80);
        GetWidgets().tableView = &table;
        gState->GetDragState().tiledZoom = 1.0f;
    }
    void TearDown() override
    {
        GetWidgets().tiledCardView = nullptr;
        GetWidgets().tableView = nullptr;
        DrawWindowTest::TearDown();
    }

    static int Card(const char* name) { return gState->GetPlugin()->FindCardByExactName(name); }

    ViewportClass viewer;
    TableViewportClass table;
};

TEST_F(TiledCardsDrawTest, TilesShowPicturesOrNamesInRedUnderTheBlueOnWhiteBox)
{
    Clear(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(DrawTiledCards(), 0) << "nothing tiled";
    EXPECT_EQ(CountBackPixels(0, 0, 400, 300, IsWhite), 0);

    gState->GetTiledCards() = {Card("Alder"), -1, Card("Beech")};
    EXPECT_EQ(DrawTiledCards(), 3);
    // The box over the top left: 280 x 12, white with blue text.
    EXPECT_GT(CountBackPixels(4, 289, 278, 10, IsWhite), 278 * 10 / 2);
    EXPECT_GT(CountBackPixels(3, 288, 280, 12, IsBlue), 30);
    // Tile 0 (0..60, 208..288) shows Alder's picture; tiles 1 and 2 only a name in red on their
    // top line, 9 pixels under their upper edge.
    EXPECT_GT(CountBackPixels(5, 212, 50, 60, IsGreen), 50 * 60 * 9 / 10);
    for (int tile : {1, 2}) {
        SCOPED_TRACE(tile);
        EXPECT_GT(CountBackPixels(60 * tile, 276, 60, 12, IsRed), 10);
        EXPECT_EQ(CountBackPixels(60 * tile, 208, 60, 66, IsRed), 0) << "the name stands on the top line alone";
    }
    EXPECT_EQ(CountBackPixels(0, 208, 60, 80, IsRed), 0) << "a card with its picture has no name written";
}

}  // namespace
