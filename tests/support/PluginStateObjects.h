// The state objects of a test program that links the plug-in but not the program's wiring: the
// core hooks make the widget layer's and the plug-in's objects with the plug-in library's own
// makers, and leave the game's, the lobby's and the deck editor's null; the Plugin page, never
// built, follows nothing. A test program registers the environment once (one line in a source file
// of its folder).
#pragma once

#include "core/CoreHooks.h"
#include "core/State.h"
#include "plugin/PluginFinderRecord.h"
#include "plugin/PluginHooks.h"
#include "plugin/PluginObjects.h"
#include "ui/draw/Color.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include "support/QuietHook.h"

#include <gtest/gtest.h>

class PluginStateObjectsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        gCoreHooks.MakeStateObjects = Make;
        gCoreHooks.CreatePluginObjects = ::CreatePluginObjects;
        gCoreHooks.FreeStateObjects = FreeAll;
        gPluginHooks.RefreshPluginPageButtons = QuietHook;
    }

private:
    static void Make(StateClass& state)
    {
        // A new state starts with no windows.
        GetToolkitWindows() = ToolkitWindows{};
        StateObjects& objects = state.GetOwnedObjects();
        objects.gridColor = new ColorClass();
        objects.gridColor->SetFromHexString("666666");
        objects.pluginFinder = new PluginFinderRecordClass();
    }

    static void FreeAll(StateClass& state)
    {
        FreeStateObject(GetToolkitWindows().mainWindow);
        FreePluginObjects(state);
        StateObjects& objects = state.GetOwnedObjects();
        FreeStateObject(objects.pluginFinder);
        FreeStateObject(objects.gridColor);
    }
};
