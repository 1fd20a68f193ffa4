// A deck's room, checked alike by the seat that loads a deck and by every seat that receives it:
// each of its zones empties the zone it goes into, so it may hold as many cards as a zone holds.
#include "GameHooksForTests.h"
#include "GameMessagesTestSupport.h"
#include "game/CardLimits.h"
#include "game/GameChange.h"
#include "game/ZoneCodec.h"

namespace {

class DeckRoomTest : public GameMessagesFixture
{
protected:
    QuietGameHooks quietHooks;
};

TEST_F(DeckRoomTest, EverySeatTakesADeckUpToAFullZoneAndRefusesOneCardMore)
{
    const struct
    {
        const char* what;
        int cards;
        bool fits;
    } sizes[] = {
        {"fits", kMaxZoneCards - 1, true},
        {"exactly full", kMaxZoneCards, true},
        {"over by one", kMaxZoneCards + 1, false},
    };
    const struct
    {
        const char* what;
        int zone;
    } puts[] = {{"a whole deck", -1}, {"one zone", 1}};
    for (const auto& put : puts) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(std::string(put.what) + ", " + size.what);
            // Zone 1 of the deck is filled; the others of a whole deck stay empty.
            std::vector<ItemClass> zones(put.zone < 0 ? 3 : 1, Zone(1));
            std::vector<CardRecord> records;
            ItemClass& filled = zones[put.zone < 0 ? 1 : 0];
            for (int i = 0; i < size.cards; ++i) {
                filled.AddChildAtBottom(Card(1000 + i, 1, 1));
                records.push_back({1, 1000 + i, 1, 1});
            }
            std::vector<std::vector<CardRecord>> sent(zones.size());
            sent[put.zone < 0 ? 1 : 0] = records;

            // The seat that loads it: a refusal is told once, as a zone's.
            static std::vector<RoomRefused> refusals;
            refusals.clear();
            gGameHooks.GameChanged = [](const GameChange& change) {
                if (const auto* fact = std::get_if<RoomRefused>(&change))
                    refusals.push_back(*fact);
            };
            std::vector<int> counts;
            for (const ItemClass& zone : zones)
                counts.push_back(zone.GetNumEntries());
            EXPECT_EQ(CheckDeckRoom(counts), size.fits);
            ASSERT_EQ(refusals.size(), size.fits ? 0u : 1u);
            if (!size.fits) {
                EXPECT_FALSE(refusals[0].onTable);
                EXPECT_EQ(refusals[0].most, kMaxZoneCards);
            }

            // A seat that receives it: the zone it would overfill keeps its one card.
            Wire({1, 2});
            games[2]->GetAllDecks().AddCard(1, 1, AllDecksRecordClass::kTop, Card(77, 1, 1));
            const size_t logged = NetLog(2).size();
            Deliver(2, GENERICGAMEDECK, 1, EncodeDeck({1, put.zone, 1, sent}));
            const std::vector<std::string> lines = NetLog(2);
            EXPECT_EQ(games[2]->GetAllDecks().GetZoneCardCount(1, 1), size.fits ? size.cards : 1);
            ASSERT_EQ(lines.size(), logged + (size.fits ? 0 : 1));
            if (!size.fits) {
                EXPECT_NE(lines.back().find("refused"), std::string::npos) << lines.back();
                EXPECT_NE(lines.back().find(kZoneOverfull), std::string::npos) << lines.back();
            }
        }
    }
}

}  // namespace
