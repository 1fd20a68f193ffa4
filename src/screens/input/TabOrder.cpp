// Tab rings of the dialogs' fields, the stat fields' focus tests, the focus moves into the game
// log and lobby chat inputs and the right area's tabs.
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "plugin/PluginQueries.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <vector>

namespace {

// Strings text inputs into closed rings through their next and previous links, tests whether a
// stat field has the focus, and moves the focus into single inputs. The page functions gather
// their fields from the widget state and hand them to LinkFieldRing, which writes the links; a
// field that is still null at that moment stays outside its ring until the ring is linked again.
// Focus moves go through FocusTextInput, which releases the old focus before it sets the new one.
// The tab switch works on the right area's pages and the tab number kept in the state.
void LinkRing(std::initializer_list<TextInputClass*> fields)
{
    const std::vector<TextInputClass*> list(fields);
    LinkFieldRing(list.data(), static_cast<int>(list.size()));
}

bool IsFocusedField(const TextInputClass* field)
{
    return field != nullptr && field->GetHasFocus();
}

// Takes the focus from every text input and gives it to field, caret at the end.
void FocusTextInput(TextInputClass* field)
{
    if (field == nullptr)
        return;
    DeactivateFocusedTextInput();
    field->SetHasFocus(true);
    field->MoveCaretToEnd();
    SetNeedsRedraw();
}

}  // namespace

void LinkFieldRing(TextInputClass* const* fields, int count)
{
    // Nulls are dropped before any link is made, so the neighbours of a missing field link to each
    // other. With no field left the ring is empty and the loop below does nothing.
    std::vector<TextInputClass*> ring;
    for (int i = 0; i < count; ++i)
        if (fields[i] != nullptr)
            ring.push_back(fields[i]);
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the ring: with three fields, i = 2 gives (2 + 1) % 3 = 0, the first
        // field. A single field becomes its own neighbour on both sides.
        ring[i]->SetNextInput(ring[(i + 1) % n]);
        // n is added before 1 is taken away because size_t has no negative values: i = 0 with n =
        // 3 gives (0 + 3 - 1) % 3 = 2, the last field.
        ring[i]->SetPreviousInput(ring[(i + n - 1) % n]);
    }
}

// The rings name every page's fields; a page that lacks one (the other program's) leaves it null
// and it is skipped.
void LinkPluginPageTabOrder()
{
    StateWidgets& widgets = GetWidgets();
    LinkRing({widgets.pluginNameField, widgets.preferences.plugin.finderListUrlField, widgets.updateURLField});
}

void LinkPlayerProfileTabOrder()
{
    LinkRing({FieldWidgets().profileName, GetWidgets().preferences.profile.accountPasswordField,
              FieldWidgets().profileEmail, FieldWidgets().profileNote, FieldWidgets().profileAvatarFile, FieldWidgets().profileAvatarUrl});
}

void LinkAppearancePageTabOrder()
{
    const AppearancePageWidgets& page = GetWidgets().preferences.appearance;
    LinkRing({page.tableImageField, page.zoneImageField, page.playmatZoomField, FieldWidgets().quickZoom,
              FieldWidgets().counterImageSize, FieldWidgets().imageLimit});
}

void LinkChatAndMacrosTabOrder()
{
    LinkFieldRing(FieldWidgets().cannedMessages, DialogFieldWidgets::kNumCannedMessageFields);
}

void LinkSkinEditorTabOrder()
{
    const DialogFieldWidgets& f = FieldWidgets();
    LinkRing({GetWidgets().skinNameField, f.skinIntegerColor[0], f.skinIntegerColor[1], f.skinIntegerColor[2],
              f.skinNormalizedColor[0], f.skinNormalizedColor[1], f.skinNormalizedColor[2], f.skinHexColor,
              GetWidgets().skinImageField});
}

void LinkServerConnectTabOrder()
{
    LinkRing({FieldWidgets().serverPort, FieldWidgets().serverAddress});
}

bool IsGlobalStatFieldActive()
{
    const StatsAreaWidgets& stats = GetWidgets().stats;
    // The plugin's count is capped at the array's size, so a plugin with more stats cannot lead
    // the loop past the end of statInputs.
    const int count = std::min(gState->GetPlugin()->GetNumGlobalStats(), StatsAreaWidgets::kNumStats);
    // The last box, index kNumBoxes - 1, holds the global stats.
    for (int i = 0; i < count; ++i)
        if (IsFocusedField(stats.statInputs[StatsAreaWidgets::kNumBoxes - 1][i]))
            return true;
    return false;
}

bool IsPlayerStatFieldActive()
{
    const StatsAreaWidgets& stats = GetWidgets().stats;
    const int count = std::min(gState->GetPlugin()->GetNumPlayerStats(), StatsAreaWidgets::kNumStats);
    // Stops before the last box, which IsGlobalStatFieldActive covers.
    for (int seat = 0; seat < StatsAreaWidgets::kNumBoxes - 1; ++seat)
        for (int i = 0; i < count; ++i)
            if (IsFocusedField(stats.statInputs[seat][i]))
                return true;
    return false;
}

void FocusGameLogInput()
{
    FocusTextInput(GetWidgets().logInputField);
}

void FocusServerChatInput()
{
    TextInputClass* input = GetWidgets().serverChatInput;
    FocusTextInput(input);
    ClearDeckEditorSelections(-1);
    // A key that jumps to the chat selects what was typed before, to be typed over.
    if (input != nullptr)
        input->SelectAll();
}

void SelectRightAreaTabFunction(int32_t tab)
{
    if (tab == gState->GetRightAreaTab())
        return;
    gState->SetRightAreaTab(tab);
    ViewportClass* const* pages = GetWidgets().panels.rightPages;
    // Every page is hidden first, so at most one is visible afterwards, whichever was shown
    // before.
    for (int i = 0; i < GamePanelWidgets::kNumRightPages; ++i)
        if (pages[i] != nullptr)
            pages[i]->SetIsVisible(false);
    // The lists are refreshed while their page is still hidden, so it appears with current
    // contents.
    if (tab == 2)
        RefreshRecentSoundLists();
    // A tab number outside the array is still stored and hides the pages, but shows none; the
    // range test has to come before pages[tab] is read.
    if (tab >= 0 && tab < GamePanelWidgets::kNumRightPages && pages[tab] != nullptr)
        pages[tab]->SetIsVisible(true);
    SetNeedsRedraw();
}
