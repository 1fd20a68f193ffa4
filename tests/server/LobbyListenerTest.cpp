// The lobby listener with real peers on 127.0.0.1: logins, ids, the relays and the messages it
// must drop.
#include "server/LobbyListener.h"
#include "server/LoginSeal.h"

#include "core/Edition.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/State.h"
#include "game/GameLegacyOverrides.h"
#include "plugin/Plugin.h"
#include "server/Accounts.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "server/ServerLegacyOverrides.h"

#include "net/NetTestSupport.h"
#include "server/LobbyPeers.h"
#include "support/CapturedLogLines.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr const char* kVersion = "12-01-26";

class LobbyListenerTest : public StateTest
{
protected:
    LobbyListenerTest()
    {
        gState->GetPlugin()->SetName("Quillmoor");
        gState->GetLocalClient().SetName("Host");
        gState->GetLocalClient().SetVersion(kVersion);
    }

    ~LobbyListenerTest() override
    {
        users.clear();
        Server().GetListener().Disconnect();
        Server().GetLobbyClient().Disconnect();
    }

    static ServerClass& Server() { return gState->GetServer(); }
    static ClientRecordClass& Clients() { return Server().GetListenerClientList(); }

    // Hosts on a free port; the operator's own client logs in as the first client.
    void Host()
    {
        port = FindFreeUdpPort();
        ASSERT_GT(port, 0);
        StartHostingServer(port);
        ASSERT_TRUE(Server().GetListener().IsConnected());
        ASSERT_TRUE(PumpUntil([] { return Clients().GetNumEntries() == 1; }));
        ASSERT_EQ(Clients().GetEntry(0)->GetId(), kOperatorClientId);
    }

    void Pump()
    {
        Server().GetListener().CheckForMessages();
        Server().GetLobbyClient().CheckForMessages();
        for (auto& user : users)
            user->Poll();
    }

    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return PollUntil([&] { Pump(); }, done, timeoutMs);
    }

    // Pumps for a moment without a condition (for what must not arrive).
    void Settle()
    {
        PumpUntil([] { return false; }, 150);
    }

    LobbyPeer& Connect()
    {
        users.push_back(std::make_unique<LobbyPeer>());
        LobbyPeer& user = *users.back();
        EXPECT_TRUE(user.Connect(port));
        EXPECT_TRUE(PumpUntil([&] { return user.accepted; }));
        return user;
    }

    // Sends the login as the program does and waits for its answer: the refusal text, or "" when
    // admitted. The password goes as typed in the legacy program, else sealed in answer to the
    // server's challenge. A password check may take seconds on a loaded machine.
    std::string Login(LobbyPeer& user, const std::string& name, const std::string& version = kVersion,
                      const std::string& password = "")
    {
        const size_t before = user.received.size();
        const bool sealed = GetServerLegacyOverrides().sealsAccountPassword;
        user.SendLogin(name, version, sealed ? "" : password);
        std::string answer = "(no answer)";
        bool challenged = false;
        PumpUntil([&] {
            for (size_t i = before; i < user.received.size(); ++i) {
                const LobbyMessage& message = user.received[i];
                if (message.id == ID_LOGIN_CHALLENGE && sealed && !challenged) {
                    challenged = true;
                    user.SendLogin(name, version, Sealed(message.text, password));
                }
                if (message.id == ID_NETWORK_JOIN_DENIED) {
                    answer = message.text;
                    return true;
                }
                if (message.id == ID_GENERIC && message.kind == GENERICSERVERCLIENTJOIN) {
                    ClientClass entry;
                    entry.Parse(message.text);
                    if (name == entry.GetName()) {
                        answer = "";
                        return true;
                    }
                }
            }
            return false;
        }, 30000);
        return answer;
    }

    // A moderator's account under name with the hash of password.
    static void AddModerator(const std::string& name, const std::string& password)
    {
        AccountClass account;
        account.SetName(name);
        account.SetType(2);
        ASSERT_TRUE(account.SetPassword(password.c_str()));
        Server().GetAccounts().AddOrReplace(account);
    }

    // The proof line that answers the server's challenge for password, as the program seals it.
    static std::string Sealed(const std::string& challenge, const std::string& password)
    {
        std::string proof;
        EXPECT_TRUE(SealLoginPassword(challenge, password, proof)) << challenge;
        return proof;
    }

    // A connected, logged-in user; returns its client id.
    int LoginUser(const std::string& name, LobbyPeer** peer = nullptr)
    {
        LobbyPeer& user = Connect();
        EXPECT_EQ(Login(user, name), "");
        if (peer != nullptr)
            *peer = &user;
        const int index = Clients().FindIndexByName(name.c_str());
        return index >= 0 ? Clients().GetEntry(index)->GetId() : -1;
    }

    // A private chat as marker: once it has come, what was sent before it has been dealt with.
    void SendMarkerAndWait(LobbyPeer& from, int fromId, LobbyPeer& to, int toId, const std::string& text)
    {
        from.Send(ID_GENERIC, std::string("P\n") + text + "\n", GENERICSERVERCHAT, fromId, toId);
        ASSERT_TRUE(PumpUntil([&] { return to.HasText(ID_GENERIC, GENERICSERVERCHAT, "P\n" + text + "\n"); }));
    }

    int port = 0;
    std::vector<std::unique_ptr<LobbyPeer>> users;
    CapturedLogLines logs;
};

TEST_F(LobbyListenerTest, LoginsAreAdmittedOrRefusedWithTheirTexts)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    const std::string inUse = "Your requested name is currently in use so you cannot use it. Either register your "
                              "name, or try again in 50 seconds.";
    struct Case
    {
        std::string name;
        std::string version;
        std::string answer;  // "" admitted
    };
    const Case cases[] = {
        {"Bo", kVersion, ""},
        {"Twentycharactersname", kVersion, ""},
        {"A", kVersion, "Your requested name is too short. Please choose a name 2 letters in length or more."},
        {"Twentyonecharactersxx", kVersion,
         "Your requested name is too long. Please choose a name 20 letters in length or less."},
        {"", kVersion, "Error joining the server: You need to set your name before you can join the server."},
        {"UNKNOWN", kVersion, "Error joining the server: You need to set your name before you can join the server."},
        {"Tab\tName", kVersion, "Error joining the server: You need to set your name before you can join the server."},
        {"hOST", kVersion, ""},
        // Names are UTF-8 text; their length counts characters, not bytes.
        {"Zo\xc3\xab", kVersion, ""},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
         "\xe6\x9c\xa8\xe6\x9c\xa8\xe6\x9c\xa8\xe6\x9c\xa8\xe6\x9c\xa8\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1"
         "\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1\xf0\x9f\x82\xa1",
         kVersion, ""},
        {"\xe6\x9c\xa8", kVersion,
         "Your requested name is too short. Please choose a name 2 letters in length or more."},
        {"\xff\xfe\xfd", kVersion, kNameNotTextRefusal},
        {"Bad\xc3", kVersion, kNameNotTextRefusal},                  // cut short
        {"Over\xc0\xaflong", kVersion, kNameNotTextRefusal},         // "/" in two bytes
        {"Half\xed\xa0\x80pair", kVersion, kNameNotTextRefusal},    // a surrogate
        {"Big\xf4\x90\x80\x80", kVersion, kNameNotTextRefusal},    // past U+10FFFF
        {"Ctl\xc2\x85name", kVersion, kNameNotTextRefusal},          // a control character
        {"Host", kVersion, inUse},
        {"Bo", kVersion, inUse},
        {"Oldtimer", "11-01-26",
         "Your version of Tavvikard is outdated. Please update from http://www.tavvikard.net's downloads section, or "
         "run Tavvikard Updater.exe."},
    };
    for (const Case& c : cases) {
        LobbyPeer& user = Connect();
        EXPECT_EQ(Login(user, c.name, c.version), c.answer) << c.name;
        const bool listed = Clients().FindIndexByName(c.name.c_str()) >= 0;
        EXPECT_EQ(listed, c.answer.empty() || c.answer == inUse) << c.name;
        if (!c.answer.empty()) {
            EXPECT_NE(std::find(logs.server.begin(), logs.server.end(), c.answer), logs.server.end()) << c.name;
        }
    }
    // The admitted got the lists; the refused connection still hears nothing of the lobby.
    EXPECT_TRUE(users[0]->Has(ID_GENERIC, GENERICSERVERCLIENTRECORD));
    EXPECT_TRUE(users[0]->Has(ID_GENERIC, GENERICSERVERGAMEINFORECORD));
    EXPECT_FALSE(users[2]->Has(ID_GENERIC, GENERICSERVERCLIENTJOIN));
    EXPECT_EQ(Server().GetClientList().GetNumEntries(), Clients().GetNumEntries());
}

TEST_F(LobbyListenerTest, FirstLoginMustBeTheServersOwnPlayerAsHost)
{
    // The server's own player under another name is told why, in one line, and only once.
    gState->GetLocalClient().SetName("Mallory");
    port = FindFreeUdpPort();
    StartHostingServer(port);
    const std::string own = "This server refused its own player \"Mallory\": a lobby server lets its own player in "
                            "first, and only as \"Host\". Name the player Host and start it again.";
    ASSERT_TRUE(PumpUntil([&] { return std::find(logs.server.begin(), logs.server.end(), own) != logs.server.end(); }));
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), own), 1);
    const std::string relaunch = "The server is busy relaunching. Please try again in a few seconds.";
    EXPECT_EQ(std::find(logs.server.begin(), logs.server.end(), relaunch), logs.server.end());
    EXPECT_EQ(Clients().GetNumEntries(), 0);

    // "Host" from another machine, or from another program of this one, is refused too: only the
    // server's own connection makes the operator.
    ClientClass remote;
    remote.SetName("Host");
    remote.SetVersion(kVersion);
    SystemAddress address;
    ASSERT_TRUE(address.FromString("10.20.30.40|4000"));
    remote.SetSystemAddress(address);
    logs.server.clear();
    Server().GetListener().HandleLogin(remote);
    EXPECT_EQ(Clients().GetNumEntries(), 0);
    ASSERT_FALSE(logs.server.empty());
    EXPECT_EQ(logs.server.back(), relaunch);
    LobbyPeer& local = Connect();
    EXPECT_EQ(Login(local, "Host"), relaunch);

    // The own player as "host" comes in first, with the operator's id.
    gState->GetLocalClient().SetName("host");
    Server().GetLobbyClient().Start();
    ASSERT_TRUE(PumpUntil([] { return Clients().GetNumEntries() == 1; }));
    EXPECT_STREQ(Clients().GetEntry(0)->GetName(), "host");
    EXPECT_EQ(Clients().GetEntry(0)->GetId(), kOperatorClientId);
    EXPECT_EQ(Server().GetYourClientId(), kOperatorClientId);
}

// The operator named administrator in the file without a hash: his own player has the rights, a
// stranger logging in under such an account gets guest rights with the line that says why, and an
// account with a hash gives its rights to the right password only.
TEST_F(LobbyListenerTest, TheServersOwnPlayerTakesHisAccountsRightsWithoutAPasswordAndNobodyElseDoes)
{
    AccountClass hashed;
    ASSERT_TRUE(hashed.SetPassword("castle-9"));
    folder.WriteFile("secure/AccountRecord.txt",
                     "<accountrecord version=\"1\">\n\t<account><name>Host</name><type>admin</type></account>\n"
                     "\t<account><name>Mo</name><type>mod</type></account>\n"
                     "\t<account><name>Rook</name><passwordhash>" +
                         hashed.GetPasswordHash() + "</passwordhash><type>mod</type></account>\n</accountrecord>\n");
    ASSERT_NO_FATAL_FAILURE(Host());
    EXPECT_EQ(Server().GetYourAccountType(), kAccountAdmin);
    EXPECT_EQ(Clients().GetEntry(0)->GetAccountType(), kAccountAdmin);

    struct Case
    {
        const char* name;
        const char* password;
        int type;  // -1 refused
    };
    const Case cases[] = {
        {"Mo", "", kAccountGuest},
        {"Mo", "anything", kAccountGuest},
        {"Rook", "castle-8", -1},
        {"Rook", "castle-9", kAccountModerator},
    };
    for (const Case& c : cases) {
        LobbyPeer& user = Connect();
        const std::string answer = Login(user, c.name, kVersion, c.password);
        const int index = Clients().FindIndexByName(c.name);
        if (c.type < 0) {
            EXPECT_NE(answer, "") << c.name << " " << c.password;
            continue;
        }
        EXPECT_EQ(answer, "") << c.name << " " << c.password;
        ASSERT_GE(index, 0) << c.name;
        EXPECT_EQ(Clients().GetEntry(index)->GetAccountType(), c.type) << c.name << " " << c.password;
        // The next case logs in under the same name.
        Server().GetListener().RemoveClient(Clients().GetEntry(index)->GetId());
    }
    const std::string guestLine = "Account Mo has no valid password hash; only this server's own player gets its "
                                  "rights, so this login gets guest rights.";
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), guestLine), 2);
}

// A check runs on the password worker: the lobby answers meanwhile, a login whose connection has
// gone before its answer is never admitted, and the file's clear passwords get their hashes there
// too and go into the file.
TEST_F(LobbyListenerTest, PasswordWorkLeavesTheLoopFreeAndAGoneConnectionIsNeverAdmitted)
{
    folder.WriteFile("secure/AccountRecord.txt",
                     "<accountrecord version=\"1\">\n\t<account><name>Rook</name><password>castle-9</password>"
                     "<type>mod</type></account>\n</accountrecord>\n");
    ASSERT_NO_FATAL_FAILURE(Host());
    // The clear password is hashed in the background and written into the file.
    ASSERT_TRUE(PumpUntil([&] { return folder.ReadFile("secure/AccountRecord.txt").find("<passwordhash>") !=
                                       std::string::npos; },
                          20000));
    EXPECT_EQ(folder.ReadFile("secure/AccountRecord.txt").find("castle-9"), std::string::npos);
    EXPECT_TRUE(Server().GetAccounts().GetEntry(0)->CheckPassword("castle-9"));

    LobbyPeer* watcher = nullptr;
    const int watcherId = LoginUser("Watcher", &watcher);
    // Logins that leave before their answers: none is admitted, each is forgotten.
    for (int i = 0; i < 3; ++i) {
        LobbyPeer& leaving = Connect();
        leaving.SendLogin("Rook", kVersion);
        ASSERT_TRUE(PumpUntil([&] { return leaving.Has(ID_LOGIN_CHALLENGE); }));
        leaving.SendLogin("Rook", kVersion, Sealed(leaving.Messages(ID_LOGIN_CHALLENGE)[0].text, "castle-9"));
        ASSERT_TRUE(PumpUntil([&] { return Server().GetListener().HasWaitingLogin(leaving.SeenAddress()); }));
        leaving.Close();
    }
    // Meanwhile a chat line goes round as usual.
    SendMarkerAndWait(*watcher, watcherId, *watcher, watcherId, "still here");
    LobbyPeer& staying = Connect();
    EXPECT_EQ(Login(staying, "Rook", kVersion, "castle-9"), "");
    Settle();
    EXPECT_EQ(std::count_if(logs.server.begin(), logs.server.end(),
                            [](const std::string& line) { return line.find("New player (Rook) arrived") != std::string::npos; }),
              1);
}

TEST_F(LobbyListenerTest, BanCheckUsesTheConnectionsAddress)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer& user = Connect();
    IPBanClass ban;
    ban.SetIP("127.0.0.1");
    char today[16] = {};
    GetDateText(today);
    ban.SetDate(today);
    ban.SetDuration(0);
    ban.SetName("Someone");
    ban.SetBanner("Host");
    Server().GetBanList().AddOrReplace(ban);
    Server().GetBanList().Save();
    Server().GetListener().ApplyBanList();

    // The entry claims another address; the connection's counts.
    user.SendLogin("Sneaky", kVersion, "", "10.9.8.7");
    ASSERT_TRUE(PumpUntil([&] { return user.Has(ID_NETWORK_JOIN_DENIED); }));
    EXPECT_EQ(user.Messages(ID_NETWORK_JOIN_DENIED)[0].text,
              "The IP address you are connecting from has been banned. If you think this is in error, email "
              "support@tavvikard.invalid.");
    EXPECT_LT(Clients().FindIndexByName("Sneaky"), 0);
}

// A login under a name with a password proves it only sealed, answering its connection's
// challenge: one without a proof is challenged (no check, no refusal), a clear password in the
// proof's place is never taken, and a sealed login replayed on another connection is refused. The
// key pair is kept in a file readable by its owner only and never shown in the log.
TEST_F(LobbyListenerTest, AnAccountPasswordComesOnlySealedToItsConnectionsChallenge)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    AddModerator("Rook", "castle-9");
    const std::string key = folder.ReadFile(LoginSealClass::kKeyFileName);
    ASSERT_EQ(key.size(), 65u) << key;
    struct stat st;
    ASSERT_EQ(stat(LoginSealClass::kKeyFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    LobbyPeer& first = Connect();
    first.SendLogin("Rook", kVersion, "castle-9");
    ASSERT_TRUE(PumpUntil([&] { return first.Has(ID_LOGIN_CHALLENGE); }));
    Settle();
    EXPECT_FALSE(first.Has(ID_NETWORK_JOIN_DENIED));
    EXPECT_FALSE(Server().GetListener().HasWaitingLogin(first.SeenAddress()));
    EXPECT_LT(Clients().FindIndexByName("Rook"), 0);
    const std::string proof = Sealed(first.Messages(ID_LOGIN_CHALLENGE)[0].text, "castle-9");

    LobbyPeer& thief = Connect();
    thief.SendLogin("Rook", kVersion, proof);
    ASSERT_TRUE(PumpUntil([&] { return thief.Has(ID_NETWORK_JOIN_DENIED); }));
    EXPECT_EQ(thief.Messages(ID_NETWORK_JOIN_DENIED)[0].text,
              "The name you have requested, \"Rook\", is already registered and your password doesn't match.");

    first.SendLogin("Rook", kVersion, proof);
    ASSERT_TRUE(PumpUntil([&] { return Clients().FindIndexByName("Rook") >= 0; }, 30000));
    EXPECT_EQ(Clients().GetEntry(Clients().FindIndexByName("Rook"))->GetAccountType(), 2);
    for (const std::string& line : logs.server) {
        EXPECT_EQ(line.find("castle"), std::string::npos) << line;
        EXPECT_EQ(line.find(key.substr(0, 64)), std::string::npos) << line;
    }
}

TEST_F(LobbyListenerTest, RegisteredNameNeedsItsPasswordAndThenReplacesTheOldConnection)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    AddModerator("Rook", "castle-9");

    LobbyPeer& first = Connect();
    ASSERT_EQ(Login(first, "Rook", kVersion, "castle-9"), "");
    const int firstId = Clients().GetEntry(Clients().FindIndexByName("Rook"))->GetId();
    LobbyPeer& bare = Connect();
    const std::string mismatch =
        "The name you have requested, \"Rook\", is already registered and your password doesn't match.";
    EXPECT_EQ(Login(bare, "Rook"), mismatch);
    LobbyPeer& wrong = Connect();
    EXPECT_EQ(Login(wrong, "Rook", kVersion, "castle-8"), mismatch);
    Settle();
    EXPECT_FALSE(first.closed);
    EXPECT_EQ(Clients().FindIndexById(firstId), Clients().FindIndexByName("Rook"));

    LobbyPeer* observer = nullptr;
    LoginUser("Watcher", &observer);
    LobbyPeer& right = Connect();
    EXPECT_EQ(Login(right, "Rook", kVersion, "castle-9"), "");
    EXPECT_TRUE(PumpUntil([&] { return first.closed; }));
    const int index = Clients().FindIndexByName("Rook");
    ASSERT_GE(index, 0);
    EXPECT_NE(Clients().GetEntry(index)->GetId(), firstId);
    EXPECT_EQ(Clients().GetEntry(index)->GetAccountType(), 2);
    EXPECT_LT(Clients().FindIndexById(firstId), 0);
    EXPECT_TRUE(
        PumpUntil([&] { return observer->HasText(ID_GENERIC, GENERICSERVERREMOVEPLAYER, std::to_string(firstId)); }));
    for (const std::string& line : logs.server)
        EXPECT_EQ(line.find("castle"), std::string::npos) << line;
}

// The legacy program's server: both ends speak its message ids, so the edition is set before
// hosting and put back after the listener has gone.
class LegacyLobbyListenerTest : public LobbyListenerTest
{
protected:
    // The legacy program's edition, with its network game and lobby server as its parts install them.
    LegacyLobbyListenerTest()
    {
        SetEdition(Edition::kLegacy);
        SetGameLegacyOverrides({.testsProxies = false, .triesLocalAddresses = false});
        SetServerLegacyOverrides(
            {.loginTakesOverName = false, .showsPrivateChatInGameLog = false, .sealsAccountPassword = false});
    }
    ~LegacyLobbyListenerTest() override
    {
        users.clear();
        Server().GetListener().Disconnect();
        SetEdition(Edition::kLater);
        SetGameLegacyOverrides({});
        SetServerLegacyOverrides({});
    }
};

TEST_F(LegacyLobbyListenerTest, NamesOthersAsUnregisteredPushesNobodyOutAndTakesNoProxyTest)
{
    // The operator's own player has his account's rights here too, without a password.
    folder.WriteFile("secure/AccountRecord.txt",
                     "<accountrecord version=\"1\">\n\t<account><name>Host</name><type>admin</type></account>\n"
                     "</accountrecord>\n");
    ASSERT_NO_FATAL_FAILURE(Host());
    EXPECT_EQ(Server().GetYourAccountType(), kAccountAdmin);
    AccountClass account;
    account.SetName("Rook");
    ASSERT_TRUE(account.SetPassword("castle-9"));
    Server().GetAccounts().AddOrReplace(account);

    LobbyPeer* wren = nullptr;
    const int wrenId = LoginUser("Wren", &wren);
    EXPECT_NE(std::find(logs.server.begin(), logs.server.end(), "UNregistered user attempting to connect: Wren."),
              logs.server.end());

    // The holder of a registered name keeps it: a second login with the right password is refused
    // and the first connection stays.
    LobbyPeer& first = Connect();
    ASSERT_EQ(Login(first, "Rook", kVersion, "castle-9"), "");
    const int firstId = Clients().GetEntry(Clients().FindIndexByName("Rook"))->GetId();
    LobbyPeer& second = Connect();
    EXPECT_NE(Login(second, "Rook", kVersion, "castle-9"), "");
    Settle();
    EXPECT_FALSE(first.closed);
    EXPECT_EQ(Clients().FindIndexById(firstId), Clients().FindIndexByName("Rook"));
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), "UNregistered user attempting to connect: Rook."), 0);

    wren->Send(ID_SERVER_PROXY_TEST_TO_SERVER, "203.0.113.9\n192.168.1.9\n4000\n" + std::to_string(wrenId) + "\n");
    Settle();
    EXPECT_EQ(Server().GetProxyTestQueue().GetNumEntries(), 0);
}

// secure/ kept as a link to a folder elsewhere: the legacy program's server, which has no key,
// opens, writes none of its files out there, and tells its own player, whose profile was not read,
// that this is why he is refused.
TEST_F(LegacyLobbyListenerTest, WithSecureKeptElsewhereTheOwnPlayerIsToldItsFilesWereNotRead)
{
    OutsideFolder outside;
    std::filesystem::create_directory_symlink(outside.Path(), "secure");
    gState->GetLocalClient().SetName("Player");
    port = FindFreeUdpPort();
    StartHostingServer(port);
    ASSERT_TRUE(Server().GetListener().IsConnected());
    const std::string own = "This server refused its own player \"Player\": secure/ leads outside the server's folder, "
                            "so its files were not read. Make secure/ a folder inside the server's folder and start "
                            "it again.";
    ASSERT_TRUE(PumpUntil([&] { return std::find(logs.server.begin(), logs.server.end(), own) != logs.server.end(); }))
        << (logs.server.empty() ? std::string() : logs.server.back());
    Settle();
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), own), 1);
    EXPECT_EQ(Clients().GetNumEntries(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
}

TEST_F(LobbyListenerTest, TheOperatorLeavingClosesTheServerAndTellsEveryUser)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LoginUser("Alice", &alice);
    DisconnectFromProxyGame();
    EXPECT_TRUE(PumpUntil([&] { return alice->Has(ID_GENERIC, GENERICSERVERCLOSESERVER) && alice->closed; }));
    EXPECT_FALSE(Server().GetListener().IsConnected());
    EXPECT_FALSE(Server().GetIsHost());
    const std::string activity = folder.ReadFile("secure/ServerActivityLog.txt");
    EXPECT_NE(activity.find("\tClosed server"), std::string::npos) << activity;

    // The port is free: a lobby server starts on it again, its own player first with the
    // operator's id.
    logs.server.clear();
    StartHostingServer(port);
    ASSERT_TRUE(Server().GetListener().IsConnected());
    ASSERT_TRUE(PumpUntil([] { return Clients().GetNumEntries() == 1; }));
    EXPECT_EQ(Clients().GetEntry(0)->GetId(), kOperatorClientId);
    EXPECT_EQ(Server().GetYourClientId(), kOperatorClientId);
}

TEST_F(LobbyListenerTest, ClientIdsAreNeverReused)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* leaving = nullptr;
    EXPECT_EQ(LoginUser("Ann"), 2);
    EXPECT_EQ(LoginUser("Ben", &leaving), 3);
    EXPECT_EQ(LoginUser("Cid"), 4);
    leaving->GetPeer().CloseConnection(leaving->GetPeer().GetConnectionList().at(0), true);
    ASSERT_TRUE(PumpUntil([] { return Clients().FindIndexByName("Ben") < 0; }));
    EXPECT_EQ(LoginUser("Dee"), 5);
}

// A game of creator in the server's list, as its advertisement would have made it.
int ListGame(int creator, int type = 0)
{
    GameInfoClass game;
    GameInfoRecordClass& games = gState->GetServer().GetGameList();
    game.SetId(games.GetEntryCounter() + 1);
    game.SetCreatorServerId(creator);
    game.SetType(type);
    games.AddOrReplace(game);
    return game.GetId();
}

TEST_F(LobbyListenerTest, ForgedAndUnauthorisedMessagesAreDropped)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LobbyPeer* bob = nullptr;
    const int aliceId = LoginUser("Alice", &alice);
    const int bobId = LoginUser("Bob", &bob);
    const int bobGame = ListGame(bobId);
    GameInfoClass update;
    update.SetId(bobGame);
    update.SetCreatorServerId(aliceId);
    update.SetName("mine now");
    std::string updateText;
    update.Serialise(updateText);
    auto line = [](int value) { return std::to_string(value) + "\n"; };

    struct Forgery
    {
        const char* what;
        unsigned char id;
        unsigned char kind;
        std::string text;
        int addressee;
    };
    const Forgery forgeries[] = {
        {"ban by a guest", ID_NETWORK_BAN_PLAYER, 0, line(aliceId) + line(bobId) + line(7), -1},
        {"removal of another", ID_SERVER_PLAYER_REMOVE_TO_HOST, 0, line(bobId), -1},
        {"removal of the operator", ID_SERVER_PLAYER_REMOVE_TO_HOST, 0, line(kOperatorClientId), -1},
        {"another's game closed", ID_SERVER_GAME_REMOVE_TO_HOST, 0, line(bobGame), -1},
        {"another's game removed by relay", ID_GENERIC, GENERICSERVERREMOVEGAME, std::to_string(bobGame), bobId},
        {"server closing", ID_GENERIC, GENERICSERVERCLOSESERVER, "", bobId},
        {"user list", ID_GENERIC, GENERICSERVERCLIENTRECORD, "0\n", bobId},
        {"outdated warning to another", ID_GENERIC, GENERICSERVERCHAT, "E\nupdate now\n", bobId},
        {"another's game updated", ID_GENERIC, GENERICSERVERGAMEINFOUPDATE, updateText, bobId},
    };
    for (const Forgery& forgery : forgeries) {
        const size_t before = bob->Messages(ID_GENERIC, forgery.kind).size();
        alice->Send(forgery.id, forgery.text, forgery.kind, kOperatorClientId, forgery.addressee);
        SendMarkerAndWait(*alice, aliceId, *bob, bobId, forgery.what);
        EXPECT_FALSE(bob->closed) << forgery.what;
        EXPECT_GE(Clients().FindIndexById(bobId), 0) << forgery.what;
        EXPECT_GE(Clients().FindIndexById(kOperatorClientId), 0) << forgery.what;
        EXPECT_GE(Server().GetGameList().FindIndexById(bobGame), 0) << forgery.what;
        EXPECT_EQ(Server().GetBanList().GetNumEntries(), 0) << forgery.what;
        if (forgery.kind != 0 && forgery.kind != GENERICSERVERCHAT) {
            EXPECT_EQ(bob->Messages(ID_GENERIC, forgery.kind).size(), before) << forgery.what;
        }
        if (forgery.kind == GENERICSERVERCHAT) {
            EXPECT_FALSE(bob->HasText(ID_GENERIC, GENERICSERVERCHAT, forgery.text)) << forgery.what;
        }
    }
    EXPECT_FALSE(bob->Has(ID_GENERIC, GENERICSERVERREMOVEPLAYER));

    // A spoofed sender arrives as the connection's own id.
    alice->Send(ID_GENERIC, "P\nfrom the server, honest\n", GENERICSERVERCHAT, kOperatorClientId, bobId);
    ASSERT_TRUE(PumpUntil([&] { return bob->HasText(ID_GENERIC, GENERICSERVERCHAT, "P\nfrom the server, honest\n"); }));
    for (const LobbyMessage& message : bob->Messages(ID_GENERIC, GENERICSERVERCHAT))
        EXPECT_EQ(message.sender, aliceId);

    // A proxy test is made against the asking connection, whatever the request claims.
    alice->Send(ID_SERVER_PROXY_TEST_TO_SERVER, "203.0.113.9\n192.168.1.9\n4000\n" + line(bobId));
    ASSERT_TRUE(PumpUntil([] { return gState->GetServer().GetProxyTestQueue().GetNumEntries() == 1; }));
    const GameInfoClass* request = Server().GetProxyTestQueue().GetEntry(0);
    EXPECT_STREQ(request->GetWanIp(), "127.0.0.1");
    EXPECT_STREQ(request->GetLanIp(), "");
    EXPECT_EQ(request->GetPort(), 4000);
    EXPECT_EQ(request->GetCreatorServerId(), aliceId);
    alice->Send(ID_SERVER_PROXY_TEST_TO_SERVER, "203.0.113.9\n192.168.1.9\n4000\n" + line(aliceId));
    EXPECT_TRUE(PumpUntil([&] {
        return std::find(logs.server.begin(), logs.server.end(), "Already proxy testing...") != logs.server.end();
    }));
    EXPECT_EQ(Server().GetProxyTestQueue().GetNumEntries(), 1);

    // A connection that has not logged in is not heard at all.
    LobbyPeer& stranger = Connect();
    stranger.Send(ID_GENERIC, "P\nlet me in\n", GENERICSERVERCHAT, aliceId, bobId);
    SendMarkerAndWait(*alice, aliceId, *bob, bobId, "after the stranger");
    EXPECT_FALSE(bob->HasText(ID_GENERIC, GENERICSERVERCHAT, "P\nlet me in\n"));
}

TEST_F(LobbyListenerTest, OwnRequestsAreCarriedOut)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LobbyPeer* bob = nullptr;
    const int aliceId = LoginUser("Alice", &alice);
    const int bobId = LoginUser("Bob", &bob);
    const int aliceGame = ListGame(aliceId);
    const int aliceSecond = ListGame(aliceId);

    // One's own game closed by request and by relay.
    alice->Send(ID_SERVER_GAME_REMOVE_TO_HOST, std::to_string(aliceGame) + "\n");
    EXPECT_TRUE(
        PumpUntil([&] { return bob->HasText(ID_GENERIC, GENERICSERVERREMOVEGAME, std::to_string(aliceGame)); }));
    EXPECT_LT(Server().GetGameList().FindIndexById(aliceGame), 0);
    alice->Send(ID_GENERIC, std::to_string(aliceSecond), GENERICSERVERREMOVEGAME, aliceId, bobId);
    EXPECT_TRUE(
        PumpUntil([&] { return bob->HasText(ID_GENERIC, GENERICSERVERREMOVEGAME, std::to_string(aliceSecond)); }));

    // The outdated warning to oneself comes back.
    alice->Send(ID_GENERIC, "E\nupdate\n", GENERICSERVERCHAT, aliceId, aliceId);
    EXPECT_TRUE(PumpUntil([&] { return alice->HasText(ID_GENERIC, GENERICSERVERCHAT, "E\nupdate\n"); }));

    // Leaving by request: the connection closes and everyone hears of it.
    alice->Send(ID_SERVER_PLAYER_REMOVE_TO_HOST, std::to_string(aliceId) + "\n");
    EXPECT_TRUE(PumpUntil([&] { return alice->closed; }));
    EXPECT_TRUE(
        PumpUntil([&] { return bob->HasText(ID_GENERIC, GENERICSERVERREMOVEPLAYER, std::to_string(aliceId)); }));
    EXPECT_LT(Clients().FindIndexById(aliceId), 0);
}

// A moderator's ban takes the banned connection's address and names the moderator as banner,
// whatever banner id the request claims.
TEST_F(LobbyListenerTest, ModeratorBansByTheConnectionsAddress)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    AccountClass account;
    account.SetName("Warden");
    account.SetType(2);
    ASSERT_TRUE(account.SetPassword("keys"));
    Server().GetAccounts().AddOrReplace(account);
    LobbyPeer& warden = Connect();
    ASSERT_EQ(Login(warden, "Warden", kVersion, "keys"), "");
    const int trollId = LoginUser("Troll");

    warden.Send(ID_NETWORK_BAN_PLAYER, "1\n" + std::to_string(trollId) + "\n7\n");
    ASSERT_TRUE(PumpUntil([] { return gState->GetServer().GetBanList().GetNumEntries() == 1; }));
    const IPBanClass* ban = Server().GetBanList().GetEntry(0);
    EXPECT_STREQ(ban->GetIP(), "127.0.0.1");
    EXPECT_STREQ(ban->GetName(), "Troll");
    EXPECT_STREQ(ban->GetBanner(), "Warden");
    EXPECT_EQ(ban->GetDuration(), 7);
}

TEST_F(LobbyListenerTest, RelaysReachTheirAddressees)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LobbyPeer* bob = nullptr;
    LobbyPeer* carol = nullptr;
    const int aliceId = LoginUser("Alice", &alice);
    const int bobId = LoginUser("Bob", &bob);
    const int carolId = LoginUser("Carol", &carol);

    // A broadcast addressed to oneself reaches everyone else.
    alice->Send(ID_GENERIC, "C\nhello all\n", GENERICSERVERCHAT, aliceId, aliceId, 0, true);
    EXPECT_TRUE(PumpUntil([&] {
        return bob->HasText(ID_GENERIC, GENERICSERVERCHAT, "C\nhello all\n") &&
               carol->HasText(ID_GENERIC, GENERICSERVERCHAT, "C\nhello all\n");
    }));
    SendMarkerAndWait(*bob, bobId, *alice, aliceId, "marker for alice");
    EXPECT_FALSE(alice->HasText(ID_GENERIC, GENERICSERVERCHAT, "C\nhello all\n"));

    // 142 goes to the client in the value field as 143, whatever its addressee.
    alice->Send(ID_PROXY_CLIENT_THROUGH_SERVER, "game move", 30, kOperatorClientId, bobId, carolId);
    ASSERT_TRUE(PumpUntil([&] { return carol->Has(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST); }));
    const LobbyMessage relayed = carol->Messages(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST)[0];
    EXPECT_EQ(relayed.sender, aliceId);
    EXPECT_EQ(relayed.addressee, bobId);
    EXPECT_EQ(relayed.text, "game move");
    SendMarkerAndWait(*alice, aliceId, *bob, bobId, "marker for bob");
    EXPECT_FALSE(bob->Has(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST));

    // 144 only from a proxy game's creator.
    alice->Send(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER, "not a host", 30, aliceId, bobId);
    SendMarkerAndWait(*alice, aliceId, *bob, bobId, "marker after 144");
    EXPECT_FALSE(bob->Has(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT));
    ListGame(aliceId, 1);
    alice->Send(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER, "from the host", 30, aliceId, bobId);
    EXPECT_TRUE(PumpUntil([&] { return bob->Has(ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT); }));
}

// A proxy game's join request ends in the password its sender typed: the server compares it with
// the one it keeps, in any case, and passes on only the entry, only to the game's creator.
TEST_F(LobbyListenerTest, ProxyJoinRequestsReachTheCreatorOnlyWithTheGamesPassword)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LobbyPeer* bob = nullptr;
    LobbyPeer* carol = nullptr;
    const int aliceId = LoginUser("Alice", &alice);
    const int bobId = LoginUser("Bob", &bob);
    LoginUser("Carol", &carol);
    GameInfoClass game;
    game.SetType(1);
    game.SetPassword("Heron");
    game.SetMaxPlayers(2);
    std::string gameText;
    game.Serialise(gameText);
    alice->Send(ID_PROXY_GAME_CREATION_REQUEST, gameText);
    ASSERT_TRUE(PumpUntil([&] { return Server().GetGameList().FindIndexByCreator(aliceId) >= 0; }));

    PlayerClass entry;
    entry.SetName("Bob");
    std::string entryText;
    entry.Serialise(entryText);
    struct Case
    {
        const char* typed;
        bool passes;
    };
    for (const Case& c : {Case{"Herons", false}, Case{"", false}, Case{"hERON", true}}) {
        SCOPED_TRACE(c.typed);
        alice->received.clear();
        bob->received.clear();
        bob->Send(ID_GENERIC, entryText + c.typed + "\n", GENERICPROXYGAMEADDPLAYER, bobId, aliceId, 0, true);
        if (c.passes) {
            ASSERT_TRUE(PumpUntil([&] { return alice->Has(ID_GENERIC, GENERICPROXYGAMEADDPLAYER); }));
            const LobbyMessage relayed = alice->Messages(ID_GENERIC, GENERICPROXYGAMEADDPLAYER)[0];
            EXPECT_EQ(relayed.kind, GENERICPROXYGAMEADDPLAYER);
            EXPECT_EQ(relayed.sender, bobId);
            EXPECT_EQ(relayed.text, entryText);
            EXPECT_FALSE(bob->Has(ID_JOIN_DENIED));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return bob->Has(ID_JOIN_DENIED); }));
            EXPECT_EQ(bob->Messages(ID_JOIN_DENIED)[0].text, "You entered the wrong password to join the game.");
            SendMarkerAndWait(*bob, bobId, *alice, aliceId, std::string("marker after ") + c.typed);
            EXPECT_FALSE(alice->Has(ID_GENERIC, GENERICPROXYGAMEADDPLAYER));
        }
        Settle();
        EXPECT_FALSE(carol->Has(ID_GENERIC, GENERICPROXYGAMEADDPLAYER));
    }
    // The typed password never reaches the server log either.
    EXPECT_TRUE(std::none_of(logs.server.begin(), logs.server.end(),
                             [](const std::string& line) { return line.find("hERON") != std::string::npos; }));
}

TEST_F(LobbyListenerTest, DepartedUsersGameIsRemovedFromEveryList)
{
    ASSERT_NO_FATAL_FAILURE(Host());
    LobbyPeer* alice = nullptr;
    LobbyPeer* bob = nullptr;
    LobbyPeer* carol = nullptr;
    LoginUser("Alice", &alice);
    const int bobId = LoginUser("Bob", &bob);
    const int carolId = LoginUser("Carol", &carol);
    const int bobGame = ListGame(bobId);
    const int carolGame = ListGame(carolId);

    // A lost connection (as the peer reports it after its time-out).
    Packet lost;
    lost.data = {ID_CONNECTION_LOST};
    lost.systemAddress = Clients().GetEntry(Clients().FindIndexById(bobId))->GetSystemAddress();
    Server().GetListener().ConnectionLostNotice(&lost);
    EXPECT_LT(Clients().FindIndexById(bobId), 0);
    EXPECT_LT(Server().GetGameList().FindIndexById(bobGame), 0);
    EXPECT_TRUE(PumpUntil([&] {
        return alice->HasText(ID_GENERIC, GENERICSERVERREMOVEGAME, std::to_string(bobGame)) &&
               alice->HasText(ID_GENERIC, GENERICSERVERREMOVEPLAYER, std::to_string(bobId));
    }));
    EXPECT_NE(std::find(logs.server.begin(), logs.server.end(), "Bob has disconnected from the server."),
              logs.server.end());

    // A departure with a notice.
    carol->GetPeer().CloseConnection(carol->GetPeer().GetConnectionList().at(0), true);
    EXPECT_TRUE(PumpUntil([&] {
        return alice->HasText(ID_GENERIC, GENERICSERVERREMOVEGAME, std::to_string(carolGame)) &&
               alice->HasText(ID_GENERIC, GENERICSERVERREMOVEPLAYER, std::to_string(carolId));
    }));
    EXPECT_EQ(Server().GetGameList().GetNumEntries(), 0);
}

}  // namespace
