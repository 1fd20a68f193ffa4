// The files the operator writes for the lobby (accounts, bans, the ignore list, the bots, the server
// list): each is read only up to a stated size, and a long one costs one pass, so a huge file can
// neither hold the start nor take the memory.
#pragma once

#include "core/Record.h"

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <unordered_map>

// Largest files read. The lists of up to 10000 entries (accounts, bans, ignored names) fit in the
// first, whatever their fields hold; the bot list and the server list need far less than the second.
inline constexpr int64_t kLongOperatorFileCap = 16 << 20;
inline constexpr int64_t kShortOperatorFileCap = 1 << 20;

// Opens stream on the operator file at path when it holds no more than cap bytes. A larger file
// is not read: the server log says so, and a file that the program rewrites (rewritten) is first
// moved to path + ".refused" (".refused2" and on when taken) so that the next save does not
// replace it. Returns false when the file is missing or refused; refused, when given, tells which.
bool OpenOperatorFile(std::ifstream& stream, const char* path, int64_t cap, bool rewritten, bool* refused = nullptr);

// A name beside path that no file has yet, for keeping a refused file aside: path + ".refused",
// else ".refused2" and on; "" when a hundred are taken.
std::string FreeRefusedName(const std::string& path);

// Says in the server log when the operator keeps secure/ open to its group or others: the server
// leaves that mode as it is, while what it makes there is its own alone.
void NoteOpenPrivateFolder();
// The same line, once a run, when this program keeps the player's account password or a lobby
// server's key in secure/ (in its own words, as the program and not the server).
void NoteOpenPrivateFolderOnce();

// True when secure/ leads outside the server's folder (a link to elsewhere): its files are then
// neither read nor written, and a line that says why something failed names that cause.
bool IsPrivateFolderOutside();
inline constexpr const char* kPrivateFolderOutsideText =
    "secure/ leads outside the server's folder, so its files were not read";

// Puts entry into a list that a loader fills from its file: it replaces the entry of the same key,
// or is appended (nothing at the list's limit). index holds the places of the keys loaded so far,
// so each line costs one look-up instead of a scan of the list.
template <typename Entry>
void ReplaceOrAppendWhileLoading(RecordClass& list, std::deque<Entry>& entries, const Entry& entry,
                                 const std::string& key, std::unordered_map<std::string, size_t>& index)
{
    const auto found = index.find(key);
    if (found != index.end()) {
        entries[found->second] = entry;
        return;
    }
    const int added = AppendRecordEntry(list, entries, entry);
    if (added >= 0)
        index.emplace(key, static_cast<size_t>(added));
}
