// The turn, the phase, statistics and the settings one player imposes on every table: their
// messages to the other seats and what a seat does with them when they arrive.
#include "game/Game.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/PayloadReader.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"
#include "ui/Textures.h"

#include <string>

namespace {

// The number a zoom or scale sync line ends with ("... to 150%."): the text without its last two
// characters, after its last blank. False when that is no integer.
bool SyncPercent(const std::string& text, int& percent)
{
    if (text.size() < 2)
        return false;
    std::string rest = text.substr(0, text.size() - 2);
    const size_t blank = rest.rfind(' ');
    if (blank != std::string::npos)
        rest.erase(0, blank + 1);
    if (!IsIntegerText(rest.c_str()))
        return false;
    percent = StringToInt(rest);
    return true;
}

}  // namespace

// ---- Sending ----

void GameClass::SendTurn(int turn)
{
    if (!GetIsConnected() || mIsOffline)
        return;
    const int you = GetYourIdOnNetwork();
    std::string payload;
    AppendIntLine(payload, you);
    AppendIntLine(payload, turn);
    SendGameMessageString(payload, GENERICGAMETURN, you, you, true);
}

void GameClass::SendPhase(int phase)
{
    if (!GetIsConnected() || mIsOffline)
        return;
    const int you = GetYourIdOnNetwork();
    std::string payload;
    AppendIntLine(payload, you);
    AppendIntLine(payload, phase);
    SendGameMessageString(payload, GENERICGAMEPHASE, you, you, true);
}

void GameClass::SendRotate(int playerId, int rotation)
{
    const int you = GetYourIdOnNetwork();
    std::string payload;
    AppendIntLine(payload, playerId);
    AppendIntLine(payload, rotation);
    SendGameMessageString(payload, GENERICGAMEROTATE, you, you, true);
}

void GameClass::SendGameMessageText(int kind, const std::string& text)
{
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, kind, you, you, true);
}

// ---- Receiving ----

const char* GameClass::ReceiveTurn(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int id = -1, turn = 0;
    if (!payload.Int(id) || !payload.Int(turn))
        return "a line is missing";
    mTurn = turn;
    mPhase = 0;
    gGameHooks.RefreshTurnAndPhaseLabels();
    gGameHooks.RefreshSeats();
    if (mPlayers.FindIndexById(message.sender) < 0)
        return nullptr;
    PlayEventSoundIfOn(kTurnSound);
    std::string line = std::string(mPlayers.GetNameById(message.sender)) + " advances the turn.  Current Turn: #" +
                       std::to_string(turn);
    const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(GetSeatPlayerId(SeatOfTurn(turn, mNumSeats))));
    if (player != nullptr)
        line += std::string(", ") + player->GetName() + "'s turn.";
    WriteGameLogString(line);
    return nullptr;
}

const char* GameClass::ReceivePhase(const GameMessage& message)
{
    const int old = mPhase;
    PayloadReader payload(message.text);
    int id = -1, phase = 0;
    if (!payload.Int(id) || !payload.Int(phase))
        return "a line is missing";
    mPhase = phase;
    gGameHooks.RefreshTurnAndPhaseLabels();
    if (mPlayers.FindIndexById(message.sender) < 0)
        return nullptr;
    const PluginClass& plugin = *gState->GetPlugin();
    const char* verb =
        phase > old ? " advances the phase: " : (phase < old ? " takes back a phase: " : " sets the phase: ");
    const char* oldName = plugin.GetPhaseName(old);
    const char* newName = plugin.GetPhaseName(phase);
    WriteGameLogString(std::string(mPlayers.GetNameById(message.sender)) + verb + (oldName != nullptr ? oldName : "") +
                       " -> " + (newName != nullptr ? newName : ""));
    if (phase == 0 && IsEventSoundOn(kTurnSound))
        PlaySound(1, kTurnSound);
    else if (IsEventSoundOn(kPhaseSound))
        PlaySoundIndexed(1, kPhaseSound, phase);
    return nullptr;
}

const char* GameClass::ReceiveRotate(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int playerId = 0, rotation = 0;
    if (!payload.Int(playerId) || !payload.Int(rotation))
        return "a line is missing";
    RotateAllYourCards(playerId, rotation);
    return nullptr;
}

const char* GameClass::ReceiveClearArrows(const GameMessage&)
{
    gGameHooks.ClearTableLinesKeepingDrawn();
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
    int percent = 0;
    if (!SyncPercent(message.text, percent))
        return "the text ends in no number";
    if (!BeginsWithSenderName(message.text, mPlayers.GetNameById(message.sender)))
        return "the line does not begin with its sender's name";
    // A zoom from a peer stays within the local controls' range; 0 would make every place NaN.
    percent = ClampReceivedZoomPercent(percent);
    gState->GetTableSettings().zoomFactor = static_cast<float>(percent) / 100.0f;
    WriteGameLogString(message.text);
    return nullptr;
}

const char* GameClass::ReceiveScaleSync(const GameMessage& message)
{
    int percent = 0;
    if (!SyncPercent(message.text, percent))
        return "the text ends in no number";
    if (!BeginsWithSenderName(message.text, mPlayers.GetNameById(message.sender)))
        return "the line does not begin with its sender's name";
    percent = ClampReceivedScalePercent(percent);
    gState->SetScaleFactor(static_cast<float>(percent) / 100.0f);
    WriteGameLogString(message.text);
    return nullptr;
}

const char* GameClass::ReceivePlaymatSync(const GameMessage& message)
{
    if (!IsBareFileName(message.text))
        return "the playmat is no bare file name";
    std::string path = "images/backgrounds/" + message.text;
    if (!IsImageFileName(path))
        path += ".jpg";
    const std::string name = mPlayers.GetNameById(message.sender);
    if (!gState->GetSoundSettings().isReceiveAndPlayEnabled) {
        WriteGameLogString(name + " has attempted to set all table playmats to " + path +
                           ", but your prefence settings don't allow that.");
        return nullptr;
    }
    if (FileExists(path.c_str())) {
        WriteGameLogString(name + " has set every player's table playmat to " + path + ".");
        LoadBackgroundImage(message.text.c_str());
        return nullptr;
    }
    WriteGameLogString(name + " is setting every player's table playmat to " + path + ". Requesting image file from " +
                       name + "...");
    SendFileRequest(message.sender, path.c_str(), path.c_str(), kPeerFilePlaymat);
    return nullptr;
}

const char* GameClass::ReceiveFaceDownVisibility(const GameMessage& message)
{
    PluginClass& plugin = *gState->GetPlugin();
    if (!message.text.empty() && message.text[0] == '1')
        plugin.SetFaceDownVisibleToOwnerNow(true);
    else if (!message.text.empty() && message.text[0] == '0')
        plugin.SetFaceDownVisibleToOwnerNow(false);
    if (mPlayers.FindIndexById(message.sender) < 0)
        return nullptr;
    WriteGameLogString(std::string(mPlayers.GetNameById(message.sender)) +
                       (plugin.IsFaceDownVisibleToOwnerNow() ? " makes face down cards visible to their owners."
                                                             : " makes face down cards invisible to their owners."));
    return nullptr;
}
