// The game messages that keep the players, the seats, the seat count, the turn, the phase and the
// statistics the same on every seat, end a game whose host left and compare the plug-ins. The seat,
// the seat count, the checksum, the lobby id and the new game list their lines once over one payload
// (game/PlayerCodec.h) for both directions.
#include "game/PlayerCodec.h"

#include "game/Game.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/GameActions.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/PayloadCodec.h"
#include "game/PlayerEntries.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "net/PlayerEntryCodec.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// One layout serves every message that carries a single number: the seat count, the plug-in
// checksum and the lobby id. Which of them it is follows from the message kind, not from the text.
template <typename Lines, typename Payload>
const char* NumberLines(Lines& lines, Payload& payload)
{
    return lines.Int(payload.number) ? nullptr : kPlayerLineMissing;
}

template <typename Lines, typename Payload>
const char* NewGameLines(Lines& lines, Payload& game)
{
    if (!lines.Int(game.numSeats))
        return kPlayerLineMissing;
    // The seat lines follow only in editions that send seats. The clamp matters because a negative
    // count cast to size_t would become a huge length; -1 asks for 0 lines instead. A failure here
    // is not reported, so the count alone decides whether the payload is accepted.
    if (GetEditionTraits().sendsSeats)
        lines.Ints(game.seats, static_cast<size_t>(std::max(game.numSeats, 0)));
    return nullptr;
}

// The order of the calls is the message format: turn, phase, seat count, seat names where the
// edition sends them, global statistics, then one block per player. Writer and reader both run
// through it, so a line added or moved here changes both directions at once, but no longer matches
// a seat running the old order.
template <typename Lines, typename Payload>
const char* GameInfoLines(Lines& lines, Payload& info)
{
    if (!lines.Int(info.turn) || !lines.Int(info.phase) || !lines.Int(info.numSeats))
        return kPlayerLineMissing;
    // Tested only when reading, and before the name list is sized by this count, so a message
    // cannot make that list longer than kMaxSeatCount.
    if (Lines::kReading && info.numSeats > kMaxSeatCount)
        return kSeatCountOutOfRange;
    if (GetEditionTraits().sendsSeats) {
        lines.Size(info.seatNames, std::max(info.numSeats, 0));
        for (auto& name : info.seatNames)
            if (!lines.Text(name))
                return kPlayerLineMissing;
    }
    const PluginClass& plugin = *gState->GetPlugin();
    // The number of global statistics is not sent; each side takes it from its own plug-in. If the
    // sender had 3 and the reader 2, the third value would be read as the first player's id.
    lines.Size(info.globals, std::max(plugin.GetNumGlobalStats(), 0));
    for (auto& value : info.globals)
        if (!lines.Int(value))
            return kPlayerLineMissing;
    const size_t numStats = static_cast<size_t>(std::max(plugin.GetNumPlayerStats(), 0));
    if constexpr (Lines::kReading) {
        GameInfoPlayer player;
        // Player blocks carry no count either. Reading goes on until no further id line is found
        // or kMaxGameConnections blocks are held, so the blocks have to stay the last part of the
        // message.
        while (info.players.size() < static_cast<size_t>(NetHostGameClass::kMaxGameConnections) &&
               lines.Int(player.id)) {
            lines.Ints(player.stats, numStats);
            info.players.push_back(std::move(player));
            // The move leaves the old block's contents unspecified, so the next round starts with
            // a fresh one.
            player = GameInfoPlayer();
        }
    } else {
        for (const GameInfoPlayer& player : info.players) {
            lines.Int(player.id);
            lines.Ints(player.stats, numStats);
        }
    }
    return nullptr;
}

}  // namespace

// ---- The codecs ----

std::string EncodeGameInfo(const GameInfoPayload& payload)
{
    // GameInfoLines is a template and cannot be handed over as a plain function; the generic
    // lambda lets the encoder and the decoder each call it with their own line type. The other
    // pairs below do the same.
    return EncodeLines(payload, [](auto& lines, auto& fields) { return GameInfoLines(lines, fields); });
}

const char* DecodeGameInfo(const std::string& text, GameInfoPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return GameInfoLines(lines, fields); });
}

std::string EncodeNumber(const NumberPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return NumberLines(lines, fields); });
}

const char* DecodeNumber(const std::string& text, NumberPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return NumberLines(lines, fields); });
}

std::string EncodeNewGame(const NewGamePayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return NewGameLines(lines, fields); });
}

const char* DecodeNewGame(const std::string& text, NewGamePayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return NewGameLines(lines, fields); });
}

std::string EncodeLeaving(const LeavingPayload& payload)
{
    return std::to_string(payload.playerId);
}

const char* DecodeLeaving(const std::string& text, LeavingPayload& payload)
{
    // This decoder reports no failure: the id is whatever StringToInt makes of the text.
    payload.playerId = StringToInt(text);
    return nullptr;
}

// ---- Builders ----

void GameClass::SendUpdatePlayer(const PlayerClass& entry, int sender, int addressee, bool broadcast)
{
    SendGameMessageString(EncodePlayerUpdate(entry), GENERICGAMEUPDATEPLAYER, sender, addressee, broadcast);
}

void GameClass::SendSeatChange(int playerId, int seat, int addressee, bool broadcast)
{
    // The id and the seat travel as a pair of numbers. A negative seat tells the receiver to get
    // the player up, any other to seat him.
    SendGameMessageString(EncodePlayerNumber({playerId, seat}), GENERICGAMESEATCHANGE, GetYourIdOnNetwork(), addressee,
                          broadcast);
}

void GameClass::SendSitDown(int playerId, int seat)
{
    // Everyone: no player has id 0 in a direct game.
    SendSeatChange(playerId, seat, 0, true);
}

void GameClass::SendNumSeats(int sender, int addressee, bool broadcast)
{
    SendGameMessageString(EncodeNumber({mNumSeats}), GENERICGAMECHANGENUMSEATS, sender, addressee, broadcast);
}

void GameClass::SendGameInfo(int addressee, bool broadcast)
{
    const PluginClass* plugin = gState->GetPlugin();
    // The positions follow the payload's fields: turn, phase and seat count first, then the three
    // lists filled below.
    GameInfoPayload info{mTurn, mPhase, mNumSeats, {}, {}, {}};
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat) {
        const PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(mSeats[seat]));
        // An empty seat still adds an empty name, because the position in the list is the seat
        // number. With seats 0 and 2 taken the list is name, "", name, and the receiver skips the
        // middle one.
        info.seatNames.push_back(player != nullptr ? player->GetName() : "");
    }
    for (int i = 0; i < plugin->GetNumGlobalStats(); ++i)
        info.globals.push_back(GetGlobalStat(i));
    // Each block has the player's id before his statistics, so the receiver can match it by id
    // even when its own list is ordered differently.
    for (int p = 0; p < mPlayers.GetNumEntries(); ++p) {
        const PlayerClass* player = mPlayers.GetEntry(p);
        info.players.push_back({player->GetId(), {}});
        for (int i = 0; i < plugin->GetNumPlayerStats(); ++i)
            info.players.back().stats.push_back(player->GetStat(i));
    }
    SendGameMessageString(EncodeGameInfo(info), GENERICGAMEGAMEINFO, GetYourIdOnNetwork(), addressee, broadcast);
}

void GameClass::SendPluginChecksum()
{
    if (!GetIsConnected())
        return;
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodeNumber({gState->GetPlugin()->GetChecksum()}), GENERICGAMEPLUGINCHECKSUM, you, you,
                          true);
}

void GameClass::SendNewGame()
{
    NewGamePayload game{mNumSeats, {}};
    // Unlike the game info, a new game names its seats by player id. Each position is again the
    // seat number, so no seat is left out of the list.
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
        game.seats.push_back(mSeats[seat]);
    const int you = GetYourIdOnNetwork();
    SendGameMessageString(EncodeNewGame(game), GENERICGAMENEWGAME, you, you, true);
}

// ---- Receivers ----

const char* GameClass::ReceivePlayerRecord(const GameMessage& message)
{
    // A list without its count line is no list: the players stay.
    PlayerListPayload list;
    if (const char* reason = DecodePlayerList(message.text, list, NetHostGameClass::kMaxGameConnections))
        return reason;
    // The list is replaced, not merged: a player missing from the message is gone afterwards.
    // Decoding has already succeeded here, so a refused message never reaches this point.
    mPlayers.Clear();
    for (const PlayerClass& player : list.players)
        mPlayers.AddOrUpdatePlayer(player);
    // This side finds itself by the name it joined with, since its id is learned from the received
    // list.
    const int index = mPlayers.FindIndexByName(GetLocalJoinName().c_str());
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const PlayerClass* player = mPlayers.GetEntry(i);
        // Watchers get no zones, and the owner check keeps a list that arrives again from adding a
        // second set for the same player.
        if (TakesPart(*player) && mAllDecks.FindDeckByOwner(player->GetId()) < 0)
            mAllDecks.AddCompleteDeck(player->GetId());
    }
    // The connection counts as successful only once the list contains this side's name. The id is
    // set before the notice goes out, so whoever handles the notice finds the local player in
    // place.
    if (index >= 0) {
        mPlayers.SetYourId(mPlayers.GetEntry(index)->GetId());
        mClient.OnConnectionSuccess();
    }
    Announce(PlayerListReceived{});
    RequestMissingAvatars();
    return nullptr;
}

const char* GameClass::ReceiveUpdatePlayer(const GameMessage& message)
{
    PlayerClass entry;
    DecodePlayerUpdate(message.text, entry);
    // actingSeat keeps its default of false, so the entry goes through the receiving checks and is
    // not sent on. The sender's id decides there whether the watcher flag and the statistics are
    // taken, which only the host may change for a listed player.
    return ChangePlayerEntry(*this, {.entry = &entry, .senderId = message.sender});
}

const char* GameClass::ReceiveRemovePlayer(const GameMessage& message)
{
    LeavingPayload leaving;
    DecodeLeaving(message.text, leaving);
    PlayerLeaves(leaving.playerId);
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
    // The pulse has no content to read; its arrival alone renews the time of the last traffic.
    mClient.SetLastTrafficTime(GetLoopClock().GetTicks());
    return nullptr;
}

const char* GameClass::ReceiveSeatChange(const GameMessage& message)
{
    PlayerNumberPayload change;
    if (const char* reason = DecodePlayerNumber(message.text, change))
        return reason;
    const int id = change.playerId;
    const int seat = change.number;
    // Any negative seat means standing up, not just -1.
    if (seat < 0)
        StandUpFromSeat(id);
    else
        SeatPlayer(id, seat);
    PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(id));
    // Only a seat within the current seat count ends watching, and only in editions that have
    // spectators. With 4 seats, seat 3 clears the flag while seat 4 or -1 leaves it as it was.
    if (player != nullptr && seat >= 0 && seat < mNumSeats && GetEditionTraits().hasSpectators)
        player->SetIsSpectator(false);
    SetNumSeats(mNumSeats);
    Announce(SeatChangeReceived{.playerId = id, .seat = seat});
    mAllDecks.DropDepartedViewers();
    return nullptr;
}

const char* GameClass::ReceiveGameInfo(const GameMessage& message)
{
    // Read whole before anything changes: a message that breaks off changes nothing.
    GameInfoPayload info;
    if (const char* reason = DecodeGameInfo(message.text, info))
        return reason;
    mTurn = info.turn;
    mPhase = info.phase;
    mNumSeats = info.numSeats;
    for (size_t seat = 0; seat < info.seatNames.size(); ++seat) {
        const std::string& name = info.seatNames[seat];
        // Seats are matched by name here. An empty or unknown name gives a negative index, and
        // that seat is passed over without anybody being moved.
        const int index = name.empty() ? -1 : mPlayers.FindIndexByName(name.c_str());
        if (index >= 0)
            SitPlayerInSeat(mPlayers.GetEntry(index)->GetId(), static_cast<int>(seat));
    }
    for (size_t i = 0; i < info.globals.size(); ++i)
        SetGlobalStat(static_cast<int>(i), info.globals[i]);
    // As many player blocks as this side lists; a player it does not know is read and dropped.
    const size_t count = std::min(info.players.size(), static_cast<size_t>(mPlayers.GetNumEntries()));
    for (size_t p = 0; p < count; ++p) {
        // The block's id, not its position, picks the player. An id that is not listed gives null,
        // and the inner loop then does not run.
        PlayerClass* player = mPlayers.GetEntry(mPlayers.FindIndexById(info.players[p].id));
        for (size_t i = 0; player != nullptr && i < info.players[p].stats.size(); ++i)
            player->SetStat(static_cast<int>(i), info.players[p].stats[i]);
    }
    // Sent last, so its receivers see the turn, the seats and the statistics already updated
    // together.
    Announce(GameInfoReceived{});
    return nullptr;
}

const char* GameClass::ReceivePluginChecksum(const GameMessage& message)
{
    NumberPayload received;
    if (const char* reason = DecodeNumber(message.text, received))
        return reason;
    const int checksum = received.number;
    PluginClass* plugin = gState->GetPlugin();
    const int index = mPlayers.FindIndexById(message.sender);
    // Equal checksums need no word, and a sender who is not listed has no name to put into the
    // warning.
    if (checksum == plugin->GetChecksum() || index < 0)
        return nullptr;
    char line[512];
    // The edition's text is the format string and has to take exactly two names: the sender's,
    // then this player's. A longer line is cut to 511 characters and its end mark.
    std::snprintf(line, sizeof line, GetEditionTraits().pluginVersionWarning, mPlayers.GetEntry(index)->GetName(),
                  mPlayers.GetYourName());
    WriteGameLog(line);
    if (!GetIsHost())
        SendGameMessageString(EncodeNumber({plugin->GetChecksum()}), GENERICGAMEPLUGINCHECKSUM, GetYourIdOnNetwork(),
                              message.sender, false);
    return nullptr;
}

const char* GameClass::ReceiveNumSeats(const GameMessage& message)
{
    NumberPayload seats;
    if (const char* reason = DecodeNumber(message.text, seats))
        return reason;
    const int count = seats.number;
    // A repeated count ends here, so views get a notice only when the number differs.
    if (count == mNumSeats)
        return nullptr;
    mNumSeats = count;
    Announce(SeatCountSet{.count = count});
    return nullptr;
}

const char* GameClass::ReceiveProxyGameId(const GameMessage& message)
{
    if (GetNetworkMode() != 1)
        return "a direct game has no lobby id";
    NumberPayload id;
    if (const char* reason = DecodeNumber(message.text, id))
        return reason;
    const int gameId = id.number;
    // Only the creator of the named game hands it out, and only to a joiner not yet in another.
    if (gGameHooks.GetLobbyGameCreatorId(gameId) != message.sender)
        return "only the game's creator sends this kind";
    // -1 means that no lobby game has been joined yet. The same id may come again, but with game 7
    // stored a message for game 9 is refused.
    if (mCurrentGameIdOnGameServer != -1 && mCurrentGameIdOnGameServer != gameId)
        return "this side is in another game";
    const std::string name = gGameHooks.GetLobbyGameName(gameId);
    WriteServerLogString("You have just connected to a proxy game called \"" + name + "\".");
    mCurrentGameIdOnGameServer = gameId;
    return nullptr;
}

const char* GameClass::ReceiveNewGame(const GameMessage& message)
{
    // The reset comes before the seats are filled, so the players sit down at a table already back
    // at its start.
    ResetGameToStart();
    // A new game starts whatever its seat lines hold; the seats are those its ids name. The count is
    // at most the seat count (checked on arrival).
    NewGamePayload game;
    DecodeNewGame(message.text, game);
    // The index is the seat: ids 4, 9, 7 put player 4 in seat 0 and player 7 in seat 2, while seat
    // 1 is passed over if 9 is not listed.
    for (size_t seat = 0; seat < game.seats.size(); ++seat)
        if (mPlayers.FindIndexById(game.seats[seat]) >= 0)
            SitPlayerInSeat(game.seats[seat], static_cast<int>(seat));
    Announce(NewGameStarted{.starterId = message.sender});
    return nullptr;
}
