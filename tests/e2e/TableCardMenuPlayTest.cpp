// Two real program processes: cards of both players lie on the table, the host selects them all
// and sends them through the table card menu to the top, then to the bottom, of their owners'
// zones; afterwards both seats hold the same game, each card in its own owner's zone.
#include "support/GameDriver.h"

#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kHand = 0;
constexpr int kFolio = 1;
constexpr int kArchive = 2;
constexpr int kTableCardMenu = 2;

// The owner ids of the cards of a zone line ("index/gameId/owner/controller" each), in order.
std::string Owners(const std::string& zoneLine)
{
    std::istringstream in(zoneLine.substr(zoneLine.find(':') + 1));
    std::string card;
    std::string owners;
    while (in >> card) {
        const size_t first = card.find('/');
        const size_t second = card.find('/', first + 1);
        owners += card.substr(second + 1, card.find('/', second + 1) - second - 1) + " ";
    }
    return owners;
}

class TableCardMenuPlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        std::string why;
        ASSERT_TRUE(HostAndJoin(host, joiner, why)) << why;
        ASSERT_TRUE(host.Run("loaddeck\t" + std::string(kDeck)));
        ASSERT_TRUE(joiner.Run("loaddeck\t" + std::string(kDeck)));
        ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
    }

    // Each player puts the top two cards of his Folio on the table.
    void PlayCardsOfBoth()
    {
        for (GameDriver* seat : {&host, &joiner})
            for (int i = 0; i < 2; ++i) {
                const std::string owner = seat == &host ? "1" : "2";
                ASSERT_TRUE(seat->Run("totable\t" + owner + "\t" + std::to_string(kFolio) + "\t0"));
                ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();
            }
        ASSERT_EQ(CountAfter(StateLine(host.GameState(), "table "), "table "), 4) << host.GameState();
    }

    GameDriver host{"Ann"};
    GameDriver joiner{"Bob"};
};

TEST_F(TableCardMenuPlay, CardsOfBothPlayersSentToTheirOwnersZonesLeaveTheSameGameOnBothSeats)
{
    const struct
    {
        const char* menu;
        int zone;
    } sends[] = {{"Send to TOP of", kArchive}, {"Send to BOTTOM of", kHand}};
    for (const auto& send : sends) {
        SCOPED_TRACE(send.menu);
        PlayCardsOfBoth();
        const std::string before = host.GameState();
        const int ann = CountAfter(ZoneLine(before, 1, send.zone), " cards ");
        const int bob = CountAfter(ZoneLine(before, 2, send.zone), " cards ");
        ASSERT_TRUE(host.Run("selecttable"));
        const std::string zoneName = send.zone == kArchive ? "Archive" : "Hand";
        ASSERT_TRUE(host.Run("popup\t" + std::to_string(kTableCardMenu) + "\t" + send.menu + "\t" + zoneName));
        ASSERT_TRUE(WaitForSameGame(host, joiner)) << host.GameState() << "\n" << joiner.GameState();

        const std::string after = host.GameState();
        EXPECT_EQ(CountAfter(StateLine(after, "table "), "table "), 0) << after;
        const std::string annZone = ZoneLine(after, 1, send.zone);
        const std::string bobZone = ZoneLine(after, 2, send.zone);
        EXPECT_EQ(CountAfter(annZone, " cards "), ann + 2) << after;
        EXPECT_EQ(CountAfter(bobZone, " cards "), bob + 2) << after;
        // Each card went to its own owner's zone.
        EXPECT_EQ(Owners(annZone).find("2 "), std::string::npos) << annZone;
        EXPECT_EQ(Owners(bobZone).find("1 "), std::string::npos) << bobZone;
    }
    // The joiner writes the host's moves of his cards from his own point of view.
    EXPECT_NE(joiner.GameLog().find(" from the table to the top of Bob's Archive. (Archive: "), std::string::npos)
        << joiner.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
