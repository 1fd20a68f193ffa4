// Tests of SkinClass and the skin files: the built-in skin, saving and loading colour bytes,
// hand-written files, the failures of a load and of a save, and the default skin shipped in the
// ready working folder.
#include "ui/draw/Skin.h"

#include "core/State.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/ToolkitWindows.h"

#include "WidgetTestWorld.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "support/TestWidgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks the colours of a skin in memory and their way through text files in a working folder. A
// colour is found by object type, state and component, and the three names joined by hyphens form
// its key in a file. The tests write files through the skin itself or by hand from these keys,
// load them into the global gSkin and compare bytes. Loading by name also sets the skin name in
// gState and falls back to the built-in colours on failure, whereas LoadSkin keeps what it had
// read. Save and load calls return true when they fail.
std::tuple<int, int, int> BytesOf(const ColorClass& color)
{
    return {color.GetRedByte(), color.GetGreenByte(), color.GetBlueByte()};
}

// Every colour key in the order the writer uses.
std::vector<std::string> AllKeys()
{
    std::vector<std::string> keys;
    char type[kSkinNameBufferSize];
    char state[kSkinNameBufferSize];
    char component[kSkinNameBufferSize];
    // Component changes fastest, then state, then type. Tests rely on this order:
    // GENERAL-DEFAULT-BODY is the first key, and the keys of BUTTON come before those of TAB.
    for (int t = 0; t < kNumObjectTypes; ++t)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int c = 0; c < kNumObjectComponents; ++c) {
                GetSkinObjectTypeName(t, type);
                GetSkinStateName(s, state);
                GetSkinComponentName(c, component);
                keys.push_back(std::string(type) + "-" + state + "-" + component);
            }
    return keys;
}

// A skin file with every key set to the same three values, lines in the given order.
std::string SkinFileWithAll(const std::string& values, bool reversed = false)
{
    std::vector<std::string> keys = AllKeys();
    if (reversed)
        std::reverse(keys.begin(), keys.end());
    std::string text;
    for (const std::string& key : keys)
        text += key + ":\t" + values + "\n";
    return text;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    // A newline at the very end adds no further line, but empty lines inside the text are kept,
    // which the line counts of the layout test need.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A working folder with a state object, the game log field and a fresh global skin.
class SkinTest : public WorkFolderTest
{
protected:
    SkinTest()
    {
        ConnectGameLogField();
        gWidgetSlots(gState).gameLogField = &gameLog;
        GetToolkitWindows().skinImageField = &imageField;
        // The fixture owns this object and deletes it in the destructor. It starts fresh for each
        // test, so one test's colours cannot reach the next.
        gSkin = new SkinClass();
        SetIsSkinsMissing(false);
    }
    ~SkinTest() override
    {
        delete gSkin;
        gSkin = nullptr;
        state.Drop();
        SetIsSkinsMissing(false);
    }

    std::vector<std::string> GameLogLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < gameLog.GetNumEntries(); ++i)
            lines.emplace_back(gameLog.GetLineText(i));
        return lines;
    }

    TextFieldClass gameLog;
    TextInputClass imageField;
    TestState state;
};

TEST_F(SkinTest, ConstructionAndBuiltInSkin)
{
    // A new skin has the fractions 0.1, 0.2 and 0.3 in its colours: times 255 and cut to whole
    // numbers, 25.5 gives 25, 51 stays and 76.5 gives 76.
    for (int t = 0; t < kNumObjectTypes; ++t)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int c = 0; c < kNumObjectComponents; ++c)
                EXPECT_EQ(BytesOf(*gSkin->GetColor(t, s, c)), std::make_tuple(25, 51, 76));
    // Valid indices end at 9, 4 and 2; one past the end or below zero gives null instead of a
    // colour.
    EXPECT_EQ(gSkin->GetColor(10, 0, 0), nullptr);
    EXPECT_EQ(gSkin->GetColor(0, 5, 0), nullptr);
    EXPECT_EQ(gSkin->GetColor(0, 0, 3), nullptr);
    EXPECT_EQ(gSkin->GetColor(-1, 0, 0), nullptr);

    gSkin->GetExtraColor(3)->SetFromPalette(2);
    // Sets only the colours addressed by type, state and component; the white put into extra
    // colour 3 must survive. ResetColors below turns that one back to black as well.
    gSkin->SetDefaultColors();
    EXPECT_EQ(BytesOf(*gSkin->GetExtraColor(3)), std::make_tuple(255, 255, 255)) << "further colours untouched";
    EXPECT_EQ(BytesOf(*gSkin->GetExtraColor(0)), std::make_tuple(0, 0, 0));
    EXPECT_EQ(gSkin->GetExtraColor(10), nullptr);

    // Bytes are the fractions times 255, cut and not rounded: 0.274 gives 69.87 and so 69.
    struct Case
    {
        int type, state, component;
        std::tuple<int, int, int> bytes;
    } cases[] = {
        {kSkinGeneral, kSkinDefault, kSkinBody, {69, 127, 255}},   // 0.274, 0.501, 1
        {kSkinGeneral, kSkinDefault, kSkinBorder, {0, 51, 84}},    // 0, 0.2, 0.333
        {kSkinButton, kSkinMouseOver, kSkinBorder, {0, 23, 144}},  // 0, 0.094, 0.568
        {kSkinTab, kSkinSelected, kSkinBorder, {0, 60, 0}},        // 0, 0.239, 0
        {kSkinTextField, kSkinDefault, kSkinBody, {255, 255, 255}},
        {kSkinList, kSkinDefault, kSkinText, {0, 0, 0}},
        {kSkinBox, kSkinDefault, kSkinText, {222, 222, 0}},                // 0.874
        {kSkinResize, kSkinSelectedMouseOver, kSkinBorder, {0, 117, 17}},  // 0, 0.462, 0.07
        {kSkinResize, kSkinInactive, kSkinText, {25, 51, 76}},             // 0.1, 0.2, 0.3 set too
    };
    for (const Case& c : cases)
        EXPECT_EQ(BytesOf(*gSkin->GetColor(c.type, c.state, c.component)), c.bytes)
            << c.type << " " << c.state << " " << c.component;

    gSkin->ResetColors();
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinBox, kSkinDefault, kSkinText)), std::make_tuple(25, 51, 76));
    EXPECT_EQ(BytesOf(*gSkin->GetExtraColor(3)), std::make_tuple(0, 0, 0));
}

TEST_F(SkinTest, NamesOfTypesStatesAndComponents)
{
    char name[kSkinNameBufferSize] = "old";
    GetSkinObjectTypeName(4, name);
    EXPECT_STREQ(name, "TEXTINPUTFIELD");
    GetSkinStateName(3, name);
    EXPECT_STREQ(name, "SELECTEDMOUSEOVER");
    GetSkinComponentName(1, name);
    EXPECT_STREQ(name, "BORDER");
    // One past the last type. The buffer still holds BORDER, so the empty result shows that a bad
    // index overwrites the old name.
    GetSkinObjectTypeName(10, name);
    EXPECT_STREQ(name, "");
    GetSkinStateName(-1, name);
    EXPECT_STREQ(name, "");
}

TEST_F(SkinTest, SavedSkinComesBackByteForByteOrOneLower)
{
    // 450 components cover every byte value.
    int next = 0;
    for (int t = 0; t < kNumObjectTypes; ++t)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int c = 0; c < kNumObjectComponents; ++c) {
                ColorClass& color = *gSkin->GetColor(t, s, c);
                color.SetRedByte(static_cast<uint8_t>(next++ % 256));
                color.SetGreenByte(static_cast<uint8_t>(next++ % 256));
                color.SetBlueByte(static_cast<uint8_t>(next++ % 256));
            }
    const SkinClass saved = *gSkin;
    ASSERT_FALSE(gSkin->SaveSkinFile("mine"));
    gSkin->ResetColors();
    ASSERT_FALSE(gSkin->LoadSkin("mine"));

    // The bytes the six-digit floats give back after truncation.
    const std::pair<int, int> known[] = {{0, 0},   {1, 1},   {2, 2},     {3, 2},    {25, 24},
                                         {51, 51}, {76, 75}, {128, 128}, {255, 255}};
    for (int t = 0; t < kNumObjectTypes; ++t)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int c = 0; c < kNumObjectComponents; ++c) {
                const ColorClass& before = *saved.GetColor(t, s, c);
                const ColorClass& after = *gSkin->GetColor(t, s, c);
                const int pairs[3][2] = {{before.GetRedByte(), after.GetRedByte()},
                                         {before.GetGreenByte(), after.GetGreenByte()},
                                         {before.GetBlueByte(), after.GetBlueByte()}};
                // A byte is saved as a fraction with six digits and cut again on loading. 3
                // becomes 0.0117647, which times 255 is 2.9999985 and gives 2; 128 becomes
                // 0.501961, slightly too large, and stays 128. A loss of more than one is an
                // error.
                for (const auto& pair : pairs) {
                    EXPECT_TRUE(pair[1] == pair[0] || pair[1] == pair[0] - 1) << pair[0] << " -> " << pair[1];
                    for (const auto& [byte, back] : known) {
                        if (pair[0] == byte) {
                            EXPECT_EQ(pair[1], back) << byte;
                        }
                    }
                }
            }
}

TEST_F(SkinTest, FileLayoutAndNames)
{
    gSkin->GetColor(kSkinButton, kSkinMouseOver, kSkinBorder)->SetRedByte(3);
    gSkin->GetColor(kSkinButton, kSkinMouseOver, kSkinBorder)->SetGreenByte(25);
    gSkin->GetColor(kSkinButton, kSkinMouseOver, kSkinBorder)->SetBlueByte(255);
    ASSERT_FALSE(gSkin->SaveSkinFile("mine.TXT"));
    EXPECT_TRUE(folder.Exists("skins/mine.TXT")) << "a name that ends in .txt keeps it";
    EXPECT_FALSE(folder.Exists("skins/mine.TXT.txt"));

    const std::string text = folder.ReadFile("skins/mine.TXT");
    EXPECT_NE(text.find("GENERAL-DEFAULT-BODY:\t0.0980392\t0.2\t0.298039\r\n"), std::string::npos);
    EXPECT_NE(text.find("BUTTON-MOUSEOVER-BORDER:\t0.0117647\t0.0980392\t1\r\n"), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 160u) << "150 colours and an empty line after each type";
    EXPECT_EQ(lines[15], "");
    EXPECT_EQ(lines[16].rfind("BUTTON-DEFAULT-BODY:", 0), 0u);
    EXPECT_EQ(lines[159], "");
    EXPECT_EQ(text.find("IMAGE:"), std::string::npos);
}

TEST_F(SkinTest, ImageLineComesFromTheSkinImageField)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", nullptr},
        {"abcd", nullptr},  // 4 characters or fewer: no line
        {"paper", "IMAGE:paper.jpg"},
        {"paper.png", "IMAGE:paper.png"},
    };
    // The cases save under one name, so the file left at the end is that of paper.png, which the
    // load below relies on.
    for (const auto& [field, line] : cases) {
        imageField.SetText(field);
        ASSERT_FALSE(gSkin->SaveSkinFile("withimage"));
        const std::vector<std::string> lines = Lines(folder.ReadFile("skins/withimage.txt"));
        if (line == nullptr)
            EXPECT_EQ(lines[0].rfind("GENERAL-DEFAULT-BODY:", 0), 0u) << field;
        else
            EXPECT_EQ(lines[0], line);
    }
    ASSERT_FALSE(LoadSkinByName("withimage"));
    EXPECT_STREQ(gState->GetSkinName(), "paper.png");
}

TEST_F(SkinTest, HandWrittenFileInAnyOrderWithOtherLines)
{
    // Keys are case-sensitive, so the lower-case line is passed over like the comment line and its
    // zeros have no effect.
    std::string text = "IMAGE:wood.jpg\n# a comment line\nbutton-default-body:\t0\t0\t0\n";
    // -0.03 x 255 is -7.65, cut to -7, which wraps to 249; 1.2 gives 306 - 256 = 50; .5 gives
    // 127.5 and so 127.
    text += "BUTTON-DEFAULT-BODY:  -0.03 1.2\n .5\n";  // values may run onto the next line
    text += "BUTTON-DEFAULT-BODY:\t1\t1\t1\n";         // a repeated key: the first line counts
    // Supplies the other keys, since a load fails when one is missing. The reversed order shows
    // that lines may stand anywhere; its line for BUTTON-DEFAULT-BODY is the third with that key
    // and is ignored.
    text += SkinFileWithAll("0.4\t0.6\t1", true);
    folder.WriteFile("skins/hand.txt", text);

    ASSERT_FALSE(LoadSkinByName("hand"));
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinButton, kSkinDefault, kSkinBody)), std::make_tuple(249, 50, 127))
        << "not clamped: -0.03 wraps to 249, 1.2 to 306 mod 256";
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinGeneral, kSkinDefault, kSkinBody)), std::make_tuple(102, 153, 255));
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinResize, kSkinInactive, kSkinText)), std::make_tuple(102, 153, 255));
    EXPECT_STREQ(gState->GetSkinName(), "wood.jpg");
    EXPECT_FALSE(GetIsSkinsMissing());

    // Spaces between the values work as well as tabs. This file has no image, so the name wood.jpg
    // from the load before has to be cleared.
    folder.WriteFile("skins/plain.txt", SkinFileWithAll("1 1 1"));
    ASSERT_FALSE(LoadSkinByName("plain"));
    EXPECT_STREQ(gState->GetSkinName(), "") << "no IMAGE line";
}

TEST_F(SkinTest, BadFilesFailAndLeaveTheColoursReadBefore)
{
    // The case with two values fails because the reader goes on to the next line for the third and
    // meets a key instead of a number.
    struct Case
    {
        const char* what;
        std::string text;
    } cases[] = {
        {"exponent", "GENERAL-DEFAULT-BODY:\t1e-3\t0\t0\n"},    {"decimal comma", "GENERAL-DEFAULT-BODY:\t0,5\t0\t0\n"},
        {"two values", "GENERAL-DEFAULT-BODY:\t0.5\t0.5\n"},    {"two points", "GENERAL-DEFAULT-BODY:\t0.5.1\t0\t0\n"},
        {"lower-case key", "general-default-body:\t1\t1\t1\n"}, {"missing key", ""},
    };
    for (const Case& c : cases) {
        // Every other key is good; GENERAL-DEFAULT-MOUSEOVER... come after the bad first key.
        std::string text = c.text + SkinFileWithAll("1\t1\t1");
        // This line is taken out so that the bad one is the only line for the first key. It must
        // match what SkinFileWithAll writes exactly: if it is not found, erase throws.
        const std::string good = "GENERAL-DEFAULT-BODY:\t1\t1\t1\n";
        text.erase(text.find(good), good.size());
        folder.WriteFile("skins/bad.txt", text);
        gSkin->ResetColors();
        EXPECT_TRUE(gSkin->LoadSkin("bad")) << c.what;
        EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinGeneral, kSkinDefault, kSkinBorder)), std::make_tuple(25, 51, 76))
            << c.what << ": reading stops at the first bad key";
    }

    // A key missing half-way: the colours before it stay set.
    std::string text = SkinFileWithAll("1\t1\t1");
    const std::string tab = "TAB-DEFAULT-BODY:\t1\t1\t1\n";
    text.erase(text.find(tab), tab.size());
    folder.WriteFile("skins/half.txt", text);
    gSkin->ResetColors();
    EXPECT_TRUE(gSkin->LoadSkin("half"));
    // BUTTON comes before TAB in key order, so its colours were already set to white; a failed
    // LoadSkin does not roll them back.
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinButton, kSkinInactive, kSkinText)), std::make_tuple(255, 255, 255));
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinTab, kSkinDefault, kSkinBody)), std::make_tuple(25, 51, 76));

    EXPECT_TRUE(gSkin->LoadSkin("absent"));
}

TEST_F(SkinTest, FailedLoadByNameInstallsTheBuiltInSkin)
{
    // Reference for the comparison below, since a failed load by name must leave no trace of the
    // half-read file.
    SkinClass builtIn;
    builtIn.SetDefaultColors();
    std::string text = SkinFileWithAll("1\t1\t1");
    const std::string tab = "TAB-DEFAULT-BODY:\t1\t1\t1\n";
    text.erase(text.find(tab), tab.size());
    folder.WriteFile("skins/half.txt", "IMAGE:wood.jpg\n" + text);
    // Neither this earlier name nor wood.jpg from the failed file may remain after the load.
    gState->SetSkinName("old.jpg");

    EXPECT_TRUE(LoadSkinByName("half"));
    for (int t = 0; t < kNumObjectTypes; ++t)
        for (int s = 0; s < kNumObjectStates; ++s)
            for (int c = 0; c < kNumObjectComponents; ++c)
                EXPECT_EQ(*gSkin->GetColor(t, s, c), *builtIn.GetColor(t, s, c)) << t << s << c;
    EXPECT_STREQ(gState->GetSkinName(), "");
    EXPECT_FALSE(GetIsSkinsMissing()) << "skins/ exists, only the file is bad";

    EXPECT_TRUE(LoadSkinByName("absent"));
    EXPECT_FALSE(GetIsSkinsMissing());
}

TEST_F(SkinTest, WithoutSkinsFolderTheBuiltInSkinAndTheMissingState)
{
    EXPECT_TRUE(LoadSkinByName("default"));
    EXPECT_TRUE(GetIsSkinsMissing());
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinGeneral, kSkinDefault, kSkinBody)), std::make_tuple(69, 127, 255));

    // Cleared again so that the second load has to set it itself. This time a plain file has the
    // name skins, which does not count as the folder.
    SetIsSkinsMissing(false);
    folder.WriteFile("skins", "a file, not the folder");
    EXPECT_TRUE(LoadSkinByName("default"));
    EXPECT_TRUE(GetIsSkinsMissing());
}

TEST_F(SkinTest, SaveThatFailsStaysOutOfTheRecentSkins)
{
    gState->GetRecentSkins().AddToFront("older");
    folder.WriteFile("skins/mine.txt", "old content");
    {
        // A complete skin is much longer than 100 bytes, so the write cannot finish. The block
        // ends the limit before the second save, which has to succeed.
        FileSizeLimit limit(100);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(SaveSkinToRecentSkins("mine"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "SaveSkin IsError:1\n");
    }
    EXPECT_EQ(folder.ReadFile("skins/mine.txt"), "old content");
    EXPECT_EQ(gState->GetRecentSkins().GetCount(), 1);
    EXPECT_STREQ(gState->GetRecentSkin(0), "older");
    const std::vector<std::string> log = GameLogLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Unable to save to file.  Maybe the file is open?");
    EXPECT_EQ(log[1], "skins/mine.txt");

    // Without the limit the same call works and only now puts the name at the front of the recent
    // skins, before older.
    EXPECT_FALSE(SaveSkinToRecentSkins("mine"));
    EXPECT_EQ(gState->GetRecentSkins().GetCount(), 2);
    EXPECT_STREQ(gState->GetRecentSkin(0), "mine");
    EXPECT_FALSE(gSkin->LoadSkin("mine"));
}

// The ready working folder ships the built-in skin as written by the program itself. Run with
// TAVVIKARD_WRITE_FIXTURES=1 to write it again after a change of the built-in skin or the writer.
TEST_F(SkinTest, ShippedDefaultSkinIsTheBuiltInSkin)
{
    gSkin->SetDefaultColors();
    ASSERT_FALSE(gSkin->SaveSkinFile("default"));
    const std::string written = folder.ReadFile("skins/default.txt");
    const std::string fixture = FixturePath("workfolder/skins/default.txt");
    // Only a value that begins with 1 rewrites the fixture. The temporary stream closes at the end
    // of the statement, so the new file is written out before it is opened for reading below, and
    // the comparison then runs against it.
    if (const char* update = std::getenv("TAVVIKARD_WRITE_FIXTURES"); update != nullptr && *update == '1')
        std::ofstream(fixture, std::ios::binary) << written;
    std::ifstream in(fixture, std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    EXPECT_EQ(shipped.str(), written);

    folder.CopyFixture("workfolder/skins", "skins");
    // Removes the built-in colours set at the start; otherwise the last check would pass even if
    // the load changed nothing.
    gSkin->ResetColors();
    EXPECT_FALSE(LoadSkinByName("default"));
    EXPECT_FALSE(GetIsSkinsMissing());
    EXPECT_STREQ(gState->GetSkinName(), "");
    // White suits this check because 255 comes back exactly, while other bytes may be one lower
    // after a load.
    EXPECT_EQ(BytesOf(*gSkin->GetColor(kSkinTextField, kSkinDefault, kSkinBody)), std::make_tuple(255, 255, 255));
}

}  // namespace
