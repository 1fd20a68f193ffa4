// The plug-in's booster packs: reading packs/packdefinitions*.xml, or packdefinitions.txt when
// there is none, and finding a pack by name.
#include "plugin/Plugin.h"

#include "core/Files.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"

#include <string>

void PluginClass::ReadOldPackDefinitions()
{
    mPacks.clear();
    bool readXml = false;
    for (int n = 0; n < kMaxPacks; ++n) {
        const bool read = ReadPackDefinitions(n);
        readXml = readXml || read;
        if (!read && n > 0)
            break;
    }
    if (readXml)
        return;
    std::string text;
    if (!ReadConfinedFile(GetFolder() + "packs/packdefinitions.txt", kTextFileCap, text))
        return;
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first != std::string::npos && StartsWithNoCase(text.c_str() + first, "PACKVERSION:"))
        ReadKeyedPackDefinitions(text);
    else
        ReadWordListPackDefinitions(text);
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
