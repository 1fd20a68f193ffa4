// Logins that the real lobby server must check against slow password hashes. The program runs in
// server mode with an administrator account (a slow salted hash); other loopback addresses stand
// for other machines.
// - An honest login during a wrong-password flood: one connection sends 600 wrong passwords at once
//   and twenty connections of another address send a new one at every answer. From two seconds
//   in, the administrator logs in with his password and a guest logs in, again and again while the
//   flood goes on. Figures: the time from the login sent to the admission, median and spread of the
//   administrator's and of the guest's (goal: the medians under 1 s); beside them, the time one
//   check of the administrator's slow hash takes alone in this process meanwhile, which bounds his
//   login from below (on a loaded machine it nears the goal by itself).
// - 400 logins with the right password at once: each connection has had the server's challenge, as
//   a program's first login brings it, and sends its sealed password at the same moment; 100 of
//   them then close (with a notice) and 100 go silent. Three users already in the lobby each send a
//   whisper to themselves and time its return, again and again until each of the 200 others is
//   admitted or refused. Figures: their round trip, median and worst (goal: as without the logins,
//   well under 100 ms; not met when no whisper came back); how many of those that closed and of
//   those that went silent were admitted all the same (goal: 0 of those that closed; the silent
//   are forgotten once their silence is noticed).
// - Starts: a server whose ban file holds 200,000 lines until its operator is in; a server whose
//   account file holds 300 clear passwords until its operator is in, on its first start (the
//   hashes are made and written meanwhile) and on the second (nothing left to hash; goal: both
//   under 5 s).
// Needs an X display for the program's window.
#include "net/Peer.h"
#include "platform/Display.h"

#include "BenchStats.h"
#include "RealProgram.h"
#include "SampleSpread.h"
#include "server/Accounts.h"
#include "support/LoginFlood.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPassword = "tallow-kestrel-9";
// Logins of each kind, one of each after every pause.
const int kSamples = BenchSize(20, 2);
constexpr std::chrono::milliseconds kSamplePause(500);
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

// count moderators with clear passwords.
std::string ClearAccounts(int count)
{
    std::string text = "<accountrecord version=\"1\">\n";
    for (int i = 0; i < count; ++i)
        text += "\t<account><name>Mod" + std::to_string(i) + "</name><password>pass-" + std::to_string(i) +
                "</password><type>mod</type></account>\n";
    return text + "</accountrecord>\n";
}

std::string ReadFolderFile(const std::string& folder, const std::string& name)
{
    std::ifstream file(folder + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

unsigned short FreePort()
{
    Peer probe;
    probe.Startup(1, 0);
    const unsigned short port = probe.GetMyBoundAddress().port;
    probe.Shutdown(0);
    return port;
}

// The lobby server in a run folder with files (a fresh one, or the one given, kept), up once a
// guest of ours is admitted; the time from the start to then in startMs.
struct LobbyServer
{
    LobbyServer(Display* display, const bench_program::FolderFiles& extra, const std::string& keptFolder = "")
        : kept(!keptFolder.empty())
    {
        port = FreePort();
        bench_program::FolderFiles files = extra;
        files["bootserver.txt"] = std::to_string(port) + "\r\n";
        files["secure/PlayerProfile.txt"] = OperatorProfile();
        const auto start = Clock::now();
        if (kept) {
            folder = keptFolder;
            for (const auto& [name, content] : files)
                std::ofstream(folder + "/" + name, std::ios::binary) << content;
            pid = bench_program::SpawnProgram(folder);
        } else {
            pid = bench_program::StartProgram(folder, bench_program::FolderLayout::RunFolder, files);
        }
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
    ~LobbyServer() { bench_program::StopProgram(pid, kept ? std::string() : folder); }

    std::string folder;
    bool kept = false;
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
        // One check of the administrator's hash at a time, timed in a thread of ours during each pause
        // while the flood goes on: the work his login waits for.
        AccountClass account;
        account.SetPassword(kPassword);
        std::vector<double> admin, guest, checks;
        for (int i = 0; i < kSamples; ++i) {
            const std::string ip = "127.0.1." + std::to_string(10 + i);
            admin.push_back(TimedLogin(flood, server.port, "Moda", ip, kPassword));
            guest.push_back(TimedLogin(flood, server.port, "Guest" + std::to_string(i), ip, ""));
            double checkMs = -1;
            std::atomic<bool> checked{false};
            std::thread check([&] {
                checkMs = TimeMs([&] { account.CheckPassword(kPassword); });
                checked = true;
            });
            const auto pause = Clock::now();
            while (Clock::now() - pause < kSamplePause || !checked)
                flood.Poll();
            check.join();
            checks.push_back(checkMs);
        }
        // A login that was not admitted counts as slower than any.
        const auto missesAsSlowest = [](std::vector<double> values) {
            for (double& value : values)
                value = value < 0 ? 1e9 : value;
            return values;
        };
        const std::vector<double> adminMs = missesAsSlowest(admin);
        const std::vector<double> guestMs = missesAsSlowest(guest);
        state.counters["admin_median_ms"] = Median(adminMs);
        state.counters["admin_worst_ms"] = Quantile(adminMs, 1.0);
        state.counters["guest_median_ms"] = Median(guestMs);
        state.counters["guest_worst_ms"] = Quantile(guestMs, 1.0);
        state.counters["hash_check_median_ms"] = Median(checks);
        state.counters["flood_answers"] = static_cast<double>(flood.Answers());
        std::printf("An honest login during a flood: admitted in");
        for (double ms : admin)
            std::printf(" %.0f", ms);
        std::printf(" ms (administrator), in");
        for (double ms : guest)
            std::printf(" %.0f", ms);
        std::printf(" ms (guest); -1 not admitted\n");
        std::printf("the administrator's login %.0f ms (median; %s), the guest's %.0f ms (median; %s); one check of "
                    "the slow hash alone meanwhile %.0f ms (median; %s)\n",
                    Median(adminMs), QuartilesText(adminMs, "%.0f").c_str(), Median(guestMs),
                    QuartilesText(guestMs, "%.0f").c_str(), Median(checks), QuartilesText(checks, "%.0f").c_str());
        ReportGoal("honest login", "an honest login during the flood admitted in under " + FormatFigure("%.0f", kGoalMs) +
                                       " ms, the medians of " + std::to_string(kSamples) +
                                       " administrator's and guest's logins",
                   true, Median(adminMs) < kGoalMs && Median(guestMs) < kGoalMs);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - floodStart).count());
    }
    XCloseDisplay(display);
}

// A user in the lobby who whispers to himself and times each whisper's return.
struct Pinger
{
    explicit Pinger(const std::string& name) : client(name) {}

    bool LogIn(unsigned short port, const std::string& ip)
    {
        client.ComeFrom(ip);
        return client.Login(port);
    }
    // Sends the next whisper when none is on its way, takes what came and times a return.
    void Poll()
    {
        client.Poll();
        const std::string text = "P\nping " + std::to_string(sent) + "\n";
        if (waiting) {
            for (; seen < client.Messages().size(); ++seen) {
                const RawLobbyMessage& message = client.Messages()[seen];
                if (message.id == ID_GENERIC && message.kind == GENERICSERVERCHAT && message.text == text) {
                    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - at).count());
                    waiting = false;
                }
            }
            return;
        }
        ++sent;
        at = Clock::now();
        waiting = client.SendGeneric(GENERICSERVERCHAT, client.YourId(), client.YourId(), false,
                                     "P\nping " + std::to_string(sent) + "\n");
    }

    // Times only the whispers sent from now on: one on its way was sent while the bench itself
    // may have kept it waiting.
    void Restart()
    {
        times.clear();
        waiting = false;
    }

    RawLobbyClient client;
    std::vector<double> times;
    Clock::time_point at;
    size_t seen = 0;
    int sent = 0;
    bool waiting = false;
};

void BM_OthersDuringRightPasswordFlood(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    const int kStaying = BenchSize(200, 10);
    const int kClosing = BenchSize(100, 5);
    const int kSilent = BenchSize(100, 5);
    const auto kDrainLimit = std::chrono::seconds(BenchSize(120, 30));
    for (auto _ : state) {
        LobbyServer server(display, {{"secure/AccountRecord.txt", Accounts()}});
        std::vector<std::unique_ptr<Pinger>> pingers;
        for (int i = 0; i < 3 && server.up; ++i) {
            pingers.push_back(std::make_unique<Pinger>("Other" + std::to_string(i)));
            if (!pingers.back()->LogIn(server.port, "127.0.5." + std::to_string(i + 1)))
                server.up = false;
        }
        // The account's clear password is hashed after the start: the flood waits for it.
        const auto hashed = Clock::now();
        while (server.up && ReadFolderFile(server.folder, "secure/AccountRecord.txt").find("<passwordhash>") ==
                                std::string::npos &&
               Clock::now() - hashed < std::chrono::seconds(30))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!server.up) {
            state.SkipWithError("the lobby server did not come up");
            break;
        }
        // Before the flood: the round trip of an idle lobby.
        for (int i = 0; i < 50; ++i)
            for (auto& pinger : pingers) {
                pinger->Poll();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        std::vector<double> idle;
        for (auto& pinger : pingers) {
            idle.insert(idle.end(), pinger->times.begin(), pinger->times.end());
            pinger->times.clear();
        }

        // Each login from an address of its own; the ones that close or go silent from 127.0.3.x
        // and 127.0.4.x, so that the server's activity log tells them apart. Each has its challenge
        // before the flood, so that its one login carries the sealed password and waits for a check.
        std::vector<std::unique_ptr<RawLobbyClient>> flood;
        // The connections made so far, the three users' among them, are kept answered, as
        // programs keep theirs.
        const auto pollAll = [&] {
            for (auto& each : flood)
                each->Poll();
            for (auto& pinger : pingers)
                pinger->Poll();
        };
        const auto connect = [&](const std::string& ip) {
            auto client = std::make_unique<RawLobbyClient>("Moda");
            client->Entry().SetAccountPassword(kPassword);
            client->ComeFrom(ip);
            const bool challenged = client->Connect(server.port) && client->TakeChallenge();
            flood.push_back(std::move(client));
            pollAll();
            return challenged;
        };
        const auto address = [](int block, int i) {
            return "127." + std::to_string(block) + "." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
        };
        bool connected = true;
        for (int i = 0; i < kStaying; ++i)
            connected = connect(address(6, i)) && connected;
        for (int i = 0; i < kClosing; ++i)
            connected = connect("127.0.3." + std::to_string(i + 1)) && connected;
        for (int i = 0; i < kSilent; ++i)
            connected = connect("127.0.4." + std::to_string(i + 1)) && connected;
        if (!connected) {
            state.SkipWithError("the flood did not connect");
            break;
        }
        for (auto& pinger : pingers)
            pinger->Restart();
        const auto floodStart = Clock::now();
        for (auto& client : flood)
            client->SendLogin();
        // Polled on, the closing ones have their notices acknowledged while the flood runs.
        for (int i = 0; i < kClosing; ++i)
            flood[kStaying + i]->Close(true, std::chrono::milliseconds(0));
        // The silent ones are polled no more: their peers stop answering, as a pulled cable would.
        std::vector<std::unique_ptr<RawLobbyClient>> silent;
        for (int i = 0; i < kSilent; ++i)
            silent.push_back(std::move(flood[kStaying + kClosing + i]));
        flood.resize(kStaying + kClosing);

        // Until every staying login is admitted or refused, or two minutes (half a minute in a
        // smoke run).
        const auto answered = [&] {
            int count = 0;
            for (int i = 0; i < kStaying; ++i)
                count += flood[i]->YourId() >= 0 || !flood[i]->Denied().empty() || flood[i]->Closed() ? 1 : 0;
            return count;
        };
        const auto admitted = [&] {
            int count = 0;
            for (int i = 0; i < kStaying; ++i)
                count += flood[i]->YourId() >= 0 ? 1 : 0;
            return count;
        };
        while (answered() < kStaying && Clock::now() - floodStart < kDrainLimit) {
            pollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const double drainSeconds = std::chrono::duration<double>(Clock::now() - floodStart).count();
        std::vector<double> during;
        for (auto& pinger : pingers)
            during.insert(during.end(), pinger->times.begin(), pinger->times.end());
        const double worst = during.empty() ? 0 : *std::max_element(during.begin(), during.end());
        const std::string activity = ReadFolderFile(server.folder, "secure/ServerActivityLog.txt");
        const int closedAdmitted = CountOf(activity, "Connected:Moda with IP:127.0.3.");
        const int silentAdmitted = CountOf(activity, "Connected:Moda with IP:127.0.4.");
        // The median of no whispers says nothing: the stall this exists to find is then total.
        const bool met = !during.empty() && Median(during) < 100 && closedAdmitted == 0;

        state.counters["idle_roundtrip_median_ms"] = Median(idle);
        state.counters["roundtrip_median_ms"] = Median(during);
        state.counters["roundtrip_worst_ms"] = worst;
        state.counters["admitted"] = admitted();
        state.counters["closed_admitted"] = closedAdmitted;
        state.counters["silent_admitted"] = silentAdmitted;
        std::printf("%d right-password logins at once: the others' round trip %.1f ms median, %.1f ms worst (%zu "
                    "whispers; idle %.1f ms); %d of %d admitted (%d refused or closed) in %.1f s; admitted after "
                    "closing: %d of %d; admitted after going silent: %d of %d; goal median under 100 ms, none "
                    "admitted after closing: %s\n",
                    kStaying + kClosing + kSilent, Median(during), worst, during.size(), Median(idle), admitted(),
                    kStaying, answered() - admitted(), drainSeconds, closedAdmitted, kClosing, silentAdmitted,
                    kSilent, met ? "met" : "NOT met");
        state.SetIterationTime(drainSeconds);
    }
    XCloseDisplay(display);
}

void BM_StartWithClearPasswords(benchmark::State& state)
{
    Display* display = PlatformOpenDisplay();
    if (display == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    const int kAccounts = BenchSize(300, 3);
    for (auto _ : state) {
        double first = -1, second = -1, hashedMs = -1;
        bool rewritten = false, quiet = false;
        std::string folder = bench_program::MakeProgramFolder(bench_program::FolderLayout::RunFolder,
                                                              {{"secure/AccountRecord.txt", ClearAccounts(kAccounts)}});
        {
            LobbyServer server(display, {}, folder);
            first = server.up ? server.startMs : -1;
            const auto start = Clock::now();
            while (server.up && Clock::now() - start < std::chrono::minutes(3)) {
                const std::string file = ReadFolderFile(folder, "secure/AccountRecord.txt");
                if (CountOf(file, "<passwordhash>") == kAccounts) {
                    rewritten = file.find("<password>") == std::string::npos;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            hashedMs = first + std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        const std::string before = ReadFolderFile(folder, "secure/AccountRecord.txt");
        {
            LobbyServer server(display, {}, folder);
            second = server.up ? server.startMs : -1;
            quiet = ReadFolderFile(folder, "secure/AccountRecord.txt") == before;
        }
        RemoveBenchFolder(folder);
        if (first < 0 || second < 0) {
            state.SkipWithError("a lobby server did not come up");
            break;
        }
        state.counters["first_start_ms"] = first;
        state.counters["hashes_written_ms"] = hashedMs;
        state.counters["second_start_ms"] = second;
        std::printf("%d clear passwords: the operator in after %.0f ms (hashes in the file after %.0f ms%s); second "
                    "start %.0f ms%s; goal under 5000 ms: %s\n",
                    kAccounts, first, hashedMs, rewritten ? ", no clear password left" : ", NOT all written", second,
                    quiet ? ", nothing rewritten" : ", the file CHANGED", first < 5000 && second < 5000 ? "met" : "NOT met");
        state.SetIterationTime(first / 1000.0);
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
    benchmark::RegisterBenchmark("BM_OthersDuringRightPasswordFlood", BM_OthersDuringRightPasswordFlood)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_StartWithClearPasswords", BM_StartWithClearPasswords)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    bench_run::CountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const bench_run::GoalLine& line : bench_run::GoalLines())
        std::printf("%s\n", line.text.c_str());
    return reporter.Errors() > 0 ? 1 : 0;
}
