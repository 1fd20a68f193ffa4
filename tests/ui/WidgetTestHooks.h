// The hooks the widgets reach, for the widget tests. While this lives, each such hook that nothing
// installed answers as a program with nothing above the widgets would: no card viewer, and layout
// and screenshot steps that do nothing. When it goes the tables are as it found them, so that a
// hook no test expected still fails loudly. Test programs that install the program's own hooks keep them. A test sets a member
// of gUiHooks or gCoreHooks for an answer of its own; that too is undone when this goes.
#pragma once

#include "core/CoreHooks.h"
#include "ui/UiHooks.h"

#include <string>
#include <type_traits>

class WidgetTestHooks
{
public:
    WidgetTestHooks()
    {
        Fill(&CoreHooks::ShowCardInViewer, [](int, int) {});
        Fill(&UiHooks::SaveScreenshot, [](const void*, bool, std::string& name) { name.clear(); });
        Fill(&UiHooks::LayoutResizedWindow, [] {});
    }
    ~WidgetTestHooks()
    {
        gUiHooks = mFoundUi;
        gCoreHooks = mFoundCore;
    }
    WidgetTestHooks(const WidgetTestHooks&) = delete;
    WidgetTestHooks& operator=(const WidgetTestHooks&) = delete;

private:
    // Sets the member to fake when it is still the stand-in of a hook never installed.
    template <typename Hook>
    static void Fill(Hook UiHooks::*member, std::type_identity_t<Hook> fake)
    {
        if (gUiHooks.*member == UiHooks{}.*member)
            gUiHooks.*member = fake;
    }
    template <typename Hook>
    static void Fill(Hook CoreHooks::*member, std::type_identity_t<Hook> fake)
    {
        if (gCoreHooks.*member == CoreHooks{}.*member)
            gCoreHooks.*member = fake;
    }

    const UiHooks mFoundUi = gUiHooks;
    const CoreHooks mFoundCore = gCoreHooks;
};
