// The file browser window on the sample plug-in: what each purpose lists, what a selection shows
// and what choosing does (the deck opens, the avatar, playmat and skin are taken, packs reach the
// card pool with their line), deleting, browsing into folders, and the legacy program's purposes.
#include "core/Edition.h"
#include "core/Files.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "deck/Deck.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/NewGame.h"
#include "net/PlayerEntry.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/FileBrowserWindow.h"
#include "screens/Screens.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/lists/FileBrowser.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/MouseEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <string>
#include <vector>

namespace {

// Runs the file browser on real files in a work folder that holds a sample plug-in, its
// preferences and the skins. A test opens the browser for one purpose, selects a row by a mouse
// press at the row's place, and then calls the function of a button. What follows is read from the
// browser's own widgets, from gState, from the game log or from the disk. Files a purpose is to
// list are put in place before it is opened, and since a choice mostly closes the browser, tests
// open it again for the next one.
class FileBrowserPurposesTest : public WorkFolderTest
{
protected:
    FileBrowserPurposesTest()
    {
        // The files must stand in the folder before the reload, which takes the plug-in named in
        // the preferences and builds the windows the helpers below look up.
        folder.CopyFixture("workfolder/skins", "skins");
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\n");
        ReloadPluginAndRebuildWindows();
    }

    static FileBrowserWidgets& Browser() { return GetWidgets().fileBrowser; }
    static FileBrowserViewportClass& View() { return *Browser().view; }

    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < View().GetNumEntries(); ++i)
            names.push_back(View().GetEntry(i).GetName());
        return names;
    }

    // Clicks the row of the entry named name, as the mouse does; fails the test without one.
    static void Select(const std::string& name)
    {
        // The names are in the view's own order, so a name's place here is also its entry index,
        // from which the row on the screen follows.
        const std::vector<std::string> names = Names();
        const auto found = std::find(names.begin(), names.end(), name);
        // A failed assertion leaves this function alone; Choose would still go on to press the
        // button.
        ASSERT_NE(found, names.end()) << name;
        const int row = static_cast<int>(found - names.begin()) - View().GetScrollPosition();
        // The y axis points up, so rows are counted down from the view's top edge. Each row is 12
        // high, and the first strip of 12 holds no entry: row 0 is hit 19 below the top edge, row
        // 1 is hit 31 below it, each in the middle of its strip.
        const int y = View().GetScreenY() + View().GetHeight() - 1 - 12 * (row + 2) + 6;
        View().OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), View().GetScreenX() + 20, y);
    }

    static void Press(ButtonClass* button)
    {
        // The function is called directly, so a disabled or hidden button would work here too.
        // Tests that care about those states check them on their own.
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetLeftClickFunction(), nullptr);
        button->GetLeftClickFunction()();
    }

    static void Choose(const std::string& name)
    {
        Select(name);
        Press(Browser().chooseButton);
    }

    static bool IsOpen() { return Browser().window->GetIsVisibleFlag(); }

    static std::string LastLogLine()
    {
        const TextFieldClass& log = *GetWidgets().gameLogField;
        // An empty log gives an empty string, so a test can compare the last line before anything
        // has been written.
        return log.GetNumEntries() > 0 ? log.GetLineText(log.GetNumEntries() - 1) : "";
    }

    TestState state;
};

TEST_F(FileBrowserPurposesTest, ChoosingADeckOpensItAlsoFromAFolderBelowDecks)
{
    // The copy makes the folder old, which gives the list a folder to show among the files.
    folder.CopyFixture("plugins/Quillmoor/decks/Moorland Scribes.dek", "plugins/Quillmoor/decks/old/Kept.dek");
    BrowseDecksFunction();
    ASSERT_TRUE(IsOpen());
    EXPECT_STREQ(Browser().folderLabel->GetText(), "plugins/Quillmoor/decks/");
    // Folders stand among the files, and the order ignores case: by plain character codes
    // "Tidewater Tides.txt" would come before "old".
    EXPECT_EQ(Names(), (std::vector<std::string>{"Moorland Scribes.dek", "old", "Tidewater Tides.txt"}));
    EXPECT_FALSE(Browser().chooseButton->GetIsEnabled());

    // A deck file previews its cards; choosing opens it and closes the browser.
    Select("Moorland Scribes.dek");
    EXPECT_TRUE(Browser().chooseButton->GetIsEnabled());
    EXPECT_STREQ(Browser().nameLabel->GetText(), "Moorland Scribes.dek");
    EXPECT_TRUE(Browser().previewField->GetIsVisibleFlag());
    EXPECT_GT(Browser().previewField->GetNumEntries(), 0);
    Press(Browser().chooseButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_STREQ(gState->GetDeckFileName(), "Moorland Scribes.dek");

    // A double click on a folder lists it; a deck there opens by its path below decks/.
    BrowseDecksFunction();
    Select("old");
    // The double click's function works on the selected entry, so the row is selected first.
    FileBrowserDoubleClickFunction();
    EXPECT_EQ(View().GetPath(), "plugins/Quillmoor/decks/old/");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Kept.dek"}));
    Choose("Kept.dek");
    EXPECT_FALSE(IsOpen());
    // The name keeps the folder below decks/, as "Kept.dek" alone would not tell where the deck
    // lies.
    EXPECT_STREQ(gState->GetDeckFileName(), "old/Kept.dek");
    EXPECT_GT(gState->GetDeck().SuperZoneAt(0).GetNumEntries(), 0);

    // Refresh goes back to the purpose's own folder.
    BrowseDecksFunction();
    Select("old");
    FileBrowserDoubleClickFunction();
    // The browser stands in decks/old/ at this point, so the path afterwards shows that refreshing
    // does more than read the same folder again.
    Press(Browser().refreshButton);
    EXPECT_EQ(View().GetPath(), "plugins/Quillmoor/decks/");
}

TEST_F(FileBrowserPurposesTest, ATextFilePreviewsItsFirstFiftyLinesWithTabsAsSpaces)
{
    std::string text = std::string(40, 'x') + "\r\n";
    for (int i = 1; i < 60; ++i)
        text += "line\t" + std::to_string(i) + "\n";
    folder.WriteFile("plugins/Quillmoor/decks/notes.txt", text);
    BrowseDecksFunction();
    Select("notes.txt");
    const TextFieldClass& preview = *Browser().previewField;
    EXPECT_TRUE(preview.GetIsVisibleFlag());
    ASSERT_EQ(preview.GetNumEntries(), 50);
    EXPECT_STREQ(preview.GetLineText(0), std::string(40, 'x').c_str());
    EXPECT_STREQ(preview.GetLineText(1), "line 1");
    EXPECT_STREQ(preview.GetLineText(49), "line 49");
}

TEST_F(FileBrowserPurposesTest, TheTakenNamesOfAvatarsPlaymatsAndSkins)
{
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "images/avatars/me.JPG");
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "images/avatars/you.png");
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "images/backgrounds/felt.jpg");
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "images/zonebackgrounds/moss.jpg");
    folder.CopyFixture("workfolder/skins/default.txt", "skins/dark.txt");
    TextInputClass* avatar = GetWidgets().dialogFields.profileAvatarFile;
    ASSERT_NE(avatar, nullptr);

    struct Case
    {
        void (*open)();
        const char* file;
        std::string (*taken)();
        const char* expected;
    };
    // The table holds plain function pointers, so its lambdas cannot capture. A static variable
    // can be used in them without a capture.
    static TextInputClass* avatarField = avatar;
    // An avatar loses its jpg ending, in capitals too, but keeps png. Playmat and zone mat keep
    // the full file name, and a skin loses its txt ending.
    const Case cases[] = {
        {BrowseAvatarsFunction, "me.JPG", [] { return std::string(avatarField->GetText()); }, "me"},
        {BrowseAvatarsFunction, "you.png", [] { return std::string(avatarField->GetText()); }, "you.png"},
        {BrowseTableBackgroundsFunction, "felt.jpg", [] { return std::string(gState->GetPlaymatName()); }, "felt.jpg"},
        {BrowseZoneBackgroundsFunction, "moss.jpg", [] { return std::string(gState->GetZoneMatName()); }, "moss.jpg"},
        {BrowseSkinsFunction, "dark.txt", [] { return std::string(gState->GetRecentSkin(0)); }, "dark"},
    };
    for (const Case& c : cases) {
        // Choosing closes the browser for these purposes, so every case opens it anew.
        c.open();
        ASSERT_TRUE(IsOpen()) << c.file;
        Choose(c.file);
        EXPECT_FALSE(IsOpen()) << c.file;
        EXPECT_EQ(c.taken(), c.expected) << c.file;
    }
}

TEST_F(FileBrowserPurposesTest, APluginFolderWithoutACardBackCannotBeChosen)
{
    // The folder gets a plug-in info file but no card back. It is still listed, and the click on
    // it leaves the selection at -1.
    folder.WriteFile("plugins/Empty/plugininfo.txt", "x");
    BrowsePluginsFunction();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Empty", "Quillmoor"}));
    Select("Empty");
    EXPECT_EQ(View().GetSelectedIndex(), -1);
    EXPECT_FALSE(Browser().chooseButton->GetIsEnabled());

    Select("Quillmoor");
    EXPECT_EQ(View().GetSelectedIndex(), 1);
    EXPECT_TRUE(Browser().chooseButton->GetIsEnabled());
    // Folders here are chosen, not browsed into.
    EXPECT_EQ(View().GetPath(), "plugins/");
}

TEST_F(FileBrowserPurposesTest, ACardPoolPreviewsTheDeckOfItsName)
{
    folder.CopyFixture("plugins/Quillmoor/decks/Moorland Scribes.dek",
                       "plugins/Quillmoor/cardpools/Moorland Scribes.dek");
    // Lonely.dek has cards of its own but no deck of that name under decks/. Its empty preview
    // therefore shows that the text comes from the deck and not from the pool file, and that the
    // lines of the previous selection are gone.
    folder.CopyFixture("plugins/Quillmoor/decks/Moorland Scribes.dek", "plugins/Quillmoor/cardpools/Lonely.dek");
    BrowseCardPoolsFunction();
    Select("Moorland Scribes.dek");
    EXPECT_TRUE(Browser().previewField->GetIsVisibleFlag());
    EXPECT_GT(Browser().previewField->GetNumEntries(), 0);
    Select("Lonely.dek");
    EXPECT_TRUE(Browser().previewField->GetIsVisibleFlag());
    EXPECT_EQ(Browser().previewField->GetNumEntries(), 0);
}

TEST_F(FileBrowserPurposesTest, PacksReachTheCardPoolWithTheirLine)
{
    DeckListSpreadSheetClass& pool = *GetWidgets().deckEditor.cardPoolList;
    // Without a seat the packs arrive without a line.
    GameClass& game = gState->GetGame();
    // No player has been added yet, so the own index is negative. The cards must reach the pool
    // all the same.
    ASSERT_LT(game.GetYourPlayerIndex(), 0);
    BrowsePacksFunction();
    Choose(View().GetEntry(0).GetName());
    EXPECT_GT(pool.GetTotalCount(), 0);
    EXPECT_EQ(LastLogLine().find(" adds "), std::string::npos) << LastLogLine();

    PlayerClass you;
    you.SetId(1);
    you.SetName("Ann");
    game.GetPlayerList().AddOrUpdatePlayer(you);
    // The own id must be that of the player just added, 1 in both places, for the own index to be
    // found.
    game.SetPlayerListOwnId(1);
    ASSERT_GE(game.GetYourPlayerIndex(), 0);
    BrowsePacksFunction();
    ASSERT_TRUE(IsOpen());
    EXPECT_FALSE(Browser().deleteButton->GetIsVisibleFlag());
    EXPECT_TRUE(Browser().sendToButton->GetIsVisibleFlag());
    ASSERT_GE(View().GetNumEntries(), 1);
    const std::string pack = View().GetEntry(0).GetName();

    Choose(pack);
    EXPECT_FALSE(IsOpen());
    const int afterOne = pool.GetTotalCount();
    EXPECT_GT(afterOne, 0);
    // The line for one pack says "pack" and has no space before the total, while the one for
    // several says "packs" and has a space. The start of the line is left out of the comparison.
    // The total must be the pool's count after the new cards are in.
    EXPECT_TRUE(LastLogLine().ends_with(" adds 1 x \"" + pack +
                                        "\" pack to his card pool. Total in pool:" + std::to_string(afterOne)))
        << LastLogLine();

    BrowsePacksFunction();
    // The number is picked by its entry's text, and "x 3" must be read back as 3 before it is
    // used.
    Browser().quantitySelector->SelectEntryByName("x 3");
    EXPECT_EQ(GetFileBrowserPackQuantity(), 3);
    Choose(pack);
    const int afterFour = pool.GetTotalCount();
    EXPECT_GT(afterFour, afterOne);
    EXPECT_TRUE(LastLogLine().ends_with(" adds 3 x \"" + pack +
                                        "\" packs to his card pool. Total in pool: " + std::to_string(afterFour)))
        << LastLogLine();
}

TEST_F(FileBrowserPurposesTest, SendDirectlyWithoutASelectionDoesNothing)
{
    BrowsePacksFunction();
    const std::string before = LastLogLine();
    // This is the function that would also close the browser and show the table, so the open
    // window shows that nothing at all happened.
    SendPacksToZoneAndShowTableFunction();
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(LastLogLine(), before);
}

TEST_F(FileBrowserPurposesTest, SendDirectlyOpensTheChosenNumberIntoTheZoneAndTheLeftButtonShowsTheTable)
{
    GameClass& game = gState->GetGame();
    PlayerClass you;
    you.SetId(1);
    you.SetName("Ann");
    game.GetPlayerList().AddOrUpdatePlayer(you);
    game.SetPlayerListOwnId(1);
    // The player is in the list before the game is reset and gets seat 0 after it. The count below
    // needs player 1 to have a Vault zone, as it reads the zone it finds straight away.
    ResetGameToStart();
    game.SitPlayerInSeat(1, 0);
    const int vault = gState->GetPlugin()->FindGameZone("Vault");
    ASSERT_GE(vault, 0);
    // The zone is looked up again at every call, so no pointer is kept across a send that may
    // change the decks.
    auto cards = [&] { return game.GetAllDecks().FindZone(1, vault)->GetNumEntries(); };
    ASSERT_EQ(cards(), 0);

    BrowsePacksFunction();
    Select("First Folio Booster");
    Browser().zoneSelector->SelectEntryByName("Vault");
    Browser().quantitySelector->SelectEntryByName("x 2");
    // The right button sends and keeps the browser; the left one also closes it for the table.
    ASSERT_NE(Browser().sendToButton->GetRightClickFunction(), nullptr);
    Browser().sendToButton->GetRightClickFunction()();
    // Two packs bring 22 cards, so a pack of this kind holds 11.
    EXPECT_EQ(cards(), 22);
    EXPECT_TRUE(IsOpen());
    // Only the number is chosen again; the pack and the zone are still those of the first send.
    // Ten packs of 11 add 110 to the 22 already there, 132 in all.
    Browser().quantitySelector->SelectEntryByName("x 10");
    Press(Browser().sendToButton);
    EXPECT_EQ(cards(), 22 + 110);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
}

TEST_F(FileBrowserPurposesTest, DeletesFilesAtOnceAndFoldersAfterTheQuestionWithoutFollowingLinks)
{
    // This folder lies apart from the work folder, so a deletion that followed the link would be
    // seen in a file that has nothing to do with the plug-in.
    OutsideFolder outside;
    const std::string kept = outside.Path() + "/kept.txt";
    std::FILE* file = std::fopen(kept.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    folder.WriteFile("plugins/Quillmoor/decks/gone.txt", "x");
    folder.WriteFile("plugins/Quillmoor/decks/box/inner.dek", "x");
    // The link sits inside the folder to be deleted, next to an ordinary file, so removing the
    // folder has to deal with both.
    ASSERT_EQ(symlink(outside.Path().c_str(), (folder.Path() + "/plugins/Quillmoor/decks/box/out").c_str()), 0);

    BrowseDecksFunction();
    Select("gone.txt");
    Press(Browser().deleteButton);
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/gone.txt"));
    const std::vector<std::string> left = Names();
    EXPECT_EQ(std::count(left.begin(), left.end(), "gone.txt"), 0);
    // The selection is dropped with the file; an index left over would point at the entry that
    // moved up into its place.
    EXPECT_EQ(View().GetSelectedIndex(), -1);

    Select("box");
    Press(Browser().deleteButton);
    ASSERT_TRUE(GetIsMessageBoxVisible());
    // The question alone deletes nothing. The folder goes when the function of the message box's
    // first button is called.
    EXPECT_TRUE(folder.Exists("plugins/Quillmoor/decks/box/inner.dek"));
    ASSERT_NE(GetMessageBoxCallback(0), nullptr);
    GetMessageBoxCallback(0)();
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/decks/box"));
    EXPECT_EQ(access(kept.c_str(), F_OK), 0) << "the link's target is not touched";
}

TEST_F(FileBrowserPurposesTest, DeletingAScreenshotWritesTheGalleryAgain)
{
    // Two pictures are needed: one that must stay on the page and one that must leave it.
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "plugins/Quillmoor/screenshots/one.jpg");
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "plugins/Quillmoor/screenshots/two.jpg");
    BrowseScreenshotsFunction();
    EXPECT_TRUE(Browser().galleryButton->GetIsVisibleFlag());
    Select("two.jpg");
    Press(Browser().deleteButton);
    const std::string page = folder.ReadFile("plugins/Quillmoor/screenshots/index.html");
    EXPECT_NE(page.find("one.jpg"), std::string::npos);
    EXPECT_EQ(page.find("two.jpg"), std::string::npos);
}

TEST_F(FileBrowserPurposesTest, CancelClosesAndGivesTheWindowItsWidthBack)
{
    BrowseSkinsFunction();
    // The width is changed first, as a window still at 620 would pass without anything having been
    // given back.
    SetFileBrowserWidth(800);
    Press(Browser().cancelButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Browser().window->GetWidth(), 620);
    EXPECT_EQ(Browser().titleBar->GetWidth(), 620);
    // The resize button sits 15 in from the right edge: 620 - 15 = 605. It has to move back
    // together with the window and its title bar.
    EXPECT_EQ(Browser().resizeButton->GetX(), 605);
}

TEST_F(FileBrowserPurposesTest, SoundsPlayAndJoinTheRecentSounds)
{
    BrowsePluginSoundsFunction();
    EXPECT_STREQ(Browser().folderLabel->GetText(), "plugins/Quillmoor/sounds/");
    Select("bell.wav");
    EXPECT_TRUE(Browser().listenButton->GetIsVisibleFlag());
    Press(Browser().chooseButton);
    EXPECT_TRUE(IsOpen()) << "the sounds purpose stays open";
    // The sound is remembered with its whole path from plugins/ on, unlike a deck, and the newest
    // stands at index 0.
    EXPECT_STREQ(gState->GetPlugin()->GetRecentOutgoingSound(0), "plugins/Quillmoor/sounds/bell.wav");
}

TEST_F(FileBrowserPurposesTest, TheLegacyProgramHasNoPoolsScreenshotsOrSoundsToBrowse)
{
    SetEdition(Edition::kLegacy);
    // The browser is closed at the start and must stay so after each of these calls. Decks come
    // last, to show that the browser itself still opens in this edition.
    for (void (*open)() : {BrowseCardPoolsFunction, BrowseScreenshotsFunction, BrowsePluginSoundsFunction,
                           BrowseProgramSoundsFunction}) {
        open();
        EXPECT_FALSE(IsOpen());
    }
    BrowseDecksFunction();
    EXPECT_TRUE(IsOpen());
    // The edition is put back for the tests that follow. The checks above are of the kind that
    // lets the test go on after a failure, so this line is reached even then.
    SetEdition(Edition::kLater);
}

TEST_F(FileBrowserPurposesTest, TheScrollBarIsOffWithoutAPlugin)
{
    BrowseDecksFunction();
    // Starting from -1 shows that the function writes all three values: any one left alone would
    // spoil the sum of 0 expected without a plug-in.
    int total = -1, position = -1, visible = -1;
    ScrollFileBrowserFunction(&total, &position, &visible);
    // The sample plug-in has two files in its decks folder, and the total counts entries.
    EXPECT_EQ(total, 2);
    gState->SetIsPluginLoaded(false);
    ScrollFileBrowserFunction(&total, &position, &visible);
    EXPECT_EQ(total + position + visible, 0);
    gState->SetIsPluginLoaded(true);
}

}  // namespace
