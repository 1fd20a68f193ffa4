// The screens' widget pointers as the widgets the tests set (support/TestWidgets.h), for the test
// programs that link the screens: gWidgetSlots = ScreensWidgetSlots in their hooks' set-up. The
// screens have one set, whichever state is current.
#pragma once

#include "screens/StateWidgets.h"

#include "support/TestWidgets.h"

inline TestWidgetSlots ScreensWidgetSlots(const StateClass*)
{
    StateWidgets& widgets = GetWidgets();
    return {widgets.tableView,    widgets.zoneViewer,     widgets.rightZoneViewer,
            widgets.gameLogField, widgets.pluginLogField, widgets.serverLogField};
}
