// The deck editor's small actions: opening a deck file and the most recent one, and the zone mat.
#include "deck/DeckTestSupport.h"

#include "core/MainViews.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/StateWidgets.h"
#include "table/TableHooks.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"

#include "support/DeckHookStandIns.h"

#include <memory>

namespace {

class DeckScreenActionsTest : public OnlineDeckTest
{
protected:
    DeckScreenActionsTest()
    {
        Add(Deck(), 0, "Elm", "A", 3);
        gStandIns = StandIns{};
        // The preferences' writing is counted, not done.
        gTableHooks.SavePreferences = [] { ++gStandIns.preferencesSaves; };
    }
    ~DeckScreenActionsTest() override
    {
        GetWidgets().zoneBackgroundsSelector = nullptr;
        gTableHooks.SavePreferences = savePreferences;
    }

    void (*const savePreferences)() = gTableHooks.SavePreferences;

    std::vector<std::string> Log()
    {
        FlushPendingLogLines();
        return GameLogLines::Lines();
    }
};

TEST_F(DeckScreenActionsTest, OpeningADeckFileAndTheMostRecentDeck)
{
    // None yet: the message box tells how to get one.
    LoadRecentDeck();
    EXPECT_NE(std::string(GetMessageBoxText()).find("You have no recent decks."), std::string::npos);

    folder.WriteFile("plugins/Heathland/decks/side.dek",
                     "<deck version=\"0.8\"><meta><title>Side</title></meta><superzone name=\"Main\"></superzone>"
                     "<superzone name=\"Side &amp; Co\"><card><name id=\"1\">Heath</name><set>A</set></card>"
                     "</superzone></deck>");
    gState->SetDeckFileName("side.dek");
    OpenDeckFile();
    EXPECT_EQ(Cards(Deck(), 1), std::vector<std::string>{"Heath/A"});
    EXPECT_EQ(gState->GetSelectedSuperZone(), 1) << "the first deck zone that holds cards";
    EXPECT_EQ(gStandIns.shownDeckZoneList, 1) << "its list is the one shown";
    EXPECT_STREQ(gState->GetRecentDecks().Get(0), "side.dek");
    EXPECT_EQ(gStandIns.recentDeckStores, 1) << "the recent decks file is written";

    // A deck that cannot be read: back to the table with the error; the deck stays.
    gState->SetCurrentScreen(kDeckEditorView);
    gState->SetDeckFileName("gone.dek");
    GameLogLines::Lines().clear();
    OpenDeckFile();
    EXPECT_EQ(Log().back(), "Error: can't open deck:gone.dek");
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_EQ(Cards(Deck(), 1), std::vector<std::string>{"Heath/A"});

    // The most recent deck opens again.
    Deck().SuperZoneAt(1).Clear();
    LoadRecentDeck();
    EXPECT_STREQ(gState->GetDeckFileName(), "side.dek");
    EXPECT_EQ(Cards(Deck(), 1), std::vector<std::string>{"Heath/A"});
}

TEST_F(DeckScreenActionsTest, TheZoneMatIsSelectedRememberedAndSaved)
{
    PullDownSelectorClass selector;
    selector.FindOrAddEntry("default");
    selector.FindOrAddEntry("felt.jpg");
    GetWidgets().zoneBackgroundsSelector = &selector;
    gState->SetZoneMatName("felt.jpg");
    gState->SetCurrentScreen(kPreferencesView);
    ApplyZoneMatImage();
    EXPECT_STREQ(selector.GetEntryName(0), "felt.jpg");
    EXPECT_STREQ(gState->GetRecentZoneBackground(0), "felt.jpg");
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_EQ(gStandIns.preferencesSaves, 1);

    // Choosing another entry makes it the zone background.
    selector.SelectEntryByName("default");
    ZoneMatSelectorFunction();
    EXPECT_STREQ(gState->GetZoneMatName(), "default");
    EXPECT_STREQ(gState->GetRecentZoneBackground(0), "default");
    EXPECT_STREQ(gState->GetRecentZoneBackground(1), "felt.jpg");
}

}  // namespace
