// The recent deck and card pool lists of the loaded plug-in.
#include "prefs/RecentDecks.h"

#include "core/Files.h"
#include "core/State.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "prefs/SettingsFile.h"

#include <sstream>
#include <string>

namespace {

struct RecentFiles
{
    const char* fileName;  // in the plug-in's folder
    const char* key;
    const char* folder;    // of the files named, in the plug-in's folder
    RecentList& (StateClass::*list)();
};

const RecentFiles kRecentDecks{"recentdecks.txt", "RECENTDECK", "decks", &StateClass::GetRecentDecks};
const RecentFiles kRecentCardPools{"recentcardpools.txt", "RECENTCARDPOOL", "cardpools", &StateClass::GetRecentCardPools};

std::string PluginFolder()
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/";
}

bool IsPresent(const RecentFiles& files, const char* name)
{
    if (gState == nullptr || name == nullptr)
        return false;
    const std::string folder = PluginFolder() + files.folder;
    return PlatformIsSafeRelativePath(folder, name) && FileExistsAtPath(folder + "/" + name);
}

void ReadRecent(const RecentFiles& files)
{
    if (gState == nullptr)
        return;
    RecentList& list = (gState->*files.list)();
    list.SetCount(0);
    const std::string path = PluginFolder() + files.fileName;
    for (int n = 0; n < list.GetNumSlots(); ++n)
    {
        std::string name;
        if (!ReadPreferenceString(path.c_str(), (files.key + std::to_string(n)).c_str(), name) || name.empty())
            break;
        if (!IsPresent(files, name.c_str()))
            continue;
        list.Set(list.GetCount(), name.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

void StoreRecent(const RecentFiles& files)
{
    if (gState == nullptr || gState->GetPlugin()->GetName()[0] == '\0')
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

void ReadRecentCardPools()
{
    ReadRecent(kRecentCardPools);
}

void StoreRecentDeck()
{
    StoreRecent(kRecentDecks);
}

void StoreRecentCardPool()
{
    StoreRecent(kRecentCardPools);
}

bool IsRecentDeckPresent(const char* name)
{
    return IsPresent(kRecentDecks, name);
}

bool IsRecentCardPoolPresent(const char* name)
{
    return IsPresent(kRecentCardPools, name);
}
