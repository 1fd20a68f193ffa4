// IgnoreRecordClass: the names of lobby members whose chat the user does not want to see, kept
// in secure/IgnoreList.txt one name a line. Names compare without regard to case.
#pragma once

#include "core/RecordList.h"

#include <string>

class IgnoreRecordClass : public RecordList<std::string>
{
public:
    static constexpr int kMaxNames = 10000;
    static constexpr const char* kFileName = "secure/IgnoreList.txt";

    IgnoreRecordClass();

    void Print() override;

    // The name at index; null for an invalid index.
    const char* GetEntry(int index) const;
    // Index of the name equal to name without regard to case; -1 none.
    int FindIndexByName(const char* name) const;
    // Replaces an equal name (any case) by name and returns its index; otherwise appends it and
    // returns -1 (nothing added at 10000 names).
    int AddOrReplace(const char* name);
    // Removes the name at index; later names move down one place.
    void RemoveAt(int index);

    // Writes every name and a line end to the file, replacing it in one step; nothing on failure.
    void Save();
    // Clears the list and reads the file: empty lines and lines over 254 characters are skipped.
    void Load();
};
