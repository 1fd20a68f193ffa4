// Tests of the card viewer: which card it shows under the lock and the Tab key, the text it
// composes, the second viewer, when the floating viewer shows, and the box of its text lines.
#include "screens/tableview/CardViewer.h"

#include "core/FontKinds.h"
#include "core/State.h"
#include "core/MainViews.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "table/TableView.h"
#include "ui/images/CardImage.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/Viewport.h"

#include "screens/tableview/ViewWidgets.h"
#include "support/TestState.h"
#include "ui/DrawTestWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Long enough to need several lines at the first viewer's width, and made of single spaces, so the
// wrapped lines can be joined back into the same text.
constexpr const char* kRules =
    "When this card enters play each player draws two cards and then discards one card of their choice";

// ShowCardInViewer leaves its results in the zone pane state, so these tests read the card, its
// source and the composed lines from there. No window is opened for that.
class CardViewerTest : public ::testing::Test
{
protected:
    CardViewerTest()
    {
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumColumns(4);
        const char* names[] = {"Name", "Set", "Image", "Rules"};
        for (int i = 0; i < 4; ++i)
            plugin.SetColumnName(i, names[i]);
        plugin.ReadCardDataRow(0, (std::string("Elf\tBase\telf.jpg\t") + kRules).c_str());
        // Set and Rules are empty here, so the viewer's text for this card comes down to its name.
        plugin.ReadCardDataRow(0, "Fox\t\tfox.jpg\t");
        // After sorting, Elf is card 0 and Fox card 1; the tests use these numbers directly.
        plugin.SortCards();
    }

    ZonePaneState& Zones() { return gState->GetZonePaneState(); }
    // Table 0 holds the first viewer's lines and table 1 the second viewer's.
    const Lines& Text(int table = 0) { return Zones().cardInfoLines[table]; }

    TestState state;
};

TEST_F(CardViewerTest, ACardShowsWithItsFieldsButTheImageWrappedToTheViewer)
{
    ShowCardInViewer(0, 0);
    EXPECT_EQ(Zones().previewCardIndex, 0);
    const Lines& lines = Text();
    // Name and Set take one line each, so four lines mean that the rules fill at least two.
    ASSERT_GE(lines.size(), 4u) << "the rules wrap onto more than one line";
    EXPECT_EQ(lines[0], "Name: Elf");
    EXPECT_EQ(lines[1], "Set: Base");
    std::string rules;
    // The rules start at the third line. Joining the pieces with one space, but none before the
    // first, must give back the unwrapped text, so no word was lost or split.
    for (size_t i = 2; i < lines.size(); ++i) {
        EXPECT_LE(GetTextWidth(lines[i]), 148) << lines[i];
        rules += (i > 2 ? " " : "") + lines[i];
    }
    EXPECT_EQ(rules, std::string("Rules: ") + kRules);

    // Empty fields are left out; a card outside the plug-in's table is a spawned card.
    ShowCardInViewer(1, 0);
    EXPECT_EQ(Text(), Lines{"Name: Fox"});
    // The plug-in has two cards, so 57 lies outside its table.
    ShowCardInViewer(57, 0);
    EXPECT_EQ(Text(), Lines{"Spawned Card"});
    // A face the user may not see keeps the text it had; no card shows nothing new either.
    ShowCardInViewer(-2, 0);
    EXPECT_EQ(Zones().previewCardIndex, -2);
    EXPECT_EQ(Text(), Lines{"Spawned Card"});
}

// The steps build on one another: Elf is shown first, and each hold must leave it there although
// another card is offered.
TEST_F(CardViewerTest, TheLockAndTheTabKeyHoldTheCardShown)
{
    ShowCardInViewer(0, 0);
    gState->SetIsTabDown(true);
    ShowCardInViewer(1, 1);
    EXPECT_EQ(Zones().previewCardIndex, 0) << "Tab held";
    EXPECT_EQ(Zones().previewCardSource, 0);
    gState->SetIsTabDown(false);

    // The first viewer keeps its card under this lock, but the source still follows the call: it
    // changes from 0 to 1 while the card stays 0.
    Zones().cardViewLock = 1;
    ShowCardInViewer(1, 1);
    EXPECT_EQ(Zones().previewCardIndex, 0) << "lock 1: only the second viewer follows";
    EXPECT_EQ(Zones().secondViewerCard, 1);
    EXPECT_EQ(Zones().previewCardSource, 1);

    // Offers a card that neither viewer holds, so a change in either one would be noticed.
    Zones().cardViewLock = 2;
    ShowCardInViewer(57, 0);
    EXPECT_EQ(Zones().previewCardIndex, 0);
    EXPECT_EQ(Zones().secondViewerCard, 1) << "any other lock holds both";
    EXPECT_EQ(Text()[0], "Name: Elf");

    // The second viewer still holds card 1 from the first lock. It is not active, so the first
    // unlocked call sets it to -1.
    Zones().cardViewLock = 0;
    ShowCardInViewer(1, 0);
    EXPECT_EQ(Zones().previewCardIndex, 1);
    EXPECT_EQ(Zones().secondViewerCard, -1) << "an inactive second viewer lets its card go";
}

TEST_F(CardViewerTest, AnActiveSecondViewerTakesTheCardWithItsOwnText)
{
    Zones().isSecondCardViewerActive = true;
    ShowCardInViewer(0, 0);
    EXPECT_EQ(Zones().secondViewerCard, 0);
    EXPECT_EQ(Text(1)[0], "Name: Elf");
    // Both viewers got the same card, so the number of lines differs only by the width they wrap
    // to.
    EXPECT_LT(Text(1).size(), Text(0).size()) << "198 pixels wide, against 150 for the first viewer";
    // This call changes the second viewer's card and its text, here from Elf to Fox.
    ShowCardInViewerFunction(1);
    EXPECT_EQ(Zones().secondViewerCard, 1);
    EXPECT_EQ(Text(1), Lines{"Name: Fox"});
}

TEST_F(CardViewerTest, TheLayersBelowShowACardThroughThePreview)
{
    ShowCardPreviewFrom(1, 1);
    EXPECT_EQ(Zones().previewCardIndex, 1);
    EXPECT_EQ(Zones().previewCardSource, 1);
    // Without a source argument the source becomes 0, replacing the 1 left by the call before.
    ShowCardPreview(0);
    EXPECT_EQ(Zones().previewCardIndex, 0);
    EXPECT_EQ(Zones().previewCardSource, 0);
}

// The viewer's pane spans x 0 to 200 and y 300 to 580, the log x 300 to 700 and y 0 to 100. The
// mouse positions in the table of cases are chosen from these areas.
TEST_F(CardViewerTest, TheFloatingViewerShowsOverACardSourceButNotOverItselfOrWithTabOverTheTable)
{
    StateWidgets& widgets = GetWidgets();
    auto* root = new ViewportClass();
    root->Setup(nullptr, 0, 0, 800, 600);
    widgets.mainWindow = root;
    auto* pane = new ViewportClass();
    pane->Setup(root, 0, 300, 200, 280);
    root->AddChild(pane);
    widgets.panels.cardPreviewPane = pane;
    auto* preview = new CardImageClass();
    preview->Setup(pane, 0, 0, &gState->GetPlugin()->GetCardImages());
    pane->AddChild(preview);
    widgets.cardPreview = preview;
    auto* log = new TextFieldClass();
    log->Setup(root, 300, 0, 400, 100);
    root->AddChild(log);
    widgets.gameLogField = log;
    auto* table = new TableViewWidgetClass();
    table->Setup(root, 300, 100, 400, 400);
    root->AddChild(table);
    widgets.tableView = &table->GetView();

    // Called before any card is shown, to check that the update needs a previewed card.
    UpdateCardViewerVisibility();
    EXPECT_FALSE(Zones().isCardViewerShown) << "no card previewed: nothing changes";
    ShowCardInViewer(0, 0);
    // At (400, 50) the mouse is in the log, at (100, 400) in the viewer's pane. Tab hides the
    // viewer only together with the table: the last case holds Tab over the log alone and still
    // shows it.
    const struct
    {
        bool overLog;
        bool overTable;
        bool tab;
        int mouseX, mouseY;
        bool shown;
    } cases[] = {
        {true, false, false, 400, 50, true},   {false, false, false, 400, 50, false},
        {true, false, false, 100, 400, false},  // the viewer's own area
        {true, true, true, 400, 50, false},     // Tab held over the table
        {true, false, true, 400, 50, true},
    };
    for (const auto& c : cases) {
        // The hover flags are set by hand because no mouse events reach the widgets here. Every
        // case sets all the inputs, so none depends on the one before.
        log->SetIsMouseOver(c.overLog);
        table->SetIsMouseOver(c.overTable);
        gState->SetIsTabDown(c.tab);
        gState->GetInputState().mouseX = c.mouseX;
        gState->GetInputState().mouseY = c.mouseY;
        UpdateCardViewerVisibility();
        EXPECT_EQ(Zones().isCardViewerShown, c.shown)
            << "log " << c.overLog << " table " << c.overTable << " tab " << c.tab << " at " << c.mouseX;
    }
    // The pointer leads into the table widget, so it is dropped at the end of the test and not
    // left to outlive that widget.
    widgets.tableView = nullptr;
}

TEST_F(CardViewerTest, TheDeckEditorsPreviewsWrapToItsOwnViewer)
{
    auto* panel = new ViewportClass();
    panel->Setup(nullptr, 0, 0, 400, 280);
    // The panel is registered before both measurements. What differs is the source: 0 wraps to the
    // game window's viewer, 1 to this panel, whose 400 pixels leave 398 for text.
    GetWidgets().deckEditor.frame.cardPreviewPanel = panel;
    ShowCardInViewer(0, 0);
    const size_t narrow = Text().size();
    // Another card goes in between, so that Elf is a change of card when it is shown again.
    ShowCardInViewer(1, 1);
    ShowCardInViewer(0, 1);
    EXPECT_LT(Text().size(), narrow) << "398 pixels against at least 150 for the game window's";
    for (const std::string& line : Text())
        EXPECT_LE(GetTextWidth(line), 398) << line;
    // The global pointer is cleared before the panel is deleted, so it does not dangle.
    GetWidgets().deckEditor.frame.cardPreviewPanel = nullptr;
    delete panel;
}

TEST_F(CardViewerTest, TheFloatingViewerShowsOverAnEntryOfTheDeckEditorsLists)
{
    StateWidgets& widgets = GetWidgets();
    auto* pane = new ViewportClass();
    pane->Setup(nullptr, 0, 300, 200, 280);
    widgets.panels.cardPreviewPane = pane;
    auto* preview = new CardImageClass();
    preview->Setup(pane, 0, 0, &gState->GetPlugin()->GetCardImages());
    pane->AddChild(preview);
    widgets.cardPreview = preview;
    DeckListEditorCalls calls;
    calls.RefreshEditorState = [] {};
    DeckListSpreadSheetClass::SetEditorCalls(calls);
    auto* pool = new DeckListSpreadSheetClass(-1, true);
    pool->AddColumn("#");
    pool->AddColumn("Name");
    pool->SetupSpreadSheet(nullptr, 300, 100, 300, 200);
    pool->SetRowCapacity(1000);
    // One entry is enough: positions further down the list are then empty.
    pool->AddCard(0);
    widgets.deckEditor.cardPoolList = pool;
    ShowCardInViewer(0, 1);

    // The mouse positions are computed from the list's own line height, so they hit the intended
    // rows whatever the font's size.
    const int line = pool->GetLineHeight();
    // The list's area ends at y = 100 + 200 = 300. Entries go down from there and the header
    // stands above it, so half a line below 300 is the middle of the first entry.
    const struct
    {
        int screen;
        int y;
        bool shown;
    } cases[] = {
        {kDeckEditorView, 300 - line / 2, true},       // the first entry
        {kDeckEditorView, 300 + line / 2, false},      // the header
        {kDeckEditorView, 300 - 5 * line - 2, false},  // below the last entry
        {kGameTableView, 300 - line / 2, false},       // the deck editor is not shown
    };
    for (const auto& c : cases) {
        gState->SetCurrentScreen(c.screen);
        gState->GetInputState().mouseX = 350;
        gState->GetInputState().mouseY = c.y;
        // The list gets the mouse position before the visibility is updated, so that it can tell
        // which entry lies under the mouse.
        pool->OnMouseMotion(350, c.y);
        UpdateCardViewerVisibility();
        EXPECT_EQ(Zones().isCardViewerShown, c.shown) << "screen " << c.screen << " at " << c.y;
    }
    // The widget record lets go of the list, the preview and the pane before they are deleted.
    widgets.deckEditor.cardPoolList = nullptr;
    widgets.cardPreview = nullptr;
    widgets.panels.cardPreviewPane = nullptr;
    delete pool;
    delete pane;
    DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
}

// A card viewer 120 x 200 whose lower left corner is (20, 60) in a window of 400 x 300, in the
// skin's built-in colours.
class CardInfoBoxTest : public ::testing::Test
{
protected:
    static constexpr int kWidth = 400, kHeight = 300;
    static constexpr int kViewerLeft = 20, kViewerBottom = 60, kViewerWidth = 120, kViewerHeight = 200;

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        // Opened before the skin and the viewer are made; a failure here ends the set-up, and the
        // test body does not run.
        ASSERT_TRUE(OpenProjectedDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gSkin = new SkinClass();
        gSkin->SetDefaultColors();
        viewer.Setup(nullptr, kViewerLeft, kViewerBottom, kViewerWidth, kViewerHeight);
    }
    void TearDown() override
    {
        // Also reached after a skipped SetUp, where the skin may still be null; deleting null does
        // nothing.
        delete gSkin;
        gSkin = nullptr;
        CloseDrawTestWindow();
    }

    // A frame with only the overlay drawn.
    template <typename Overlay>
    void DrawFrameOf(Overlay overlay)
    {
        DrawFrameOnBlack(kWidth, kHeight, overlay);
    }

    TestState state;
    ViewportClass viewer;
};

TEST_F(CardInfoBoxTest, TheTextBoxStandsOnTheViewersLowerEdgeAtLeast150Wide)
{
    const ColorClass body = SkinColor(kSkinList, kSkinDefault, kSkinBody);
    // The box is recognised by the skin's body colour, with a small tolerance for rounding on the
    // way through the frame buffer.
    const auto isBody = [&](const Rgb8& p) { return IsNearF(p, body.GetRed(), body.GetGreen(), body.GetBlue(), 4); };
    // A short line above a long one, so that the place of their ink tells which of them was drawn
    // on top.
    const std::vector<std::string> lines = {"Set: A", "Name: Fir of the longest name"};
    DrawFrameOf([&] { DrawCardInfoBox(&viewer, lines); });
    // Wider than the viewer, and two lines high from the viewer's bottom.
    const int lineHeight = GetFontHeight(1) + 1;
    // 145 and 155 lie on either side of the box's 150 pixels, and both are beyond the viewer's own
    // 120. The third check, 3 pixels below the viewer, shows that the box does not hang over the
    // lower edge.
    EXPECT_TRUE(isBody(ReadBackPixel(kViewerLeft + 145, kViewerBottom + 2)));
    EXPECT_FALSE(isBody(ReadBackPixel(kViewerLeft + 155, kViewerBottom + 2)));
    EXPECT_FALSE(isBody(ReadBackPixel(kViewerLeft + 60, kViewerBottom - 3)));
    EXPECT_TRUE(isBody(ReadBackPixel(kViewerLeft + 145, kViewerBottom + 2 * lineHeight)));
    EXPECT_EQ(CountBackPixels(kViewerLeft, kViewerBottom + 2 * lineHeight + 6, 150, 20, isBody), 0)
        << "no box above its lines";
    // The first line on top: the short line's ink ends early in the upper half, the long one's
    // runs on in the lower half.
    const ColorClass text = SkinColor(kSkinList, kSkinDefault, kSkinText);
    // The tolerance is ten times that of the box, because the edges of letters are blended with
    // the background.
    const auto isInk = [&](const Rgb8& p) { return IsNearF(p, text.GetRed(), text.GetGreen(), text.GetBlue(), 40); };
    // The lower line starts 2 pixels above the viewer's bottom, and the upper one a line height
    // further up.
    const int upper = kViewerBottom + 2 + lineHeight;
    EXPECT_EQ(CountBackPixels(kViewerLeft + 60, upper, 80, lineHeight, isInk), 0) << "the upper line is short";
    EXPECT_GT(CountBackPixels(kViewerLeft + 60, kViewerBottom + 2, 80, lineHeight, isInk), 0);

    // Where the box would leave the window on the right, it lies left of the mouse.
    viewer.SetX(kWidth - 80);
    gState->GetInputState().mouseX = kWidth - 30;
    DrawFrameOf([&] { DrawCardInfoBox(&viewer, lines); });
    EXPECT_TRUE(isBody(ReadBackPixel(kWidth - 30 - 148, kViewerBottom + 2)));
    EXPECT_FALSE(isBody(ReadBackPixel(kWidth - 20, kViewerBottom + 2)));

    // The viewer is still in place, so a box drawn without lines would be found somewhere in the
    // window.
    DrawFrameOf([&] { DrawCardInfoBox(&viewer, {}); });
    EXPECT_EQ(CountBackPixels(0, 0, kWidth, kHeight, isBody), 0) << "no lines, no box";
}

}  // namespace
