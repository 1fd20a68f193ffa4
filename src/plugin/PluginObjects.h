// The state's heap objects, which a plug-in change makes anew: the plug-in and the download queue,
// with the widget layer's (ui/WidgetObjects.h). The core's hooks run these (app/CoreHooks.cpp,
// app/StateObjects.cpp).
#pragma once

class StateClass;

// Deletes the plug-in and the widget layer's heap objects and creates new ones. The download queue
// is made once and emptied after: a download worker may still be ending.
void CreatePluginObjects(StateClass& state);
// Deletes the download queue, the plug-in and the widget layer's heap objects.
void FreePluginObjects(StateClass& state);
