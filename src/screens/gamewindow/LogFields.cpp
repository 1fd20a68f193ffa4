// The three log fields of the main window as the targets of the log writers, the game log's input
// and the buttons and commands that act on the fields.
#include "screens/gamewindow/LogFields.h"

#include "commands/LogCommands.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "game/GameQueries.h"
#include "plugin/PluginQueries.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include <string>

namespace {

void AddGameLogLine(const char* text, int playerId, int cardId, int cardNamePos)
{
    TextFieldClass* field = GetWidgets().gameLogField;
    if (field == nullptr)
        return;
    field->AddLineWithCard(text, playerId, cardId, cardNamePos);
    // The line keeps who spoke: leaving a game gives the ids to the offline table's players.
    std::string name;
    int color = 0;
    if (FindGamePlayer(playerId, name, color))
        field->SetLastLineSpeaker(name, color);
}

void AddPluginLogLine(const char* text)
{
    if (GetWidgets().pluginLogField != nullptr)
        GetWidgets().pluginLogField->AddLine(text);
}

void AddServerLogLine(const char* text)
{
    if (GetWidgets().serverLogField != nullptr)
        GetWidgets().serverLogField->AddLine(text);
    if (gState->GetProgramState().isServerChatLogging && !gState->GetServer().GetIsHost())
        gState->GetServer().WriteServerChatLog(text);
}

// A card line's name: the card's name in the plug-in's card database, "" for a card it lacks.
std::string LinkedCardName(int cardId)
{
    if (!IsPluginCardIndex(cardId))
        return "";
    const char* name = GetPluginCardField(cardId, 0);
    return name != nullptr ? name : "";
}

void LoadPointedCardImage(int cardId)
{
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver && IsPluginCardIndex(cardId))
        RequestPluginCardImage(cardId);
}

// The program writes to its logs from its first line on.
const bool gLogFieldsConnected = (ConnectLogFields(), true);

}  // namespace

void ConnectLogFields()
{
    SetLogTargets({AddGameLogLine, AddPluginLogLine, AddServerLogLine, SetNeedsRedraw});
    TextFieldClass::SetLinks({LinkedCardName, LoadPointedCardImage, FindGamePlayer});
}

void ClearPluginLogFunction()
{
    if (GetWidgets().pluginLogField != nullptr)
        GetWidgets().pluginLogField->Clear();
    WritePluginLog("Plugin log cleared.");
    SetNeedsRedraw();
}

void GameLogEnterFunction()
{
    TextInputClass* field = GetWidgets().logInputField;
    if (field == nullptr)
        return;
    const std::string text = field->GetText();
    field->SetText("");
    field->SetCaret(0);
    RunGameLogInput(text);
    SetNeedsRedraw();
}

void ClearGameLogField()
{
    if (GetWidgets().gameLogField != nullptr)
        GetWidgets().gameLogField->Clear();
}

void SaveGameLogField(const char* path)
{
    if (TextFieldClass* log = GetWidgets().gameLogField)
        log->SaveToTextFile(path);
}
