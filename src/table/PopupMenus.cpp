// The pop-up menu list's life cycle and the three operations every menu builder uses.
#include "table/PopupMenus.h"

#include "core/State.h"
#include "table/TableMenus.h"
#include "table/ZoneMenus.h"
#include "ui/MenuPopRecord.h"

void BuildAllPopupMenus()
{
    ReplacePopupMenus(*gState, new MenuPopRecordClass());
    BuildTableMenus();
    BuildZoneViewerCardMenu();
    BuildPlayerZoneMenu();
    BuildSharedZoneMenu();
    BuildStatMenus();
}

void BuildTableMenus()
{
    BuildCountMenus();
    BuildTableCardMenu();
}

int CreatePopupMenu(MenuPopCallback callback)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    if (menus == nullptr)
        return -1;
    MenuPopClass menu;
    menu.SetId(menus->GetEntryCounter());
    menu.SetSelectionCallback(callback);
    const int index = menus->AddPopup(menu);
    if (index < 0)
        return -1;
    return menus->GetPopup(index)->GetId();
}

namespace {

MenuPopClass* LastPopupMenu()
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    return menus == nullptr ? nullptr : menus->GetPopup(menus->GetNumEntries() - 1);
}

void AddEntry(const char* label, int value, int kind)
{
    MenuPopClass* menu = LastPopupMenu();
    if (menu == nullptr)
        return;
    MenuPopEntryClass entry;
    entry.label = label;
    entry.value = value;
    entry.kind = kind;
    menu->AddEntry(entry);
}

}  // namespace

void AddPopupMenuEntry(const char* label, int value)
{
    AddEntry(label, value, kMenuPopCommand);
}

void AddPopupSubmenuEntry(const char* label, int menu)
{
    AddEntry(label, menu, kMenuPopSubmenu);
}

void SetPopupMenuForKind(int kind, int menu)
{
    PopupState& popups = gState->GetPopupState();
    if (kind >= 0 && kind < PopupState::kNumPopupKinds)
        popups.popupMenuByKind[kind] = menu;
}

MenuPopClass* FindPopupMenu(int menu)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    return menus == nullptr ? nullptr : menus->GetPopup(menus->FindIndexById(menu));
}
