// Tests of the canned messages on the Chat & Macros page and the chat panel: the page's fields, the
// built-in and the plug-in's defaults, saving them, the log input stored in a button and a button's
// click sending its text.
#include "screens/preferences/PreferencesWidgets.h"
#include "core/State.h"
#include "prefs/PluginPreferences.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextInput.h"

#include "support/CapturedLogLines.h"
#include "support/MouseEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kChatAndMacrosPage = 4;
// Both paths are relative to the test's work folder. The folder helper's calls take them as they
// are, while std::remove knows nothing of the helper and needs folder.Path() in front.
constexpr const char* kPreferencesFile = "plugins/Quillmoor/pluginpreferences.txt";
constexpr const char* kDefaultChatFile = "plugins/Quillmoor/defaultchat.txt";

// Starts each test with the sample plug-in loaded and the page open, so the messages already hold
// the plug-in's defaults. Tests then change the fields, the buttons or the state separately and
// call the page's functions directly, which shows which of the three a function reads and which it
// writes.
class ChatAndMacrosPageTest : public WorkFolderTest
{
protected:
    ChatAndMacrosPageTest()
    {
        // The plug-in's files and the preferences that name it are put in place before the reload.
        // The page is shown last, since it fills widgets that the rebuild has to provide first.
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\n");
        ReloadPluginAndRebuildWindows();
        ShowPreferencesPage(kChatAndMacrosPage);
    }

    static TextInputClass* Field(int i) { return GetWidgets().dialogFields.cannedMessages[i]; }
    static ButtonCannedMessageClass* Button(int i) { return GetWidgets().cannedMessageButtons[i]; }

    // The canned messages, and that the page's fields and the chat panel's buttons show them.
    static std::vector<std::string> ShownMessages()
    {
        // The three places are compared at each call, so a test that uses this list also proves
        // that fields and buttons follow the state. EXPECT is needed here because the ASSERT
        // macros can't be used in a function that returns a value.
        std::vector<std::string> messages;
        for (int i = 0; i < StateClass::kNumCannedMessages; ++i) {
            messages.push_back(gState->GetCannedMessage(i));
            EXPECT_EQ(Field(i)->GetText(), messages.back()) << "field " << i;
            EXPECT_EQ(Button(i)->GetText(), messages.back()) << "button " << i;
        }
        return messages;
    }

    // As a member of the derived class it is built after the base class and destroyed before it,
    // and it exists by the time the constructor's body uses the plug-in and the widgets.
    TestState state;
};

TEST_F(ChatAndMacrosPageTest, ThePageShowsTheMessagesAndOffersThePluginsDefaultsOnlyWithItsFile)
{
    ButtonClass* pluginDefaults = GetWidgets().preferences.chat.pluginDefaultsButton;
    EXPECT_STREQ(pluginDefaults->GetText(), "Reset to default Quillmoor canned messages.");
    EXPECT_TRUE(pluginDefaults->IsVisible());
    // Without a preferences file: the five lines of defaultchat.txt, then the built-in texts.
    EXPECT_STREQ(Field(0)->GetText(), "Good luck, fellow scribe!");
    EXPECT_STREQ(Field(4)->GetText(), "Well written. Good game.");
    EXPECT_STREQ(Field(5)->GetText(), "(EoT) At end of turn...");

    gState->SetCannedMessage(7, "Changed elsewhere");
    std::remove((folder.Path() + "/" + kDefaultChatFile).c_str());
    // Showing the page again makes it take the messages from the state and look for the plug-in's
    // file anew. The button pointer from the start of the test stays in use, so this step must not
    // replace the widgets.
    ShowPreferencesPage(kChatAndMacrosPage);
    EXPECT_STREQ(Field(7)->GetText(), "Changed elsewhere");
    EXPECT_FALSE(pluginDefaults->IsVisible());
}

TEST_F(ChatAndMacrosPageTest, ThePluginsDefaultChatFileGivesTheMessagesLineByLine)
{
    // Five lines more than there are messages, to show where reading stops.
    std::string lines25;
    for (int i = 1; i <= 25; ++i)
        lines25 += "line " + std::to_string(i) + "\n";
    struct Case
    {
        const char* name;
        std::string file;
        std::vector<std::string> first;  // the messages from the first on; the rest empty
    };
    // In the last case 600 characters are cut to 499 and the other 101 are dropped. They don't
    // spill into message 1, which is the following line, "next".
    const Case cases[] = {
        {"an empty line uses no message", "Hello\r\n\r\nBye\r\n", {"Hello", "Bye"}},
        {"only the first twenty lines", lines25, {}},
        {"a long line is cut to 499", std::string(600, 'x') + "\nnext", {std::string(499, 'x'), "next"}},
    };
    const std::string stored = folder.ReadFile(kPreferencesFile);
    // The cases share one state and their order matters: the 25 lines fill all twenty messages, so
    // the short file after them also proves that messages without a line are emptied.
    for (const Case& c : cases) {
        folder.WriteFile(kDefaultChatFile, c.file);
        ReadDefaultChatFile();
        const std::vector<std::string> messages = ShownMessages();
        for (int i = 0; i < StateClass::kNumCannedMessages; ++i) {
            std::string expected = i < static_cast<int>(c.first.size()) ? c.first[i] : "";
            if (c.first.empty())
                expected = "line " + std::to_string(i + 1);
            EXPECT_EQ(messages[i], expected) << c.name << ", message " << i;
        }
    }
    EXPECT_EQ(folder.ReadFile(kPreferencesFile), stored) << "nothing is saved at once";

    std::remove((folder.Path() + "/" + kDefaultChatFile).c_str());
    ReadDefaultChatFile();
    // "next" is what the last case left in message 1, so this check depends on that case staying
    // last.
    EXPECT_EQ(gState->GetCannedMessage(1), std::string("next")) << "without the file nothing changes";
}

TEST_F(ChatAndMacrosPageTest, ResetGivesTheBuiltInMessagesWhateverThePluginHas)
{
    const std::string stored = folder.ReadFile(kPreferencesFile);
    ResetDefaultCannedMessagesFunction();
    const std::vector<std::string> messages = ShownMessages();
    // Message 0 was "Good luck, fellow scribe!" from defaultchat.txt. That file still exists here,
    // so the built-in text shows that the reset passes over it.
    EXPECT_EQ(messages.front(), "(PoP?) Pass or Play?");
    EXPECT_EQ(messages[13], "/roll");
    EXPECT_EQ(messages.back(), "Good game.");
    EXPECT_EQ(folder.ReadFile(kPreferencesFile), stored) << "nothing is saved at once";
}

TEST_F(ChatAndMacrosPageTest, SavingTakesTheFieldsAndTheyLoadBackWithThePlugin)
{
    // A text holding the closing tag of its own element would end the element early if it were
    // written unescaped.
    Field(2)->SetText("Hold </canned> on");
    Field(3)->SetText("");
    SaveCannedMessagesFunction();
    std::vector<std::string> saved = ShownMessages();
    EXPECT_EQ(saved[2], "Hold </canned> on");
    ASSERT_NE(folder.ReadFile(kPreferencesFile).find("<canned>Hold &lt;/canned&gt; on</canned>"), std::string::npos);

    // Emptied first, so that what is compared below can come from the file alone and not be left
    // over from before the save.
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        gState->SetCannedMessage(i, "");
    LoadPluginPreferences();
    // Empty messages are not stored, so the ones after an empty one move up a place.
    saved.erase(saved.begin() + 3);
    // Keeps the list at twenty: the old message 4 is expected at 3, the old 19 at 18, and place 19
    // is empty.
    saved.push_back("");
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        EXPECT_EQ(gState->GetCannedMessage(i), saved[i]) << i;
}

TEST_F(ChatAndMacrosPageTest, TestingAFieldPlaysWhatItsTextWouldSound)
{
    // Puts a file where the general chat sound is looked for; the "/roll" case, which names no
    // sound of its own, falls back to it.
    folder.CopyFixture("plugins/Quillmoor/sounds/bell.wav", "sounds/gamechat.wav");
    struct Case
    {
        const char* text;
        const char* played;
    };
    // The field's text counts, not the stored message.
    const Case cases[] = {{"ring (chime.wav)", "plugins/Quillmoor/sounds/chime.wav"}, {"/roll", "sounds/gamechat.wav"}};
    for (const Case& c : cases) {
        Field(9)->SetText(c.text);
        // Cleared before each call, so a sound left from the previous case can't pass for a new
        // one.
        gState->SetLastPlayedSound("");
        TestChatSoundFunction(9);
        EXPECT_EQ(gState->GetLastPlayedSound(), std::string(c.played)) << c.text;
    }
    gState->SetLastPlayedSound("");
    // Fields run from 0 to 19, so 20 is the first index past the end and must play nothing.
    TestChatSoundFunction(20);
    EXPECT_EQ(gState->GetLastPlayedSound(), std::string()) << "no field 20";
    EXPECT_STREQ(gState->GetCannedMessage(9), "Your turn...");
}

TEST_F(ChatAndMacrosPageTest, ARightClickedButtonTakesTheLogInputsText)
{
    CapturedLogLines log;
    TextInputClass* input = GetWidgets().logInputField;
    // The function takes no index; it finds its button by the mouse-over flag, which is set by
    // hand here. With the log input empty it logs a hint and leaves the message alone.
    Button(6)->SetIsMouseOver(true);
    SetCannedMessageFromLogFunction();
    EXPECT_EQ(log.game, std::vector<std::string>{"Enter text in log text field, then set it as a canned message."});
    EXPECT_STREQ(gState->GetCannedMessage(6), "Attack!");

    input->SetText("Well met");
    Button(6)->SetIsMouseOver(false);
    SetCannedMessageFromLogFunction();
    EXPECT_STREQ(input->GetText(), "Well met") << "no button under the mouse";

    // A right press on the button itself.
    ButtonCannedMessageClass* button = Button(6);
    button->SetIsVisible(true);
    gState->GetInputState().pressCount = 0;
    // The point lies 2 pixels inside the button's corner, so the press lands on it and runs the
    // same action through the button's own mouse handling.
    button->OnMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), button->GetScreenX() + 2,
                          button->GetScreenY() + 2);
    EXPECT_STREQ(gState->GetCannedMessage(6), "Well met");
    EXPECT_STREQ(Button(6)->GetText(), "Well met");
    EXPECT_STREQ(input->GetText(), "");
    // Unlike reading the defaults or resetting, this way of setting a message writes the
    // preferences file at once.
    EXPECT_NE(folder.ReadFile(kPreferencesFile).find("<canned>Well met</canned>"), std::string::npos);
    // The one line is still the hint from the empty input; the later calls logged nothing.
    EXPECT_EQ(log.game.size(), 1u);
}

TEST_F(ChatAndMacrosPageTest, ALeftClickSendsTheHoveredButtonsShownText)
{
    CapturedLogLines log;
    // State and button are given different texts on purpose, so the logged line tells which of
    // them was sent.
    gState->SetCannedMessage(3, "/say from the state");
    Button(3)->SetText("/dcalarm");
    Button(2)->SetText("");
    Button(2)->SetIsMouseOver(true);
    CannedMessageButtonFunction();
    EXPECT_TRUE(log.game.empty()) << "the first hovered button has no text";

    Button(2)->SetIsMouseOver(false);
    Button(3)->SetIsMouseOver(true);
    CannedMessageButtonFunction();
    // Only the command shown on the button gives this line. Comparing the whole log also rules out
    // that the state's text was sent as well.
    EXPECT_EQ(log.game, std::vector<std::string>{"Server disconnect alarm is ON."});
}

}  // namespace
