// Canned messages: sending one, the chat panel's buttons and the Chat & Macros page's fields, their
// defaults, saving them and storing the log input in a button.
#include "screens/gamewindow/CannedMessages.h"

#include "commands/Chat.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/ChatText.h"
#include "plugin/Plugin.h"
#include "prefs/PluginPreferences.h"
#include "screens/StateWidgets.h"
#include "screens/WindowLayout.h"
#include "ui/widgets/Button.h"
#include "ui/sound/ChatRecord.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"

#include <sstream>
#include <string>

namespace {

// Keeps the canned messages in step between the stored texts in gState, the page's text fields and
// the chat panel's buttons; index i is the same message in all three. Defaults, from a file or
// built in, go into gState first and RefreshCannedMessageWidgets copies them out to fields and
// buttons. Saving runs the other way, from the fields into gState and on to the preferences.
// Sending takes the button's text and falls back on gState when that button does not exist.
constexpr int kNumCanned = StateClass::kNumCannedMessages;
constexpr int kMaxDefaultChatLength = 499;

TextInputClass* PageField(int i)
{
    return GetWidgets().dialogFields.cannedMessages[i];
}

std::string PluginDefaultChatPath()
{
    return "plugins/" + std::string(gState->GetPlugin()->GetName()) + "/defaultchat.txt";
}

// The legacy program's defaults stand in its own folder.
constexpr const char* kProgramDefaultChatPath = "defaultchat.txt";

// The canned messages become the file's lines; nothing changes when it cannot be read.
void ReadCannedMessagesFile(const std::string& path)
{
    std::istringstream file;
    if (!OpenConfinedStream(file, path, kTextFileCap))
        return;
    // Each message starts from a new empty string, so no text carries over from the line before;
    // lines past kNumCanned are not read.
    for (int i = 0; i < kNumCanned; ++i) {
        std::string line;
        ReadStreamLineToString(file, line, kMaxDefaultChatLength, true);
        gState->SetCannedMessage(i, line.c_str());
    }
    RefreshCannedMessageWidgets();
}

}  // namespace

void CannedMessageFunction(int i)
{
    if (i < 0 || i >= kNumCanned)
        return;
    const ButtonCannedMessageClass* button = GetWidgets().cannedMessageButtons[i];
    SendCannedMessage(button != nullptr ? button->GetText() : gState->GetCannedMessage(i));
}

void CannedMessageButtonFunction()
{
    for (int i = 0; i < kNumCanned; ++i) {
        const ButtonCannedMessageClass* button = GetWidgets().cannedMessageButtons[i];
        // The callback is given no index, so the pressed button is recognised as the one under the
        // pointer.
        if (button == nullptr || !button->GetIsMouseOver())
            continue;
        // An empty button sends nothing, but it still ends the search and asks for a redraw.
        if (button->GetTextLength() > 0)
            CannedMessageFunction(i);
        SetNeedsRedraw();
        return;
    }
}

void RefreshCannedMessageWidgets()
{
    StateWidgets& widgets = GetWidgets();
    for (int i = 0; i < kNumCanned; ++i) {
        if (TextInputClass* field = PageField(i))
            field->SetText(gState->GetCannedMessage(i));
        if (ButtonCannedMessageClass* button = widgets.cannedMessageButtons[i])
            button->SetText(gState->GetCannedMessage(i));
    }
    // The layout runs once, after the last text is set, rather than for each message.
    LayoutMainWindow();
}

void ResetDefaultCannedMessagesFunction()
{
    // Comes before the loop, which copies the defaults into the messages. The preferences are not
    // saved here; SaveCannedMessagesFunction does that.
    gState->SetBuiltInDefaultCannedMessages(true);
    for (int i = 0; i < kNumCanned; ++i)
        gState->SetCannedMessage(i, gState->GetDefaultCannedMessage(i));
    RefreshCannedMessageWidgets();
}

bool HasPluginDefaultChatFile()
{
    return FileExistsAtPath(PluginDefaultChatPath());
}

void ReadDefaultChatFile()
{
    ReadCannedMessagesFile(PluginDefaultChatPath());
}

bool HasProgramDefaultChatFile()
{
    return FileExistsAtPath(kProgramDefaultChatPath);
}

void ReadProgramDefaultChatFile()
{
    ReadCannedMessagesFile(kProgramDefaultChatPath);
}

void SaveCannedMessagesFunction()
{
    // A message whose field does not exist keeps its stored text, so saving without the page does
    // not empty it.
    for (int i = 0; i < kNumCanned; ++i)
        if (const TextInputClass* field = PageField(i))
            gState->SetCannedMessage(i, field->GetText());
    RefreshCannedMessageWidgets();
    SavePluginPreferences();
}

void SetCannedMessageFromLogFunction()
{
    TextInputClass* input = GetWidgets().logInputField;
    if (input == nullptr)
        return;
    if (input->GetTextLength() == 0) {
        WriteGameLog("Enter text in log text field, then set it as a canned message.");
        return;
    }
    for (int i = 0; i < kNumCanned; ++i) {
        ButtonCannedMessageClass* button = GetWidgets().cannedMessageButtons[i];
        if (button == nullptr || !button->GetIsMouseOver())
            continue;
        button->SetText(input->GetText());
        gState->SetCannedMessage(i, input->GetText());
        // Emptied only now because both the button and the stored message take their text from
        // this field.
        input->SetText("");
        input->SetCaret(0);
        SavePluginPreferences();
        SetNeedsRedraw();
        return;
    }
}

void TestChatSoundFunction(int index)
{
    if (index < 0 || index >= kNumCanned || PageField(index) == nullptr)
        return;
    // The extraction works on a copy; the chat sound lookup below reads the field's full text
    // again.
    std::string text = PageField(index)->GetText();
    std::string path;
    // A sound file named in the message comes first, then a chat sound whose entry matches the
    // text, and the general chat sound when neither is found.
    if (ExtractSoundFileName(text, path)) {
        PlaySoundFileString(path);
        return;
    }
    const ChatRecordClass* chatSounds = gState->GetChatSounds();
    const int chatSound = chatSounds != nullptr ? chatSounds->FindEntryForText(PageField(index)->GetText()) : -1;
    if (chatSound >= 0)
        PlaySoundIndexed(2, 0, chatSound);
    else
        PlaySound(1, kGameChatSound);
}
