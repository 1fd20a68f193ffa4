// The user's ignore list and its file.
#include "server/IgnoreList.h"

#include "core/Files.h"
#include "core/Random.h"
#include "core/TextHelpers.h"
#include "server/LobbyListText.h"
#include "server/OperatorFiles.h"

#include <fstream>
#include <unordered_map>

namespace {

// Longest line the file keeps; longer lines are skipped.
constexpr size_t kMaxLineLength = 254;

}  // namespace

IgnoreRecordClass::IgnoreRecordClass()
{
    SetMaxNumEntries(kMaxNames);
}

void IgnoreRecordClass::Print()
{
    PrintString("# Entries:" + std::to_string(GetNumEntries()));
    for (const std::string& name : mEntries)
        PrintString("Name:" + name);
    PrintString("");
}

const char* IgnoreRecordClass::GetEntry(int index) const
{
    // Hides the base's method to give plain text. The pointer leads into the list's own string, so
    // use it before the list changes.
    const std::string* name = RecordList::GetEntry(index);
    return name != nullptr ? name->c_str() : nullptr;
}

int IgnoreRecordClass::FindIndexByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (IsEqualNoCaseString(mEntries[i], name))
            return static_cast<int>(i);
    return -1;
}

int IgnoreRecordClass::AddOrReplace(const char* name)
{
    if (name == nullptr)
        return -1;
    const int index = FindIndexByName(name);
    if (index >= 0) {
        // The place is kept but the spelling is renewed: adding "BOB" over "Bob" leaves "BOB" at
        // the same index.
        mEntries[static_cast<size_t>(index)] = name;
        return index;
    }
    // The -1 below also stands for a null name and a full list, so it doesn't prove that the name
    // was added.
    AppendEntry(name);
    return -1;
}

void IgnoreRecordClass::RemoveAt(int index)
{
    RemoveEntryAt(index);
}

void IgnoreRecordClass::Save()
{
    std::string text;
    for (const std::string& name : mEntries) {
        text += CleanRecordField(name);
        text += "\r\n";
    }
    WriteBufferToFileQuietly(kFileName, static_cast<int64_t>(text.size()), text.data());
}

void IgnoreRecordClass::Load()
{
    // Done first, so a file that can't be opened leaves an empty list, not the earlier names.
    Clear();
    std::ifstream stream;
    if (!OpenOperatorFile(stream, kFileName, kLongOperatorFileCap, true))
        return;
    // Names are the same in any case: the key is the name in lower case.
    std::unordered_map<std::string, size_t> loaded;
    std::string line;
    while (std::getline(stream, line)) {
        StripTrailingReturn(line);
        // Measured without the trailing return: 254 characters are kept, 255 skipped.
        if (line.empty() || line.size() > kMaxLineLength)
            continue;
        // Going through c_str ends the name at the first zero byte, should the line hold one.
        const std::string name = line.c_str();
        std::string key = name;
        MakeLowerCaseString(key);
        // Lines "Bob" and "BOB" share the key "bob", matching FindIndexByName's rule, while the
        // name passed along keeps the file's spelling.
        ReplaceOrAppendWhileLoading(*this, mEntries, name, key, loaded);
    }
}
