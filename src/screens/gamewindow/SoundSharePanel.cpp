// The SoundShare page and its buttons.
#include "screens/gamewindow/SoundSharePanel.h"

#include "commands/Chat.h"
#include "core/EditionTraits.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "plugin/PluginQueries.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <string>
#include <vector>

namespace {

// Builds a page of buttons for browsing, hearing and sending sounds, and runs their clicks. The
// row callbacks are not told which row was clicked, so each asks HoveredRow about its own button
// table and hands the row to Listen or Send. Both look up the path, move the sound to the front of
// its list and then play it locally or send it as a chat line. BuildSoundSharePanel has to store
// the buttons first, since the callbacks find their rows only through them.
constexpr int kRowHeight = 18;
constexpr int kChatAndMacrosPage = 4;
constexpr const char* kTutorialAddress = "https://tavvikard.org/soundshare";

constexpr const char* kPluginSoundsTooltip = "Browse your plugin's sounds folder for a sound file to SoundShare.";
constexpr const char* kProgramSoundsTooltip = "Browse Tavvikard's sounds folder for a sound file to SoundShare.";
constexpr const char* kListenTooltip =
    "Left-click this button to listen to this sound file. Only you will hear the sound file when you click this "
    "button, the other players will not.";
constexpr const char* kSendTooltip =
    "Left-click this button to play this recently played sound file for all players.";
constexpr const char* kConfigureTooltip =
    "Left-click this button to edit your chat & macros preferences, where the chat sounds are switched on and off.";
constexpr const char* kTutorialTooltip = "Left-click this button to open the SoundShare tutorial in your web browser.";

SoundShareWidgets& ShareWidgets()
{
    return GetWidgets().soundShare;
}

// The row of the table whose button the mouse is over; -1 when none is.
int HoveredRow(ButtonClass* const (&buttons)[SoundShareWidgets::kNumRows])
{
    for (int i = 0; i < SoundShareWidgets::kNumRows; ++i)
        if (buttons[i] != nullptr && buttons[i]->GetIsMouseOver())
            return i;
    return -1;
}

// Moves the sound to the front of its list and shows the lists again.
void BringToFront(bool incoming, const std::string& path)
{
    PluginClass* plugin = gState->GetPlugin();
    if (incoming)
        plugin->AddRecentIncomingSound(path.c_str());
    else
        plugin->AddRecentOutgoingSound(path.c_str());
    RefreshRecentSoundLists();
}

void Listen(bool incoming, int row)
{
    // The path is kept in a string of its own because BringToFront reorders the list: with A, B,
    // C, listening to row 2 gives C, A, B, and row 2 then names B.
    const std::string path = GetPluginRecentSound(incoming, row);
    if (path.empty())
        return;
    BringToFront(incoming, path);
    PlaySoundFileString(path);
    SetNeedsRedraw();
}

// Sends the sound as the local player's chat line, which plays it for everybody.
void Send(bool incoming, int row)
{
    const std::string path = GetPluginRecentSound(incoming, row);
    if (path.empty()) {
        // An outgoing row without a sound opens the program's sounds folder instead, so the user
        // can pick one; an empty incoming row or no row at all does nothing.
        if (!incoming && row >= 0)
            BrowseProgramSoundsFunction();
        return;
    }
    BringToFront(incoming, path);
    // The parentheses are the form in which a sound goes into the chat line: bell.wav is sent as
    // (bell.wav).
    std::string line = "(" + path + ")";
    // SendChatLine is handed a writable copy; a vector adds no terminator by itself, so the zero
    // is pushed by hand.
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    SendChatLine(text.data(), gState->GetGame().GetYourIdOnNetwork(), -1, -1);
    SetNeedsRedraw();
}

ButtonClass* FollowWidth(ButtonClass* button)
{
    button->SetResizeMode(6);
    return button;
}

void AddRows(ViewportClass* page, int firstY, ButtonClass* (&listen)[SoundShareWidgets::kNumRows],
             ButtonClass* (&send)[SoundShareWidgets::kNumRows], ObjectCallback listenAction, ObjectCallback sendAction)
{
    const int bar = PanelLineHeight() + 4;
    // The listen button is a square of side bar at x 5, and the send button starts 2 past it. With
    // bar 18 that is x 25, and on a page 200 wide its width is 172, ending 3 short of the edge.
    const int sendX = 5 + bar + 2;
    for (int i = 0; i < SoundShareWidgets::kNumRows; ++i) {
        const int y = firstY - kRowHeight * i;
        listen[i] = AddButton(page, 5, y, bar, bar, ">", listenAction, nullptr, kListenTooltip);
        send[i] =
            FollowWidth(AddButton(page, sendX, y, page->GetWidth() - 3 - sendX, "", sendAction, nullptr, kSendTooltip));
    }
}

}  // namespace

void BuildSoundSharePanel(ViewportClass* page)
{
    if (page == nullptr || !GetEditionTraits().hasSoundShare)
        return;
    const int bar = PanelLineHeight() + 4;
    const int width = page->GetWidth();
    SoundShareWidgets& panel = ShareWidgets();
    // Drops the pointers of an earlier build before new ones are stored, so HoveredRow cannot ask
    // the buttons of a former page.
    panel = SoundShareWidgets{};
    GetWidgets().soundSharePanel = page;

    // The headings and the folder buttons keep their place under the page's top edge; the layout
    // places the rest. Wide buttons follow the page's width.
    int y = page->GetHeight() - bar + 2;
    AddLabel(page, 3, y, "SoundShare Panel")->SetResizeMode(2);
    y -= kRowHeight;
    AddLabel(page, 5, y, "Browse sounds...")->SetResizeMode(2);
    y -= kRowHeight;
    const std::string pluginButton = std::string(gState->GetPluginNameText()) + " sounds...";
    FollowWidth(AddButton(page, 5, y, width - 6, pluginButton.c_str(), BrowsePluginSoundsFunction, nullptr,
                          kPluginSoundsTooltip))
        ->SetResizeMode(2);
    y -= kRowHeight;
    FollowWidth(AddButton(page, 5, y, width - 6, "Tavvik sounds...", BrowseProgramSoundsFunction, nullptr,
                          kProgramSoundsTooltip))
        ->SetResizeMode(2);

    y -= 34;
    panel.outgoingLabel = AddLabel(page, 5, y, "Outgoing recent:");
    AddRows(page, y - kRowHeight, panel.outgoingListen, panel.outgoingSend, ListenOutgoingSoundFunction,
            SendOutgoingSoundFunction);
    // Moves y from the heading to the last row: from 300, three rows would stand at 282, 264 and
    // 246, and y becomes 246. The gap to the next heading counts from there.
    y -= kRowHeight * SoundShareWidgets::kNumRows;
    y -= 16;
    panel.incomingLabel = AddLabel(page, 5, y, "Incoming recent:");
    AddRows(page, y - kRowHeight, panel.incomingListen, panel.incomingSend, ListenIncomingSoundFunction,
            SendIncomingSoundFunction);
    y -= kRowHeight * SoundShareWidgets::kNumRows;

    y -= 36;
    panel.configureButton = FollowWidth(
        AddButton(page, 5, y, width - 6, "Configure...", ConfigureSoundShareFunction, nullptr, kConfigureTooltip));
    y -= kRowHeight;
    panel.tutorialButton = FollowWidth(
        AddButton(page, 5, y, width - 6, "Tutorial...", OpenSoundShareTutorialFunction, nullptr, kTutorialTooltip));
    // The send buttons were made with empty captions; this brings the rows in line with the recent
    // lists once all widgets are stored.
    RefreshRecentSoundLists();
}

void ListenOutgoingSoundFunction()
{
    Listen(false, HoveredRow(ShareWidgets().outgoingListen));
}

void SendOutgoingSoundFunction()
{
    Send(false, HoveredRow(ShareWidgets().outgoingSend));
}

void ListenIncomingSoundFunction()
{
    Listen(true, HoveredRow(ShareWidgets().incomingListen));
}

// Passes a received sound on in the local player's name; it moves up in the incoming list, and the
// outgoing list is not touched here.
void SendIncomingSoundFunction()
{
    Send(true, HoveredRow(ShareWidgets().incomingSend));
}

void ConfigureSoundShareFunction()
{
    ShowPreferencesPage(kChatAndMacrosPage);
    SetMainWindowView(kPreferencesView);
}

void OpenSoundShareTutorialFunction()
{
    OpenFileOrUrl(kTutorialAddress);
}


