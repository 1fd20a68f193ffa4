// The state's heap objects, which a plug-in change makes anew: the sound mixer, the plug-in, the
// avatar and general image tables, the download queue, the font measurements, the chat sound
// aliases and the pop-up menus. The core's hooks run these (app/CoreHooks.cpp, app/StateObjects.cpp).
#pragma once

class StateClass;

// Shuts down and deletes each heap object of state, then creates new ones in the same order. The
// download queue is made once and emptied after: a download worker may still be ending.
void CreatePluginObjects(StateClass& state);
// Deletes state's heap objects, the download queue with them, in the reverse of their making.
void FreePluginObjects(StateClass& state);
