// The lobby servers' keys the client keeps by address and port: which line of the file names a
// server's key, the store's first use, same and changed keys, a removed line, and files that are
// no file of keys.
#include "server/LoginSeal.h"

#include "core/Files.h"

#include "support/HostileFiles.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace {

const std::string kKey = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string kOtherKey = "fedcba9876543210fedcba9876543210fedcba9876543210fedcba9876543210";

SystemAddress Server(const char* text = "127.0.0.1:25711")
{
    SystemAddress address;
    address.FromString(text, ':');
    return address;
}

TEST(KnownLobbyKeysTest, TheFirstWellFormedLineThatNamesTheServerHoldsItsKey)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string kept;
    };
    std::string upper = kOtherKey;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Case cases[] = {
        {"empty file", "", ""},
        {"its line", "127.0.0.1:25711 " + kKey + "\n", kKey},
        {"CR LF, blanks around, no last line end", "\t 127.0.0.1:25711  \t" + kKey + " \r\n", kKey},
        {"capital hex", "127.0.0.1:25711 " + upper, kOtherKey},
        {"other port", "127.0.0.1:25712 " + kKey + "\n", ""},
        {"other address", "127.0.0.2:25711 " + kKey + "\n", ""},
        {"no port", "127.0.0.1 " + kKey + "\n", ""},
        {"no gap", "127.0.0.1:25711" + kKey + "\n", ""},
        {"short key", "127.0.0.1:25711 " + kKey.substr(2) + "\n", ""},
        {"long key", "127.0.0.1:25711 " + kKey + "00\n", ""},
        {"not hex", "127.0.0.1:25711 " + std::string(64, 'g') + "\n", ""},
        {"a word after the key", "127.0.0.1:25711 " + kKey + " old\n", ""},
        {"the first well-formed line of several",
         std::string("junk\0\xff\n", 7) + "127.0.0.1:25711 " + kKey.substr(1) + "\n127.0.0.1:25711 " + kOtherKey +
             "\n127.0.0.1:25711 " + kKey + "\n",
         kOtherKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptLobbyKey(c.text, Server()), c.kept) << c.what;
}

// A server's first key is kept (a line added to the file, readable by its owner only); the same key
// passes, another is told from it; a second server gets a line of its own; a removed line lets
// the next key be kept as a first.
TEST(KnownLobbyKeysTest, AKeyIsKeptAtFirstUseUntilItsLineIsRemoved)
{
    TestState state;
    TestFolder folder;
    std::string kept;
    EXPECT_EQ(CheckLobbyKey(Server(), kKey, kept), LobbyKeyCheck::kFirstUse);
    EXPECT_EQ(kept, "");
    ASSERT_TRUE(KeepLobbyKey(Server(), kKey));
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName), "127.0.0.1:25711 " + kKey + "\n");
    struct stat st = {};
    ASSERT_EQ(stat(kKnownLobbyKeysFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(CheckLobbyKey(Server(), kKey, kept), LobbyKeyCheck::kSame);
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept), LobbyKeyCheck::kChanged);
    EXPECT_EQ(kept, kKey);

    EXPECT_EQ(CheckLobbyKey(Server("127.0.0.1:25712"), kOtherKey, kept), LobbyKeyCheck::kFirstUse);
    ASSERT_TRUE(KeepLobbyKey(Server("127.0.0.1:25712"), kOtherKey));
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName),
              "127.0.0.1:25711 " + kKey + "\n127.0.0.1:25712 " + kOtherKey + "\n");

    // The user removes the first server's line, keeping a line of his own without a line end.
    folder.WriteFile(kKnownLobbyKeysFileName, "127.0.0.1:25712 " + kOtherKey);
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept), LobbyKeyCheck::kFirstUse);
    ASSERT_TRUE(KeepLobbyKey(Server(), kOtherKey));
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept), LobbyKeyCheck::kSame);
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName),
              "127.0.0.1:25712 " + kOtherKey + "\n127.0.0.1:25711 " + kOtherKey + "\n");
}

// A file of keys that is a link out, a device, a FIFO, a folder or past its size is not read (no
// key is kept in it) and not written over.
TEST(KnownLobbyKeysTest, AFileThatIsNoFileOfKeysIsNeitherReadNorReplaced)
{
    TestState state;
    for (Hostility hostility :
         {Hostility::kLinkOut, Hostility::kDevZero, Hostility::kFifo, Hostility::kFolder, Hostility::kOversized}) {
        TestFolder folder;
        OutsideFolder outside;
        const std::string path = folder.WriteFile(kKnownLobbyKeysFileName, "127.0.0.1:25711 " + kKey + "\n");
        ASSERT_TRUE(MakeHostile(path, hostility, outside.Path(), kTextFileCap)) << HostilityName(hostility);
        const auto before = std::filesystem::symlink_status(path).type();
        std::string kept = "x";
        EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept), LobbyKeyCheck::kFirstUse) << HostilityName(hostility);
        EXPECT_EQ(kept, "");
        EXPECT_FALSE(KeepLobbyKey(Server(), kOtherKey)) << HostilityName(hostility);
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), before) << HostilityName(hostility);
    }
}

}  // namespace
