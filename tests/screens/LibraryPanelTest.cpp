// The deck editor's library panel: its controls as built, the quick search, the counts, the format
// choice, "Ignoring doubles", the card buttons, the list's events and its scroll bar's figures.
#include "screens/LibraryPanelTestSupport.h"

#include "screens/input/InputDispatch.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/StateWidgets.h"
#include "ui/images/ImageLoadQueueRecord.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Viewport.h"

#include "support/KeyEvents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace LibraryPanelTesting;

using LibraryPanelTest = DeckEditorPanelTest;

// Selects shown line i of the library, as a click on it does.
void SelectLibraryLine(int i)
{
    // LibraryClickFunction takes no row and works from the list's selection, so the line has to be
    // selected before the call.
    LibrarySpreadSheetClass& library = *GetWidgets().deckEditor.libraryList;
    library.SetFirstVisibleRow(0);
    library.SetSelectedIndex(i);
    LibraryClickFunction();
}

// Checks the freshly built panel before any input. The total counts all 8 cards of the plug-in,
// while the shown count of 7 leaves out the token Mote.
TEST_F(LibraryPanelTest, ThePanelStartsWithTheWholeLibraryCountedAndItsButtonsAtRest)
{
    const LibraryPanelWidgets& panel = Panel();
    ASSERT_NE(Editor().libraryList, nullptr);
    EXPECT_EQ(Shown(), kEveryCard);
    EXPECT_STREQ(panel.shownLabel->GetText(), "Shown:7");
    EXPECT_STREQ(panel.totalLabel->GetText(), "Total:8");
    // The list's columns are the plug-in's filterable ones; it sits 16 pixels narrower than the
    // panel, between the top row and the button row, with its scroll bar.
    const LibrarySpreadSheetClass& library = Library();
    // Five data columns less the image make four, so Type, data column 3, is list column 2.
    ASSERT_EQ(library.GetNumColumns(), 4);
    EXPECT_STREQ(library.GetColumnTitle(2), "Type");
    const ViewportClass* view = Editor().frame.libraryPanel;
    EXPECT_EQ(library.GetX(), 3);
    EXPECT_EQ(library.GetWidth(), view->GetWidth() - 16);
    // y counts upwards: the card buttons lie below the list, and the quick search field lies above
    // the list's header, which stands on top of the list's own height.
    EXPECT_GT(library.GetY(), panel.cardButtons[0]->GetTop());
    EXPECT_LT(library.GetTop() + library.GetHeaderHeight(), panel.quickSearchField->GetY());
    EXPECT_EQ(panel.scrollBar->GetTarget(), &library);
    EXPECT_NE(library.GetDoubleClickFunction(), nullptr);

    EXPECT_EQ(panel.quickSearchField->GetY(), view->GetHeight() - (PanelLineHeight() + 7));
    EXPECT_FALSE(panel.clearButton->GetIsEnabled());
    // The distance is measured from a sample with five digits and not from the present "Shown:7",
    // so it does not depend on the current count.
    EXPECT_EQ(panel.totalLabel->GetX() - panel.shownLabel->GetX(), FontClass().GetTextWidth(1, "Shown: 00000"));
    const char* captions[] = {"+1", "+4", "+10", "-1", "-ALL"};
    for (int i = 0; i < LibraryPanelWidgets::kNumCardButtons; ++i) {
        EXPECT_STREQ(panel.cardButtons[i]->GetText(), captions[i]);
        EXPECT_FALSE(panel.cardButtons[i]->GetIsEnabled()) << captions[i] << " without a selected line";
        EXPECT_EQ(panel.cardButtons[i]->GetY(), 5);
    }
    EXPECT_FALSE(panel.cardPoolButton->GetIsEnabled()) << "the plug-in has no packs";
    EXPECT_EQ(panel.ignoreDoublesToggle->GetToggleState(), gState->GetDeckListSettings().libraryIgnoreDoubles);
}

// The figures are taken before the resize and compared with the same widgets afterwards; nothing
// is rebuilt in between, so the references stay good.
TEST_F(LibraryPanelTest, AGrownPanelKeepsTheTopRowAtTheTopTheButtonsAtTheBottomAndGrowsTheList)
{
    ViewportClass* view = Editor().frame.libraryPanel;
    const LibraryPanelWidgets& panel = Panel();
    const int searchY = panel.quickSearchField->GetY();
    const int formatY = panel.formatSelector->GetY();
    const int width = Library().GetWidth();
    const int height = Library().GetHeight();
    view->MoveByResizeMode(50, 40);
    // The panel grows upwards by 40. Widgets of the top row keep their distance from the top edge,
    // so their y rises by the same 40, while the buttons checked below stay near y 0.
    EXPECT_EQ(panel.quickSearchField->GetY(), searchY + 40);
    EXPECT_EQ(panel.clearButton->GetY(), searchY + 40);
    EXPECT_EQ(panel.cardPoolButton->GetY(), searchY + 40);
    EXPECT_EQ(panel.formatSelector->GetY(), formatY + 40);
    EXPECT_EQ(panel.shownLabel->GetTop(), view->GetHeight() - 3);
    for (const ButtonClass* bottom :
         {panel.cardButtons[0], panel.cardButtons[4], panel.ignoreDoublesToggle, panel.tiledButton, panel.loadImagesButton})
        EXPECT_LE(bottom->GetY(), 7) << bottom->GetText();
    EXPECT_EQ(Library().GetWidth(), width + 50);
    EXPECT_EQ(Library().GetHeight(), height + 40);
}

TEST_F(LibraryPanelTest, TheFormatChoiceIsOfferedOnlyByAPlugInWithFormatsAndNarrowsTheLibrary)
{
    PullDownSelectorClass* formats = Panel().formatSelector;
    ASSERT_NE(formats, nullptr);
    // "Any" comes before the plug-in's two formats, so format i is entry i + 1.
    ASSERT_EQ(formats->GetNumEntries(), 3);
    EXPECT_STREQ(formats->GetEntryName(0), "Any");
    EXPECT_STREQ(formats->GetEntryName(2), "New");
    Choose(formats, "Old");
    // The format "Old" holds set A alone, which leaves one Lantern, Ledger and Moss.
    EXPECT_EQ(Shown(), "Lantern Ledger Moss");
    EXPECT_STREQ(Panel().shownLabel->GetText(), "Shown:3");
    Choose(formats, "Any");
    EXPECT_EQ(Shown(), kEveryCard);

    // The selector is created with the windows, so the changed number of formats shows after
    // Build. The pointer formats belongs to the earlier panel and is not used past this point.
    gState->GetPlugin()->SetNumFormats(0);
    Build();
    EXPECT_EQ(Panel().formatSelector, nullptr);
}

TEST_F(LibraryPanelTest, LoadAllImagesIsOfferedOnlyWhileImagesDoNotLoadOnHover)
{
    // The setting is changed before each Build, because the button's state is checked on a newly
    // built panel.
    for (bool onHover : {true, false}) {
        gState->GetDisplaySettings().isLoadImageOnMouseOver = onHover;
        Build();
        EXPECT_EQ(Panel().loadImagesButton->GetIsVisibleFlag(), !onHover);
        EXPECT_EQ(Panel().loadImagesButton->GetIsEnabled(), !onHover);
    }
}

// Each case types its text key by key, and the search runs after every key. "LI" first shows the
// four cards in l and then narrows them to Lichen.
TEST_F(LibraryPanelTest, TheQuickSearchNarrowsByNamePrefixSelectingTheFirstLine)
{
    struct Case
    {
        const char* text;
        const char* shown;
        // The selected line after the search: 0 for the first one, -1 if nothing is shown.
        int selected;
    };
    const Case cases[] = {
        {"l", "Lantern Lantern Ledger Lichen", 0},
        {"LI", "Lichen", 0},
        {"mo", "Moss", 0},  // never the token
        {"an", "", -1},     // a name that only contains it further on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // TypeSearch appends to the field, so text left from the previous case would join the new
        // one, as in "lLI".
        Panel().quickSearchField->SetText("");
        TypeSearch(c.text);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Library().GetSelectedIndex(), c.selected);
        EXPECT_EQ(Library().GetFirstVisibleRow(), 0);
        EXPECT_TRUE(Panel().clearButton->GetIsEnabled());
        // A quick search alone, with no filter row turned on, is enough to enable this button.
        EXPECT_TRUE(Editor().filters.filtersOffButton->GetIsEnabled());
        // The card buttons act on the selected line, so they are disabled when the search finds
        // nothing.
        EXPECT_EQ(Panel().cardButtons[0]->GetIsEnabled(), c.selected == 0);
    }
    Press(Panel().clearButton);
    EXPECT_STREQ(Panel().quickSearchField->GetText(), "");
    // The focus returns to the field, so the user can type the next search at once.
    EXPECT_TRUE(Panel().quickSearchField->GetHasFocus());
    EXPECT_FALSE(Panel().clearButton->GetIsEnabled());
    EXPECT_EQ(Shown(), kEveryCard);
    EXPECT_STREQ(Panel().shownLabel->GetText(), "Shown:7");
}

TEST_F(LibraryPanelTest, IgnoringDoublesHidesLaterPrintingsAndIsSavedAtOnce)
{
    // The test presses a toggle, so its expectations hold only if the setting starts off.
    ASSERT_FALSE(gState->GetDeckListSettings().libraryIgnoreDoubles);
    Press(Panel().ignoreDoublesToggle);
    EXPECT_TRUE(gState->GetDeckListSettings().libraryIgnoreDoubles);
    EXPECT_TRUE(Panel().ignoreDoublesToggle->GetToggleState());
    EXPECT_EQ(Shown(), "Lantern Ledger Lichen Moss Oak Quill");
    // Of the two Lanterns the one from set A stays, being the first in the list's order.
    EXPECT_EQ(Library().GetShownCard(0), CardOf("Lantern", "A"));
    // Read straight after the press with no saving step between, which is what shows that the
    // toggle itself writes the preferences.
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("LIBRARYIGNOREDOUBLES:1"), std::string::npos);
    Press(Panel().ignoreDoublesToggle);
    EXPECT_EQ(Shown(), kEveryCard);
}

// The deck gets three copies of Ledger and one Oak, so that removing all of one card can be told
// from emptying the deck.
TEST_F(LibraryPanelTest, TheCardButtonsFollowTheSelectionAndMinusAllRemovesTheCardsRow)
{
    const int ledger = CardOf("Ledger", "A");
    for (int i = 0; i < 3; ++i)
        deck->AddCard(ledger);
    deck->AddCard(CardOf("Oak", "C"));
    SelectLibraryLine(2);
    ASSERT_EQ(Library().GetSelectedCard(), ledger);
    for (ButtonClass* button : Panel().cardButtons)
        EXPECT_TRUE(button->GetIsEnabled()) << button->GetText();
    EXPECT_EQ(gState->GetPreviewCardIndex(), ledger) << "the clicked card shows in the preview";

    // Button 4 is "-ALL"; one press takes all three copies.
    Press(Panel().cardButtons[4]);
    EXPECT_EQ(deck->GetCardCount(ledger), 0);
    EXPECT_EQ(deck->GetNumEntries(), 1) << "the other card stays";

    // No current deck zone: nothing changes.
    deck->AddCard(ledger);
    // The fixture defines a single deck zone, number 0, so 3 stands for no zone and the press must
    // leave the deck as it is.
    gState->SetSelectedSuperZone(3);
    Press(Panel().cardButtons[4]);
    EXPECT_EQ(deck->GetCardCount(ledger), 1);

    // A right click dropped the selection.
    Library().SetSelectedIndex(-1);
    // Changing the selection directly does not stand for the event, so the handler is called as
    // well; the buttons are expected to follow it.
    LibraryDeselectFunction();
    for (ButtonClass* button : Panel().cardButtons)
        EXPECT_FALSE(button->GetIsEnabled()) << button->GetText();
}

TEST_F(LibraryPanelTest, HoverClickAndEnterShowTheCardUnlessTheTiledViewCoversTheList)
{
    // Hovering the second card line (cells count from the header's).
    const int columns = Library().GetNumColumns();
    // Used as the target of pointer events, which need the screen position and not the position
    // within the panel.
    LibrarySpreadSheetClass& library = Library();
    auto hoverLine = [&](int line) {
        library.OnMouseMotion(library.GetScreenX() + 5,
                              library.GetScreenY() + library.GetHeight() - (line + 1) * library.GetLineHeight() + 2);
    };
    hoverLine(1);
    ASSERT_EQ(library.GetHoveredCell() / columns - 1, 1);
    EXPECT_EQ(gState->GetPreviewCardIndex(), library.GetShownCard(1));

    gState->SetIsTiledView(true);
    hoverLine(3);
    EXPECT_EQ(gState->GetPreviewCardIndex(), library.GetShownCard(1)) << "under the tiled view";
    EXPECT_FALSE(library.GetIsMouseOver());
    library.SetSelectedIndex(4);
    LibraryEnterFunction();
    LibraryClickFunction();
    EXPECT_EQ(gState->GetPreviewCardIndex(), library.GetShownCard(1));

    gState->SetIsTiledView(false);
    // The same call with the same selection now takes effect, which shows that the tiled view
    // alone held it back.
    LibraryEnterFunction();
    EXPECT_EQ(gState->GetPreviewCardIndex(), library.GetShownCard(4));
    library.SetSelectedIndex(-1);
    LibraryClickFunction();
    EXPECT_EQ(gState->GetPreviewCardIndex(), -2) << "a click on no row clears the preview";
}

TEST_F(LibraryPanelTest, LoadAllImagesQueuesEveryShownCardThatHasNone)
{
    PluginClass& plugin = *gState->GetPlugin();
    TypeSearch("l");  // Lantern A, Lantern B, Ledger, Lichen
    // Ledger gets an image slot, so it is the one shown card that must not be queued.
    plugin.SetCardImageSlot(0, CardOf("Ledger", "A"), 0);
    auto queued = [&plugin] {
        const ImageLoadQueueRecordClass& queue = plugin.GetImageLoadQueue();
        std::string names;
        // Each name is followed by a blank, which is why the expected strings end in one.
        for (int i = 0; i < queue.GetNumEntries(); ++i)
            names += NameOf(queue.GetEntry(i)->GetValue()) + " ";
        return names;
    };
    LoadAllLibraryImagesFunction();
    EXPECT_EQ(queued(), "Lantern Lantern Lichen ");

    // Shift+1 does the same, but only while the deck editor is the view.
    SDL_KeyboardEvent shiftOne = KeyDownEvent(SDLK_1);
    shiftOne.keysym.mod = KMOD_LSHIFT;
    for (int view : {kGameTableView, kDeckEditorView}) {
        // The queue still holds the cards of the earlier run; without clearing it, the game
        // table's case could not show that nothing was added.
        plugin.GetImageLoadQueue().Clear();
        gState->SetCurrentScreen(view);
        HandleKeyDown(shiftOne, 0, 0);
        EXPECT_EQ(queued(), view == kDeckEditorView ? "Lantern Lantern Lichen " : "") << "view " << view;
    }
}

TEST_F(LibraryPanelTest, TheScrollBarReportsTheShownRowsTheFirstOnViewAndThoseThatFit)
{
    // Starting at -1, a value the scroll function failed to write would be noticed.
    int total = -1;
    int position = -1;
    int visible = -1;
    ScrollLibraryListFunction(&total, &position, &visible);
    EXPECT_EQ(total, 7);
    EXPECT_EQ(position, 0);
    // The 2 added lets a list count as full though it is two pixels short: with lines of 20, a
    // height of 58 gives 60 / 20 = 3.
    EXPECT_EQ(visible, (Library().GetHeight() + 2) / Library().GetLineHeight());
    TypeSearch("l");
    ScrollLibraryListFunction(&total, &position, &visible);
    // Lantern twice, Ledger and Lichen: the total follows the shown rows and not the size of the
    // library.
    EXPECT_EQ(total, 4);

    gState->GetPlugin()->SetName("");
    ScrollLibraryListFunction(&total, &position, &visible);
    EXPECT_EQ(total, 0);
    EXPECT_EQ(visible, 0);
}

}  // namespace
