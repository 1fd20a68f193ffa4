// The legacy program's widgets: texts of at most 499 characters without forbidden characters or a
// language list, logs that start afresh at their limit and have no links or font setting, text
// inputs without Shift selection or Alt recall that copy with Meta, lists in the fixed font with
// the legacy game-row colours, buttons without tooltips and no message box.
#include "core/FontKinds.h"
#include "core/State.h"
#include "platform/Clipboard.h"
#include "plugin/Plugin.h"
#include "screens/lobby/LobbyListColors.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/Object.h"
#include "ui/draw/Skin.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include "ui/SpreadSheetRows.h"
#include "ui/TextInputTestWindow.h"
#include "ui/WidgetTestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using LegacyWidgets = WidgetWorldTest<>;

TEST_F(LegacyWidgets, TextsKeep499CharactersAndKnowNoForbiddenCharactersOrLanguageList)
{
    ObjectClass object;
    object.SetText(std::string(600, 'a'));
    // 600 characters go in and the text is cut to 499, without an error.
    EXPECT_EQ(std::string(object.GetText()).size(), 499u);

    object.AddForbiddenCharacter('|');
    object.SetText("a|b");
    // The bar was registered as forbidden just before, yet nothing is replaced and the text keeps
    // it.
    EXPECT_EQ(object.ReplaceForbiddenCharacters(), 0);
    EXPECT_STREQ(object.GetText(), "a|b");

    std::string list;
    object.AppendTextToList(list);
    EXPECT_EQ(list, "");
}

TEST_F(LegacyWidgets, LogStartsAfreshWithTheNoteAtItsLimitInTheFixedFont)
{
    // The setting is changed before the log is built, so a log that followed it would report font
    // kind 5 and not 1.
    gState->SetTextFieldFont(5);
    TextFieldClass log;
    EXPECT_EQ(log.GetFontKind(), 1) << "Helvetica 10, whatever the setting says";
    EXPECT_EQ(log.GetLineHeight(), 12);

    // With a limit of 3 the first three lines fill the log. "four" finds it full, so the log is
    // emptied and gets the note and then "four"; "five" brings it back to three entries.
    log.SetMaxNumEntries(3);
    for (const char* line : {"one", "two", "three", "four", "five"})
        log.AddLine(line);
    ASSERT_EQ(log.GetNumEntries(), 3);
    // The note is a fixed text: it speaks of 1,000 lines although the limit here is 3.
    EXPECT_STREQ(log.GetLineText(0),
                 "NOTE: Tavvik text is being worked on, so the log will be reset every 1,000 lines.");
    EXPECT_STREQ(log.GetLineText(1), "four");
    EXPECT_STREQ(log.GetLineText(2), "five");
}

TEST_F(LegacyWidgets, ListsDrawInTheFixedFontAndColourGameRowsByTheLegacyRule)
{
    gState->SetSpreadSheetFont(5);
    SpreadSheetClass list;
    for (const char* title : {"Host", "Plugin", "Players", "Max", "Name", "Spectators"})
        list.AddColumn(title);
    EXPECT_EQ(list.GetFontKind(), 1);
    EXPECT_EQ(list.GetLineHeight(), 12);

    gState->GetPlugin()->SetName("Demo");
    // Each case is one game row with the plug-in's own checksum beside it. The cells follow the
    // column order above, so cells 1, 2 and 3 hold the plug-in name, the players and the maximum,
    // and id is the row's id, which the rule compares with the checksum.
    struct Case
    {
        int checksum;
        std::vector<const char*> cells;
        int id;
        float red, green, blue;
    } cases[] = {
        {77, {"h", "Other", "1", "2", "g", "no"}, 77, 0.5f, 0.5f, 0.5f},  // another plug-in
        {77, {"h", "Demo", "1", "2", "g", "no"}, 77, 0.0f, 0.5f, 0.0f},   // open, same checksum
        {77, {"h", "Demo", "1", "2", "g", "no"}, 5, 1.0f, 0.0f, 0.0f},    // open, another checksum
        {0, {"h", "Demo", "1", "2", "g", "no"}, 5, 0.0f, 0.5f, 0.0f},     // no checksum of our own
        {77, {"h", "Demo", "2", "2", "g", "YES"}, 77, 0.0f, 0.0f, 0.0f},  // full, even if watchable
        {77, {"h", "Demo", "2", "2", "g", "no"}, 5, 0.0f, 0.0f, 0.0f},    // full, another checksum
    };
    for (const Case& c : cases) {
        gState->GetPlugin()->SetChecksum(c.checksum);
        // The list is emptied for each case so that row 0 is the row just made.
        list.Clear();
        list.AppendRow(MakeRow(0, c.cells, c.id));
        ColorClass color;
        // The function returns true when it has set a colour. For example "Demo" with 1 of 2
        // players is open, and id 5 against checksum 77 gives red; with 2 of 2 players the same id
        // gives black.
        ASSERT_TRUE(LobbyGameRowColor(list, 0, color));
        const std::string row = std::string(c.cells[1]) + " " + c.cells[2] + "/" + c.cells[3] + " id " +
                                std::to_string(c.id) + " checksum " + std::to_string(c.checksum);
        EXPECT_TRUE(color == MakeColor(c.red, c.green, c.blue)) << row;
    }
}

TEST_F(LegacyWidgets, ButtonsSetNoTooltipAndThereIsNoMessageBox)
{
    auto* button = new ButtonClass();
    root->AddChild(button);
    button->Setup(root, 10, 10, 50, 15, "Go", nullptr, nullptr);
    button->SetName("Left-click this button to perform its function.");
    // The point lies inside the button, which starts at 10, 10 and is 50 wide and 15 high. The
    // mouse-over check proves the hit, so the empty tooltip is not the result of a miss.
    button->OnMouseMotion(20, 15);
    EXPECT_TRUE(button->GetIsMouseOver());
    EXPECT_STREQ(gState->GetToolTipText(), "");

    EXPECT_EQ(BuildMessageBoxWindow(root), nullptr);
    // The button is still the only child, so the call for the message box added nothing to the
    // root.
    EXPECT_EQ(root->GetNumChildren(), 1);
}

TEST_F(LegacyWidgets, SkinsSaveTheirColoursAsTheyWereGiven)
{
    SkinClass mine;
    mine.SetDefaultColors();
    // Changing the colour in place goes through bytes: 0.5 becomes 127, and 127 / 255 is written
    // as 0.498039.
    mine.GetColor(kSkinButton, kSkinDefault, kSkinBody)->SetRGB(0.5f, 0.5f, 0.5f);
    ASSERT_FALSE(mine.SaveSkinFile("mine"));
    const std::string text = folder.ReadFile("skins/mine.txt");
    // A search from the end that may only match at position 0 tests how the text begins. 0.274 is
    // written as it was given; by way of a byte it would come out as 69 / 255, about 0.2706.
    EXPECT_EQ(text.rfind("GENERAL-DEFAULT-BODY:\t0.274\t0.501\t1\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("\r\nGENERAL-DEFAULT-BORDER:\t0\t0.2\t0.333\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nBUTTON-DEFAULT-BODY:\t0.498039\t0.498039\t0.498039\r\n"), std::string::npos)
        << "a colour changed in place is saved from its bytes";

    // Loading has to keep the numbers as they stand in the file too, or this second file would
    // differ from the first.
    SkinClass again;
    ASSERT_FALSE(again.LoadSkin("mine"));
    ASSERT_FALSE(again.SaveSkinFile("again"));
    EXPECT_EQ(folder.ReadFile("skins/again.txt"), text) << "saving what was loaded changes nothing";
}

// ---- On a window, with key and mouse events ----

int gClicks = 0;

class LegacyTextWidgets : public TextWidgetTest
{
};

TEST_F(LegacyTextWidgets, ArrowsNeverSelectAltKeysRecallNothingAndMetaCopies)
{
    auto* field = Add(new TextInputClass(), 20, 200, 300, 16);
    // A click inside the field, 5 pixels from its right edge, gives it the focus that the key
    // events need.
    Click(field->GetX() + field->GetWidth() - 5, field->GetY() + 8);
    ASSERT_TRUE(field->GetHasFocus());
    Type("abcd");
    Key(SDLK_LEFT, KMOD_LSHIFT);
    Key(SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_FALSE(field->HasSelection());
    // The caret stood at 4 after "abcd", and each Shift+Left moved it by one without selecting
    // anything.
    EXPECT_EQ(field->GetCaret(), 2);
    field->AddForbiddenCharacter('x');
    // The character is typed at caret 2 and stays in the text although it was just registered as
    // forbidden.
    Type("x");
    EXPECT_STREQ(field->GetText(), "abxcd");

    // Return is pressed while the field holds a text, so there is a last line that a recall could
    // bring back.
    Key(SDLK_RETURN);
    field->SetText("");
    field->SetCaret(0);
    Key(SDLK_UP, KMOD_LALT);
    EXPECT_STREQ(field->GetText(), "") << "no recall of the last line";
    field->SetText("keep");
    field->SetCaret(4);
    Key(SDLK_DOWN, KMOD_RALT);
    EXPECT_STREQ(field->GetText(), "keep") << "Alt+Down clears nothing";

    // The clipboard gets a known text first, so that a key which copies nothing can be told from
    // one that copies.
    ASSERT_TRUE(CopyTextToClipboard("before"));
    field->SetIsEditable(false);
    field->SetSelection(0, 2);
    Key(SDLK_c, KMOD_LCTRL);
    std::string pasted;
    ASSERT_TRUE(PlatformGetClipboardText(pasted, 100));
    EXPECT_EQ(pasted, "before") << "Ctrl+C does not copy here";
    Key(SDLK_c, KMOD_LMETA);
    ASSERT_TRUE(PlatformGetClipboardText(pasted, 100));
    EXPECT_EQ(pasted, "ke");
}

TEST_F(LegacyTextWidgets, ALogLinkIsPlainTextAndAClickOnlyCallsTheCallback)
{
    auto* log = Add(new TextFieldClass(), 10, 150, 300, 120);
    // Links are switched on explicitly, so the click below opens nothing even with the setting on.
    log->SetLinksEnabled(true);
    gClicks = 0;
    log->SetClickCallback([] { ++gClicks; });
    log->AddLine("visit www.example.com today");
    const int rowY = log->GetY() + log->GetHeight() - log->GetLineHeight() + 4;
    const int linkX = log->GetX() + 3 + GetTextWidthInFont(log->GetFontKind(), "visit www.") + 2;
    Click(linkX, rowY);
    EXPECT_EQ(gClicks, 1);
    EXPECT_TRUE(gOpenedPaths.empty());
}

}  // namespace
