// The legacy program's Plugin page, whose finder stands on the page itself: its own labels and
// no switches, the list's address typed into a field (the default list for an empty field or the
// retired address), the list's name, count and date, a version chosen with the quality buttons
// going into the update field, and its log-only answer to an update without an address.
#include "screens/preferences/PluginPage.h"

#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the windows around a loaded plug-in named Testgame, then works the Plugin page as a user
// would: text goes into the fields, and the buttons' and selectors' own callbacks are called.
// Results are read back from the widgets, the plug-in log, the recent lists in the state and the
// download queue, where a fetch shows as a queued address. The finder list comes from
// pluginfinder.txt in the work folder, which has to be written before ShowPluginFinderList is
// called. The four constants index qualityButtons.
constexpr int kLow = 0, kMedium = 1, kHigh = 2, kMax = 3;

// The state member is constructed before the constructor's body runs, although it is declared
// last, so the body can already fill gState.
class PluginPageLegacyTest : public WorkFolderTest
{
protected:
    PluginPageLegacyTest()
    {
        gState->GetPlugin()->SetName("Testgame");
        // Quality 2 goes with the Medium button, which has index 1: the plug-in's number is one
        // higher than the button's index.
        gState->GetPlugin()->SetQuality(2);
        gState->SetPluginNameText("Testgame");
        gState->SetIsPluginLoaded(true);
        // Comes last, so that the widgets are built with the plug-in's name and quality already
        // set.
        BuildAllWindows();
    }

    static PluginPageWidgets& Page() { return GetWidgets().preferences.plugin; }
    static ViewportClass& PageView() { return *GetWidgets().preferences.pages[0]; }

    // Takes in the page's direct children whether they are visible or not, so a text found here
    // exists on the page but need not be showing.
    static std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (int i = 0; i < PageView().GetNumChildren(); ++i)
            texts.emplace_back(PageView().GetChild(i)->GetText());
        return texts;
    }
    // The whole text has to match: "Last Update:" is not found through "Last Update: 01-01-01".
    static bool HasText(const std::string& text)
    {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Compares captions by their characters and returns the first match in child order. The cast
    // passes over labels and other widgets that might carry the same text. The result is nullptr
    // when no button matches, so callers must give a caption that the page has.
    static ButtonClass* FindButton(const std::string& caption)
    {
        for (int i = 0; i < PageView().GetNumChildren(); ++i)
            if (auto* button = dynamic_cast<ButtonClass*>(PageView().GetChild(i)))
                if (caption == button->GetText())
                    return button;
        return nullptr;
    }

    // Returns copies, so a test can note the number of lines before a click and compare
    // afterwards.
    static std::vector<std::string> LogLines()
    {
        const TextFieldClass& log = *GetWidgets().pluginLogField;
        std::vector<std::string> lines;
        for (int i = 0; i < log.GetNumEntries(); ++i)
            lines.emplace_back(log.GetLineText(i));
        return lines;
    }
    // Gives "" for an empty log, where back() would be undefined.
    static std::string LastLogLine()
    {
        const std::vector<std::string> lines = LogLines();
        return lines.empty() ? "" : lines.back();
    }

    // The addresses of the queued downloads, emptying the queue.
    static std::vector<std::string> TakeQueued()
    {
        DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
        std::vector<std::string> urls;
        for (int i = 0; i < queue.GetNumEntries(); ++i)
            urls.emplace_back(queue.GetEntry(i)->GetURL());
        // Emptied so that the next call returns only what was queued since this one.
        queue.Clear();
        return urls;
    }

    // The change callback takes no argument and has to find the choice in the selector, so the
    // entry is selected first and the callback run after it.
    static void Choose(const char* name)
    {
        Page().finderSelector->SelectEntryByName(name);
        Page().finderSelector->GetChangeCallback()();
    }

    TestState state;
};

TEST_F(PluginPageLegacyTest, TheFinderStandsOnThePageWithItsOwnLabelsAndNoSwitches)
{
    // No list has been shown yet, so the name "Test", the count 0 and the date 01-01-01 are what
    // the page is built with.
    for (const char* text : {"Load plugin:",
                             "Browse...",
                             "Recent plugins:",
                             "Update Plugin List from URL:",
                             "Recent:",
                             "Plugin Finder List Info------------------------------",
                             "Plugin Finder Name: Test",
                             "# Plugins: 0",
                             "Visit Plugin Finder Website",
                             "Last Update: 01-01-01",
                             "Plugin Info---- Select Plugin:",
                             "Visit Plugin Website",
                             "Last Update:",
                             "Low",
                             "Medium",
                             "High",
                             "Max",
                             "<- Select version to install/update",
                             "URL: Choose plugin quality",
                             "AutoUpdate",
                             "Update from URL:",
                             "Recent update URLs:",
                             "Download all missing card images:",
                             "Clear Log",
                             "New to Tavvikard?",
                             "View the tutorial"})
        EXPECT_TRUE(HasText(text)) << text;
    // Whole texts are compared, so "Update from URL:" on the page does not count as "Install or
    // Update from URL:".
    for (const char* text :
         {"Find plugins with Plugin Finder", "Install or Update from URL:", "Install or Update this plugin",
          "Automatically check for plugin updates (if the plugin supports it)?",
          "Update Plugin Finder list automatically?", "Learn how to load a plugin..."})
        EXPECT_FALSE(HasText(text)) << text;
    EXPECT_EQ(Page().finderWindow, nullptr) << "no separate finder window";
    EXPECT_EQ(Page().updatePluginFinderToggle, nullptr);
    EXPECT_EQ(Page().updatePluginVersionToggle, nullptr);
    EXPECT_TRUE(GetWidgets().pluginNameField->GetIsVisibleFlag());
    EXPECT_STREQ(Page().finderListUrlField->GetText(), kPluginFinderListAddress) << "the field starts with the default";
    EXPECT_TRUE(FindButton("Download all missing card images:")->GetIsEnabled());

    // The list is never fetched by itself, however the setting stands.
    gState->SetIsUpdatePluginFinder(true);
    // Going to another page and back shows the Plugin page afresh with the setting on; the queue
    // must still be empty after that.
    ShowPreferencesPage(1);
    ShowPreferencesPage(0);
    EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(PluginPageLegacyTest, TheTypedListAddressIsFetchedOrTheDefaultListInItsPlace)
{
    const std::string custom = "http://lists.test/games/pluginfinder.txt";
    // The first address is typed with a blank, a tab and a line end behind it, which must be gone
    // from what is fetched, logged and remembered.
    const struct
    {
        std::string typed;
        std::string fetched;
    } cases[] = {
        {custom + " \t\r\n", custom},
        {"", kPluginFinderListAddress},
        {kRetiredPluginFinderListAddress, kPluginFinderListAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Page().finderListUrlField->SetText(c.typed);
        FindButton("Update Plugin List from URL:")->GetLeftClickFunction()();
        // TakeQueued empties the queue, so each case sees just its own fetch.
        EXPECT_EQ(TakeQueued(), std::vector<std::string>{c.fetched});
        EXPECT_EQ(LastLogLine(), "Updating Plugin List from Plugin Finder URL: " + c.fetched);
        // The field is rewritten with the address really used: after an empty field or the retired
        // address it holds the default one.
        EXPECT_EQ(Page().finderListUrlField->GetText(), c.fetched);
        // The address fetched last stands first, both in the state's list and in the pull-down.
        EXPECT_EQ(gState->GetRecentPluginLists().Get(0), c.fetched);
        EXPECT_STREQ(Page().recentFinderListsSelector->GetEntryName(0), c.fetched.c_str());
    }

    // "Recent:" puts a list used before back into the field.
    Page().recentFinderListsSelector->SelectEntryByName(custom.c_str());
    Page().recentFinderListsSelector->GetChangeCallback()();
    EXPECT_EQ(Page().finderListUrlField->GetText(), custom);
    // The default list was fetched last, so it stood in front until now; choosing the custom
    // address moves that one to the front.
    EXPECT_EQ(gState->GetRecentPluginLists().Get(0), custom);
}

TEST_F(PluginPageLegacyTest, AListShowsItsNameCountAndDateAndAChosenVersionGoesIntoTheUpdateField)
{
    // Gives the loaded plug-in an address for a version check, so that the empty queue below means
    // that no check was started.
    gState->GetPlugin()->SetVersionURL("http://t.test/version.txt");
    // The number at the end of a key ties it to its entry: Zephyr (0) has Medium and Max versions,
    // Testgame (1) only a High one. Testgame also has a label, which the page shows in place of
    // its name.
    folder.WriteFile("pluginfinder.txt",
                     "PLUGINTRACKERNAME:\"Fen list\"\nPLUGINTRACKERLASTUPDATE:\"12-01-26\"\n"
                     "NAME0:\"Zephyr\"\nLASTUPDATE0:\"11-30-10\"\nUPDATEURLMEDIUM0:\"http://z.test/m\"\n"
                     "UPDATEURLMAX0:\"http://z.test/x\"\n"
                     "NAME1:\"Testgame\"\nLABEL1:\"The Test Game\"\nUPDATEURLHIGH1:\"http://t.test/h\"\n");
    ShowPluginFinderList(true);
    EXPECT_STREQ(Page().finderListNameLabel->GetText(), "Plugin Finder Name: Fen list");
    EXPECT_STREQ(Page().finderCountLabel->GetText(), "# Plugins: 2");
    EXPECT_STREQ(Page().finderListDateLabel->GetText(), "Last Update: 12-01-26");
    EXPECT_TRUE(Page().finderListDateLabel->GetIsVisibleFlag());
    EXPECT_TRUE(TakeQueued().empty()) << "showing the list checks no version";

    // The loaded plug-in's only version is in the update field at once.
    EXPECT_STREQ(Page().finderPluginLabel->GetText(), "The Test Game");
    EXPECT_STREQ(GetWidgets().updateURLField->GetText(), "http://t.test/h");
    EXPECT_STREQ(Page().qualityUrlLabel->GetText(), "URL: http://t.test/h");

    // Two versions: their buttons in one row, none in the field until one is chosen.
    Choose("Zephyr");
    // Points at the page's own array, so the checks after the click on Max see the buttons' new
    // state.
    ButtonClass* const* quality = Page().qualityButtons;
    EXPECT_STREQ(Page().finderEntryDateLabel->GetText(), "Last Update: 11-30-10");
    // Zephyr has no address for Low or High, so those buttons are hidden.
    EXPECT_FALSE(quality[kLow]->GetIsVisibleFlag());
    EXPECT_FALSE(quality[kHigh]->GetIsVisibleFlag());
    ASSERT_TRUE(quality[kMedium]->GetIsVisibleFlag() && quality[kMax]->GetIsVisibleFlag());
    EXPECT_EQ(quality[kMedium]->GetY(), quality[kMax]->GetY());
    // Max follows Medium directly with a gap of 2; the hidden High button between them takes up no
    // room.
    EXPECT_EQ(quality[kMax]->GetX(), quality[kMedium]->GetRight() + 2);
    EXPECT_TRUE(quality[kMedium]->GetIsSelected()) << "the loaded plug-in's quality";
    // A button selected beforehand is no choice yet: with two versions on offer the update field
    // stays empty until one is clicked.
    EXPECT_STREQ(GetWidgets().updateURLField->GetText(), "");
    EXPECT_STREQ(Page().qualityUrlLabel->GetText(), "URL: Choose plugin quality");

    quality[kMax]->GetLeftClickFunction()();
    EXPECT_TRUE(quality[kMax]->GetIsSelected());
    EXPECT_FALSE(quality[kMedium]->GetIsSelected());
    EXPECT_STREQ(Page().qualityUrlLabel->GetText(), "URL: http://z.test/x");
    // The queued address shows that the click on Max filled the update field, since nothing else
    // was typed there.
    FindButton("Update from URL:")->GetLeftClickFunction()();
    EXPECT_EQ(TakeQueued(), std::vector<std::string>{"http://z.test/x"});

    // A list without a date hides the date.
    folder.WriteFile("pluginfinder.txt",
                     "PLUGINTRACKERNAME:\"Moor\"\nNAME0:\"Zephyr\"\nUPDATEURLLOW0:\"http://z.test/l\"\n");
    ShowPluginFinderList(true);
    EXPECT_STREQ(Page().finderCountLabel->GetText(), "# Plugins: 1");
    EXPECT_FALSE(Page().finderListDateLabel->GetIsVisibleFlag());
}

TEST_F(PluginPageLegacyTest, UpdatingWithoutAnAddressExplainsInTheLogOnly)
{
    const std::string missing =
        "To install/update a plugin, you need an auto-update URL in the field next to the \"Update from URL\" button.";
    const std::string select = "Select a plugin, and then select the version of that plugin you want to install, "
                               "such as the \"Medium\" version.";
    GetWidgets().updateURLField->SetText("");
    FindButton("Update from URL:")->GetLeftClickFunction()();
    // No list has been shown yet, and the missing address is the last thing logged: the advice to
    // select a plug-in does not follow it.
    EXPECT_EQ(LastLogLine(), missing);

    folder.WriteFile("pluginfinder.txt", "NAME0:\"Zephyr\"\nUPDATEURLMEDIUM0:\"http://z.test/m\"\n"
                                         "UPDATEURLMAX0:\"http://z.test/x\"\n");
    ShowPluginFinderList(true);
    // Two blanks count as no address. They are set after the list is shown, because showing a list
    // can itself fill this field.
    GetWidgets().updateURLField->SetText("  ");
    // Counted after the list is shown, so that only lines logged by the click are compared.
    const size_t before = LogLines().size();
    FindButton("Update from URL:")->GetLeftClickFunction()();
    const std::vector<std::string> lines = LogLines();
    // Makes sure that both lines exist before they are read by index.
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[before], missing);
    EXPECT_EQ(lines[before + 1], select);
    EXPECT_TRUE(TakeQueued().empty());
}

}  // namespace
