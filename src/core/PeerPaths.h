// Paths that another player names in a file request or a file: which of them this side stores or
// answers. One rule set for both sides, so nothing is sent that would not be stored.
#pragma once

#include <cstdint>
#include <string>

// The file kinds of file requests and files.
enum PeerFileKind : int {
    kPeerFileAny = 0,
    kPeerFileAvatar = 1,
    kPeerFileCardImage = 2,
    kPeerFilePluginData = 3,
    kPeerFileSound = 4,
    kPeerFilePlaymat = 5,
    kPeerFileScreenshot = 6,
};

// True when path, named by a peer for kind, lies in the kind's own folder: avatars in
// images/avatars/, plug-in files in plugins/<loaded plug-in>/ (never StartUpLogCommands.txt nor a
// file that sets the plug-in up, IsPluginSetUpFile), .wav sounds in sounds/ or
// plugins/<loaded plug-in>/sounds/, image playmats in images/backgrounds/, .bmp screenshots in
// plugins/<loaded plug-in>/screenshots/. Absolute paths, "..", "\", NULs, empty or "." parts,
// secure/ and links that lead out of the folder are refused; kinds 0 and 2 and unknown kinds
// always are. Otherwise why (when given) gets a short reason.
bool IsPeerPathAllowed(const std::string& path, int kind, std::string* why);
// The same test: why path is refused, or null when it is allowed.
const char* WhyPeerPathRefused(const std::string& path, int kind);

// True when relative, a path inside a plug-in's folder, names a file that defines or sets the
// plug-in up (plugininfo.txt, pluginpreferences.txt, version.txt, formats.txt, defaultchat.txt,
// its key bindings, side-file lists, recent lists, update and uninstall lists, pack definitions),
// without regard to case. A peer's file never takes such a place.
bool IsPluginSetUpFile(const std::string& relative);

// Why a plug-in file (kind 3) that this side did not ask for may not be stored at path, or null
// when it may: only the loaded plug-in's decks/ and cardpools/ take files pushed with "/send".
const char* WhyPeerPushRefused(const std::string& path);

// The folder that IsPeerPathAllowed confines kind's path to, without a trailing "/" (for sounds
// the one path lies in); "" when the kind has none.
std::string GetPeerFileFolder(const std::string& path, int kind);

// The most bytes a file of kind may hold to be stored or sent: a sound less than 300000 bytes,
// a playmat less than 1000000, the others a cap well below the connection's message limit.
int64_t GetPeerFileSizeCap(int kind);
