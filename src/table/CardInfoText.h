// The card viewers' text: the card's data as lines that fit the viewer.
#pragma once

#include <string>
#include <vector>

// Fills line table 0 (the game window's viewer) or, for any other table, the second viewer's with
// "column: field" for every non-empty field of card but column 2, wrapped to width - 2 pixels; a
// card outside the plug-in's card table gives the one line "Spawned Card".
void ComposeCardInfoText(int card, int width, int table);

// "column: field" for every non-empty field of card but column 2, in column order; none for a card
// outside the plug-in's card table.
std::vector<std::string> CardFieldLines(int card);

// The card text box is never narrower than this.
inline constexpr int kMinCardTextWidth = 150;
