// The legacy program's preference pages of its own: its tabs, the Gameplay page in place of the
// key bindings (its switches and the function keys' assignments), an empty Miscellaneous page,
// its Appearance and Chat pages, the Sound and Skins pages' legacy texts, and the pages' Tab rings.
#include "core/FontKinds.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/CapturedLogLines.h"
#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Checks the preference pages by the texts of their widgets, by widgets that are null where a page
// leaves a control out, and by pressing controls and reading the state and the preferences file
// afterwards. A page is addressed by its index, which is also its tab's place in the row: 2 is
// Appearance, 3 Gameplay, 4 Chat, 5 Skins, 6 Sound and 7 Miscellaneous. The tests call
// BuildAllWindows themselves instead of leaving it to the fixture, because some must first set the
// plug-in values that the pages are built from. Widgets are to be read only after that call.
class LegacyPreferencePages : public WorkFolderTest
{
protected:
    // Follows the pointer in GetWidgets() at each call, so it gives the page of the latest build.
    ViewportClass* Page(int i) const { return GetWidgets().preferences.pages[i]; }
    MiscPageWidgets& Misc() const { return GetWidgets().preferences.misc; }

    // The texts of page i's widgets, in the order they were added.
    std::vector<std::string> Texts(int i) const
    {
        std::vector<std::string> texts;
        for (int k = 0; k < Page(i)->GetNumChildren(); ++k)
            texts.emplace_back(Page(i)->GetChild(k)->GetText());
        return texts;
    }

    // Compares whole texts and does not ask whether the widget is visible, so false means that no
    // direct child of the page has exactly this text.
    bool HasText(int page, const std::string& text) const
    {
        for (const std::string& t : Texts(page))
            if (t == text)
                return true;
        return false;
    }

    // ASSERT_NE needs a function that returns void, and on a null button it leaves only Press: the
    // failure is recorded and the calling test goes on.
    static void Press(ButtonClass* button)
    {
        ASSERT_NE(button, nullptr);
        button->GetLeftClickFunction()();
    }

    // The value saved for key; "" when the preferences hold none.
    static std::string Saved(const char* key)
    {
        std::string value;
        // Reads the file and not the state, so a setting that was changed but not saved is not
        // found.
        ReadPreferenceString(kPreferencesPath, key, value);
        return value;
    }

    // The ring that Tab follows from first, until it comes back to first (at most 30 fields).
    static std::vector<TextInputClass*> Ring(TextInputClass* first)
    {
        std::vector<TextInputClass*> ring;
        // Stops at a field without a successor too. The limit of 30 ends a chain that runs in a
        // circle without coming back to first.
        for (TextInputClass* field = first; field != nullptr && ring.size() < 30; field = field->GetNextInput()) {
            // The first round has field == first as well; the check for an empty ring lets it
            // through.
            if (!ring.empty() && field == first)
                break;
            ring.push_back(field);
        }
        return ring;
    }

    static AppearancePageWidgets& Appearance() { return GetWidgets().preferences.appearance; }
    static ChatAndMacrosPageWidgets& Chat() { return GetWidgets().preferences.chat; }

    TestState state;
};

TEST_F(LegacyPreferencePages, TheTabsHaveTheLegacyCaptionsAndNoTooltips)
{
    BuildAllWindows();
    // In page order, with one caption for each of the kNumPages tabs, since the loop uses the same
    // index for both.
    const char* const captions[] = {"Plugin", "Player Profile", "Appearance", "Gameplay",
                                    "Chat",   "Skins",          "Sound",      "Miscellaneous"};
    for (int i = 0; i < PreferencesWidgets::kNumPages; ++i) {
        const TabClass* tab = GetWidgets().preferences.tabs[i];
        ASSERT_NE(tab, nullptr) << i;
        EXPECT_STREQ(tab->GetText(), captions[i]);
        // A widget's name is its tooltip text here, so an empty name means no tooltip.
        EXPECT_STREQ(tab->GetName(), "") << captions[i];
    }
}

TEST_F(LegacyPreferencePages, GameplayTakesPageThreeAndTheMiscellaneousPageIsEmpty)
{
    // The functions, the key assignments and the mouse switch are set before the build, because
    // the page's pull-downs and toggle take their first values from them.
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGeneralFunctions(2);
    plugin.SetGeneralFunctionLabel(0, "Untap All");
    plugin.SetGeneralFunctionLabel(1, "Draw");
    // Points into the state itself, so the changes made by the pull-downs' callbacks can be read
    // through it further down.
    int* keys = gState->GetInputState().fKeyFunctions;
    // Functions count from 0, so 1 is "Draw"; of the two functions only 0 and 1 exist.
    keys[0] = 1;
    keys[1] = 5;  // beyond the plug-in's functions
    gState->GetDisplaySettings().isUsingOneMouseButton = true;
    BuildAllWindows();

    for (const char* text : {"Gameplay Preferences", "Using 1-button Mouse:", "Auto-clear cards moved off the table:",
                             "Save Preferences", "Assign Functions to Keys:", "F1:", "F8:"})
        EXPECT_TRUE(HasText(3, text)) << text;
    // The widgets for the mouse switch and the function keys still belong to Misc(), although they
    // stand on page 3.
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
    // The current choice stands at entry 0, ahead of the others. F1 has function 1, so "Draw"
    // leads; F2 has 5, which is no function, so "None" leads there.
    EXPECT_EQ(SelectorLabels(*selectors[0]), (std::vector<std::string>{"Draw", "None", "Untap All"}));
    EXPECT_STREQ(selectors[1]->GetEntryName(0), "None");
    EXPECT_STREQ(selectors[2]->GetEntryName(0), "None") << "F3 of a plug-in with two functions";

    // Choosing an entry gives the key that function; "None" gives it none.
    selectors[1]->SelectEntry(selectors[1]->FindEntryByName("Untap All"));
    // Selected by its name because an entry's place is not its function number: "None" holds entry
    // 0 of this pull-down, yet "Untap All" must store 0.
    selectors[1]->GetChangeCallback()();
    EXPECT_EQ(keys[1], 0);
    selectors[0]->SelectEntry(selectors[0]->FindEntryByName("None"));
    selectors[0]->GetChangeCallback()();
    // -1 marks a key without a function, as 0 is already the first function.
    EXPECT_EQ(keys[0], -1);
}

TEST_F(LegacyPreferencePages, TheSoundPageHasTheLegacyTextsAndNoCardSoundSection)
{
    PluginClass& plugin = *gState->GetPlugin();
    // A column named "Sound" is set before the build, so that the missing card sound section
    // cannot be put down to a plug-in without such a column.
    plugin.SetNumColumns(1);
    plugin.SetColumnName(0, "Sound");
    BuildAllWindows();
    EXPECT_TRUE(HasText(6, "This enables sounds to play when your opponent says certain phrases. See \"sounds/chat/\" "
                           "folder."));
    EXPECT_TRUE(HasText(6, "Card Sounds========"));
    EXPECT_FALSE(HasText(6, "Card Functions======"));
    EXPECT_FALSE(HasText(6, "Card Sound Preferences"));
    EXPECT_EQ(GetWidgets().preferences.sound.cardSoundToggle, nullptr);
    // Each test button has to exist, as the loop reads its name without a check for null.
    for (const ButtonClass* test : GetWidgets().preferences.sound.testButtons)
        EXPECT_STREQ(test->GetName(), "") << "no tooltips";
}

TEST_F(LegacyPreferencePages, TheAppearancePageHasTheLegacyRowsWithoutFontsGridOrCounterStyles)
{
    BuildAllWindows();
    for (const char* text : {"Appearance Preferences",
                             "Select table image:",
                             "Browse...",
                             "Load Table Image:",
                             "Select card picture list image:",
                             "Load Card Picture List Image:",
                             "Set playmat zoom:",
                             "Set table quick zoom:",
                             "Rotate table image 180 degrees?",
                             "Flip table image when in seat 2?",
                             "Show card name labels?",
                             "Show turn phase images (if defined)?",
                             "Opponent's cards face you?",
                             "Show time stamps in log?",
                             "Lock window resizing bars?",
                             "Show card counters as numbers?",
                             "Allow cards on table to completely cover other cards?",
                             "Zoom playmat with table zooming?",
                             "Make card viewer stretch to allotted space?",
                             "Card counter size:",
                             "Card text size:",
                             "Table card auto layer preference:",
                             "None",
                             "Lower cards on Top",
                             "Lower cards on Bottom",
                             "Performance Related Preferences:",
                             "Performance presets:",
                             "Use table background image:",
                             "Save Preferences"})
        EXPECT_TRUE(HasText(2, text)) << text;
    // These headings and rows must be missing altogether; a hidden widget with one of these texts
    // would still be found.
    for (const char* text :
         {"General appearance preferences:", "Card appearance preferences:", "Show table grid?",
          "Use images for drawing table markings?", "Log text font size:", "Select card counter style:"})
        EXPECT_FALSE(HasText(2, text)) << text;
    EXPECT_EQ(Appearance().gridToggle, nullptr);
    EXPECT_EQ(Appearance().cardTextFontSelector, nullptr);
    EXPECT_EQ(Appearance().counterStyleButtons[0], nullptr);
    // The field holds percent: 100 stands for a zoom of 1, as the 150 typed in the next test
    // becomes 1.5.
    EXPECT_STREQ(Appearance().playmatZoomField->GetText(), "100");
}

// Each control of the legacy page changes its setting and saves it under its key.
TEST_F(LegacyPreferencePages, TheLegacyAppearanceControlsSaveTheirSettings)
{
    BuildAllWindows();
    // A reference, so the checks after the presses see the new settings without fetching them
    // again.
    TableSettings& table = gState->GetTableSettings();
    const int textFont = table.cardTextFont;
    // The font button steps through the kinds 1 to 7 and starts again at 1: from 3 the next is 4,
    // from 7 it is 1. A kind that is not valid also goes to 1.
    const int nextFont = IsValidFontKind(textFont) && textFont < 7 ? textFont + 1 : 1;
    struct Case
    {
        ButtonClass* control;
        const char* key;
        std::string saved;
    };
    // The expected values are worked out here, before the first press: a switch that is on now
    // must be saved as "0", one that is off as "1".
    const Case cases[] = {
        {Appearance().rotatedPlaymatToggle, "ISROTATEDPLAYMAT", table.isRotatedPlaymat ? "0" : "1"},
        {Appearance().matZoomingToggle, "ISMATZOOMING", table.isMatZooming ? "0" : "1"},
        {Appearance().counterNumbersToggle, "CARDCOUNTERNUMBER",
         gState->GetCounterSettings().cardCounterNumber != 0 ? "0" : "1"},
        {Appearance().layerButtons[2], "TABLECARDLAYERPREF", "2"},
        {Appearance().cardTextFontButton, "CARDTEXTSIZE", GetFontName(nextFont)},
    };
    for (const Case& c : cases) {
        // With the file gone, a value found after the press can only have been written by that
        // press.
        std::remove(kPreferencesPath);
        Press(c.control);
        EXPECT_EQ(Saved(c.key), c.saved) << c.key;
    }
    EXPECT_EQ(table.tableCardLayerPref, 2);
    // The layer buttons act as a group: choosing number 2 selects it, and number 0 must not be
    // selected beside it.
    EXPECT_TRUE(Appearance().layerButtons[2]->GetIsSelected());
    EXPECT_FALSE(Appearance().layerButtons[0]->GetIsSelected());
    EXPECT_STREQ(Appearance().cardTextFontButton->GetText(), GetFontName(nextFont));
    EXPECT_TRUE(Appearance().rotatedPlaymatToggle->GetToggleState() == table.isRotatedPlaymat);

    // Seven steps bring the font round to where it was.
    for (int i = 0; i < 6; ++i)
        Press(Appearance().cardTextFontButton);
    // The press in the table above is the first of the seven. Starting from 3 it gave 4, and the
    // six here go on through 5, 6, 7, 1 and 2 back to 3.
    EXPECT_EQ(table.cardTextFont, IsValidFontKind(textFont) ? textFont : 1);

    // SetPlaymatZoomFunction takes no argument and reads the field, so the text goes in first. The
    // percent are divided by 100 for the setting and for the file: 150 gives 1.5.
    Appearance().playmatZoomField->SetText("150");
    SetPlaymatZoomFunction();
    EXPECT_FLOAT_EQ(table.playmatZoom, 1.5f);
    EXPECT_EQ(Saved("PLAYMATZOOM"), "1.5");
}

TEST_F(LegacyPreferencePages, ATypedTableImageIsLoadedOnlyWhenItsFileIsThere)
{
    BuildAllWindows();
    // Has to exist before the load is tried, or the error line would not be captured.
    CapturedLogLines log;
    // A copy of the text, so that the check below compares with the old name even if the state's
    // own text is overwritten.
    const std::string before = gState->GetPlaymatName();
    // Only the bare file name is typed; the folder images/backgrounds/ is put in front of it, as
    // the error line shows.
    Appearance().tableImageField->SetText("slate.jpg");
    LoadTableImageFunction();
    EXPECT_EQ(gState->GetPlaymatName(), before);
    EXPECT_NE(std::find(log.game.begin(), log.game.end(),
                        "Error: Unable to find image file at \"images/backgrounds/slate.jpg\"."),
              log.game.end());

    // The content is no image on purpose: that the file exists is enough for the name to be taken.
    // The field still holds slate.jpg, so the second try differs from the first only in this file.
    folder.WriteFile("images/backgrounds/slate.jpg", "not much of a picture");
    LoadTableImageFunction();
    EXPECT_STREQ(gState->GetPlaymatName(), "slate.jpg");
    EXPECT_STREQ(gState->GetRecentTableBackground(0), "slate.jpg") << "kept without a pull-down";
    // The name is also written to the preferences at once, as the first of the recent table
    // images.
    EXPECT_EQ(Saved("RECENTTABLEIMAGES0"), "slate.jpg");
}

TEST_F(LegacyPreferencePages, TheChatPageTakesBothDefaultChatFilesAndSavesWithThePreferences)
{
    // The plug-in's own chat file is looked for in the folder of this name, so the name is set
    // before the page is built.
    gState->GetPlugin()->SetName("Quillmoor");
    BuildAllWindows();
    for (const char* text :
         {"Chat Preferences", "Set to Tavvikard's default canned messages.",
          "(no \"defaultchat.txt\" found in Tavvik's folder)", "Set to current plugin's default canned messages.",
          "(no \"defaultchat.txt\" found in your plugin's folder)",
          "Automatically set to plugin's default canned messages when you switch plugins:", "Save Canned Messages"})
        EXPECT_TRUE(HasText(4, text)) << text;
    EXPECT_FALSE(HasText(4, "Chat & Macros Preferences"));
    EXPECT_EQ(Chat().pluginDefaultsButton, nullptr);
    // Neither file exists yet, so both notes are showing.
    EXPECT_TRUE(Chat().programDefaultsNote->GetIsVisibleFlag());
    EXPECT_TRUE(Chat().pluginDefaultsNote->GetIsVisibleFlag());

    // The notes go once the files are there; each button takes its own file.
    folder.WriteFile("defaultchat.txt", "Hail.\nFarewell.\n");
    folder.WriteFile("plugins/Quillmoor/defaultchat.txt", "Quill on.\n");
    // Shows the page again, which brings the two notes up to date with the files written above.
    ShowPreferencesPage(4);
    EXPECT_FALSE(Chat().programDefaultsNote->GetIsVisibleFlag());
    EXPECT_FALSE(Chat().pluginDefaultsNote->GetIsVisibleFlag());
    ReadProgramDefaultChatFile();
    // A file's lines fill the messages in order, the first line going to message 0, so "Farewell."
    // is message 1.
    EXPECT_STREQ(gState->GetCannedMessage(1), "Farewell.");
    ReadDefaultChatFile();
    // Message 0 held "Hail." from the program's file, so this shows that the plug-in's file was
    // read and took its place.
    EXPECT_STREQ(gState->GetCannedMessage(0), "Quill on.");

    // The switch and the saved messages go to the preferences file.
    Press(Chat().autoSetPluginChatToggle);
    EXPECT_TRUE(gState->GetDisplaySettings().isAutoSettingPluginChat);
    EXPECT_EQ(Saved("ISAUTOSETTINGPLUGINCHAT"), "1");
    // The text is put only into the input field; SaveCannedMessagesFunction has to carry it from
    // there to the file.
    GetWidgets().dialogFields.cannedMessages[0]->SetText("Onward.");
    SaveCannedMessagesFunction();
    EXPECT_EQ(Saved("CANNEDMESSAGES0"), "Onward.");
}

TEST_F(LegacyPreferencePages, TheSkinsPageHasTheLegacyBrowseButtonAndHexField)
{
    BuildAllWindows();
    EXPECT_TRUE(HasText(5, "Browse..."));
    // The longer caption also begins with "Browse", but whole texts are compared, so the two
    // checks do not get in each other's way.
    EXPECT_FALSE(HasText(5, "Browse an existing skin to load it..."));
    EXPECT_FALSE(HasText(5, "RGB"));
    EXPECT_EQ(GetWidgets().dialogFields.skinHexColor->GetWidth(), 46);
}

// The rings take in the legacy pages' own fields: the account password, the typed image names
// and the playmat zoom, and the Plugin page's finder-list address.
TEST_F(LegacyPreferencePages, TheTabRingsFollowTheLegacyPages)
{
    BuildAllWindows();
    const DialogFieldWidgets& fields = GetWidgets().dialogFields;
    // Compares the whole order, so a field left out, added or moved in the Tab order fails here.
    EXPECT_EQ(Ring(fields.profileName),
              (std::vector<TextInputClass*>{fields.profileName, GetWidgets().preferences.profile.accountPasswordField,
                                            fields.profileEmail, fields.profileNote, fields.profileAvatarFile,
                                            fields.profileAvatarUrl}));
    EXPECT_EQ(Ring(Appearance().tableImageField),
              (std::vector<TextInputClass*>{Appearance().tableImageField, Appearance().zoneImageField,
                                            Appearance().playmatZoomField, fields.quickZoom, fields.imageLimit}));

    StateWidgets& widgets = GetWidgets();
    ASSERT_NE(widgets.pluginNameField, nullptr);
    ASSERT_NE(widgets.updateURLField, nullptr);
    // The expected ring needs the finder-list address field, so a plain one is put on page 0 when
    // the page was built without it.
    if (widgets.preferences.plugin.finderListUrlField == nullptr)
        widgets.preferences.plugin.finderListUrlField =
            AddTextInput(widgets.preferences.pages[0], 5, 5, 100, "", nullptr);
    // Links the fields anew after the address field may have been added; the links made before
    // that could not include it.
    LinkPluginPageTabOrder();
    EXPECT_EQ(Ring(widgets.pluginNameField),
              (std::vector<TextInputClass*>{widgets.pluginNameField, widgets.preferences.plugin.finderListUrlField,
                                            widgets.updateURLField}));
}

}  // namespace
