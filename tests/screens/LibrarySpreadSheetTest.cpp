// Tests of the deck editor's library list: which cards it shows under the quick search, the filter
// rows, the chosen format and the ignore-doubles setting; its order; its columns; its keys; and the
// card texts it draws.
#include "screens/deckeditor/LibrarySpreadSheet.h"

#include "core/CoreHooks.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Item.h"
#include "game/ItemRecord.h"
#include "plugin/Plugin.h"
#include "ui/widgets/Button.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"

#include "support/CardRows.h"
#include "support/KeyEvents.h"
#include "ui/DrawTestWindow.h"
#include "ui/WidgetTestWorld.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Name, Set, Image, Type, Cost. Byte order puts "aardvark" last; the list's case-blind order puts it
// first.
const char* const kCards[] = {
    "Lightning Bolt\tA\tb1\tSpell\t1", "Lightning Bolt\tB\tb2\tSpell\t1", "Lightning Bolt\tC\tb3\tSpell\t1",
    "Flight\tA\tf\tCreature\t3",      "Ligament\tA\tl\tCreature\t4",    "Goblin Token\tA\tg\tToken Creature\t0",
    "Giant\tB\tgi\tCreature\t5",      "Ogre\tC\to\tCreature\t",         "Wall\tA\tw\tCreature\t-",
    "Zap\tB\tz\tSpell\t10",           "aardvark\tA\ta\tCreature\t2",
};
// Data columns of the plug-in, with the image at 2 left out. Where the list is asked for a column
// it uses its own numbers, in which the cost is 3 and not 4.
enum DataColumn { kName = 0, kSet = 1, kType = 3, kCost = 4 };
// Ten of the eleven cards: Goblin Token is missing because its type marks it as a token.
const char* const kEveryCard =
    "aardvark Flight Giant Ligament Lightning Bolt Lightning Bolt Lightning Bolt Ogre Wall Zap";

// The callbacks given to the list are lambdas without captures, so what they record has to live
// outside the fixture. These values outlast a single test, which is why the constructor resets
// them.
int gAdded = 0;
int gRemoved = 0;
int gLastCard = -1;
int gTiled = 0;
int gEntered = 0;
int gPreviewed = -1;

// A plug-in of kCards that shows every column but the image in lists, and the library at (10, 10),
// 300 x 200, with its quick search field, as the deck editor's builder leaves it.
class LibraryListTest : public WidgetWorldTest<>
{
protected:
    LibraryListTest()
    {
        gAdded = gRemoved = gTiled = gEntered = 0;
        gLastCard = gPreviewed = -1;
        PluginClass& plugin = *gState->GetPlugin();
        SetUpListedCardRows(plugin, kCards);

        // The fixture keeps a plain pointer and deletes nothing itself; the list is handed to root
        // as a child.
        list = new LibrarySpreadSheetClass();
        root->AddChild(list);
        // Columns follow the plug-in's own column order, so list column k shows data column
        // GetColumnOrder(k), and the tests' list column numbers rest on this.
        for (int k = 0; k < plugin.GetNumOrderedColumns(); ++k)
            list->AddColumn(plugin.GetColumnName(plugin.GetColumnOrder(k)));
        list->SetupSpreadSheet(root, 10, 10, 300, 200);
        // Room for one row per card, the most that can be shown with no filter set.
        list->SetRowCapacity(plugin.GetNumEntries());
        search = Own(new TextInputClass());
        list->SetQuickSearchField(search);
    }

    // Hands a new widget to root and returns it with its own type, so it can be created and stored
    // in one expression.
    template <typename Widget>
    Widget* Own(Widget* widget)
    {
        root->AddChild(widget);
        return widget;
    }

    // Filter row k of the panel: its toggle's caption, the column and operator it has chosen and
    // its text.
    void SetFilterRow(int k, const char* toggle, int column, int op, const char* text)
    {
        // Each selector gets a single entry, and it is the entry's id, not its label, that carries
        // the chosen column or operator. Calling this again for the same k puts new widgets in the
        // panel's slots, so the earlier condition no longer counts.
        DeckEditorWidgets& panel = GetWidgets().deckEditor;
        panel.filterToggles[k] = Own(new ButtonClass());
        panel.filterToggles[k]->SetText(toggle);
        MenuEntryClass entry;
        entry.label = "choice";
        entry.id = column;
        panel.filterColumnSelectors[k] = Own(new PullDownSelectorClass());
        panel.filterColumnSelectors[k]->AddOrUpdateEntry(entry);
        entry.id = op;
        panel.filterOperatorSelectors[k] = Own(new PullDownSelectorClass());
        panel.filterOperatorSelectors[k]->AddOrUpdateEntry(entry);
        panel.filterValueFields[k] = Own(new TextInputClass());
        panel.filterValueFields[k]->SetText(text);
    }

    // The names of the shown cards in display order, separated by blanks.
    std::string Shown()
    {
        // Goes by shown position, so the result reflects both the filtering and the order at the
        // time of the call.
        std::string names;
        for (int i = 0; i < list->GetNumShownRows(); ++i)
            names += (i > 0 ? " " : "") + std::string(gState->GetPlugin()->GetCardField(list->GetShownCard(i), 0));
        return names;
    }

    std::string Search(const char* text)
    {
        // Setting the text does not stand for a new search here; Resort is what picks and orders
        // the rows again.
        search->SetText(text);
        list->Resort();
        return Shown();
    }

    LibrarySpreadSheetClass* list = nullptr;
    TextInputClass* search = nullptr;
};

TEST_F(LibraryListTest, ShowsEveryCardButTokensInCaseBlindNameOrder)
{
    list->Resort();
    EXPECT_EQ(Shown(), kEveryCard);
    // The number of entries still counts the token, so it is 11 while 10 cards are shown.
    EXPECT_EQ(list->GetNumEntries(), 11);
    // Without a Type column no card counts as a token.
    gState->GetPlugin()->SetTypeColumn(-1);
    list->Resort();
    // Goblin Token now appears, in its place by name between Giant and Ligament.
    EXPECT_EQ(Shown(), "aardvark Flight Giant Goblin Token Ligament Lightning Bolt Lightning Bolt Lightning Bolt Ogre "
                       "Wall Zap");
}

// Runs one filter row through the operators. "LIGHT" finds Flight as well as the Bolts, since it
// may stand anywhere in the name, but not Ligament. For a cost above 3, Zap with 10 passes as a
// number, Flight with 3 fails, and Ogre and Wall pass because their cells hold no number.
TEST_F(LibraryListTest, EachOperatorKeepsTheCardsItDescribes)
{
    struct Case
    {
        int op;
        int column;
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {kFilterContains, kName, "", kEveryCard},
        {kFilterContains, kName, "LIGHT", "Flight Lightning Bolt Lightning Bolt Lightning Bolt"},
        {kFilterDoesntContain, kName, "light", "aardvark Giant Ligament Ogre Wall Zap"},
        {kFilterDoesntContain, kName, "", kEveryCard},
        {kFilterBeginsWith, kName, "lig", "Ligament Lightning Bolt Lightning Bolt Lightning Bolt"},
        {kFilterIs, kCost, "", "Ogre"},
        {kFilterIs, kType, "spell", "Lightning Bolt Lightning Bolt Lightning Bolt Zap"},
        {kFilterIsNot, kType, "Creature", "Lightning Bolt Lightning Bolt Lightning Bolt Zap"},
        // Numbers compare as numbers (10 > 3); a cell that is no number fails only when equal.
        {kFilterIsGreaterThan, kCost, "3", "Giant Ligament Ogre Wall Zap"},
        {kFilterIsLessThan, kCost, "3", "aardvark Lightning Bolt Lightning Bolt Lightning Bolt Ogre Wall"},
        {kFilterIsLessThan, kCost, "-1", "Ogre Wall"},
        {kFilterIsGreaterThan, kName, "GIANT",
         "aardvark Flight Ligament Lightning Bolt Lightning Bolt Lightning Bolt Ogre Wall Zap"},
        {kFilterIsGreaterThan, kCost, "", kEveryCard},
        {kFilterIsGreaterThanOrEqualTo, kCost, "3", kEveryCard},
    };
    for (const Case& c : cases) {
        // Replaces row 0 completely, so no case is affected by the one before it.
        SetFilterRow(0, "ON", c.column, c.op, c.text);
        list->Resort();
        EXPECT_EQ(Shown(), c.shown) << "operator " << c.op << " on column " << c.column << " with \"" << c.text << "\"";
    }
}

TEST_F(LibraryListTest, OnlyRowsThatAreOnFilterAndTheyAllMustPass)
{
    SetFilterRow(0, "ON", kType, kFilterIs, "Creature");
    SetFilterRow(1, "ON", kCost, kFilterIsGreaterThan, "3");
    SetFilterRow(2, "OFF", kName, kFilterIs, "Giant");
    list->Resort();
    // Row 0 leaves the creatures. Row 1 then drops aardvark with cost 2 and Flight with cost 3.
    // Row 2 would leave Giant alone, but it is off.
    EXPECT_EQ(Shown(), "Giant Ligament Ogre Wall");
    // Turning a row off lets its cards back in; its text stays for when it is turned on again.
    GetWidgets().deckEditor.filterToggles[1]->SetText("OFF");
    list->Resort();
    // aardvark and Flight return, since they failed only the row that is now off.
    EXPECT_EQ(Shown(), "aardvark Flight Giant Ligament Ogre Wall");
    GetWidgets().deckEditor.filterToggles[2]->SetText("ON");
    list->Resort();
    // Rows 0 and 2 are on now, and Giant is the one card that meets both.
    EXPECT_EQ(Shown(), "Giant");
}

TEST_F(LibraryListTest, QuickSearchMatchesTheStartOfTheNameInAnyCase)
{
    EXPECT_EQ(Search("lIG"), "Ligament Lightning Bolt Lightning Bolt Lightning Bolt");
    // The text occurs in Flight and Lightning Bolt, but not at the start of a name.
    EXPECT_EQ(Search("ight"), "");
    EXPECT_EQ(Search(""), kEveryCard);
    // A selection beyond what a narrower search shows goes.
    list->SetSelectedIndex(8);
    EXPECT_EQ(Search("z"), "Zap");
    EXPECT_EQ(list->GetSelectedIndex(), -1);
}

// Search and filter row work together: "l" alone would also show Ligament, which is no Spell.
TEST_F(LibraryListTest, ClearingTheQuickSearchLeavesTheFirstFilterRowWorking)
{
    SetFilterRow(0, "ON", kType, kFilterIs, "Spell");
    EXPECT_EQ(Search("l"), "Lightning Bolt Lightning Bolt Lightning Bolt");
    list->ClearQuickSearch();
    EXPECT_STREQ(search->GetText(), "");
    // No Resort comes before this, so ClearQuickSearch itself must refresh the rows. Zap comes
    // back, while the creatures stay out.
    EXPECT_EQ(Shown(), "Lightning Bolt Lightning Bolt Lightning Bolt Zap");
}

// Which printing stays depends on the order of the steps, so the test checks the set of the
// remaining card and not just its name.
TEST_F(LibraryListTest, IgnoringDoublesKeepsTheFirstPrintingThatPasses)
{
    PluginClass& plugin = *gState->GetPlugin();
    gState->GetDeckListSettings().libraryIgnoreDoubles = true;
    EXPECT_EQ(Search("lightning"), "Lightning Bolt");
    EXPECT_STREQ(plugin.GetCardField(list->GetShownCard(0), kSet), "A");
    // The doubles are taken among the cards the filters let through.
    SetFilterRow(0, "ON", kSet, kFilterIsNot, "A");
    EXPECT_EQ(Search("lightning"), "Lightning Bolt");
    EXPECT_STREQ(plugin.GetCardField(list->GetShownCard(0), kSet), "B");
}

TEST_F(LibraryListTest, AChosenFormatShowsOnlyItsSets)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumFormats(1);
    plugin.SetFormatName(0, "Classic");
    plugin.SetNumFormatSets(0, 2);
    plugin.SetFormatSet(0, 0, "B");
    plugin.SetFormatSet(0, 1, "C");
    // Entry 0 stands for no restriction and entry 1 for the plug-in's format 0, so the entries are
    // one ahead of the formats.
    auto* formats = Own(new PullDownSelectorClass());
    formats->AddEntry("Any", nullptr);
    formats->AddEntry("Classic", nullptr);
    list->SetFormatSelector(formats);
    EXPECT_EQ(Search(""), kEveryCard);
    formats->SelectEntry(1);
    // Sets B and C are let through, so two of the three Bolts remain and the one from A goes.
    EXPECT_EQ(Search(""), "Giant Lightning Bolt Lightning Bolt Ogre Zap");
}

TEST_F(LibraryListTest, TheOrderFollowsTheSortKeysThroughLaterSearches)
{
    // Set becomes the first key and Name stays as the second: the cards of A come first in name
    // order, then those of B, then C.
    list->MakePrimarySortColumn(1);  // Set, then Name
    list->Resort();
    EXPECT_EQ(Shown(), "aardvark Flight Ligament Lightning Bolt Wall Giant Lightning Bolt Zap Lightning Bolt Ogre");
    bool directions[SpreadSheetClass::kMaxColumns];
    // The call takes a direction for each possible column, so the whole array is filled; true
    // means ascending.
    std::fill(std::begin(directions), std::end(directions), true);
    directions[1] = false;
    list->SetColumnSortDirections(directions);
    // Read without a Resort, so changing the directions must reorder the rows by itself. The sets
    // now run C, B, A, while the names within each still ascend.
    EXPECT_EQ(Shown(), "Lightning Bolt Ogre Giant Lightning Bolt Zap aardvark Flight Ligament Lightning Bolt Wall");
    // A new search keeps the sort keys: the Bolts of C and B come first, then Ligament and the
    // Bolt of A.
    EXPECT_EQ(Search("l"), "Lightning Bolt Lightning Bolt Ligament Lightning Bolt");
    list->MakePrimarySortColumn(0);
    EXPECT_EQ(Search("l"), "Ligament Lightning Bolt Lightning Bolt Lightning Bolt");
}

TEST_F(LibraryListTest, ListColumnsReadThePluginsShownColumns)
{
    // The image column is not shown: list column 3 holds the cost.
    list->Resort();
    // CopyCellText is given no buffer size, so the array has to be large enough for the longest
    // cell.
    char cell[3000];
    // Place 9 is the last of the ten shown cards; GetShownRow turns that place into the row that
    // CopyCellText expects.
    list->CopyCellText(list->GetShownRow(9), 3, cell);
    EXPECT_STREQ(cell, "10");  // Zap
    // The whole text has to match: the three Bolts cost 1, and Zap with 10 is not counted.
    EXPECT_EQ(list->CountRowsWithCellText(3, "1"), 3);
    // Goblin Token is among these six, so the count covers the cards that are not shown as well.
    EXPECT_EQ(list->CountRowsWithCellText(1, "A"), 6);
    EXPECT_EQ(list->CountRowsWithCellText(1, ""), 11);
    // Fitted widths measure the card texts: the types are wider than the one-letter sets.
    list->FitColumnWidths(11);
    EXPECT_GT(list->GetColumnWidth(2), list->GetColumnWidth(1));
}

// The first four cases are the keys that work. Each of the others differs from a working one in a
// single condition, so a failure names the condition that is not respected.
TEST_F(LibraryListTest, PlusAndMinusKeysChangeTheDeckOnlyWhenTheyMay)
{
    struct Case
    {
        const char* what;
        SDLKey key;
        int screen;
        bool searchFocused;
        // Number of items being carried when the key is pressed.
        int carried;
        // Number of items that were carried when the left button last went down. It matters when
        // nothing is carried any more, as in the case that let go of a card.
        int carriedAtLeftPress;
        // Horizontal pointer position. The list spans 10 to 310, so 50 is over it and 500 is not;
        // y is 100 throughout.
        int x;
        int adds;
        int removes;
    };
    const Case cases[] = {
        {"right arrow", SDLK_RIGHT, kDeckEditorView, false, 0, 0, 50, 1, 0},
        {"keypad plus", SDLK_KP_PLUS, kDeckEditorView, false, 0, 0, 50, 1, 0},
        {"left arrow", SDLK_LEFT, kDeckEditorView, false, 0, 0, 50, 0, 1},
        {"keypad minus", SDLK_KP_MINUS, kDeckEditorView, false, 0, 0, 50, 0, 1},
        {"on the game table", SDLK_RIGHT, kGameTableView, false, 0, 0, 50, 0, 0},
        {"typing a search", SDLK_RIGHT, kDeckEditorView, true, 0, 0, 50, 0, 0},
        {"carrying a card", SDLK_RIGHT, kDeckEditorView, false, 1, 0, 50, 0, 0},
        {"left that let go of a card", SDLK_LEFT, kDeckEditorView, false, 0, 1, 50, 0, 0},
        {"pointer elsewhere", SDLK_RIGHT, kDeckEditorView, false, 0, 0, 500, 0, 0},
    };
    list->SetAddCardFunction([](int card) {
        ++gAdded;
        gLastCard = card;
    });
    list->SetRemoveCardFunction([](int card) {
        ++gRemoved;
        gLastCard = card;
    });
    EXPECT_EQ(Search("g"), "Giant");
    const int giant = list->GetShownCard(0);
    for (const Case& c : cases) {
        // Counters and selection are set again for each case, so a call made in one case cannot
        // count in the next.
        gAdded = gRemoved = 0;
        gLastCard = -1;
        list->SetSelectedIndex(0);
        gState->SetCurrentScreen(c.screen);
        search->SetHasFocus(c.searchFocused);
        gState->GetSelectedItems().Clear();
        for (int i = 0; i < c.carried; ++i)
            gState->GetSelectedItems().Add(ItemClass());
        gState->GetInputState().carriedCountAtLeftPress = c.carriedAtLeftPress;
        list->OnKeyDown(KeyDownEvent(c.key), c.x, 100);
        EXPECT_EQ(gAdded, c.adds) << c.what;
        EXPECT_EQ(gRemoved, c.removes) << c.what;
        // The card is compared only where a call is expected, since gLastCard otherwise stays at
        // -1.
        if (c.adds + c.removes > 0) {
            EXPECT_EQ(gLastCard, giant) << c.what;
        }
    }
    gState->GetSelectedItems().Clear();
}

TEST_F(LibraryListTest, ArrowsPreviewSpaceTilesAndEnterSelects)
{
    // The preview is reached through a core hook, which is replaced here by one that notes the
    // card.
    gCoreHooks.ShowCardInViewer = [](int card, int) { gPreviewed = card; };
    list->SetTiledViewFunction([] { ++gTiled; });
    list->SetSelectFunction([] { ++gEntered; });
    gState->SetCurrentScreen(kDeckEditorView);
    EXPECT_EQ(Search("li"), "Ligament Lightning Bolt Lightning Bolt Lightning Bolt");
    list->SetSelectedIndex(0);
    list->OnKeyDown(KeyDownEvent(SDLK_DOWN), 50, 100);
    EXPECT_EQ(list->GetSelectedIndex(), 1);
    // The arrow moves the selection first, and the preview then shows the new line, not the one
    // left.
    EXPECT_EQ(gPreviewed, list->GetShownCard(1));
    list->OnKeyDown(KeyDownEvent(SDLK_SPACE), 50, 100);
    list->OnKeyDown(KeyDownEvent(SDLK_RETURN), 50, 100);
    EXPECT_EQ(gTiled, 1);
    EXPECT_EQ(gEntered, 1);
    // Releases do nothing.
    SDL_KeyboardEvent release = KeyDownEvent(SDLK_SPACE);
    // Same key as before with just the event type changed, so a second count could come only from
    // the release.
    release.type = SDL_KEYUP;
    list->OnKeyDown(release, 50, 100);
    EXPECT_EQ(gTiled, 1);
}

TEST_F(LibraryListTest, SpaceIsABlankWhileTheQuickSearchOrAFilterTextHasTheFocus)
{
    list->SetTiledViewFunction([] { ++gTiled; });
    // The row is off, yet its text field still takes the blank: what counts is the focus and not
    // the toggle.
    SetFilterRow(0, "OFF", kName, 0, "");
    // Fetched after SetFilterRow, which creates the field.
    TextInputClass* filterText = GetWidgets().deckEditor.filterValueFields[0];
    struct Case
    {
        TextInputClass* focused;
        int tiled;
    };
    for (const Case& c : {Case{search, 0}, Case{filterText, 0}, Case{nullptr, 1}}) {
        gTiled = 0;
        // At most one of the two fields has the focus. In the last case neither has it, and Space
        // then calls the tiled view function.
        search->SetHasFocus(c.focused == search);
        filterText->SetHasFocus(c.focused == filterText);
        list->OnKeyDown(KeyDownEvent(SDLK_SPACE), 50, 100);
        EXPECT_EQ(gTiled, c.tiled) << (c.focused == search ? "search" : c.focused != nullptr ? "filter" : "none");
    }
}

TEST_F(LibraryListTest, RequestsImagesOfTheCardsOnViewThatHaveNone)
{
    PluginClass& plugin = *gState->GetPlugin();
    const int line = list->GetLineHeight();
    // The height is two pixels less than three full lines, for example 58 for lines of 20, and
    // still counts as three.
    list->SetupSpreadSheet(root, 10, 10, 300, 3 * line - 2);  // three lines
    list->Resort();
    list->SetFirstVisibleRow(4);
    plugin.SetCardImageSlot(0, list->GetShownCard(5), 0);
    list->RequestVisibleCardImages();
    const ImageLoadQueueRecordClass& queue = plugin.GetImageLoadQueue();
    ASSERT_EQ(queue.GetNumEntries(), 2);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(), list->GetShownCard(4));
    EXPECT_EQ(queue.GetEntry(1)->GetValue(), list->GetShownCard(6));
}

// The library on a real window: each shown row's texts come from the card database.
class LibraryDrawTest : public LibraryListTest
{
protected:
    // After a skip or a failed assertion here GoogleTest leaves out the test body but still runs
    // TearDown.
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(400, 300)) << SDL_GetError();
    }
    void TearDown() override
    {
        // The widget world ends before the window closes, so the window is still there for
        // whatever it does on ending. Both calls are also reached when SetUp opened no window.
        EndWorld();
        CloseDrawTestWindow();
    }

    // Pixels of page line j in the text colour.
    int CountTextOnLine(int j)
    {
        // Black ground, so that pixels left from an earlier draw are not counted.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        list->Draw();
        // Waits until the drawing is complete before the pixels are read back.
        glFinish();
        const int lineHeight = list->GetLineHeight();
        const ColorClass text = SkinColor(kSkinList, kSkinDefault, kSkinText);
        return CountBackPixels(12, 210 - (j + 1) * lineHeight + 1, 290, lineHeight - 1, [&](const Rgb8& pixel) {
            // The tolerance of 40 accepts shades close to the text colour, not just exact matches.
            return IsNearF(pixel, text.GetRed(), text.GetGreen(), text.GetBlue(), 40);
        });
    }
};

TEST_F(LibraryDrawTest, DrawsTheShownCardsTexts)
{
    EXPECT_EQ(Search("g"), "Giant");  // texts without descenders
    // A low bound instead of an exact figure, since the number of pixels depends on how the font
    // is drawn.
    EXPECT_GT(CountTextOnLine(0), 10);
    EXPECT_EQ(CountTextOnLine(1), 0);
    EXPECT_EQ(Search("xyz"), "");
    EXPECT_EQ(CountTextOnLine(0), 0);
}

}  // namespace
