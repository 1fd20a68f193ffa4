// The state's heap objects of the widget layer, which a plug-in change makes anew with the
// plug-in's own (plugin/PluginObjects.h): the sound mixer, the avatar and general image tables, the
// font measurements, the chat sound aliases and the pop-up menus.
#pragma once

class StateClass;

// Shuts down and deletes each of them, then creates new ones.
void CreateWidgetObjects(StateClass& state);
// Deletes them, the sound mixer last.
void FreeWidgetObjects(StateClass& state);
