// The forms of a file of kept lobby keys (secure/KnownLobbyKeys.txt) that vouches for no key of a
// server, each with the one line the program says of it when it sends no password: a file it
// cannot read whole, a line for the server that holds no key, and a secure/ where a first key
// cannot be kept. The forms that go by file modes need a program, or a thread, without root's
// power over them (NoFileOverride.h).
#pragma once

#include "core/Files.h"

#include "support/HostileFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

struct KnownLobbyKeyForm
{
    const char* what;
    std::function<bool()> make;  // puts the form in place of what stands at the path; true when done
    std::string line;
};

// The forms for the run folder folder, whose program connects to the server at server
// ("address:port"); outside is a folder away from it, key a whole key for that server in hex.
// Each form first makes secure/ writable and takes away what stands at the file's path.
inline std::vector<KnownLobbyKeyForm> KnownLobbyKeyForms(const std::string& folder, const std::string& server,
                                                         const std::string& outside, const std::string& key)
{
    namespace fs = std::filesystem;
    const std::string secure = folder + "/secure";
    const std::string path = secure + "/KnownLobbyKeys.txt";
    // Another server's line, which every form keeps or hides.
    const std::string other = "127.0.0.9:25711 " + std::string(64, 'a') + "\n";
    const auto clear = [=] {
        fs::create_directories(secure);
        fs::permissions(secure, fs::perms(0700));
        fs::remove_all(path);
        return !fs::exists(fs::symlink_status(path));
    };
    const auto fresh = [=](const std::string& text) {
        clear();
        std::ofstream(path, std::ios::binary) << text;
        return fs::is_regular_file(path);
    };
    const auto hostile = [=](Hostility hostility) {
        return [=] { return fresh(other) && MakeHostile(path, hostility, outside, kTextFileCap); };
    };
    const auto lines = [=](const std::string& text) { return [=] { return fresh(other + text); }; };
    const auto unusable = [](const std::string& why) {
        return "Your login was not sent: secure/KnownLobbyKeys.txt cannot be used (" + why +
               "). Put a plain file of at most 4 MB that you can read in its place, or remove it, and connect again.";
    };
    const std::string malformed = "Your login was not sent: the line of " + server +
                                  " in secure/KnownLobbyKeys.txt holds no key of 64 hex digits. Mend or remove that "
                                  "line and connect again.";
    return {
        {"a file over 4 MB", hostile(Hostility::kOversized), unusable("it is larger than 4194304 bytes")},
        {"a file of mode 000", [=] { return fresh(other) && chmod(path.c_str(), 0) == 0; },
         unusable("it cannot be read")},
        {"a link out of the folder", hostile(Hostility::kLinkOut), unusable("it leads outside its folder")},
        {"a link to /dev/zero", hostile(Hostility::kDevZero), unusable("it leads outside its folder")},
        {"a FIFO", hostile(Hostility::kFifo), unusable("it is not a regular file")},
        {"a folder", hostile(Hostility::kFolder), unusable("it is not a regular file")},
        {"a link that leads nowhere", [=] { return clear() && symlink("gone.txt", path.c_str()) == 0; },
         unusable("it is a link that leads nowhere")},
        {"64 letters that are no hex", lines(server + " " + std::string(64, 'g') + "\n"), malformed},
        {"62 hex digits", lines(server + " " + key.substr(0, 62) + "\n"), malformed},
        {"a NUL in the key", lines(server + " " + key.substr(0, 31) + '\0' + key.substr(32) + "\n"), malformed},
        {"no key after the address, a key on the next line", lines(server + "\n" + server + " " + key + "\n"),
         malformed},
        {"a secure/ that cannot be written",
         [=] {
             if (!clear())
                 return false;
             fs::permissions(secure, fs::perms(0500));
             return true;
         },
         "Your login was not sent: the login key of " + server +
             " could not be kept in secure/KnownLobbyKeys.txt. Let your user write secure/ and that file (and free "
             "disk space), then connect again."},
    };
}

// What stands at path, to tell that it stays as it was: its kind, and the bytes of a plain file
// (what a device or a FIFO would give is not read: the test would wait or fill up with it).
inline std::string StandingAt(const std::string& path)
{
    namespace fs = std::filesystem;
    std::string standing = std::to_string(static_cast<int>(fs::symlink_status(path).type()));
    if (fs::is_regular_file(path)) {
        std::ifstream in(path, std::ios::binary);
        standing += ":" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return standing;
}
