// The getters and setters of the plug-in's statistics and phases.
#include "plugin/PluginPhasesAndStats.h"

#include "plugin/PluginTables.h"

// ---- Statistics ----

const char* PluginPhasesAndStats::GetGlobalStatName(int i) const
{
    // Only the array is handed over, not mNumGlobalStats, so the index is held against the 10
    // places of the table and not against the count in use.
    return GetMemberText(mGlobalStats, i, &Stat::name);
}
void PluginPhasesAndStats::SetGlobalStatName(int i, const char* name)
{
    SetMemberText(mGlobalStats, i, &Stat::name, name);
}
int PluginPhasesAndStats::GetGlobalStatInitialValue(int i) const
{
    return GetMember(mGlobalStats, i, &Stat::initialValue, 0);
}
void PluginPhasesAndStats::SetGlobalStatInitialValue(int i, int value)
{
    // Setting a value does not raise the count; SetNumGlobalStats does that separately.
    SetMember(mGlobalStats, i, &Stat::initialValue, value);
}
const char* PluginPhasesAndStats::GetPlayerStatName(int i) const
{
    return GetMemberText(mPlayerStats, i, &Stat::name);
}
void PluginPhasesAndStats::SetPlayerStatName(int i, const char* name)
{
    SetMemberText(mPlayerStats, i, &Stat::name, name);
}
int PluginPhasesAndStats::GetPlayerStatInitialValue(int i) const
{
    // Gives -1 beyond the table where the global statistics give 0; a stored -1 looks the same to
    // the caller.
    return GetMember(mPlayerStats, i, &Stat::initialValue, -1);
}
void PluginPhasesAndStats::SetPlayerStatInitialValue(int i, int value)
{
    SetMember(mPlayerStats, i, &Stat::initialValue, value);
}

// ---- Phases ----

const char* PluginPhasesAndStats::GetPhaseName(int i) const
{
    return GetMemberText(mPhases, i, &Phase::name);
}
void PluginPhasesAndStats::SetPhaseName(int i, const char* name)
{
    SetMemberText(mPhases, i, &Phase::name, name);
}
int PluginPhasesAndStats::GetPhaseImageSlot(int phase) const
{
    // The fallback equals the default of Phase::imageSlot, so a phase without an image and an
    // index beyond the table read alike.
    return GetMember(mPhases, phase, &Phase::imageSlot, -1);
}
void PluginPhasesAndStats::SetPhaseImageSlot(int phase, int slot)
{
    SetMember(mPhases, phase, &Phase::imageSlot, slot);
}
