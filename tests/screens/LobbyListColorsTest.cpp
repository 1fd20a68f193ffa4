// Tests of the lobby lists' row colours as the spreadsheet draws them: the game rows by their
// rules, grey for another plug-in's members, and no rule colours on a dark skin.
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/lobby/LobbyListColors.h"
#include "ui/draw/Skin.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Viewport.h"

#include "ui/DrawTestWindow.h"
#include "ui/SpreadSheetRows.h"
#include "ui/WidgetTestWorld.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// A list at (10, 10), 300 x 200, drawn on a real window of 400 x 300, with the plug-in Demo of
// checksum 77 loaded.
class LobbyListColorsTest : public WidgetWorldTest<>
{
protected:
    LobbyListColorsTest()
    {
        list = new SpreadSheetClass();
        root->AddChild(list);
        list->AddColumn("Name");
        list->AddColumn("Plugin");
        list->AddColumn("Seats");
        list->SetupSpreadSheet(root, 10, 10, 300, 200);
    }

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(400, 300)) << SDL_GetError();
        gState->GetPlugin()->SetName("Demo");
        gState->GetPlugin()->SetChecksum(77);
    }
    void TearDown() override { CloseDrawTestWindow(); }

    // Draws the list on black and counts the pixels of page line j that are (red, green, blue).
    int CountOnLine(int j, float red, float green, float blue)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        list->Draw();
        glFinish();
        const int lineHeight = list->GetLineHeight();
        return CountBackPixels(12, 210 - (j + 1) * lineHeight + 1, 290, lineHeight - 1,
                               [&](const Rgb8& pixel) { return IsNearF(pixel, red, green, blue, 2); });
    }

    SpreadSheetClass* list = nullptr;
};

TEST_F(LobbyListColorsTest, LobbyGameRowsTakeTheirRuleColours)
{
    list->ClearColumns();
    for (const char* title : {"Host", "Plugin", "Players", "Max", "Name", "Spectators"})
        list->AddColumn(title);
    list->SetupSpreadSheet(root, 10, 10, 300, 200);
    list->SetRowColorFunction(LobbyGameRowColor);
    list->AppendRow(MakeRow(0, {"h", "Other", "1", "2", "g", "no"}, 77));  // other plug-in: grey
    list->AppendRow(MakeRow(1, {"h", "demo", "1", "2", "g", "no"}, 77));   // open, same: green
    list->AppendRow(MakeRow(2, {"h", "Demo", "1", "2", "g", "no"}, 5));    // open, differs: red
    list->AppendRow(MakeRow(3, {"h", "Demo", "2", "2", "g", "YES"}, 77));  // full, watchable: blue
    list->AppendRow(MakeRow(4, {"h", "Demo", "2", "2", "g", "no"}, 77));   // full: black
    struct Expect
    {
        int line;
        float red, green, blue;
    };
    const Expect expects[] = {
        {0, 0.5f, 0.5f, 0.5f}, {1, 0.0f, 0.5f, 0.0f}, {2, 1.0f, 0.0f, 0.0f},
        {3, 0.0f, 0.0f, 0.8f}, {4, 0.0f, 0.0f, 0.0f},
    };
    for (const Expect& e : expects)
        EXPECT_GT(CountOnLine(e.line, e.red, e.green, e.blue), 5) << "line " << e.line;
    EXPECT_EQ(CountOnLine(1, 1.0f, 0.0f, 0.0f), 0);

    // On a dark skin the rules are off: no green on the open game's line.
    ColorClass dark;
    dark.SetRGB(0.2f, 0.2f, 0.2f);
    *skin.GetColor(kSkinList, kSkinDefault, kSkinBody) = dark;
    EXPECT_EQ(CountOnLine(1, 0.0f, 0.5f, 0.0f), 0);
}

TEST_F(LobbyListColorsTest, LobbyMemberRowsOfAnotherPluginAreGrey)
{
    list->SetRowColorFunction(LobbyMemberRowColor);
    list->AppendRow(MakeRow(0, {"Ann", "Demo"}));
    list->AppendRow(MakeRow(1, {"Bob", "Other"}));
    EXPECT_EQ(CountOnLine(0, 0.5f, 0.5f, 0.5f), 0);
    EXPECT_GT(CountOnLine(1, 0.5f, 0.5f, 0.5f), 5);
}

}  // namespace
