// The lobby client against a lobby server made by hand on 127.0.0.1: its login request, the
// dispatch of the lobby's messages and the server user log.
#include "server/LobbyClient.h"

#include "core/Files.h"
#include "core/State.h"
#include "server/LoginSeal.h"
#include "server/Server.h"
#include "server/ServerLegacyOverrides.h"

#include "net/NetTestSupport.h"
#include "server/LobbyPeers.h"
#include "support/CapturedLogLines.h"
#include "support/KnownLobbyKeyForms.h"
#include "support/NoFileOverride.h"
#include "support/Process.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class LobbyClientTest : public StateTest
{
protected:
    LobbyClientTest()
    {
        ClientClass& local = gState->GetLocalClient();
        local.SetName("Zed");
        local.SetVersion("12-01-26");
    }

    ~LobbyClientTest() override
    {
        Client().Disconnect();
        SetServerLegacyOverrides({});
    }

    static NetClientServerClass& Client() { return gState->GetServer().GetLobbyClient(); }

    // Connects the lobby client to a fresh server peer and waits for its login request.
    void Connect()
    {
        const int port = FindFreeUdpPort();
        ASSERT_GT(port, 0);
        server = std::make_unique<LobbyPeer>(static_cast<unsigned short>(port), true);
        Client().SetWanIp("127.0.0.1");
        Client().SetLanIp("");
        Client().SetPort(static_cast<unsigned short>(port));
        Client().SetUseLoopback(false);
        ASSERT_EQ(Client().Start(), 0);
        ASSERT_TRUE(PumpUntil([&] { return server->Has(ID_JOIN_REQUEST); }));
    }

    // Connects the lobby client again to the same server peer and waits for its login request.
    void Reconnect()
    {
        Client().Disconnect();
        const size_t sent = server->Messages(ID_JOIN_REQUEST).size();
        ASSERT_EQ(Client().Start(), 0);
        ASSERT_TRUE(PumpUntil([&] { return server->Messages(ID_JOIN_REQUEST).size() > sent; }));
    }

    void Pump()
    {
        Client().CheckForMessages();
        server->Poll();
    }
    bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        return PollUntil([&] { Pump(); }, done, timeoutMs);
    }

    // Sends a lobby message and lets the client take it: a pulse from the server follows it, and
    // once the pulse has reset the traffic time, the message before it has been handled.
    void Deliver(unsigned char kind, const std::string& text, int sender, unsigned char id = ID_GENERIC)
    {
        server->Send(id, text, kind, sender, 7);
        Client().SetLastTrafficTime(-5);
        server->Send(ID_GENERIC, "", GENERICSERVERTOCLIENTPULSE, kOperatorClientId, 7);
        ASSERT_TRUE(PumpUntil([] { return Client().GetLastTrafficTime() != -5 || !Client().IsConnected(); }));
    }

    // A challenge of the server key pair kept in the work folder, to a connection of its own.
    std::string Challenge()
    {
        EXPECT_TRUE(seal.LoadOrMake());
        SystemAddress connection;
        connection.FromString("127.0.0.1|4000");
        return seal.ChallengeFor(connection, NetGuid{77});
    }

    // Sends challenge to the client; whether a login comes back before it leaves.
    bool Answered(const std::string& challenge)
    {
        const size_t logins = server->Messages(ID_JOIN_REQUEST).size();
        server->closed = false;
        Deliver(0, challenge, -1, ID_LOGIN_CHALLENGE);
        return PumpUntil([&] { return server->Messages(ID_JOIN_REQUEST).size() > logins || server->closed; }) &&
               server->Messages(ID_JOIN_REQUEST).size() > logins;
    }

    bool Logged(const std::string& line) const
    {
        return std::find(logs.server.begin(), logs.server.end(), line) != logs.server.end();
    }

    static std::string Entry(const std::string& name, int id, const std::string& version)
    {
        ClientClass entry;
        entry.SetName(name);
        entry.SetId(id);
        entry.SetVersion(version);
        std::string text;
        entry.Serialise(text);
        return text;
    }

    std::unique_ptr<LobbyPeer> server;
    CapturedLogLines logs;
    LoginSealClass seal;
};

int CountLines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The login request is the entry alone; the profile's account password goes only sealed to the
// server's key, in a second request that answers the server's challenge (the first only), and it
// opens with the nonce of that challenge.
TEST_F(LobbyClientTest, TheAccountPasswordGoesOnlySealedInAnswerToTheServersChallenge)
{
    gState->GetLocalClient().SetAccountPassword("quill-3");
    Connect();
    const std::string plain = server->Messages(ID_JOIN_REQUEST)[0].text;
    EXPECT_EQ(CountLines(plain), 13) << plain;
    ClientClass parsed;
    EXPECT_FALSE(parsed.Parse(plain));
    EXPECT_STREQ(parsed.GetName(), "Zed");
    EXPECT_EQ(parsed.GetPort(), 0);

    ASSERT_TRUE(seal.LoadOrMake());
    SystemAddress connection;
    connection.FromString("127.0.0.1|4000");
    NetGuid guid;
    guid.g = 77;
    const std::string challenge = seal.ChallengeFor(connection, guid);
    server->Send(ID_LOGIN_CHALLENGE, challenge);
    ASSERT_TRUE(PumpUntil([&] { return server->Messages(ID_JOIN_REQUEST).size() == 2; }));
    const std::string answer = server->Messages(ID_JOIN_REQUEST)[1].text;
    EXPECT_EQ(CountLines(answer), 14);
    EXPECT_EQ(answer.rfind(plain, 0), 0u);
    EXPECT_EQ(answer.find("quill"), std::string::npos) << answer;
    std::string opened;
    const std::string proof = answer.substr(plain.size(), answer.size() - plain.size() - 1);
    EXPECT_EQ(seal.Open(proof, connection, guid, opened), LoginSealClass::Proof::kOpened);
    EXPECT_EQ(opened, "quill-3");
    NetGuid other;
    other.g = 78;
    EXPECT_EQ(seal.Open(proof, connection, other, opened), LoginSealClass::Proof::kWrong);

    server->Send(ID_LOGIN_CHALLENGE, challenge);
    server->Send(ID_GENERIC, "", GENERICSERVERTOCLIENTPULSE, kOperatorClientId, 7);
    Client().SetLastTrafficTime(-5);
    ASSERT_TRUE(PumpUntil([] { return Client().GetLastTrafficTime() != -5; }));
    EXPECT_EQ(server->Messages(ID_JOIN_REQUEST).size(), 2u);

    // The legacy program's login keeps its form: the password as typed after the entry.
    Client().Disconnect();
    SetServerLegacyOverrides({.sealsAccountPassword = false});
    Connect();
    const std::string typed = server->Messages(ID_JOIN_REQUEST)[0].text;
    EXPECT_EQ(CountLines(typed), 14);
    EXPECT_EQ(typed.substr(typed.size() - 8), "quill-3\n");
    for (const std::string& line : logs.server)
        EXPECT_EQ(line.find("quill"), std::string::npos) << line;
}

// The server's key is kept, by the server's address and port, from the first login that sealed a
// password to it, and the same key is answered again. A challenge with another key gets no login,
// a line that names the changed key and how to accept a new one, and the lobby is left; once that
// line is removed from the file, the new key is kept as at a first login.
TEST_F(LobbyClientTest, APasswordIsSealedOnlyToTheKeyKeptForItsServer)
{
    gState->GetLocalClient().SetAccountPassword("quill-3");
    Connect();
    const std::string challenge = Challenge();
    const std::string key = challenge.substr(0, challenge.find('\n'));
    const std::string swapped = std::string(64, 'b') + challenge.substr(challenge.find('\n'));
    const std::string address = Client().GetServerAddress().ToString(true, ':');

    EXPECT_TRUE(Answered(challenge));
    EXPECT_EQ(ReadTextFile(kKnownLobbyKeysFileName), address + " " + key + "\n");
    struct stat st = {};
    ASSERT_EQ(stat(kKnownLobbyKeysFileName, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    Reconnect();
    EXPECT_TRUE(Answered(challenge));

    Reconnect();
    logs.server.clear();
    EXPECT_FALSE(Answered(swapped));
    EXPECT_EQ(logs.server, (std::vector<std::string>{
                               "The lobby server at " + address + " sent another login key than the one kept for it " +
                                   "(kept " + key.substr(0, 16) + "..., sent bbbbbbbbbbbbbbbb...), so your login was " +
                                   "not sent.",
                               "If its operator made a new key, remove the line of " + address +
                                   " from secure/KnownLobbyKeys.txt and connect again.",
                               "You are now disconnected from the server."}));
    EXPECT_FALSE(Client().IsConnected());
    EXPECT_EQ(ReadTextFile(kKnownLobbyKeysFileName), address + " " + key + "\n");

    folder.WriteFile(kKnownLobbyKeysFileName, "");
    Reconnect();
    EXPECT_TRUE(Answered(swapped));
    EXPECT_EQ(ReadTextFile(kKnownLobbyKeysFileName), address + " " + std::string(64, 'b') + "\n");
}

// Where the file of kept keys cannot vouch for the key a challenge brings, a password login gets
// no answer: the file cannot be read whole (forms that fail for root too, or that are read without
// root's power over modes), its line for the server holds no key (a line after it changes
// nothing), or the key of a first login cannot be kept before the password goes. One line names
// the file, what is wrong and how to mend it, the lobby is left, and the file stays as it was. A
// login without a password goes as before, and appends no line behind a malformed one.
TEST_F(LobbyClientTest, APasswordGoesOnlyToAKeyTheFileHoldsOrHasKeptFirst)
{
    namespace fs = std::filesystem;
    gState->GetLocalClient().SetAccountPassword("quill-3");
    Connect();
    const std::string challenge = Challenge();
    const std::string key = challenge.substr(0, challenge.find('\n'));
    const std::string address = Client().GetServerAddress().ToString(true, ':');
    const std::string path = folder.Path() + "/" + kKnownLobbyKeysFileName;
    OutsideFolder outside;
    for (const KnownLobbyKeyForm& form : KnownLobbyKeyForms(folder.Path(), address, outside.Path(), key)) {
        ASSERT_TRUE(form.make()) << form.what;
        const std::string before = StandingAt(path);
        Reconnect();
        logs.server.clear();
        {
            NoFileOverride asAnyUser;
            EXPECT_FALSE(Answered(challenge)) << form.what;
        }
        EXPECT_EQ(logs.server, (std::vector<std::string>{form.line, "You are now disconnected from the server."}))
            << form.what;
        EXPECT_FALSE(Client().IsConnected()) << form.what;
        EXPECT_EQ(StandingAt(path), before) << form.what;
    }
    fs::permissions(folder.Path() + "/secure", fs::perms(0700));

    gState->GetLocalClient().SetAccountPassword("");
    const std::string malformedLine = address + " " + key.substr(0, 62) + "\n";
    folder.WriteFile(kKnownLobbyKeysFileName, malformedLine);
    Reconnect();
    EXPECT_TRUE(Answered(challenge));
    EXPECT_EQ(ReadTextFile(kKnownLobbyKeysFileName), malformedLine);
}

// The first key kept where secure/ lets its group or others in names that folder in the server
// log, once a run: a second key kept says nothing more.
TEST_F(LobbyClientTest, AKeyKeptInASecureFolderOpenToOthersNamesItOnce)
{
    namespace fs = std::filesystem;
    const std::string line = "secure/ lets its group or others in (mode 0750): this program leaves that mode as it "
                             "is and makes its own files there readable by itself only.";
    gState->GetLocalClient().SetAccountPassword("quill-3");
    fs::create_directories(folder.Path() + "/secure");
    fs::permissions(folder.Path() + "/secure", fs::perms(0750));
    Connect();
    const std::string challenge = Challenge();
    logs.server.clear();
    EXPECT_TRUE(Answered(challenge));
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), line), 1);

    fs::remove(kKnownLobbyKeysFileName);
    Reconnect();
    EXPECT_TRUE(Answered(challenge));
    EXPECT_EQ(std::count(logs.server.begin(), logs.server.end(), line), 1);
    EXPECT_EQ(fs::status(folder.Path() + "/secure").permissions(), fs::perms(0750));
}

TEST_F(LobbyClientTest, ServerKindsAreTakenOnlyFromTheServersOwnClient)
{
    Connect();
    // A user cannot have a file written here, nor close the lobby for this side.
    Deliver(GENERICSERVERSENDFILE, "from a user", 4);
    EXPECT_EQ(ReadTextFile("out.txt"), "");
    Deliver(GENERICSERVERCLOSESERVER, "", 4);
    EXPECT_TRUE(Client().IsConnected());
    Deliver(GENERICSERVERBROADCAST, "free cards", 4);
    EXPECT_FALSE(Logged("SERVER BROADCAST: free cards"));

    // The debugging stop and the game kinds from the lobby do nothing.
    for (unsigned char kind : {185, 183, 20})
        Deliver(kind, "payload", kOperatorClientId);
    EXPECT_TRUE(Client().IsConnected());

    // From the server: the file holds exactly the text, without its closing NUL.
    Deliver(GENERICSERVERSENDFILE, "line one\nline two", kOperatorClientId);
    EXPECT_EQ(ReadTextFile("out.txt"), "line one\nline two");
    Deliver(GENERICSERVERBROADCAST, "maintenance at noon", kOperatorClientId);
    EXPECT_TRUE(Logged("SERVER BROADCAST: maintenance at noon"));
    Deliver(GENERICSERVERCLOSESERVER, "", kOperatorClientId);
    EXPECT_FALSE(Client().IsConnected());
}

TEST_F(LobbyClientTest, OwnEntryCompletesTheLoginAndChecksTheVersion)
{
    struct Case
    {
        const char* serverVersion;
        bool older;
    };
    const Case cases[] = {{"12-05-26", true}, {"12-01-26", false}, {"11-30-26", false}, {"beta", false}};
    for (const Case& c : cases) {
        Connect();
        gState->GetServer().GetClientList().Clear();
        logs.server.clear();
        gState->GetProgramState().isVersionOlderThanServer = !c.older;
        Deliver(GENERICSERVERCLIENTJOIN, Entry("Host", kOperatorClientId, c.serverVersion), kOperatorClientId);
        Deliver(GENERICSERVERCLIENTJOIN, Entry("Zed", 7, "12-01-26"), kOperatorClientId);
        ClientRecordClass& users = gState->GetServer().GetClientList();
        EXPECT_EQ(users.GetNumEntries(), 2) << c.serverVersion;
        EXPECT_EQ(users.GetYourId(), 7);
        EXPECT_TRUE(Logged("You have successfully connected to the Tavvikard server!"));
        EXPECT_EQ(gState->GetProgramState().isVersionOlderThanServer, c.older) << c.serverVersion;
        EXPECT_EQ(Logged(std::string("Old Version: Zed's 12-01-26 version does not match Host's ") + c.serverVersion +
                         " version."),
                  c.older);
        Client().Disconnect();
    }
}

TEST_F(LobbyClientTest, DepartureNoticeRemovesAnotherUser)
{
    Connect();
    Deliver(GENERICSERVERCLIENTJOIN, Entry("Host", kOperatorClientId, "12-01-26"), kOperatorClientId);
    Deliver(GENERICSERVERCLIENTJOIN, Entry("Ivy", 3, "12-01-26"), kOperatorClientId);
    ClientRecordClass& users = gState->GetServer().GetClientList();
    ASSERT_GE(users.FindIndexByName("Ivy"), 0);
    Deliver(0, "Ivy", -1, ID_NETWORK_CLIENT_DEPARTURE);
    EXPECT_LT(users.FindIndexByName("Ivy"), 0);
    EXPECT_TRUE(Client().IsConnected());
}

TEST_F(LobbyClientTest, RefusalTextIsShownAndTheLobbyLeft)
{
    Connect();
    Deliver(0, "Your requested name is too short.", -1, ID_NETWORK_JOIN_DENIED);
    EXPECT_TRUE(Logged("Your requested name is too short."));
    EXPECT_FALSE(Client().IsConnected());
}

TEST_F(LobbyClientTest, ServerUserLogEscapesWhatItWrites)
{
    ClientRecordClass& users = gState->GetServer().GetClientList();
    ClientClass user;
    user.SetName("<b>Ann&Co");
    user.SetId(2);
    user.SetPluginName("QuillMoor");
    user.SetEmail("ann@example.org");
    user.SetNote("</note><admin>yes</admin>");
    users.AddOrReplace(user);
    user.SetName("Bo");
    user.SetId(3);
    user.SetEmail("");
    user.SetNote("");
    users.AddOrReplace(user);

    Client().WriteServerUserLog();
    EXPECT_EQ(ReadTextFile("secure/serveruserlog.txt"),
              "<serveruserlog>\n\n"
              "\t<player>\n\t\t<name>&lt;b&gt;Ann&amp;Co</name>\n\t\t<plugin>quillmoor</plugin>\n"
              "\t\t<email>ann@example.org</email>\n"
              "\t\t<note>&lt;/note&gt;&lt;admin&gt;yes&lt;/admin&gt;</note>\n\t</player>\n\n"
              "\t<player>\n\t\t<name>Bo</name>\n\t\t<plugin>quillmoor</plugin>\n\t</player>\n\n"
              "</serveruserlog>");
    struct stat st = {};
    ASSERT_EQ(stat("secure/serveruserlog.txt", &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

}  // namespace
