// The earlier program's Join and Host windows.
#pragma once

class ViewportClass;

// Fill the two windows with their controls, one row under the other, and store them in the
// screens' widget pointers.
void BuildEarlierJoinWindow(ViewportClass* window);
void BuildEarlierHostingWindow(ViewportClass* window);
