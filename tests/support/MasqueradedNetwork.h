// A network of three namespaces of a test's own, made with iproute2 and nftables: a peer's
// (kMasqueradedPeerIp) behind a router's that masquerades its traffic, and a server's with two
// addresses on the router's outer side. Needs root, `ip` and `nft`; removed with the object.
#pragma once

#include "support/Process.h"
#include "support/TestFolder.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

inline constexpr const char* kMasqueradedPeerIp = "10.77.1.2";
inline constexpr const char* kMasqueradeRouterIp = "10.77.2.1";
inline constexpr const char* kMasqueradedServerIp = "10.77.2.2";
inline constexpr const char* kMasqueradedServerSecondIp = "10.77.2.3";

// The executable name in the usual folders of programs; "" when it is in none.
inline std::string FindSystemProgram(const std::string& name)
{
    for (const char* folder : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"}) {
        const std::string path = folder + name;
        if (access(path.c_str(), X_OK) == 0)
            return path;
    }
    return "";
}

class MasqueradedNetwork
{
public:
    MasqueradedNetwork() : mStem("tvnat" + std::to_string(getpid()) + "-") {}
    ~MasqueradedNetwork()
    {
        for (const std::string& name : mMade)
            Run({mIp, "netns", "delete", name});
    }
    MasqueradedNetwork(const MasqueradedNetwork&) = delete;
    MasqueradedNetwork& operator=(const MasqueradedNetwork&) = delete;

    // Makes the namespaces, their links and the router's masquerading; "" when made, else why this
    // machine does not allow it.
    std::string Make()
    {
        if (geteuid() != 0)
            return "network namespaces need root";
        mIp = FindSystemProgram("ip");
        const std::string nft = FindSystemProgram("nft");
        if (mIp.empty() || nft.empty())
            return "network namespaces need iproute2's ip and nftables' nft";
        for (const std::string& name : {Peer(), Router(), Server()}) {
            if (!Run({mIp, "netns", "add", name}))
                return "this machine refuses a network namespace: " + mLastError;
            mMade.push_back(name);
            if (!Run({mIp, "-n", name, "link", "set", "lo", "up"}))
                return "no loopback in a network namespace: " + mLastError;
        }
        const std::string rules = mFolder.Path() + "/masquerade.nft";
        std::ofstream(rules) << "table ip tvnat {\n  chain postrouting {\n"
                                "    type nat hook postrouting priority srcnat; policy accept;\n"
                                "    oifname \"wan0\" masquerade\n  }\n}\n";
        const std::vector<std::vector<std::string>> steps = {
            {mIp, "link", "add", "lan0", "netns", Peer(), "type", "veth", "peer", "name", "lan1", "netns", Router()},
            {mIp, "link", "add", "wan0", "netns", Router(), "type", "veth", "peer", "name", "wan1", "netns", Server()},
            {mIp, "-n", Peer(), "addr", "add", std::string(kMasqueradedPeerIp) + "/24", "dev", "lan0"},
            {mIp, "-n", Peer(), "link", "set", "lan0", "up"},
            {mIp, "-n", Peer(), "route", "add", "default", "via", "10.77.1.1"},
            {mIp, "-n", Router(), "addr", "add", "10.77.1.1/24", "dev", "lan1"},
            {mIp, "-n", Router(), "link", "set", "lan1", "up"},
            {mIp, "-n", Router(), "addr", "add", std::string(kMasqueradeRouterIp) + "/24", "dev", "wan0"},
            {mIp, "-n", Router(), "link", "set", "wan0", "up"},
            {mIp, "-n", Server(), "addr", "add", std::string(kMasqueradedServerIp) + "/24", "dev", "wan1"},
            {mIp, "-n", Server(), "addr", "add", std::string(kMasqueradedServerSecondIp) + "/24", "dev", "wan1"},
            {mIp, "-n", Server(), "link", "set", "wan1", "up"},
            {mIp, "netns", "exec", Router(), "/bin/sh", "-c", "echo 1 > /proc/sys/net/ipv4/ip_forward"},
            {mIp, "netns", "exec", Router(), nft, "-f", rules},
        };
        for (const auto& step : steps)
            if (!Run(step))
                return "this machine refuses the masquerading router's network: " + mLastError;
        return "";
    }

    std::string Peer() const { return mStem + "peer"; }
    std::string Router() const { return mStem + "router"; }
    std::string Server() const { return mStem + "server"; }
    // The command that runs a program in the namespace name.
    std::vector<std::string> Launcher(const std::string& name) const { return {mIp, "netns", "exec", name}; }

private:
    // Runs the command; false, with its error output in mLastError, when it fails.
    bool Run(const std::vector<std::string>& command)
    {
        TestProcess process(command.front(), std::vector<std::string>(command.begin() + 1, command.end()),
                            mFolder.Path());
        const bool ran = process.WaitForExit(std::chrono::seconds(20)) && process.ExitCode() == 0;
        mLastError = ReadTextFile(mFolder.Path() + "/stderr.txt");
        return ran;
    }

    std::string mStem;
    std::string mIp;
    OutsideFolder mFolder;
    std::vector<std::string> mMade;
    std::string mLastError;
};
