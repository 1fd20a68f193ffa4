// The chat, dice, sound and notice kinds: what the seats say to each other and the small events
// that only reach the game log and the speakers. The chat line lists its lines once over its
// payload (game/PlayerCodec.h) for both directions.
#include "game/PlayerCodec.h"

#include "game/Game.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/ChatText.h"
#include "game/GameHooks.h"
#include "game/PayloadCodec.h"
#include "net/Peer.h"
#include "plugin/Plugin.h"
#include "ui/ChatSounds.h"
#include "ui/EventSounds.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <typename Lines, typename Payload>
const char* ChatLines(Lines& lines, Payload& chat)
{
    if (!lines.Int(chat.cardId) || !lines.Int(chat.cardNamePos) || !lines.Text(chat.line))
        return kPlayerLineMissing;
    return nullptr;
}

// The first text line of a payload; "" when it has none.
std::string FirstLine(const std::string& text)
{
    std::string payload = text;
    std::string line;
    if (ReadTextLine(line, payload))
        return "";
    return line;
}

}  // namespace

bool BeginsWithSenderName(const std::string& line, const std::string& senderName)
{
    return line.compare(0, senderName.size(), senderName) == 0 &&
           (line.size() == senderName.size() ||
            (!IsLetter(line[senderName.size()]) && !IsDigit(line[senderName.size()])));
}

std::string LineFromSender(const std::string& line, const std::string& senderName)
{
    return BeginsWithSenderName(line, senderName) ? line : senderName + ": " + line;
}

std::string EncodeChat(const ChatPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ChatLines(lines, fields); });
}

const char* DecodeChat(const std::string& text, ChatPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ChatLines(lines, fields); });
}

void GameClass::SendChat(const char* text, int playerId, int cardId, int cardNamePos)
{
    (void)playerId;
    SendGameMessageText(GENERICGAMECHAT, EncodeChat({cardId, cardNamePos, text != nullptr ? text : ""}));
}

const char* GameClass::ReceiveChat(const GameMessage& message)
{
    ChatPayload chatLine;
    if (const char* reason = DecodeChat(message.text, chatLine))
        return reason;
    const int cardId = chatLine.cardId;
    const int cardNamePos = chatLine.cardNamePos;
    const std::string line = LineFromSender(chatLine.line, mPlayers.GetNameById(message.sender));
    std::string chat = line;
    std::string soundPath;
    const bool namesSound = ExtractSoundFileName(chat, soundPath);
    WriteGameLogLine(line.c_str(), message.sender, cardId, cardNamePos);
    if (!(namesSound && gState->GetSoundSettings().isChatSoundEnabled))
        PlayChatSoundForText(line.c_str());
    if (gState->GetCurrentScreen() != 0 && message.sender > 0) {
        ++gState->GetProgramState().unseenGameChatCount;
        gGameHooks.RefreshUnseenGameChatCount();
    }
    return nullptr;
}

const char* GameClass::ReceiveResultLine(const GameMessage& message)
{
    WriteGameLogString(LineFromSender(message.text, mPlayers.GetNameById(message.sender)));
    if (message.kind == GENERICGAMEFLIPCOIN)
        PlayEventSoundIfOn(kCoinSound);
    else if (message.kind == GENERICGAMEROLLDIE)
        PlayEventSoundIfOn(kDieSound);
    else
        PlayEventSoundIfOn(kDrawSound);
    return nullptr;
}

const char* GameClass::ReceiveSpawnNotice(const GameMessage& message)
{
    const std::string name = mPlayers.GetNameById(message.sender);
    // The earlier program has no card-index form: its notice is always a log line.
    if (!IsEarlierBuild() && IsIntegerString(message.text)) {
        const int card = StringToInt(message.text);
        if (gState->GetPlugin()->GetCard(card) == nullptr)
            return "the card index is out of range";
        const std::string line = name + " spawns a card named .";
        WriteGameLogLine(line.c_str(), -1, card, static_cast<int>(line.size()) - 1);
    } else {
        WriteGameLogString(LineFromSender(message.text, name));
    }
    PlayEventSoundIfOn(kSpawnCardSound);
    return nullptr;
}

const char* GameClass::ReceiveSharedSound(const GameMessage& message)
{
    if (FindNoCase(message.text, ".wav") < 0)
        return "it names no sound";
    std::string payload = message.text;
    std::string path;
    std::string chat;
    if (ReadTextLine(path, payload) || ReadTextLine(chat, payload))
        return "a line is missing";
    if (!chat.empty())
        WriteGameLogForPlayer((std::string(mPlayers.GetNameById(message.sender)) + ": " + chat).c_str(),
                              message.sender);
    if (!gState->GetSoundSettings().isReceiveAndPlayEnabled)
        return nullptr;
    // The path comes from a peer: only a file of the sounds folders is looked at.
    if (IsPlayableSoundPath(path.c_str()) && FileExistsAtPath(path)) {
        PlaySoundFile(path.c_str());
        // The earlier program keeps no recent incoming sounds.
        if (!IsEarlierBuild()) {
            gState->GetPlugin()->AddRecentIncomingSound(path.c_str());
            RefreshRecentSoundLists();
        }
    } else if (IsPeerPathAllowed(path, kPeerFileSound, nullptr) && !FileExistsAtPath(path)) {
        SendFileRequest(message.sender, path.c_str(), path.c_str(), kPeerFileSound);
    }
    return nullptr;
}

const char* GameClass::ReceivePing(const GameMessage& message)
{
    WriteGameLogString(std::string("You have been pinged by ") + mPlayers.GetNameById(message.sender) + ".");
    std::string answer;
    AppendStringLine(answer, FirstLine(message.text));
    SendGameMessageString(answer, GENERICGAMEPONG, GetYourIdOnNetwork(), message.sender, false);
    PlayEventSoundIfOn(kGameChatSound);
    return nullptr;
}

const char* GameClass::ReceivePong(const GameMessage& message)
{
    const uint32_t sent = static_cast<uint32_t>(std::atoi(FirstLine(message.text).c_str()));
    const uint32_t roundTrip = static_cast<uint32_t>(NetGetTime()) - sent;
    WriteGameLogString(std::string("Got pong back from ") + mPlayers.GetNameById(message.sender) +
                       ". Total round trip time: " + std::to_string(roundTrip) + " milliseconds.");
    return nullptr;
}

const char* GameClass::ReceiveBeep(const GameMessage&)
{
    PlayEventSoundIfOn(kGameChatSound);
    return nullptr;
}

const char* GameClass::ReceiveViewNotice(const GameMessage& message)
{
    const std::string name = mPlayers.GetNameById(message.sender);
    const char* kinds[][2] = {{"RULE:", " looks at the rulebook. ("}, {"FILE:", " looks at a file. ("}};
    for (const auto& kind : kinds) {
        if (StartsWithNoCase(message.text, kind[0])) {
            const std::string named = message.text.substr(5);
            const std::string line = name + kind[1] + named + ")";
            // The named text is marked in the log as the sender's own line marks it; clicking it
            // opens only what the log's link rule allows.
            const int start = static_cast<int>(line.size() - named.size()) - 1;
            // -1 and -3 mean no link and a spawned card, so such short texts stay unmarked.
            const int marked = named.size() > 1 && named.size() != 3 ? -static_cast<int>(named.size()) : -1;
            WriteGameLogLine(line.c_str(), message.sender, marked, marked == -1 ? -1 : start);
            return nullptr;
        }
    }
    WriteGameLogString(LineFromSender(message.text, name));
    return nullptr;
}

const char* GameClass::ReceiveWhisper(const GameMessage& message)
{
    const std::string line = LineFromSender(message.text, mPlayers.GetNameById(message.sender));
    WriteGameLogForPlayer(line.c_str(), message.sender);
    PlayEventSoundIfOn(kGameChatSound);
    return nullptr;
}

const char* GameClass::ReceiveCardSound(const GameMessage& message)
{
    const int card = StringToInt(message.text);
    PluginClass* plugin = gState->GetPlugin();
    if (!plugin->PlayCardSound(card) && gState->GetIsCardTextToSpeech())
        plugin->SpeakCardName(card);
    return nullptr;
}
