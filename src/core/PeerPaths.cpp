/*
 * Decides whether a path named by another player may be used for a given file kind, and how large
 * that file may be. WhyPeerPathRefused runs its tests in a fixed order: kind, characters and
 * spelling first, then the reserved names, the kind's folder, the file type and last the links.
 * The name and folder tests compare plain text and so rely on the spelling tests before them. The
 * plug-in's folder is built from gState at each call, so answers follow the plug-in loaded at that
 * moment.
 */
#include "core/PeerPaths.h"

#include "core/Files.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Needs at least one character after the prefix: "sounds/" alone does not pass for the prefix
// "sounds/".
bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool EqualsNoCase(const std::string& a, const char* b)
{
    return a.size() == std::string(b).size() && EndsWithNoCase(a, b);
}

// Empty when there is no state or no plug-in name; callers test for that before they put a
// subfolder behind it, or "/decks/" would be compared as a path of its own.
std::string PluginFolder()
{
    const std::string name = gState != nullptr ? gState->GetPluginNameText() : "";
    return name.empty() ? "" : "plugins/" + name;
}

// The files a plug-in is defined and set up by, relative to its folder: a peer's copy would change
// what the plug-in is, its settings or the addresses it fetches from.
constexpr const char* kPluginSetUpFiles[] = {
    "plugininfo.txt",
    "pluginpreferences.txt",
    "version.txt",
    "formats.txt",
    "defaultchat.txt",
    "defaultbindings.xml",
    "ListOfCardDataFiles.txt",
    "ListOfCardSoundFiles.txt",
    "recentdecks.txt",
    "recentcardpools.txt",
    "updatelist.txt",
    "uninstall.txt",
    "packs/packdefinitions.txt",
};

// packs/packdefinitions.xml and packs/packdefinitions<N>.xml.
bool IsPackDefinitionFile(const std::string& relative)
{
    const std::string prefix = "packs/packdefinitions";
    // The 4 is the length of ".xml"; this check keeps prefix and ending from overlapping and the
    // length below from wrapping around.
    if (relative.size() < prefix.size() + 4 || !StartsWithNoCase(relative, prefix.c_str()) ||
        !EndsWithNoCase(relative, ".xml"))
        return false;
    const std::string number = relative.substr(prefix.size(), relative.size() - prefix.size() - 4);
    // For "packs/packdefinitions12.xml" this tests "12"; an empty number passes too, which admits
    // the plain "packs/packdefinitions.xml".
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Walks the parts between slashes: "a//b", "./a" and "a/" are all found, the last by its empty
// final part.
bool HasEmptyOrDotPart(const std::string& path)
{
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == ".")
            return true;
        if (slash == std::string::npos)
            return false;
        start = slash + 1;
    }
}

}  // namespace

std::string GetPeerFileFolder(const std::string& path, int kind)
{
    const std::string plugin = PluginFolder();
    switch (kind) {
    case kPeerFileAvatar:
        return "images/avatars";
    case kPeerFilePluginData:
        return plugin;
    case kPeerFileSound:
        if (!plugin.empty() && StartsWith(path, plugin + "/sounds/"))
            return plugin + "/sounds";
        return "sounds";
    case kPeerFilePlaymat:
        return "images/backgrounds";
    case kPeerFileScreenshot:
        return plugin.empty() ? "" : plugin + "/screenshots";
    default:
        return "";
    }
}

// The caps are inclusive, hence the - 1 where a size must stay below a round number; 4 << 20 is
// 4194304. An unknown kind gets 0.
int64_t GetPeerFileSizeCap(int kind)
{
    switch (kind) {
    case kPeerFileAvatar:
        return 4 << 20;
    case kPeerFilePluginData:
        return 24 << 20;
    case kPeerFileSound:
        return 300000 - 1;
    case kPeerFilePlaymat:
        return 1000000 - 1;
    case kPeerFileScreenshot:
        return 24 << 20;
    default:
        return 0;
    }
}

bool IsPluginSetUpFile(const std::string& relative)
{
    if (IsPackDefinitionFile(relative))
        return true;
    return std::any_of(std::begin(kPluginSetUpFiles), std::end(kPluginSetUpFiles),
                       [&](const char* name) { return EqualsNoCase(relative, name); });
}

// Looks only at how the path begins; spelling, file type and links are left to WhyPeerPathRefused.
const char* WhyPeerPushRefused(const std::string& path)
{
    const std::string plugin = PluginFolder();
    for (const char* folder : {"/decks/", "/cardpools/"})
        if (!plugin.empty() && StartsWith(path, plugin + folder))
            return nullptr;
    return "nobody asked for it, and only decks and card pools are taken unasked";
}

const char* WhyPeerPathRefused(const std::string& path, int kind)
{
    if (kind == kPeerFileAny || kind == kPeerFileCardImage || kind < 0 || kind > kPeerFileScreenshot)
        return "its file kind is never transferred";
    // A NUL would end the name early as C text, so "x\0.wav" could pass the ending test yet name
    // another file.
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos)
        return "its path holds a NUL or a backslash";
    if (!PlatformIsRelativeName(path))
        return "its path is absolute or climbs out with \"..\"";
    // One spelling for each file, so that the names below are recognised however they are written.
    if (HasEmptyOrDotPart(path))
        return "its path has an empty or \".\" part";
    const size_t slash = path.find('/');
    // Without a slash the whole path is compared, so a bare "secure" is refused too.
    if (EqualsNoCase(path.substr(0, slash), "secure"))
        return "its path lies in secure/";
    const size_t lastSlash = path.rfind('/');
    const std::string base = lastSlash == std::string::npos ? path : path.substr(lastSlash + 1);
    if (EqualsNoCase(base, "StartUpLogCommands.txt"))
        return "it names the start-up command file";
    const std::string folder = GetPeerFileFolder(path, kind);
    // Past this test the path is longer than folder plus slash, so the substr calls below get a
    // non-empty rest.
    if (folder.empty() || !StartsWith(path, folder + "/"))
        return "its path lies outside the folder of its file kind";
    if (kind == kPeerFilePluginData && IsPluginSetUpFile(path.substr(folder.size() + 1)))
        return "it names a file that defines or sets up the plugin";
    if ((kind == kPeerFileSound && !EndsWithNoCase(base, ".wav")) ||
        (kind == kPeerFileScreenshot && !EndsWithNoCase(base, ".bmp")) ||
        ((kind == kPeerFileAvatar || kind == kPeerFilePlaymat) && !IsImageFileName(base)))
        return "its file type does not fit its file kind";
    // Links on the way must not lead out of the folder.
    if (!PlatformIsSafeRelativePath(folder, path.substr(folder.size() + 1)))
        return "a link on its path leads out of its folder";
    return nullptr;
}

bool IsPeerPathAllowed(const std::string& path, int kind, std::string* why)
{
    const char* reason = WhyPeerPathRefused(path, kind);
    if (reason != nullptr && why != nullptr)
        *why = reason;
    return reason == nullptr;
}
