// The deck editor's list options: the display mode of the deck lists and the combining of reprints.
#pragma once

// Inverts the deck lists' display mode and applies it to every deck-zone list; nothing before the
// deck editor is built.
void ToggleDeckListMode();

// Inverts DECKLISTCOMBINEREPRINTS; the deck lists that would merge their reprint rows and the
// toggle that shows it arrive with the deck editor.
void ToggleCombineReprints();
