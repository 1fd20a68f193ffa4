// A deck card's name and set: held in place when short, on the heap when long, and kept whole
// through copies, moves and texts taken from the card itself.
#include "deck/Deck.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(DeckCard, NameAndSetSurviveCopiesAndMovesShortOrLong)
{
    const std::string longName(300, 'n');
    const std::pair<std::string, std::string> texts[] = {
        {"", ""}, {"Ash", "A"}, {std::string(46, 'x'), ""}, {std::string(46, 'x'), "B"}, {longName, "Set"},
    };
    for (const auto& [name, set] : texts) {
        SCOPED_TRACE(name.size());
        DeckCardClass card;
        card.SetNameAndSet(name.c_str(), set.c_str(), "");
        EXPECT_EQ(card.GetName(), name);
        EXPECT_EQ(card.GetSet(), set);

        DeckCardClass copy(card);
        DeckCardClass assigned;
        assigned.SetNameAndSet(longName.c_str(), "Old", "");
        assigned = card;
        DeckCardClass moved(std::move(copy));
        EXPECT_STREQ(copy.GetName(), "") << "a moved-from card is empty";
        EXPECT_STREQ(copy.GetSet(), "");
        for (const DeckCardClass* each : {&card, &assigned, &moved}) {
            EXPECT_EQ(each->GetName(), name);
            EXPECT_EQ(each->GetSet(), set);
        }
        assigned = std::move(moved);
        EXPECT_EQ(assigned.GetName(), name);
        EXPECT_EQ(assigned.GetSet(), set);

        // Its own texts given back, swapped.
        card.SetNameAndSet(card.GetSet(), card.GetName(), "");
        EXPECT_EQ(card.GetName(), set);
        EXPECT_EQ(card.GetSet(), name);
    }
}

TEST(DeckCard, EscapedTextsAreDecodedAndTheSetTrimmed)
{
    DeckCardClass card;
    const std::string longName = "Tom &amp; Jerry " + std::string(80, 'z');
    card.TakeNameAndSet(longName, "  &lt;Core&gt; ");
    EXPECT_EQ(card.GetName(), "Tom & Jerry " + std::string(80, 'z'));
    EXPECT_STREQ(card.GetSet(), "<Core>");
    card.TakeNameAndSet("Ash", "A");
    EXPECT_STREQ(card.GetName(), "Ash");
    EXPECT_STREQ(card.GetSet(), "A");
}

}  // namespace
