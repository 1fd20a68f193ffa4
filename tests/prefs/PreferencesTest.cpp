#include "prefs/Preferences.h"
#include "core/SettingsFile.h"

#include "core/State.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

class PreferencesTest : public WorkFolderTest {
protected:
    PreferencesTest() { gState = new StateClass(); }
    ~PreferencesTest() override
    {
        delete gState;
        gState = nullptr;
    }

    // A state as a fresh start would make it, after reading the file of the last one.
    void Restart()
    {
        delete gState;
        gState = new StateClass();
        LoadPreferences();
    }
};

TEST_F(PreferencesTest, SavedSettingsReadBack)
{
    gState->SetIsPluginLoaded(true);
    gState->AddRecentPluginName("Quillmoor");
    gState->AddRecentPluginName("Other");
    gState->SetScreenWidth(1024);
    gState->SetScreenHeight(700);
    gState->SetIsVirgin(false);
    gState->SetIsTableControlsVisible(true);
    gState->SetIsToolTipsVisible(false);
    gState->GetDisplaySettings().isShowingTimeStamps = true;
    gState->GetDisplaySettings().textFieldFont = 5;
    gState->GetSoundSettings().isChatSoundEnabled = false;
    gState->GetSoundSettings().eventSounds[22] = false;
    gState->AddRecentServerIP("192.0.2.1");
    SavePreferences();

    Restart();
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Other");
    EXPECT_STREQ(gState->GetRecentPluginName(1), "Quillmoor");
    EXPECT_EQ(gState->GetRecentPluginNames().GetCount(), 2);
    EXPECT_EQ(gState->GetScreenWidth(), 1024);
    EXPECT_EQ(gState->GetScreenHeight(), 700);
    EXPECT_FALSE(gState->GetIsVirgin());
    EXPECT_TRUE(gState->GetIsTableControlsVisible());
    EXPECT_FALSE(gState->GetIsToolTipsVisible());
    EXPECT_TRUE(gState->GetDisplaySettings().isShowingTimeStamps);
    EXPECT_EQ(gState->GetTextFieldFont(), 5);
    EXPECT_FALSE(gState->GetSoundSettings().isChatSoundEnabled);
    EXPECT_TRUE(gState->GetSoundSettings().isSoundEnabled);
    EXPECT_FALSE(gState->GetSoundSettings().eventSounds[22]);
    EXPECT_TRUE(gState->GetSoundSettings().eventSounds[21]);
    EXPECT_STREQ(gState->GetRecentServerIP(0), "192.0.2.1");
}

TEST_F(PreferencesTest, WithoutAPluginOnlyTheListsAreSaved)
{
    gState->AddRecentPluginName("Quillmoor");
    gState->SetScreenWidth(1024);
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath), "PLUGINNAME0:Quillmoor\r\n");

    Restart();
    EXPECT_EQ(gState->GetScreenWidth(), 800);
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Quillmoor");
}

TEST_F(PreferencesTest, MissingFileLeavesTheDefaults)
{
    LoadPreferences();
    EXPECT_EQ(gState->GetScreenWidth(), 800);
    EXPECT_TRUE(gState->GetIsVirgin());
    EXPECT_EQ(gState->GetRecentPluginNames().GetCount(), 0);
}

TEST_F(PreferencesTest, FileWithLineFeedsAndSmallWindowIsRead)
{
    folder.WriteFile(kPreferencesPath,
                     "PLUGINNAME0:Quillmoor\nPLUGINNAME1:\nPLUGINNAME2:Never\nMAINWINDOWWIDTH:150\n"
                     "MAINWINDOWHEIGHT:480\nISVIRGIN:0\nTEXTFIELDFONT:NO_SUCH_FONT\n");
    LoadPreferences();
    EXPECT_EQ(gState->GetRecentPluginNames().GetCount(), 1) << "the list ends at the first empty entry";
    EXPECT_EQ(gState->GetScreenWidth(), 200);
    EXPECT_EQ(gState->GetScreenHeight(), 480);
    EXPECT_FALSE(gState->GetIsVirgin());
    EXPECT_EQ(gState->GetTextFieldFont(), 1);
}

TEST_F(PreferencesTest, OnlyBareFolderNamesOfPluginsAreTakenAsPluginNames)
{
    std::filesystem::create_directories("plugins/Quillmoor");
    OutsideFolder outside;
    std::filesystem::create_directory_symlink(outside.Path(), "plugins/Linked");
    folder.WriteFile(kPreferencesPath, "PLUGINNAME0:../../home\r\nPLUGINNAME1:/etc\r\nPLUGINNAME2:Quillmoor/sets\r\n"
                                       "PLUGINNAME3:Quillmoor\\sets\r\nPLUGINNAME4:..\r\nPLUGINNAME5:Linked\r\n"
                                       "PLUGINNAME6:C:x\r\nPLUGINNAME7:Quillmoor\r\nPLUGINNAME8:Not Yet Installed\r\n");
    LoadPreferences();
    ASSERT_EQ(gState->GetRecentPluginNames().GetCount(), 2);
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Quillmoor");
    EXPECT_STREQ(gState->GetRecentPluginName(1), "Not Yet Installed");

    gState->SetIsPluginLoaded(true);
    SavePreferences();
    const std::string saved = folder.ReadFile(kPreferencesPath);
    EXPECT_NE(saved.find("PLUGINNAME0:Quillmoor\r\nPLUGINNAME1:Not Yet Installed\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("PLUGINNAME2"), std::string::npos) << saved;
}

}  // namespace
