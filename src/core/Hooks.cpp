// The stand-in of hooks that were never installed.
#include "core/Hooks.h"

#include <cstdio>
#include <cstdlib>

void AbortMissingHook(const char* name)
{
    std::fprintf(stderr, "hook %s was never installed\n", name);
    std::fflush(stderr);
    std::abort();
}
