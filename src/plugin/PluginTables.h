// Bounds-checked reads and writes of the plug-in's tables and the look-up by name, shared by the
// files of plugin/ that define the accessors of the plug-in's parts. Not for other folders.
#pragma once

#include "core/TextHelpers.h"

#include <algorithm>
#include <string>
#include <vector>

inline bool IsBelow(int index, int bound)
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(bound);
}

inline const char* TextOrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

template <typename Table>
const char* GetText(const Table& table, int i)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i].c_str() : "";
}

template <typename Table>
void SetText(Table& table, int i, const char* text)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i] = TextOrEmpty(text);
}

// Stores text at index i of a table that grows up to limit entries; beyond the limit nothing.
inline void SetGrowingText(std::vector<std::string>& table, int limit, int i, const char* text)
{
    if (!IsBelow(i, limit))
        return;
    if (static_cast<size_t>(i) >= table.size())
        table.resize(static_cast<size_t>(i) + 1);
    table[i] = TextOrEmpty(text);
}

template <typename Table, typename Value>
Value GetValue(const Table& table, int i, Value beyond)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i] : beyond;
}

template <typename Table, typename Value>
void SetValue(Table& table, int i, Value value)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i] = value;
}

// The same for one member of the entries of a table of structs.
template <typename Table, typename Entry>
const char* GetMemberText(const Table& table, int i, std::string Entry::*member)
{
    return IsBelow(i, static_cast<int>(table.size())) ? (table[i].*member).c_str() : "";
}

template <typename Table, typename Entry>
void SetMemberText(Table& table, int i, std::string Entry::*member, const char* text)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i].*member = TextOrEmpty(text);
}

template <typename Table, typename Entry, typename Value>
Value GetMember(const Table& table, int i, Value Entry::*member, Value beyond)
{
    return IsBelow(i, static_cast<int>(table.size())) ? table[i].*member : beyond;
}

template <typename Table, typename Entry, typename Value>
void SetMember(Table& table, int i, Value Entry::*member, Value value)
{
    if (IsBelow(i, static_cast<int>(table.size())))
        table[i].*member = value;
}

// Index of the first of count entries whose text (textOf(entry)) equals name without regard to
// case; -1 none.
template <typename Table, typename TextOf>
int FindName(const Table& table, int count, const char* name, TextOf textOf)
{
    if (name == nullptr)
        return -1;
    const int end = std::min(count, static_cast<int>(table.size()));
    for (int i = 0; i < end; ++i) {
        if (IsEqualNoCase(textOf(table[i]), name))
            return i;
    }
    return -1;
}

// The text of an entry of the zone and column tables, and of a plain table of texts.
constexpr auto kNameOf = [](const auto& entry) { return entry.name.c_str(); };
constexpr auto kTextOf = [](const std::string& text) { return text.c_str(); };
