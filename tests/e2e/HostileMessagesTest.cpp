// Hostile game messages from raw clients joined to a real host, beside an honest client: each is
// refused with one line in the net log of every program it reaches, the host's and the honest
// client's games stay as they were, and both keep answering: each refusal and command within five
// seconds, a bound loose enough for a loaded test machine and far below what reading the refused
// cards would take.
#include "support/GameDriver.h"
#include "support/NetLogNotes.h"
#include "support/RawGameClient.h"

#include "net/RefusalLog.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kAnn = 1, kBob = 2, kEve = 3, kSam = 4;

// The refusals in a program's net log, oldest first.
std::vector<std::string> Refusals(const GameDriver& driver)
{
    return NetLogNotes(driver.Path() + "/" + kNetLogFileName);
}

// Integer lines.
std::string Lines(std::initializer_list<long long> values)
{
    std::string text;
    for (long long value : values)
        text += std::to_string(value) + "\n";
    return text;
}

// n card records of zone messages (card index, game id, owner, controller), new cards of owner.
std::string NewRecords(int n, int owner)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += Lines({i % 5, 400000 + i, owner, owner});
    return text;
}

// n cards of kind 41, each its sixteen lines; the receiver refuses the count before it reads them.
std::string TableCards(int n)
{
    std::string text = Lines({-6, 0, 0, n});
    for (int i = 0; i < n; ++i)
        text += Lines({i, 500000 + i, 0, 0, 0, 0, kEve, kEve, 0}) + "\n0\n0\n0\n0\n";
    return text;
}

class HostileMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        port = static_cast<unsigned short>(FindFreeUdpPort());
        ASSERT_TRUE(host.Start());
        ASSERT_TRUE(bob.Start());
        ASSERT_TRUE(host.Host(std::to_string(port), "3"));
        ASSERT_TRUE(host.WaitForSeatValue("status", "Game: hosting 1"));
        ASSERT_TRUE(bob.Join("127.0.0.1", std::to_string(port)));
        ASSERT_TRUE(bob.WaitForSeatValue("status", "Game, players: 2")) << bob.GameLog();
        ASSERT_TRUE(host.Run("loaddeck\t" + std::string(kDeck)));
        ASSERT_TRUE(bob.Run("loaddeck\t" + std::string(kDeck)));
        ASSERT_TRUE(bob.Run("draw\t3"));
        // Eve takes the last seat, Sam watches.
        ASSERT_TRUE(eve.Join(port));
        ASSERT_TRUE(sam.Join(port));
        ASSERT_EQ(eve.YourId(), kEve);
        ASSERT_EQ(sam.YourId(), kSam);
        ASSERT_TRUE(WaitUntil(
            [&] {
                Poll();
                const std::string state = host.GameState();
                return state.find("player 4 Sam spectator 1") != std::string::npos && state == bob.GameState();
            },
            15s))
            << host.GameState() << "\n"
            << bob.GameState();
    }

    void Poll()
    {
        eve.Poll();
        sam.Poll();
    }

    // Waits at most five seconds until the program's net log holds count lines, polling the raw
    // clients meanwhile.
    bool WaitForRefusals(const GameDriver& driver, size_t count)
    {
        return WaitUntil(
            [&] {
                Poll();
                return Refusals(driver).size() >= count;
            },
            5s);
    }

    // Both programs run a command within five seconds.
    void ExpectResponsive()
    {
        EXPECT_TRUE(host.Run("dump\tping.txt", 5s));
        EXPECT_TRUE(bob.Run("dump\tping.txt", 5s));
    }

    unsigned short port = 0;
    GameDriver host{"Ann"};
    GameDriver bob{"Bob"};
    RawGameClient eve{"Eve"};
    RawGameClient sam{"Sam"};
};

TEST_F(HostileMessages, EachIsRefusedWithOneNetLogLineAndLeavesBothGamesAsTheyWere)
{
    const std::string before = host.GameState();
    ASSERT_EQ(bob.GameState(), before);
    ASSERT_NE(before.find("zone 2 0 visible 2 cards 3:"), std::string::npos) << before;
    ASSERT_EQ(before.find("zone 1 1 visible cards 0:"), std::string::npos) << before;

    RawGameClient nobody("Nobody");
    ASSERT_TRUE(nobody.Connect(port));

    struct Hostile
    {
        const char* what;
        RawGameClient* from;
        int sender;
        int kind;
        std::string text;
        const char* reason;
        bool reachesBob;  // the host relays it: the honest client refuses it too
    } cases[] = {
        // Rights: another player's zones and the game's state.
        {"Bob's hand replaced", &eve, kEve, GENERICGAMEZONESYNC, Lines({kBob, 0, 0, 1}) + NewRecords(1, kBob),
         "only the host or a player loading a saved game sets this", true},
        {"Ann's deck emptied", &eve, kEve, GENERICGAMEZONESYNC, Lines({kAnn, 1, 0, 0}),
         "only the host or a player loading a saved game sets this", true},
        {"Bob's hand emptied by a shuffle from no reveal slot", &eve, kEve, GENERICGAMEZONESHUFFLE,
         Lines({kBob, 0, 0, 42, 2, 0}), "the reveal slot is out of range", true},
        {"a card from nowhere into Bob's hand", &eve, kEve, GENERICGAMETRANSFERITEMTOZONE,
         Lines({kEve, 0, kBob, 0, 0, 0, 0, 1, 0, 300001, kEve, kEve, 0, 0}), "a card is not where the message says",
         true},
        {"turn, phase, seats and global statistics", &eve, kEve, GENERICGAMEGAMEINFO,
         Lines({7, 1, 2}) + "Ann\nEve\n" + Lines({50, 60}), "only the host or a player loading a saved game sets this",
         true},
        {"a zoom line in Ann's name", &eve, kEve, GENERICGAMEZOOMSYNC, "Ann sets everyone's table zoom to 100%.",
         "the line does not begin with its sender's name", true},
        {"a scale line in Ann's name", &eve, kEve, GENERICGAMESCALESYNC, "Ann sets everyone's table scale to 100%.",
         "the line does not begin with its sender's name", true},
        {"a spectator empties Bob's zones", &sam, kSam, GENERICGAMEDECK, Lines({kBob, -1, 0, 0, 0, 0, 0}),
         "a spectator changes nothing in the game", true},
        {"a spectator clears the table", &sam, kSam, GENERICGAMECLEARTABLE, "",
         "a spectator changes nothing in the game", true},
        {"a spectator takes Bob's seat", &sam, kSam, GENERICGAMESEATCHANGE, Lines({kSam, 1}), "the seat is not free",
         true},
        {"a connection without a player clears the table", &nobody, -1, GENERICGAMECLEARTABLE, "",
         "its connection has no listed player", false},
        // Counts: what the table and a zone hold.
        {"5,000 cards onto the table", &eve, kEve, GENERICGAMETRANSFERITEMTOTABLE, TableCards(5000),
         "it moves more cards than the table holds", true},
        {"20,000 cards onto the table", &eve, kEve, GENERICGAMETRANSFERITEMTOTABLE, TableCards(20000),
         "it moves more cards than the table holds", true},
        {"5,000,000 unknown table card ids", &eve, kEve, GENERICGAMEALTERITEMONTABLE,
         Lines({5, 5000000}) + NewRecords(500, kEve), "it names more cards than the table holds", true},
        {"a deck of 100,000 cards", &eve, kEve, GENERICGAMEDECK, Lines({kEve, 0, 1, 100000}) + NewRecords(100000, kEve),
         "the zone would hold more cards than it can", true},
    };
    for (const Hostile& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t hostLines = Refusals(host).size();
        const size_t bobLines = Refusals(bob).size();
        ASSERT_TRUE(c.from->SendGeneric(c.kind, c.sender, c.sender, true, c.text));
        ASSERT_TRUE(WaitForRefusals(host, hostLines + 1)) << "host: no refusal within five seconds";
        if (c.reachesBob) {
            ASSERT_TRUE(WaitForRefusals(bob, bobLines + 1)) << "honest client: no refusal within five seconds";
        }
        ExpectResponsive();
        const std::string from = c.sender == -1 ? "from " : "from " + std::to_string(c.sender);
        const std::string tail = ": " + std::string(c.reason);
        const std::vector<std::string> hostNotes = Refusals(host);
        ASSERT_EQ(hostNotes.size(), hostLines + 1);
        EXPECT_NE(hostNotes.back().find("kind " + std::to_string(c.kind) + " " + from), std::string::npos)
            << hostNotes.back();
        EXPECT_EQ(hostNotes.back().substr(hostNotes.back().size() - tail.size()), tail);
        const std::vector<std::string> bobNotes = Refusals(bob);
        ASSERT_EQ(bobNotes.size(), bobLines + (c.reachesBob ? 1 : 0));
        if (c.reachesBob) {
            EXPECT_EQ(bobNotes.back(), hostNotes.back());
        }
    }
    EXPECT_EQ(host.GameState(), before);
    EXPECT_EQ(bob.GameState(), before);

    // A flood of moves that break off: each program writes the kind's error line once, and the
    // net log only Eve's share of lines.
    const std::string broken = Lines({kEve, 0, kBob, 0, 0, 0, 0, 1, 0}) + "3000";
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(eve.SendGeneric(GENERICGAMETRANSFERITEMTOZONE, kEve, kEve, true, broken));
    const std::string error = "Error #142. Tell Vorrel about it! (support@tavvikard.invalid)";
    for (GameDriver* seat : {&host, &bob}) {
        EXPECT_TRUE(WaitUntil(
            [&] {
                Poll();
                return seat->CountGameLogLines(error) > 0;
            },
            5s));
        seat->Run("dump\tping.txt");
        EXPECT_EQ(seat->CountGameLogLines(error), 1);
        int fromEve = 0;
        for (const std::string& note : Refusals(*seat))
            fromEve += note.find(" from 3: ") != std::string::npos ? 1 : 0;
        EXPECT_EQ(fromEve, RefusalLogClass::kLinesPerInterval);
    }
    ExpectResponsive();
    EXPECT_EQ(host.GameState(), before);
    EXPECT_EQ(bob.GameState(), before);
}

TEST_F(HostileMessages, APlayersDeckForAnotherIsAnnouncedOnEverySeat)
{
    // A pack or deck loaded into another player's zones is his to load; it never arrives silently.
    ASSERT_TRUE(eve.SendGeneric(GENERICGAMEDECK, kEve, kEve, true, Lines({kBob, 0, 0, 1}) + NewRecords(1, kBob)));
    for (GameDriver* seat : {&host, &bob})
        EXPECT_TRUE(WaitUntil(
            [&] {
                Poll();
                return seat->GameLog().find("Eve loads a deck to Bob's ") != std::string::npos;
            },
            5s))
            << seat->GameLog();
    EXPECT_TRUE(WaitUntil([&] { return host.GameState() == bob.GameState(); }, 5s));
    EXPECT_TRUE(Refusals(host).empty());
}

}  // namespace

}  // namespace E2E_FILE
