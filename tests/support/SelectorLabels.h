// The entries of a pull-down selector as text, for comparing with the expected list.
#pragma once

#include "ui/menus/PullDownSelector.h"

#include <string>
#include <vector>

inline std::vector<std::string> SelectorLabels(const PullDownSelectorClass& selector)
{
    std::vector<std::string> labels;
    for (int i = 0; i < selector.GetNumEntries(); ++i)
        labels.emplace_back(selector.GetEntryName(i));
    return labels;
}
