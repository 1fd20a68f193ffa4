// The state object's loading of the plug-in's decks into the deck being edited.
#include "core/State.h"
#include "plugin/Plugin.h"

#include "deck/StateDeck.h"
#include "support/CapturedLogLines.h"
#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using StateDeckTest = StateInFolderTest;

TEST_F(StateDeckTest, LoadPluginDeckByKind)
{
    CapturedLogLines logs;
    state.GetPlugin()->SetName("Quillmoor");
    folder.WriteFile("plugins/Quillmoor/decks/starter.txt", "4 Card\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dek", "<deck version=\"0.8\"></deck>\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dec", "4 Card\n");

    EXPECT_EQ(LoadPluginDeck(state, "starter.txt"), 0);
    EXPECT_EQ(LoadPluginDeck(state, "starter.dek"), 0);
    EXPECT_EQ(LoadPluginDeck(state, "starter.DEK"), 0);  // the kind is found without regard to case
    EXPECT_EQ(LoadPluginDeck(state, "starter.dec"), 1);
    EXPECT_EQ(LoadPluginDeck(state, "missing.txt"), 1);

    EXPECT_EQ(logs.game, std::vector<std::string>{"Deck file not found: plugins/Quillmoor/decks/missing.txt"});
}

}  // namespace
