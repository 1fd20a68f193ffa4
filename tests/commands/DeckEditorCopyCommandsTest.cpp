// The two commands that copy the zone the zone viewer shows into the deck editor: which zones may
// be copied, which cards go, and the line everybody gets.
#include "CommandTestSupport.h"

#include "core/State.h"
#include "game/Decks.h"
#include "game/Item.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/ZoneView.h"
#include "ui/widgets/MessageBox.h"

#include "support/HookStandIns.h"
#include "support/TestWidgets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Copies = std::vector<std::pair<std::vector<int>, bool>>;
using Lines = std::vector<std::string>;

class DeckEditorCopyCommandsTest : public CommandTest
{
protected:
    // The sample plug-in's zone 0 is seen by its owner only, zone 2 by everybody.
    static constexpr int kOwnerOnlyZone = 0;
    static constexpr int kOpenZone = 2;
    // A card index the database does not hold.
    static constexpr int kNoCard = 100000;

    DeckEditorCopyCommandsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        Seat(2);
        GameClass& game = gState->GetGame();
        game.GetAllDecks().AddCompleteDeck(1);
        game.GetAllDecks().AddCompleteDeck(2);
        game.GetSharedDecks().CreateFromPlugin();
        viewer.SetViewKind(ZoneViewportClass::kViewBottom);
        viewer.SetIsHorizontal(true);
        gWidgetSlots(gState).zoneViewer = &viewer;
        // The deck editor has a list for the selected deck zone alone.
        gState->SetSelectedSuperZone(1);
        gStandIns.deckEditorZoneLists = {1};
        gStandIns.deckEditorCopies.clear();
    }
    ~DeckEditorCopyCommandsTest() override
    {
        gWidgetSlots(gState).zoneViewer = nullptr;
        gStandIns.deckEditorZoneLists.clear();
        HideMessageBox();
    }

    // Puts the cards at the bottom of a player's zone, or of a shared zone for owner -1.
    void AddCards(int owner, int zone, const std::vector<int>& cards)
    {
        GameClass& game = gState->GetGame();
        for (size_t i = 0; i < cards.size(); ++i) {
            ItemClass card;
            card.SetCardIndex(cards[i]);
            card.SetGameId(5000 + owner * 1000 + zone * 100 + static_cast<int>(i));
            if (owner < 0)
                game.GetSharedDecks().ZoneAt(zone).AddChildAtBottom(card);
            else
                game.GetAllDecks().AddCard(owner, zone, AllDecksRecordClass::kBottom, card);
        }
    }

    // Points the zone viewer at a player's zone, or at a shared zone for owner -1.
    void View(int owner, int zone)
    {
        viewer.SetIsSharedZone(owner < 0);
        if (owner < 0) {
            gState->SetZoneListSharedZone(zone);
        } else {
            viewer.SetOwnerId(owner);
            viewer.SetZoneIndex(zone);
        }
        viewer.Refresh();
    }

    // The chat lines the local game sent.
    std::vector<std::string> SentTexts() const
    {
        std::vector<std::string> texts;
        for (const SentMessage& message : transport.sent)
            texts.push_back(message.text);
        return texts;
    }

    ZoneViewportClass viewer;
};

TEST_F(DeckEditorCopyCommandsTest, AVisibleZoneGoesToTheDeckListOrThePoolWithTheLineToEverybody)
{
    ShowOkMessage("");
    AddCards(1, kOwnerOnlyZone, {3, kNoCard, 5, 3});
    View(1, kOwnerOnlyZone);
    const std::string hand = gState->GetPlugin()->GetGameZoneName(kOwnerOnlyZone);

    EXPECT_EQ(LinesOf("/copyzonetodeckeditor"),
              Lines({"P1 is copying his " + hand + " zone to his deck editor deck list. (4 cards copied)"}));
    EXPECT_EQ(LinesOf("/copyzonetocardpool"),
              Lines({"P1 is copying his " + hand + " zone to his deck editor card pool. (4 cards copied)"}));
    EXPECT_EQ(gStandIns.deckEditorCopies, (Copies{{{3, 5, 3}, false}, {{3, 5, 3}, true}}))
        << "only cards of the database are copied, while the line counts the zone's cards";
    ASSERT_EQ(transport.sent.size(), 2u);
    EXPECT_NE(transport.sent[0].text.find("deck list. (4 cards copied)"), std::string::npos);

    AddCards(-1, 0, {7});
    View(-1, 0);
    const std::string shared = gState->GetPlugin()->GetSharedZoneName(0);
    EXPECT_EQ(LinesOf("/copyzonetocardpool"),
              Lines({"P1 is copying the " + shared + " zone to his deck editor card pool. (1 cards copied)"}));
    EXPECT_STREQ(GetMessageBoxText(), "");
}

TEST_F(DeckEditorCopyCommandsTest, AHiddenZoneOrAMissingDeckZoneCopiesNothingAndSaysWhy)
{
    const std::string hidden = "Error: You can't copy a zone that is not visible to you.";
    const std::string noDeckZone = "Error: Unable to load to selected deck editor deck zone.";
    struct Case
    {
        const char* command;
        int owner;
        int zone;
        int deckZone;
        std::string message;
    };
    const Case cases[] = {
        {"/copyzonetodeckeditor", 2, kOwnerOnlyZone, 1, hidden},  // the other player's hand
        {"/copyzonetocardpool", 2, kOwnerOnlyZone, 1, hidden},
        {"/copyzonetodeckeditor", 1, kOpenZone, -1, noDeckZone},       // no deck zone selected
        {"/copyzonetodeckeditor", 1, kOpenZone, 3, noDeckZone},        // a deck zone without a list
        {"/copyzonetodeckeditor", 2, kOwnerOnlyZone, -1, noDeckZone},  // the deck zone is asked first
    };
    AddCards(2, kOwnerOnlyZone, {1, 2});
    for (const Case& c : cases) {
        ShowOkMessage("");
        gState->SetSelectedSuperZone(c.deckZone);
        View(c.owner, c.zone);
        EXPECT_TRUE(LinesOf(c.command).empty()) << c.command;
        EXPECT_EQ(GetMessageBoxText(), c.message) << c.command << " of zone " << c.zone << " of " << c.owner;
    }
    EXPECT_TRUE(gStandIns.deckEditorCopies.empty());
    EXPECT_TRUE(transport.sent.empty());

    // Without a zone in the viewer there is nothing the player may see.
    gState->SetSelectedSuperZone(1);
    gWidgetSlots(gState).zoneViewer = nullptr;
    ShowOkMessage("");
    RunLogCommand("/copyzonetocardpool");
    EXPECT_EQ(GetMessageBoxText(), hidden);
    EXPECT_TRUE(gStandIns.deckEditorCopies.empty());
}

}  // namespace
