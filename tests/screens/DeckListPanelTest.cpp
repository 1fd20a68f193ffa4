// The deck list panel: its rows in both programs, the deck-zone lists and tabs, the deck's +/-
// buttons, pasting, dropping carried cards on a tab, the load-target pull-downs, a new deck and
// the deck editor's list selections.
#include "core/Edition.h"
#include "screens/StateWidgets.h"
#include "platform/Clipboard.h"
#include "screens/deckeditor/DeckEditing.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/input/InputDispatch.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "core/MainViews.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "deck/DeckTestSupport.h"
#include "game/StateCarriedCards.h"
#include "support/KeyEvents.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Fixture that builds the real deck list panel in a bare 1000 by 300 window and drives it through
// the same free functions the buttons call. The constructor prepares the plug-in columns, the
// selected zone and an empty deck; Build then makes the widgets, and the tests read results back
// from the lists, the tabs and gState. Panel and lists are reached through the global
// GetWidgets().deckEditor, so the tests share that state and the destructor has to put it back.
class DeckListPanelTest : public OnlineDeckTest
{
protected:
    // Leaves zone 0 selected and the deck with one empty super zone per plug-in deck zone, but
    // builds no widgets, so a test can still change the plug-in, edition or settings first.
    DeckListPanelTest()
    {
        // The lists show the name and the set.
        for (int column = 0; column < 2; ++column) {
            Plugin().SetColumnShown(column, 1);
            Plugin().SetColumnOrder(column, column);
        }
        Plugin().SetNumOrderedColumns(2);
        gState->SetSelectedSuperZone(0);
        Deck().Clear();
        Deck().MatchSuperZonesToPlugin();
    }
    ~DeckListPanelTest() override
    {
        // The global widget table points into the tree under root, so those pointers are dropped
        // before root is deleted at the end. Edition and overrides are global as well and would
        // otherwise carry over into the next test.
        GetWidgets().deckEditor = DeckEditorWidgets{};
        GetWidgets().mainWindow = nullptr;
        SetEdition(Edition::kLater);
        SetScreensLegacyOverrides({});
        gState->GetSelectedItems().Clear();
        delete root;
    }

    // Call this after changing anything the panel reads while it is built. The root is registered
    // as main window before its children exist, and the button states and the visible list are
    // settled last, once the widgets they touch are there. A second call needs the old root
    // deleted first, because the pointer is simply overwritten.
    void Build()
    {
        root = new ViewportClass();
        root->Setup(nullptr, 0, 0, 1000, 300);
        GetWidgets().mainWindow = root;
        panel = new ViewportClass();
        panel->Setup(root, 0, 0, 1000, 300);
        root->AddChild(panel);
        BuildDeckListPanel(panel);
        UpdateDeckEditorButtons();
        ShowDeckZoneList();
    }

    DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }
    // Dereferences the slot unchecked, so zone must be one that Build made a list for: 0 to 2 with
    // the fixture's plug-in. Tests for absent lists look at deckLists directly.
    DeckListSpreadSheetClass& List(int zone) { return *Editor().deckLists[zone]; }

    // The captions of the panel's buttons and labels, in building order.
    std::vector<std::string> Captions()
    {
        std::vector<std::string> captions;
        for (int i = 0; i < panel->GetNumChildren(); ++i) {
            ObjectClass* child = panel->GetChild(i);
            // The casts sort out pull-downs, scroll bars and other children by type, so their text
            // cannot be mistaken for a caption.
            if (dynamic_cast<ButtonClass*>(child) != nullptr || dynamic_cast<LabelClass*>(child) != nullptr)
                captions.push_back(child->GetText());
        }
        return captions;
    }

    // Finds the first direct child button with exactly this caption, or nullptr. Most callers use
    // the result at once, so the caption must belong to the edition that was built.
    ButtonClass* ButtonNamed(const char* caption)
    {
        for (int i = 0; i < panel->GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(panel->GetChild(i)))
                if (std::string(button->GetText()) == caption)
                    return button;
        return nullptr;
    }

    // The counts of a list's rows by "name/set".
    std::vector<std::string> Rows(int zone)
    {
        DeckListSpreadSheetClass& list = List(zone);
        std::vector<std::string> rows;
        // Walks the shown rows and maps each to its stored row, so the result is in display order
        // and reveals sorting. Two copies of Ash from set A read "2 Ash/A".
        for (int i = 0; i < list.GetNumShownRows(); ++i) {
            const int row = list.GetShownRow(i);
            rows.push_back(std::string(list.GetCellText(row, 0)) + " " + list.GetCellText(row, 1) + "/" +
                           list.GetCellText(row, 2));
        }
        return rows;
    }

    // Selects the shown row whose card is card in the current deck zone's list.
    void SelectCard(int zone, int card)
    {
        // The selection is set directly instead of through a click, so the +/- buttons are brought
        // up to date by hand afterwards.
        List(zone).SelectRowByValue(card);
        UpdateDeckEditorButtons();
    }

    // The returned card index is also the value a list row carries, which is why it can be passed
    // to SelectRowByValue and GetCardCount. Ash exists in sets A and B, hence the set argument.
    int CardNamed(const char* name, const char* set = "A") { return Plugin().FindCardByNameAndSet(name, set); }

    ViewportClass* root = nullptr;
    ViewportClass* panel = nullptr;
};

// Builds the panel once per edition and checks both what is present and what is absent, so a row
// that shows up in the wrong program fails too.
TEST_F(DeckListPanelTest, TheRowsOfEachProgram)
{
    Build();
    const std::vector<std::string> later = Captions();
    for (const char* caption : {"+1", "+3", "+10", "-1", "-ALL", "Combine reprints:", "View tiled",
                                "Load entire deck to you", "Load to zone:", "Load to shared:", "View/Edit deck info",
                                "Save deck", "Export as txt", "Copy to clipboard", "New Deck", "Open recent:",
                                "Browse...", "URL", "Paste", "Deck name:"})
        EXPECT_NE(std::find(later.begin(), later.end(), caption), later.end()) << caption;
    for (const char* caption : {"Load to you", "Load as communal deck", "Auto-sort:", "Deck filters OFF"})
        EXPECT_EQ(std::find(later.begin(), later.end(), caption), later.end()) << caption;
    EXPECT_STREQ(ButtonNamed("-ALL")->GetName(), "Left-click remove all of the selected card from the deck list.");
    EXPECT_FALSE(ButtonNamed("View tiled")->GetIsEnabled()) << "the current deck zone is empty";
    // The y axis runs upwards from the bottom edge: a small y is low on the panel, and the higher
    // row has the greater y.
    EXPECT_EQ(ButtonNamed("+1")->GetY(), 5) << "row 1 lies 5 pixels above the bottom edge";
    EXPECT_GT(ButtonNamed("New Deck")->GetY(), ButtonNamed("Save deck")->GetY()) << "row 4 above row 3";

    // The first panel is thrown away completely before the second Build. Clearing the table
    // removes the pointers into the deleted tree, and Build itself replaces mainWindow. Edition
    // and overrides are switched before building because the captions are chosen then.
    delete root;
    GetWidgets().deckEditor = DeckEditorWidgets{};
    SetEdition(Edition::kLegacy);
    SetScreensLegacyOverrides({.deckListModeSorts = true});
    Build();
    const std::vector<std::string> legacy = Captions();
    for (const char* caption : {"Load to you", "Load as communal deck", "Auto-sort:", "Deck filters OFF"})
        EXPECT_NE(std::find(legacy.begin(), legacy.end(), caption), legacy.end()) << caption;
    for (const char* caption : {"Load entire deck to you", "Load to zone:", "Load to shared:", "URL"})
        EXPECT_EQ(std::find(legacy.begin(), legacy.end(), caption), legacy.end()) << caption;
    EXPECT_STREQ(ButtonNamed("+1")->GetName(), "") << "no help texts in the legacy program";
}

TEST_F(DeckListPanelTest, OneListAndTabPerDeckZoneWithTheirCaptions)
{
    Build();
    for (int zone = 0; zone < 3; ++zone) {
        ASSERT_NE(Editor().deckLists[zone], nullptr);
        EXPECT_EQ(List(zone).GetDeckZone(), zone);
        EXPECT_STREQ(List(zone).GetColumnTitle(0), "#");
    }
    // Slots past the plug-in's three deck zones stay null for lists and tabs alike, so code that
    // loops to kMaxDeckZones has to check each one.
    for (int zone = 3; zone < DeckEditorWidgets::kMaxDeckZones; ++zone) {
        EXPECT_EQ(Editor().deckLists[zone], nullptr);
        EXPECT_EQ(Editor().deckPanel.zoneTabs[zone], nullptr);
    }
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[1]->GetText(), "Side & Co:0");
    EXPECT_EQ(Editor().deckPanel.zoneTabs[1]->GetX(), Editor().deckPanel.zoneTabs[0]->GetRight() + 1);
    EXPECT_TRUE(List(0).GetIsVisibleFlag());
    EXPECT_FALSE(List(1).GetIsVisibleFlag());

    AddCardToCurrentDeckZone(CardNamed("Ash"));
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    AddCardToCurrentDeckZone(CardNamed("Elm"));
    // A tab counts copies, not rows: two Ash and one Elm give 3.
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[0]->GetText(), "Main:3");
    EXPECT_TRUE(Editor().deckPanel.tiledButton->GetIsEnabled());

    // Choosing another zone shows its list alone; it is empty, so "View tiled" goes off.
    SelectDeckZoneList(1);
    EXPECT_EQ(gState->GetSelectedSuperZone(), 1);
    EXPECT_FALSE(List(0).GetIsVisibleFlag());
    EXPECT_TRUE(List(1).GetIsVisibleFlag());
    EXPECT_FALSE(Editor().deckPanel.zoneScrollBars[0]->GetIsVisibleFlag());
    EXPECT_FALSE(Editor().deckPanel.tiledButton->GetIsEnabled());

    // The scroll bar reads the current list.
    SelectDeckZoneList(0);
    // Starting from -1, a value the checks below do not expect, shows that the function really
    // writes all three outputs.
    int total = -1, position = -1, visible = -1;
    gState->SetIsPluginLoaded(true);
    ScrollDeckZoneListFunction(&total, &position, &visible);
    // The scroll bar works in rows, so the same three cards count as 2 here: one row for Ash and
    // one for Elm.
    EXPECT_EQ(total, 2);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(visible, List(0).GetPageSize());
}

TEST_F(DeckListPanelTest, PlusAndMinusActOnTheSelectedCardOnly)
{
    Build();
    const int ash = CardNamed("Ash");
    const int elm = CardNamed("Elm");
    AddCardToCurrentDeckZone(ash);
    AddCardToCurrentDeckZone(elm);
    for (ButtonClass* button : Editor().deckPanel.countButtons)
        EXPECT_FALSE(button->GetIsEnabled()) << "no selected line";
    // Without a selected line the action itself must do nothing, not merely have its button greyed
    // out, since it can be called directly as here.
    DeckListPlusTenFunction();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"1 Ash/A", "1 Elm/A"}));

    SelectCard(0, ash);
    for (ButtonClass* button : Editor().deckPanel.countButtons)
        EXPECT_TRUE(button->GetIsEnabled());
    struct Step
    {
        void (*action)();
        int ashCount;
    };
    // The steps build on each other and start from one Ash: 1 + 10 = 11, + 3 = 14, + 1 = 15, - 1 =
    // 14. Reordering them changes the expected counts.
    for (const Step& step : {Step{DeckListPlusTenFunction, 11}, Step{DeckListPlusThreeFunction, 14},
                             Step{DeckListPlusOneFunction, 15}, Step{DeckListMinusOneFunction, 14}}) {
        // Selecting again before each step keeps the step independent of what the previous action
        // did to the selection.
        SelectCard(0, ash);
        step.action();
        EXPECT_EQ(List(0).GetCardCount(ash), step.ashCount);
        EXPECT_EQ(List(0).GetCardCount(elm), 1);
    }
    EXPECT_EQ(gState->GetPreviewCardIndex(), ash);

    // No current deck zone: the buttons go off and do nothing.
    SelectDeckZoneList(-1);
    for (ButtonClass* button : Editor().deckPanel.countButtons)
        EXPECT_FALSE(button->GetIsEnabled());
    DeckListPlusOneFunction();
    // Still 14 from the last step above, although the +1 action ran with no zone current.
    EXPECT_EQ(List(0).GetCardCount(ash), 14);
    SelectDeckZoneList(0);

    SelectCard(0, ash);
    DeckListMinusAllFunction();
    EXPECT_EQ(Rows(0), std::vector<std::string>{"1 Elm/A"});
    SelectCard(0, elm);
    DeckListMinusOneFunction();
    EXPECT_TRUE(Rows(0).empty()) << "-1 on a count of 1 removes the row";
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[0]->GetText(), "Main:0");
}

// Covers the line forms a pasted list may have: a count with or without "x", leading blanks, a
// trailing tab, both line endings, an empty line and a tab as separator.
TEST_F(DeckListPanelTest, PastingAddsTheCardLinesToTheCurrentZone)
{
    Build();
    SelectDeckZoneList(1);
    ASSERT_TRUE(CopyTextToClipboard("4x Ash\n\n  2 Birch\t\r\nCedar\n3 Nothing Such\n1\tHeath"));
    PasteDeckListFunction();
    EXPECT_EQ(List(1).GetCardCount(CardNamed("Ash")), 4);
    EXPECT_EQ(List(1).GetCardCount(CardNamed("Birch")), 2);
    EXPECT_EQ(List(1).GetCardCount(CardNamed("Cedar")), 0) << "a name alone is no card line";
    EXPECT_EQ(List(1).GetCardCount(CardNamed("Heath")), 1);
    EXPECT_EQ(List(0).GetNumEntries(), 0);
    // 4 Ash, 2 Birch and 1 Heath make 7; the line without a count and the unknown card add
    // nothing.
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[1]->GetText(), "Side & Co:7");

    // No current deck zone: nothing is added anywhere.
    SelectDeckZoneList(7);
    // The clipboard still holds the same text, so a paste that ignored the missing zone would
    // change the total of 7.
    PasteDeckListFunction();
    EXPECT_EQ(List(1).GetTotalCount(), 7);
}

TEST_F(DeckListPanelTest, CarriedCardsDroppedOnATabGoToThatZoneAndTheDeck)
{
    Build();
    const int birch = CardNamed("Birch");
    for (int i = 0; i < 3; ++i) {
        ItemClass card;
        // Two Birch and one Heath are carried, so the drop has to group copies in the list while
        // the deck still receives three separate cards.
        card.SetCardIndex(i < 2 ? birch : CardNamed("Heath"));
        card.SetGameId(i + 1);
        gState->GetSelectedItems().Add(card);
    }
    EXPECT_EQ(DeckZoneTabDropFunction(1), 1);
    EXPECT_EQ(gState->GetSelectedSuperZone(), 0) << "the current zone stays";
    EXPECT_EQ(GetNumSelectedItems(*gState), 0);
    EXPECT_EQ(List(1).GetCardCount(birch), 2);
    // The deck is already up to date after the drop, without the test copying the lists back into
    // it.
    EXPECT_EQ(Cards(Deck(), 1), (std::vector<std::string>{"Birch/A", "Birch/A", "Heath/A"}));
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[1]->GetText(), "Side & Co:3");

    // -1 is no zone: nothing moves.
    ItemClass card;
    card.SetCardIndex(birch);
    gState->GetSelectedItems().Add(card);
    DeckZoneTabDropFunction(-1);
    // The card is still being carried, so a drop on no zone does not lose it.
    EXPECT_EQ(GetNumSelectedItems(*gState), 1);
}

// Each deck zone has its own load target, and choosing a zone puts that target first in the
// matching pull-down.
TEST_F(DeckListPanelTest, TheLoadPullDownsFollowTheCurrentZonesTarget)
{
    Build();
    DeckListPanelWidgets& widgets = Editor().deckPanel;
    // Zone 0 loads into game zone 1; zone 2 into the shared zone.
    EXPECT_STREQ(widgets.loadSharedSelector->GetEntryName(0), "Market") << "filled when built";
    EXPECT_STREQ(widgets.loadZoneSelector->GetEntryName(0), "Library");
    EXPECT_EQ(widgets.loadZoneSelector->GetNumEntries(), 3);
    SelectDeckZoneList(1);
    EXPECT_STREQ(widgets.loadZoneSelector->GetEntryName(0), "Field");
    SelectDeckZoneList(2);
    EXPECT_TRUE(widgets.loadToSharedButton->GetIsVisibleFlag());
    EXPECT_STREQ(widgets.loadSharedSelector->GetEntryName(0), "Market");
    EXPECT_STREQ(widgets.loadZoneSelector->GetEntryName(0), "Field") << "a shared zone leaves the game-zone pair";

    // A plug-in without shared zones hides the shared pair.
    Plugin().SetNumSharedZones(0);
    // The plug-in was changed behind the panel's back, so the pull-downs need an explicit refresh
    // before they reflect it.
    RefreshDeckLoadSelectors();
    EXPECT_FALSE(widgets.loadToSharedButton->GetIsVisibleFlag());
    EXPECT_FALSE(widgets.loadSharedSelector->GetIsVisibleFlag());
}

TEST_F(DeckListPanelTest, LoadingTheCurrentZoneIntoTheChosenGameZone)
{
    Build();
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    AddCardToCurrentDeckZone(CardNamed("Elm"));
    gState->GetSoundSettings().isSoundEnabled = false;
    // The name is matched without regard to case: "field" picks the entry the log below calls
    // "Field". Zone 0's own target is game zone 1, so this also shows that the pull-down's choice
    // wins over the default.
    Editor().deckPanel.loadZoneSelector->SelectEntryByName("field");
    LoadDeckZoneToZoneFunction();
    // Log lines are held back until flushed, so reading the last line without this would miss the
    // message.
    FlushPendingLogLines();
    EXPECT_EQ(GameLogLines::Lines().back(), "P1 loads a deck to Field.");
    // The arguments are player 1 and game zone 2; both added cards arrive there.
    EXPECT_EQ(Game().GetAllDecks().GetZoneCardCount(1, 2), 2);
    EXPECT_EQ(Game().GetAllDecks().GetZoneCardCount(1, 1), 0) << "the other zones stay";
}

TEST_F(DeckListPanelTest, TheDevelopersDollarKeyFillsTheSelectedZonesListWithFiveTestRows)
{
    Build();
    root->SetIsVisible(true);
    // Sets the state directly, without SelectDeckZoneList, so the key has to find its list from
    // the selected zone and not from which list is visible.
    gState->SetSelectedSuperZone(1);
    HandleKeyDown(KeyDownEvent(SDLK_DOLLAR), 0, 0);
    EXPECT_EQ(List(1).GetNumEntries(), 0) << "only for a developer";
    gState->SetIsDeveloper(true);
    HandleKeyDown(KeyDownEvent(SDLK_DOLLAR), 0, 0);
    // One to five copies of the database's first five cards (reprints may share a row).
    EXPECT_EQ(List(1).GetTotalCount(), 1 + 2 + 3 + 4 + 5);
    gState->SetIsDeveloper(false);
}

TEST_F(DeckListPanelTest, ANewDeckIsEmptyAndUnnamed)
{
    Build();
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    SelectCard(0, CardNamed("Ash"));
    Editor().deckNameField->SetText("burn");
    gState->SetDeckFileName("burn.dek");
    NewDeckFunction();
    EXPECT_EQ(List(0).GetNumEntries(), 0);
    EXPECT_EQ(List(0).GetSelectedIndex(), -1);
    // The stored file name falls back to "unnamed" while the visible name field is left blank; the
    // two are deliberately checked apart.
    EXPECT_STREQ(gState->GetDeckFileName(), "unnamed");
    EXPECT_STREQ(Editor().deckNameField->GetText(), "");
    EXPECT_STREQ(Editor().deckPanel.zoneTabs[0]->GetText(), "Main:0");
    // An empty deck still has its three super zones, one per deck zone. They must survive, since
    // cards are filed under them by zone number.
    EXPECT_EQ(Deck().GetNumEntries(), 3);
    EXPECT_EQ(Deck().GetTotalCards(), 0);
}

TEST_F(DeckListPanelTest, TheDeckNameFieldRefusesPathCharacters)
{
    Build();
    TextInputClass* field = Editor().deckNameField;
    for (char c : {'/', ':', ' ', '\\'})
        EXPECT_TRUE(field->IsForbiddenCharacter(c)) << c;
    EXPECT_FALSE(field->IsForbiddenCharacter('a'));
    // The ending is a label beside the field and not part of its text, so the text is the bare
    // name, as loading a recent deck also shows.
    EXPECT_STREQ(field->GetSuffixLabel(), ".dek");
}

TEST_F(DeckListPanelTest, CombiningReprintsMergesTheRowsOfOneName)
{
    // Set before Build because the toggle takes its initial state from this setting.
    gState->GetDeckListSettings().combineReprints = 0;
    Build();
    const int ashA = CardNamed("Ash", "A");
    const int ashB = CardNamed("Ash", "B");
    AddCardToCurrentDeckZone(ashA);
    AddCardToCurrentDeckZone(ashB);
    AddCardToCurrentDeckZone(ashB);
    EXPECT_EQ(List(0).GetNumEntries(), 2);
    EXPECT_FALSE(Editor().deckPanel.combineReprintsToggle->GetToggleState());

    // Switching on merges rows already in the list: 1 Ash/A and 2 Ash/B become 3 Ash/A, keeping
    // the set of the row added first. The merged row no longer knows how many copies came from B,
    // so switching off cannot undo it.
    ToggleCombineReprints();
    EXPECT_EQ(gState->GetDeckListSettings().combineReprints, 1);
    EXPECT_TRUE(Editor().deckPanel.combineReprintsToggle->GetToggleState());
    EXPECT_EQ(Rows(0), std::vector<std::string>{"3 Ash/A"});
    ToggleCombineReprints();
    EXPECT_EQ(List(0).GetNumEntries(), 1) << "turning it off splits nothing";
}

TEST_F(DeckListPanelTest, TheListsSortByTheSavedKeysAndTheLegacyAutoSort)
{
    // Deliberately out of alphabetical order, so that added order and either sorted order give
    // different rows.
    const int names[] = {CardNamed("Elm"), CardNamed("Ash"), CardNamed("Heath")};
    struct Case
    {
        Edition edition;
        // Written to displayMode. The later edition sorts by the keys even when this is 0; in the
        // legacy one 0 keeps the order of adding.
        int autoSort;
        // Sort keys by priority: a column number counted from 1, negative for descending, 0 for
        // unused. So 2 is the name and -1 the count from high to low; {-1, 2} puts the 2 Ash first
        // and then orders the equal counts by name, Elm before Heath.
        int keys[4];
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {Edition::kLater, 0, {2, 0, 0, 0}, {"2 Ash/A", "1 Elm/A", "1 Heath/A"}},
        {Edition::kLater, 0, {-2, 0, 0, 0}, {"1 Heath/A", "1 Elm/A", "2 Ash/A"}},
        {Edition::kLater, 0, {-1, 2, 0, 0}, {"2 Ash/A", "1 Elm/A", "1 Heath/A"}},
        {Edition::kLegacy, 1, {-2, 0, 0, 0}, {"1 Heath/A", "1 Elm/A", "2 Ash/A"}},
        {Edition::kLegacy, 0, {2, 0, 0, 0}, {"1 Elm/A", "2 Ash/A", "1 Heath/A"}},
    };
    for (const Case& c : cases) {
        SetEdition(c.edition);
        SetScreensLegacyOverrides({.deckListModeSorts = c.edition == Edition::kLegacy});
        // Keys and mode go in before Build, so the lists under test are made with them.
        std::copy(std::begin(c.keys), std::end(c.keys), gState->GetDeckListSettings().deckListSortByColumn);
        gState->GetDeckListSettings().displayMode = c.autoSort;
        delete root;
        root = nullptr;
        Build();
        for (int card : names)
            AddCardToCurrentDeckZone(card);
        // The second Ash is added last but raises the existing row, so in unsorted order "2 Ash/A"
        // stays between Elm and Heath.
        AddCardToCurrentDeckZone(names[1]);
        EXPECT_EQ(Rows(0), c.rows) << "keys " << c.keys[0] << " " << c.keys[1] << ", auto-sort " << c.autoSort;
    }
}

TEST_F(DeckListPanelTest, ClearingSelectionsKeepsTheNamedList)
{
    Build();
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    SelectDeckZoneList(1);
    AddCardToCurrentDeckZone(CardNamed("Elm"));
    // A stand-alone pool list: -1 because it belongs to no deck zone. It lives on the stack and
    // the editor table only borrows it, so the pointer must be cleared before the test ends.
    DeckListSpreadSheetClass pool(-1, true);
    Editor().cardPoolList = &pool;
    pool.AddColumn("#");
    pool.AddColumn("Name");
    pool.AddColumn("Set");
    pool.AddCard(CardNamed("Birch"));
    // Run before every case, because each call clears something and a list already cleared would
    // make the next case pass or fail wrongly.
    auto selectAll = [&] {
        List(0).SetSelectedIndex(0);
        List(1).SetSelectedIndex(0);
        pool.SetSelectedIndex(0);
    };
    struct Case
    {
        int keep;
        bool deckKept;
        bool poolKept;
    };
    // Keeping the deck selection spares the lists of both zones, not just the current one. The
    // library and token values name lists not checked here, so the deck and pool selections both
    // go.
    for (const Case& c : {Case{kKeepNoSelection, false, false}, Case{kKeepDeckSelection, true, false},
                          Case{kKeepLibrarySelection, false, false}, Case{kKeepCardPoolSelection, false, true},
                          Case{kKeepTokenSelection, false, false}}) {
        selectAll();
        ClearDeckEditorSelections(c.keep);
        EXPECT_EQ(List(0).GetSelectedIndex() != -1, c.deckKept) << c.keep;
        EXPECT_EQ(List(1).GetSelectedIndex() != -1, c.deckKept) << c.keep;
        EXPECT_EQ(pool.GetSelectedIndex() != -1, c.poolKept) << c.keep;
    }
    Editor().cardPoolList = nullptr;
}

TEST_F(DeckListPanelTest, TheRecentDeckPullDownOpensTheChosenDeck)
{
    Build();
    folder.WriteFile("plugins/Heathland/decks/side.dek",
                     "<deck version=\"0.8\"><superzone name=\"Main\"><card><name id=\"1\">Heath</name><set>A</set>"
                     "</card></superzone></deck>");
    folder.WriteFile("plugins/Heathland/decks/main.txt", "2\tElm\n");
    gState->GetRecentDecks().AddToFront("side.dek");
    // Added last, so main.txt heads the list and side.dek is second; the load below then has to
    // move side.dek to the front.
    gState->GetRecentDecks().AddToFront("main.txt");
    RefreshRecentDeckSelector();
    PullDownSelectorClass* selector = Editor().deckPanel.recentDeckSelector;
    ASSERT_EQ(selector->GetNumEntries(), 2);
    EXPECT_STREQ(selector->GetEntryName(0), "main.txt");

    selector->SelectEntryByName("side.dek");
    LoadRecentDeck();
    EXPECT_EQ(List(0).GetCardCount(CardNamed("Heath")), 1);
    EXPECT_STREQ(Editor().deckNameField->GetText(), "side") << "the name without its ending";
    // Opening a deck moves it to the front of the recent list, and the pull-down is refilled to
    // match, so entry positions change after each load.
    EXPECT_STREQ(selector->GetEntryName(0), "side.dek");
    EXPECT_STREQ(gState->GetRecentDecks().Get(0), "side.dek");
}

TEST_F(DeckListPanelTest, ThePoolAddsACardOnlyUpToItsCount)
{
    Build();
    const int ash = CardNamed("Ash");
    // The first two calls raise the count to 2; the other two meet the limit and change nothing.
    for (int i = 0; i < 4; ++i)
        AddCardUpToCount(ash, 2);
    EXPECT_EQ(List(0).GetCardCount(ash), 2);
    SelectDeckZoneList(-1);
    AddCardUpToCount(ash, 5);
    RemoveCardFromCurrentDeckZone(ash);
    EXPECT_EQ(List(0).GetCardCount(ash), 2) << "no current deck zone";
    SelectDeckZoneList(0);
    RemoveCardFromCurrentDeckZone(ash);
    EXPECT_EQ(List(0).GetCardCount(ash), 1);
}

TEST_F(DeckListPanelTest, AClickedRowShowsItsCardAndKeepsOnlyTheDeckSelection)
{
    Build();
    const int elm = CardNamed("Elm");
    AddCardToCurrentDeckZone(elm);
    DeckListSpreadSheetClass pool(-1, true);
    Editor().cardPoolList = &pool;
    pool.AddColumn("#");
    // The pool needs a row of its own, so that a selection there can be seen to survive or to be
    // cleared by a click in the deck list.
    pool.AddCard(CardNamed("Birch"));

    // While the cards are tiled a click does nothing.
    gState->SetIsTiledView(true);
    pool.SetSelectedIndex(0);
    SelectCard(0, elm);
    DeckListClickFunction();
    EXPECT_EQ(pool.GetSelectedIndex(), 0);
    gState->SetIsTiledView(false);

    // Resets the preview so that finding Elm afterwards proves the click set it.
    ShowCardPreview(-1);
    DeckListClickFunction();
    EXPECT_EQ(gState->GetPreviewCardIndex(), elm);
    EXPECT_EQ(pool.GetSelectedIndex(), -1);
    EXPECT_EQ(List(0).GetSelectedIndex(), 0);
    EXPECT_TRUE(Editor().deckPanel.countButtons[0]->GetIsEnabled());

    // A press beside the rows clears the preview; a right click that dropped the selection turns
    // the buttons off.
    List(0).SetSelectedIndex(-1);
    DeckListClickFunction();
    // A click beside the rows leaves -2, which is distinct from the -1 that ShowCardPreview(-1)
    // gives.
    EXPECT_EQ(gState->GetPreviewCardIndex(), -2);
    DeckListDeselectFunction();
    EXPECT_FALSE(Editor().deckPanel.countButtons[0]->GetIsEnabled());
    Editor().cardPoolList = nullptr;
}

TEST_F(DeckListPanelTest, LoadingToTheSharedZoneShowsTheTableOnlyOnALeftClick)
{
    Build();
    SelectDeckZoneList(2);
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    gState->GetSoundSettings().isSoundEnabled = false;
    gState->SetCurrentScreen(kDeckEditorView);
    // Loads the cards but stays in the editor; the second function does the same load and then
    // switches to the table.
    LoadToSharedFunction();
    EXPECT_EQ(Game().GetSharedDecks().ZoneAt(0).GetNumEntries(), 1);
    EXPECT_EQ(gState->GetCurrentScreen(), kDeckEditorView);
    LoadToSharedAndShowTableFunction();
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
}

TEST_F(DeckListPanelTest, APlugInWithoutDeckZonesBuildsNoListsAndItsActionsDoNothing)
{
    Plugin().SetNumDeckZones(0);
    Build();
    for (int zone = 0; zone < DeckEditorWidgets::kMaxDeckZones; ++zone)
        EXPECT_EQ(Editor().deckLists[zone], nullptr);
    const int rowHeight = PanelLineHeight() + 4;
    // With no lists above them the rows are measured from the top edge, and "Save deck" sits on
    // the third. With a line height of 16, for instance, a row takes 20 and y is 300 - 60 = 240.
    EXPECT_EQ(ButtonNamed("Save deck")->GetY(), panel->GetHeight() - 3 * rowHeight);
    // Zone 0 is still selected although it has no list, so these calls check that a missing list
    // is tolerated, not just a missing selection.
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    PasteDeckListFunction();
    NewDeckFunction();
    EXPECT_FALSE(Editor().deckPanel.tiledButton->GetIsEnabled());
}

TEST_F(DeckListPanelTest, TheLegacyAutoSortSwitchesEveryListBetweenAddedAndSortedOrder)
{
    SetEdition(Edition::kLegacy);
    SetScreensLegacyOverrides({.deckListModeSorts = true});
    DeckListSettings& settings = gState->GetDeckListSettings();
    const int byName[4] = {2, 0, 0, 0};
    std::copy(std::begin(byName), std::end(byName), settings.deckListSortByColumn);
    // isAutoSort is the saved choice and displayMode the one the lists work by;
    // ReapplyDeckListOptions carries the first over to the second.
    settings.isAutoSort = 0;
    Build();
    ReapplyDeckListOptions();
    AddCardToCurrentDeckZone(CardNamed("Heath"));
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"1 Heath/A", "1 Ash/A"}));
    // Flips the saved choice and re-sorts the rows already present, so Ash moves ahead of Heath
    // without being added again.
    ToggleDeckListMode();
    EXPECT_EQ(settings.isAutoSort, 1);
    EXPECT_TRUE(Editor().deckPanel.listModeToggle->GetToggleState());
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"1 Ash/A", "1 Heath/A"}));

    // The saved auto-sort comes back with the rebuilt windows.
    delete root;
    root = nullptr;
    Build();
    // Forces the working mode out of step with the saved one, which is still 1 from the toggle, to
    // show that reapplying restores it.
    settings.displayMode = 0;
    ReapplyDeckListOptions();
    EXPECT_EQ(settings.displayMode, 1);
    AddCardToCurrentDeckZone(CardNamed("Heath"));
    AddCardToCurrentDeckZone(CardNamed("Ash"));
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"1 Ash/A", "1 Heath/A"}));
}

TEST_F(DeckListPanelTest, DeckInfoIsOffWhileDecksAreSavedAsPlainLists)
{
    // Set before Build, as the test makes no further refresh of the buttons.
    gState->GetDeckListSettings().saveAsTxt = 1;
    Build();
    EXPECT_FALSE(ButtonNamed("View/Edit deck info")->GetIsEnabled());
}

TEST_F(DeckListPanelTest, ThePointerOverARowShowsItsCardUnlessTheCardsAreTiled)
{
    Build();
    const int elm = CardNamed("Elm");
    AddCardToCurrentDeckZone(elm);
    DeckListSpreadSheetClass& list = List(0);
    const int x = list.GetScreenX() + 5;
    // Screen y grows upwards, so the first row hangs just below the list's top edge and the header
    // lies above it, outside the list's height. For a list at y 20 with height 200 and line height
    // 16, the row's middle is 212 and the header's 228.
    const int firstRow = list.GetScreenY() + list.GetHeight() - list.GetLineHeight() / 2;
    const int header = list.GetScreenY() + list.GetHeight() + list.GetLineHeight() / 2;

    gState->SetIsTiledView(true);
    ShowCardPreview(-1);
    list.OnMouseMotion(x, firstRow);
    EXPECT_EQ(gState->GetPreviewCardIndex(), -1);
    gState->SetIsTiledView(false);
    list.OnMouseMotion(x, header);
    EXPECT_EQ(gState->GetPreviewCardIndex(), -1) << "the header row shows no card";
    list.OnMouseMotion(x, firstRow);
    EXPECT_EQ(gState->GetPreviewCardIndex(), elm);
}

}  // namespace
