// The earlier program's tests run in its edition, fixed before any test as its main fixes it, and
// with its command language, game views, widgets, plug-ins, settings, screens and table.
#include "core/Edition.h"
#include "legacy/EarlierCommands.h"
#include "legacy/EarlierGame.h"
#include "legacy/EarlierPlugins.h"
#include "legacy/EarlierPreferences.h"
#include "legacy/EarlierScreens.h"
#include "legacy/EarlierTable.h"
#include "legacy/EarlierWidgets.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetEdition(Edition::kEarlier);
    InstallEarlierCommands();
    InstallEarlierGame();
    InstallEarlierWidgets();
    InstallEarlierPlugins();
    InstallEarlierPreferences();
    InstallEarlierScreens();
    InstallEarlierTable();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
