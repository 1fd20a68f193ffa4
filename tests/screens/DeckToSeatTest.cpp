// A saved deck goes from its file to a seat by itself: the deck editor's lists, which may show
// another deck, take no part, and every seat ends with the same cards in the same order.
#include "deck/Deck.h"
#include "deck/StateDeck.h"
#include "screens/StateWidgets.h"
#include "table/SeatsTestSupport.h"
#include "ui/widgets/Viewport.h"

#include "support/DeckEditorLists.h"

#include <string>
#include <vector>

namespace {

class DeckToSeatTest : public SeatsTest
{
protected:
    void SetUp() override
    {
        MakeSeats(2);
        for (int id = 1; id <= 2; ++id) {
            Use(id);
            PluginClass& plugin = *gState->GetPlugin();
            plugin.SetName("Heathland");
            plugin.SetNumDeckZones(1);
            plugin.SetDeckZoneName(0, "Main");
            plugin.SetDeckZoneLoadTarget(0, kLibrary, false);
            plugin.SetDeckZoneShuffledOnLoad(0, false);
        }
        Use(1);
        ClearLogs();
    }

    void TearDown() override
    {
        Use(1);
        GetWidgets().deckEditor.deckLists[0] = nullptr;
    }

    // The card names of owner's zone on seat id, top first.
    std::vector<std::string> Names(int id, int owner, int zone)
    {
        Use(id);
        const ItemClass* cards = gState->GetGame().GetAllDecks().FindZone(owner, zone);
        std::vector<std::string> names;
        for (int i = 0; cards != nullptr && i < cards->GetNumEntries(); ++i) {
            const char* name = gState->GetPlugin()->GetCardField(cards->GetChildCardIndex(i), 0);
            names.push_back(name != nullptr ? name : "?");
        }
        return names;
    }

    ViewportClass editor;
};

std::string CardElement(const char* name, const char* image)
{
    return std::string("\t\t<card><name id=\"") + image + "\">" + name + "</name><set>A</set></card>\n";
}

TEST_F(DeckToSeatTest, ASavedDeckReachesTheSeatsWithoutTheEditorsLists)
{
    // The editor's list of the deck zone shows a deck of its own: one Elm.
    InstallQuietDeckListCalls();
    DeckListSpreadSheetClass* list = AddDeckEditorList(&editor, 0, false, 0, 0, 300, 200);
    GetWidgets().deckEditor.deckLists[0] = list;
    list->AddCard(gState->GetPlugin()->FindCardByNameAndSet("Elm", "A"), -1);

    // A copy of Ash apart from the first, and a card the plug-in lacks.
    const std::string cards = CardElement("Ash", "a") + CardElement("Birch", "b") + CardElement("Ash", "a") +
                              CardElement("Oak", "o") + CardElement("Cedar", "c");
    folder.WriteFile("plugins/Heathland/decks/saved.dek",
                     "<deck version=\"0.8\">\n\t<superzone name=\"Main\">\n" + cards + "\t</superzone>\n</deck>\n");
    ASSERT_EQ(LoadPluginDeck(*gState, "saved.dek"), 0);
    As(1, [] { gState->GetDeck().LoadToPlayer(1); });

    // As a list shows a deck zone: each card the plug-in has where it first stands, its copies
    // with it; the last of them on top.
    const std::vector<std::string> expected = {"Cedar", "Birch", "Ash", "Ash"};
    EXPECT_EQ(Names(1, 1, kLibrary), expected);
    EXPECT_EQ(Names(2, 1, kLibrary), expected);
    EXPECT_EQ(Ids(2, 1, kLibrary), Ids(1, 1, kLibrary));
    EXPECT_EQ(Last(2), "Ann loads a deck.");
    ExpectSeatsAlike();
}

}  // namespace
