// The legacy program's card pool panel: its own buttons without help texts, no name field or
// recent pools, and the one pool file in the decks folder that "Save card pool", "Load saved
// pool" and "Delete all in pool" work on.
#include "core/State.h"
#include "legacy/LegacyCardPoolPanel.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Viewport.h"

#include "legacy/KeywordPluginTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LegacyCardPoolPanel : public KeywordDeckEditorTest
{
protected:
    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }
    static DeckListSpreadSheetClass& Pool() { return *Editor().cardPoolList; }

    // The panel's buttons in the order they were added.
    static std::vector<ButtonClass*> Buttons()
    {
        std::vector<ButtonClass*> buttons;
        ViewportClass* panel = Editor().frame.cardPoolPanel;
        for (int i = 0; i < panel->GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(panel->GetChild(i)))
                buttons.push_back(button);
        return buttons;
    }
    static void Click(const char* caption)
    {
        for (ButtonClass* button : Buttons())
            if (std::string(button->GetText()) == caption)
                return button->GetLeftClickFunction()();
        ADD_FAILURE() << "no button " << caption;
    }
};

TEST_F(LegacyCardPoolPanel, ItsButtonsKeepOnePoolFileInTheDecksFolder)
{
    ASSERT_NE(Editor().cardPoolList, nullptr);
    std::vector<std::string> captions;
    for (const ButtonClass* button : Buttons()) {
        captions.emplace_back(button->GetText());
        EXPECT_STREQ(button->GetName(), "") << button->GetText() << " has no help text";
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Add All to Deck", "Verify Deck", "Return to Free Build", "Selected +1",
                                        "Selected +4", "Selected +10", "Selected -1", "Selected -ALL", "View tiled",
                                        "Add a pack...", "Save card pool", "Load saved pool", "Delete all in pool"}));
    EXPECT_EQ(Editor().cardPool.nameField, nullptr);
    EXPECT_EQ(Editor().cardPool.recentSelector, nullptr);

    const PluginClass& plugin = *gState->GetPlugin();
    for (int i = 0; i < 3; ++i)
        Pool().AddCard(plugin.FindCardByName("Smooth Pebble"));
    Pool().AddCard(plugin.FindCardByName("River Frog"));
    Click("Save card pool");
    const std::string text = folder.ReadFile("plugins/Pebblewick/decks/CardPool.txt");
    EXPECT_NE(text.find("3\tSmooth Pebble\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1\tRiver Frog\n"), std::string::npos) << text;

    Click("Delete all in pool");
    EXPECT_EQ(Pool().GetNumEntries(), 0);
    Click("Load saved pool");
    EXPECT_EQ(Pool().GetTotalCount(), 4);
    EXPECT_EQ(Pool().GetCardCount(plugin.FindCardByName("Smooth Pebble")), 3);
}

// A line is a count, blanks or tabs, and a name, with either line end; the load empties the pool
// first and stops at the first line whose name is no card, so the lines after it are not read.
TEST_F(LegacyCardPoolPanel, ItsLoadStopsAtTheFirstLineOfNoCard)
{
    const PluginClass& plugin = *gState->GetPlugin();
    Pool().AddCard(plugin.FindCardByName("Heron"));
    folder.WriteFile("plugins/Pebblewick/decks/CardPool.txt",
                     "2 \t River Frog\r\n1\tNo Such Card\r\n4\tSmooth Pebble\r\n");
    ASSERT_TRUE(LoadLegacyCardPoolFile());
    EXPECT_EQ(Pool().GetTotalCount(), 2);
    EXPECT_EQ(Pool().GetCardCount(plugin.FindCardByName("River Frog")), 2);
}

}  // namespace
