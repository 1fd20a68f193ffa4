// Tests of the panels' follower of the game's notice: which changes redraw the zone tabs.
#include "screens/gamewindow/GameChangeFollower.h"

#include "game/CardPuts.h"
#include "game/Decks.h"
#include "game/GameChange.h"
#include "ui/widgets/Tab.h"

#include "TableAreaTestSupport.h"
#include "support/OwnedCard.h"

#include <string>

namespace {

using GameChangeFollowerTest = TableAreaTest;

// Ann's Library gains a card in the model before each notice; only a change the panels follow
// shows the new count on her Library tab. The seat that acts refreshes after its own zone put, and
// a quiet table put leaves the zone buttons as they are.
TEST_F(GameChangeFollowerTest, ZoneDeckAndReceivedMovesRedrawTheZoneTabsOthersLeaveThem)
{
    Build();
    const ZonePut received{.actingSeat = false};
    const ZonePut own{.actingSeat = true};
    const TablePut shown{.quiet = false};
    const TablePut quiet{.quiet = true};
    const MovedCards intoZoneHere{.intoZone = &received};
    const MovedCards intoZoneOwn{.intoZone = &own};
    const MovedCards ontoTable{.ontoTable = &shown};
    const MovedCards ontoTableQuietly{.ontoTable = &quiet};
    const struct
    {
        const char* what;
        GameChange change;
        bool redraws;
    } cases[] = {
        {"a zone changed", {.kind = GameChangeKind::kZoneChanged}, true},
        {"a deck put", {.kind = GameChangeKind::kDeckPut, .seat = 1}, true},
        {"a received zone put", {.kind = GameChangeKind::kCardsMoved, .moved = &intoZoneHere}, true},
        {"this seat's own zone put", {.kind = GameChangeKind::kCardsMoved, .moved = &intoZoneOwn}, false},
        {"a table put", {.kind = GameChangeKind::kCardsMoved, .moved = &ontoTable}, true},
        {"a quiet table put", {.kind = GameChangeKind::kCardsMoved, .moved = &ontoTableQuietly}, false},
        {"a statistic", {.kind = GameChangeKind::kStatChanged, .seat = 1}, false},
    };
    TabClass* library = Area().viewers[0].gameZoneTabs[1];
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    int gameId = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = library->GetText();
        decks.AddCard(1, 1, AllDecksRecordClass::kTop, MakeOwnedCard(++gameId, 0, 1));
        FollowGameChangeInPanels(c.change);
        EXPECT_EQ(library->GetText(),
                  c.redraws ? "Library:" + std::to_string(decks.GetZoneCardCount(1, 1)) : before);
        // The next case starts from tabs that show the model.
        FollowGameChangeInPanels({.kind = GameChangeKind::kZoneChanged});
    }
}

}  // namespace
