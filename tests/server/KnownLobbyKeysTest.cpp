// The lobby servers' keys the client keeps by address and port: which line of the file names a
// server's key, the store's first use, same and changed keys, a removed line and one without a key,
// and files that cannot be read whole.
#include "server/LoginSeal.h"

#include "core/Files.h"

#include "support/HostileFiles.h"
#include "support/NoFileOverride.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <functional>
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

// The first line whose address is the server's decides: its key, or a malformed line that no later
// line stands in for.
TEST(KnownLobbyKeysTest, TheFirstLineThatNamesTheServerHoldsItsKeyOrNone)
{
    struct Case
    {
        const char* what;
        std::string text;
        LobbyKeyLine found;
        std::string key;
    };
    std::string upper = kOtherKey;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string line = "127.0.0.1:25711 ";
    const Case cases[] = {
        {"empty file", "", LobbyKeyLine::kNone, ""},
        {"its line", line + kKey + "\n", LobbyKeyLine::kKey, kKey},
        {"CR LF, blanks around, no last line end", "\t 127.0.0.1:25711  \t" + kKey + " \r\n", LobbyKeyLine::kKey, kKey},
        {"capital hex", line + upper, LobbyKeyLine::kKey, kOtherKey},
        {"other port", "127.0.0.1:25712 " + kKey + "\n", LobbyKeyLine::kNone, ""},
        {"other address", "127.0.0.2:25711 " + kKey + "\n", LobbyKeyLine::kNone, ""},
        {"no port", "127.0.0.1 " + kKey + "\n", LobbyKeyLine::kNone, ""},
        {"no gap", "127.0.0.1:25711" + kKey + "\n", LobbyKeyLine::kNone, ""},
        {"junk and other servers before it",
         std::string("junk\0\xff\n", 7) + "127.0.0.1:25712 " + kKey.substr(1) + "\n" + line + kOtherKey + "\n",
         LobbyKeyLine::kKey, kOtherKey},
        {"the first of two keys", line + kOtherKey + "\n" + line + kKey + "\n", LobbyKeyLine::kKey, kOtherKey},
        {"no key", "127.0.0.1:25711\n", LobbyKeyLine::kMalformed, ""},
        {"62 hex digits", line + kKey.substr(2) + "\n", LobbyKeyLine::kMalformed, ""},
        {"66 hex digits", line + kKey + "00\n", LobbyKeyLine::kMalformed, ""},
        {"64 letters that are no hex", line + std::string(64, 'g') + "\n", LobbyKeyLine::kMalformed, ""},
        {"a NUL in the key", line + kKey.substr(0, 31) + '\0' + kKey.substr(32) + "\n", LobbyKeyLine::kMalformed, ""},
        {"a word after the key", line + kKey + " old\n", LobbyKeyLine::kMalformed, ""},
        {"a malformed line before a good one", line + kKey.substr(1) + "\n" + line + kKey + "\n",
         LobbyKeyLine::kMalformed, ""},
    };
    for (const Case& c : cases) {
        std::string key = "x";
        EXPECT_EQ(FindKeptLobbyKey(c.text, Server(), key), c.found) << c.what;
        EXPECT_EQ(key, c.key) << c.what;
    }
}

// A server's first key is kept (a line added to the file, readable by its owner only); the same key
// passes, another is told from it; a second server gets a line of its own; a removed line lets
// the next key be kept as a first.
TEST(KnownLobbyKeysTest, AKeyIsKeptAtFirstUseUntilItsLineIsRemoved)
{
    TestState state;
    TestFolder folder;
    std::string kept, fault;
    EXPECT_EQ(CheckLobbyKey(Server(), kKey, kept, fault), LobbyKeyCheck::kFirstUse);
    EXPECT_EQ(kept, "");
    ASSERT_TRUE(KeepLobbyKey(Server(), kKey));
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName), "127.0.0.1:25711 " + kKey + "\n");
    struct stat st = {};
    ASSERT_EQ(stat(kKnownLobbyKeysFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(CheckLobbyKey(Server(), kKey, kept, fault), LobbyKeyCheck::kSame);
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept, fault), LobbyKeyCheck::kChanged);
    EXPECT_EQ(kept, kKey);

    EXPECT_EQ(CheckLobbyKey(Server("127.0.0.1:25712"), kOtherKey, kept, fault), LobbyKeyCheck::kFirstUse);
    ASSERT_TRUE(KeepLobbyKey(Server("127.0.0.1:25712"), kOtherKey));
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName),
              "127.0.0.1:25711 " + kKey + "\n127.0.0.1:25712 " + kOtherKey + "\n");

    // The user removes the first server's line, keeping a line of his own without a line end.
    folder.WriteFile(kKnownLobbyKeysFileName, "127.0.0.1:25712 " + kOtherKey);
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept, fault), LobbyKeyCheck::kFirstUse);
    ASSERT_TRUE(KeepLobbyKey(Server(), kOtherKey));
    EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept, fault), LobbyKeyCheck::kSame);
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName),
              "127.0.0.1:25712 " + kOtherKey + "\n127.0.0.1:25711 " + kOtherKey + "\n");

    // A line for the server that holds no key is said to be so, and no key is appended behind it.
    const std::string broken = "127.0.0.1:25711 " + kKey.substr(2) + "\n";
    folder.WriteFile(kKnownLobbyKeysFileName, broken);
    EXPECT_EQ(CheckLobbyKey(Server(), kKey, kept, fault), LobbyKeyCheck::kMalformed);
    EXPECT_FALSE(KeepLobbyKey(Server(), kKey));
    EXPECT_EQ(folder.ReadFile(kKnownLobbyKeysFileName), broken);
}

// A file of keys that cannot be read whole is said to be so, with why, and is not written over: a
// link out, a device, a FIFO, a folder, one past its size, a link that leads nowhere, or one its
// user cannot read (root goes by its mode here, as any other user).
TEST(KnownLobbyKeysTest, AFileThatCannotBeReadWholeIsSaidSoAndNotReplaced)
{
    namespace fs = std::filesystem;
    TestState state;
    struct Case
    {
        const char* what;
        std::function<bool(const std::string& path, const std::string& outside)> make;
        std::string fault;
    };
    const auto hostile = [](Hostility hostility) {
        return [hostility](const std::string& path, const std::string& outside) {
            return MakeHostile(path, hostility, outside, kTextFileCap);
        };
    };
    const Case cases[] = {
        {"link out", hostile(Hostility::kLinkOut), "it leads outside its folder"},
        {"link to /dev/zero", hostile(Hostility::kDevZero), "it leads outside its folder"},
        {"FIFO", hostile(Hostility::kFifo), "it is not a regular file"},
        {"folder", hostile(Hostility::kFolder), "it is not a regular file"},
        {"oversized", hostile(Hostility::kOversized), "it is larger than 4194304 bytes"},
        {"link that leads nowhere",
         [](const std::string& path, const std::string&) {
             return fs::remove(path) && symlink("gone.txt", path.c_str()) == 0;
         },
         "it is a link that leads nowhere"},
        {"mode 000", [](const std::string& path, const std::string&) { return chmod(path.c_str(), 0) == 0; },
         "it cannot be read"},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        OutsideFolder outside;
        const std::string path = folder.WriteFile(kKnownLobbyKeysFileName, "127.0.0.1:25711 " + kKey + "\n");
        ASSERT_TRUE(c.make(path, outside.Path())) << c.what;
        const auto before = fs::symlink_status(path).type();
        NoFileOverride asAnyUser;
        std::string kept = "x", fault;
        EXPECT_EQ(CheckLobbyKey(Server(), kOtherKey, kept, fault), LobbyKeyCheck::kUnreadable) << c.what;
        EXPECT_EQ(kept, "") << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_FALSE(KeepLobbyKey(Server(), kOtherKey)) << c.what;
        EXPECT_EQ(fs::symlink_status(path).type(), before) << c.what;
    }
}

}  // namespace
