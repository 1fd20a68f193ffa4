// The turn, the phase and the settings one player imposes on every table: their messages to the
// other seats and what a seat does with them when they arrive. The turn, the phase and a player's
// rotation (game/PlayerCodec.h), the zoom and scale syncs, the playmat and the face-down rule
// (game/NoticeCodec.h) each list their lines once over one payload for both directions.
#include "game/NoticeCodec.h"
#include "game/PlayerCodec.h"
#include "game/TurnChanges.h"

#include "game/Game.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/NewGame.h"
#include "game/PayloadCodec.h"
#include "game/ZoneChanges.h"
#include "plugin/Plugin.h"
#include "ui/draw/Textures.h"
#include "ui/sound/EventSounds.h"

#include <string>

namespace {

// One two-line layout serves three messages: number holds the turn, the phase or the rotation,
// depending on the kind it is sent under. A change to the layout here therefore alters all three.
template <typename Lines, typename Payload>
const char* PlayerNumberLines(Lines& lines, Payload& payload)
{
    if (!lines.Int(payload.playerId) || !lines.Int(payload.number))
        return kPlayerLineMissing;
    return nullptr;
}

}  // namespace

// ---- The codec ----

std::string EncodePlayerNumber(const PlayerNumberPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return PlayerNumberLines(lines, fields); });
}

const char* DecodePlayerNumber(const std::string& text, PlayerNumberPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return PlayerNumberLines(lines, fields); });
}

// ---- Sending ----

void GameClass::SendTurn(int turn)
{
    // A game that is offline or not connected sends nothing, and the caller is not told.
    if (!GetIsConnected() || mIsOffline)
        return;
    const int you = GetYourIdOnNetwork();
    // The playerId line repeats the sender's own id. ReceiveTurn uses only the number from the
    // payload and takes the changer from message.sender.
    SendGameMessageString(EncodePlayerNumber({you, turn}), GENERICGAMETURN, you, you, true);
}

void GameClass::SendPhase(int phase)
{
    if (!GetIsConnected() || mIsOffline)
        return;
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodePlayerNumber({you, phase}), GENERICGAMEPHASE, you, you, true);
}

void GameClass::SendRotate(int playerId, int rotation)
{
    const int you = GetYourIdOnNetwork();
    // Unlike in a turn or phase message, the playerId line may name someone other than the sender,
    // and ReceiveRotate hands it on together with the rotation.
    SendGameMessageString(EncodePlayerNumber({playerId, rotation}), GENERICGAMEROTATE, you, you, true);
}

std::string EncodeViewSync(const ViewSyncPayload& payload)
{
    // No blank is added between lead and number, so lead has to end with its own: "Ann sets the
    // zoom to " with 150 gives "Ann sets the zoom to 150%."
    return payload.lead + std::to_string(payload.percent) + "%.";
}

// Splits the line from its end. "Ann sets the zoom to 150%." loses its last two characters, the
// last blank then separates "150" from the rest, and the payload gets the lead "Ann sets the zoom
// to " and the percent 150. The payload is written only on success.
const char* DecodeViewSync(const std::string& text, ViewSyncPayload& payload)
{
    // The number is the word before the last two characters, whatever they are.
    constexpr const char* kNoNumber = "the text ends in no number";
    // The sizes are unsigned: without this test a text of one character would make size() - 2 wrap
    // round to a huge length.
    if (text.size() < 2)
        return kNoNumber;
    const std::string rest = text.substr(0, text.size() - 2);
    const size_t blank = rest.rfind(' ');
    // A text without a blank is all number, so "80%." gives an empty lead and 80.
    const size_t start = blank == std::string::npos ? 0 : blank + 1;
    const std::string number = rest.substr(start);
    if (!IsIntegerText(number.c_str()))
        return kNoNumber;
    // The lead keeps its closing blank, so EncodeViewSync can join the two parts again.
    payload = {rest.substr(0, start), StringToInt(number)};
    return nullptr;
}

std::string EncodeFaceDown(const FaceDownPayload& payload)
{
    return payload.visible ? "1" : "0";
}

const char* DecodeFaceDown(const std::string& text, FaceDownPayload& payload)
{
    // The empty text is ruled out before its first character is read. Only that character counts,
    // so "1" and "10" both mean visible, and on failure the payload stays as it was.
    if (text.empty() || (text[0] != '1' && text[0] != '0'))
        return "it is no flag";
    payload.visible = text[0] == '1';
    return nullptr;
}

// ---- Receiving ----

const char* GameClass::ReceiveTurn(const GameMessage& message)
{
    PlayerNumberPayload payload;
    if (const char* reason = DecodePlayerNumber(message.text, payload))
        return reason;
    // A sender who is not in the player list does not stop the change: the turn is still set, with
    // -1 as its changer.
    const int changer = mPlayers.FindIndexById(message.sender) >= 0 ? message.sender : -1;
    ChangeGameTurn(*this, {.changerId = changer, .turn = payload.number});
    return nullptr;
}

const char* GameClass::ReceivePhase(const GameMessage& message)
{
    PlayerNumberPayload payload;
    if (const char* reason = DecodePlayerNumber(message.text, payload))
        return reason;
    // As with the turn, an unlisted sender becomes changer -1 and the phase still changes.
    const int changer = mPlayers.FindIndexById(message.sender) >= 0 ? message.sender : -1;
    ChangeGamePhase(*this, {.changerId = changer, .phase = payload.number});
    return nullptr;
}

const char* GameClass::ReceiveRotate(const GameMessage& message)
{
    PlayerNumberPayload rotate;
    if (const char* reason = DecodePlayerNumber(message.text, rotate))
        return reason;
    RotateAllYourCards(rotate.playerId, rotate.number);
    return nullptr;
}

// The kind of the message says everything, so its text is not read and the handler has no reason
// to refuse it.
const char* GameClass::ReceiveClearArrows(const GameMessage&)
{
    ClearTableLines(*this);
    return nullptr;
}

// Another seat cleared the table: every card on it goes, with the markings; no line is written.
const char* GameClass::ReceiveClearTable(const GameMessage&)
{
    ClearTableContents();
    return nullptr;
}

const char* GameClass::ReceiveZoomSync(const GameMessage& message)
{
    ViewSyncPayload sync;
    if (const char* reason = DecodeViewSync(message.text, sync))
        return reason;
    // The text goes into the log word for word as a statement about its sender, so it must open
    // with that player's name. The test comes before any setting is touched, so a refused line
    // changes nothing.
    if (!BeginsWithSenderName(message.text, mPlayers.GetNameById(message.sender)))
        return "the line does not begin with its sender's name";
    // A zoom from a peer stays within the local controls' range; 0 would make every place NaN.
    const int percent = ClampReceivedZoomPercent(sync.percent);
    // The percent becomes a factor, 150 giving 1.5. The log line below is the text as it arrived,
    // so it can show a percent outside the range that was applied.
    gState->GetTableSettings().zoomFactor = static_cast<float>(percent) / 100.0f;
    WriteGameLogString(message.text);
    return nullptr;
}

const char* GameClass::ReceiveScaleSync(const GameMessage& message)
{
    ViewSyncPayload sync;
    if (const char* reason = DecodeViewSync(message.text, sync))
        return reason;
    if (!BeginsWithSenderName(message.text, mPlayers.GetNameById(message.sender)))
        return "the line does not begin with its sender's name";
    // The scale has its own range, separate from the zoom's, and is clamped before it becomes a
    // factor.
    const int percent = ClampReceivedScalePercent(sync.percent);
    gState->SetScaleFactor(static_cast<float>(percent) / 100.0f);
    WriteGameLogString(message.text);
    return nullptr;
}

const char* GameClass::ReceivePlaymatSync(const GameMessage& message)
{
    TextPayload playmat;
    DecodeText(message.text, playmat);
    const std::string& file = playmat.text;
    // The name is joined to a folder below, so it must carry no path of its own, or the result
    // could point outside images/backgrounds.
    if (!IsBareFileName(file))
        return "the playmat is no bare file name";
    std::string path = "images/backgrounds/" + file;
    // A name without an image ending gets one: "forest" becomes "images/backgrounds/forest.jpg".
    if (!IsImageFileName(path))
        path += ".jpg";
    const std::string name = mPlayers.GetNameById(message.sender);
    // With the receive setting off, the attempt is only logged: nothing is loaded or requested.
    // Null is still returned, since the message itself was well formed.
    if (!gState->GetSoundSettings().isReceiveAndPlayEnabled) {
        WriteGameLogString(name + " has attempted to set all table playmats to " + path +
                           ", but your prefence settings don't allow that.");
        return nullptr;
    }
    if (FileExists(path.c_str())) {
        WriteGameLogString(name + " has set every player's table playmat to " + path + ".");
        LoadBackgroundImage(file.c_str());
        return nullptr;
    }
    WriteGameLogString(name + " is setting every player's table playmat to " + path + ". Requesting image file from " +
                       name + "...");
    // The image is not on this side, so the sender is asked for it. This call loads nothing, and
    // the current background stays in place when it returns.
    SendFileRequest(message.sender, path.c_str(), path.c_str(), kPeerFilePlaymat);
    return nullptr;
}

const char* GameClass::ReceiveFaceDownVisibility(const GameMessage& message)
{
    // A text that is no flag leaves the rule as it is; the line still tells who sent it.
    FaceDownPayload faceDown;
    // The result is kept because faceDown.visible may be used only after a successful decode.
    // Otherwise the plug-in's present value is passed back in, which leaves the rule unchanged.
    const bool decoded = DecodeFaceDown(message.text, faceDown) == nullptr;
    ChangeFaceDownVisibility(*this, message.sender,
                             decoded ? faceDown.visible : gState->GetPlugin()->IsFaceDownVisibleToOwnerNow(), false);
    return nullptr;
}
