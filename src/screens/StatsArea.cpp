// The game window's stats area (least form).
#include "screens/StatsArea.h"

// Least form: arrives with the player stats.
void StatFieldKeyFunction(int identifier, int row, int keySymbol)
{
}
