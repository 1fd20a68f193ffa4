// IPBanRecordClass: the lobby server's banned addresses, kept in secure/BanList.txt one ban a
// line (IP, date, duration, name, banner, separated by tabs).
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

// One ban: the address, the day it was issued (YY-MM-DD), its length in days (0 permanent), the
// banned user's name and who issued it.
class IPBanClass
{
public:
    const char* GetIP() const { return mIP.c_str(); }
    void SetIP(const std::string& ip) { mIP = ip; }
    const char* GetDate() const { return mDate.c_str(); }
    void SetDate(const std::string& date) { mDate = date; }
    int GetDuration() const { return mDuration; }
    void SetDuration(int days) { mDuration = days; }
    const char* GetName() const { return mName.c_str(); }
    void SetName(const std::string& name) { mName = name; }
    const char* GetBanner() const { return mBanner.c_str(); }
    void SetBanner(const std::string& banner) { mBanner = banner; }

private:
    std::string mIP;
    std::string mDate;
    int mDuration = 0;
    std::string mName;
    std::string mBanner;
};

class IPBanRecordClass : public RecordList<IPBanClass>
{
public:
    static constexpr int kMaxBans = 10000;
    static constexpr const char* kFileName = "secure/BanList.txt";

    IPBanRecordClass();

    // Writes the list to standard output.
    void Print() override;

    // Index of the ban whose IP equals ip exactly; -1 none.
    int FindIndexByIP(const char* ip) const;
    // Overwrites the ban of the same IP (returns its index) or appends it (returns -1; nothing
    // added at 10000 bans).
    int AddOrReplace(const IPBanClass& ban);
    // Removes the ban at index; later bans move down one place.
    void RemoveAt(int index);

    // Writes the list to the file, replacing it in one step; nothing on failure.
    void Save();
    // Clears the list, reads the file, drops the bans that have run out; returns the number of bans.
    int Load();
    // Removes every ban whose days have run out by today, with a server-log line each; when any
    // was removed, saves the list and hands it to the listener. Returns the number removed.
    int UpdateExpiredBans();
    // The same with today's date text given (YY-MM-DD).
    int UpdateExpiredBans(const char* today);
    // Writes the count and one line per ban to the server log.
    void PrintToServerLog() const;
};
