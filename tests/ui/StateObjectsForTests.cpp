// The widgets' tests make their state objects with the widget layer's own makers: the grid colour
// and the widget layer's heap objects; the plug-in's and the game's stay null.
#include "core/CoreHooks.h"
#include "core/State.h"
#include "ui/draw/Color.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"
#include "ui/WidgetObjects.h"

#include "support/TestWidgets.h"

#include <gtest/gtest.h>

namespace {

class WidgetStateObjectsEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        gCoreHooks.MakeStateObjects = [](StateClass& state) {
            // A new state starts with no windows and no widgets of the test's.
            GetToolkitWindows() = ToolkitWindows{};
            TestWidgetsOf(&state) = TestWidgets{};
            state.GetOwnedObjects().gridColor = new ColorClass();
            state.GetOwnedObjects().gridColor->SetFromHexString("666666");
        };
        gCoreHooks.CreatePluginObjects = CreateWidgetObjects;
        gCoreHooks.FreeStateObjects = [](StateClass& state) {
            FreeStateObject(GetToolkitWindows().mainWindow);
            FreeWidgetObjects(state);
            FreeStateObject(state.GetOwnedObjects().gridColor);
        };
    }
};

const testing::Environment* const gStateObjects = testing::AddGlobalTestEnvironment(new WidgetStateObjectsEnvironment);

}  // namespace
