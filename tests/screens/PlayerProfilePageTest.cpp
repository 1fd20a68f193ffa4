// Tests of the Player Profile page: applying what is typed (name rules, avatar, colour, the seat's
// player and the profile file), the refresh from the local entry, a seat's profile shown on the
// page, and the checks on an avatar address.
#include "screens/preferences/PlayerProfilePage.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "net/PlayerList.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/PlayerProfile.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/gamewindow/SeatMenus.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test starts on the Preferences view with all windows built and Testgame loaded. The tests
// fill the fields or the local entry, call the page's function directly, and then read the entry,
// the player list, the widgets or the files in the work folder.
class PlayerProfilePageTest : public WorkFolderTest
{
protected:
    PlayerProfilePageTest()
    {
        // The plug-in's name and loaded flag are set before the windows are built, so that
        // building already finds a loaded plug-in.
        gState->GetPlugin()->SetName("Testgame");
        gState->SetIsPluginLoaded(true);
        BuildAllWindows();
        // Starting on this view lets a test tell a save that went through, which moves to the
        // table, from one that stopped early.
        gState->SetCurrentScreen(kPreferencesView);
    }

    // The accessors look the widgets up at each call, so no reference from before
    // BuildAllWindows() is kept.
    static DialogFieldWidgets& Fields() { return GetWidgets().dialogFields; }
    static PlayerProfilePageWidgets& Page() { return GetWidgets().preferences.profile; }
    static ClientClass& Local() { return gState->GetLocalClient(); }

    // The page's fields as a player would leave them before pressing "Save Profile".
    static void Type(const std::string& name, const std::string& avatar)
    {
        // Only the name and avatar are replaced; e-mail, note and colour keep what an earlier step
        // left in them.
        Fields().profileName->SetText(name);
        Fields().profileAvatarFile->SetText(avatar);
    }

    static std::string LastGameLogLine()
    {
        // An empty log gives "", since index GetNumEntries() - 1 would be -1 there.
        const TextFieldClass& log = *GetWidgets().gameLogField;
        return log.GetNumEntries() > 0 ? log.GetLineText(log.GetNumEntries() - 1) : "";
    }

    // As a member this is constructed after the WorkFolderTest base and before the constructor
    // body, which already uses gState. It is destroyed before the base.
    TestState state;
};

TEST_F(PlayerProfilePageTest, ANameIsCleanedThenMustHold2To20Letters)
{
    // The typed avatar "owl" has its picture here, so the rows differ by their names alone.
    folder.WriteFile("images/avatars/owl.jpg", "picture");
    // Control characters go before the length is measured: "Wr", tab, "en", escape becomes "Wren",
    // while newline, \x01 and "W" leave one letter, which is too short. 20 letters pass and 21 do
    // not. A refused name is replaced by the placeholder and the previous one is not kept, as the
    // third row shows by following an accepted name.
    const struct
    {
        std::string typed;
        std::string applied;
        const char* message;  // null: no message box
    } cases[] = {
        {"Wren", "Wren", nullptr},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST", nullptr},
        {"ABCDEFGHIJKLMNOPQRSTU", "SetYourName", "Error: Your name cannot exceed 20 letters in length."},
        {"W", "SetYourName", "Error: Your name needs to be at least 2 letters in length."},
        {"Wr\ten\x1b", "Wren", nullptr},
        {"\n\x01W", "SetYourName", "Error: Your name needs to be at least 2 letters in length."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A box left by a refused row could otherwise still be visible in a row that expects none.
        HideMessageBox();
        Type(c.typed, "owl");
        SetPlayerName();
        EXPECT_EQ(Local().GetName(), c.applied);
        EXPECT_EQ(GetIsMessageBoxVisible(), c.message != nullptr);
        if (c.message != nullptr) {
            EXPECT_STREQ(GetMessageBoxText(), c.message);
        }
    }
}

TEST_F(PlayerProfilePageTest, SaveProfileAppliesEveryFieldToTheEntryThePlayerAndTheFile)
{
    folder.WriteFile("images/avatars/Owl.JPG", "picture");
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    // The list is reduced to one player with id 0, who is also the local one, so the save has
    // exactly one entry to bring up to date.
    players.Clear();
    PlayerClass you;
    you.SetId(0);
    you.SetName("Old");
    players.AddOrUpdatePlayer(you);
    gState->GetGame().SetPlayerListOwnId(0);

    Type("Wren", "Owl.JPG");
    Fields().profileEmail->SetText("w@moor.example");
    Fields().profileNote->SetText("plays on Sundays");
    // The argument is a colour number, not a position. The pull-down shows its choice as entry 0,
    // so the name is read there although the colour is 8.
    SelectPlayerColorEntry(8);
    EXPECT_STREQ(Page().colorSelector->GetEntryName(0), "Indigo");
    SetPlayerName();

    EXPECT_STREQ(Local().GetName(), "Wren");
    EXPECT_STREQ(Local().GetAvatar(), "Owl") << "the .jpg ending goes, whatever its case";
    EXPECT_STREQ(Local().GetEmail(), "w@moor.example");
    EXPECT_STREQ(Local().GetNote(), "plays on Sundays");
    EXPECT_EQ(Local().GetColor(), 8);
    // The local entry and the player list hold the profile separately, so both are checked. The
    // dereference relies on player 0 still being listed after the save.
    const PlayerClass& seated = *players.GetEntry(players.FindIndexById(0));
    EXPECT_STREQ(seated.GetName(), "Wren");
    EXPECT_STREQ(seated.GetAvatar(), "Owl");
    EXPECT_EQ(seated.GetColor(), 8);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    const std::string file = folder.ReadFile(kPlayerProfilePath);
    // The profile file holds key and value joined by a colon; the search finds them wherever they
    // stand in the text.
    EXPECT_NE(file.find("PLAYERPROFILENAME:Wren"), std::string::npos) << file;
    EXPECT_NE(file.find("PLAYERPROFILECOLOR:8"), std::string::npos) << file;
}

TEST_F(PlayerProfilePageTest, ASavedProfileRefreshesTheSeatsAndSelectorsWhetherOrNotThePlayerIsListed)
{
    folder.WriteFile("images/avatars/owl.jpg", "picture");
    GameClass& game = gState->GetGame();
    PlayerRecordClass& players = game.GetPlayerList();
    players.Clear();
    PlayerClass you;
    you.SetId(0);
    you.SetName("Old");
    players.AddOrUpdatePlayer(you);
    game.SetPlayerListOwnId(0);
    // The selectors list seated players, so being in the player list is not enough for this test.
    game.SitPlayerInSeat(0, 0);
    // The lambda reads the widgets anew at each call and returns one list of labels per viewer, in
    // the viewers' order.
    const auto selectors = [] {
        std::vector<std::vector<std::string>> labels;
        for (const auto& viewer : GetWidgets().tableArea.viewers)
            labels.push_back(SelectorLabels(*viewer.playerSelector));
        return labels;
    };
    Type("Wren", "owl");
    SetPlayerName();
    EXPECT_EQ(selectors(), (std::vector<std::vector<std::string>>{{"Wren"}, {"Wren"}}));

    // A join empties the list without a word to the panels; the next profile saved shows it.
    players.Clear();
    // The same profile is saved again, so the empty player list is all that differs from the first
    // save.
    Type("Wren", "owl");
    SetPlayerName();
    // The expected value is two empty lists, one per viewer, and not an empty outer list.
    EXPECT_EQ(selectors(), (std::vector<std::vector<std::string>>{{}, {}}));
}

TEST_F(PlayerProfilePageTest, AnAvatarMustBeAPictureOfTheAvatarsFolder)
{
    folder.WriteFile("images/avatars/owl.png", "picture");
    // This picture really exists at images/avatars/../secret.jpg, so the refusal of "../secret"
    // must come from the name and cannot come from a missing file.
    folder.WriteFile("images/secret.jpg", "not an avatar");
    // A given ending is kept and a bare name is looked up with ".jpg". A missing picture still
    // leaves "crow" in the entry, while a name that leads out of the folder is replaced by
    // "unknown".
    const struct
    {
        const char* typed;
        const char* applied;
        const char* logged;  // null: no line, the field keeps the name
    } cases[] = {
        {"owl.png", "owl.png", nullptr},
        {"crow", "crow", "Error: Avatar image \"images/avatars/crow.jpg\" wasn't found."},
        {"../secret", "unknown", "Error: Avatar image \"images/avatars/../secret.jpg\" wasn't found."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Type("Wren", c.typed);
        SetPlayerName();
        EXPECT_STREQ(Local().GetAvatar(), c.applied);
        // The field is emptied whenever an error is logged, even for "crow", whose name was
        // stored.
        EXPECT_STREQ(Fields().profileAvatarFile->GetText(), c.logged != nullptr ? "" : c.typed);
        if (c.logged != nullptr) {
            EXPECT_EQ(LastGameLogLine(), c.logged);
        }
    }
}

TEST_F(PlayerProfilePageTest, AnOpenColourListIsOnlyClosed)
{
    Type("Wren", "");
    // "Wren" would be accepted with the list closed. That the placeholder stays shows that the
    // call ends after closing the list.
    Page().colorSelector->SetIsOpen(true);
    SetPlayerName();
    EXPECT_FALSE(Page().colorSelector->GetIsOpen());
    EXPECT_STREQ(Local().GetName(), "SetYourName") << "nothing applied";
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
}

TEST_F(PlayerProfilePageTest, TheTabShowsTheLocalEntryWithTheReminderOnlyForTheExactPlaceholder)
{
    // The ending is given in capitals, and the field is expected to show the bare "owl".
    Local().SetAvatarName("owl.JPG");
    Local().SetColor(6);
    Local().SetEmail("w@moor.example");
    // The reminder compares case exactly: a player who calls himself "setyourname" gets none.
    for (const char* name : {"SetYourName", "setyourname"}) {
        Local().SetName(name);
        // Leaving for page 0 first makes the second call a real change of page, so the fields are
        // filled again from the local entry.
        ShowPreferencesPage(0);
        ShowPreferencesPage(1);
        EXPECT_STREQ(Fields().profileName->GetText(), name);
        EXPECT_EQ(Page().nameReminder->GetIsVisibleFlag(), name == std::string("SetYourName")) << name;
    }
    EXPECT_STREQ(Fields().profileAvatarFile->GetText(), "owl");
    EXPECT_STREQ(Fields().profileEmail->GetText(), "w@moor.example");
    // Entry 0 shows the current choice, while its id carries the colour number, 6.
    EXPECT_STREQ(Page().colorSelector->GetEntryName(0), "Green");
    EXPECT_EQ(Page().colorSelector->GetEntryId(0), 6);
}

TEST_F(PlayerProfilePageTest, ASeatsPlayerIsShownOnThePageAfterItsRefresh)
{
    PlayerClass guest;
    guest.SetId(7);
    guest.SetName("Guest");
    guest.SetAvatarName("fox");
    guest.SetColor(3);
    gState->GetGame().GetPlayerList().AddOrUpdatePlayer(guest);
    // The guest has id 7 and sits in seat 1. ShowSeatPlayerProfile() below takes the seat, not the
    // player id.
    gState->GetGame().SetSeatPlayerId(1, 7);
    // Page 1 is the profile page, so it is the one Preferences opens. Its refresh fills in the
    // local entry, and the guest's values must be written after that or they would be lost.
    gState->GetProgramState().preferencesPage = 1;
    gState->SetCurrentScreen(kGameTableView);

    ShowSeatPlayerProfile(1);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    EXPECT_STREQ(Fields().profileName->GetText(), "Guest");
    EXPECT_STREQ(Fields().profileAvatarFile->GetText(), "fox");
    EXPECT_STREQ(Page().colorSelector->GetEntryName(0), "Red");
}

TEST_F(PlayerProfilePageTest, AnAvatarAddressNeedsAPictureEndingAndAWebScheme)
{
    // The ending is compared without regard to case and after trailing line breaks are dropped. It
    // must be the whole suffix, so "jpgx" fails. An address with no scheme or with file: gets the
    // other message.
    const struct
    {
        const char* address;
        const char* message;  // null: queued
    } cases[] = {
        {"http://pics.example/me.PNG", nullptr},
        {"ftp://pics.example/me.gif\r\n", nullptr},
        {"http://pics.example/me.jpgx", "The URL you entered for your avatar image does not end in a valid image file suffix."},
        {"pics.example/me.jpg", "The URL you entered for your avatar image is not valid."},
        {"file:///etc/me.jpg", "The URL you entered for your avatar image is not valid."},
    };
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        HideMessageBox();
        // The queue is emptied for each row, so the counts below belong to this address alone.
        queue.Clear();
        Fields().profileAvatarUrl->SetText(c.address);
        LoadAvatarFromUrlFunction();
        EXPECT_EQ(GetIsMessageBoxVisible(), c.message != nullptr);
        if (c.message != nullptr) {
            EXPECT_STREQ(GetMessageBoxText(), c.message);
            EXPECT_EQ(queue.GetNumEntries(), 0);
        } else {
            // The assertion stops the test here, because the next line dereferences entry 0.
            ASSERT_EQ(queue.GetNumEntries(), 1);
            const std::string path = queue.GetEntry(0)->GetPath();
            EXPECT_TRUE(path.starts_with("images/avatars/me.")) << path;
            // Cutting the path at its last dot and passing the rest to AvatarStagingPath() must
            // give the same path back. The download therefore goes to the staging name, and the
            // picture in use is not written over directly.
            EXPECT_EQ(path, AvatarStagingPath(path.substr(0, path.rfind('.')))) << "never the avatar itself";
            EXPECT_EQ(std::string(Fields().profileAvatarUrl->GetText()).find_first_of("\r\n"), std::string::npos);
        }
    }
}

}  // namespace
