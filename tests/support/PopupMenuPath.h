// Walking the table's pop-up menu tree by labels: a menu's shown labels, the submenu an entry
// opens, and choosing an entry at the end of a path of labels the way the menu widget chooses it
// (the menu's own callback gets the entry's value).
#pragma once

#include "core/State.h"
#include "table/PopupMenus.h"

#include <string>
#include <vector>

inline PopupMenu* PopupMenuOfKind(int kind)
{
    return kind >= 0 && kind < PopupState::kNumPopupKinds
               ? FindPopupMenu(gState->GetPopupState().popupMenuByKind[kind])
               : nullptr;
}

// The labels of menu's shown entries, in order; none for a null menu.
inline std::vector<std::string> PopupMenuLabels(const PopupMenu* menu)
{
    std::vector<std::string> labels;
    for (int i = 0; menu != nullptr && i < ShownPopupRows(*menu); ++i)
        labels.push_back(menu->entries[static_cast<size_t>(i)].label);
    return labels;
}

// The shown entry of menu labelled label; null when there is none.
inline const PopupMenuEntry* FindPopupEntry(const PopupMenu* menu, const std::string& label)
{
    for (int i = 0; menu != nullptr && i < ShownPopupRows(*menu); ++i)
        if (menu->entries[static_cast<size_t>(i)].label == label)
            return &menu->entries[static_cast<size_t>(i)];
    return nullptr;
}

// The submenu that entry label of menu opens; null when there is none.
inline PopupMenu* PopupSubmenu(const PopupMenu* menu, const std::string& label)
{
    const PopupMenuEntry* entry = FindPopupEntry(menu, label);
    return entry != nullptr && entry->kind == kMenuPopSubmenu ? FindPopupMenu(entry->value) : nullptr;
}

// Chooses the action entry at the end of path, from the menu of kind down its submenus. False when
// the path is not there.
inline bool ChoosePopupPath(int kind, const std::vector<std::string>& path)
{
    if (path.empty())
        return false;
    const PopupMenu* menu = PopupMenuOfKind(kind);
    for (size_t i = 0; i + 1 < path.size(); ++i)
        menu = PopupSubmenu(menu, path[i]);
    const PopupMenuEntry* entry = FindPopupEntry(menu, path.back());
    if (entry == nullptr || entry->kind != kMenuPopCommand || menu->callback == nullptr)
        return false;
    menu->callback(entry->value);
    return true;
}
