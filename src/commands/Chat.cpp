// Chat lines, "/say", whispers and the canned messages.
#include "commands/Chat.h"

#include "commands/CommandHooks.h"
#include "commands/LogCommandText.h"
#include "commands/LogCommands.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/ChatText.h"
#include "game/Game.h"
#include "game/GameClient.h"
#include "game/GameMessages.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "plugin/Plugin.h"
#include "ui/sound/ChatSounds.h"
#include "plugin/PluginQueries.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <cstring>
#include <vector>

namespace {

// The sound message that carries a sound file named in a chat line; the game numbers it on the wire.
constexpr int kGameSoundKind = GENERICGAMESOUND;

// The most of a lobby chat line that is sent.
constexpr size_t kMaxServerChatLength = 250;

constexpr const char* kWhisperSyntax = "Error: Syntax should be /whisper S M, where S is the seat number of the "
                                       "recipient, and M is the message to whisper.";

}  // namespace

// Works in the caller's buffer, which must be writable and zero-terminated, and only ever shortens
// what it holds. A negative playerId skips both the name and the search for a sound file, so such
// a line is the trimmed text alone.
int SendChatLine(char* text, int playerId, int cardId, int cardNamePos)
{
    if (text == nullptr)
        return 0;
    TrimLeadingSpaces(text);
    TrimTrailingSpaces(text);
    // Measured before a sound name is taken out, so a text that is nothing but a sound name still
    // returns a length above 0 although no line is written.
    const int length = static_cast<int>(strlen(text));
    if (length == 0)
        return 0;

    GameClass& game = gState->GetGame();
    std::string prefix;
    // A named sound turns off both the usual chat sound and the plain chat message further down;
    // writeLine falls only when nothing is left beside the sound name.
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
            if (GetEditionTraits().hasSoundShare)
                gState->GetPlugin()->AddRecentOutgoingSound(soundPath.c_str());
            RefreshRecentSoundLists();
            // What is left of the text once the sound name is out of it; never longer than before.
            strcpy(text, chat.c_str());
            writeLine = text[0] != '\0';
            if (!game.GetIsOffline()) {
                // The remaining text travels in the same message as the sound path, which is why
                // SendChat is skipped for such a line; sending both would give the others the text
                // twice.
                int ownId = game.GetYourIdOnNetwork();
                SendGameMessageString(EncodeSharedSound({soundPath, text}), kGameSoundKind, ownId, ownId, true);
            }
        }
    }

    const std::string line = prefix + text;
    // The chat sound needs a speaker who is in the player list and a line that has not already
    // played a sound of its own.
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

void SendChat(const char* text, int speakerId)
{
    // The line is trimmed in place; a copy of any length keeps the caller's text as it was.
    std::vector<char> line(text, text + strlen(text) + 1);
    // The copy includes the terminating zero, and SendChatLine never lengthens the text, so the
    // buffer is always large enough. The two -1 values say that no card is named in the line.
    SendChatLine(line.data(), speakerId, -1, -1);
    SetNeedsRedraw();
}

void SendChatString(const std::string& text, int speakerId)
{
    SendChat(text.c_str(), speakerId);
}

void LogCommandSay(const char* command)
{
    SendChatString(CommandArgument(command, 4), YourId());
}

void LogCommandS(const char* command)
{
    // The two characters of "/s" give way to "/say", so that LogCommandSay finds its argument
    // after four characters.
    LogCommandSay(ExpandShortCommand(command, 2, "/say").c_str());
}

void LogCommandWhisper(const char* command)
{
    const std::string rest = CommandArgument(command, 8);
    if (rest.empty() || !IsDigit(rest[0])) {
        WriteGameLog(kWhisperSyntax);
        return;
    }
    // "10" has to be tested before the single digit, or seat 10 would be read as seat 1 with a
    // message starting in "0". With "3 hello" the seat is 3 and the message is what follows the
    // first character.
    const bool isTen = rest.compare(0, 2, "10") == 0;
    const int seat = isTen ? 10 : (rest[0] == '0' ? 1 : rest[0] - '0');
    const std::string message = CommandArgument(rest, isTen ? 2 : 1);

    GameClass& game = gState->GetGame();
    const PlayerRecordClass& players = game.GetPlayerList();
    const int you = YourId();
    // Typed seats count from 1 and the game's from 0. The digit test above keeps seat between 1
    // and 10, so the index passed is 0 to 9.
    const int them = game.GetSeatPlayerId(seat - 1);
    const bool youListed = players.FindIndexById(you) >= 0;
    const bool themListed = players.FindIndexById(them) >= 0;
    if (youListed && themListed && you == them) {
        WriteGameLog("Error: You cannot send a whisper to yourself.");
    } else if (youListed && themListed) {
        const std::string yourName = players.GetNameById(you);
        // The two sides get differently worded lines, each composed here in full: for Ann
        // whispering "hi" to Bob, her log shows "Ann (to Bob): hi" and Bob is sent "Ann (to you):
        // hi".
        WriteGameLogForPlayer((yourName + " (to " + players.GetNameById(them) + "): " + message).c_str(), you);
        game.SendGameMessageString(EncodeText({yourName + " (to you): " + message}), GENERICGAMEWHISPER, you, them,
                                   false);
    } else if (!youListed && !themListed) {
        WriteGameLog("Error: You cannot send a whisper to yourself.");
    } else {
        // Exactly one of the two ids is in the player list, as when nobody listed sits in the
        // chosen seat.
        WriteGameLog(kWhisperSyntax);
    }
}

void LogCommandW(const char* command)
{
    LogCommandWhisper(ExpandShortCommand(command, 2, "/whisper").c_str());
}

void LogCommandTell(const char* command)
{
    // Rebuilt as a "/whisper" command because LogCommandWhisper skips eight characters: "/tell 3
    // hi" becomes "/whisper 3 hi".
    LogCommandWhisper(("/whisper " + CommandArgument(command, 5)).c_str());
}

void SendCannedMessage(const std::string& text)
{
    if (text.empty())
        return;
    std::string rest;
    // In "!Greet!/say hi" the second mark is at index 6, so rest is "/say hi" and runs as a
    // command. Without a second mark, or with nothing after it, rest stays empty and the whole
    // text, marks included, goes out as chat.
    if (text[0] == '!' && GetEditionTraits().hasCannedMessageLabels) {
        const size_t second = text.find('!', 1);
        if (second != std::string::npos)
            rest = text.substr(second + 1);
    }
    if (!rest.empty())
        RunLogCommandChain(rest.c_str());
    else if (text[0] == '/')
        RunLogCommandChain(text.c_str());
    else
        SendChatString(text, YourId());
    SetNeedsRedraw();
}

void SendServerChat(const char* text, int addresseeId)
{
    const bool connected = gCommandHooks.IsLobbyConnected();
    const int ownId = gCommandHooks.GetLobbyClientId();
    // Only a connection that has no id yet is refused. Without a connection the function goes on:
    // the line is still composed and logged here, and just the final send is left out.
    if (connected && ownId < 0) {
        WriteServerLog("You are not connected to the server, so you cannot message anyone.");
        return;
    }
    const std::string full = text != nullptr ? text : "";
    // Only the sent text is cut; the log line below is composed from full. Of 300 characters, 300
    // go into the line and 250 to the lobby.
    const std::string cut = full.substr(0, kMaxServerChatLength);
    const char kind = addresseeId == -1 ? 'C' : 'P';
    if (IsEventSoundOn(kServerChatSound))
        PlaySound(1, kServerChatSound);
    std::string line;
    // Fills line through its last argument, so it must run before either log is written.
    gCommandHooks.ComposeLobbyChatLine(full.c_str(), ownId, addresseeId, kind, line);
    WriteServerLogString(line);
    if (gCommandHooks.IsHostingLobby())
        gCommandHooks.WriteLobbyChatLog(line.c_str());
    if (connected)
        gCommandHooks.SendLobbyChat(cut.c_str(), kind, addresseeId);
}
