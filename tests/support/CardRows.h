// A test plug-in's card database: columns Name, Set and Image, one row per "name\tset\timage",
// sorted as loading sorts it.
#pragma once

#include "plugin/Plugin.h"

#include <initializer_list>

inline void SetUpCardRows(PluginClass& plugin, std::initializer_list<const char*> rows)
{
    plugin.SetNumColumns(3);
    plugin.SetColumnName(0, "Name");
    plugin.SetColumnName(1, "Set");
    plugin.SetColumnName(2, "Image");
    for (const char* row : rows)
        plugin.ReadCardDataRow(0, row);
    plugin.SortCards();
}
