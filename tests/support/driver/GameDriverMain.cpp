// tavvikard-driver: the real program (its start-up and its main loop) driven from a command file,
// so that end-to-end tests and benchmarks can host, join and leave games in several real
// processes and compare what each seat holds. tavvikard-driver-2011 is the same driver running as
// tavvikard-2011 (the legacy edition with its own parts); commands that reach controls only
// tavvikard has are for tavvikard-driver.
//
// The driver runs in its working folder like the program. Each main-loop pass it reads the new
// complete lines of driver-in.txt (those written after its start: a driver relaunched in the same
// folder runs none of the old ones) and runs them in order; after each it appends "done N" (N counts
// the lines run) to driver-out.txt. Every game-, server- and plug-in-log line is also appended to
// gamelog.txt, serverlog.txt and pluginlog.txt (the server log's from start-up on, where a lobby
// server starts). Commands (fields separated by tabs, so that a field may be empty):
//   host <port> <seats> <password>     the Game Hosting Menu's fields with "Use proxy server?" off,
//                                      then "Host a game!"
//   join <address> <port> <password>   the join window's fields, then "Connect to game host by IP!"
//   spectate <0|1>                     the join-as-spectator choice of the next join
//   menu <label>                       the main-menu entry with that label ("Disconnect from Game",
//                                      "New Game", "Add Seat", ...)
//   sit <seat>                         the "Sit here" button of a seat (0-based)
//   dump <file>                        writes the seat's view and the game's state to file
//                                      (with the focused text input's text and selection, the
//                                      shown reveal windows, their open slots and the cards' notes)
//   getfile <player> <kind> <path>     asks player for the file at path of the file kind once the
//                                      pass's work is done; appends "asked <us>" to
//                                      driver-watch.txt, the wall clock's microseconds just before
//                                      the request left
//   filetransfer <0|1>                 answers file requests or not
//   downloadlimits <stall> <longest>   downloads fail after <stall> s below the low speed and after
//                                      <longest> s in all (0: each its own limit)
//   updatefromurl <url>                the Plugin page's install or update from the list at url
//   holdpulse                          the host's game pulse stops (its clients then time out)
//   skipclock <ms>                     the loop clock's ticks jump ms ahead, as if the program
//                                      had stood still that long (time-outs come without waiting)
//   losttimeout <ms>                   the host's connections are lost after ms of silence
//                                      instead of the usual 50 s
//   deal <players> <cards> <table>     offline-made players up to <players>, <cards> cards in every
//                                      zone of every player and <table> cards on the table
//   watch <cards>                      once the zones, shared zones and table hold <cards> cards,
//                                      appends "<cards> <ms> <passes>" to driver-watch.txt: the time
//                                      since the last join, and the main-loop passes from the one
//                                      in which the game client's connection was accepted to the
//                                      one that shows the cards, both counted (1: the same pass)
//   draw <count>                       draws count cards from the deck into the hand (1: the
//                                      single draw with its line and sound)
//   move <owner> <zone> <pos> <toOwner> <toZone> <bottom>
//                                      picks up card pos of a zone and drops it on another zone,
//                                      on top or (bottom 1) at the bottom; owner -7 a shared zone.
//                                      Appends "moved <us> <bytes>" to driver-watch.txt: the steady
//                                      clock's microseconds at the drop, comparable between
//                                      processes, and the program bytes the move sent
//   stall <ms>                         the pass stands still for ms, as a slow pass would: passes
//                                      after one longer than the pace keep a new phase
//   shuffle <owner> <zone>             shuffles a zone, announced
//   reveal <owner> <zone> [ids...]     sets the zone's visible-to list
//   revealcards <owner> <zone> <count> <top> <toOwner> <toOthers>
//                                      reveals count cards of a zone from its top (top 1) or bottom
//                                      in the local player's seat's reveal slot, to the zone's owner
//                                      and / or the other players (1 or 0 each)
//   revealdone <slot> <side> <zone> <shuffle>
//                                      chooses the side ("top" / "bottom"), the zone by name and
//                                      the shuffle entry of reveal window slot, then presses "Done"
//   turn / phase                       the next turn / the next phase
//   watchzone <owner> <zone> <cards>   once that zone holds <cards> cards after a pass, appends
//                                      "seen <us> <start>..." to driver-watch.txt with the start
//                                      times of every pass since the watch began
//   loaddeck <file>                    reads a deck file and loads the entire deck to you
//   totable <owner> <zone> <pos>       picks up card pos of a zone and drops it on the table
//   selecttable                        selects every table card; the first is the right-clicked one
//   popup <kind> <label>...            chooses the entry at the end of the labels in the pop-up
//                                      menu of kind, through that menu's own callback
//   type <text>                        text typed into the game log's input line and entered
//   zonemenu <kind> <owner> <zone> <context> <label>...
//                                      stores the menu context as a right click on a zone stores
//                                      it, then chooses the entry of pop-up kind <kind> that the
//                                      labels name, down its submenus, as the menu hands it on
//   locatetab <tabkind> <zone> <owner> appends "tab <x> <y>" to driver-watch.txt: the middle of
//                                      the shown zone tab of that kind (1 and 2 the player zone
//                                      tabs under the table and in the right area, 3 and 4 the
//                                      shared ones, 5 a seat's), zone and owner, in window pixels
//                                      from the top left (-1 -1 when none shows)
//   locatebutton <caption> [n]         appends "button <x> <y>" the same way: the middle of the
//                                      first (or the n-th, from 0) shown button with that caption
//   locateeditor <part> [n]            appends "editor <x> <y>" the same way for a part of the deck
//                                      editor: a text field ("quicksearch", "deckname", "author",
//                                      "poolname"), the zone tab of deck zone n ("zonetab"), or a
//                                      point left in line n of a list ("library", "pool", "deck":
//                                      the shown deck zone's), lines counted from the first shown
//   locatebrowser <n>                  appends "browser <x> <y>" the same way: a point 30 pixels into
//                                      row n of the shown file browser's list, rows counted from the
//                                      first shown
//   menurow <label>                    appends "row <x> <y>" the same way: the middle of the row
//                                      with that label in the open pop-up menus
//   locateviewer                       appends "viewer <x> <y>" the same way: a point on the first
//                                      card of the zone viewer under the table
//   lobbyconnect <address> <port>      connects the lobby client to a lobby server (its login follows)
//   lobbychat <text>                   a room chat line in the lobby
//   lobbywhisper <name> <text>         a private chat line to the lobby member of that name
//   lobbyadvertise <name> <port> <password>
//                                      advertises a standard game hosted here on port (132): the
//                                      lobby's game entry of this side's plug-in, this user its
//                                      creator and first player, for two players
//   hostproxy <port> <seats> <password> <name>
//                                      the Game Hosting Menu's fields with "Use proxy server?" and
//                                      "Advertise your game on the server?" on, then "Host a game!"
//   lobbyjoin <game id> <password> <spectator 0|1>
//                                      selects the lobby game, types the password into the game
//                                      list's field and presses "Join selected game" (or
//                                      "Spectate game")
//   lobbyclose <game id>               selects the lobby game and presses "Close game"
//   lobbyban <name> <days>             bans the lobby member of that name (the Ban buttons)
//   lobbyboot <name>                   boots the lobby member of that name (the Boot button)
//   lobbydump <file>                   writes "you <id>", then "member\t<id>\t<account type>\t<name>"
//                                      per lobby member and "game\t<id>\t<creator>\t<port>\t<type>\t
//                                      <password>\t<name>" per listed game, to file
//   lobbyleave                         leaves the lobby ("/disconnectserver")
//   serverline <text>                  text entered in the server view's chat input (room chat, a
//                                      whisper or a "/" server command)
//   lobbylose <ms>                     on a lobby server: its own player's connection ends without a
//                                      word on his side, and the listener takes it for lost after ms
//                                      of silence
//   quit                               ends the process with 0
#include "app/MainLoop.h"
#include "app/StartUp.h"
#include "commands/LogCommands.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/deckeditor/DeckEditorWidgets.h"
#include "core/Edition.h"
#include "screens/StateWidgets.h"
#include "core/ZoneOwners.h"
#include "deck/Deck.h"
#include "game/Decks.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/RevealSlots.h"
#include "game/Seats.h"
#include "game/SharedDeck.h"
#include "game/ZoneChanges.h"
#include "net/ConnectionBase.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFunctions.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/gamewindow/LogFields.h"
#include "screens/MainMenu.h"
#include "screens/preferences/PluginPage.h"
#include "screens/lobby/ServerLogPanel.h"
#include "screens/gamewindow/StatusLines.h"
#include "server/LobbyActions.h"
#include "server/LobbyGames.h"
#include "server/Server.h"
#include "server/StateLocalPlayer.h"
#include "support/OwnedCard.h"
#include "support/PopupMenuPath.h"
#include "table/CardMoves.h"
#include "table/DrawCards.h"
#include "table/PopupMenus.h"
#include "table/PutOnTable.h"
#include "table/Shuffles.h"
#include "table/TableView.h"
#include "table/TurnAndPhase.h"
#include "table/ZoneView.h"
#include "ui/widgets/Button.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/widgets/Label.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetTree.h"
#ifdef TAVVIKARD_DRIVER_LEGACY
#include "legacy/LegacyCore.h"
#include "legacy/LegacyParts.h"
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kCommandFile = "driver-in.txt";
constexpr const char* kAnswerFile = "driver-out.txt";
constexpr const char* kWatchFile = "driver-watch.txt";

LogTargets gProgramTargets;

// The real loop clock, ahead by what "skipclock" added: the program sees a long silence pass at
// once, while the connections and every pause keep real time.
class SkippingLoopClock : public RealLoopClock
{
public:
    int64_t GetTicks() override { return RealLoopClock::GetTicks() + mSkippedMs; }
    void Skip(int64_t ms) { mSkippedMs += ms; }

private:
    int64_t mSkippedMs = 0;
};

SkippingLoopClock gClock;

// The peer of one of the program's connections, which NetClass keeps to its subclasses.
struct ConnectionPeer : NetClass
{
    static Peer* Of(NetClass& connection) { return connection.*(&ConnectionPeer::mPeer); }
};

void AppendToFile(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
}

void CopyGameLogLine(const char* text, int playerId, int cardId, int cardNamePos)
{
    AppendToFile("gamelog.txt", std::string(text != nullptr ? text : "") + "\n");
    if (gProgramTargets.addGameLogLine != nullptr)
        gProgramTargets.addGameLogLine(text, playerId, cardId, cardNamePos);
}

// A server- or plug-in-log line to file, then to the program's own target.
template <const char* File, void (*LogTargets::*Target)(const char*)>
void CopyLogLine(const char* text)
{
    AppendToFile(File, std::string(text != nullptr ? text : "") + "\n");
    if (gProgramTargets.*Target != nullptr)
        (gProgramTargets.*Target)(text);
}
constexpr char kServerLogCopy[] = "serverlog.txt";
constexpr char kPluginLogCopy[] = "pluginlog.txt";

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

std::string Field(const std::vector<std::string>& fields, size_t i)
{
    return i < fields.size() ? fields[i] : std::string();
}

// ---- The state dump ----

void AppendCard(std::ostringstream& out, const ItemClass& card)
{
    out << ' ' << card.GetCardIndex() << '/' << card.GetGameId() << '/' << card.GetOwnerId() << '/'
        << card.GetControllerId();
    if (card.GetNoteLength() > 0)
        out << "/note:" << card.GetNote();
}

void AppendZone(std::ostringstream& out, const ItemClass& zone)
{
    int ids[ItemClass::kMaxVisibleTo] = {};
    const int count = zone.GetVisibleToList(ids);
    out << " visible";
    for (int i = 0; i < count; ++i)
        out << ' ' << ids[i];
    out << " cards " << zone.GetNumEntries() << ':';
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        AppendCard(out, zone.ChildAt(i));
    out << '\n';
}

bool IsRevealWindowShown(int slot)
{
    const ViewportClass* window = GetWidgets().revealWindows[slot].window;
    return window != nullptr && window->IsVisible();
}

// "revealwindow <slot> at <x> <y> <width> <height>" and what the shown window says: its title,
// "seat <name> <on>" for each shown seat row, and the three send-back choices.
void AppendRevealWindows(std::ostringstream& out)
{
    for (int slot = 0; slot < kNumRevealSlots; ++slot) {
        if (!IsRevealWindowShown(slot))
            continue;
        const RevealWindowWidgets& widgets = GetWidgets().revealWindows[slot];
        const ViewportClass& window = *widgets.window;
        out << "revealwindow " << slot << " at " << window.GetScreenX() << ' ' << window.GetScreenY() << ' '
            << window.GetWidth() << ' ' << window.GetHeight() << '\n';
        out << "revealtitle " << slot << ' ' << widgets.titleLabel->GetText() << '\n';
        for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k)
            if (widgets.seatLabels[k] != nullptr && widgets.seatLabels[k]->GetIsVisibleFlag())
                out << "revealseat " << slot << ' ' << k << ' ' << widgets.seatLabels[k]->GetText() << ' '
                    << (widgets.seatToggles[k]->GetToggleState() ? 1 : 0) << '\n';
        out << "revealchoices " << slot << ' ' << widgets.sideSelector->GetEntryName(0) << '/'
            << widgets.zoneSelector->GetEntryName(0) << '/' << widgets.shuffleSelector->GetEntryName(0) << '\n';
    }
}

// "reveal <slot> revealer <id> owner <id> zone <z> top <0|1>" and the slot's viewers and cards.
void AppendRevealSlots(std::ostringstream& out)
{
    const RevealState& reveal = gState->GetRevealState();
    for (int slot = 0; slot < kNumRevealSlots; ++slot) {
        if (!IsRevealWindowShown(slot))
            continue;
        out << "reveal " << slot << " revealer " << reveal.revealerId[slot] << " owner " << reveal.zoneOwnerId[slot]
            << " zone " << reveal.zoneIndex[slot] << " top " << reveal.fromTop[slot];
        AppendZone(out, *FindRevealSlotZone(slot));
    }
}

// "[seat]": what only this side sees; "[game]": what every seat of one game should hold alike.
std::string DumpState()
{
    GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    std::ostringstream out;
    out << "[seat]\n";
    // What the Game tab shows, the game status line's place on the window.
    const TabClass* gameTab = GetWidgets().mainMenuBar.viewTabs[kGameTableView];
    out << "status: " << (gameTab != nullptr ? gameTab->GetText() : GetGameStatusText().c_str()) << '\n';
    out << "you: " << game.GetYourIdOnNetwork() << '\n';
    out << "host: " << (game.GetIsHost() ? 1 : 0) << '\n';
    out << "offline: " << (game.GetIsOffline() ? 1 : 0) << '\n';
    out << "connected: " << (game.GetIsConnected() ? 1 : 0) << '\n';
    out << "hostplayers:";
    const PlayerRecordClass& hosted = game.GetHost().GetPlayerList();
    for (int i = 0; i < hosted.GetNumEntries(); ++i)
        out << ' ' << hosted.GetEntry(i)->GetId() << ':' << hosted.GetEntry(i)->GetName();
    out << '\n';
    out << "bytessent: " << game.GetHost().GetBytesSent() + game.GetClient().GetBytesSent() << '\n';
    // The loop clock's milliseconds since the client last heard the host's pulse; -1 not counting.
    const int64_t heard = game.GetClient().GetLastTrafficTime();
    out << "silence: " << (heard == -1 ? -1 : GetLoopClock().GetTicks() - heard) << '\n';
    // The text input that has the keyboard: its text and what of it is selected.
    const TextInputClass* typing = FindFocusedTextInput();
    out << "typing: " << (typing != nullptr ? typing->GetText() : "") << '\n';
    out << "selected: " << (typing != nullptr ? typing->GetSelectedText() : "") << '\n';
    AppendRevealWindows(out);

    out << "[game]\n";
    out << "seats: " << game.GetNumSeats() << '\n';
    out << "seated:";
    for (int seat = 0; seat < game.GetNumSeats(); ++seat)
        out << ' ' << game.GetSeatPlayerId(seat);
    out << '\n';
    out << "turn: " << game.GetTurn() << '\n' << "phase: " << game.GetPhase() << '\n';
    out << "globalstats:";
    for (int i = 0; i < plugin.GetNumGlobalStats(); ++i)
        out << ' ' << game.GetGlobalStat(i);
    out << '\n';
    const PlayerRecordClass& players = game.GetPlayerList();
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass& player = *players.GetEntry(p);
        out << "player " << player.GetId() << ' ' << player.GetName() << " spectator "
            << (player.GetIsSpectator() ? 1 : 0) << " stats";
        for (int i = 0; i < plugin.GetNumPlayerStats(); ++i)
            out << ' ' << player.GetStat(i);
        out << '\n';
        for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
            const ItemClass* zone = game.GetAllDecks().FindZone(player.GetId(), z);
            if (zone == nullptr)
                continue;
            out << "zone " << player.GetId() << ' ' << z;
            AppendZone(out, *zone);
        }
    }
    for (int i = 0; i < game.GetSharedDecks().GetNumEntries(); ++i) {
        out << "shared " << i;
        AppendZone(out, game.GetSharedDecks().ZoneAt(i));
    }
    const ItemRecordClass& table = GetTableCards();
    out << "table " << table.GetNumEntries() << ':';
    for (int i = 0; i < table.GetNumEntries(); ++i)
        AppendCard(out, table.At(i));
    out << '\n';
    AppendRevealSlots(out);
    return out.str();
}

void WriteDump(const std::string& path)
{
    {
        std::ofstream out(path + ".tmp", std::ios::binary);
        out << DumpState();
    }
    std::rename((path + ".tmp").c_str(), path.c_str());
}

// ---- Dealing a large game (benchmarks) ----

ItemClass MakeCard(const PluginClass& plugin, int owner, int n)
{
    const int cardIndex = plugin.GetNumEntries() > 0 ? n % plugin.GetNumEntries() : 0;
    return MakeOwnedCard(MakeNewCardId(owner), cardIndex, owner);
}

void Deal(int numPlayers, int cardsPerZone, int tableCards)
{
    GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    PlayerRecordClass& players = game.GetPlayerList();
    PlayerRecordClass& hosted = game.GetHost().GetPlayerList();
    // Players without a connection: the host lists them, and sends them nothing.
    for (int n = players.GetNumEntries(); n < numPlayers; ++n) {
        PlayerClass entry;
        CopyLocalPlayerEntry(*gState, entry);
        entry.SetId(hosted.GetEntryCounter() + 1);
        entry.SetName("Dealt " + std::to_string(n));
        entry.SetIsSpectator(false);
        hosted.AddOrUpdatePlayer(entry);
        players.AddOrUpdatePlayer(entry);
        game.GetAllDecks().AddCompleteDeck(entry.GetId());
        game.SitPlayerInSeat(entry.GetId(), game.GetFirstEmptySeat());
    }
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const int owner = players.GetEntry(p)->GetId();
        for (int z = 0; z < plugin.GetNumGameZones(); ++z) {
            ItemClass* zone = const_cast<ItemClass*>(game.GetAllDecks().FindZone(owner, z));
            for (int i = 0; zone != nullptr && i < cardsPerZone; ++i)
                zone->AddChild(MakeCard(plugin, owner, i));
        }
    }
    // Each on a grid spot of its own, as play leaves them: a joiner's table takes them where they lie.
    const float grid = plugin.GetGridSize() > 0.0f ? plugin.GetGridSize() : 0.03f;
    constexpr int kColumns = 25;
    for (int i = 0; i < tableCards; ++i) {
        ItemClass card = MakeCard(plugin, game.GetYourIdOnNetwork(), i);
        card.SetX(-0.8f + grid * static_cast<float>(i % kColumns));
        card.SetY(-0.3f + grid * static_cast<float>(i / kColumns));
        GetTableCards().Add(card);
    }
}

int CountCards()
{
    GameClass& game = gState->GetGame();
    int count = GetTableCards().GetNumEntries();
    const AllDecksRecordClass& decks = game.GetAllDecks();
    for (int d = 0; d < decks.GetNumEntries(); ++d)
        for (int z = 0; z < decks.DeckAt(d).GetNumEntries(); ++z)
            count += decks.DeckAt(d).ZoneAt(z).GetNumEntries();
    for (int i = 0; i < game.GetSharedDecks().GetNumEntries(); ++i)
        count += game.GetSharedDecks().ZoneAt(i).GetNumEntries();
    return count;
}

// ---- Card moves ----

ItemClass* FindAnyZone(int owner, int zone)
{
    GameClass& game = gState->GetGame();
    if (owner == kSharedOwner)
        return game.GetSharedDecks().FindZone(zone);
    return const_cast<ItemClass*>(game.GetAllDecks().FindZone(owner, zone));
}

// The zone viewer's pick-up of card position of a zone; false when there is no such card.
bool CarryCard(int owner, int zone, int position)
{
    ItemClass* source = FindAnyZone(owner, zone);
    if (source == nullptr || position < 0 || position >= source->GetNumEntries()) {
        std::fprintf(stderr, "driver: no card %d in zone %d of %d\n", position, zone, owner);
        return false;
    }
    ItemRecordClass& carried = gState->GetSelectedItems();
    carried.Clear();
    gState->SetDragOwnerId(owner);
    gState->SetDragZone(zone);
    source->SetChildIsCarried(position, true);
    gState->SetPickUpPosition(0, position);
    carried.Add(source->ChildAt(position));
    return true;
}

// The pick-up of one card, then the zone tabs' drop (through the right-area viewer's player), so
// the move takes the program's own path with its line and message.
void MoveCard(int owner, int zone, int position, int toOwner, int toZone, bool bottom)
{
    if (!CarryCard(owner, zone, position))
        return;
    const bool shift = gState->GetIsShiftDown();
    gState->SetIsShiftDown(bottom);
    if (toOwner == kSharedOwner) {
        DropCarriedCardsOnSharedZone(toZone);
    } else {
        const int shown = gState->GetZoneListSelectedOwnerId();
        gState->SetZoneListSelectedOwnerId(toOwner);
        DropCarriedCardsOnZone(toZone, 1);
        gState->SetZoneListSelectedOwnerId(shown);
    }
    gState->SetIsShiftDown(shift);
}

// Every table card selected, the first one right-clicked, as the table view leaves them when a
// right press falls on it.
void SelectTable()
{
    ItemRecordClass& cards = GetTableCards();
    for (int i = 0; i < cards.GetNumEntries(); ++i)
        cards.At(i).SetIsSelected(true);
    if (TableViewportClass* table = GetTableView())
        table->SetMenuCardId(cards.GetNumEntries() > 0 ? cards.At(0).GetGameId() : -1);
}

int IntField(const std::vector<std::string>& fields, size_t i)
{
    return std::atoi(Field(fields, i).c_str());
}

// ---- Pop-up menus ----

// A window point (y upward from the bottom) as "x y" from the top left.
std::string FromTop(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(gState->GetScreenHeight() - y);
}

// The first shown widget of type Widget below object that matches.
template <typename Widget, typename Match>
const Widget* FindShown(const ObjectClass* object, const Match& matches)
{
    if (object == nullptr || !object->IsVisible())
        return nullptr;
    if (const auto* widget = dynamic_cast<const Widget*>(object))
        return matches(*widget) ? widget : nullptr;
    if (const auto* view = dynamic_cast<const ViewportClass*>(object))
        for (int i = 0; i < view->GetNumChildren(); ++i)
            if (const Widget* found = FindShown<Widget>(view->GetChild(i), matches))
                return found;
    return nullptr;
}

// The middle of a widget, or "-1 -1" for none.
std::string MiddleOf(const ObjectClass* widget)
{
    if (widget == nullptr)
        return "-1 -1";
    return FromTop(widget->GetScreenX() + widget->GetWidth() / 2, widget->GetScreenY() + widget->GetHeight() / 2);
}

std::string LocateTab(int tabKind, int zone, int owner)
{
    // The tabs of that kind with their zones' owner.
    std::vector<std::pair<const TabClass*, int>> tabs;
    const StateWidgets& widgets = GetWidgets();
    if (tabKind >= 1 && tabKind <= 4) {
        const int pane = (tabKind - 1) % 2;
        const ZoneViewerControls& controls = widgets.tableArea.viewers[pane];
        const int paneOwner = pane == 0 ? gState->GetZoneListOwnerId() : gState->GetZoneListSelectedOwnerId();
        if (tabKind <= 2)
            for (const TabClass* tab : controls.gameZoneTabs)
                tabs.emplace_back(tab, paneOwner);
        else
            for (const TabClass* tab : controls.sharedZoneTabs)
                tabs.emplace_back(tab, kSharedOwner);
    } else if (tabKind == 5) {
        for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat)
            for (const TabClass* tab : widgets.seatZoneButtons[seat])
                tabs.emplace_back(tab, gState->GetGame().GetSeatPlayerId(seat));
    }
    // A tab shows when it and every panel holding it do.
    const auto shown = [](const ObjectClass* widget) {
        for (const ObjectClass* up = widget; up != nullptr; up = up->GetParent())
            if (!up->IsVisible())
                return false;
        return widget != nullptr;
    };
    for (const auto& [tab, tabOwner] : tabs)
        if (shown(tab) && tab->GetValue() == zone && tabOwner == owner)
            return MiddleOf(tab);
    return MiddleOf(nullptr);
}

std::string LocateButton(const std::string& caption, int nth)
{
    int seen = 0;
    return MiddleOf(FindShown<ButtonClass>(GetWidgets().mainWindow, [&](const ButtonClass& button) {
        return caption == button.GetText() && seen++ == nth;
    }));
}

// A point 30 pixels into line n of list, or "-1 -1". The list draws its lines downward
// from its top (its header lies above it).
std::string ListLinePoint(const SpreadSheetClass* list, int line)
{
    if (list == nullptr || line < 0 || (line + 1) * list->GetLineHeight() > list->GetHeight())
        return "-1 -1";
    const int lineHeight = list->GetLineHeight();
    return FromTop(list->GetScreenX() + 30, list->GetScreenY() + list->GetHeight() - line * lineHeight - lineHeight / 2);
}

std::string LocateEditorPart(const std::string& part, int n)
{
    const DeckEditorWidgets& editor = GetWidgets().deckEditor;
    // A widget shows when it and every panel holding it do.
    auto shown = [](const ObjectClass* widget) -> const ObjectClass* {
        for (const ObjectClass* up = widget; up != nullptr; up = up->GetParent())
            if (!up->IsVisible())
                return nullptr;
        return widget;
    };
    const int zone = gState->GetSelectedSuperZone();
    if (part == "quicksearch")
        return MiddleOf(shown(editor.library.quickSearchField));
    if (part == "deckname")
        return MiddleOf(shown(editor.deckNameField));
    if (part == "author")
        return MiddleOf(shown(editor.detailsFields[1]));
    if (part == "poolname")
        return MiddleOf(shown(editor.cardPool.nameField));
    if (part == "zonetab")
        return MiddleOf(n >= 0 && n < kMaxDeckEditorZones ? shown(editor.deckPanel.zoneTabs[n]) : nullptr);
    if (part == "library")
        return ListLinePoint(shown(editor.libraryList) ? editor.libraryList : nullptr, n);
    if (part == "pool")
        return ListLinePoint(shown(editor.cardPoolList) ? editor.cardPoolList : nullptr, n);
    const SpreadSheetClass* deck = zone >= 0 && zone < kMaxDeckEditorZones ? editor.deckLists[zone] : nullptr;
    if (part == "deck")
        return ListLinePoint(shown(deck) ? deck : nullptr, n);
    return "-1 -1";
}

std::string LocateBrowserRow(int row)
{
    FileBrowserViewportClass* list = GetWidgets().fileBrowser.view;
    const ObjectClass* window = GetWidgets().fileBrowser.window;
    if (list == nullptr || window == nullptr || !window->IsVisible() || row < 0 || row >= list->GetNumVisibleRows())
        return "-1 -1";
    const int band = list->GetScreenY() + list->GetHeight() - 1 - FileBrowserViewportClass::kRowHeight * (row + 2);
    return FromTop(list->GetScreenX() + 30, band + FileBrowserViewportClass::kRowHeight / 2);
}

std::string LocateMenuRow(const std::string& label)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    const int rowHeight = MenuPopClass::GetRowHeight();
    for (int m = 0; menus != nullptr && m < menus->GetNumEntries(); ++m) {
        const MenuPopClass* menu = menus->GetPopup(m);
        if (!menu->GetIsOpen())
            continue;
        for (int i = 0; i < menu->GetNumEntries(); ++i)
            if (const_cast<MenuPopClass*>(menu)->GetEntry(i)->label == label)
                return FromTop(menu->GetX() + std::min(menu->GetWidth() / 2, 20),
                               menu->GetY() - rowHeight * i - rowHeight / 2);
    }
    return "-1 -1";
}

std::string LocateViewerCard()
{
    const ZoneViewportClass* viewer = GetZoneViewer();
    if (viewer == nullptr || !viewer->IsVisible())
        return "-1 -1";
    return FromTop(viewer->GetScreenX() + 15, viewer->GetScreenY() + viewer->GetHeight() / 2);
}

// ---- The lobby ----

// The id of the lobby member named name; -1 none.
int FindLobbyMember(const std::string& name)
{
    ClientRecordClass& members = gState->GetServer().GetClientList();
    for (int i = 0; i < members.GetNumEntries(); ++i)
        if (name == members.GetEntry(i)->GetName())
            return members.GetEntry(i)->GetId();
    std::fprintf(stderr, "driver: no lobby member \"%s\"\n", name.c_str());
    return -1;
}

void AdvertiseGame(const std::string& name, int port, const std::string& password)
{
    ServerClass& server = gState->GetServer();
    GameInfoClass game;
    game.SetName(name.c_str());
    game.SetPassword(password.c_str());
    game.SetPluginName(gState->GetPluginNameText());
    game.SetCreatorPluginCheckSum(gState->GetPlugin()->GetChecksum());
    game.SetWanIp("127.0.0.1");
    game.SetLanIp("127.0.0.1");
    game.SetPort(port);
    game.SetType(0);
    game.SetMaxPlayers(2);
    game.SetCreatorServerId(server.GetYourClientId());
    game.AddPlayer(server.GetYourClientId());
    game.SetNumNonSpectators(1);
    std::string text;
    game.Serialise(text);
    server.GetLobbyClient().SendStringMessageString(text, ID_NETWORK_FIRST_GAME_DATA);
}

void WriteLobbyDump(const std::string& path)
{
    ServerClass& server = gState->GetServer();
    std::ostringstream out;
    out << "you " << server.GetYourClientId() << '\n';
    ClientRecordClass& members = server.GetClientList();
    for (int i = 0; i < members.GetNumEntries(); ++i) {
        const ClientClass& member = *members.GetEntry(i);
        out << "member\t" << member.GetId() << '\t' << member.GetAccountType() << '\t' << member.GetName() << '\n';
    }
    GameInfoRecordClass& games = server.GetGameList();
    for (int i = 0; i < games.GetNumEntries(); ++i) {
        const GameInfoClass& game = *games.GetEntry(i);
        out << "game\t" << game.GetId() << '\t' << game.GetCreatorServerId() << '\t' << game.GetPort() << '\t'
            << game.GetType() << '\t' << game.GetPassword() << '\t' << game.GetName() << '\n';
    }
    // Whole or not at all: a test may read the file while it is written.
    const std::string temporary = path + ".part";
    std::ofstream(temporary, std::ios::binary | std::ios::trunc) << out.str();
    std::rename(temporary.c_str(), path.c_str());
}

// ---- The command file ----

struct Driver
{
    std::streamoff readOffset = 0;
    int linesRun = 0;
    bool holdPulse = false;
    int watchedCards = -1;
    std::chrono::steady_clock::time_point joinedAt = std::chrono::steady_clock::now();
    // Main-loop passes begun, and the one in which the last join's connection was seen accepted.
    long long passes = 0;
    long long acceptedInPass = -1;
    // watchzone: the zone and its card count, and the start of each pass while watching.
    int watchedOwner = 0;
    int watchedZone = 0;
    int watchedZoneCards = -1;
    std::vector<long long> passStarts;
};

long long SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Program bytes the connections that carry game messages have sent.
uint64_t GameBytesSent()
{
    GameClass& game = gState->GetGame();
    return game.GetHost().GetBytesSent() + game.GetClient().GetBytesSent() +
           gState->GetServer().GetLobbyClient().GetBytesSent();
}

void RunMainMenuEntry(const std::string& label)
{
    for (int i = 0;; ++i) {
        std::string name;
        MainMenuFunction action = GetMainMenuFunction(i, name);
        if (action == nullptr && name.empty())
            break;
        if (name == label && action != nullptr) {
            action();
            return;
        }
    }
    std::fprintf(stderr, "driver: no main-menu entry \"%s\"\n", label.c_str());
}

// Enters text in the game log's input line, as typing it and pressing Enter does.
void TypeIntoGameLog(const std::string& text)
{
    StateWidgets& widgets = GetWidgets();
    if (widgets.logInputField == nullptr) {
        widgets.logInputField = new TextInputClass();
        widgets.mainWindow->AddChild(widgets.logInputField);
    }
    widgets.logInputField->SetText(text);
    GameLogEnterFunction();
}

void RunCommand(Driver& driver, const std::string& line)
{
    const std::vector<std::string> fields = SplitFields(line);
    const std::string verb = Field(fields, 0);
    if (verb == "host") {
        HostJoinWidgets& hosting = GetWidgets().hostJoin;
        hosting.hostPortField->SetText(Field(fields, 1));
        hosting.seatsSelector->SelectEntryByName(Field(fields, 2).c_str());
        hosting.hostPasswordField->SetText(Field(fields, 3));
        // A direct game, whatever the proxy switch's start value.
        hosting.proxyToggle->SetToggleState(false);
        HostGameFunction();
    } else if (verb == "join") {
        StateWidgets& widgets = GetWidgets();
        widgets.joinIpField->SetText(Field(fields, 1));
        widgets.hostJoin.joinPortField->SetText(Field(fields, 2));
        widgets.hostJoin.joinPasswordField->SetText(Field(fields, 3));
        driver.joinedAt = std::chrono::steady_clock::now();
        driver.acceptedInPass = -1;
        JoinGameByIPFunction();
    } else if (verb == "spectate") {
        gState->SetIsJoiningAsSpectator(Field(fields, 1) == "1");
    } else if (verb == "menu") {
        RunMainMenuEntry(Field(fields, 1));
    } else if (verb == "sit") {
        SitDownAtSeat(std::atoi(Field(fields, 1).c_str()));
    } else if (verb == "dump") {
        WriteDump(Field(fields, 1));
    } else if (verb == "holdpulse") {
        driver.holdPulse = true;
    } else if (verb == "skipclock") {
        gClock.Skip(IntField(fields, 1));
    } else if (verb == "losttimeout") {
        if (Peer* peer = ConnectionPeer::Of(gState->GetGame().GetHost()))
            peer->SetTimeoutTime(static_cast<unsigned>(IntField(fields, 1)), kUnassignedSystemAddress);
    } else if (verb == "deal") {
        Deal(std::atoi(Field(fields, 1).c_str()), std::atoi(Field(fields, 2).c_str()),
             std::atoi(Field(fields, 3).c_str()));
    } else if (verb == "watch") {
        driver.watchedCards = std::atoi(Field(fields, 1).c_str());
    } else if (verb == "draw") {
        if (IntField(fields, 1) == 1)
            DrawCardFunction();
        else
            DrawCards(IntField(fields, 1));
    } else if (verb == "move") {
        const long long dropped = SteadyMicroseconds();
        const uint64_t sentBefore = GameBytesSent();
        MoveCard(IntField(fields, 1), IntField(fields, 2), IntField(fields, 3), IntField(fields, 4),
                 IntField(fields, 5), IntField(fields, 6) != 0);
        AppendToFile(kWatchFile,
                     "moved " + std::to_string(dropped) + " " + std::to_string(GameBytesSent() - sentBefore) + "\n");
    } else if (verb == "stall") {
        std::this_thread::sleep_for(std::chrono::milliseconds(IntField(fields, 1)));
    } else if (verb == "shuffle") {
        ShuffleZone(IntField(fields, 1), IntField(fields, 2), true);
    } else if (verb == "reveal") {
        std::vector<int> ids;
        for (size_t i = 3; i < fields.size(); ++i)
            ids.push_back(std::atoi(fields[i].c_str()));
        ChangeZoneVisibility(gState->GetGame(), {.actorId = gState->GetGame().GetYourIdOnNetwork(),
                                                 .owner = IntField(fields, 1),
                                                 .zone = IntField(fields, 2),
                                                 .count = static_cast<int>(ids.size()),
                                                 .ids = ids.data(),
                                                 .actingSeat = true});
    } else if (verb == "revealcards") {
        GameClass& game = gState->GetGame();
        RevealZoneCards(game.GetSeatOfPlayer(game.GetYourIdOnNetwork()), IntField(fields, 1), IntField(fields, 2),
                        IntField(fields, 5) != 0, IntField(fields, 6) != 0, IntField(fields, 4) != 0,
                        IntField(fields, 3));
    } else if (verb == "revealdone") {
        const int slot = IntField(fields, 1);
        if (!IsValidRevealSlot(slot)) {
            std::fprintf(stderr, "driver: no reveal slot %d\n", slot);
            return;
        }
        const RevealWindowWidgets& widgets = GetWidgets().revealWindows[slot];
        widgets.sideSelector->SelectEntryByName(Field(fields, 2).c_str());
        widgets.zoneSelector->SelectEntryByName(Field(fields, 3).c_str());
        widgets.shuffleSelector->SelectEntryByName(Field(fields, 4).c_str());
        widgets.doneButton->GetLeftClickFunction()();
    } else if (verb == "turn") {
        NextTurn();
    } else if (verb == "phase") {
        NextPhase();
    } else if (verb == "watchzone") {
        driver.watchedOwner = IntField(fields, 1);
        driver.watchedZone = IntField(fields, 2);
        driver.watchedZoneCards = IntField(fields, 3);
        driver.passStarts.clear();
    } else if (verb == "loaddeck") {
        // ReadDeckFile answers true on failure, already reported. The deck goes into the deck
        // editor's lists as an opened deck does, since loading takes the deck from them.
        if (!gState->GetDeck().ReadDeckFile(Field(fields, 1).c_str())) {
            FillDeckLists(gState->GetDeck());
            gState->GetDeck().LoadToPlayer(gState->GetGame().GetYourIdOnNetwork());
        }
    } else if (verb == "totable") {
        if (CarryCard(IntField(fields, 1), IntField(fields, 2), IntField(fields, 3)))
            DropCarriedCardsOnTable(0.0f, 0.0f, {});
    } else if (verb == "selecttable") {
        SelectTable();
    } else if (verb == "popup") {
        const std::vector<std::string> path(fields.begin() + std::min<std::ptrdiff_t>(2, std::ssize(fields)),
                                            fields.end());
        if (!ChoosePopupPath(IntField(fields, 1), path))
            std::fprintf(stderr, "driver: no pop-up entry \"%s\"\n", line.c_str());
    } else if (verb == "zonemenu") {
        gState->SetClickedZoneOwner(IntField(fields, 2));
        gState->SetClickedZoneIndex(IntField(fields, 3));
        gState->SetMenuContextKind(IntField(fields, 4));
        const std::vector<std::string> labels(fields.begin() + std::min<size_t>(5, fields.size()), fields.end());
        if (!ChoosePopupPath(IntField(fields, 1), labels))
            std::fprintf(stderr, "driver: no menu entry at the end of \"%s\"\n", line.c_str());
    } else if (verb == "locatetab") {
        AppendToFile(kWatchFile,
                     "tab " + LocateTab(IntField(fields, 1), IntField(fields, 2), IntField(fields, 3)) + "\n");
    } else if (verb == "locateviewer") {
        AppendToFile(kWatchFile, "viewer " + LocateViewerCard() + "\n");
    } else if (verb == "locatebutton") {
        AppendToFile(kWatchFile, "button " + LocateButton(Field(fields, 1), IntField(fields, 2)) + "\n");
    } else if (verb == "locateeditor") {
        AppendToFile(kWatchFile, "editor " + LocateEditorPart(Field(fields, 1), IntField(fields, 2)) + "\n");
    } else if (verb == "locatebrowser") {
        AppendToFile(kWatchFile, "browser " + LocateBrowserRow(IntField(fields, 1)) + "\n");
    } else if (verb == "menurow") {
        AppendToFile(kWatchFile, "row " + LocateMenuRow(Field(fields, 1)) + "\n");
    } else if (verb == "type") {
        TypeIntoGameLog(Field(fields, 1));
    } else if (verb == "lobbyconnect") {
        ConnectLobbyClient(Field(fields, 1).c_str(), Field(fields, 1).c_str(), IntField(fields, 2));
    } else if (verb == "lobbychat") {
        gState->GetServer().SendChat(Field(fields, 1).c_str(), 'C', -1);
    } else if (verb == "lobbywhisper") {
        const int id = FindLobbyMember(Field(fields, 1));
        if (id >= 0)
            gState->GetServer().SendChat(Field(fields, 2).c_str(), 'P', id);
    } else if (verb == "lobbyadvertise") {
        AdvertiseGame(Field(fields, 1), IntField(fields, 2), Field(fields, 3));
    } else if (verb == "hostproxy") {
        HostJoinWidgets& hosting = GetWidgets().hostJoin;
        hosting.hostPortField->SetText(Field(fields, 1));
        hosting.seatsSelector->SelectEntryByName(Field(fields, 2).c_str());
        hosting.hostPasswordField->SetText(Field(fields, 3));
        hosting.gameNameField->SetText(Field(fields, 4));
        hosting.proxyToggle->SetToggleState(true);
        hosting.advertiseToggle->SetIsEnabled(true);
        hosting.advertiseToggle->SetToggleState(true);
        HostGameFunction();
    } else if (verb == "lobbyjoin") {
        SelectLobbyGame(IntField(fields, 1));
        SetLobbyJoinPassword(Field(fields, 2));
        if (IntField(fields, 3) != 0)
            JoinLobbyGameAsSpectatorFunction();
        else
            JoinLobbyGameFunction();
    } else if (verb == "lobbyclose") {
        SelectLobbyGame(IntField(fields, 1));
        CloseSelectedLobbyGameFunction();
    } else if (verb == "lobbyban") {
        const int id = FindLobbyMember(Field(fields, 1));
        if (id >= 0)
            BanUser(id, IntField(fields, 2));
    } else if (verb == "lobbyboot") {
        const int id = FindLobbyMember(Field(fields, 1));
        if (id >= 0)
            BootUser(id);
    } else if (verb == "lobbydump") {
        WriteLobbyDump(Field(fields, 1));
    } else if (verb == "lobbyleave") {
        DisconnectFromProxyGame();
    } else if (verb == "serverline") {
        RunServerChatLine(Field(fields, 1));
    } else if (verb == "lobbylose") {
        ServerClass& server = gState->GetServer();
        NetClientServerClass& own = server.GetLobbyClient();
        Peer* listenerPeer = ConnectionPeer::Of(server.GetListener());
        Peer* ownPeer = ConnectionPeer::Of(own);
        const SystemAddress ownAddress = server.GetListener().GetClientAddress(server.GetYourClientId());
        if (listenerPeer != nullptr && ownPeer != nullptr && !ownAddress.IsUnassigned()) {
            listenerPeer->SetTimeoutTime(static_cast<unsigned>(IntField(fields, 1)), ownAddress);
            ownPeer->CloseConnection(own.GetServerAddress(), false);
        }
    } else if (verb == "getfile") {
        // The wall clock, as the stored file's modification time counts, read before the request
        // goes: the host it wakes may take this process's processor and send the whole answer
        // before this side runs again, and a clock read after the send would leave that out.
        const long long now =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        gState->GetGame().SendFileRequest(IntField(fields, 1), Field(fields, 3).c_str(), Field(fields, 3).c_str(),
                                          IntField(fields, 2));
        AppendToFile(kWatchFile, "asked " + std::to_string(now) + "\n");
    } else if (verb == "filetransfer") {
        gState->SetIsAllowingFileTransfer(Field(fields, 1) == "1");
    } else if (verb == "downloadlimits") {
        DownloadFileRecordClass::SetStallSeconds(IntField(fields, 1));
        DownloadFileRecordClass::SetLongestSeconds(IntField(fields, 2));
    } else if (verb == "updatefromurl") {
        UpdatePluginFromURL(Field(fields, 1).c_str());
    } else if (verb == "quit") {
        AppendToFile(kAnswerFile, "done " + std::to_string(driver.linesRun + 1) + "\n");
        std::exit(0);
    } else {
        std::fprintf(stderr, "driver: unknown command \"%s\"\n", line.c_str());
    }
}

// Runs the new complete lines of the command file, in order: before the pass's work (passWorkDone
// false) up to a file request, after it the file requests that come next. A request thus leaves as
// the pause begins, so its answer is taken as it comes, not after the frame that shows the
// request's own log line (that frame is the next pass's).
void RunNewCommands(Driver& driver, bool passWorkDone)
{
    std::ifstream in(kCommandFile, std::ios::binary);
    if (!in)
        return;
    in.seekg(driver.readOffset);
    std::string line;
    // Only complete lines: a test may be writing the next one.
    while (std::getline(in, line) && !in.eof()) {
        if ((line.rfind("getfile\t", 0) == 0) != passWorkDone)
            return;
        driver.readOffset = in.tellg();
        RunCommand(driver, line);
        AppendToFile(kAnswerFile, "done " + std::to_string(++driver.linesRun) + "\n");
    }
}

// Notes the pass in which the game client's connection is first seen open after a join. Looked at
// after a pass's work and after its pause, so the pass that accepted it is the one noted.
void NoteAcceptance(Driver& driver)
{
    if (driver.acceptedInPass >= 0)
        return;
    const Peer* peer = ConnectionPeer::Of(gState->GetGame().GetClient());
    if (peer != nullptr && !peer->GetConnectionList().empty())
        driver.acceptedInPass = driver.passes;
}

void CheckWatch(Driver& driver)
{
    NoteAcceptance(driver);
    if (driver.watchedCards < 0 || CountCards() < driver.watchedCards)
        return;
    const auto elapsed = std::chrono::steady_clock::now() - driver.joinedAt;
    const long long passes = driver.acceptedInPass >= 0 ? driver.passes - driver.acceptedInPass + 1 : -1;
    AppendToFile(kWatchFile,
                 std::to_string(driver.watchedCards) + " " +
                     std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()) + " " +
                     std::to_string(passes) + "\n");
    driver.watchedCards = -1;
}

void CheckZoneWatch(Driver& driver)
{
    if (driver.watchedZoneCards < 0)
        return;
    const ItemClass* zone = FindAnyZone(driver.watchedOwner, driver.watchedZone);
    if (zone == nullptr || zone->GetNumEntries() < driver.watchedZoneCards)
        return;
    std::string line = "seen " + std::to_string(SteadyMicroseconds());
    for (const long long start : driver.passStarts)
        line += " " + std::to_string(start);
    AppendToFile(kWatchFile, line + "\n");
    driver.watchedZoneCards = -1;
}

}  // namespace

int main(int, char**)
{
#ifdef TAVVIKARD_DRIVER_LEGACY
    SetEdition(Edition::kLegacy);
    InstallLegacyCore();
    gInstallLegacyParts = InstallLegacyParts;
#endif
    SetLoopClock(&gClock);
    const int started = StartProgram();
    if (started != 0)
        return started;
    // A lobby server starts during start-up, before the copying below: its lines so far come first.
    if (const TextFieldClass* log = GetWidgets().serverLogField)
        for (int i = 0; i < log->GetNumEntries(); ++i)
            AppendToFile(kServerLogCopy, std::string(log->GetLineText(i)) + "\n");
    gProgramTargets = GetLogTargets();
    LogTargets copying = gProgramTargets;
    copying.addGameLogLine = CopyGameLogLine;
    copying.addServerLogLine = CopyLogLine<kServerLogCopy, &LogTargets::addServerLogLine>;
    copying.addPluginLogLine = CopyLogLine<kPluginLogCopy, &LogTargets::addPluginLogLine>;
    SetLogTargets(copying);
    // Commands written before the start were meant for a driver that ran here before (a relaunch).
    std::streamoff firstCommand = 0;
    if (std::ifstream in{kCommandFile, std::ios::binary | std::ios::ate})
        firstCommand = in.tellg();
    AppendToFile(kAnswerFile, "started\n");

    Driver driver;
    driver.readOffset = firstCommand;
    MainLoopState loop;
    while (!loop.stop) {
        ++driver.passes;
        if (driver.watchedZoneCards >= 0)
            driver.passStarts.push_back(SteadyMicroseconds());
        RunNewCommands(driver, false);
        if (driver.holdPulse)
            gState->GetGame().GetHost().SetLastPulseTime(GetLoopClock().GetTicks());
        RunMainLoopPassWork(loop);
        // What the pass brought is seen when its work ends, not after its pause.
        CheckWatch(driver);
        CheckZoneWatch(driver);
        RunNewCommands(driver, true);
        PauseAfterPass(loop);
        // Messages handled during the pause count from when they were handled.
        CheckWatch(driver);
    }
    return 0;
}
