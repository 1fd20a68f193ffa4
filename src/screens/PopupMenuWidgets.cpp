// The pop-up menu widgets that show the table's menus.
#include "screens/PopupMenuWidgets.h"

#include "core/State.h"
#include "table/PopupMenus.h"
#include "ui/MenuPopRecord.h"

// Carries the table's menu descriptions over into pop-up widgets found by menu id, refilling a
// widget that exists and adding one otherwise; clearing swaps in a new, empty record.
void ClearPopupMenuWidgets()
{
    ReplacePopupMenus(*gState, new MenuPopRecordClass());
}

void ShowPopupMenuWidget(const PopupMenu& menu)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr)
        return;
    MenuPopClass* widget = menus->GetPopup(menus->FindIndexById(menu.id));
    if (widget == nullptr) {
        MenuPopClass added;
        added.SetId(menu.id);
        // The pointer is fetched from the record by the new index, so the rows go into the stored
        // widget and not into the local one.
        widget = menus->GetPopup(menus->AddPopup(added));
        if (widget == nullptr)
            return;
    }
    widget->SetSelectionCallback(menu.callback);
    widget->SetRowLimit(menu.rowLimit);
    widget->Clear();
    for (const PopupMenuEntry& row : menu.entries) {
        MenuPopEntryClass entry;
        entry.label = row.label;
        entry.value = row.value;
        entry.kind = row.kind;
        widget->AddEntry(entry);
    }
    widget->ComputeWidth();
}
