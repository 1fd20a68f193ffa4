// The legacy program reads only the keyword forms of plugininfo.txt: the sample keyword plug-in
// loads with its zones, phases and cards, the tagged sample plug-in is not a plug-in for it; its
// keyword form keeps the earlier zone limits and skips the later keys, a card needs a name, a set
// and an image, the card back is searched by the definition's card back names, and a load leaves
// the recent skins alone.
#include "core/State.h"
#include "plugin/Plugin.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

class PluginLegacyTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(PluginLegacyTest, KeywordPluginLoadsAndTaggedPluginDoesNot)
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

    ReplacePlugin(*gState, new PluginClass());
    PluginClass& tagged = *gState->GetPlugin();
    tagged.Load("Quillmoor");
    EXPECT_STREQ(tagged.GetName(), "");
    EXPECT_EQ(tagged.GetNumEntries(), 0);
}

TEST_F(PluginLegacyTest, TheKeywordFormKeepsTheLegacyLimitsAndSkipsTheLaterKeys)
{
    folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
    std::string info = folder.ReadFile("plugins/Pebblewick/plugininfo.txt");
    for (int i = 3; i <= 16; ++i)
        info += "ZONE" + std::to_string(i) + ":\"Zone " + std::to_string(i) + "\" 1 0\n";
    for (int i = 1; i <= 6; ++i)
        info += "SUPERZONE" + std::to_string(i) + ":\"Pile " + std::to_string(i) + "\" 1 0\n";
    info += "TABLEITEMSCALE:\"2\"\nMULTIPLECARDBACKSNAMESVISIBLETO:\"owner\"\n";
    folder.WriteFile("plugins/Pebblewick/plugininfo.txt", info);
    folder.WriteFile("plugins/Pebblewick/sets/Riverbed.txt",
                     folder.ReadFile("plugins/Pebblewick/sets/Riverbed.txt") +
                         "Ghost\tRiverbed\t\tSpirit\n\tRiverbed\tnameless\tStone\nLoose\t\tloose\tStone\n");
    gState->SetRecentSkin(0, "Moss");
    gState->SetNumRecentSkins(1);
    const float scale = gState->GetScaleFactor();

    PluginClass& plugin = *gState->GetPlugin();
    plugin.Load("Pebblewick");
    ASSERT_STREQ(plugin.GetName(), "Pebblewick");
    EXPECT_LE(plugin.GetNumDeckZones(), 5);
    EXPECT_EQ(plugin.GetNumGameZones(), 15);
    EXPECT_FLOAT_EQ(plugin.GetGridSize(), 0.03f) << "GRIDSIZE is not read";
    EXPECT_FLOAT_EQ(gState->GetScaleFactor(), scale) << "TABLEITEMSCALE is not read";
    EXPECT_EQ(plugin.GetMultipleCardBacksNamesVisibleTo(), 0);
    for (const char* name : {"Ghost", "Loose", ""})
        EXPECT_EQ(plugin.FindCardByName(name), -1) << name;
    EXPECT_GE(plugin.FindCardByName("River Frog"), 0);
    EXPECT_EQ(gState->GetNumRecentSkins(), 1);
}

TEST_F(PluginLegacyTest, OnlyAJpegCardBackIsLookedFor)
{
    folder.WriteFile("plugins/Pebblewick/sets/cardback.png", "png");
    folder.WriteFile("plugins/Pebblewick/cardback.bmp", "bmp");
    EXPECT_EQ(PluginClass::FindCardBackImagePathIn("plugins/Pebblewick/"), "");
    folder.WriteFile("plugins/Pebblewick/images/cardback.jpg", "jpg");
    EXPECT_EQ(PluginClass::FindCardBackImagePathIn("plugins/Pebblewick/"), "plugins/Pebblewick/images/cardback.jpg");
}

TEST_F(PluginLegacyTest, TheDefinitionsCardBackNamesAreLookedForInTheirOrderBeforeCardback)
{
    folder.CopyFixture("plugins-keyword/Pebblewick", "plugins/Pebblewick");
    PluginClass& plugin = *gState->GetPlugin();
    plugin.Load("Pebblewick");
    EXPECT_EQ(plugin.GetCardBackNames(), (std::vector<std::string>{"riverback", "mossback.jpg"}));
    const std::string folderPath = "plugins/Pebblewick/";
    EXPECT_EQ(plugin.FindCardBackImagePath(), folderPath + "images/riverback.jpg");
    // A plug-in folder not loaded is searched with the names of its own definition.
    EXPECT_EQ(PluginClass::FindCardBackImagePathIn(folderPath), folderPath + "images/riverback.jpg");
    folder.WriteFile("plugins/Pebblewick/sets/cardback.jpg", "jpg");
    std::remove((folder.Path() + "/plugins/Pebblewick/images/riverback.jpg").c_str());
    EXPECT_EQ(plugin.FindCardBackImagePath(), folderPath + "images/mossback.jpg");
    std::remove((folder.Path() + "/plugins/Pebblewick/images/mossback.jpg").c_str());
    EXPECT_EQ(plugin.FindCardBackImagePath(), folderPath + "sets/cardback.jpg");

    // The names end at the first one missing or malformed: unquoted, longer than 99 characters,
    // or naming another folder.
    const struct
    {
        const char* definition;
        std::vector<std::string> names;
    } cases[] = {
        {"CARDBACK0:\"a\"\r\nCARDBACK1:\"b.jpg\" \r\n", {"a", "b.jpg"}},
        {"CARDBACK0:\"a\"\nCARDBACK2:\"c\"\n", {"a"}},
        {"CARDBACK0:\"a\"\nCARDBACK1:b\nCARDBACK2:\"c\"\n", {"a"}},
        {"CARDBACK0:\"../../secure/PlayerProfile\"\nCARDBACK1:\"c\"\n", {}},
        {"CARDBACK0:\"\"\n", {}},
        {("CARDBACK0:\"" + std::string(100, 'x') + "\"\n").c_str(), {}},
    };
    for (const auto& c : cases) {
        std::istringstream definition(c.definition);
        EXPECT_EQ(PluginClass::ReadCardBackNames(definition), c.names) << c.definition;
    }
}

}  // namespace
