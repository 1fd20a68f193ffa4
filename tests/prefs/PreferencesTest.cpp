#include "prefs/Preferences.h"
#include "core/SettingsFile.h"

#include "core/State.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace {

class PreferencesTest : public WorkFolderTest {
protected:
    // A state as a fresh start would make it, after reading the file of the last one.
    void Restart()
    {
        state.Renew();
        LoadPreferences();
    }

    TestState state;
};

// The keys whose setting the writer writes as it is and the reader reads back.
bool IsReadBack(const PreferenceKey& row)
{
    return row.isRead && row.writtenValue == nullptr;
}

int Number(const PreferenceKey& row, int index)
{
    return row.field.flag != nullptr ? row.field.flag(*gState, index) : row.field.number(*gState, index);
}

void SetNumber(const PreferenceKey& row, int index, int value)
{
    if (row.field.flag != nullptr)
        row.field.flag(*gState, index) = value != 0;
    else
        row.field.number(*gState, index) = value;
}

// What the settings of the table's keys hold, by key (a list also by its count), as text.
std::map<std::string, std::string> Settings()
{
    std::map<std::string, std::string> settings;
    for (const PreferenceKey& row : GetPreferenceKeys())
    {
        if (!IsReadBack(row))
            continue;
        if (row.form == PreferenceForm::kTexts)
        {
            const RecentList& list = row.field.list(*gState);
            settings[std::string(row.key) + " count"] = std::to_string(list.GetCount());
            for (int i = 0; i < list.GetCount(); ++i)
                settings[row.key + std::to_string(i)] = list.Get(i);
            continue;
        }
        for (int i = 0; i < std::max(row.count, 1); ++i)
            settings[row.count > 0 ? row.key + std::to_string(i) : row.key] = std::to_string(Number(row, i));
    }
    return settings;
}

// Gives every setting of the table's keys a value a fresh state does not have and the reader
// accepts.
void ChangeEverySetting()
{
    for (const PreferenceKey& row : GetPreferenceKeys())
    {
        if (!IsReadBack(row))
            continue;
        if (row.form == PreferenceForm::kTexts)
        {
            RecentList& list = row.field.list(*gState);
            for (int i = 0; i < list.GetNumSlots(); ++i)
                list.Set(i, (std::string(row.key) + "-" + std::to_string(i)).c_str());
            list.SetCount(list.GetNumSlots());
            continue;
        }
        for (int i = 0; i < std::max(row.count, 1); ++i)
        {
            const int now = Number(row, i);
            int changed = 0;
            if (row.form == PreferenceForm::kFlag)
                changed = now != 0 ? 0 : 1;
            else if (row.form == PreferenceForm::kFont)
                changed = now == 7 ? 6 : 7;
            else
                changed = static_cast<int>(std::clamp<double>(now + 1, row.range.low, row.range.high));
            SetNumber(row, i, changed != now ? changed : now - 1);
        }
    }
}

TEST_F(PreferencesTest, EverySettingSurvivesASaveAndALoadAndOnlyWithTheFile)
{
    const std::map<std::string, std::string> fresh = Settings();
    ChangeEverySetting();
    const std::map<std::string, std::string> changed = Settings();
    for (const auto& [key, value] : changed)
        EXPECT_NE(fresh.count(key) != 0 ? fresh.at(key) : "", value) << key;

    LoadPreferences();
    EXPECT_EQ(Settings(), changed) << "without the file the state keeps what it has";

    gState->SetIsPluginLoaded(true);
    SavePreferences();
    const std::string written = folder.ReadFile(kPreferencesPath);
    Restart();
    EXPECT_EQ(Settings(), changed);

    gState->SetIsPluginLoaded(true);
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath), written) << "what was read is written the same";
}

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

// Every key the writer knows, in the file's fixed order, for a fresh state and for one whose
// every saved setting differs from it.
TEST_F(PreferencesTest, WrittenFileKeepsItsKeyOrderAndConditions)
{
    const std::string kSounds =
        "SOUNDPREF0:1\r\nSOUNDPREF1:1\r\nSOUNDPREF2:1\r\nSOUNDPREF3:1\r\nSOUNDPREF4:1\r\nSOUNDPREF5:1\r\n"
        "SOUNDPREF6:1\r\nSOUNDPREF7:1\r\nSOUNDPREF8:1\r\nSOUNDPREF9:1\r\nSOUNDPREF10:1\r\nSOUNDPREF11:1\r\n"
        "SOUNDPREF12:1\r\nSOUNDPREF13:1\r\nSOUNDPREF14:1\r\nSOUNDPREF15:1\r\nSOUNDPREF16:1\r\n"
        "SOUNDPREF17:1\r\nSOUNDPREF18:1\r\nSOUNDPREF19:1\r\nSOUNDPREF20:1\r\nSOUNDPREF21:1\r\n";
    gState->SetIsPluginLoaded(true);
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath),
              "MAINWINDOWPOSX:10\r\nMAINWINDOWPOSY:10\r\nMAINWINDOWWIDTH:800\r\nMAINWINDOWHEIGHT:600\r\n"
              "ISFULLSCREEN:0\r\nUSINGONEMOUSEBUTTON:0\r\nTEXTFIELDFONT:HELVETICA_10\r\n"
              "SOUNDENABLED:1\r\nSOUNDCHATENABLED:1\r\nSOUNDOUTGOINGENABLED:1\r\nSOUNDRECEIVEANDPLAYENABLED:1\r\n" +
                  kSounds +
                  "SOUNDPREF22:1\r\nISUSINGTABLEIMAGE:1\r\nISUSINGCURSORIMAGE:1\r\nISUSINGNOIMAGESONMOTION:1\r\n");

    RecentList& names = gState->GetRecentPluginNames();
    names.Set(0, "Quillmoor");
    names.Set(2, "Other");
    names.SetCount(3);
    RecentList& lists = gState->GetRecentPluginLists();
    lists.Set(0, "http://lists.test/a:b");
    lists.SetCount(2);
    gState->GetRecentIPs().Set(1, "192.0.2.7");
    gState->GetRecentIPs().SetCount(2);
    gState->AddRecentServerIP("192.0.2.8");
    DisplaySettings& display = gState->GetDisplaySettings();
    display.isFullScreen = true;
    gState->SetScreenWidth(1280);
    display.isVirgin = false;
    display.isTableControlsVisible = true;
    display.isLogCommandsVisible = true;
    display.isRightAreaCollapsed = false;
    display.isToolTipsVisible = false;
    display.isUsingOneMouseButton = true;
    display.isShowingTimeStamps = true;
    display.textFieldFont = 4;
    display.isUsingCursorImage = false;
    display.isUsingNoImagesOnMotion = false;
    gState->GetTableSettings().isUsingTableImage = false;
    SoundSettings& sound = gState->GetSoundSettings();
    sound.isSoundEnabled = false;
    sound.isChatSoundEnabled = false;
    sound.isOutgoingSoundEnabled = false;
    sound.isReceiveAndPlayEnabled = false;
    sound.eventSounds[22] = false;
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath),
              "PLUGINNAME0:Quillmoor\r\nPLUGINNAME1:Other\r\nRECENTPLUGINLISTS0:http://lists.test/a:b\r\n"
              "RECENTPLUGINLISTS1:\r\nMAINWINDOWPOSX:10\r\nMAINWINDOWPOSY:10\r\nMAINWINDOWWIDTH:800\r\n"
              "MAINWINDOWHEIGHT:600\r\nISFULLSCREEN:0\r\nISVIRGIN:0\r\nISTABLECONTROLSVISIBLE:1\r\n"
              "ISLOGCOMMANDSVISIBLE:1\r\nISRIGHTAREACOLLAPSED:0\r\nISTOOLTIPSVISIBLE:0\r\n"
              "USINGONEMOUSEBUTTON:1\r\nISSHOWINGTIMESTAMPS:1\r\nTEXTFIELDFONT:8_BY_13\r\nRECENTIP0:\r\n"
              "RECENTIP1:192.0.2.7\r\nRECENTSERVERIP0:192.0.2.8\r\nSOUNDENABLED:0\r\nSOUNDCHATENABLED:0\r\n"
              "SOUNDOUTGOINGENABLED:0\r\nSOUNDRECEIVEANDPLAYENABLED:0\r\n" +
                  kSounds +
                  "SOUNDPREF22:0\r\nISUSINGTABLEIMAGE:0\r\nISUSINGCURSORIMAGE:0\r\nISUSINGNOIMAGESONMOTION:0\r\n");

    display.textFieldFont = 0;
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath).find("TEXTFIELDFONT"), std::string::npos)
        << "a font kind without a name is not written";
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

// A file written without a plug-in, read again by the running program when it switches plug-ins:
// the switches written only when changed take their missing values, the others keep the state's.
TEST_F(PreferencesTest, KeysMissingFromAnExistingFileTakeTheirMissingValueOrKeepTheState)
{
    DisplaySettings& display = gState->GetDisplaySettings();
    display.mainWindowWidth = 1024;
    gState->SetScreenWidth(640);
    display.isVirgin = false;
    display.isTableControlsVisible = true;
    display.textFieldFont = 5;
    gState->GetSoundSettings().isChatSoundEnabled = false;
    gState->GetSoundSettings().eventSounds[3] = false;
    gState->AddRecentIP("192.0.2.9");
    folder.WriteFile(kPreferencesPath, "PLUGINNAME0:Quillmoor\r\n");

    LoadPreferences();
    EXPECT_EQ(gState->GetScreenWidth(), 1024) << "the window's own size, not the screen's";
    EXPECT_TRUE(gState->GetIsVirgin());
    EXPECT_FALSE(gState->GetIsTableControlsVisible());
    EXPECT_EQ(gState->GetTextFieldFont(), 5);
    EXPECT_FALSE(gState->GetSoundSettings().isChatSoundEnabled);
    EXPECT_FALSE(gState->GetSoundSettings().eventSounds[3]);
    EXPECT_EQ(gState->GetRecentIPs().GetCount(), 0) << "a list is read afresh";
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
