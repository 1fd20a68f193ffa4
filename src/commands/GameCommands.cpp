// The game commands of the log that act on the table view, the plug-in's functions, spawned
// cards, the players' hands, the secret message and the other seats.
#include "commands/GameCommands.h"

#include "commands/Chat.h"
#include "commands/CommandHooks.h"
#include "commands/LogCommandText.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "game/CardLimits.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "net/Peer.h"
#include "plugin/Plugin.h"
#include "table/PluginFunctionActions.h"
#include "table/SelectionFunctions.h"
#include "table/TablePlay.h"
#include "table/TableViewControls.h"
#include "table/ZoneView.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Textures.h"
#include "ui/images/Image.h"
#include "ui/widgets/MessageBox.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Upper bound of the "/spawnx" count. A count beyond it is not cut down to the bound but falls
// back to one copy, so "/spawnx500" spawns a single card.
constexpr int kMaxSpawnCopies = 100;

// The local player is in the game's player list.
bool IsYouListed()
{
    // A negative index means that the local id has no entry in the list.
    return Game().GetPlayerList().FindIndexById(Game().GetYourIdOnNetwork()) >= 0;
}

std::string YourName()
{
    return Game().GetPlayerList().GetYourName();
}

// The percentage after a command word of cut characters: one "%" at the end is dropped.
int PercentArgument(const char* command, size_t cut, int fallback)
{
    // With cut 5, "/zoom 150%" leaves "150". Only the last character is looked at, so "150%%"
    // keeps one "%", is no integer and gives the fallback.
    std::string text = CommandArgument(command, cut);
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    return IntegerTextValue(text, fallback);
}

// format must hold two int conversions, the low bound first. A line longer than 255 characters is
// cut, not written past the buffer.
void WriteRangeLine(const char* format, int low, int high)
{
    char line[256];
    std::snprintf(line, sizeof line, format, low, high);
    WriteGameLog(line);
}

// "<you> sets everyone's table <what> to N%." to the log and, as kind, to every seat.
void SyncView(const char* what, float factor, int kind)
{
    if (!IsYouListed())
        return;
    // Adding 0.5 before the cast rounds to the nearest percent, where the cast alone would cut: a
    // product of 114.9999 becomes 115.4999 and then 115.
    const int percent = static_cast<int>(factor * 100.0f + 0.5f);
    // Encoded once, so that the log and the other seats get the same text.
    const std::string line = EncodeViewSync({YourName() + " sets everyone's table " + what + " to ", percent});
    WriteGameLogString(line);
    Game().SendGameMessageText(kind, line);
}

// "/function N" and "/cardfunction N": function N - 1 of the plug-in, for N from 1 to 20.
void RunPluginFunction(const char* command, size_t cut, bool (*run)(const PluginClass&, int))
{
    // A missing or unreadable number becomes 0, which lies outside the range, so the command then
    // does nothing and logs nothing.
    const int n = IntegerTextValue(CommandArgument(command, cut), 0);
    if (n < 1 || n > 20)
        return;
    // The typed number counts from 1 and the index from 0: "/function 3" asks for index 2. run
    // answers true when there is no such function, which is what brings the log line.
    if (run(*gState->GetPlugin(), n - 1))
        WriteGameLog("Function is not defined.");
}

}  // namespace

void LogCommandZoom(const char* command)
{
    // 5 is the length of "/zoom", so "/zoom150" and "/zoom 150" read the same number. A bare
    // "/zoom" goes back to 100 percent.
    const int percent = PercentArgument(command, 5, 100);
    // A value out of range is refused, not held to the nearest bound: "/zoom 49" leaves the zoom
    // as it was.
    if (percent < 50 || percent > 700) {
        WriteRangeLine("Invalid syntax on zoom command. It should be /zoom N, where N is a zoom percentage (between "
                       "%i%% and %i%%).",
                       50, 700);
        return;
    }
    SetTableZoomPercent(percent);
}

void LogCommandZ(const char* command)
{
    // "/z 150" becomes "/zoom 150", so the cut of 5 in LogCommandZoom fits again. The expanded
    // string is a temporary that lives until the call returns; the handler must not keep the
    // pointer.
    LogCommandZoom(ExpandShortCommand(command, 2, "/zoom").c_str());
}

void LogCommandScale(const char* command)
{
    const int percent = PercentArgument(command, 6, 100);
    if (percent < 20 || percent > 300) {
        WriteRangeLine("Invalid syntax on scale command. It should be /scale N, where N is a scale percentage "
                       "(between %i%% and %i%%).",
                       20, 300);
        return;
    }
    SetCardScalePercent(percent);
}

void LogCommandTilt(const char* command)
{
    // The fallback 0 is itself a valid angle, so "/tilt" without a number, or with text that is no
    // number, sets the tilt to 0 and gives no syntax line.
    const int degrees = IntegerTextValue(CommandArgument(command, 5), 0);
    if (degrees < 0 || degrees > 80) {
        char line[256];
        std::snprintf(line, sizeof line,
                      "Invalid syntax on tilt command. It should be /tilt N, where N is an angle (between 0%% and %i "
                      "degrees).",
                      80);
        WriteGameLog(line);
        return;
    }
    SetTableTilt(degrees);
}

void LogCommandZoomSync(const char*)
{
    // The setting is a factor, not a percentage; SyncView turns 1.5 into 150.
    SyncView("zoom", gState->GetTableSettings().zoomFactor, GENERICGAMEZOOMSYNC);
}

void LogCommandScaleSync(const char*)
{
    SyncView("scale", gState->GetScaleFactor(), GENERICGAMESCALESYNC);
}

void SyncPlaymat()
{
    const ImageClass* playmat = GetTableBackgroundImage();
    // Both cases count as having no playmat: no image object at all, and an object whose image is
    // not loaded. The null test must come first.
    if (playmat == nullptr || !playmat->GetIsLoaded()) {
        WriteGameLog("Error: You can't sync everyone's table playmat because you don't have one loaded.");
        SetNeedsRedraw();
        return;
    }
    const std::string path = playmat->GetFilePath();
    // Keeps what follows the last slash: "images/mat.png" gives "mat.png". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, so the whole path is kept.
    const std::string file = path.substr(path.rfind('/') + 1);
    WriteGameLogString(YourName() + " sets everyone's table playmat to " + file + ".");
    // The seats get the bare file name, not the sentence written to the local log and not the
    // local folder.
    Game().SendGameMessageText(GENERICGAMEPLAYMATSYNC, EncodeText({file}));
    SetNeedsRedraw();
}

void LogCommandFunction(const char* command)
{
    // 9 is the length of "/function"; the cut must change along with the command word.
    RunPluginFunction(command, 9, &RunGeneralFunction);
}

void LogCommandF(const char* command)
{
    LogCommandFunction(ExpandShortCommand(command, 2, "/function").c_str());
}

void LogCommandCardFunction(const char* command)
{
    RunPluginFunction(command, 13, &RunCardFunction);
}

void LogCommandC(const char* command)
{
    // "/c5" becomes "/cardfunction5", from which the cut of 13 leaves "5" and so function index 4.
    LogCommandCardFunction(ExpandShortCommand(command, 2, "/cardfunction").c_str());
}

void LogCommandSpawnX(const char* command)
{
    const std::string rest = CommandArgument(command, 7);
    const size_t blank = rest.find(' ');
    // The count is the text before the first blank: "/spawnx3 Forest" gives count "3" and name
    // "Forest". Without a blank, substr takes everything as the count and the name stays empty.
    const std::string count = rest.substr(0, blank);
    const std::string name = blank == std::string::npos ? "" : CommandArgument(rest, blank + 1);
    int n = IntegerTextValue(count, 1);
    // Zero, negative and too large counts all mean one copy.
    if (n < 1 || n > kMaxSpawnCopies)
        n = 1;
    const PluginClass* plugin = gState->GetPlugin();
    // A name that finds no card is treated like no name, so the loop below then spawns the current
    // card.
    const bool named = !name.empty() && plugin->GetCard(plugin->FindCardByName(name.c_str())) != nullptr;
    // Copies that the table has no room for all are refused together, with one line.
    if (!CheckTableRoom(n))
        return;
    for (int i = 0; i < n; ++i) {
        if (named)
            SpawnCardByName(name.c_str());
        else
            SpawnCardFunction();
    }
}

void LogCommandSpawnNamed(const char* command)
{
    // The 7 characters cut are "/spawn" and its blank, which the command's row in the dispatcher
    // requires.
    SpawnCardByName(CommandArgument(command, 7).c_str());
}

void LogCommandSpawn(const char*)
{
    SpawnCardFunction();
}

void SetSecretMessage(const char* command)
{
    // The text is kept before the check below, so it is stored even when the local player is not
    // in the list and nothing is announced. Tabs in front are dropped as well as blanks.
    gState->GetProgramState().secretMessage = CommandArgument(command, 7, true);
    if (!IsYouListed())
        return;
    const std::string line = YourName() + " sets a secret message.";
    WriteGameLogString(line);
    // Only the fact that a message was set goes out here; the text itself stays local until
    // RevealSecretMessage sends it.
    SendLogLineToPeers(line);
    SetNeedsRedraw();
}

void RevealSecretMessage()
{
    if (!IsYouListed())
        return;
    // Revealing does not clear the message, so it can be shown again until "/secret" replaces it.
    const std::string line = YourName() + " reveals his secret message: " + gState->GetProgramState().secretMessage;
    WriteGameLogString(line);
    SendLogLineToPeers(line);
    SetNeedsRedraw();
}

void LogCommandLastCardDrawn()
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    const int drawer = gState->GetLastDrawnCardOwnerId();
    const int card = gState->GetLastDrawnCardId();
    // Both halves of the line must be known: the drawer still has to be in the player list and the
    // card has to exist in the plug-in.
    if (players.FindIndexById(drawer) < 0 || gState->GetPlugin()->GetCard(card) == nullptr) {
        WriteGameLog("No card was recently drawn.");
        return;
    }
    std::string line = YourName() + " announces the last card drawn: " + players.GetNameById(drawer) + " drew " + ".";
    // Index of the closing full stop, where the card's name belongs. It has to be taken before the
    // terminating zero is added to the copy: a line of 40 characters gives 39 either way, but only
    // while the string is measured.
    const int namePosition = static_cast<int>(line.size()) - 1;
    std::vector<char> text(line.begin(), line.end());
    text.push_back('\0');
    SendChatLine(text.data(), -1, card, namePosition);
    SetNeedsRedraw();
}

void LogCommandPing(const char*)
{
    GameClass& game = Game();
    // A list with a single entry leaves nobody who could answer.
    if (!game.GetIsConnected() || game.GetPlayerList().GetNumEntries() <= 1) {
        WriteGameLog("You can't ping because you aren't connected with anyone.");
        return;
    }
    WriteGameLog("Pinging players...");
    // The cast to uint32_t keeps the low 32 bits of the clock, and the cast to int keeps their
    // pattern, so the number sent can be negative: 4294967295 goes out as -1.
    game.SendGameMessageText(GENERICGAMEPING, EncodePing({static_cast<int>(static_cast<uint32_t>(NetGetTime()))}));
}

void LogCommandBeep(const char*)
{
    GameClass& game = Game();
    if (!game.GetIsConnected())
        return;
    game.SendGameMessageText(GENERICGAMEBEEP, "");
}

namespace {

// Copies the zone viewer's cards into the deck editor and tells everybody; false (with the
// message box) when the local player may not see that zone.
void CopyViewedZone(bool toCardPool)
{
    const ZoneViewportClass* viewer = GetZoneViewer();
    // The order matters: the null test protects the two calls after it, and the visibility test
    // keeps hidden cards from being copied.
    if (viewer == nullptr || !viewer->ShowsZone() || !viewer->GetIsZoneVisibleToYou()) {
        ShowOkMessage("Error: You can't copy a zone that is not visible to you.");
        return;
    }
    const PluginClass& plugin = *gState->GetPlugin();
    const ItemClass& zone = viewer->GetZone();
    // Entries whose index has no card in the plug-in are left out, so the deck editor gets only
    // indexes it can look up.
    std::vector<int> cards;
    for (int i = 0; i < zone.GetNumEntries(); ++i)
        if (plugin.GetCard(zone.ChildAt(i).GetCardIndex()) != nullptr)
            cards.push_back(zone.ChildAt(i).GetCardIndex());
    gCommandHooks.CopyCardsToDeckEditor(cards.data(), static_cast<int>(cards.size()), toCardPool);

    const int zoneIndex = viewer->GetZoneIndex();
    // Shared zones and player zones have separate name lists, so the same zone index means
    // different zones depending on the viewer's kind.
    const std::string zoneName = viewer->GetIsSharedZone() ? std::string("the ") + plugin.GetSharedZoneName(zoneIndex)
                                                           : std::string("his ") + plugin.GetGameZoneName(zoneIndex);
    SendChatString(YourName() + " is copying " + zoneName + " zone to his deck editor " +
                       (toCardPool ? "card pool." : "deck list.") + " (" + std::to_string(viewer->GetNumCards()) +
                       " cards copied)",
                   -1);
}

}  // namespace

void CopyZoneToDeckEditor()
{
    const int deckZone = gState->GetSelectedSuperZone();
    // The deck list needs a valid selected deck zone that the deck editor has a list for. This is
    // checked before the viewed zone, so its message comes first when both are wrong.
    if (!gState->GetPlugin()->IsValidDeckZoneIndex(deckZone) || !gCommandHooks.HasDeckEditorZoneList(deckZone)) {
        ShowOkMessage("Error: Unable to load to selected deck editor deck zone.");
        return;
    }
    CopyViewedZone(false);
}

void CopyZoneToCardPool()
{
    // The card pool does not depend on the selected deck zone, so only the visibility check
    // applies here.
    CopyViewedZone(true);
}
