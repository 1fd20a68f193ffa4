// The deck editor's small actions: a deck zone into a shared zone, opening a deck file and the most
// recent one, and the zone mat.
#include "DeckTestSupport.h"

#include "core/MainViews.h"
#include "core/ZoneOwners.h"
#include "deck/DeckScreenActions.h"
#include "game/SharedDeck.h"
#include "ui/MessageBox.h"
#include "ui/PullDownSelector.h"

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
        // Sound stays off: starting it asks whether this side hosts the lobby, which lies above.
        gState->GetSoundSettings().isSoundEnabled = false;
    }
    ~DeckScreenActionsTest() override { gState->GetWidgets().zoneBackgroundsSelector = nullptr; }

    std::vector<std::string> Log()
    {
        FlushPendingLogLines();
        return GameLogLines::Lines();
    }
};

TEST_F(DeckScreenActionsTest, ADeckZoneFillsASharedZoneOnlyWhenBothExist)
{
    SharedDeckClass& market = Game().GetSharedDecks().ZoneAt(0);
    market.AddChildAtBottom(Card(900, kSharedOwner, 2));
    gState->SetCurrentScreen(kDeckEditorView);

    LoadDeckToZone(0, false);
    EXPECT_EQ(market.GetNumEntries(), 5) << "the zone is emptied first";
    EXPECT_EQ(market.GetChildOwnerId(0), kSharedOwner);
    EXPECT_EQ(Log(), std::vector<std::string>{"P1 loads a deck to the Market zone."});
    EXPECT_EQ(gState->GetCurrentScreen(), kDeckEditorView);
    ASSERT_EQ(transport.messages.size(), 1u);
    EXPECT_EQ(transport.messages[0].kind, GENERICGAMEZONELOAD);
    EXPECT_TRUE(transport.messages[0].broadcast);

    // A deck zone shuffled on loading says so; close returns to the table.
    Plugin().SetDeckZoneShuffledOnLoad(0, true);
    GameLogLines::Lines().clear();
    LoadDeckToZone(0, true);
    EXPECT_EQ(Log(), std::vector<std::string>{"P1 loads a deck to the Market zone and shuffles it."});
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);

    // No such shared zone, or no such deck zone: nothing at all.
    GameLogLines::Lines().clear();
    LoadDeckToZone(1, true);
    gState->SetSelectedSuperZone(7);
    LoadDeckToZone(0, true);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(market.GetNumEntries(), 5);
    EXPECT_EQ(transport.messages.size(), 2u);
}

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
    gState->GetWidgets().zoneBackgroundsSelector = &selector;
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
