// What the table asks of the screens.
#include "table/TableServices.h"

// Least form: the erase-marks button arrives with the table's tool bar.
void RefreshEraseMarksButton() {}
