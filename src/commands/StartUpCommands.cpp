// The start-up command files.
#include "commands/StartUpCommands.h"

#include "commands/LogCommandText.h"
#include "core/TextHelpers.h"

#include <limits>
#include <string_view>

namespace {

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

// Least form: arrives with the command language.
void RunStartUpLogCommands() {}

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
