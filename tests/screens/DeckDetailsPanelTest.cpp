// The deck details panel and what it shares with the deck list panel's buttons: its rows and
// initial state, showing and hiding it, the automatic values, saving, exporting and copying the
// deck, a deck from a web address, and a game zone's cards copied into the editor.
#include "core/DateText.h"
#include "core/Files.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "platform/Clipboard.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/DeckSaveActions.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "server/Client.h"

#include "support/HookStandIns.h"
#include "support/HttpTestServer.h"
#include "support/KeyEvents.h"
#include "support/LogFieldsTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The values index detailsFields, and the first four also index autoValueToggles. The tests loop
// from kTitle to kNotes and compare toggle indexes with kEmail, so the order has to match the
// panel's rows.
enum { kTitle, kAuthor, kEmail, kDate, kFormat, kNotes };

// Tests compare with this text instead of a fixed one, because the date changes with the build.
std::string BuildDate()
{
    char text[16];
    GetBuildDateText(text);
    return text;
}

// The sample plug-in, and the deck editor's parts the details work with: the lower stack's three
// panels (the library shown), the details panel as its builder makes it, the deck name field and
// one list per deck zone plus the card pool list, set up as the editor's builders set them up.
class DeckDetailsPanelTest : public LogFieldsTest
{
protected:
    static constexpr int kWidth = 700, kHeight = 300;

    // Sets up the editor's global widgets by hand, without the editor's own builders except for
    // the details panel. The plug-in is loaded first, since the number of lists below comes from
    // its deck zones.
    DeckDetailsPanelTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        gState->GetLocalClient().SetEmail("scribe@moor.example");
        gStandIns.recentDeckStores = 0;
        // The calls belong to the list class as a whole, not to one list. The refresh gets a
        // function that does nothing, because the rest of the editor isn't built here.
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);

        window.Setup(nullptr, 0, 0, kWidth, kHeight);
        DeckEditorWidgets& editor = Editor();
        // Starts from empty widgets, so no pointer set before this test is left in a place the
        // setup doesn't fill.
        editor = DeckEditorWidgets{};
        DeckEditorFrameWidgets& frame = editor.frame;
        frame.libraryPanel = AddPanel(&window, 0, 0, kWidth, kHeight, 7);
        frame.cardPoolPanel = AddPanel(&window, 0, 0, kWidth, kHeight, 7);
        frame.cardPoolPanel->SetIsVisible(false);
        frame.detailsPanel = AddPanel(&window, 0, 0, kWidth, kHeight, 7);
        BuildDeckDetailsPanel(frame.detailsPanel);
        frame.detailsPanel->SetIsVisible(false);
        editor.deckNameField = AddTextInput(&window, 0, 0, 200, "", nullptr);
        for (int zone = 0; zone < gState->GetPlugin()->GetNumDeckZones(); ++zone) {
            lists.push_back(MakeList(zone, false));
            // The editor gets a plain pointer; the list stays owned by this fixture, which must
            // outlive the editor's use of it.
            editor.deckLists[zone] = lists.back().get();
        }
        pool = MakeList(-1, true);
        editor.cardPoolList = pool.get();
        gState->SetSelectedSuperZone(0);
    }
    // The body runs before the members are destroyed, so the global widgets drop their pointers
    // while the lists still exist. The shared calls are set back to their defaults for the tests
    // that follow.
    ~DeckDetailsPanelTest() override
    {
        Editor() = DeckEditorWidgets{};
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }
    static TextInputClass& Field(int field) { return *Editor().detailsFields[field]; }
    static std::string FieldText(int field) { return Field(field).GetText(); }
    static ButtonClass& AutoToggle(int field) { return *Editor().autoValueToggles[field]; }
    // Calls the button's function directly, so it works whether or not the button's panel is shown
    // and wherever the button lies. The button must have a left click function.
    static void Click(ButtonClass& button) { button.GetLeftClickFunction()(); }

    // Serves both kinds of list: a deck zone's list gets its zone index, the card pool, which
    // belongs to no zone, gets -1 with isPool set.
    static std::unique_ptr<DeckListSpreadSheetClass> MakeList(int zone, bool isPool)
    {
        auto list = std::make_unique<DeckListSpreadSheetClass>(zone, isPool);
        for (const char* title : {"#", "Name", "Set"})
            list->AddColumn(title);
        list->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
        list->SetRowCapacity(1000);
        return list;
    }

    int Card(const char* name) const { return gState->GetPlugin()->FindCardByName(name); }
    // Adds copies one at a time, so a list's total count grows by the number of copies. The card
    // must be one of the sample plug-in's, as the name is looked up there.
    void AddToList(int zone, const char* name, int copies)
    {
        for (int i = 0; i < copies; ++i)
            lists[static_cast<size_t>(zone)]->AddCard(Card(name));
    }

    // Gives the names in the list's own order, latest first, so place 0 is the deck saved or
    // opened last.
    static std::vector<std::string> RecentDecks()
    {
        std::vector<std::string> names;
        const RecentList& recent = gState->GetRecentDecks();
        for (int i = 0; i < recent.GetCount(); ++i)
            names.emplace_back(recent.Get(i));
        return names;
    }

    // Pending lines are flushed into the log before it is read, or the newest ones could be
    // missing. The log isn't cleared, so the result holds the lines of the whole test so far.
    std::vector<std::string> GameLines()
    {
        FlushPendingLogLines();
        std::vector<std::string> lines;
        for (int i = 0; i < GameLog().GetNumEntries(); ++i)
            lines.emplace_back(GameLog().GetLineText(i));
        return lines;
    }

    std::string DeckFile(const std::string& name) const { return folder.ReadFile("plugins/Quillmoor/decks/" + name); }

    // Runs the queued downloads as the main loop does: each one to its end on the worker, then its
    // callback here.
    static void RunDownloads()
    {
        DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
        // One limit of 20 seconds for the whole queue, not for each download, so a hanging
        // transfer fails the test instead of blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (queue.GetNumEntries() > 0 && std::chrono::steady_clock::now() < deadline) {
            // 0 means still running. It is set before the start because a result left from the
            // previous download would end the wait below at once.
            queue.SetResult(0);
            // A failed ASSERT leaves this function only; the calling test goes on with its own
            // checks.
            ASSERT_EQ(queue.StartNext(), 0);
            while (queue.GetResult() == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // A copy, because the entry leaves the queue before its callback runs and the
            // callbacks and the id are still needed then.
            const DownloadFileEntry finished = queue.GetCurrentEntry();
            queue.RemoveAt(queue.FindById(finished.GetId()));
            // 1 is success and anything else failure. A download still at 0 when the time is up
            // therefore gets its failure callback too.
            const bool success = queue.GetResult() == 1;
            (success ? finished.GetSuccessCallback() : finished.GetFailureCallback())(finished.GetId());
            // Done after the callback. The loop then looks at the queue again, so a download that
            // a callback adds is run as well.
            queue.SetIsActive(false);
        }
        ASSERT_EQ(queue.GetNumEntries(), 0) << "the downloads did not end in time";
    }

    ViewportClass window;
    // Owns the lists in deck zone order, so lists[1] is the same object as the editor's
    // deckLists[1]. Tests can fill a list here and let the editor's functions find it there.
    std::vector<std::unique_ptr<DeckListSpreadSheetClass>> lists;
    std::unique_ptr<DeckListSpreadSheetClass> pool;
};

TEST_F(DeckDetailsPanelTest, ThePanelHoldsSixFieldsInATabRingWithTheirButtonsAndSwitches)
{
    DeckListSettings& settings = gState->GetDeckListSettings();
    // Set before the panel is built again, because the builder takes each switch's first state
    // from the settings.
    settings.autoEmail = 1;
    BuildDeckDetailsPanel(Editor().frame.detailsPanel);  // again, with one switch on

    for (int field = kTitle; field <= kNotes; ++field) {
        // Six fields form the ring: after the notes, (5 + 1) % 6 is 0, the title. Adding 5 steps
        // back by one without a negative index, so the one before the title is (0 + 5) % 6 = 5,
        // the notes.
        EXPECT_EQ(Field(field).GetNextInput(), &Field((field + 1) % 6)) << field;
        EXPECT_EQ(Field(field).GetPreviousInput(), &Field((field + 5) % 6)) << field;
        EXPECT_EQ(Field(field).GetX(), 42) << field;
        // The notes get 700 - 84 = 616, which leaves the same 42 at the right as at the left. They
        // are also the field that follows the panel's width, as checked next.
        EXPECT_EQ(Field(field).GetWidth(), field == kNotes ? kWidth - 84 : 200) << field;
    }
    EXPECT_TRUE(Field(kNotes).GetWidthFollows());
    EXPECT_FALSE(Field(kTitle).GetWidthFollows());
    // Y grows upwards here, so the title, the top row, has the greater value; neighbouring rows
    // lie 22 apart.
    EXPECT_GT(Field(kTitle).GetY(), Field(kNotes).GetY()) << "the rows run from the top down";
    EXPECT_EQ(Field(kTitle).GetY() - Field(kAuthor).GetY(), 22);
    Field(kNotes).SetHasFocus(true);
    // 100 characters more than the notes hold; the surplus is not taken.
    TypeKeys(Field(kNotes), std::string(600, 'n'));
    EXPECT_EQ(Field(kNotes).GetTextLength(), 500);

    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(AutoToggle(i).GetText(), "YES");
        // Just the email switch was turned on in the settings, so one toggle out of four is on.
        // The comparison works because toggles and fields share their first four indexes.
        EXPECT_EQ(AutoToggle(i).GetToggleState(), i == kEmail) << i;
    }
    const DeckDetailsPanelWidgets& details = Editor().details;
    EXPECT_STREQ(details.setAuthorButton->GetText(), "Set to your name");
    EXPECT_STREQ(details.setEmailButton->GetText(), "Set to your email");
    // The labels as built are placeholders; showing the panel replaces the date and the email with
    // the real values, which the next test checks.
    EXPECT_STREQ(details.setDateButton->GetText(), "Set to 05-05-08");
    EXPECT_STREQ(details.hideButton->GetText(), "Hide deck info");
    EXPECT_EQ(details.hideButton->GetRightClickFunction(), details.hideButton->GetLeftClickFunction());
    EXPECT_NE(std::string(details.hideButton->GetName()).find("view or edit a deck's information"), std::string::npos);
}

TEST_F(DeckDetailsPanelTest, ShowingTheDetailsTakesTheLibrarysPlaceAndHidingReturnsToTheLibrary)
{
    DeckEditorFrameWidgets& frame = Editor().frame;
    // In card pool and packs mode.
    frame.libraryPanel->SetIsVisible(false);
    frame.cardPoolPanel->SetIsVisible(true);

    ToggleDeckDetailsFunction();
    EXPECT_TRUE(frame.detailsPanel->GetIsVisibleFlag());
    EXPECT_FALSE(frame.libraryPanel->GetIsVisibleFlag());
    EXPECT_FALSE(frame.cardPoolPanel->GetIsVisibleFlag());
    // The labels are brought up to date when the panel is shown, so an email set after the panel
    // was built still appears.
    EXPECT_EQ(Editor().details.setDateButton->GetText(), "Set to " + BuildDate());
    EXPECT_STREQ(Editor().details.setEmailButton->GetText(), "Set to scribe@moor.example");

    // The card pool was the visible panel before the details opened. Hiding doesn't remember that,
    // and the library comes back whichever of the two was shown.
    Click(*Editor().details.hideButton);
    EXPECT_FALSE(frame.detailsPanel->GetIsVisibleFlag());
    EXPECT_TRUE(frame.libraryPanel->GetIsVisibleFlag()) << "the library, not the card pool, comes back";
    EXPECT_FALSE(frame.cardPoolPanel->GetIsVisibleFlag());
}

TEST_F(DeckDetailsPanelTest, TheSetButtonsAndTheAutoSwitchesFillTheirFields)
{
    GameClass& game = gState->GetGame();
    // Two players with different ids, so that the first in the list (4) and the one with the local
    // id (9) can be told apart.
    for (int id : {4, 9}) {
        PlayerClass player;
        player.SetId(id);
        player.SetName(id == 4 ? "Oswin" : "Maud");
        game.GetPlayerList().AddOrUpdatePlayer(player);
    }
    game.SetPlayerListOwnId(9);
    game.SetIsOffline(true);
    // The local id is already 9, yet offline the first player, id 4, is taken. Once online, the id
    // decides and the same call gives the other name.
    SetDeckAuthorFunction();
    EXPECT_EQ(FieldText(kAuthor), "Oswin") << "offline the first player is the local one";
    game.SetIsOffline(false);
    SetDeckAuthorFunction();
    EXPECT_EQ(FieldText(kAuthor), "Maud");
    // No player has id 77. The text typed next must survive, so a failed lookup neither empties
    // the field nor falls back to the first player.
    game.SetPlayerListOwnId(77);
    Field(kAuthor).SetText("kept");
    SetDeckAuthorFunction();
    EXPECT_EQ(FieldText(kAuthor), "kept") << "no local player in the list: nothing changes";

    // Each switch flips its setting and shows it; turning one of the last three on fills its field.
    DeckListSettings& settings = gState->GetDeckListSettings();
    struct Case
    {
        int field;
        // Points into the live settings, so after each click the check reads the current value and
        // not one copied when the cases were made.
        int* setting;
        std::string filled;  // empty: the field stays as it is
    };
    const Case cases[] = {
        {kTitle, &settings.autoTitle, ""},
        {kAuthor, &settings.autoAuthor, "Maud"},
        {kEmail, &settings.autoEmail, "scribe@moor.example"},
        {kDate, &settings.autoDate, BuildDate()},
    };
    // Makes the local player findable again after the check with 77; without it the author's
    // switch would have no name to fill in.
    game.SetPlayerListOwnId(9);
    for (const Case& c : cases) {
        // Two rounds of on and off show that the button flips the setting and does not just set
        // it. A round ends with the switch off, as the next one expects.
        for (int round = 0; round < 2; ++round) {
            // Typed again before each click, so a field that gets filled and one that is left
            // alone can be told apart.
            Field(c.field).SetText("typed");
            Click(AutoToggle(c.field));
            EXPECT_EQ(*c.setting, 1) << c.field;
            EXPECT_TRUE(AutoToggle(c.field).GetToggleState()) << c.field;
            EXPECT_EQ(FieldText(c.field), c.filled.empty() ? "typed" : c.filled) << c.field;
            Field(c.field).SetText("typed");
            Click(AutoToggle(c.field));
            EXPECT_EQ(*c.setting, 0) << c.field;
            EXPECT_FALSE(AutoToggle(c.field).GetToggleState()) << c.field;
            EXPECT_EQ(FieldText(c.field), "typed") << "turning it off leaves the field";
        }
    }
}

TEST_F(DeckDetailsPanelTest, SavingWritesTheListsAndDetailsUnderTheFieldsNameAndPutsItFirstInTheRecentDecks)
{
    AddToList(0, "Inkwell Adept", 2);
    AddToList(1, "Gull Courier", 1);
    Field(kAuthor).SetText("Oswin");
    Field(kNotes).SetText("Tides & ink");

    struct Case
    {
        std::string typed;
        std::string file;
    };
    // An empty name becomes unnamed.dek. The extension is added when it is missing, and it is
    // recognised in any case, so Tide.DEK keeps its spelling.
    const Case cases[] = {
        {"", "unnamed.dek"},      {"burn", "burn.dek"}, {"burn.dek", "burn.dek"},  // not burn.dek.dek
        {"Tide.DEK", "Tide.DEK"}, {"burn", "burn.dek"},                            // again: one entry, back at the top
    };
    for (const Case& c : cases) {
        Editor().deckNameField->SetText(c.typed);
        SaveDeckFunction();
        EXPECT_EQ(gState->GetDeckFileName(), c.file);
        EXPECT_EQ(RecentDecks().at(0), c.file);
    }
    // The real order is by latest use, so a sorted copy is compared. This sort goes by byte value,
    // which puts the capital T before the small b.
    Lines recent = RecentDecks();
    std::sort(recent.begin(), recent.end());
    EXPECT_EQ(recent, (Lines{"Tide.DEK", "burn.dek", "unnamed.dek"})) << "one entry per name";
    // Five saves give five stores, though there are just three names: saving a deck that is
    // already listed moves it to the top, and the list is stored again.
    EXPECT_EQ(gStandIns.recentDeckStores, 5);
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/burn.dek.dek"));

    const std::string saved = DeckFile("burn.dek");
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // just when the file begins with this line.
    EXPECT_EQ(saved.rfind("<deck version=\"0.8\">\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("<author>Oswin</author>"), std::string::npos);
    EXPECT_NE(saved.find("<note>Tides &amp; ink</note>"), std::string::npos);
    EXPECT_NE(saved.find("<game>Quillmoor</game>"), std::string::npos);
    EXPECT_EQ(saved.find("<title>"), std::string::npos) << "empty values are left out";
    DeckClass reread;
    // A false result means the deck was read. Entries count copies, so two copies of one card in
    // the first zone give 2.
    ASSERT_FALSE(reread.ReadDeckFile("plugins/Quillmoor/decks/burn.dek"));
    EXPECT_EQ(reread.SuperZoneAt(0).GetNumEntries(), 2);
    EXPECT_EQ(reread.SuperZoneAt(1).GetNumEntries(), 1);
    EXPECT_TRUE(GameLines().empty());

    // A second save replaces the file whole and leaves nothing else beside it.
    AddToList(0, "Inkwell Adept", 1);
    // The name field still holds "burn" from the last case, so this writes over burn.dek, now with
    // 2 + 1 = 3 copies in the first zone.
    SaveDeckFunction();
    ASSERT_FALSE(reread.ReadDeckFile("plugins/Quillmoor/decks/burn.dek"));
    EXPECT_EQ(reread.SuperZoneAt(0).GetNumEntries(), 3);
    std::string names[16];
    const int count = ListFolder(16, names, "plugins/Quillmoor/decks");
    // The two decks that came with the sample plug-in and the three saved here, with no temporary
    // file among them. The folder's listing ignores case when it sorts, so burn.dek comes first
    // here.
    EXPECT_EQ(Lines(names, names + count),
              (Lines{"burn.dek", "Moorland Scribes.dek", "Tide.DEK", "Tidewater Tides.txt", "unnamed.dek"}));

    // After the deck is gone from the lists, the recent deck opens it again.
    for (auto& list : lists)
        list->ClearList();
    // The lists were just emptied, so the 3 and 1 cards can only come from burn.dek, the latest
    // recent deck, in the form of its second save.
    OpenRecentDeckTiledFunction();
    EXPECT_EQ(lists[0]->GetTotalCount(), 3);
    EXPECT_EQ(lists[1]->GetTotalCount(), 1);
}

TEST_F(DeckDetailsPanelTest, ASaveThatCannotBeWrittenSaysSoAndChangesNoRecentDeck)
{
    AddToList(0, "Inkwell Adept", 1);
    // The decks folder's place holds a file, so no deck can be written below it.
    ASSERT_TRUE(DeleteFolderTree("plugins/Quillmoor/decks/"));
    // A file in the folder's place stops the write whatever rights the account has, which a
    // write-protected folder would not do for an administrator.
    folder.WriteFile("plugins/Quillmoor/decks", "not a folder");

    Editor().deckNameField->SetText("burn");
    SaveDeckFunction();
    ExportDeckAsTextFunction();
    // One line from saving and one from exporting: both report a failed write with the same text.
    EXPECT_EQ(GameLines(), (Lines{"Error: Can't open deck to save to it.", "Error: Can't open deck to save to it."}));
    EXPECT_TRUE(RecentDecks().empty());
    // The recent list is changed and stored only after a successful write, so a deck that doesn't
    // exist on disk can't get into it.
    EXPECT_EQ(gStandIns.recentDeckStores, 0);
    EXPECT_EQ(folder.ReadFile("plugins/Quillmoor/decks"), "not a folder");
}

TEST_F(DeckDetailsPanelTest, ExportAndCopyTakeWhatTheListsShow)
{
    Editor().deckNameField->SetText("");
    // Saving turns an empty name into unnamed.dek, but exporting refuses it: no file, no recent
    // entry, only the error.
    ExportDeckAsTextFunction();
    EXPECT_EQ(GameLines(), Lines{"Error: Can't open deck to save to it."}) << "an empty name writes only the line";
    EXPECT_TRUE(RecentDecks().empty());

    // The deck held before the lists changed is not what goes out.
    AddToList(0, "Gull Courier", 1);
    // Gives the state a deck with a single card, which the lists then outgrow. Copying or
    // exporting that deck without rebuilding it from the lists would miss the five cards added
    // below.
    CopyDeckFromDeckLists(gState->GetDeck());
    AddToList(0, "Inkwell Adept", 3);
    AddToList(2, "Gull Courier", 2);

    CopyDeckToClipboardFunction();
    std::string copied;
    ASSERT_TRUE(PlatformGetClipboardText(copied, 4096));
    for (const char* line : {"3\tInkwell Adept\n", "1\tGull Courier\n"})
        EXPECT_NE(copied.find(line), std::string::npos) << copied;
    const std::string secondZone = std::string(gState->GetPlugin()->GetDeckZoneName(2)) + ":\n2\tGull Courier\n";
    // The distance from the last match to the end equals the match's own length only when the text
    // ends with it. So the third zone comes last, with its name, a colon and its one line.
    EXPECT_EQ(copied.size() - copied.rfind(secondZone), secondZone.size()) << copied;

    Editor().deckNameField->SetText("tides");
    ExportDeckAsTextFunction();
    // The exported file and the clipboard hold the same text, and .txt is added to the typed name
    // as .dek is when saving.
    EXPECT_EQ(DeckFile("tides.txt"), copied);
    EXPECT_EQ(gState->GetDeckFileName(), std::string("tides.txt"));
    EXPECT_EQ(RecentDecks(), Lines{"tides.txt"});
    // Still the one error from the empty name at the start; the export that worked logged nothing.
    EXPECT_EQ(GameLines().size(), 1u);
}

TEST_F(DeckDetailsPanelTest, OnlyAWebAddressOfADeckFileNamesAFileOfTheDecksFolder)
{
    struct Case
    {
        const char* text;
        const char* fileName;  // null: not taken
    };
    // The name is what follows the last slash, and its extension may be in any case, but the
    // scheme must be in small letters. Line ends and tabs after the address are dropped, a space
    // is not. Backslashes and colons are refused because on Windows they separate folders and name
    // drives, so the file could end up outside the decks folder.
    const Case cases[] = {
        {"http://example.org/decks/Deck.DEK", "Deck.DEK"},
        {"https://example.org/a/b/list.txt\r\n\t", "list.txt"},
        {"ftp://example.org/Burn.Txt", "Burn.Txt"},
        {"http://a.dek", "a.dek"},
        {"https://example.org/.dek", nullptr},  // only the extension
        {"https://example.org/deck.xml", nullptr},
        {"https://example.org/deck.dek ", nullptr},
        {"file:///etc/deck.dek", nullptr},
        {"HTTPS://example.org/deck.dek", nullptr},
        {"/home/me/deck.dek", nullptr},
        {"https://example.org/..\\..\\x.dek", nullptr},
        {"https://example.org/c:x.dek", nullptr},
        {"https://example.org/", nullptr},
    };
    for (const Case& c : cases) {
        // Both start with a text, so a refused address must really empty the name and not just
        // leave it as it was.
        std::string url = "left", name = "left";
        EXPECT_EQ(TakeDeckUrl(c.text, url, name), c.fileName != nullptr) << c.text;
        EXPECT_EQ(name, c.fileName != nullptr ? c.fileName : "") << c.text;
        // The address is checked only where it was taken; for a refused one, just the result and
        // the name are fixed by this test.
        if (c.fileName != nullptr) {
            EXPECT_EQ(url.find_first_of("\r\n\t"), std::string::npos) << c.text;
        }
    }

    // Anything else on the clipboard queues nothing.
    CopyTextToClipboard("https://example.org/deck.xml");
    LoadDeckFromUrlFunction();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_TRUE(GameLines().empty());
}

TEST_F(DeckDetailsPanelTest, ADeckFromAWebAddressIsOpenedOnceCompleteAndAFailedOneLeavesNoFile)
{
    HttpTestServer server;
    std::string deck = folder.ReadFile("plugins/Quillmoor/decks/Moorland Scribes.dek");
    // Without this, an empty fixture would make the later comparison of the downloaded file prove
    // nothing.
    ASSERT_FALSE(deck.empty());
    server.SetFile("/shared/Deck.DEK", deck);
    // Set beforehand, because success must leave this view as it is, while a failed download
    // switches to the game table.
    gState->SetCurrentScreen(kDeckEditorView);

    CopyTextToClipboard((server.Url("/shared/Deck.DEK") + "\r\n").c_str());
    LoadDeckFromUrlFunction();
    ASSERT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 1);
    // The download goes to a .part file, and the deck gets its real name only once complete. A
    // broken transfer thus can't leave half a deck that looks whole.
    EXPECT_EQ(gState->GetDownloadQueue()->GetEntry(0)->GetPath(), std::string("plugins/Quillmoor/decks/Deck.DEK.part"));
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/Deck.DEK"));
    // The queue is run here, on the test's thread, so the success callback has renamed the file
    // and opened the deck by the time this returns.
    RunDownloads();
    EXPECT_EQ(DeckFile("Deck.DEK"), deck);
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/Deck.DEK.part"));
    EXPECT_EQ(gState->GetDeckFileName(), std::string("Deck.DEK"));
    EXPECT_GT(lists[0]->GetTotalCount(), 0) << "the deck is open in the editor";
    EXPECT_EQ(FieldText(kTitle), "Moorland Scribes");
    EXPECT_EQ(RecentDecks().at(0), "Deck.DEK");
    EXPECT_EQ(gState->GetCurrentScreen(), kDeckEditorView);

    server.SetStatus("/shared/Gone.dek", 404);
    // No line end this time: an address is taken with or without one.
    CopyTextToClipboard(server.Url("/shared/Gone.dek").c_str());
    LoadDeckFromUrlFunction();
    RunDownloads();
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/Gone.dek"));
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/Gone.dek.part"));
    EXPECT_EQ(GameLines().back(), "Error: Can't find valid deck at " + server.Url("/shared/Gone.dek"));
    // The view changes to the game table along with the error line, while the deck name still
    // belongs to the deck opened before.
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_EQ(gState->GetDeckFileName(), std::string("Deck.DEK"));
}

TEST_F(DeckDetailsPanelTest, AGameZonesCardsReplaceTheSelectedDeckZoneOrJoinTheCardPool)
{
    AddToList(1, "Inkwell Adept", 4);
    AddToList(0, "Gull Courier", 1);
    pool->AddCard(Card("Gull Courier"));
    gState->SetSelectedSuperZone(1);
    // One entry per copy, so the same card appears twice; the zone must end up with 3 cards and
    // not 2.
    const int cards[] = {Card("Gull Courier"), Card("Gull Courier"), Card("Saltmarsh Clerk")};

    CopyCardsToDeckEditor(cards, 3, false);
    EXPECT_EQ(lists[1]->GetCardCount(Card("Inkwell Adept")), 0) << "the zone's cards are replaced";
    EXPECT_EQ(lists[1]->GetTotalCount(), 3);
    EXPECT_EQ(lists[0]->GetTotalCount(), 1) << "other deck zones stay";
    // The deck in the state had not been filled from the lists in this test, so its 3 entries show
    // that the copy also rebuilds it.
    EXPECT_EQ(gState->GetDeck().SuperZoneAt(1).GetNumEntries(), 3) << "the deck is rebuilt from the lists";

    // With the last argument true the cards go to the pool and are added: 1 + 3 = 4. The selected
    // deck zone plays no part then.
    CopyCardsToDeckEditor(cards, 3, true);
    EXPECT_EQ(pool->GetTotalCount(), 4) << "the pool keeps its cards";
    EXPECT_EQ(lists[1]->GetTotalCount(), 3);

    // -1 stands for no selected zone. The call must cope with it and not use it as an index into
    // the lists.
    gState->SetSelectedSuperZone(-1);
    CopyCardsToDeckEditor(cards, 3, false);
    EXPECT_EQ(lists[1]->GetTotalCount(), 3);
}

}  // namespace
