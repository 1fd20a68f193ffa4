// Gives every pop-up kind a one-entry menu of its own (menu k for kind k), so that a test sees
// which kind a click asked for in the state's last pop-up kind.
#pragma once

#include "core/State.h"
#include "ui/menus/MenuPopRecord.h"

inline void GiveEveryPopupKindAMenu()
{
    auto* menus = new MenuPopRecordClass();
    ReplacePopupMenus(*gState, menus);
    for (int kind = 0; kind < PopupState::kNumPopupKinds; ++kind) {
        MenuPopClass menu;
        menu.SetId(kind);
        MenuPopEntryClass entry;
        entry.label = "entry";
        entry.value = 0;
        entry.kind = kMenuPopCommand;
        menu.AddEntry(entry);
        menus->AddPopup(menu);
        gState->GetPopupState().popupMenuByKind[kind] = kind;
    }
}
