// The state's owned objects in a test program that does not link the program's wiring, which makes
// them in the program (app/StateObjects.cpp). InstallStateObjectsForTests<Above>() sets the core's
// life-cycle hooks so that every state made holds the objects of the libraries up to the game and
// the heap objects (plugin/PluginObjects.h), and what Above makes of the libraries above the game
// that the test program links; the others stay null, for code that never reaches them.
#pragma once

#include "core/CoreHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/PluginFinderRecord.h"
#include "plugin/PluginObjects.h"
#include "ui/draw/Color.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "support/TestWidgets.h"

// No objects of the libraries above the game.
struct NoObjectsAboveTheGame
{
    static void Make(StateObjects&) {}
    static void Free(StateObjects&) {}
};

template <typename Above = NoObjectsAboveTheGame>
void InstallStateObjectsForTests()
{
    gCoreHooks.MakeStateObjects = [](StateClass& state) {
        // A new state starts with no windows and no widgets of the test's.
        GetToolkitWindows() = ToolkitWindows{};
        TestWidgetsOf(&state) = TestWidgets{};
        StateObjects& objects = state.GetOwnedObjects();
        objects.localPlayer = new PlayerClass();
        objects.game = new GameClass();
        objects.gridColor = new ColorClass();
        objects.gridColor->SetFromHexString("666666");
        objects.pluginFinder = new PluginFinderRecordClass();
        objects.selectedItems = new ItemRecordClass();
        Above::Make(objects);
    };
    gCoreHooks.CreatePluginObjects = CreatePluginObjects;
    gCoreHooks.FreeStateObjects = [](StateClass& state) {
        FreeStateObject(GetToolkitWindows().mainWindow);
        FreePluginObjects(state);
        StateObjects& objects = state.GetOwnedObjects();
        Above::Free(objects);
        FreeStateObject(objects.selectedItems);
        FreeStateObject(objects.pluginFinder);
        FreeStateObject(objects.gridColor);
        FreeStateObject(objects.game);
        FreeStateObject(objects.localPlayer);
    };
}
