// MenuPopRecordClass: the list of every pop-up menu, owned by the state object and rebuilt with
// the plug-in. So far an empty list; the menus come with the widget layer.
#pragma once

#include "core/Record.h"

class MenuPopRecordClass : public RecordClass
{
public:
    MenuPopRecordClass() = default;
};
