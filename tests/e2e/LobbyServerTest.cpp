// The lobby server end to end: the real program started from bootserver.txt (its operator logs in
// as "Host") and real programs as lobby clients (tavvikard-driver): they log in and see each other,
// chat, advertise a game that another joins directly; raw clients of the test's own peer forge
// what an honest program never sends and are refused; the server's files outlive a restart.
#include "support/GameDriver.h"
#include "support/KnownLobbyKeyForms.h"
#include "support/LobbyServerDriverTest.h"
#include "support/LoginKeyRelay.h"
#include "support/NoFileOverride.h"
#include "support/ProgramRun.h"
#include "support/RawLobbyClient.h"
#include "support/RelaunchedProgram.h"
#include "support/UdpRelay.h"

#include "core/DateText.h"
#include "core/NumberText.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr const char* kDeck = "plugins/Quillmoor/decks/Moorland Scribes.dek";
constexpr int kHand = 0;
constexpr int kArchive = 2;

// An administrator whose clear password the server hashes when it reads the file.
constexpr const char* kAccounts = "<accountrecord version=\"1\">\n"
                                  "\t<account><name>Moda</name><email>moda@example.org</email>"
                                  "<password>tallow-kestrel-9</password><type>admin</type></account>\n"
                                  "</accountrecord>\n";

// The member names of a lobby dump.
// The game line of a lobby dump named name; empty when none.
std::vector<std::string> GameNamed(const std::string& dump, const std::string& name)
{
    for (const auto& row : LobbyDumpLines(dump, "game"))
        if (row.size() > 6 && row[6] == name)
            return row;
    return {};
}

// The text without carriage returns: the server writes its lists with CR LF line ends.
std::string WithoutReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Adds typed to driver's player profile as his account password.
void WithAccountPassword(GameDriver& driver, const std::string& typed)
{
    driver.WriteFile("secure/PlayerProfile.txt", ReadTextFile(driver.Path() + "/secure/PlayerProfile.txt") +
                                                     "PLAYERPROFILEPASSWORD:" + typed + "\r\n");
}

// The account type of the member named name in a lobby dump; "" when he is not there.
std::string MemberType(const std::string& dump, const std::string& name)
{
    for (const auto& row : LobbyDumpLines(dump, "member"))
        if (row.size() > 3 && row[3] == name)
            return row[2];
    return "";
}

std::string Move(int owner, int zone, int position, int toOwner, int toZone)
{
    return CommandLine({"move", std::to_string(owner), std::to_string(zone), std::to_string(position),
                        std::to_string(toOwner), std::to_string(toZone), "0"});
}

class LobbyServer : public LobbyServerDriverTest
{
protected:
    void SetUp() override
    {
        LayOutServer(kAccounts);
        if (IsSkipped())
            return;
        ASSERT_TRUE(StartServer()) << server.ServerLog();
    }

    // Starts a client program and logs it in to the server.
    bool Enter(GameDriver& client)
    {
        return client.Start() &&
               client.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)}));
    }

    // Waits until the server has put the hash of Moda's password in place of the password.
    bool WaitForHashedPassword()
    {
        return WaitUntil([&] { return Contains(server.ServerLog(), "Wrote the password hash of 1 account"); }, 60s);
    }

    bool WaitForMembers(GameDriver& driver, const std::set<std::string>& names)
    {
        return WaitUntil([&] { return LobbyMembers(LobbyDump(driver)) == names; }, 60s);
    }
};

TEST_F(LobbyServer, ThreeUsersMeetChatAndPlayAGameOneOfThemAdvertised)
{
    GameDriver ann{"Ann"}, bob{"Bob"}, cid{"Cid"};
    for (GameDriver* client : {&ann, &bob, &cid})
        ASSERT_TRUE(Enter(*client));
    const std::set<std::string> everyone{"Host", "Ann", "Bob", "Cid"};
    for (GameDriver* side : {&server, &ann, &bob, &cid})
        ASSERT_TRUE(WaitForMembers(*side, everyone)) << LobbyDump(*side) << side->ServerLog();

    // A room line reaches every panel and the server's chat log; a whisper only its addressee.
    ASSERT_TRUE(ann.Run(CommandLine({"lobbychat", "Anyone for a game?"})));
    for (GameDriver* side : {&bob, &cid})
        EXPECT_TRUE(WaitUntil([&] { return Contains(side->ServerLog(), "Ann: Anyone for a game?"); }, 10s))
            << side->ServerLog();
    EXPECT_TRUE(WaitUntil([&] { return Contains(ServerFile("secure/ServerChatLog.txt"), "Anyone for a game?"); }, 10s));
    ASSERT_TRUE(ann.Run(CommandLine({"lobbywhisper", "Bob", "yours first"})));
    EXPECT_TRUE(WaitUntil([&] { return Contains(bob.ServerLog(), "yours first"); }, 10s)) << bob.ServerLog();
    EXPECT_FALSE(Contains(cid.ServerLog(), "yours first")) << cid.ServerLog();

    // Ann hosts and advertises; the others list the game and Bob joins it at its address.
    const std::string gamePort = std::to_string(FindFreeUdpPort());
    ASSERT_TRUE(ann.Host(gamePort, "2"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1")) << ann.GameLog();
    ASSERT_TRUE(ann.Run(CommandLine({"lobbyadvertise", "Ann's table", gamePort, ""})));
    std::vector<std::string> listed;
    for (GameDriver* side : {&bob, &cid})
        ASSERT_TRUE(WaitUntil([&] { return !(listed = GameNamed(LobbyDump(*side), "Ann's table")).empty(); }, 10s))
            << LobbyDump(*side);
    EXPECT_EQ(listed[3], gamePort);
    ASSERT_TRUE(bob.Join("127.0.0.1", listed[3]));
    ASSERT_TRUE(bob.WaitForSeatValue("status", "Game, players: 2")) << bob.GameLog();

    ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
    ASSERT_TRUE(ann.Run("draw\t1"));
    ASSERT_TRUE(ann.Run(Move(1, kHand, 0, 1, kArchive)));
    ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
    EXPECT_GT(CountAfter(ZoneLine(bob.GameState(), 1, kArchive), " cards "), 0) << bob.GameState();

    // The operator boots Cid, and Bob leaves on his own: both are gone from every list.
    ASSERT_TRUE(server.Run(CommandLine({"lobbyboot", "Cid"})));
    EXPECT_TRUE(WaitUntil([&] { return Contains(cid.ServerLog(), "You are now disconnected from the server."); }, 10s))
        << cid.ServerLog();
    EXPECT_TRUE(Contains(server.ServerLog(), "Cid has been booted from the server.")) << server.ServerLog();
    ASSERT_TRUE(bob.Run("lobbyleave"));
    EXPECT_TRUE(Contains(bob.ServerLog(), "You are now disconnected from the server."));
    for (GameDriver* side : {&server, &ann})
        EXPECT_TRUE(WaitForMembers(*side, {"Host", "Ann"})) << LobbyDump(*side);
}

// The lobby id a lobby dump gives its writer ("you <id>"); -1 when none.
int OwnLobbyId(const std::string& dump)
{
    return dump.rfind("you ", 0) == 0 ? std::atoi(dump.c_str() + 4) : -1;
}

// Ann hosts a proxy game through the lobby and Bob joins it from the lobby's list: a card that Ann
// moves reaches Bob's table through the server. Cid's wrong password is refused with its line and
// never reaches Ann; when Ann leaves, the game leaves every list.
TEST_F(LobbyServer, AProxyGameIsHostedJoinedFromTheListAndPlayedThroughTheServer)
{
    GameDriver ann{"Ann"}, bob{"Bob"}, cid{"Cid"};
    for (GameDriver* client : {&ann, &bob, &cid})
        ASSERT_TRUE(Enter(*client));
    for (GameDriver* side : {&ann, &bob, &cid})
        ASSERT_TRUE(WaitForMembers(*side, {"Host", "Ann", "Bob", "Cid"})) << LobbyDump(*side);

    ASSERT_TRUE(ann.Run(CommandLine({"hostproxy", std::to_string(FindFreeUdpPort()), "2", "Heron", "Ann's proxy"})));
    std::vector<std::string> listed;
    for (GameDriver* side : {&bob, &cid})
        ASSERT_TRUE(WaitUntil([&] { return !(listed = GameNamed(LobbyDump(*side), "Ann's proxy")).empty(); }, 10s))
            << LobbyDump(*side) << ann.ServerLog();
    EXPECT_EQ(listed[4], "1");
    EXPECT_EQ(listed[5], "*");
    const std::string gameId = listed[1];
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1")) << ann.GameLog();

    ASSERT_TRUE(cid.Run(CommandLine({"lobbyjoin", gameId, "heronx", "0"})));
    EXPECT_TRUE(WaitUntil([&] { return Contains(cid.ServerLog(), "You entered the wrong password to join the game."); },
                          10s))
        << cid.ServerLog();
    // The password is compared without regard to case.
    ASSERT_TRUE(bob.Run(CommandLine({"lobbyjoin", gameId, "hERON", "0"})));
    ASSERT_TRUE(bob.WaitForSeatValue("status", "Game, players: 2")) << bob.GameLog() << bob.ServerLog();
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 2")) << ann.GameLog();
    EXPECT_FALSE(Contains(ann.GameLog(), "Cid")) << ann.GameLog();
    EXPECT_TRUE(Contains(bob.ServerLog(), "You have just connected to a proxy game called \"Ann's proxy\"."))
        << bob.ServerLog();

    const int annId = OwnLobbyId(LobbyDump(ann));
    ASSERT_GT(annId, 0);
    ASSERT_TRUE(ann.Run(CommandLine({"loaddeck", kDeck})));
    ASSERT_TRUE(ann.Run("draw\t1"));
    ASSERT_TRUE(ann.Run(Move(annId, kHand, 0, annId, kArchive)));
    ASSERT_TRUE(WaitForSameGame(ann, bob)) << ann.GameState() << "\n" << bob.GameState();
    EXPECT_GT(CountAfter(ZoneLine(bob.GameState(), annId, kArchive), " cards "), 0) << bob.GameState();

    ASSERT_TRUE(ann.Menu("Disconnect from Game"));
    for (GameDriver* side : {&server, &bob, &cid})
        EXPECT_TRUE(WaitUntil([&] { return GameNamed(LobbyDump(*side), "Ann's proxy").empty(); }, 10s))
            << LobbyDump(*side);
    EXPECT_TRUE(bob.WaitForSeatValue("status", "Game: solitaire")) << bob.GameLog();
}

// Each forged message from a logged-in guest is refused: the other users' lists, the server's ban
// list and the game list stay as they were.
TEST_F(LobbyServer, ForgedRequestsOfAGuestChangeNothing)
{
    GameDriver ann{"Ann"}, bob{"Bob"};
    ASSERT_TRUE(Enter(ann));
    ASSERT_TRUE(Enter(bob));
    ASSERT_TRUE(WaitForMembers(bob, {"Host", "Ann", "Bob"}));
    const std::string gamePort = std::to_string(FindFreeUdpPort());
    ASSERT_TRUE(ann.Run(CommandLine({"lobbyadvertise", "Ann's table", gamePort, "secret"})));
    ASSERT_TRUE(WaitUntil([&] { return !GameNamed(LobbyDump(bob), "Ann's table").empty(); }, 10s));
    const std::vector<std::string> game = GameNamed(LobbyDump(bob), "Ann's table");
    // The password stays on the server: the others see only that there is one.
    EXPECT_NE(game[5], "secret");
    EXPECT_FALSE(game[5].empty());

    RawLobbyClient eve("Eve");
    eve.Entry().SetWanIp("10.9.8.7");
    ASSERT_TRUE(eve.Login(port)) << eve.Denied();
    const int annId = eve.IdOf("Ann"), bobId = eve.IdOf("Bob"), hostId = eve.IdOf("Host");
    ASSERT_GT(bobId, 0);
    const std::string gameId = game[1];
    const std::string before = LobbyDump(bob);
    const std::set<std::string> withEve{"Host", "Ann", "Bob", "Eve"};
    ASSERT_TRUE(WaitForMembers(bob, withEve));

    struct Forgery
    {
        const char* what;
        std::function<void()> send;
        std::function<bool()> refused;
    };
    const std::string gameLine = gameId + "\n";
    const Forgery forgeries[] = {
        {"a chat line under Bob's id",
         [&] { eve.SendGeneric(GENERICSERVERCHAT, bobId, bobId, true, "C\nBob says forged things\n"); },
         [&] { return !Contains(ann.ServerLog(), "Bob: Bob says forged things"); }},
        {"a ban from a guest",
         [&] { eve.SendRequest(ID_NETWORK_BAN_PLAYER, std::to_string(hostId) + "\n" + std::to_string(bobId) + "\n0\n"); },
         [&] { return ServerFile("secure/BanList.txt").empty() && LobbyMembers(LobbyDump(ann)).count("Bob") == 1; }},
        {"the removal of Ann's game",
         [&] { eve.SendRequest(ID_SERVER_GAME_REMOVE_TO_HOST, gameLine); },
         [&] { return !GameNamed(LobbyDump(bob), "Ann's table").empty(); }},
        {"a game removal notice (kind 5) for Ann's game",
         [&] { eve.SendGeneric(GENERICSERVERREMOVEGAME, annId, annId, true, gameLine); },
         [&] { return !GameNamed(LobbyDump(bob), "Ann's table").empty(); }},
        {"Bob's removal from the lobby",
         [&] { eve.SendRequest(ID_SERVER_PLAYER_REMOVE_TO_HOST, std::to_string(bobId) + "\n"); },
         [&] { return LobbyMembers(LobbyDump(bob)) == withEve; }},
        {"a departure notice (kind 4) for Bob",
         [&] { eve.SendGeneric(GENERICSERVERREMOVEPLAYER, hostId, hostId, true, std::to_string(bobId)); },
         [&] { return LobbyMembers(LobbyDump(ann)) == withEve; }},
        {"a proxy test aimed at another address",
         [&] {
             eve.SendRequest(ID_SERVER_PROXY_TEST_TO_SERVER,
                             "10.1.2.3\n10.1.2.3\n" + gamePort + "\n" + std::to_string(eve.YourId()) + "\n");
         },
         [&] { return !Contains(server.ServerLog(), "WANIP:10.1.2.3") && !Contains(server.ServerLog(), "Trying 10.1.2.3"); }},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.what);
        forgery.send();
        eve.PollFor(1500ms);
        EXPECT_TRUE(forgery.refused());
        EXPECT_TRUE(Contains(LobbyDump(bob), "member\t" + std::to_string(bobId) + "\t"));
    }
    EXPECT_EQ(LobbyDumpLines(LobbyDump(bob), "game"), LobbyDumpLines(before, "game"));

    // Logins that must not get in: a name in use, an administrator's name without his password.
    RawLobbyClient secondBob("Bob");
    EXPECT_FALSE(secondBob.Login(port));
    EXPECT_TRUE(Contains(secondBob.Denied(), "Your requested name is currently in use")) << secondBob.Denied();
    RawLobbyClient fakeAdmin("Moda");
    if (fakeAdmin.Login(port)) {
        ASSERT_TRUE(WaitUntil([&] { return LobbyMembers(LobbyDump(ann)).count("Moda") == 1; }, 10s));
        for (const auto& row : LobbyDumpLines(LobbyDump(ann), "member")) {
            if (row[3] == "Moda") {
                EXPECT_NE(row[2], "1") << "admitted as an administrator without the password";
            }
        }
    }
    EXPECT_FALSE(Contains(server.ServerLog(), "tallow-kestrel-9"));
    EXPECT_TRUE(Contains(LobbyDump(ann), "member\t" + std::to_string(bobId) + "\t"));
}

// An administrator logs in through a relay of the test's own that keeps every datagram his program
// sends: his password is on none of them, at any bit (a program message carries its text one bit
// off the byte boundary), while his name is; he is in with his rights, and the same login with a
// wrong password is refused.
TEST_F(LobbyServer, AnAdministratorsPasswordNeverCrossesTheWire)
{
    const std::string password = "tallow-kestrel-9";
    ASSERT_TRUE(WaitForHashedPassword()) << server.ServerLog();
    UdpRelay relay(port);
    ASSERT_GT(relay.Port(), 0);
    GameDriver moda{"Moda"};
    WithAccountPassword(moda, password);
    ASSERT_TRUE(moda.Start());
    ASSERT_TRUE(moda.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(relay.Port())})));
    ASSERT_TRUE(WaitForMembers(moda, {"Host", "Moda"})) << moda.ServerLog();
    EXPECT_EQ(MemberType(LobbyDump(server), "Moda"), "1");

    const std::vector<std::string> sent = relay.SentByProgram();
    bool named = false, told = false;
    for (const std::string& datagram : sent) {
        named = named || HoldsAtAnyBit(datagram, "Moda\n");
        told = told || HoldsAtAnyBit(datagram, password);
    }
    EXPECT_TRUE(named) << "the login passed the relay in " << sent.size() << " datagrams without the name";
    EXPECT_FALSE(told) << "the password crossed the wire";

    GameDriver guesser{"Moda"};
    WithAccountPassword(guesser, "tallow-kestrel-8");
    ASSERT_TRUE(guesser.Start());
    ASSERT_TRUE(guesser.Run(CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(port)})));
    EXPECT_TRUE(WaitUntil(
        [&] {
            return Contains(guesser.ServerLog(),
                            "The name you have requested, \"Moda\", is already registered and your password doesn't "
                            "match.");
        },
        30s))
        << guesser.ServerLog();
    EXPECT_EQ(LobbyMembers(LobbyDump(server)), (std::set<std::string>{"Host", "Moda"}));
}

// An administrator's first login to the server passes a relay that changes nothing, and his program
// keeps the server's key for that address. At his next login the relay puts its own key into the
// server's challenge, ready to open what is sealed to it and seal it again to the server: the
// program sends nothing, says in its server log which key changed and how to accept a new one,
// and leaves. The relay holds only the first login's seal, which its key does not open, and the
// administrator is not let in.
TEST_F(LobbyServer, ARelayThatPutsItsOwnKeyIntoTheChallengeGetsNothingItCanOpen)
{
    const std::string password = "tallow-kestrel-9";
    ASSERT_TRUE(WaitForHashedPassword()) << server.ServerLog();
    LoginKeyRelay relay(port);
    ASSERT_GT(relay.Port(), 0);
    const std::string serverKey = LoginPublicKeyHex(ServerFile("secure/LobbySecretKey.txt"));
    ASSERT_FALSE(serverKey.empty());
    const std::string relayed = "127.0.0.1:" + std::to_string(relay.Port());
    const std::string viaRelay = CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(relay.Port())});
    GameDriver moda{"Moda"};
    WithAccountPassword(moda, password);
    ASSERT_TRUE(moda.Start());
    ASSERT_TRUE(moda.Run(viaRelay));
    ASSERT_TRUE(WaitForMembers(moda, {"Host", "Moda"})) << moda.ServerLog();
    EXPECT_EQ(MemberType(LobbyDump(server), "Moda"), "1");
    EXPECT_EQ(ReadTextFile(moda.Path() + "/secure/KnownLobbyKeys.txt"), relayed + " " + serverKey + "\n");

    ASSERT_TRUE(moda.Run(CommandLine({"lobbyleave"})));
    ASSERT_TRUE(WaitUntil([&] { return LobbyMembers(LobbyDump(server)) == std::set<std::string>{"Host"}; }, 60s));
    relay.Swap(true);
    ASSERT_TRUE(moda.Run(viaRelay));
    const std::string changed =
        "The lobby server at " + relayed + " sent another login key than the one kept for it (kept " +
        serverKey.substr(0, 16) + "..., sent " + relay.KeyHex().substr(0, 16) +
        "...), so your login was not sent.\nIf its operator made a new key, remove the line of " + relayed +
        " from secure/KnownLobbyKeys.txt and connect again.";
    ASSERT_TRUE(WaitUntil(
        [&] { return Contains(moda.ServerLog(), changed + "\nYou are now disconnected from the server."); }, 30s))
        << moda.ServerLog();

    for (const LoginKeyRelay::Proof& proof : relay.Proofs()) {
        EXPECT_FALSE(proof.opened) << "the relay read the password \"" << proof.password << "\"";
        EXPECT_FALSE(proof.swapped) << "the program sealed a password to the relay's key";
    }
    EXPECT_FALSE(relay.Proofs().empty()) << "the first login's seal did not pass the relay";
    EXPECT_EQ(LobbyMembers(LobbyDump(server)), std::set<std::string>{"Host"});
}

// The relay puts its own key into every challenge, and the administrator's program keeps no key
// for the server that it can go by: its file of kept keys cannot be read whole, its line for the
// server holds no key, or secure/ cannot be written at the first login. In each form the program
// seals nothing, says in one line of its server log what is wrong with the file and how to mend
// it, and leaves; the file stays as it was, and the relay gets nothing to open.
TEST_F(LobbyServer, ARelayGetsNothingWhereTheKeptKeysFileHoldsNoKeyForTheServer)
{
    ASSERT_TRUE(WaitForHashedPassword()) << server.ServerLog();
    LoginKeyRelay relay(port);
    ASSERT_GT(relay.Port(), 0);
    relay.Swap(true);
    const std::string relayed = "127.0.0.1:" + std::to_string(relay.Port());
    // Without root's power over file modes, the program goes by them as any other user.
    GameDriver moda{"Moda", GameDriver::Program::kLater, NoFileOverrideLauncher()};
    WithAccountPassword(moda, "tallow-kestrel-9");
    const std::string path = moda.Path() + "/secure/KnownLobbyKeys.txt";
    OutsideFolder outside;
    ASSERT_TRUE(moda.Start());
    const std::string viaRelay = CommandLine({"lobbyconnect", "127.0.0.1", std::to_string(relay.Port())});
    for (const KnownLobbyKeyForm& form : KnownLobbyKeyForms(moda.Path(), relayed, outside.Path(), relay.KeyHex())) {
        ASSERT_TRUE(form.make()) << form.what;
        const std::string before = StandingAt(path);
        const size_t said = moda.ServerLog().size();
        const size_t proofs = relay.Proofs().size();
        const auto since = [&] { return moda.ServerLog().substr(said); };
        ASSERT_TRUE(moda.Run(viaRelay));
        EXPECT_TRUE(WaitUntil(
            [&] { return Contains(since(), "You are now disconnected") || relay.Proofs().size() > proofs; }, 30s));
        EXPECT_TRUE(Contains(since(), form.line + "\nYou are now disconnected from the server.")) << form.what << ":\n"
                                                                                                 << since();
        for (size_t i = proofs; i < relay.Proofs().size(); ++i)
            ADD_FAILURE() << form.what << ": the program sealed a password to the relay's key, which read \""
                          << relay.Proofs()[i].password << "\"";
        EXPECT_EQ(StandingAt(path), before) << form.what;
        // Let in all the same, the program leaves before the next form.
        if (relay.Proofs().size() > proofs) {
            ASSERT_TRUE(moda.Run(CommandLine({"lobbyleave"})));
            ASSERT_TRUE(
                WaitUntil([&] { return LobbyMembers(LobbyDump(server)) == std::set<std::string>{"Host"}; }, 60s));
        }
    }
    EXPECT_EQ(LobbyMembers(LobbyDump(server)), std::set<std::string>{"Host"});
}

// The operator bans a user: the ban names the address the user's connection comes from, not the
// one his entry claims, and that address is refused at once, before any login.
TEST_F(LobbyServer, ABanHitsTheConnectionsAddressAtOnce)
{
    RawLobbyClient eve("Eve");
    eve.Entry().SetWanIp("10.9.8.7");
    ASSERT_TRUE(eve.Login(port)) << eve.Denied();
    ASSERT_TRUE(WaitForMembers(server, {"Host", "Eve"}));

    ASSERT_TRUE(server.Run(CommandLine({"lobbyban", "Eve", "7"})));
    char today[16] = {};
    GetDateText(today);
    EXPECT_TRUE(WaitUntil(
        [&] {
            return WithoutReturns(ServerFile("secure/BanList.txt")) == "127.0.0.1\t" + std::string(today) + "\t7\tEve\tHost\n";
        },
        10s))
        << ServerFile("secure/BanList.txt");
    EXPECT_TRUE(Contains(server.ServerLog(), "Host has banned Eve at 127.0.0.1 for 7 days.")) << server.ServerLog();
    EXPECT_TRUE(Contains(ServerFile("secure/ServerActivityLog.txt"), "Ban: Host has banned Eve (IP:127.0.0.1) for 7 days"));
    EXPECT_TRUE(Contains(server.ServerLog(), "Eve has been booted from the server."));
    EXPECT_TRUE(eve.PollUntil([&] { return eve.Closed(); }, 10s));
    EXPECT_TRUE(WaitForMembers(server, {"Host"}));

    RawLobbyClient again("Evelyn");
    EXPECT_FALSE(again.Connect(port));
    EXPECT_EQ(again.RefusedWith(), ID_CONNECTION_BANNED);
}

// A restart keeps the accounts, the bans and the logs.
TEST_F(LobbyServer, ARestartKeepsAccountsBansAndLogs)
{
    GameDriver ann{"Ann"};
    ASSERT_TRUE(Enter(ann));
    ASSERT_TRUE(WaitForMembers(ann, {"Host", "Ann"}));
    ASSERT_TRUE(ann.Run(CommandLine({"lobbychat", "before the restart"})));
    ASSERT_TRUE(WaitUntil([&] { return Contains(ServerFile("secure/ServerChatLog.txt"), "before the restart"); }, 10s));
    const std::string bans = "10.20.30.40\t26-01-02\t0\tZed\tHost\n";
    server.WriteFile("secure/BanList.txt", bans);
    const std::string accounts = ServerFile("secure/AccountRecord.txt");
    const std::string activity = ServerFile("secure/ServerActivityLog.txt");
    ASSERT_TRUE(Contains(activity, "Connected:Ann with IP:127.0.0.1")) << activity;

    ASSERT_TRUE(server.Run("quit"));
    ASSERT_TRUE(WaitUntil([&] { return !server.Running(); }, 10s));
    ASSERT_TRUE(StartServer()) << server.ServerLog();

    EXPECT_EQ(ServerFile("secure/BanList.txt"), bans);
    EXPECT_EQ(ServerFile("secure/AccountRecord.txt"), accounts);
    EXPECT_TRUE(Contains(ServerFile("secure/ServerChatLog.txt"), "before the restart"));
    const std::string after = ServerFile("secure/ServerActivityLog.txt");
    EXPECT_EQ(after.rfind(activity, 0), 0u) << "the activity log was rewritten:\n" << after;
    EXPECT_GT(after.size(), activity.size());
}

// The operator's broadcast, entered in his server chat input, goes into the server's records in
// both programs: the activity log's "Broadcast: " line and his own server log, beside the players'.
class LobbyBroadcast : public ::testing::TestWithParam<GameDriver::Program>
{
};

TEST_P(LobbyBroadcast, TheOperatorsBroadcastIsInTheActivityLogAndHisOwnLog)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    const std::string port = std::to_string(FindFreeUdpPort());
    GameDriver server("Host", GetParam());
    server.WriteFile("bootserver.txt", port + "\r\n");
    server.WriteFile("secure/AccountRecord.txt", "<accountrecord version=\"1\">\n\t<account><name>Host</name>"
                                                 "<type>admin</type></account>\n</accountrecord>\n");
    ASSERT_TRUE(server.Start());
    int dumps = 0;
    const auto members = [&](GameDriver& driver) {
        const std::string file = "lobby" + std::to_string(++dumps) + ".txt";
        return driver.Run(CommandLine({"lobbydump", file})) ? LobbyMembers(ReadTextFile(driver.Path() + "/" + file))
                                                            : std::set<std::string>{};
    };
    ASSERT_TRUE(WaitUntil([&] { return members(server).count("Host") > 0; }, 90s)) << server.ServerLog();
    GameDriver ann("Ann", GetParam());
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Run(CommandLine({"lobbyconnect", "127.0.0.1", port})));
    ASSERT_TRUE(WaitUntil([&] { return members(ann).count("Ann") > 0; }, 60s)) << ann.ServerLog();

    ASSERT_TRUE(server.Run(CommandLine({"serverline", "/broadcast Gates open at nine"})));
    EXPECT_TRUE(ann.WaitForGameLogLine("SERVER BROADCAST: Gates open at nine")) << ann.GameLog();
    const auto activity = [&] { return ReadTextFile(server.Path() + "/secure/ServerActivityLog.txt"); };
    EXPECT_TRUE(WaitUntil([&] { return Contains(activity(), "\tBroadcast: Gates open at nine"); }, 10s)) << activity();
    EXPECT_EQ(CountOccurrences(activity(), "Broadcast: "), 1) << activity();
    EXPECT_TRUE(Contains(server.ServerLog(), "SERVER BROADCAST: Gates open at nine")) << server.ServerLog();
}

INSTANTIATE_TEST_SUITE_P(Programs, LobbyBroadcast,
                         ::testing::Values(GameDriver::Program::kLater, GameDriver::Program::kLegacy),
                         [](const auto& info) {
                             return info.param == GameDriver::Program::kLegacy ? std::string("Legacy")
                                                                               : std::string("Later");
                         });

// The server's own player lost (his connection, not his Disconnect or Quit) leaves the server to
// the relaunch watchdog ("/dcmonitor"): once the lobby has been silent,
// it closes the old listener and starts the program again in its folder, which hosts on the port.
using LobbyServerWatchdog = LobbyServerDriverTest;

TEST_F(LobbyServerWatchdog, ALostOwnPlayerIsFollowedByTheRelaunch)
{
    LayOutServer(kAccounts);
    if (IsSkipped())
        return;
    ScopedEnvironment pause;
    pause.Set("TAVVIKARD_TEST_RELAUNCH_PAUSE_MS", "3000");
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    ASSERT_TRUE(server.Run(CommandLine({"type", "/dcmonitor"})));
    ASSERT_TRUE(server.WaitForGameLogLine("Server disconnect monitor is ON."));
    ASSERT_TRUE(server.Run(CommandLine({"lobbylose", "1000"})));

    pid_t relaunched = -1;
    EXPECT_TRUE(WaitUntil(
        [&] { return (relaunched = ProgramRunningIn(server.Path(), server.Pid(), "tavvikard-driver")) > 0; }, 60s))
        << server.ServerLog() << server.GameLog();
    TestDisplay display;
    StartedElsewhere relaunchedProgram(display, relaunched);
    ASSERT_GT(relaunched, 0);
    const std::string log = server.ServerLog();
    EXPECT_LT(log.find("Host has disconnected from the server."), log.find("Attempting to reboot server...")) << log;
    EXPECT_NE(log.find("Attempting to reboot server..."), std::string::npos) << log;
    EXPECT_TRUE(WaitUntil([&] { return ConnectToLobby(port) != 0; }, 60s)) << "the new server does not listen";
    // Closed once, by the relaunch, and started again.
    const auto activity = [&] { return ServerFile("secure/ServerActivityLog.txt"); };
    EXPECT_TRUE(WaitUntil([&] { return CountOccurrences(activity(), "\tStarted server") == 2; }, 60s)) << activity();
    EXPECT_EQ(CountOccurrences(activity(), "\tClosed server"), 1) << activity();
}

// The server rewrites secure/BanList.txt at its start when bans have run out; killed (SIGKILL) at
// any moment of its start, or the moment the file is seen to change, it leaves the whole old list
// or the whole new one.
TEST(LobbyServerKill, AKillWhileTheBanListIsSavedLeavesItWhole)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    // Many bans that stay, so that writing them takes a while, and some that have run out.
    std::string kept, original;
    for (int i = 0; i < 9000; ++i) {
        const std::string ip = "10." + std::to_string(i / 250 / 250) + "." + std::to_string(i / 250 % 250) + "." +
                               std::to_string(i % 250);
        const bool expired = i % 3 == 0;
        const std::string line = ip + "\t20-01-01\t" + (expired ? "1" : "0") + "\tUser" + std::to_string(i) + "\tHost\n";
        original += line;
        if (!expired)
            kept += line;
    }
    ScopedEnvironment environment;
    SetTestDrivers(environment);

    std::mt19937 random(1811);
    std::uniform_int_distribution<int> delayMs(0, 2500);
    int rewritten = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        TestFolder folder;
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\nISVIRGIN:0\r\n");
        folder.WriteFile("bootserver.txt", std::to_string(FindFreeUdpPort()) + "\r\n");
        folder.WriteFile("secure/BanList.txt", original);
        const std::string path = folder.Path() + "/secure/BanList.txt";
        auto program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started());
        if (round % 2 == 0) {
            usleep(static_cast<useconds_t>(delayMs(random) * 1000));
        } else {
            // At the first sight of a change: a file written in place is then half written.
            const auto size = std::filesystem::file_size(path);
            const auto end = std::chrono::steady_clock::now() + 20s;
            std::error_code error;
            while (std::filesystem::file_size(path, error) == size && !error && std::chrono::steady_clock::now() < end)
                usleep(100);
        }
        program->Stop(SIGKILL);
        ASSERT_FALSE(program->Running());
        const std::string left = WithoutReturns(folder.ReadFile("secure/BanList.txt"));
        EXPECT_TRUE(left == original || left == kept) << left.size() << " bytes left";
        rewritten += left == kept ? 1 : 0;
    }
    // The kills at the sight of a change fall after the rewrite began.
    EXPECT_GT(rewritten, 0);
}

}  // namespace

}  // namespace E2E_FILE
