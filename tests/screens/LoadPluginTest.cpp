// Tests of changing the plug-in by name: refusals, the missing plug-in, a real change that is
// remembered in the preferences, and the reveal slots it leaves free.
#include "core/State.h"
#include "game/Game.h"
#include "game/RevealSlots.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Drives plug-in changes by name against two small plug-ins in a work folder, Quillmoor being the
// one loaded at the start. LoadPluginByName makes the change at once, so the tests read its
// outcome from gState, the preferences file, the log or the message box right after the call. The
// load button takes the other path: LoadSelectedPluginFunction only leaves the typed name as the
// pending one. A change that goes through rebuilds the windows, so widget pointers taken earlier
// hold only across refused ones.
class LoadPluginTest : public WorkFolderTest
{
protected:
    LoadPluginTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
        // Written before the reload below, which takes the plug-in to load from this entry; the
        // first test relies on Quillmoor being in use.
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\n");
        ReloadPluginAndRebuildWindows();
    }

    // The destructor body runs before the members go, so a box raised by a refused change is
    // hidden while the state still exists.
    ~LoadPluginTest() override { HideMessageBox(); }

    TestState state;
};

TEST_F(LoadPluginTest, AMissingPluginKeepsTheLoadedOneAndAChangeIsRemembered)
{
    ASSERT_STREQ(gState->GetPlugin()->GetName(), "Quillmoor");
    ASSERT_TRUE(gState->GetIsPluginLoaded());

    // A setting changed in memory only: it reaches the file below only if the failed load leaves
    // the settings as they are.
    gState->SetScreenWidth(1024);
    LoadPluginByName("Nowhere");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Quillmoor") << "the loaded plug-in stays in use";
    EXPECT_TRUE(gState->GetIsPluginLoaded());
    SavePreferences();
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("MAINWINDOWWIDTH:1024\r\n"), std::string::npos)
        << "a mistyped name costs no setting";
    // The folder secure exists beside plugins, so this path leads to a real folder and must still
    // be refused as a name.
    LoadPluginByName("../secure");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Quillmoor");

    LoadPluginByName("Pebblewick");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Pebblewick");
    EXPECT_TRUE(gState->GetIsPluginLoaded());
    EXPECT_STREQ(gState->GetPluginNameText(), "Pebblewick");
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Pebblewick");
    // Nothing saves between the change and this read, so LoadPluginByName itself must have written
    // the file.
    EXPECT_NE(folder.ReadFile("secure/Preferences.txt").find("PLUGINNAME0:Pebblewick"), std::string::npos);
    EXPECT_NE(GetWidgets().mainWindow, nullptr) << "the windows are rebuilt";
}

TEST_F(LoadPluginTest, OnlyTheLoadedNameInAnotherCaseIsLeftAlone)
{
    TextFieldClass& log = *GetWidgets().gameLogField;
    ViewportClass* windows = GetWidgets().mainWindow;
    LoadPluginByName("qUILLMOOR");
    EXPECT_EQ(GetWidgets().mainWindow, windows) << "nothing is rebuilt";
    EXPECT_EQ(log.GetNumEntries(), 0);
    // Names that sort before or after the loaded one are other plug-ins alike.
    for (const char* name : {"Aardvark", "Zephyr", "Quillmoor2"}) {
        LoadPluginByName(name);
        ASSERT_GT(log.GetNumEntries(), 0) << name;
        EXPECT_STREQ(log.GetLineText(log.GetNumEntries() - 1), "Plugin not found.") << name;
        // Emptied so that the count checked for the next name can only come from that name's own
        // message.
        log.Clear();
    }
}

// The windows are built anew, hidden: a reveal slot open before is free after, even where the
// rebuild stops early for a local player who has no entry in the game (here none has one).
TEST_F(LoadPluginTest, ARevealSlotOpenBeforeIsFreeAfterwards)
{
    ASSERT_LT(gState->GetGame().GetPlayerList().FindIndexById(gState->GetGame().GetYourIdOnNetwork()), 0);
    SetRevealSlotOpen(0, true);
    LoadPluginByName("Pebblewick");
    ASSERT_STREQ(gState->GetPlugin()->GetName(), "Pebblewick");
    EXPECT_FALSE(IsRevealSlotOpen(0));
}

TEST_F(LoadPluginTest, NoChangeWhileDownloadsWait)
{
    DownloadFileEntry entry;
    entry.SetURL("http://127.0.0.1:9/a.jpg");
    entry.SetPath("a.jpg");
    gState->GetDownloadQueue()->AddOrReplace(entry);
    // Pebblewick is present and loads in the other tests, so the waiting download is the one
    // reason for the refusal.
    LoadPluginByName("Pebblewick");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Quillmoor");
    EXPECT_TRUE(GetIsMessageBoxVisible());
    EXPECT_STREQ(GetMessageBoxText(), "Please wait until downloads finish before loading a different plugin.");
    gState->GetDownloadQueue()->Clear();
}

TEST_F(LoadPluginTest, TheLoadButtonQueuesAnotherPluginForTheNextPass)
{
    auto* field = new TextInputClass();
    GetWidgets().mainWindow->AddChild(field);
    // LoadSelectedPluginFunction reads the name from this widget, so the test registers a field of
    // its own.
    GetWidgets().pluginNameField = field;
    field->SetText("QUILLMOOR");
    LoadSelectedPluginFunction();
    EXPECT_STREQ(gState->GetPendingPluginName(), "") << "the loaded plug-in in another case";

    field->SetText("Pebblewick");
    DownloadFileEntry entry;
    entry.SetURL("http://127.0.0.1:9/a.jpg");
    entry.SetPath("a.jpg");
    gState->GetDownloadQueue()->AddOrReplace(entry);
    LoadSelectedPluginFunction();
    EXPECT_STREQ(gState->GetPendingPluginName(), "");
    EXPECT_TRUE(GetIsMessageBoxVisible());
    gState->GetDownloadQueue()->Clear();

    // The same typed name is accepted once the queue is empty.
    LoadSelectedPluginFunction();
    EXPECT_STREQ(gState->GetPendingPluginName(), "Pebblewick");
    EXPECT_STREQ(gState->GetPlugin()->GetName(), "Quillmoor") << "the change waits for the main loop";
}

}  // namespace
