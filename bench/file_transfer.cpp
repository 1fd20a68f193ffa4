// A file of 1 MB and one of 20 MB moved between two real program processes over loopback beside
// its floor, the same bytes streamed by raw ENet between two processes of their own in the same
// run.
// The joiner asks the host for a plug-in file, timed from the moment the request left (the driver
// sends it as its pass's work ends, so the joiner is in its pause, and notes the wall clock just
// before it sends: the host may run the whole answer before the joiner runs again) to the
// moment the whole file is renamed into place in the joiner's folder (seen through inotify). Both
// main loops take part, so each run also times a file of a few bytes; the transfer is what the
// megabytes add to it, the median of the files' times less the median of the few bytes' times (a
// pass of either program may still fall into one run of either, so runs are not paired). Before
// each request, the few bytes' and the file's alike, both programs' passes are put at a new random
// phase, so that a frame of either falls into some runs, not into every run of a benchmark or none.
// The floor likewise is the time the megabytes add to a few bytes over raw ENet, streamed as the
// program streams (StreamedRawEnet). The goal: the program's throughput at least half the floor's
// (the floor's time at least half the program's). Each side's memory is watched too: how far its
// peak resident memory rose above what it held before the transfer, against the file's size, shows
// whether memory follows the file or the connection's window; the receiver's goal is the window
// and a fixed margin. Needs an X display (the program opens its window).
#include "BenchFolder.h"
#include "BenchRun.h"
#include "BenchStats.h"
#include "PassPhase.h"
#include "ProcessMemory.h"
#include "net/Peer.h"
#include "support/GameDriver.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr size_t kMegabyte = 1 << 20;
constexpr size_t kFewBytes = 16;
// The plug-in data kind of a file request.
constexpr int kPluginDataKind = 3;
// Resident memory a receiving program may gain in a transfer besides the window: its frames and
// the connection's own books.
constexpr double kMemoryMarginMb = 4.0;

std::string RandomBytes(unsigned seed, size_t size)
{
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

// Nanoseconds of the steady clock, which every process of the machine reads alike.
long long SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A raw ENet host of the floor with the program's socket buffers: the receiver's on 127.0.0.1, the
// sender's on any port.
ENetHost* MakeRawHost(bool receiver)
{
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    ENetHost* host = enet_host_create(receiver ? &address : nullptr, 1, 1, 0, 0);
    if (host != nullptr) {
        enet_socket_set_option(host->socket, ENET_SOCKOPT_RCVBUF, Peer::SocketBufferBytes());
        enet_socket_set_option(host->socket, ENET_SOCKOPT_SNDBUF, Peer::SocketBufferBytes());
    }
    return host;
}

// A line of the parent's on standard input, for a child of the floor that services host every
// millisecond while none comes; false at the end of the input.
bool NextCommand(ENetHost* host, std::string& line, const std::function<void(const ENetEvent&)>& onEvent)
{
    line.clear();
    for (;;) {
        pollfd input = {0, POLLIN, 0};
        if (poll(&input, 1, 0) > 0) {
            char c = 0;
            while (read(0, &c, 1) == 1) {
                if (c == '\n')
                    return true;
                line += c;
            }
            return false;
        }
        ENetEvent event;
        if (enet_host_service(host, &event, 1) > 0)
            onEvent(event);
    }
}

void Say(const std::string& line)
{
    const std::string whole = line + "\n";
    benchmark::DoNotOptimize(write(1, whole.data(), whole.size()));
}

// The floor's receiving process: says its port, then for each "expect <bytes>" says "expecting",
// and "arrived <steady ns>" once that many bytes have come (nothing when they do not within a
// minute).
int RunRawReceiver()
{
    if (enet_initialize() != 0)
        return 1;
    ENetHost* host = MakeRawHost(true);
    if (host == nullptr)
        return 1;
    Say(std::to_string(host->address.port));
    size_t expected = 0;
    size_t received = 0;
    bool waiting = false;
    auto take = [&](const ENetEvent& event) {
        if (event.type != ENET_EVENT_TYPE_RECEIVE)
            return;
        received += event.packet->dataLength;
        enet_packet_destroy(event.packet);
        if (waiting && received >= expected) {
            waiting = false;
            Say("arrived " + std::to_string(SteadyNanoseconds()));
        }
    };
    std::string line;
    while (NextCommand(host, line, take)) {
        expected = std::stoull(line.substr(line.find(' ') + 1));
        received = 0;
        waiting = true;
        Say("expecting");
        // What comes is read at once, as a program woken by its socket reads it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (waiting && std::chrono::steady_clock::now() < giveUp) {
            ENetEvent event;
            if (enet_host_service(host, &event, 1) > 0)
                take(event);
        }
    }
    enet_host_destroy(host);
    return 0;
}

// The floor's sending process: connects to the receiver at port, says "ready", then for each
// "send <bytes> <sliced>" says "started <steady ns>", hands ENet the bytes in packets of 64 KB,
// either a window's worth at a time (topped up as the receiver's acknowledgements free them) or
// all at once with ENet's own window left to pace them, and says "acknowledged" once every byte
// is.
int RunRawSender(unsigned short port)
{
    constexpr size_t kPacketBytes = 64 * 1024;
    if (enet_initialize() != 0)
        return 1;
    ENetHost* host = MakeRawHost(false);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    ENetPeer* peer = host != nullptr ? enet_host_connect(host, &address, 1, 0) : nullptr;
    if (peer == nullptr)
        return 1;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    ENetEvent event;
    bool connected = false;
    while (!connected && std::chrono::steady_clock::now() < giveUp)
        connected = enet_host_service(host, &event, 1) > 0 && event.type == ENET_EVENT_TYPE_CONNECT;
    if (!connected)
        return 1;
    Say("ready");
    size_t freed = 0;
    const std::string bytes(20 * kMegabyte, 'x');
    std::string line;
    while (NextCommand(host, line, [](const ENetEvent&) {})) {
        size_t size = 0;
        int sliced = 0;
        if (std::sscanf(line.c_str(), "send %zu %d", &size, &sliced) != 2 || size > bytes.size())
            return 1;
        Say("started " + std::to_string(SteadyNanoseconds()));
        const size_t window = Peer::SpoolAheadBytes();
        size_t handed = 0;
        freed = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (freed < size && std::chrono::steady_clock::now() < end) {
            while (handed < size && (sliced == 0 || handed - freed < window)) {
                const size_t length = std::min(kPacketBytes, size - handed);
                ENetPacket* packet = enet_packet_create(bytes.data() + handed, length, ENET_PACKET_FLAG_RELIABLE);
                packet->userData = &freed;
                packet->freeCallback = [](ENetPacket* gone) {
                    *static_cast<size_t*>(gone->userData) += gone->dataLength;
                };
                peer->windowSize = std::max<enet_uint32>(peer->windowSize, Peer::SpoolAheadBytes());
                peer->packetThrottle = ENET_PEER_PACKET_THROTTLE_SCALE;
                enet_peer_send(peer, 0, packet);
                handed += length;
            }
            enet_host_service(host, &event, 1);
        }
        Say("acknowledged");
    }
    enet_host_destroy(host);
    return 0;
}

// A child process of the floor, this program run in one of the roles above, its standard input
// and output piped to this one.
class RawEnetChild
{
public:
    explicit RawEnetChild(const std::vector<std::string>& arguments)
    {
        int toChild[2] = {-1, -1};
        int fromChild[2] = {-1, -1};
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        const std::string self = OwnProgramPath();
        std::vector<char*> argv{const_cast<char*>(self.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        if (posix_spawn(&mPid, self.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            mPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        mTo = toChild[1];
        mFrom = fromChild[0];
    }
    ~RawEnetChild()
    {
        if (mTo >= 0)
            close(mTo);  // the end of its input ends the child
        if (mFrom >= 0)
            close(mFrom);
        if (mPid > 0)
            waitpid(mPid, nullptr, 0);
    }
    RawEnetChild(const RawEnetChild&) = delete;
    RawEnetChild& operator=(const RawEnetChild&) = delete;

    void Tell(const std::string& line) const
    {
        const std::string whole = line + "\n";
        benchmark::DoNotOptimize(write(mTo, whole.data(), whole.size()));
    }
    // The child's next line; "" when none comes within a minute.
    std::string Hear()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (;;) {
            const size_t end = mBuffer.find('\n');
            if (end != std::string::npos) {
                std::string line = mBuffer.substr(0, end);
                mBuffer.erase(0, end + 1);
                return line;
            }
            pollfd ready = {mFrom, POLLIN, 0};
            if (mFrom < 0 || std::chrono::steady_clock::now() > giveUp || poll(&ready, 1, 100) < 0)
                return "";
            char chunk[256];
            const ssize_t length = (ready.revents & (POLLIN | POLLHUP)) != 0 ? read(mFrom, chunk, sizeof chunk) : 0;
            if ((ready.revents & POLLHUP) != 0 && length <= 0)
                return "";
            if (length > 0)
                mBuffer.append(chunk, static_cast<size_t>(length));
        }
    }

private:
    pid_t mPid = -1;
    int mTo = -1;
    int mFrom = -1;
    std::string mBuffer;
};

// The floor: raw ENet streaming bytes as the program streams a file, between a sending and a
// receiving process of their own over loopback, as the two programs are, with the program's send
// window and socket buffers (RunRawSender, RunRawReceiver). Both ways of the sender are timed and
// the faster kept.
class StreamedRawEnet
{
public:
    StreamedRawEnet()
    {
        const std::string port = mReceiver.Hear();
        if (port.empty())
            return;
        mSender = std::make_unique<RawEnetChild>(std::vector<std::string>{kSendRole, port});
        mConnected = mSender->Hear() == "ready";
    }
    bool Connected() const { return mConnected; }

    // Milliseconds from the first byte handed to ENet to the last one received, bytes sent in
    // window-sized slices (sliced) or all at once; -1 when they did not all come within a minute.
    double Millis(size_t bytes, bool sliced)
    {
        mReceiver.Tell("expect " + std::to_string(bytes));
        if (mReceiver.Hear() != "expecting")
            return -1;
        mSender->Tell("send " + std::to_string(bytes) + (sliced ? " 1" : " 0"));
        const std::string started = mSender->Hear();
        const std::string arrived = mReceiver.Hear();
        // The last packets' acknowledgements come in before the next run.
        const bool acknowledged = mSender->Hear() == "acknowledged";
        if (started.rfind("started ", 0) != 0 || arrived.rfind("arrived ", 0) != 0 || !acknowledged)
            return -1;
        return static_cast<double>(std::stoll(arrived.substr(8)) - std::stoll(started.substr(8))) / 1e6;
    }

    static constexpr const char* kReceiveRole = "--raw-enet-receive";
    static constexpr const char* kSendRole = "--raw-enet-send";

private:
    RawEnetChild mReceiver{{kReceiveRole}};
    std::unique_ptr<RawEnetChild> mSender;
    bool mConnected = false;
};

// Microseconds of the wall clock.
long long WallMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Watches folder for name to be moved in (a received file is written under a temporary name and
// renamed once whole) and keeps the wall-clock time it saw that happen; 0 when it did not within
// a minute.
class ArrivalWatch
{
public:
    ArrivalWatch(const std::string& folder, const std::string& name) : mName(name)
    {
        mFd = inotify_init1(IN_NONBLOCK);
        if (mFd >= 0 && inotify_add_watch(mFd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) >= 0)
            mThread = std::thread([this] { Watch(); });
    }
    ~ArrivalWatch()
    {
        if (mThread.joinable())
            mThread.join();
        if (mFd >= 0)
            close(mFd);
    }
    long long Arrived()
    {
        if (mThread.joinable())
            mThread.join();
        return mArrived;
    }

private:
    void Watch()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        alignas(inotify_event) char buffer[4096];
        while (std::chrono::steady_clock::now() < giveUp) {
            pollfd ready = {mFd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            const ssize_t length = read(mFd, buffer, sizeof buffer);
            const long long now = WallMicroseconds();
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && mName == event->name) {
                    mArrived = now;
                    return;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    std::string mName;
    int mFd = -1;
    std::thread mThread;
    long long mArrived = 0;
};

// Milliseconds from the pass in which Bob's request for path of Ann's left to the whole file's
// arrival in Bob's folder; nothing when it does not come. When the drivers pick their commands up
// is no part of the transfer.
std::optional<double> RequestMillis(GameDriver& bob, const std::string& annId, const std::string& path)
{
    const size_t slash = path.rfind('/');
    ArrivalWatch watch(bob.Path() + "/" + path.substr(0, slash), path.substr(slash + 1));
    if (!bob.Run(CommandLine({"getfile", annId, std::to_string(kPluginDataKind), path})))
        return std::nullopt;
    const std::vector<long long> asked = LastWatchLine(bob, "asked");
    const long long arrived = watch.Arrived();
    if (asked.size() != 1 || arrived == 0)
        return std::nullopt;
    return (arrived - asked[0]) / 1000.0;
}

// state.range(0) megabytes, each run a fresh file of them.
void BM_FileTransferBesideRawEnet(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(state.range(0)) * kMegabyte;
    GameDriver ann("Ann");
    GameDriver bob("Bob");
    std::string why;
    if (!HostAndJoin(ann, bob, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const std::string annId = ann.SeatValue("you");
    StreamedRawEnet raw;
    if (!raw.Connected()) {
        state.SkipWithError("the raw ENet hosts did not connect");
        return;
    }
    // Milliseconds from request to arrival, of the files and of the few bytes.
    std::vector<double> files;
    std::vector<double> fews;
    // The floor's times, each way: [0] window-sized slices, [1] all at once; of the bytes and of
    // the few bytes.
    std::vector<double> floorBytes[2];
    std::vector<double> floorFews[2];
    // The most each side's peak rose above its resident memory before a transfer, kB.
    long senderRise = 0;
    long receiverRise = 0;
    int run = 0;
    std::mt19937 random(static_cast<unsigned>(bytes));
    for (auto _ : state) {
        const std::string number = std::to_string(run++);
        const std::string few = "plugins/Quillmoor/few" + number + ".bin";
        const std::string whole = "plugins/Quillmoor/bench" + number + ".bin";
        ann.WriteFile(few, RandomBytes(static_cast<unsigned>(run), kFewBytes));
        ann.WriteFile(whole, RandomBytes(static_cast<unsigned>(run), bytes));
        // Each request meets both programs at a new phase: else the file's request would come
        // while each still draws the frame that the few bytes' log lines asked for, a wait the few
        // bytes' own request never meets.
        if (!ShiftPhases({&ann, &bob}, random)) {
            state.SkipWithError("a program did not stall");
            break;
        }
        const std::optional<double> fewMs = RequestMillis(bob, annId, few);
        if (!ShiftPhases({&ann, &bob}, random)) {
            state.SkipWithError("a program did not stall");
            break;
        }
        const long annBefore = ResidentKilobytes(ann.Pid());
        const long bobBefore = ResidentKilobytes(bob.Pid());
        ResetPeakKilobytes(ann.Pid());
        ResetPeakKilobytes(bob.Pid());
        const std::optional<double> wholeMs = RequestMillis(bob, annId, whole);
        senderRise = std::max(senderRise, StatusKilobytes(ann.Pid(), "VmHWM") - annBefore);
        receiverRise = std::max(receiverRise, StatusKilobytes(bob.Pid(), "VmHWM") - bobBefore);
        // The disk holds one file of the size at a time on each side.
        for (const GameDriver* side : {&ann, &bob})
            std::remove((side->Path() + "/" + whole).c_str());
        if (!fewMs || !wholeMs) {
            state.SkipWithError("a file did not arrive");
            break;
        }
        files.push_back(*wholeMs);
        fews.push_back(*fewMs);
        for (int way = 0; way < 2; ++way) {
            floorBytes[way].push_back(raw.Millis(bytes, way == 0));
            floorFews[way].push_back(raw.Millis(kFewBytes, way == 0));
        }
        state.SetIterationTime(*wholeMs / 1000.0);
    }
    if (files.empty())
        return;
    const double programMs = Median(files) - Median(fews);
    // Each way's figure is what the megabytes add to the few bytes; the faster way is the floor.
    double wayMs[2];
    for (int way = 0; way < 2; ++way)
        wayMs[way] = Median(floorBytes[way]) - Median(floorFews[way]);
    const int best = wayMs[0] <= wayMs[1] ? 0 : 1;
    const double floorMs = wayMs[best];
    const char* wayNames[2] = {"window-sized slices", "all at once"};
    std::printf("%.0f MB, raw ENet streamed in 64 KB packets between two processes: %s %.1f ms (bytes %s ms, few "
                "bytes %s ms), %s %.1f ms (bytes %s ms, few bytes %s ms); the floor is %s\n",
                static_cast<double>(state.range(0)), wayNames[0], wayMs[0], SpreadText(floorBytes[0]).c_str(),
                SpreadText(floorFews[0]).c_str(), wayNames[1], wayMs[1], SpreadText(floorBytes[1]).c_str(),
                SpreadText(floorFews[1]).c_str(), wayNames[best]);
    for (const auto& times : floorBytes) {
        if (std::find(times.begin(), times.end(), -1.0) != times.end()) {
            state.SkipWithError("the raw ENet floor did not carry every byte");
            return;
        }
    }
    const double megabytes = static_cast<double>(state.range(0));
    // Few runs on a busy machine may leave the file's median at or below the few bytes': the
    // throughput then goes unmeasured rather than negative.
    const bool measured = programMs > 0;
    const double ratio = measured ? floorMs / programMs : 0;
    state.counters["program_ms"] = programMs;
    state.counters["raw_enet_ms"] = floorMs;
    state.counters["throughput_ratio"] = ratio;
    if (!measured)
        std::printf("%.0f MB over a few bytes: the file's median %.1f ms is not above the few bytes' %.1f ms, over %zu "
                    "runs\n",
                    megabytes, Median(files), Median(fews), files.size());
    else
        std::printf(
            "%.0f MB over a few bytes: between two programs %.1f ms (%.2f MB/s; request to arrival: file %.1f ms, "
            "runs %.1f-%.1f, few bytes %.1f ms, runs %.1f-%.1f), raw ENet %.1f ms (%.2f MB/s), medians of %zu; "
            "throughput ratio %.2f (the floor's time over the program's)\n",
            megabytes, programMs, 1000.0 * megabytes / programMs, Median(files),
            *std::min_element(files.begin(), files.end()), *std::max_element(files.begin(), files.end()), Median(fews),
            *std::min_element(fews.begin(), fews.end()), *std::max_element(fews.begin(), fews.end()), floorMs,
            1000.0 * megabytes / floorMs, files.size(), ratio);
    state.counters["sender_peak_rise_kB"] = static_cast<double>(senderRise);
    state.counters["receiver_peak_rise_kB"] = static_cast<double>(receiverRise);
    std::printf("peak resident memory above its level before the transfer, most of %zu runs: sender %.1f MB, "
                "receiver %.1f MB, for a file of %.0f MB\n",
                files.size(), senderRise / 1024.0, receiverRise / 1024.0, megabytes);
    std::printf("goal: at least half the raw ENet throughput (ratio >= 0.5): %s\n", !measured      ? "not measured"
                                                                                    : ratio >= 0.5 ? "met"
                                                                                                   : "not met");
    // What a receiver may hold of a file: the bytes that came ahead of a missing fragment, and a
    // margin that does not grow with the file.
    const double windowMb = static_cast<double>(Peer::SpoolAheadBytes()) / kMegabyte;
    const double boundMb = windowMb + kMemoryMarginMb;
    std::printf("goal: the receiver's peak rise at most the window (%.1f MB) and %.0f MB, for any file size: "
                "%.1f MB for %.0f MB, %s\n",
                windowMb, kMemoryMarginMb, receiverRise / 1024.0, megabytes,
                receiverRise / 1024.0 <= boundMb ? "met" : "not met");
}
BENCHMARK(BM_FileTransferBesideRawEnet)
    ->Arg(1)
    ->Iterations(BenchSize(36, 2))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileTransferBesideRawEnet)
    ->Arg(20)
    ->Iterations(BenchSize(8, 1))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // This program is also the floor's two processes.
    if (argc == 2 && std::string(argv[1]) == StreamedRawEnet::kReceiveRole)
        return RunRawReceiver();
    if (argc == 3 && std::string(argv[1]) == StreamedRawEnet::kSendRole)
        return RunRawSender(static_cast<unsigned short>(std::stoi(argv[2])));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
