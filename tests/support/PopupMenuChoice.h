// Choosing a pop-up menu entry as a player does, without the pointer: the menu of a pop-up kind is
// walked down the submenus that the labels name, and the last entry's value goes to its menu's
// callback, as the menu widget hands it on.
#pragma once

#include "core/State.h"
#include "table/PopupMenus.h"
#include "ui/MenuPop.h"

#include <string>
#include <vector>

// The entry of menu with label; null when there is none.
inline const MenuPopEntryClass* FindPopupMenuEntry(MenuPopClass& menu, const std::string& label)
{
    for (int i = 0; i < menu.GetNumEntries(); ++i)
        if (menu.GetEntry(i)->label == label)
            return menu.GetEntry(i);
    return nullptr;
}

// The shown labels of menu, in order.
inline std::vector<std::string> PopupMenuLabels(MenuPopClass& menu)
{
    std::vector<std::string> labels;
    for (int i = 0; i < menu.GetNumEntries(); ++i)
        labels.push_back(menu.GetEntry(i)->label);
    return labels;
}

// The menu of pop-up kind.
inline MenuPopClass* FindPopupMenuOfKind(int kind)
{
    return FindPopupMenu(gState->GetPopupState().popupMenuByKind[kind]);
}

// Walks the menu of kind along labels (submenu entries, then one action entry) and calls the
// action's callback; the label that could not be followed, or "" when the choice was made.
inline std::string ChoosePopupMenuEntry(int kind, const std::vector<std::string>& labels)
{
    MenuPopClass* menu = FindPopupMenuOfKind(kind);
    for (size_t step = 0; menu != nullptr && step < labels.size(); ++step) {
        const MenuPopEntryClass* entry = FindPopupMenuEntry(*menu, labels[step]);
        if (entry == nullptr)
            return labels[step];
        if (step + 1 < labels.size()) {
            if (entry->kind != kMenuPopSubmenu)
                return labels[step];
            menu = FindPopupMenu(entry->value);
            continue;
        }
        if (entry->kind != kMenuPopCommand || menu->GetSelectionCallback() == nullptr)
            return labels[step];
        menu->GetSelectionCallback()(entry->value);
        return "";
    }
    return labels.empty() ? "(no labels)" : labels.front();
}
