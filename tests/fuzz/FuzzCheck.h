// The fuzz targets' assertion: a broken property stops the run so the input is kept.
#pragma once

#include <cstdlib>

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}
