// The row colours of the lobby's member and game lists.
#include "screens/lobby/LobbyListColors.h"

#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "screens/ScreensLegacyOverrides.h"
#include "server/LobbyActions.h"
#include "server/Server.h"
#include "ui/draw/Color.h"
#include "ui/lists/SpreadSheet.h"

#include <cstdlib>

namespace {

// The loaded plug-in's checksum (0 without one).
int LoadedPluginChecksum()
{
    PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr ? plugin->GetChecksum() : 0;
}

}  // namespace

// The ignore list is tested first, so an ignored member with another plug-in is red and not grey.
bool LobbyMemberRowColor(const SpreadSheetClass& sheet, int row, ColorClass& color)
{
    if (FindIgnoredNameIndex(sheet.GetCellText(row, 0)) != -1) {
        color = MakeColor(0.9f, 0.0f, 0.0f);
        return true;
    }
    if (!IsEqualNoCase(sheet.GetCellText(row, 1), LoadedPluginName())) {
        color = MakeColor(0.5f, 0.5f, 0.5f);
        return true;
    }
    return false;
}

bool LobbyGameRowColor(const SpreadSheetClass& sheet, int row, ColorClass& color)
{
    if (!IsEqualNoCase(sheet.GetCellText(row, 1), LoadedPluginName())) {
        color = MakeColor(0.5f, 0.5f, 0.5f);
        return true;
    }
    const int checksum = LoadedPluginChecksum();
    // AddGameRow stores the creator's plug-in checksum as the row id, so the two checksums can be
    // compared without looking the game up.
    const bool sameChecksum = sheet.GetRowId(row) == checksum;
    // Compared as text: "4" of "4" is full, "3" of "4" is open.
    const bool full = IsEqualNoCase(sheet.GetCellText(row, 2), sheet.GetCellText(row, 3));
    // Comes after the plug-in test, so an override decides full and open games alike but never the
    // grey rows.
    if (const auto legacyColor = GetScreensLegacyOverrides().lobbyGameRowColor) {
        color = legacyColor(full, sameChecksum, checksum);
        return true;
    }
    if (full) {
        // With "10" of "10" the row is black even when spectators are allowed, as no place is
        // left. With "4" of "4" and "yes" it is blue or red by the checksum.
        if (!IsEqualNoCase(sheet.GetCellText(row, 5), "yes") || atoi(sheet.GetCellText(row, 2)) > 9)
            color = MakeColor(0.0f, 0.0f, 0.0f);
        else
            color = sameChecksum ? MakeColor(0.0f, 0.0f, 0.8f) : MakeColor(1.0f, 0.0f, 0.0f);
        return true;
    }
    color = sameChecksum ? MakeColor(0.0f, 0.5f, 0.0f) : MakeColor(1.0f, 0.0f, 0.0f);
    return true;
}
