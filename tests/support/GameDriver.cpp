// Real program processes that play a game with each other through tavvikard-driver.
#include "support/GameDriver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The text with each line that starts with key replaced by key and value.
std::string ReplaceSetting(const std::string& text, const std::string& key, const std::string& value)
{
    // The colon is part of the name searched for, so a key that is only the start of a longer key
    // doesn't match.
    const std::string name = key + ":";
    std::string out = text;
    for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) {
        // A match inside a line, such as in another setting's value, is left alone.
        if (at > 0 && out[at - 1] != '\n')
            continue;
        // Stops before "\r" as well as "\n", so the line keeps its own ending; a last line without
        // one runs to the end of the text.
        const size_t end = std::min(out.find_first_of("\r\n", at), out.size());
        out.replace(at, end - at, name + value);
    }
    return out;
}

}  // namespace

// Only whole lines count. getline removes the "\n" alone, so a line ending in "\r\n" keeps its
// "\r" and doesn't equal line.
int CountLines(const std::string& text, const std::string& line)
{
    std::istringstream in(text);
    std::string each;
    int count = 0;
    while (std::getline(in, each))
        count += each == line ? 1 : 0;
    return count;
}

// Matches don't overlap: "aa" is found twice in "aaaa", at 0 and 2. part must not be empty, as the
// search moves on by its length.
int CountOccurrences(const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

GameDriver::GameDriver(const std::string& playerName, Program program, std::vector<std::string> launcher)
    : mProgram(program), mLauncher(std::move(launcher))
{
    if (program == Program::kLegacy) {
        // The legacy program's run folder: its settings and the keyword-form plug-in.
        fs::copy(FixturePath("workfolder-2011"), mFolder.Path(), fs::copy_options::recursive);
        // These come from the newer program's folder. The copy neither overwrites a file nor makes
        // the parent folder of a single file, so workfolder-2011 has to bring "secure" but not the
        // profile in it.
        for (const char* shared : {"images", "skins", "secure/PlayerProfile.txt"})
            fs::copy(FixturePath(std::string("workfolder/") + shared), mFolder.Path() + "/" + shared,
                     fs::copy_options::recursive);
        // skip_existing keeps the plug-in files that workfolder-2011 already brought; only those
        // it lacks are added.
        fs::copy(FixturePath("plugins-keyword/Pebblewick"), mFolder.Path() + "/plugins/Pebblewick",
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    } else {
        fs::copy(FixturePath("workfolder"), mFolder.Path(), fs::copy_options::recursive);
        // fs::copy makes only the last folder of its target path, so "plugins" has to exist first.
        fs::create_directories(mFolder.Path() + "/plugins");
        fs::copy(FixturePath("plugins/Quillmoor"), mFolder.Path() + "/plugins/Quillmoor", fs::copy_options::recursive);
    }
    // Written over the copied profile for both programs, so that each process plays under its own
    // name.
    const std::string profile = ReadTextFile(FixturePath("workfolder/secure/PlayerProfile.txt"));
    WriteFile("secure/PlayerProfile.txt", ReplaceSetting(profile, "PLAYERPROFILENAME", playerName));
}

GameDriver::~GameDriver()
{
    if (mProcess)
        mProcess->Stop(9);
}

// Replaces the whole file, making its folders as needed. The stream is a temporary, so the file is
// closed before this returns.
void GameDriver::WriteFile(const std::string& relative, const std::string& content) const
{
    const fs::path to = fs::path(mFolder.Path()) / relative;
    fs::create_directories(to.parent_path());
    std::ofstream(to, std::ios::binary | std::ios::trunc) << content;
}

// Leaves the Quillmoor copy in place and adds a second one. The preferences are read from the run
// folder, not the fixture, so earlier changes to them survive.
void GameDriver::UseRenamedPlugin(const std::string& pluginName) const
{
    fs::copy(FixturePath("plugins/Quillmoor"), mFolder.Path() + "/plugins/" + pluginName, fs::copy_options::recursive);
    const std::string preferences = ReadTextFile(mFolder.Path() + "/secure/Preferences.txt");
    WriteFile("secure/Preferences.txt", ReplaceSetting(preferences, "PLUGINNAME0", pluginName));
}

bool GameDriver::Start()
{
    // A restart in the same folder begins with fresh command and answer files.
    fs::remove(mFolder.Path() + "/driver-in.txt");
    fs::remove(mFolder.Path() + "/driver-out.txt");
    // Run waits for answers by number, so the count restarts together with the answer file; an old
    // "done 1" would otherwise answer the first new command.
    mCommandsSent = 0;
    const char* driver = mProgram == Program::kLegacy ? "tavvikard-driver-2011" : "tavvikard-driver";
    mProcess = StartLaunchedProcess(BuildPath(driver), mLauncher, mFolder.Path());
    const auto ready = [&] { return ReadTextFile(mFolder.Path() + "/driver-out.txt").rfind("started\n", 0) == 0; };
    // At once on an idle machine; beside another test run a start may take much longer.
    if (mProcess->Started() && WaitUntil([&] { return ready() || !mProcess->Running(); }, 90s) && ready() &&
        mProcess->Running())
        return true;
    // Reached when the process didn't start, ended early or wasn't ready in time.
    ReportFailedStart(driver, mProcess.get(), mFolder.Path());
    return false;
}

// Appends the command as one line and polls the answer file for its number: the third command
// since Start waits for "done 3". True means that the driver answered, not that the command had
// the wished effect.
bool GameDriver::Run(const std::string& command, std::chrono::milliseconds timeout)
{
    if (!mProcess || !mProcess->Running())
        return false;
    {
        // The block closes the stream, so the command is in the file before the wait begins.
        std::ofstream in(mFolder.Path() + "/driver-in.txt", std::ios::app | std::ios::binary);
        in << command << '\n';
    }
    // The line end keeps "done 1" from matching "done 10". The count rises even if the wait fails,
    // so the next command still waits for its own number.
    const std::string done = "done " + std::to_string(++mCommandsSent) + "\n";
    const auto isDone = [&] {
        return ReadTextFile(mFolder.Path() + "/driver-out.txt").find(done) != std::string::npos;
    };
    // A process that ends stops the wait early; the second isDone still accepts an answer written
    // just before the end.
    return WaitUntil([&] { return isDone() || !mProcess->Running(); }, timeout) && isDone();
}

bool GameDriver::Host(const std::string& port, const std::string& seats, const std::string& password)
{
    return Run("host\t" + port + "\t" + seats + "\t" + password);
}

bool GameDriver::Join(const std::string& address, const std::string& port, const std::string& password)
{
    return Run("join\t" + address + "\t" + port + "\t" + password);
}

std::string GameDriver::Dump()
{
    // Start doesn't reset this number, so a dump never reads back an earlier one's file, even
    // after a restart.
    const std::string name = "dump" + std::to_string(++mDumps) + ".txt";
    if (!Run("dump\t" + name))
        return "";
    return ReadTextFile(mFolder.Path() + "/" + name);
}

std::string GameDriver::GameState()
{
    const std::string dump = Dump();
    const size_t at = dump.find("[game]\n");
    return at == std::string::npos ? "" : dump.substr(at);
}

// Takes a fresh dump on each call. The first line "key: value" counts; a missing key, like a
// failed dump, gives an empty text.
std::string GameDriver::SeatValue(const std::string& key)
{
    std::istringstream in(Dump());
    std::string line;
    const std::string prefix = key + ": ";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return "";
}

bool GameDriver::WaitForSeatValue(const std::string& key, const std::string& value, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return SeatValue(key) == value; }, timeout);
}

std::string GameDriver::GameLog() const
{
    return ReadTextFile(mFolder.Path() + "/gamelog.txt");
}

std::string GameDriver::ServerLog() const
{
    return ReadTextFile(mFolder.Path() + "/serverlog.txt");
}

std::string GameDriver::PluginLog() const
{
    return ReadTextFile(mFolder.Path() + "/pluginlog.txt");
}

bool GameDriver::WaitForPluginLogLine(const std::string& line, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return CountLines(PluginLog(), line) > 0; }, timeout);
}

// A line already in the log satisfies this at once; to wait for a repeat, compare
// CountGameLogLines instead.
bool GameDriver::WaitForGameLogLine(const std::string& line, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return CountGameLogLines(line) > 0; }, timeout);
}

int GameDriver::CountGameLogLines(const std::string& line) const
{
    return CountLines(GameLog(), line);
}

// mProcess and the run folder stay, so Start can begin again in the same folder.
void GameDriver::Kill()
{
    if (mProcess)
        mProcess->Stop(9);
}

bool HostAndJoin(GameDriver& host, GameDriver& joiner, std::string& why)
{
    const std::string port = std::to_string(FindFreeUdpPort());
    if (!host.Start() || !joiner.Start()) {
        why = "a program did not start";
        return false;
    }
    // The join waits until the host's status shows the game, or the joiner could call before
    // anyone listens.
    if (!host.Host(port, "2") || !host.WaitForSeatValue("status", "Game: hosting 1")) {
        why = "the host did not host:\n" + host.GameLog();
        return false;
    }
    // Only the joiner's view is checked; the host's may lag, which WaitForSameGame can settle.
    if (!joiner.Join("127.0.0.1", port) || !joiner.WaitForSeatValue("status", "Game, players: 2")) {
        why = "the joiner did not join:\n" + joiner.GameLog();
        return false;
    }
    return true;
}

// The two dumps are taken one after the other, so a change between them just costs another poll.
// Two empty states are equal too.
bool WaitForSameGame(GameDriver& a, GameDriver& b, std::chrono::milliseconds timeout)
{
    return WaitUntil([&] { return a.GameState() == b.GameState(); }, timeout);
}

std::string StateLine(const std::string& state, const std::string& prefix)
{
    std::istringstream in(state);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return line;
    return "";
}

std::string ZoneLine(const std::string& state, int owner, int zone)
{
    // The closing space keeps zone 1 from matching zone 10.
    return StateLine(state, "zone " + std::to_string(owner) + " " + std::to_string(zone) + " ");
}

// For "zone 2 1 cards 7" and " cards " this gives 7. An empty line, as ZoneLine returns for no
// such zone, gives -1; a word with no number after it makes stoi throw.
int CountAfter(const std::string& line, const std::string& word)
{
    const size_t at = line.find(word);
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + word.size()));
}

// Joins with tabs, so captions may hold spaces. Empty fields keep their place, except at the
// front, where no tab follows them.
std::string CommandLine(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : "\t") + field;
    return line;
}

// Reads what a locating command left, so run that first. The last complete line for what wins, and
// (-1, -1) means none.
std::pair<int, int> Located(const GameDriver& driver, const std::string& what)
{
    std::istringstream in(ReadTextFile(driver.Path() + "/driver-watch.txt"));
    std::string line;
    std::pair<int, int> point{-1, -1};
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string word;
        int x = -1, y = -1;
        if (fields >> word >> x >> y && word == what)
            point = {x, y};
    }
    return point;
}

std::vector<long long> LastWatchLine(const GameDriver& driver, const std::string& word)
{
    std::istringstream in(ReadTextFile(driver.Path() + "/driver-watch.txt"));
    std::string line;
    std::vector<long long> numbers;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first != word)
            continue;
        // Drops the numbers of earlier matching lines, so only the last line's remain.
        numbers.clear();
        long long n = 0;
        while (fields >> n)
            numbers.push_back(n);
    }
    return numbers;
}

// Each row keeps kind as its field 0. Empty fields between tabs are kept, but one after a final
// tab is not: "a\tb\t" gives two fields.
std::vector<std::vector<std::string>> LobbyDumpLines(const std::string& dump, const std::string& kind)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream split(line);
        std::string field;
        while (std::getline(split, field, '\t'))
            fields.push_back(field);
        if (!fields.empty() && fields[0] == kind)
            rows.push_back(fields);
    }
    return rows;
}
