// Tests of the file-system stand-in: case-blind names, listings, atomic writes, moves, links, tree
// deletion and the check of paths from outside input.
#include "platform/FileSystem.h"

#include "support/FileSizeLimit.h"
#include "support/Process.h"
#include "support/TestFolder.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> EntriesOf(const std::string& folder)
{
    std::vector<std::string> names;
    PlatformListFolder(folder, names);
    return names;
}

}  // namespace

using FileSystem = WorkFolderTest;

TEST_F(FileSystem, ResolvesNamesWithoutRegardToCase)
{
    folder.WriteFile("plugins/foo/cards.txt", "x");
    folder.WriteFile("plugins/foo/Readme.txt", "upper");
    folder.WriteFile("plugins/foo/README.txt", "caps");

    struct Case
    {
        const char* given;
        const char* expected;
    } cases[] = {
        {"plugins/foo/cards.txt", "plugins/foo/cards.txt"},
        {"Plugins/Foo/CARDS.txt", "plugins/foo/cards.txt"},
        {"PLUGINS\\foo\\Cards.TXT", "plugins/foo/cards.txt"},
        {"./Plugins//FOO/cards.txt", "./plugins/foo/cards.txt"},
        {"PLUGINS/", "plugins/"},
        // An exact name wins over one that differs only in case.
        {"plugins/foo/Readme.txt", "plugins/foo/Readme.txt"},
        {"plugins/foo/README.txt", "plugins/foo/README.txt"},
        // New names keep their own spelling below the resolved folder.
        {"Plugins/Foo/New.txt", "plugins/foo/New.txt"},
        {"Plugins/Bar/Deep/x.txt", "plugins/Bar/Deep/x.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformResolvePath(c.given), c.expected) << c.given;

    EXPECT_EQ(PlatformResolvePath(folder.Path() + "/PLUGINS/foo/CARDS.TXT"), folder.Path() + "/plugins/foo/cards.txt");
}

TEST_F(FileSystem, OpensThroughCaseBlindNamesButNeverAFolder)
{
    folder.WriteFile("plugins/foo/cards.txt", "abc");

    FILE* file = PlatformOpenFile("Plugins/FOO/Cards.txt", "rb");
    ASSERT_NE(file, nullptr);
    char text[4] = {};
    EXPECT_EQ(std::fread(text, 1, 3, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(text, "abc");

    std::ifstream in;
    EXPECT_TRUE(PlatformOpenInputStream(in, "PLUGINS/foo/cards.TXT", std::ios::in));
    EXPECT_EQ(PlatformGetFileSize("plugins/FOO/cards.txt"), 3);
    EXPECT_TRUE(PlatformPathExists("Plugins"));

    // Windows cannot open a folder as a file; neither can we.
    EXPECT_EQ(PlatformOpenFile("plugins/foo", "rb"), nullptr);
    std::ifstream folderStream;
    EXPECT_FALSE(PlatformOpenInputStream(folderStream, "plugins", std::ios::in));
    EXPECT_EQ(PlatformGetFileSize("plugins"), -1);
    EXPECT_EQ(PlatformGetFileSize("missing.txt"), -1);
    EXPECT_FALSE(PlatformPathExists(""));
}

TEST_F(FileSystem, ReadingOpensOnlyRegularFilesAndNeverWaits)
{
    folder.WriteFile("real.txt", "abc");
    ASSERT_EQ(mkfifo("fifo.txt", 0644), 0);
    fs::create_symlink("/dev/zero", "zero.txt");
    fs::create_symlink("real.txt", "link.txt");
    // A FIFO without a writer would block an ordinary open for good; each of these returns at once.
    for (const char* path : {"fifo.txt", "zero.txt"}) {
        EXPECT_EQ(PlatformOpenFile(path, "rb"), nullptr) << path;
        EXPECT_EQ(PlatformOpenFile(path, "r"), nullptr) << path;
        std::ifstream in;
        EXPECT_FALSE(PlatformOpenInputStream(in, path, std::ios::in | std::ios::binary)) << path;
        std::string data = "untouched";
        EXPECT_FALSE(PlatformReadFile(path, data)) << path;
        EXPECT_EQ(data, "untouched") << path;
    }
    // A link to a regular file reads as that file, through both openers.
    std::string data;
    EXPECT_TRUE(PlatformReadFile("LINK.txt", data));
    EXPECT_EQ(data, "abc");
    std::ifstream in;
    ASSERT_TRUE(PlatformOpenInputStream(in, "link.txt", std::ios::in));
    std::string word;
    in >> word;
    EXPECT_EQ(word, "abc");
    // Writing modes are left as they were.
    FILE* appended = PlatformOpenFile("real.txt", "ab");
    ASSERT_NE(appended, nullptr);
    std::fputs("d", appended);
    std::fclose(appended);
    EXPECT_TRUE(PlatformReadFile("real.txt", data));
    EXPECT_EQ(data, "abcd");
}

TEST_F(FileSystem, ListsSortedAsWindowsDoesWithoutDotEntries)
{
    folder.WriteFile("list/b.txt", "");
    folder.WriteFile("list/A.txt", "");
    folder.WriteFile("list/_x", "");
    folder.WriteFile("list/a.txt", "");
    fs::create_directory("list/c");

    std::vector<std::string> names;
    ASSERT_TRUE(PlatformListFolder("LIST", names));
    EXPECT_EQ(names, (std::vector<std::string>{"A.txt", "a.txt", "b.txt", "c", "_x"}));

    EXPECT_FALSE(PlatformListFolder("missing", names));
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(PlatformListFolder("list/b.txt", names));
}

TEST_F(FileSystem, WritesReplaceTheFileWhole)
{
    folder.WriteFile("decks/my.dek", "old");
    const std::string text = "new content";
    ASSERT_TRUE(PlatformWriteFile("Decks/MY.dek", text.data(), text.size()));
    EXPECT_EQ(folder.ReadFile("decks/my.dek"), "new content");
    EXPECT_EQ(EntriesOf("decks"), std::vector<std::string>{"my.dek"});

    ASSERT_TRUE(PlatformWriteFile("decks/Other.dek", "", 0));
    EXPECT_TRUE(folder.Exists("decks/Other.dek"));
    EXPECT_EQ(folder.ReadFile("decks/Other.dek"), "");
}

TEST_F(FileSystem, FailedWriteKeepsTheOldFile)
{
    folder.WriteFile("prefs/settings.txt", "KEY:old\n");
    chmod("prefs/settings.txt", 0640);
    std::string big(256 * 1024, 'x');
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(PlatformWriteFile("prefs/settings.txt", big.data(), big.size()));
    }
    EXPECT_EQ(folder.ReadFile("prefs/settings.txt"), "KEY:old\n");
    EXPECT_EQ(EntriesOf("prefs"), std::vector<std::string>{"settings.txt"});  // no temporary file left

    // A successful replacement keeps the old file's permissions.
    ASSERT_TRUE(PlatformWriteFile("prefs/settings.txt", big.data(), big.size()));
    struct stat st
    {
    };
    ASSERT_EQ(stat("prefs/settings.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A folder in the way is not replaced, nor is a missing folder made.
    fs::create_directories("prefs/taken/inner");
    EXPECT_FALSE(PlatformWriteFile("prefs/taken", "x", 1));
    EXPECT_TRUE(fs::is_directory("prefs/taken/inner"));
    EXPECT_FALSE(PlatformWriteFile("nowhere/file.txt", "x", 1));
}

TEST_F(FileSystem, StagedFileInPiecesReplacesTheTargetOnlyWhenCommitted)
{
    // Pieces of an odd size across several writeback steps, as a received file arrives.
    std::string content(1024 * 1024 + 7, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 131 + i / 4099);
    const size_t piece = 100003;
    for (bool commit : {false, true}) {
        folder.WriteFile("files/got.bin", "old");
        PlatformStagedFile file;
        ASSERT_TRUE(file.Open("files/got.bin"));
        for (size_t at = 0; at < content.size(); at += piece)
            ASSERT_TRUE(file.Write(content.data() + at, std::min(piece, content.size() - at)));
        EXPECT_EQ(folder.ReadFile("files/got.bin"), "old");
        EXPECT_EQ(EntriesOf("files").size(), 2u);  // the target and its temporary file
        if (commit)
            ASSERT_TRUE(file.Commit());
        else
            file.Discard();
        EXPECT_EQ(folder.ReadFile("files/got.bin"), commit ? content : "old");
        EXPECT_EQ(EntriesOf("files"), std::vector<std::string>{"got.bin"});
    }
}

TEST_F(FileSystem, MoveReplacesTheTargetOrLeavesBothAlone)
{
    folder.WriteFile("dl/card.jpg", "new");
    folder.WriteFile("images/card.jpg", "old");
    ASSERT_TRUE(PlatformMoveFile("DL/card.jpg", "Images/CARD.jpg"));
    EXPECT_FALSE(folder.Exists("dl/card.jpg"));
    EXPECT_EQ(folder.ReadFile("images/card.jpg"), "new");
    EXPECT_EQ(EntriesOf("images"), std::vector<std::string>{"card.jpg"});

    // A move onto itself keeps the file.
    EXPECT_TRUE(PlatformMoveFile("images/card.jpg", "IMAGES/Card.JPG"));
    EXPECT_EQ(folder.ReadFile("images/card.jpg"), "new");

    EXPECT_FALSE(PlatformMoveFile("dl/missing.jpg", "images/card.jpg"));
    EXPECT_EQ(folder.ReadFile("images/card.jpg"), "new");

    fs::create_directories("images/folder/inner");
    EXPECT_FALSE(PlatformMoveFile("images/card.jpg", "images/folder"));
    EXPECT_EQ(folder.ReadFile("images/card.jpg"), "new");
}

TEST_F(FileSystem, MovesAcrossDevices)
{
    struct stat shm
    {
    }, here{};
    if (stat("/dev/shm", &shm) != 0 || stat(".", &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    std::string pattern = "/dev/shm/tavvikard-move-XXXXXX";
    int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "far", 3), 3);
    close(fd);
    folder.WriteFile("images/card.jpg", "old");

    EXPECT_TRUE(PlatformMoveFile(pattern, "images/card.jpg"));
    EXPECT_EQ(folder.ReadFile("images/card.jpg"), "far");
    EXPECT_FALSE(fs::exists(pattern));
    EXPECT_EQ(EntriesOf("images"), std::vector<std::string>{"card.jpg"});
    unlink(pattern.c_str());
}

// A second name for a file: the target replaced in one step, the source left as it was, and no
// spare name left behind, even when the target already is the same file. Across devices, a copy.
TEST_F(FileSystem, LinkGivesAFileASecondNameInOneStep)
{
    const std::string first = "saved/AutoSave1.txt";
    const std::string second = "saved/AutoSave2.txt";
    folder.WriteFile(first, "newer");
    folder.WriteFile(second, "older");
    ASSERT_TRUE(PlatformLinkFile(first, second));
    EXPECT_EQ(folder.ReadFile(first), "newer");
    EXPECT_EQ(folder.ReadFile(second), "newer");
    EXPECT_TRUE(PlatformLinkFile(first, second));
    EXPECT_EQ(EntriesOf("saved"), (std::vector<std::string>{"AutoSave1.txt", "AutoSave2.txt"}));

    // The first replaced whole by a new file leaves the second as it was.
    ASSERT_TRUE(PlatformWriteFile(first, "newest", 6));
    EXPECT_EQ(folder.ReadFile(second), "newer");

    EXPECT_FALSE(PlatformLinkFile("saved/missing.txt", second));
    fs::create_directories("saved/folder/inner");
    EXPECT_FALSE(PlatformLinkFile(first, "saved/folder"));
    EXPECT_EQ(folder.ReadFile(second), "newer");

    struct stat shm
    {
    }, here{};
    if (stat("/dev/shm", &shm) != 0 || stat(".", &here) != 0 || shm.st_dev == here.st_dev)
        return;
    std::string far = "/dev/shm/tavvikard-link-XXXXXX";
    int fd = mkstemp(far.data());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "far", 3), 3);
    close(fd);
    EXPECT_TRUE(PlatformLinkFile(far, second));
    EXPECT_EQ(folder.ReadFile(second), "far");
    EXPECT_TRUE(fs::exists(far));
    unlink(far.c_str());
}

TEST_F(FileSystem, TreeDeletionNeverFollowsLinks)
{
    OutsideFolder outside;
    std::ofstream(outside.Path() + "/keep.txt") << "keep";
    folder.WriteFile("plugins/old/cards.txt", "x");
    folder.WriteFile("plugins/old/images/set/a.jpg", "x");
    fs::create_directory_symlink(outside.Path(), "plugins/old/images/outside");
    fs::create_symlink(outside.Path() + "/keep.txt", "plugins/old/keep-link.txt");
    fs::create_directory_symlink(outside.Path(), "plugins/linked");

    EXPECT_TRUE(PlatformDeleteFolderTree("Plugins/Old/"));
    EXPECT_FALSE(folder.Exists("plugins/old"));

    // A tree that is itself a link loses the link, not what it points to.
    EXPECT_TRUE(PlatformDeleteFolderTree("plugins/linked/"));
    EXPECT_FALSE(fs::exists(fs::symlink_status("plugins/linked")));

    std::ifstream kept(outside.Path() + "/keep.txt");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "keep");

    EXPECT_FALSE(PlatformDeleteFolderTree("plugins/missing/"));
}

TEST_F(FileSystem, DeletesFilesAndMakesFoldersOnlyWhenAsked)
{
    folder.WriteFile("a/file.txt", "x");
    EXPECT_FALSE(PlatformDeleteFile("a"));
    EXPECT_TRUE(PlatformDeleteFile("A/FILE.txt"));
    EXPECT_FALSE(PlatformDeleteFile("a/file.txt"));

    EXPECT_TRUE(PlatformMakeFolder("a/b"));
    EXPECT_FALSE(PlatformMakeFolder("A/B"));
    EXPECT_EQ(EntriesOf("a"), std::vector<std::string>{"b"});
}

TEST_F(FileSystem, SafeRelativePaths)
{
    fs::create_directories("plugins/foo/images");
    folder.WriteFile("plugins/foo/cards.txt", "cards");
    folder.WriteFile("plugins/other.txt", "beside");
    OutsideFolder outside;
    std::ofstream(outside.Path() + "/secret.txt") << "secret";
    fs::create_directory_symlink(outside.Path(), "plugins/foo/escape");
    fs::create_directory_symlink(outside.Path(), "plugins/foo/images/out");
    fs::create_symlink(outside.Path() + "/secret.txt", "plugins/foo/secret-link.txt");
    fs::create_symlink("../other.txt", "plugins/foo/beside-link.txt");
    fs::create_symlink("cards.txt", "plugins/foo/inside-link.txt");
    fs::create_directory_symlink(".", "plugins/foo/self");
    fs::create_directory_symlink("../foo/images", "plugins/foo/round");

    struct Case
    {
        std::string path;
        bool safe;
    } cases[] = {
        {"cards.txt", true},
        {"images/set/a.jpg", true},
        {"images\\set\\a.jpg", true},
        {"Images/new/", true},
        {"a/.", true},
        {"...", true},
        {"..name", true},
        {"", false},
        {".", false},
        {"./", false},
        {"/etc/passwd", false},
        {"\\etc\\passwd", false},
        {"//server/share", false},
        {"..", false},
        {"../x", false},
        {"a/../b", false},
        {"a/../../b", false},
        {"..\\..\\x", false},
        {"images/..", false},
        {"C:x", false},
        {"C:\\x", false},
        {"c:/x", false},
        {"file.txt:stream", false},
        {std::string("a\0b", 3), false},
        {"escape/x.txt", false},
        {"Escape", false},
        {"ESCAPE/new.txt", false},
        {"images/NEW/a.jpg", true},
        // Links, and new names that differ from a link's only in case, which a write would reach.
        {"cards.txt", true},
        {"CARDS.TXT", true},
        {"images/out", false},
        {"images/OUT", false},
        {"images/out/a.jpg", false},
        {"Images/Out/new.jpg", false},
        {"secret-link.txt", false},
        {"SECRET-LINK.TXT", false},
        {"beside-link.txt", false},
        {"Beside-Link.txt", false},
        {"inside-link.txt", true},
        {"INSIDE-LINK.TXT", true},
        {"self", false},
        {"SELF", false},
        {"self/new.txt", true},
        {"round/new.jpg", true},
        {"round/out/a.jpg", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformIsSafeRelativePath("plugins/foo", c.path), c.safe) << "path: " << c.path;
    // One checker for the whole table, its folders listed once, answers each the same.
    PlatformPathChecker checker("plugins/foo");
    for (const Case& c : cases)
        EXPECT_EQ(checker.IsSafeRelativePath(c.path), c.safe) << "path: " << c.path;

    EXPECT_TRUE(PlatformIsSafeRelativePath("", "plugins/foo/cards.txt"));
    EXPECT_TRUE(PlatformIsSafeRelativePath("plugins/foo/", "cards.txt"));
    EXPECT_TRUE(PlatformIsSafeRelativePath("plugins/missing", "cards.txt"));

    // A name known missing from the listings: none past a link, which may lead anywhere.
    const std::pair<std::string, bool> missing[] = {
        {"cards.txt", false},
        {"CARDS.TXT", false},
        {"images", false},
        {"new.txt", true},
        {"images/new/a.jpg", true},
        {"cards.txt/a", true},
        {"images/out/new.jpg", false},
        {"self/new.txt", false},
        {"escape", false},
        {"../new.txt", false},
        {"", false},
    };
    PlatformPathChecker listed("plugins/foo");
    for (const auto& [path, known] : missing)
        EXPECT_EQ(listed.IsKnownMissing(path), known) << "path: " << path;
    // Both answers from one look, as each on its own gives them.
    PlatformPathChecker both("plugins/foo");
    for (const auto& [path, known] : missing) {
        bool knownMissing = !known;
        EXPECT_EQ(both.IsSafeRelativePath(path, knownMissing), PlatformIsSafeRelativePath("plugins/foo", path))
            << "path: " << path;
        EXPECT_EQ(knownMissing, known) << "path: " << path;
    }
}

TEST_F(FileSystem, ConfinedReadsTakeOnlyRegularFilesInsideTheFolderUpToTheCap)
{
    OutsideFolder outside;
    std::ofstream(outside.Path() + "/secret.txt") << "secret";
    folder.WriteFile("plugins/foo/cards.txt", "0123456789");
    folder.WriteFile("plugins/foo/sets/a.txt", "set");
    folder.WriteFile("plugins/other.txt", "beside");
    fs::create_directories("plugins/foo/folder.txt");
    ASSERT_EQ(mkfifo("plugins/foo/fifo.txt", 0644), 0);
    fs::create_symlink("sets/a.txt", "plugins/foo/inside-link.txt");
    fs::create_symlink(outside.Path() + "/secret.txt", "plugins/foo/outside-link.txt");
    fs::create_symlink("../other.txt", "plugins/foo/beside-link.txt");
    fs::create_directory_symlink(outside.Path(), "plugins/foo/escape");
    fs::create_symlink("/dev/zero", "plugins/foo/zero.txt");
    fs::create_symlink("nowhere.txt", "plugins/foo/dangling.txt");
    // Links that step out on their way, or name the folder absolutely, and still end inside it.
    fs::create_symlink("../foo/cards.txt", "plugins/foo/round-link.txt");
    fs::create_symlink(fs::absolute("plugins/foo/cards.txt"), "plugins/foo/absolute-link.txt");
    fs::create_directory_symlink(".", "plugins/foo/self");

    using R = PlatformConfined;
    struct Case
    {
        std::string name;
        int64_t cap;
        R result;
        const char* data;
    } cases[] = {
        {"cards.txt", 10, R::kRead, "0123456789"},
        {"CARDS.TXT", 10, R::kRead, "0123456789"},
        {"Sets\\A.txt", 10, R::kRead, "set"},
        {"inside-link.txt", 10, R::kRead, "set"},
        {"cards.txt", 9, R::kTooLarge, nullptr},
        {"missing.txt", 10, R::kMissing, nullptr},
        {"dangling.txt", 10, R::kMissing, nullptr},
        {"folder.txt", 10, R::kNotAFile, nullptr},
        {"fifo.txt", 10, R::kNotAFile, nullptr},
        {"../other.txt", 10, R::kOutside, nullptr},
        {"/etc/hostname", 10, R::kOutside, nullptr},
        {"beside-link.txt", 10, R::kOutside, nullptr},
        {"outside-link.txt", 10, R::kOutside, nullptr},
        {"escape/secret.txt", 10, R::kOutside, nullptr},
        // Missing out there, still outside: a caller that makes what it did not find would make it there.
        {"escape/missing.txt", 10, R::kOutside, nullptr},
        {"zero.txt", 10, R::kOutside, nullptr},
        {"round-link.txt", 10, R::kRead, "0123456789"},
        {"absolute-link.txt", 10, R::kRead, "0123456789"},
        {"self/cards.txt", 10, R::kRead, "0123456789"},
        {"self", 10, R::kOutside, nullptr},
        {"self/../other.txt", 10, R::kOutside, nullptr},
    };
    // The folder held open gives every answer that a read by its path gives.
    PlatformConfinedFolder held("plugins/foo");
    for (const Case& c : cases) {
        std::string data = "untouched";
        EXPECT_EQ(PlatformReadConfinedFile("plugins/foo", c.name, c.cap, data), c.result) << c.name;
        EXPECT_EQ(data, c.data ? c.data : "untouched") << c.name;
        EXPECT_EQ(PlatformCheckConfinedFile("plugins/foo/", c.name, c.cap), c.result) << c.name;
        data = "untouched";
        EXPECT_EQ(held.Read(c.name, c.cap, data), c.result) << c.name;
        EXPECT_EQ(data, c.data ? c.data : "untouched") << c.name;
        PlatformFileBytes bytes;
        bytes.size = 7;
        EXPECT_EQ(held.Read(c.name, c.cap, bytes), c.result) << c.name;
        if (c.data != nullptr)
            EXPECT_EQ(bytes.View(), c.data) << c.name;
        else
            EXPECT_EQ(bytes.size, 7u) << c.name << ": untouched";
    }

    // A limit reads the start of a longer file, which still has to be within the cap.
    std::string start;
    EXPECT_EQ(PlatformReadConfinedFile("plugins/foo", "cards.txt", 10, start, 4), R::kRead);
    EXPECT_EQ(start, "0123");
    PlatformFileBytes startBytes;
    EXPECT_EQ(held.Read("cards.txt", 10, startBytes, 4), R::kRead);
    EXPECT_EQ(startBytes.View(), "0123");
    EXPECT_EQ(held.Read("cards.txt", 9, startBytes, 4), R::kTooLarge);
    EXPECT_EQ(PlatformReadConfinedFile("plugins/foo", "cards.txt", 9, start, 4), R::kTooLarge);
    // The working folder is a folder like any other.
    EXPECT_EQ(PlatformReadConfinedFile("", "plugins/foo/cards.txt", 10, start), R::kRead);
    EXPECT_EQ(PlatformReadConfinedFile("", "plugins/foo/outside-link.txt", 10, start), R::kOutside);
}

// A file that holds a secret is read only when it is this user's alone, as the very file opened
// shows: another user's, or one its group or others may write, is told apart and not read.
TEST_F(FileSystem, AnOwnFileReadTellsWhoseTheFileOpenedIs)
{
    using K = PlatformKeeper;
    folder.WriteFile("secure/own.txt", "own");
    fs::create_symlink("own.txt", "secure/own-link.txt");
    const bool root = geteuid() == 0;
    const struct
    {
        const char* name;
        mode_t mode;
        bool other;  // given to another user (only root can)
        K keeper;
    } cases[] = {
        {"own.txt", 0600, false, K::kOwnAlone},
        {"own-link.txt", 0600, false, K::kOwnAlone},
        {"own.txt", 0644, false, K::kOwnAlone},
        {"own.txt", 0620, false, K::kOthersMayWrite},
        {"own.txt", 0602, false, K::kOthersMayWrite},
        {"own.txt", 0600, true, K::kAnotherUser},
    };
    for (const auto& c : cases) {
        if (c.other && !root)
            continue;
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mode) + (c.other ? " another user's" : ""));
        ASSERT_EQ(chmod("secure/own.txt", c.mode), 0);
        ASSERT_EQ(chown("secure/own.txt", c.other ? 65534 : geteuid(), static_cast<gid_t>(-1)), 0);
        std::string data = "untouched";
        K keeper = K::kAnotherUser;
        EXPECT_EQ(PlatformReadConfinedOwnFile("secure", c.name, 16, data, keeper), PlatformConfined::kRead);
        EXPECT_EQ(keeper, c.keeper);
        EXPECT_EQ(data, c.keeper == K::kOwnAlone ? "own" : "untouched");
    }
    // The confined read's refusals stand as they are.
    std::string data = "untouched";
    K keeper = K::kOwnAlone;
    EXPECT_EQ(PlatformReadConfinedOwnFile("secure", "own.txt", 2, data, keeper), PlatformConfined::kTooLarge);
    EXPECT_EQ(PlatformReadConfinedOwnFile("secure", "missing.txt", 16, data, keeper), PlatformConfined::kMissing);
    EXPECT_EQ(data, "untouched");
}

// Where a path leads once the links on the part of it that exists are followed: outside its base
// through a folder or a file that is a link elsewhere, or by its own "..", and inside otherwise,
// whether or not the rest of it exists yet.
TEST_F(FileSystem, APathLeadsOutsideItsBaseThroughALinkOnTheWayThatExists)
{
    OutsideFolder outside;
    std::ofstream(outside.Path() + "/far.txt") << "far";
    fs::create_directories("plugins/foo/sets");
    fs::create_directory_symlink(outside.Path(), "secure");
    fs::create_directory_symlink(outside.Path(), "plugins/foo/escape");
    fs::create_symlink(outside.Path() + "/far.txt", "plugins/foo/far.txt");
    fs::create_directory_symlink("sets", "plugins/foo/inside");
    fs::create_directory_symlink(outside.Path(), "plugins/elsewhere");
    const struct
    {
        const char* base;
        const char* path;
        bool outside;
    } cases[] = {
        {"", "secure", true},
        {"", "secure/", true},
        {"", "Secure/LobbySecretKey.txt", true},
        {"", "secure/new/deep.txt", true},
        {"", "plugins/foo/sets/a.txt", false},
        {"", "new/deep/a.txt", false},
        {"", "../x.txt", true},
        {"", "", false},
        {"plugins/foo", "escape/new.txt", true},
        {"plugins/foo", "far.txt", true},
        {"plugins/foo", "inside/new.txt", false},
        {"plugins/foo", "sets/../sets/a.txt", false},
        {"plugins/foo", "../other/a.txt", true},
        // A plug-in folder kept elsewhere is its own files' base, even before it exists.
        {"plugins/elsewhere", "decks/a.dek", false},
        {"plugins/new", "decks/a.dek", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformLeadsOutside(c.base, c.path), c.outside) << c.base << " " << c.path;
}

TEST_F(FileSystem, StaleTemporaryFilesOfEndedProcessesAreRemoved)
{
    const pid_t child = EndedProcessId();
    ASSERT_GT(child, 0);
    const std::string ended = std::to_string(child);
    const std::string own = std::to_string(getpid());
    const std::vector<std::string> kept = {
        ".tavvikard-" + own + "-1.tmp",  // this process may still rename it
        ".tavvikard-1-2.tmp",            // a living process
        ".tavvikard-x-1.tmp",
        "tavvikard-" + ended + "-1.tmp",
        "Preferences.txt",
        "deeper",  // the folders below are not looked at
    };
    for (const std::string& name : kept)
        folder.WriteFile("secure/" + name + (name == "deeper" ? "/.tavvikard-" + ended + "-9.tmp" : ""), "x");
    folder.WriteFile("secure/.tavvikard-" + ended + "-7.tmp", "half written");
    folder.WriteFile("secure/.tavvikard-" + ended + "-8.tmp", "");

    EXPECT_EQ(PlatformRemoveStaleTemporaryFiles("secure"), 2);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> left = EntriesOf("secure");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(folder.Exists("secure/deeper/.tavvikard-" + ended + "-9.tmp"));
    EXPECT_EQ(PlatformRemoveStaleTemporaryFiles("missing"), 0);
}
