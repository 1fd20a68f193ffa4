// The state object's loading of the plug-in's decks into the deck being edited.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/TextField.h"

#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

namespace {

using StateDeckTest = StateInFolderTest;

TEST_F(StateDeckTest, LoadPluginDeckByKind)
{
    TextFieldClass log;
    state.GetWidgets().gameLogField = &log;
    state.GetPlugin()->SetName("Quillmoor");
    folder.WriteFile("plugins/Quillmoor/decks/starter.txt", "4 Card\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dek", "<deck version=\"0.8\"></deck>\n");
    folder.WriteFile("plugins/Quillmoor/decks/starter.dec", "4 Card\n");

    EXPECT_EQ(state.LoadPluginDeck("starter.txt"), 0);
    EXPECT_EQ(state.LoadPluginDeck("starter.dek"), 0);
    EXPECT_EQ(state.LoadPluginDeck("starter.DEK"), 0);  // the kind is found without regard to case
    EXPECT_EQ(state.LoadPluginDeck("starter.dec"), 1);
    EXPECT_EQ(state.LoadPluginDeck("missing.txt"), 1);

    ASSERT_EQ(log.GetNumEntries(), 1);
    EXPECT_STREQ(log.GetLineText(0), "Deck file not found: plugins/Quillmoor/decks/missing.txt");
    state.GetWidgets().gameLogField = nullptr;
}

}  // namespace
