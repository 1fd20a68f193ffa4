// Hostile settings files: the files themselves as FIFOs, devices, folders, links out or oversized,
// and files holding names that lead out of their folders or numbers far out of range. Each is
// read safely (what is refused takes its default) or refused with one line in the debug file.
#include "prefs/BotPreferences.h"
#include "prefs/PlayerProfile.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"
#include "prefs/RecentDecks.h"

#include "core/Files.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "server/Client.h"
#include "server/Server.h"
#include "ui/draw/Skin.h"

#include "support/HostileFiles.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Tests mix folder.WriteFile with plain std::filesystem calls on the same relative paths, so both
// have to mean the same work folder. The plug-in is only named here and never loaded, which is
// enough for readers whose files lie under plugins/Quillmoor/.
class HostileSettingsTest : public WorkFolderTest
{
protected:
    HostileSettingsTest()
    {
        // The skin file is copied before anything reads it, and Restart() runs last, so a test
        // begins with a fresh state and an empty log.
        folder.CopyFixture("workfolder/skins/default.txt", "skins/default.txt");
        gSkin = new SkinClass();
        Restart();
    }
    ~HostileSettingsTest() override
    {
        // The body of the destructor runs before the members go, so the skin is deleted while the
        // state still exists. The pointer is cleared because gSkin is global and outlives this
        // test.
        delete gSkin;
        gSkin = nullptr;
    }

    // A fresh state as a new start makes it, the sample plug-in's name in place, and no refusal
    // logged yet.
    void Restart()
    {
        // Renewing comes first: the names below are put into the new state and would be lost if it
        // were renewed after them.
        state.Renew();
        gState->GetPlugin()->SetName("Quillmoor");
        gState->SetPluginNameText("Quillmoor");
        gState->AddRecentPluginName("Quillmoor");
        // The same path is refused again in later rounds and each round expects its own line, so
        // the memory of logged refusals has to go together with the log. Removing a file that does
        // not exist is no error, so the first call works too.
        ForgetLoggedFileRefusals();
        std::filesystem::remove("000Debug.txt");
    }

    // The lines of the debug file that hold text.
    int CountDebugLines(const std::string& text) const
    {
        // An empty text is found in every line, so CountDebugLines("") gives the number of lines
        // in the whole log. A line holding the text twice still counts once.
        std::istringstream lines(folder.ReadFile("000Debug.txt"));
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    // Constructed before the constructor's body runs, which is why Restart() can already be called
    // there.
    TestState state;
};

// A settings file, what it holds when it is read, its reader and whether the reader took it.
struct SettingsFile
{
    const char* path;
    // Null for the skin alone, whose text is put together at run time; lay() fills it in.
    const char* content;
    std::function<void()> read;
    // Has to be false on a fresh state and true after the content above was read, or a refused
    // file could not be told from a read one.
    std::function<bool()> wasRead;
};

// The first loop proves that each reader takes its plain file and logs nothing. Without it the
// EXPECT_FALSE of the second loop could hold for a file that never worked. The second loop then
// runs five hostilities over six files, 30 rounds, with one file hostile at a time.
TEST_F(HostileSettingsTest, EachSettingsFileThatIsNoPlainFileInItsFolderReadsAsMissingWithOneLine)
{
    // The deck that the recentdecks.txt below names, so that its entry leads to a file in decks/.
    folder.WriteFile("plugins/Quillmoor/decks/kept.dek", "");
    const SettingsFile files[] = {
        {kPreferencesPath, "ANGLE:20\r\n", [] { LoadPreferences(); },
         [] { return gState->GetTableSettings().angle == 20.0f; }},
        {kPlayerProfilePath, "PLAYERPROFILENAME:Ann\r\n", [] { ReadPlayerProfile(); },
         [] { return std::string(gState->GetLocalClient().GetName()) == "Ann"; }},
        {"plugins/Quillmoor/pluginpreferences.txt",
         "<pluginpreferences>\n<counterstyle>1</counterstyle>\n</pluginpreferences>\n", [] { LoadPluginPreferences(); },
         [] { return gState->GetCounterSettings().style == 1; }},
        {"plugins/Quillmoor/recentdecks.txt", "RECENTDECK0:kept.dek\r\n", [] { ReadRecentDecks(); },
         [] { return gState->GetRecentDecks().GetCount() == 1; }},
        {kBotPreferencesPath, "<botpreferences>\n<timebetweenlower>12</timebetweenlower>\n</botpreferences>\n",
         [] { ReadBotPreferences(); }, [] { return gState->GetServer().GetBotSettings().timeBetweenLower == 12; }},
        {"skins/default.txt", nullptr, [] { LoadSkinByName("default"); },
         [] { return std::string(gState->GetSkinName()) == "marker.jpg"; }},
    };
    // Read once, before the loops write over skins/default.txt. The line put in front makes the
    // loaded skin report marker.jpg, which tells it from the skin as copied.
    const std::string skin = "IMAGE:marker.jpg\r\n" + folder.ReadFile("skins/default.txt");
    const auto lay = [&](const SettingsFile& file) {
        folder.WriteFile(file.path, file.content != nullptr ? file.content : skin);
    };
    for (const SettingsFile& file : files) {
        lay(file);
        Restart();
        file.read();
        ASSERT_TRUE(file.wasRead()) << file.path << " is not read as it stands";
        // Silence on a plain file means that the single line expected further down comes from the
        // hostility.
        ASSERT_EQ(CountDebugLines(""), 0) << file.path;
    }

    OutsideFolder outside;
    for (Hostility hostility :
         {Hostility::kLinkOut, Hostility::kDevZero, Hostility::kFifo, Hostility::kFolder, Hostility::kOversized}) {
        for (const SettingsFile& file : files) {
            const std::string what = std::string(file.path) + " as " + HostilityName(hostility);
            // remove_all takes away a link itself and not what it points to, and it also clears a
            // folder, so the good content is laid on an empty place before MakeHostile changes it.
            std::filesystem::remove_all(file.path);
            lay(file);
            ASSERT_TRUE(MakeHostile(file.path, hostility, outside.Path(), kTextFileCap)) << what;
            // Comes after the file is laid and before it is read, so the state holds defaults and
            // the log has only what this read writes.
            Restart();
            file.read();
            EXPECT_FALSE(file.wasRead()) << what;
            // kDevZero shares the last case with kLinkOut: the expected complaint is where the
            // path leads, although a device is not a regular file either. A reader that tested the
            // kind of file first would log another reason and fail here.
            const char* reason = hostility == Hostility::kOversized ? "larger than"
                                 : hostility == Hostility::kFifo || hostility == Hostility::kFolder
                                     ? "not a regular file"
                                     : "leads outside";
            // With one line in the whole log, the two counts after this one must both have found
            // that same line, so it names the file and gives the reason.
            EXPECT_EQ(CountDebugLines(""), 1) << what << ": " << folder.ReadFile("000Debug.txt");
            EXPECT_EQ(CountDebugLines(std::filesystem::path(file.path).stem().string()), 1) << what;
            EXPECT_EQ(CountDebugLines(reason), 1) << what;
            // The plain file is put back because a reader may open more than its own file:
            // LoadPreferences() reads the recent decks too, and a hostile one left there would add
            // a second line.
            std::filesystem::remove_all(file.path);
            lay(file);
        }
    }
}

// Each case writes one file, starts anew, reads it, checks the state and then accounts for every
// log line.
TEST_F(HostileSettingsTest, NamesLeadingOutOfTheirFoldersAndNumbersOutOfRangeAreRefusedOrBrought)
{
    OutsideFolder outside;
    // The targets really exist, so a refusal cannot be explained by a missing file.
    for (const char* name : {"secret.txt", "secret.jpg", "secret.dek", "owl.jpg"})
        folder.WriteFile(outside.Path() + "/" + name, "x");
    // The one sound that may be kept, as it lies in sounds/ itself.
    folder.WriteFile("sounds/secret.wav", "x");
    folder.WriteFile("plugins/Quillmoor/decks/kept.dek", "");
    std::filesystem::create_directories("images/avatars");
    // The name linked/secret has no ".." in it and looks as if it stayed in skins/; only following
    // the link shows that it leaves.
    std::filesystem::create_directory_symlink(outside.Path(), "skins/linked");
    // Three steps up lead out of skins/, images/avatars/ and plugins/Quillmoor/decks/ alike. From
    // decks/, three folders deep, they end in the work folder itself, which is already outside the
    // folder allowed.
    const std::string out = "../../../" + std::filesystem::path(outside.Path()).filename().string();

    struct Case
    {
        const char* what;
        const char* path;  // the settings file
        std::string content;
        std::function<void()> read;
        std::function<void(StateClass&)> check;
        // The number of entries is also the number of lines allowed in all, so an empty list
        // demands a silent read.
        std::vector<std::string> lines;  // each once in the debug file
    };
    const Case cases[] = {
        {"recent skins, backgrounds and sounds out of their folders",
         "plugins/Quillmoor/pluginpreferences.txt",
         "<pluginpreferences>\n<recentskins>" + out + "/secret</recentskins>\n<recentskins>linked/secret</recentskins>\n"
             "<recentskins>default</recentskins>\n<recenttablebackgrounds>" + out +
             "/secret</recenttablebackgrounds>\n<recentzonebackgrounds>/etc/secret.jpg</recentzonebackgrounds>\n"
             "<recentoutgoingsound>sounds/../" + out + "/secret.wav</recentoutgoingsound>\n"
             "<recentincomingsound>sounds/secret.wav</recentincomingsound>\n</pluginpreferences>\n",
         [] { LoadPluginPreferences(); },
         [](StateClass& s) {
             // Two of the three skins are refused and the third moves up to slot 0. A failing
             // ASSERT leaves only this lambda, so the log checks of the loop still run.
             ASSERT_EQ(s.GetNumRecentSkins(), 1);
             EXPECT_STREQ(s.GetRecentSkin(0), "default");
             EXPECT_STREQ(s.GetRecentTableBackground(0), "default") << "an emptied list takes the default";
             EXPECT_STREQ(s.GetRecentZoneBackground(0), "default");
             // A refused sound leaves an empty name, unlike the backgrounds, which fall back to
             // "default".
             EXPECT_STREQ(s.GetPlugin()->GetRecentOutgoingSound(0), "");
             EXPECT_STREQ(s.GetPlugin()->GetRecentIncomingSound(0), "sounds/secret.wav");
         },
         {"\"" + out + "/secret.txt\" in plugins/Quillmoor/pluginpreferences.txt leads outside skins/",
          "\"linked/secret.txt\" in plugins/Quillmoor/pluginpreferences.txt leads outside skins/",
          "leads outside images/backgrounds/", "\"/etc/secret.jpg\" in plugins/Quillmoor/pluginpreferences.txt",
          "The sound \"sounds/../" + out + "/secret.wav\" in plugins/Quillmoor/pluginpreferences.txt is not in a "
          "sounds folder"}},
        {"a skin name out of skins/ never opens its file", "skins/linked/secret.txt",
         "IMAGE:secret.jpg\r\n" + folder.ReadFile("skins/default.txt"),
         [&] { EXPECT_TRUE(LoadSkinByName("linked/secret")) << "the built-in skin"; },
         [](StateClass& s) { EXPECT_STREQ(s.GetSkinName(), ""); },
         {"The skin name \"linked/secret\" leads outside skins/; it is not loaded."}},
        {"an avatar out of images/avatars/", kPlayerProfilePath,
         "PLAYERPROFILENAME:Ann\r\nPLAYERPROFILEAVATAR:" + out + "/owl\r\n", [] { ReadPlayerProfile(); },
         [](StateClass& s) {
             // Only the avatar line is refused; the name from the same file is still taken.
             EXPECT_STREQ(s.GetLocalClient().GetName(), "Ann");
             EXPECT_STREQ(s.GetLocalClient().GetAvatar(), "unknown");
         },
         {"in secure/PlayerProfile.txt leads outside images/avatars/"}},
        {"a recent deck out of decks/", "plugins/Quillmoor/recentdecks.txt",
         "RECENTDECK0:" + out + "/secret.dek\r\nRECENTDECK1:kept.dek\r\n", [] { ReadRecentDecks(); },
         [](StateClass& s) {
             // The refused entry takes no slot, so RECENTDECK1 becomes deck 0.
             ASSERT_EQ(s.GetRecentDecks().GetCount(), 1);
             EXPECT_STREQ(s.GetRecentDeckName(0), "kept.dek");
         },
         {"in plugins/Quillmoor/recentdecks.txt leads outside plugins/Quillmoor/decks/"}},
        {"a plug-in name out of plugins/", kPreferencesPath, "PLUGINNAME0:" + out + "\r\nPLUGINNAME1:Quillmoor\r\n",
         [] { LoadPreferences(); }, [](StateClass& s) { EXPECT_STREQ(s.GetRecentPluginName(0), "Quillmoor"); },
         {"is not a folder in plugins/"}},
        {"a window larger than the screen, with panels as large", kPreferencesPath,
         "MAINWINDOWWIDTH:20000\r\nMAINWINDOWHEIGHT:99999999999\r\nMAINWINDOWPOSX:2147483647\r\nCARDWIDTH:5000\r\n"
         "ZONEHEIGHT:5000\r\nLOGHEIGHT:5000\r\n",
         [] {
             // The order matters: fitting works on the window and panel sizes that loading has put
             // into the state.
             LoadPreferences();
             FitWindowToScreen(1280, 1024);
         },
         [](StateClass& s) {
             const DisplaySettings& display = s.GetDisplaySettings();
             // The width 20000 comes down to 1280. The height 99999999999 does not fit an int, is
             // logged as 32767 and comes down to 1024. The card and zone panels shrink to the
             // window, but the log height of 5000 goes back to its default of 106.
             EXPECT_EQ(s.GetScreenWidth(), 1280);
             EXPECT_EQ(s.GetScreenHeight(), 1024);
             EXPECT_EQ(display.mainWindowPosX, 1280);
             EXPECT_EQ(display.cardWidth, 1280);
             EXPECT_EQ(display.zoneHeight, 1024);
             EXPECT_EQ(display.logHeight, 106);
         },
         {"The window size 20000 x 32767 in the preferences is larger than the screen; it is taken as 1280 x "
          "1024."}},
        {"panels larger than the window", kPreferencesPath,
         "MAINWINDOWWIDTH:900\r\nMAINWINDOWHEIGHT:700\r\nCARDWIDTH:2147483647\r\n"
         "ZONELISTWIDTH:2147483647\r\nZONEHEIGHT:2147483647\r\nLOGHEIGHT:2147483647\r\nCARDLABELCOLOR:2147483647\r\n"
         "DECKLISTHEIGHT:-2147483648\r\nMAXSIMULTANEOUSIMAGES:2147483647\r\nGRIDSIZE:2147483647\r\n",
         [] { LoadPreferences(); },
         [](StateClass& s) {
             // Oversized numbers meet two rules. Card width and zone height are cut to the window,
             // 900 and 700, and the image count and grid size to their limits, 1000 and 10. The
             // zone list width, log height, deck list height and label colour take their defaults
             // instead. None of this is logged.
             const DisplaySettings& display = s.GetDisplaySettings();
             EXPECT_EQ(s.GetScreenWidth(), 900);
             EXPECT_EQ(display.cardWidth, 900);
             EXPECT_EQ(display.zoneListWidth, 100);
             EXPECT_EQ(display.zoneHeight, 700);
             EXPECT_EQ(display.logHeight, 106);
             EXPECT_EQ(display.deckListHeight, 300);
             EXPECT_EQ(s.GetTableSettings().cardLabelColor, 3);
             EXPECT_EQ(s.GetPlugin()->GetCardImages().GetMaxNumEntries(), 1000);
             EXPECT_EQ(s.GetGridSizeMultiplier(), 10u);
         },
         {}},
        {"bot settings out of the commands' range", kBotPreferencesPath,
         "<botpreferences>\n<timebetweenlower>2147483647</timebetweenlower>\n"
         "<botpercentagemax>-5</botpercentagemax>\n<gamepercentagemin>999</gamepercentagemin>\n</botpreferences>\n",
         [] { ReadBotPreferences(); },
         [](StateClass& s) {
             const BotSettings& bots = s.GetServer().GetBotSettings();
             // 2147483647 and -5 are refused and leave 30 and 100, while 999 is kept, so the upper
             // end of the range belongs to it.
             EXPECT_EQ(bots.timeBetweenLower, 30);
             EXPECT_EQ(bots.botPercentMax, 100);
             EXPECT_EQ(bots.gamePercentMin, 999);
         },
         {"The bot setting timebetweenlower 2147483647 in secure/BotRecordPrefs.txt is not between 1 and 999",
          "The bot setting botpercentagemax -5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the skin case this writes through the link into the outside folder. A valid skin
        // with its own IMAGE line lies there, so a loader that did open it would show secret.jpg
        // as the skin name.
        folder.WriteFile(c.path, c.content);
        Restart();
        c.read();
        c.check(*gState);
        for (const std::string& line : c.lines)
            EXPECT_EQ(CountDebugLines(line), 1) << line << "\n" << folder.ReadFile("000Debug.txt");
        // Catches a line that no case expects, which the counts above would miss.
        EXPECT_EQ(CountDebugLines(""), static_cast<int>(c.lines.size())) << folder.ReadFile("000Debug.txt");
        // LoadPreferences() also reads recentdecks.txt, so a file left behind could add its
        // refusals to a later case's log.
        std::filesystem::remove(c.path);
    }
}

}  // namespace
