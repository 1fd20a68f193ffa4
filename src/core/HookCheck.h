// The start-up check of the hook tables (core/Hooks.h): which members still hold their stand-in.
#pragma once

#include "core/Hooks.h"

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// The names of table's hooks that still hold the stand-in a fresh table starts with, in
// declaration order. A hook table holds plain function pointers and nothing else; a member whose
// stand-in is not MissingHook (core/Hooks.h) goes by its place, "member <n>" from 1.
template <typename Table>
std::vector<std::string> FindMissingHooks(const Table& table)
{
    using Slot = void (*)();
    static_assert(std::is_trivially_copyable_v<Table> && sizeof(Table) % sizeof(Slot) == 0,
                  "a hook table holds function pointers only");
    constexpr size_t kCount = sizeof(Table) / sizeof(Slot);
    // Copied out as bytes: the members' types differ, their representation does not.
    Slot installed[kCount];
    Slot fresh[kCount];
    const Table blank{};
    std::memcpy(installed, &table, sizeof(Table));
    std::memcpy(fresh, &blank, sizeof(Table));
    std::vector<std::string> missing;
    for (size_t i = 0; i < kCount; ++i) {
        if (installed[i] != fresh[i])
            continue;
        const char* name = FindMissingHookName(fresh[i]);
        missing.push_back(name != nullptr ? name : "member " + std::to_string(i + 1));
    }
    return missing;
}
