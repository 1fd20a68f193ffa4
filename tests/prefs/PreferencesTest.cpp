/*
 * Checks that the preferences file and the global state agree in both directions: what
 * SavePreferences() writes, what LoadPreferences() makes of it, and what damaged or hand-made
 * files turn into. The round trip is driven by the table from GetPreferenceKeys(), whose rows
 * carry the accessors used to change each setting and to compare it as text, so a new row is
 * covered without a new test. The other tests set the state or write a file by hand, save or load,
 * and look at exact lines or values. All of them work on gState, and a restart renews the state
 * before loading, so a value seen afterwards comes from the file or from a default. A load without
 * a restart shows instead what reading does to a state in use.
 */
#include "prefs/Preferences.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/draw/Color.h"
#include "ui/images/ImageRecord.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <sys/stat.h>

namespace {

class PreferencesTest : public WorkFolderTest
{
protected:
    // A state as a fresh start would make it, after reading the file of the last one.
    void Restart()
    {
        // Without the renewal a setting the reader skipped would still hold its old value and look
        // as if it had been read.
        state.Renew();
        LoadPreferences();
    }

    TestState state;
};

// The keys whose setting the writer writes as it is and the reader reads back (TRANSPARENCIES
// holds the setting ISTRANSPARENT decides).
bool IsReadBack(const PreferenceKey& row)
{
    // Left out are rows that are not in this build, not read, never written, of custom form, or
    // written through a writtenValue, since what comes back for them need not equal what the state
    // held. A row left out here is covered only by the tests that name its key. The key is made a
    // std::string so that the text is compared and not a pointer.
    return IsPreferenceInThisBuild(row) && row.isRead && row.writtenValue == nullptr &&
           row.write != PreferenceWrite::kNever && row.form != PreferenceForm::kCustom &&
           std::string(row.key) != "TRANSPARENCIES";
}

int NumKeys(const PreferenceKey& row)
{
    // A kIntegers row keeps all its numbers on one line, as DECKLISTSORTBYCOLUMN does, so it is
    // one key whatever its count. A count of 0 marks a key with no number after its name, which is
    // still one key.
    return row.form == PreferenceForm::kIntegers ? 1 : std::max(row.count, 1);
}

// Takes the first accessor the row has, in the order flag, decimal, getNumber, number. The last is
// called without a test, so text, list and kIntegers rows must not come here; Settings() and
// ChangeEverySetting() handle those in cases of their own. A double holds each int, float and flag
// exactly.
double Number(const PreferenceKey& row, int i)
{
    const PreferenceField& f = row.field;
    if (f.flag != nullptr)
        return f.flag(*gState, i);
    if (f.decimal != nullptr)
        return f.decimal(*gState, i);
    if (f.getNumber != nullptr)
        return f.getNumber(*gState);
    return f.number(*gState, i);
}

// Follows the order of Number(), so that a value is written where it is read. A row with getNumber
// needs setNumber as well, or the value would go to the unchecked last branch. The cast cuts off
// fractions, so callers pass whole numbers for integer settings.
void SetNumber(const PreferenceKey& row, int i, double value)
{
    const PreferenceField& f = row.field;
    if (f.flag != nullptr)
        f.flag(*gState, i) = value != 0;
    else if (f.decimal != nullptr)
        f.decimal(*gState, i) = static_cast<float>(value);
    else if (f.setNumber != nullptr)
        f.setNumber(*gState, static_cast<int>(value));
    else
        f.number(*gState, i) = static_cast<int>(value);
}

// What the settings of the table's keys hold, by key (a list also by its count), as text.
std::map<std::string, std::string> Settings()
{
    std::map<std::string, std::string> settings;
    for (const PreferenceKey& row : GetPreferenceKeys()) {
        if (!IsReadBack(row))
            continue;
        switch (row.form) {
        case PreferenceForm::kTexts: {
            // Only the slots within the count are recorded. The count gets an entry of its own, so
            // a list that comes back shorter or longer shows up even if the texts it still has are
            // right.
            const RecentList& list = row.field.list(*gState);
            settings[std::string(row.key) + " count"] = std::to_string(list.GetCount());
            for (int i = 0; i < list.GetCount(); ++i)
                settings[row.key + std::to_string(i)] = list.Get(i);
            break;
        }
        case PreferenceForm::kText:
            settings[row.key] = row.field.getText(*gState);
            break;
        // Each number of the line becomes its own entry, so a mismatch names the column.
        case PreferenceForm::kIntegers:
            for (int i = 0; i < row.count; ++i)
                settings[row.key + std::to_string(i)] = std::to_string(row.field.numbers(*gState)[i]);
            break;
        default:
            // A row with a count gives numbered names such as SOUNDPREF3, a row without one its
            // plain key. std::to_string writes a double with six decimals, so a change of 0.25
            // shows in the text.
            for (int i = 0; i < NumKeys(row); ++i)
                settings[row.count > 0 ? row.key + std::to_string(i) : row.key] = std::to_string(Number(row, i));
        }
    }
    return settings;
}

// Gives every setting of the table's keys a value a fresh state does not have and the reader
// accepts.
void ChangeEverySetting()
{
    for (const PreferenceKey& row : GetPreferenceKeys()) {
        if (!IsReadBack(row))
            continue;
        switch (row.form) {
        case PreferenceForm::kTexts: {
            // Every slot is filled and the count set to match, so the last slot has to survive the
            // file as well. The texts carry key and index, as in KEY-0 and KEY-1, so swapped
            // entries or lists would be noticed.
            RecentList& list = row.field.list(*gState);
            for (int i = 0; i < list.GetNumSlots(); ++i)
                list.Set(i, (std::string(row.key) + "-" + std::to_string(i)).c_str());
            list.SetCount(list.GetNumSlots());
            break;
        }
        case PreferenceForm::kText:
            // The row's own accepts() picks the text that suits it; if it takes both, the second
            // one stays. A row that takes neither keeps its value and is caught by the EXPECT_NE
            // in the test that follows.
            for (const char* text : {"123456", "01-02-03"})
                if (row.accepts(text) && row.field.getText(*gState) != text)
                    row.field.setText(*gState, text);
            break;
        case PreferenceForm::kIntegers:
            // Gives -1, -2, -3 and so on. Fresh sort columns are not negative, so each number
            // differs, and the reader takes negative columns.
            for (int i = 0; i < row.count; ++i)
                row.field.numbers(*gState)[i] = -(i + 1);
            break;
        default:
            for (int i = 0; i < NumKeys(row); ++i) {
                const double now = Number(row, i);
                // Integers move by 1 because SetNumber() would cut a quarter off again. 0.25 is
                // exact in binary, so it adds no rounding of its own.
                const double step = row.form == PreferenceForm::kInteger ? 1 : 0.25;
                // The upper limit can depend on the state, as the card height does on the window's
                // height. It is asked for at this moment, after the earlier rows have been
                // changed, so the order of the table matters.
                const double high = row.range.highFrom != nullptr ? row.range.highFrom(*gState) : row.range.high;
                const auto accepted = [&](double value) { return value >= row.range.low && value <= high; };
                // Tries one step up, then one step down, and otherwise goes to one step above the
                // lowest value. The last is for a fresh value that is itself out of range, such as
                // the quick zoom of 400. Flags are flipped, and fonts take 7, or 6 if they already
                // have 7.
                double changed = now + step;
                if (row.form == PreferenceForm::kFlag)
                    changed = now != 0 ? 0 : 1;
                else if (row.form == PreferenceForm::kFont)
                    changed = now == 7 ? 6 : 7;
                else if (!accepted(changed))
                    changed = accepted(now - step) ? now - step : row.range.low + step;
                SetNumber(row, i, changed);
            }
        }
    }
}

// Compares three snapshots of the settings: fresh, changed, and read back after a restart.
TEST_F(PreferencesTest, EverySettingSurvivesASaveAndALoadAndOnlyWithTheFile)
{
    const std::map<std::string, std::string> fresh = Settings();
    ChangeEverySetting();
    const std::map<std::string, std::string> changed = Settings();
    // Proves that ChangeEverySetting() reached each setting; one left at its default would survive
    // the restart without having been saved. The loop goes over the changed map because full lists
    // have entries the fresh one lacks, and those count as empty.
    for (const auto& [key, value] : changed)
        EXPECT_NE(fresh.count(key) != 0 ? fresh.at(key) : "", value) << key;

    // Nothing has been saved yet, so this load finds no file and must not put defaults over the
    // changed values.
    LoadPreferences();
    EXPECT_EQ(Settings(), changed) << "without the file the state keeps what it has";

    SavePreferences();
    const std::string written = folder.ReadFile(kPreferencesPath);
    Restart();
    EXPECT_EQ(Settings(), changed);

    // Saving straight after reading must give the same bytes, or the file would drift a little
    // with each run of the program.
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath), written) << "what was read is written the same";
}

// The file a fresh state writes, key by key in the file's fixed order; a saved file read back
// writes the same bytes again.
TEST_F(PreferencesTest, FreshStateWritesEveryKeyInTheFilesOrder)
{
    // The event sounds are numbered 0 to 22, one line each.
    std::string sounds;
    for (int i = 0; i < 23; ++i)
        sounds += "SOUNDPREF" + std::to_string(i) + ":1\r\n";
    // The comparison is byte for byte, with CR LF line ends and tabs before the sort columns, so a
    // key added to the writer has to be added here at its place. The recent lists are empty in a
    // fresh state and give no line at all.
    const std::string expected =
        "ISCARDNAMESALWAYSDISPLAYED:0\r\nTRANSPARENCIES:1\r\nPROXYNEEDY:0\r\nPROXYOVERRIDE:0\r\n"
        "ALLOWFILETRANSFER:1\r\nPHASEIMAGES:1\r\nSCALEFACTOR:1\r\nZOOMFACTOR:1\r\nQUICKZOOM:400\r\nPANX:0\r\n"
        "PANY:0\r\nANGLE:40\r\nMAINWINDOWPOSX:10\r\nMAINWINDOWPOSY:10\r\nMAINWINDOWWIDTH:800\r\n"
        "MAINWINDOWHEIGHT:600\r\nISFULLSCREEN:0\r\nCARDHEIGHT:280\r\nCARDWIDTH:200\r\nZONELISTWIDTH:100\r\n"
        "ZONEHEIGHT:100\r\nLOGHEIGHT:106\r\nDECKLISTHEIGHT:300\r\nDECKLISTCOMBINEREPRINTS:1\r\n"
        "DECKLISTAUTOTITLE:0\r\nDECKLISTAUTOAUTHOR:0\r\nDECKLISTAUTOEMAIL:0\r\nDECKLISTAUTODATE:0\r\n"
        "DECKLISTSORTBYCOLUMN:\t1\t0\t3\t4\r\nLIBARYLISTSORTBYCOLUMN:\t1\t2\t3\t4\r\n"
        "CARDPOOLLISTSORTBYCOLUMN:\t1\t0\t3\t4\r\nLIBRARYIGNOREDOUBLES:0\r\nMAXSIMULTANEOUSIMAGES:500\r\n"
        "OPPONENTSCARDSFACEYOU:1\r\nUSINGONEMOUSEBUTTON:0\r\nAUTOCLEARCARD:0\r\nCARDLABELCOLOR:3\r\n"
        "SPACINGZONEBOTTOM:1.000000\r\nSPACINGZONERIGHT:1.000000\r\nCARDCOUNTERSIZE:HELVETICA_18\r\n"
        "CARDTEXTSIZE:HELVETICA_10\r\nTEXTFIELDFONT:HELVETICA_10\r\nSPREADSHEETFONT:HELVETICA_12\r\n"
        "TABLECARDCOVERING:0\r\nISCARDVIEWSTRETCH:0\r\nISPHASESVERTICAL:0\r\nFFUNCTIONS0:0\r\nFFUNCTIONS1:1\r\n"
        "FFUNCTIONS2:2\r\nFFUNCTIONS3:3\r\nFFUNCTIONS4:4\r\nFFUNCTIONS5:5\r\nFFUNCTIONS6:6\r\nFFUNCTIONS7:7\r\n"
        "SOUNDENABLED:1\r\nSOUNDCHATENABLED:1\r\nSOUNDOUTGOINGENABLED:1\r\nSOUNDRECEIVEANDPLAYENABLED:1\r\n" +
        sounds +
        "TABLECARDLAYERPREF:0\r\nISUSINGTABLEIMAGE:1\r\nISUSINGCURSORIMAGE:1\r\nISUSINGNOIMAGESONMOTION:1\r\n"
        "ISLOADIMAGEONMOUSEOVER:1\r\nISSUPERIORTEXTURE:0\r\nISTRANSPARENT:1\r\nISMARKSMEASURED:0\r\n"
        "ISSIDETEXTENABLED:0\r\nISSPEECHENABLED:0\r\nDRAWCARDSSTANDING:1\r\nISGRIDVISIBLE:0\r\n"
        "GRIDCOLOR:666666\r\nGRIDSIZE:1\r\nISALLOWINGSPECTATORS:1\r\nUPDATEPLUGINFINDER:0\r\n"
        "UPDATEPLUGINVERSION:0\r\nCARDSOUND:1\r\nCARDTEXTTOSPEECH:1\r\nISFLIPPEDPLAYMAT:0\r\n";
    SavePreferences();
    EXPECT_EQ(folder.ReadFile(kPreferencesPath), expected);

    // The state's own quick zoom lies outside what the reader accepts, so the file read back gives
    // the reader's value.
    Restart();
    // Saves what the reader made of the first file. Apart from the quick zoom, each line must come
    // out as before.
    SavePreferences();
    std::string readBack = expected;
    // 13 is the length of "QUICKZOOM:400", so just that text is replaced and its line end stays.
    readBack.replace(readBack.find("QUICKZOOM:400"), 13, "QUICKZOOM:4");
    EXPECT_EQ(folder.ReadFile(kPreferencesPath), readBack);
}

// A plug-in that is missing or mistyped costs no setting: the file is written whole from the state.
TEST_F(PreferencesTest, WithoutAPluginEveryKeyIsStillSaved)
{
    gState->AddRecentPluginName("Quillmoor");
    gState->SetScreenWidth(1024);
    gState->AddRecentServerIP("192.0.2.8");
    // The precondition of the test: the names above are only entries in lists, and no plug-in
    // stands behind them when the file is saved.
    ASSERT_FALSE(gState->GetIsPluginLoaded());
    SavePreferences();

    Restart();
    EXPECT_EQ(gState->GetScreenWidth(), 1024);
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Quillmoor");
    EXPECT_STREQ(gState->GetRecentServerIP(0), "192.0.2.8");
}

TEST_F(PreferencesTest, MissingFileLeavesTheDefaults)
{
    // A recent deck that could be read lies ready and the plug-in is named, so the count of 0
    // below comes from the missing preferences file and not from a missing deck.
    folder.WriteFile("plugins/Quillmoor/recentdecks.txt", "RECENTDECK0:a.dek\r\n");
    folder.WriteFile("plugins/Quillmoor/decks/a.dek", "");
    gState->AddRecentPluginName("Quillmoor");
    gState->GetPlugin()->SetName("Quillmoor");
    LoadPreferences();
    EXPECT_EQ(gState->GetScreenWidth(), 800);
    EXPECT_TRUE(gState->GetIsVirgin());
    EXPECT_FLOAT_EQ(gState->GetTableSettings().quickZoom, 400.0f) << "the state's own default, not the file's";
    EXPECT_EQ(gState->GetRecentDecks().GetCount(), 0) << "nor are the recent decks read";

    // After the restart the state no longer has the plug-in's name, so the deck can be found only
    // through PLUGINNAME0 in this file.
    folder.WriteFile(kPreferencesPath, "PLUGINNAME0:Quillmoor\r\n");
    Restart();
    EXPECT_STREQ(gState->GetRecentDeckName(0), "a.dek") << "with the file they are, for the plug-in named first";
}

// Damaged and hand-made files: each reads to the values the keys' rules give.
TEST_F(PreferencesTest, DamagedFilesReadToTheKeysRules)
{
    struct Case
    {
        const char* name;
        std::string file;
        std::function<void(StateClass&)> check;
    };
    // Each value differs from what its key gives when it is missing or the state is fresh: scale
    // 0.5 and not 1, ISVIRGIN 0 and not true, card width 250 and not 200. A line end that is not
    // understood therefore cannot pass unnoticed.
    const std::string crlf = "PLUGINNAME0:Quillmoor\r\nSCALEFACTOR:0.5\r\nISVIRGIN:0\r\nCARDWIDTH:250\r\n";
    std::string lineFeeds = crlf;
    // std::erase removes each such character, which leaves the same lines ended by LF alone here
    // and by CR alone below.
    std::erase(lineFeeds, '\r');
    std::string carriageReturns = crlf;
    std::erase(carriageReturns, '\n');
    const auto sameAsCrlf = [](StateClass& s) {
        EXPECT_STREQ(s.GetRecentPluginName(0), "Quillmoor");
        EXPECT_FLOAT_EQ(s.GetScaleFactor(), 0.5f);
        EXPECT_FALSE(s.GetIsVirgin());
        EXPECT_EQ(s.GetDisplaySettings().cardWidth, 250);
    };
    const Case cases[] = {
        {"CR LF", crlf, sameAsCrlf},
        {"LF", lineFeeds, sameAsCrlf},
        {"CR", carriageReturns, sameAsCrlf},
        {"out of range",
         "SCALEFACTOR:5\r\nANGLE:90\r\nMAINWINDOWWIDTH:150\r\nMAINWINDOWHEIGHT:480\r\nGRIDSIZE:25\r\nPROXYNEEDY:3\r\n"
         "LOGHEIGHT:20\r\nDECKLISTHEIGHT:900\r\nZONEHEIGHT:50\r\nCARDHEIGHT:2000\r\nCARDWIDTH:10\r\n"
         "MAXSIMULTANEOUSIMAGES:1500\r\nZONELISTWIDTH:0\r\nPANX:1.5\r\nQUICKZOOM:8\r\nTABLECARDLAYERPREF:-1\r\n"
         "SPACINGZONEBOTTOM:0.05\r\nSPACINGZONERIGHT:abc\r\nCARDTEXTSIZE:HUGE\r\nCARDCOUNTERSIZE:8_BY_13\r\n"
         "GRIDCOLOR:zz\r\nLASTPLUGINFINDERUPDATE:yesterday\r\nMAINWINDOWPOSX:10\r\nMAINWINDOWPOSY:10\r\n",
         [](StateClass& s) {
             // Out of range does not mean one thing for all keys. Some values are cut to the
             // nearest limit: window width 150 gives 200, grid size 25 gives 10, card width 10
             // gives 100. Others are replaced: scale 5 gives 1, log height 20 gives 106. An angle
             // of 90 gives 0, although a missing ANGLE gives 40, so a bad value and a missing one
             // have to be kept apart.
             const TableSettings& table = s.GetTableSettings();
             const DisplaySettings& display = s.GetDisplaySettings();
             EXPECT_FLOAT_EQ(table.scaleFactor, 1.0f);
             EXPECT_FLOAT_EQ(table.angle, 0.0f);
             EXPECT_EQ(s.GetScreenWidth(), 200);
             EXPECT_EQ(s.GetGridSizeMultiplier(), 10u);
             EXPECT_EQ(s.GetProxyTestResultType(), 0);
             EXPECT_EQ(display.logHeight, 106);
             EXPECT_EQ(display.deckListHeight, 300);
             EXPECT_EQ(display.zoneHeight, 100);
             // The height of 480 comes from the same file, so 2000 is cut to 480 - 4 = 476.
             EXPECT_EQ(display.cardHeight, 476) << "at most the window's height less 4";
             EXPECT_EQ(display.cardWidth, 100);
             EXPECT_EQ(s.GetPlugin()->GetCardImages().GetMaxNumEntries(), 1000) << "the Appearance page's range";
             EXPECT_EQ(display.zoneListWidth, 100);
             EXPECT_FLOAT_EQ(table.panX, 0.0f);
             EXPECT_FLOAT_EQ(table.quickZoom, 4.0f);
             EXPECT_EQ(table.tableCardLayerPref, 0);
             EXPECT_FLOAT_EQ(table.zoneSpacingBottom, 1.0f);
             EXPECT_FLOAT_EQ(table.zoneSpacingRight, 1.0f);
             EXPECT_EQ(table.cardTextFont, 2);
             EXPECT_EQ(s.GetCounterFont(), 4);
             std::string color;
             // The colour is handed back through the argument. "zz" is no hex colour, so the fresh
             // grey stays.
             s.GetGridColor().GetHexString(color);
             EXPECT_EQ(color, "666666");
             EXPECT_STREQ(s.GetLastPluginFinderUpdate(), "");
             // The file's 10 and 10 are held as 30 and 50, yet the test of the fresh state expects
             // 10 and 10 again when such a file is read and saved. Reader and writer therefore
             // have to change together.
             EXPECT_EQ(display.mainWindowPosX, 30);
             EXPECT_EQ(display.mainWindowPosY, 50);
         }},
        {"missing keys take their missing values", "PLUGINNAME0:Quillmoor\r\n",
         [](StateClass& s) {
             // What a missing key gives is not what a fresh state holds. A fresh state writes
             // ISPHASESVERTICAL:0, OPPONENTSCARDSFACEYOU:1 and DRAWCARDSSTANDING:1, while a file
             // without these keys reads as true, 0 and false. Making the two sets of defaults one
             // would change how sparse files read.
             const TableSettings& table = s.GetTableSettings();
             EXPECT_FLOAT_EQ(table.angle, 40.0f);
             EXPECT_FLOAT_EQ(table.quickZoom, 4.0f);
             EXPECT_EQ(table.cardLabelColor, 3);
             EXPECT_EQ(s.GetGridSizeMultiplier(), 1u);
             EXPECT_TRUE(s.GetDisplaySettings().isSuperiorTexture);
             EXPECT_TRUE(s.GetDisplaySettings().isPhasesVertical);
             EXPECT_EQ(s.GetOpponentsCardsFaceYou(), 0);
             EXPECT_FALSE(s.GetIsDrawCardsStanding());
             EXPECT_TRUE(s.GetIsUpdatePluginVersion());
             const int sortKeys[4] = {2, 1, 3, 4};
             EXPECT_TRUE(std::equal(sortKeys, sortKeys + 4, s.GetDeckListSettings().deckListSortByColumn));
             EXPECT_EQ(s.GetInputState().fKeyFunctions[5], 5);
             EXPECT_TRUE(s.GetSoundSettings().eventSounds[22]);
         }},
        {"a value holding another key",
         "RECENTSERVERIP0:ANGLE:5\r\nRECENTIP0:x:SCALEFACTOR:2\r\nANGLE:30\r\nSCALEFACTOR:0.5\r\n",
         [](StateClass& s) {
             // A key counts only at the start of its line. Were it searched for anywhere in the
             // file, the 5 and the 2 inside the two addresses would be found first.
             EXPECT_FLOAT_EQ(s.GetTableSettings().angle, 30.0f);
             EXPECT_FLOAT_EQ(s.GetScaleFactor(), 0.5f);
             EXPECT_STREQ(s.GetRecentServerIP(0), "ANGLE:5");
         }},
        {"truncated", "PLUGINNAME0:Quillmoor\r\nSCALEFACTOR:0.5\r\nMAINWINDOWWIDTH:10\r\nISVIRG",
         [](StateClass& s) {
             EXPECT_STREQ(s.GetRecentPluginName(0), "Quillmoor");
             EXPECT_FLOAT_EQ(s.GetScaleFactor(), 0.5f);
             // The width of 10 is raised to the least width of 200, and the cut-off "ISVIRG"
             // matches no key, so the flag takes its missing value, true.
             EXPECT_EQ(s.GetScreenWidth(), 200);
             EXPECT_TRUE(s.GetIsVirgin());
         }},
        {"lists",
         "RECENTPLUGINLISTS0:HTTP://TAVVIKARD.TEST/PLUGINFINDER.TXT\r\nRECENTPLUGINLISTS1:http://x.test/list.txt\r\n"
         "RECENTIP0:\r\nRECENTIP1:192.0.2.1\r\nRECENTIP3:192.0.2.3\r\nRECENTSERVERIP0:a\r\nRECENTSERVERIP1:\r\n"
         "RECENTSERVERIP2:c\r\nDECKLISTSORTBYCOLUMN:\t3\tx\t1\t2\r\nLIBARYLISTSORTBYCOLUMN:\t-4\t3\t0\t1\r\n"
         "DECKLISTSAVEASTXT:1\r\nLIBRARYIGNOREDOUBLES:7\r\n",
         [](StateClass& s) {
             // The address is written in capitals in the file and comes back as the program's own
             // constant, while other addresses stay as they are.
             EXPECT_STREQ(s.GetRecentPluginList(0), kPluginFinderListAddress);
             EXPECT_STREQ(s.GetRecentPluginList(1), "http://x.test/list.txt");
             EXPECT_EQ(s.GetRecentIPs().GetCount(), 2) << "empty addresses count; a gap ends the list";
             EXPECT_EQ(s.GetRecentServerIPs().GetCount(), 1) << "an empty server address ends the list";
             // The x spoils the whole list: even the valid 3 before it is dropped, and the first
             // column is the 2 that a missing key gives. Negative columns are valid, as the -4
             // below shows.
             EXPECT_EQ(s.GetDeckListSettings().deckListSortByColumn[0], 2);
             EXPECT_EQ(s.GetDeckListSettings().libraryListSortByColumn[0], -4);
             EXPECT_EQ(s.GetDeckListSettings().saveAsTxt, 1);
             EXPECT_TRUE(s.GetDeckListSettings().libraryIgnoreDoubles);
         }},
        {"flags read by their own rule",
         "ISCARDNAMESALWAYSDISPLAYED:2\r\nPHASEIMAGES:2\r\nPROXYOVERRIDE:2\r\nISUSINGINTERFACEIMAGES:5\r\n"
         "TRANSPARENCIES:0\r\nDECKLISTCOMBINEREPRINTS:7\r\n",
         [](StateClass& s) {
             EXPECT_FALSE(s.GetTableSettings().isCardNamesAlwaysDisplayed) << "on only when 1";
             EXPECT_FALSE(s.GetDisplaySettings().isPhaseImages);
             EXPECT_TRUE(s.GetIsProxyTestOverride()) << "on unless 0";
             EXPECT_TRUE(s.GetIsUsingInterfaceImages());
             EXPECT_TRUE(s.GetDisplaySettings().isTransparent) << "ISTRANSPARENT, missing, decides";
             // 7 is neither 0 nor 1 and gives 0, although the same key gives 1 in a fresh state.
             EXPECT_EQ(s.GetDeckListSettings().combineReprints, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the whole file anew, so nothing of the case before it is left to read.
        folder.WriteFile(kPreferencesPath, c.file);
        Restart();
        c.check(*gState);
    }
}

TEST_F(PreferencesTest, WrittenValuesFollowTheirRules)
{
    // Sets up values that must not reach the file as they stand. In full screen the width of 1280
    // is the screen's, and the file gets 800.
    gState->GetDisplaySettings().isFullScreen = true;
    gState->SetScreenWidth(1280);
    gState->GetTableSettings().zoneSpacingBottom = 3.0f;
    gState->GetDisplaySettings().zoneListWidth = -5;
    gState->GetDeckListSettings().saveAsTxt = 1;
    gState->SetLastPluginFinderUpdate("");
    gState->GetCannedMessages().Set(0, "gg");
    // Slot 1 stays empty, so the list ends there and this text must not be written. The check for
    // CANNEDMESSAGES0 directly followed by FFUNCTIONS0 proves it.
    gState->GetCannedMessages().Set(2, "never");
    SavePreferences();
    const std::string file = folder.ReadFile(kPreferencesPath);
    for (const char* line : {"MAINWINDOWWIDTH:800\r\n", "SPACINGZONEBOTTOM:1.000000\r\n", "ZONELISTWIDTH:0\r\n",
                             "CANNEDMESSAGES0:gg\r\nFFUNCTIONS0"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    // DECKLISTSAVEASTXT is understood when read, as the case "lists" shows, yet it is not written
    // even when set. An empty finder date gives no line either.
    for (const char* key :
         {"DECKLISTSAVEASTXT", "LASTPLUGINFINDERUPDATE", "ISVIRGIN", "ZONELISTZOOMFACTOR", "RECENTTOKENS"})
        EXPECT_EQ(file.find(key), std::string::npos) << key;
    // Saving also changes the state: the spacing of 3 is replaced by 1 in memory and not only in
    // the file.
    EXPECT_FLOAT_EQ(gState->GetTableSettings().zoneSpacingBottom, 1.0f);

    // The later program takes its canned messages from the plug-in preferences.
    gState->GetCannedMessages().Set(0, "changed");
    // The file just saved still holds "gg" for message 0, and loading it must not bring that back.
    LoadPreferences();
    EXPECT_STREQ(gState->GetCannedMessage(0), "changed");
}

TEST_F(PreferencesTest, UpdateListAddressIsTheFirstRecentUpdateList)
{
    folder.WriteFile(kPreferencesPath, "RECENTUPDATELISTS0:http://a.test/other.txt\r\n"
                                       "RECENTUPDATELISTS1:http://b.test/UpdateList.txt\r\n"
                                       "RECENTUPDATELISTS2:http://c.test/updatelist.txt\r\n");
    LoadPreferences();
    // The entry at index 0 is passed over because its file is other.txt, and of the two that
    // follow the earlier one wins.
    EXPECT_STREQ(gState->GetUpdateURL(), "http://b.test/UpdateList.txt");

    // Loaded into the same state without a restart, so the address found before has to be cleared
    // when no entry fits.
    folder.WriteFile(kPreferencesPath, "RECENTUPDATELISTS0:http://a.test/x\r\n");
    LoadPreferences();
    EXPECT_STREQ(gState->GetUpdateURL(), "");
}

TEST_F(PreferencesTest, OnlyBareFolderNamesOfPluginsAreTakenAsPluginNames)
{
    std::filesystem::create_directories("plugins/Quillmoor");
    OutsideFolder outside;
    // "Linked" is a bare name without any separator and is refused only because the folder it
    // stands for is a link out of plugins/.
    std::filesystem::create_directory_symlink(outside.Path(), "plugins/Linked");
    folder.WriteFile(kPreferencesPath, "PLUGINNAME0:../../home\r\nPLUGINNAME1:/etc\r\nPLUGINNAME2:Quillmoor/sets\r\n"
                                       "PLUGINNAME3:Quillmoor\\sets\r\nPLUGINNAME4:..\r\nPLUGINNAME5:Linked\r\n"
                                       "PLUGINNAME6:C:x\r\nPLUGINNAME7:Quillmoor\r\nPLUGINNAME8:Not Yet Installed\r\n");
    LoadPreferences();
    // Seven of the nine names are refused and the other two move up from 7 and 8 to 0 and 1. A
    // folder that does not exist is no reason for refusal, so a plug-in still to be installed
    // keeps its entry.
    ASSERT_EQ(gState->GetRecentPluginNames().GetCount(), 2);
    EXPECT_STREQ(gState->GetRecentPluginName(0), "Quillmoor");
    EXPECT_STREQ(gState->GetRecentPluginName(1), "Not Yet Installed");

    SavePreferences();
    const std::string saved = folder.ReadFile(kPreferencesPath);
    // rfind with position 0 can match only at the very start of the file. ISCARD right after the
    // second name shows that no third name was saved.
    EXPECT_EQ(saved.rfind("PLUGINNAME0:Quillmoor\r\nPLUGINNAME1:Not Yet Installed\r\nISCARD", 0), 0u) << saved;
}

// The settings files the program makes are their owner's alone, in a secure/ it makes for him
// alone; a secure/ and a settings file whose modes he set keep them.
TEST_F(PreferencesTest, PrivateSettingsAreTheOwnersAlone)
{
    SavePreferences();
    // One call to SavePreferences() makes all three: the folder, the preferences and the player
    // profile.
    for (const char* path : {kPreferencesPath, "secure/PlayerProfile.txt", "secure"}) {
        struct stat st = {};
        ASSERT_EQ(stat(path, &st), 0) << path;
        // The mask drops the bits for the kind of file, which differ between a folder and a file,
        // and leaves the permissions.
        EXPECT_EQ(st.st_mode & 0777, std::string(path) == "secure" ? 0700u : 0600u) << path;
    }

    std::filesystem::remove_all("secure");
    std::filesystem::create_directory("secure");
    // Set by chmod because the mode of a new folder depends on the umask of whoever runs the test.
    chmod("secure", 0755);
    folder.WriteFile(kPreferencesPath, "ANGLE:20\r\n");
    chmod(kPreferencesPath, 0644);
    SavePreferences();
    // The player profile went with the old folder, so it is made anew and gets 0600 even inside a
    // folder that others may read. The other two existed before the save and keep their modes.
    for (const auto& [path, mode] : {std::pair<const char*, unsigned>{kPreferencesPath, 0644u},
                                     {"secure/PlayerProfile.txt", 0600u},
                                     {"secure", 0755u}}) {
        struct stat st = {};
        ASSERT_EQ(stat(path, &st), 0) << path;
        EXPECT_EQ(st.st_mode & 0777, mode) << path;
    }
}

}  // namespace
