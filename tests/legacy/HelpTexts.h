// The legacy program shows no help texts: what a window still carries, for its tests to list.
#pragma once

#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Viewport.h"

#include <string>
#include <vector>

// "caption: help text" of every widget under panel that carries a help text; the scroll and
// resize bars' own help, which every build shows, aside.
inline void GatherHelpTexts(const ViewportClass* panel, std::vector<std::string>& found)
{
    for (int i = 0; i < panel->GetNumChildren(); ++i) {
        const ObjectClass* child = panel->GetChild(i);
        const bool bar = dynamic_cast<const ScrollBarClass*>(child) != nullptr ||
                         dynamic_cast<const ResizeBarClass*>(child) != nullptr;
        if (!bar && child->GetName()[0] != '\0')
            found.push_back(std::string(child->GetText()) + ": " + child->GetName());
        if (const auto* inner = dynamic_cast<const ViewportClass*>(child))
            GatherHelpTexts(inner, found);
    }
}
