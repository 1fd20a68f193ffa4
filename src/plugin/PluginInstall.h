// Installing and updating a plug-in from its update list (updatelist.txt): the list names the
// plug-in, its date and, for every file, the local path, the address and the checksum. Files
// whose checksum differs are fetched; the plug-in is changed only once every one of them arrived
// whole, so a failed update leaves the installed plug-in as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where a downloaded update list lands before it is read, in the working folder.
inline constexpr const char* kUpdateListPath = "updatelist.txt";

// One file line of an update list.
struct UpdateListFile
{
    std::string path;
    std::string url;
    int32_t checksum = 0;
};

// An update list as read: the plug-in's folder name, its date and its file lines, which end at
// the first section word or the end of the text.
struct UpdateList
{
    std::string name;
    std::string date;
    std::vector<UpdateListFile> files;
};

// Why a path that a downloaded list names for plugin is refused, or null when it lies below
// plugins/<plugin>/: no absolute path, backslash, empty, "." or ".." part, and no link on its way
// that leads out of that folder.
const char* WhyPluginPathRefused(const std::string& path, const std::string& plugin);

// Reads update-list text into list. Returns "" when it was read, else the plug-in-log line that
// says why not (list then holds what was read so far).
std::string ParseUpdateList(const std::string& text, UpdateList& list);

// Queues the download of url as the update list (to updatelist.txt), announced in the plug-in
// log; the callbacks come from the caller. False when nothing was queued.
bool QueueUpdateListDownload(const char* url, void (*onSuccess)(int), void (*onFailure)(int));

// Reads the downloaded updatelist.txt: its lines are read and checked, its files compared with the
// disk and the files whose local checksum differs queued, its progress written to the plug-in log;
// a short list at once, a long one a slice in each main-loop pass (PumpUpdateList), so that it never
// holds the window. Sets name to the plug-in's folder name. False when the list was refused at
// once (nothing is queued and nothing changed); a long list refused later queues nothing either.
bool AutoUpdatePlugin(std::string& name);

// The main loop's step for the update list being worked through: at most a short slice of it.
void PumpUpdateList();
// True while an update list is still being worked through.
bool IsUpdateListPending();
// The stop button's: an update list still being worked through queues nothing more.
void StopUpdateList();

// The per-file download callbacks of an update (the id is the download's).
void AutoUpdateFileDownloaded(int id);
void AutoUpdateFileFailed(int id);
void AutoUpdateLastFileDownloaded(int id);
void AutoUpdateLastFileFailed(int id);

// The /mkupdate command: writes beside the list at path (name without its last four characters
// + "NEW.txt") a copy with the checksums of the local files computed anew.
void MakeUpdateList(const char* path);
