// The Appearance page of the preferences: its switches, presets, image limit, counter style and
// size, fonts, grid, quick zoom and playmat, on the page the window set builds, with what each
// leaves in the saved preferences.
#include "core/FontKinds.h"
#include "core/MainViews.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"

#include "support/SelectorLabels.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "screens/StateSelectors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The tests call the page's callbacks directly, as its controls would, and then compare three
// places: the setting in gState, the widget on the page and the key in the preferences file.
class AppearancePageTest : public WorkFolderTest
{
protected:
    // The state member is already made when this body runs, so the windows are built from its
    // settings.
    AppearancePageTest() { BuildAllWindows(); }

    // The widgets are looked up at each call, so the tests reach the new ones after the windows
    // have been built again.
    static AppearancePageWidgets& Page() { return GetWidgets().preferences.appearance; }
    static DialogFieldWidgets& Fields() { return GetWidgets().dialogFields; }
    static DisplaySettings& Display() { return gState->GetDisplaySettings(); }
    static TableSettings& Table() { return gState->GetTableSettings(); }
    // Reads the limit from the plug-in's card images themselves and not from the field on the
    // page.
    static int ImageLimit() { return gState->GetPlugin()->GetCardImages().GetMaxNumEntries(); }

    // The value saved for key; "" when the preferences hold none (or were never saved).
    static std::string Saved(const char* key)
    {
        // Starts empty and is returned whatever the read reports, which is how a missing key or
        // file comes out as "".
        std::string value;
        ReadPreferenceString(kPreferencesPath, key, value);
        return value;
    }

    // Deletes the file, so that a value found later must have been saved after this call.
    static void ForgetSaved() { std::remove(kPreferencesPath); }

    // The preset button shown selected: "Custom", "Low", "High", or "" unless exactly one is.
    static std::string SelectedPreset()
    {
        std::string selected;
        int count = 0;
        for (ButtonClass* button : Page().presetButtons)
            if (button->GetIsSelected()) {
                selected = button->GetText();
                ++count;
            }
        // Two buttons selected at once give "" just as none does, so a test that names a preset
        // also proves that the other buttons are off.
        return count == 1 ? selected : "";
    }

    // True only if the six settings a preset switches agree with the argument. On a mixture it is
    // false for both arguments, so the two calls are not opposites.
    static bool AllSixAre(bool on)
    {
        const DisplaySettings& d = Display();
        // Five of the settings belong to the display and one, isUsingTableImage, to the table.
        for (bool setting : {d.isUsingNoImagesOnMotion, Table().isUsingTableImage, d.isUsingCursorImage,
                             d.isLoadImageOnMouseOver, d.isTransparent, d.isSuperiorTexture})
            if (setting != on)
                return false;
        return true;
    }

    // Chooses text in selector as a mouse choice does (it becomes the first entry), then runs
    // the selector's callback.
    static void Choose(PullDownSelectorClass* selector, const char* text, void (*callback)())
    {
        // The callback takes no arguments, so the choice has to be in the selector before it runs.
        selector->SelectEntryByName(text);
        callback();
    }

    TestState state;
};

// Each switch of the page flips its setting, shows it on its toggle and saves it.
TEST_F(AppearancePageTest, EverySwitchFlipsShowsAndSavesItsSetting)
{
    // A few keys are left out of the file while they hold the value a missing key gives.
    struct Case
    {
        const char* key;
        void (*callback)();
        // A pointer to member, so the table names the toggle without needing the page; the loop
        // applies it to the built one.
        ButtonClass* AppearancePageWidgets::*toggle;
        bool (*setting)();
        // The value, 0 or 1, for which the key is not written. The -1 equals neither, so such a
        // key is expected in the file after both presses.
        int leftOutValue = -1;
    };
    const Case cases[] = {
        {"ISSHOWINGTIMESTAMPS", ToggleTimestampsFunction, &AppearancePageWidgets::timestampsToggle,
         [] { return Display().isShowingTimeStamps; }, 0},
        {"ISUSINGINTERFACEIMAGES", ToggleInterfaceImagesFunction, &AppearancePageWidgets::interfaceImagesToggle,
         [] { return Display().isUsingInterfaceImages; }, 1},
        {"ISWINDOWSLOCKED", ToggleWindowsLockedFunction, &AppearancePageWidgets::windowsLockedToggle,
         [] { return Display().isWindowsLocked; }, 0},
        {"OPPONENTSCARDSFACEYOU", ToggleOpponentsCardsFaceYouFunction,
         &AppearancePageWidgets::opponentsCardsFaceYouToggle, [] { return Table().opponentsCardsFaceYou != 0; }},
        {"TABLECARDCOVERING", ToggleTableCardCoveringFunction, &AppearancePageWidgets::tableCardCoveringToggle,
         [] { return Table().tableCardCovering; }},
        {"ISCARDVIEWSTRETCH", ToggleCardViewStretchFunction, &AppearancePageWidgets::cardViewStretchToggle,
         [] { return Display().isCardViewStretch; }},
        {"ISFLIPPEDPLAYMAT", ToggleFlippedPlaymatFunction, &AppearancePageWidgets::flippedPlaymatToggle,
         [] { return Table().isFlippedPlaymat; }},
        {"ISUSINGTABLEIMAGE", ToggleTableImageFunction, &AppearancePageWidgets::tableImageToggle,
         [] { return Table().isUsingTableImage; }},
        {"ISUSINGCURSORIMAGE", ToggleCursorImageFunction, &AppearancePageWidgets::cursorImageToggle,
         [] { return Display().isUsingCursorImage; }},
        {"ISUSINGNOIMAGESONMOTION", ToggleImagesDuringMotionFunction,
         &AppearancePageWidgets::imagesDuringMotionToggle, [] { return Display().isUsingNoImagesOnMotion; }},
        {"ISLOADIMAGEONMOUSEOVER", ToggleLoadImageOnMouseOverFunction,
         &AppearancePageWidgets::loadImageOnMouseOverToggle, [] { return Display().isLoadImageOnMouseOver; }},
        {"ISTRANSPARENT", ToggleTransparencyFunction, &AppearancePageWidgets::transparencyToggle,
         [] { return Display().isTransparent; }},
        {"ISSUPERIORTEXTURE", ToggleSuperiorTextureFunction, &AppearancePageWidgets::superiorTextureToggle,
         [] { return Display().isSuperiorTexture; }},
    };
    for (const Case& c : cases) {
        ButtonClass* toggle = Page().*c.toggle;
        // Ends the test before a toggle that was not built is dereferenced.
        ASSERT_NE(toggle, nullptr) << c.key;
        const bool before = c.setting();
        EXPECT_EQ(toggle->GetToggleState(), before) << c.key << " at build";
        // Two presses take the setting to its other value and back, so both saved forms are seen
        // whatever the setting starts with.
        for (const bool expected : {!before, before}) {
            // Removes what the previous press saved, so the key checked below belongs to this one.
            ForgetSaved();
            c.callback();
            EXPECT_EQ(c.setting(), expected) << c.key;
            EXPECT_EQ(toggle->GetToggleState(), expected) << c.key;
            // Saved gives "" for a missing file as well as for a key left out, so the file itself
            // must be checked first.
            ASSERT_TRUE(folder.Exists(kPreferencesPath)) << c.key << " not saved";
            // ISWINDOWSLOCKED has 0 as its left-out value: switched on it reads "1", switched off
            // "". ISUSINGINTERFACEIMAGES is the reverse, with "" when on and "0" when off.
            EXPECT_EQ(Saved(c.key), expected == c.leftOutValue ? "" : expected ? "1" : "0") << c.key;
        }
    }

    // Settings changed elsewhere reach the switches when the page is shown again.
    Display().isShowingTimeStamps = !Display().isShowingTimeStamps;
    // Written past the callbacks, so the toggles stay out of date until the refresh below.
    Table().isGridVisible = !Table().isGridVisible;
    RefreshAppearancePage();
    EXPECT_EQ(Page().timestampsToggle->GetToggleState(), Display().isShowingTimeStamps);
    EXPECT_EQ(Page().gridToggle->GetToggleState(), Table().isGridVisible);
}

TEST_F(AppearancePageTest, TheCardNameSwitchFollowsTheGameWindowsButtonAndPhaseImagesAreNotSavedAtOnce)
{
    // The game window's card-name button and the page's switch show the same setting.
    const bool names = Table().isCardNamesAlwaysDisplayed;
    ToggleCardNamesFunction();
    EXPECT_EQ(Page().cardNamesToggle->GetToggleState(), !names);
    ButtonClass* gameButton = GetWidgets().tableArea.cardNamesButton;
    ASSERT_NE(gameButton, nullptr);
    // names holds the value before the switch. If names were shown before, they are off now and
    // the button reads "Text OFF": it tells the present state.
    EXPECT_STREQ(gameButton->GetText(), names ? "Text OFF" : "Text ON");

    ForgetSaved();
    const bool phases = Display().isPhaseImages;
    TogglePhaseImagesFunction();
    EXPECT_EQ(Display().isPhaseImages, !phases);
    EXPECT_EQ(Page().phaseImagesToggle->GetToggleState(), !phases);
    // The file was removed just before, so an empty result means that the callback did not write
    // this key.
    EXPECT_EQ(Saved("PHASEIMAGES"), "");
}

// A preset counts as selected when the six settings and the image limit all fit it, so the test
// moves them one at a time and together.
TEST_F(AppearancePageTest, PresetsSwitchTheSixSettingsAndTheImageLimitAndAHighLimitSurvivesARestart)
{
    PerformancePresetLowFunction();
    EXPECT_TRUE(AllSixAre(false));
    EXPECT_EQ(ImageLimit(), 200);
    EXPECT_EQ(SelectedPreset(), "Low");
    EXPECT_EQ(Saved("ISUSINGTABLEIMAGE"), "0");
    // The limit is saved along with the switches, although no one typed it into its field.
    EXPECT_EQ(Saved("MAXSIMULTANEOUSIMAGES"), "200");

    // Pressed again it finds nothing to change.
    ForgetSaved();
    PerformancePresetLowFunction();
    EXPECT_EQ(SelectedPreset(), "Low");
    EXPECT_EQ(Saved("MAXSIMULTANEOUSIMAGES"), "") << "nothing was switched, nothing saved";

    // "Custom" changes nothing; one switch off the preset selects "Custom".
    PerformancePresetCustomFunction();
    EXPECT_EQ(SelectedPreset(), "Low");
    ToggleCursorImageFunction();
    // Low left the cursor image off, so this press turns it on. One setting on and five off fits
    // neither Low nor High.
    EXPECT_EQ(SelectedPreset(), "Custom");

    PerformancePresetHighFunction();
    EXPECT_TRUE(AllSixAre(true));
    EXPECT_EQ(ImageLimit(), 900);
    EXPECT_EQ(SelectedPreset(), "High");
    // The preset also fills the limit field, so the page does not go on showing the 200 of the Low
    // preset.
    EXPECT_STREQ(Fields().imageLimit->GetText(), "900");

    // The saved limit of 900 reads back as 900, so the next start still shows "High".
    state.Renew();
    // The renewed state knows nothing of the High preset. The preferences are loaded before the
    // windows are built, and the 900 can come only from the file.
    LoadPreferences();
    BuildAllWindows();
    EXPECT_EQ(ImageLimit(), 900);
    RefreshAppearancePage();
    EXPECT_EQ(SelectedPreset(), "High");
}

TEST_F(AppearancePageTest, TheImageLimitIsHeldWithinFiftyAndAThousand)
{
    // Puts the six settings where High wants them, so in the cases below the limit alone decides
    // between "High" and "Custom".
    PerformancePresetHighFunction();
    struct Case
    {
        const char* typed;
        int limit;
        const char* preset;
    };
    // Numbers outside the range move to its nearer end: 1500 to 1000 and 20 to 50. Text without a
    // number gives 300 and does not keep the earlier limit. The last case returns to 900, and with
    // it to "High".
    const Case cases[] = {
        {"1500", 1000, "Custom"}, {"20", 50, "Custom"}, {"", 300, "Custom"},
        {"abc", 300, "Custom"},   {"900", 900, "High"},
    };
    for (const Case& c : cases) {
        Fields().imageLimit->SetText(c.typed);
        SetMaxSimultaneousImagesFunction();
        EXPECT_EQ(ImageLimit(), c.limit) << c.typed;
        // The field is rewritten with the limit in force, so after "abc" it reads 300.
        EXPECT_EQ(Fields().imageLimit->GetTextAsInt(), c.limit) << c.typed;
        EXPECT_EQ(std::string(Page().imageLimitLabel->GetText()),
                  "Number of simultaneous card images loaded at once (must be between 50 and 1000):" +
                      std::to_string(c.limit))
            << c.typed;
        EXPECT_EQ(SelectedPreset(), c.preset) << c.typed;
        EXPECT_EQ(Saved("MAXSIMULTANEOUSIMAGES"), std::to_string(c.limit)) << c.typed;
    }

    // The page shows the plug-in's limit and how many card images are loaded now.
    gState->GetPlugin()->GetCardImages().SetMaxNumEntries(123);
    RefreshAppearancePage();
    EXPECT_STREQ(Fields().imageLimit->GetText(), "123");
    EXPECT_STREQ(Page().imageUsageLabel->GetText(), "(# currently used:0)");
}

// Style 0 uses a font and no image size, while styles 1 and 2 each keep an image size of their
// own. The enabled controls and the number shown follow the style.
TEST_F(AppearancePageTest, TheCounterStyleChoosesItsControlsAndTheImageSizeStaysWithinFiveAndNinety)
{
    TextInputClass* size = Fields().counterImageSize;
    CounterSettings& counters = gState->GetCounterSettings();

    SetCounterStyle(0);
    EXPECT_TRUE(Page().counterStyleButtons[0]->GetIsSelected());
    EXPECT_FALSE(Page().counterStyleButtons[2]->GetIsSelected());
    EXPECT_TRUE(Page().counterFontSelector->GetIsEnabled());
    EXPECT_FALSE(Page().counterSizeButton->GetIsEnabled());
    EXPECT_FALSE(size->GetIsEnabled());
    // With style 0 the size field is emptied as well as disabled, so no size of another style
    // remains in it.
    EXPECT_STREQ(size->GetText(), "");

    // Set before the style is chosen, because choosing it fills the field.
    counters.imageSizeImagesOnly = 30;
    SetCounterStyle(1);
    EXPECT_FALSE(Page().counterFontSelector->GetIsEnabled());
    EXPECT_TRUE(size->GetIsEnabled());
    EXPECT_STREQ(size->GetText(), "30");

    struct Case
    {
        int style;
        const char* typed;
        bool refused;
    };
    // Both ends of the range are taken and their neighbours 4 and 91 refused; "x" is refused like
    // a number out of range.
    const Case cases[] = {{1, "4", true}, {1, "91", true}, {1, "5", false}, {2, "90", false}, {2, "x", true}};
    for (const Case& c : cases) {
        SetCounterStyle(c.style);
        // The size to watch depends on the style: style 1 changes imageSizeImagesOnly, style 2
        // imageSizeTextOverImage.
        const int before = c.style == 1 ? counters.imageSizeImagesOnly : counters.imageSizeTextOverImage;
        // The box of a refused case would otherwise still be visible when an accepted one is
        // checked.
        HideMessageBox();
        size->SetText(c.typed);
        SetCounterImageSizeFunction();
        const int after = c.style == 1 ? counters.imageSizeImagesOnly : counters.imageSizeTextOverImage;
        EXPECT_EQ(GetIsMessageBoxVisible(), c.refused) << c.typed;
        // stoi is evaluated only for an accepted case, so it does not meet "x", on which it would
        // throw.
        EXPECT_EQ(after, c.refused ? before : std::stoi(c.typed)) << c.typed;
        EXPECT_EQ(size->GetTextAsInt(), after) << "the field shows the size kept: " << c.typed;
    }
    // The last case was refused and its box was not hidden afterwards, so the text is still there.
    EXPECT_NE(std::string(GetMessageBoxText()).find("must be between 5 and 90 percent."), std::string::npos);
}

// The selectors offer fonts by name, while the settings hold numbers. The test follows a name
// through to the number and, where it is saved, back to the name in the file.
TEST_F(AppearancePageTest, AFontNameSetsTheFontAndIsSavedOtherTextFallsBackToTheFirstKind)
{
    PullDownSelectorClass* logFont = Page().textFieldFontSelector;
    EXPECT_EQ(SelectorLabels(*logFont).size(), 7u);
    EXPECT_STREQ(logFont->GetEntryName(0), GetFontName(Display().textFieldFont)) << "the setting's font first";

    Choose(logFont, "9_BY_15", TextFieldFontPullDownFunction);
    // The name becomes the number 5 in the setting, but the file below holds the name.
    EXPECT_EQ(Display().textFieldFont, 5);
    EXPECT_EQ(Saved("TEXTFIELDFONT"), "9_BY_15");

    // Removes the file the log font's choice has just saved, so the missing key below says
    // something about the card text font.
    ForgetSaved();
    Choose(Page().cardTextFontSelector, "HUGE", CardTextFontPullDownFunction);
    EXPECT_EQ(Table().cardTextFont, 1);
    EXPECT_EQ(Saved("CARDTEXTSIZE"), "") << "not saved";

    // The counter font belongs to the current style, and the style's controls show it.
    SetCounterStyle(0);
    Choose(Page().counterFontSelector, "TIMES_ROMAN_24", CounterFontPullDownFunction);
    EXPECT_EQ(gState->GetCounterSettings().fontTextOnly, 7);
    EXPECT_STREQ(Page().counterFontSelector->GetEntryName(0), "TIMES_ROMAN_24");
    // The key speaks of a size but holds the name of the font.
    EXPECT_EQ(Saved("CARDCOUNTERSIZE"), "TIMES_ROMAN_24");
}

TEST_F(AppearancePageTest, TheGridColourControlsShowWithTheGridAndTakeOnlyAColour)
{
    // The rest of the test counts toggles from a hidden grid, so it stops here if the grid starts
    // visible.
    ASSERT_FALSE(Table().isGridVisible);
    EXPECT_FALSE(Page().gridColorButton->GetIsVisibleFlag());
    EXPECT_FALSE(Page().gridColorField->GetIsVisibleFlag());
    EXPECT_STREQ(Page().gridColorField->GetText(), "666666");

    // Typed while the field is still hidden: showing the grid takes over the colour that stands in
    // it. The small letters come back as capitals, "00FF00".
    Page().gridColorField->SetText("00ff00");
    ToggleGridFunction();
    std::string color;
    gState->GetGridColor().GetHexString(color);
    EXPECT_EQ(color, "00FF00");
    EXPECT_TRUE(Page().gridColorButton->GetIsVisibleFlag());
    EXPECT_TRUE(Page().gridColorField->GetIsVisibleFlag());
    EXPECT_EQ(Saved("ISGRIDVISIBLE"), "1");
    EXPECT_EQ(Saved("GRIDCOLOR"), "00FF00");

    ForgetSaved();
    // "zz" holds no hexadecimal digits, and the other two have five and seven where six are
    // needed. The old colour stays in each case.
    for (const char* text : {"zz", "12345", "1234567"}) {
        Page().gridColorField->SetText(text);
        SetGridColorFunction();
        gState->GetGridColor().GetHexString(color);
        EXPECT_EQ(color, "00FF00") << text;
    }
    // Capital and small digits may be mixed; "0000Aa" is read as 0000AA.
    Page().gridColorField->SetText("0000Aa");
    SetGridColorFunction();
    gState->GetGridColor().GetHexString(color);
    EXPECT_EQ(color, "0000AA");
    // The file was removed before the refused texts and has not been written since, so this key is
    // missing although the colour changed.
    EXPECT_EQ(Saved("GRIDCOLOR"), "") << "the colour button does not save";

    ToggleGridFunction();
    EXPECT_FALSE(Page().gridColorButton->GetIsVisibleFlag());
    EXPECT_FALSE(Page().gridColorField->GetIsVisibleFlag());
}

// The setting is a factor and the field shows a percentage, a hundred times as much: 4.0 stands as
// "400", and "150" becomes 1.5.
TEST_F(AppearancePageTest, TheQuickZoomFieldTakesAPercentageAndShowsTheTable)
{
    TextInputClass* field = Fields().quickZoom;
    Table().quickZoom = 4.0f;
    RefreshAppearanceTogglesAfterBuild();
    EXPECT_STREQ(field->GetText(), "400");

    field->SetText("abc");
    RefreshQuickZoomButton();
    // The button follows what is typed: text without a number disables it before anything is
    // applied.
    EXPECT_FALSE(Page().quickZoomButton->GetIsEnabled());
    // Enter on a field that holds no number leaves the zoom and the view, disables the button and
    // saves the preferences all the same.
    Page().quickZoomButton->SetIsEnabled(true);
    SetTableQuickZoomFunction();
    EXPECT_FLOAT_EQ(Table().quickZoom, 4.0f);
    EXPECT_FALSE(Page().quickZoomButton->GetIsEnabled());
    // The factor of 4 was set directly at the start, so this save is what first puts it into the
    // file.
    EXPECT_EQ(Saved("QUICKZOOM"), "4");

    gState->GetPlugin()->SetName("Quill");  // the table view needs a plug-in
    // Starts from the preferences, so that the change to the game table below is the callback's
    // doing.
    gState->SetCurrentScreen(kPreferencesView);
    field->SetText("150");
    RefreshQuickZoomButton();
    EXPECT_TRUE(Page().quickZoomButton->GetIsEnabled());
    SetTableQuickZoomFunction();
    EXPECT_FLOAT_EQ(Table().quickZoom, 1.5f);
    EXPECT_EQ(gState->GetCurrentScreen(), kGameTableView);
    EXPECT_EQ(Saved("QUICKZOOM"), "1.5");

    Table().quickZoom = 2.5f;
    // Fills the field from the setting, replacing the typed "150" with 250.
    RefreshAppearanceTogglesAfterBuild();
    EXPECT_STREQ(field->GetText(), "250");
}

TEST_F(AppearancePageTest, ChoosingARecentPlaymatMakesItThePlaymatAndPutsItFirst)
{
    PullDownSelectorClass* playmats = GetWidgets().tableBackgroundsSelector;
    ASSERT_NE(playmats, nullptr);
    EXPECT_EQ(SelectorLabels(*playmats), std::vector<std::string>{"default"}) << "an empty list offers the default";
    EXPECT_STREQ(gState->GetRecentTableBackground(0), "default");

    // Adds the name to the selector; the next call copies the selector's entries into the state's
    // list, so both know felt.jpg before it is chosen.
    playmats->FindOrAddEntry("felt.jpg");
    ReadRecentTableBackgroundsFromSelector(*gState);
    Choose(playmats, "felt.jpg", RecentTableBackgroundPullDownFunction);
    EXPECT_STREQ(gState->GetPlaymatName(), "felt.jpg");
    // The extra parentheses keep the macro from taking the comma between the two names as the end
    // of an argument.
    EXPECT_EQ(SelectorLabels(*playmats), (std::vector<std::string>{"felt.jpg", "default"}));
    EXPECT_STREQ(gState->GetRecentTableBackground(0), "felt.jpg");
    EXPECT_STREQ(gState->GetRecentTableBackground(1), "default");
    // The value does not matter here: any text shows that the preferences were written.
    EXPECT_NE(Saved("ISUSINGTABLEIMAGE"), "") << "saved";
}

}  // namespace
