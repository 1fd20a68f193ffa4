// The plug-in version check.
#include "plugin/PluginVersion.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"

#include <cstdlib>
#include <string>

// Checks once a day at most whether a newer plug-in is announced, and offers the update.
// CheckPluginVersion starts a download that ends in one of two callbacks: ShowPluginVersionResult
// reads the file and compares the dates, PluginVersionCheckFailedFunction logs the failure. The
// update button reaches the screens through this hook table, so its entry must be installed before
// the button is pressed.
PluginVersionHooks gPluginVersionHooks;

namespace {

void UpdatePluginNow()
{
    gPluginVersionHooks.UpdatePluginNow();
}

}  // namespace

void CheckPluginVersion()
{
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return;
    char today[16] = {};
    GetShortDateText(today);
    // Without a web address this returns before the day is stored, so a plug-in that is given an
    // address later today can still be checked.
    if (std::string(plugin->GetLastVersionUpdate()) == today || !IsWebAddress(plugin->GetVersionURL()))
        return;
    // The day counts even when the check is off: a plug-in is looked at once a day at most.
    plugin->SetLastVersionUpdate(today);
    if (!gState->GetIsUpdatePluginVersion())
        return;
    // Removed first, so that an earlier answer is not left at this path when the download fails.
    DeleteFileAtPath(kDownloadedVersionPath);
    DownloadUrlToFile(plugin->GetVersionURL(), kDownloadedVersionPath, ShowPluginVersionResult,
                      PluginVersionCheckFailedFunction, 0);
}

void ShowPluginVersionResult(int)
{
    // Fetched again, since the plug-in in use may have changed or gone while the download ran.
    PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr)
        return;
    std::string lastUpdate, versionURL, updateURL, message;
    int quality = 0;
    plugin->ReadVersionFile(kDownloadedVersionPath, lastUpdate, quality, versionURL, updateURL, message);
    // YYMMDD dates compare as plain numbers: 240105 is greater than 231230. A text that gives no
    // number becomes 0, and then no update is reported.
    const int remote = std::atoi(lastUpdate.c_str());
    const int local = std::atoi(plugin->GetLastUpdate());
    if (!lastUpdate.empty() && IsWebAddress(updateURL.c_str()) && remote > 0 && local > 0 && local < remote) {
        const std::string line = std::string("There is a new version of the ") + plugin->GetName() + " plugin.";
        WriteGameLogString(line);
        gState->GetRecentUpdateLists().AddToFront(updateURL.c_str());
        const std::string text =
            message.empty() ? line
                            : std::string("There is a new version of the ") + plugin->GetName() + " plugin: " + message;
        ShowMessageBoxTwoButtons(text.c_str(), "Update your plugin now!", UpdatePluginNow, "Update later",
                                 HideMessageBox);
        DeleteFileAtPath(kDownloadedVersionPath);
    } else {
        WriteGameLog("Your plugin version is up to date.");
    }
    SetNeedsRedraw();
}

void PluginVersionCheckFailedFunction(int)
{
    WriteGameLog("There was an error checking if your plugin version was up to date.");
}
