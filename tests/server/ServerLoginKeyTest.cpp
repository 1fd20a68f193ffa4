// The lobby server's login key file, secure/LobbySecretKey.txt: a key the file holds plainly is
// read whatever stands around it; a file that is there is never written over; one that cannot be
// read, or is not the server's user's alone, keeps the lobby closed with one line; one without a
// key is kept aside before a new key is made.
#include "server/LoginSeal.h"

#include "core/MainViews.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "server/LobbyActions.h"
#include "server/Server.h"

#include "net/NetTestSupport.h"
#include "support/CapturedLogLines.h"
#include "support/Process.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeyFile = LoginSealClass::kKeyFileName;
// A secret key of the tests' own.
const std::string kSecretHex = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// A user that no test runs as, for files of another user.
constexpr uid_t kOtherUser = 65534;

// The public key of the secret key in hex, as a challenge brings it.
std::string PublicKeyOf(const std::string& secretHex)
{
    unsigned char secret[crypto_box_SECRETKEYBYTES], open[crypto_box_PUBLICKEYBYTES];
    char hex[2 * crypto_box_PUBLICKEYBYTES + 1];
    if (sodium_init() < 0 ||
        sodium_hex2bin(secret, sizeof secret, secretHex.data(), secretHex.size(), nullptr, nullptr, nullptr) != 0 ||
        crypto_scalarmult_base(open, secret) != 0)
        return "";
    return sodium_bin2hex(hex, sizeof hex, open, sizeof open);
}

// Two starts of the server's key, each as a new run has it: the key each put in its challenges, ""
// for a start that had none.
std::vector<std::string> KeysOfTwoStarts()
{
    std::vector<std::string> keys;
    for (int start = 0; start < 2; ++start) {
        LoginSealClass seal;
        SystemAddress address;
        address.FromString("127.0.0.1|4000");
        keys.push_back(seal.LoadOrMake() ? LoginChallengeKey(seal.ChallengeFor(address, NetGuid{7})) : "");
    }
    return keys;
}

// The line of a key file that the server leaves as it is.
std::string Refusal(const std::string& cause)
{
    return std::string("The lobby does not open: secure/LobbySecretKey.txt, this server's login key, was not used (") +
           cause + ") and stays as it is. Mend it or move it away, then start the server again.";
}

class ServerLoginKeyTest : public StateTest
{
protected:
    ServerLoginKeyTest() { fs::create_directory("secure"); }

    CapturedLogLines logs;
};

// A key alone on its line is the server's key, after a byte-order mark, with CR LF, and with
// comments around it however long: both starts use it, write nothing and say nothing.
TEST_F(ServerLoginKeyTest, AKeyHeldPlainlyIsUsedAndItsFileStaysAsItIs)
{
    const std::string comment = "# made for the lobby at the club, kept by its operator " + std::string(5000, '.');
    const struct
    {
        const char* form;
        std::string bytes;
    } forms[] = {
        {"alone", kSecretHex + "\n"},
        {"CR LF", kSecretHex + "\r\n"},
        {"a byte-order mark", "\xEF\xBB\xBF" + kSecretHex + "\r\n"},
        {"a long comment after it", kSecretHex + "\r\n" + comment + "\r\n"},
        {"comments before it, blanks around it", "# key\n" + comment + "\n\t" + kSecretHex + "  \n\n"},
    };
    const std::string expected = PublicKeyOf(kSecretHex);
    ASSERT_EQ(expected.size(), 64u);
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        logs.server.clear();
        folder.WriteFile(kKeyFile, f.bytes);
        ASSERT_EQ(chmod(kKeyFile, 0600), 0);
        const std::string before = FolderHolding("secure");
        EXPECT_EQ(KeysOfTwoStarts(), std::vector<std::string>(2, expected));
        EXPECT_EQ(FolderHolding("secure"), before);
        EXPECT_TRUE(logs.server.empty()) << logs.server.front();
    }
}

// A key file the server cannot read, or that is not its user's alone, stays as it is (and nothing
// is made beside it); neither start has a key, and each says why in one line. Where secure/ leads
// outside the server's folder, nothing is made out there either.
TEST_F(ServerLoginKeyTest, AKeyFileThatCannotBeUsedStaysAsItIsAndNoKeyIsHad)
{
    OutsideFolder outside;
    const bool root = geteuid() == 0;
    const struct
    {
        const char* form;
        std::function<void()> make;
        std::string cause;
    } forms[] = {
        {"a folder", [] { fs::create_directories("secure/LobbySecretKey.txt/inner"); }, "it is not a regular file"},
        {"a FIFO", [] { ASSERT_EQ(mkfifo(kKeyFile, 0600), 0); }, "it is not a regular file"},
        {"over the bound",
         [&] { folder.WriteFile(kKeyFile, kSecretHex + "\n#" + std::string(kTextFileCap, '.')); },
         "it is larger than " + std::to_string(kTextFileCap) + " bytes"},
        {"a link that leads nowhere", [] { fs::create_symlink("gone.txt", kKeyFile); },
         "it is a link that leads nowhere"},
        {"a link out of the folder",
         [&] {
             std::ofstream(outside.Path() + "/key.txt") << kSecretHex << "\n";
             fs::create_symlink(outside.Path() + "/key.txt", kKeyFile);
         },
         "it leads outside its folder"},
        {"writable by its group",
         [&] {
             folder.WriteFile(kKeyFile, kSecretHex + "\n");
             ASSERT_EQ(chmod(kKeyFile, 0660), 0);
         },
         "its group or others may write it"},
        {"writable by others",
         [&] {
             folder.WriteFile(kKeyFile, kSecretHex + "\n");
             ASSERT_EQ(chmod(kKeyFile, 0602), 0);
         },
         "its group or others may write it"},
        {"another user's",
         [&] {
             folder.WriteFile(kKeyFile, kSecretHex + "\n");
             ASSERT_EQ(chmod(kKeyFile, 0644), 0);
             if (root) {
                 ASSERT_EQ(chown(kKeyFile, kOtherUser, kOtherUser), 0);
             }
         },
         root ? "another user owns it" : ""},
    };
    for (const auto& f : forms) {
        if (f.cause.empty())
            continue;  // only root can give a file away
        SCOPED_TRACE(f.form);
        logs.server.clear();
        fs::remove_all("secure");
        fs::create_directory("secure");
        f.make();
        const std::string before = FolderHolding("secure") + FolderHolding(outside.Path());
        EXPECT_EQ(KeysOfTwoStarts(), std::vector<std::string>(2, ""));
        EXPECT_EQ(FolderHolding("secure") + FolderHolding(outside.Path()), before);
        EXPECT_EQ(logs.server, std::vector<std::string>(2, Refusal(f.cause)));
    }

    // secure/ itself kept elsewhere, with a key there and without one.
    for (const bool keyed : {true, false}) {
        SCOPED_TRACE(keyed ? "secure/ out of the folder, a key there" : "secure/ out of the folder, empty");
        logs.server.clear();
        fs::remove_all("secure");
        fs::remove_all(outside.Path() + "/key.txt");
        if (keyed)
            std::ofstream(outside.Path() + "/LobbySecretKey.txt") << kSecretHex << "\n";
        fs::create_directory_symlink(outside.Path(), "secure");
        const std::string before = FolderHolding(outside.Path());
        EXPECT_EQ(KeysOfTwoStarts(), std::vector<std::string>(2, ""));
        EXPECT_EQ(FolderHolding(outside.Path()), before);
        EXPECT_EQ(logs.server,
                  std::vector<std::string>(2, "The lobby does not open: secure/ leads outside the server's folder, so "
                                              "its files were not read (this server's login key, "
                                              "secure/LobbySecretKey.txt, among them). Make secure/ a folder inside "
                                              "the server's folder, then start the server again."));
    }
}

// A file the server reads but finds no key in is moved aside under a new name, which a line gives,
// and the new key takes its place; the next start uses that key and says nothing.
TEST_F(ServerLoginKeyTest, AKeyFileWithoutAKeyIsKeptAsideBeforeANewKeyIsMade)
{
    const struct
    {
        const char* form;
        std::string bytes;
    } forms[] = {
        {"words", "the key is on the card in the drawer\n"},
        {"62 hex digits", kSecretHex.substr(2) + "\n"},
        {"a key in its line's middle", "key: " + kSecretHex + "\n"},
        {"empty", ""},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.form);
        logs.server.clear();
        fs::remove_all("secure");
        folder.WriteFile("secure/LobbySecretKey.txt.refused", "an older one, kept");
        folder.WriteFile(kKeyFile, f.bytes);
        ASSERT_EQ(chmod(kKeyFile, 0600), 0);
        const std::vector<std::string> keys = KeysOfTwoStarts();
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].size(), 64u);
        EXPECT_EQ(keys[1], keys[0]);
        EXPECT_EQ(folder.ReadFile("secure/LobbySecretKey.txt.refused"), "an older one, kept");
        EXPECT_EQ(folder.ReadFile("secure/LobbySecretKey.txt.refused2"), f.bytes);
        const std::string made = folder.ReadFile(kKeyFile);
        EXPECT_EQ(made.size(), 65u);
        EXPECT_EQ(PublicKeyOf(made.substr(0, 64)), keys[0]);
        const std::vector<std::string> lines = {
            "secure/LobbySecretKey.txt holds no login key: it is kept as secure/LobbySecretKey.txt.refused2, and this "
            "server makes a new key.",
            "Made this server's login key and kept it in secure/LobbySecretKey.txt."};
        EXPECT_EQ(logs.server, lines);
    }
}

// Another user's key in a secure/ open to all: the lobby does not open, no port with it, and the
// server log has the one line that says why; once the operator moves that file away, the next start
// opens the lobby with a key of its own.
TEST_F(ServerLoginKeyTest, WithoutItsKeyTheLobbyDoesNotOpen)
{
    gState->GetPlugin()->SetName("Quillmoor");
    gState->GetLocalClient().SetName("Host");
    ASSERT_EQ(chmod("secure", 0777), 0);
    folder.WriteFile(kKeyFile, kSecretHex + "\n");
    ASSERT_EQ(chmod(kKeyFile, geteuid() == 0 ? 0644 : 0666), 0);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(kKeyFile, kOtherUser, kOtherUser), 0);
    }
    const std::string before = FolderHolding("secure");
    const int port = FindFreeUdpPort();
    ASSERT_GT(port, 0);
    StartHostingServer(port);
    ServerClass& server = gState->GetServer();
    EXPECT_FALSE(server.GetListener().IsConnected());
    EXPECT_FALSE(server.GetIsHost());
    EXPECT_TRUE(IsUdpPortFree(port));
    EXPECT_EQ(gState->GetCurrentScreen(), kLobbyView);
    EXPECT_EQ(logs.server, std::vector<std::string>{Refusal(geteuid() == 0 ? "another user owns it"
                                                                           : "its group or others may write it")});
    EXPECT_EQ(FolderHolding("secure"), before);

    fs::rename(kKeyFile, "secure/his.txt");
    logs.server.clear();
    StartHostingServer(port);
    EXPECT_TRUE(server.GetListener().IsConnected());
    ASSERT_FALSE(logs.server.empty());
    EXPECT_EQ(logs.server[0], "Made this server's login key and kept it in secure/LobbySecretKey.txt.");
    server.GetListener().Disconnect();
    server.GetLobbyClient().Disconnect();
}

using ServerLoginKeyDeathTest = ServerLoginKeyTest;

// A key file that the server's own user cannot read (mode 000) stays as it is at both starts, and
// neither has a key. Root reads any file: where the test runs as root, the server runs as another
// user, the owner of the folder and the file, in a process of its own.
TEST_F(ServerLoginKeyDeathTest, AKeyFileItsOwnerCannotReadStaysAsItIs)
{
    folder.WriteFile(kKeyFile, kSecretHex + "\n");
    EXPECT_EXIT(
        {
            if (geteuid() == 0 &&
                (chown(".", kOtherUser, kOtherUser) != 0 || chown("secure", kOtherUser, kOtherUser) != 0 ||
                 chown(kKeyFile, kOtherUser, kOtherUser) != 0 || setgroups(0, nullptr) != 0 ||
                 setresgid(kOtherUser, kOtherUser, kOtherUser) != 0 ||
                 setresuid(kOtherUser, kOtherUser, kOtherUser) != 0))
                std::_Exit(2);
            if (chmod(kKeyFile, 0) != 0)
                std::_Exit(3);
            const bool none = KeysOfTwoStarts() == std::vector<std::string>(2, "");
            const bool said = logs.server == std::vector<std::string>(2, Refusal("it cannot be read"));
            for (const std::string& line : logs.server)
                std::fprintf(stderr, "%s\n", line.c_str());
            std::_Exit(none && said ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    struct stat st = {};
    ASSERT_EQ(stat(kKeyFile, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0u);
    ASSERT_EQ(chmod(kKeyFile, 0600), 0);
    EXPECT_EQ(folder.ReadFile(kKeyFile), kSecretHex + "\n");
    EXPECT_EQ(FolderHolding("secure"), "LobbySecretKey.txt " + std::to_string(st.st_mode | 0600) + " " +
                                     std::to_string(st.st_uid) + " " + kSecretHex + "\n\n");
}

}  // namespace
