// The table menu (kind 1): the plug-in's general functions and the "Draw X", "Roll X Dice" and
// "Shuffle Zone" submenus.
#include "table/TableMenus.h"

#include "core/State.h"
#include "game/GameShortcuts.h"
#include "game/PlayerRights.h"
#include "plugin/Plugin.h"
#include "table/Dice.h"
#include "table/PluginFunctionActions.h"
#include "table/PopupMenus.h"
#include "table/TableHooks.h"
#include "table/ZoneMenus.h"
#include "table/ZoneView.h"

#include <string>

namespace {

constexpr int kDrawMenuCounts = 19;
constexpr int kRollMenuCounts = 15;

// A menu of the numbers 1 to count, each with the value one below it.
void AddCountEntries(int count)
{
    // The handlers of these menus add the one back before they use the value.
    for (int n = 1; n <= count; ++n)
        AddPopupMenuEntry(std::to_string(n).c_str(), n - 1);
}

}  // namespace

void BuildCountMenus()
{
    const PluginClass& plugin = *gState->GetPlugin();
    // Entries are added without naming a menu, so each group must directly follow the
    // CreatePopupMenu call it belongs to. The submenus come first because their handles are needed
    // at the end, while the table menu is being filled.
    const int drawMenu = CreatePopupMenu(SendDrawCommandFunction);
    AddCountEntries(kDrawMenuCounts);
    const int rollMenu = CreatePopupMenu(SendRollCommandFunction);
    AddCountEntries(kRollMenuCounts);
    const int shuffleMenu = CreatePopupMenu(ShuffleYourZoneFromMenu);
    for (int z = 0; z < plugin.GetNumGameZones(); ++z)
        AddPopupMenuEntry(plugin.GetGameZoneName(z), z);
    SetPopupMenuForKind(kPopupTable, CreatePopupMenu(RunGeneralFunctionFromMenu));
    for (int i = 0; i < plugin.GetNumGeneralFunctions(); ++i)
        AddPopupMenuEntry(plugin.GetGeneralFunctionLabel(i), i);
    AddPopupSubmenuEntry("Draw X", drawMenu);
    AddPopupSubmenuEntry("Roll X Dice", rollMenu);
    AddPopupSubmenuEntry("Shuffle Zone", shuffleMenu);
}

void RunGeneralFunctionFromMenu(int i)
{
    if (!YouMayChangeGame())
        return;
    // The viewer may be absent. Its selection is cleared before the function runs, and only after
    // the player's right to change the game is confirmed.
    if (ZoneViewportClass* viewer = GetZoneViewer())
        viewer->DeselectAll();
    RunGeneralFunction(*gState->GetPlugin(), i);
}

void SendDrawCommandFunction(int v)
{
    // The entry "3" carries 2 and gives "/draw3".
    gTableHooks.DrawCardsCommand(("/draw" + std::to_string(v + 1)).c_str());
}

void SendRollCommandFunction(int v)
{
    // The entry "4" carries 3 and gives "/roll4", which LogCommandRoll reads as four six-sided
    // dice because no "d" follows the command word.
    LogCommandRoll(("/roll" + std::to_string(v + 1)).c_str());
}
