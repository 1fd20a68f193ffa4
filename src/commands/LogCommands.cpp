// The command dispatcher: the log input's Enter, chains, the program's table of command words in
// their order (the legacy program's is legacy/LegacyCommands.cpp), and the commands whose whole
// action is a switch of the state object.
#include "commands/LogCommands.h"

#include "commands/Chat.h"
#include "commands/CommandHooks.h"
#include "commands/FileCommands.h"
#include "commands/Gallery.h"
#include "commands/GameCommands.h"
#include "commands/LogCommandTable.h"
#include "commands/LogCommandText.h"
#include "commands/PlayCommands.h"
#include "commands/StartUpCommands.h"
#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "game/GameShortcuts.h"
#include "game/HandExchange.h"
#include "game/NewGame.h"
#include "game/PlayerRights.h"
#include "game/Seats.h"
#include "plugin/Plugin.h"
#include "plugin/PluginInstall.h"
#include "table/Dice.h"
#include "table/PluginFunctionActions.h"
#include "table/Shuffles.h"
#include "table/TableHooks.h"
#include "table/TablePlay.h"
#include "table/TableViewControls.h"
#include "table/TurnAndPhase.h"
#include "ui/UiHooks.h"
#include "ui/draw/Frame.h"
#include "ui/draw/Redraw.h"

#include <cstring>
#include <span>
#include <string_view>

// ---- The switches of the state object ----

void ToggleDeveloper(const char*)
{
    // Flips silently; the two switches below report their new state in the game log.
    gState->SetIsDeveloper(!gState->GetIsDeveloper());
}

void ToggleDisconnectMonitor(const char*)
{
    // A reference into the network state, so the assignment below changes the stored switch
    // itself.
    bool& on = gState->GetNetworkState().isServerDisconnectMonitor;
    on = !on;
    WriteGameLog(on ? "Server disconnect monitor is ON." : "Server disconnect monitor is OFF.");
}

void ToggleDisconnectAlarm(const char*)
{
    bool& on = gState->GetNetworkState().isServerDisconnectAlarm;
    on = !on;
    WriteGameLog(on ? "Server disconnect alarm is ON." : "Server disconnect alarm is OFF.");
}

namespace {

void ToggleNetLog(const char*)
{
    const bool on = !gState->GetIsPrintingNetMessages();
    gState->SetIsPrintingNetMessages(on);
    // The state object's flag and the lobby's packet log get the same new value, so the two cannot
    // drift apart through this command.
    gCommandHooks.SetLobbyPacketLog(on, "000NetLog");
    WriteServerLog(on ? "Logging for network bugs." : "Stopped logging for network bugs.");
}

void ToggleServerChatLog(const char*)
{
    bool& on = gState->GetProgramState().isServerChatLogging;
    // Only the flag changes here; this command does not itself open, write or remove the log file.
    on = !on;
    WriteGameLog(on ? "Server logging has been enabled. Saving to secure/ServerChatLog.txt."
                    : "Server logging has been disabled. Previous file is at secure/ServerChatLog.txt.");
}

// The rows in their order: matching stops at the first row that matches, so "/dl " is tried
// before "/d", "/draw" before "/d", "/zoomsync" before "/zoom" before "/z", "/spawnx" before
// "/spawn " before "/spawn", "/loadplaymat " before "/log" before "/load", "/savepreferences"
// before "/save".
const CommandRow kCommandRows[] = {
    {{"/vorrel"}, Match::kWhole, ToggleDeveloper},
    {{"/netlog"}, Match::kWhole, ToggleNetLog},
    {{"/screenshot"}, Match::kPrefix, [](const char*) { RequestScreenshot(); }},
    {{"/gallery"}, Match::kPrefix, [](const char*) { ViewScreenshotGalleryFunction(); }},
    {{"/dcmonitor"}, Match::kWhole, ToggleDisconnectMonitor},
    {{"/dcalarm"}, Match::kWhole, ToggleDisconnectAlarm},
    {{"/fix"}, Match::kWhole, [](const char*) { gCommandHooks.FixPanelHeights(); }},
    {{"/ping"}, Match::kPrefix, LogCommandPing},
    {{"/reportpluginchecksum"}, Match::kWhole, [](const char*) { gState->GetPlugin()->ReportChecksum(); }},
    {{"/spawnx"}, Match::kPrefix, LogCommandSpawnX},
    {{"/spawn "}, Match::kPrefix, LogCommandSpawnNamed},
    {{"/standcards"}, Match::kWhole, [](const char*) { ToggleCardsStanding(); }},
    {{"/spawn"}, Match::kWhole, LogCommandSpawn},
    {{"/beep"}, Match::kPrefix, LogCommandBeep},
    {{"/secret "}, Match::kPrefix, SetSecretMessage},
    {{"/reveal"}, Match::kPrefix, [](const char*) { RevealSecretMessage(); }},
    {{"/enablefiletransfer"}, Match::kPrefix, [](const char*) { SetOutgoingFileTransfer(true); }},
    {{"/disablefiletransfer"}, Match::kPrefix, [](const char*) { SetOutgoingFileTransfer(false); }},
    {{"/senddeck"}, Match::kPrefix, [](const char* command) { LogCommandSend(command, true); }},
    {{"/send "}, Match::kPrefix, [](const char* command) { LogCommandSend(command, false); }},
    {{"/getdeck "}, Match::kPrefix, LogCommandGetDeck},
    {{"/getscreen"}, Match::kPrefix, LogCommandGetScreen},
    {{"/get "}, Match::kPrefix, LogCommandGetFile},
    {{"/download "}, Match::kPrefix, LogCommandDownload},
    {{"/dl "}, Match::kPrefix, LogCommandDl},
    {{"/checksum"}, Match::kPrefix, LogCommandChecksum},
    {{"/updateallimages"}, Match::kPrefix, LogCommandUpdateAllImages},
    {{"/mkdir"}, Match::kPrefix, LogCommandMkdir},
    {{"/delete "}, Match::kPrefix, LogCommandDelete},
    {{"/mkupdate"}, Match::kPrefix, [](const char* c) { MakeUpdateList(CommandArgument(c, 9, true).c_str()); }},
    {{"/zoomsync", "/zs"}, Match::kPrefix, LogCommandZoomSync},
    {{"/scalesync", "/ss"}, Match::kPrefix, LogCommandScaleSync},
    {{"/playerchoose", "/pc", "/chooseplayer", "/cp"}, Match::kPrefix, [](const char*) { ChooseRandomPlayer(); }},
    {{"/hiddenmode", "/hm"}, Match::kPrefix, [](const char*) { ToggleHiddenPlayMode(); }},
    {{"/draw"}, Match::kPrefix, DrawCardsCommand},
    {{"/disconnect", "/disconnectgame", "/gamedisconnect"},
     Match::kWhole,
     [](const char*) { LeaveGameAndResetTable(); }},
    {{"/disconnectserver", "/serverdisconnect"},
     Match::kWhole,
     [](const char*) { gCommandHooks.DisconnectFromServer(); }},
    {{"/d"}, Match::kPrefix, LogCommandD},
    {{"/random"}, Match::kPrefix, LogCommandRandom},
    {{"/rand"}, Match::kPrefix, LogCommandRand},
    {{"/roll"}, Match::kPrefix, LogCommandRoll},
    {{"/rule"}, Match::kPrefix, [](const char*) { LogCommandRule(); }},
    {{"/file"}, Match::kPrefix, LogCommandFile},
    {{"/r"}, Match::kPrefix, LogCommandR},
    {{"/flip"}, Match::kPrefix, LogCommandFlip},
    {{"/lastcarddrawn", "/lcd"}, Match::kPrefix, [](const char*) { LogCommandLastCardDrawn(); }},
    {{"/outputlanguage"}, Match::kWhole, LogCommandOutputLanguage},
    {{"/serveruserlog"}, Match::kPrefix, LogCommandServerUserLog},
    {{"/hidemyfacedowncards"}, Match::kWhole, [](const char*) { SetFaceDownCardsVisibleToOwner(false); }},
    {{"/showmyfacedowncards"}, Match::kWhole, [](const char*) { SetFaceDownCardsVisibleToOwner(true); }},
    {{"/copyzonetodeckeditor"}, Match::kWhole, [](const char*) { CopyZoneToDeckEditor(); }},
    {{"/copyzonetocardpool"}, Match::kWhole, [](const char*) { CopyZoneToCardPool(); }},
    {{"/serverlog"}, Match::kWhole, ToggleServerChatLog},
    {{"/playmatsync", "/ps", "/syncplaymat", "/sp"}, Match::kWhole, [](const char*) { SyncPlaymat(); }},
    {{"/addpack ", "/ap "}, Match::kPrefix, LogCommandAddPack},
    {{"/cleartable", "/ct"}, Match::kWhole, [](const char*) { ClearTable(); }},
    {{"/clear"}, Match::kWhole, [](const char*) { ClearGameLog(); }},
    {{"/loadplaymat "}, Match::kPrefix, LogCommandLoadPlaymat},
    {{"/loadzonemat "}, Match::kPrefix, [](const char* command) { gCommandHooks.LogCommandLoadZoneMat(command); }},
    {{"/savepreferences", "/saveprefs"}, Match::kWhole, [](const char*) { gTableHooks.SavePreferences(); }},
    {{"/log"}, Match::kPrefix, LogCommandSaveChatLog},
    {{"/save"}, Match::kPrefix, LogCommandSave},
    {{"/load"}, Match::kPrefix, LogCommandLoad},
    {{"/exit", "/quit"}, Match::kWhole, [](const char*) { gUiHooks.QuitProgram(); }},
    {{"/serverconnect"}, Match::kWhole, [](const char*) { gCommandHooks.ConnectToLobbyServer(); }},
    {{"/host"}, Match::kWhole, [](const char*) { gCommandHooks.ShowHostGameWindow(); }},
    {{"/join"}, Match::kWhole, [](const char*) { gCommandHooks.ShowJoinGameByIpWindow(); }},
    {{"/newgame", "/new"}, Match::kWhole, [](const char*) { NewGame(); }},
    {{"/fullscreen", "/fs"}, Match::kWhole, [](const char*) { ToggleFullScreen(); }},
    {{"/spectate"}, Match::kWhole, [](const char*) { Spectate(); }},
    {{"/nextturn", "/nt"}, Match::kWhole, [](const char*) { NextTurn(); }},
    {{"/previousturn", "/prevturn", "/pt"}, Match::kWhole, [](const char*) { PreviousTurn(); }},
    {{"/turnset", "/setturn"}, Match::kPrefix, LogCommandTurnSet},
    {{"/nextphase", "/np"}, Match::kWhole, [](const char*) { NextPhase(); }},
    {{"/previousphase", "/prevphase", "/pp"}, Match::kWhole, [](const char*) { PreviousPhase(); }},
    {{"/phaseset", "/setphase"}, Match::kPrefix, LogCommandPhaseSet},
    {{"/function"}, Match::kPrefix, LogCommandFunction},
    {{"/f"}, Match::kPrefix, LogCommandF},
    {{"/cardfunction"}, Match::kPrefix, LogCommandCardFunction},
    {{"/cleardrawing", "/clearmarks", "/clearmarking", "/erasedrawing", "/erasemarks", "/erasemarking", "/cleararrows",
      "/erasearrows"},
     Match::kWhole,
     [](const char*) { ClearArrowsFunction(); }},
    {{"/c"}, Match::kPrefix, LogCommandC},
    {{"/zoom"}, Match::kPrefix, LogCommandZoom},
    {{"/z"}, Match::kPrefix, LogCommandZ},
    {{"/scale"}, Match::kPrefix, LogCommandScale},
    {{"/tilt"}, Match::kPrefix, LogCommandTilt},
    {{"/pan0", "/pancenter"}, Match::kWhole, [](const char*) { ResetTablePan(); }},
    {{"/="}, Match::kPrefix, LogCommandStatSet},
    {{"/-"}, Match::kPrefix, LogCommandStatSubtract},
    {{"/+"}, Match::kPrefix, LogCommandStatAdd},
    {{"/*"}, Match::kPrefix, LogCommandStatMultiply},
    {{"/player"}, Match::kPrefix, LogCommandPlayerStat},
    {{"/p"}, Match::kPrefix, LogCommandP},
    {{"/global"}, Match::kPrefix, LogCommandGlobalStat},
    {{"/g"}, Match::kPrefix, LogCommandG},
    {{"/shufflealldecks", "/sod"}, Match::kWhole, [](const char*) { ShuffleAllDecks(); }},
    {{"/shuffleseat"}, Match::kPrefix, LogCommandShuffleSeat},
    {{"/shuffle"}, Match::kPrefix, LogCommandShuffle},
    {{"/say "}, Match::kPrefix, LogCommandSay},
    {{"/s "}, Match::kPrefix, LogCommandS},
    {{"/tell "}, Match::kPrefix, LogCommandTell},
    {{"/t "}, Match::kPrefix, LogCommandW},
    {{"/whisper "}, Match::kPrefix, LogCommandWhisper},
    {{"/w "}, Match::kPrefix, LogCommandW},
    {{"/exchangeclockwise", "/ecw"}, Match::kWhole, [](const char*) { ExchangeHands(Game(), true); }},
    {{"/exchangecounterclockwise", "/eccw"}, Match::kWhole, [](const char*) { ExchangeHands(Game(), false); }},
};
// Adding or removing a row stops the build until this number is changed with it, so a row cannot
// get lost unnoticed. The count is of rows, not of command words, and says nothing about their
// order.
static_assert(std::size(kCommandRows) == 105, "the dispatcher carries every row of its table");

LogCommandLegacyOverrides& Overrides()
{
    // Built on the first call, so it is ready however early another part installs its overrides.
    // It starts with the program's rows and the defaults of the struct: chains on, spectators'
    // commands off, start-up files run.
    static LogCommandLegacyOverrides overrides{kCommandRows};
    return overrides;
}

// The legacy program's own table, in its own order: far fewer commands, several words without
// their blank, and the developer word spelled exactly.

// Whether word (of a command, as FindCommandWord cuts it) picks the row's word rowWord. A row
// word that ends in a blank takes only a command whose word is the rest and is followed by a
// blank.
bool WordMatches(std::string_view command, std::string_view word, const char* rowWord, Match match)
{
    std::string_view row(rowWord);
    // The blank at the end of a row word is a condition of its own and applies whatever the row's
    // match kind is.
    if (!row.empty() && row.back() == ' ') {
        row.remove_suffix(1);
        // For the row word "/dl ", the command "/dl x" matches: its word is "/dl" and a blank
        // follows. "/dl" alone does not, nor does "/dlx", whose word is longer, nor a tab after
        // the word. The size test has to stand before command[row.size()], which would otherwise
        // read past the end.
        return word.size() == row.size() && command.size() > row.size() && command[row.size()] == ' ' &&
               IsEqualNoCase(std::string(word).c_str(), std::string(row).c_str());
    }
    // Compares the whole command, so both an argument and a different case make it fail.
    if (match == Match::kExact)
        return command == row;
    // Equal sizes mean that nothing follows the word, not even a blank: "/clear" matches its row,
    // while "/clear " with a trailing blank does not and goes on to the later rows.
    if (match == Match::kWhole)
        return word.size() == command.size() && IsEqualNoCase(std::string(word).c_str(), rowWord);
    // The row word is compared with the command's word only, so an argument may be attached or
    // follow a blank: "/zoom150" and "/zoom 150" both match "/zoom". For the same reason a short
    // word such as "/d" takes every longer word that no earlier row has claimed.
    return StartsWithNoCase(std::string(word), rowWord);
}

const CommandRow* FindRow(const char* command)
{
    const std::string_view text(command);
    const std::string_view word = FindCommandWord(text);
    // Text without a command word, such as a lone "/", fits no row, and the caller gets null as
    // for an unknown word.
    if (word.empty())
        return nullptr;
    // The first matching row wins, so a longer prefix has to stand before a shorter one. "/zoom
    // 150" passes "/zoomsync", because its word is too short for it, and is taken by "/zoom"
    // before "/z" is tried.
    for (const CommandRow& row : GetLogCommandLegacyOverrides().rows) {
        for (const char* rowWord : row.words) {
            // Words a row does not give are null and end its list. A row that fills all kMaxWords
            // has no null, and there the loop ends with the array.
            if (rowWord == nullptr)
                break;
            if (WordMatches(text, word, rowWord, row.match))
                return &row;
        }
    }
    return nullptr;
}

// Set while a line of the plug-in's start-up file runs.
bool gIsRunningPluginCommand = false;

}  // namespace

void SetLogCommandLegacyOverrides(const LogCommandLegacyOverrides& overrides)
{
    // Copies the struct, but the span in it only refers to the rows. The array behind it has to
    // stay alive for as long as these overrides are in force.
    Overrides() = overrides;
}

const LogCommandLegacyOverrides& GetLogCommandLegacyOverrides()
{
    return Overrides();
}

const char* FindLogCommandRow(const char* command)
{
    const CommandRow* row = command != nullptr ? FindRow(command) : nullptr;
    // Gives the row's first word whichever spelling was typed, so "/nt" is reported as
    // "/nextturn". Null means that the command is null or matches no row.
    return row != nullptr ? row->words[0] : nullptr;
}

void RunLogCommand(const char* command)
{
    // A null command, or one from a player who may not change the game, is dropped without a log
    // line, unless the overrides let spectators run commands. This stands before the lookup, so it
    // covers every row, including those that only change the local view.
    if (command == nullptr || (!GetLogCommandLegacyOverrides().spectatorsRunCommands && !YouMayChangeGame()))
        return;
    // The refusal applies only while a plug-in line is running; the same command typed by the
    // player passes. It has to come before the row's action runs, and its message goes to the
    // plug-in log, not to the game log.
    if (gIsRunningPluginCommand && IsLogCommandRefusedFromPlugin(command)) {
        WritePluginLogString(std::string("The plugin's start-up command \"") + command +
                             "\" was not run: plugins may not touch files, downloads, the shell, file transfer or "
                             "logging, nor quit the program.");
        return;
    }
    const CommandRow* row = FindRow(command);
    if (row == nullptr) {
        // The wording comes from the edition's traits, so the text for an unknown command can
        // differ between editions.
        WriteGameLog(GetEditionTraits().undefinedLogCommandText);
        return;
    }
    // The action gets the whole command, not just the argument. Each handler that reads an
    // argument cuts its own command word off, which is why the cut lengths in the handlers must
    // agree with the words in the table.
    row->action(command);
}

void RunLogCommandChain(const char* text)
{
    if (text == nullptr)
        return;
    if (!GetLogCommandLegacyOverrides().chains) {
        // Without chains a ";/" stays in the text and reaches the handler as part of the argument.
        RunLogCommand(text);
        return;
    }
    // The parts are copies, so a command that changes the buffer text points to does not affect
    // the commands still to come.
    const std::vector<std::string> commands = SplitCommandChain(text);
    for (size_t i = 0; i < commands.size(); ++i) {
        // True while further commands follow, false for the last one: "/draw;/nt;/roll" runs with
        // true, true, false. A single command thus runs with false, like one typed without a
        // chain. It must be set before the command runs, since the command may read it.
        gState->SetIsRunningCommandChain(i + 1 < commands.size());
        // The result of a command is not known here, so an unknown or refused one does not stop
        // the rest of the chain.
        RunLogCommand(commands[i].c_str());
    }
    // Leaves the flag cleared after the chain even if the last command changed it while running.
    gState->SetIsRunningCommandChain(false);
}

void RunLogCommandFromPlugin(const std::string& line)
{
    // The earlier value is restored rather than false, so a plug-in line run from within another
    // one does not lift the restrictions for the rest of the outer line.
    const bool wasRunning = gIsRunningPluginCommand;
    gIsRunningPluginCommand = true;
    // Goes straight to RunLogCommand and not through the chain runner, so a start-up line stays
    // one command even when it contains ";/".
    RunLogCommand(line.c_str());
    gIsRunningPluginCommand = wasRunning;
}

void RunGameLogInput(const std::string& text)
{
    // An empty input sends nothing, and the return also keeps text[0] below on a real character.
    if (text.empty())
        return;
    // Only a "/" as the very first character makes a command; with a blank in front, the text goes
    // out as chat. A mistyped command gets the undefined-command line and is not sent to the other
    // players.
    if (text[0] == '/')
        RunLogCommandChain(text.c_str());
    else
        SendChatString(text, gState->GetGame().GetYourIdOnNetwork());
}

void ClearGameLog()
{
    gCommandHooks.ClearGameLogField();
    // Written after the field is emptied, so this line remains as the first one of the new log.
    WriteGameLog("Cleared Log.");
    SetNeedsRedraw();
}
