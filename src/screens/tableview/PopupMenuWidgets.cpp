// The pop-up menu widgets that show the table's menus.
#include "screens/tableview/PopupMenuWidgets.h"

#include "core/State.h"
#include "game/PlayerRights.h"
#include "table/PopupMenus.h"
#include "ui/menus/MenuPopRecord.h"

namespace {

// True when widget has as many rows as menu, of the same kinds in order.
bool HasRowKinds(MenuPopClass& widget, const PopupMenu& menu)
{
    for (size_t i = 0; i < menu.entries.size(); ++i) {
        const MenuPopEntryClass* entry = widget.GetEntry(static_cast<int>(i));
        if (entry == nullptr || entry->kind != menu.entries[i].kind)
            return false;
    }
    return widget.GetEntry(static_cast<int>(menu.entries.size())) == nullptr;
}

}  // namespace

void ClearPopupMenuWidgets()
{
    auto* menus = new MenuPopRecordClass();
    // Whoever may not open menus (a watcher) gets none.
    menus->SetMayOpenFunction(YouMayOpenMenus);
    ReplacePopupMenus(*gState, menus);
}

void ShowPopupMenuWidget(const PopupMenu& menu)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr)
        return;
    menus->SetMayOpenFunction(YouMayOpenMenus);
    MenuPopClass* widget = menus->GetPopup(menus->FindIndexById(menu.id));
    if (widget == nullptr) {
        MenuPopClass added;
        added.SetId(menu.id);
        widget = menus->GetPopup(menus->AddPopup(added));
        if (widget == nullptr)
            return;
    }
    widget->SetSelectionCallback(menu.callback);
    widget->SetRowLimit(menu.rowLimit);
    if (HasRowKinds(*widget, menu)) {
        // Relabelled rows: the width is measured once, from the width the menu had.
        for (size_t i = 0; i < menu.entries.size(); ++i) {
            MenuPopEntryClass* entry = widget->GetEntry(static_cast<int>(i));
            entry->label = menu.entries[i].label;
            entry->value = menu.entries[i].value;
        }
        widget->ComputeWidth();
        return;
    }
    widget->Clear();
    for (const PopupMenuEntry& row : menu.entries) {
        MenuPopEntryClass entry;
        entry.label = row.label;
        entry.value = row.value;
        entry.kind = row.kind;
        widget->AddEntry(entry);
    }
}
