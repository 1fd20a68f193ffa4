// Reading a count and a card name from one line of a plain deck list or of pasted text.
#pragma once

#include <string>

// A card line is a count word ("4", "4x", "4X", a 4 followed by high bytes such as a
// multiplication sign) above 0, a tab, blank or byte 202, and a card name found in the card
// database without regard to case (the first in database order). Returns the count and leaves the
// line holding the card name and cardIndex the card; 0 (nothing changed) for any other line, and
// for a count that is not below the number of cards in the database.
int ParseLeadingNumber(int& cardIndex, std::string& line);
