// The Chat & Macros and Key Bindings pages of the preferences on the real program's window: a
// canned message typed on one page and bound to keys on the other is sent by those keys in the
// game view, and both survive "Save Preferences" and a restart.
#include "support/MainMenuWindow.h"
#include "support/OwnDisplayTest.h"
#include "support/TableWindowRun.h"
#include "support/WindowImage.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;
using namespace TableWindow;

namespace {

// Where the widgets lie in the run folder's window, rows counted from the top. The view tabs of
// the main menu bar; the preferences window's page tabs; on the Chat & Macros page the field of
// canned message 1 and "Save canned messages"; on the Key Bindings page the field of "Canned 1:",
// the first row of the canned column, right of the main menu, general and card function columns.
constexpr int kGameTabX = 134;
constexpr int kPageTabY = 25;
constexpr int kKeyBindingsTabX = 390;
constexpr int kChatTabX = 468;
constexpr int kFirstMessageX = 300;
constexpr int kFirstMessageY = 158;
constexpr int kSaveMessagesX = 40;
constexpr int kSaveMessagesY = 494;
constexpr int kFirstCannedBindingX = 738;
constexpr int kFirstCannedBindingY = 95;

// A message without doubled letters: the display takes a repeated key for a held one.
constexpr const char* kMessage = "brave sortie";
constexpr const char* kPluginPreferences = "plugins/Quillmoor/pluginpreferences.txt";

using KeyBindingsPageWindow = OwnDisplayTest;

// Types text into the focused field of run's window, each key pressed and let go on its own.
bool TypeText(TableRun& run, const std::string& text)
{
    if (!RunXdotool("windowfocus --sync " + std::to_string(run.window)))
        return false;
    for (char c : text) {
        const std::string key = c == ' ' ? "space" : std::string(1, c);
        if (!RunXdotool({"keydown", key, "sleep", "0.05", "keyup", key, "sleep", "0.1"}))
            return false;
    }
    return true;
}

// The keys bound to canned message 1, pressed in the game view.
bool PressBoundKeys(TableRun& run)
{
    run.Raise();
    return RunXdotool("windowfocus --sync " + std::to_string(run.window)) && RunXdotool("key ctrl+shift+k");
}

// The main menu's "Save Preferences".
bool SavePreferences(TableRun& run)
{
    run.Raise();
    const auto grab = [&] { return WindowImage(run.display, run.window, kWidth, kHeight); };
    const auto click = [&](int x, int y) { return run.Click(x, y); };
    return OpenMainMenu(click, grab, grab()) > kMenuListWidth * kMenuListHeight / 10 &&
           run.Click(20, MenuRowY(kSavePreferencesRow));
}

TEST_F(KeyBindingsPageWindow, ACannedMessageTypedAndBoundToKeysIsSentByThemAfterARestartToo)
{
    TableRun run("");
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();

    // Chat & Macros: canned message 1 emptied (a right click in the focused field) and typed anew.
    ASSERT_TRUE(run.Click(kPreferencesViewTabX, kBar / 2));
    ASSERT_TRUE(run.Click(kChatTabX, kPageTabY));
    ASSERT_TRUE(run.Click(kFirstMessageX, kFirstMessageY));
    ASSERT_TRUE(RunXdotool("click 3"));
    ASSERT_TRUE(TypeText(run, kMessage));
    ASSERT_TRUE(run.Click(kSaveMessagesX, kSaveMessagesY));
    ASSERT_TRUE(WaitUntil(
        [&] { return run.folder.ReadFile(kPluginPreferences).find(kMessage) != std::string::npos; }, 10s))
        << "\"Save canned messages\" did not write the message";

    // Key Bindings: the field of canned message 1 takes Ctrl+Shift+K.
    ASSERT_TRUE(run.Click(kKeyBindingsTabX, kPageTabY));
    ASSERT_TRUE(run.Click(kFirstCannedBindingX, kFirstCannedBindingY));
    ASSERT_TRUE(RunXdotool("key ctrl+shift+k"));

    // In the game view the keys send the message.
    ASSERT_TRUE(run.Click(kGameTabX, kBar / 2));
    ASSERT_TRUE(PressBoundKeys(run));
    const std::string line = std::string("Moorwalker: ") + kMessage;
    EXPECT_NE(run.WaitForGameLog(line).find(line), std::string::npos) << "the bound keys did not send the message";

    ASSERT_TRUE(SavePreferences(run));
    std::string saved;
    ASSERT_TRUE(WaitUntil(
        [&] {
            saved = run.folder.ReadFile(kPluginPreferences);
            return saved.find("<bindingcanned0>CTRL+SHIFT+k</bindingcanned0>") != std::string::npos;
        },
        10s))
        << saved;
    EXPECT_NE(saved.find(std::string("<canned>") + kMessage + "</canned>"), std::string::npos) << saved;
    const std::string preferences = run.folder.ReadFile("secure/Preferences.txt");

    // After a restart the keys send it again, and saving writes the same files.
    ASSERT_TRUE(CloseProgramWindow(run.display, *run.program, 20s));
    std::remove((run.folder.Path() + "/plugins/Quillmoor/logs/startup.txt").c_str());
    run.program = StartProgram(run.folder);
    run.window = WaitForProgramWindow(run.display, run.program->Pid(), {kWidth, kHeight});
    ASSERT_NE(run.window, 0u) << run.folder.ReadFile("stderr.txt");
    run.SettledImage();
    ASSERT_TRUE(PressBoundKeys(run));
    EXPECT_NE(run.WaitForGameLog(line).find(line), std::string::npos) << "the binding or the message was not kept";
    // Written anew from what the restarted program loaded.
    for (const std::string& path : {std::string(kPluginPreferences), std::string("secure/Preferences.txt")})
        std::remove((run.folder.Path() + "/" + path).c_str());
    ASSERT_TRUE(SavePreferences(run));
    ASSERT_TRUE(WaitUntil(
        [&] { return run.folder.Exists(kPluginPreferences) && run.folder.Exists("secure/Preferences.txt"); }, 10s));
    EXPECT_EQ(run.folder.ReadFile(kPluginPreferences), saved);
    EXPECT_EQ(run.folder.ReadFile("secure/Preferences.txt"), preferences);
    CloseProgramWindow(run.display, *run.program, 20s);
}

}  // namespace

}  // namespace E2E_FILE
