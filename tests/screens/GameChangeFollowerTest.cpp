// Tests of the panels' follower of the game's notice: which changes redraw the zone tabs.
#include "screens/gamewindow/GameChangeFollower.h"

#include "core/ZoneOwners.h"
#include "game/CardPuts.h"
#include "game/Decks.h"
#include "game/GameChange.h"
#include "table/ZoneView.h"
#include "ui/widgets/Tab.h"

#include "TableAreaTestSupport.h"
#include "support/OwnedCard.h"

#include <string>

namespace {

using GameChangeFollowerTest = TableAreaTest;

// Ann's Library gains a card in the model before each notice; only a change the panels follow
// shows the new count on her Library tab. A zone put redraws on every seat, the one that acts too;
// a quiet table put leaves the zone buttons as they are.
TEST_F(GameChangeFollowerTest, ZoneDeckAndMovesRedrawTheZoneTabsOthersLeaveThem)
{
    Build();
    const ZonePut received{.destOwner = 1, .destZone = 1, .actingSeat = false};
    const ZonePut own{.destOwner = 1, .destZone = 1, .actingSeat = true};
    const TablePut shown{.quiet = false};
    const TablePut quiet{.quiet = true};
    const MovedCards intoZoneHere{.intoZone = &received};
    const MovedCards intoZoneOwn{.intoZone = &own};
    const MovedCards ontoTable{.ontoTable = &shown};
    const MovedCards ontoTableQuietly{.ontoTable = &quiet};
    const DeckPut put{.loaderId = 1, .owner = 1};
    const struct
    {
        const char* what;
        GameChange change;
        bool redraws;
    } cases[] = {
        {"a zone synced", ZoneSynced{.owner = 1, .zone = 1}, true},
        {"a deck put", DeckPutOnSeat{.put = &put}, true},
        {"a received zone put", CardsMoved{.moved = &intoZoneHere}, true},
        {"this seat's own zone put", CardsMoved{.moved = &intoZoneOwn}, true},
        {"a table put", CardsMoved{.moved = &ontoTable}, true},
        {"a quiet table put", CardsMoved{.moved = &ontoTableQuietly}, false},
        {"this seat's global statistic", StatChanged{.changerId = 1, .global = true, .actingSeat = true}, false},
    };
    TabClass* library = Area().viewers[0].gameZoneTabs[1];
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    int gameId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = library->GetText();
        decks.AddCard(1, 1, AllDecksRecordClass::kTop, MakeOwnedCard(++gameId, 0, 1));
        FollowGameChangeInPanels(c.change);
        EXPECT_EQ(library->GetText(), c.redraws ? "Library:" + std::to_string(decks.GetZoneCardCount(1, 1)) : before);
        // The next case starts from tabs that show the model.
        FollowGameChangeInPanels(ZoneSynced{.owner = 1, .zone = 1});
    }
}

// A zone put redraws the viewers that show a zone it names: the one under the table shows Ann's
// Library and takes its new card, losing its selection; the right one shows her Hand and keeps its
// own.
TEST_F(GameChangeFollowerTest, AZonePutRedrawsOnlyTheViewersOfTheZonesItNames)
{
    Build();
    gState->SetZoneListZone(1);
    gState->SetZoneListSelectedZone(0);
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    decks.AddCard(1, 0, AllDecksRecordClass::kTop, MakeOwnedCard(50, 0, 1));
    decks.AddCard(1, 1, AllDecksRecordClass::kTop, MakeOwnedCard(60, 0, 1));
    ZoneViewportClass& below = *GetZoneViewer();
    ZoneViewportClass& right = *GetRightZoneViewer();
    for (ZoneViewportClass* viewer : {&below, &right}) {
        viewer->Refresh();
        ASSERT_EQ(viewer->GetZone().GetNumEntries(), 1);
        viewer->GetZone().SetChildIsSelected(0, true);
    }

    decks.AddCard(1, 1, AllDecksRecordClass::kTop, MakeOwnedCard(61, 0, 1));
    const ZonePut put{.sourceOwner = kTableOwner, .destOwner = 1, .destZone = 1};
    const MovedCards intoLibrary{.intoZone = &put};
    FollowGameChangeInPanels(CardsMoved{.moved = &intoLibrary});
    EXPECT_EQ(below.GetZone().GetNumEntries(), 2);
    EXPECT_FALSE(below.GetZone().GetChildIsSelected(0) || below.GetZone().GetChildIsSelected(1));
    EXPECT_EQ(right.GetZone().GetNumEntries(), 1);
    EXPECT_TRUE(right.GetZone().GetChildIsSelected(0));
}

}  // namespace
