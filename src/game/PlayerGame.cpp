// What the game answers for the player entries and their list (net/PlayerList.h): seats from the
// game's seat table, zones of the game's decks and the debug dump.
#include "game/PlayerGame.h"

#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"

#include <string>

namespace {

bool IsValidZone(int zone)
{
    return gState->GetPlugin()->IsValidGameZoneIndex(zone);
}

// The seat is looked up by id in the game's seat table, so a copy of an entry gets the same answer
// as the listed one.
int SeatOf(const PlayerClass& player)
{
    return Game().GetSeatOfPlayer(player.GetId());
}

}  // namespace

// ---- One player ----

int GetNumCardsInZone(const PlayerClass& player, int zone)
{
    // The validity check comes first, so the decks are asked only about zone indexes the plug-in
    // knows.
    return IsValidZone(zone) ? Game().GetAllDecks().GetZoneCardCount(player.GetId(), zone) : 0;
}

bool IsZoneVisibleToAll(const PlayerClass& player, int zone)
{
    if (!IsValidZone(zone))
        return false;
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    // Both flags are needed: a hand its owner alone sees gives true and false, hence false.
    return decks.GetZoneIsVisibleToOwner(player.GetId(), zone) && decks.GetZoneIsVisibleToOthers(player.GetId(), zone);
}

bool CanPlayerSeeZone(const PlayerClass& player, int viewerId, int zone)
{
    if (!IsValidZone(zone))
        return false;
    const AllDecksRecordClass& decks = Game().GetAllDecks();
    // The two flags are independent. The owner is judged by his own flag alone, so a zone shown to
    // the others but not to its owner gives false for viewerId equal to the player's id and true
    // for any other id.
    if (viewerId == player.GetId())
        return decks.GetZoneIsVisibleToOwner(player.GetId(), zone);
    return decks.GetZoneIsVisibleToOthers(player.GetId(), zone);
}

void TakeAddressFromSystemAddress(PlayerClass& player)
{
    std::string ip;
    unsigned short port = 0;
    // Address and port are written together, and only when the host could split the system
    // address; otherwise the entry keeps the values it had.
    if (Game().GetHost().GetAddressIpAndPort(player.GetSystemAddress(), ip, port)) {
        player.SetWanIp(ip);
        player.SetPort(port);
    }
}

void PrintPlayer(const PlayerClass& player)
{
    const std::string line = "\n---->Player Name:" + std::string(player.GetName()) +
                             " Id:" + std::to_string(player.GetId()) +
                             " ServerId:" + std::to_string(player.GetServerId());
    PrintString(line);
    PrintString(" PluginWidth:" + std::to_string(player.GetPluginWidth()) +
                " PluginHeight:" + std::to_string(player.GetPluginHeight()));
    PrintString(" AvatarName:" + std::string(player.GetAvatar()) + " AvatarImageRecordId:" +
                std::to_string(player.GetAvatarImageId()) + " Color:" + std::to_string(player.GetColor()));
    const int numStats = gState->GetPlugin()->GetNumPlayerStats();
    PrintString("NumPlayerStats:" + std::to_string(numStats));
    PrintString("SeatPos:" + std::to_string(SeatOf(player)));
    PrintString("IsSpectator:" + std::to_string(player.GetIsSpectator() ? 1 : 0));
    PrintString("NumZones:" + std::to_string(gState->GetPlugin()->GetNumGameZones()));
    PrintString("Is Hidden:" + std::to_string(player.GetIsHidden() ? 1 : 0));
    PrintString("WANIP:" + std::string(player.GetWanIp()) + " GetLANIP():" + player.GetLanIp() +
                "Port:" + std::to_string(player.GetPort()));
    PrintString(" GUID:" + player.GetGuidText());
    PrintString(" Address:" + player.GetSystemAddressText());
    // The plug-in may name more statistics than an entry holds, so the loop also stops at
    // kMaxStats. The printed number counts from 1: index 0 appears as "Stat 1".
    for (int i = 0; i < numStats && i < PlayerClass::kMaxStats; ++i)
        PrintString("Stat " + std::to_string(i + 1) + ":\t" + std::to_string(player.GetStat(i)));
}

// ---- A player list ----

int GetNameBySeat(const PlayerRecordClass& players, std::string& name, int seat)
{
    // The search runs in list order and stops at the first match, so the earlier entry wins if two
    // report the same seat.
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        if (SeatOf(*players.GetEntry(i)) == seat) {
            name = players.GetEntry(i)->GetName();
            return i;
        }
    }
    // Clearing the name keeps a caller who reuses the string from taking an earlier result for
    // this seat's player.
    name.clear();
    return -1;
}

int GetIdBySeat(const PlayerRecordClass& players, int seat)
{
    for (int i = 0; i < players.GetNumEntries(); ++i)
        if (SeatOf(*players.GetEntry(i)) == seat)
            return players.GetEntry(i)->GetId();
    return -1;
}

void GetNameByPlayerWord(const PlayerRecordClass& players, std::string& name, const char* word)
{
    name.clear();
    // The order matters: null is ruled out before a string is built from word, and the length
    // before word[6] is read. "player3" passes; "PLAYER12" has 8 characters and "PLAYERS" ends in
    // no digit, so both leave the name empty.
    if (word == nullptr || std::string(word).size() != 7 || !StartsWithNoCase(word, "PLAYER") || !IsDigit(word[6]))
        return;
    // Subtracting '0' turns the digit into the seat number, '3' into 3, so this form reaches seats
    // 0 to 9 only. An empty seat leaves the name empty, and the returned index is not needed.
    GetNameBySeat(players, name, word[6] - '0');
}

bool IsSeatEvenById(const PlayerRecordClass& players, int id)
{
    const PlayerClass* entry = players.GetEntry(players.FindIndexById(id));
    // The test is against 1 because the remainder of a negative number is not positive in C++:
    // seat -1 gives -1 and counts as even, as an unlisted player does. Seat 3 gives 1 and is odd.
    return entry == nullptr || SeatOf(*entry) % 2 != 1;
}

void ClearSeats(const PlayerRecordClass& players)
{
    // Seat -1 stands for no seat. The list only supplies the ids; the seats that change are those
    // of the running game.
    for (int i = 0; i < players.GetNumEntries(); ++i)
        Game().SitPlayerInSeat(players.GetEntry(i)->GetId(), -1);
}

void ClearAllDecks(const PlayerRecordClass& players)
{
    for (int i = 0; i < players.GetNumEntries(); ++i)
        Game().GetAllDecks().ClearDeck(players.GetEntry(i)->GetId());
}

void RemoveAllFromVisibility(const PlayerRecordClass& players)
{
    for (int i = 0; i < players.GetNumEntries(); ++i)
        Game().GetAllDecks().RemovePlayerFromVisibility(players.GetEntry(i)->GetId());
}

bool IsZoneVisibleToViewer(const PlayerRecordClass& players, int viewerId, int ownerId, int zone)
{
    // Only the owner has to be listed. The viewer's id is merely compared with the owner's, so an
    // unlisted viewer is treated as one of the others.
    const PlayerClass* owner = players.GetEntry(players.FindIndexById(ownerId));
    return owner != nullptr && CanPlayerSeeZone(*owner, viewerId, zone);
}

// ---- The local player ----

int GetYourSeat()
{
    GameClass& game = Game();
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    return you != nullptr ? SeatOf(*you) : -1;
}

bool IsYourSeatEven()
{
    // Without a seat the value is -1, whose remainder is -1, so the answer is true.
    return GetYourSeat() % 2 != 1;
}
