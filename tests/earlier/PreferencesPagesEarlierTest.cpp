// The earlier program's preference pages of its own: the Gameplay page in place of the key
// bindings (its switches and the function keys' assignments), an empty Miscellaneous page, and
// the Sound page's earlier texts without the card sound section.
#include "core/State.h"
#include "core/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "ui/Button.h"
#include "ui/PullDownSelector.h"
#include "ui/Viewport.h"

#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EarlierPreferencePages : public WorkFolderTest
{
protected:
    ViewportClass* Page(int i) const { return gState->GetWidgets().preferences.pages[i]; }
    MiscPageWidgets& Misc() const { return gState->GetWidgets().preferences.misc; }

    // The texts of page i's widgets, in the order they were added.
    std::vector<std::string> Texts(int i) const
    {
        std::vector<std::string> texts;
        for (int k = 0; k < Page(i)->GetNumChildren(); ++k)
            texts.emplace_back(Page(i)->GetChild(k)->GetText());
        return texts;
    }

    bool HasText(int page, const std::string& text) const
    {
        for (const std::string& t : Texts(page))
            if (t == text)
                return true;
        return false;
    }

    TestState state;
};

TEST_F(EarlierPreferencePages, GameplayTakesPageThreeAndTheMiscellaneousPageIsEmpty)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGeneralFunctions(2);
    plugin.SetGeneralFunctionLabel(0, "Untap All");
    plugin.SetGeneralFunctionLabel(1, "Draw");
    int* keys = gState->GetInputState().fKeyFunctions;
    keys[0] = 1;
    keys[1] = 5;  // beyond the plug-in's functions
    gState->GetDisplaySettings().isUsingOneMouseButton = true;
    BuildAllWindows();

    for (const char* text : {"Gameplay Preferences", "Using 1-button Mouse:", "Auto-clear cards moved off the table:",
                             "Save Preferences", "Assign Functions to Keys:", "F1:", "F8:"})
        EXPECT_TRUE(HasText(3, text)) << text;
    EXPECT_EQ(Page(7)->GetNumChildren(), 0);
    EXPECT_EQ(Misc().startupTutorialToggle, nullptr);
    EXPECT_EQ(Misc().tooltipsToggle, nullptr);
    ASSERT_NE(Misc().oneButtonMouseToggle, nullptr);
    EXPECT_TRUE(Misc().oneButtonMouseToggle->GetToggleState());

    // Each key's pull-down offers "None" and the functions, its own function chosen.
    PullDownSelectorClass* const* selectors = Misc().functionKeySelectors;
    for (int key = 0; key < MiscPageWidgets::kNumFunctionKeys; ++key) {
        ASSERT_NE(selectors[key], nullptr) << key;
        EXPECT_EQ(selectors[key]->GetWidth(), 90);
    }
    EXPECT_EQ(SelectorLabels(*selectors[0]), (std::vector<std::string>{"Draw", "None", "Untap All"}));
    EXPECT_STREQ(selectors[1]->GetEntryName(0), "None");
    EXPECT_STREQ(selectors[2]->GetEntryName(0), "None") << "F3 of a plug-in with two functions";

    // Choosing an entry gives the key that function; "None" gives it none.
    selectors[1]->SelectEntry(selectors[1]->FindEntryByName("Untap All"));
    selectors[1]->GetChangeCallback()();
    EXPECT_EQ(keys[1], 0);
    selectors[0]->SelectEntry(selectors[0]->FindEntryByName("None"));
    selectors[0]->GetChangeCallback()();
    EXPECT_EQ(keys[0], -1);
}

TEST_F(EarlierPreferencePages, TheSoundPageHasTheEarlierTextsAndNoCardSoundSection)
{
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumColumns(1);
    plugin.SetColumnName(0, "Sound");
    BuildAllWindows();
    EXPECT_TRUE(HasText(6, "This enables sounds to play when your opponent says certain phrases. See \"sounds/chat/\" "
                           "folder."));
    EXPECT_TRUE(HasText(6, "Card Sounds========"));
    EXPECT_FALSE(HasText(6, "Card Functions======"));
    EXPECT_FALSE(HasText(6, "Card Sound Preferences"));
    EXPECT_EQ(gState->GetWidgets().preferences.sound.cardSoundToggle, nullptr);
    for (const ButtonClass* test : gState->GetWidgets().preferences.sound.testButtons)
        EXPECT_STREQ(test->GetName(), "") << "no tooltips";
}

}  // namespace
