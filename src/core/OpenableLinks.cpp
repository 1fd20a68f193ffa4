// The one rule for what a log link, "/rule" or "/file" opens.
#include "core/OpenableLinks.h"

#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"

#include <cstdint>
#include <limits>

namespace {

bool IsPlainWebAddress(const std::string& target)
{
    const bool http = StartsWithNoCase(target, "http://") && target.size() >= 11;
    if (!http && !(StartsWithNoCase(target, "https://") && target.size() > 8))
        return false;
    for (const char c : target) {
        // The cast keeps UTF-8 bytes from 0x80 up; as negative chars they would count as control
        // characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
            return false;
    }
    return true;
}

}  // namespace

bool IsOpenableLinkTarget(const std::string& target)
{
    if (IsPlainWebAddress(target))
        return true;
    const std::string plugin = gState->GetPluginNameText();
    // A name with a slash would put the folder deeper than one level below plugins/.
    if (plugin.empty() || !PlatformIsRelativeName(plugin) || plugin.find('/') != std::string::npos)
        return false;
    const std::string folder = "plugins/" + plugin;
    // For plug-in "abc" the prefix is "plugins/abc/", 12 characters, so a target needs at least
    // 13; the slash keeps "plugins/abcd/x" out.
    if (target.size() <= folder.size() + 1 || target.compare(0, folder.size() + 1, folder + "/") != 0)
        return false;
    const std::string name = target.substr(folder.size() + 1);
    if (name.find('\\') != std::string::npos)
        return false;
    if (PlatformCheckConfinedFile(folder, name, std::numeric_limits<int64_t>::max()) != PlatformConfined::kRead)
        return false;
    // The desktop's opener may run a program or a launcher file.
    return !PlatformIsExecutableFile(target) && !EndsWithNoCase(name, ".desktop");
}
