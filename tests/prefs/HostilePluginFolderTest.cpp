// A plug-in folder whose fixed-name files are links out of it, a link to /dev/zero, FIFOs,
// folders or oversized files: each such file is skipped with one log line and the rest loads.
#include "plugin/PluginTestSupport.h"

#include "commands/StartUpCommands.h"
#include "core/Files.h"
#include "prefs/StateKeyBindings.h"
#include "support/HostileFiles.h"
#include "ui/DrawTestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The sample plug-in, opened on a window so that its pictures become textures.
class HostilePluginFolderTest : public PluginTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(64, 64));
    }
    void TearDown() override { CloseDrawTestWindow(); }

    // Lays the sample plug-in anew, with a start-up command file and a key bindings file that
    // show in the logs when they are read.
    void LayPlugin()
    {
        std::filesystem::remove_all("plugins");
        folder.CopyFixture("plugins/Quillmoor");
        folder.WriteFile("plugins/Quillmoor/StartUpLogCommands.txt", "/rule\n");
        folder.WriteFile("plugins/Quillmoor/defaultbindings.xml", "<defaultbindings>\n<bindingmain4>CTRL+n\n");
    }

    // Loads the plug-in into a fresh state object as the program does, with every reader of a
    // fixed-name file.
    void LoadPlugin()
    {
        CapturedLogs::Plugin().clear();
        CapturedLogs::Game().clear();
        state.Renew();
        Plugin().Load("Quillmoor");
        SetDefaultKeyBindings(*gState);
        Plugin().LoadCardBackImage();
        Plugin().LoadArrowImage();
        RunPluginStartUpLogCommands(Plugin());
        Plugin().ComputeChecksum();
    }

    // The plug-in log lines that mention text.
    static int CountLogLines(const std::string& text)
    {
        FlushPendingLogLines();
        const auto& lines = CapturedLogs::Plugin();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

// A fixed-name file and what the plug-in has only when it was read.
struct FixedFile
{
    const char* name;
    int64_t cap;
    std::function<bool(PluginClass&)> read;
};

TEST_F(HostilePluginFolderTest, EachHostileFileIsSkippedWithOneLineAndTheRestLoads)
{
    const FixedFile files[] = {
        {"plugininfo.txt", kTextFileCap, [](PluginClass& p) { return p.GetNumGlobalStats() == 2; }},
        {"defaultchat.txt", kTextFileCap,
         [](PluginClass&) { return std::string(gState->GetDefaultCannedMessage(0)) == "Good luck, fellow scribe!"; }},
        {"version.txt", kTextFileCap, [](PluginClass& p) { return std::string(p.GetLastUpdate()) == "250614"; }},
        {"formats.txt", kTextFileCap, [](PluginClass& p) { return p.GetNumFormats() == 3; }},
        {"defaultbindings.xml", kTextFileCap,
         [](PluginClass&) { return GameLogHas("Unknown defaultbindings.xml format."); }},
        {"StartUpLogCommands.txt", kTextFileCap,
         [](PluginClass&) { return CountLogLines("start-up command \"/rule\"") == 1; }},
        {"sets/FirstFolio.txt", kCardDataFileCap,
         [](PluginClass& p) { return p.FindCardByNameAndSet("Moorland Copyist", "FirstFolio") >= 0; }},
        {"images/cardback.jpg", kImageFileCap,
         [](PluginClass& p) { return p.GetCardImages().IsImageLoaded(p.GetCardBackImageSlot()); }},
        {"images/arrow.png", kImageFileCap, [](PluginClass& p) { return p.GetArrowImageSlot() >= 0; }},
    };
    LayPlugin();
    LoadPlugin();
    for (const FixedFile& file : files)
        ASSERT_TRUE(file.read(Plugin())) << file.name << " is not read from the sample plug-in";

    OutsideFolder outside;
    for (Hostility hostility :
         {Hostility::kLinkOut, Hostility::kDevZero, Hostility::kFifo, Hostility::kFolder, Hostility::kOversized}) {
        for (const FixedFile& hostile : files) {
            const std::string what = std::string(hostile.name) + " as " + HostilityName(hostility);
            LayPlugin();
            ASSERT_TRUE(
                MakeHostile("plugins/Quillmoor/" + std::string(hostile.name), hostility, outside.Path(), hostile.cap))
                << what;
            LoadPlugin();

            const std::string base = std::filesystem::path(hostile.name).filename().string();
            const char* reason = hostility == Hostility::kOversized ? "larger than"
                                 : hostility == Hostility::kFifo || hostility == Hostility::kFolder
                                     ? "not a regular file"
                                     : "leads outside";
            EXPECT_EQ(CountLogLines(base), 1) << what;
            EXPECT_EQ(CountLogLines(reason), 1) << what;
            // Without its definition nothing of the plug-in loads; otherwise all but the one file.
            const bool rest = std::string(hostile.name) != "plugininfo.txt";
            for (const FixedFile& file : files)
                EXPECT_EQ(file.read(Plugin()), &file != &hostile && rest) << file.name << " with " << what;
        }
    }
}

TEST_F(HostilePluginFolderTest, AListedSetFileLinkedOutGivesNoColumnNamesAndNoCards)
{
    OutsideFolder outside;
    LayPlugin();
    // Without a list of card data files every file of sets/ is listed, links too.
    std::filesystem::remove("plugins/Quillmoor/ListOfCardDataFiles.txt");
    folder.WriteFile(outside.Path() + "/Leaked.txt", "Name\tLeaked\tColumns\nSecret Card\tLeaked\tx\n");
    std::filesystem::create_symlink(outside.Path() + "/Leaked.txt", "plugins/Quillmoor/sets/AAA.txt");
    LoadPlugin();
    EXPECT_EQ(Plugin().FindColumn("Leaked"), -1);
    EXPECT_STREQ(Plugin().GetColumnName(1), "Set");
    EXPECT_LT(Plugin().FindCardByNameAndSet("Secret Card", "Leaked"), 0);
    EXPECT_GE(Plugin().FindCardByNameAndSet("Moorland Copyist", "FirstFolio"), 0);
    EXPECT_EQ(CountLogLines("AAA.txt"), 1);
}

TEST_F(HostilePluginFolderTest, CardImageNamesLeavingTheFolderAreLoggedAndNeverOpened)
{
    LayPlugin();
    folder.WriteFile("plugins/Quillmoor/sets/FirstFolio.txt",
                     "Name\tSet\tImageFile\tType\tCost\tPower\tRarity\tSound\tText\n"
                     "Escapee\tFirstFolio\t../../../../secret\tScribe\t1\t1\tCommon\t\tx\n"
                     "Wanderer\t../../..\tfine\tScribe\t1\t1\tCommon\t\tx\n"
                     "Stayer\tFirstFolio\tinkwell_adept\tScribe\t1\t1\tCommon\t\tx\n");
    folder.WriteFile("secret.jpg", folder.ReadFile("plugins/Quillmoor/images/cardback.jpg"));
    LoadPlugin();
    EXPECT_EQ(CountLogLines("of the card \"Escapee\": it leads outside the plugin's folder."), 1);
    EXPECT_EQ(CountLogLines("of the card \"Wanderer\": it leads outside the plugin's folder."), 1);
    EXPECT_EQ(CountLogLines("Stayer"), 0);
    const int escapee = Plugin().FindCardByNameAndSet("Escapee", "FirstFolio");
    ASSERT_GE(escapee, 0);
    Plugin().RequestCardImage(escapee);
    Plugin().PumpImageLoadQueue();
    EXPECT_EQ(Plugin().GetCardImageSlot(0, escapee), -1);
}

}  // namespace
