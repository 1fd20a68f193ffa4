// Fuzz target: a preferences file of any content; once read and written, it reads and writes to
// the same bytes again.
#include "FuzzCheck.h"
#include "app/ProgramHooks.h"
#include "core/Files.h"
#include "core/State.h"
#include "prefs/Preferences.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

void EnterWorkFolder()
{
    static bool entered = false;
    if (entered)
        return;
    EnterScratchFolder("fuzz_settings_file");
    entered = true;
}

// Reads the preferences into a fresh state and writes them; the file written.
std::string ReadAndWrite()
{
    delete gState;
    InstallProgramHooks();
    gState = new StateClass();
    LoadPreferences();
    SavePreferences();
    std::ifstream file(kPreferencesPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterWorkFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    Check(WriteBufferToFileQuietly(kPreferencesPath, static_cast<int64_t>(input.size()), input.data()));
    const std::string once = ReadAndWrite();
    Check(ReadAndWrite() == once);
    return 0;
}
