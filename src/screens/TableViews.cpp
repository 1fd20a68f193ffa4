// The table's views that the screens hold.
#include "screens/TableViews.h"

#include "core/State.h"
#include "core/StateWidgets.h"

// Fetches the pointer from the state's widgets on each call and keeps no copy here.
TableViewportClass* TableViewWidget()
{
    return gState->GetWidgets().tableView;
}

ZoneViewportClass* ZoneViewerWidget()
{
    return gState->GetWidgets().zoneViewer;
}

ZoneViewportClass* RightZoneViewerWidget()
{
    return gState->GetWidgets().rightZoneViewer;
}

RevealedViewportClass* RevealedViewWidget(int i)
{
    // The check comes before the array is indexed: -1 and kNumRevealWindows itself both give null.
    if (i < 0 || i >= StateWidgets::kNumRevealWindows)
        return nullptr;
    return gState->GetWidgets().revealWindows[i].view;
}
