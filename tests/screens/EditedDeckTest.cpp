// The deck being edited and the deck editor's details fields: the fields show the deck's values or
// the automatic ones, and give the deck what was typed.
#include "deck/DeckTestSupport.h"

#include "core/StateWidgets.h"
#include "screens/EditedDeck.h"
#include "ui/Button.h"
#include "ui/TextInput.h"

#include "support/DeckHookStandIns.h"

#include <string>

namespace {

// The deck details fields of the deck editor, built on their own.
class DeckDetailsTest : public DeckTest
{
protected:
    DeckDetailsTest()
    {
        DeckEditorWidgets& editor = gState->GetWidgets().deckEditor;
        for (int i = 0; i < 6; ++i)
            editor.detailsFields[i] = &fields[i];
        for (int i = 0; i < 4; ++i)
            editor.autoValueToggles[i] = &toggles[i];
        editor.deckNameField = &name;
    }
    ~DeckDetailsTest() override { gState->GetWidgets().deckEditor = DeckEditorWidgets{}; }

    TextInputClass fields[6];
    ButtonClass toggles[4];
    TextInputClass name;
};

TEST_F(DeckDetailsTest, DetailsShowTheDeckOrTheAutomaticValues)
{
    for (int i = 0; i < DeckClass::kNumMetaValues; ++i)
        Deck().SetMetaValue(i, ("value " + std::to_string(i)).c_str());
    ShowDeckDetailsInEditor(Deck());
    EXPECT_STREQ(fields[0].GetText(), "value 0");
    EXPECT_STREQ(fields[4].GetText(), "value 5") << "the game is not shown";
    EXPECT_FALSE(toggles[0].GetToggleState());

    DeckListSettings& settings = gState->GetDeckListSettings();
    settings.autoTitle = 1;
    settings.autoEmail = 1;
    settings.autoDate = 1;
    gStandIns.profileEmailAddress = "ada@moor.example";
    ShowDeckDetailsInEditor(Deck());
    EXPECT_STREQ(fields[0].GetText(), "untitled");
    EXPECT_STREQ(fields[1].GetText(), "value 1");
    EXPECT_STREQ(fields[2].GetText(), "ada@moor.example");
    EXPECT_EQ(std::string(fields[3].GetText()).size(), 8u) << "the version text";
    EXPECT_TRUE(toggles[0].GetToggleState());
    EXPECT_FALSE(toggles[1].GetToggleState());

    fields[5].SetText("typed note");
    FillDeckMetaFromEditor(Deck());
    EXPECT_STREQ(Deck().GetMetaValue(6), "typed note");
    EXPECT_STREQ(Deck().GetMetaValue(4), "Heathland");
}

}  // namespace
