// The earlier program's card pool panel: its buttons in three rows, the pool saved to and loaded
// from its one file, and "Return to Free Build".
#include "legacy/EarlierCardPoolPanel.h"

#include "core/LogWriters.h"
#include "screens/CardPool.h"
#include "screens/CardPoolPanelParts.h"
#include "screens/DeckEditorPanels.h"
#include "screens/DeckListSpreadSheet.h"
#include "screens/FileBrowserWindow.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "ui/Redraw.h"

namespace {

// Only a failed save is reported; nothing in the pool changes, so no refresh is needed.
void SaveCardPoolFunction()
{
    if (!SaveEarlierCardPoolFile())
        WriteGameLog("Error: Can't save the card pool.");
}

// Loading can change the pool, so the editor's state is refreshed and a redraw requested
// afterwards.
void LoadCardPoolFunction()
{
    LoadEarlierCardPoolFile();
    RefreshDeckEditorState();
    SetNeedsRedraw();
}

void DeleteCardPoolFunction()
{
    // CardPoolList may give null, in which case there is nothing to clear, but the refresh below
    // still runs.
    if (DeckListSpreadSheetClass* pool = CardPoolList()) {
        pool->ClearList();
        pool->Resort();
    }
    RefreshDeckEditorState();
    SetNeedsRedraw();
}

}  // namespace

// Heights count upwards from the panel's bottom edge. With a line height of 16 and a panel 400
// high, rowHeight is 20 and topY is 400 - 20 - 3 = 377; the lower rows start at 5 and 25, and the
// list lies between 25 + 20 + 4 = 49 and 377.
void BuildEarlierCardPoolPanel(ViewportClass* panel)
{
    CardPoolPanelWidgets& widgets = EditorWidgets().cardPool;
    const int rowHeight = PanelLineHeight() + 4;
    const int topY = panel->GetHeight() - rowHeight - 3;
    // Labels and buttons take no x of their own but share the row object, so the order of the
    // calls sets their order from left to right.
    CardPoolRow top{panel, 3, topY, true};
    AddCardPoolCountLabels(top);
    top.Button("Add All to Deck", AddAllToDeckFunction, nullptr, 10);
    // This button alone is kept in the editor's widgets, so that other code can reach it later.
    widgets.verifyButton = top.Button("Verify Deck", VerifyDeckFunction, nullptr, 10);
    top.Button("Return to Free Build", ToggleCardPoolModeFunction, nullptr);

    const int lowerY = 5;
    const int upperY = lowerY + 20;
    PlaceCardPoolList(panel, upperY + rowHeight + 4, topY);

    CardPoolRow upper{panel, 3, upperY, false};
    upper.Button("Selected +1", CardPoolPlusOneFunction, nullptr);
    upper.Button("Selected +4", CardPoolPlusFourFunction, nullptr);
    upper.Button("Selected +10", CardPoolPlusTenFunction, nullptr);
    upper.Button("Selected -1", CardPoolMinusOneFunction, nullptr);
    upper.Button("Selected -ALL", CardPoolMinusAllFunction, nullptr, 12);
    upper.Button("View tiled", TileCardPoolFunction, nullptr);

    CardPoolRow lower{panel, 3, lowerY, false};
    lower.Button("Add a pack...", BrowsePacksFunction, nullptr, 10);
    lower.Button("Save card pool", SaveCardPoolFunction, nullptr);
    lower.Button("Load saved pool", LoadCardPoolFunction, nullptr);
    lower.Button("Delete all in pool", DeleteCardPoolFunction, nullptr);
}
