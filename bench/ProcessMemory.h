// A process's memory as the kernel reports it in /proc/<pid>/status.
#pragma once

#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

// A line's number from /proc/<pid>/status, in kB ("VmHWM", "VmRSS"); -1 when absent.
inline long StatusKilobytes(pid_t pid, const char* key)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    const std::string prefix = std::string(key) + ":";
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    }
    return -1;
}

// The resident memory of pid in kB; -1 when it cannot be read (the process has ended).
inline long ResidentKilobytes(pid_t pid)
{
    return StatusKilobytes(pid, "VmRSS");
}
