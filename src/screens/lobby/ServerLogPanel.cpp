// The server log panel and the server's own commands.
#include "screens/lobby/ServerLogPanel.h"

#include "commands/Chat.h"
#include "core/DateText.h"
#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "net/ProgramMessage.h"
#include "prefs/BotPreferences.h"
#include "prefs/Preferences.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/lobby/ServerView.h"
#include "screens/StateWidgets.h"
#include "screens/input/TabOrder.h"
#include "server/LobbyActions.h"
#include "server/LobbyChatPrefixes.h"
#include "server/Server.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/WidgetTree.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds the server log panel and handles what is typed into its chat input. Enter copies and
// empties the input, and the line then passes a connection check, the command table, the whisper
// target and finally room chat; the first that takes it ends the trip. The callbacks hold no
// widget pointers of their own: they look them up through GetWidgets() and ServerWidgets() on each
// call, so the panel has to be built before they have an effect. The whisper partner is kept
// elsewhere, and RefreshWhisperWidgets brings the button, the label and the input's place in line
// with it.
constexpr int kChatInputLength = 500;

constexpr const char* kNotConnected = "You are not connected to the server, so you cannot message anyone.";
// An account without rights gets this same answer to a privileged command, so it cannot tell such
// a command from a mistyped one.
constexpr const char* kUnknownCommand = "Unkown server function.";

constexpr const char* kClearTooltip = "Left-click to clear the server log";
constexpr const char* kSaveTooltip =
    "Left-click to save the whole server log to the file ServerChatLogDump.txt in the secure folder of your "
    "Tavvikard folder.";
constexpr const char* kWhisperCancelTooltip = "You are currently whispering to a specific person. Left-click this "
                                              "ex button to stop whispering one person.";
constexpr const char* kChatInputTooltip =
    "Type here to chat with everybody on the server and press Enter. To whisper to one person, type \"/w\", "
    "\"/tell\" or \"/whisper\", a blank and the person's name. Right-click to clear the field.";
constexpr const char* kLogTooltip =
    "This is where server messages and server chat appear. You can toggle the visibility of timestamps by "
    "right-clicking this field. You can clear the log or save the log to a file by left-clicking the buttons above "
    "the field.";

// Account types 1 and 2 may run the commands marked privileged in kServerCommands; every other
// value, 0 and negatives included, may not.
bool IsPrivileged(int accountType)
{
    return accountType == 1 || accountType == 2;
}

// The format must hold exactly one %i, since one int is passed for it. snprintf cuts a longer line
// to 127 characters and still ends it with a null.
void WriteLine(const char* format, int value)
{
    char line[128];
    std::snprintf(line, sizeof line, format, value);
    WriteServerLog(line);
}

// The number after a command word: the rest trimmed, 0 unless it is a whole number.
int NumberAfter(const std::string& text, size_t wordLength)
{
    // "/BotSetAnalysisLower 45" with wordLength 20 leaves " 45". A bare word leaves an empty
    // string, whose 0 is then refused by InRange.
    std::string rest = text.size() > wordLength ? text.substr(wordLength) : std::string();
    // ParseIntText is given a writable, null-terminated copy, so the typed text itself stays as it
    // was.
    std::vector<char> buffer(rest.begin(), rest.end());
    buffer.push_back('\0');
    return ParseIntText(buffer.data());
}

// Since NumberAfter turns a missing or malformed number into 0, the lower bound of 1 also filters
// out bad input.
bool InRange(int n)
{
    return n >= 1 && n <= 999;
}

// Flips the running flag and does the matching work: switching on loads the bot list and starts
// the clock, switching off removes the bots. The table entry then saves the bot preferences in
// both cases.
void ToggleBots()
{
    ServerClass& server = gState->GetServer();
    const bool on = !gState->GetIsRunningBots();
    gState->SetIsRunningBots(on);
    if (on) {
        server.GetBotList().Load();
        // SDL counts milliseconds since its start, so the start time is kept in whole seconds:
        // 125400 ticks become 125.
        server.SetBotTestStartTime(static_cast<int64_t>(SDL_GetTicks() / 1000));
        server.SetBotNextAnalysisTime(server.GetBotAnalysisTime());
        WriteServerLogString("Bot test enabled. # bots:" + std::to_string(server.GetBotList().GetNumEntries()));
    } else {
        server.RemoveAllBots();
        WriteServerLog("Bot test disabled.");
    }
}

void SetAnalysisLower(int n)
{
    ServerClass& server = gState->GetServer();
    if (InRange(n))
        server.SetBotAnalysisLowerTime(n);
    // Keeps lower <= upper by moving the other bound, so the newest input wins: with 30 to 60 set,
    // a lower time of 90 gives 90 to 90.
    if (server.GetBotAnalysisLowerTime() > server.GetBotAnalysisUpperTime())
        server.SetBotAnalysisUpperTime(server.GetBotAnalysisLowerTime());
    // The value is read back from the server, so after a refused number the line shows the setting
    // still in force.
    WriteLine("Bot Analysis Lower Time %i seconds", server.GetBotAnalysisLowerTime());
}

void SetAnalysisUpper(int n)
{
    ServerClass& server = gState->GetServer();
    if (InRange(n))
        server.SetBotAnalysisUpperTime(n);
    // The mirror of SetAnalysisLower: with 30 to 60 set, an upper time of 20 pulls the lower one
    // down to 20 as well.
    if (server.GetBotAnalysisLowerTime() > server.GetBotAnalysisUpperTime())
        server.SetBotAnalysisLowerTime(server.GetBotAnalysisUpperTime());
    WriteLine("Bot Analysis Upper Time %i seconds", server.GetBotAnalysisUpperTime());
}

// The setter is a pointer to a ServerClass member, which lets one body serve the four percent
// commands; each passes the format for its own log line.
void SetPercent(int n, void (ServerClass::*setter)(int), const char* format)
{
    if (InRange(n))
        (gState->GetServer().*setter)(n);
    WriteLine(format, n);
}

// Stores today's date text in the state as the day of the last ban expiry pass. Both reload
// commands call it.
void MarkBanExpiryPassToday()
{
    char today[16] = {};
    GetDateText(today);
    gState->SetLastBanExpiryDate(today);
}

void ReloadAccounts()
{
    MarkBanExpiryPassToday();
    AccountRecordClass& accounts = gState->GetServer().GetAccounts();
    accounts.Load();
    // Counted after Load, so the line reports what the list holds now.
    WriteLine("Reloaded %i accounts.", accounts.GetNumEntries());
}

void ReloadBanList()
{
    IPBanRecordClass& bans = gState->GetServer().GetBanList();
    // The list is emptied before it is loaded, so no entry from before the reload can be left over
    // or doubled.
    bans.Clear();
    bans.Load();
    // An installed override takes the freshly loaded list and replaces everything below: the
    // expiry update, the sending, the saving and the date mark.
    if (const auto take = GetScreensLegacyOverrides().takeReloadedBanList) {
        take(bans);
        return;
    }
    bans.Print();
    // Expired bans are dealt with before the list is sent and saved, so the peer and the file both
    // get the updated state.
    bans.UpdateExpiredBans();
    SendBanListToPeer();
    bans.Save();
    bans.PrintToServerLog();
    MarkBanExpiryPassToday();
}

void ClearServerLogQuietly()
{
    if (TextFieldClass* log = GetWidgets().serverLogField) {
        log->SetFirstVisibleLine(0);
        log->Clear();
    }
}

// The broadcast's text: the word cut off, then the blanks and tabs before the notice.
std::string BroadcastText(const std::string& text)
{
    // 10 is the length of "/broadcast". From "/broadcast  Hello" this leaves "  Hello", and the
    // loop below makes it "Hello"; the bare word gives an empty notice.
    std::string rest = text.size() > 10 ? text.substr(10) : std::string();
    size_t start = 0;
    while (start < rest.size() && (rest[start] == ' ' || rest[start] == '\t'))
        ++start;
    return rest.substr(start);
}

// One server command; true when text was one.
struct ServerCommand
{
    // Compared with the start of the typed text, without asking for a blank after it. If one word
    // ever begins with another, the longer one has to stand first in the table, because the first
    // match runs.
    const char* word;
    bool privileged;
    // When set, RunServerCommand saves the bot preferences after the command has run, even if its
    // number was refused.
    bool savesBots;
    // A plain function pointer: the lambdas in the table convert to it only as long as they
    // capture nothing.
    void (*run)(const std::string& text);
};

// The number given to NumberAfter is the length of the entry's own word, slash included: 20 for
// "/BotSetAnalysisLower", 23 for "/BotSetMinClientPercent", 21 for "/BotSetMinGamePercent".
// Renaming a word means changing its number too, or the argument is cut in the wrong place.
const ServerCommand kServerCommands[] = {
    {"/broadcast", true, false, [](const std::string& text) { BroadcastServerNotice(BroadcastText(text).c_str()); }},
    {"/bottoggle", true, true, [](const std::string&) { ToggleBots(); }},
    {"/BotSetAnalysisLower", true, true, [](const std::string& text) { SetAnalysisLower(NumberAfter(text, 20)); }},
    {"/BotSetAnalysisUpper", true, true, [](const std::string& text) { SetAnalysisUpper(NumberAfter(text, 20)); }},
    {"/BotSetMinClientPercent", true, true,
     [](const std::string& text) {
         SetPercent(NumberAfter(text, 23), &ServerClass::SetMinBotClientPercent,
                    "Setting Min Percent of Bots in Client List to %i");
     }},
    {"/BotSetMaxClientPercent", true, true,
     [](const std::string& text) {
         SetPercent(NumberAfter(text, 23), &ServerClass::SetMaxBotClientPercent,
                    "Setting Max Percent of Bots in Client List to %i");
     }},
    {"/BotSetMinGamePercent", true, true,
     [](const std::string& text) {
         SetPercent(NumberAfter(text, 21), &ServerClass::SetMinBotGamePercent,
                    "Setting Min Percent of Bots in Game List to %i");
     }},
    {"/BotSetMaxGamePercent", true, true,
     [](const std::string& text) {
         SetPercent(NumberAfter(text, 21), &ServerClass::SetMaxBotGamePercent,
                    "Setting Max Percent of Bots in Game List to %i");
     }},
    {"/reloadaccounts", true, false, [](const std::string&) { ReloadAccounts(); }},
    {"/reloadbanlist", true, false, [](const std::string&) { ReloadBanList(); }},
    {"/clear", false, false, [](const std::string&) { ClearServerLogQuietly(); }},
};

// The legacy program knows four commands; only the broadcast asks for rights.
bool IsLegacyCommand(const ServerCommand& command)
{
    // Copied into a std::string so that == compares the characters and not the addresses of the
    // literals.
    const std::string word = command.word;
    return word == "/broadcast" || word == "/reloadaccounts" || word == "/reloadbanlist" || word == "/clear";
}

// Returns true when the line is used up, which keeps the caller from sending it as chat. That
// includes refused and unknown commands, not just those that ran.
bool RunServerCommand(const std::string& text, bool privileged)
{
    const bool legacy = GetScreensLegacyOverrides().fourServerCommands;
    for (const ServerCommand& command : kServerCommands) {
        if (legacy && !IsLegacyCommand(command))
            continue;
        if (!StartsWithNoCase(text, command.word))
            continue;
        const bool needsRights = legacy ? std::string(command.word) == "/broadcast" : command.privileged;
        if (needsRights && !privileged) {
            // The legacy program lets the word pass silently.
            if (legacy)
                return true;
            // Going on with the search lets a refused command fall through to the unknown-command
            // answer below.
            continue;
        }
        command.run(text);
        if (command.savesBots)
            SaveBotPreferences();
        return true;
    }
    // In legacy mode an unmatched line with a slash counts as ordinary chat. Otherwise any line
    // that begins with a slash stops here, so a mistyped command never reaches the other members.
    if (legacy || text.empty() || text[0] != '/')
        return false;
    WriteServerLog(kUnknownCommand);
    return true;
}

// Composes the line for the user's own log from the text, both ids and the kind 'P', then sends
// the bare text with the same kind to the target alone.
void SendWhisper(const std::string& text, int target)
{
    ServerClass& server = gState->GetServer();
    std::string line;
    ComposeServerChatPrefix(text.c_str(), server.GetYourClientId(), target, 'P', line);
    WriteServerLogString(line);
    server.SendChat(text.c_str(), 'P', target);
}

}  // namespace

void BuildServerLogPanel(ViewportClass* panel)
{
    if (panel == nullptr)
        return;
    StateWidgets& widgets = GetWidgets();
    ServerViewWidgets& view = ServerWidgets();
    // Coordinates count up from the panel's bottom edge: the input sits at y 2, the log above it
    // and the header row at height - bar. Each widget in the header row is placed from the right
    // edge of the one before it, so the order of creation matters.
    const int a = PanelLineHeight();
    const int bar = a + 4;
    const int width = panel->GetWidth();
    const int height = panel->GetHeight();

    view.logHeader = AddBox(panel, 0, height - bar, width, bar);
    view.logHeader->SetResizeMode(6);
    AddLabel(panel, 3, height - a, "Server Log:");
    view.clearLogButton =
        AddButton(panel, 70, height - bar, 60, "Clear Log", ClearServerLogFunction, nullptr, HelpText(kClearTooltip));
    view.saveLogButton = AddButton(panel, view.clearLogButton->GetRight() + 20, height - bar, -1,
                                   GetEditionTraits().saveServerLogCaption, SaveServerLogFunction,
                                   SaveServerLogFunction, HelpText(kSaveTooltip));
    view.logChatLabel = AddLabel(panel, view.saveLogButton->GetRight() + 20, height - a, "Log chat to file:");
    // The label is built hidden, yet its text width is still measured below to place the toggle
    // beside it.
    view.logChatLabel->SetIsVisible(false);
    view.logChatToggle =
        AddButton(panel, view.logChatLabel->GetX() + view.logChatLabel->GetTextPixelWidth() + 4, height - bar + 1,
                  a + 1, a + 1, "", ToggleServerChatLogFunction, ToggleServerChatLogFunction);
    // Starts from the flag that ToggleServerChatLogFunction flips, so a rebuilt panel shows the
    // current setting.
    view.logChatToggle->SetToggleState(gState->GetProgramState().isServerChatLogging);
    view.logChatToggle->SetIsVisible(false);

    view.whisperCancelButton =
        AddButton(panel, 2, 2, a + 1, a + 1, "x", StopWhisperingFunction, nullptr, HelpText(kWhisperCancelTooltip));
    view.whisperCancelButton->SetResizeMode(1);
    view.whisperCancelButton->SetKeepsTopDistance(false);
    // The button shares the input's corner at 2, 2. Both whisper widgets start hidden, and
    // RefreshWhisperWidgets moves the input aside when it shows them.
    view.whisperCancelButton->SetIsVisible(false);
    view.whisperLabel = AddLabel(panel, a + 5, 4, "(to): ");
    view.whisperLabel->SetResizeMode(1);
    view.whisperLabel->SetKeepsTopDistance(false);
    view.whisperLabel->SetIsVisible(false);

    auto* input = new TextInputClass();
    input->SetFocusFunction(ClearAllDeckEditorSelections);
    input->Setup(panel, 2, 2, width - 4, bar, "", ServerChatEnterFunction, 0, nullptr, nullptr);
    input->SetMaxTextLength(kChatInputLength);
    input->SetKeyFunction(ServerChatKeyFunction);
    input->SetResizeMode(1);
    input->SetResizeMode(6);
    input->SetKeepsTopDistance(false);
    if (const char* tip = HelpText(kChatInputTooltip))
        input->SetName(tip);
    // AddChild puts the input into the widget tree; the handle stored next is a plain pointer for
    // the callbacks.
    panel->AddChild(input);
    widgets.serverChatInput = input;

    auto* log = new TextFieldClass();
    // The log starts 2 pixels above the input and takes what is left below the header. The clamp
    // to 0 covers a panel too low for all three rows.
    const int logY = input->GetTop() + 2;
    log->Setup(panel, 2, logY, width - 15, std::max(0, height - bar - logY));
    log->SetMaxNumEntries(TextFieldClass::kLogLineLimit);
    log->SetShowsTimeStamps(gState->GetDisplaySettings().isShowingTimeStamps);
    log->SetUsesLogFont(true);
    log->SetClickCallback(ServerLogClickFunction);
    log->SetResizeMode(7);
    log->SetKeepsTopDistance(false);
    if (const char* tip = HelpText(kLogTooltip))
        log->SetName(tip);
    panel->AddChild(log);
    widgets.serverLogField = log;

    // Built after the log because it is tied to it. The 15 pixels missing from the log's width
    // leave room for the bar.
    view.logScrollBar = new ScrollBarClass();
    view.logScrollBar->Setup(panel, ScrollBarClass::kVertical, log);
    view.logScrollBar->SetChangeFunction(ScrollServerLogFunction);
    panel->AddChild(view.logScrollBar);
}

void FitServerLogPanel(int height)
{
    const ServerViewWidgets& view = ServerWidgets();
    StateWidgets& widgets = GetWidgets();
    // Two text rows and 14 pixels of spacing are kept for the header and the input. With a line
    // height of 14, a panel of 210 gives the log 168; a panel of 0 would give -42 and is clamped
    // to 0.
    const int k = FontClass().GetLineHeight(2);
    if (widgets.serverLogField != nullptr)
        widgets.serverLogField->SetHeight(std::max(0, height - 2 * k - 14));
    // The bottom row goes back to its built y positions, which do not depend on the height. Its x
    // positions and widths belong to RefreshWhisperWidgets.
    if (view.whisperCancelButton != nullptr)
        view.whisperCancelButton->SetY(2);
    if (view.whisperLabel != nullptr)
        view.whisperLabel->SetY(4);
    if (widgets.serverChatInput != nullptr)
        widgets.serverChatInput->SetY(2);
}

void ServerChatEnterFunction()
{
    TextInputClass* input = GetWidgets().serverChatInput;
    if (input == nullptr)
        return;
    // Taken as a copy before the input is emptied, since the line is still needed afterwards.
    const std::string text = input->GetText();
    input->SetText("");
    input->SetCaret(0);
    SetNeedsRedraw();
    if (text.empty())
        return;
    RunServerChatLine(text);
}

void RunServerChatLine(const std::string& text)
{
    ServerClass& server = gState->GetServer();
    // Checked ahead of everything else, so even "/clear" needs a connection when it is typed.
    if (!server.GetIsConnected()) {
        WriteServerLog(kNotConnected);
        return;
    }
    // Commands come before the whisper target; a command typed while whispering is run and not
    // sent to the partner.
    if (RunServerCommand(text, IsPrivileged(server.GetYourAccountType())))
        return;
    // -1 means that no partner is chosen.
    const int target = GetWhisperTarget();
    if (target == -1)
        SendServerChatToAll(text.c_str());
    else
        SendWhisper(text, target);
}

void ServerChatKeyFunction()
{
    // A typed "/whisper NAME " picks the partner and empties the input.
    TextInputClass* input = GetWidgets().serverChatInput;
    // The input is emptied only when ApplyWhisperCommand reports that it took the text; any other
    // text stays for further typing.
    if (input != nullptr && ApplyWhisperCommand(input->GetText()))
        input->SetText("");
    RefreshWhisperWidgets();
}

void StopWhisperingFunction()
{
    // The target is cleared first because the refresh reads it to decide what to hide.
    ClearWhisperTarget();
    RefreshWhisperWidgets();
}

void RefreshWhisperWidgets()
{
    const ServerViewWidgets& view = ServerWidgets();
    TextInputClass* input = GetWidgets().serverChatInput;
    const bool whispering = GetWhisperTarget() != -1;
    if (view.whisperCancelButton != nullptr)
        view.whisperCancelButton->SetIsVisible(whispering);
    if (view.whisperLabel != nullptr) {
        view.whisperLabel->SetIsVisible(whispering);
        // The new text has to be set before the width is measured below, or the input would be
        // placed for the previous name.
        if (whispering)
            view.whisperLabel->SetText(GetWhisperLabelText());
    }
    if (input != nullptr && input->GetParent() != nullptr) {
        const int panelWidth = input->GetParent()->GetWidth();
        // With the label at x 19 and 60 pixels wide, the input starts at 19 + 60 + 2 = 81, and in
        // a panel of 400 it is 400 - 81 - 2 = 317 wide. Without a whisper it starts at 2 and is
        // 396 wide, as it was built.
        const int x = whispering && view.whisperLabel != nullptr
                          ? view.whisperLabel->GetX() + view.whisperLabel->GetTextPixelWidth() + 2
                          : 2;
        input->SetX(x);
        input->SetWidth(std::max(0, panelWidth - x - 2));
    }
    SetNeedsRedraw();
}

void ServerLogClickFunction()
{
    TextInputClass* input = GetWidgets().serverChatInput;
    if (input == nullptr || input->GetHasFocus())
        return;
    ClearDeckEditorSelections(-1);
    // The old focus is dropped before the new one is set, so two inputs do not hold it at once.
    DeactivateFocusedTextInput();
    input->SetHasFocus(true);
    SetNeedsRedraw();
}

void SaveServerLogFunction()
{
    const TextFieldClass* log = GetWidgets().serverLogField;
    std::string text;
    if (log != nullptr) {
        // Each entry becomes "[time]", a tab, the text and a line break. The text is complete
        // before the result message is logged, so that message is not part of its own dump. An
        // empty log still writes an empty file.
        for (int i = 0; i < log->GetNumEntries(); ++i) {
            char elapsed[32] = {};
            FormatElapsedTime(log->GetLineTime(i), elapsed);
            text += std::string("[") + elapsed + "]\t" + log->GetLineText(i) + "\n";
        }
    }
    // Said only once the file is in place.
    if (WriteBufferToFileQuietly(kServerLogDumpPath, static_cast<int64_t>(text.size()), text.data()))
        WriteServerLogString(std::string("Your entire server chat log has been saved to ") + kServerLogDumpPath);
    else
        WriteServerLogString(std::string("Your server chat log could not be saved to ") + kServerLogDumpPath);
}

void ClearServerLogFunction()
{
    ClearServerLogQuietly();
    // Written after the clearing, or it would be wiped together with the rest.
    WriteServerLog("Cleared Log.");
    SetNeedsRedraw();
}

void ToggleServerChatLogFunction()
{
    // A reference into the program state: flipping it changes the setting itself, which
    // SavePreferences then stores.
    bool& on = gState->GetProgramState().isServerChatLogging;
    on = !on;
    if (ButtonClass* toggle = ServerWidgets().logChatToggle)
        toggle->SetToggleState(on);
    SavePreferences();
    SetNeedsRedraw();
}

void ScrollServerLogFunction(int* total, int* position, int* visible)
{
    // Fills all three outputs on each call, so none of the pointers may be null. Without a log
    // field they are all 0, and a negative first line is reported as 0.
    const TextFieldClass* log = GetWidgets().serverLogField;
    *total = log != nullptr ? log->GetNumEntries() : 0;
    *position = log != nullptr ? std::max(0, log->GetFirstVisibleLine()) : 0;
    *visible = log != nullptr ? log->GetPageSize() : 0;
}

void BroadcastServerNotice(const char* text)
{
    ServerClass& server = gState->GetServer();
    if (!server.IsHosting())
        return;
    const std::string notice = text != nullptr ? text : "";
    // Hosting but not active: the notice is shown in this program's own lobby and nothing is sent.
    if (!server.IsActive()) {
        ShowLobbyNotice(notice.c_str());
        return;
    }
    const int own = server.GetYourClientId();
    server.SendGenericToServer(notice, GENERICSERVERBROADCAST, own, own, true);
    // The relay passes it to every client but its sender: the server's own side takes it here.
    server.ReceiveBroadcast(notice, own);
}

void SendServerChatToAll(const char* text)
{
    // -1 in place of a client id addresses everybody, the same value that stands for no whisper
    // target.
    SendServerChat(text, -1);
}
