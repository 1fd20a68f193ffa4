// The legacy program's preferences: its own key set, written and read back, and the canned
// messages and recent lists kept in the preferences file; the plug-in's canned messages taken on
// a switch of plug-ins; no bot settings and no recent card pools.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/BotPreferences.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"
#include "prefs/RecentDecks.h"
#include "server/Server.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

class LegacyPreferencesTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(LegacyPreferencesTest, EachProgramWritesItsOwnKeys)
{
    gState->GetTableSettings().playmatZoom = 1.5f;
    gState->GetCounterSettings().cardCounterNumber = 1;
    gState->SetCannedMessage(0, "Pass.");
    gState->SetCannedMessage(1, "Your go.");
    gState->GetRecentSkins().AddToFront("ink");
    gState->GetPlugin()->AddRecentToken("Wisp");
    gState->GetPlugin()->SetName("Quillmoor");
    gState->SetIsPluginLoaded(true);
    SavePreferences();
    const std::string file = folder.ReadFile(kPreferencesPath);
    for (const char* key : {"PROXYNEEDY", "SCALEFACTOR", "ISVIRGIN", "TEXTFIELDFONT", "GRIDSIZE", "CARDSOUND"})
        EXPECT_EQ(file.find(std::string(key) + ":"), std::string::npos) << key;
    for (const char* line : {"PLAYMATZOOM:1.5\r\n", "CARDCOUNTERNUMBER:1\r\n", "CANNEDMESSAGES1:Your go.\r\n",
                             "RECENTSKINS0:ink\r\n", "RECENTTOKENS0:Wisp\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/pluginpreferences.txt"));

    state.Renew();
    LoadPreferences();
    EXPECT_FLOAT_EQ(gState->GetTableSettings().playmatZoom, 1.5f);
    EXPECT_STREQ(gState->GetCannedMessage(1), "Your go.") << "read back from the preferences";
    EXPECT_STREQ(gState->GetRecentSkin(0), "ink");
    EXPECT_STREQ(gState->GetPlugin()->GetRecentToken(0), "Wisp");
}

// Keys of the later program that a file holds are gone once the legacy program saved it.
TEST_F(LegacyPreferencesTest, TheOtherProgramsKeysAreLostAtTheFirstSave)
{
    folder.WriteFile(kPreferencesPath, "SCALEFACTOR:2\r\nISGRIDVISIBLE:1\r\nPLAYMATZOOM:1.25\r\n");
    LoadPreferences();
    SavePreferences();
    const std::string file = folder.ReadFile(kPreferencesPath);
    EXPECT_EQ(file.find("SCALEFACTOR:"), std::string::npos);
    EXPECT_EQ(file.find("ISGRIDVISIBLE:"), std::string::npos);
    EXPECT_NE(file.find("PLAYMATZOOM:1.25\r\n"), std::string::npos) << file;
}

// The switch takes the new plug-in's default canned messages only when plug-ins change.
TEST_F(LegacyPreferencesTest, SwitchingPluginsTakesTheirCannedMessagesOnlyWhenAskedTo)
{
    PluginClass& plugin = *gState->GetPlugin();
    bool& asked = gState->GetDisplaySettings().isAutoSettingPluginChat;
    gState->SetDefaultCannedMessage(0, "Plugin hello.");
    struct Case
    {
        const char* plugin;
        bool asked;
        const char* message;
    };
    const Case cases[] = {
        {"Alder", false, "Mine."},         // whatever was loaded before, not asked
        {"Birch", false, "Mine."},         // a switch, not asked
        {"Birch", true, "Mine."},          // asked, but the same plug-in again
        {"Cedar", true, "Plugin hello."},  // asked, and a switch
    };
    for (const Case& c : cases) {
        gState->SetCannedMessage(0, "Mine.");
        asked = c.asked;
        plugin.SetName(c.plugin);
        LoadPluginPreferences();
        EXPECT_STREQ(gState->GetCannedMessage(0), c.message) << c.plugin << " " << c.asked;
    }
}

TEST_F(LegacyPreferencesTest, NoBotSettingsRecentCardPoolsOrKeyBindingsAreKept)
{
    folder.WriteFile(kBotPreferencesPath,
                     "<botpreferences>\n<timebetweenlower>12</timebetweenlower>\n</botpreferences>\n");
    ReadBotPreferences();
    EXPECT_EQ(gState->GetServer().GetBotSettings().timeBetweenLower, 30);

    gState->AddRecentPluginName("Quillmoor");
    gState->GetPlugin()->SetName("Quillmoor");
    folder.WriteFile("plugins/Quillmoor/cardpools/Drafted.txt", "1\tWisp\n");
    folder.WriteFile("plugins/Quillmoor/recentcardpools.txt", "RECENTCARDPOOL0:Drafted.txt\r\n");
    ReadRecentCardPools();
    EXPECT_EQ(gState->GetRecentCardPools().GetCount(), 0);
    std::remove("plugins/Quillmoor/recentcardpools.txt");
    gState->GetRecentCardPools().AddToFront("Drafted.txt");
    StoreRecentCardPool();
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/recentcardpools.txt"));

    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml",
                     "<defaultbindings>\n<bindingmain1>CTRL+x</bindingmain1>\n</defaultbindings>\n");
    LoadPluginPreferences();
    SDL_KeyboardEvent binding = {};
    gState->GetMainMenuKeyBinding(1, binding);
    EXPECT_EQ(binding.keysym.sym, 0) << "no key bindings in the legacy program";
}

}  // namespace
