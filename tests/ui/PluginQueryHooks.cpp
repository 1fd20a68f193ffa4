// The widgets' tests draw cards of a real plug-in object: the plug-in section of the widget
// layer's hook table is the plug-in library's own, for every test of this program.
#include "plugin/PluginQueries.h"
#include "ui/UiHooks.h"

#include <gtest/gtest.h>

namespace {

class PluginQueryHooksEnvironment : public testing::Environment
{
public:
    void SetUp() override { InstallPluginQueryHooks(gUiHooks); }
};

const testing::Environment* const gPluginQueryHooks =
    testing::AddGlobalTestEnvironment(new PluginQueryHooksEnvironment);

}  // namespace
