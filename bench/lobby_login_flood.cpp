// An honest login to the real lobby server during a wrong-password flood. The program runs in
// server mode with one administrator account (a slow salted hash); one connection sends 600 wrong
// passwords at once and twenty connections of another address send a new one at every answer. From
// two seconds in, the administrator logs in with his password and a guest logs in, each from an
// address of its own (other loopback addresses stand for other machines), again and again while the
// flood goes on. Figures: the time from the login sent to the admission, median and worst of the
// administrator's and of the guest's (goal: under 1 s); and the ban list's load, the start of a
// server whose ban file holds 200,000 lines until its operator is in.
// Needs an X display for the program's window.
#include "net/Peer.h"
#include "platform/Display.h"

#include "BenchStats.h"
#include "RealProgram.h"
#include "support/LoginFlood.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "tallow-kestrel-9";
const int kSamples = BenchSize(10, 2);
constexpr double kGoalMs = 1000.0;

std::string OperatorProfile()
{
    return "PLAYERPROFILENAME:Host\r\nPLAYERPROFILEAVATAR:unknown\r\nPLAYERPROFILECOLOR:6\r\n";
}

std::string Accounts()
{
    return std::string("<accountrecord version=\"1\">\n\t<account><name>Moda</name><password>") + kPassword +
           "</password><type>admin</type></account>\n</accountrecord>\n";
}

unsigned short FreePort()
{
    Peer probe;
    probe.Startup(1, 0);
    const unsigned short port = probe.GetMyBoundAddress().port;
    probe.Shutdown(0);
    return port;
}

// The lobby server in a fresh run folder with files, up once a guest of ours is admitted; the
// time from the start to then in startMs.
struct LobbyServer
{
    LobbyServer(Display* display, const bench_program::FolderFiles& extra)
    {
        port = FreePort();
        bench_program::FolderFiles files = extra;
        files["bootserver.txt"] = std::to_string(port) + "\r\n";
        files["secure/PlayerProfile.txt"] = OperatorProfile();
        const auto start = Clock::now();
        pid = bench_program::StartProgram(folder, bench_program::FolderLayout::RunFolder, files);
        if (pid <= 0 || !bench_program::WaitForWindow(display, pid, std::chrono::seconds(60)))
            return;
        // Until its operator is in, the server refuses everyone else.
        while (Clock::now() - start < std::chrono::seconds(60) && !up) {
            RawLobbyClient probe("Probe");
            up = probe.Login(port, std::chrono::seconds(2));
            if (!up)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        startMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    ~LobbyServer() { bench_program::StopProgram(pid, folder); }

    std::string folder;
    pid_t pid = -1;
    unsigned short port = 0;
    bool up = false;
    double startMs = -1;
};

// Logs name in from ip (with password when given) while the flood goes on; the time to the
// admission in ms, -1 when it did not come within 30 s.
double TimedLogin(LoginFlood& flood, unsigned short port, const std::string& name, const std::string& ip,
                  const std::string& password)
{
    RawLobbyClient client(name);
    client.Entry().SetAccountPassword(password);
    client.ComeFrom(ip);
    if (!client.Connect(port))
        return -1;
    const auto sent = Clock::now();
    client.SendLogin();
    while (Clock::now() - sent < std::chrono::seconds(30)) {
        flood.Poll();
        client.Poll();
        if (client.YourId() >= 0) {
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
            client.Close(true);
            return ms;
        }
        if (!client.Denied().empty())
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

void BM_HonestLoginDuringFlood(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    for (auto _ : state) {
        LobbyServer server(display, {{"secure/AccountRecord.txt", Accounts()}});
        LoginFlood flood;
        if (!server.up || !flood.Add(1, "127.0.0.2", server.port, 600) || !flood.Add(20, "127.0.0.4", server.port, 1)) {
            state.SkipWithError("the lobby server or the flood did not come up");
            break;
        }
        const auto floodStart = Clock::now();
        while (Clock::now() - floodStart < std::chrono::seconds(2))
            flood.Poll();
        std::vector<double> admin, guest;
        for (int i = 0; i < kSamples; ++i) {
            const std::string ip = "127.0.1." + std::to_string(10 + i);
            admin.push_back(TimedLogin(flood, server.port, "Moda", ip, kPassword));
            guest.push_back(TimedLogin(flood, server.port, "Guest" + std::to_string(i), ip, ""));
            // Spread over the flood: from its start to its bars and after.
            const auto pause = Clock::now();
            while (Clock::now() - pause < std::chrono::seconds(1))
                flood.Poll();
        }
        const auto worst = [](const std::vector<double>& values) {
            double most = 0;
            for (double value : values)
                most = value < 0 ? 1e9 : std::max(most, value);
            return most;
        };
        state.counters["admin_median_ms"] = Median(admin);
        state.counters["admin_worst_ms"] = worst(admin);
        state.counters["guest_median_ms"] = Median(guest);
        state.counters["guest_worst_ms"] = worst(guest);
        state.counters["flood_answers"] = static_cast<double>(flood.Answers());
        std::printf("An honest login during a flood: admitted in");
        for (double ms : admin)
            std::printf(" %.0f", ms);
        std::printf(" ms (administrator), in");
        for (double ms : guest)
            std::printf(" %.0f", ms);
        std::printf(" ms (guest); goal under %.0f ms: %s\n", kGoalMs,
                    worst(admin) < kGoalMs && worst(guest) < kGoalMs ? "met" : "NOT met");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - floodStart).count());
    }
    XCloseDisplay(display);
}

void BM_StartWithALongBanList(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    std::string bans;
    for (int i = 0; i < 200000; ++i)
        bans += "10." + std::to_string(i / 65536) + "." + std::to_string(i / 256 % 256) + "." +
                std::to_string(i % 256) + "\t26-01-01\t0\tUser" + std::to_string(i) + "\tHost\r\n";
    for (auto _ : state) {
        LobbyServer plain(display, {});
        LobbyServer banned(display, {{"secure/BanList.txt", bans}});
        if (!plain.up || !banned.up) {
            state.SkipWithError("a lobby server did not come up");
            break;
        }
        state.counters["start_ms"] = plain.startMs;
        state.counters["start_with_200000_bans_ms"] = banned.startMs;
        std::printf("Start until the operator is in: %.0f ms, with 200,000 ban lines %.0f ms\n", plain.startMs,
                    banned.startMs);
        state.SetIterationTime(banned.startMs / 1000.0);
    }
    XCloseDisplay(display);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_HonestLoginDuringFlood", BM_HonestLoginDuringFlood)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_StartWithALongBanList", BM_StartWithALongBanList)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
