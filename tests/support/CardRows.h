// Test plug-ins' card databases, sorted as loading sorts them.
#pragma once

#include "plugin/Plugin.h"

#include <cstddef>
#include <initializer_list>

// Columns Name, Set and Image, one row per "name\tset\timage".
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

// A plug-in's card database for the deck editor's lists: columns Name, Set, Image, Type and Cost,
// every one but Image shown in the lists (in that order), Type as the type column; one row per
// "name\tset\timage\ttype\tcost", sorted as loading sorts it.
template <size_t N>
inline void SetUpListedCardRows(PluginClass& plugin, const char* const (&rows)[N])
{
    const char* const names[] = {"Name", "Set", "Image", "Type", "Cost"};
    plugin.SetNumColumns(5);
    for (int c = 0; c < 5; ++c)
        plugin.SetColumnName(c, names[c]);
    const int shown[] = {0, 1, 3, 4};
    for (int k = 0; k < 4; ++k) {
        plugin.SetColumnShown(shown[k], 1);
        plugin.SetColumnOrder(k, shown[k]);
    }
    plugin.SetNumOrderedColumns(4);
    plugin.SetTypeColumn(3);
    for (const char* row : rows)
        plugin.ReadCardDataRow(0, row);
    plugin.SortCards();
}
