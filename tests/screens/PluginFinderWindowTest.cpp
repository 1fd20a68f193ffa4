// The Plugin Finder window filled from a finder list: the listed plug-ins, the quality buttons an
// entry offers, which address "Install or Update this plugin" takes, and when the list is fetched.
#include "screens/preferences/PluginPage.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// These are positions in qualityButtons. The plug-in's own quality counts from 1, so Build(4) goes
// with kMax, which is 3.
constexpr int kLow = 0, kMedium = 1, kHigh = 2, kMax = 3;

// A test calls Build() to write and show a list, Choose() to pick a plug-in the way the pull-down
// does, and Installed() to press the install button and see which address reached the download
// queue.
class PluginFinderWindowTest : public WorkFolderTest
{
protected:
    // The windows with Testgame loaded at quality, and a finder list of the three plug-ins: Zephyr
    // (medium and max), Testgame (high only) and Anvil (low, medium and a website).
    void Build(int quality)
    {
        gState->GetPlugin()->SetName("Testgame");
        gState->GetPlugin()->SetQuality(quality);
        gState->SetPluginNameText("Testgame");
        gState->SetIsPluginLoaded(true);
        BuildAllWindows();
        // The number after each key ties it to its entry, so the lines of one plug-in belong
        // together by number. The file has to exist before ShowPluginFinderList() is called.
        folder.WriteFile("pluginfinder.txt",
                         "NAME0:\"Zephyr\"\nUPDATEURLMEDIUM0:\"http://z.test/m\"\nUPDATEURLMAX0:\"http://z.test/x\"\n"
                         "NAME1:\"Testgame\"\nLABEL1:\"The Test Game\"\nUPDATEURLHIGH1:\"http://t.test/h\"\n"
                         "NAME2:\"Anvil\"\nWEBSITE2:\"http://a.test\"\nUPDATEURLLOW2:\"http://a.test/l\"\n"
                         "UPDATEURLMEDIUM2:\"http://a.test/m\"\n");
        ShowPluginFinderList(true);
    }

    static PluginPageWidgets& Page() { return GetWidgets().preferences.plugin; }
    static ButtonClass& Quality(int i) { return *Page().qualityButtons[i]; }

    static void Choose(const char* name)
    {
        Page().finderSelector->SelectEntryByName(name);
        // The callback is run by hand after the selection, so that the window follows the new
        // choice.
        Page().finderSelector->GetChangeCallback()();
    }

    // The address of the download "Install or Update this plugin" queued; "" when none.
    static std::string Installed()
    {
        DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
        // Emptying the queue first makes the count below tell what this one press added.
        queue.Clear();
        // The install button is reached as the window's last child and recognised by its caption.
        // Should the order of children change, the helper returns a text of its own, which a test
        // expecting "" cannot mistake for nothing installed.
        auto* install =
            dynamic_cast<ButtonClass*>(Page().finderWindow->GetChild(Page().finderWindow->GetNumChildren() - 1));
        if (install == nullptr || std::string(install->GetText()) != "Install or Update this plugin")
            return "no install button";
        install->GetLeftClickFunction()();
        return queue.GetNumEntries() == 1 ? queue.GetEntry(0)->GetURL() : "";
    }

    TestState state;
};

TEST_F(PluginFinderWindowTest, TheListFillsTheWindowSortedWithTheLoadedPluginChosen)
{
    Build(3);
    EXPECT_TRUE(Page().finderWindow->GetIsVisibleFlag());
    EXPECT_STREQ(Page().finderCountLabel->GetText(), "You found a listing of 3 plugins you can install or update.");
    PullDownSelectorClass& selector = *Page().finderSelector;
    ASSERT_EQ(selector.GetNumEntries(), 3);
    // Anvil would come first by name, but the loaded plug-in is the choice and so stands at entry
    // 0.
    EXPECT_STREQ(selector.GetEntryName(0), "Testgame");
    // The entry's LABEL is shown when it has one; Anvil has none and appears under its NAME below.
    EXPECT_STREQ(Page().finderPluginLabel->GetText(), "The Test Game");
    EXPECT_FALSE(Page().visitWebsiteButton->GetIsVisibleFlag());
    EXPECT_FALSE(Page().qualityLabel->GetIsVisibleFlag()) << "one address offers no choice";
    for (int i : {kLow, kMedium, kHigh, kMax})
        EXPECT_FALSE(Quality(i).GetIsVisibleFlag()) << i;
    // With a single address there is nothing to choose, so it is taken while the quality buttons
    // are hidden.
    EXPECT_EQ(Installed(), "http://t.test/h");

    Choose("Anvil");
    EXPECT_TRUE(Page().visitWebsiteButton->GetIsVisibleFlag());
    EXPECT_STREQ(Page().finderPluginLabel->GetText(), "Anvil");
}

TEST_F(PluginFinderWindowTest, TheOfferedQualitiesStandInOneColumnAndTheLoadedQualityIsPreselected)
{
    Build(4);
    Choose("Zephyr");
    ASSERT_TRUE(Page().qualityLabel->GetIsVisibleFlag());
    EXPECT_FALSE(Quality(kLow).GetIsVisibleFlag());
    EXPECT_FALSE(Quality(kHigh).GetIsVisibleFlag());
    // The first shown button stands 19 from the label and the next one 17 further, so Max is at 36
    // although Low and High lie before it. Hidden buttons leave no gap.
    EXPECT_EQ(Quality(kMedium).GetY(), Page().qualityLabel->GetY() - 19);
    EXPECT_EQ(Quality(kMax).GetY(), Page().qualityLabel->GetY() - 19 - 17);
    EXPECT_TRUE(Quality(kMax).GetIsSelected());
    EXPECT_EQ(Installed(), "http://z.test/x");

    // Choosing one quality must clear the other, because the selected and visible button decides
    // the address.
    SelectFinderQualityMediumFunction();
    EXPECT_FALSE(Quality(kMax).GetIsSelected());
    EXPECT_EQ(Installed(), "http://z.test/m");
}

TEST_F(PluginFinderWindowTest, WithoutAChosenShownQualityNothingIsInstalledAndTheChoiceIsAskedFor)
{
    Build(4);
    // Anvil offers low and medium only, so the loaded quality, max, has no button to preselect.
    Choose("Anvil");
    EXPECT_FALSE(Quality(kMax).GetIsVisibleFlag());
    Quality(kMax).SetIsSelected(true);  // selected but hidden: no choice
    EXPECT_EQ(Installed(), "");
    ASSERT_TRUE(GetIsMessageBoxVisible());
    // rfind with position 0 matches only at the start, so this tests how the message begins. The 2
    // in it counts Anvil's two addresses.
    EXPECT_EQ(std::string(GetMessageBoxText())
                  .rfind("The plugin you have selected has 2 versions of it. These 2 "
                         "different versions",
                         0),
              0u)
        << GetMessageBoxText();
}

TEST_F(PluginFinderWindowTest, AnUnlistedChoiceOrAnEmptyListHidesTheWindow)
{
    Build(2);
    Choose("Nowhere");
    EXPECT_FALSE(Page().finderWindow->GetIsVisibleFlag());
    // An entry with a name but no update address does not count as a listing, so this list is
    // empty.
    folder.WriteFile("pluginfinder.txt", "NAME0:\"bare\"\n");
    // The unlisted choice has already hidden the window; it is shown again so that the second
    // hiding can be seen.
    Page().finderWindow->SetIsVisible(true);
    ShowPluginFinderList(true);
    EXPECT_FALSE(Page().finderWindow->GetIsVisibleFlag());
}

TEST_F(PluginFinderWindowTest, TheListIsFetchedByItselfOnceADayAndInstallingFromAnEmptyAddressExplains)
{
    Build(2);
    gState->SetIsUpdatePluginFinder(true);
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    // Page 0 is the Plugin page. Going to page 1 in between makes each round a new visit.
    for (int visit = 0; visit < 2; ++visit) {
        ShowPreferencesPage(1);
        ShowPreferencesPage(0);
    }
    ASSERT_EQ(queue.GetNumEntries(), 1) << "two visits on one day fetch the list once";
    EXPECT_STREQ(queue.GetEntry(0)->GetPath(), "pluginfinder.txt");
    // Even with the list file gone, the entry still waiting in the queue must hold back a second
    // one.
    std::remove("pluginfinder.txt");
    ShowPreferencesPage(0);
    EXPECT_EQ(queue.GetNumEntries(), 1) << "a list already queued is not queued again";

    queue.Clear();
    // The blank and tab at the end are trimmed from the field even though the address is then
    // refused.
    GetWidgets().updateURLField->SetText("not an address \t");
    Page().installFromUrlButton->GetLeftClickFunction()();
    EXPECT_EQ(queue.GetNumEntries(), 0);
    EXPECT_STREQ(GetWidgets().updateURLField->GetText(), "not an address");
    EXPECT_TRUE(GetIsMessageBoxVisible());
    // Once the line break is trimmed, the last part of the address becomes the download's path and
    // the whole address is kept as the update address.
    GetWidgets().updateURLField->SetText("http://t.test/lists/updatelist.txt\r\n");
    Page().installFromUrlButton->GetLeftClickFunction()();
    ASSERT_EQ(queue.GetNumEntries(), 1);
    EXPECT_STREQ(queue.GetEntry(0)->GetPath(), "updatelist.txt");
    EXPECT_STREQ(gState->GetUpdateURL(), "http://t.test/lists/updatelist.txt");
}

}  // namespace
