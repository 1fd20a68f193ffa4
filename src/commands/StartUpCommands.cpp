// The start-up command files.
#include "commands/StartUpCommands.h"

#include "commands/LogCommandTable.h"
#include "commands/LogCommandText.h"
#include "commands/LogCommands.h"
#include "core/Files.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"

#include <limits>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kStartUpFile = "secure/StartUpLogCommands.txt";

// Commands a plug-in's own start-up file may not run.
constexpr const char* kRefusedCommands[] = {
    // files
    "/send",
    "/senddeck",
    "/get",
    "/getdeck",
    "/getscreen",
    "/mkdir",
    "/delete",
    "/checksum",
    "/mkupdate",
    "/outputlanguage",
    "/loadplaymat",
    "/loadzonemat",
    "/save",
    "/load",
    "/screenshot",
    "/savepreferences",
    "/saveprefs",
    // downloads (connecting to the lobby fetches the server list)
    "/download",
    "/dl",
    "/update",
    "/updateallimages",
    "/serverconnect",
    // the shell
    "/rule",
    "/file",
    "/gallery",
    // file transfer
    "/enablefiletransfer",
    "/disablefiletransfer",
    // logging switches
    "/log",
    "/netlog",
    "/serverlog",
    "/serveruserlog",
    // quitting, and the lobby watchdog that starts the program anew
    "/exit",
    "/quit",
    "/dcmonitor",
};

bool IsRefusedCommand(std::string_view command)
{
    const std::string word(FindCommandWord(command));
    // A command without a word runs nothing anyway.
    if (word.empty())
        return true;
    // The dispatcher takes most commands by the beginning of the word ("/logfile" runs "/log"), so
    // a word that begins with a refused command is refused too.
    for (const char* refused : kRefusedCommands) {
        if (StartsWithNoCase(word, refused))
            return true;
    }
    return false;
}

}  // namespace

void RunStartUpLogCommands()
{
    if (!GetLogCommandLegacyOverrides().runsStartUpFiles)
        return;
    std::string text;
    if (!ReadConfinedFile(kStartUpFile, kTextFileCap, text))
        return;
    std::vector<std::string> lines;
    SplitStartUpLogCommands(text, lines);
    for (const std::string& line : lines)
        RunLogCommand(line.c_str());
}

void RunPluginStartUpLogCommands(const PluginClass& plugin)
{
    if (!GetLogCommandLegacyOverrides().runsStartUpFiles)
        return;
    std::string text;
    if (!ReadConfinedFile(plugin.GetFolder() + "StartUpLogCommands.txt", kTextFileCap, text))
        return;
    std::vector<std::string> lines;
    SplitStartUpLogCommands(text, lines);
    for (const std::string& line : lines)
        RunLogCommandFromPlugin(line);
}

bool IsLogCommandRefusedFromPlugin(const std::string& line)
{
    // Every piece is looked at, however many: the last command of a long chain keeps its ";/"
    // inside, and a handler may pass its text on.
    for (const std::string& command : SplitCommandChain(line, std::numeric_limits<size_t>::max())) {
        if (IsRefusedCommand(command))
            return true;
    }
    return false;
}
