// The file commands: transfers between players, downloads, files of the working folder, the rule
// book and plug-in files, the playmat, the lobby's user log and saving the game log.
#include "commands/FileCommands.h"

#include "commands/CommandHooks.h"
#include "commands/LogCommandText.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/OpenableLinks.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "platform/FileSystem.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "table/TableHooks.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

namespace {

// Used when "/serveruserlog" comes without a readable number.
constexpr int kDefaultUserLogSeconds = 600;

const char* const kSeatSyntax =
    "Error: Send function argument must be in the form \"/send N PATHNAME\" where N is the player's seat #.";

// The folder is relative to the working folder; deck transfers, the rule book and "/file" all
// build their paths on it.
std::string PluginFolder()
{
    return std::string("plugins/") + gState->GetPlugin()->GetName();
}

// The first word of text (up to a blank or the end) and the rest after its blanks.
std::string TakeWord(std::string& text)
{
    const size_t blank = text.find(' ');
    std::string word = text.substr(0, blank);
    // With "3 a.txt" the word is "3" and text becomes "a.txt", ready for the next call. Without a
    // blank the word is the whole text and text ends up empty, so a further call returns an empty
    // word. A path taken this way ends at its first blank.
    text = blank == std::string::npos ? "" : text.substr(blank);
    const size_t start = text.find_first_not_of(' ');
    text = start == std::string::npos ? "" : text.substr(start);
    return word;
}

// The player id in seat word (1 to 10, integer text); -1 for any other word or an empty seat.
int SeatWordPlayer(const std::string& word)
{
    // The fallback 0 lies outside the range, so text that is no number fails the same test as a
    // seat out of range.
    const int seat = IntegerTextValue(word, 0);
    if (seat < 1 || seat > 10)
        return -1;
    GameClass& game = gState->GetGame();
    const int id = game.GetSeatPlayerId(seat - 1);
    // A seat's id counts only while the player list still holds it, so callers can use any result
    // of 0 or more as a listed player.
    return id >= 0 && game.GetPlayerList().FindIndexById(id) >= 0 ? id : -1;
}

// Searches the whole command, not just the path word, so the file's name is noticed wherever it
// stands and in any mix of upper and lower case.
bool MentionsStartUpFile(const char* command)
{
    std::string text = command;
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold for non-ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("startuplogcommands.txt") != std::string::npos;
}

// A path that leads into a player's secure folder, however it is spelled.
bool LeadsIntoSecure(const char* command, std::string path)
{
    // Both the full command and the path word are brought to lower case with forward slashes
    // before they are compared, so "Secure\" and "secure/" count as the same.
    std::string text = command;
    for (std::string* s : {&text, &path}) {
        std::replace(s->begin(), s->end(), '\\', '/');
        std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
    }
    // Strips leading "./" and "/" in any mixture: ".//./secure/a" loses two characters, then one,
    // then two, and leaves "secure/a" for the prefix test below.
    while (StartsWithNoCase(path, "./") || StartsWithNoCase(path, "/"))
        path.erase(0, path[0] == '/' ? 1 : 2);
    // The first test finds the folder in the middle of a path, the second a path that begins with
    // it, where no slash precedes the name, and the third the bare folder name.
    return text.find("/secure/") != std::string::npos || path.rfind("secure/", 0) == 0 || path == "secure";
}

// The line of a look at target, the target marked as a link, sent to the others as prefix and
// target, then opened.
void ShowLinkTarget(const std::string& look, const char* prefix, const std::string& target)
{
    GameClass& game = gState->GetGame();
    const std::string line = std::string(game.GetPlayerList().GetYourName()) + look + target + ")";
    // The target's position in the line, stepping back over the target and the closing bracket.
    // For "Ann looks at a file. (" and a target of 20 characters the line has 43, so start is 43 -
    // 20 - 1 = 22 and marked is -20.
    const int start = static_cast<int>(line.size() - target.size()) - 1;
    // -1 and -3 mean no link and a spawned card, so such short targets stay unmarked.
    const int marked = target.size() > 1 && target.size() != 3 ? -static_cast<int>(target.size()) : -1;
    WriteGameLogLine(line.c_str(), game.GetYourIdOnNetwork(), marked, marked == -1 ? -1 : start);
    SendLogLineToPeers(prefix + target);
    OpenFileOrUrl(target.c_str());
}

}  // namespace

// Download, checksum, mkdir and delete all ask this one function, so a change to it alters which
// paths each of them accepts.
bool IsLocalPathAllowed(const std::string& path)
{
    return PlatformIsSafeRelativePath("", path);
}

void SetOutgoingFileTransfer(bool on)
{
    gState->SetIsAllowingFileTransfer(on);
    WriteGameLog(on ? "Outgoing file transfer is now enabled." : "Outgoing file transfer is now disabled.");
    // The preferences are saved after the flag has changed; saved before it, they could not take
    // in the new setting.
    gTableHooks.SavePreferences();
}

// Serves both the plain and the deck form. The checks run from the cheapest to the file itself,
// and each one that fails writes its own error and ends the command before anything is sent.
void LogCommandSend(const char* command, bool deck)
{
    SetNeedsRedraw();
    if (MentionsStartUpFile(command)) {
        WriteGameLog("Error: You can't send StartUpLogCommands.txt.");
        return;
    }
    GameClass& game = gState->GetGame();
    if (!game.GetIsConnected()) {
        WriteGameLog("Error: You are not connected and cannot send files to anyone.");
        return;
    }
    // The offsets are the lengths of the command words, nine characters for the deck form and five
    // for "/send"; a renamed command needs its number changed too.
    std::string rest = CommandArgument(command, deck ? 9 : 5);
    // TakeWord removes the seat from rest, so the call that reads the path must come after this
    // one.
    const int player = SeatWordPlayer(TakeWord(rest));
    if (player < 0) {
        WriteGameLog(kSeatSyntax);
        return;
    }
    if (player == game.GetYourIdOnNetwork()) {
        WriteGameLog("Error: You can't send a file to yourself.");
        return;
    }
    std::string path = TakeWord(rest);
    if (deck) {
        // A deck command without a name sends the loaded deck. When the state's name is "no deck",
        // path stays empty and becomes the bare decks folder, which the file test below turns
        // away.
        if (path.empty() && std::string_view(gState->GetDeckFileName()) != "no deck")
            path = gState->GetDeckFileName();
        path = PluginFolder() + "/decks/" + path;
    }
    // A folder opens for reading too, but holds nothing to send.
    if (PlatformGetFileSize(path) < 0 || !CanOpenFile(path.c_str())) {
        WriteGameLogString("Error: File not found: " + path);
        return;
    }
    game.SendFile(player, path.c_str(), path.c_str(), kPeerFilePluginData);
}

// Mirrors LogCommandSend, but the file lies with the other player, so no local file test is made;
// what is sent is only a request.
void LogCommandGet(const char* command, bool deck)
{
    SetNeedsRedraw();
    if (MentionsStartUpFile(command)) {
        WriteGameLog("Error: You can't get StartUpLogCommands.txt.");
        return;
    }
    GameClass& game = gState->GetGame();
    if (!game.GetIsConnected()) {
        WriteGameLog("Error: You are not connected and cannot get files from anyone.");
        return;
    }
    std::string rest = CommandArgument(command, deck ? 8 : 4);
    const std::string seat = TakeWord(rest);
    std::string path = TakeWord(rest);
    // Has to see the path as typed. Once the deck folder is put in front, "secure/a" would no
    // longer begin with "secure/", and the command text holds no slash before it either, so
    // neither test would match.
    if (LeadsIntoSecure(command, path)) {
        WriteGameLog("Error: You do not have permission to access a player's \"secure\" folder.");
        return;
    }
    const int player = SeatWordPlayer(seat);
    if (player < 0) {
        WriteGameLog(kSeatSyntax);
        return;
    }
    if (player == game.GetYourIdOnNetwork()) {
        WriteGameLog("Error: You can't get a file from yourself.");
        return;
    }
    // An empty deck name stays an empty path in the request and does not turn into the bare decks
    // folder.
    if (deck && !path.empty())
        path = PluginFolder() + "/decks/" + path;
    game.SendFileRequest(player, path.c_str(), path.c_str(), kPeerFilePluginData);
}

// This and the deck variant differ only in the flag, which picks the length of the command word
// and whether the decks folder is put before the path.
void LogCommandGetFile(const char* command)
{
    LogCommandGet(command, false);
}

void LogCommandGetDeck(const char* command)
{
    LogCommandGet(command, true);
}

void LogCommandGetScreen(const char* command)
{
    GameClass& game = gState->GetGame();
    const PlayerRecordClass& players = game.GetPlayerList();
    int target = -1;
    // With exactly two players taking part the seat may be left out, and the target is then the
    // first of them other than the local player.
    if (CountPlayersWhere(players, TakesPart) == 2) {
        const std::vector<int> others = PlayerIdsWhere(players, TakesPart, game.GetYourIdOnNetwork());
        if (!others.empty())
            target = others.front();
    }
    // A missing or unreadable number gives 0, which leaves the default target in place, as does
    // any number outside 1 to 10. A seat in range replaces the default even if it is empty, and
    // the command then ends in the error below.
    const int seat = IntegerTextValue(CommandArgument(command, 10), 0);
    if (seat >= 1 && seat <= 10)
        target = game.GetSeatPlayerId(seat - 1);
    const int index = target >= 0 ? players.FindIndexById(target) : -1;
    // The index test must come first, because GetEntry may only be asked for a player that was
    // found.
    if (index < 0 || !TakesPart(*players.GetEntry(index))) {
        WriteGameLog(
            "Error: There was a syntax error doing the \"/getscreen N\" command, where N should be the seat of "
            "the player.");
    } else {
        game.SendFileRequest(target, "", "", kPeerFileScreenshot);
    }
    SetNeedsRedraw();
}

void LogCommandDownload(const char* command)
{
    const std::string rest = CommandArgument(command, 9);
    const size_t blank = rest.find(' ');
    const std::string url = rest.substr(0, blank);
    std::string destination;
    // With the address alone, the file is named after its last part: an address ending in
    // "/maps/b.png" is saved as "b.png" in the working folder.
    if (blank == std::string::npos) {
        const size_t slash = url.rfind('/');
        destination = slash == std::string::npos ? url : url.substr(slash + 1);
    } else {
        // The destination runs from the first character after the blanks to the end, so it may
        // contain blanks itself, while the address cannot.
        const size_t start = rest.find_first_not_of(' ', blank);
        destination = start == std::string::npos ? "" : rest.substr(start);
    }
    if (!IsWebAddress(url.c_str())) {
        WriteGameLogString("Unable to download a file. It appears \"" + url + "\" is not a valid URL.");
        SetNeedsRedraw();
        return;
    }
    // The program writes only below its working folder.
    if (!IsLocalPathAllowed(destination)) {
        WriteGameLogString("Error: Unable to download to \"" + destination +
                           "\": the destination must be a path inside your tavvik folder.");
        SetNeedsRedraw();
        return;
    }
    // A nonzero result is reported here at once; otherwise the outcome is left to the two
    // callbacks, which write the line and redraw when they run.
    if (DownloadUrlToFile(url.c_str(), destination.c_str(), DownloadSuccessFunction, DownloadFailureFunction, 0) != 0) {
        WriteGameLogString("Download Failure: Unable to download from \"" + url + "\".");
        SetNeedsRedraw();
    }
}

void LogCommandDl(const char* command)
{
    LogCommandDownload(ExpandShortCommand(command, 3, "/download").c_str());
}

void DownloadSuccessFunction(int)
{
    // The callback's number is not used; the texts come from the queue's current entry, so this
    // must run while the finished download is still that entry.
    const DownloadFileEntry& entry = gState->GetDownloadQueue()->GetCurrentEntry();
    WriteGameLogString(std::string("Download Success: downloaded \"") + entry.GetPath() + "\" from \"" +
                       entry.GetURL() + "\".");
    SetNeedsRedraw();
}

void DownloadFailureFunction(int)
{
    const DownloadFileEntry& entry = gState->GetDownloadQueue()->GetCurrentEntry();
    WriteGameLogString(std::string("Download Failure: Unable to download from \"") + entry.GetURL() + "\".");
    SetNeedsRedraw();
}

void LogCommandChecksum(const char* command)
{
    const std::string path = CommandArgument(command, 9);
    if (path.empty()) {
        WriteGameLog("Checksum unable to be calculated because you left the file path blank.");
    } else {
        // A refused path is never read: it takes the value 0 and so ends in the same message as a
        // checksum that could not be calculated.
        const int32_t sum = IsLocalPathAllowed(path) ? GetFileChecksum(path.c_str()) : 0;
        if (sum == 0 || sum == -1)
            WriteGameLogString("Error. Unable to calculate a checksum for file path \"" + path + "\".");
        else
            WriteGameLogString("CheckSum=" + std::to_string(sum) + " for " + path + ".");
    }
    SetNeedsRedraw();
}

void LogCommandMkdir(const char* command)
{
    const std::string path = CommandArgument(command, 6);
    // The test comes before MakeDirectory, so a refused path leaves the disk untouched.
    if (!IsLocalPathAllowed(path)) {
        WriteGameLogString("Error: Unable to make a directory at \"" + path + "\".");
        return;
    }
    MakeDirectory(path.c_str());
    WriteGameLogString("You have made a directory in your tavvik folder called \"" + path + "\".");
}

void LogCommandDelete(const char* command)
{
    const std::string path = CommandArgument(command, 8);
    if (path.empty()) {
        WriteGameLog("Syntax error: The /delete command must be followed by a space, and then a path to the file to be "
                     "deleted.");
        return;
    }
    // DeleteFileAtPath answers true when nothing was removed.
    if (!IsLocalPathAllowed(path) || DeleteFileAtPath(path.c_str()))
        WriteGameLogString("Error: Unable to delete \"" + path + "\".");
    else
        WriteGameLogString("You have successfully deleted  \"" + path + "\".");
}

void LogCommandUpdate(const char* command)
{
    gCommandHooks.UpdatePluginFromURL(CommandArgument(command, 7, true).c_str());
}

void LogCommandUpdateAllImages(const char*)
{
    WriteGameLog("Downloading all missing card images.... (Note: card images download as needed, so this isn't "
                 "necessary.)");
    gState->GetPlugin()->DownloadAllMissingImages();
}

void LogCommandOutputLanguage(const char*)
{
    WriteGameLog("Created base language file, \"LanguageTranslation.txt\".");
    gCommandHooks.WriteWindowLanguageFile();
}

void LogCommandRule()
{
    SetNeedsRedraw();
    const std::string rulebook = gState->GetPlugin()->GetRulebookFile();
    if (rulebook.empty()) {
        WriteGameLog("Error: The plugin maker didn't define a rulebook link.");
        return;
    }
    // A web address is used as it stands; anything else is a file of the plug-in, so "rules.pdf"
    // becomes "plugins/NAME/rules.pdf".
    const std::string target = IsWebAddress(rulebook.c_str()) ? rulebook : PluginFolder() + "/" + rulebook;
    // The rule book comes with a downloaded plug-in: only a web page or a file of its folder opens.
    if (!IsOpenableLinkTarget(target)) {
        WriteGameLogString("Error: Can't find a rule book file at \"" + target + "\".");
        return;
    }
    ShowLinkTarget(" looks at the rulebook. (", "RULE:", target);
}

void LogCommandFile(const char* command)
{
    const std::string_view text(command);
    // Everything after the first blank is the file name, further blanks included: "/file my
    // notes.txt" has its blank at index 5 and names "my notes.txt". A command without a blank ends
    // silently.
    const size_t blank = text.size() > 1 ? text.find(' ', 1) : std::string_view::npos;
    if (blank == std::string_view::npos)
        return;
    const std::string target = PluginFolder() + "/" + std::string(text.substr(blank + 1));
    if (!IsOpenableLinkTarget(target)) {
        WriteGameLogString("Error: Can't find a file at \"" + target + "\".");
        SetNeedsRedraw();
        return;
    }
    ShowLinkTarget(" looks at a file. (", "FILE:", target);
    SetNeedsRedraw();
}

void LogCommandLoadPlaymat(const char* command)
{
    const std::string name = CommandArgument(command, 13);
    if (name.empty()) {
        WriteGameLog("Error: Syntax should be /loadplaymat IMAGEFILE, where IMAGEFILE is an image in your "
                     "images/backgrounds/ folder.");
        return;
    }
    const std::string path = "images/backgrounds/" + name;
    // The name is tested before the disk is asked, so a name leading out of the backgrounds folder
    // gets the same answer as a missing image.
    if (!PlatformIsSafeRelativePath("images/backgrounds", name) || !FileExistsAtPath(path)) {
        WriteGameLogString("Error: Unable to find image file at \"" + path + "\".");
        return;
    }
    // The name must be set first, because the hook takes no argument and works from the name held
    // in the state.
    gState->SetPlaymatName(name.c_str());
    gCommandHooks.ApplyPlaymatImage();
}

void LogCommandServerUserLog(const char* command)
{
    // No readable number gives the default of 600 seconds, while a typed 0 or a negative number is
    // passed on as it is and stops the log.
    const int seconds = IntegerTextValue(CommandArgument(command, 14), kDefaultUserLogSeconds);
    gCommandHooks.SetServerUserLog(seconds);
    if (seconds > 0)
        WriteGameLogString("Started recording a server user log every " + std::to_string(seconds) + " seconds.");
    else
        WriteGameLog("Stopped recording a server user log.");
}

// Does not alternate: speechEnabled is a constant false, so each call marks speech as disabled and
// writes the same line.
void ToggleTextToSpeech()
{
    // The platform offers no speech output.
    const bool speechEnabled = false;
    gState->SetIsSpeechDisabled(!speechEnabled);
    WriteGameLog(speechEnabled ? "Text to speech enabled." : "Text to speech disabled.");
}

std::string ChatLogNameForTime(const std::tm& when)
{
    char name[32];
    // tm_year counts from 1900 and tm_mon from 0, so a tm_year of 130 gives "30" and a tm_mon of 0
    // gives "01". The fields run from year to second with leading zeros, so names sort by time
    // within a century, and dots replace the colons that Windows file names cannot hold.
    std::snprintf(name, sizeof name, "%02d-%02d-%02d,%02d.%02d.%02d", (when.tm_year + 1900 - 2000) % 100,
                  when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
    return name;
}

void LogCommandSaveChatLog(const char* command)
{
    const std::string folder = std::string("plugins/") + gState->GetPlugin()->GetName() + "/logs";
    std::string name = CommandArgument(command, 4);
    if (name.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local = {};
        localtime_r(&now, &local);
        name = ChatLogNameForTime(local);
    }
    // The ending is compared without regard to case, so "game.TXT" stays and "game" becomes
    // "game.txt". It is added before the path test, which therefore judges the name that will
    // really be written.
    if (!EndsWithNoCase(name, ".txt"))
        name += ".txt";
    // A typed or plug-in given name stays below the logs folder.
    if (!PlatformIsSafeRelativePath(folder, name)) {
        WriteGameLog("Error: Syntax should be /log NAME, where NAME is a file name in your plugin's logs/ folder.");
        return;
    }
    const std::string path = folder + "/" + name;
    WriteGameLogString("You have saved the game chat log to " + path);
    gCommandHooks.SaveGameLogField(path.c_str());
    SetNeedsRedraw();
}
