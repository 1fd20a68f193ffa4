// Loading a recent deck into a seat, as the seats' menus and the main menu's "Reload recent deck"
// do: Bob (player 2, seat 1) loads, Ann (player 1, seat 0) hosts and receives his deck; and the
// seated player's profile.
#include "table/SeatsTestSupport.h"

#include "core/MainViews.h"
#include "screens/MainMenu.h"
#include "screens/gamewindow/SeatMenus.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextInput.h"

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr const char* kBobsDeck = "<deck version=\"0.8\"><meta><title>Bob</title></meta>"
                                  "<superzone name=\"Main\"><card><name id=\"0\">Ash</name><set>A</set></card>"
                                  "<card><name id=\"1\">Birch</name><set>A</set></card>"
                                  "<card><name id=\"2\">Cedar</name><set>A</set></card></superzone>"
                                  "<superzone name=\"Side\"><card><name id=\"4\">Elm</name><set>A</set></card>"
                                  "</superzone></deck>";

class SeatMenusTest : public SeatsTest
{
protected:
    SeatMenusTest()
    {
        // Three seats, the last one empty. The main deck zone goes to the library, the side one
        // to the hand; neither is shuffled, so the order is known.
        MakeSeats(2, 3);
        for (auto& [id, seat] : seats) {
            Use(id);
            PluginClass& plugin = *gState->GetPlugin();
            plugin.SetName("Heathland");
            plugin.SetNumDeckZones(2);
            plugin.SetDeckZoneName(0, "Main");
            plugin.SetDeckZoneLoadTarget(0, kLibrary, false);
            plugin.SetDeckZoneShuffledOnLoad(0, false);
            plugin.SetDeckZoneName(1, "Side");
            plugin.SetDeckZoneLoadTarget(1, kHand, false);
            plugin.SetDeckZoneShuffledOnLoad(1, false);
        }
        folder.WriteFile("plugins/Heathland/decks/bob.dek", kBobsDeck);
        Use(2);
    }
    ~SeatMenusTest() override { HideMessageBox(); }

    // Bob's recent decks, most recent first.
    void Recent(const std::vector<std::string>& names)
    {
        Use(2);
        gState->GetRecentDecks().Clear();
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            gState->GetRecentDecks().AddToFront(name->c_str());
    }

    // The names of the cards in a zone of seat id's game, top first.
    std::vector<std::string> Names(int id, int owner, int zone)
    {
        Use(id);
        const ItemClass* cards = gState->GetGame().GetAllDecks().FindZone(owner, zone);
        std::vector<std::string> names;
        for (int i = 0; cards != nullptr && i < cards->GetNumEntries(); ++i)
            names.push_back(gState->GetPlugin()->GetCardField(cards->GetChildCardIndex(i), 0));
        return names;
    }
};

TEST_F(SeatMenusTest, ARecentDeckFillsTheSeatedPlayersZonesAndReachesTheOtherSeat)
{
    Recent({"bob.dek", "other.dek"});
    gState->SetCurrentScreen(kDeckEditorView);
    As(2, [] { LoadRecentDeckForSeatFunction(1, 0); });

    EXPECT_STREQ(gState->GetDeckFileName(), "bob.dek");
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_EQ(Names(2, 2, kLibrary), (std::vector<std::string>{"Cedar", "Birch", "Ash"})) << "the last card on top";
    EXPECT_EQ(Names(2, 2, kHand), std::vector<std::string>{"Elm"});
    EXPECT_EQ(Last(2), "Bob loads a deck.");
    EXPECT_EQ(Last(1), "Bob loads a deck.");
    // The host holds the same cards under the same ids.
    EXPECT_EQ(Names(1, 2, kLibrary), Names(2, 2, kLibrary));
    EXPECT_EQ(Ids(1, 2, kLibrary), Ids(2, 2, kLibrary));
    EXPECT_EQ(Ids(1, 2, kHand), Ids(2, 2, kHand));
    EXPECT_EQ(Ids(1, 1, kLibrary), Ids(2, 1, kLibrary)) << "Ann's own cards stay";
}

TEST_F(SeatMenusTest, TheMainMenusReloadLoadsTheMostRecentDeckIntoTheLocalPlayersSeat)
{
    std::string label;
    const MainMenuFunction reload = GetMainMenuFunction(21, label);
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(label, "Reload recent deck");
    Recent({"bob.dek"});
    // The deck editor's name field takes the name without the extension, as "Open recent:" does.
    TextInputClass nameField;
    GetWidgets().deckEditor.deckNameField = &nameField;
    As(2, reload);
    EXPECT_EQ(Names(1, 2, kLibrary), (std::vector<std::string>{"Cedar", "Birch", "Ash"}));
    Use(2);
    EXPECT_STREQ(nameField.GetText(), "bob");
    GetWidgets().deckEditor.deckNameField = nullptr;

    // A spectator has no seat: nothing loads, nothing is said, nothing is sent.
    ClearLogs();
    Use(2);
    gState->GetGame().GetPlayerList().GetEntry(gState->GetGame().GetYourPlayerIndex())->SetIsSpectator(true);
    gState->GetGame().RemovePlayerFromSeats(2);
    const std::vector<int> before = Ids(1, 2, kLibrary);
    ShowOkMessage("");
    As(2, reload);
    EXPECT_EQ(Ids(1, 2, kLibrary), before);
    EXPECT_EQ(Ids(2, 2, kLibrary), before);
    EXPECT_TRUE(Log(1).empty());
    EXPECT_TRUE(Log(2).empty());
    EXPECT_STREQ(GetMessageBoxText(), "");
}

TEST_F(SeatMenusTest, WhatCannotBeLoadedLoadsNothing)
{
    // Bob has a deck open already: a later failure must not load it in place of the one asked for.
    Recent({"bob.dek"});
    As(2, [] { LoadRecentDeckForSeatFunction(1, 0); });
    ASSERT_EQ(Names(2, 2, kLibrary).size(), 3u);
    const struct
    {
        const char* what;
        std::vector<std::string> recent;
        int seat;
        int index;
        const char* message;
        const char* line;
    } cases[] = {
        {"no recent deck", {}, 1, 0, "You have no recent decks.", ""},
        {"an index past the list", {"bob.dek"}, 1, 1, "You have no recent decks.", ""},
        {"a negative index", {"bob.dek"}, 1, -1, "You have no recent decks.", ""},
        {"a deck that cannot be read", {"gone.dek", "bob.dek"}, 1, 0, "", "Error: can't open deck:gone.dek"},
        {"an empty seat", {"bob.dek"}, 2, 0, "Unable to load deck to player.", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Recent(c.recent);
        ShowOkMessage("");
        ClearLogs();
        gState->SetCurrentScreen(kDeckEditorView);
        const std::vector<int> mine = Ids(2, 2, kLibrary);
        As(2, [&] { LoadRecentDeckForSeatFunction(c.seat, c.index); });

        const std::string shown = GetMessageBoxText();
        if (c.message[0] != '\0')
            EXPECT_NE(shown.find(c.message), std::string::npos) << shown;
        else
            EXPECT_EQ(shown, "");
        EXPECT_EQ(Last(2), c.line);
        if (c.line[0] != '\0') {
            EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
        }
        EXPECT_EQ(Ids(2, 2, kLibrary), mine);
        EXPECT_EQ(Ids(1, 2, kLibrary), mine);
        EXPECT_TRUE(Log(1).empty());
    }
}

TEST_F(SeatMenusTest, TheProfileEntryShowsTheSeatedPlayersProfile)
{
    ShowSeatPlayerProfile(0);
    EXPECT_EQ(gState->GetProgramState().profilePlayerId, 1);
    EXPECT_EQ(gState->GetCurrentScreen(), kPreferencesView);
    EXPECT_EQ(gState->GetProgramState().preferencesPage, 1);
    // Empty or negative seats change nothing.
    gState->SetCurrentScreen(kGameTableView);
    for (int seat : {-1, 2}) {
        ShowSeatPlayerProfile(seat);
        EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView) << seat;
    }
}

}  // namespace
