// The Chat & Macros page of the preferences: the 20 canned messages with a test button each, the
// two ways back to default messages and saving them.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/CannedMessages.h"
#include "screens/PanelWidgets.h"
#include "screens/PreferencesPages.h"
#include "screens/TabOrder.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Builds the canned-message page from the top edge down and keeps the handles of its text fields
// in the shared dialog widgets. The fields are created empty; RefreshChatAndMacrosPage copies the
// messages from the state into them, so it must run after the build for text to appear. It also
// shows or hides the plug-in defaults button again, as a default chat file may have come or gone
// since the build.
constexpr int kNumMessages = DialogFieldWidgets::kNumCannedMessageFields;
constexpr int kMaxMessageLength = 500;
constexpr int kTestButtonWidth = 83;
constexpr int kFieldX = 103;

// A button callback takes no arguments, so the message index is compiled into a function of its
// own for each button.
template <int index>
void TestChatSoundButton()
{
    TestChatSoundFunction(index);
}

template <int... indices>
constexpr auto MakeTestButtons(std::integer_sequence<int, indices...>)
{
    return std::array<ObjectCallback, sizeof...(indices)>{TestChatSoundButton<indices>...};
}

constexpr auto kTestButtons = MakeTestButtons(std::make_integer_sequence<int, kNumMessages>());

}  // namespace

void BuildChatAndMacrosPreferencesPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    ChatAndMacrosPageWidgets& widgets = gState->GetWidgets().preferences.chat;
    TextInputClass** fields = gState->GetWidgets().dialogFields.cannedMessages;
    // Positions count upwards from the bottom edge, so rows are placed by subtracting from the
    // page height.
    const int top = page->GetHeight();
    const int row = PanelLineHeight() + 4;

    AddLabel(page, 5, top - 28, "Chat & Macros Preferences", 3);
    AddLabel(page, 5, top - 48, "Canned message defaults options:");
    AddButton(page, 18, top - 70, -1, "Reset to default Tavvikard canned messages.",
              ResetDefaultCannedMessagesFunction, ResetDefaultCannedMessagesFunction)
        ->SetResizeMode(2);
    const std::string pluginDefaults =
        "Reset to default " + std::string(gState->GetPlugin()->GetName()) + " canned messages.";
    widgets.pluginDefaultsButton =
        AddButton(page, 18, top - 90, -1, pluginDefaults.c_str(), ReadDefaultChatFile, ReadDefaultChatFile);
    widgets.pluginDefaultsButton->SetResizeMode(2);
    widgets.pluginDefaultsButton->SetIsVisible(HasPluginDefaultChatFile());
    const LabelClass* heading = AddLabel(page, 5, top - 117, "Canned Messages");

    int y = heading->GetY();
    for (int i = 0; i < kNumMessages; ++i) {
        y -= row + 2;
        // Captions count from 1 and callbacks from 0: the button "Test message 1:" passes index 0.
        const std::string caption = "Test message " + std::to_string(i + 1) + ":";
        AddButton(page, 18, y, kTestButtonWidth, caption.c_str(), kTestButtons[i], nullptr)->SetResizeMode(2);
        // The button spans 18 to 101 (18 + 83), so a field at 103 leaves a gap of 2.
        TextInputClass* field = AddTextInput(page, kFieldX, y, page->GetWidth() - 5 - kFieldX, "", nullptr);
        field->SetMaxTextLength(kMaxMessageLength);
        field->SetResizeMode(2);
        field->SetResizeMode(6);
        fields[i] = field;
    }
    AddButton(page, 5, y - 2 * (row + 2), -1, "Save canned messages", SaveCannedMessagesFunction, nullptr)
        ->SetResizeMode(2);
    // Linking comes last, once the field handles are stored.
    LinkChatAndMacrosTabOrder();
}

void RefreshChatAndMacrosPage()
{
    if (ButtonClass* button = gState->GetWidgets().preferences.chat.pluginDefaultsButton)
        button->SetIsVisible(HasPluginDefaultChatFile());
    TextInputClass** fields = gState->GetWidgets().dialogFields.cannedMessages;
    for (int i = 0; i < kNumMessages; ++i)
        if (fields[i] != nullptr)
            fields[i]->SetText(gState->GetCannedMessage(i));
}
