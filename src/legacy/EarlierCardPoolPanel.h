// The earlier program's card pool panel.
#pragma once

class ViewportClass;

// Builds the panel's count labels, list and buttons into panel.
void BuildEarlierCardPoolPanel(ViewportClass* panel);
