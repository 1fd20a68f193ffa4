// The widgets a test gives a state object where the program keeps them among the screens' widget
// pointers: the views the table's hooks return and the log fields the stand-ins write to. Below
// the screens each state object has its own, empty when it is made (InstallStateObjectsForTests).
#pragma once

#include "core/State.h"

#include <map>

class RevealedViewportClass;
class StateClass;
class TableViewportClass;
class TextFieldClass;
class ZoneViewportClass;

struct TestWidgets
{
    static constexpr int kNumRevealWindows = 10;

    TableViewportClass* tableView = nullptr;
    ZoneViewportClass* zoneViewer = nullptr;
    ZoneViewportClass* rightZoneViewer = nullptr;
    RevealedViewportClass* revealedViews[kNumRevealWindows] = {};
    TextFieldClass* gameLogField = nullptr;
    TextFieldClass* pluginLogField = nullptr;
    TextFieldClass* serverLogField = nullptr;
};

inline TestWidgets& TestWidgetsOf(const StateClass* state)
{
    static std::map<const StateClass*, TestWidgets> widgets;
    return widgets[state];
}

// The widgets a test sets that the program keeps among the screens' widget pointers: the state's
// own of the test, unless a test program that links the screens points gWidgetSlots at the
// screens' (support/ScreensWidgetSlots.h) in its hooks' set-up.
struct TestWidgetSlots
{
    TableViewportClass*& tableView;
    ZoneViewportClass*& zoneViewer;
    ZoneViewportClass*& rightZoneViewer;
    TextFieldClass*& gameLogField;
    TextFieldClass*& pluginLogField;
    TextFieldClass*& serverLogField;
};

inline TestWidgetSlots OwnWidgetSlots(const StateClass* state)
{
    TestWidgets& widgets = TestWidgetsOf(state);
    return {widgets.tableView,    widgets.zoneViewer,     widgets.rightZoneViewer,
            widgets.gameLogField, widgets.pluginLogField, widgets.serverLogField};
}

inline TestWidgetSlots (*gWidgetSlots)(const StateClass* state) = OwnWidgetSlots;
