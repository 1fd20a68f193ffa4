// Tests of the Skins page: what it shows of the selected skin colour, editing that colour through
// the fields, the rows and the recent colours, and saving and loading skins by name.
#include "screens/preferences/SkinEditorPage.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ColorWheel.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/TextInput.h"

#include "support/KeyEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>

namespace {

constexpr int kSkinsPage = 5;

using Bytes = std::tuple<int, int, int>;

Bytes BytesOf(const ColorClass& color)
{
    return {color.GetRedByte(), color.GetGreenByte(), color.GetBlueByte()};
}

// The windows built on a state with the built-in skin in force, the Skins page shown.
class SkinEditorPageTest : public WorkFolderTest
{
protected:
    SkinEditorPageTest()
    {
        skin.SetDefaultColors();
        previousSkin = gSkin;
        gSkin = &skin;
        BuildAllWindows();
        ShowPreferencesPage(kSkinsPage);
    }
    ~SkinEditorPageTest() override
    {
        state.Drop();
        gSkin = previousSkin;
    }

    SkinEditorPageWidgets& Page() const { return GetWidgets().preferences.skins; }
    DialogFieldWidgets& Fields() const { return GetWidgets().dialogFields; }
    ColorWheelClass& Wheel() const { return *Page().colorWheel; }
    Bytes WheelBytes() const { return {Wheel().colorIntegers[0], Wheel().colorIntegers[1], Wheel().colorIntegers[2]}; }
    Bytes CellBytes(int type, int state, int component) const { return BytesOf(*skin.GetColor(type, state, component)); }
    Bytes RecentBytes(int i) const { return BytesOf(Page().recentColors[i]->GetOwnColor(0)); }

    // Replaces the field's text as typing does, then presses Enter.
    static void Enter(TextInputClass* field, const std::string& text)
    {
        field->SetHasFocus(true);
        field->SelectAll();
        field->InsertText(text);
        field->OnKeyDown(KeyDownEvent(SDLK_RETURN), 0, 0);
        field->SetHasFocus(false);
    }

    static void Click(ButtonClass* button) { button->GetLeftClickFunction()(); }

    SkinClass skin;
    SkinClass* previousSkin = nullptr;
    TestState state;
};

TEST_F(SkinEditorPageTest, ShowsTheSelectedSkinColourInTheWheelAndItsFields)
{
    EXPECT_EQ(GetSelectedSkinObjectType(), kSkinGeneral);
    EXPECT_EQ(GetSelectedSkinState(), kSkinDefault);
    EXPECT_EQ(GetSelectedSkinComponent(), kSkinBody);
    EXPECT_STREQ(Page().typeButtons[4]->GetText(), "Textinputfield");

    // GENERAL-DEFAULT-BODY of the built-in skin is (0.274, 0.501, 1): bytes 69, 127, 255.
    EXPECT_EQ(WheelBytes(), Bytes(69, 127, 255));
    EXPECT_STREQ(Fields().skinIntegerColor[0]->GetText(), "69");
    EXPECT_STREQ(Fields().skinNormalizedColor[1]->GetText(), "0.498");
    EXPECT_STREQ(Fields().skinHexColor->GetText(), "457FFF");

    // The recent colours start with the first 25 skin colours taken type by type, the last
    // taken first: TEXTINPUTFIELD-SELECTED-BODY, and GENERAL-DEFAULT-BODY last.
    EXPECT_EQ(RecentBytes(0), CellBytes(kSkinTextInputField, kSkinSelected, kSkinBody));
    EXPECT_EQ(RecentBytes(24), CellBytes(kSkinGeneral, kSkinDefault, kSkinBody));

    // The page shows the skin as it is whenever it is shown.
    skin.GetColor(kSkinGeneral, kSkinDefault, kSkinBody)->SetRGB(0.0f, 0.0f, 0.0f);
    gState->SetSkinName("paper.jpg");
    ShowPreferencesPage(kSkinsPage);
    EXPECT_EQ(WheelBytes(), Bytes(0, 0, 0));
    EXPECT_STREQ(GetWidgets().skinImageField->GetText(), "paper.jpg");
}

TEST_F(SkinEditorPageTest, EachFieldSetsTheSelectedSkinColourWithinItsRange)
{
    struct Case
    {
        const char* field;
        int channel;
        const char* text;
        Bytes expected;
    };
    // Each case starts from (10, 20, 30).
    const Case cases[] = {
        {"integer", 0, "300", {255, 20, 30}},
        {"integer", 1, "-5", {10, 0, 30}},
        {"integer", 2, "77", {10, 20, 77}},
        {"integer", 0, "x", {10, 20, 30}},
        {"normalized", 0, "1.5", {255, 20, 30}},
        {"normalized", 1, "0.5", {10, 127, 30}},
        {"normalized", 2, "-1", {10, 20, 0}},
        {"normalized", 0, "half", {10, 20, 30}},
        {"hex", 0, "FF8001", {255, 128, 1}},
        {"hex", 0, "00GG00", {0, 0, 0}},
        {"hex", 0, "FF00F", {10, 20, 30}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.field) + " " + c.text;
        Wheel().SetIntegers(10, 20, 30);
        ApplyPickerColourToSkin();
        TextInputClass* field = c.field[0] == 'i'   ? Fields().skinIntegerColor[c.channel]
                                : c.field[0] == 'n' ? Fields().skinNormalizedColor[c.channel]
                                                    : Fields().skinHexColor;
        Enter(field, c.text);
        EXPECT_EQ(CellBytes(kSkinGeneral, kSkinDefault, kSkinBody), c.expected) << what;
        EXPECT_EQ(WheelBytes(), c.expected) << what;
    }

    // The integer fields act on every key, not only on Enter.
    TextInputClass* red = Fields().skinIntegerColor[0];
    red->SetHasFocus(true);
    red->SelectAll();
    TypeKeys(*red, "42");
    EXPECT_EQ(std::get<0>(CellBytes(kSkinGeneral, kSkinDefault, kSkinBody)), 42);
}

TEST_F(SkinEditorPageTest, ChoosingAnotherCellKeepsTheEditedColourAmongTheRecentOnes)
{
    Enter(Fields().skinHexColor, "102030");
    const Bytes oldest = RecentBytes(0);

    // The selected button again: nothing moves.
    Click(Page().stateButtons[0]);
    EXPECT_EQ(RecentBytes(0), oldest);
    EXPECT_EQ(GetSelectedSkinState(), kSkinDefault);

    Click(Page().stateButtons[kSkinMouseOver]);
    EXPECT_EQ(GetSelectedSkinState(), kSkinMouseOver);
    EXPECT_FALSE(Page().stateButtons[0]->GetIsSelected());
    EXPECT_EQ(RecentBytes(0), Bytes(0x10, 0x20, 0x30));
    EXPECT_EQ(RecentBytes(1), oldest);
    EXPECT_EQ(WheelBytes(), CellBytes(kSkinGeneral, kSkinMouseOver, kSkinBody));

    Click(Page().typeButtons[kSkinButton]);
    Click(Page().componentButtons[kSkinText]);
    EXPECT_EQ(WheelBytes(), CellBytes(kSkinButton, kSkinMouseOver, kSkinText));

    // A recent colour goes into the cell now selected.
    Click(Page().recentColors[2]);
    EXPECT_EQ(CellBytes(kSkinButton, kSkinMouseOver, kSkinText), Bytes(0x10, 0x20, 0x30));
    EXPECT_EQ(CellBytes(kSkinGeneral, kSkinDefault, kSkinBody), Bytes(0x10, 0x20, 0x30));

    // The newest 25 stay: after 26 more choices the first pushed colour is gone.
    for (int i = 0; i < 26; ++i)
        Click(Page().componentButtons[i % 2]);
    for (int i = 0; i < SkinEditorPageWidgets::kNumRecentColors; ++i)
        EXPECT_NE(RecentBytes(i), Bytes(0x10, 0x20, 0x30)) << i;
}

TEST_F(SkinEditorPageTest, APickOnTheWheelColoursTheSelectedCell)
{
    ColorWheelClass& wheel = Wheel();
    gState->GetInputState().pressCount = 0;
    const int x = wheel.GetScreenX() + 100;
    const int y = wheel.GetScreenY() + 139;
    SDL_MouseButtonEvent press = {};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button = SDL_BUTTON_LEFT;
    wheel.OnMouseButton(press, x, y);

    int rgb[3];
    ColorWheelClass::GradientColorAt(100, 139, wheel.GetWidth(), wheel.GetHeight(), rgb);
    EXPECT_EQ(CellBytes(kSkinGeneral, kSkinDefault, kSkinBody), Bytes(rgb[0], rgb[1], rgb[2]));
    EXPECT_STREQ(Fields().skinIntegerColor[1]->GetText(), std::to_string(rgb[1]).c_str());
}

TEST_F(SkinEditorPageTest, SavedSkinBecomesTheFirstRecentSkinAndLoadsBackByName)
{
    std::filesystem::create_directory("skins");
    Enter(Fields().skinHexColor, "C86432");
    TextInputClass* name = GetWidgets().skinNameField;
    GetWidgets().skinImageField->SetText("paper");
    Enter(name, "mine.TXT");

    EXPECT_STREQ(name->GetText(), "mine");
    EXPECT_TRUE(folder.Exists("skins/mine.txt"));
    EXPECT_NE(folder.ReadFile("skins/mine.txt").find("IMAGE:paper.jpg"), std::string::npos);
    EXPECT_STREQ(gState->GetSkinName(), "paper.jpg");
    EXPECT_STREQ(GetWidgets().recentSkinsSelector->GetEntryName(0), "mine");
    EXPECT_EQ(gState->GetNumRecentSkins(), 1);
    EXPECT_STREQ(gState->GetRecentSkin(0), "mine");

    // Another skin, then the first one chosen again by name: its colours come back (a byte may
    // come back one lower), the page shows them and the name leads the recent skins.
    Enter(Fields().skinHexColor, "000000");
    Enter(name, "other");
    EXPECT_STREQ(gState->GetRecentSkin(0), "other");
    name->SetText("mine.txt");
    LoadSkinFromNameField();
    const auto [red, green, blue] = CellBytes(kSkinGeneral, kSkinDefault, kSkinBody);
    EXPECT_NEAR(red, 0xC8, 1);
    EXPECT_NEAR(green, 0x64, 1);
    EXPECT_NEAR(blue, 0x32, 1);
    EXPECT_EQ(WheelBytes(), Bytes(red, green, blue));
    EXPECT_STREQ(gState->GetRecentSkin(0), "mine");
    EXPECT_STREQ(gState->GetRecentSkin(1), "other");

    // Choosing "other" in the pull-down loads it.
    PullDownSelectorClass* selector = GetWidgets().recentSkinsSelector;
    selector->SelectEntry(1);
    RecentSkinPullDownFunction();
    EXPECT_STREQ(name->GetText(), "other");
    EXPECT_EQ(CellBytes(kSkinGeneral, kSkinDefault, kSkinBody), Bytes(0, 0, 0));
    EXPECT_STREQ(gState->GetRecentSkin(0), "other");
}

TEST_F(SkinEditorPageTest, ASkinThatCannotBeWrittenIsReportedAndStaysOutOfTheRecentSkins)
{
    // A folder stands where the file would go.
    std::filesystem::create_directories("skins/lost.txt");
    GetWidgets().skinNameField->SetText("lost");
    SaveCurrentSkinAsFunction();
    EXPECT_TRUE(GetIsMessageBoxVisible());
    EXPECT_NE(std::string(GetMessageBoxText()).find("skins/lost.txt"), std::string::npos);
    EXPECT_EQ(gState->GetNumRecentSkins(), 0);
    EXPECT_EQ(GetWidgets().recentSkinsSelector->GetNumEntries(), 0);
}

}  // namespace
