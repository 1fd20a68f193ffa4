// The plug-in's booster packs: the packs read from packs/packdefinitions*.xml, finding a pack by
// name, and the keys of the keyed text form. The text forms' readers name card columns and sit
// with the plug-in (plugin/Plugin.h).
#pragma once

#include "plugin/Pack.h"

#include <string>
#include <vector>

class PluginPacks
{
public:
    static constexpr int kMaxPacks = 200;

    // Base path "plugins/<name>/" of the plug-in whose packs are read; the plug-in gives it.
    virtual std::string GetFolder() const = 0;

    // Reads the "pack" elements of one XML file; false when the file cannot be read.
    bool ReadPackDefinitions(int n);
    int GetNumPacks() const { return static_cast<int>(mPacks.size()); }
    // Pack i; null beyond the table.
    const PackClass* GetPack(int i) const;
    // The first pack named name, case aside; -1 none.
    int FindPackByName(const char* name) const;
    int FindPackByNameString(const std::string& name) const { return FindPackByName(name.c_str()); }

    static void MakePackKey(int n, const char* field, char* out);
    static void MakePackChanceKey(int n, const char* field, char* out);
    static void MakePackChanceKindKey(int n, int k, const char* field, char* out);
    static void MakePackCommonCriterionKey(int n, int k, char* out);
    static void MakePackKindCriterionKey(int n, int k, int c, char* out);

protected:
    ~PluginPacks() = default;

    std::vector<PackClass> mPacks;
};
