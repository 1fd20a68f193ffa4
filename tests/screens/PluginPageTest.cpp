// Tests of the Plugin page and its Plugin Finder window: the refresh with and without a plug-in,
// the recent pull-downs, the switches, the quality buttons and which pages a link may open.
#include "screens/preferences/PluginPage.h"

#include "core/Files.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// RecordLaunch() fills this list, which outlives the single fixture and must therefore be emptied
// before each test.
std::vector<std::string> gOpened;

void RecordLaunch(const std::vector<std::string>& arguments)
{
    // The address is expected as the second argument. A launch with fewer arguments is recorded as
    // "", so it still counts as one.
    gOpened.push_back(arguments.size() > 1 ? arguments[1] : "");
}

// The windows are not built in the constructor, because some tests must fill the recent lists
// before Build() puts them into the pull-downs.
class PluginPageTest : public WorkFolderTest
{
protected:
    PluginPageTest()
    {
        gOpened.clear();
        PlatformSetLaunchHook(RecordLaunch);
    }
    // The hook is not part of the fixture, so it is taken out again here; otherwise later tests
    // would go on recording into gOpened.
    ~PluginPageTest() override { PlatformSetLaunchHook(nullptr); }

    // Builds the windows with the plug-in Testgame loaded, or with none.
    static void Build(bool loaded)
    {
        // The plug-in's name, the name text and the loaded flag are set together, so that the
        // windows are not built from a mixed state.
        gState->GetPlugin()->SetName(loaded ? "Testgame" : "");
        gState->SetPluginNameText(loaded ? "Testgame" : "");
        gState->SetIsPluginLoaded(loaded);
        BuildAllWindows();
    }

    static PluginPageWidgets& Page() { return GetWidgets().preferences.plugin; }

    static std::string LastPluginLogLine()
    {
        const TextFieldClass& log = *GetWidgets().pluginLogField;
        return log.GetNumEntries() > 0 ? log.GetLineText(log.GetNumEntries() - 1) : "";
    }

    TestState state;
};

TEST_F(PluginPageTest, TheRefreshNamesThePluginAndOffersImageDownloadsOnlyWhileOneIsLoaded)
{
    // The state without a plug-in comes first, and the windows are then built anew, so the button
    // has to go from resting to usable.
    for (bool loaded : {false, true}) {
        SCOPED_TRACE(loaded);
        Build(loaded);
        // The way over page 1 makes the return to page 0 a change of page, which refreshes the
        // labels and buttons.
        ShowPreferencesPage(1);
        ShowPreferencesPage(0);
        // Without a plug-in the name is empty and the caption ends after the colon and blank.
        EXPECT_STREQ(Page().currentPluginLabel->GetText(), loaded ? "Current plugin: Testgame" : "Current plugin: ");
        EXPECT_EQ(Page().downloadImagesButton->GetIsEnabled(), loaded);
        EXPECT_FALSE(Page().finderWindow->GetIsVisibleFlag()) << "no finder list has been read";
        EXPECT_TRUE(GetWidgets().preferences.pages[0]->GetIsVisibleFlag());
    }
}

TEST_F(PluginPageTest, ChoosingTheLoadedPluginInTheRecentListOnlyStoresTheList)
{
    // The name added last comes first, so Testgame is entry 0 and Otherworld entry 1.
    gState->AddRecentPluginName("Otherworld");
    gState->AddRecentPluginName("Testgame");
    Build(true);
    PullDownSelectorClass& recent = *GetWidgets().recentPluginNamesSelector;
    ASSERT_EQ(recent.GetNumEntries(), 2);
    EXPECT_STREQ(recent.GetEntryName(0), "Testgame");

    // Selecting an entry brings it to the front. The order is then Otherworld, Testgame, which is
    // why the second choice below uses index 1 again.
    recent.SelectEntry(1);  // "Otherworld", as the list's choice leaves it
    RecentPluginPullDownFunction();
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Otherworld");
    EXPECT_STREQ(GetWidgets().pluginNameField->GetText(), "Otherworld");
    EXPECT_STREQ(gState->GetPendingPluginName(), "Otherworld") << "another plug-in is loaded on the next pass";
    EXPECT_TRUE(FileExists(kPreferencesPath));

    // Nothing in this test carries out the pending load, so the name is cleared by hand. Otherwise
    // the last check would still find "Otherworld".
    gState->SetPendingPluginName("");
    recent.SelectEntry(1);  // "Testgame", the loaded one
    RecentPluginPullDownFunction();
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Testgame");
    EXPECT_STREQ(gState->GetPendingPluginName(), "") << "the loaded plug-in is not loaded again";
}

TEST_F(PluginPageTest, ARecentUpdateAddressFillsTheFieldAtMost251Long)
{
    // This address has 23 + 300 + 15 = 338 characters. The field keeps the first 251, while the
    // recent list and the preferences file keep it whole.
    const std::string longAddress = "http://plugins.example/" + std::string(300, 'a') + "/updatelist.txt";
    gState->GetRecentUpdateLists().AddToFront(longAddress.c_str());
    // Added second, the short address takes the front and leaves the long one at entry 1, where it
    // is selected below.
    gState->GetRecentUpdateLists().AddToFront("http://plugins.example/moor/updatelist.txt");
    Build(true);
    PullDownSelectorClass& recent = *Page().recentUpdateUrlsSelector;
    ASSERT_EQ(recent.GetNumEntries(), 2);

    recent.SelectEntry(1);
    RecentUpdateUrlPullDownFunction();
    EXPECT_EQ(std::string(GetWidgets().updateURLField->GetText()), longAddress.substr(0, 251));
    EXPECT_EQ(gState->GetRecentUpdateLists().Get(0), longAddress) << "the list is stored in the pull-down's order";
    EXPECT_NE(folder.ReadFile(kPreferencesPath).find("RECENTUPDATELISTS0:" + longAddress), std::string::npos);
}

TEST_F(PluginPageTest, TheSwitchesFlipShowAndSaveTheirSettings)
{
    Build(true);
    // Each row joins the function behind a switch, its button, the getter of its setting and its
    // key in the preferences file.
    struct
    {
        void (*press)();
        ButtonClass* toggle;
        bool (StateClass::*get)() const;
        const char* key;
    } const cases[] = {
        {ToggleUpdatePluginVersionFunction, Page().updatePluginVersionToggle, &StateClass::GetIsUpdatePluginVersion,
         "UPDATEPLUGINVERSION:"},
        {ToggleUpdatePluginFinderFunction, Page().updatePluginFinderToggle, &StateClass::GetIsUpdatePluginFinder,
         "UPDATEPLUGINFINDER:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The starting value is read and not assumed, so the check holds whatever the default is.
        const bool before = (gState->*c.get)();
        EXPECT_EQ(c.toggle->GetToggleState(), before);
        c.press();
        EXPECT_EQ((gState->*c.get)(), !before);
        EXPECT_EQ(c.toggle->GetToggleState(), !before);
        const std::string saved = folder.ReadFile(kPreferencesPath);
        // The file must hold the flipped value: a setting that was on is saved as the key followed
        // by 0.
        EXPECT_NE(saved.find(std::string(c.key) + (before ? "0" : "1")), std::string::npos) << saved;
    }
}

TEST_F(PluginPageTest, AQualityButtonForAnUnlistedPluginHidesTheFinder)
{
    Build(true);
    Page().finderWindow->SetIsVisible(true);
    // The name is put straight into the pull-down without a finder list having been read, so no
    // entry belongs to it.
    Page().finderSelector->FindOrAddEntry("Gone");
    SelectFinderQualityHighFunction();
    EXPECT_FALSE(Page().finderWindow->GetIsVisibleFlag());
    // The press must leave no quality selected, not even High, whose function was called.
    for (ButtonClass* button : Page().qualityButtons)
        EXPECT_FALSE(button->GetIsSelected()) << button->GetText();
}

TEST_F(PluginPageTest, OnlyWebPagesAreOpened)
{
    Build(true);
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://plugins.example/moor", true}, {"http://plugins.example/moor", true},
        {"ftp://plugins.example/moor", false},  {"file:///etc/passwd", false},
        {"plugins/Testgame/plugininfo.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The list is emptied for each address, so one recorded launch or none can be told
        // exactly.
        gOpened.clear();
        OpenWebPage(c.address);
        EXPECT_EQ(gOpened, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
        if (!c.opened) {
            // A refused address is named in the plug-in log, so the player learns why nothing
            // opened.
            EXPECT_NE(LastPluginLogLine().find(c.address), std::string::npos) << LastPluginLogLine();
        }
    }
    gOpened.clear();
    // The tutorial's own address has to pass the same launch hook, so it is recorded like the
    // pages above.
    OpenPluginTutorialFunction();
    EXPECT_EQ(gOpened, std::vector<std::string>{kPluginTutorialAddress});
}

TEST_F(PluginPageTest, ThePluginLogsScrollExtentFollowsItsLines)
{
    Build(false);
    TextFieldClass& log = *GetWidgets().pluginLogField;
    // Lines logged while the windows were built would add to the total of 200 checked below.
    log.Clear();
    for (int i = 0; i < 200; ++i)
        log.AddLine(("line " + std::to_string(i)).c_str());
    // A start at -1 fails every check below, so a value the function did not write would be
    // noticed.
    int total = -1, position = -1, visible = -1;
    ScrollPluginLogFunction(&total, &position, &visible);
    EXPECT_EQ(total, 200);
    EXPECT_GE(position, 0);
    // At least one line and fewer than 200 fit the view, so there is something left to scroll.
    EXPECT_GT(visible, 0);
    EXPECT_LT(visible, 200);
}

TEST_F(PluginPageTest, DownloadingMissingImagesRestsTheInstallButtonUntilThePassEnds)
{
    Build(true);
    ButtonClass& download = *Page().downloadImagesButton;
    ButtonClass& install = *Page().installFromUrlButton;

    // Downloads already waiting: the pass does not start and the install button stays usable.
    DownloadFileEntry waiting;
    // The entry only has to be waiting in the queue; its address points to this machine itself.
    waiting.SetURL("http://127.0.0.1:9/a.jpg");
    waiting.SetPath("a.jpg");
    gState->GetDownloadQueue()->AddOrReplace(waiting);
    download.GetLeftClickFunction()();
    EXPECT_EQ(LastPluginLogLine(), "You are already downloading card images. Please wait.");
    EXPECT_TRUE(install.GetIsEnabled());
    // With the entry still there, the second press would be turned down for the same reason as the
    // first.
    gState->GetDownloadQueue()->Clear();

    // A plug-in that names no image source ends its pass at once and lets the button go again.
    download.GetLeftClickFunction()();
    EXPECT_EQ(LastPluginLogLine(), "Error: Your plugin doesn't define where to download card images from.");
    // The pass has already ended when the click returns, so the button and the running flag can be
    // checked at once.
    EXPECT_TRUE(install.GetIsEnabled());
    EXPECT_FALSE(gState->GetPlugin()->GetIsMissingImagePassRunning());
}

}  // namespace
