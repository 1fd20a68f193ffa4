// The stand-in of hooks that were never installed, and the names of the stand-ins.
#include "core/Hooks.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The recorded stand-ins with their hooks' names. Filled while static objects are initialised,
// hence made on first use.
std::vector<std::pair<void (*)(), const char*>>& StandIns()
{
    static std::vector<std::pair<void (*)(), const char*>> standIns;
    return standIns;
}

}  // namespace

void AbortMissingHook(const char* name)
{
    std::fprintf(stderr, "hook %s was never installed\n", name);
    std::fflush(stderr);
    std::abort();
}

bool RecordMissingHook(void (*standIn)(), const char* name)
{
    StandIns().emplace_back(standIn, name);
    return true;
}

const char* FindMissingHookName(void (*standIn)())
{
    for (const auto& [function, name] : StandIns())
        if (function == standIn)
            return name;
    return nullptr;
}
