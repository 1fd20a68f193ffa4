// The one set of the screens' widget pointers. Its toolkit part is the widget layer's from the
// start: constant-initialized, it is in place before any code runs.
#include "screens/StateWidgets.h"

namespace {

StateWidgets gWidgets;
[[maybe_unused]] const bool gToolkitWindowsSet = (SetToolkitWindows(gWidgets), true);

}  // namespace

StateWidgets& GetWidgets()
{
    return gWidgets;
}

void ResetWindowPointers()
{
    gWidgets = StateWidgets{};
}
