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

// Starts pid's peak resident memory (VmHWM) afresh at its present resident memory; false when
// the kernel does not allow it.
inline bool ResetPeakKilobytes(pid_t pid)
{
    std::ofstream file("/proc/" + std::to_string(pid) + "/clear_refs");
    file << "5";
    file.flush();
    return static_cast<bool>(file);
}

// The resident memory of pid in kB; -1 when it cannot be read (the process has ended).
inline long ResidentKilobytes(pid_t pid)
{
    return StatusKilobytes(pid, "VmRSS");
}
