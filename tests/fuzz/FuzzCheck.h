// The fuzz targets' assertion: a broken property stops the run so the input is kept, and says
// which property broke. And the folder a target works in.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

inline void CheckAt(bool condition, const char* file, int line)
{
    if (!condition) {
        std::fprintf(stderr, "property broken at %s:%d\n", file, line);
        std::abort();
    }
}

#define Check(...) CheckAt((__VA_ARGS__), __FILE__, __LINE__)

// Makes a fresh folder named after the target in the temporary folder, enters it and returns its
// path. A run that ends removes it with all it holds; one that stops at a broken property leaves it.
inline std::string EnterScratchFolder(const char* target)
{
    static std::string folder;
    std::string pattern = (std::filesystem::temp_directory_path() / target).string() + ".XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    Check(chdir(pattern.c_str()) == 0);
    folder = pattern;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    });
    return folder;
}
