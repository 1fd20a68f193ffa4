// MenuPopRecordClass: the list of every pop-up menu, owned by the state object and rebuilt with
// the plug-in. So far an empty list; the menus come with the widget layer.
#pragma once

#include "core/Record.h"

class MenuPopRecordClass : public RecordClass
{
public:
    MenuPopRecordClass() = default;

    // Whether the open pop-up menu, with its open submenus, fits on the screen.
    bool OpenFitsOnScreen() const { return true; }
    // Makes the open pop-up menu's submenus open to the left (true) or to the right.
    void SetOpenOpensLeft(bool /*opensLeft*/) {}
    // Draws the open pop-up menu.
    void DrawOpen() {}
    // Closes the open pop-up menu; nothing when none is open.
    void CloseOpen() {}
};
