// The Chat & Macros page of the preferences: the 20 canned messages with a test button each, the
// two ways back to default messages and saving them.
#include "core/EditionTraits.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/CannedMessages.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesPages.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"

#include <array>
#include <string>
#include <utility>

namespace {

// Taken from the widget structure that holds the field pointers, so the loops and the button table
// below cannot run past that array.
constexpr int kNumMessageFields = DialogFieldWidgets::kNumCannedMessageFields;
constexpr int kMaxMessageLength = 500;
constexpr int kTestButtonWidth = 83;
constexpr int kMacroFieldX = 103;

// A button callback has no parameter for the message number, so the number is made part of the
// function: each index yields a separate function that can be stored as a plain callback.
template <int index>
void TestChatSoundButton()
{
    TestChatSoundFunction(index);
}

// Expands the sequence 0, 1, 2 and so on into an array whose entry i tests message i. The array
// gets its length from the sequence.
template <int... indices>
constexpr auto MakeTestButtons(std::integer_sequence<int, indices...>)
{
    return std::array<ObjectCallback, sizeof...(indices)>{TestChatSoundButton<indices>...};
}

constexpr auto kTestButtons = MakeTestButtons(std::make_integer_sequence<int, kNumMessageFields>());

}  // namespace

// Places everything downwards from the page's top edge, as y grows upwards. The fields are created
// empty and get their text from RefreshChatAndMacrosPage.
void BuildChatAndMacrosPreferencesPage(ViewportClass* page)
{
    if (page == nullptr)
        return;
    ChatAndMacrosPageWidgets& widgets = GetWidgets().preferences.chat;
    TextInputClass** fields = GetWidgets().dialogFields.cannedMessages;
    const int top = page->GetHeight();
    const int row = PanelLineHeight() + 4;

    AddLabel(page, 5, top - 28, GetEditionTraits().chatPageHeading, 3);
    AddLabel(page, 5, top - 48, "Canned message defaults options:");
    int headingY = top - 117;
    if (const auto addRows = GetScreensLegacyOverrides().addCannedDefaultsRows) {
        // The override returns the y of its last row. The 27 matches the standard layout, where
        // the second button at top - 90 puts the heading at top - 117.
        headingY = addRows(page, top) - 27;
    } else {
        AddButton(page, 18, top - 70, -1, "Reset to default Tavvikard canned messages.",
                  ResetDefaultCannedMessagesFunction, ResetDefaultCannedMessagesFunction)
            ->SetResizeMode(2);
        const std::string pluginDefaults =
            "Reset to default " + std::string(gState->GetPlugin()->GetName()) + " canned messages.";
        widgets.pluginDefaultsButton =
            AddButton(page, 18, top - 90, -1, pluginDefaults.c_str(), ReadDefaultChatFile, ReadDefaultChatFile);
        widgets.pluginDefaultsButton->SetResizeMode(2);
        // The button is created in any case and merely hidden without a file, so a later refresh
        // can show it again.
        widgets.pluginDefaultsButton->SetIsVisible(HasPluginDefaultChatFile());
    }
    const LabelClass* heading = AddLabel(page, 5, headingY, "Canned Messages");

    int y = heading->GetY();
    for (int i = 0; i < kNumMessageFields; ++i) {
        // Stepping before placing puts the first field below the heading. With a panel line height
        // of 14, row is 18 and the fields are 20 apart.
        y -= row + 2;
        // Captions count from 1 while callbacks and fields count from 0: "Test message 1:" runs
        // entry 0.
        const std::string caption = "Test message " + std::to_string(i + 1) + ":";
        AddButton(page, 18, y, kTestButtonWidth, caption.c_str(), kTestButtons[i], nullptr)->SetResizeMode(2);
        // The field fills the page up to 5 from its right edge; a page 600 wide gives 492. The
        // test button ends at 101, just before the field's start at 103.
        TextInputClass* field = AddTextInput(page, kMacroFieldX, y, page->GetWidth() - 5 - kMacroFieldX, "", nullptr);
        field->SetMaxTextLength(kMaxMessageLength);
        field->SetResizeMode(2);
        field->SetResizeMode(6);
        fields[i] = field;
    }
    // y is still that of the last field, so the button stands two row steps below it.
    AddButton(page, 5, y - 2 * (row + 2), -1, GetEditionTraits().saveCannedMessagesCaption, SaveCannedMessagesFunction,
              nullptr)
        ->SetResizeMode(2);
    LinkChatAndMacrosTabOrder();
}

// Brings the page in line with the state and the default files on disk. Only some of these widgets
// are made by the standard build, so each is tested first. The notes appear when their file is
// missing, the button when it exists.
void RefreshChatAndMacrosPage()
{
    const ChatAndMacrosPageWidgets& widgets = GetWidgets().preferences.chat;
    if (ButtonClass* button = widgets.pluginDefaultsButton)
        button->SetIsVisible(HasPluginDefaultChatFile());
    if (LabelClass* note = widgets.programDefaultsNote)
        note->SetIsVisible(!HasProgramDefaultChatFile());
    if (LabelClass* note = widgets.pluginDefaultsNote)
        note->SetIsVisible(!HasPluginDefaultChatFile());
    if (ButtonClass* toggle = widgets.autoSetPluginChatToggle)
        toggle->SetToggleState(gState->GetDisplaySettings().isAutoSettingPluginChat);
    TextInputClass** fields = GetWidgets().dialogFields.cannedMessages;
    // Replaces whatever the fields contain with the state's messages, including text that was
    // typed but not yet stored there.
    for (int i = 0; i < kNumMessageFields; ++i)
        if (fields[i] != nullptr)
            fields[i]->SetText(gState->GetCannedMessage(i));
}
