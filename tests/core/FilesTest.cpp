// Tests of the file operations: checksum, saving and moving without losing the old file,
// folders, listings, line readers and case-blind names.
#include "core/Files.h"

#include "core/LogWriters.h"
#include "platform/FileSystem.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The checksum read one byte at a time with getc, as update lists were first made; the end of
// the file is where the position stops moving.
int32_t ChecksumByteByByte(const char* path)
{
    // Binary mode keeps the bytes as they are on disk; the sum itself leaves out the line ends.
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    int32_t sum = 0;
    for (;;) {
        int c = std::getc(file);
        // Bytes count as signed values, so 0xFF adds -1 and 0x80 adds -128. The end of the file
        // adds a further -1 before the loop stops, which is why "A" (65) gives 64 and an empty
        // file gives -1. Holding c as an int keeps EOF apart from the byte 0xFF.
        int32_t value = c == EOF ? -1 : static_cast<int8_t>(static_cast<unsigned char>(c));
        if (value != 10 && value != 13)
            sum += value;
        // The remainder keeps the sign of the sum, so a negative sum is not brought up into the
        // positive range: 0x80 and 'd' give -128 + 100 - 1 = -29.
        sum %= 100000000;
        if (c == EOF)
            break;
    }
    std::fclose(file);
    return sum;
}

std::vector<std::string> List(const char* folderPath)
{
    // ListFolder fills an array the caller provides and returns how many names it stored, so the
    // list is cut to that count. Sixteen is the most a test can see through this helper; a missing
    // folder gives an empty list.
    std::vector<std::string> names(16);
    names.resize(ListFolder(16, names.data(), folderPath));
    return names;
}

}  // namespace

using Files = WorkFolderTest;

TEST_F(Files, ChecksumOfKnownFiles)
{
    struct Case
    {
        const char* name;
        std::string content;
        int32_t checksum;
    } cases[] = {
        {"empty", "", -1},
        {"letter and CR LF", "A\r\n", 64},
        {"letter", "A", 64},
        {"only line ends", "\r\n\n\r", -1},
        {"byte 0xFF counts -1", "\xFF", -2},
        {"negative sums stay negative",
         "\x80"
         "d",
         -29},
        // 'd' is 100: the millionth byte brings the sum to 100000000, which the remainder makes 0.
        {"sum reaches the modulus", std::string(1000000, 'd'), -1},
        {"sum passes the modulus", std::string(1000001, 'd'), 99},
        // '~' is 126: the sum wraps to 26 at byte 793651 and ends at 800000 before the bytes
        // 0x80 (-128) take it below zero.
        {"wrapped sum turns negative", std::string(800000, '~') + std::string(10000, '\x80'), -480001},
    };
    for (const Case& c : cases) {
        folder.WriteFile("file.bin", c.content);
        EXPECT_EQ(GetFileChecksum("file.bin"), c.checksum) << c.name;
    }
    // A missing file gives 0, which differs from the -1 of an empty one.
    EXPECT_EQ(GetFileChecksum("missing.txt"), 0);
}

TEST_F(Files, ChecksumIgnoresLineEndStyleAndNameCase)
{
    folder.WriteFile("plugins/Game/Cards.txt", "Name\tCost\r\nBolt\t1\r\nGiant Growth\t1\r\n");
    folder.WriteFile("unix.txt", "Name\tCost\nBolt\t1\nGiant Growth\t1\n");
    EXPECT_EQ(GetFileChecksum("PLUGINS/game/cards.TXT"), GetFileChecksum("unix.txt"));
    // Two files that could not be read would both give 0 and compare equal above, so this shows
    // that a real sum was compared.
    EXPECT_NE(GetFileChecksum("unix.txt"), 0);
}

TEST_F(Files, ChecksumMatchesTheByteByByteReading)
{
    // Long runs of one sign drive the sum through the modulus many times, where the block
    // additions must give way to single steps.
    std::mt19937 random(12345);
    struct Case
    {
        const char* name;
        // The generators capture state, which a plain function pointer could not hold. The call
        // operator of std::function is const, so the counting lambda can advance its n even though
        // the loop sees each case through a const reference.
        std::function<char()> next;
        size_t size;
    } cases[] = {
        {"letters and line ends",
         [&] {
             // The remainders 0 to 25 become letters, 26 a line feed and 27 a carriage return, so
             // skipped bytes are scattered among the counted ones.
             int r = random() % 28;
             return r == 26 ? '\n' : r == 27 ? '\r' : char('a' + r);
         },
         3000000},
        {"high bytes", [&] { return char(0x80 + random() % 100); }, 2000000},
        {"any bytes", [&] { return char(random()); }, 1000000},
        {"one byte value", [] { return char('~'); }, 2000000},
        {"long runs of each sign", [n = 0]() mutable { return (n++ / 1000000) % 2 ? char(0x80) : char('~'); }, 4000000},
    };
    for (const Case& c : cases) {
        std::string content(c.size, '\0');
        for (char& b : content)
            b = c.next();
        folder.WriteFile("data.bin", content);
        EXPECT_EQ(GetFileChecksum("data.bin"), ChecksumByteByByte("data.bin")) << c.name;
        // The checksum of text in memory must agree with that of a file holding the same bytes,
        // including the -1 for the end.
        EXPECT_EQ(GetTextChecksum(content), ChecksumByteByByte("data.bin")) << c.name;
    }
}

TEST_F(Files, SavingReplacesTheFileAndMakesItsFolders)
{
    const std::string deck = "<deck>\n</deck>\n";
    ASSERT_TRUE(WriteBufferToFile("decks/old/my.dek", deck.size(), deck.data()));
    EXPECT_EQ(folder.ReadFile("decks/old/my.dek"), deck);

    // The other letter case must lead to the file already there. The listing below would show a
    // second decks/old entry if the save had made a new name, or a working file if one had been
    // left behind.
    ASSERT_TRUE(WriteBufferToFile("Decks/OLD/My.dek", 3, "new"));
    EXPECT_EQ(folder.ReadFile("decks/old/my.dek"), "new");
    EXPECT_EQ(List("decks/old"), std::vector<std::string>{"my.dek"});
}

TEST_F(Files, FailedSaveKeepsTheOldFile)
{
    folder.WriteFile("secure/accounts.txt", "<account>old</account>\n");
    std::string big(256 * 1024, 'x');
    {
        // The limit of 64 KiB makes the 256 KiB save fail partway. The inner block ends the limit
        // before the checks that follow, and before the later save, which must fail for its own
        // reason.
        FileSizeLimit limit(64 * 1024);
        EXPECT_FALSE(WriteBufferToFile("secure/accounts.txt", big.size(), big.data()));
    }
    EXPECT_EQ(folder.ReadFile("secure/accounts.txt"), "<account>old</account>\n");
    // The old name must be the only one left: a partly written file may not stay beside it.
    EXPECT_EQ(List("secure"), std::vector<std::string>{"accounts.txt"});

    fs::create_directories("secure/folder/inner");
    // A folder stands where the file should go, so the save must fail and leave the folder with
    // its contents.
    EXPECT_FALSE(WriteBufferToFile("secure/folder", 1, "x"));
    EXPECT_TRUE(fs::is_directory("secure/folder/inner"));
}

// Below secure/, what the program makes (the folder itself, files saved whole or appended to) is
// its owner's alone, while a mode the operator set on the folder or on a file there stays.
TEST_F(Files, WhatIsMadeBelowSecureIsTheOwnersAloneAndModesAlreadySetStay)
{
    const auto modeOf = [](const char* path) {
        struct stat st = {};
        // A failed stat gives 07777, which matches none of the expected modes, so a file that was
        // never made fails the comparison.
        return stat(path, &st) == 0 ? st.st_mode & 07777 : 07777;
    };
    const struct
    {
        const char* what;
        mode_t folder;  // 0: there is no secure/ yet
    } cases[] = {{"no folder yet", 0}, {"a folder open to all", 0755}, {"a folder open to its group", 0750}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("secure");
        if (c.folder != 0) {
            fs::create_directory("secure");
            // The mode is set in a separate step because the process umask can take bits away from
            // a folder as it is created.
            ASSERT_EQ(chmod("secure", c.folder), 0);
            folder.WriteFile("secure/kept.txt", "old");
            folder.WriteFile("secure/kept.log", "old\n");
            ASSERT_EQ(chmod("secure/kept.txt", 0644), 0);
            ASSERT_EQ(chmod("secure/kept.log", 0640), 0);
            // The save and the append are tried on separate files with different modes, 0644 and
            // 0640, so a mode reset by either way of writing shows up.
            ASSERT_TRUE(WriteBufferToFile("secure/kept.txt", 3, "new"));
            ASSERT_TRUE(WriteBufferToFile("secure/kept.log", 4, "new\n", true));
            EXPECT_EQ(modeOf("secure/kept.txt"), 0644u);
            EXPECT_EQ(modeOf("secure/kept.log"), 0640u);
        }
        // The first write makes the folder when there is none.
        ASSERT_TRUE(WriteBufferToFile("secure/made.log", 4, "one\n", true));
        // Opening for append creates the file even though nothing is written, so the mode must
        // already be right at that point.
        FILE* opened = OpenCFile("secure/opened.log", "ab");
        ASSERT_NE(opened, nullptr);
        std::fclose(opened);
        ASSERT_TRUE(WriteBufferToFile("secure/made.txt", 3, "new"));
        for (const char* made : {"secure/made.log", "secure/opened.log", "secure/made.txt"})
            EXPECT_EQ(modeOf(made), 0600u) << made;
        // A folder value of 0 means the program made secure/ itself, and then 0700 is expected;
        // otherwise the mode set above must remain.
        EXPECT_EQ(modeOf("secure"), c.folder != 0 ? c.folder : 0700u);
    }
}

// secure/ kept as a link to a folder elsewhere: a read refuses its files, even one that is missing
// there, and nothing is written there by any way of writing; an absolute path is written as given,
// and a plug-in kept elsewhere is its own files' home.
TEST_F(Files, NothingIsWrittenThroughALinkThatAReadRefuses)
{
    OutsideFolder outside;
    // From here on, secure/ in the working folder is a link, so a relative path below it would
    // land in the outside folder if the link were followed.
    fs::create_directory_symlink(outside.Path(), "secure");
    folder.WriteFile("staged.txt", "moved");
    const std::pair<const char*, std::function<bool()>> writers[] = {
        {"saved", [] { return WriteBufferToFile("secure/Preferences.txt", 3, "new"); }},
        {"saved quietly", [] { return WriteBufferToFileQuietly("secure/LobbySecretKey.txt", 3, "new"); }},
        {"appended", [] { return WriteBufferToFile("secure/ServerActivityLog.txt", 4, "new\n", true); }},
        {"opened to write",
         [] {
             FILE* file = OpenCFile("secure/serveruserlog.txt", "wb");
             // A file that did open is closed here, and a successful close returns true, which the
             // loop reports as a failure.
             return file != nullptr && std::fclose(file) == 0;
         }},
        {"a bounded log",
         [] {
             // This call's result is not used, so the fixed false only satisfies the loop's first
             // check. The check that the outside folder is still empty does the testing, as it
             // does for the entry that makes folders.
             AppendLineToBoundedFile("secure/ServerChatLog.txt", "line", 1 << 20);
             return false;
         }},
        {"folders made",
         [] {
             MakeDirectoriesForPath("secure/deep/er/file.txt");
             return false;
         }},
        {"moved", [] { return MoveFileToPath("staged.txt", "secure/moved.txt"); }},
        {"linked", [] { return LinkFileToPath("staged.txt", "secure/linked.txt"); }},
    };
    for (const auto& [how, write] : writers) {
        EXPECT_FALSE(write()) << how;
        // Checking after each writer names the one that got through. The outside folder must still
        // be empty at this point, so the writes by absolute path have to come after the loop.
        EXPECT_TRUE(fs::is_empty(outside.Path())) << how;
    }
    // Neither the refused move nor the refused link may use up or change its source.
    EXPECT_EQ(folder.ReadFile("staged.txt"), "moved");
    std::string data;
    // The file does not exist in the outside folder either, yet the answer is kOutside, so the
    // link is judged before the file is looked for.
    EXPECT_EQ(ReadConfinedFileFor("secure/LobbySecretKey.txt", kTextFileCap, data), PlatformConfined::kOutside);
    EXPECT_TRUE(LeadsOutsideItsHomeFolder("secure/"));

    EXPECT_TRUE(WriteBufferToFile((outside.Path() + "/given.txt").c_str(), 5, "given"));
    // An absolute path is followed even through the same link that stops the relative path
    // secure/through.txt.
    EXPECT_TRUE(WriteBufferToFile((folder.Path() + "/secure/through.txt").c_str(), 7, "through"));
    OutsideFolder plugin;
    fs::create_directories("plugins");
    // Here the link is the plug-in's own folder, which is the home its files are measured against,
    // so files below it do not count as outside.
    fs::create_directory_symlink(plugin.Path(), "plugins/Far");
    EXPECT_TRUE(WriteBufferToFile("plugins/Far/decks/a.dek", 4, "deck"));
    EXPECT_EQ(folder.ReadFile("plugins/Far/decks/a.dek"), "deck");
    EXPECT_FALSE(LeadsOutsideItsHomeFolder("plugins/Far/decks/a.dek"));
}

TEST_F(Files, MoveReplacesTheTargetOnlyWhenItSucceeds)
{
    folder.WriteFile("download.tmp", "new image");
    folder.WriteFile("plugins/game/images/card.jpg", "old image");
    // The move replaces an existing target and takes the source away, so only one copy of the new
    // content remains.
    ASSERT_TRUE(MoveFileToPath("download.tmp", "plugins/game/images/card.jpg"));
    EXPECT_EQ(folder.ReadFile("plugins/game/images/card.jpg"), "new image");
    EXPECT_FALSE(folder.Exists("download.tmp"));

    // Moving a file onto itself must not delete it.
    EXPECT_TRUE(MoveFileToPath("plugins/game/images/card.jpg", "Plugins/Game/Images/Card.jpg"));
    EXPECT_EQ(folder.ReadFile("plugins/game/images/card.jpg"), "new image");

    // A missing source must be noticed before the target is touched; deleting the old image first
    // would lose it.
    EXPECT_FALSE(MoveFileToPath("missing.tmp", "plugins/game/images/card.jpg"));
    EXPECT_EQ(folder.ReadFile("plugins/game/images/card.jpg"), "new image");

    folder.WriteFile("sound.tmp", "wav");
    // The folders sounds/new do not exist yet, so the move has to make them.
    ASSERT_TRUE(MoveFileToPath("sound.tmp", "sounds/new/ding.wav"));
    EXPECT_EQ(folder.ReadFile("sounds/new/ding.wav"), "wav");
}

TEST_F(Files, FoldersAreMadeAndDeleted)
{
    // The last part of the path is taken as a file name, so only the folders before it are made. A
    // path with no separator, such as "nofolder", therefore makes nothing.
    MakeDirectoriesForPath("decks/old/my.dek");
    EXPECT_TRUE(fs::is_directory("decks/old"));
    EXPECT_FALSE(fs::exists("decks/old/my.dek"));
    MakeDirectoriesForPath("nofolder");
    EXPECT_FALSE(fs::exists("nofolder"));
    // Backslashes part folders just as slashes do.
    MakeDirectoriesForPath("saves\\auto\\x.txt");
    EXPECT_TRUE(fs::is_directory("saves/auto"));

    // The result tells whether the folder was already there, not whether making it worked: the
    // first call gives false and the second true. SCREENS finds the same folder without regard to
    // case.
    EXPECT_FALSE(MakeDirectory("screens"));
    EXPECT_TRUE(MakeDirectory("screens"));
    EXPECT_TRUE(MakeDirectory("SCREENS"));

    folder.WriteFile("decks/old/a.dek", "x");
    // Deleting wants the exact name, unlike opening and saving, which find a file in another
    // letter case.
    EXPECT_FALSE(DeleteFileAtPath("decks/old/A.dek"));
    EXPECT_TRUE(DeleteFileAtPath("decks/old/a.dek"));

    folder.WriteFile("plugins/old/images/a.jpg", "x");
    folder.WriteFile("plugins/old/cards.txt", "x");
    // The tree goes with its files and inner folders, and the trailing slash does no harm. A
    // folder that does not exist gives false.
    EXPECT_TRUE(DeleteFolderTree("plugins/old/"));
    EXPECT_FALSE(fs::exists("plugins/old"));
    EXPECT_FALSE(DeleteFolderTree("plugins/missing/"));

    std::string longPath = "deep/" + std::string(260, 'a') + "/";
    EXPECT_TRUE(DeleteFolderTree(longPath.c_str()));

    // The working folder itself is never emptied.
    folder.WriteFile("keep.txt", "x");
    for (const char* name : {"", "./", "."})
        DeleteFolderTree(name);
    EXPECT_TRUE(fs::exists("keep.txt"));
}

TEST_F(Files, ListingIsSortedAndBounded)
{
    folder.WriteFile("plugins/game/zeta.txt", "");
    folder.WriteFile("plugins/game/Alpha.txt", "");
    fs::create_directory("plugins/game/images");

    EXPECT_EQ(List("plugins/game"), (std::vector<std::string>{"Alpha.txt", "images", "zeta.txt"}));
    std::string two[2];
    // The bound cuts the sorted list, so of three entries the first two, Alpha.txt and images, are
    // stored. Folders are listed along with files.
    EXPECT_EQ(ListFolder(2, two, "Plugins/Game/"), 2);
    EXPECT_EQ(two[1], "images");
    EXPECT_EQ(ListFolder(0, two, "plugins/game"), 0);
    EXPECT_TRUE(List("missing").empty());
}

TEST_F(Files, OpensAndTestsThroughCaseBlindNames)
{
    // The length is given because the text holds a zero byte; without it the string would end
    // after "A".
    folder.WriteFile("plugins/foo/cards.txt", std::string("A\0B", 3));
    std::ifstream in;
    ASSERT_TRUE(OpenInputFileAtPath(in, "Plugins/Foo/CARDS.txt"));
    EXPECT_TRUE(CanOpenFile("plugins/FOO/cards.txt"));
    // A folder cannot be opened as a file, although PathExists below accepts it.
    EXPECT_FALSE(CanOpenFile("plugins/foo"));
    EXPECT_TRUE(FileExistsAtPath("PLUGINS/foo/cards.txt"));
    EXPECT_TRUE(PathExists("Plugins/Foo"));
    EXPECT_FALSE(FileExists("plugins/foo/missing.txt"));
    EXPECT_EQ(GetFileSize("Plugins/foo/Cards.txt"), 3);
    EXPECT_EQ(GetFileSize("missing"), 0);

    // The odd start value shows that a successful read sets the length.
    int64_t length = -7;
    char* buffer = nullptr;
    ASSERT_TRUE(ReadWholeFile("plugins/foo/CARDS.TXT", length, buffer));
    EXPECT_EQ(length, 3);
    // The buffer holds one byte more than the length reports, a closing zero, so the data can also
    // be read as a C string. The caller owns the buffer and releases it with delete[].
    EXPECT_EQ(std::string(buffer, 4), std::string("A\0B\0", 4));
    delete[] buffer;

    char* untouched = nullptr;
    // A failed read leaves both outputs alone: length is still 3 from the read above, and there is
    // no buffer to release.
    EXPECT_FALSE(ReadWholeFile("missing", length, untouched));
    EXPECT_EQ(length, 3);
    EXPECT_EQ(untouched, nullptr);

    // A new file is made in the folder that exists, under its own name.
    std::ofstream out;
    ASSERT_TRUE(OpenOutputFileAtPath(out, "PLUGINS/Foo/Prefs.txt"));
    out << "KEY:1\n";
    // Closing writes out what the stream still holds, so the check below sees the full text.
    out.close();
    EXPECT_EQ(folder.ReadFile("plugins/foo/Prefs.txt"), "KEY:1\n");
    FILE* file = OpenCFile("plugins/foo/prefs.TXT", "rb");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

TEST(FileLineReaders, ReadUntilCharacter)
{
    struct Case
    {
        const char* input;
        // The limit counts stored characters without the terminator, so 500 needs the 501 bytes of
        // the buffer. With a limit of 4, LONGKEY:V stores LONG and leaves KEY:V in the stream.
        int n;
        const char* stored;
        // True means that a line end or the end of the input came before the colon. The colon and
        // the line end, CR LF included, are consumed but not stored.
        bool lineEnded;
        const char* rest;
    } cases[] = {
        {"KEY:VALUE", 500, "KEY", false, "VALUE"}, {"KEY\nX:Y", 500, "KEY", true, "X:Y"},
        {"KEY\r\nX:Y", 500, "KEY", true, "X:Y"},   {"KEY", 500, "KEY", true, ""},
        {"LONGKEY:V", 4, "LONG", false, "KEY:V"},  {":V", 500, "", false, "V"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        char buffer[501];
        // The filler would show up in the comparison if the reader forgot to write its terminator.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        EXPECT_EQ(ReadStreamUntilCharacter(in, buffer, c.n, ':'), c.lineEnded) << c.input;
        EXPECT_STREQ(buffer, c.stored) << c.input;
        std::string rest;
        // Reading up to a zero byte, which no case contains, takes everything left in the stream,
        // line ends included.
        std::getline(in, rest, '\0');
        EXPECT_EQ(rest, c.rest) << c.input;
    }
}

TEST(FileLineReaders, ReadLine)
{
    // A line longer than n is cut and its remainder thrown away: with n = 3, "abcdef" gives "abc"
    // and the next read starts at "ghi". With skipLineEnds, empty lines ahead of the text are
    // passed over; without it, the first one is returned as an empty line.
    struct Case
    {
        const char* input;
        int n;
        bool skipLineEnds;
        const char* line;
        const char* next;
    } cases[] = {
        {"\n\nabc\ndef", 500, true, "abc", "def"},
        {"\r\n\r\nabc\r\ndef", 500, true, "abc", "def"},
        {"\n\nabc", 500, false, "", "\nabc"},
        {"\r\nabc", 500, false, "", "abc"},
        {"abcdef\nghi", 3, false, "abc", "ghi"},
        {"abc", 3, false, "abc", ""},
        {"", 500, true, "", ""},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.input);
        char buffer[501];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        ReadStreamLine(in, buffer, c.n, c.skipLineEnds);
        EXPECT_STREQ(buffer, c.line) << c.input;

        // Reading uses up the stream, so the string variant gets a fresh one with the same input.
        std::istringstream again(c.input);
        std::string text = "stale";
        ReadStreamLineToString(again, text, c.n, c.skipLineEnds);
        EXPECT_EQ(text, c.line) << c.input;
        std::string rest;
        std::getline(again, rest, '\0');
        EXPECT_EQ(rest, c.next) << c.input;
    }
}

TEST(FileNames, NamesAndKinds)
{
    std::string name = "stale";
    GetFileNameFromPath("plugins/abc/file.txt", name);
    EXPECT_EQ(name, "file.txt");
    GetFileNameFromPath("file.txt", name);
    EXPECT_EQ(name, "file.txt");
    // An empty path must clear the name left by the call before.
    GetFileNameFromPath("", name);
    EXPECT_EQ(name, "");

    for (const char* image : {"a.JPG", "b.jpeg", "c.Png", "d.gif", "e.tif", "f.BMP", "g.tga"})
        EXPECT_TRUE(IsImageFileName(image)) << image;
    // Only the ending after the last dot counts: "a.jpg.txt" is no image, and neither is "jpg",
    // which has no dot.
    for (const char* other : {"a.txt", "jpg", "a.jpg.txt", ""})
        EXPECT_FALSE(IsImageFileName(other)) << other;
    EXPECT_TRUE(IsSoundFileName("ding.WAV"));
    EXPECT_TRUE(IsSoundFileName("ding.ogg"));
    EXPECT_FALSE(IsSoundFileName("ding.mp3"));
    EXPECT_TRUE(IsGifOrPngFileName("x.GIF"));
    EXPECT_FALSE(IsGifOrPngFileName("x.jpg"));

    EXPECT_EQ(GetFileExtension("images/back.TGA"), "TGA");
    // The dot belongs to the folder name, so this file has no extension.
    EXPECT_EQ(GetFileExtension("a.b/noext"), "");
    EXPECT_EQ(GetFileExtension("sounds/bell."), "");
}

// Collects the plug-in log lines while it lives.
class PluginLogLines
{
public:
    PluginLogLines()
    {
        // The list is static and outlives the object, so lines from an earlier use are dropped
        // first.
        Lines().clear();
        // The lambda captures nothing and reaches the list through the static Lines().
        SetLogTargets({nullptr, [](const char* text) { Lines().push_back(text); }, nullptr, nullptr});
    }
    // All four targets are set to null rather than put back to what they were before, so objects
    // of this class should not overlap.
    ~PluginLogLines() { SetLogTargets({nullptr, nullptr, nullptr, nullptr}); }
    static std::vector<std::string>& Lines()
    {
        static std::vector<std::string> lines;
        return lines;
    }
};

TEST_F(Files, FilesReadForAPluginStayInTheirHomeFolderAndEachRefusalIsLoggedOnce)
{
    // The home is plugins and the folder after it, in the caller's letter case but with forward
    // slashes. A ".." or an empty part, no file below the folder, or another top folder gives no
    // home.
    struct Home
    {
        const char* path;
        const char* home;
    } homes[] = {
        {"plugins/Q/sets/a.txt", "plugins/Q"},
        {"Plugins\\Q\\a.txt", "Plugins/Q"},
        {"plugins/../secret.txt", ""},
        {"plugins//a.txt", ""},
        {"plugins/Q", ""},
        {"sounds/bell.wav", ""},
    };
    for (const Home& h : homes)
        EXPECT_EQ(GetHomeFolder(h.path), h.home) << h.path;

    folder.WriteFile("plugins/A/own.txt", "own");
    folder.WriteFile("plugins/B/other.txt", "other");
    // The link target is relative to the folder holding the link, so it leads to
    // plugins/B/other.txt.
    fs::create_symlink("../B/other.txt", "plugins/A/borrowed.txt");
    // The record of logged refusals is kept outside this test, so it is cleared before the lines
    // are counted.
    ForgetLoggedFileRefusals();
    PluginLogLines log;
    std::string data;
    EXPECT_TRUE(ReadConfinedFile("plugins/A/own.txt", kTextFileCap, data));
    EXPECT_EQ(data, "own");
    // Another plug-in's file is outside, though inside the working folder.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ReadConfinedFile("plugins/A/borrowed.txt", kTextFileCap, data));
        EXPECT_FALSE(IsConfinedFileReadable("plugins/A/borrowed.txt", kTextFileCap));
    }
    // A missing file is refused without a log line; the expected list below has no entry for it.
    EXPECT_FALSE(ReadConfinedFile("plugins/A/missing.txt", kTextFileCap, data));
    // This path leads to a file that the next line reads without trouble, but the ".." in it
    // leaves the path no home folder, so it is refused.
    EXPECT_FALSE(ReadConfinedFile("plugins/../plugins/B/other.txt", kTextFileCap, data));
    EXPECT_TRUE(ReadConfinedFile("plugins/B/other.txt", kTextFileCap, data));
    std::istringstream stream;
    // The file holds three bytes and the cap is two. The stream stays empty rather than receiving
    // the first two.
    EXPECT_FALSE(OpenConfinedStream(stream, "plugins/A/own.txt", 2));
    EXPECT_EQ(stream.str(), "");
    const std::vector<std::string> expected = {
        "Skipped the file \"plugins/A/borrowed.txt\": it leads outside its folder.",
        "Skipped the file \"plugins/../plugins/B/other.txt\": it leads outside its folder.",
        "Skipped the file \"plugins/A/own.txt\": it is larger than 2 bytes.",
    };
    EXPECT_EQ(PluginLogLines::Lines(), expected);

    ForgetLoggedFileRefusals();
    EXPECT_FALSE(ReadConfinedFile("plugins/A/borrowed.txt", kTextFileCap, data));
    EXPECT_EQ(PluginLogLines::Lines().size(), expected.size() + 1) << "logged again after a new load";
    ForgetLoggedFileRefusals();
}

TEST_F(Files, DebugLogAppendsLines)
{
    DebugLog("first");
    DebugLog("second");
    EXPECT_EQ(folder.ReadFile("000Debug.txt"), "first\nsecond\n");
}

TEST_F(Files, ABoundedLogMovesItsOldLinesAsideAndKeepsTheNewest)
{
    // 10-byte lines into a 35-byte file: three fit, the fourth moves those three aside.
    for (int i = 0; i < 7; ++i)
        AppendLineToBoundedFile("bounded.txt", ("line " + std::to_string(i) + "...").c_str(), 35);
    EXPECT_EQ(folder.ReadFile("bounded.txt"), "line 6...\n");
    EXPECT_EQ(folder.ReadFile("bounded.txt.old"), "line 3...\nline 4...\nline 5...\n");

    // A line longer than the bound still gets written, alone.
    AppendLineToBoundedFile("bounded.txt", std::string(50, 'x').c_str(), 35);
    EXPECT_EQ(folder.ReadFile("bounded.txt"), std::string(50, 'x') + "\n");
}
