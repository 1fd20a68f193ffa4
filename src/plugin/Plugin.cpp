// The game plug-in: its zones, phases, statistics and card data.
#include "plugin/Plugin.h"

bool PluginClass::IsValidGameZoneIndex(int zone) const
{
    return zone >= 0 && zone < mNumGameZones;
}

namespace {

// Index of the first of the first count kinds equal to kind; -1 none.
int FindKind(const int* kinds, int count, int maximum, int kind)
{
    const int end = count < maximum ? count : maximum;
    for (int i = 0; i < end; ++i)
    {
        if (kinds[i] == kind)
            return i;
    }
    return -1;
}

bool IsBelow(int index, int bound)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(bound);
}

}  // namespace

int PluginClass::GetPlayerStatInitialValue(int stat) const
{
    return IsBelow(stat, kMaxPlayerStats) ? mPlayerStatInitialValues[stat] : -1;
}

void PluginClass::SetPlayerStatInitialValue(int stat, int value)
{
    if (IsBelow(stat, kMaxPlayerStats))
        mPlayerStatInitialValues[stat] = value;
}

bool PluginClass::IsValidPhaseIndex(int phase) const
{
    return phase >= 0 && phase < mNumPhases;
}

int PluginClass::GetPhaseImageSlot(int phase) const
{
    return IsBelow(phase, kMaxPhases) ? mPhaseImageSlots[phase] : -1;
}

void PluginClass::SetPhaseImageSlot(int phase, int slot)
{
    if (IsBelow(phase, kMaxPhases))
        mPhaseImageSlots[phase] = slot;
}

int PluginClass::GetGeneralFunctionKind(int index) const
{
    return IsBelow(index, kMaxFunctions) ? mGeneralFunctionKinds[index] : 0;
}

void PluginClass::SetGeneralFunctionKind(int index, int kind)
{
    if (IsBelow(index, kMaxFunctions))
        mGeneralFunctionKinds[index] = kind;
}

int PluginClass::FindGeneralFunctionByKind(int kind) const
{
    return FindKind(mGeneralFunctionKinds, mNumGeneralFunctions, kMaxFunctions, kind);
}

int PluginClass::GetCardFunctionKind(int index) const
{
    return IsBelow(index, kMaxFunctions) ? mCardFunctionKinds[index] : 0;
}

void PluginClass::SetCardFunctionKind(int index, int kind)
{
    if (IsBelow(index, kMaxFunctions))
        mCardFunctionKinds[index] = kind;
}

int PluginClass::FindCardFunctionByKind(int kind) const
{
    return FindKind(mCardFunctionKinds, mNumCardFunctions, kMaxFunctions, kind);
}

const char* PluginClass::GetRecentToken(int index) const
{
    return IsBelow(index, kMaxRecentTokens) ? mRecentTokens[index].c_str() : "";
}

void PluginClass::SetRecentToken(int index, const char* name)
{
    if (IsBelow(index, kMaxRecentTokens))
        mRecentTokens[index] = name != nullptr ? name : "";
}

namespace {

// Move-to-front insert into a recent list of PluginClass::kMaxRecentSounds paths.
void AddRecentSound(std::string* list, const char* path)
{
    const std::string entry = path != nullptr ? path : "";
    int at = PluginClass::kMaxRecentSounds - 1;
    for (int i = 0; i < PluginClass::kMaxRecentSounds; ++i)
    {
        if (list[i] == entry)
        {
            at = i;
            break;
        }
    }
    for (int i = at; i > 0; --i)
        list[i] = list[i - 1];
    list[0] = entry;
}

const char* GetRecentSound(const std::string* list, int i)
{
    return i >= 0 && i < PluginClass::kMaxRecentSounds ? list[i].c_str() : "";
}

}  // namespace

void PluginClass::Load(const char* name)
{
    ResetDefinitions();
    SetName(name);
}

void PluginClass::ResetDefinitions()
{
    mNumGameZones = 0;
    mNumPlayerStats = 0;
    mNumPhases = 0;
    mNumGeneralFunctions = 0;
    mNumCardFunctions = 0;
    mLastUpdate.clear();
    mCardImages.Clear();
    mCardBackImageSlot = -1;
}

int PluginClass::ComputeChecksum() const
{
    return GetNumEntries();
}

void PluginClass::RunStartUpLogCommands()
{
}

void PluginClass::PumpImageLoadQueue()
{
}

void PluginClass::AddRecentOutgoingSound(const char* path)
{
    AddRecentSound(mRecentOutgoingSounds, path);
}

void PluginClass::AddRecentIncomingSound(const char* path)
{
    AddRecentSound(mRecentIncomingSounds, path);
}

const char* PluginClass::GetRecentOutgoingSound(int i) const
{
    return GetRecentSound(mRecentOutgoingSounds, i);
}

const char* PluginClass::GetRecentIncomingSound(int i) const
{
    return GetRecentSound(mRecentIncomingSounds, i);
}
