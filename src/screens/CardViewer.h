// The card viewer of the game and deck editor screens.
#pragma once

// Shows card (an index into the plug-in's cards) in the card viewer, recording where the request
// came from. So far it only records the card and the source in the state object.
void ShowCardInViewer(int card, int source);
