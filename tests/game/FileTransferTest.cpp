// Files between players: what a request is answered with, what a received file may be stored as,
// and the paths a peer may name.
#include "GameMessagesTestSupport.h"
#include "core/Edition.h"
#include "core/PeerPaths.h"
#include "game/GameLegacyOverrides.h"

#include <filesystem>
#include <unistd.h>

namespace {

// Both seats live in one process and share gState, the folder and the game log. A line found there
// may come from either side, and a file written for one seat is there for the other too. Only the
// network log is read per seat.
class FileTransferTest : public GameMessagesFixture
{
protected:
    FileTransferTest()
    {
        // Peer paths are allowed below the folder of the plug-in in use, so the name has to match
        // the plugins/Test paths of the tests.
        gState->SetPluginNameText("Test");
        gState->SetIsAllowingFileTransfer(true);
        gState->GetSoundSettings().isReceiveAndPlayEnabled = true;
        // Host 1 asks, player 2 answers.
        Wire({1, 2});
    }
    // The edition is set for the whole program, so it is put back here even when a test that
    // changed it ends early.
    ~FileTransferTest() override { SetEdition(Edition::kLater); }

    // The whole line has to match. LoggedPrefix is for lines whose ending does not matter, or for
    // showing that no line of a sort was written.
    bool Logged(const std::string& line) const
    {
        const auto& lines = GameLogLines::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool LoggedPrefix(const std::string& prefix) const
    {
        for (const std::string& line : GameLogLines::Lines())
            if (line.compare(0, prefix.size(), prefix) == 0)
                return true;
        return false;
    }
    // The fake network records copies under their number on the wire, so the game's kind has to be
    // converted before comparing.
    int CopiesOf(int kind, int to) const
    {
        int count = 0;
        for (const FakeNetwork::Copy& copy : net.copies)
            if (copy.kind == GameKindToWire(kind) && copy.to == to)
                ++count;
        return count;
    }
    // A kind 51 payload as a peer would send it.
    static std::string FilePayload(int kind, const std::string& path, int size, const std::string& bytes)
    {
        // The size is a parameter of its own and not taken from the bytes, so a test can announce
        // a size that is not true.
        return std::to_string(kind) + "\n" + path + "\n" + std::to_string(size) + "\n" + bytes;
    }
};

// The side that is asked decides. It looks at the switch, at the kind and at the file's size, and
// a file exactly at its kind's limit is no longer sent.
TEST_F(FileTransferTest, AnswersFollowTheSwitchTheKindAndTheSizeLimits)
{
    struct Case
    {
        const char* name;
        bool allowing;
        bool soundOn;
        int kind;
        const char* path;
        size_t size;
        bool answered;
        // Some refusals write nothing at all, which is what null stands for. A line can also come
        // without an answer: the sound of 300000 bytes is logged as requested and then not sent.
        const char* line;  // a game-log line of the answering side, or null
    };
    const Case cases[] = {
        {"switch off", false, true, 3, "plugins/Test/setlist.txt", 10, false,
         "->Received and ignoring file request from P1. (Use the \"/enablefiletransfer\" log command to enable file "
         "transfer.)"},
        {"card image", true, true, 2, "Ash", 0, false, nullptr},
        {"any file", true, true, 0, "plugins/Test/setlist.txt", 10, false, nullptr},
        {"sound below the limit", true, true, 4, "sounds/a.wav", 299999, true,
         "->Received request for sounds/a.wav from P1."},
        {"sound at the limit", true, true, 4, "sounds/a.wav", 300000, false,
         "->Received request for sounds/a.wav from P1."},
        {"sound while sounds from others are off", true, false, 4, "sounds/a.wav", 10, false, nullptr},
        {"playmat at the limit", true, true, 5, "images/backgrounds/m.jpg", 1000000, false,
         "You received a request for images/backgrounds/m.jpg but the file size (1000000) exceeds the maximum "
         "(1000000) you will send."},
        {"playmat below the limit", true, true, 5, "images/backgrounds/m.jpg", 999999, true,
         "images/backgrounds/m.jpg"},
        {"avatar", true, true, 1, "images/avatars/a.jpg", 100, true,
         "->Received request for images/avatars/a.jpg from P1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLogLines::Lines().clear();
        net.copies.clear();
        // Both sides forget what was asked, sent and received, so one row's request cannot
        // influence the next row.
        games[1]->ForgetFileTransfers();
        games[2]->ForgetFileTransfers();
        // This one file is what player 2 sends and also what host 1 overwrites, because they share
        // the folder.
        folder.WriteFile(c.path, std::string(c.size, 'x'));
        gState->SetIsAllowingFileTransfer(c.allowing);
        gState->GetSoundSettings().isReceiveAndPlayEnabled = c.soundOn;
        games[1]->SendFileRequest(2, c.path, c.path, c.kind);
        // The pump carries the request over and also the answer it causes, so both ends of the
        // transfer can be checked afterwards.
        net.Pump();
        // The request goes out once in every row, even when it will not be answered, so the
        // refusals tested here are the answering side's.
        EXPECT_EQ(CopiesOf(GENERICGAMEFILEREQUEST, 2), 1);
        EXPECT_EQ(LoggedPrefix(std::string("->Sending ") + c.path + " to P1."), c.answered);
        if (c.line != nullptr) {
            EXPECT_TRUE(Logged(c.line)) << c.line;
        }
        if (c.answered) {
            EXPECT_TRUE(
                LoggedPrefix("->Receiving " + std::string(c.path) + " from P2. (size: " + std::to_string(c.size)));
        }
    }
}

// Storing the list makes the asker read it: a count of three, then the names. It requests a set
// for each name, so one call leads to 1 + 3 = 4 requests.
TEST_F(FileTransferTest, AReceivedSetListAsksForEachOfItsSets)
{
    const std::string list = "3\nalpha.txt\nbeta.txt\ngamma.txt\n0\n";
    folder.WriteFile("plugins/Test/setlist.txt", list);
    for (const char* set : {"alpha.txt", "beta.txt", "gamma.txt"})
        folder.WriteFile(std::string("plugins/Test/sets/") + set, std::string("rows of ") + set + "\n");
    games[1]->SendFileRequest(2, "plugins/Test/setlist.txt", "plugins/Test/setlist.txt", kPeerFilePluginData);
    // One pump is enough for the whole chain, since the requests made while the list is being
    // stored are carried in the same run.
    net.Pump();
    EXPECT_EQ(CopiesOf(GENERICGAMEFILEREQUEST, 2), 4) << "the list, then its three sets";
    for (const char* set : {"alpha.txt", "beta.txt", "gamma.txt"})
        EXPECT_TRUE(Logged(std::string("->Requesting plugins/Test/sets/") + set + " from P2."));
    // The list has been overwritten with what came through the network, and it must have kept its
    // text exactly.
    EXPECT_EQ(folder.ReadFile("plugins/Test/setlist.txt"), list);
}

TEST_F(FileTransferTest, FileBytesArriveUnchanged)
{
    // Line feeds, NULs and high bytes travel as they are.
    const char raw[] = {'a', '\n', 'b', '\0', 'c', '\r', '\n', '\xff', '\0', 'z'};
    // The length is given explicitly because the bytes hold a NUL, at which a plain C string would
    // end. All ten have to arrive.
    const std::string bytes(raw, sizeof raw);
    const std::string path = "images/avatars/raw.png";
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFileAvatar);
    // No such file exists yet, so player 2 has nothing to answer with. The request stays open, and
    // the answer made by hand below is accepted as asked for.
    net.Pump();
    Deliver(1, GENERICGAMEFILE, 2, FilePayload(kPeerFileAvatar, path, static_cast<int>(bytes.size()), bytes));
    EXPECT_EQ(folder.ReadFile(path), bytes);
    EXPECT_TRUE(Logged("->Receiving " + path + " from P2. (size: 10 bytes)"));
}

// A request's file counts as about to move (a frame may wait for it) until it is stored, and an
// unanswered one only for half a second after it was last sent: a peer that never answers cannot
// keep the asker's frames waiting.
TEST_F(FileTransferTest, AnAskedFileIsDueUntilStoredOrHalfASecondAfterTheRequest)
{
    const std::string path = "images/avatars/due.png";
    const int64_t asked = clock.GetTicks();
    EXPECT_FALSE(games[1]->IsFileAnswerDue(asked));
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFileAvatar);
    // The half second excludes its end: 499 ms after the request the file is still due, at 500 ms
    // it is not.
    EXPECT_TRUE(games[1]->IsFileAnswerDue(asked + 499));
    EXPECT_FALSE(games[1]->IsFileAnswerDue(asked + 500)) << "the side asked never answered";
    clock.Advance(400);
    // The second request is sent at 400 ms, so the wait now ends at 400 + 500 = 900 ms.
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFileAvatar);
    EXPECT_TRUE(games[1]->IsFileAnswerDue(asked + 899)) << "asking again counts from then";
    EXPECT_FALSE(games[1]->IsFileAnswerDue(asked + 900));
    // A refused answer leaves the request as it was; a stored one ends it at once.
    Deliver(1, GENERICGAMEFILE, 2, FilePayload(kPeerFileAvatar, path, 5, "four"));
    // Five bytes were announced and four came, so nothing was stored. The time is handed in, so
    // the answer depends on the request and not on how far the clock has moved.
    EXPECT_TRUE(games[1]->IsFileAnswerDue(asked + 400));
    Deliver(1, GENERICGAMEFILE, 2, FilePayload(kPeerFileAvatar, path, 4, "four"));
    EXPECT_EQ(folder.ReadFile(path), "four");
    EXPECT_FALSE(games[1]->IsFileAnswerDue(asked + 400));
}

TEST_F(FileTransferTest, AFileIsWrittenOnlyWhenItsBytesAreExactlyItsSize)
{
    const std::string path = "plugins/Test/sets/tides.txt";
    const struct
    {
        const char* name;
        // The size is kept as text so that a row can hold something that is no number, or no size
        // at all.
        std::string size;
        std::string body;
    } cases[] = {
        {"announced far more", "2147483647", "12345"},
        {"announced more", "6", "12345"},
        {"announced less", "4", "12345"},
        {"no number", "abc", "12345"},
        {"a number and more", "5x", "12345"},
        {"no size", "", "12345"},
        {"empty", "0", ""},
        {"negative", "-5", "12345"},
        {"too many digits", "00000000005", "12345"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old content is written anew for each row, so a partly written or emptied file would
        // show up in the comparison below.
        folder.WriteFile(path, "old cards\n");
        games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
        GameLogLines::Lines().clear();
        const size_t netLines = NetLog(1).size();
        // The message is put together by hand because FilePayload takes its size as a number.
        Deliver(1, GENERICGAMEFILE, 2, "3\n" + path + "\n" + c.size + "\n" + c.body);
        EXPECT_EQ(NetLog(1).size(), netLines + 1) << "one refusal line";
        EXPECT_FALSE(LoggedPrefix("->Receiving"));
        EXPECT_EQ(folder.ReadFile(path), "old cards\n");
        // A refused answer leaves its request open, so the request is dropped here before the next
        // row makes its own.
        games[1]->ForgetFileTransfers();
    }
    // Still asked for, the whole file replaces the old one.
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
    Deliver(1, GENERICGAMEFILE, 2, "3\n" + path + "\n5\n12345");
    EXPECT_EQ(folder.ReadFile(path), "12345");
}

// Nobody asks for these files. Such a push is stored only if it is a new deck or card pool, and
// only while its sender has something left of his share.
TEST_F(FileTransferTest, APushedFileIsANewDeckOrCardPoolWithinTheSendersShare)
{
    // Player 3 is needed as a second sender, so that his share can be used up without touching
    // player 2's.
    Wire({1, 2, 3});
    folder.WriteFile("plugins/Test/decks/Mine.dek", "my deck");
    folder.WriteFile("plugins/Test/plugininfo.txt", "<plugin>rules</plugin>");
    const struct
    {
        // The row with other letters shows that names are compared without regard to case:
        // MINE.DEK counts as the deck Mine.dek that is already there.
        const char* name;
        std::string path;
        bool stored;
    } cases[] = {
        {"a new deck", "plugins/Test/decks/Gift.dek", true},
        {"a new card pool", "plugins/Test/cardpools/Pool.txt", true},
        {"a new deck in a folder of its own", "plugins/Test/decks/sealed/Gift.dek", true},
        {"the seat's own deck", "plugins/Test/decks/Mine.dek", false},
        {"the seat's own deck in other letters", "plugins/Test/decks/MINE.DEK", false},
        {"a new set file", "plugins/Test/sets/extra.txt", false},
        {"a file of the plug-in's folder", "plugins/Test/notes.txt", false},
        {"the definition", "plugins/Test/plugininfo.txt", false},
        {"an avatar", "images/avatars/gift.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameLogLines::Lines().clear();
        const size_t netLines = NetLog(1).size();
        // The kind has to suit the path, so that the avatar is refused as an unasked push and not
        // for lying in another kind's folder.
        const int kind = c.path.rfind("images/", 0) == 0 ? kPeerFileAvatar : kPeerFilePluginData;
        Deliver(1, GENERICGAMEFILE, 2, FilePayload(kind, c.path, 6, "pushed"));
        EXPECT_EQ(LoggedPrefix("->Receiving " + c.path + " from P2."), c.stored);
        // A push that is not stored leaves one line in the receiver's network log, and a stored
        // one leaves none.
        EXPECT_EQ(NetLog(1).size(), netLines + (c.stored ? 0 : 1));
        if (c.stored) {
            EXPECT_EQ(folder.ReadFile(c.path), "pushed");
        }
    }
    EXPECT_EQ(folder.ReadFile("plugins/Test/decks/Mine.dek"), "my deck");
    EXPECT_EQ(folder.ReadFile("plugins/Test/plugininfo.txt"), "<plugin>rules</plugin>");
    EXPECT_FALSE(folder.Exists("plugins/Test/sets/extra.txt"));
    EXPECT_FALSE(folder.Exists("plugins/Test/notes.txt"));

    // One player's pushes stop at his share of the game, in files or in bytes; the next game
    // takes them again.
    auto push = [&](const std::string& name, size_t size) {
        // A push counts as taken when it adds no line to the refusals, so the caller gets true for
        // a stored file.
        const size_t netLines = NetLog(1).size();
        Deliver(1, GENERICGAMEFILE, 3,
                FilePayload(3, "plugins/Test/decks/" + name, static_cast<int>(size), std::string(size, 'd')));
        return NetLog(1).size() == netLines;
    };
    int stored = 0;
    // The bound of 200 ends the loop even if no limit were applied. The count would then be 200
    // and the check would fail.
    while (stored < 200 && push("small" + std::to_string(stored) + ".dek", 10))
        ++stored;
    // The files small0.dek to small99.dek are taken, and the next is refused by number, since 100
    // files of 10 bytes are far from the limit in bytes.
    EXPECT_EQ(stored, 100);
    EXPECT_FALSE(push("other.dek", 10));
    // Forgetting the transfers stands for the start of the next game: player 3's count of files
    // and his bytes both begin at zero.
    games[1]->ForgetFileTransfers();
    int large = 0;
    while (large < 10 && push("large" + std::to_string(large) + ".dek", 5 << 20))
        ++large;
    // Three files make 15 MB and a fourth would make 20, more than 16.
    EXPECT_EQ(large, 3) << "16 MB hold three files of 5 MB";
    // Even a smaller file is refused when it does not fit in the rest: 15 MB and 2 MB make 17.
    EXPECT_FALSE(push("more.dek", 2 << 20));
    Deliver(1, GENERICGAMEFILE, 2, FilePayload(3, "plugins/Test/decks/fromP2.dek", 6, "pushed"));
    EXPECT_EQ(folder.ReadFile("plugins/Test/decks/fromP2.dek"), "pushed") << "each sender has a share of his own";
}

TEST_F(FileTransferTest, HostileFilesAreNeitherStoredNorAnswered)
{
    OutsideFolder outside;
    std::filesystem::create_directories(folder.Path() + "/images/avatars");
    // The link lies in an allowed folder but leads out of the test's folder. A check of the path's
    // text alone would let it through.
    std::filesystem::create_directory_symlink(outside.Path(), folder.Path() + "/images/avatars/out");
    folder.WriteFile("secure/PlayerProfile.txt", "secret");
    folder.WriteFile("plugins/Test/StartUpLogCommands.txt", "/say hi");
    struct Case
    {
        const char* name;
        int kind;
        std::string path;
        int size;
        // A request normally makes a file welcome. Most rows are asked for, to show that asking
        // does not lift the rules on paths, sizes and file types.
        bool requested;  // the requesting side asked for exactly this
    };
    const Case cases[] = {
        {"unrequested avatar", 1, "images/avatars/x.jpg", 4, false},
        {"traversal", 1, "images/avatars/../../x.jpg", 4, true},
        {"absolute", 3, folder.Path() + "/plugins/Test/x.txt", 4, true},
        {"link out", 1, "images/avatars/out/x.jpg", 4, true},
        {"secure folder", 3, "secure/PlayerProfile.txt", 4, true},
        {"start-up commands", 3, "plugins/Test/StartUpLogCommands.txt", 4, true},
        {"oversized sound", 4, "sounds/big.wav", 300000, true},
        {"negative size", 1, "images/avatars/n.jpg", -5, true},
        {"wrong extension", 4, "sounds/x.exe", 4, true},
        {"backslash", 1, "images\\avatars\\x.jpg", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is taken before the request, so the request and the answer together may add
        // only one line.
        const size_t netLines = NetLog(1).size();
        if (c.requested)
            games[1]->SendFileRequest(2, c.path.c_str(), c.path.c_str(), c.kind);
        // A negative size cannot be used as a length, since cast to size_t it would become
        // enormous. Such a row carries four bytes instead.
        const std::string bytes(c.size > 0 ? static_cast<size_t>(c.size) : 4, 'y');
        GameLogLines::Lines().clear();
        Deliver(1, GENERICGAMEFILE, 2, FilePayload(c.kind, c.path, c.size, bytes));
        EXPECT_EQ(NetLog(1).size(), netLines + 1) << "one refusal line";
        EXPECT_FALSE(LoggedPrefix("->Receiving"));
        // These two files exist before the loop and are named by rows of the table, so they are
        // compared after each delivery.
        EXPECT_EQ(folder.ReadFile("plugins/Test/StartUpLogCommands.txt"), "/say hi");
        EXPECT_EQ(folder.ReadFile("secure/PlayerProfile.txt"), "secret");
    }
    EXPECT_FALSE(folder.Exists("images/avatars/x.jpg"));
    EXPECT_FALSE(folder.Exists("images/avatars/n.jpg"));
    EXPECT_FALSE(folder.Exists("sounds/big.wav"));
    // This is where images/avatars/../../x.jpg would lead: two steps up from the avatars is the
    // folder itself.
    EXPECT_FALSE(folder.Exists("x.jpg"));
    // Had the path through the link been followed, its file would lie in the outside folder.
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));

    // The same paths asked of this side are not answered; the refused ones are logged.
    net.copies.clear();
    GameLogLines::Lines().clear();
    for (const Case& c : cases) {
        // A path that is not allowed adds a line. An allowed one, such as images/avatars/x.jpg,
        // adds none: the file was never stored, so there is simply nothing to send.
        const size_t netLines = NetLog(1).size() + (IsPeerPathAllowed(c.path, c.kind, nullptr) ? 0 : 1);
        Deliver(1, GENERICGAMEFILEREQUEST, 2, std::to_string(c.kind) + "\n" + c.path + "\n");
        net.Pump();
        EXPECT_EQ(NetLog(1).size(), netLines) << c.name;
    }
    // Nor is a request that names no kind of file.
    Deliver(1, GENERICGAMEFILEREQUEST, 2, "0\nimages/avatars/a.jpg\n");
    net.Pump();
    // The number in the line is the kind of the message, a file request, while the kind of file
    // that was refused is the 0 in its text.
    EXPECT_EQ(NetLog(1).back(), "refused game message kind 50 from 2: its file kind is never transferred");
    EXPECT_EQ(CopiesOf(GENERICGAMEFILE, 2), 0);
    EXPECT_FALSE(LoggedPrefix("->Sending"));
}

// Each kind has its own folders and file endings. The path's text, the names reserved in the
// plug-in's folder and the place a link leads to are all checked.
TEST_F(FileTransferTest, PeerPathsStayInTheirKindsFolder)
{
    OutsideFolder outside;
    std::filesystem::create_directories(folder.Path() + "/sounds");
    // The row sounds/out/a.wav has a proper folder and ending, and is refused because out is a
    // link to another place.
    std::filesystem::create_directory_symlink(outside.Path(), folder.Path() + "/sounds/out");
    struct Case
    {
        int kind;
        std::string path;
        bool allowed;
    };
    // Some names are refused by where they lie: version.txt is refused in the plug-in's own folder
    // and allowed among the decks. The start-up commands are refused in a subfolder too, and in
    // any mix of letters. Doubled slashes and single dots must not hide a reserved name.
    const Case cases[] = {
        {1, "images/avatars/a.jpg", true},
        {3, "plugins/Test/sets/a.txt", true},
        {4, "sounds/a.wav", true},
        {4, "plugins/Test/sounds/b.WAV", true},
        {5, "images/backgrounds/m.png", true},
        {6, "plugins/Test/screenshots/s.bmp", true},
        {0, "images/avatars/a.jpg", false},
        {2, "images/avatars/a.jpg", false},
        {7, "images/avatars/a.jpg", false},
        {1, "", false},
        {1, "/etc/passwd", false},
        {1, "images/avatars/../../x.jpg", false},
        {1, "images/avatars/..", false},
        {1, "images\\avatars\\a.jpg", false},
        {1, std::string("images/avatars/a\0.jpg", 21), false},
        {1, "C:/images/avatars/a.jpg", false},
        {3, "secure/AccountRecord.txt", false},
        {3, "Secure/x.txt", false},
        {3, "plugins/Test/StartUpLogCommands.txt", false},
        {3, "plugins/Test/sets/startuplogcommands.TXT", false},
        {3, "plugins/Test/plugininfo.txt", false},
        {3, "plugins/Test/PluginPreferences.TXT", false},
        {3, "plugins/Test/version.txt", false},
        {3, "plugins/Test/formats.txt", false},
        {3, "plugins/Test/defaultchat.txt", false},
        {3, "plugins/Test/defaultbindings.xml", false},
        {3, "plugins/Test/updatelist.txt", false},
        {3, "plugins/Test/uninstall.txt", false},
        {3, "plugins/Test/packs/packdefinitions12.xml", false},
        {3, "plugins/Test/./plugininfo.txt", false},
        {3, "plugins/Test//plugininfo.txt", false},
        {3, "plugins/Test/packs/packdefinitions12.jpg", true},
        {3, "plugins/Test/decks/version.txt", true},
        {3, "plugins/Other/setlist.txt", false},
        {3, "plugins/Test", false},
        {1, "images/backgrounds/a.jpg", false},
        {1, "images/avatars/a.txt", false},
        {4, "sounds/a.mp3", false},
        {4, "sounds/out/a.wav", false},
        {5, "images/backgrounds/a.wav", false},
        {6, "plugins/Test/screenshots/s.png", false},
        {6, "plugins/Test/s.bmp", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(IsPeerPathAllowed(c.path, c.kind, &why), c.allowed) << c.kind << " " << c.path;
        // The reason is filled in exactly when the path is refused, so a caller can log it without
        // a text of its own.
        EXPECT_EQ(why.empty(), c.allowed) << c.path;
    }
}

}  // namespace

namespace {

TEST_F(FileTransferTest, AnswersToOnePlayerAreRateLimited)
{
    folder.WriteFile("images/avatars/a.jpg", "pic");
    const std::string request = "1\nimages/avatars/a.jpg\n";
    // Nine is the length of "->Sending". Each line that starts with it is one answer of player 2.
    auto answers = [&] {
        int count = 0;
        for (const std::string& line : GameLogLines::Lines())
            count += line.compare(0, 9, "->Sending") == 0;
        return count;
    };
    // All 205 requests arrive while the clock stands still, so they fall within one minute: 200
    // are answered and the last five are not.
    for (int i = 0; i < 205; ++i)
        DeliverNow(*games[2], GENERICGAMEFILEREQUEST, 1, request, 2, false);
    EXPECT_EQ(answers(), 200);
    // The clock counts milliseconds, so this is one full minute, after which the limit begins
    // anew.
    clock.Advance(60000);
    DeliverNow(*games[2], GENERICGAMEFILEREQUEST, 1, request, 2, false);
    EXPECT_EQ(answers(), 201) << "a new minute answers again";
}

TEST_F(FileTransferTest, AScreenshotIsTakenInTheNextFrameAndSentThen)
{
    const std::string shot = "plugins/Test/screenshots/26-01-01,10.00.00.bmp";
    // The flag is cleared first, so that finding it set after the pump can only be the request's
    // doing.
    gState->SetIsScreenshotRequested(false);
    // The path is empty because the asker cannot know the name of a picture that has not been
    // taken. The answer brings the name with it.
    games[1]->SendFileRequest(2, "", "", kPeerFileScreenshot);
    EXPECT_TRUE(Logged("->Requesting screenshot from P2."));
    net.Pump();
    EXPECT_TRUE(gState->GetIsScreenshotRequested()) << "the frame takes it";
    EXPECT_FALSE(LoggedPrefix("->Sending"));

    // The test does the frame's work here: it writes the picture and then hands its path to the
    // side that was asked.
    folder.WriteFile(shot, "BMpicture");
    games[2]->SendRequestedScreenshot(shot);
    net.Pump();
    EXPECT_TRUE(Logged("->Received screenshot request for " + shot + " from P1."));
    EXPECT_TRUE(Logged("->Receiving screenshot (" + shot + ") from P2. (size: 9 bytes)"));
    // The waiting request was used up by the first call, so this one has nobody to send to.
    games[2]->SendRequestedScreenshot(shot);
    EXPECT_EQ(CopiesOf(GENERICGAMEFILEREQUEST, 2), 1);
    int sent = 0;
    for (const std::string& line : GameLogLines::Lines())
        sent += line.compare(0, 9, "->Sending") == 0;
    EXPECT_EQ(sent, 1) << "one request, one screenshot";
}

// A name without an ending is asked for as .jpg, and one with an ending as it stands. An empty
// name, or one that would lead out of the avatars' folder, causes no request.
TEST_F(FileTransferTest, MissingAvatarsAreAskedOfTheirOwnersOnce)
{
    struct Case
    {
        const char* avatar;
        const char* request;  // null: none
    };
    const Case cases[] = {
        {"owl", "images/avatars/owl.jpg"},
        {"owl.png", "images/avatars/owl.png"},
        {"../../secure/x", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.avatar);
        GameLogLines::Lines().clear();
        // Without this the row before could count as having asked already, and the single request
        // expected here would be missing.
        games[1]->ForgetFileTransfers();
        // The entry is changed as a copy and put back through AddOrUpdatePlayer, the way a
        // player's new data reaches the list.
        PlayerClass entry = *games[1]->GetPlayerList().GetEntry(games[1]->GetPlayerIndexFromId(2));
        entry.SetAvatarName(c.avatar);
        games[1]->GetPlayerList().AddOrUpdatePlayer(entry);
        games[1]->RequestMissingAvatars();
        // The second call finds the avatar still missing but already asked for, so it must not ask
        // again.
        games[1]->RequestMissingAvatars();
        int requests = 0;
        for (const std::string& line : GameLogLines::Lines())
            requests += line.compare(0, 12, "->Requesting") == 0;
        EXPECT_EQ(requests, c.request != nullptr ? 1 : 0);
        if (c.request != nullptr) {
            EXPECT_TRUE(Logged(std::string("->Requesting ") + c.request + " from P2."));
        }
    }
}

}  // namespace

namespace {

TEST_F(FileTransferTest, TheLegacyProgramAnswersACardNameWithThatCardsImage)
{
    const std::string image = Plugin().GetCardImageSetFolderPath(0, 1);
    ASSERT_FALSE(image.empty());
    // The nine bytes written here are the size that the expected line names.
    folder.WriteFile(image, "JFIFbirch");
    // The legacy program's edition, with its file transfer as its parts install it.
    SetEdition(Edition::kLegacy);
    SetGameLegacyOverrides(
        {.gatesFileTransfer = false, .sendsCardImages = true, .sharesPlaymatsAndScreenshots = false});
    DeliverNow(*games[2], GameKindToWire(GENERICGAMEFILEREQUEST), 1, "2\nBirch\n", 2, false);
    DeliverNow(*games[2], GameKindToWire(GENERICGAMEFILEREQUEST), 1, "2\nNo Such Card\n", 2, false);
    // This program never answers a card-image request.
    SetEdition(Edition::kLater);
    SetGameLegacyOverrides({});
    DeliverNow(*games[2], GENERICGAMEFILEREQUEST, 1, "2\nBirch\n", 2, false);
    int sent = 0;
    for (const std::string& line : GameLogLines::Lines())
        sent += line == "->Sending " + image + " to P1. (size: 9 bytes)";
    // Of the three requests only the first is answered: the second names no card, and the third
    // comes after the edition and the overrides were set back.
    EXPECT_EQ(sent, 1);
    // The line is compared whole, and its two blanks in a row belong to it.
    EXPECT_TRUE(Logged("->Received request for  image file from P1."));
}

}  // namespace

namespace {

// A playmat message names just the file, which is looked for among the backgrounds. A sound
// message gives the whole path and then a line of text. Either way a file that is missing is
// requested from the player who sent the message.
TEST_F(FileTransferTest, APlaymatOrSoundThisSideLacksIsFetchedFromItsSender)
{
    struct Case
    {
        int kind;
        std::string text;
        std::string path;
        std::string line;  // what the stored file makes the requester write
    };
    const Case cases[] = {
        {GENERICGAMEPLAYMATSYNC, "moor.jpg", "images/backgrounds/moor.jpg",
         "You received images/backgrounds/moor.jpg from P2 and it is now set as your table playmat."},
        {GENERICGAMESOUND, "sounds/horn.wav\nP2 blows a horn\n", "sounds/horn.wav",
         "->Receiving sounds/horn.wav from P2. (size: 4 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameLogLines::Lines().clear();
        Deliver(1, c.kind, 2, c.text);
        // The request is made while the message is handled, before the file exists for anybody.
        // Had it been there already, nothing would be fetched.
        EXPECT_TRUE(Logged("->Requesting " + c.path + " from P2."));
        // Both seats share this test's folder: the sender's file appears only now.
        folder.WriteFile(c.path, "data");
        // Only now is the request carried to player 2, who finds the file written just before and
        // answers with it.
        net.Pump();
        EXPECT_TRUE(Logged(c.line));
        EXPECT_TRUE(LoggedPrefix("->Sending " + c.path + " to P1."));
    }
}

// A file too large to hold arrives through the connection's spool, as the peer layer hands it over:
// the message's first bytes open it, the rest follows in pieces, and the game gets the message
// when the last has come.
class SpooledFileTest : public FileTransferTest
{
protected:
    // This much of a message is shown to OpenIncomingFile and kept in the packet. The files of
    // these tests are far longer, so most of their bytes exist only in the spool.
    static constexpr size_t kHeadBytes = 1372;
    static constexpr size_t kPieceBytes = 1000;

    // The wire bytes of a kind 51 message from 2 to 1.
    static std::vector<unsigned char> FileWire(int kind, const std::string& path, const std::string& bytes,
                                               int addressee = 1)
    {
        BitStream stream;
        EncodeProgramMessageString(stream, FilePayload(kind, path, static_cast<int>(bytes.size()), bytes), ID_GENERIC,
                                   static_cast<unsigned char>(GameKindToWire(GENERICGAMEFILE)), 2, addressee, 0, false);
        // The bytes are copied out because the stream and its memory end with this function.
        return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    }
    std::shared_ptr<PacketSpool> Open(const std::vector<unsigned char>& wire)
    {
        // The last argument is the length of the whole message, which the receiver has to know
        // before the rest has come.
        return games[1]->OpenIncomingFile(wire.data(), std::min(kHeadBytes, wire.size()), wire.size());
    }
    // Hands the spool the wire bytes from `from` up to `to`, in pieces; false when it refused one.
    static bool Feed(PacketSpool& spool, const std::vector<unsigned char>& wire, size_t from, size_t to)
    {
        // From 0 to 2500 this makes pieces of 1000, 1000 and 500 bytes. The tests start at 0
        // although Open has seen the first bytes, because the spool is to be given the message
        // from its beginning.
        for (size_t at = from; at < to; at += kPieceBytes)
            if (!spool.Take(wire.data() + at, std::min(kPieceBytes, to - at)))
                return false;
        return true;
    }
    // This Deliver hides the fixture's function of the same name throughout this class. It takes
    // over the spool, so the caller's pointer is empty afterwards if it was moved in.
    void Deliver(const std::vector<unsigned char>& wire, std::shared_ptr<PacketSpool> spool)
    {
        Packet packet;
        packet.data.assign(wire.begin(), wire.begin() + static_cast<long>(std::min(kHeadBytes, wire.size())));
        packet.spool = std::move(spool);
        // The clock moves on by one interval of the refusal log, so that refusals of successive
        // deliveries do not fall into the same interval.
        clock.Advance(RefusalLogClass::kIntervalMs);
        games[1]->ReceiveGameMessage(packet);
    }
    // The names in the folder of path.
    std::vector<std::string> FolderOf(const std::string& path) const
    {
        std::vector<std::string> names;
        const std::string inside = folder.Path() + "/" + path.substr(0, path.rfind('/'));
        // A folder that was never made counts as empty, since the iterator would throw on a
        // missing one.
        if (std::filesystem::exists(inside))
            for (const auto& entry : std::filesystem::directory_iterator(inside))
                names.push_back(entry.path().filename().string());
        // The order of a directory's entries is unspecified, so the names are sorted before they
        // are compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The same size gives the same bytes each time. The first byte is a NUL, so the content has to
    // be handled by its length and not as text that ends somewhere.
    static std::string Bytes(size_t size)
    {
        std::string bytes(size, '\0');
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        return bytes;
    }
};

TEST_F(SpooledFileTest, AWholeFileTakesItsPlaceByteForByteOnlyOnceItIsWhole)
{
    const std::string path = "plugins/Test/sets/big.bin";
    const std::string bytes = Bytes(300000);
    folder.WriteFile(path, "old cards\n");
    // A file that exists may be replaced only by one that was asked for, so the request has to
    // come first.
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
    const std::vector<unsigned char> wire = FileWire(kPeerFilePluginData, path, bytes);
    std::shared_ptr<PacketSpool> spool = Open(wire);
    ASSERT_NE(spool, nullptr);
    ASSERT_TRUE(Feed(*spool, wire, 0, wire.size() / 2));
    // Half-way the old file stands, and the new one grows beside it.
    EXPECT_EQ(folder.ReadFile(path), "old cards\n");
    // The two names are the old file and the temporary one that takes the bytes as they come.
    EXPECT_EQ(FolderOf(path).size(), 2u);
    ASSERT_TRUE(Feed(*spool, wire, wire.size() / 2, wire.size()));
    Deliver(wire, std::move(spool));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both texts of 300000 bytes.
    EXPECT_TRUE(folder.ReadFile(path) == bytes);
    // The temporary file has become the real one, and no second name is left in the folder.
    EXPECT_EQ(FolderOf(path), std::vector<std::string>{"big.bin"});
    EXPECT_TRUE(Logged("->Receiving " + path + " from P2. (size: 300000 bytes)"));
}

// Whichever way a transfer fails, the folder must end up empty. No old file is written here, so
// any name found in it would be a leftover.
TEST_F(SpooledFileTest, ABrokenCutOrRefusedFileLeavesNoFileAndNoTemporaryFile)
{
    const std::string path = "plugins/Test/sets/big.bin";
    const std::string bytes = Bytes(200000);
    const std::vector<unsigned char> wire = FileWire(kPeerFilePluginData, path, bytes);
    struct Case
    {
        const char* name;
        bool asked;
        size_t fed;      // wire bytes handed over
        bool extraByte;  // one more byte after the message's end
        bool delivered;  // the message comes to the game (else its connection ended first)
    };
    // The first row hands over half and never reaches the game. The second lacks just one byte,
    // and the third is complete but gets one more.
    const Case cases[] = {
        {"cut: the connection ended half-way", true, wire.size() / 2, false, false},
        {"cut: delivered without its last bytes", true, wire.size() - 1, false, true},
        {"a byte past its end", true, wire.size(), true, true},
        {"nobody asked", false, wire.size(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        games[1]->ForgetFileTransfers();
        if (c.asked)
            games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
        GameLogLines::Lines().clear();
        std::shared_ptr<PacketSpool> spool = Open(wire);
        // A spool is opened even for the file nobody asked for. Its refusal shows later, when the
        // bytes are taken and no file appears.
        ASSERT_NE(spool, nullptr);
        // The result is not looked at, because the rows differ in what they hand over and the
        // folder is what counts.
        Feed(*spool, wire, 0, c.fed);
        if (!c.asked) {
            EXPECT_TRUE(FolderOf(path).empty()) << "a refused file is dropped as it comes";
        }
        if (c.extraByte) {
            const unsigned char extra = 0;
            // The message's full length has been taken by now, so the spool refuses anything
            // further.
            EXPECT_FALSE(spool->Take(&extra, 1));
        }
        if (c.delivered)
            Deliver(wire, std::move(spool));
        // If the message was not delivered, this is the last pointer to the spool. Letting it go
        // stands for the end of the connection, and the temporary file has to go with it.
        spool.reset();
        EXPECT_FALSE(LoggedPrefix("->Receiving"));
        EXPECT_TRUE(FolderOf(path).empty());
    }
    // Every byte of the file came, but the text's closing byte is no NUL: nothing is stored.
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
    // The x takes the place of the closing NUL, so the message has the right length and only its
    // last byte is wrong.
    const std::string unclosed = FilePayload(kPeerFilePluginData, path, static_cast<int>(bytes.size()), bytes) + "x";
    BitStream stream;
    // This call takes the length of the text explicitly, so that the x really is the last byte of
    // the message.
    EncodeProgramMessage(stream, unclosed.data(), static_cast<uint32_t>(unclosed.size()), ID_GENERIC,
                         static_cast<unsigned char>(GameKindToWire(GENERICGAMEFILE)), 2, 1, 0, false);
    const std::vector<unsigned char> unclosedWire(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    std::shared_ptr<PacketSpool> spool = Open(unclosedWire);
    ASSERT_NE(spool, nullptr);
    // The fault lies in the very last byte, so the spool can refuse only the final piece.
    EXPECT_FALSE(Feed(*spool, unclosedWire, 0, unclosedWire.size()));
    Deliver(unclosedWire, std::move(spool));
    EXPECT_FALSE(LoggedPrefix("->Receiving"));
    EXPECT_TRUE(FolderOf(path).empty());
}

TEST_F(SpooledFileTest, OnlyAFileMessageForThisSideWhoseSizeIsItsLengthIsSpooled)
{
    const std::string path = "plugins/Test/sets/big.bin";
    // The file is asked for, so each null below comes from the form of the message and not from a
    // missing request.
    games[1]->SendFileRequest(2, path.c_str(), path.c_str(), kPeerFilePluginData);
    const std::string bytes = Bytes(100000);
    std::vector<unsigned char> otherKind = FileWire(kPeerFilePluginData, path, bytes);
    // The message's kind is the byte at index 10 of the wire bytes. Changing it alone keeps the
    // length and all the rest of a proper file message.
    otherKind[10] = static_cast<unsigned char>(GameKindToWire(GENERICGAMECHAT));
    BitStream announcedMore;
    // The head announces 100001 bytes while 100000 follow, so the size and the message's length
    // disagree by one.
    EncodeProgramMessageString(announcedMore, FilePayload(kPeerFilePluginData, path, 100001, bytes), ID_GENERIC,
                               static_cast<unsigned char>(GameKindToWire(GENERICGAMEFILE)), 2, 1, 0, false);
    const struct
    {
        const char* name;
        std::vector<unsigned char> wire;
        // The message for player 3 has the same path and bytes as the first row, so that row's
        // length fits it too. The last row claims one byte more than its message has.
        size_t totalLength;
    } cases[] = {
        {"another kind", otherKind, otherKind.size()},
        {"for another player", FileWire(kPeerFilePluginData, path, bytes, 3), otherKind.size()},
        {"announced more than it carries",
         std::vector<unsigned char>(announcedMore.GetData(),
                                    announcedMore.GetData() + announcedMore.GetNumberOfBytesUsed()),
         announcedMore.GetNumberOfBytesUsed()},
        {"a message longer than its text", FileWire(kPeerFilePluginData, path, bytes), otherKind.size() + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Null means that the message is not spooled as a file. The decision is made from its
        // first bytes and its total length alone.
        EXPECT_EQ(games[1]->OpenIncomingFile(c.wire.data(), kHeadBytes, c.totalLength), nullptr);
    }
    // The decision has to come before anything is created, so even a refused opening must leave no
    // temporary file behind.
    EXPECT_TRUE(FolderOf(path).empty());
}

}  // namespace
