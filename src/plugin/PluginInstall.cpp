#include "plugin/PluginInstall.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginLegacyOverrides.h"
#include "plugin/PluginQueries.h"
#include "plugin/UninstallList.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// A file of an update lands beside its place under this suffix and waits there until the whole
// update has arrived.
constexpr const char* kStagedSuffix = ".part";
constexpr int kLongestName = 99;

bool IsSectionWord(const std::string& word)
{
    return word == "CardGeneralURLs:" || word == "CardImageURLs:" || word == "CardURLFiles:";
}

// Where the update's list is being worked through: a slice of it on each main-loop pass, so that
// a list of thousands of files never holds the window.
enum class ListStep {
    kNone,     // nothing to work through
    kRead,     // the file lines are read and their form checked
    kPaths,    // every line's path is checked where it leads, before anything is done
    kCompare,  // each listed file is compared with the disk
    kQueue,    // the outdated files are queued
};

// Longest time a pass gives the list; one file's checksum may take longer.
constexpr uint64_t kListSliceMs = 20;
// Steps between two looks at the clock, unless a step went to the disk: the others take a few
// microseconds each, a few times what the look takes.
constexpr unsigned kStepsPerClockRead = 32;

// The checks of WhyPluginPathRefused that look at the path's text alone, without a look at the
// disk; the plug-in's name is looked at once for a whole list.
const char* WhyPluginPathNameRefused(const std::string& path, const std::string& plugin)
{
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos)
        return "it holds a backslash or a NUL";
    // "plugins/<plugin>/" and a rest.
    const std::string_view text = path;
    const size_t folder = 8 + plugin.size();
    if (!text.starts_with("plugins/") || text.size() <= folder || text.substr(8, plugin.size()) != plugin ||
        text[folder] != '/')
        return "it lies outside the plugin's folder";
    const std::string_view rest = text.substr(folder + 1);
    if (rest.empty() || rest.back() == '/')
        return "it names no file";
    for (size_t start = 0; start <= rest.size();) {
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string_view part = rest.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return "it has an empty, \".\" or \"..\" part";
        start = end + 1;
    }
    return nullptr;
}

// The checks of WhyPluginPathRefused for many paths of one plug-in while its folder does not
// change: its name and its folder are looked at once.
class PluginPathChecks
{
public:
    explicit PluginPathChecks(const std::string& plugin)
        : mPlugin(plugin), mNameIsFolder(IsPluginFolderName(plugin)), mFolder("plugins/" + plugin)
    {
    }

    const char* WhyRefused(const std::string& path)
    {
        if (!mNameIsFolder)
            return "the plugin's name is no folder name";
        if (const char* why = WhyPluginPathNameRefused(path, mPlugin))
            return why;
        bool knownMissing = false;
        return WhyLeadsOut(path, knownMissing);
    }

    // WhyRefused of a path whose text has passed WhyPluginPathNameRefused already; knownMissing is
    // set to IsKnownMissing of it.
    const char* WhyLeadsOut(const std::string& path, bool& knownMissing)
    {
        knownMissing = false;
        if (!mNameIsFolder)
            return "the plugin's name is no folder name";
        if (!mFolder.IsSafeRelativePath(path.substr(mPlugin.size() + 9), knownMissing))
            return "it leads out of the plugin's folder";
        return nullptr;
    }

private:
    const std::string mPlugin;
    const bool mNameIsFolder;
    PlatformPathChecker mFolder;
};

// The update under way: its list while it is worked through, then its files, staged until every
// one has arrived and checked. An update started while another still downloads takes over; the
// older one's late callbacks only report.
struct PendingUpdate
{
    int generation = 0;
    std::string name;
    std::string stagedList;  // the list itself, moved in with the files
    std::vector<UpdateListFile> files;
    ListStep step = ListStep::kNone;
    UpdateList list;
    std::string listText;
    size_t next = 0;       // the next line or file of the step; while reading, the place in listText
    bool refused = false;  // the list was refused while it was worked through
    // While the paths are checked and compared, and while the files are queued: the folders are
    // listed once.
    std::unique_ptr<PluginPathChecks> paths;
    // For each file line, whether the paths' check found nothing standing at its path: the files
    // are compared with the disk by the same listings.
    std::vector<char> knownMissing;
    std::string madeFolder;      // the folder last made for an outdated file
    bool steppedOnDisk = false;  // the last step read a file or made a folder
    std::unique_ptr<PlatformPathChecker> queued;
};

PendingUpdate& Pending()
{
    static PendingUpdate pending;
    return pending;
}

std::string StagedPath(const std::string& path)
{
    return path + kStagedSuffix;
}

// Drops the staged files of the pending update.
void DiscardPending()
{
    PendingUpdate& pending = Pending();
    // Most staged files of a long list have not arrived: the folders are listed once to pass them by.
    PlatformPathChecker staged("");
    for (const UpdateListFile& file : pending.files)
        if (!staged.IsKnownMissing(StagedPath(file.path)))
            PlatformDeleteFile(StagedPath(file.path));
    if (!pending.stagedList.empty())
        PlatformDeleteFile(pending.stagedList);
    pending.files.clear();
    pending.stagedList.clear();
    pending.step = ListStep::kNone;
    pending.list = UpdateList();
    pending.listText.clear();
    pending.paths.reset();
    pending.knownMissing.clear();
    pending.madeFolder.clear();
    pending.queued.reset();
}

// Moves every staged file of the pending update to its place, then the list.
void CommitPending()
{
    PendingUpdate& pending = Pending();
    const std::string uninstall = std::string("plugins/") + LoadedPluginName() + "/uninstall.txt";
    bool hasUninstallList = false;
    for (const UpdateListFile& file : pending.files) {
        if (!MoveFileToPath(StagedPath(file.path).c_str(), file.path.c_str()))
            WritePluginLogString("Error: unable to put " + file.path + " in place.");
        hasUninstallList = hasUninstallList || IsEqualNoCaseString(file.path, uninstall.c_str());
    }
    if (!pending.stagedList.empty()) {
        const std::string list = pending.stagedList.substr(0, pending.stagedList.size() - strlen(kStagedSuffix));
        MoveFileToPath(pending.stagedList.c_str(), list.c_str());
    }
    pending.files.clear();
    pending.stagedList.clear();
    if (hasUninstallList && GetPluginLegacyOverrides().appliesUninstallList)
        ApplyUninstallList();
}

// The report of one finished download, and whether its file arrived whole: its checksum is the
// listed one. A file that does not match is dropped and counts as failed.
bool ReportDownloaded()
{
    const DownloadFileEntry& entry = gState->GetDownloadQueue()->GetCurrentEntry();
    const std::string staged = entry.GetPath();
    const std::string path = staged.substr(0, staged.size() - strlen(kStagedSuffix));
    const int32_t listed = entry.GetValue(0);
    const int32_t got = GetFileChecksum(staged.c_str());
    if (got != listed) {
        PlatformDeleteFile(staged);
        WritePluginLogString("Download Failure: " + path + " from " + entry.GetURL() + ". Its checksum is " +
                             std::to_string(got) + ", the update list gives " + std::to_string(listed) + ".");
        SetNeedsRedraw();
        return false;
    }
    std::string text = "Download Success: " + path + " from " + entry.GetURL() + ".";
    const int64_t start = gState->GetDownloadQueue()->GetStartTime();
    if (start > 0) {
        const int64_t seconds = PlatformGetCalendarSeconds() - start;
        text += " DL time:";
        if (seconds >= 60)
            text += std::to_string(seconds / 60) + " minutes,";
        text += std::to_string(seconds % 60) + " seconds.";
    }
    WritePluginLogString(text);
    if (entry.GetValue(2) == Pending().generation)
        ++gState->GetProgramState().autoUpdateSuccessCount;
    else
        PlatformDeleteFile(staged);  // a later update took over; this one is never put in place
    SetNeedsRedraw();
    return true;
}

void ReportFailed()
{
    const DownloadFileEntry& entry = gState->GetDownloadQueue()->GetCurrentEntry();
    const std::string staged = entry.GetPath();
    WritePluginLogString("Download Failure: " + staged.substr(0, staged.size() - strlen(kStagedSuffix)) + " from " +
                         entry.GetURL() + ".");
    SetNeedsRedraw();
}

// Says that an update which is not put in place changed nothing.
void ReportKeptOut()
{
    WritePluginLog("No file of the plugin was changed: it is left as it was.");
}

// The words at the end of an update, put in place when complete; returns whether the line that
// nothing was changed follows: always when the update was dropped, since half an update would mix
// two versions of the plug-in.
bool ReportUpdateEnd(bool complete, bool lastFailed, int done)
{
    if (complete) {
        WritePluginLog("AutoUpdate process completed successfully. To load a newly installed plugin, click the "
                       "\"Browse installed plugins to load\" button. If you are updating, relaunch for the update to "
                       "take effect.");
        return false;
    }
    if (done == 0)
        WritePluginLog("ERROR. AutoUpdate process is done, but nothing was successfully downloaded.");
    else if (lastFailed)
        WritePluginLog("AutoUpdate process completed with a few errors. Relaunch Tavvikard for changes to take effect "
                       "if you are updating. If installing, browse and select the plugin.");
    else
        WritePluginLog("AutoUpdate process completed with a few errors. To load a newly installed plugin, click the "
                       "\"Browse installed plugins to load\" button. If you are updating, relaunch for the update to "
                       "take effect.");
    return true;
}

// After the last file: the update is put in place only when every file arrived.
void FinishUpdate(bool lastFailed)
{
    if (gState->GetDownloadQueue()->GetCurrentEntry().GetValue(2) != Pending().generation)
        return;
    const int done = gState->GetProgramState().autoUpdateSuccessCount;
    const int count = gState->GetProgramState().autoUpdateFileCount;
    const bool complete = done > 0 && done == count;
    if (complete)
        CommitPending();
    else
        DiscardPending();
    const auto report = GetPluginLegacyOverrides().reportUpdateEnd;
    if ((report != nullptr ? report : ReportUpdateEnd)(complete, lastFailed, done) && !complete)
        ReportKeptOut();
}

std::string RefusedPathLine(const std::string& path, const char* why)
{
    return "Error: the update list names \"" + path + "\", which is refused: " + why + ". Nothing is downloaded.";
}

// The next blank-separated word of text from position on, which moves past it; false at the end.
bool NextWord(const std::string& text, size_t& position, std::string& word)
{
    // The blanks of the C locale, which the program keeps.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const char* data = text.data();
    const size_t size = text.size();
    size_t at = position;
    while (at < size && blank(data[at]))
        ++at;
    const size_t start = at;
    while (at < size && !blank(data[at]))
        ++at;
    position = at;
    word.assign(data + start, at - start);
    return at > start;
}

// Reads an update list's name and date into list, leaving position after them; "" when both are
// good, else the line that says why not.
std::string ReadUpdateListHead(const std::string& text, size_t& position, UpdateList& list)
{
    const std::string first = text.substr(0, text.find('\n'));
    std::string name = first.substr(0, std::min(first.find('\t'), first.find('\r')));
    if (name.size() > kLongestName)
        name.resize(kLongestName);
    if (name.empty())
        return "ERROR!: can't find local updatelist.txt";
    NextWord(text, position, list.name);
    NextWord(text, position, list.date);
    if (const char* dateError = GetPluginLegacyOverrides().listDateError;
        dateError != nullptr && list.name == name && !IsShortDateText(list.date.c_str()))
        return dateError;
    // The name is read again as the first word, so it must be one.
    if (list.name != name || !IsShortDateText(list.date.c_str()) || !IsPluginFolderName(list.name))
        return "ERROR!: unable to download a valid updatelist.txt.";
    return "";
}

// Reads the file line at position into list: 1 when one was read, 0 at a section word or the end
// of the file lines, -1 with error set when the line is refused.
int ReadUpdateListLine(const std::string& text, size_t& position, UpdateList& list, std::string& error)
{
    UpdateListFile file;
    std::string checksum;
    if (!NextWord(text, position, file.path) || IsSectionWord(file.path))
        return 0;
    if (!NextWord(text, position, file.url) || IsSectionWord(file.url) || !NextWord(text, position, checksum) ||
        !IsIntegerString(checksum)) {
        error = "Error: Checksum not found where expected in updatelist.";
        return -1;
    }
    file.checksum = static_cast<int32_t>(std::strtol(checksum.c_str(), nullptr, 10));
    // Where a path leads on the disk is looked at later.
    if (const char* why = WhyPluginPathNameRefused(file.path, list.name)) {
        error = RefusedPathLine(file.path, why);
        return -1;
    }
    if (!IsWebAddress(file.url.c_str())) {
        error = "Error: the update list names \"" + file.url + "\", which is no web address. Nothing is downloaded.";
        return -1;
    }
    list.files.push_back(std::move(file));
    return 1;
}

// The place of the update list in its plug-in's folder.
std::string PlacedListPath(const std::string& name)
{
    return "plugins/" + name + "/updatelist.txt";
}

// After the comparison: the list goes in with the files (its card-image sections belong to the
// new version), at once when there are none, and the update is announced.
void AnnounceUpdate()
{
    PendingUpdate& pending = Pending();
    const std::string& name = pending.name;
    if (pending.files.empty()) {
        MoveFileToPath(pending.stagedList.c_str(), PlacedListPath(name).c_str());
        pending.stagedList.clear();
    }
    pending.listText.clear();
    if (const auto announce = GetPluginLegacyOverrides().announceUpdate) {
        announce(name, pending.list.date, pending.files.empty());
    } else if (pending.files.empty()) {
        WritePluginLog("All your files already seem up to date. No need to download anything.");
    } else {
        WritePluginLogString("--->Downloading " + name + " plugin update from " + pending.list.date +
                             ". When all files are done downloading, if you are updating a plugin, you must relaunch "
                             "Tavvikard for this update to take effect.");
        WritePluginLog("If you are installing a new plugin, when all the files are done downloading, use the \"Browse "
                       "installed plugins to load one\" button to select it.");
    }
}

// The list is refused with line: nothing of it is queued. Returns false, the list being done with.
bool RefuseList(const std::string& line)
{
    WritePluginLogString(line);
    DiscardPending();
    Pending().refused = true;
    return false;
}

// The list goes on with step, from its first line or file. Returns true.
bool BeginStep(ListStep step)
{
    Pending().step = step;
    Pending().next = 0;
    return true;
}

// One line or file of the list's current step; false once the list is done with (worked through,
// or refused).
bool StepUpdateList()
{
    PendingUpdate& pending = Pending();
    const std::vector<UpdateListFile>& lines = pending.list.files;
    switch (pending.step) {
    case ListStep::kNone:
        return false;
    case ListStep::kRead: {
        std::string error;
        const int read = ReadUpdateListLine(pending.listText, pending.next, pending.list, error);
        if (read < 0)
            return RefuseList(error);
        if (read > 0)
            return true;
        pending.files.reserve(lines.size());
        return BeginStep(ListStep::kPaths);
    }
    case ListStep::kPaths:
        if (pending.next < lines.size()) {
            if (!pending.paths)
                pending.paths = std::make_unique<PluginPathChecks>(pending.list.name);
            // Every line's text was checked as it was read.
            const UpdateListFile& file = lines[pending.next++];
            bool knownMissing = false;
            if (const char* why = pending.paths->WhyLeadsOut(file.path, knownMissing))
                return RefuseList(RefusedPathLine(file.path, why));
            pending.knownMissing.push_back(knownMissing ? 1 : 0);
            return true;
        }
        return BeginStep(ListStep::kCompare);
    case ListStep::kCompare:
        if (pending.next < lines.size()) {
            const size_t line = pending.next++;
            UpdateListFile& file = pending.list.files[line];
            // A missing file's checksum is 0.
            pending.steppedOnDisk = pending.knownMissing[line] == 0;
            const int32_t local = pending.knownMissing[line] != 0 ? 0 : GetFileChecksum(file.path.c_str());
            if (local != 0 && local == file.checksum)
                return true;
            std::string text = "There is a newer version of ";
            text.reserve(128 + file.path.size());
            text += file.path;
            text += ". Local checksum:";
            text += std::to_string(local);
            text += ". Remote checksum:";
            text += std::to_string(file.checksum);
            text += GetEditionTraits().preparingDownloadText;
            WritePluginLogString(text);
            const size_t folderLength = file.path.rfind('/') + 1;
            if (pending.madeFolder.compare(0, std::string::npos, file.path, 0, folderLength) != 0) {
                MakeDirectoriesForPath(file.path.c_str());
                pending.madeFolder.assign(file.path, 0, folderLength);
                pending.steppedOnDisk = true;
            }
            // The list's line is not read again.
            pending.files.push_back(std::move(file));
            return true;
        }
        pending.paths.reset();
        pending.knownMissing.clear();
        pending.madeFolder.clear();
        AnnounceUpdate();
        return BeginStep(ListStep::kQueue);
    case ListStep::kQueue:
        if (pending.next < pending.files.size()) {
            if (!pending.queued)
                pending.queued = std::make_unique<PlatformPathChecker>("");
            const UpdateListFile& file = pending.files[pending.next++];
            const bool last = pending.next == pending.files.size();
            if (QueueDownload(file.url.c_str(), StagedPath(file.path).c_str(),
                              last ? AutoUpdateLastFileDownloaded : AutoUpdateFileDownloaded,
                              last ? AutoUpdateLastFileFailed : AutoUpdateFileFailed, file.checksum, 0,
                              pending.generation, 0, 0, pending.queued.get()) == 0)
                ++gState->GetProgramState().autoUpdateFileCount;
            return true;
        }
        pending.queued.reset();
        pending.step = ListStep::kNone;
        pending.list = UpdateList();
        if (IsEqualNoCase(pending.name.c_str(), LoadedPluginName()))
            SetCanFetchMissingImages(true);
        SetNeedsRedraw();
        return false;
    }
    return false;
}

}  // namespace

const char* WhyPluginPathRefused(const std::string& path, const std::string& plugin)
{
    return PluginPathChecks(plugin).WhyRefused(path);
}

std::string ParseUpdateList(const std::string& text, UpdateList& list)
{
    list = UpdateList();
    size_t position = 0;
    std::string error = ReadUpdateListHead(text, position, list);
    if (!error.empty())
        return error;
    while (ReadUpdateListLine(text, position, list, error) > 0) {}
    return error;
}

bool QueueUpdateListDownload(const char* url, void (*onSuccess)(int), void (*onFailure)(int))
{
    WritePluginLogString(std::string("Updating plugin from URL: ") + url + "...");
    // Always the same name: the address does not choose which file of the working folder is written.
    const bool queued = DownloadUrlToFile(url, kUpdateListPath, onSuccess, onFailure, 0) == 0;
    SetNeedsRedraw();
    return queued;
}

bool AutoUpdatePlugin(std::string& name)
{
    std::string text;
    if (!ReadConfinedFile(kUpdateListPath, kTextFileCap, text)) {
        WritePluginLog("Error!!: can't find local updatelist.txt");
        return false;
    }
    UpdateList list;
    size_t position = 0;
    const std::string error = ReadUpdateListHead(text, position, list);
    if (!list.name.empty() && !IsEqualNoCase(list.name.c_str(), LoadedPluginName()))
        SetCanFetchMissingImages(false);
    if (!error.empty()) {
        WritePluginLogString(error);
        return false;
    }
    name = list.name;

    DiscardPending();
    PendingUpdate& pending = Pending();
    ++pending.generation;
    pending.name = name;
    pending.list = std::move(list);
    // A line per file.
    pending.list.files.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')));
    pending.listText = std::move(text);
    pending.step = ListStep::kRead;
    pending.next = position;
    pending.refused = false;
    // The list waits beside its place while it is worked through; a refused one is dropped.
    pending.stagedList = StagedPath(PlacedListPath(name));
    MoveFileToPath(kUpdateListPath, pending.stagedList.c_str());
    ProgramState& program = gState->GetProgramState();
    program.autoUpdateFileCount = 0;
    program.autoUpdateSuccessCount = 0;
    // The list is worked through in the main loop's passes; a short one is done (or refused) at once.
    PumpUpdateList();
    SetNeedsRedraw();
    return !pending.refused;
}

void PumpUpdateList()
{
    const uint64_t end = PlatformGetMilliseconds() + kListSliceMs;
    for (unsigned steps = 1; StepUpdateList(); ++steps) {
        const bool onDisk = std::exchange(Pending().steppedOnDisk, false);
        if ((onDisk || steps % kStepsPerClockRead == 0) && PlatformGetMilliseconds() >= end)
            return;
    }
}

bool IsUpdateListPending()
{
    return Pending().step != ListStep::kNone;
}

void StopUpdateList()
{
    if (IsUpdateListPending())
        DiscardPending();
}

void AutoUpdateFileDownloaded(int)
{
    ReportDownloaded();
}

void AutoUpdateFileFailed(int)
{
    ReportFailed();
}

void AutoUpdateLastFileDownloaded(int)
{
    ReportDownloaded();
    FinishUpdate(false);
}

void AutoUpdateLastFileFailed(int)
{
    ReportFailed();
    FinishUpdate(true);
}

void MakeUpdateList(const char* path)
{
    const std::string given = path != nullptr ? path : "";
    WriteGameLog("Getting updatelist checksums from local updatelist.txt entries.");
    std::string text;
    // A name shorter than its four-letter ending leaves no name to put "NEW.txt" after.
    if (given.size() < 4 || !PlatformIsSafeRelativePath("", given) || !ReadConfinedFile(given, kTextFileCap, text)) {
        WriteGameLogString("Error: can't find updatelist at " + given + ".");
        return;
    }
    MakeDirectoriesForPath(given.c_str());
    const std::string made = given.substr(0, given.size() - 4) + "NEW.txt";
    std::istringstream words(text);
    std::string name, date;
    words >> name >> date;
    std::string out = name + "\t" + date + "\n";
    std::string word;
    bool atSection = false;
    while (words >> word) {
        if (IsSectionWord(word)) {
            out += word;
            atSection = true;
            break;
        }
        std::string url, old;
        words >> url >> old;
        const int32_t sum = GetFileChecksum(word.c_str());
        if (sum != 0)
            WriteGameLogString("Local checksum = " + std::to_string(sum) + " for " + word);
        else
            WriteGameLogString("File in Update List not found locally: " + word + "0");
        out += word + "\t" + url + "\t" + std::to_string(sum) + "\n";
    }
    if (atSection) {
        const std::streamoff rest = words.tellg();
        if (rest >= 0)
            out += text.substr(static_cast<size_t>(rest));
    }
    if (!WriteBufferToFile(made.c_str(), static_cast<int64_t>(out.size()), out.data())) {
        WriteGameLog("Error!!!: can't find local updatelistNEW.txt");
        return;
    }
    WriteGameLogString("New updatelist created at " + made);
}
