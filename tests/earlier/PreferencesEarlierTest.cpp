// The earlier program's preferences: its own key set, written and read back, and the canned
// messages and recent lists kept in the preferences file.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

class EarlierPreferencesTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(EarlierPreferencesTest, EachProgramWritesItsOwnKeys)
{
    // Gives each setting checked below a recognisable value, so that its line can be found in the
    // file and its return told apart after loading.
    gState->GetTableSettings().playmatZoom = 1.5f;
    gState->GetCounterSettings().cardCounterNumber = 1;
    gState->SetCannedMessage(0, "Pass.");
    gState->SetCannedMessage(1, "Your go.");
    gState->GetRecentSkins().AddToFront("ink");
    gState->GetPlugin()->AddRecentToken("Wisp");
    // With a plug-in named and marked as loaded, saving still must not create a
    // pluginpreferences.txt in its folder, as checked below.
    gState->GetPlugin()->SetName("Quillmoor");
    gState->SetIsPluginLoaded(true);
    SavePreferences();
    const std::string file = folder.ReadFile(kPreferencesPath);
    // The colon ties the search to a key that ends there, so a longer key that merely begins with
    // these letters does not match.
    for (const char* key : {"PROXYNEEDY", "SCALEFACTOR", "ISVIRGIN", "TEXTFIELDFONT", "GRIDSIZE", "CARDSOUND"})
        EXPECT_EQ(file.find(std::string(key) + ":"), std::string::npos) << key;
    // The line end is part of each search, so the value must stop there: 1.5 may not be written as
    // 1.50. Indexes count from 0, which puts the second canned message under CANNEDMESSAGES1.
    for (const char* line : {"PLAYMATZOOM:1.5\r\n", "CARDCOUNTERNUMBER:1\r\n", "CANNEDMESSAGES1:Your go.\r\n",
                             "RECENTSKINS0:ink\r\n", "RECENTTOKENS0:Wisp\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_FALSE(folder.Exists("plugins/Quillmoor/pluginpreferences.txt"));

    // Renewing the state before loading means the values expected below have to come from the
    // file, not from what was set above.
    state.Renew();
    LoadPreferences();
    EXPECT_FLOAT_EQ(gState->GetTableSettings().playmatZoom, 1.5f);
    EXPECT_STREQ(gState->GetCannedMessage(1), "Your go.") << "read back from the preferences";
    EXPECT_STREQ(gState->GetRecentSkin(0), "ink");
    EXPECT_STREQ(gState->GetPlugin()->GetRecentToken(0), "Wisp");
}

}  // namespace
