// What strangers and a careless operator can do to a lobby server, replayed against the real
// program by raw clients on 127.0.0.1 and on other loopback addresses that stand for other machines.
// Each is refused or bounded with its line, and the honest users and the operator still get in:
//
// | case                                          | bound                                      | line                                |
// |-----------------------------------------------|--------------------------------------------|-------------------------------------|
// | 600 wrong passwords on one connection         | 5 checks, 1, 2, 4, 8 s apart; then closed  | the mismatch; "Too many failed      |
// |                                               |                                            | logins. Please check your..."       |
// | wrong passwords from 20 connections of one    | 3 checks at once, then one a second; the   | "Too many failed logins from your   |
// | address                                       | tenth miss bars the address for 10 minutes | address. Please try again in 10..." |
// | an administrator and a guest during both      | admitted (within 10 s here; the benchmark  |                                     |
// |                                               | lobby_login_flood measures it)             |                                     |
// | a name of raw bytes                           | refused; the client shows why              | "Your requested name holds..."      |
// | 200,000 ban lines, this machine's among them  | the start as usual, the operator in; the   |                                     |
// |                                               | banned refused before any login            |                                     |
// | operator files past their size                | not read, the server starts; rewritten     | "<file> is larger than N MB and was |
// |                                               | ones kept aside                            | not read."                          |
// | clear passwords in the account file           | hashed after the start, one at a time, and | "N accounts have a clear password   |
// |                                               | written into the file; the next start      | in ..."; "Wrote the password hashes |
// |                                               | hashes nothing                             | of N accounts into ..."             |
// | right-password logins at once, half of them   | checked one at a time beside the loop (the |                                     |
// | closed before their answers                   | lobby answers meanwhile); the closed never |                                     |
// |                                               | admitted (lobby_login_flood measures it)   |                                     |
// | a bootserver.txt port out of range            | the server starts on the default port      | "bootserver.txt names no usable     |
// |                                               |                                            | port ..."                           |
// | a login key after a byte-order mark, before a | read; the file stays byte for byte         |                                     |
// | long comment                                  |                                            |                                     |
// | a login key file without a key                | kept aside, a new key made once            | "... holds no login key: it is kept |
// |                                               |                                            | as ..."                             |
// | a key file the server must not use (another   | the lobby stays closed, its port free, and | "The lobby does not open: secure/   |
// | user's, a FIFO) or a secure/ kept outside the | the file and secure/ stay as they are      | LobbySecretKey.txt, ... (why)"      |
// | server's folder                               |                                            |                                     |
// | the same secure/ at the legacy server         | nothing written out there; its own player  | "This server refused its own player |
// |                                               | refused with the cause                     | ...: secure/ leads outside ..."     |
#include "support/GameDriver.h"
#include "support/LobbyServerDriverTest.h"
#include "support/LobbyWindow.h"
#include "support/LoginFlood.h"
#include "support/OwnDisplayTest.h"
#include "support/RawLobbyClient.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kPassword = "tallow-kestrel-9";
// An administrator whose clear password the server hashes when it reads the file.
const std::string kAccounts = std::string("<accountrecord version=\"1\">\n"
                                          "\t<account><name>Moda</name><password>") +
                              kPassword + "</password><type>admin</type></account>\n</accountrecord>\n";
const std::string kMismatch =
    "The name you have requested, \"Moda\", is already registered and your password doesn't match.";
const std::string kConnectionBar = "Too many failed logins. Please check your password and connect again.";
const std::string kAddressBar = "Too many failed logins from your address. Please try again in 10 minutes.";
const std::string kBusy = "Your last login is still being checked. Please wait for its answer.";
const std::string kNotText = "Your requested name holds characters that are not valid text. Please choose another name.";

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class LobbyAbuse : public LobbyServerDriverTest
{
protected:
    void SetUp() override { LayOutServer(kAccounts); }

    std::vector<std::vector<std::string>> MemberLines() { return LobbyDumpLines(LobbyDump(server), "member"); }
    std::set<std::string> Members() { return LobbyMembers(LobbyDump(server)); }
};

TEST_F(LobbyAbuse, WrongPasswordFloodsAreSlowedAndBarredWhileHonestUsersGetIn)
{
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    // One connection sends 600 logins at once; twenty of another address keep at it.
    LoginFlood flood;
    ASSERT_TRUE(flood.Add(1, "127.0.0.2", port, 600));
    ASSERT_TRUE(flood.Add(20, "127.0.0.4", port));
    const auto keepFlooding = [&](std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            flood.Poll();
            std::this_thread::sleep_for(5ms);
        }
    };
    keepFlooding(2s);

    // The administrator from a third address and a guest from this machine get in meanwhile.
    RawLobbyClient admin("Moda");
    admin.Entry().SetAccountPassword(kPassword);
    admin.ComeFrom("127.0.0.3");
    RawLobbyClient guest("Ann");
    ASSERT_TRUE(admin.Connect(port));
    ASSERT_TRUE(guest.Connect(port));
    ASSERT_TRUE(admin.SendLogin());
    ASSERT_TRUE(guest.SendLogin());
    EXPECT_TRUE(WaitUntil(
        [&] {
            flood.Poll();
            admin.Poll();
            guest.Poll();
            return admin.YourId() >= 0 && guest.YourId() >= 0;
        },
        10s))
        << admin.Denied() << guest.Denied();
    // The flood goes on: the crowd's connections stay open, only their logins are refused.
    size_t open = 0;
    for (size_t i = 1; i < flood.Size(); ++i)
        open += flood[i].Closed() ? 0 : 1;
    EXPECT_GT(open, 0u);

    // Both floods reach their bounds: the single connection is closed after its fifth miss, the
    // crowd's address is barred at its tenth.
    EXPECT_TRUE(WaitUntil(
        [&] {
            flood.Poll();
            admin.Poll();
            return flood[0].Closed() && flood.CountDenied(kAddressBar, 1) > 0;
        },
        60s));
    EXPECT_EQ(flood[0].CountDenied(kMismatch), 5);
    EXPECT_EQ(flood[0].CountDenied(kConnectionBar), 1);
    EXPECT_GT(flood[0].CountDenied(kBusy), 0);
    EXPECT_EQ(flood.CountDenied(kMismatch, 1), 10);

    bool moderates = false;
    for (const auto& row : MemberLines())
        moderates = moderates || (row.size() > 3 && row[3] == "Moda" && row[2] == "1");
    EXPECT_TRUE(moderates) << "the administrator is not in with his rights";
    const std::string log = server.ServerLog();
    for (const std::string& line : {kMismatch, kConnectionBar, kAddressBar})
        EXPECT_TRUE(Contains(log, line)) << line;
    EXPECT_FALSE(Contains(log, "guess-"));
    EXPECT_FALSE(Contains(log, kPassword));
}

TEST_F(LobbyAbuse, ANameOfRawBytesIsRefusedWithALineTheClientShows)
{
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    RawLobbyClient raw("\xff\xfe\xfd");
    EXPECT_FALSE(raw.Login(port));
    EXPECT_EQ(raw.Denied(), kNotText);
    RawLobbyClient zoe("Zo\xc3\xab");
    EXPECT_TRUE(zoe.Login(port)) << zoe.Denied();

    // A program whose profile holds such bytes inside its name (the profile drops them at either
    // end) shows the refusal in its server log.
    GameDriver client("Ann\xff\xfe\xfd" "Ann");
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})));
    EXPECT_TRUE(WaitUntil([&] { return Contains(client.ServerLog(), kNotText); }, 20s)) << client.ServerLog();

    EXPECT_EQ(Members(), (std::set<std::string>{"Host", "Zo\xc3\xab"}));
    EXPECT_TRUE(Contains(server.ServerLog(), kNotText));
    for (const std::string& log : {server.ServerLog(), ServerFile("secure/ServerActivityLog.txt")})
        EXPECT_FALSE(Contains(log, "\xff")) << log;
}

// Moderators whose clear passwords the operator wrote: the server is up at once, the hashes go
// into the file while it runs, and meanwhile logins under one name with its right password come
// all at once: a user already in still has his whispers answered, each staying login is answered,
// and none of those whose connections closed before their answers is admitted.
TEST_F(LobbyAbuse, ClearPasswordsAreHashedOnceAndRightPasswordLoginsAtOnceNeverAdmitAClosedConnection)
{
    std::string accounts = "<accountrecord version=\"1\">\n";
    for (int i = 0; i < 10; ++i)
        accounts += "\t<account><name>Mod" + std::to_string(i) + "</name><password>pass-" + std::to_string(i) +
                    "</password><type>mod</type></account>\n";
    accounts += "\t<account><name>Moda</name><password>" + std::string(kPassword) +
                "</password><type>admin</type></account>\n</accountrecord>\n";
    server.WriteFile("secure/AccountRecord.txt", accounts);
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    const std::string written =
        "Wrote the password hashes of 11 accounts into secure/AccountRecord.txt in place of their clear passwords.";
    ASSERT_TRUE(WaitUntil([&] { return Contains(server.ServerLog(), written); }, 120s)) << server.ServerLog();
    const std::string hashed = ServerFile("secure/AccountRecord.txt");
    EXPECT_FALSE(Contains(hashed, "<password>"));
    EXPECT_FALSE(Contains(hashed, kPassword));
    EXPECT_TRUE(Contains(hashed, "<name>Mod7</name><passwordhash>$argon2id$"));

    RawLobbyClient other("Other");
    other.ComeFrom("127.0.0.5");
    ASSERT_TRUE(other.Login(port, 30s)) << other.Denied();
    std::vector<std::unique_ptr<RawLobbyClient>> staying, closing;
    // Every open connection is kept answered, as a program's would be: one that a loaded machine
    // leaves silent for long while its login waits is taken for lost.
    const auto pollStaying = [&] {
        for (auto& client : staying)
            client->Poll();
    };
    for (int i = 0; i < 24; ++i) {
        auto client = std::make_unique<RawLobbyClient>("Moda");
        client->Entry().SetAccountPassword(kPassword);
        client->ComeFrom((i % 2 == 0 ? "127.0.2." : "127.0.3.") + std::to_string(1 + i / 2));
        ASSERT_TRUE(client->Connect(port, "", 30s));
        (i % 2 == 0 ? staying : closing).push_back(std::move(client));
        pollStaying();
        for (auto& waiting : closing)
            waiting->Poll();
    }
    for (auto* group : {&staying, &closing})
        for (auto& client : *group)
            ASSERT_TRUE(client->SendLogin());
    for (auto& client : closing) {
        client->Close(true);
        pollStaying();
    }
    // Whispers to himself go round while the checks run.
    for (int whisper = 0; whisper < 3; ++whisper) {
        const std::string text = "P\nstill here " + std::to_string(whisper) + "\n";
        ASSERT_TRUE(other.SendGeneric(GENERICSERVERCHAT, other.YourId(), other.YourId(), false, text));
        EXPECT_TRUE(WaitUntil(
            [&] {
                pollStaying();
                other.Poll();
                for (const RawLobbyMessage& message : other.Messages())
                    if (message.kind == GENERICSERVERCHAT && message.text == text)
                        return true;
                return false;
            },
            20s))
            << text;
    }
    const auto answered = [&] {
        pollStaying();
        other.Poll();
        for (auto& client : staying)
            if (client->Messages().empty() && !client->Closed())
                return false;
        return true;
    };
    EXPECT_TRUE(WaitUntil(answered, 90s)) << [&] {
        std::string unanswered;
        for (size_t i = 0; i < staying.size(); ++i)
            if (staying[i]->Messages().empty() && !staying[i]->Closed())
                unanswered += " 127.0.2." + std::to_string(i + 1);
        return "unanswered:" + unanswered + "\n" + server.ServerLog();
    }();
    const std::string activity = ServerFile("secure/ServerActivityLog.txt");
    EXPECT_FALSE(Contains(activity, "Connected:Moda with IP:127.0.3.")) << activity;
    EXPECT_TRUE(Contains(activity, "Connected:Moda with IP:127.0.2.")) << activity;

    // The next start reads the hashes and has nothing to hash or write.
    server.Kill();
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    RawLobbyClient moda("Moda");
    moda.Entry().SetAccountPassword(kPassword);
    moda.ComeFrom("127.0.0.6");
    EXPECT_TRUE(moda.Login(port, 30s)) << moda.Denied();
    // The driver's copy of the server log runs on over both starts: the hashes were written once.
    EXPECT_EQ(CountLines(server.ServerLog(), written), 1);
    EXPECT_EQ(ServerFile("secure/AccountRecord.txt"), hashed);
}

TEST_F(LobbyAbuse, TwoHundredThousandBanLinesLetTheOperatorInAndKeepTheirBans)
{
    // This machine's address first, then a lobby's worth of others and many more than a list holds.
    std::string bans = "127.0.0.1\t26-01-01\t0\tLocal\tHost\r\n127.0.0.5\t26-01-01\t0\tFive\tHost\r\n";
    for (int i = 0; i < 200000; ++i)
        bans += "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                std::to_string(i % 256) + "\t26-01-01\t0\tUser" + std::to_string(i) + "\tHost\r\n";
    server.WriteFile("secure/BanList.txt", bans);
    ASSERT_TRUE(StartServer()) << server.ServerLog();

    for (const char* banned : {"127.0.0.1", "127.0.0.5"}) {
        RawLobbyClient refused("Fiver");
        refused.ComeFrom(banned);
        EXPECT_FALSE(refused.Connect(port)) << banned;
        EXPECT_EQ(refused.RefusedWith(), ID_CONNECTION_BANNED) << banned;
    }
    RawLobbyClient welcome("Sixer");
    welcome.ComeFrom("127.0.0.6");
    EXPECT_TRUE(welcome.Login(port)) << welcome.Denied();
    EXPECT_EQ(ServerFile("secure/BanList.txt"), bans);
}

// The account file as its operator keeps it. Kept as a link, the hashes go through the link into
// the file it names, made beside that file with its mode, and the link stays. A file or folder
// whose mode does not let the server write it (whatever a privilege could) is left exactly as it
// was, with the line that says its clear passwords stay and how to have them replaced; here the
// server runs as the owner of every file (root in CI), so the read-only cases are the owner's. A
// secure/ open to all stays so, while the files the server makes there are its owner's alone.
TEST(LobbyAccountFile, TheHashesKeepTheOperatorsLinkModesAndReadOnlyFiles)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    namespace fs = std::filesystem;
    struct Case
    {
        const char* what;
        bool linked;
        fs::perms file;
        fs::perms folder;
        const char* line;
    };
    using enum fs::perms;
    const std::string written = "Wrote the password hash of 1 account into secure/AccountRecord.txt";
    const std::string kept = " stays as it is: its mode or its folder's does not let this server write it, so 1 clear "
                             "password stays in it. To have it replaced by its hash, let the server's user write the "
                             "file and its folder, then use /reloadaccounts or start the server again.";
    const Case cases[] = {
        {"a link to a file kept elsewhere", true, owner_read | owner_write | group_read,
         owner_all | group_read | group_exec, " (through its link, into "},
        {"a file nobody may write", false, owner_read | group_read | others_read, owner_all, ""},
        {"a file its owner may only read", false, owner_read, owner_all, ""},
        {"a folder its owner may not write", false, owner_read | owner_write, owner_read | owner_exec, ""},
        {"a folder open to all", false, owner_read | group_read | others_read,
         owner_all | group_read | group_exec | others_read | others_exec, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDriver server("Host");
        const int port = FindFreeUdpPort();
        server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
        const fs::path name = fs::path(server.Path()) / "secure/AccountRecord.txt";
        const fs::path real = c.linked ? fs::path(server.Path()) / "kept/accounts.txt" : name;
        server.WriteFile(fs::relative(real, server.Path()).string(), kAccounts);
        if (c.linked)
            fs::create_symlink("../kept/accounts.txt", name);
        fs::permissions(real, c.file);
        fs::permissions(real.parent_path(), c.folder);
        const auto modes = [&] {
            return std::to_string(static_cast<int>(fs::status(real).permissions())) + " " +
                   std::to_string(static_cast<int>(fs::status(real.parent_path()).permissions())) + " " +
                   (fs::is_symlink(name) ? fs::read_symlink(name).string() : std::string("no link"));
        };
        const std::string before = modes();
        std::set<fs::path> operators;
        for (const fs::directory_entry& given : fs::directory_iterator(name.parent_path()))
            operators.insert(given.path());

        ASSERT_TRUE(server.Start());
        const auto answered = [&] {
            return Contains(server.ServerLog(), written) || Contains(server.ServerLog(), kept);
        };
        EXPECT_TRUE(WaitUntil(answered, 60s)) << server.ServerLog();
        const std::string text = ReadTextFile(real.string());
        if (c.linked) {
            EXPECT_TRUE(
                Contains(server.ServerLog(), written + c.line + real.string() + ") in place of its clear password."))
                << server.ServerLog();
            EXPECT_TRUE(Contains(text, "<passwordhash>$argon2id$")) << text;
            EXPECT_FALSE(Contains(text, kPassword)) << text;
        } else {
            EXPECT_TRUE(Contains(server.ServerLog(), "secure/AccountRecord.txt" + kept)) << server.ServerLog();
            EXPECT_EQ(text, kAccounts);
            // Its clear password still lets its holder in.
            RawLobbyClient moda("Moda");
            moda.Entry().SetAccountPassword(kPassword);
            moda.ComeFrom("127.0.0.9");
            EXPECT_TRUE(moda.Login(static_cast<unsigned short>(port), 30s)) << moda.Denied();
        }
        // By now the server has made its own files below secure/ (its login key, its logs).
        EXPECT_EQ(modes(), before);
        for (const fs::directory_entry& made : fs::directory_iterator(name.parent_path())) {
            if (!operators.contains(made.path()) && made.path().filename().string()[0] != '.') {
                EXPECT_EQ(static_cast<int>(made.status().permissions() & (group_all | others_all)), 0) << made.path();
            }
        }
        fs::permissions(real.parent_path(), owner_all);
    }
}

// The server's login key file in the forms an operator may leave it, at two starts of the real
// program each. A key held plainly (after a byte-order mark, before a long comment) is the one its
// challenges bring, and the file stays byte for byte; a file without a key is kept aside and a new
// key made once. A file the server must not use (another user's in an open secure/, a FIFO, a
// secure/ kept outside the server's folder) keeps the lobby closed, its port free, with the line
// that says why once a start, and everything in secure/ and out there stays as it was (no new key,
// no activity log). Root reads any file, so another user's key is one given to nobody (65534); a
// test that is not root makes it one that others may write.
TEST(LobbyKeyFile, AKeyFileIsNeverWrittenOverAndOneTheServerMustNotUseKeepsTheLobbyClosed)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    namespace fs = std::filesystem;
    const bool root = geteuid() == 0;
    const std::string secret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    std::string publicKey;
    {
        unsigned char bytes[crypto_box_SECRETKEYBYTES], open[crypto_box_PUBLICKEYBYTES];
        char hex[2 * crypto_box_PUBLICKEYBYTES + 1];
        ASSERT_EQ(sodium_hex2bin(bytes, sizeof bytes, secret.data(), secret.size(), nullptr, nullptr, nullptr), 0);
        ASSERT_EQ(crypto_scalarmult_base(open, bytes), 0);
        publicKey = sodium_bin2hex(hex, sizeof hex, open, sizeof open);
    }
    const std::string made = "Made this server's login key and kept it in secure/LobbySecretKey.txt.";
    OutsideFolder outside;
    enum class Outcome { kUsed, kKeptAside, kRefused };
    const auto writeKey = [](const GameDriver& server, const std::string& bytes, fs::perms mode) {
        server.WriteFile("secure/LobbySecretKey.txt", bytes);
        fs::permissions(server.Path() + "/secure/LobbySecretKey.txt", mode);
    };
    const auto notUsed = [](const std::string& cause) {
        return "The lobby does not open: secure/LobbySecretKey.txt, this server's login key, was not used (" + cause +
               ") and stays as it is. Mend it or move it away, then start the server again.";
    };
    const struct
    {
        const char* form;
        std::function<void(const GameDriver&)> make;
        Outcome outcome;
        std::string refusal;  // the line of a start that does not open the lobby
    } forms[] = {
        {"a byte-order mark and CR LF",
         [&](const GameDriver& server) { writeKey(server, "\xEF\xBB\xBF" + secret + "\r\n", fs::perms(0600)); },
         Outcome::kUsed, ""},
        {"a comment longer than 4096 bytes after the key",
         [&](const GameDriver& server) {
             writeKey(server, secret + "\n# " + std::string(5000, '-') + "\n", fs::perms(0600));
         },
         Outcome::kUsed, ""},
        {"no key at all",
         [&](const GameDriver& server) { writeKey(server, "the key is on the card in the drawer\n", fs::perms(0600)); },
         Outcome::kKeptAside, ""},
        {"another user's key in a secure/ open to all",
         [&](const GameDriver& server) {
             writeKey(server, secret + "\n", fs::perms(root ? 0644 : 0666));
             fs::permissions(server.Path() + "/secure", fs::perms::all);
             if (root) {
                 ASSERT_EQ(chown((server.Path() + "/secure/LobbySecretKey.txt").c_str(), 65534, 65534), 0);
             }
         },
         Outcome::kRefused, notUsed(root ? "another user owns it" : "its group or others may write it")},
        {"a FIFO in its place",
         [](const GameDriver& server) {
             ASSERT_EQ(mkfifo((server.Path() + "/secure/LobbySecretKey.txt").c_str(), 0600), 0);
         },
         Outcome::kRefused, notUsed("it is not a regular file")},
        {"secure/ kept outside the server's folder, with its key",
         [&](const GameDriver& server) {
             writeKey(server, secret + "\n", fs::perms(0600));
             for (const fs::directory_entry& file : fs::directory_iterator(server.Path() + "/secure"))
                 fs::rename(file.path(), fs::path(outside.Path()) / file.path().filename());
             fs::remove(server.Path() + "/secure");
             fs::create_directory_symlink(outside.Path(), server.Path() + "/secure");
         },
         Outcome::kRefused,
         "The lobby does not open: secure/ leads outside the server's folder, so its files were not read (this "
         "server's login key, secure/LobbySecretKey.txt, among them). Make secure/ a folder inside the server's "
         "folder, then start the server again."},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        GameDriver server("Host");
        const int port = FindFreeUdpPort();
        server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
        server.WriteFile("secure/AccountRecord.txt", kAccounts);
        f.make(server);
        const std::string keyFile = server.Path() + "/secure/LobbySecretKey.txt";
        const std::string keyBefore = fs::is_regular_file(keyFile) ? ReadTextFile(keyFile) : "";
        const auto held = [&] { return FolderHolding(server.Path() + "/secure") + FolderHolding(outside.Path()); };
        const std::string before = held();
        std::string firstKey;
        for (int start = 1; start <= 2; ++start) {
            ASSERT_TRUE(server.Start()) << start;
            if (f.outcome == Outcome::kRefused) {
                EXPECT_TRUE(WaitUntil([&] { return CountLines(server.ServerLog(), f.refusal) == start; }, 30s))
                    << server.ServerLog();
                EXPECT_TRUE(IsUdpPortFree(port)) << start;
            } else {
                // Once the operator is in (the first login is his), the key a login is challenged
                // with, and the login it lets in.
                int dumps = 0;
                ASSERT_TRUE(WaitUntil(
                    [&] {
                        const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
                        return server.Run(CommandLine({"lobbydump", file})) &&
                               LobbyMembers(ReadTextFile(server.Path() + "/" + file)).contains("Host");
                    },
                    90s));
                RawLobbyClient moda("Moda");
                moda.Entry().SetAccountPassword(kPassword);
                moda.ComeFrom("127.0.0.9");
                EXPECT_TRUE(moda.Login(static_cast<unsigned short>(port), 30s)) << moda.Denied();
                const std::string key = LoginChallengeKey(moda.Challenge());
                if (f.outcome == Outcome::kUsed) {
                    EXPECT_EQ(key, publicKey) << start;
                }
                if (start == 1)
                    firstKey = key;
                EXPECT_EQ(key, firstKey) << start;
            }
            server.Run(CommandLine({"quit"}));
            ASSERT_TRUE(WaitUntil([&] { return !server.Running(); }, 30s));
            // A server that opens writes its logs and the account hashes; one that does not, nothing.
            if (f.outcome == Outcome::kRefused) {
                EXPECT_EQ(held(), before) << start;
            } else if (f.outcome == Outcome::kUsed) {
                EXPECT_EQ(ReadTextFile(keyFile), keyBefore) << start;
            }
        }
        const std::string log = server.ServerLog();
        if (f.outcome == Outcome::kKeptAside) {
            EXPECT_EQ(ReadTextFile(server.Path() + "/secure/LobbySecretKey.txt.refused"), keyBefore);
            EXPECT_EQ(CountLines(log, "secure/LobbySecretKey.txt holds no login key: it is kept as "
                                      "secure/LobbySecretKey.txt.refused, and this server makes a new key."),
                      1)
                << log;
            EXPECT_EQ(CountLines(log, made), 1) << log;
        } else {
            EXPECT_EQ(CountLines(log, made), 0) << log;
        }
        EXPECT_EQ(Contains(log, "You are hosting at"), f.outcome != Outcome::kRefused) << log;
    }
}

// The legacy program's server, which has no key, with secure/ kept outside its folder: its player
// profile is not read, and the refusal of its own player says so rather than asking for the name
// "Host"; none of its files (its activity log) is written out there.
TEST(LobbyKeyFile, ALegacyServerWithSecureKeptOutsideTellsItsOwnPlayerWhy)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    namespace fs = std::filesystem;
    OutsideFolder outside;
    GameDriver server("Host", GameDriver::Program::kLegacy);
    const int port = FindFreeUdpPort();
    server.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    for (const fs::directory_entry& file : fs::directory_iterator(server.Path() + "/secure"))
        fs::rename(file.path(), fs::path(outside.Path()) / file.path().filename());
    fs::remove(server.Path() + "/secure");
    fs::create_directory_symlink(outside.Path(), server.Path() + "/secure");
    const std::string before = FolderHolding(outside.Path());
    ASSERT_TRUE(server.Start());
    const std::string reason = "secure/ leads outside the server's folder, so its files were not read. Make secure/ a "
                               "folder inside the server's folder and start it again.";
    EXPECT_TRUE(WaitUntil([&] { return Contains(server.ServerLog(), reason); }, 30s)) << server.ServerLog();
    EXPECT_FALSE(Contains(server.ServerLog(), "Name the player Host")) << server.ServerLog();
    server.Run(CommandLine({"quit"}));
    ASSERT_TRUE(WaitUntil([&] { return !server.Running(); }, 30s));
    EXPECT_EQ(FolderHolding(outside.Path()), before);
}

using LobbyAbuseWindow = OwnDisplayTest;

// The server's log as its window saves it once it holds line, which it holds only once.
std::string ServerLogSayingOnce(const PlayerWindow& server, const std::string& line)
{
    std::string log;
    EXPECT_TRUE(WaitUntil(
        [&] {
            log = lobby_window::SaveServerLog(server);
            return Contains(log, line);
        },
        30s))
        << log;
    EXPECT_EQ(log.find(line), log.rfind(line)) << "said more than once: " << log;
    return log;
}

// The operator's files past their sizes: the server starts all the same, its window's log says
// which files it did not read, and the lists it rewrites are kept aside whole.
TEST_F(LobbyAbuseWindow, OperatorFilesPastTheirSizeAreRefusedWithALineAndTheServerStarts)
{
    using namespace lobby_window;
    const int port = FindFreeUdpPort();
    PlayerWindow server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    struct File
    {
        const char* path;
        int megabytes;
        const char* keptAs;  // nullptr: stays where it is
    };
    const File files[] = {
        {"secure/AccountRecord.txt", 16, nullptr},
        {"secure/BanList.txt", 16, "secure/BanList.txt.refused"},
        {"secure/BotRecord.txt", 1, nullptr},
    };
    // Zero bytes past the cap: a sparse file costs no disk.
    const auto oversize = [](const std::string& path, int megabytes) {
        std::filesystem::resize_file(path, (static_cast<uintmax_t>(megabytes) << 20) + 1);
    };
    for (const File& file : files)
        oversize(server.Folder().WriteFile(file.path, ""), file.megabytes);
    ASSERT_TRUE(server.Start()) << server.Errors();

    // Until its operator is in, a fresh server refuses everyone else: a guest tries again.
    std::string denied;
    EXPECT_TRUE(WaitUntil(
        [&] {
            RawLobbyClient guest("Ann");
            const bool in = guest.Login(static_cast<unsigned short>(port), 5s);
            denied = guest.Denied();
            return in;
        },
        30s))
        << denied;
    const std::string log = SaveServerLog(server);
    for (const File& file : files) {
        SCOPED_TRACE(file.path);
        std::string line = std::string(file.path) + " is larger than " + std::to_string(file.megabytes) +
                           " MB and was not read.";
        if (file.keptAs != nullptr)
            line += std::string(" It is kept as ") + file.keptAs + ".";
        EXPECT_TRUE(Contains(log, line)) << log;
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(
            server.Folder().Path() + "/" + (file.keptAs != nullptr ? file.keptAs : file.path), error);
        EXPECT_EQ(size, (static_cast<uintmax_t>(file.megabytes) << 20) + 1);
    }

    // A player's ignore list, read when his program enters a lobby, goes the same way.
    GameDriver cleo("Cleo");
    cleo.WriteFile("secure/IgnoreList.txt", "");
    oversize(cleo.Path() + "/secure/IgnoreList.txt", 16);
    ASSERT_TRUE(cleo.Start());
    ASSERT_TRUE(cleo.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Contains(cleo.ServerLog(), "secure/IgnoreList.txt is larger than 16 MB and was not read. It is kept "
                                              "as secure/IgnoreList.txt.refused.");
        },
        20s))
        << cleo.ServerLog();
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size(cleo.Path() + "/secure/IgnoreList.txt.refused", error), (16u << 20) + 1);
}

// A bootserver.txt whose port is out of range: the server's window says so in one line, as does
// the debug file, and the server starts on the default port.
TEST_F(LobbyAbuseWindow, ABootserverPortOutOfRangeIsSaidInOneLineAndTheDefaultPortTaken)
{
    using namespace lobby_window;
    // The default port is every test run's on this machine: such tests take turns.
    DefaultPortsTurn turn;
    PlayerWindow server("Host");
    server.Folder().WriteFile("bootserver.txt", "70000\r\n");
    ASSERT_TRUE(server.Start()) << server.Errors();
    const std::string line =
        "bootserver.txt names no usable port (a number from 1 to 65535); the server starts on port 25711.";
    const std::string log = ServerLogSayingOnce(server, line);
    EXPECT_TRUE(Contains(log, ":25711...")) << log;
    EXPECT_TRUE(Contains(server.Folder().ReadFile("000Debug.txt"), line));
}

// A secure/ that its operator keeps open to all, with a read-only account file, stays as he keeps
// it through a server's run as the owner of both: the server's log says once that the folder lets
// others in, and the files the server makes there (its login key, its logs, the saved log) are its
// owner's alone.
TEST_F(LobbyAbuseWindow, ASecureFolderOpenToAllKeepsItsModeWithALineAndWhatTheServerMakesIsItsOwn)
{
    namespace fs = std::filesystem;
    using namespace lobby_window;
    const int port = FindFreeUdpPort();
    PlayerWindow server("Host");
    server.Folder().WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
    const fs::path secure = fs::path(server.Folder().Path()) / "secure";
    server.Folder().WriteFile("secure/AccountRecord.txt", kAccounts);
    fs::permissions(secure / "AccountRecord.txt", fs::perms(0444));
    fs::permissions(secure, fs::perms(0755));
    std::map<fs::path, fs::perms> operators;
    for (const fs::directory_entry& given : fs::directory_iterator(secure))
        operators[given.path()] = given.status().permissions();
    ASSERT_TRUE(server.Start()) << server.Errors();

    // The account file's line comes once its passwords are hashed, after the folder's at the start.
    const std::string log = ServerLogSayingOnce(server, "secure/AccountRecord.txt stays as it is");
    const std::string folderLine = "secure/ lets its group or others in (mode 0755): the server leaves that mode as "
                                   "it is and makes its own files there readable by itself only.";
    EXPECT_TRUE(Contains(log, folderLine)) << log;
    EXPECT_EQ(log.find(folderLine), log.rfind(folderLine)) << "said more than once: " << log;
    EXPECT_EQ(fs::status(secure).permissions(), fs::perms(0755));
    EXPECT_EQ(server.Folder().ReadFile("secure/AccountRecord.txt"), kAccounts);
    std::set<std::string> made;
    for (const fs::directory_entry& file : fs::directory_iterator(secure)) {
        const auto given = operators.find(file.path());
        if (given != operators.end()) {
            EXPECT_EQ(file.status().permissions(), given->second) << file.path();
        } else if (file.path().filename().string()[0] != '.') {
            made.insert(file.path().filename().string());
            EXPECT_EQ(file.status().permissions(), fs::perms(0600)) << file.path();
        }
    }
    for (const char* own : {"LobbySecretKey.txt", "ServerChatLogDump.txt"})
        EXPECT_TRUE(made.contains(own)) << own;
}

}  // namespace

}  // namespace E2E_FILE
