// Tests of the program actions and the small screen helpers: the local player's entry, the zone
// mat command, quitting, the set list reader (its file may come from a peer) and the field reader.
#include "screens/ProgramActions.h"

#include "core/DateText.h"
#include "core/Files.h"
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "net/PlayerList.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/input/CustomCursors.h"
#include "screens/ScreenHelpers.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "ui/widgets/TextField.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Exercises actions that work on the global state and on files below the working folder, then
// helpers that need neither. The fixture takes its folder from the base class and adds the state
// as a member, so the folder is set up before the state and outlives it. Tests prepare the state
// or write a file, call one function, and read the result back from the player list, the game log,
// the disk or an output argument. The set list tests extend the fixture with a plug-in name, which
// decides the path they write to. The cursor tests at the end decode packed bitmaps pixel by
// pixel.
class ProgramActionsTest : public WorkFolderTest
{
protected:
    TestState state;
};

TEST_F(ProgramActionsTest, TheLocalPlayerEntersWithNameAvatarAndColourAsId0)
{
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    players.Clear();
    ClientClass& local = gState->GetLocalClient();
    local.SetName("Wren");
    local.SetAvatarName("owl");
    local.SetColor(5);
    AddLocalPlayerRecord();
    // The changed name tells a replaced entry from a second call that did nothing; the count alone
    // would be 1 in both cases.
    local.SetName("Wren Two");
    AddLocalPlayerRecord();
    ASSERT_EQ(players.GetNumEntries(), 1) << "the entry with id 0 is replaced";
    const PlayerClass* entry = players.GetEntry(0);
    EXPECT_STREQ(entry->GetName(), "Wren Two");
    char avatar[64] = {};
    entry->GetAvatarName(avatar, sizeof avatar);
    EXPECT_STREQ(avatar, "owl");
    EXPECT_EQ(entry->GetColor(), 5);
    EXPECT_EQ(entry->GetId(), 0);
}

TEST_F(ProgramActionsTest, QuittingOutsideAGameAndTheLobbySavesAndEndsWithCode0)
{
    EXPECT_EXIT(QuitProgram(), ::testing::ExitedWithCode(0), "");
    // The exit happens in a child process, so only what it left on disk can be checked here, not
    // its changes to the state in memory.
    EXPECT_TRUE(FileExists(kPreferencesPath));
}

TEST_F(ProgramActionsTest, LoadZoneMatTakesOnlyAnImageOfItsFolder)
{
    // The windows must be built first, because the log field dereferenced below belongs to them.
    BuildAllWindows();
    folder.WriteFile("images/zonebackgrounds/felt.png", "not really a picture");
    // This file really exists one level up, so the "../secret.png" case is refused for leaving the
    // folder and not because nothing is there.
    folder.WriteFile("images/secret.png", "outside");
    TextFieldClass& log = *GetWidgets().gameLogField;
    const char* const syntax = "Error: Syntax should be /loadzonemat IMAGEFILE, where IMAGEFILE is an image in your "
                               "images/zonebackgrounds/ folder.";
    // Blanks alone count as no name, and the two blanks before "wood.jpg" do not end up in the
    // reported path.
    const char* const cases[][2] = {
        {"/loadzonemat    ", syntax},
        {"/loadzonemat  wood.jpg", "Error: Unable to find image file at \"images/zonebackgrounds/wood.jpg\"."},
        {"/loadzonemat ../secret.png", "Error: Unable to find image file at \"images/zonebackgrounds/../secret.png\"."},
    };
    // A string copy, so the comparison does not depend on the buffer behind the getter.
    const std::string before = gState->GetZoneMatName();
    for (const auto& c : cases) {
        LogCommandLoadZoneMat(c[0]);
        ASSERT_GT(log.GetNumEntries(), 0);
        EXPECT_STREQ(log.GetLineText(log.GetNumEntries() - 1), c[1]) << c[0];
        EXPECT_EQ(gState->GetZoneMatName(), before) << c[0];
    }
    // A successful load is silent: the line count must stay as the failures left it.
    const int lines = log.GetNumEntries();
    LogCommandLoadZoneMat("/loadzonemat felt.png");
    EXPECT_STREQ(gState->GetZoneMatName(), "felt.png");
    EXPECT_TRUE(FileExists(kPreferencesPath)) << "the choice is saved";
    EXPECT_EQ(log.GetNumEntries(), lines);
}

class SetListTest : public ProgramActionsTest
{
protected:
    SetListTest() { gState->GetPlugin()->SetName("Tiny"); }
};

TEST_F(SetListTest, ReadsTheCountedNamesAndHoldsOffHostileLists)
{
    const std::string longName(600, 'n');
    // Twenty nines exceed even an unsigned 64-bit integer, so this count also covers overflow
    // while parsing.
    std::string many = "99999999999999999999";
    // With 150 names on offer, it is the cap that stops the reading and not the end of the file.
    for (int i = 0; i < 150; ++i)
        many += " s" + std::to_string(i);
    std::string hundred;
    for (int i = 0; i < kMaxSetListNames; ++i)
        hundred += "s" + std::to_string(i) + "\t";
    struct Case
    {
        std::string file;
        int result;
        std::string list;
    };
    // The result is the number of names read, not the count the file states: "5 Alpha Beta" gives
    // 2. A negative count gives 0, while a missing or unreadable one gives -1.
    const Case cases[] = {
        {"3\r\nAlpha Beta\r\nGamma\r\n", 3, "Alpha\tBeta\tGamma\t"},
        {"2 Alpha Beta Gamma", 2, "Alpha\tBeta\t"},
        {"5 Alpha Beta", 2, "Alpha\tBeta\t"},  // the file ends first
        {many, kMaxSetListNames, hundred},     // the count is capped
        {"-4 Alpha", 0, ""},
        {"3 Alpha " + longName + " Gamma", 1, "Alpha\t"},  // an overlong name ends the list
        {"three Alpha", -1, ""},
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        folder.WriteFile("plugins/Tiny/setlist.txt", c.file);
        // The old content must vanish in every case, including those that return -1.
        std::string list = "old";
        EXPECT_EQ(ReadSetList(list), c.result) << c.file.substr(0, 40);
        EXPECT_EQ(list, c.list) << c.file.substr(0, 40);
    }
    // The last case left an empty file behind; removing it tests a missing file, which gives the
    // same -1.
    std::remove((folder.Path() + "/plugins/Tiny/setlist.txt").c_str());
    std::string list = "old";
    EXPECT_EQ(ReadSetList(list), -1);
    EXPECT_EQ(list, "");
}

TEST(ScreenHelpersTest, ReadLineUntilBreakReadsTabSeparatedFieldsAcrossLineEnds)
{
    std::istringstream stream("\r\n\r\nName\tCost\r\nDragon\t\t7");
    std::vector<std::string> fields;
    std::string field;
    // Leading line breaks are skipped, but the two tabs after "Dragon" enclose an empty field. The
    // fifth read ends "7" at the end of the stream, and the sixth finds nothing and must clear the
    // field.
    for (int i = 0; i < 6; ++i) {
        ReadLineUntilBreak(stream, field, '\t');
        fields.push_back(field);
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"Name", "Cost", "Dragon", "", "7", ""}));
}

TEST(ScreenHelpersTest, TheVersionTextIsTheBuildDateAsMonthDayYear)
{
    // A one-digit day is padded with a blank, as in the compiler's __DATE__, and comes out as
    // "01". An unknown month or a two-digit year gives an empty text.
    const char* const cases[][2] = {
        {"Apr 11 2012", "04-11-12"}, {"Jan  1 2011", "01-01-11"}, {"Dec 31 1999", "12-31-99"},
        {"Foo 11 2012", ""},         {"Apr 11 12", ""},           {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBuildDate(c[0]), c[1]) << c[0];
    char version[16] = {};
    GetBuildDateText(version);
    // The library may have been compiled on an earlier day than this test.
    EXPECT_THAT(std::string(version), testing::MatchesRegex("[01][0-9]-[0-3][0-9]-[0-9][0-9]"));
}

TEST(ScreenHelpersTest, FindValueIndexGivesTheFirstMatch)
{
    const int values[] = {4, 9, 4};
    EXPECT_EQ(FindValueIndex(values, 3, 4), 0);
    EXPECT_EQ(FindValueIndex(values, 3, 9), 1);
    // The 9 stands at index 1, outside the single element searched.
    EXPECT_EQ(FindValueIndex(values, 1, 9), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 3, 4), -1);
}

}  // namespace

namespace {

// Whether pixel (x, y) of a cursor bitmap is set.
bool Bit(const std::array<uint8_t, 128>& bits, int x, int y)
{
    // Each row of 32 pixels takes 4 bytes, with the leftmost pixel in the highest bit: (7, 12) is
    // bit 0x01 of byte 48, and (24, 10) is bit 0x80 of byte 43.
    return (bits[static_cast<size_t>(y * 4 + x / 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(CustomCursorsTest, PicturesBecomeBlackWhiteAndClearPixelsWithTheirHotSpots)
{
    const CursorBitmap arrow = BuildCursorFromPicture(0);
    // Row 2 is "X.X": black, white, black; past it clear.
    EXPECT_TRUE(Bit(arrow.data, 0, 2) && Bit(arrow.mask, 0, 2));
    // A set mask bit makes a pixel opaque and the data bit then picks black, so mask without data
    // is white.
    EXPECT_TRUE(!Bit(arrow.data, 1, 2) && Bit(arrow.mask, 1, 2));
    EXPECT_TRUE(Bit(arrow.data, 2, 2) && Bit(arrow.mask, 2, 2));
    EXPECT_FALSE(Bit(arrow.mask, 3, 2));
    // Row 12 is "X.X X..X": its blank is clear.
    EXPECT_FALSE(Bit(arrow.mask, 3, 12));
    EXPECT_TRUE(Bit(arrow.data, 7, 12));
    for (int y = 17; y < 32; ++y)
        EXPECT_FALSE(Bit(arrow.mask, 0, y)) << y;
    EXPECT_EQ(arrow.hotX, 0);
    EXPECT_EQ(arrow.hotY, 0);

    const CursorBitmap zone = BuildCursorFromPicture(1);
    for (int i = 0; i < 32; ++i) {
        EXPECT_TRUE(Bit(zone.data, i, 0) && Bit(zone.data, i, 31)) << "top and bottom rows " << i;
        EXPECT_TRUE(Bit(zone.data, 31, i)) << "right column " << i;
    }
    EXPECT_FALSE(Bit(zone.mask, 0, 10)) << "the frame has no left side";

    const CursorBitmap card = BuildCursorFromPicture(2);
    EXPECT_TRUE(!Bit(card.data, 5, 0) && Bit(card.mask, 5, 0)) << "white outer ring";
    EXPECT_TRUE(Bit(card.data, 5, 1)) << "black inner ring";
    EXPECT_TRUE(Bit(card.mask, 23, 10) && !Bit(card.mask, 24, 10)) << "24 pixels wide";
    EXPECT_FALSE(Bit(card.mask, 5, 10)) << "clear inside";
    EXPECT_EQ(card.hotX, 16);
    EXPECT_EQ(card.hotY, 16);

    // An index past the three pictures gives a fully clear cursor.
    const CursorBitmap none = BuildCursorFromPicture(3);
    EXPECT_EQ(none.mask, (std::array<uint8_t, 128>{}));
}

}  // namespace
