// The legacy program's table area: its tool row begins with the "General>" and "Card>" menus of
// the plug-in's functions and has no card scale or stand button, and neither zone viewer has
// shared-zone tabs nor the right area a SoundShare page; no widget of the game view carries a help
// text.
#include "core/State.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/Item.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/Menu.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/Viewport.h"

#include "legacy/KeywordPluginTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Inspects the widgets that the fixture has built for the game table view: which exist, where they
// stand, what they say and whether they show. Some tests read the widgets as built, others first
// act on them through a menu entry, a refresh or a button's click function. Labels and
// CollectWidgets turn menus and the widget tree into lists that can be compared or searched. The
// expected menu texts belong to the plug-in Pebblewick.
class LegacyTableArea : public KeywordPluginTest
{
protected:
    static TableAreaWidgets& Area() { return GetWidgets().tableArea; }

    // A null menu gives an empty list, so a menu that was not built fails the comparison instead
    // of crashing the test.
    static std::vector<std::string> Labels(MenuClass* menu)
    {
        std::vector<std::string> labels;
        for (int i = 0; menu != nullptr && i < menu->GetNumEntries(); ++i)
            labels.emplace_back(menu->GetEntryName(i));
        return labels;
    }
};

TEST_F(LegacyTableArea, TheToolRowBeginsWithTheFunctionMenusAndHasNoScaleOrStandButton)
{
    ASSERT_STREQ(gState->GetPlugin()->GetName(), "Pebblewick");
    TableAreaWidgets& area = Area();
    // The menu's title is its entry 0, so the plug-in's functions count from 1.
    EXPECT_EQ(Labels(area.generalFunctionsMenu),
              (std::vector<std::string>{"General>", "Draw", "Roll", "Next Phase", "Discard Top", "Toggle Marking",
                                        "Erase Markings"}));
    EXPECT_EQ(Labels(area.cardFunctionsMenu),
              (std::vector<std::string>{"Card>", "Flip", "Tap", "Add Pebble", "Remove Pebble"}));
    // An ASSERT, because the position checks below read through this pointer.
    ASSERT_NE(area.markButton, nullptr);
    // The strict comparisons fix the order from left to right without overlap: controls toggle,
    // general menu, card menu, mark button.
    EXPECT_GT(area.generalFunctionsMenu->GetX(), area.tableControlsToggle->GetRight());
    EXPECT_LT(area.generalFunctionsMenu->GetRight(), area.cardFunctionsMenu->GetX());
    EXPECT_LT(area.cardFunctionsMenu->GetRight(), area.markButton->GetX());
    EXPECT_EQ(area.scaleButton, nullptr);
    EXPECT_EQ(area.scaleLabel, nullptr);
    EXPECT_EQ(area.scaleResetButton, nullptr);
    EXPECT_EQ(area.standButton, nullptr);
    for (const ZoneViewerControls& viewer : area.viewers)
        for (const TabClass* tab : viewer.sharedZoneTabs)
            EXPECT_EQ(tab, nullptr);
    // The right area offers no SoundShare page.
    EXPECT_FALSE(GetWidgets().panels.rightTabs[2]->GetIsVisibleFlag());
    EXPECT_EQ(GetWidgets().soundSharePanel, nullptr);

    // An entry runs its function as the button does.
    const int phase = gState->GetGame().GetPhase();
    // Entry 3 is "Next Phase", after the title, "Draw" and "Roll", so the phase goes up by one.
    area.generalFunctionsMenu->CallEntryFunction(3);
    EXPECT_EQ(gState->GetGame().GetPhase(), phase + 1);

    // The menus hide and show with the rest of the row.
    ShowTableToolButtons(false);
    EXPECT_FALSE(area.generalFunctionsMenu->GetIsVisibleFlag());
    EXPECT_FALSE(area.cardFunctionsMenu->GetIsVisibleFlag());
    ShowTableToolButtons(true);
    EXPECT_TRUE(area.generalFunctionsMenu->GetIsVisibleFlag());
    EXPECT_TRUE(area.cardFunctionsMenu->GetIsVisibleFlag());
}

TEST_F(LegacyTableArea, TheZoneTabsOfBothViewersFollowTheZones)
{
    StartSolitaireGame();
    GameClass& game = gState->GetGame();
    for (int i = 0; i < 2; ++i) {
        ItemClass card;
        card.SetCardIndex(0);
        card.SetGameId(100 + i);
        // Both cards go to zone 0 of the local player, which is the tab "Hand:2" below; the deck
        // gets none and reads "Deck:0".
        game.GetAllDecks().AddCard(game.GetYourIdOnNetwork(), 0, AllDecksRecordClass::kTop, card);
    }
    // The tab texts carry the card counts, so they are read after this refresh and not straight
    // after the cards are added.
    RefreshZonePanels();
    for (const ZoneViewerControls& viewer : Area().viewers) {
        // Guards the reads of tabs 0 and 1 below.
        ASSERT_GT(viewer.numGameZoneTabs, 1);
        EXPECT_STREQ(viewer.gameZoneTabs[0]->GetText(), "Hand:2");
        EXPECT_STREQ(viewer.gameZoneTabs[1]->GetText(), "Deck:0");
    }
}

// Every widget of the game table view, the view itself first.
void CollectWidgets(ObjectClass* widget, std::vector<ObjectClass*>& all)
{
    // A parent is listed before its children. The recursion ends at widgets that are not
    // viewports, or at viewports without children.
    all.push_back(widget);
    if (const auto* viewport = dynamic_cast<const ViewportClass*>(widget))
        for (int i = 0; i < viewport->GetNumChildren(); ++i)
            CollectWidgets(viewport->GetChild(i), all);
}

TEST_F(LegacyTableArea, TheGameViewCarriesNoHelpTextsAndHasNoSpeechSwitch)
{
    std::vector<ObjectClass*> all;
    CollectWidgets(GetWidgets().mainWindow->GetChild(0), all);
    // The loop below would pass on a short or wrong list without checking much, so the size and
    // the presence of the mark button are made sure of first.
    ASSERT_GT(all.size(), 100u);
    ASSERT_NE(std::find(all.begin(), all.end(), Area().markButton), all.end()) << "not the game table view";
    for (const ObjectClass* widget : all) {
        EXPECT_STREQ(widget->GetName(), "");
        if (const auto* label = dynamic_cast<const LabelClass*>(widget)) {
            EXPECT_STRNE(label->GetText(), "Speech:");
        }
    }
}

TEST_F(LegacyTableArea, TheMarkButtonSaysWhetherMarkingIsOn)
{
    ButtonClass* mark = Area().markButton;
    EXPECT_STREQ(mark->GetText(), "Mark OFF");
    // The click function is called directly, without a mouse event. The caption is read after a
    // Draw each time, and the second click leaves marking off again.
    mark->GetLeftClickFunction()();
    mark->Draw();
    EXPECT_STREQ(mark->GetText(), "Mark ON");
    mark->GetLeftClickFunction()();
    mark->Draw();
    EXPECT_STREQ(mark->GetText(), "Mark OFF");
}

}  // namespace
