// The legacy program's Join and Host windows.
#pragma once

class ViewportClass;

// Fill the two windows with their controls, one row under the other, and store them in the
// screens' widget pointers.
void BuildLegacyJoinWindow(ViewportClass* window);
void BuildLegacyHostingWindow(ViewportClass* window);
