// Walking the state's pop-up menu tree by labels: a menu's labels, the submenu an entry opens, and
// choosing an entry at the end of a path of labels the way the menu widget chooses it (the menu's
// own callback gets the entry's value).
#pragma once

#include "core/State.h"
#include "table/PopupMenus.h"

#include <string>
#include <vector>

inline MenuPopClass* PopupMenuOfKind(int kind)
{
    return kind >= 0 && kind < PopupState::kNumPopupKinds
               ? FindPopupMenu(gState->GetPopupState().popupMenuByKind[kind])
               : nullptr;
}

// The labels of menu's entries, in order; none for a null menu.
inline std::vector<std::string> PopupMenuLabels(MenuPopClass* menu)
{
    std::vector<std::string> labels;
    for (int i = 0; menu != nullptr && i < menu->GetNumEntries(); ++i)
        labels.push_back(menu->GetEntry(i)->label);
    return labels;
}

// The entry of menu labelled label; null when there is none.
inline MenuPopEntryClass* FindPopupEntry(MenuPopClass* menu, const std::string& label)
{
    for (int i = 0; menu != nullptr && i < menu->GetNumEntries(); ++i)
        if (menu->GetEntry(i)->label == label)
            return menu->GetEntry(i);
    return nullptr;
}

// The submenu that entry label of menu opens; null when there is none.
inline MenuPopClass* PopupSubmenu(MenuPopClass* menu, const std::string& label)
{
    const MenuPopEntryClass* entry = FindPopupEntry(menu, label);
    return entry != nullptr && entry->kind == kMenuPopSubmenu ? FindPopupMenu(entry->value) : nullptr;
}

// Chooses the action entry at the end of path, from the menu of kind down its submenus. False when
// the path is not there.
inline bool ChoosePopupPath(int kind, const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    MenuPopClass* menu = PopupMenuOfKind(kind);
    for (size_t i = 0; i + 1 < path.size(); ++i)
        menu = PopupSubmenu(menu, path[i]);
    const MenuPopEntryClass* entry = FindPopupEntry(menu, path.back());
    if (entry == nullptr || entry->kind != kMenuPopCommand || menu->GetSelectionCallback() == nullptr)
        return false;
    menu->GetSelectionCallback()(entry->value);
    return true;
}
