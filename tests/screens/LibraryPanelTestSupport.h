// The deck editor built on a small plug-in, for the tests of its filter and library panels: the
// plug-in's lists show Name, Set, Type and Cost; a card pool list of the test's own and a deck-zone
// list stand where the card pool and deck list panels put theirs.
#pragma once

#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/TextInput.h"

#include "support/CardRows.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace LibraryPanelTesting {

enum DataColumn { kName = 0, kSet = 1, kImage = 2, kType = 3, kCost = 4 };

// Name, Set, Image, Type, Cost.
inline const char* const kCards[] = {
    "Lantern\tA\tl\tScribe\t1", "Lantern\tB\tl2\tScribe\t1", "Ledger\tA\tg\tTome\t3", "Lichen\tB\tc\tScribe\t4",
    "Moss\tA\tm\tRite\t2",      "Mote\tB\tmo\tToken Wisp\t0", "Oak\tC\to\tScribe\t5",  "Quill\tC\tq\tTome\t10",
};
// The library's rows at the start: every card but the token, in name order.
inline const char* const kEveryCard = "Lantern Lantern Ledger Lichen Moss Oak Quill";

class DeckEditorPanelTest : public WorkFolderTest
{
protected:
    DeckEditorPanelTest()
    {
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetName("Heathland");
        SetUpListedCardRows(plugin, kCards);
        plugin.SetNumDeckZones(1);
        plugin.SetDeckZoneName(0, "Main");
        plugin.SetNumFormats(2);
        plugin.SetFormatName(0, "Old");
        plugin.SetNumFormatSets(0, 1);
        plugin.SetFormatSet(0, 0, "A");
        plugin.SetFormatName(1, "New");
        plugin.SetNumFormatSets(1, 2);
        plugin.SetFormatSet(1, 0, "B");
        plugin.SetFormatSet(1, 1, "C");
        gState->SetCurrentScreen(kDeckEditorView);
        gState->SetSelectedSuperZone(0);
        gState->GetDeckListSettings().combineReprints = 0;
        DeckListEditorCalls calls;
        calls.RefreshEditorState = [] {};
        DeckListSpreadSheetClass::SetEditorCalls(calls);
        Build();
    }

    ~DeckEditorPanelTest() override
    {
        DeckEditorWidgets& editor = Editor();
        editor.cardPoolList = nullptr;
        editor.deckLists[0] = nullptr;
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
    }

    // The windows built again (after a change of the plug-in or the settings), with the pool and
    // the deck-zone list holding one copy of every card again.
    void Build()
    {
        BuildAllWindows();
        pool = MakeList(-1, true);
        deck = MakeList(0, false);
        Editor().cardPoolList = pool.get();
        Editor().deckLists[0] = deck.get();
        for (int card = 0; card < gState->GetPlugin()->GetNumEntries(); ++card)
            pool->AddCard(card);
    }

    static std::unique_ptr<DeckListSpreadSheetClass> MakeList(int zone, bool isPool)
    {
        auto list = std::make_unique<DeckListSpreadSheetClass>(zone, isPool);
        list->AddColumn("#");
        for (const char* title : {"Name", "Set", "Type", "Cost"})
            list->AddColumn(title);
        list->SetupSpreadSheet(nullptr, 0, 0, 300, 200);
        list->SetRowCapacity(1000);
        return list;
    }

    static DeckEditorWidgets& Editor() { return GetWidgets().deckEditor; }
    static LibraryPanelWidgets& Panel() { return Editor().library; }
    static LibrarySpreadSheetClass& Library() { return *Editor().libraryList; }

    static int CardOf(const char* name, const char* set)
    {
        return gState->GetPlugin()->FindCardByNameAndSet(name, set);
    }

    static std::string NameOf(int card)
    {
        const char* name = gState->GetPlugin()->GetCardField(card, kName);
        return name != nullptr ? name : "?";
    }

    // The names of the library's shown cards in display order, separated by blanks.
    static std::string Shown()
    {
        std::string names;
        for (int i = 0; i < Library().GetNumShownRows(); ++i)
            names += (i > 0 ? " " : "") + NameOf(Library().GetShownCard(i));
        return names;
    }

    // The same for the card pool.
    std::string PoolShown() const
    {
        std::string names;
        for (int i = 0; i < pool->GetNumShownRows(); ++i)
            names += (i > 0 ? " " : "") + NameOf(pool->GetRowValue(pool->GetShownRow(i)));
        return names;
    }

    // The user types text into the quick search field (each keystroke calls its change function).
    static void TypeSearch(const std::string& text)
    {
        TextInputClass* field = Panel().quickSearchField;
        for (char c : text) {
            field->InsertText(std::string(1, c));
            QuickSearchChangedFunction();
        }
    }

    static void Press(ButtonClass* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetLeftClickFunction(), nullptr);
        button->GetLeftClickFunction()();
    }

    // A left click on row's "ON"/"OFF" toggle: the pointer over it, then its action.
    static void ClickFilterToggle(int row)
    {
        ButtonClass* toggle = Editor().filterToggles[row];
        ASSERT_NE(toggle, nullptr);
        toggle->SetIsMouseOver(true);
        Press(toggle);
        toggle->SetIsMouseOver(false);
    }

    // Typing into row's text field, which has the focus after the toggle was turned on.
    static void TypeFilterText(int row, const std::string& text)
    {
        TextInputClass* field = Editor().filterValueFields[row];
        for (char c : text) {
            field->InsertText(std::string(1, c));
            FilterChangedFunction();
        }
    }

    // Chooses the pull-down's entry labelled label, as a click on it does.
    static void Choose(PullDownSelectorClass* selector, const char* label)
    {
        ASSERT_NE(selector, nullptr);
        const int i = selector->FindEntryIndexByName(label);
        ASSERT_GE(i, 0) << label;
        selector->SelectEntry(i);
        ASSERT_NE(selector->GetChangeCallback(), nullptr);
        selector->GetChangeCallback()();
    }

    TestState state;
    std::unique_ptr<DeckListSpreadSheetClass> pool;
    std::unique_ptr<DeckListSpreadSheetClass> deck;
};

}  // namespace LibraryPanelTesting
