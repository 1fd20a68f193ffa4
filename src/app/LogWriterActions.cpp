// The log writers that reach beyond the logs: chat lines, log lines to the other players, the
// lobby chat prefixes and the plug-in log's clear button. Kept apart from the writers themselves,
// which every layer links, because these call the game, the network and the sounds.
#include "core/LogServices.h"

#include "commands/ChatText.h"
#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameClient.h"
#include "game/GameMessages.h"
#include "plugin/Plugin.h"
#include "server/Server.h"
#include "ui/ChatSounds.h"
#include "ui/EventSounds.h"
#include "ui/Redraw.h"
#include "ui/TextField.h"

#include <cstring>

namespace {

// A log line travels as game kind 61 (the earlier program has none); it has no name in the kind table.
constexpr int kGameLogLineKind = GENERICGAMEVIEWNOTICE;
// The sound message that carries a sound file named in a chat line; the game numbers it on the wire.
constexpr int kGameSoundKind = GENERICGAMESOUND;

// The name of a member of the lobby ("Unknown" for an id it does not hold).
const char* LobbyMemberName(int id)
{
    return gState->GetServer().GetClientList().GetNameById(id);
}

void StoreCut(std::string& out, const std::string& line)
{
    out.assign(line, 0, line.size() < kMaxLogLineLength ? line.size() : kMaxLogLineLength);
}

// A lobby chat line cut to the log's length: "Name: text" for a public line (kind 'C'), the
// speaker's name and privateLink before the text for a private one ('P') while the lobby has
// given us an id, else the bare text.
void ComposeServerChat(const char* text, int speakerId, char kind, const std::string& privateLink, std::string& out)
{
    const char* body = text != nullptr ? text : "";
    const int ownId = gState != nullptr ? gState->GetServer().GetYourClientId() : -1;
    std::string line;
    if (gState != nullptr && kind == 'C')
        line = std::string(LobbyMemberName(speakerId)) + ": " + body;
    else if (gState != nullptr && kind == 'P' && ownId >= 0)
        line = std::string(LobbyMemberName(speakerId)) + privateLink + body;
    else
        line = body;
    StoreCut(out, line);
}

}  // namespace

void ClearPluginLogFunction()
{
    if (gState != nullptr && gState->GetWidgets().pluginLogField != nullptr)
        gState->GetWidgets().pluginLogField->Clear();
    WritePluginLog("Plugin log cleared.");
    SetNeedsRedraw();
}

void SendLogLineToPeers(const std::string& text)
{
    if (gState == nullptr)
        return;
    int ownId = gState->GetGame().GetYourIdOnNetwork();
    SendGameMessageString(text, kGameLogLineKind, ownId, ownId, true);
}

void SendLogTextToPeers(const char* text)
{
    SendLogLineToPeers(text != nullptr ? text : "");
}

int SendChatLine(char* text, int playerId, int cardId, int cardNamePos)
{
    if (text == nullptr || gState == nullptr)
        return 0;
    TrimLeadingSpaces(text);
    TrimTrailingSpaces(text);
    const int length = static_cast<int>(strlen(text));
    if (length == 0)
        return 0;

    GameClass& game = gState->GetGame();
    std::string prefix;
    bool namedSound = false;
    bool writeLine = true;
    if (playerId >= 0) {
        prefix = game.GetPlayerList().GetNameById(playerId);
        prefix += ": ";
        std::string chat = text;
        std::string soundPath;
        if (ExtractSoundFileName(chat, soundPath)) {
            namedSound = true;
            PlaySoundFile(soundPath.c_str());
            if (!IsEarlierBuild())
                gState->GetPlugin()->AddRecentOutgoingSound(soundPath.c_str());
            RefreshRecentSoundLists();
            // What is left of the text once the sound name is out of it; never longer than before.
            strcpy(text, chat.c_str());
            writeLine = text[0] != '\0';
            if (!game.GetIsOffline()) {
                std::string payload;
                AppendTextLine(payload, soundPath.c_str());
                AppendTextLine(payload, text);
                int ownId = game.GetYourIdOnNetwork();
                SendGameMessageString(payload, kGameSoundKind, ownId, ownId, true);
            }
        }
    }

    const std::string line = prefix + text;
    if (gState->GetSoundSettings().isOutgoingSoundEnabled && !namedSound &&
        game.GetPlayerList().FindIndexById(playerId) >= 0)
        PlayChatSoundForText(line.c_str());

    if (writeLine) {
        WriteGameLogLine(line.c_str(), playerId, cardId, cardNamePos);
        if (!namedSound)
            game.SendChat(line.c_str(), playerId, cardId, cardNamePos);
    }
    return length;
}

void ComposeServerChatPrefix(const char* text, int speakerId, int addresseeId, char kind, std::string& out)
{
    const int ownId = gState != nullptr ? gState->GetServer().GetYourClientId() : -1;
    const std::string link =
        kind == 'P' && ownId >= 0
            ? std::string(" (to ") + (addresseeId == ownId ? "you" : LobbyMemberName(addresseeId)) + "): "
            : std::string();
    ComposeServerChat(text, speakerId, kind, link, out);
}

void ComposeServerChatPrefixReceived(const char* text, int speakerId, int, char kind, std::string& out)
{
    ComposeServerChat(text, speakerId, kind, " (on server):", out);
}
