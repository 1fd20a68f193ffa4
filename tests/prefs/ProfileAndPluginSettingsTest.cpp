/*
 * Checks how the player profile, the plug-in's preferences, the bot settings and the recent deck
 * lists are written to their files and read back, and which values come out of damaged files. The
 * tests put values into gState, call the save function, compare the file's text, then renew the
 * state and read the file again, so that what they find can only have come from the file. Paths
 * are relative to the fixture's work folder, and the plug-in's name picks the folder below
 * plugins/. Game log lines land in one list shared by the tests, which the fixture empties before
 * a test starts.
 */
#include "prefs/BotPreferences.h"
#include "prefs/KeyBindings.h"
#include "prefs/PlayerProfile.h"
#include "prefs/PluginPreferences.h"
#include "prefs/Preferences.h"
#include "prefs/RecentDecks.h"

#include "core/LogWriters.h"
#include "core/Random.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "server/Client.h"
#include "server/Server.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A function-local static, because the log target that fills it is a lambda without captures and
// has to find the list by itself. The list outlives a single fixture.
std::vector<std::string>& GameLog()
{
    static std::vector<std::string> lines;
    return lines;
}

// The state is a member of this class, so it is made after the base's work folder and gone before
// it. The constructor body may already use gState.
class SettingsFilesTest : public WorkFolderTest
{
protected:
    SettingsFilesTest()
    {
        // The list is static, so without this the lines of an earlier test would still be in it.
        GameLog().clear();
        // Only the first target keeps its text; the other three take their calls and drop them.
        SetLogTargets({[](const char* text, int, int, int) { GameLog().push_back(text); }, [](const char*) {},
                       [](const char*) {}, [] {}});
        // The name decides the folder of the plug-in's files, here plugins/Quillmoor/.
        gState->GetPlugin()->SetName("Quillmoor");
        gState->AddRecentPluginName("Quillmoor");
    }
    ~SettingsFilesTest() override
    {
        // Pending lines must go out while the targets are still set; after the next statement
        // there is no function left to take them.
        FlushPendingLogLines();
        SetLogTargets({nullptr, nullptr, nullptr, nullptr});
    }

    // A fresh state with the same plug-in name, as the next start makes it.
    void Restart()
    {
        // The renewed state has no plug-in name, so the name is given again before a read looks
        // for the plug-in's folder. Tests fetch their objects from gState anew after this call.
        state.Renew();
        gState->GetPlugin()->SetName("Quillmoor");
        gState->AddRecentPluginName("Quillmoor");
    }

    TestState state;
};

// First a full round trip with the exact file text, then four damaged files whose refused fields
// must come back as fixed replacement values.
TEST_F(SettingsFilesTest, ProfileRoundTripsAndDamagedProfilesReadToTheirRules)
{
    ClientClass& entry = gState->GetLocalClient();
    // The blanks in front and the tab at the end are there to be trimmed: the file below holds
    // "Ada Quill" alone.
    entry.SetName("  Ada Quill\t");
    entry.SetAvatarName("owl");
    entry.SetColor(7);
    entry.SetEmail("ada@moor.example");
    // The note holds a colon of its own, so reading it back whole shows that a line's value runs
    // on past a second colon.
    entry.SetNote("plays: tides");
    WritePlayerProfile();
    // The whole text is compared, which fixes the order of the lines, their CRLF ends and the
    // absence of a password line when no password is set.
    EXPECT_EQ(folder.ReadFile(kPlayerProfilePath),
              "PLAYERPROFILENAME:Ada Quill\r\nPLAYERPROFILEAVATAR:owl\r\nPLAYERPROFILECOLOR:7\r\n"
              "PLAYERPROFILEEMAIL:ada@moor.example\r\nPLAYERPROFILENOTES:plays: tides\r\n");
    Restart();
    ReadPlayerProfile();
    EXPECT_STREQ(gState->GetLocalClient().GetName(), "Ada Quill");
    EXPECT_STREQ(gState->GetLocalClient().GetAvatar(), "owl");
    EXPECT_EQ(gState->GetLocalClient().GetColor(), 7);
    EXPECT_STREQ(gState->GetLocalClient().GetEmail(), "ada@moor.example");
    EXPECT_STREQ(gState->GetLocalClient().GetNote(), "plays: tides");
    // The file compared above has no version line, so these eight characters do not come from the
    // profile.
    EXPECT_EQ(std::string(gState->GetLocalClient().GetVersion()).size(), 8u) << "stamped with the version text";

    struct Case
    {
        std::string file;
        const char* name;
        const char* avatar;
        int color;
        const char* email;
    };
    const Case cases[] = {
        {"PLAYERPROFILENAME:Ada<b>\r\nPLAYERPROFILEAVATAR:Owl.JPG\r\nPLAYERPROFILECOLOR:0\r\n"
         "PLAYERPROFILEEMAIL:a@b.cd\r\n",
         "YourName", "Owl", 4, "a@b.cd"},
        {"PLAYERPROFILENAME:empty\r\nPLAYERPROFILEAVATAR:empty\r\nPLAYERPROFILECOLOR:10\r\n"
         "PLAYERPROFILEEMAIL:@b.cd\r\n",
         "YourName", "unknown", 4, ""},
        {"PLAYERPROFILENAME:" + std::string(28, 'n') + "   xyz\r\nPLAYERPROFILEAVATAR:" + std::string(128, 'a') +
             "\r\nPLAYERPROFILEEMAIL:a@.cd\r\n",
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnn", "unknown", 4, ""},
        {"PLAYERPROFILENAME:\r\nPLAYERPROFILEEMAIL:a@b.c\r\n", "YourName", "unknown", 4, ""},
    };
    for (const Case& c : cases) {
        // The expectations below carry no text of their own, so the trace names the file that
        // failed.
        SCOPED_TRACE(c.file);
        folder.WriteFile(kPlayerProfilePath, c.file);
        // Without a fresh state, a field the reader leaves alone would still show the previous
        // case's value.
        Restart();
        ReadPlayerProfile();
        const ClientClass& read = gState->GetLocalClient();
        EXPECT_STREQ(read.GetName(), c.name);
        EXPECT_STREQ(read.GetAvatar(), c.avatar);
        EXPECT_EQ(read.GetColor(), c.color);
        EXPECT_STREQ(read.GetEmail(), c.email);
    }
}

// A password the legacy program saved logs this program into the registered account too; it
// is written back only when there is one, in a file only its owner reads when the program makes
// it (one whose mode he set keeps it).
TEST_F(SettingsFilesTest, AccountPasswordIsReadAndKeptOnlyWhenSet)
{
    folder.WriteFile(kPlayerProfilePath, "PLAYERPROFILENAME:Ada\r\nPLAYERPROFILEPASSWORD:moor-7\r\n");
    ReadPlayerProfile();
    EXPECT_STREQ(gState->GetLocalClient().GetAccountPassword(), "moor-7");
    // The file so far was made by the test's helper with its own mode. Removing it makes the
    // program create the file, so the mode checked below is the program's choice.
    std::filesystem::remove(kPlayerProfilePath);
    WritePlayerProfile();
    EXPECT_NE(folder.ReadFile(kPlayerProfilePath).find("PLAYERPROFILEPASSWORD:moor-7\r\n"), std::string::npos);
    struct stat st = {};
    ASSERT_EQ(stat(kPlayerProfilePath, &st), 0);
    // The mask 0077 keeps the bits of the group and the others: mode 0600 gives 0, whereas 0644
    // would give 044.
    EXPECT_EQ(st.st_mode & 0077, 0u);

    gState->GetLocalClient().SetAccountPassword("");
    WritePlayerProfile();
    // Searching for the bare word also covers the key, so an empty password line would fail here
    // too.
    EXPECT_EQ(folder.ReadFile(kPlayerProfilePath).find("PASSWORD"), std::string::npos);
}

// A profile that keeps a password where secure/ lets its group or others in names that folder in
// the server log, once a run; one without a password, or below a secure/ of its owner's alone, says
// nothing.
TEST_F(SettingsFilesTest, APasswordKeptInASecureFolderOpenToOthersNamesItOnce)
{
    namespace fs = std::filesystem;
    CapturedLogLines logs;
    fs::create_directories("secure");
    // Set explicitly, since the mode a new folder gets depends on the process's umask.
    fs::permissions("secure", fs::perms(0700));
    gState->GetLocalClient().SetAccountPassword("moor-7");
    WritePlayerProfile();
    // The second silent case is an open folder with no password to keep. Both silent cases come
    // before the reporting one, because the notice appears once a run.
    fs::permissions("secure", fs::perms(0755));
    gState->GetLocalClient().SetAccountPassword("");
    WritePlayerProfile();
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(logs.server.empty()) << logs.server.front();

    gState->GetLocalClient().SetAccountPassword("moor-7");
    WritePlayerProfile();
    // The second write meets the same open folder and must add no second line.
    WritePlayerProfile();
    EXPECT_EQ(logs.server, std::vector<std::string>{"secure/ lets its group or others in (mode 0755): this program "
                                                    "leaves that mode as it is and makes its own files there "
                                                    "readable by itself only."});
    // The notice only reports: the folder's mode is still the one the test set.
    EXPECT_EQ(fs::status("secure").permissions(), fs::perms(0755));
}

// Recent sounds, tokens, canned messages holding closing tags and bindings come back as they were.
TEST_F(SettingsFilesTest, PluginPreferencesRoundTripWithEscapedTexts)
{
    // A recent skin whose file is gone ends its list on reading, as the next test shows, so the
    // files named below are put in place first.
    for (const char* path : {"skins/default.txt", "skins/ink.txt", "images/backgrounds/moor.jpg",
                             "images/zonebackgrounds/fen.png", "sounds/a.wav", "sounds/b.wav", "sounds/c.wav"})
        folder.WriteFile(path, "x");
    StateClass& s = *gState;
    // Both references serve only up to Restart; after it the test takes the plug-in from the new
    // state.
    PluginClass& plugin = *s.GetPlugin();
    s.GetCounterSettings().style = 0;
    // The size for images only is moved off its usual 18, while imageSizeTextOverImage is left at
    // its usual 20. One key must therefore be written and the other left out.
    s.GetCounterSettings().imageSizeImagesOnly = 20;
    s.GetCounterSettings().fontTextOnly = 5;
    // Adding to the front reverses the order: "default" goes in last and becomes entry 0.
    for (const char* skin : {"ink", "default"})
        s.GetRecentSkins().AddToFront(skin);
    s.GetRecentTableBackgrounds().AddToFront("moor");
    s.GetRecentZoneBackgrounds().AddToFront("fen.png");
    for (const char* sound : {"sounds/c.wav", "sounds/b.wav", "sounds/a.wav"})
        plugin.AddRecentOutgoingSound(sound);
    for (const char* token : {"Wisp", "Moth", "Ink & <Quill>"})
        plugin.AddRecentToken(token);
    s.SetCannedMessage(0, "gg </canned>");
    s.SetCannedMessage(1, "see </pluginpreferences> & more");
    SDL_KeyboardEvent ctrlK;
    // The event is declared without an initial value, so it is cleared before the key is set.
    ClearKeyEvent(ctrlK);
    SetKeyEvent(ctrlK, false, true, false, false, 'k');
    // This is the one binding set in this state, so the file holds no main menu binding; that is
    // what the last check of this test relies on.
    s.SetCannedMessageKeyBinding(3, ctrlK);
    SavePluginPreferences();
    const std::string written = folder.ReadFile("plugins/Quillmoor/pluginpreferences.txt");
    // rfind with position 0 can match only at the start, so this tests a prefix. It also shows
    // that a style of 0 is written and not taken for a missing value.
    EXPECT_EQ(written.rfind("<pluginpreferences>\n\n<counterstyle>0</counterstyle>\n", 0), 0u) << written;
    // One search text spans three entries, so it is found only if they stand next to each other in
    // this order.
    EXPECT_NE(written.find("<recentoutgoingsound>sounds/c.wav</recentoutgoingsound>\n<recentoutgoingsound>"
                           "sounds/b.wav</recentoutgoingsound>\n<recentoutgoingsound>sounds/a.wav"),
              std::string::npos)
        << "written from the last entry to the first";
    // The angle brackets are written as entities, so the text cannot close its own element early.
    EXPECT_NE(written.find("<canned>gg &lt;/canned&gt;</canned>"), std::string::npos);
    EXPECT_EQ(written.find("counterstyleimagesizetextoverimage"), std::string::npos) << "its usual value";
    // The closing tag has 20 characters, and 22 with the line breaks around it, so nothing may
    // follow it.
    EXPECT_EQ(written.substr(written.size() - 22), "\n</pluginpreferences>\n");

    Restart();
    LoadPluginPreferences();
    const PluginClass& read = *gState->GetPlugin();
    EXPECT_EQ(gState->GetCounterSettings().style, 0);
    EXPECT_EQ(gState->GetCounterSettings().imageSizeImagesOnly, 20);
    // The key was left out of the file, so this 20 is the usual value and not a stored one.
    EXPECT_EQ(gState->GetCounterSettings().imageSizeTextOverImage, 20);
    EXPECT_EQ(gState->GetCounterSettings().fontTextOnly, 5);
    EXPECT_EQ(gState->GetNumRecentSkins(), 2);
    EXPECT_STREQ(gState->GetRecentSkin(0), "default");
    EXPECT_STREQ(gState->GetRecentZoneBackground(0), "fen.png");
    EXPECT_STREQ(read.GetRecentOutgoingSound(0), "sounds/a.wav");
    EXPECT_STREQ(read.GetRecentOutgoingSound(2), "sounds/c.wav");
    // Tokens come back in reverse: "Ink & <Quill>" was added last and is now entry 2. The sounds
    // above keep their order, with the last one added still at entry 0.
    EXPECT_STREQ(read.GetRecentToken(0), "Wisp") << "tokens are written last first and read in file order";
    EXPECT_STREQ(read.GetRecentToken(2), "Ink & <Quill>");
    EXPECT_STREQ(gState->GetCannedMessage(0), "gg </canned>");
    EXPECT_STREQ(gState->GetCannedMessage(1), "see </pluginpreferences> & more");
    SDL_KeyboardEvent binding;
    gState->GetCannedMessageKeyBinding(3, binding);
    EXPECT_EQ(binding.keysym.sym, 'k');
    gState->GetMainMenuKeyBinding(0, binding);
    EXPECT_EQ(binding.keysym.sym, 0) << "the file's bindings replace the defaults";
}

// Each damaged value has its own outcome, and a bad one does not keep the later ones from being
// read. The second half covers a missing file.
TEST_F(SettingsFilesTest, DamagedPluginPreferencesReadAsFarAsTheyCan)
{
    folder.WriteFile("skins/default.txt", "x");
    folder.WriteFile("skins/third.txt", "x");
    // There is no skins/gone.txt, so "third" is not reached although its file exists. The canned
    // text holds a bare ampersand, and the binding names a key that does not exist.
    folder.WriteFile("plugins/Quillmoor/pluginpreferences.txt",
                     "<pluginpreferences>\n<counterstyle>5</counterstyle>\n"
                     "<counterstyleimagesizeimagesonly>91</counterstyleimagesizeimagesonly>\n"
                     "<recentskins>default</recentskins>\n<recentskins>gone</recentskins>\n"
                     "<recentskins>third</recentskins>\n<canned>plain & old</canned>\n"
                     "<bindingcanned2>CTRL+NOSUCHKEY</bindingcanned2>\n</pluginpreferences>\n");
    LoadPluginPreferences();
    // Style 5 is outside 0 to 2 and reads as 2; the size of 91 below reads as the usual 18.
    EXPECT_EQ(gState->GetCounterSettings().style, 2);
    EXPECT_EQ(gState->GetCounterSettings().imageSizeImagesOnly, 18);
    EXPECT_EQ(gState->GetNumRecentSkins(), 1) << "a skin whose file is gone ends the list";
    EXPECT_STREQ(gState->GetCannedMessage(0), "plain & old") << "a file written without entities reads the same";
    SDL_KeyboardEvent binding;
    gState->GetMainMenuKeyBinding(0, binding);
    EXPECT_EQ(binding.keysym.sym, 'h') << "no binding read: the built-in ones";

    // No file: default bindings, the plug-in's default canned messages and its own skin.
    std::remove("plugins/Quillmoor/pluginpreferences.txt");
    // Drops what the damaged file left behind, so the values below must come from the fallbacks.
    Restart();
    gState->GetPlugin()->SetCustomSkin("ink");
    gState->SetDefaultCannedMessage(0, "hello");
    LoadPluginPreferences();
    // No skins/ink.txt was written in this test; the plug-in's own skin is offered even so.
    EXPECT_STREQ(gState->GetRecentSkin(0), "ink");
    EXPECT_STREQ(gState->GetRecentTableBackground(0), "default");
    EXPECT_STREQ(gState->GetCannedMessage(0), "hello");
    gState->GetMainMenuKeyBinding(0, binding);
    EXPECT_EQ(binding.keysym.sym, 'h');
}

TEST_F(SettingsFilesTest, BotSettingsWriteOnlyWhatDiffersAndReadOnlyIntegers)
{
    BotSettings& settings = gState->GetServer().GetBotSettings();
    // 90 differs from the usual 30, so there is something worth saving; only the lack of bots
    // holds the file back.
    settings.timeBetweenLower = 90;
    SaveBotPreferences();
    EXPECT_FALSE(folder.Exists(kBotPreferencesPath)) << "nothing while the lobby has no bots";

    folder.WriteFile(kBotPreferencesPath, "<botpreferences>\n\n<timebetweenlower>12x</timebetweenlower>\n"
                                          "<timebetweenupper>90</timebetweenupper>\n\n</botpreferences>\n");
    ReadBotPreferences();
    // "12x" is not read as 12. The setting stood at 90 before the read, so reading also puts a bad
    // or missing value back to its usual one.
    EXPECT_EQ(settings.timeBetweenLower, 30);
    EXPECT_EQ(settings.timeBetweenUpper, 90);
    EXPECT_EQ(settings.botPercentMin, 50);

    // The closing tag is missing, so the file is refused as a whole: its 90 is ignored and the
    // upper time returns to 60.
    folder.WriteFile(kBotPreferencesPath, "<botpreferences>\n<timebetweenupper>90</timebetweenupper>\n");
    ReadBotPreferences();
    EXPECT_EQ(settings.timeBetweenUpper, 60);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(GameLog().empty());
    EXPECT_EQ(GameLog().back(), "Unknown prefz format.");
}

TEST_F(SettingsFilesTest, RecentDecksSkipGoneFilesAndEndAtAnEmptyName)
{
    folder.WriteFile("plugins/Quillmoor/decks/first.dek", "");
    folder.WriteFile("plugins/Quillmoor/decks/third.txt", "");
    // Entry 1 has no file and entry 3 leads out of the decks folder; both are skipped. Entry 4 is
    // empty and ends the list, so entry 5 is not read. That leaves first.dek and third.txt.
    folder.WriteFile("plugins/Quillmoor/recentdecks.txt",
                     "RECENTDECK0:first.dek\r\nRECENTDECK1:deleted.dek\r\nRECENTDECK2:third.txt\r\n"
                     "RECENTDECK3:../../secure/Preferences.txt\r\nRECENTDECK4:\r\nRECENTDECK5:first.dek\r\n");
    ReadRecentDecks();
    ASSERT_EQ(gState->GetRecentDecks().GetCount(), 2);
    EXPECT_STREQ(gState->GetRecentDeckName(1), "third.txt");

    StoreRecentDeck();
    // Storing closes the gaps in the numbering: third.txt was entry 2 and is now entry 1.
    EXPECT_EQ(folder.ReadFile("plugins/Quillmoor/recentdecks.txt"),
              "RECENTDECK0:first.dek\r\nRECENTDECK1:third.txt\r\n");

    folder.WriteFile("plugins/Quillmoor/cardpools/sealed.dek", "");
    gState->GetRecentCardPools().AddToFront("sealed.dek");
    StoreRecentCardPool();
    Restart();
    ReadRecentCardPools();
    EXPECT_STREQ(gState->GetRecentCardPoolName(0), "sealed.dek");
    // The same name is found among the card pools and not among the decks, since the file lies in
    // cardpools/ alone.
    EXPECT_TRUE(IsRecentCardPoolPresent("sealed.dek"));
    EXPECT_FALSE(IsRecentDeckPresent("sealed.dek"));
}

}  // namespace
