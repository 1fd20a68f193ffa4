// The game messages that keep the players, the seats, the seat count, the turn, the phase and the
// statistics the same on every seat, end a game whose host left and compare the plug-ins.
#include "game/Game.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameActions.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/PayloadReader.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "ui/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// ---- Builders ----

void GameClass::SendUpdatePlayer(const PlayerClass& entry, int sender, int addressee, bool broadcast)
{
    std::string text;
    entry.Serialise(text);
    // The entry travels without the line end after its last line.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    SendGameMessageString(text, GENERICGAMEUPDATEPLAYER, sender, addressee, broadcast);
}

void GameClass::SendSeatChange(int playerId, int seat, int addressee, bool broadcast)
{
    std::string text;
    AppendIntLine(text, playerId);
    AppendIntLine(text, seat);
    SendGameMessageString(text, GENERICGAMESEATCHANGE, GetYourIdOnNetwork(), addressee, broadcast);
}

void GameClass::SendSitDown(int playerId, int seat)
{
    // Everyone: no player has id 0 in a direct game.
    SendSeatChange(playerId, seat, 0, true);
}

void GameClass::SendNumSeats(int sender, int addressee, bool broadcast)
{
    std::string text;
    AppendIntLine(text, mNumSeats);
    SendGameMessageString(text, GENERICGAMECHANGENUMSEATS, sender, addressee, broadcast);
}

void GameClass::SendGameInfo(int addressee, bool broadcast)
{
    const PluginClass* plugin = gState->GetPlugin();
    std::string text;
    AppendIntLine(text, mTurn);
    AppendIntLine(text, mPhase);
    AppendIntLine(text, mNumSeats);
    // The earlier program sends no seat lines.
    if (!IsEarlierBuild()) {
        for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat) {
            const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(mSeats[seat]));
            AppendStringLine(text, player != nullptr ? player->GetName() : "");
        }
    }
    for (int i = 0; i < plugin->GetNumGlobalStats(); ++i)
        AppendIntLine(text, GetGlobalStat(i));
    for (int p = 0; p < mPlayers.GetNumEntries(); ++p) {
        const PlayerClass* player = mPlayers.GetEntry(p);
        AppendIntLine(text, player->GetId());
        for (int i = 0; i < plugin->GetNumPlayerStats(); ++i)
            AppendIntLine(text, player->GetStat(i));
    }
    SendGameMessageString(text, GENERICGAMEGAMEINFO, GetYourIdOnNetwork(), addressee, broadcast);
}

void GameClass::SendPluginChecksum()
{
    if (!GetIsConnected())
        return;
    std::string text;
    AppendIntLine(text, gState->GetPlugin()->GetChecksum());
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, GENERICGAMEPLUGINCHECKSUM, you, you, true);
}

void GameClass::SendNewGame()
{
    std::string text;
    AppendIntLine(text, mNumSeats);
    // The earlier program's new-game message carries no seats.
    if (!IsEarlierBuild())
        for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
            AppendIntLine(text, mSeats[seat]);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(text, GENERICGAMENEWGAME, you, you, true);
}

// ---- Receivers ----

void GameClass::RefreshAfterPlayersChanged()
{
    gGameHooks.SetGameStatusLine(mPlayers.GetNumEntries());
    gGameHooks.RefreshSeats();
    gGameHooks.RefreshZonePanels();
    gGameHooks.RefreshPlayerSelectors();
    gGameHooks.RefreshPlayerPanels();
    gGameHooks.RefreshTurnAndPhaseLabels();
    gGameHooks.LayoutSeatPanels(mNumSeats);
    RequestMissingAvatars();
}

const char* GameClass::ReceivePlayerRecord(const GameMessage& message)
{
    // A list without its count line is no list: the players stay.
    int count = 0;
    if (!PayloadReader(message.text).Int(count))
        return "a line is missing";
    mPlayers.Clear();
    mPlayers.ParseAll(message.text);
    const int index = mPlayers.FindIndexByName(GetLocalJoinName().c_str());
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const PlayerClass* player = mPlayers.GetEntry(i);
        if (!player->GetIsSpectator() && mAllDecks.FindDeckByOwner(player->GetId()) < 0)
            mAllDecks.AddCompleteDeck(player->GetId());
    }
    if (index >= 0) {
        mPlayers.SetYourId(mPlayers.GetEntry(index)->GetId());
        mClient.OnConnectionSuccess();
    }
    RefreshAfterPlayersChanged();
    return nullptr;
}

const char* GameClass::ReceiveUpdatePlayer(const GameMessage& message)
{
    PlayerClass entry;
    entry.Parse(message.text);
    const int index = mPlayers.FindIndexById(entry.GetId());
    // Every line a player's message writes begins with his name: no two players share one.
    const int named = mPlayers.FindIndexByName(entry.GetName());
    if (entry.GetName()[0] == '\0' || (named >= 0 && named != index))
        return "the name is empty or another player's";
    if (index >= 0 && message.sender != GetHostPlayerId()) {
        // A player renames himself or hides his cards. Whether he watches and his statistics
        // change only through the seat and statistic messages, which every seat announces.
        const PlayerClass& held = *mPlayers.GetEntry(index);
        entry.SetIsSpectator(held.GetIsSpectator());
        for (int i = 0; i < PlayerClass::kMaxStats; ++i)
            entry.SetStat(i, held.GetStat(i));
    }
    if (index >= 0)
        mPlayers.GetEntry(index)->CopyFrom(entry);
    else
        mPlayers.AddOrUpdatePlayer(entry);
    if (!entry.GetIsSpectator() && mAllDecks.FindDeckByOwner(entry.GetId()) < 0)
        mAllDecks.AddCompleteDeck(entry.GetId());
    RefreshAfterPlayersChanged();
    return nullptr;
}

const char* GameClass::ReceiveRemovePlayer(const GameMessage& message)
{
    PlayerLeaves(StringToInt(message.text));
    return nullptr;
}

const char* GameClass::Disconnected(const GameMessage& message)
{
    Disconnect();
    WriteGameLog("You have disconnected from the game.");
    LeaveGameAndResetTable();
    return nullptr;
}

const char* GameClass::ReceivePulse(const GameMessage& message)
{
    mClient.SetLastTrafficTime(GetLoopClock().GetTicks());
    return nullptr;
}

const char* GameClass::ReceiveSeatChange(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int id = -1;
    int seat = -1;
    if (!payload.Int(id) || !payload.Int(seat))
        return "a line is missing";
    if (seat < 0)
        StandUpFromSeat(id);
    else
        SeatPlayer(id, seat);
    PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(id));
    // The earlier program's seats never touch the spectator mark.
    if (player != nullptr && seat >= 0 && seat < mNumSeats && !IsEarlierBuild())
        player->SetIsSpectator(false);
    gGameHooks.RefreshPlayerSelectors();
    SetNumSeats(mNumSeats);
    gGameHooks.RefreshSeats();
    gGameHooks.LayoutSeatPanels(mNumSeats);
    mAllDecks.DropDepartedViewers();
    return nullptr;
}

const char* GameClass::ReceiveGameInfo(const GameMessage& message)
{
    const PluginClass* plugin = gState->GetPlugin();
    PayloadReader payload(message.text);
    // Read whole before anything changes: a message that breaks off changes nothing.
    int turn = 0, phase = 0, numSeats = 0;
    if (!payload.Int(turn) || !payload.Int(phase) || !payload.Int(numSeats))
        return "a line is missing";
    std::vector<std::string> names;
    if (!IsEarlierBuild()) {
        for (int seat = 0; seat < numSeats; ++seat) {
            std::string name;
            if (!payload.Text(name))
                return "a line is missing";
            names.push_back(name);
        }
    }
    std::vector<int> globals(static_cast<size_t>(plugin->GetNumGlobalStats()));
    for (int& value : globals)
        if (!payload.Int(value))
            return "a line is missing";
    mTurn = turn;
    mPhase = phase;
    mNumSeats = numSeats;
    for (size_t seat = 0; seat < names.size(); ++seat) {
        const int index = names[seat].empty() ? -1 : mPlayers.FindIndexByName(names[seat].c_str());
        if (index >= 0)
            SitPlayerInSeat(mPlayers.GetEntry(index)->GetId(), static_cast<int>(seat));
    }
    for (size_t i = 0; i < globals.size(); ++i)
        SetGlobalStat(static_cast<int>(i), globals[i]);
    // As many player blocks as this side lists; a player it does not know is read and dropped.
    const int count = mPlayers.GetNumEntries();
    for (int p = 0; p < count; ++p) {
        int id = 0;
        if (!payload.Int(id))
            break;
        PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(id));
        int value = 0;
        for (int i = 0; i < plugin->GetNumPlayerStats(); ++i) {
            if (!payload.Int(value))
                break;
            if (player != nullptr)
                player->SetStat(i, value);
        }
    }
    gGameHooks.RefreshSeats();
    gGameHooks.LayoutSeatPanels(mNumSeats);
    gGameHooks.RefreshTurnAndPhaseLabels();
    return nullptr;
}

const char* GameClass::ReceivePluginChecksum(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int checksum = 0;
    if (!payload.Int(checksum))
        return "a line is missing";
    PluginClass* plugin = gState->GetPlugin();
    const int index = mPlayers.FindIndexById(message.sender);
    if (checksum == plugin->GetChecksum() || index < 0)
        return nullptr;
    char line[512];
    std::snprintf(line, sizeof line,
                  GetEditionTraits().pluginVersionWarning,
                  mPlayers.GetEntry(index)->GetName(), mPlayers.GetYourName());
    WriteGameLog(line);
    if (!GetIsHost()) {
        std::string text;
        AppendIntLine(text, plugin->GetChecksum());
        SendGameMessageString(text, GENERICGAMEPLUGINCHECKSUM, GetYourIdOnNetwork(), message.sender, false);
    }
    return nullptr;
}

const char* GameClass::ReceiveNumSeats(const GameMessage& message)
{
    PayloadReader payload(message.text);
    int count = 0;
    if (!payload.Int(count))
        return "a line is missing";
    if (count == mNumSeats)
        return nullptr;
    mNumSeats = count;
    gGameHooks.RefreshSeats();
    gGameHooks.LayoutSeatPanels(count);
    return nullptr;
}

const char* GameClass::ReceiveProxyGameId(const GameMessage& message)
{
    if (GetNetworkMode() != 1)
        return "a direct game has no lobby id";
    PayloadReader payload(message.text);
    int gameId = -1;
    if (!payload.Int(gameId))
        return "a line is missing";
    // Only the creator of the named game hands it out, and only to a joiner not yet in another.
    if (gGameHooks.GetLobbyGameCreatorId(gameId) != message.sender)
        return "only the game's creator sends this kind";
    if (mCurrentGameIdOnGameServer != -1 && mCurrentGameIdOnGameServer != gameId)
        return "this side is in another game";
    const std::string name = gGameHooks.GetLobbyGameName(gameId);
    WriteServerLogString("You have just connected to a proxy game called \"" + name + "\".");
    mCurrentGameIdOnGameServer = gameId;
    return nullptr;
}

const char* GameClass::ReceiveNewGame(const GameMessage& message)
{
    WriteGameLogString(std::string(mPlayers.GetNameById(message.sender)) + " starts a new game.");
    ResetGameToStart();
    PayloadReader payload(message.text);
    int count = 0;
    if (payload.Int(count) && !IsEarlierBuild()) {
        // The count is at most the seat count (checked on arrival); a missing id reads as -1.
        for (int seat = 0; seat < count; ++seat) {
            int id = -1;
            if (!payload.Int(id))
                id = -1;
            if (mPlayers.FindIndexById(id) >= 0)
                SitPlayerInSeat(id, seat);
        }
    }
    gGameHooks.RefreshZoneVisibilityButtons();
    gGameHooks.RefreshSeats();
    gGameHooks.RefreshTurnAndPhaseLabels();
    return nullptr;
}
