// The writers that add lines to the program's three logs, and the queue that carries the lines of
// other threads to the main thread. They reach the log fields only through the installed targets,
// so that everything below the screens can write to the logs.
#include "core/LogWriters.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {

enum class LogKind { Game, Plugin, PluginString, Server };

// A line written by another thread, waiting for the main thread.
struct PendingLine
{
    LogKind log;
    std::string text;
    int playerId;
    int cardId;
    int cardNamePos;
};

// Constant-initialised, so the screens may install the targets from a static initialiser; atomic,
// because a worker thread asks for redraws while the main thread may install the targets again.
std::atomic<void (*)(const char*, int, int, int)> gAddGameLogLine{nullptr};
std::atomic<void (*)(const char*)> gAddPluginLogLine{nullptr};
std::atomic<void (*)(const char*)> gAddServerLogLine{nullptr};
std::atomic<void (*)()> gRequestRedraw{nullptr};

// The thread that runs static initialisation is the one that runs main.
const std::thread::id gMainThreadId = std::this_thread::get_id();

std::mutex& PendingMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::deque<PendingLine>& PendingLines()
{
    static std::deque<PendingLine> lines;
    return lines;
}

// Whether PendingLines may hold a line: the main thread writes thousands of lines of its own (an
// update list's), each of which would otherwise take the lock for nothing.
std::atomic<bool> gLinesPending{false};

bool IsMainThread()
{
    return std::this_thread::get_id() == gMainThreadId;
}

void RequestRedraw()
{
    if (auto target = gRequestRedraw.load())
        target();
}

std::string CutGameLogText(const char* text)
{
    if (text == nullptr)
        return std::string();
    return std::string(text, strnlen(text, kMaxLogLineLength));
}

// Queues a line of another thread for the main thread. The redraw request is safe from any thread.
void QueueLine(LogKind log, std::string text, int playerId, int cardId, int cardNamePos)
{
    {
        std::lock_guard<std::mutex> lock(PendingMutex());
        PendingLines().push_back({log, std::move(text), playerId, cardId, cardNamePos});
        gLinesPending.store(true);
    }
    RequestRedraw();
}

// The writers proper; main thread only.

void AddGameLogLine(const std::string& line, int playerId, int cardId, int cardNamePos)
{
    if (auto target = gAddGameLogLine.load())
        target(line.c_str(), playerId, cardId, cardNamePos);
    RequestRedraw();
}

void AddPluginLogLine(const char* text, bool redraw)
{
    if (auto target = gAddPluginLogLine.load())
        target(text);
    if (redraw)
        RequestRedraw();
}

void AddServerLogLine(const char* text)
{
    if (auto target = gAddServerLogLine.load())
        target(text);
    RequestRedraw();
}

void AddPendingLine(const PendingLine& line)
{
    switch (line.log) {
    case LogKind::Game:
        AddGameLogLine(line.text, line.playerId, line.cardId, line.cardNamePos);
        break;
    case LogKind::Plugin:
        AddPluginLogLine(line.text.c_str(), false);
        break;
    case LogKind::PluginString:
        AddPluginLogLine(line.text.c_str(), true);
        break;
    case LogKind::Server:
        AddServerLogLine(line.text.c_str());
        break;
    }
}

const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

}  // namespace

void SetLogTargets(const LogTargets& targets)
{
    gAddGameLogLine.store(targets.addGameLogLine);
    gAddPluginLogLine.store(targets.addPluginLogLine);
    gAddServerLogLine.store(targets.addServerLogLine);
    gRequestRedraw.store(targets.requestRedraw);
}

LogTargets GetLogTargets()
{
    return {gAddGameLogLine.load(), gAddPluginLogLine.load(), gAddServerLogLine.load(), gRequestRedraw.load()};
}

void FlushPendingLogLines()
{
    if (!IsMainThread() || !gLinesPending.load())
        return;
    std::deque<PendingLine> lines;
    {
        std::lock_guard<std::mutex> lock(PendingMutex());
        lines.swap(PendingLines());
        gLinesPending.store(false);
    }
    for (const PendingLine& line : lines)
        AddPendingLine(line);
}

void WriteGameLogLine(const char* text, int playerId, int cardId, int cardNamePos)
{
    std::string line = CutGameLogText(text);
    if (!IsMainThread()) {
        QueueLine(LogKind::Game, std::move(line), playerId, cardId, cardNamePos);
        return;
    }
    FlushPendingLogLines();
    AddGameLogLine(line, playerId, cardId, cardNamePos);
}

void WriteGameLog(const char* text)
{
    WriteGameLogLine(text, -1, -1, -1);
}

void WriteGameLogString(const std::string& text)
{
    WriteGameLogLine(text.c_str(), -1, -1, -1);
}

void WriteGameLogForPlayer(const char* text, int playerId)
{
    WriteGameLogLine(text, playerId, -1, -1);
}

void WritePluginLog(const char* text)
{
    if (!IsMainThread()) {
        QueueLine(LogKind::Plugin, TextOrEmpty(text), -1, -1, -1);
        return;
    }
    FlushPendingLogLines();
    AddPluginLogLine(TextOrEmpty(text), false);
}

void WritePluginLogString(const std::string& text)
{
    if (!IsMainThread()) {
        QueueLine(LogKind::PluginString, text, -1, -1, -1);
        return;
    }
    FlushPendingLogLines();
    AddPluginLogLine(text.c_str(), true);
}

void WriteServerLog(const char* text)
{
    if (!IsMainThread()) {
        QueueLine(LogKind::Server, TextOrEmpty(text), -1, -1, -1);
        return;
    }
    FlushPendingLogLines();
    AddServerLogLine(TextOrEmpty(text));
}

void WriteServerLogString(const std::string& text)
{
    WriteServerLog(text.c_str());
}
