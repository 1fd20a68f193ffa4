// The file commands: their refusals and game log lines, the transfers they start, the switches,
// and what "/rule", "/file" and the other players' rule book and file links may open.
#include "CommandTestSupport.h"

#include "commands/FileCommands.h"
#include "core/Edition.h"
#include "core/Files.h"
#include "core/OpenableLinks.h"
#include "game/GameMessages.h"
#include "net/ProgramMessage.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"

#include "support/HookStandIns.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Argument lists handed to the launch hook, program name first. The list stands outside the
// fixture because the hook is a lambda without captures; it therefore outlives each test and has
// to be cleared by the next.
std::vector<std::vector<std::string>> gLaunches;

class FileCommandsTest : public CommandTest
{
protected:
    FileCommandsTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        gLaunches.clear();
        PlatformSetLaunchHook([](const std::vector<std::string>& arguments) { gLaunches.push_back(arguments); });
        gStandIns.appliedPlaymats.clear();
        gStandIns.serverUserLogIntervals.clear();
    }
    // The hook is global too. Taking it out keeps later tests from recording into this file's
    // list.
    ~FileCommandsTest() override { PlatformSetLaunchHook(nullptr); }

    // A kind 61 notice from player 2, as it arrives.
    Lines ReceiveNotice(const std::string& text)
    {
        // The packet skips the transport and goes straight to the receiving code. Player 2 must
        // already be in the game, so call Seat before this.
        BitStream stream;
        EncodeProgramMessageString(stream, text, ID_GENERIC, GENERICGAMEVIEWNOTICE, 2, 2, 0, true);
        Packet packet;
        packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        const int before = GameLog().GetNumEntries();
        gState->GetGame().ReceiveGameMessage(packet);
        return GameLines(before);
    }

    // The link the game log's last line carries; "" when none.
    std::string LastLineLink()
    {
        // Lines still pending are written first; otherwise the last entry might not be the line
        // just produced. A negative result from FindLineLink means that the line holds no link.
        FlushPendingLogLines();
        std::string link;
        return GameLog().FindLineLink(GameLog().GetNumEntries() - 1, link) < 0 ? "" : link;
    }
};

// Shared by the rows where the seat is out of range, not a number or empty. "/get" answers a bad
// seat with this same text, although it speaks of sending.
const char* const kSeatSyntax =
    "Error: Send function argument must be in the form \"/send N PATHNAME\" where N is the player's seat #.";

TEST_F(FileCommandsTest, EachCommandWritesItsLineAndRefusesWhatItMust)
{
    // With three players "/getscreen" has two possible targets, so leaving out the seat is an
    // error here. In a game of two the same command succeeds.
    Seat(3);
    folder.WriteFile("sum.txt", "ab\r\nc");
    folder.WriteFile("gone.txt", "x");
    folder.WriteFile("images/backgrounds/felt.png", "png");
    // The expected value is computed from the same text, carriage return included, so the command
    // must read the file without changing its line ends.
    const std::string sum = std::to_string(GetTextChecksum("ab\r\nc"));
    // With this deck name "/senddeck" reports a path that stops at the decks folder.
    gState->SetDeckFileName("no deck");
    // The rows run in order on one state, so a row may depend on those before it: the transfer
    // switch goes off and then on again, and gone.txt can be deleted only once. The order of the
    // checks shows too: "/send 1 x.txt" is refused as sending to yourself although x.txt doesn't
    // exist either. The secure folder is recognised through "..", "./", capitals and a backslash.
    const struct
    {
        const char* command;
        Lines lines;
    } cases[] = {
        // sending: the protected file in any case, the seat, yourself, the path cut at a blank
        {"/send 2 plugins/Quillmoor/StartUpLogCommands.TXT", {"Error: You can't send StartUpLogCommands.txt."}},
        {"/send 11 x.txt", {kSeatSyntax}},
        {"/send 0 x.txt", {kSeatSyntax}},
        {"/send two x.txt", {kSeatSyntax}},
        {"/send 4 x.txt", {kSeatSyntax}},  // an empty seat
        {"/send 1 x.txt", {"Error: You can't send a file to yourself."}},
        {"/send 2 decks/my deck.dek", {"Error: File not found: decks/my"}},
        {"/senddeck 2", {"Error: File not found: plugins/Quillmoor/decks/"}},
        // asking: the secure folder however it is spelled, but not a name that holds "secure"
        {"/get 2 secure/Preferences.txt",
         {"Error: You do not have permission to access a player's \"secure\" folder."}},
        {"/get 2 plugins/../secure/x", {"Error: You do not have permission to access a player's \"secure\" folder."}},
        {"/get 2 ./SECURE/x", {"Error: You do not have permission to access a player's \"secure\" folder."}},
        {"/get 2 secure\\x", {"Error: You do not have permission to access a player's \"secure\" folder."}},
        {"/getdeck 2 x/StartUpLogCommands.txt", {"Error: You can't get StartUpLogCommands.txt."}},
        {"/get 1 a.txt", {"Error: You can't get a file from yourself."}},
        {"/get x a.txt", {kSeatSyntax}},
        {"/getscreen",
         {"Error: There was a syntax error doing the \"/getscreen N\" command, where N should be the seat "
          "of the player."}},
        {"/getscreen 7",
         {"Error: There was a syntax error doing the \"/getscreen N\" command, where N should be the "
          "seat of the player."}},
        // downloads: the scheme, and a destination that would leave the working folder
        {"/download card.jpg", {"Unable to download a file. It appears \"card.jpg\" is not a valid URL."}},
        {"/dl file:///etc/passwd",
         {"Unable to download a file. It appears \"file:///etc/passwd\" is not a valid URL."}},
        {"/download http://127.0.0.1/a.txt ../a.txt",
         {"Error: Unable to download to \"../a.txt\": the destination must be a path inside your tavvik folder."}},
        {"/download https://127.0.0.1/a.txt /tmp/a.txt",
         {"Error: Unable to download to \"/tmp/a.txt\": the destination must be a path inside your tavvik folder."}},
        // files of the working folder
        {"/checksum", {"Checksum unable to be calculated because you left the file path blank."}},
        {"/checksum   nosuch.txt", {"Error. Unable to calculate a checksum for file path \"nosuch.txt\"."}},
        {"/checksum ../sum.txt", {"Error. Unable to calculate a checksum for file path \"../sum.txt\"."}},
        {"/checksum sum.txt", {"CheckSum=" + sum + " for sum.txt."}},
        {"/mkdir made", {"You have made a directory in your tavvik folder called \"made\"."}},
        {"/mkdir ../up", {"Error: Unable to make a directory at \"../up\"."}},
        {"/delete ",
         {"Syntax error: The /delete command must be followed by a space, and then a path to the file to be deleted."}},
        {"/delete nosuchfile", {"Error: Unable to delete \"nosuchfile\"."}},
        {"/delete /etc/hostname", {"Error: Unable to delete \"/etc/hostname\"."}},
        {"/delete gone.txt", {"You have successfully deleted  \"gone.txt\"."}},
        // the playmat
        {"/loadplaymat  ",
         {"Error: Syntax should be /loadplaymat IMAGEFILE, where IMAGEFILE is an image in your images/backgrounds/ "
          "folder."}},
        {"/loadplaymat nosuch.jpg", {"Error: Unable to find image file at \"images/backgrounds/nosuch.jpg\"."}},
        {"/loadplaymat ../../sum.txt", {"Error: Unable to find image file at \"images/backgrounds/../../sum.txt\"."}},
        {"/loadplaymat felt.png", {}},
        // the lobby's user log
        {"/serveruserlog", {"Started recording a server user log every 600 seconds."}},
        {"/serveruserlog 45", {"Started recording a server user log every 45 seconds."}},
        {"/serveruserlog 0", {"Stopped recording a server user log."}},
        {"/serveruserlog -5", {"Stopped recording a server user log."}},
        // the outgoing transfer switch and the rest
        {"/disablefiletransfer", {"Outgoing file transfer is now disabled."}},
        {"/enablefiletransfer", {"Outgoing file transfer is now enabled."}},
        {"/outputlanguage", {"Created base language file, \"LanguageTranslation.txt\"."}},
    };
    // The fixture doesn't reset this counter, so the check below compares it with its value from
    // before the loop.
    const int saves = gStandIns.preferencesSaves;
    for (const auto& c : cases)
        EXPECT_EQ(LinesOf(c.command), c.lines) << c.command;

    EXPECT_TRUE(transport.sent.empty()) << "no refused command sends anything";
    EXPECT_TRUE(folder.Exists("made"));
    // The log line alone would not prove the deletion, so the folder is checked as well.
    EXPECT_FALSE(folder.Exists("gone.txt"));
    EXPECT_TRUE(folder.Exists("LanguageTranslation.txt"));
    EXPECT_EQ(gStandIns.appliedPlaymats, Lines{"felt.png"});
    // Without a number the interval is 600. Zero and negative numbers are handed on as typed, and
    // both are reported as stopping the log.
    EXPECT_EQ(gStandIns.serverUserLogIntervals, (std::vector<int>{600, 45, 0, -5}));
    EXPECT_TRUE(gState->GetIsAllowingFileTransfer());
    // The whole table may save the preferences exactly twice.
    EXPECT_EQ(gStandIns.preferencesSaves, saves + 2);
}

TEST_F(FileCommandsTest, FilesAndRequestsGoToThePlayerInTheSeat)
{
    Seat(2);
    // The name has no extension because "/send" ends its path at the first blank: "decks/my
    // deck.dek" becomes "decks/my". The same command fails in the test above, where this file
    // isn't written.
    folder.WriteFile("decks/my", "mine");
    folder.WriteFile("plugins/Quillmoor/decks/Burn.dek", "deck");
    // Only the file name is set; the deck commands put the plug-in's decks folder in front of it.
    gState->SetDeckFileName("Burn.dek");
    // The two kinds of command differ in what must exist here. A file to be sent has to be in the
    // local folder, while Other.dek is never written, because a request names a file on the other
    // player's side. "decks/secure.txt" passes because only a folder of that name is barred.
    const struct
    {
        const char* command;
        int kind;
        int addressee;
        const char* path;  // what the message names
    } cases[] = {
        {"/send 2 decks/my deck.dek", GENERICGAMEFILE, 2, "decks/my"},
        {"/senddeck 2", GENERICGAMEFILE, 2, "plugins/Quillmoor/decks/Burn.dek"},
        {"/get 2 decks/secure.txt", GENERICGAMEFILEREQUEST, 2, "decks/secure.txt"},
        {"/getdeck 2 Other.dek", GENERICGAMEFILEREQUEST, 2, "plugins/Quillmoor/decks/Other.dek"},
        {"/getscreen", GENERICGAMEFILEREQUEST, 2, ""},  // the only other player
    };
    for (const auto& c : cases) {
        transport.sent.clear();
        RunLogCommand(c.command);
        // This has to be an ASSERT, since the lines after it read the first message.
        ASSERT_EQ(transport.sent.size(), 1u) << c.command;
        EXPECT_EQ(transport.sent[0].kind, c.kind) << c.command;
        EXPECT_EQ(transport.sent[0].addressee, c.addressee) << c.command;
        // The message may hold more than the path, so it is only searched. The empty path of
        // "/getscreen" is found in any text, which leaves that row testing the kind and the
        // addressee.
        EXPECT_NE(transport.sent[0].text.find(c.path), std::string::npos) << c.command;
    }

    // With three players the seat must be named.
    Seat(3);
    // The table's last message is still in the list, so it is cleared before the count is checked.
    transport.sent.clear();
    RunLogCommand("/getscreen 3");
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMEFILEREQUEST);
    EXPECT_EQ(transport.sent[0].addressee, 3);
}

TEST_F(FileCommandsTest, WithoutAConnectionNothingIsSentOrAskedFor)
{
    // Seat isn't called in this test, so the game has neither players nor the catching transport.
    // The connection is checked before the seat and the file, which are both missing here as well.
    EXPECT_EQ(LinesOf("/send 2 x.txt"), Lines{"Error: You are not connected and cannot send files to anyone."});
    EXPECT_EQ(LinesOf("/getdeck 2 x.dek"), Lines{"Error: You are not connected and cannot get files from anyone."});
}

TEST_F(FileCommandsTest, TheSpeechSwitchAlwaysLeavesSpeechDisabled)
{
    // Speech starts out enabled, so the true value below can only come from the call.
    gState->SetIsSpeechDisabled(false);
    ToggleTextToSpeech();
    EXPECT_TRUE(gState->GetSoundSettings().isSpeechDisabled);
    EXPECT_EQ(GameLines(), Lines{"Text to speech disabled."});
}

// What "/rule" and "/file" open, and what a peer's notice marks as a link that the log would open.
TEST_F(FileCommandsTest, OnlyWebPagesAndFilesOfThePluginFolderOpen)
{
    Seat(2);
    folder.WriteFile("plugins/Quillmoor/notes.txt", "notes");
    // The file really exists, so each refusal that leads to it is due to its place outside the
    // plug-in's folder.
    folder.WriteFile("secret.txt", "outside the plug-in");
    const std::string tool = folder.WriteFile("plugins/Quillmoor/tool.sh", "#!/bin/sh\n");
    // The execute bit makes this a program and not just a document, although it lies inside the
    // permitted folder.
    chmod(tool.c_str(), 0755);
    // The link's target is relative to the folder that holds the link, so "../../" climbs from
    // plugins/Quillmoor to the working folder and reaches secret.txt. The name itself looks
    // harmless; only following the link shows where it leads.
    ASSERT_EQ(symlink("../../secret.txt", (folder.Path() + "/plugins/Quillmoor/out.txt").c_str()), 0);
    gState->GetPlugin()->SetRulebookFile("rulebook.pdf");

    // One command does three things that are checked in turn: it writes the line, launches the
    // file and sends a notice to the other seats.
    EXPECT_EQ(LinesOf("/rule"), Lines{"P1 looks at the rulebook. (plugins/Quillmoor/rulebook.pdf)"});
    EXPECT_EQ(LastLineLink(), "plugins/Quillmoor/rulebook.pdf");
    EXPECT_EQ(LinesOf("/file notes.txt"), Lines{"P1 looks at a file. (plugins/Quillmoor/notes.txt)"});
    // A web page is used as it stands, without the plug-in's folder in front.
    gState->GetPlugin()->SetRulebookFile("https://rules.example/quillmoor");
    EXPECT_EQ(LinesOf("/rule"), Lines{"P1 looks at the rulebook. (https://rules.example/quillmoor)"});
    // A local file opens by its absolute path.
    const std::string plugin = folder.Path() + "/plugins/Quillmoor/";
    // The launches are compared in the order of the commands. Only the launched path is absolute;
    // the log lines above and the notices below keep it relative to the working folder.
    EXPECT_EQ(gLaunches, (std::vector<std::vector<std::string>>{{"xdg-open", plugin + "rulebook.pdf"},
                                                                {"xdg-open", plugin + "notes.txt"},
                                                                {"xdg-open", "https://rules.example/quillmoor"}}));
    ASSERT_EQ(transport.sent.size(), 3u);
    EXPECT_EQ(transport.sent[0].kind, GENERICGAMEVIEWNOTICE);
    // The notice carries a tag and the bare target. The receiving seat builds the sentence itself,
    // with the sender's name in front.
    EXPECT_EQ(transport.sent[0].text, "RULE:plugins/Quillmoor/rulebook.pdf");
    EXPECT_EQ(transport.sent[1].text, "FILE:plugins/Quillmoor/notes.txt");

    // A plug-in's rule book setting and a typed name open nothing outside the plug-in's folder.
    gLaunches.clear();
    // The rows fail for different reasons: no setting at all, a path that climbs out with "..", a
    // scheme that is not a web page's, a link that leads outside and an executable file. The error
    // quotes the path as it was put together, before any ".." is resolved.
    const struct
    {
        const char* rulebook;  // null: "/file" with command
        const char* command;
        const char* line;
    } refused[] = {
        {"", "/rule", "Error: The plugin maker didn't define a rulebook link."},
        {"../../secret.txt", "/rule", "Error: Can't find a rule book file at \"plugins/Quillmoor/../../secret.txt\"."},
        {"ftp://rules.example/r", "/rule", "Error: Can't find a rule book file at \"ftp://rules.example/r\"."},
        {nullptr, "/file ../../secret.txt", "Error: Can't find a file at \"plugins/Quillmoor/../../secret.txt\"."},
        {nullptr, "/file out.txt", "Error: Can't find a file at \"plugins/Quillmoor/out.txt\"."},
        {nullptr, "/file tool.sh", "Error: Can't find a file at \"plugins/Quillmoor/tool.sh\"."},
        {nullptr, "/file decks", "Error: Can't find a file at \"plugins/Quillmoor/decks\"."},
    };
    for (const auto& r : refused) {
        // The setting stays in the plug-in from row to row, so the "/file" rows run with the last
        // rule book still set.
        if (r.rulebook != nullptr)
            gState->GetPlugin()->SetRulebookFile(r.rulebook);
        // A null rule book is replaced by an empty text here, because a null character pointer
        // must not be streamed.
        EXPECT_EQ(LinesOf(r.command), Lines{r.line}) << r.command << " " << (r.rulebook ? r.rulebook : "");
    }
    // With no name after it "/file" writes nothing, not even an error.
    EXPECT_EQ(LinesOf("/file"), Lines{});
    EXPECT_TRUE(gLaunches.empty());
    // The list wasn't cleared after the three successful commands, so a count of three shows that
    // the refused ones told the other seats nothing.
    EXPECT_EQ(transport.sent.size(), 3u);

    // A peer's notice marks its whole target; the log's link rule decides what a click opens.
    const struct
    {
        // Some targets are barred by where they lead and others by their form: a blank inside an
        // address is enough to refuse it, and secret.txt fails because it lies in the working
        // folder itself, outside the plug-in's.
        const char* notice;
        bool opens;
    } notices[] = {
        {"RULE:plugins/Quillmoor/rulebook.pdf", true},
        {"FILE:https://rules.example/page", true},
        {"RULE:plugins/Quillmoor/../../secret.txt", false},
        {"FILE:/etc/passwd", false},
        {"FILE:plugins/Quillmoor/out.txt", false},
        {"FILE:plugins/Quillmoor/tool.sh", false},
        {"RULE:secret.txt", false},
        {"FILE:file:///etc/passwd", false},
        {"RULE:https://x.example/a b", false},
        {"RULE:ftp://rules.example/r", false},
    };
    for (const auto& n : notices) {
        // A notice writes its one line even when its target may not be opened, so the player still
        // sees what was named.
        ASSERT_EQ(ReceiveNotice(n.notice).size(), 1u) << n.notice;
        // "RULE:" and "FILE:" are both five characters long, so what remains is the target. In the
        // row with two "file" parts only the first is the tag.
        const std::string target = std::string(n.notice).substr(5);
        // The marked link is the entire target, even past a blank. If the mark stopped at the
        // blank, a click would open a shorter address than the one shown, and the rule checked
        // next would judge the wrong text.
        EXPECT_EQ(LastLineLink(), target) << n.notice;
        EXPECT_EQ(IsOpenableLinkTarget(target), n.opens) << n.notice;
    }
}

}  // namespace
