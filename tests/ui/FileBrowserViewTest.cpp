// The file browser's list: entry kinds, date and size texts, folder listings (sorted, filtered by
// kind, kept below the working folder), the visible rows, and what keys and clicks do to the
// selection.
#include "ui/lists/FileBrowserView.h"
#include "core/Edition.h"
#include "core/State.h"
#include "ui/widgets/Button.h"
#include "ui/ToolkitWindows.h"

#include "WidgetTestWorld.h"
#include "support/KeyEvents.h"
#include "support/MouseEvents.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <string>
#include <vector>

namespace {

// Checks the file browser's list at two levels: single entries built in memory, whose kind and
// texts are worked out from their fields, and a whole view set in a test window. View tests set
// the kind filters and list real folders below the work folder, or append rows directly, then pass
// keys, clicks and wheel turns to the view's handlers. The selected index is a visible row, not an
// entry, so the entry meant is that row plus the scroll position.
FileBrowserEntry Named(const std::string& name, int kind = kFileBrowserOther)
{
    FileBrowserEntry entry;
    entry.SetName(name);
    entry.SetKind(kind);
    return entry;
}

TEST(FileBrowserEntryTest, KindComesFromTheEndingWithoutRegardToCase)
{
    struct Case
    {
        const char* name;
        int kind;
        const char* kindName;
    };
    const Case cases[] = {
        {"photo.JPG", kFileBrowserImage, "Image"}, {"map.png", kFileBrowserImage, "Image"},
        {"notes.TXT", kFileBrowserText, "Text"},   {"aggro.dek", kFileBrowserDeck, "Deck"},
        {"beep.Wav", kFileBrowserSound, "Sound"},  {"README", kFileBrowserOther, "???"},
        {"a.mp3", kFileBrowserOther, "???"},       {"", kFileBrowserOther, "???"},
    };
    for (const Case& c : cases) {
        // Starts as a sound so that a kind left unchanged would show: README has to go from sound
        // to other.
        FileBrowserEntry entry = Named(c.name, kFileBrowserSound);
        entry.DetermineKind();
        EXPECT_EQ(entry.GetKind(), c.kind) << c.name;
        EXPECT_STREQ(entry.GetKindName(), c.kindName) << c.name;
    }
    // A folder stays a folder whatever its name says.
    FileBrowserEntry folder = Named("pictures.jpg", kFileBrowserFolder);
    folder.DetermineKind();
    EXPECT_EQ(folder.GetKind(), kFileBrowserFolder);
    EXPECT_STREQ(folder.GetKindName(), "Folder");
}

TEST(FileBrowserEntryTest, LegacyProgramKnowsOnlyJpegImagesAndNoSounds)
{
    // The edition is shared by the whole process, so it has to be put back before the test ends or
    // later tests would see legacy kinds.
    SetEdition(Edition::kLegacy);
    FileBrowserEntry jpeg = Named("a.JPG");
    FileBrowserEntry png = Named("a.png");
    FileBrowserEntry wav = Named("a.wav");
    for (FileBrowserEntry* entry : {&jpeg, &png, &wav})
        entry->DetermineKind();
    SetEdition(Edition::kLater);
    EXPECT_EQ(jpeg.GetKind(), kFileBrowserImage);
    EXPECT_EQ(png.GetKind(), kFileBrowserOther);
    EXPECT_EQ(wav.GetKind(), kFileBrowserOther);
    // Legacy is set again while the name is asked for, so the check holds whether the name is
    // stored or worked out at the call.
    SetEdition(Edition::kLegacy);
    EXPECT_STREQ(jpeg.GetKindName(), "JPG Image");
    SetEdition(Edition::kLater);
}

TEST(FileBrowserEntryTest, DateTextUsesATwelveHourClock)
{
    struct Case
    {
        int year, month, day, hour, minute;
        const char* text;
    };
    // The hour is taken modulo 12 and never turned into 12: 15 gives 3 PM, 12 gives 0 PM and 0
    // gives 0 AM. Minutes are padded to two digits, month and day are not. All zeros is the text a
    // folder shows.
    const Case cases[] = {
        {2012, 4, 11, 15, 7, "4/11/2012, 3:07 PM"},
        {2012, 4, 11, 0, 5, "4/11/2012, 0:05 AM"},
        {2012, 12, 31, 12, 30, "12/31/2012, 0:30 PM"},
        {2012, 1, 2, 11, 59, "1/2/2012, 11:59 AM"},
        {0, 0, 0, 0, 0, "0/0/00, 0:00 AM"},
    };
    for (const Case& c : cases) {
        FileBrowserEntry entry;
        entry.SetDateTime(c.year, c.month, c.day, c.hour, c.minute, 0);
        entry.FormatDateText();
        EXPECT_EQ(entry.GetDateText(), c.text);
    }
}

TEST(FileBrowserEntryTest, SizeTextCountsInThousands)
{
    // The next unit starts above 1000, not at it: 1000 stays in bytes, while 1536 becomes 1.536KB.
    // Three decimals are kept, so 1000001 shows as 1.000MB.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0.000B"},     {512, "512.000B"},    {1000, "1000.000B"},
        {1536, "1.536KB"}, {1000001, "1.000MB"}, {2500000, "2.500MB"},
    };
    for (const auto& [size, text] : cases)
        EXPECT_EQ(FormatFileSizeText(size), text) << size;
}

// A list in a 400 x 300 main window, 340 wide and room for 7 rows.
class FileBrowserViewTest : public WidgetWorldTest<>
{
protected:
    FileBrowserViewTest()
    {
        view = new FileBrowserViewportClass();
        root->AddChild(view);
        view->Setup(root, 18, 18, 340, 93);
        // The view is never handed its buttons. They are entered in the shared toolkit windows,
        // and the tests then expect the view to enable them and run their click functions.
        Widgets().view = view;
        choose = AddButton("Choose");
        remove = AddButton("Delete selected item");
        Widgets().chooseButton = choose;
        Widgets().deleteButton = remove;
    }

    ButtonClass* AddButton(const char* text)
    {
        auto* button = new ButtonClass();
        root->AddChild(button);
        // Both buttons get the same rectangle to the right of the list. That does no harm because
        // the tests work them through the view and never by clicking on them.
        button->Setup(root, 400, 18, 60, 14, text, nullptr, nullptr);
        return button;
    }

    static FileBrowserWidgets& Widgets() { return GetToolkitWindows().fileBrowser; }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < view->GetNumEntries(); ++i)
            names.push_back(view->GetEntry(i).GetName());
        return names;
    }

    // Appending does not sort, so entry i is named f followed by i, and a name read back tells its
    // index. Sorted by name, f10 would come before f2.
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
            view->AppendEntry(Named("f" + std::to_string(i) + ".txt", kFileBrowserText));
    }

    // Replaces the filters but lists nothing itself, so it has to be followed by ListFolder or
    // Reload.
    void Kinds(std::initializer_list<int> kinds)
    {
        view->ClearKindFilters();
        for (int kind : kinds)
            view->AddKindFilter(kind);
    }

    // The window y of the middle of visible row i.
    int RowY(int i) const { return view->GetScreenY() + view->GetHeight() - 1 - 12 * (i + 2) + 6; }

    // Window y grows upwards and the header takes the top 12 pixels, so in a view 93 high the
    // middle of row 0 is 74 above the bottom edge and that of row 1 is 62.
    void Click(Uint8 button, int row) { view->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button), 100, RowY(row)); }

    // The mouse is placed over row 0 because the view takes its position into account: Delete
    // pressed with the mouse elsewhere is ignored.
    void Key(SDLKey key) { view->OnKeyDown(KeyDownEvent(key), 100, RowY(0)); }

    FileBrowserViewportClass* view = nullptr;
    ButtonClass* choose = nullptr;
    ButtonClass* remove = nullptr;
};

TEST_F(FileBrowserViewTest, ListsTheKindsAskedForSortedByNameWithoutRegardToCase)
{
    folder.WriteFile("decks/b.txt", "two");
    folder.WriteFile("decks/A.dek", "one");
    folder.WriteFile("decks/c.jpg", "x");
    folder.WriteFile("decks/README", "x");
    folder.WriteFile("decks/sub/inner.dek", "x");
    Kinds({kFileBrowserText, kFileBrowserDeck});
    view->ListFolder("decks/");
    // The file inside decks/sub is missing although its kind is asked for, since a listing does
    // not go down into folders.
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.dek", "b.txt"}));
    EXPECT_EQ(view->GetEntry(1).GetSize(), 3);
    EXPECT_EQ(view->GetSelectedIndex(), -1);

    Kinds({kFileBrowserFolder, kFileBrowserOther, kFileBrowserImage});
    // Lists the folder last given to ListFolder again, now with the new filters.
    view->Reload();
    // Plain byte order would put README before c.jpg, so this order shows that case is ignored.
    EXPECT_EQ(Names(), (std::vector<std::string>{"c.jpg", "README", "sub"}));
    const FileBrowserEntry& sub = view->GetEntry(2);
    EXPECT_EQ(sub.GetDateText(), "0/0/00, 0:00 AM");
    EXPECT_EQ(FormatFileSizeText(sub.GetSize()), "0.000B");

    // The Windows count: the entries and one more; nothing for a missing folder or a long path.
    EXPECT_EQ(CountFilesInFolder("decks/"), 6);
    EXPECT_EQ(CountFilesInFolder("nowhere/"), 0);
    // With the slash the path is 260 characters long, the value of MAX_PATH on Windows.
    EXPECT_EQ(CountFilesInFolder(std::string(259, 'a') + "/"), 0);
    // A folder that cannot be listed must also clear away the rows of the listing before.
    view->ListFolder("nowhere/");
    EXPECT_EQ(view->GetNumEntries(), 0);
}

TEST_F(FileBrowserViewTest, DateIsTheLastWritingInUniversalTime)
{
    const std::string path = folder.WriteFile("skins/dark.txt", "x");
    // 2012-04-11 15:07:30 UTC.
    const utimbuf times{1334156850, 1334156850};
    ASSERT_EQ(utime(path.c_str(), &times), 0);
    Kinds({kFileBrowserText});
    view->ListFolder("skins/");
    ASSERT_EQ(view->GetNumEntries(), 1);
    // A conversion to local time would shift the hour on a machine set to another zone. The 30
    // seconds do not appear in the text.
    EXPECT_EQ(view->GetEntry(0).GetDateText(), "4/11/2012, 3:07 PM");
}

TEST_F(FileBrowserViewTest, ShowsNothingOutsideTheWorkingFolder)
{
    OutsideFolder outside;
    ASSERT_EQ(symlink((outside.Path()).c_str(), (folder.Path() + "/images").c_str()), 0);
    std::FILE* secret = std::fopen((outside.Path() + "/secret.txt").c_str(), "w");
    // The file has to exist, or away.txt would be left out merely as a dangling link.
    ASSERT_NE(secret, nullptr);
    std::fclose(secret);
    folder.WriteFile("skins/own.txt", "x");
    folder.WriteFile("skins/sub/deeper.txt", "x");
    ASSERT_EQ(symlink((outside.Path() + "/secret.txt").c_str(), (folder.Path() + "/skins/away.txt").c_str()), 0);
    ASSERT_EQ(symlink(outside.Path().c_str(), (folder.Path() + "/skins/awayfolder").c_str()), 0);
    // A relative target is resolved from the link's own folder, so this one leads to
    // skins/own.txt.
    ASSERT_EQ(symlink("own.txt", (folder.Path() + "/skins/near.txt").c_str()), 0);
    ASSERT_EQ(symlink("missing.txt", (folder.Path() + "/skins/dangling.txt").c_str()), 0);
    // Folders are asked for too, so that awayfolder is missing because of where it leads and not
    // because of the filter.
    Kinds({kFileBrowserText, kFileBrowserFolder});

    // Links that lead out, or nowhere, are left out; one that stays inside is shown.
    view->ListFolder("skins/");
    EXPECT_EQ(Names(), (std::vector<std::string>{"near.txt", "own.txt", "sub"}));

    // A folder that is, or leads, outside is not listed at all.
    for (const std::string& path : {std::string("images/"), std::string("../"), outside.Path() + "/",
                                    std::string("skins/awayfolder/"), std::string("skins/../../")}) {
        view->ListFolder(path);
        EXPECT_EQ(view->GetNumEntries(), 0) << path;
    }
}

TEST_F(FileBrowserViewTest, VisibleRowsPullTheScrollPositionBack)
{
    Fill(3);
    view->Scroll(kScrollSet, 2);
    // Counting the rows is what corrects the scroll position, so it has to come before the
    // position is read. Three entries fit into the 7 rows, which leaves nothing to scroll.
    EXPECT_EQ(view->GetNumVisibleRows(), 3);
    EXPECT_EQ(view->GetScrollPosition(), 0);

    view->Clear();
    Fill(20);
    view->Scroll(kScrollSet, 18);
    EXPECT_EQ(view->GetNumVisibleRows(), 7);
    // The last full page starts at 20 - 7 = 13.
    EXPECT_EQ(view->GetScrollPosition(), 13);
}

TEST_F(FileBrowserViewTest, ArrowKeysMoveTheHighlightAndScrollAtTheEdges)
{
    Fill(20);
    int moves = 0;
    static int* counter = nullptr;
    // The callback captures nothing and reaches the count through the static pointer, which must
    // be aimed at this run's local variable before any key is sent.
    counter = &moves;
    view->SetKeyMoveCallback([] { ++*counter; });

    // Up on the first row at the top does nothing at all.
    view->SetSelectedIndex(0);
    Key(SDLK_UP);
    EXPECT_EQ(view->GetSelectedIndex(), 0);
    EXPECT_EQ(view->GetScrollPosition(), 0);
    EXPECT_EQ(moves, 0);

    // Down on the last visible row scrolls; the highlight stays on its row over the next entry.
    view->SetSelectedIndex(6);
    Key(SDLK_DOWN);
    EXPECT_EQ(view->GetScrollPosition(), 1);
    EXPECT_EQ(view->GetSelectedIndex(), 6);
    // Row 6 plus scroll position 1 is entry 7.
    EXPECT_EQ(view->GetSelectedEntry()->GetName(), "f7.txt");
    EXPECT_EQ(moves, 1);

    Key(SDLK_UP);
    // Here the highlight itself moves, to row 5, and the scroll position stays 1: 5 + 1 gives f6.
    EXPECT_EQ(view->GetSelectedEntry()->GetName(), "f6.txt");

    // Page Down drops the selection.
    Key(SDLK_PAGEDOWN);
    EXPECT_EQ(view->GetSelectedIndex(), -1);
}

TEST_F(FileBrowserViewTest, OneWheelRowKeepsTheSelectedEntryUntilItLeavesTheRows)
{
    Fill(20);
    view->SetSelectedIndex(2);
    const SDL_MouseButtonEvent down = MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELDOWN);
    view->OnMouseWheel(down, 100, RowY(0));
    EXPECT_EQ(view->GetScrollPosition(), 1);
    // The entry keeps its selection by changing rows: f2 goes from row 2 to row 1 as the list
    // scrolls by one.
    EXPECT_EQ(view->GetSelectedEntry()->GetName(), "f2.txt");
    view->OnMouseWheel(down, 100, RowY(0));
    view->OnMouseWheel(down, 100, RowY(0));
    // After three turns the scroll position is 3, which puts f2 above the first row, so the
    // selection is dropped instead of passing to another entry.
    EXPECT_EQ(view->GetSelectedIndex(), -1);
}

TEST_F(FileBrowserViewTest, ClicksSelectRowsAndRunTheSelectCallbackOnAChange)
{
    Fill(5);
    int selects = 0;
    static int* counter = nullptr;
    counter = &selects;
    view->SetSelectCallback([] { ++*counter; });

    Click(SDL_BUTTON_LEFT, 1);
    EXPECT_EQ(view->GetSelectedIndex(), 1);
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(choose->GetIsEnabled());
    EXPECT_TRUE(remove->GetIsEnabled());

    // A right click clears the selection without the callback and disables both buttons.
    Click(SDL_BUTTON_RIGHT, 1);
    EXPECT_EQ(view->GetSelectedIndex(), -1);
    EXPECT_EQ(selects, 1);
    EXPECT_FALSE(choose->GetIsEnabled());
    EXPECT_FALSE(remove->GetIsEnabled());

    // A click on the header selects nothing, and tells so when something was selected.
    Click(SDL_BUTTON_LEFT, 2);
    // Six pixels below the top edge, the middle of the 12-pixel header.
    const int header = view->GetScreenY() + view->GetHeight() - 6;
    view->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), 100, header);
    EXPECT_EQ(view->GetSelectedIndex(), -1);
    // One call for row 1, one for row 2 and one for the header click that cleared it; the right
    // click added none.
    EXPECT_EQ(selects, 3);
}

TEST_F(FileBrowserViewTest, ReturnChoosesAndDeleteDeletesOnlyWhileItsButtonIsThere)
{
    Fill(5);
    static int chosen = 0;
    static int deleted = 0;
    // Statics keep their values when the test is repeated in one process, so they are reset here.
    chosen = deleted = 0;
    choose->SetLeftClickFunction([] { ++chosen; });
    remove->SetLeftClickFunction([] { ++deleted; });

    // Without a selection neither key does anything.
    Key(SDLK_RETURN);
    Key(SDLK_DELETE);
    EXPECT_EQ(chosen + deleted, 0);

    view->SetSelectedIndex(1);
    Key(SDLK_RETURN);
    Key(SDLK_KP_ENTER);
    // Return and the keypad's Enter each ran the choose button's click function once.
    EXPECT_EQ(chosen, 2);
    Key(SDLK_DELETE);
    EXPECT_EQ(deleted, 1);

    // Delete typed with the mouse away from the list (into a field elsewhere) deletes nothing.
    view->SetSelectedIndex(1);
    view->OnKeyDown(KeyDownEvent(SDLK_DELETE), 600, 500);
    EXPECT_EQ(deleted, 1);

    // A hidden delete button (the packs) or a disabled one takes no key.
    remove->SetIsVisible(false);
    Key(SDLK_DELETE);
    // Shown again before it is disabled, so that each state is tried alone.
    remove->SetIsVisible(true);
    remove->SetIsEnabled(false);
    Key(SDLK_DELETE);
    EXPECT_EQ(deleted, 1);

    // A key release chooses nothing.
    SDL_KeyboardEvent release = KeyDownEvent(SDLK_RETURN);
    release.type = SDL_KEYUP;
    view->OnKeyDown(release, 100, RowY(0));
    EXPECT_EQ(chosen, 2);
}

TEST_F(FileBrowserViewTest, PackListingKeepsThePluginOrderAndIndexes)
{
    Kinds({kFileBrowserText});
    // No packs folder is written: the rows come from the records passed in, and the text filter
    // set above does not hold them back. Zeta stays before Alpha because packs are not sorted.
    view->ListPacks("packs/", {{"Zeta Booster", "Booster", "Standard", 15}, {"Alpha Starter", "Starter", "", 0}});
    ASSERT_EQ(view->GetNumEntries(), 2);
    EXPECT_EQ(view->GetEntry(0).GetName(), "Zeta Booster");
    // The pack index is the record's place in the list passed in, counted from 0.
    EXPECT_EQ(view->GetEntry(1).GetPackIndex(), 1);
    EXPECT_EQ(view->GetEntry(1).GetKind(), kFileBrowserPack);
    EXPECT_EQ(view->GetPath(), "packs/");
    ASSERT_NE(view->FindPack("Alpha Starter"), nullptr);
    EXPECT_EQ(view->FindPack("Alpha Starter")->kind, "Starter");
}

}  // namespace
