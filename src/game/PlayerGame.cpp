// What the player entries and their list (net/PlayerList.h) ask of the game and the plug-in:
// statistics counted by the plug-in, seats, zones and the debug dumps. The game defines them, as
// the owner of what they read.
#include "net/PlayerList.h"

#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "plugin/Plugin.h"

#include <string>

namespace {

int PluginStatCount()
{
    return gState->GetPlugin()->GetNumPlayerStats();
}

bool IsValidZone(int zone)
{
    return gState->GetPlugin()->IsValidGameZoneIndex(zone);
}

}  // namespace

// ---- PlayerClass ----

void PlayerClass::SetStat(int index, int value)
{
    if (index >= 0 && index < PluginStatCount() && index < kMaxStats)
        mStats[index] = value;
}

int PlayerClass::GetStat(int index) const
{
    return index >= 0 && index < PluginStatCount() && index < kMaxStats ? mStats[index] : 0;
}

void PlayerClass::SetSeat(int seat)
{
    Game().SitPlayerInSeat(mId, seat);
}

int PlayerClass::GetSeat() const
{
    return Game().GetSeatOfPlayer(mId);
}

int PlayerClass::GetNumCardsInZone(int zone) const
{
    return IsValidZone(zone) ? Game().GetAllDecks().GetZoneCardCount(mId, zone) : 0;
}

bool PlayerClass::IsZoneVisibleToAll(int zone) const
{
    if (!IsValidZone(zone))
        return false;
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    return decks.GetZoneIsVisibleToOwner(mId, zone) && decks.GetZoneIsVisibleToOthers(mId, zone);
}

bool PlayerClass::CanPlayerSeeZone(int viewerId, int zone) const
{
    if (!IsValidZone(zone))
        return false;
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    if (viewerId == mId)
        return decks.GetZoneIsVisibleToOwner(mId, zone);
    return decks.GetZoneIsVisibleToOthers(mId, zone);
}

void PlayerClass::TakeAddressFromSystemAddress()
{
    std::string ip;
    unsigned short port = 0;
    if (Game().GetHost().GetAddressIpAndPort(mSystemAddress, ip, port)) {
        mWanIp = ip;
        mPort = port;
    }
}

size_t PlayerClass::Serialise(std::string& out) const
{
    return Serialise(out, PluginStatCount());
}

int PlayerClass::Parse(const std::string& text)
{
    return Parse(text, PluginStatCount());
}

void PlayerClass::Print() const
{
    const std::string line =
        "\n---->Player Name:" + mName + " Id:" + std::to_string(mId) + " ServerId:" + std::to_string(mServerId);
    PrintString(line);
    PrintString(" PluginWidth:" + std::to_string(mPluginWidth) + " PluginHeight:" + std::to_string(mPluginHeight));
    PrintString(" AvatarName:" + mAvatarName + " AvatarImageRecordId:" + std::to_string(mAvatarImageId) +
                " Color:" + std::to_string(mColor));
    const int numStats = PluginStatCount();
    PrintString("NumPlayerStats:" + std::to_string(numStats));
    PrintString("SeatPos:" + std::to_string(GetSeat()));
    PrintString("IsSpectator:" + std::to_string(mIsSpectator ? 1 : 0));
    PrintString("NumZones:" + std::to_string(gState->GetPlugin()->GetNumGameZones()));
    PrintString("Is Hidden:" + std::to_string(mIsHidden ? 1 : 0));
    PrintString("WANIP:" + mWanIp + " GetLANIP():" + mLanIp + "Port:" + std::to_string(mPort));
    PrintString(" GUID:" + GetGuidText());
    PrintString(" Address:" + GetSystemAddressText());
    for (int i = 0; i < numStats && i < kMaxStats; ++i)
        PrintString("Stat " + std::to_string(i + 1) + ":\t" + std::to_string(mStats[i]));
}

// ---- PlayerRecordClass ----

int PlayerRecordClass::GetStatById(int id, int index) const
{
    const PlayerClass* entry = GetEntry(FindIndexById(id));
    return entry != nullptr ? entry->GetStat(index) : 0;
}

int PlayerRecordClass::GetNameBySeat(std::string& name, int seat) const
{
    for (size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].GetSeat() == seat) {
            name = mEntries[i].GetName();
            return static_cast<int>(i);
        }
    }
    name.clear();
    return -1;
}

int PlayerRecordClass::GetIdBySeat(int seat) const
{
    for (const PlayerClass& entry : mEntries)
        if (entry.GetSeat() == seat)
            return entry.GetId();
    return -1;
}

void PlayerRecordClass::GetNameByPlayerWord(std::string& name, const char* word) const
{
    name.clear();
    if (word == nullptr || std::string(word).size() != 7 || !StartsWithNoCase(word, "PLAYER") || !IsDigit(word[6]))
        return;
    GetNameBySeat(name, word[6] - '0');
}

int PlayerRecordClass::GetYourSeat() const
{
    GameClass& game = Game();
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    return you != nullptr ? you->GetSeat() : -1;
}

bool PlayerRecordClass::IsYourSeatEven() const
{
    return GetYourSeat() % 2 != 1;
}

bool PlayerRecordClass::IsSeatEvenById(int id) const
{
    const PlayerClass* entry = GetEntry(FindIndexById(id));
    return entry == nullptr || entry->GetSeat() % 2 != 1;
}

void PlayerRecordClass::ClearSeats()
{
    for (PlayerClass& entry : mEntries)
        entry.SetSeat(-1);
}

void PlayerRecordClass::ClearAllDecks()
{
    for (const PlayerClass& entry : mEntries)
        Game().GetAllDecks().ClearDeck(entry.GetId());
}

void PlayerRecordClass::RemoveAllFromVisibility()
{
    for (const PlayerClass& entry : mEntries)
        Game().GetAllDecks().RemovePlayerFromVisibility(entry.GetId());
}

bool PlayerRecordClass::IsZoneVisibleToViewer(int viewerId, int ownerId, int zone) const
{
    const PlayerClass* owner = GetEntry(FindIndexById(ownerId));
    return owner != nullptr && owner->CanPlayerSeeZone(viewerId, zone);
}

size_t PlayerRecordClass::SerialiseAll(std::string& out) const
{
    return SerialiseAll(out, PluginStatCount());
}

int PlayerRecordClass::ParseAll(const std::string& text)
{
    return ParseAll(text, PluginStatCount());
}
