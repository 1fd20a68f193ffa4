// Tests run as root, who reads and writes a file whatever its mode: these take that power away, so
// that a file of mode 000 is one the program cannot read and a folder of mode 0500 one it cannot
// write, as for any other user. Nothing changes for a user who never had it.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

// The capabilities that pass over file modes.
inline constexpr unsigned kFileOverrideMask = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

// While it lives, the calling thread goes by file modes (capabilities belong to each thread).
class NoFileOverride
{
public:
    NoFileOverride()
    {
        mHeader.version = _LINUX_CAPABILITY_VERSION_3;
        mHeader.pid = 0;
        mTaken = syscall(SYS_capget, &mHeader, mSaved) == 0 && (mSaved[0].effective & kFileOverrideMask) != 0;
        if (!mTaken)
            return;
        __user_cap_data_struct lowered[2] = {mSaved[0], mSaved[1]};
        lowered[0].effective &= ~kFileOverrideMask;
        mTaken = syscall(SYS_capset, &mHeader, lowered) == 0;
    }
    ~NoFileOverride()
    {
        if (mTaken)
            syscall(SYS_capset, &mHeader, mSaved);
    }
    NoFileOverride(const NoFileOverride&) = delete;
    NoFileOverride& operator=(const NoFileOverride&) = delete;

private:
    __user_cap_header_struct mHeader{};
    __user_cap_data_struct mSaved[2]{};
    bool mTaken = false;
};

// A launcher (a command that runs the program given after it) under which a program started by
// root goes by file modes; none for any other user.
inline std::vector<std::string> NoFileOverrideLauncher()
{
    if (geteuid() != 0)
        return {};
    return {"/usr/bin/setpriv", "--bounding-set=-dac_override,-dac_read_search"};
}
