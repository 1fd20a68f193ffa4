// The game window's stats area: what its boxes ask of the screens (least form).
#include "ui/WidgetServices.h"

void StatFieldKeyFunction(int identifier, int row, int keySymbol)
{
}
