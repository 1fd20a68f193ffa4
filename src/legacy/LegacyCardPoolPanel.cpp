// The legacy program's card pool panel: its buttons in three rows, the pool saved to and loaded
// from its one file, and "Return to Free Build".
#include "legacy/LegacyCardPoolPanel.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/CardPool.h"
#include "screens/deckeditor/CardPoolPanelParts.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/FileBrowserWindow.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "ui/draw/Redraw.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// The path is relative, and a plug-in named Demo gives plugins/Demo/decks/CardPool.txt. Saving and
// loading both build it here, so they cannot drift apart.
std::string LegacyCardPoolPath()
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/decks/CardPool.txt";
}

void SaveCardPoolFunction()
{
    if (!SaveLegacyCardPoolFile())
        WriteGameLog("Error: Can't save the card pool.");
}

// The result is not needed: the pool is emptied even when the file cannot be read, so the editor
// has to be refreshed either way.
void LoadCardPoolFunction()
{
    LoadLegacyCardPoolFile();
    RefreshDeckEditorState();
    SetNeedsRedraw();
}

// Clears only the pool in memory; the saved file stays and can be loaded again.
void DeleteCardPoolFunction()
{
    if (DeckListSpreadSheetClass* pool = CardPoolList()) {
        pool->ClearList();
        pool->Resort();
    }
    RefreshDeckEditorState();
    SetNeedsRedraw();
}

}  // namespace

bool SaveLegacyCardPoolFile()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return false;
    const PluginClass* plugin = gState->GetPlugin();
    std::string text;
    for (int row = 0; row < pool->GetNumEntries(); ++row) {
        int count = 0;
        int card = -1;
        pool->GetRowCountAndCard(row, count, card);
        // A row whose card the plug-in does not have is skipped. Written out, it would give the
        // loader a name it cannot find, and the rows after it would be lost.
        if (plugin != nullptr && plugin->GetCard(card) != nullptr)
            text += std::to_string(count) + "\t" + plugin->GetCardField(card, 0) + "\n";
    }
    const std::string path = LegacyCardPoolPath();
    return WriteBufferToFileQuietly(path.c_str(), static_cast<int64_t>(text.size()), text.data());
}

bool LoadLegacyCardPoolFile()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return false;
    pool->ClearList();
    std::string text;
    const bool read = ReadConfinedFile(LegacyCardPoolPath(), DeckClass::kFileCap, text);
    std::istringstream lines(text);
    std::string line;
    const PluginClass& plugin = *gState->GetPlugin();
    while (read && std::getline(lines, line)) {
        // getline splits at the line feed only, so a file with CR LF ends leaves a carriage
        // return, which would become part of the card name and spoil the lookup.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        char* rest = nullptr;
        // For "4<tab>Oak" the count is 4, rest points at the tab and nameStart is 2. Without a
        // leading number rest stays at the start and the count is 0, so a known name adds nothing
        // but reading goes on.
        const long count = std::strtol(line.c_str(), &rest, 10);
        const size_t nameStart = line.find_first_not_of(" \t", static_cast<size_t>(rest - line.c_str()));
        const int card = nameStart == std::string::npos ? -1 : plugin.FindCardByName(line.c_str() + nameStart);
        // A blank line has no name either, so it ends the reading too. Cards added before the stop
        // stay in the pool.
        if (card < 0)
            break;
        // The cap applies to each line by itself and keeps a huge count from looping for long; a
        // negative count adds nothing.
        for (long i = 0; i < count && i < DeckClass::kMaxListCards; ++i)
            pool->AddCard(card);
    }
    pool->Resort();
    return read;
}

void BuildLegacyCardPoolPanel(ViewportClass* panel)
{
    CardPoolPanelWidgets& widgets = EditorWidgets().cardPool;
    const int rowHeight = PanelLineHeight() + 4;
    // Heights count from the panel's bottom edge. With a line height of 16 and a panel 400 high,
    // rowHeight is 20, topY is 377 and the upper button row stands at 25, which leaves the list
    // the span from 49 to 377.
    const int topY = panel->GetHeight() - rowHeight - 3;
    CardPoolRow top{panel, 3, topY, true};
    AddCardPoolCountLabels(top);
    top.Button("Add All to Deck", AddAllToDeckFunction, nullptr, 10);
    // Kept in the shared editor widgets so that code outside this function can reach the button.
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
