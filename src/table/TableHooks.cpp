// The table's hook table, every hook missing until the program's wiring or a test installs it.
#include "table/TableHooks.h"

TableHooks gTableHooks;
