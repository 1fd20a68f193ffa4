// Debian's shared libraries that the program opens when it first needs them rather than links,
// so that they and what they need cost nothing at start-up (CurlLibrary, SoundLibrary).
#pragma once

#include <dlfcn.h>

// Opens the library whose file name is name, for the program's own use. Null when it cannot be
// opened; the reason is then in why.
void* PlatformOpenLibrary(const char* name, const char*& why);

// Sets function to the library's entry point of that name; false when there is none.
template <typename Function>
bool PlatformFindEntryPoint(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}
