// The deck being edited and the deck editor's widgets: the details fields show the deck's values or
// the automatic ones and give the deck what was typed; the file browser previews a deck.
#include "deck/DeckTestSupport.h"

#include "screens/StateWidgets.h"
#include "screens/deckeditor/EditedDeck.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include "support/DeckHookStandIns.h"

#include <iterator>
#include <string>

namespace {

// The deck details fields of the deck editor, built on their own.
class DeckDetailsTest : public DeckTest
{
protected:
    DeckDetailsTest()
    {
        DeckEditorWidgets& editor = GetWidgets().deckEditor;
        for (int i = 0; i < 6; ++i)
            editor.detailsFields[i] = &fields[i];
        for (int i = 0; i < 4; ++i)
            editor.autoValueToggles[i] = &toggles[i];
        editor.deckNameField = &name;
    }
    ~DeckDetailsTest() override { GetWidgets().deckEditor = DeckEditorWidgets{}; }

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

using DeckPreviewTest = DeckTest;

// The file browser's preview of a deck: a heading for each later deck zone with cards, and per card
// name its count, the line pointing at the name's first printing (where the card's name is drawn
// after the count).
TEST_F(DeckPreviewTest, APreviewCountsEachNameAndPointsAtItsFirstPrinting)
{
    Add(Deck(), 0, "Ash", "B");
    Add(Deck(), 0, "Ash", "A", 2);
    Add(Deck(), 0, "Birch & Co", "A");
    Add(Deck(), 2, "Heath", "A", 3);
    TextFieldClass preview;
    preview.AddLine("left from another file");
    WriteDeckPreviewText(Deck(), preview);

    const PluginClass& plugin = Plugin();
    const struct
    {
        const char* text;
        int card;
        int nameBegin;
    } expected[] = {
        {"3x \n", plugin.FindCardByNameAndSet("Ash", "B"), 3},
        {"1x \n", plugin.FindCardByNameAndSet("Birch & Co", "A"), 3},
        {"Market:\n", -1, -1},
        {"3x \n", plugin.FindCardByNameAndSet("Heath", "A"), 3},
    };
    ASSERT_EQ(preview.GetNumEntries(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < preview.GetNumEntries(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(preview.GetLineText(i), expected[i].text);
        EXPECT_EQ(preview.GetLineCardId(i), expected[i].card);
        EXPECT_EQ(preview.GetLineCardNameBegin(i), expected[i].nameBegin);
    }

    // A deck without deck zones previews nothing.
    Deck().Clear();
    WriteDeckPreviewText(Deck(), preview);
    EXPECT_EQ(preview.GetNumEntries(), 0);
}

}  // namespace
