// Preloaded into a program under test (LD_PRELOAD), this ends the process at once, as kill -9
// does, just before a chosen rename: the one whose source path ends in TAVVIKARD_KILL_AT_RENAME,
// the TAVVIKARD_KILL_AT_RENAME_COUNT-th time it comes (the first without a count). Every other
// rename goes on as usual.
#include <dlfcn.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>

extern "C" int rename(const char* from, const char* to)
{
    using RenameFunction = int (*)(const char*, const char*);
    static const RenameFunction real = reinterpret_cast<RenameFunction>(dlsym(RTLD_NEXT, "rename"));
    static int seen = 0;
    const char* ending = std::getenv("TAVVIKARD_KILL_AT_RENAME");
    if (ending != nullptr && from != nullptr) {
        const size_t length = std::strlen(from);
        const size_t endingLength = std::strlen(ending);
        if (length >= endingLength && std::strcmp(from + length - endingLength, ending) == 0) {
            const char* count = std::getenv("TAVVIKARD_KILL_AT_RENAME_COUNT");
            if (++seen >= (count != nullptr ? std::atoi(count) : 1))
                raise(SIGKILL);
        }
    }
    return real(from, to);
}
