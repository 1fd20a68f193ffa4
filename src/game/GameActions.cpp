// The actions that put the table into a game and take it out again.
#include "game/GameActions.h"

#include "core/CoreHooks.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameHooks.h"
#include "game/NewGame.h"
#include "game/PlayerCodec.h"
#include "game/PlayerRights.h"
#include "game/RevealSlots.h"
#include "game/Seats.h"
#include "game/SharedDeck.h"
#include "net/PlayerEntry.h"
#include "net/Ports.h"
#include "plugin/Plugin.h"
#include "ui/draw/Redraw.h"

#include <string>

namespace {

// Moves the table between the offline solitaire layout and a networked game. A direct join only
// prepares the client and starts its attempt; GameConnectionEstablished shows the table once the
// connection is made, while a granted or newly created lobby game marks the client connected at
// once. Leaving sends its notices first, then ResetToOfflineGame lays a fresh table through
// StartSolitaireGame and closes what is still connected. The game's list, the host's list, the
// seats and the zone views are separate state that these functions have to change together.
constexpr int kMaxGamePlayers = 10;
// How long the last notices of a leaving side have to get out.
constexpr unsigned kLeaveDelayMs = 500;

// Every non-spectator without zones gets his zones.
void GiveZonesToPlayers(GameClass& game)
{
    const PlayerRecordClass& players = game.GetPlayerList();
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        const PlayerClass* player = players.GetEntry(i);
        // A negative index means the player owns no zones yet. Because owners are passed over, the
        // function can run again after each added dummy and only the newcomer gets zones.
        if (TakesPart(*player) && game.GetAllDecks().FindDeckByOwner(player->GetId()) < 0)
            game.GetAllDecks().AddCompleteDeck(player->GetId());
    }
}

// A test dummy: a copy of the local player under another name and id.
PlayerClass MakeTestDummy(const std::string& name, int id)
{
    // The copy comes first, since it would overwrite the fields set below. Without its own id the
    // dummy would be listed under the id that came with the copied entry.
    PlayerClass dummy;
    gGameHooks.CopyLocalPlayerEntry(dummy);
    dummy.SetName(name);
    dummy.SetAvatarName("bot");
    dummy.SetColor(0);
    dummy.SetId(id);
    dummy.SetIsSpectator(false);
    return dummy;
}

void ShowLocalPlayerInViews(GameClass& game)
{
    // The owner shown and the owner selected move together, so neither keeps pointing at a player
    // of the table before.
    const int you = game.GetYourIdOnNetwork();
    gState->SetZoneListOwnerId(you);
    gState->SetZoneListSelectedOwnerId(you);
}

}  // namespace

void JoinGame(const char* password, const char* wanIp, const char* lanIp, int port)
{
    GameClass& game = gState->GetGame();
    game.SetPort(static_cast<unsigned short>(port));
    game.SetIsHost(false);
    game.SetNetworkMode(0);
    game.SetLANIP(lanIp);
    // Both lists are emptied, as the offline table's local player and dummy must not mix with the
    // players of the joined game.
    game.GetPlayerList().Clear();
    game.GetHost().GetPlayerList().Clear();
    // The host's seat changes fill the seats; the offline table's ids must not linger in them.
    game.ClearSeats();
    NetClientGameClass& client = game.GetClient();
    client.SetPassword(password);
    client.SetWanIp(wanIp);
    client.SetLanIp(lanIp);
    client.SetPort(static_cast<unsigned short>(port));
    client.SetUseLoopback(false);
    client.SetIsProxyTest(false);
    // The flags are set before Start, so the attempt begins as an ordinary join even if a proxy
    // test ran before. ResetToOfflineGame clears this flag again.
    client.SetIsAttemptingConnection(true);
    client.Start();
}

void GameHostingStarted()
{
    GameClass& game = gState->GetGame();
    if (gGameHooks.IsLobbyConnected())
        WriteServerLog("You have successfully hosted a game.");
    ShowLocalPlayerInViews(game);
    game.SetTurn(0);
    game.SetPhase(0);
    // While the id is -1, LeaveGameAndResetTable finds no lobby game to close.
    game.SetCurrentGameIdOnGameServer(-1);
    game.SetIsOffline(false);
    // A direct game reaches the lobby's list through the host's own admission; its port is set.
    Announce(GameHosted{});
    gCoreHooks.SetMainWindowView(kGameTableView);
    SetNeedsRedraw();
}

void GameConnectionEstablished()
{
    gCoreHooks.SetMainWindowView(kGameTableView);
    Announce(GameJoined{});
}

void LeaveGameAndResetTable()
{
    GameClass& game = gState->GetGame();
    // All of this is read before the reset, which sets the mode to 0, the host flag to true and
    // the lobby id to -1; read later, each leaving side would look like a direct host.
    const bool connected = game.GetIsConnected();
    const bool direct = game.GetNetworkMode() == 0;
    const bool hosting = game.GetIsHost();
    const int gameId = game.GetCurrentGameIdOnGameServer();
    if (connected) {
        const int you = game.GetYourIdOnNetwork();
        // Only the host of a direct game closes it for everybody. In a proxy game even the host
        // takes the other branch and is reported as one leaving player.
        if (direct && hosting) {
            game.SendGameMessage("", 1, GENERICGAMECLOSEGAME, you, you, true);
            // The notices leave with the peer, which closes after the delay; nothing waits here.
            game.GetHost().Disconnect();
        } else {
            game.SendGameMessageString(EncodeLeaving({you}), GENERICGAMEREMOVEPLAYER, you, you, true);
        }
    }
    // The game this side created leaves the lobby's lists: an advertised direct game once hosted
    // here, a proxy game while it is connected.
    const bool ownListed = gameId >= 0 && gGameHooks.IsLobbyConnected() &&
                           gGameHooks.GetLobbyGameCreatorId(gameId) == gGameHooks.GetLobbyClientId();
    // A direct host's listing is closed even when the connection is already down, a proxy
    // creator's only while connected. A player who merely joined never gets here, because the
    // creator's id is not his.
    if (ownListed && ((direct && hosting) || (!direct && connected)))
        gGameHooks.CloseOwnLobbyGame(gameId);
    ResetToOfflineGame();
    SetNeedsRedraw();
}

void ResetToOfflineGame()
{
    GameClass& game = gState->GetGame();
    // The id and mode are set here because StartSolitaireGame leaves both alone.
    game.SetCurrentGameIdOnGameServer(-1);
    game.SetNetworkMode(0);
    StartSolitaireGame();
    if (game.GetHost().IsConnected())
        game.GetHost().Disconnect();
    if (game.GetClient().IsConnected())
        game.GetClient().Disconnect();
    game.GetClient().SetIsAttemptingConnection(false);
    game.GetClient().SetIsProxyTest(false);
    game.ForgetFileTransfers();
    gGameHooks.ClearLobbyGameSelection();
}

void StartSolitaireGame()
{
    GameClass& game = gState->GetGame();
    // With every zone gone, GiveZonesToPlayers below finds no owner and builds new zones for ids 1
    // and 2.
    game.GetAllDecks().Clear();
    game.GetSharedDecks().CreateFromPlugin();
    game.SetIsHost(true);
    game.SetIsOffline(true);
    PlayerRecordClass& players = game.GetPlayerList();
    players.Clear();
    // The same limit stops AddTestDummy, so the list and the check there agree.
    players.SetMaxNumEntries(kMaxGamePlayers);
    game.GetHost().GetPlayerList().Clear();
    game.GetHost().SetPort(kDefaultGamePort);
    game.GetClient().SetPort(kDefaultGamePort);

    PlayerClass local;
    gGameHooks.CopyLocalPlayerEntry(local);
    local.SetId(1);
    local.SetIsSpectator(false);
    players.AddOrUpdatePlayer(local);
    // The own id has to be in place before ShowLocalPlayerInViews asks the game for it.
    players.SetYourId(1);
    players.AddOrUpdatePlayer(MakeTestDummy("Test Dummy", 2));

    ShowLocalPlayerInViews(game);
    GiveZonesToPlayers(game);
    game.ClearSeats();
    // Nothing of a game left behind stays on the offline table: its cards and marks, its reveals,
    // its last drawn card, its turn and phase.
    ClearTableContents();
    CloseRevealSlots();
    gState->SetLastDrawnCardOwnerId(-1);
    gState->SetLastDrawnCardId(-1);
    game.SetTurn(0);
    game.SetPhase(0);
    // The notice goes out before the seating, so followers first take in the empty table and then
    // the two seats.
    Announce(SolitaireTableLaid{});
    SeatPlayer(1, 0);
    SeatPlayer(2, 1);
    SetNumberOfSeats(2);
    SetNeedsRedraw();
}

void AddTestDummy()
{
    GameClass& game = gState->GetGame();
    if (!game.GetIsOffline())
        return;
    PlayerRecordClass& players = game.GetPlayerList();
    const int count = players.GetNumEntries();
    // The local player counts too, so at most nine dummies fit.
    if (count >= kMaxGamePlayers) {
        WriteGameLog("You can't add any more test dummies.");
        return;
    }
    // With two players present the newcomer is "Test Dummy 2" with id 3.
    players.AddOrUpdatePlayer(MakeTestDummy("Test Dummy " + std::to_string(count), count + 1));
    GiveZonesToPlayers(game);
    // The seats grow before an empty one is sought: two players filling two seats leave none free
    // until the third seat exists.
    game.SetNumSeats(players.GetNumEntries());
    const int seat = game.GetFirstEmptySeat();
    if (seat >= 0)
        game.SitPlayerInSeat(count + 1, seat);
    Announce(TestDummyAdded{.playerId = count + 1});
    SetNumberOfSeats(players.GetNumEntries());
}

void RemoveTestDummy()
{
    GameClass& game = gState->GetGame();
    if (!game.GetIsOffline())
        return;
    PlayerRecordClass& players = game.GetPlayerList();
    if (players.GetNumEntries() <= 2) {
        WriteGameLog("You remove any more test dummies.");
        return;
    }
    // The id is kept in a local because standing the dummy up below empties the seat it is read
    // from.
    const int id = game.GetSeatPlayerId(game.GetLastOccupiedSeat());
    const int deck = game.GetAllDecks().FindDeckByOwner(id);
    if (deck >= 0)
        game.GetAllDecks().RemoveAt(deck);
    game.SitPlayerInSeat(id, -1);
    players.RemoveAt(players.FindIndexById(id));
    game.SetNumSeats(players.GetNumEntries());
    // Views still showing the removed dummy's zones fall back to the local player; views on
    // another player stay as they are.
    if (gState->GetZoneListOwnerId() == id || gState->GetZoneListSelectedOwnerId() == id)
        ShowLocalPlayerInViews(game);
    Announce(TestDummyRemoved{.playerId = id});
}

void EnterGrantedLobbyGame(GameClass& game, const LobbyGameGrant& grant, const PlayerClass& own,
                           const std::function<void()>& listInLobby)
{
    NetHostGameClass& host = game.GetHost();
    NetClientGameClass& client = game.GetClient();
    game.SetCurrentGameIdOnGameServer(grant.gameId);
    game.SetNetworkMode(grant.networkMode);
    game.SetNumSeats(grant.seats);
    host.SetPassword(grant.password.c_str());
    client.SetPassword(grant.password.c_str());
    host.SetWanIp("");
    host.SetLanIp("");
    game.GetPlayerList().Clear();
    host.GetPlayerList().Clear();
    // The player is entered in the game's and the host's list alike, and both are told that this
    // id is their own.
    game.GetPlayerList().AddOrUpdatePlayer(own);
    host.GetPlayerList().AddOrUpdatePlayer(own);
    game.SetPlayerListOwnId(own.GetId());
    host.GetPlayerList().SetYourId(own.GetId());
    game.SitPlayerInSeat(own.GetId(), 0);
    SeatPlayer(own.GetId(), 0);
    // No client.Start() comes before this: the lobby's grant stands in for a connection attempt.
    client.OnConnectionSuccess();
    // Whether this side hosts a lobby game is the lobby's list's to say.
    listInLobby();
    Announce(LobbyGameJoined{});
}

void EnterOwnProxyGame(GameClass& game, const PlayerClass& own)
{
    // Neither the mode, the seat count nor the old player lists are touched here;
    // AskToJoinProxyGame sets those for a proxy game.
    game.GetClient().OnConnectionSuccess();
    game.SitPlayerInSeat(own.GetId(), 0);
    game.GetPlayerList().AddOrUpdatePlayer(own);
    game.GetClient().AddOrUpdatePlayer(own);
    Announce(ProxyGameEntered{});
}

void AskToJoinProxyGame(GameClass& game, bool creator, int seats)
{
    // A creator keeps the host flag as it stands, which the offline table has set to true.
    if (!creator)
        game.SetIsHost(false);
    game.SetNetworkMode(1);
    game.SetCurrentGameIdOnGameServer(-1);
    // A request for 4 seats stays 4, while 1, or more than kMaxSeats, becomes 2. The notice below
    // reads the count back from the game, so it carries the corrected number.
    game.SetNumSeats(seats >= 2 && seats <= GameClass::kMaxSeats ? seats : 2);
    Announce(SeatCountSet{.count = game.GetNumSeats()});
    game.GetPlayerList().Clear();
    game.GetHost().GetPlayerList().Clear();
    ResetGameToStart();
}

void StartProxyTest(const char* password, const char* wanIp, const char* lanIp, int port)
{
    NetClientGameClass& client = gState->GetGame().GetClient();
    client.SetPassword(password);
    client.SetWanIp(wanIp);
    client.SetLanIp(lanIp);
    client.SetPort(static_cast<unsigned short>(port));
    // Unlike JoinGame, the test leaves players, seats and the host flag alone. The mark has to be
    // set before Start so that the attempt runs as a test from its beginning.
    client.SetIsProxyTest(true);
    client.Start();
}
