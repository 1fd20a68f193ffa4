// IPBanRecordClass: the lobby server's banned addresses and their file.
#include "server/IPBans.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "server/LobbyActions.h"
#include "server/LobbyListText.h"
#include "server/OperatorFiles.h"

#include <cstdio>
#include <fstream>
#include <unordered_map>

namespace {

// Longest field the file keeps; a line with a longer one is skipped.
constexpr size_t kMaxBanFieldLength = 254;

// Splits line at its first four tabs into five fields (the last takes the rest); missing fields
// stay empty.
void SplitBanLine(const std::string& line, std::string (&fields)[5])
{
    // Each field begins one place past the tab that ended the last. The line "a", tab, "b" gives
    // fields[0] "a", moves start to 2, finds no more tabs and returns with fields[1] "b". After a
    // trailing tab start equals the line's size, where substr still gives an empty text.
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields[i] = line.substr(start);
            return;
        }
        fields[i] = line.substr(start, tab - start);
        start = tab + 1;
    }
    fields[4] = line.substr(start);
}

}  // namespace

IPBanRecordClass::IPBanRecordClass()
{
    SetMaxNumEntries(kMaxBans);
}

void IPBanRecordClass::Print()
{
    PrintString("# Entries:" + std::to_string(GetNumEntries()));
    for (const IPBanClass& ban : mEntries)
        PrintString(std::string("Banned IP:") + ban.GetIP() + "\tDate:" + ban.GetDate() +
                    "\tDuration:" + std::to_string(ban.GetDuration()) + "\tName:" + ban.GetName() +
                    "\tBanner:" + ban.GetBanner());
    PrintString("");
}

int IPBanRecordClass::FindIndexByIP(const char* ip) const
{
    if (ip == nullptr)
        return -1;
    // Compares the texts, not the pointers GetIP returns, so two spellings of one address count as
    // different bans.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetIP() == std::string_view(ip))
            return static_cast<int>(i);
    return -1;
}

int IPBanRecordClass::AddOrReplace(const IPBanClass& ban)
{
    const int index = FindIndexByIP(ban.GetIP());
    if (index >= 0) {
        // The whole record is replaced, date and duration too, so a renewed ban counts its days
        // from the new date. This also works on a full list, as nothing is appended.
        mEntries[static_cast<size_t>(index)] = ban;
        return index;
    }
    AppendEntry(ban);
    return -1;
}

void IPBanRecordClass::RemoveAt(int index)
{
    // Changes only the list in memory; the file keeps the ban until the next Save.
    RemoveEntryAt(index);
}

void IPBanRecordClass::Save()
{
    // The fields go out in the order SplitBanLine and Load take them back, so both sides must
    // change together.
    std::string text;
    for (const IPBanClass& ban : mEntries) {
        text += CleanRecordField(ban.GetIP()) + '\t' + CleanRecordField(ban.GetDate()) + '\t' +
                std::to_string(ban.GetDuration()) + '\t' + CleanRecordField(ban.GetName()) + '\t' +
                CleanRecordField(ban.GetBanner()) + "\r\n";
        PrintString(std::string("Entries[i].GetDate():") + ban.GetDate());
    }
    WriteBufferToFileQuietly(kFileName, static_cast<int64_t>(text.size()), text.data());
}

int IPBanRecordClass::Load()
{
    // Cleared before the file is opened: when it can't be opened, the list stays empty and not as
    // it was.
    Clear();
    std::ifstream stream;
    if (!OpenOperatorFile(stream, kFileName, kLongOperatorFileCap, true))
        return 0;
    std::unordered_map<std::string, size_t> loaded;
    std::string line;
    while (std::getline(stream, line)) {
        // getline takes off only the "\n" of the "\r\n" that Save writes; a return left behind
        // would become part of the banner.
        StripTrailingReturn(line);
        std::string fields[5];
        SplitBanLine(line, fields);
        bool tooLong = false;
        for (const std::string& field : fields)
            tooLong = tooLong || field.size() > kMaxBanFieldLength;
        // A line with fewer than four tabs has an empty banner and is skipped here. The duration
        // is the one field that may be empty.
        if (tooLong || fields[0].empty() || fields[1].empty() || fields[3].empty() || fields[4].empty())
            continue;
        IPBanClass ban;
        ban.SetIP(fields[0]);
        ban.SetDate(fields[1]);
        ban.SetDuration(StringToInt(fields[2]));
        ban.SetName(fields[3]);
        ban.SetBanner(fields[4]);
        ReplaceOrAppendWhileLoading(*this, mEntries, ban, ban.GetIP(), loaded);
    }
    // Runs only once every line is in: it may Save, and a half-read list would then replace the
    // file.
    UpdateExpiredBans();
    return GetNumEntries();
}

int IPBanRecordClass::UpdateExpiredBans()
{
    char today[16] = {};
    // The date is read once, so one pass judges every ban by the same day even across midnight.
    GetDateText(today);
    return UpdateExpiredBans(today);
}

int IPBanRecordClass::UpdateExpiredBans(const char* today)
{
    // One pass that keeps the bans in force in their order: erasing each expired ban in place
    // would move the rest of a long list once per ban.
    size_t kept = 0;
    for (size_t i = 0; i < mEntries.size(); ++i) {
        IPBanClass& ban = mEntries[i];
        // A 7-day ban stays while 6 days have passed and goes at 7, as 7 < 7 is false. Zero is
        // tested first because a permanent ban would otherwise fail that comparison from its first
        // day.
        if (ban.GetDuration() == 0 || GetDaysBetweenDateTexts(today, ban.GetDate()) < ban.GetDuration()) {
            // Moving a string onto itself may leave it with unspecified text, so a ban already in
            // its place is left alone.
            if (kept != i)
                mEntries[kept] = std::move(ban);
            ++kept;
            continue;
        }
        char line[800];
        snprintf(line, sizeof line, "BAN UPDATE: %s's %i day ban issued %s has just expired.", ban.GetName(),
                 ban.GetDuration(), ban.GetDate());
        WriteServerLog(line);
    }
    // Counted before the resize, after which the difference would be 0.
    const int removed = static_cast<int>(mEntries.size() - kept);
    mEntries.resize(kept);
    if (removed > 0) {
        Save();
        // Returns at once unless this program is hosting an active server, so Load can come here
        // before the listener runs.
        SendBanListToPeer();
    }
    return removed;
}

void IPBanRecordClass::PrintToServerLog() const
{
    // Four loaded fields of 254 characters make 1016, which fits with the labels and the number;
    // snprintf cuts off anything longer.
    char line[1400];
    snprintf(line, sizeof line, "There are currently %i banned IPs.", GetNumEntries());
    WriteServerLog(line);
    for (const IPBanClass& ban : mEntries) {
        snprintf(line, sizeof line, "IP:%s, Date:%s, Duration:%i, Name:%s, Banner:%s.", ban.GetIP(), ban.GetDate(),
                 ban.GetDuration(), ban.GetName(), ban.GetBanner());
        WriteServerLog(line);
    }
}
