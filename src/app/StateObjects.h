// The program's state objects: the objects of every subsystem that the state object owns, made and
// freed here because only the program's wiring may name them all. The core's hooks run these
// (app/CoreHooks.cpp).
#pragma once

class StateClass;

// Makes the objects state holds from its construction on, in their order; the grid colour starts
// as 666666. Its heap objects are the plug-in's (plugin/PluginObjects.h).
void MakeStateObjects(StateClass& state);
// Deletes state's window tree (the screens' root viewport owns every widget below it), then every
// object state owns: the heap objects first, then the others in the reverse of their making.
void FreeStateObjects(StateClass& state);
