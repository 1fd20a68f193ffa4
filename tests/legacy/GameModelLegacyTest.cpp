// The legacy program's game model where it differs from the later one: a zone's two visibility
// flags in place of a list, its reset sizes, shuffled mark and shuffle, the players' zones'
// default visibility, the zone viewer's two buttons and their lines, and the reveal lines.
// A watcher here still turns the table's cards and opens its menus, though he changes nothing else.
#include "game/GameTestSupport.h"

#include "game/Decks.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/ZoneVisibility.h"
#include "table/CardLogLines.h"
#include "table/Shuffles.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Wraps the game's change hook for the length of one test and puts the saved hooks back
// afterwards.
class GameModelLegacyTest : public GameModelTest
{
protected:
    GameModelLegacyTest()
    {
        // Only the reveal slots' views stay still; the rest of what changed is followed as before.
        static void (*follow)(const GameChange&) = nullptr;
        // savedHooks is initialised before this body runs, so it already holds the hook that the
        // base fixture left. The pointer is static because the lambda below captures nothing and
        // can reach only static storage; it is set afresh for each test.
        follow = savedHooks.GameChanged;
        gGameHooks.GameChanged = [](const GameChange& change) {
            if (!std::holds_alternative<RevealSlotFilled>(change) &&
                !std::holds_alternative<RevealSlotViewersSet>(change) &&
                !std::holds_alternative<RevealSlotVisibilityFlipped>(change) &&
                !std::holds_alternative<RevealedCardsPutBack>(change))
                follow(change);
        };
        // These names turn up word for word in the log lines that the tests below expect.
        Plugin().SetGameZoneName(0, "Hand");
        Plugin().SetGameZoneName(1, "Library");
    }
    ~GameModelLegacyTest() override { gGameHooks = savedHooks; }

    // Every listed player gets his zones.
    void Seat(std::initializer_list<int> ids)
    {
        // The players are added before their decks, since each deck is made for a player's id.
        AddPlayers(Game(), ids);
        for (int id : ids)
            Game().GetAllDecks().AddCompleteDeck(id);
    }
    // Gives the zone inside the game itself, so changes through the reference count for the game.
    // The owner needs a deck from Seat first: the index found goes straight to DeckAt.
    ItemClass& ZoneOf(int owner, int zone)
    {
        AllDecksRecordClass& decks = Game().GetAllDecks();
        return decks.DeckAt(decks.FindDeckByOwner(owner)).ZoneAt(zone);
    }
    static std::vector<int> Listed(const ItemClass& zone)
    {
        // The call fills the buffer and returns how many ids it wrote. Both iterators are worked
        // out before the vector copies, so the buffer is filled by then.
        int ids[ItemClass::kMaxVisibleTo];
        return std::vector<int>(ids, ids + zone.GetVisibleToList(ids));
    }
    // Needs at least one logged line, since back() on an empty list is undefined.
    static const std::string& LastLine() { return GameLogLines::Lines().back(); }

    GameHooks savedHooks = gGameHooks;
};

TEST_F(GameModelLegacyTest, AZoneKeepsTwoFlagsThatAnswerForTheList)
{
    const ItemClass fresh;
    EXPECT_EQ(fresh.GetWidthOnTable(), 0.0f);
    EXPECT_EQ(fresh.GetHeightOnTable(), 0.0f);
    EXPECT_EQ(fresh.GetPixelWidth(), 0);
    EXPECT_EQ(fresh.GetPixelHeight(), 0);

    AddPlayers(Game(), {1});
    ItemClass zone = Zone(1);
    EXPECT_FALSE(zone.GetIsVisibleToOwner());
    EXPECT_FALSE(zone.GetIsVisibleToOthers());
    // Shown to the others while nobody else plays: a player who sits down later sees it.
    zone.SetOthersVisibility(true);
    // The copy has to carry the flag itself: a copied list of viewers would be empty here, with
    // player 1 alone.
    ItemClass copy;
    copy.CopyFrom(zone);
    EXPECT_TRUE(copy.GetIsVisibleToOthers());
    AddPlayers(Game(), {1, 2, 3});
    EXPECT_TRUE(copy.GetIsVisibleToPlayer(3));
    EXPECT_FALSE(copy.GetIsVisibleToPlayer(1));
    // The list is worked out from the flag and the players now present: others on, owner off, and
    // owner 1 gives 2 and 3.
    EXPECT_EQ(Listed(copy), (std::vector<int>{2, 3}));
    EXPECT_TRUE(copy.GetIsVisibleToAllOthers());
    EXPECT_FALSE(copy.GetIsVisibleToEveryone());

    copy.SetOwnerVisibility(true);
    EXPECT_EQ(Listed(copy), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(copy.GetIsVisibleToEveryone());
    // No single player is added or taken off.
    copy.RemoveVisibleTo(2);
    EXPECT_TRUE(copy.GetIsVisibleToPlayer(2));

    // A list given to the zone sets the flags.
    const int ownerOnly[] = {1};
    // The list {1} holds the owner and nobody else, so the owner's flag goes on and the others'
    // flag off.
    copy.SetVisibleToList(1, ownerOnly);
    EXPECT_TRUE(copy.GetIsVisibleToOwner());
    EXPECT_FALSE(copy.GetIsVisibleToOthers());
    const int oneOther[] = {3};
    // One other player is enough to set the others' flag: {3} shows the zone to player 2 as well,
    // and hides it from owner 1, who is not listed.
    copy.SetVisibleToList(1, oneOther);
    EXPECT_FALSE(copy.GetIsVisibleToOwner());
    EXPECT_TRUE(copy.GetIsVisibleToPlayer(2));

    // A list given before the zone's owner is known is read once he is.
    ItemClass view = Zone(-1);
    // With owner -1 the list {1} cannot yet be split into owner and others. Setting owner 1
    // settles it as owner only.
    view.SetVisibleToList(1, ownerOnly);
    view.SetOwnerId(1);
    EXPECT_TRUE(view.GetIsVisibleToOwner());
    EXPECT_FALSE(view.GetIsVisibleToOthers());
    // Setting a flag directly ends the wait for an owner. Were the list {1} read again for owner
    // 2, it would turn the owner's flag off, yet the check below finds it on.
    view.SetOthersVisibility(true);
    view.SetOwnerId(2);
    EXPECT_TRUE(view.GetIsVisibleToOwner()) << "flags set as flags stay";
}

TEST_F(GameModelLegacyTest, TheShuffledMarkClearsOnlyWhenWhatYouSeeChanges)
{
    // The mark survives when the value set equals the old one, and is cleared, with a printed
    // line, when it differs in either direction.
    const struct
    {
        bool before, after, marked;
        bool printed;
    } cases[] = {
        {true, true, true, false},
        {false, false, true, false},
        {false, true, false, true},
        {true, false, false, true},
    };
    for (const auto& c : cases) {
        ItemClass zone = Zone(1);
        // The starting visibility is set before the mark, because a change of visibility would
        // clear the mark again.
        zone.SetIsVisibleToYou(c.before);
        zone.SetIsShuffled(true);
        // Capture starts after the set-up, so a line printed by the first visibility call is not
        // counted.
        testing::internal::CaptureStdout();
        zone.SetIsVisibleToYou(c.after);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(zone.GetIsShuffled(), c.marked) << c.before << c.after;
        EXPECT_EQ(out == "ItemClass::SetIsRevealed\n", c.printed) << out;
        EXPECT_EQ(zone.GetIsVisibleToYou(), c.after);
    }
    // A revealed zone answers its own flag too.
    ItemClass revealed = Zone(1);
    revealed.SetRevealSlot(2);
    revealed.SetIsVisibleToYou(true);
    EXPECT_TRUE(revealed.GetIsVisibleToYou());
}

TEST_F(GameModelLegacyTest, AMarkedZoneIsNeverShuffledAgainWhoeverSeesIt)
{
    AddPlayers(Game(), {1, 2});
    ItemClass zone = Zone(1);
    zone.Shuffle();
    EXPECT_FALSE(zone.GetIsShuffled()) << "an empty zone stays unmarked";
    // Forty cards with different game ids make it practically impossible for a real second shuffle
    // to give the same order by chance. The card indexes repeat (id % 5), so the comparison goes
    // by game id.
    for (int id = 1; id <= 40; ++id)
        zone.AddChildAtBottom(Card(id, 1, id % 5));
    zone.SetOwnerVisibility(true);
    zone.SetOthersVisibility(true);
    zone.Shuffle();
    EXPECT_TRUE(zone.GetIsShuffled()) << "marked though everybody sees it";
    // Taken after the first shuffle. The zone is marked by then, so the second call must leave
    // this order alone.
    const std::vector<int> order = GameIds(zone);
    zone.Shuffle();
    EXPECT_EQ(GameIds(zone), order);

    // A single card has no children either, yet unlike the empty zone it does get the mark.
    ItemClass card = Card(50);
    card.Shuffle();
    EXPECT_TRUE(card.GetIsShuffled());
}

TEST_F(GameModelLegacyTest, APlayersZonesTakeThePluginsTwoFlags)
{
    // Alone at the table: the zone shown to the others stays so for whoever joins.
    Seat({1});
    AllDecksRecordClass& decks = Game().GetAllDecks();
    // Zone 0 is hidden from all, zone 1 is shown to its owner only and zone 2 to both sides, even
    // though player 1 has nobody else to show it to.
    const struct
    {
        int zone;
        bool toOwner, toOthers;
    } defaults[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const auto& d : defaults) {
        EXPECT_EQ(decks.GetZoneIsVisibleToOwner(1, d.zone), d.toOwner) << d.zone;
        EXPECT_EQ(decks.GetZoneIsVisibleToOthers(1, d.zone), d.toOthers) << d.zone;
    }
    // Players who leave take nothing with them.
    decks.RemovePlayerFromVisibility(2);
    // Dropping viewers works on players, while the zone keeps a flag for the others as a group, so
    // zone 2 stays shown.
    decks.DropDepartedViewers();
    EXPECT_TRUE(decks.GetZoneIsVisibleToOthers(1, 2));

    decks.SetZoneIsVisibleToOwner(1, 0, true);
    decks.SetZoneIsVisibleToOthers(1, 2, false);
    EXPECT_TRUE(decks.GetZoneIsVisibleToOwner(1, 0));
    EXPECT_FALSE(decks.GetZoneIsVisibleToOthers(1, 2));
    // Deck 0 belongs to player 1, the only one seated. Zone 0's owner flag and zone 2's others
    // flag were just set the opposite way, so the call has to overwrite single settings too.
    decks.DeckAt(0).SetAllZonesVisibility(false, true);
    for (int z = 0; z < 3; ++z) {
        EXPECT_FALSE(decks.GetZoneIsVisibleToOwner(1, z));
        EXPECT_TRUE(decks.GetZoneIsVisibleToOthers(1, z));
    }

    testing::internal::CaptureStdout();
    decks.PrintZone(1, 0);
    // Player 9 has no deck: the printed line has -1 where player 1's has 0, and no "preP" line
    // follows it.
    decks.PrintZone(9, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ZonePrint:1 0 0 1\npreP\nZonePrint:9 0 -1 1\n");
}

TEST_F(GameModelLegacyTest, EachZoneButtonFlipsOneFlagAndSaysWhich)
{
    Seat({1, 2});
    gState->SetZoneListSelectedZone(0);
    // The rows build on one another, so their order matters. Player 1's others' flag goes on in
    // the first row and off in the last, his owner's flag on in the second and off in the third.
    // The wording says "himself" when the one who presses owns the zone, and "its owner"
    // otherwise.
    const struct
    {
        int owner;
        void (*press)();
        const char* line;
    } presses[] = {
        {1, &ToggleZoneShownToOthersFunction, "P1 reveals P1's Hand zone to people other than its owner."},
        {1, &ToggleZoneShownToOwnerFunction, "P1 reveals P1's Hand zone to himself."},
        {1, &ToggleZoneShownToOwnerFunction, "P1 conceals P1's Hand zone to himself."},
        {2, &ToggleZoneShownToOwnerFunction, "P1 reveals P2's Hand zone to its owner."},
        {1, &ToggleZoneShownToOthersFunction, "P1 conceals P1's Hand zone to people other than its owner."},
    };
    for (const auto& p : presses) {
        gState->SetZoneListSelectedOwnerId(p.owner);
        p.press();
        EXPECT_EQ(LastLine(), p.line);
    }
    // Each flag of player 1's zone was pressed twice and is back off; player 2's owner flag was
    // pressed once and stays on.
    EXPECT_FALSE(ZoneOf(1, 0).GetIsVisibleToOthers());
    EXPECT_FALSE(ZoneOf(1, 0).GetIsVisibleToOwner());
    EXPECT_TRUE(ZoneOf(2, 0).GetIsVisibleToOwner());

    // A change from another seat: a line for each flag it flipped, with the sender as actor.
    GameLogLines::Lines().clear();
    // The viewers before the change: the presses above left player 2's zone shown to its owner
    // alone. Held against the flags set below, owner off and others on, both have flipped, which
    // gives two lines, the owner's first.
    const int before[] = {2};
    ZoneOf(2, 0).SetOwnerVisibility(false);
    ZoneOf(2, 0).SetOthersVisibility(true);
    AnnounceZoneVisibilityChange(2, 2, 0, 1, before);
    EXPECT_EQ(GameLogLines::Lines(),
              (std::vector<std::string>{"P2 conceals P2's Hand zone to himself.",
                                        "P2 reveals P2's Hand zone to people other than its owner."}));
}

TEST_F(GameModelLegacyTest, TheRevealLineReadsTheSlotsTwoFlags)
{
    Seat({1, 2, 3});
    // Owner 1 stays the same, so {1, 2, 3} reads as everyone, {2, 3} as the others and {1} as the
    // owner. No viewers at all turns the line into a concealing one, a count of 1 drops the
    // number, and a count of 0 says that the revealing is over. "His" gives way to the owner's
    // name when another player acts.
    const struct
    {
        int actor;
        std::vector<int> viewers;
        bool fromTop;
        int count;
        const char* line;
    } cases[] = {
        {1, {1, 2, 3}, true, 3, "P1 reveals the top 3 cards from his Hand to everyone."},
        {1, {2, 3}, false, 1, "P1 reveals the bottom card from his Hand to players other than its owner."},
        {2, {1}, true, 2, "P2 reveals the top 2 cards from P1's Hand to it's owner."},
        {1, {}, true, 2, "P1 conceals the top 2 cards from his Hand to everyone."},
        {1, {1, 2, 3}, true, 0, "P1 is no longer revealing the top of his Hand to everyone."},
    };
    for (const auto& c : cases) {
        // For the row without viewers data() may be null; it goes with a count of 0.
        LogRevealSlotChange(c.actor, 1, 0, 0, static_cast<int>(c.viewers.size()), c.viewers.data(), c.fromTop, c.count);
        EXPECT_EQ(LastLine(), c.line);
    }

    // Slot 0 is marked open first, so the request for that slot is turned down with a line.
    gState->GetRevealState().isOpen[0] = true;
    const int viewers[] = {2};
    RevealZoneCardsTo(0, 1, 0, 1, viewers, true, 1);
    EXPECT_EQ(LastLine(), "You are already revealing cards.");
}

TEST_F(GameModelLegacyTest, AWatcherTurnsTableCardsAndOpensMenusButChangesNothingElse)
{
    // Player 2 is the watcher and the checks are for his seat: the general right is refused while
    // the two narrower ones are granted.
    AddPlayers(Game(), {2, 1}, {2});
    EXPECT_FALSE(YouMayChangeGame());
    EXPECT_TRUE(YouMayChangeTableCards());
    EXPECT_TRUE(YouMayOpenMenus());
}

}  // namespace
