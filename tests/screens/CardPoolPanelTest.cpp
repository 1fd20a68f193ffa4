// The deck editor's card pool panel on the sample plug-in: its rows, the pool's +/- buttons, the
// mode switch, the verify warning, saving and exporting by the name field, the recent card pools,
// the clipboard and a pool downloaded from an address.
#include "core/FontKinds.h"
#include "core/Files.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Item.h"
#include "game/ItemRecord.h"
#include "platform/Clipboard.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/CardPool.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/CapturedLogLines.h"
#include "support/HttpTestServer.h"
#include "support/KeyEvents.h"
#include "support/MouseEvents.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// The fixture and its tests drive the card pool panel through its own widgets on a copied sample
// plug-in. A typical test fills the pool and deck lists with Put, runs a button's callback with
// Click, then reads the lists, labels, files or log lines to see what happened. The widgets, the
// selected card and the recent names live in global state, so the constructor rebuilds the windows
// and the destructor takes back what it put there. The mode switch has a guard that has to be
// cleared between two presses, or the second one does nothing.
class CardPoolPanelTest : public WorkFolderTest
{
protected:
    CardPoolPanelTest()
    {
        // The plug-in copy and the preference that names it have to be in the folder before the
        // reload below, which reads them.
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\n");
        ReloadPluginAndRebuildWindows();
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);
        // The deck list panel's first deck-zone list, or one made like it where it is not built.
        DeckEditorWidgets& editor = Editor();
        if (editor.deckLists[0] == nullptr) {
            ownDeckList = std::make_unique<DeckListSpreadSheetClass>(0);
            // The count column is added by hand as column 0, so the loop over the pool's titles
            // starts at 1. Both lists then have the same columns.
            ownDeckList->AddColumn("#");
            for (int i = 1; i < Pool().GetNumColumns(); ++i)
                ownDeckList->AddColumn(Pool().GetColumnTitle(i));
            ownDeckList->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
            ownDeckList->SetRowCapacity(1000);
            editor.deckLists[0] = ownDeckList.get();
        }
        // Deck() reads list 0, so zone 0 is made the selected one for the buttons that move cards.
        gState->SetSelectedSuperZone(0);
        // With the guard still set, the first mode switch of a test would be ignored.
        ClearCardPoolModeGuard();
    }
    ~CardPoolPanelTest() override
    {
        // The global widget table must not keep a pointer to a list that is about to be freed. A
        // list that the panel built itself stays where it is.
        if (ownDeckList != nullptr)
            Editor().deckLists[0] = nullptr;
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }
    static CardPoolPanelWidgets& Panel() { return Editor().cardPool; }
    static DeckListSpreadSheetClass& Pool() { return *Editor().cardPoolList; }
    static DeckListSpreadSheetClass& Deck() { return *Editor().deckLists[0]; }
    static int Card(const char* name) { return gState->GetPlugin()->FindCardByName(name); }

    // Copies are added one by one and gather in a single row per card: two calls for Gull Courier
    // give one row with the count 2.
    static void Put(DeckListSpreadSheetClass& list, const char* name, int copies)
    {
        for (int i = 0; i < copies; ++i)
            list.AddCard(Card(name));
    }

    // The panel's button captioned caption; fails the test without one.
    static ButtonClass& Button(const char* caption)
    {
        // Only the panel's direct children are searched, and the caption has to match exactly. A
        // null panel skips the loop and ends in the same failure as an unknown caption.
        ViewportClass* panel = Editor().frame.cardPoolPanel;
        for (int i = 0; panel != nullptr && i < panel->GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(panel->GetChild(i));
                button != nullptr && std::string(button->GetText()) == caption)
                return *button;
        // ADD_FAILURE marks the test as failed but lets it run on, so the function still has to
        // return a real button. The static one outlives the call and keeps the reference valid.
        ADD_FAILURE() << "no button " << caption;
        static ButtonClass none;
        return none;
    }
    // Runs the button's callback directly, with no mouse event, position or visibility involved.
    // That is why tests can use the panel's buttons while the library is shown instead. A button
    // without a callback is passed over silently.
    static void Click(const char* caption)
    {
        if (ObjectCallback action = Button(caption).GetLeftClickFunction())
            action();
    }

    // Selects the pool row of the card, as a click on it does.
    static void SelectInPool(const char* name)
    {
        Pool().SetFirstVisibleRow(0);
        Pool().SelectRowByValue(Card(name));
    }

    // A missing label gives a text that matches no expected one, so the check fails with a
    // readable message instead of reading through a null pointer.
    static std::string Label(const LabelClass* label) { return label != nullptr ? label->GetText() : "(none)"; }

    // Null when the panel built its own deck list. Members are destroyed in reverse order, so this
    // list outlives state below.
    std::unique_ptr<DeckListSpreadSheetClass> ownDeckList;
    TestState state;
};

TEST_F(CardPoolPanelTest, TheRowsHoldTheirControlsWithHelpTexts)
{
    ASSERT_NE(Editor().cardPoolList, nullptr);
    EXPECT_TRUE(Pool().GetIsCardPool());
    EXPECT_STREQ(Pool().GetColumnTitle(0), "#");
    EXPECT_EQ(Label(Panel().totalLabel), "Total:0");
    EXPECT_EQ(Label(Panel().shownLabel), "Shown:0");
    EXPECT_GT(Panel().totalLabel->GetX(), 3 + GetTextWidthInFont(2, "Card Pool")) << "clear of the bold heading";
    // Captions row by row from the top of the panel down, each row from left to right. The loop
    // below depends on both orders.
    const std::vector<std::vector<const char*>> rows = {
        {"Verify Deck", "Add a pack or random deck...", "Exit card pool and packs mode...", "View tiled"},
        {"+1", "+4", "+10", "-1", "-ALL", "New card pool", "Open recent:", "Browse...", "URL", "Paste"},
        {"Add All to Deck", "Export as txt", "Copy to clipboard", "Save card pool"},
    };
    // Y grows upwards here, so the panel's height lies above every row and each next row must have
    // a smaller y.
    int previousY = Editor().frame.cardPoolPanel->GetHeight();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.front());
        const int y = Button(row.front()).GetY();
        EXPECT_LT(y, previousY) << "rows from the top down";
        // Starting at -1 lets the first button of a row sit at x 0.
        int previousX = -1;
        for (const char* caption : row) {
            const ButtonClass& button = Button(caption);
            EXPECT_EQ(button.GetY(), y) << caption;
            EXPECT_GT(button.GetX(), previousX) << caption;
            EXPECT_GT(std::string(button.GetName()).size(), 20u) << caption << " has a help text";
            previousX = button.GetX();
        }
        previousY = y;
    }
    EXPECT_EQ(&Button("Verify Deck"), Panel().verifyButton);
    // The list lies between the button rows: its lower edge is above the "+1" row and its upper
    // edge below the "Verify Deck" row.
    EXPECT_GT(Pool().GetY(), Button("+1").GetY());
    EXPECT_LT(Pool().GetY() + Pool().GetHeight(), Button("Verify Deck").GetY());

    TextInputClass& field = *Panel().nameField;
    EXPECT_STREQ(field.GetSuffixLabel(), ".dek");
    field.SetHasFocus(true);
    field.OnKeyDown(KeyDownEvent(SDLK_a), 0, 0);
    for (SDLKey key : {SDLK_SPACE, SDLK_SLASH, SDLK_BACKSLASH})
        field.OnKeyDown(KeyDownEvent(key), 0, 0);
    // Whether the field drops these keys or puts something else in their place is left open. Only
    // the space and the two slashes themselves must not appear, since the text becomes a file
    // name.
    EXPECT_EQ(std::string(field.GetText()).find_first_of(" /\\"), std::string::npos) << field.GetText();
    EXPECT_EQ(std::string(field.GetText()).substr(0, 1), "a") << "typing reaches the field";
}

TEST_F(CardPoolPanelTest, ThePoolSortsByItsSavedKeys)
{
    struct Case
    {
        // Each key is a column number counted from 1, negative for descending order, and 0 is an
        // unused place. So 2 sorts by name from A to Z. With -1, -2 the larger count comes first,
        // and the two cards with one copy fall back to names from Z to A: Wash Away before
        // Moorland Copyist.
        int keys[4];
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{2, 0, 0, 0}, {"2 Gull Courier", "1 Moorland Copyist", "1 Wash Away"}},
        {{-2, 0, 0, 0}, {"1 Wash Away", "1 Moorland Copyist", "2 Gull Courier"}},
        {{-1, -2, 0, 0}, {"2 Gull Courier", "1 Wash Away", "1 Moorland Copyist"}},
    };
    for (const Case& c : cases) {
        // The plug-in's name is written again with each case because this text takes the place of
        // the preferences the constructor wrote.
        std::string line = "PLUGINNAME0:Quillmoor\r\nCARDPOOLLISTSORTBYCOLUMN:";
        for (int key : c.keys)
            line += "\t" + std::to_string(key);
        folder.WriteFile("secure/Preferences.txt", line + "\r\n");
        // The keys are read on reload. The rebuilt pool also has to start empty: cards left from
        // the case before would double the counts, giving 4 Gull Couriers instead of 2.
        ReloadPluginAndRebuildWindows();
        Put(Pool(), "Wash Away", 1);
        Put(Pool(), "Gull Courier", 2);
        Put(Pool(), "Moorland Copyist", 1);
        std::vector<std::string> rows;
        for (int i = 0; i < Pool().GetNumShownRows(); ++i) {
            // GetShownRow turns a place on the screen into the row's index in the list, which is
            // what GetCellText takes.
            const int row = Pool().GetShownRow(i);
            rows.push_back(std::string(Pool().GetCellText(row, 0)) + " " + Pool().GetCellText(row, 1));
        }
        EXPECT_EQ(rows, c.rows) << "keys " << c.keys[0] << " " << c.keys[1];
    }
}

TEST_F(CardPoolPanelTest, ARowPressShowsItsCardAndDropsWhatTheMouseCarries)
{
    ToggleCardPoolModeFunction();
    Put(Pool(), "Wash Away", 2);
    DeckListSpreadSheetClass& pool = Pool();
    const int x = pool.GetScreenX() + 5;
    // The list's upper edge is at its y plus its height, so half a line below that is the middle
    // of the first row.
    const int rowY = pool.GetScreenY() + pool.GetHeight() - pool.GetLineHeight() / 2;
    auto press = [&](Uint8 button, int y) {
        // Starting from zero keeps a press from counting on from the one before it.
        gState->GetInputState().pressCount = 0;
        pool.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button), x, y);
        pool.OnMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, button), x, y);
    };

    // The tiled case has to come first: once a press has shown Wash Away in the preview, this
    // check could no longer tell an ignored press from one that worked.
    gState->SetIsTiledView(true);
    press(SDL_BUTTON_LEFT, rowY);
    EXPECT_NE(gState->GetPreviewCardIndex(), Card("Wash Away")) << "the tiled view covers the list";
    gState->SetIsTiledView(false);

    ItemClass carried;
    gState->GetSelectedItems().AddAtTop(carried);
    press(SDL_BUTTON_LEFT, rowY);
    EXPECT_EQ(gState->GetPreviewCardIndex(), Card("Wash Away"));
    EXPECT_EQ(pool.GetSelectedRowValue(), Card("Wash Away"));
    EXPECT_EQ(gState->GetSelectedItems().GetNumEntries(), 0) << "cards dropped on the pool are gone";

    // A right press clears the selection, which reads as -1, even though it lands on the row
    // selected just before.
    press(SDL_BUTTON_RIGHT, rowY);
    EXPECT_EQ(pool.GetSelectedRowValue(), -1);
}

TEST_F(CardPoolPanelTest, AResizeKeepsTheRowsAtTheirEdgesAndWidensTheListAndTheName)
{
    ViewportClass& panel = *Editor().frame.cardPoolPanel;
    // Measured from the upper edge, because the upper row keeps its distance from there while the
    // lower rows keep their plain y.
    const int fromTop = panel.GetHeight() - Button("Verify Deck").GetY();
    const int buttonsY = Button("+1").GetY();
    const int listWidth = Pool().GetWidth();
    const int listHeight = Pool().GetHeight();
    const int fieldWidth = Panel().nameField->GetWidth();
    panel.MoveByResizeMode(100, 80);
    ASSERT_EQ(panel.GetWidth(), Editor().frame.lowerStack->GetWidth() + 100);
    EXPECT_EQ(panel.GetHeight() - Button("Verify Deck").GetY(), fromTop);
    EXPECT_EQ(Button("+1").GetY(), buttonsY);
    EXPECT_EQ(Button("Save card pool").GetY(), buttonsY - 20);
    // The list takes the whole growth, 100 in width and 80 in height, since the rows above and
    // below it keep their places.
    EXPECT_EQ(Pool().GetWidth(), listWidth + 100);
    EXPECT_EQ(Pool().GetHeight(), listHeight + 80);
    EXPECT_EQ(Panel().nameField->GetWidth(), fieldWidth + 100);
}

TEST_F(CardPoolPanelTest, ThePlusButtonsTakeAtMostWhatThePoolHolds)
{
    struct Case
    {
        const char* button;
        int inPool;
        int added;
    };
    // The number added is the smaller of the button's number and the pool's count: "+4" with 2 in
    // the pool adds 2, "+10" with 12 adds 10, and an empty count adds none.
    const Case cases[] = {{"+1", 2, 1}, {"+4", 2, 2}, {"+4", 7, 4}, {"+10", 7, 7}, {"+10", 12, 10}, {"+4", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.inPool) + " in the pool");
        Pool().ClearList();
        Deck().ClearList();
        // Adding one copy makes the row that SelectInPool needs. SetCardCount then gives it the
        // count of the case, which may be 0.
        Put(Pool(), "Gull Courier", 1);
        Pool().SetCardCount(Card("Gull Courier"), c.inPool);
        // The copy already in the deck tells two rules apart. For "+4" with 2 in the pool the deck
        // must end at 3; if its own copy were taken off the pool's count, it would end at 2.
        Put(Deck(), "Gull Courier", 1);
        SelectInPool("Gull Courier");
        Click(c.button);
        EXPECT_EQ(Deck().GetCardCount(Card("Gull Courier")), 1 + c.added) << "the deck's own copies do not count";
    }
    // Works on the row still selected by the last case, which added nothing and so left the deck
    // with the single copy put there.
    Click("-1");
    EXPECT_EQ(Deck().GetCardCount(Card("Gull Courier")), 0) << "the last case left one copy";
    Put(Deck(), "Gull Courier", 5);
    Click("-ALL");
    EXPECT_EQ(Deck().GetNumEntries(), 0);

    // Without a selected row nothing moves.
    Pool().ClearListSelection();
    Click("+10");
    EXPECT_EQ(Deck().GetNumEntries(), 0);
}

TEST_F(CardPoolPanelTest, AddAllTakesEveryShownRowAsOftenAsThePoolHoldsIt)
{
    Put(Pool(), "Gull Courier", 3);
    Put(Pool(), "Wash Away", 1);
    Put(Pool(), "Ink Wisp", 2);  // a token: the pool never shows it
    Click("Add All to Deck");
    EXPECT_EQ(Deck().GetCardCount(Card("Gull Courier")), 3);
    EXPECT_EQ(Deck().GetCardCount(Card("Wash Away")), 1);
    EXPECT_EQ(Deck().GetCardCount(Card("Ink Wisp")), 0);
    // The total counts the hidden token too, 3 + 1 + 2 = 6, while the shown count leaves it out, 3
    // + 1 = 4.
    EXPECT_EQ(Label(Panel().totalLabel), "Total:6");
    EXPECT_EQ(Label(Panel().shownLabel), "Shown:4");
}

TEST_F(CardPoolPanelTest, TheModeSwitchesOncePerPressAndNotWhileTiled)
{
    const DeckEditorFrameWidgets& frame = Editor().frame;
    ASSERT_FALSE(frame.cardPoolPanel->GetIsVisibleFlag());
    ToggleCardPoolModeFunction();
    ToggleCardPoolModeFunction();  // the same press reaching the panel just shown
    EXPECT_TRUE(frame.cardPoolPanel->GetIsVisibleFlag());
    EXPECT_FALSE(frame.libraryPanel->GetIsVisibleFlag());

    // Clearing the guard makes sure that it is the tiled view, and not the earlier press, that
    // stops the next click.
    ClearCardPoolModeGuard();
    gState->SetIsTiledView(true);
    Click("Exit card pool and packs mode...");
    EXPECT_TRUE(frame.cardPoolPanel->GetIsVisibleFlag()) << "the tiled view holds the mode";

    gState->SetIsTiledView(false);
    // The guard is not cleared again before this click, so the click refused in the tiled view
    // must not have set it.
    Click("Exit card pool and packs mode...");
    EXPECT_FALSE(frame.cardPoolPanel->GetIsVisibleFlag());
    EXPECT_TRUE(frame.libraryPanel->GetIsVisibleFlag());
}

TEST_F(CardPoolPanelTest, VerifyDeckIsRedWhileTheDeckHoldsCardsThePoolCannotMake)
{
    // The check for missing cards answers only in card pool mode, so the mode has to be on before
    // the warning can show.
    ToggleCardPoolModeFunction();
    ButtonClass& verify = *Panel().verifyButton;
    Put(Deck(), "Gull Courier", 3);
    Put(Pool(), "Gull Courier", 2);
    // The return value says whether the button's look changed, not whether the deck is wrong. The
    // second call below returns false while the button is still red.
    EXPECT_TRUE(SetVerifyButtonWarning());
    EXPECT_TRUE(verify.GetUsesOwnColors());
    EXPECT_EQ(verify.GetOwnColor(0).GetRed(), 1.0f);
    EXPECT_FALSE(SetVerifyButtonWarning()) << "no change";

    // Verifying cuts the deck down to what the pool holds, here from 3 copies to 2, and refreshes
    // the warning itself.
    Click("Verify Deck");
    EXPECT_EQ(Deck().GetCardCount(Card("Gull Courier")), 2);
    EXPECT_FALSE(verify.GetUsesOwnColors()) << "the deck fits the pool now: the skin's colours again";

    Put(Deck(), "Wash Away", 1);
    EXPECT_TRUE(SetVerifyButtonWarning());
    // The guard is still set from the switch at the start of the test, so this call changes
    // nothing until it is cleared.
    ToggleCardPoolModeFunction();  // the same press: no switch
    ClearCardPoolModeGuard();
    ToggleCardPoolModeFunction();
    EXPECT_FALSE(DeckHasCardsNotInPool()) << "outside the mode";
    EXPECT_FALSE(verify.GetUsesOwnColors()) << "leaving the mode refreshed the warning";
}

TEST_F(CardPoolPanelTest, SavingNamesTheFileFromTheFieldAndRemembersIt)
{
    struct Case
    {
        const char* button;
        const char* typed;
        const char* file;
        const char* fieldAfter;
    };
    // The button decides the extension and a typed one is taken off first, whatever its case:
    // "Draft.DEK" becomes "Draft" and is saved as "Draft.dek". An empty field falls back to a
    // fixed name. The field then shows the name without its extension.
    const Case cases[] = {
        {"Save card pool", "sealed1.txt", "sealed1.dek", "sealed1"},
        {"Save card pool", "", "UnnamedCardPool.dek", "UnnamedCardPool"},
        {"Save card pool", "Draft.DEK", "Draft.dek", "Draft"},
        {"Export as txt", "sealed2.dek", "sealed2.txt", "sealed2"},
    };
    Put(Pool(), "Gull Courier", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.typed);
        Panel().nameField->SetText(c.typed);
        Click(c.button);
        EXPECT_TRUE(FileExists(("plugins/Quillmoor/cardpools/" + std::string(c.file)).c_str()));
        EXPECT_STREQ(Panel().nameField->GetText(), c.fieldAfter);
        // Entry 0 is the newest, so each save must move its file to the front of both the saved
        // list and the pull-down.
        EXPECT_STREQ(gState->GetRecentCardPoolName(0), c.file);
        EXPECT_STREQ(Panel().recentSelector->GetEntryName(0), c.file);
    }
    EXPECT_NE(folder.ReadFile("plugins/Quillmoor/recentcardpools.txt").find("RECENTCARDPOOL0:sealed2.txt"),
              std::string::npos);

    // A pool that cannot be written is said so and does not become recent.
    CapturedLogLines log;
    // Writing a file below blocked.dek turns that name into a folder, so the save cannot open it
    // as a file.
    folder.WriteFile("plugins/Quillmoor/cardpools/blocked.dek/x", "");
    Panel().nameField->SetText("blocked");
    Click("Save card pool");
    // The capture began after the good saves, and the whole list is compared, so the failed save
    // must log exactly this one line.
    EXPECT_EQ(log.game, std::vector<std::string>{
                            "Error: Can't save the card pool to plugins/Quillmoor/cardpools/blocked.dek."});
    EXPECT_STREQ(gState->GetRecentCardPoolName(0), "sealed2.txt");
}

TEST_F(CardPoolPanelTest, AnExportOfAFilteredPoolKeepsTheHiddenCards)
{
    Put(Pool(), "Gull Courier", 2);
    Put(Pool(), "Ink Wisp", 1);  // hidden: tokens never show in the pool
    Panel().nameField->SetText("all");
    Click("Export as txt");
    const std::string text = folder.ReadFile("plugins/Quillmoor/cardpools/all.txt");
    EXPECT_NE(text.find("2\tGull Courier"), std::string::npos) << text;
    EXPECT_NE(text.find("1\tInk Wisp"), std::string::npos) << text;

    Click("Copy to clipboard");
    std::string copied;
    ASSERT_TRUE(PlatformGetClipboardText(copied, 4067));
    EXPECT_NE(copied.find("2\tGull Courier"), std::string::npos) << copied;
    EXPECT_EQ(copied.find("Ink Wisp"), std::string::npos) << "the clipboard gets the shown rows";
}

TEST_F(CardPoolPanelTest, ARecentPoolOpensAgainAfterANewOne)
{
    Put(Pool(), "Gull Courier", 2);
    Panel().nameField->SetText("kept");
    Click("Save card pool");
    // The second pool is the first one plus a card, so the two files differ only in Wash Away. Its
    // absence after reopening shows which file was read.
    Put(Pool(), "Wash Away", 1);
    Panel().nameField->SetText("other");
    Click("Save card pool");
    Click("New card pool");
    EXPECT_EQ(Pool().GetNumEntries(), 0);
    EXPECT_EQ(Label(Panel().totalLabel), "Total:0");
    EXPECT_STREQ(Panel().nameField->GetText(), "SavedCardPool");

    // Entry 0 is other.dek, saved last, so entry 1 is kept.dek.
    Panel().recentSelector->SelectEntry(1);  // as choosing it in the pull-down does
    Click("Open recent:");
    EXPECT_EQ(Pool().GetCardCount(Card("Gull Courier")), 2);
    EXPECT_EQ(Pool().GetCardCount(Card("Wash Away")), 0);
    EXPECT_EQ(Label(Panel().totalLabel), "Total:2");
    EXPECT_STREQ(Panel().nameField->GetText(), "kept");

    // A name leading out of the card pools folder is never read.
    folder.WriteFile("plugins/Quillmoor/outside.txt", "4\tWash Away\n");
    // Seen from the card pools folder, this path leads to the file just written. Reading it would
    // bring four copies of Wash Away into the pool.
    LoadCardPoolFile("../outside.txt");
    EXPECT_EQ(Pool().GetCardCount(Card("Wash Away")), 0);
}

TEST_F(CardPoolPanelTest, TheRecentListKeepsFifteenShortNames)
{
    // Sixteen names go into a list of fifteen: pool15 ends at place 0, pool1 at place 14, and
    // pool0 drops out.
    for (int i = 0; i < 16; ++i)
        AddRecentCardPool(("pool" + std::to_string(i) + ".dek").c_str());
    const RecentList& recent = gState->GetRecentCardPools();
    EXPECT_EQ(recent.GetCount(), 15);
    EXPECT_STREQ(recent.Get(0), "pool15.dek");
    EXPECT_STREQ(recent.Get(14), "pool1.dek") << "the oldest went";

    // With its extension the name is 104 characters long, too long for the saved list.
    const std::string longName = std::string(100, 'p') + ".dek";
    AddRecentCardPool(longName.c_str());
    EXPECT_EQ(Panel().recentSelector->GetEntryName(0), longName) << "the pull-down shows it";
    EXPECT_STREQ(recent.Get(0), "pool15.dek") << "the saved list leaves it out";
}

TEST_F(CardPoolPanelTest, OnlyAWebAddressOfAPoolFileIsDownloadedAndItMustReadAsAPool)
{
    HttpTestServer server;
    HttpTestServer::Reply pool;
    pool.body = "<deck version=\"0.8\">\n\t<superzone name=\"Folio\">\n"
                "\t\t<card><name id=\"x\">Wash Away</name><set>Tidewater</set></card>\n\t</superzone>\n</deck>\n";
    server.Set("/good.dek", pool);
    HttpTestServer::Reply page;
    // The address ends in an accepted extension but the content is no pool, so this reply can only
    // be refused after it has been downloaded.
    page.body = "<html>not a pool</html>\n";
    server.Set("/page.txt", page);
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    // Each text breaks the rule in its own way: no address at all, a scheme other than the web's,
    // a wrong extension, and ".dek" in the middle of the path instead of at its end.
    for (const std::string& text : {std::string("ftp"), std::string("file:///etc/passwd.txt"),
                                    server.Url("/good.doc"), std::string("http://x/.dek/")}) {
        SCOPED_TRACE(text);
        CopyTextToClipboard(text.c_str());
        Click("URL");
        EXPECT_EQ(queue.GetNumEntries(), 0);
    }

    // Runs the queue's head as the main loop does.
    auto download = [&queue] {
        // A failed ASSERT inside this lambda leaves only the lambda, and the test goes on with its
        // own checks.
        ASSERT_EQ(queue.StartNext(), 0);
        // The result stays 0 while the transfer runs. The wait gives up after ten seconds, so a
        // stuck download fails the test instead of hanging it.
        ASSERT_TRUE(WaitUntil([&] { return queue.GetResult() != 0; }, std::chrono::seconds(10)));
        // The entry is copied because it is removed from the queue before its callback runs, and
        // the callback and id are still needed then.
        const DownloadFileEntry done = queue.GetCurrentEntry();
        const int result = queue.GetResult();
        queue.RemoveAt(queue.FindById(done.GetId()));
        (result == 1 ? done.GetSuccessCallback() : done.GetFailureCallback())(done.GetId());
        // Marks the queue as idle again, ready for the next download.
        queue.SetIsActive(false);
    };
    CapturedLogLines log;
    // The line end after the address stands for text copied as a whole line. It must not hide the
    // extension or end up in the file name.
    CopyTextToClipboard((server.Url("/good.dek") + "\r\n").c_str());
    Click("URL");
    ASSERT_EQ(queue.GetNumEntries(), 1);
    download();
    EXPECT_EQ(Pool().GetCardCount(Card("Wash Away")), 1);
    EXPECT_TRUE(FileExists("plugins/Quillmoor/cardpools/good.dek"));
    EXPECT_STREQ(gState->GetRecentCardPoolName(0), "good.dek");
    EXPECT_STREQ(Panel().nameField->GetText(), "good");

    CopyTextToClipboard(server.Url("/page.txt").c_str());
    Click("URL");
    download();
    // Neither the finished file nor its partial copy may stay in the folder once the content has
    // failed to read as a pool.
    EXPECT_FALSE(FileExists("plugins/Quillmoor/cardpools/page.txt"));
    EXPECT_FALSE(FileExists("plugins/Quillmoor/cardpools/page.txt.part"));
    EXPECT_EQ(Pool().GetCardCount(Card("Wash Away")), 1) << "the pool stays";
    ASSERT_FALSE(log.game.empty());
    EXPECT_EQ(log.game.back(), "Error: Can't find valid deck at plugins/Quillmoor/cardpools/page.txt");
}

TEST_F(CardPoolPanelTest, OpenedPacksAreMarkedUntilTheMainViewIsSetAgain)
{
    AddPacksToCardPool(0, 2);
    const int added = Pool().GetTotalCount();
    EXPECT_GT(added, 0);
    EXPECT_FALSE(ArePacksJustOpened()) << "only packs opened to be seen are marked";

    // Pack numbers start at 0, so the number of packs is one past the last valid one, and nothing
    // may be marked as opened.
    OpenPacksToCardPool(gState->GetPlugin()->GetNumPacks(), 1);
    EXPECT_FALSE(ArePacksJustOpened());
    OpenPacksToCardPool(1, 1);
    EXPECT_GT(Pool().GetTotalCount(), added);
    EXPECT_TRUE(ArePacksJustOpened());
    SetMainWindowView(kDeckEditorView);
    EXPECT_FALSE(ArePacksJustOpened());
}

TEST_F(CardPoolPanelTest, TheScrollExtentFollowsTheShownRows)
{
    for (const char* name : {"Gull Courier", "Wash Away", "Kelp Weaver"})
        Put(Pool(), name, 1);
    // Starting from -1 shows that the function writes all three values, since none of the expected
    // ones is negative.
    int total = -1;
    int position = -1;
    int visible = -1;
    ScrollCardPoolListFunction(&total, &position, &visible);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(position, 0);
    // The visible part is the number of rows that fit on a page, which does not depend on the
    // three cards in the list.
    EXPECT_EQ(visible, Pool().GetPageSize());

    gState->GetPlugin()->SetName("");
    // The variables still hold the values of the first call, so the function has to set them to
    // zero here and not just return early.
    ScrollCardPoolListFunction(&total, &position, &visible);
    EXPECT_EQ(total + position + visible, 0) << "no plug-in, no bar";
}

}  // namespace
