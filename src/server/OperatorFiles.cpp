// The operator's lobby files: the size bound on reading them.
#include "server/OperatorFiles.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "platform/FileSystem.h"

#include <cstdio>

std::string FreeRefusedName(const std::string& path)
{
    for (int n = 1; n <= 100; ++n) {
        const std::string name = path + ".refused" + (n == 1 ? std::string() : std::to_string(n));
        if (!FileExistsAtPath(name))
            return name;
    }
    return std::string();
}

bool OpenOperatorFile(std::ifstream& stream, const char* path, int64_t cap, bool rewritten, bool* refused)
{
    if (refused != nullptr)
        *refused = false;
    if (!OpenInputFile(stream, path, std::ios::in | std::ios::binary))
        return false;
    // The size of the file opened, not of whatever the name shows later.
    stream.seekg(0, std::ios::end);
    const int64_t size = static_cast<int64_t>(stream.tellg());
    stream.seekg(0, std::ios::beg);
    if (size >= 0 && size <= cap && stream.good())
        return true;
    stream.close();
    if (refused != nullptr)
        *refused = true;
    std::string line = std::string(path) + " is larger than " + std::to_string(cap >> 20) + " MB and was not read.";
    if (rewritten) {
        const std::string aside = FreeRefusedName(path);
        if (!aside.empty() && MoveFileToPath(path, aside.c_str()))
            line += " It is kept as " + aside + ".";
    }
    WriteServerLogString(line);
    return false;
}

namespace {

// The line that names a secure/ that lets its group or others in, saying what keeper does about it;
// "" when secure/ is missing or its owner's alone.
std::string OpenPrivateFolderLine(const char* keeper)
{
    const int mode = PlatformGetMode("secure");
    if (mode < 0 || (mode & 077) == 0)
        return std::string();
    char octal[16] = {};
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(mode));
    return std::string("secure/ lets its group or others in (mode ") + octal + "): " + keeper +
           " leaves that mode as it is and makes its own files there readable by itself only.";
}

}  // namespace

void NoteOpenPrivateFolder()
{
    const std::string line = OpenPrivateFolderLine("the server");
    if (line.empty())
        return;
    // The server's own line stands for the program's as well.
    gState->GetProgramState().isOpenPrivateFolderNamed = true;
    WriteServerLogString(line);
}

void NoteOpenPrivateFolderOnce()
{
    bool& named = gState->GetProgramState().isOpenPrivateFolderNamed;
    if (named)
        return;
    const std::string line = OpenPrivateFolderLine("this program");
    if (line.empty())
        return;
    named = true;
    WriteServerLogString(line);
}

bool IsPrivateFolderOutside()
{
    return LeadsOutsideItsHomeFolder("secure/");
}
