/*
 * Reads a sample plug-in's decks from a folder copied for the test, writes one back and compares
 * the text with the original file, while collecting log lines to show that nothing was reported.
 */
#include "core/LogWriters.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Static so that the log callbacks, which capture nothing, can reach it. It outlives a test and is
// therefore cleared at the start.
std::vector<std::string>& LogLines()
{
    static std::vector<std::string> lines;
    return lines;
}

// The ready decks of the sample plug-in read without a complaint into the zones they name and
// are written back as they stand.
TEST(SampleDecksTest, ReadyDecksOfTheSamplePluginLoadWhole)
{
    TestFolder folder;
    TestState state;
    LogLines().clear();
    SetLogTargets({[](const char* text, int, int, int) { LogLines().push_back(text); }, [](const char*) {},
                   [](const char*) {}, [] {}});
    folder.CopyFixture("plugins/Quillmoor", "plugins/Quillmoor");
    state->GetPlugin()->Load("Quillmoor");
    // Stops the test on another count, since deck zone 3 is read below.
    ASSERT_EQ(state->GetPlugin()->GetNumDeckZones(), 4);
    const std::string decks = "plugins/Quillmoor/decks/";

    DeckClass& deck = state->GetDeck();
    // The deck's read and write calls return false on success.
    ASSERT_FALSE(deck.ReadDeckFile((decks + "Moorland Scribes.dek").c_str()));
    EXPECT_EQ(deck.SuperZoneAt(0).GetNumEntries(), 22);
    EXPECT_EQ(deck.SuperZoneAt(3).GetNumEntries(), 4);
    EXPECT_STREQ(deck.GetMetaValue(0), "Moorland Scribes");
    ASSERT_FALSE(deck.WriteDeckFile("again.dek"));
    EXPECT_EQ(folder.ReadFile("again.dek"), folder.ReadFile(decks + "Moorland Scribes.dek"));

    // The matching text below also shows that no card of the deck read before is left.
    ASSERT_FALSE(deck.ReadDeckList((decks + "Tidewater Tides.txt").c_str()));
    EXPECT_EQ(deck.GetTotalCards(), 31);
    EXPECT_EQ(deck.GetDeckListText(), folder.ReadFile(decks + "Tidewater Tides.txt"));
    // Lines still pending would otherwise be missed by the check.
    FlushPendingLogLines();
    EXPECT_TRUE(LogLines().empty()) << LogLines().front();
    SetLogTargets({nullptr, nullptr, nullptr, nullptr});
}

}  // namespace
