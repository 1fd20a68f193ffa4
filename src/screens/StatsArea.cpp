// The game window's stats area (least form).
#include "screens/StatsArea.h"

void StatFieldKeyFunction(int identifier, int row, int keySymbol)
{
}
