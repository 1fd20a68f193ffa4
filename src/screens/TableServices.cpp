// What the table asks of the screens.
#include "table/TableServices.h"

// Least form: the erase-marks button arrives with the table's tool bar.
void RefreshEraseMarksButton() {}

// Least form: the fan button arrives with the zone panes; the viewers keep their fan mode.
void RefreshZoneFanButton() {}
