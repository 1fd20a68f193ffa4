// What the player entries and their list read of the loaded plug-in: its number of player
// statistics, which bounds the values kept and the text form.
#include "net/PlayerList.h"

#include "core/State.h"
#include "plugin/Plugin.h"

int PluginStatCount()
{
    return gState->GetPlugin()->GetNumPlayerStats();
}

void PlayerClass::SetStat(int index, int value)
{
    if (index >= 0 && index < PluginStatCount() && index < kMaxStats)
        mStats[index] = value;
}

int PlayerClass::GetStat(int index) const
{
    return index >= 0 && index < PluginStatCount() && index < kMaxStats ? mStats[index] : 0;
}

size_t PlayerClass::Serialise(std::string& out) const
{
    return Serialise(out, PluginStatCount());
}

int PlayerClass::Parse(const std::string& text)
{
    return Parse(text, PluginStatCount());
}

int PlayerRecordClass::GetStatById(int id, int index) const
{
    const PlayerClass* entry = GetEntry(FindIndexById(id));
    return entry != nullptr ? entry->GetStat(index) : 0;
}

size_t PlayerRecordClass::SerialiseAll(std::string& out) const
{
    return SerialiseAll(out, PluginStatCount());
}

int PlayerRecordClass::ParseAll(const std::string& text)
{
    return ParseAll(text, PluginStatCount());
}
