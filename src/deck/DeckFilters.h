// The deck editor's filter rule, shared by the library and the card pool.
#pragma once

#include "ui/lists/SpreadSheetEntry.h"

// Whether cell passes one active filter record: the text operators only with a text, IS and IS
// NOT always, "is >" and "is <" by value between integer texts and otherwise failing only on an
// equal text; any other operator passes.
bool PassesFilter(const FilterClass& filter, const char* cell);
