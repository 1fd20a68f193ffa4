// The legacy program's deck editor with a keyword plug-in: no control carries a help text, and
// "Load to you" puts the first deck zone into the second game zone and each further deck zone into
// the game zone added for it.
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/Viewport.h"

#include "legacy/HelpTexts.h"
#include "legacy/KeywordPluginTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests press the editor's real buttons, found by caption, so what they check is the code
// behind the button and not a separate entry point.
class LegacyDeckEditorTest : public KeywordDeckEditorTest
{
protected:
    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }

    static ButtonClass* DeckListButton(const char* caption)
    {
        // Looks only at the panel's direct children and skips those that are not buttons. An
        // unknown caption gives null, so a test should check the result before it uses the button.
        const ViewportClass* panel = Editor().frame.deckListPanel;
        for (int i = 0; i < panel->GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(panel->GetChild(i)))
                if (std::string(button->GetText()) == caption)
                    return button;
        return nullptr;
    }
};

TEST_F(LegacyDeckEditorTest, NoControlOfTheDeckEditorHasAHelpText)
{
    // Both columns add to one list, so a failure prints each help text that was found and not just
    // the first.
    std::vector<std::string> helpTexts;
    for (const ViewportClass* column : {Editor().frame.leftColumn, Editor().frame.rightColumn}) {
        ASSERT_NE(column, nullptr);
        GatherHelpTexts(column, helpTexts);
    }
    EXPECT_EQ(helpTexts, std::vector<std::string>{});
}

TEST_F(LegacyDeckEditorTest, LoadToYouFillsTheSecondGameZoneAndTheZoneAddedForEachFurtherDeckZone)
{
    // The load gives the deck to a player, so a game must be running first. The two assertions on
    // zone counts hold the plug-in to the shape that the table of expected counts relies on.
    StartSolitaireGame();
    const PluginClass& plugin = *gState->GetPlugin();
    ASSERT_EQ(plugin.GetNumDeckZones(), 2);
    ASSERT_EQ(plugin.GetNumGameZones(), 4);
    // Cards go to whichever deck zone is selected, so each selection must come before its
    // additions: three cards for deck zone 0, then one for deck zone 1.
    SelectDeckZoneList(0);
    for (const char* name : {"Smooth Pebble", "Smooth Pebble", "Heron"})
        AddCardToCurrentDeckZone(plugin.FindCardByName(name));
    SelectDeckZoneList(1);
    AddCardToCurrentDeckZone(plugin.FindCardByName("River Frog"));

    ButtonClass* load = DeckListButton("Load to you");
    ASSERT_NE(load, nullptr);
    // The first pair of brackets fetches the button's handler and the second runs it, without a
    // mouse event.
    load->GetLeftClickFunction()();
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    // A negative index means the player owns no deck. Stopping here gives a clearer message than
    // four wrong counts would.
    ASSERT_GE(game.GetAllDecks().FindDeckByOwner(you), 0) << "no deck for player " << you;
    // The three cards of deck zone 0 land in game zone 1, and the one card of deck zone 1 lands in
    // game zone 3. Game zones 0 and 2 stay empty.
    const int counts[] = {0, 3, 0, 1};
    for (int zone = 0; zone < 4; ++zone)
        EXPECT_EQ(game.GetAllDecks().GetZoneCardCount(you, zone), counts[zone]) << "game zone " << zone;
}

TEST_F(LegacyDeckEditorTest, LoadToYouShowsTheTableWithTheGameTabChosen)
{
    StartSolitaireGame();
    SelectDeckZoneList(0);
    AddCardToCurrentDeckZone(gState->GetPlugin()->FindCardByName("Heron"));
    // Starting from the deck editor's view makes the switch to the table visible.
    SetMainWindowView(kDeckEditorView);
    DeckListButton("Load to you")->GetLeftClickFunction()();
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    MainMenuWidgets& bar = GetWidgets().mainMenuBar;
    // Both tabs are checked, because the table's tab has to become selected and the editor's tab
    // has to lose its selection.
    for (int view : {kGameTableView, kDeckEditorView})
        EXPECT_EQ(bar.viewTabs[view]->GetIsSelected(), view == kGameTableView) << "tab of view " << view;
}

// There are no shared zones: the communal load only shows the deck on standard output.
TEST_F(LegacyDeckEditorTest, LoadAsCommunalDeckOnlyPrintsTheDeck)
{
    StartSolitaireGame();
    const PluginClass& plugin = *gState->GetPlugin();
    SelectDeckZoneList(0);
    // One known card serves both checks: its name must appear in the output, and a real load would
    // show up as a count above 0 in some zone.
    AddCardToCurrentDeckZone(plugin.FindCardByName("Heron"));
    ButtonClass* communal = DeckListButton("Load as communal deck");
    ASSERT_NE(communal, nullptr);
    testing::internal::CaptureStdout();
    communal->GetLeftClickFunction()();
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind at position 0 demands that the output begin with these two lines in this order, so
    // nothing may be printed ahead of them.
    EXPECT_EQ(printed.rfind("CommunalDeckRecordClass::Load\nDeckClass::Print", 0), 0u) << printed;
    EXPECT_NE(printed.find("Heron"), std::string::npos) << printed;
    GameClass& game = gState->GetGame();
    for (int zone = 0; zone < plugin.GetNumGameZones(); ++zone)
        EXPECT_EQ(game.GetAllDecks().GetZoneCardCount(game.GetYourIdOnNetwork(), zone), 0) << "game zone " << zone;
}

}  // namespace
