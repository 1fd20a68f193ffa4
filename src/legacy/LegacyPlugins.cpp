/*
 * Supplies the log wording, card-back file list and download refusal that the plug-in code uses
 * when it runs as the legacy program. InstallLegacyPlugins hands these functions over as
 * callbacks, together with plain switches, in one call to SetPluginLegacyOverrides. The callbacks
 * keep no state of their own. They report to the plug-in log, and the update announcement may also
 * delete a folder.
 */
#include "legacy/LegacyPlugins.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "plugin/PluginLegacyOverrides.h"
#include "ui/draw/Redraw.h"

#include <string>
#include <vector>

namespace {

// The definition's named backs first, then cardback.jpg, each as a JPEG file.
std::vector<std::string> LegacyCardBackFiles(const std::vector<std::string>& names)
{
    // Keeps the order of names and any duplicates. The names "red" and "blue.JPG" give red.jpg,
    // blue.JPG and cardback.jpg, while "back.png" becomes back.png.jpg. An empty list gives
    // cardback.jpg alone.
    std::vector<std::string> files;
    for (const std::string& name : names)
        files.push_back(EndsWithNoCase(name, ".jpg") ? name : name + ".jpg");
    files.emplace_back("cardback.jpg");
    return files;
}

void AnnounceLegacyImageDownload(const char* cardName, int image, const std::string& imageValue)
{
    // Image 0 is the front and anything above it is worded as a back: "Elf", 1 and "elf2" give
    // "Attempting download for Elf back (elf2.jpg)."
    WritePluginLogString(std::string("Attempting download for ") + cardName + (image > 0 ? " back" : "") + " (" +
                         imageValue + ".jpg).");
}

// The update is announced whether or not anything is fetched, and an empty plugins/none goes.
void AnnounceLegacyUpdate(const std::string& name, const std::string& date, bool upToDate)
{
    WritePluginLogString("--->Downloading " + name + " plugin update from " + date +
                         ". You must relaunch Tavvik for this update to take effect when all are downloaded....");
    if (upToDate)
        WritePluginLog("All your files seem up to date.");
    std::vector<std::string> names;
    // The listing's result is tested before names, which starts out empty: without that test a
    // failed listing could pass for an empty folder and lead to the delete.
    if (PlatformListFolder("plugins/none", names) && names.empty())
        PlatformDeleteFolderTree("plugins/none");
}

// After a failed last file only its failure line stands, unless files that arrived are dropped
// with the update.
bool ReportLegacyUpdateEnd(bool complete, bool lastFailed, int done)
{
    // The tests run from best to worst outcome, so complete wins over the other two arguments. The
    // result is true just when the update is incomplete but at least one file arrived: 3 done with
    // a failed last file returns true without a line, 0 done returns false.
    if (complete) {
        WritePluginLog("AutoUpdate process completed successfully.  Relaunch Tavvikard for changes to take effect.");
        return false;
    }
    if (lastFailed)
        return done > 0;
    if (done == 0) {
        WritePluginLog("ERROR.  AutoUpdate process is done, but nothing was successfully downloaded.");
        return false;
    }
    WritePluginLog("AutoUpdate process completed with a few errors.  Relaunch Tavvikard for changes to take effect.");
    return true;
}

bool RefuseSecondMissingImagePass()
{
    // Returning true means the new pass is refused. This reads the running flag and does not
    // change it.
    if (!gState->GetPlugin()->GetIsMissingImagePassRunning())
        return false;
    WritePluginLog("You are already downloading all missing card images.");
    SetNeedsRedraw();
    return true;
}

}  // namespace

void InstallLegacyPlugins()
{
    // Designated initialisers must keep the order in which the struct declares its fields, and a
    // field left out takes its default.
    SetPluginLegacyOverrides({
        .jpegImagesOnly = true,
        .hasInterfaceImages = false,
        .cardBackFiles = LegacyCardBackFiles,
        .explainsMissingImagePass = false,
        .announceImageDownload = AnnounceLegacyImageDownload,
        .refusesMissingImagePass = RefuseSecondMissingImagePass,
        .readsCardBackNames = true,
        .readsTableKeys = false,
        .appliesUninstallList = false,
        .listDateError = "ERROR!: date format should be in the form of MM-DD-YY.",
        .announceUpdate = AnnounceLegacyUpdate,
        .reportUpdateEnd = ReportLegacyUpdateEnd,
        .stopFinishesDownload = true,
        .readsOldPluginForms = true,
        .cardRowsNeedSetAndImage = true,
    });
}
