// Rows for the spreadsheet tests.
#pragma once

#include "ui/lists/SpreadSheetEntry.h"

#include <vector>

// A row of value and id with cells in column order.
inline SpreadSheetEntryClass MakeRow(int value, const std::vector<const char*>& cells, int id = 0)
{
    SpreadSheetEntryClass row;
    row.SetValue(value);
    row.SetId(id);
    for (const char* cell : cells)
        row.AddCell(cell);
    return row;
}
