// The plug-in's booster packs: reading packs/packdefinitions*.xml and finding a pack by name.
#include "plugin/Plugin.h"

#include "core/Files.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"

#include <string>

void PluginClass::ReadOldPackDefinitions()
{
    mPacks.clear();
    for (int n = 0; n < kMaxPacks; ++n)
        if (!ReadPackDefinitions(n) && n > 0)
            break;
    // Least form: the two older text forms of packs/packdefinitions.txt, read when no XML file
    // could be, arrive when a plug-in needs them; until then such a plug-in has no packs.
}

bool PluginClass::ReadPackDefinitions(int n)
{
    const std::string path =
        GetFolder() + "packs/packdefinitions" + (n == 0 ? std::string() : std::to_string(n)) + ".xml";
    std::string text;
    if (!ReadConfinedFile(path, kTextFileCap, text))
        return false;
    CleanCardText(text);
    std::string element;
    while (GetTagText(text, "pack", element) && !element.empty()) {
        RemoveThroughClosingTag(text, "pack");
        PackClass pack;
        if (!pack.ReadFromXml(element) || GetNumPacks() >= kMaxPacks)
            continue;
        if (!pack.GetPackName().empty() && FindPackByName(pack.GetPackName().c_str()) >= 0)
            continue;
        mPacks.push_back(pack);
    }
    return true;
}

const PackClass* PluginClass::GetPack(int i) const
{
    return i >= 0 && i < GetNumPacks() ? &mPacks[static_cast<size_t>(i)] : nullptr;
}

int PluginClass::FindPackByName(const char* name) const
{
    for (int i = 0; i < GetNumPacks(); ++i)
        if (name != nullptr && IsEqualNoCase(mPacks[static_cast<size_t>(i)].GetPackName().c_str(), name))
            return i;
    return -1;
}
