// The recent deck and card pool lists of the loaded plug-in.
#include "prefs/RecentDecks.h"

#include "core/Files.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "prefs/PreferencesLegacyOverrides.h"

#include <sstream>
#include <string>

namespace {

struct RecentFiles
{
    const char* fileName;  // in the plug-in's folder
    const char* key;
    const char* folder;  // of the files named, in the plug-in's folder
    RecentList& (StateClass::*list)();
};

const RecentFiles kRecentDecks{"recentdecks.txt", "RECENTDECK", "decks", &StateClass::GetRecentDecks};
const RecentFiles kRecentCardPools{"recentcardpools.txt", "RECENTCARDPOOL", "cardpools",
                                   &StateClass::GetRecentCardPools};

std::string PluginFolder(const char* plugin)
{
    return std::string("plugins/") + plugin + "/";
}

// The loaded plug-in's folder.
std::string PluginFolder()
{
    return PluginFolder(gState->GetPlugin()->GetName());
}

bool IsPresent(const RecentFiles& files, const std::string& pluginFolder, const char* name)
{
    if (name == nullptr)
        return false;
    const std::string folder = pluginFolder + files.folder;
    return PlatformIsSafeRelativePath(folder, name) && FileExistsAtPath(folder + "/" + name);
}

// The lists are read with the preferences, for the plug-in about to be loaded: the one named first
// in the recent plug-ins.
void ReadRecent(const RecentFiles& files)
{
    RecentList& list = (gState->*files.list)();
    list.SetCount(0);
    const std::string folder = PluginFolder(gState->GetRecentPluginName(0));
    const std::string path = folder + files.fileName;
    for (int n = 0; n < list.GetNumSlots(); ++n) {
        std::string name;
        if (!ReadPreferenceString(path.c_str(), (files.key + std::to_string(n)).c_str(), name) || name.empty())
            break;
        // A name leading out of its folder is reported; a gone file is dropped without a word.
        if (!IsSettingNameInFolder(path.c_str(), folder + files.folder, name) || !IsPresent(files, folder, name.c_str()))
            continue;
        list.Set(list.GetCount(), name.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

void StoreRecent(const RecentFiles& files)
{
    if (gState->GetPlugin()->GetName()[0] == '\0')
        return;
    const RecentList& list = (gState->*files.list)();
    std::ostringstream out;
    for (int n = 0; n < list.GetCount(); ++n)
        WritePreferenceString(out, (files.key + std::to_string(n)).c_str(), list.Get(n));
    const std::string text = out.str();
    const std::string path = PluginFolder() + files.fileName;
    WriteBufferToFileQuietly(path.c_str(), static_cast<int64_t>(text.size()), text.data());
}

}  // namespace

void ReadRecentDecks()
{
    ReadRecent(kRecentDecks);
}

// The legacy program keeps no recent card pools.
void ReadRecentCardPools()
{
    if (GetPreferencesLegacyOverrides().recentCardPools)
        ReadRecent(kRecentCardPools);
    else
        (gState->*kRecentCardPools.list)().SetCount(0);
}

void StoreRecentDeck()
{
    StoreRecent(kRecentDecks);
}

void StoreRecentCardPool()
{
    if (GetPreferencesLegacyOverrides().recentCardPools)
        StoreRecent(kRecentCardPools);
}

bool IsRecentDeckPresent(const char* name)
{
    return IsPresent(kRecentDecks, PluginFolder(), name);
}

bool IsRecentCardPoolPresent(const char* name)
{
    return IsPresent(kRecentCardPools, PluginFolder(), name);
}
