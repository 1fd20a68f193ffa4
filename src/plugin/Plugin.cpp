// The plug-in object: its construction, its folder, the record of its card database, and the
// state taking a new one.
#include "plugin/Plugin.h"

#include "core/State.h"
#include "platform/FileSystem.h"

#include <iostream>

PluginClass::PluginClass() = default;

PluginClass::~PluginClass()
{
    ClearImageURLTables();
}

std::string PluginClass::GetFolder() const
{
    return std::string("plugins/") + GetName() + "/";
}

int PluginClass::GetNumEntries() const
{
    return CountCards();
}

void PluginClass::Clear()
{
    mCards.clear();
    ForgetNameAndSetIndex();
    // The cards' texts go with them, unless staged cards still use the arena.
    if (mStagedCards.empty())
        mCardText.Clear();
}

void PluginClass::Print()
{
    std::cout << " PluginClass::Print:" << GetNumEntries() << '\n';
    for (int i = 0; i < GetLibraryOrderCount(); ++i)
        std::cout << GetCardNameOrSpawned(GetLibraryOrder(i)) << '\n';
    std::cout.flush();
}

bool IsPluginFolderName(const std::string& name)
{
    return name.find_first_of("/\\") == std::string::npos && PlatformIsSafeRelativePath("plugins", name);
}

void ReplacePlugin(StateClass& state, PluginClass* plugin)
{
    ReplaceStateObject(state.GetOwnedObjects().plugin, plugin);
}
