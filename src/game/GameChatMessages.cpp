// The chat, dice, sound and notice kinds: what the seats say to each other and the small events
// that only reach the game log and the speakers. The chat line (game/PlayerCodec.h) and the
// notices (game/NoticeCodec.h) each list their lines once over their payload for both directions.
#include "game/GameChange.h"
#include "game/NoticeCodec.h"
#include "game/PlayerCodec.h"
#include "game/Spawns.h"

#include "game/Game.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/ChatText.h"
#include "game/PayloadCodec.h"
#include "net/Peer.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/sound/ChatSounds.h"
#include "ui/sound/EventSounds.h"

#include <cstdint>

namespace {

// Turns chat, results, spawn notices, sounds and pings into message text and back, and acts on
// them when they arrive. For payloads of several lines, one template names the fields in order and
// serves both encoder and decoder, so the two directions cannot drift apart. The Receive methods
// decode the text, look up the sender's name in the player list, then write to the log or play a
// sound. They return null when the message was handled and a reason when it was refused.
template <typename Lines, typename Payload>
const char* ChatLines(Lines& lines, Payload& chat)
{
    if (!lines.Int(chat.cardId) || !lines.Int(chat.cardNamePos) || !lines.Text(chat.line))
        return kPlayerLineMissing;
    return nullptr;
}

template <typename Lines, typename Payload>
const char* SharedSoundLines(Lines& lines, Payload& sound)
{
    // The order is the order in the message, path before chat. A missing path ends the reading, so
    // the chat field is then left untouched.
    if (!lines.Text(sound.path) || !lines.Text(sound.chat))
        return kNoticeLineMissing;
    return nullptr;
}

template <typename Lines, typename Payload>
const char* PingLines(Lines& lines, Payload& ping)
{
    return lines.Int(ping.sentAt) ? nullptr : kNoticeLineMissing;
}

}  // namespace

bool BeginsWithSenderName(const std::string& line, const std::string& senderName)
{
    // The character after the name must not continue a word: for sender "Ann", "Ann draws" and
    // "Ann" alone match, but "Anna draws" does not. The size test comes first, so the index behind
    // it stays inside the line.
    return line.compare(0, senderName.size(), senderName) == 0 &&
           (line.size() == senderName.size() ||
            (!IsLetter(line[senderName.size()]) && !IsDigit(line[senderName.size()])));
}

std::string LineFromSender(const std::string& line, const std::string& senderName)
{
    // From "Ann", "hello" becomes "Ann: hello", while "Ann rolls a 4" stays as it is and does not
    // name her twice.
    return BeginsWithSenderName(line, senderName) ? line : senderName + ": " + line;
}

std::string EncodeChat(const ChatPayload& payload)
{
    // The generic lambda lets the one field list run over a constant payload here and over a
    // writable one in DecodeChat.
    return EncodeLines(payload, [](auto& lines, auto& fields) { return ChatLines(lines, fields); });
}

const char* DecodeChat(const std::string& text, ChatPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return ChatLines(lines, fields); });
}

std::string EncodeText(const TextPayload& payload)
{
    return payload.text;
}

const char* DecodeText(const std::string& text, TextPayload& payload)
{
    // The whole text is the payload, so decoding cannot fail, and callers in this file ignore the
    // result.
    payload.text = text;
    return nullptr;
}

std::string EncodeSpawnNotice(const SpawnNoticePayload& payload)
{
    // A set card index wins over the line; the line is sent only when there is no index.
    return payload.card ? std::to_string(*payload.card) : payload.line;
}

const char* DecodeSpawnNotice(const std::string& text, SpawnNoticePayload& payload)
{
    // Digits count as a card index only in an edition that sends indexes; in others "12" remains a
    // line to be worded. Either way the payload is replaced whole, so no old index or line
    // survives.
    if (GetEditionTraits().sendsSpawnCardIndex && IsIntegerString(text)) {
        payload = {StringToInt(text), ""};
        return nullptr;
    }
    payload = {std::nullopt, text};
    return nullptr;
}

std::string EncodeSharedSound(const SharedSoundPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return SharedSoundLines(lines, fields); });
}

const char* DecodeSharedSound(const std::string& text, SharedSoundPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return SharedSoundLines(lines, fields); });
}

std::string EncodePing(const PingPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return PingLines(lines, fields); });
}

const char* DecodePing(const std::string& text, PingPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return PingLines(lines, fields); });
}

std::string EncodeCardSound(const CardSoundPayload& payload)
{
    return std::to_string(payload.card);
}

const char* DecodeCardSound(const std::string& text, CardSoundPayload& payload)
{
    payload.card = StringToInt(text);
    return nullptr;
}

void GameClass::SendChat(const char* text, int playerId, int cardId, int cardNamePos)
{
    (void)playerId;
    // A null text is sent as an empty line, because a std::string must not be built from a null
    // pointer.
    SendGameMessageText(GENERICGAMECHAT, EncodeChat({cardId, cardNamePos, text != nullptr ? text : ""}));
}

const char* GameClass::ReceiveChat(const GameMessage& message)
{
    ChatPayload chatLine;
    // A message that cannot be decoded is refused before anything is logged, counted or announced.
    if (const char* reason = DecodeChat(message.text, chatLine))
        return reason;
    const int cardId = chatLine.cardId;
    const int cardNamePos = chatLine.cardNamePos;
    const std::string line = LineFromSender(chatLine.line, mPlayers.GetNameById(message.sender));
    // The search for a sound name works on a copy, so the line logged below keeps its full
    // wording.
    std::string chat = line;
    std::string soundPath;
    const bool namesSound = ExtractSoundFileName(chat, soundPath);
    WriteGameLogLine(line.c_str(), message.sender, cardId, cardNamePos);
    if (!(namesSound && gState->GetSoundSettings().isChatSoundEnabled))
        PlayChatSoundForText(line.c_str());
    // The Game tab counts the lines another seat said while another screen shows.
    const bool unseen = gState->GetCurrentScreen() != 0 && message.sender > 0;
    if (unseen)
        ++gState->GetProgramState().unseenGameChatCount;
    // The notice follows the counting, so a view that reads the unseen count during the call gets
    // the new number.
    Announce(ChatLineReceived{.senderId = message.sender, .unseen = unseen});
    return nullptr;
}

const char* GameClass::ReceiveResultLine(const GameMessage& message)
{
    TextPayload result;
    DecodeText(message.text, result);
    WriteGameLogString(LineFromSender(result.text, mPlayers.GetNameById(message.sender)));
    // One handler serves several kinds that differ only in their sound; a kind that is neither
    // coin nor die gets the draw sound.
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
    SpawnNoticePayload notice;
    DecodeSpawnNotice(message.text, notice);
    // An index the plugin does not know is refused before it can reach the followers. A notice
    // that carries a line has no index and skips the lookup.
    if (notice.card && gState->GetPlugin()->GetCard(*notice.card) == nullptr)
        return "the card index is out of range";
    // Index and line exclude each other here too: with an index the line stays empty, otherwise it
    // gets the sender's name where that is lacking.
    AnnounceSpawn(*this,
                  {message.sender, notice.card, notice.card ? std::string() : LineFromSender(notice.line, name)});
    return nullptr;
}

const char* GameClass::ReceiveSharedSound(const GameMessage& message)
{
    // The search covers the whole text before it is split, so it only turns away messages without
    // any ".wav"; the path itself is judged further down.
    if (FindNoCase(message.text, ".wav") < 0)
        return "it names no sound";
    SharedSoundPayload sound;
    if (const char* reason = DecodeSharedSound(message.text, sound))
        return reason;
    const std::string& path = sound.path;
    const std::string& chat = sound.chat;
    // The words are logged before the sound setting is asked, so a player who has shared sounds
    // switched off still reads them.
    if (!chat.empty())
        WriteGameLogForPlayer((std::string(mPlayers.GetNameById(message.sender)) + ": " + chat).c_str(),
                              message.sender);
    if (!gState->GetSoundSettings().isReceiveAndPlayEnabled)
        return nullptr;
    // The path comes from a peer: only a file of the sounds folders is looked at.
    if (IsPlayableSoundPath(path.c_str()) && FileExistsAtPath(path)) {
        PlaySoundFile(path.c_str());
        // The recent incoming sounds are SoundShare's list.
        if (GetEditionTraits().hasSoundShare) {
            // The sound is added before the refresh, so the refreshed lists can already show it.
            gState->GetPlugin()->AddRecentIncomingSound(path.c_str());
            RefreshRecentSoundLists();
        }
    } else if (IsPeerPathAllowed(path, kPeerFileSound, nullptr) && !FileExistsAtPath(path)) {
        // Reached only when the path is allowed and the file is absent here. The sender is asked
        // for it, and this message plays nothing; a path that is not allowed ends without sound or
        // request.
        SendFileRequest(message.sender, path.c_str(), path.c_str(), kPeerFileSound);
    }
    return nullptr;
}

const char* GameClass::ReceivePing(const GameMessage& message)
{
    WriteGameLogString(std::string("You have been pinged by ") + mPlayers.GetNameById(message.sender) + ".");
    // A ping without its time is answered too: the pong then carries 0.
    PingPayload ping;
    DecodePing(message.text, ping);
    // The sender's own time goes back unchanged, so the round trip is measured on his clock alone
    // and the two machines' clocks need not agree.
    SendGameMessageString(EncodePing(ping), GENERICGAMEPONG, GetYourIdOnNetwork(), message.sender, false);
    PlayEventSoundIfOn(kGameChatSound);
    return nullptr;
}

const char* GameClass::ReceivePong(const GameMessage& message)
{
    PingPayload pong;
    DecodePing(message.text, pong);
    const uint32_t sent = static_cast<uint32_t>(pong.sentAt);
    // Unsigned 32-bit subtraction stays right when the clock wraps between ping and pong: sent at
    // 4294967290 and received at 10 gives 16 milliseconds.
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
    TextPayload notice;
    DecodeText(message.text, notice);
    // Both prefixes are five characters long, and the substr(5) below relies on it; a prefix of
    // another length would cut the named text wrongly.
    const char* kinds[][2] = {{"RULE:", " looks at the rulebook. ("}, {"FILE:", " looks at a file. ("}};
    for (const auto& kind : kinds) {
        if (StartsWithNoCase(notice.text, kind[0])) {
            const std::string named = notice.text.substr(5);
            const std::string line = name + kind[1] + named + ")";
            // The named text is marked in the log as the sender's own line marks it; clicking it
            // opens only what the log's link rule allows.
            const int start = static_cast<int>(line.size() - named.size()) - 1;
            // -1 and -3 mean no link and a spawned card, so such short texts stay unmarked.
            const int marked = named.size() > 1 && named.size() != 3 ? -static_cast<int>(named.size()) : -1;
            // For "FILE:a.txt" from "Ann" the line is "Ann looks at a file. (a.txt)", 28
            // characters long. The marked text then starts at 28 - 5 - 1 = 22, the last 1 being
            // the closing bracket, and its length is passed as -5. An unmarked text passes -1 for
            // both values.
            WriteGameLogLine(line.c_str(), message.sender, marked, marked == -1 ? -1 : start);
            return nullptr;
        }
    }
    // A text with neither prefix is logged like any other line from the sender.
    WriteGameLogString(LineFromSender(notice.text, name));
    return nullptr;
}

const char* GameClass::ReceiveWhisper(const GameMessage& message)
{
    TextPayload whisper;
    DecodeText(message.text, whisper);
    const std::string line = LineFromSender(whisper.text, mPlayers.GetNameById(message.sender));
    // A whisper is neither announced nor added to the unseen count, unlike a chat line; the log
    // and the sound are its only traces.
    WriteGameLogForPlayer(line.c_str(), message.sender);
    PlayEventSoundIfOn(kGameChatSound);
    return nullptr;
}

const char* GameClass::ReceiveCardSound(const GameMessage& message)
{
    CardSoundPayload sound;
    DecodeCardSound(message.text, sound);
    const int card = sound.card;
    PluginClass* plugin = gState->GetPlugin();
    // The card's own sound is tried first. Its name is spoken only when that call reports false
    // and text to speech is on, so the two are not heard together.
    if (!plugin->PlayCardSound(card) && gState->GetIsCardTextToSpeech())
        plugin->SpeakCardName(card);
    return nullptr;
}
