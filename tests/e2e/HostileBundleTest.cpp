// Bundles of the peer layer sent to a real lobby server and a real game host, which only send them
// to their clients: a bundle of a million one-byte parts in 3 MB from a lobby connection that never
// logged in, the same from a raw connection at a game host, and one a joined player's peer makes
// of two chat lines, as a host makes its crowd's. Each is refused with one line in the net log of
// the program it reaches, which meanwhile goes on answering: a login sent while the lobby's bundle
// is on its way is admitted, the host runs its commands and takes the player's next line. (The
// benchmark hostile_bundle measures memory and answers with a bundle of 11 million parts.)
#include "support/GameDriver.h"
#include "support/LobbyServerDriverTest.h"
#include "support/NetLogNotes.h"
#include "support/RawGameClient.h"
#include "support/RawLobbyClient.h"
#include "support/RawPeerLink.h"

#include "net/NetLog.h"
#include "platform/XTestDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr size_t kParts = 1000000;
const std::string kNoAccounts = "<accountrecord version=\"1\">\n</accountrecord>\n";

// The net log line of a bundle of bytes refused from the raw link.
std::string RefusalFromClient(size_t bytes, const RawPeerLink& link)
{
    ENetAddress address{};
    enet_socket_get_address(link.Host()->socket, &address);
    char ip[32] = {};
    enet_address_get_host_ip(&address, ip, sizeof ip);
    return "refused a bundled packet of " + std::to_string(bytes) + " bytes from " + ip + "|" +
           std::to_string(address.port) + ": bundles come only from the host or server this side connected to";
}

// Sends the bundle on link and keeps the link served, calling meanwhile, until done says so or the
// time bound passes; returns done's last answer.
bool SendWhile(RawPeerLink& link, const std::vector<unsigned char>& bundle, const std::function<void()>& meanwhile,
               const std::function<bool()>& done, std::chrono::seconds bound)
{
    link.Send(bundle);
    return WaitUntil(
        [&] {
            link.Drain(2);
            meanwhile();
            return done();
        },
        bound);
}

class HostileBundle : public LobbyServerDriverTest
{
};

TEST_F(HostileBundle, ALobbyServerRefusesABundleFromAConnectionThatNeverLoggedIn)
{
    LayOutServer(kNoAccounts);
    if (IsSkipped())
        return;
    ASSERT_TRUE(StartServer()) << server.ServerLog();
    RawPeerLink stranger("127.0.0.2");
    ASSERT_EQ(stranger.Join(port, NetGuid{0x5EED}, ""), 0);
    RawLobbyClient guest("Guest");
    ASSERT_TRUE(guest.Connect(port));
    const std::vector<unsigned char> bundle = OneByteBundle(kParts);
    const std::string netLog = server.Path() + "/" + kNetLogFileName;
    bool loginSent = false;
    EXPECT_TRUE(SendWhile(
        stranger, bundle,
        [&] {
            // The login leaves once the bundle has begun to go.
            if (!loginSent)
                loginSent = guest.SendLogin();
            guest.Poll();
        },
        [&] { return stranger.AllSent() && guest.YourId() >= 0 && !NetLogNotes(netLog).empty(); }, 60s))
        << "all sent " << stranger.AllSent() << ", guest " << guest.YourId();
    EXPECT_EQ(NetLogNotes(netLog), std::vector<std::string>{RefusalFromClient(bundle.size(), stranger)});
    EXPECT_EQ(LobbyMembers(LobbyDump(server)), (std::set<std::string>{"Host", "Guest"}));
}

TEST(HostileBundleAtHost, AGameHostRefusesBundlesFromItsPlayers)
{
    if (!TestHasDisplay())
        GTEST_SKIP() << "needs the test display";
    GameDriver ann("Ann");
    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Host(std::to_string(port), "3"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1"));
    RawGameClient eve("Eve");
    ASSERT_TRUE(eve.Join(port));
    const int id = eve.YourId();
    auto chat = [&](const std::string& line) {
        return RawGameClient::Generic(GENERICGAMECHAT, id, id, true, "-1\n-1\n" + line + "\n");
    };
    ASSERT_TRUE(eve.SendBundled({chat("Eve: bundled one"), chat("Eve: bundled two")}));

    RawPeerLink stranger("127.0.0.1");
    ASSERT_EQ(stranger.Join(port, NetGuid{0xBAD}, "", [&] { eve.Poll(); }), 0);
    const std::vector<unsigned char> bundle = OneByteBundle(kParts);
    const std::string netLog = ann.Path() + "/" + kNetLogFileName;
    EXPECT_TRUE(SendWhile(
        stranger, bundle, [&] { eve.Poll(); },
        [&] { return stranger.AllSent() && NetLogNotes(netLog).size() >= 2; }, 60s));
    const std::vector<std::string> notes = NetLogNotes(netLog);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].find("refused a bundled packet of "), 0u) << notes[0];
    EXPECT_NE(notes[0].find(": bundles come only from the host or server this side connected to"), std::string::npos)
        << notes[0];
    EXPECT_EQ(notes[1], RefusalFromClient(bundle.size(), stranger));

    // Ann answers, and takes Eve's next line on its own.
    EXPECT_TRUE(ann.Run("dump\tafter.txt", 10s));
    ASSERT_TRUE(eve.SendGeneric(GENERICGAMECHAT, id, id, true, "-1\n-1\nEve: after\n"));
    EXPECT_TRUE(eve.PollUntil([&] { return ann.CountGameLogLines("Eve: after") == 1; }, 15s)) << ann.GameLog();
    EXPECT_EQ(ann.GameLog().find("bundled"), std::string::npos) << ann.GameLog();
}

}  // namespace

}  // namespace E2E_FILE
