// End-to-end tests of the lobby server's listener in the real program under a crowd: clients
// connecting all at once, and a client arriving while one address holds unanswered handshakes.
#include "support/HalfOpenConnects.h"
#include "support/ProgramRun.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

// The program in server mode on a free port, ready once a client of ours has got in.
class LobbyServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs the test display";
        port = static_cast<unsigned short>(FindFreeUdpPort());
        folder.WriteFile("bootserver.txt", std::to_string(port) + "\r\n");
        SetTestDrivers(environment);
        program = StartProgram(folder);
        ASSERT_TRUE(program && program->Started());
        ASSERT_NE(WaitForProgramWindow(display, program->Pid()), 0u) << folder.ReadFile("stderr.txt");
        // The listener is up a moment after the window, later on a loaded machine.
        ASSERT_TRUE(WaitUntil([&] { return ConnectToLobby(port) == ID_CONNECTION_REQUEST_ACCEPTED; }, 90s));
    }

    void TearDown() override
    {
        if (!program)
            return;
        program->Stop();
        EXPECT_EQ(program->ExitCode(), 0);
    }

    TestFolder folder;
    ScopedEnvironment environment;
    TestDisplay display;
    std::unique_ptr<TestProcess> program;
    unsigned short port = 0;
};

// Clients of our own peer layer that have each begun an attempt on the listener.
class Clients
{
public:
    Clients(size_t count, unsigned short port)
    {
        for (size_t i = 0; i < count; ++i) {
            mPeers.push_back(std::make_unique<Peer>());
            mStarted += mPeers.back()->Startup(1, 0) && mPeers.back()->Connect("127.0.0.1", port, "");
        }
        mAnswers.assign(count, 0);
    }
    size_t Started() const { return mStarted; }

    // Polls every client (and poll, for other traffic) until each has its answer or the time
    // passes; returns how many were accepted.
    size_t WaitForAnswers(
        std::chrono::milliseconds limit, const std::function<void()>& poll = [] {})
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (Answered() < mPeers.size() && std::chrono::steady_clock::now() < end) {
            poll();
            for (size_t i = 0; i < mPeers.size(); ++i)
                while (auto packet = mPeers[i]->Receive())
                    if (mAnswers[i] == 0)
                        mAnswers[i] = packet->data[0];
            std::this_thread::sleep_for(1ms);
        }
        return static_cast<size_t>(std::count(mAnswers.begin(), mAnswers.end(), ID_CONNECTION_REQUEST_ACCEPTED));
    }

private:
    size_t Answered() const
    {
        return static_cast<size_t>(
            std::count_if(mAnswers.begin(), mAnswers.end(), [](int answer) { return answer != 0; }));
    }

    std::vector<std::unique_ptr<Peer>> mPeers;
    std::vector<int> mAnswers;
    size_t mStarted = 0;
};

TEST_F(LobbyServerTest, HundredClientsConnectingAtOnceAreAllAdmittedWithinTwoSeconds)
{
    Clients crowd(100, port);
    ASSERT_EQ(crowd.Started(), 100u);
    EXPECT_EQ(crowd.WaitForAnswers(2s), 100u);
}

TEST_F(LobbyServerTest, ClientIsAdmittedWithinASecondWhileOneAddressHoldsHalfOpenHandshakes)
{
    HalfOpenConnects flood("127.0.0.1", port, 200);
    ASSERT_TRUE(flood.Started());
    // The listener's ENet has taken every connect; they now wait on the peer layer's handshake.
    ASSERT_TRUE(WaitUntil(
        [&] {
            flood.Service();
            return flood.Connected() == 200;
        },
        10s));

    Clients client(1, port);
    ASSERT_EQ(client.Started(), 1u);
    EXPECT_EQ(client.WaitForAnswers(1s, [&] { flood.Service(); }), 1u);
}

}  // namespace

}  // namespace E2E_FILE
