// The legacy program's tests run in its edition, fixed before any test as its main fixes it, and
// with its command language, game views, widgets, plug-ins, settings, screens, table and lobby server.
#include "core/Edition.h"
#include "legacy/LegacyCommands.h"
#include "legacy/LegacyCore.h"
#include "legacy/LegacyDecks.h"
#include "legacy/LegacyGame.h"
#include "legacy/LegacyLobby.h"
#include "legacy/LegacyPlugins.h"
#include "legacy/LegacyPreferences.h"
#include "legacy/LegacyScreens.h"
#include "legacy/LegacyTable.h"
#include "legacy/LegacyWidgets.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetEdition(Edition::kLegacy);
    InstallLegacyCore();
    InstallLegacyDecks();
    InstallLegacyCommands();
    InstallLegacyGame();
    InstallLegacyWidgets();
    InstallLegacyPlugins();
    InstallLegacyPreferences();
    InstallLegacyScreens();
    InstallLegacyTable();
    InstallLegacyServer();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
