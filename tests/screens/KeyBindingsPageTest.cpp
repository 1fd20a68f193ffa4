// Tests of the Key Bindings page: one column of rows per group of bindable functions with each
// field showing its binding, and a key pressed in a field binding that function.
#include "screens/preferences/PreferencesWidgets.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "screens/MainMenu.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/KeyEvents.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Loads a plug-in into the work folder, opens the preferences on this page, and checks the widgets
// there against the names that the program and the plug-in report. The page keeps its labels and
// fields in flat arrays in which the groups follow each other: main menu, general, card, canned. A
// group's first row is therefore the sum of the sizes of the groups before it, and the tests work
// that sum out first. ExpectColumn then checks one group and returns the edge where the next must
// start. The last test sends key presses to a field and reads the binding back.
constexpr int kKeyBindingsPage = 3;

class KeyBindingsPageTest : public WorkFolderTest
{
protected:
    // Quillmoor with its plugininfo.txt's function elements kept or taken out.
    void LoadQuillmoor(bool withFunctions)
    {
        // The files must be in place before ReloadPluginAndRebuildWindows runs below, because the
        // rows are built from what that reload finds.
        folder.CopyFixture("plugins/Quillmoor");
        if (!withFunctions) {
            // [\s\S] also matches line breaks, so an element may span several lines. The lazy *?
            // stops at the nearest closing tag, and \1 requires that tag to be of the same kind as
            // the opening one.
            const std::regex functions(R"(<(general|card)function>[\s\S]*?</\1function>)");
            folder.WriteFile("plugins/Quillmoor/plugininfo.txt",
                             std::regex_replace(folder.ReadFile("plugins/Quillmoor/plugininfo.txt"), functions, ""));
        }
        folder.WriteFile("secure/Preferences.txt", "PLUGINNAME0:Quillmoor\r\n");
        ReloadPluginAndRebuildWindows();
        ShowPreferencesPage(kKeyBindingsPage);
    }

    // Looked up at each call rather than kept, since LoadQuillmoor rebuilds the windows.
    KeyBindingsPageWidgets& Page() { return GetWidgets().preferences.keyBindings; }

    // Checks the rows [first, first + count) as one column starting at left, labelled by names;
    // returns the column's right edge (the right edge of its fields).
    int ExpectColumn(int first, const std::vector<std::string>& names, int left)
    {
        // Heights count upwards, so rows further down have a smaller y. On a page 500 high, row 0
        // stands at 430 and row 2 at 392.
        const int top = Page().page->GetHeight();
        int widest = 0;
        for (size_t k = 0; k < names.size(); ++k) {
            const LabelClass* label = Page().labels[first + k];
            const TextInputClass* field = Page().fields[first + k];
            EXPECT_STREQ(label->GetText(), (names[k] + ":").c_str()) << first + k;
            EXPECT_TRUE(label->IsVisible() && field->IsVisible()) << first + k;
            EXPECT_EQ(label->GetX(), left) << first + k;
            EXPECT_EQ(label->GetY(), top - 70 - 19 * static_cast<int>(k)) << first + k;
            EXPECT_EQ(field->GetY(), label->GetY()) << first + k;
            EXPECT_EQ(field->GetX(), Page().fields[first]->GetX()) << "one field edge per column";
            widest = std::max(widest, label->GetWidth());
        }
        // names must not be empty: this line and the return read fields[first] even if the loop
        // never ran, and that field would belong to the next group.
        EXPECT_GT(Page().fields[first]->GetX(), left + widest) << "the fields stand right of the widest label";
        return Page().fields[first]->GetRight();
    }

    TestState state;
};

std::vector<std::string> MainMenuNames()
{
    std::vector<std::string> names;
    std::string label;
    // Starts at 1 to pass over the menu's head, and ends at the first index that yields no
    // function; label is filled in by the call.
    for (int i = 1; GetMainMenuFunction(i, label) != nullptr; ++i)
        names.push_back(label);
    return names;
}

std::vector<std::string> CannedNames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i)
        names.push_back("Canned " + std::to_string(i));
    return names;
}

std::vector<std::string> FunctionNames(bool general)
{
    std::vector<std::string> names;
    const int count = general ? GetPluginNumGeneralFunctions() : GetPluginNumCardFunctions();
    for (int i = 0; i < count; ++i)
        names.push_back(general ? gState->GetPlugin()->GetGeneralFunctionLabel(i)
                                : gState->GetPlugin()->GetCardFunctionLabel(i));
    return names;
}

TEST_F(KeyBindingsPageTest, EachGroupIsAColumnOfItsFunctionsWithTheirBindings)
{
    LoadQuillmoor(true);
    const std::vector<std::string> mainMenu = MainMenuNames();
    // Fatal checks, because the row numbers below are sums of these sizes and a wrong one would
    // make each later failure misleading.
    ASSERT_EQ(mainMenu.size(), 22u) << "the menu's head has no binding";
    const std::vector<std::string> generalNames = FunctionNames(true);
    const std::vector<std::string> cardNames = FunctionNames(false);
    ASSERT_GE(generalNames.size(), 13u);
    ASSERT_EQ(cardNames.size(), 14u);

    // With 22 menu rows, 13 general and 14 card functions, general is 22, card is 35 and canned is
    // 49.
    const int general = static_cast<int>(mainMenu.size());
    const int card = general + static_cast<int>(generalNames.size());
    const int canned = card + static_cast<int>(cardNames.size());
    // Each column must begin exactly at the right edge of the one before, so right is handed from
    // call to call.
    int right = ExpectColumn(0, mainMenu, 5);
    right = ExpectColumn(general, generalNames, right);
    EXPECT_GE(Page().fields[general]->GetX() - Page().labels[general]->GetX(), 52) << "labels count 50 at least";
    right = ExpectColumn(card, cardNames, right);
    ExpectColumn(canned, CannedNames(), right);
    EXPECT_EQ(Page().fields[canned]->GetX(), Page().labels[canned]->GetX() + 55);
    const int firstRows[] = {0, general, card, canned};
    for (int g = 0; g < 4; ++g) {
        EXPECT_TRUE(Page().headings[g]->IsVisible()) << g;
        EXPECT_EQ(Page().headings[g]->GetX(), Page().labels[firstRows[g]]->GetX()) << g;
    }
    // Rows left over after the 20 canned messages stay hidden; either a label or a field on view
    // fails the check.
    for (int row = canned + 20; row < KeyBindingsPageWidgets::kNumRows; ++row)
        EXPECT_FALSE(Page().labels[row]->IsVisible() || Page().fields[row]->IsVisible()) << row;

    // The plug-in's default bindings, each in its own group's field.
    struct Binding
    {
        int row;
        const char* text;
        int mode;
        int index;
    };
    // The mode numbers the group from 1 to 4 and the index counts from 0 within it. Row canned + 4
    // is thus mode 4, index 4, although its key is CTRL+5.
    for (const Binding& b : {Binding{4, "CTRL+n", 1, 4}, Binding{21, "CTRL+q", 1, 21}, Binding{general, "CTRL+d", 2, 0},
                             Binding{card + 2, "CTRL+e", 3, 2}, Binding{canned + 4, "CTRL+5", 4, 4},
                             Binding{canned + 3, "", 4, 3}}) {
        EXPECT_STREQ(Page().fields[b.row]->GetText(), b.text) << b.row;
        EXPECT_EQ(Page().fields[b.row]->GetKeyCaptureMode(), b.mode) << b.row;
        EXPECT_EQ(Page().fields[b.row]->GetKeyBindingIndex(), b.index) << b.row;
    }
}

// The program adds two general functions of its own (the table markings) to every plug-in, so a
// plug-in that defines none still has a general column; its card column takes no room.
TEST_F(KeyBindingsPageTest, AGroupWithoutFunctionsTakesNoColumn)
{
    LoadQuillmoor(false);
    ASSERT_EQ(GetPluginNumCardFunctions(), 0);
    const std::vector<std::string> mainMenu = MainMenuNames();
    const std::vector<std::string> generalNames = FunctionNames(true);
    const int general = static_cast<int>(mainMenu.size());
    // No card rows lie in between here, so the canned rows follow the general ones directly in the
    // arrays.
    const int canned = general + static_cast<int>(generalNames.size());
    int right = ExpectColumn(0, mainMenu, 5);
    right = ExpectColumn(general, generalNames, right);
    ExpectColumn(canned, CannedNames(), right);
    EXPECT_FALSE(Page().headings[2]->IsVisible());
    // The canned heading starts at the general column's right edge, which shows that the hidden
    // card group leaves no gap.
    EXPECT_EQ(Page().headings[3]->GetX(), right);
    for (int row = canned + 20; row < KeyBindingsPageWidgets::kNumRows; ++row)
        EXPECT_FALSE(Page().fields[row]->IsVisible()) << row;
}

TEST_F(KeyBindingsPageTest, AKeyPressedInAFieldBindsItsFunctionAndThePageShowsIt)
{
    LoadQuillmoor(true);
    // 22 is the number of main menu rows that the first test asserts.
    const int canned = 22 + GetPluginNumGeneralFunctions() + GetPluginNumCardFunctions();
    TextInputClass* third = Page().fields[canned + 2];
    SDL_KeyboardEvent press = KeyDownEvent(SDLK_k);
    press.keysym.mod = static_cast<SDLMod>(KMOD_LCTRL | KMOD_LSHIFT);
    // The field gets the focus before the press, and taking the key gives it up again, as checked
    // below. The second press therefore has to set it anew.
    third->SetHasFocus(true);
    third->OnKeyDown(press, 0, 0);
    SDL_KeyboardEvent bound;
    gState->GetCannedMessageKeyBinding(2, bound);
    EXPECT_EQ(bound.keysym.sym, SDLK_k);
    EXPECT_STREQ(third->GetText(), "CTRL+SHIFT+k");
    EXPECT_FALSE(third->GetHasFocus());

    // Canned message 1's Ctrl+1 taken for message 3: the first field is emptied with the warning.
    press = KeyDownEvent(SDLK_1);
    press.keysym.mod = KMOD_LCTRL;
    third->SetHasFocus(true);
    third->OnKeyDown(press, 0, 0);
    EXPECT_TRUE(GetIsMessageBoxVisible());
    HideMessageBox();
    // The second press replaces CTRL+SHIFT+k, so the field shows one binding and not both.
    EXPECT_STREQ(third->GetText(), "CTRL+1");
    EXPECT_STREQ(Page().fields[canned]->GetText(), "");
}

}  // namespace
