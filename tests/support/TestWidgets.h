// The widgets a test gives a state object in a test program below the screens, which has no
// screens' widget pointers: the views the table's hooks return and the log fields the stand-ins
// write to. Each state object has its own, empty when it is made (InstallStateObjectsForTests).
#pragma once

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
