// The fuzz targets' assertion: a broken property stops the run so the input is kept, and says
// which property broke.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void CheckAt(bool condition, const char* file, int line)
{
    if (!condition) {
        std::fprintf(stderr, "property broken at %s:%d\n", file, line);
        std::abort();
    }
}

#define Check(...) CheckAt((__VA_ARGS__), __FILE__, __LINE__)
