// The game window's stats area: what its boxes ask of the screens.
#include "ui/WidgetServices.h"

// Least form: arrives with the player stats.
void StatFieldKeyFunction(int identifier, int row, int keySymbol) {}
