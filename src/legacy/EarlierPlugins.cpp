/*
 * Registers the earlier program's plug-in behaviour by handing one filled-in dialect to
 * SetPluginDialect. Besides plain flags and an error text it passes three functions, which run
 * later, when the plug-in code calls them. They keep no state of their own; the refusal reads the
 * running flag from the plug-in that gState holds, so both must exist by the time it is called.
 */
#include "legacy/EarlierPlugins.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "plugin/PluginDialect.h"
#include "ui/Redraw.h"

#include <string>
#include <vector>

namespace {

// The definition's named backs first, then cardback.jpg, each as a JPEG file.
std::vector<std::string> EarlierCardBackFiles(const std::vector<std::string>& names)
{
    std::vector<std::string> files;
    for (const std::string& name : names)
        files.push_back(EndsWithNoCase(name, ".jpg") ? name : name + ".jpg");
    // Added even when names is empty. The names "Red" and "blue.JPG" give Red.jpg, blue.JPG,
    // cardback.jpg.
    files.emplace_back("cardback.jpg");
    return files;
}

void AnnounceEarlierImageDownload(const char* cardName, int image, const std::string& imageValue)
{
    WritePluginLogString(std::string("Attempting download for ") + cardName + (image > 0 ? " back" : "") + " (" +
                         imageValue + ".jpg).");
}

bool RefuseSecondMissingImagePass()
{
    // True means the request was refused and the player has been told in the plug-in log.
    if (!gState->GetPlugin()->GetIsMissingImagePassRunning())
        return false;
    WritePluginLog("You are already downloading all missing card images.");
    SetNeedsRedraw();
    return true;
}

}  // namespace

void InstallEarlierPlugins()
{
    SetPluginDialect({
        .jpegImagesOnly = true,
        .hasInterfaceImages = false,
        .cardBackFiles = EarlierCardBackFiles,
        .explainsMissingImagePass = false,
        .announceImageDownload = AnnounceEarlierImageDownload,
        .refusesMissingImagePass = RefuseSecondMissingImagePass,
        .readsCardBackNames = true,
        .readsTableKeys = false,
        .appliesUninstallList = false,
        .listDateError = "ERROR!: date format should be in the form of MM-DD-YY.",
    });
}
