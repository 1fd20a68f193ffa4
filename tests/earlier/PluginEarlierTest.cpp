// The earlier program reads only the keyword forms of plugininfo.txt: the sample keyword plug-in
// loads with its zones, phases and cards, the tagged sample plug-in is not a plug-in for it.
#include "core/State.h"
#include "plugin/Plugin.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

namespace {

class PluginEarlierTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(PluginEarlierTest, KeywordPluginLoadsAndTaggedPluginDoesNot)
{
    folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
    folder.CopyFixture("plugins/Quillmoor");

    PluginClass& plugin = *gState->GetPlugin();
    plugin.Load("Pebblewick");
    EXPECT_STREQ(plugin.GetName(), "Pebblewick");
    EXPECT_STREQ(gState->GetPluginNameText(), "Pebblewick");
    EXPECT_EQ(plugin.GetNumPhases(), 3);
    EXPECT_EQ(plugin.GetNumDeckZones(), 2);
    EXPECT_GT(plugin.GetNumGameZones(), 0);
    EXPECT_GT(plugin.GetNumEntries(), 0) << "its cards, read through setlist.txt";

    gState->ReplacePlugin(new PluginClass());
    PluginClass& tagged = *gState->GetPlugin();
    tagged.Load("Quillmoor");
    EXPECT_STREQ(tagged.GetName(), "");
    EXPECT_EQ(tagged.GetNumEntries(), 0);
}

}  // namespace
