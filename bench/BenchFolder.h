// Benchmarks' temporary input folders, made fresh for a run and removed afterwards, and the
// benchmark program's own path.
#pragma once

#include "BenchRun.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// Makes a fresh folder below the system's temporary folder; "" when it cannot.
inline std::string MakeBenchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tavvikard-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

// The benchmark program's own path; "" when it cannot be read.
inline std::string OwnProgramPath()
{
    char self[PATH_MAX] = {};
    ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    return std::string(self, length > 0 ? static_cast<size_t>(length) : 0);
}

// Removes a folder made by MakeBenchFolder (nothing for "").
inline void RemoveBenchFolder(const std::string& folder)
{
    std::error_code ec;
    if (!folder.empty())
        std::filesystem::remove_all(folder, ec);
}

// The benchmark programs' main: makes the input with make() (which records its folder in folder),
// runs the benchmarks when that worked (RunBenchmarks), reports what could not be made otherwise,
// and removes the folder. Returns the exit code.
template <typename Make>
int RunBenchmarksOnInput(int argc, char** argv, Make make, const std::string& folder, const char* input)
{
    const bool ready = make();
    const int code = ready ? RunBenchmarks(argc, argv) : 1;
    if (!ready)
        std::fprintf(stderr, "could not write the %s\n", input);
    RemoveBenchFolder(folder);
    return code;
}
