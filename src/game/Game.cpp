// The running game: seats, the player list, the zones in play and the game's connections.
#include "game/Game.h"

int AllDecksRecordClass::GetZoneCardCount(int ownerId, int zone) const
{
    return 0;
}

bool AllDecksRecordClass::GetZoneIsVisibleToOwner(int ownerId, int zone) const
{
    return false;
}

bool AllDecksRecordClass::GetZoneIsVisibleToOthers(int ownerId, int zone) const
{
    return false;
}

void AllDecksRecordClass::ClearDeck(int ownerId)
{
}

void AllDecksRecordClass::RemovePlayerFromVisibility(int playerId)
{
}

GameClass::GameClass()
{
    // The game host is no host until hosting starts.
    mHost.SetIsHost(false);
    GameClass::Reset();
}

void GameClass::Reset()
{
    NetworkClass::Reset();
    SetNetworkMode(0);
    mIsOffline = true;
    mNumSeats = 2;
    ClearSeats();
}

bool GameClass::GetIsHost()
{
    return mHost.IsHost();
}

void GameClass::SetIsHost(bool isHost)
{
    NetworkClass::SetIsHost(isHost);
    mHost.SetIsHost(isHost);
}

int GameClass::GetSeatPlayerId(int seat) const
{
    return seat >= 0 && seat < kMaxSeats ? mSeats[seat] : -1;
}

void GameClass::SitPlayerInSeat(int playerId, int seat)
{
    for (int& slot : mSeats)
        if (slot == playerId)
            slot = -1;
    if (seat >= 0 && seat < kMaxSeats)
        mSeats[seat] = playerId;
}

int GameClass::GetSeatOfPlayer(int playerId) const
{
    for (int seat = 0; seat < mNumSeats && seat < kMaxSeats; ++seat)
        if (mSeats[seat] == playerId)
            return seat;
    return -1;
}

void GameClass::ClearSeats()
{
    for (int& slot : mSeats)
        slot = -1;
}

int GameClass::GetYourPlayerIndex() const
{
    return mPlayers.FindIndexById(mPlayers.GetYourId());
}

bool GameClass::GetIsConnected()
{
    return (GetIsHost() && mHost.IsConnected()) || mClient.IsConnected();
}

void GameClass::SendChat(const char* text, int playerId, int cardId, int cardNamePos)
{
    // The chat message's layout comes with the game's messages; until then nothing leaves.
}
