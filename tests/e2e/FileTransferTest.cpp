// Files between real program processes on 127.0.0.1: a set list asked of another seat with "/get"
// brings its sets along, a seat that does not answer file requests says so, and files or requests forged
// by a raw client write and answer nothing, each with one net-log line.
#include "support/BmpFile.h"
#include "support/GameDriver.h"
#include "support/RawGameClient.h"

#include "core/PeerPaths.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

const std::string kPlugin = std::string("plugins/") + kSamplePluginName + "/";

// An avatar colour nothing else on the table has.
constexpr struct
{
    int red, green, blue;
} kOwl = {13, 250, 190};
// Three bytes a pixel: red, green, blue.
SDL_PixelFormat kRgbFormat = {nullptr, 24, 3, 0, 0, 0, 0, 0, 8, 16, 0, 0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 255};

// The refusals in a program's net log, oldest first.
std::vector<std::string> Refusals(const GameDriver& driver)
{
    std::vector<std::string> notes;
    std::istringstream text(ReadTextFile(driver.Path() + "/000NetLog"));
    std::string line;
    while (std::getline(text, line)) {
        const size_t note = line.find(",note,");
        if (note != std::string::npos)
            notes.push_back(line.substr(note + 6));
    }
    return notes;
}

// Starts host, hosts a game of two seats on a free port and joins it from the raw client.
::testing::AssertionResult HostForRawClient(GameDriver& host, RawGameClient& client)
{
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    if (!host.Start() || !host.Host(std::to_string(port), "2") || !host.WaitForSeatValue("status", "Game: hosting 1"))
        return ::testing::AssertionFailure() << "the host did not host:\n" << host.GameLog();
    if (!client.Join(port))
        return ::testing::AssertionFailure() << "the raw client was not admitted";
    return ::testing::AssertionSuccess();
}

TEST(FileTransfer, ASetListComesWithItsSetsOnlyWhileTheOtherSideAnswers)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
    const std::vector<std::string> files = {"setlist.txt", "sets/FirstFolio.txt", "sets/Tidewater.txt"};
    for (const std::string& file : files)
        ASSERT_TRUE(fs::remove(bob.Path() + "/" + kPlugin + file));

    // Both players type their commands into the game log's input line; Ann sits in seat 1.
    const std::string get = "type\t/get 1 " + kPlugin + "setlist.txt";
    ASSERT_TRUE(ann.Run("type\t/disablefiletransfer"));
    ASSERT_TRUE(bob.Run(get));
    EXPECT_TRUE(ann.WaitForGameLogLine("->Received and ignoring file request from Bob. (Use the "
                                       "\"/enablefiletransfer\" log command to enable file transfer.)"))
        << ann.GameLog();

    ASSERT_TRUE(ann.Run("type\t/enablefiletransfer"));
    ASSERT_TRUE(bob.Run(get));
    for (const std::string& file : files) {
        const std::string path = kPlugin + file;
        const std::string content = ReadTextFile(ann.Path() + "/" + path);
        EXPECT_TRUE(bob.WaitForGameLogLine("->Receiving " + path +
                                           " from Ann. (size: " + std::to_string(content.size()) + " bytes)"))
            << bob.GameLog();
        EXPECT_EQ(ReadTextFile(bob.Path() + "/" + path), content) << path;
    }
    // The set list asked for each of its sets once, and Ann got each request.
    for (const std::string set : {"sets/FirstFolio.txt", "sets/Tidewater.txt"}) {
        EXPECT_EQ(bob.CountGameLogLines("->Requesting " + kPlugin + set + " from Ann."), 1) << bob.GameLog();
        EXPECT_EQ(ann.CountGameLogLines("->Received request for " + kPlugin + set + " from Bob."), 1) << ann.GameLog();
    }
    EXPECT_EQ(CountLines(ann.GameLog(), "->Received request for " + kPlugin + "setlist.txt from Bob."), 1)
        << "the ignored request was not answered later";
}

TEST(FileTransfer, AnAvatarTheHostLacksIsFetchedFromItsPlayer)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    const std::string avatar = "images/avatars/owlbob.bmp";
    WriteBmp(bob.Path() + "/" + avatar, 16, 16, kOwl.red, kOwl.green, kOwl.blue);
    std::string profile = ReadTextFile(bob.Path() + "/secure/PlayerProfile.txt");
    const size_t at = profile.find("PLAYERPROFILEAVATAR:unknown");
    ASSERT_NE(at, std::string::npos);
    profile.replace(at, std::string("PLAYERPROFILEAVATAR:unknown").size(), "PLAYERPROFILEAVATAR:owlbob.bmp");
    bob.WriteFile("secure/PlayerProfile.txt", profile);
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;

    const std::string bytes = ReadTextFile(bob.Path() + "/" + avatar);
    EXPECT_TRUE(ann.WaitForGameLogLine("->Receiving " + avatar + " from Bob. (size: " + std::to_string(bytes.size()) +
                                       " bytes)"))
        << ann.GameLog();
    EXPECT_EQ(ReadTextFile(ann.Path() + "/" + avatar), bytes);
    EXPECT_EQ(CountLines(ann.GameLog(), "->Requesting " + avatar + " from Bob."), 1) << ann.GameLog();

    // Ann's window now draws it: a screenshot of her frame holds the avatar's colour.
    const std::string shots = ann.Path() + "/" + kPlugin + "screenshots";
    ASSERT_TRUE(ann.Run("type\t/screenshot"));
    // The folder also gets the gallery page: the picture is the one .bmp file.
    std::string shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(shots, error))
                if (entry.path().extension() == ".bmp")
                    shot = entry.path().string();
            return !shot.empty();
        },
        10s));
    int owlPixels = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            SDL_Surface* image = SDL_LoadBMP(shot.c_str());
            if (image == nullptr)
                return false;
            SDL_Surface* rgb = SDL_ConvertSurface(image, &kRgbFormat, SDL_SWSURFACE);
            SDL_FreeSurface(image);
            if (rgb == nullptr)
                return false;
            owlPixels = 0;
            const auto* pixels = static_cast<const Uint8*>(rgb->pixels);
            for (int y = 0; y < rgb->h; ++y)
                for (int x = 0; x < rgb->w; ++x) {
                    const Uint8* p = pixels + y * rgb->pitch + x * 3;
                    owlPixels += std::abs(p[0] - kOwl.red) < 8 && std::abs(p[1] - kOwl.green) < 8 &&
                                 std::abs(p[2] - kOwl.blue) < 8;
                }
            SDL_FreeSurface(rgb);
            return true;
        },
        10s));
    EXPECT_GE(owlPixels, 100) << shot;
}

TEST(FileTransfer, ForgedFilesAndRequestsWriteAndAnswerNothing)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    ann.WriteFile("secure/AccountRecord.txt", "secret\n");
    RawGameClient eve("Eve");
    ASSERT_TRUE(HostForRawClient(ann, eve));
    const int id = eve.YourId();
    const std::string startUp = kPlugin + "StartUpLogCommands.txt";
    const std::string startUpBefore = ReadTextFile(ann.Path() + "/" + startUp);
    fs::create_directories(ann.Path() + "/images/avatars");
    OutsideFolder outside;
    fs::create_directory_symlink(outside.Path(), ann.Path() + "/images/avatars/out");

    struct Forged
    {
        const char* what;
        int kind;
        std::string path;
        int size;
        bool asked;  // Ann asked Eve for this very path first
    };
    const Forged files[] = {
        {"unrequested avatar", 1, "images/avatars/eve.jpg", 4, false},
        {"traversal", 1, "images/avatars/../../x.jpg", 4, true},
        {"absolute", 3, ann.Path() + "/" + kPlugin + "x.txt", 4, true},
        {"link out", 1, "images/avatars/out/x.jpg", 4, true},
        {"secure folder", 3, "secure/AccountRecord.txt", 4, true},
        {"start-up commands", 3, startUp, 4, true},
        {"oversized sound", 4, "sounds/big.wav", 300000, true},
        {"negative size", 1, "images/avatars/neg.jpg", -5, true},
        {"wrong extension", 4, "sounds/run.sh", 4, true},
    };
    for (const Forged& f : files) {
        SCOPED_TRACE(f.what);
        if (f.asked) {
            ASSERT_TRUE(ann.Run(CommandLine({"getfile", std::to_string(id), std::to_string(f.kind), f.path})));
        }
        const size_t lines = Refusals(ann).size();
        const std::string bytes(f.size > 0 ? static_cast<size_t>(f.size) : 4, 'y');
        ASSERT_TRUE(
            eve.SendGeneric(GENERICGAMEFILE, id, 1, false,
                            std::to_string(f.kind) + "\n" + f.path + "\n" + std::to_string(f.size) + "\n" + bytes));
        EXPECT_TRUE(WaitUntil(
            [&] {
                eve.Poll();
                return Refusals(ann).size() >= lines + 1;
            },
            5s));
        EXPECT_EQ(Refusals(ann).size(), lines + 1);
    }
    EXPECT_EQ(ann.GameLog().find("->Receiving"), std::string::npos) << ann.GameLog();
    EXPECT_FALSE(fs::exists(ann.Path() + "/images/avatars/eve.jpg"));
    EXPECT_FALSE(fs::exists(ann.Path() + "/images/avatars/neg.jpg"));
    EXPECT_FALSE(fs::exists(ann.Path() + "/x.jpg"));
    EXPECT_FALSE(fs::exists(ann.Path() + "/sounds/big.wav"));
    EXPECT_FALSE(fs::exists(ann.Path() + "/sounds/run.sh"));
    EXPECT_TRUE(fs::is_empty(outside.Path()));
    EXPECT_EQ(ReadTextFile(ann.Path() + "/secure/AccountRecord.txt"), "secret\n");
    EXPECT_EQ(ReadTextFile(ann.Path() + "/" + startUp), startUpBefore);

    // Asked of Ann, the same paths and kind 0 get no file.
    const std::vector<std::pair<int, std::string>> requests = {
        {3, "secure/AccountRecord.txt"},
        {3, startUp},
        {1, "images/avatars/../../secure/AccountRecord.txt"},
        {3, "/etc/passwd"},
        {1, "images/avatars/out/x.jpg"},
        {0, kPlugin + "setlist.txt"},
    };
    fs::copy_file(ann.Path() + "/secure/AccountRecord.txt", outside.Path() + "/x.jpg");
    for (const auto& [kind, path] : requests) {
        SCOPED_TRACE(path);
        const size_t lines = Refusals(ann).size();
        ASSERT_TRUE(eve.SendGeneric(GENERICGAMEFILEREQUEST, id, 1, false, std::to_string(kind) + "\n" + path + "\n"));
        EXPECT_TRUE(WaitUntil(
            [&] {
                eve.Poll();
                return Refusals(ann).size() >= lines + 1;
            },
            5s));
    }
    EXPECT_TRUE(ann.Run("dump\tping.txt", 5s));
    eve.Poll();
    EXPECT_TRUE(eve.MessagesOfKind(GENERICGAMEFILE).empty());
    EXPECT_EQ(ann.GameLog().find("->Sending"), std::string::npos) << ann.GameLog();
}

// Every file below folder with its content.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string().substr(folder.size())] = ReadTextFile(entry.path().string());
    return files;
}

TEST(FileTransfer, PushedAndPartialFilesNeverReplaceWhatTheSeatHas)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    RawGameClient eve("Eve");
    ASSERT_TRUE(HostForRawClient(ann, eve));
    const int id = eve.YourId();
    const std::string plugin = ann.Path() + "/" + kPlugin;
    const std::map<std::string, std::string> before = FilesBelow(plugin);

    // Eve's file reaches Ann's folder (a "->Receiving" line) or is refused (a net-log line).
    auto send = [&](const std::string& path, const std::string& size, const std::string& bytes) {
        const size_t refusals = Refusals(ann).size();
        const int received = ann.CountGameLogLines("->Receiving " + path + " from Eve. (size: " + size + " bytes)");
        if (!eve.SendGeneric(GENERICGAMEFILE, id, 1, false, "3\n" + path + "\n" + size + "\n" + bytes))
            return std::string("not sent");
        std::string outcome = "no answer";
        WaitUntil(
            [&] {
                eve.Poll();
                if (Refusals(ann).size() > refusals)
                    outcome = "refused";
                else if (ann.CountGameLogLines("->Receiving " + path + " from Eve. (size: " + size + " bytes)") >
                         received)
                    outcome = "stored";
                return outcome != "no answer";
            },
            10s);
        return outcome;
    };

    // Pushed unasked: only a new deck is taken; the seat's decks and the plug-in's set-up files stay.
    const struct
    {
        const char* path;
        const char* outcome;
    } pushes[] = {
        {"decks/Moorland Scribes.dek", "refused"},
        {"plugininfo.txt", "refused"},
        {"pluginpreferences.txt", "refused"},
        {"formats.txt", "refused"},
        {"defaultchat.txt", "refused"},
        {"version.txt", "refused"},
        {"sets/Extra.txt", "refused"},
        {"decks/Gift.dek", "stored"},
    };
    for (const auto& push : pushes) {
        SCOPED_TRACE(push.path);
        EXPECT_EQ(send(kPlugin + push.path, "5", "bytes"), push.outcome);
    }

    // Asked for, a file whose body is not its size is refused and the old one kept.
    const std::string tides = kPlugin + "decks/Tidewater Tides.txt";
    ASSERT_TRUE(ann.Run(CommandLine({"getfile", std::to_string(id), "3", tides})));
    EXPECT_EQ(send(tides, "2147483647", "12345"), "refused");
    EXPECT_EQ(send(tides, "abc", "12345"), "refused");
    EXPECT_EQ(send(tides, "0", ""), "refused");

    // Pushes of 5 MB: the fourth passes Eve's share of the game and is refused.
    const std::string big(5 << 20, 'b');
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(send(kPlugin + "decks/Big" + std::to_string(i) + ".dek", std::to_string(big.size()), big),
                  i < 3 ? "stored" : "refused");
    }

    std::map<std::string, std::string> after = FilesBelow(plugin);
    EXPECT_EQ(after["decks/Gift.dek"], "bytes");
    int64_t pushed = 0;
    for (const std::string name : {"decks/Gift.dek", "decks/Big0.dek", "decks/Big1.dek", "decks/Big2.dek"}) {
        pushed += static_cast<int64_t>(after[name].size());
        after.erase(name);
    }
    EXPECT_EQ(pushed, 5 + 3 * (5 << 20));
    EXPECT_TRUE(after == before) << "nothing else of the plug-in's folder changed";
}

// The temporary files beside the files of folder.
std::vector<std::string> TemporaryFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind(".tavvikard-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// Holds a program still (SIGSTOP) from construction or Hold until Release or the end of the
// scope, so that a failed check leaves nothing stopped behind it.
class HeldStill
{
public:
    explicit HeldStill(pid_t pid) : mPid(pid) { Hold(); }
    ~HeldStill() { Release(); }
    HeldStill(const HeldStill&) = delete;
    HeldStill& operator=(const HeldStill&) = delete;

    // Returns once the process has stopped, not merely been told to.
    void Hold()
    {
        kill(mPid, SIGSTOP);
        mHeld = true;
        WaitUntil([&] { return StateOf(mPid) == 'T'; }, 10s);
    }
    void Release()
    {
        if (mHeld)
            kill(mPid, SIGCONT);
        mHeld = false;
    }

private:
    // The state letter of /proc/<pid>/stat, after the parenthesised name.
    static char StateOf(pid_t pid)
    {
        const std::string stat = ReadTextFile("/proc/" + std::to_string(pid) + "/stat");
        const size_t close = stat.rfind(')');
        return close != std::string::npos && close + 2 < stat.size() ? stat[close + 2] : '?';
    }

    pid_t mPid;
    bool mHeld = false;
};

// A file of megabytes arrives whole and byte for byte; one whose receiver ends half-way leaves
// only its temporary file, which the next start clears.
TEST(FileTransfer, ALargeFileArrivesWholeOrNotAtAll)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    std::string why;
    ASSERT_TRUE(HostAndJoin(ann, bob, why)) << why;
    const std::string annId = ann.SeatValue("you");
    const std::string sets = bob.Path() + "/" + kPlugin + "sets";
    std::string bytes(GetPeerFileSizeCap(kPeerFilePluginData), '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 2654435761u) >> 13);

    const std::string whole = kPlugin + "sets/Whole.txt";
    ann.WriteFile(whole, bytes.substr(0, 3 << 20));
    ASSERT_TRUE(bob.Run(CommandLine({"getfile", annId, "3", whole})));
    ASSERT_TRUE(bob.WaitForGameLogLine("->Receiving " + whole + " from Ann. (size: 3145728 bytes)")) << bob.GameLog();
    EXPECT_TRUE(ReadTextFile(bob.Path() + "/" + whole) == bytes.substr(0, 3 << 20));
    EXPECT_TRUE(TemporaryFilesIn(sets).empty());

    // Bob ends while the file is on its way. Each side is held still in turn, so that Bob takes
    // the first bytes while Ann can send no more: the cut comes half-way however the machine is
    // loaded.
    const std::string cut = kPlugin + "sets/Cut.txt";
    ann.WriteFile(cut, bytes);
    HeldStill annHeld(ann.Pid());
    ASSERT_TRUE(bob.Run(CommandLine({"getfile", annId, "3", cut})));
    ASSERT_FALSE(bob.SeatValue("you").empty()) << "a later pass: the request has left";
    HeldStill bobHeld(bob.Pid());
    annHeld.Release();
    // Without Bob's acknowledgements Ann stops at her send window, a fraction of the file.
    ASSERT_TRUE(ann.WaitForGameLogLine("->Sending " + cut + " to Bob. (size: " + std::to_string(bytes.size()) +
                                       " bytes)"))
        << ann.GameLog();
    ASSERT_FALSE(ann.SeatValue("you").empty()) << "a later pass: the first bytes have left";
    annHeld.Hold();
    bobHeld.Release();
    ASSERT_TRUE(WaitUntil([&] { return !TemporaryFilesIn(sets).empty(); }, 30s));
    bob.Kill();
    EXPECT_FALSE(fs::exists(bob.Path() + "/" + cut));
    annHeld.Release();
    ASSERT_TRUE(bob.Start());
    EXPECT_FALSE(fs::exists(bob.Path() + "/" + cut));
    EXPECT_TRUE(TemporaryFilesIn(sets).empty());
}

}  // namespace

}  // namespace E2E_FILE
