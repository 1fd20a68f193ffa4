// The traversal server of the legacy program's network test, for the tests: its port 60481 is
// fixed, so each test takes a loopback address of its own (127.a.b.c and the next one as the second
// STUN address) where that port is free, whatever else runs on the machine.
#pragma once

#include "legacy/NatMessages.h"
#include "net/UdpSocket.h"

#include "support/Process.h"
#include "support/TestFolder.h"

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Two neighbouring loopback addresses (127.a.b.c, 127.a.b.c+1) whose ports 60481 and 60482 were
// free a moment ago; ("", "") when none was found.
inline std::pair<std::string, std::string> FreeNatServerAddresses()
{
    std::random_device device;
    for (int attempt = 0; attempt < 50; ++attempt) {
        const unsigned value = device();
        const std::string stem =
            "127." + std::to_string(1 + value % 254) + "." + std::to_string((value >> 8) % 256) + ".";
        const unsigned last = 1 + ((value >> 16) % 126) * 2;
        const std::pair<std::string, std::string> pair = {stem + std::to_string(last), stem + std::to_string(last + 1)};
        bool free = true;
        for (const std::string& ip : {pair.first, pair.second})
            for (const unsigned short port : {kNatServerPort, static_cast<unsigned short>(kNatServerPort + 1)}) {
                UdpSocket probe;
                free = free && probe.Open(ip.c_str(), port);
            }
        if (free)
            return pair;
    }
    return {"", ""};
}

// build/nat-test-server running in a folder of its own at a free pair of loopback addresses, or
// at the addresses given, until the object goes (SIGTERM, which ends its peers too). Its output
// is that folder's stdout.txt.
class NatTestServerRun
{
public:
    // Starts the server with the extra options (--refuse ...) and waits until it says it is ready.
    // launcher, when given, is a command (with its arguments) that runs the server, such as
    // "ip netns exec NAME".
    explicit NatTestServerRun(const std::vector<std::string>& options = {}, std::string address = "",
                              std::string alternate = "", const std::vector<std::string>& launcher = {})
    {
        for (int attempt = 0; attempt < 5 && !Ready(); ++attempt) {
            mAddress = address;
            mAlternate = alternate;
            if (address.empty())
                std::tie(mAddress, mAlternate) = FreeNatServerAddresses();
            if (mAddress.empty())
                return;
            std::vector<std::string> arguments = launcher;
            arguments.push_back(BuildPath("nat-test-server"));
            arguments.insert(arguments.end(), {"--address", mAddress, "--alternate", mAlternate});
            arguments.insert(arguments.end(), options.begin(), options.end());
            const std::string program = arguments.front();
            arguments.erase(arguments.begin());
            mProcess = std::make_unique<TestProcess>(program, arguments, mFolder.Path());
            // A server whose ports another run took meanwhile ends at once; another pair is tried.
            WaitUntil([&] { return Ready() || !mProcess->Running(); }, std::chrono::seconds(20));
            if (!address.empty())
                return;
        }
    }
    ~NatTestServerRun()
    {
        if (mProcess)
            mProcess->Stop();
    }
    NatTestServerRun(const NatTestServerRun&) = delete;
    NatTestServerRun& operator=(const NatTestServerRun&) = delete;

    bool Ready() const { return mProcess && Output().find("nat-test-server: ready at") != std::string::npos; }
    const std::string& Address() const { return mAddress; }
    const std::string& Alternate() const { return mAlternate; }
    std::string Output() const
    {
        return ReadTextFile(mFolder.Path() + "/stdout.txt") + ReadTextFile(mFolder.Path() + "/stderr.txt");
    }

private:
    OutsideFolder mFolder;
    std::string mAddress;
    std::string mAlternate;
    std::unique_ptr<TestProcess> mProcess;
};
