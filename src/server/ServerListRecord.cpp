// ServerListRecordClass: the lobby server read from serverlist.txt.
#include "server/ServerListRecord.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "server/OperatorFiles.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t kMaxFieldLength = 1023;

// The tab-separated fields of one line (without its line end), each cut to its first 1023
// characters.
std::vector<std::string> SplitServerLine(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = line.find_first_of("\t\r", start);
        fields.push_back(line.substr(start, std::min(end, line.size()) - start).substr(0, kMaxFieldLength));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields;
}

// The field after the first field equal to key; false (value unchanged) when there is none.
bool FindKeyedValue(const std::vector<std::string>& fields, const char* key, std::string& value)
{
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        if (fields[i] == key) {
            value = fields[i + 1];
            return true;
        }
    }
    return false;
}

}  // namespace

void ServerListEntryClass::SetOnlineSince(const std::string& text)
{
    mOnlineSince = text.substr(0, kMaxOnlineSinceLength);
}

void ServerListEntryClass::SetInfo(const std::string& text)
{
    mInfo = text.substr(0, kMaxInfoLength);
}

ServerListRecordClass::ServerListRecordClass()
{
    SetMaxNumEntries(kMaxServers);
}

void ServerListRecordClass::Print()
{
    PrintString("ServerListRecordClass::Print()");
    for (const ServerListEntryClass& entry : mEntries) {
        PrintString(std::string("Name:") + entry.GetName());
        PrintString(std::string("WANIP:") + entry.GetWanIp());
        PrintString(std::string("LANIP:") + entry.GetLanIp());
        PrintString("Port:" + std::to_string(entry.GetPort()));
        PrintString(std::string("OnlineSince:") + entry.GetOnlineSince());
        PrintString(std::string("Info:") + entry.GetInfo());
    }
}

int ServerListRecordClass::Add(const ServerListEntryClass& entry)
{
    return AppendEntry(entry);
}

void ServerListRecordClass::LoadFromFile()
{
    Clear();
    std::ifstream stream;
    bool refused = false;
    // The next download replaces the file: a refused one need not be kept.
    if (!OpenOperatorFile(stream, kFileName, kShortOperatorFileCap, false, &refused)) {
        if (!refused)
            WriteServerLog("There was an error reading the local serverlist.txt file.");
        return;
    }
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // One entry serves every line: a key missing from a line keeps the line before's value.
    ServerListEntryClass entry;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        // A last line without its line end is not taken.
        if (end == std::string::npos)
            break;
        const std::vector<std::string> fields = SplitServerLine(text.substr(start, end - start));
        start = end + 1;
        std::string value;
        if (FindKeyedValue(fields, "NAME:", value))
            entry.SetName(value);
        if (FindKeyedValue(fields, "WANIP:", value))
            entry.SetWanIp(value);
        if (FindKeyedValue(fields, "LANIP:", value))
            entry.SetLanIp(value);
        if (FindKeyedValue(fields, "PORT:", value))
            entry.SetPort(static_cast<unsigned short>(StringToInt(value)));
        if (FindKeyedValue(fields, "ONLINESINCE:", value))
            entry.SetOnlineSince(value);
        if (!FindKeyedValue(fields, "INFO:", value))
            continue;
        entry.SetInfo(value);
        Add(entry);
    }
}
