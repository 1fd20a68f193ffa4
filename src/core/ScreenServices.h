// What the layers below the screens ask of them: switching the main window's view and showing a
// card in the card viewer. The screens define them.
#pragma once

// Switches the main window to view (a MainView of core/MainViews.h); the deck editor's wheel lock
// is let go.
void SetMainWindowView(int view);

// Shows card (an index into the plug-in's cards) in the card viewer, recording where the request
// came from.
void ShowCardInViewer(int card, int source);
