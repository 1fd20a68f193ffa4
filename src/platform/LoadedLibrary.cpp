// Opening Debian's shared libraries when the program first needs them.
#include "platform/LoadedLibrary.h"

void* PlatformOpenLibrary(const char* name, const char*& why)
{
    // Its own names stay its own: nothing of the program is resolved against them by accident.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    why = library == nullptr ? dlerror() : nullptr;
    return library;
}
