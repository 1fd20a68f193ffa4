// The plug-in's booster packs: reading packs/packdefinitions*.xml, finding a pack by name and the
// keys of the keyed text form.
#include "plugin/PluginPacks.h"

#include "core/Files.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "plugin/PluginCardDatabase.h"

#include <cstdio>
#include <string>

// Appends the packs of one XML file to mPacks, finds packs by index or name, and makes the key
// names with which the keyed text form is read. Elements are taken from the front of the text one
// by one; a pack is kept while the table has room and its name is new, so the first definition of
// a name wins, across files too. The table is not emptied here, and true means that the file was
// read, not that it held a pack.
bool PluginPacks::ReadPackDefinitions(int n)
{
    const std::string path =
        GetFolder() + "packs/packdefinitions" + (n == 0 ? std::string() : std::to_string(n)) + ".xml";
    std::string text;
    if (!ReadConfinedFile(path, kTextFileCap, text))
        return false;
    PluginCardDatabase::CleanCardText(text);
    std::string element;
    while (GetTagText(text, "pack", element) && !element.empty()) {
        // Must come before the continue lines below, or a rejected element would be found again
        // without end.
        RemoveThroughClosingTag(text, "pack");
        PackClass pack;
        if (!pack.ReadFromXml(element) || GetNumPacks() >= kMaxPacks)
            continue;
        // Packs without a name skip this test, so several of them can stand in the table.
        if (!pack.GetPackName().empty() && FindPackByName(pack.GetPackName().c_str()) >= 0)
            continue;
        mPacks.push_back(pack);
    }
    return true;
}

const PackClass* PluginPacks::GetPack(int i) const
{
    // Points into the vector, so the pointer is good only until packs are added or cleared.
    return i >= 0 && i < GetNumPacks() ? &mPacks[static_cast<size_t>(i)] : nullptr;
}

int PluginPacks::FindPackByName(const char* name) const
{
    for (int i = 0; i < GetNumPacks(); ++i)
        if (name != nullptr && IsEqualNoCase(mPacks[static_cast<size_t>(i)].GetPackName().c_str(), name))
            return i;
    return -1;
}

// ---- Keys of the keyed text form ----

void PluginPacks::MakePackKey(int, const char* field, char* out)
{
    // The keyed form describes a single pack, so the pack number is not part of the key.
    std::sprintf(out, "%s", field);
}

void PluginPacks::MakePackChanceKey(int n, const char* field, char* out)
{
    std::sprintf(out, "Chance%d%s", n, field);
}

void PluginPacks::MakePackChanceKindKey(int n, int k, const char* field, char* out)
{
    // For n 1, k 0 and "Quantity" this gives Chance1Kind0Quantity. The out buffer must have room
    // for the whole key.
    std::sprintf(out, "Chance%dKind%d%s", n, k, field);
}

void PluginPacks::MakePackCommonCriterionKey(int n, int k, char* out)
{
    std::sprintf(out, "Chance%dCommonCriterion%d", n, k);
}

void PluginPacks::MakePackKindCriterionKey(int n, int k, int c, char* out)
{
    std::sprintf(out, "Chance%dKind%dCriterion%d", n, k, c);
}
