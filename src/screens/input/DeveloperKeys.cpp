// The developer keys: with the developer switch on, key presses that print the program's state to
// standard output or start the network tests.
#include "screens/input/InputDispatch.h"

#include "screens/deckeditor/DeckEditorWidgets.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/SharedDeck.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"
#include "plugin/PluginVersion.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/ServerView.h"
#include "screens/StateWidgets.h"
#include "server/Server.h"

#include <algorithm>
#include <string>

namespace {

// The number of test rows that '$' puts into the selected deck zone's list.
constexpr int kNumTestRows = 5;

ObjectCallback gHostKeyFunction = nullptr;
ObjectCallback gDigitKeyOverrides[10] = {};

// "Num decks:", then per deck its owner and the visible-to lists of its zones, then per player and
// game zone whether the zone shows to its owner and to the others.
void PrintDeckVisibility()
{
    GameClass& game = gState->GetGame();
    AllDecksRecordClass& decks = game.GetAllDecks();
    const PlayerRecordClass& players = game.GetPlayerList();
    PrintString("Num decks:" + std::to_string(decks.GetNumEntries()));
    for (int i = 0; i < decks.GetNumEntries(); ++i) {
        DeckRecordClass& deck = decks.DeckAt(i);
        PrintString(std::string("owner:") + players.GetNameById(deck.GetOwnerId()));
        deck.PrintVisibility();
    }
    const PluginClass& plugin = *gState->GetPlugin();
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass* player = players.GetEntry(p);
        const int index = decks.FindDeckByOwner(player->GetId());
        if (index < 0)
            continue;
        const DeckRecordClass& deck = decks.DeckAt(index);
        for (int z = 0; z < plugin.GetNumGameZones() && z < deck.GetNumEntries(); ++z) {
            const ItemClass& zone = deck.ZoneAt(z);
            PrintString(std::string(player->GetName()) + "'s " + plugin.GetGameZoneName(z) + " to owner? " +
                        (zone.GetIsVisibleToOwner() ? "1" : "0") + " to others? " +
                        (zone.GetIsVisibleToOthers() ? "1" : "0"));
        }
    }
}

// The plug-in version message, as if a version check had answered.
void ShowPluginVersionMessage()
{
    ShowPluginVersionResult(0);
}

// A connection's state, to standard output and the game log.
void PrintConnectionState(const char* label, bool connected)
{
    PrintLabelAndInt(label, connected ? 1 : 0);
    WriteGameLogString(std::string(label) + ": " + (connected ? "1" : "0"));
}

void PrintClientConnection()
{
    PrintConnectionState("Client GetIsConnected", gState->GetGame().GetClient().IsConnected());
}

void PrintHostConnection()
{
    PrintConnectionState("Host GetIsConnected", gState->GetGame().GetHost().IsConnected());
}

void PrintZoneListSelection()
{
    PrintLabelAndInt("GetZoneListSelectedOwnerId", gState->GetZoneListSelectedOwnerId());
    PrintLabelAndInt("GetZoneListSelectedZone", gState->GetZoneListSelectedZone());
    PrintLabelAndInt("GetZoneListSelectedSharedZone", gState->GetZoneListSelectedSharedZone());
}

void PrintDecksInPlay()
{
    gState->GetGame().GetAllDecks().Print();
}

// '6': the lobby listener's connections, then every shared zone with its cards.
void PrintListenerConnectionsAndSharedZones()
{
    gState->GetServer().GetListener().PrintConnections();
    const SharedDeckRecordClass& shared = gState->GetGame().GetSharedDecks();
    const PluginClass& plugin = *gState->GetPlugin();
    for (int i = 0; i < shared.GetNumEntries(); ++i) {
        const SharedDeckClass& zone = shared.ZoneAt(i);
        PrintString(std::string(zone.GetName()) + ": " + std::to_string(zone.GetNumEntries()) + " cards");
        for (int c = 0; c < zone.GetNumEntries(); ++c)
            PrintString(std::string("  ") + plugin.GetCardNameOrSpawned(zone.ChildAt(c).GetCardIndex()));
    }
}

void PrintPluginCards()
{
    gState->GetPlugin()->Print();
}

void PrintListenerAddresses()
{
    gState->GetServer().GetListener().PrintLocalIps();
}

void PrintLobbyClients()
{
    gState->GetServer().GetListenerClientList().Print();
}

void PrintLobbyMembers()
{
    gState->GetServer().GetClientList().Print();
}

void ToggleProxyRelay()
{
    NetworkState& network = gState->GetNetworkState();
    network.isProxyRelay = !network.isProxyRelay;
    WriteServerLog(network.isProxyRelay ? "Proxy relay enabled." : "Proxy relay disabled.");
}

void PrintLobbyGames()
{
    gState->GetServer().GetGameList().Print();
}

void RunHostKey()
{
    if (gHostKeyFunction != nullptr)
        gHostKeyFunction();
}

// One line of the developer keys: every line of a pressed key runs, in this order.
struct DeveloperKey
{
    int key;
    ObjectCallback run;
    // Whether it is one of the few keys every edition has.
    bool basic;
};

constexpr DeveloperKey kDeveloperKeys[] = {
    {SDLK_1, ShowPluginVersionMessage, false},
    {SDLK_ESCAPE, ToggleProxyRelay, true},
    {SDLK_c, RunProxyNeedTestFunction, false},
    {SDLK_k, ConnectToServerByIpFunction, false},
    {SDLK_g, PrintLobbyGames, false},
    {SDLK_u, PrintLobbyGames, false},
    {SDLK_1, PrintDeckVisibility, false},
    {SDLK_2, PrintClientConnection, false},
    {SDLK_3, PrintHostConnection, false},
    {SDLK_4, PrintZoneListSelection, true},
    {SDLK_5, PrintDecksInPlay, false},
    {SDLK_p, PrintDecksInPlay, false},
    {SDLK_6, PrintListenerConnectionsAndSharedZones, false},
    {SDLK_7, PrintPluginCards, false},
    {SDLK_8, PrintListenerAddresses, false},
    {SDLK_9, PrintLobbyClients, false},
    {SDLK_0, PrintLobbyMembers, false},
    {SDLK_TAB, RunHostKey, true},
};

}  // namespace

void SetDeveloperHostKeyFunction(ObjectCallback function)
{
    gHostKeyFunction = function;
}

void SetDeveloperDigitKeyFunction(int digit, ObjectCallback function)
{
    if (digit >= 0 && digit <= 9)
        gDigitKeyOverrides[digit] = function;
}

void RunDeveloperKey(const SDL_KeyboardEvent& event)
{
    const int key = event.keysym.sym;
    const bool isDigit = key >= SDLK_0 && key <= SDLK_9;
    if (isDigit && gDigitKeyOverrides[key - SDLK_0] != nullptr) {
        gDigitKeyOverrides[key - SDLK_0]();
        return;
    }
    for (const DeveloperKey& line : kDeveloperKeys)
        if (line.key == key && (line.basic || GetEditionTraits().hasEveryDeveloperKey))
            line.run();
}

void FillSelectedDeckListWithTestRows()
{
    const int zone = gState->GetSelectedSuperZone();
    if (zone < 0 || zone >= DeckEditorWidgets::kMaxDeckZones)
        return;
    DeckListSpreadSheetClass* list = GetWidgets().deckEditor.deckLists[zone];
    if (list == nullptr)
        return;
    const int rows = std::min(kNumTestRows, gState->GetPlugin()->GetNumEntries());
    int counts[kNumTestRows];
    int cards[kNumTestRows];
    for (int i = 0; i < rows; ++i) {
        counts[i] = i + 1;
        cards[i] = i;
    }
    list->SetCards(rows, counts, cards);
}
