// How plug-ins are read, drawn from and updated where the legacy program differs: switches and
// hooks that default to the program's own ways, replaced by the legacy program's parts
// (legacy/LegacyPlugins.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"

#include <string>
#include <vector>

struct PluginLegacyOverrides
{
    // ---- Images ----
    // Whether card images and the spawned card's image are JPEG files only.
    bool jpegImagesOnly = false;
    // Whether the plug-in's own interface images are loaded.
    bool hasInterfaceImages = true;
    // The card back's file names to look for in their order, given the back names the definition
    // lists; null looks for cardback.<each image kind>.
    std::vector<std::string> (*cardBackFiles)(const std::vector<std::string>& names) = nullptr;
    // Whether the missing-image pass says why it ended: images it gave up on, no place to fetch from.
    bool explainsMissingImagePass = true;
    // Says in the plug-in log which image (0 the face) of which card a download fetches, given the
    // card's name and its image value; null says nothing.
    void (*announceImageDownload)(const char* cardName, int image, const std::string& imageValue) = nullptr;
    // Whether a new missing-image pass is refused (and why, in the log); null refuses none.
    bool (*refusesMissingImagePass)() = nullptr;

    // ---- The definition file ----
    // Whether the definition's card back names are read.
    bool readsCardBackNames = false;
    // Whether the keys of stacked cards, the grid, the table item scale and who sees the card back
    // names are read.
    bool readsTableKeys = true;

    // ---- Updates ----
    // Whether a downloaded uninstall list is applied.
    bool appliesUninstallList = true;
    // The refusal of an update list whose own name carries a date not in MM-DD-YY, or null to give
    // it the refusal of any invalid list.
    const char* listDateError = nullptr;
    // Announces an update of the named plug-in from its list's date, before its files are fetched;
    // upToDate when none is to be. Null: the program's words, which skip a list with nothing new.
    void (*announceUpdate)(const std::string& name, const std::string& date, bool upToDate) = nullptr;
    // Writes the words at the end of an update, complete when every file arrived and it was put in
    // place, after done files arrived and the last one failed or not. Returns whether the line
    // that no file was changed follows, which a complete update never has. Null: the program's.
    bool (*reportUpdateEnd)(bool complete, bool lastFailed, int done) = nullptr;

    // ---- Downloads ----
    // Stopping the download queue lets the file being fetched finish.
    bool stopFinishesDownload = false;

    // ---- Reading plug-ins ----
    // Whether plug-ins are read in their old forms: a keyword file or definition functions.
    bool readsOldPluginForms = false;
    // Whether a card row needs a set and an image name besides its name.
    bool cardRowsNeedSetAndImage = false;
};

// The legacy overrides plug-ins are read, drawn from and updated by from now on.
inline void SetPluginLegacyOverrides(const PluginLegacyOverrides& overrides)
{
    LegacyOverrideSlot<PluginLegacyOverrides>() = overrides;
}

inline const PluginLegacyOverrides& GetPluginLegacyOverrides()
{
    return LegacyOverrideSlot<PluginLegacyOverrides>();
}
