// The core's tests make state objects without the subsystems above the core: while this lives the
// hooks of the state's life cycle make and free nothing, so such a state holds none of the owned
// objects (and its accessors of them must not be used). Declare it before the test's state.
#pragma once

#include "core/CoreHooks.h"

class StateWithoutObjects
{
public:
    StateWithoutObjects()
    {
        gCoreHooks.MakeStateObjects = Nothing;
        gCoreHooks.CreatePluginObjects = Nothing;
        gCoreHooks.FreeStateObjects = Nothing;
    }
    ~StateWithoutObjects() { gCoreHooks = CoreHooks{}; }
    StateWithoutObjects(const StateWithoutObjects&) = delete;
    StateWithoutObjects& operator=(const StateWithoutObjects&) = delete;

private:
    static void Nothing(StateClass&) {}
};
