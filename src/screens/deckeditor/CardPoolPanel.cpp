// The deck editor's card pool panel and the card pool and packs mode: the pool list with its
// buttons, the pool's files, recent list and download, packs opened into it and the deck check.
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckSaveActions.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "core/NumberText.h"
#include "deck/Deck.h"
#include "game/ItemRecord.h"
#include "platform/Clipboard.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "prefs/RecentDecks.h"
#include "screens/deckeditor/CardPool.h"
#include "screens/deckeditor/CardPoolPanelParts.h"
#include "screens/deckeditor/DeckEditorOptions.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/FileBrowserWindow.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/WidgetTree.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the panel's widgets and supplies the functions that its buttons, list and pull-down call.
// BuildCardPoolPanel clears the shared widget record and then runs an override's builder or the
// built-in one; the callbacks later find the widgets through that record. The pool list is itself
// the pool: file, download and pack actions change it through the functions of CardPool.h, while
// the plus and minus buttons change only the current deck zone. Three flags outlive a single call:
// the mode switch guard, the mark for freshly opened packs and the state of the Verify button's
// warning.
constexpr int kBlackPaletteIndex = 1;
constexpr int kPaletteRed = 3;
constexpr int kMaxRecentEntries = 50;
// Recent names have to be shorter than this: 99 characters are kept, 100 are not.
constexpr int kMaxRecentNameLength = 100;
// The clipboard text a card pool address is taken from.
constexpr size_t kMaxUrlBytes = 4068;

constexpr const char* kPoolListHelp =
    "Select a card and hit the + or - buttons below to add the selected card to the deck list. Or just drag a card to "
    "the deck list above (or drop it on a deck zone tab). While dragging a card, the right and left arrow keys will "
    "increment or decrement the number of cards you are moving. You can also add a card to the deck list above by "
    "double-clicking the card in the card pool list.";
constexpr const char* kTiledHelp =
    "Left-click to tile all of the cards listed in the card pool list visually across this window. Hit the escape "
    "key or spacebar to stop viewing the cards tiled. Instead of clicking this button, you can also mouse over the "
    "card pool list and hit the spacebar to tile the card images. While the card images are tiled, you can use your "
    "scroll wheel to make them larger or smaller, or you can also left-click and drag up or down on the large preview "
    "card image.";

// Raised by ToggleCardPoolModeFunction and lowered by ClearCardPoolModeGuard; while it is up,
// further toggles are ignored.
bool gModeSwitchedThisPress = false;
// Raised when OpenPacksToCardPool got at least one card; it stays up until
// ClearPacksJustOpenedMark.
bool gPacksJustOpened = false;
// The warning state last asked for, against which SetVerifyButtonWarning decides whether anything
// changed.
bool gVerifyWarning = false;

CardPoolPanelWidgets& CardPoolWidgets()
{
    return EditorWidgets().cardPool;
}

// Needs a loaded plug-in, since the pointer is dereferenced untested; callers have to make sure of
// it first, for example through IsValidCard.
PluginClass& PoolPlugin()
{
    return *gState->GetPlugin();
}

// The current deck zone's list; null without one.
bool IsValidCard(int card)
{
    // The pointer is tested before PoolPlugin dereferences it. A number for which the plug-in has
    // no card fails as well.
    return gState->GetPlugin() != nullptr && PoolPlugin().GetCard(card) != nullptr;
}

std::string CardPoolsFolder()
{
    // Ends in a slash, so callers append the file name directly.
    return std::string("plugins/") + PoolPlugin().GetName() + "/cardpools/";
}

void SetPoolLabelText(LabelClass* label, const std::string& text)
{
    // A missing label is skipped, so the counts can be updated when the panel has not been built.
    if (label != nullptr)
        label->SetText(text.c_str());
}

// ---- Building ----

// The pool's comparator: the sort callback gets row numbers only.
int CompareCardPoolRows(const void* a, const void* b)
{
    DeckListSpreadSheetClass* list = CardPoolList();
    if (list == nullptr)
        return 0;
    // The list is looked up anew because the callback carries no list; this comparator therefore
    // fits the pool list alone.
    return CompareSortedRows(*list, *static_cast<const int*>(a), *static_cast<const int*>(b));
}

// The card of the pool's selected row; -1 without one.
int SelectedPoolCard()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    return pool != nullptr ? pool->GetSelectedRowValue() : -1;
}

void ShowAndRequestCard(int card)
{
    ShowCardPreview(card);
    PoolPlugin().RequestCardImage(card);
}

// Adds the selected pool card to the current deck zone as often as the pool holds it, at most
// limit times.
void AddSelectedPoolCard(int limit)
{
    const int card = SelectedPoolCard();
    DeckListSpreadSheetClass* deck = CurrentDeckList();
    if (!IsValidCard(card) || deck == nullptr)
        return;
    // The pool's count caps the button's number: with 3 copies in the pool, +1 adds one, while +4
    // and +10 both add three. The pool keeps its copies.
    const int copies = std::min(CardPoolList()->GetCardCount(card), limit);
    for (int i = 0; i < copies; ++i)
        deck->AddCard(card);
    ShowAndRequestCard(card);
}

// The card of the pool row under the pointer; -1 over the header or no row.
int HoveredPoolCard(DeckListSpreadSheetClass& pool)
{
    const int columns = pool.GetNumColumns();
    const int cell = pool.GetHoveredCell();
    if (columns <= 0 || cell < columns)
        return -1;
    // Cells are numbered row by row with the header as the first row. With 4 columns, cells 0 to 3
    // are the header and cell 9 gives 9 / 4 - 1 = 1, the second shown row.
    const int shown = cell / columns - 1;
    if (shown >= pool.GetNumShownRows())
        return -1;
    // Two steps: the shown position gives the list's row, which differs once rows are sorted or
    // filtered, and the row gives the card.
    return pool.GetRowValue(pool.GetShownRow(shown));
}

void CardPoolHoverFunction()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr || gState->GetIsTiledView())
        return;
    const int card = HoveredPoolCard(*pool);
    if (!IsValidCard(card))
        return;
    ShowCardPreview(card);
    // Merely passing over a row asks for the image only if the setting allows it; a click asks for
    // it regardless.
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver)
        PoolPlugin().RequestCardImage(card);
}

void CardPoolClickFunction()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr || gState->GetIsTiledView())
        return;
    const int card = pool->GetSelectedRowValue();
    if (!IsValidCard(card)) {
        ShowCardPreview(-2);
    } else {
        ShowAndRequestCard(card);
        const InputState& input = gState->GetInputState();
        // The order of the tests matters, because PlayCardSound acts as well as answers. It runs
        // only with Alt and Control held, and the name is spoken only when it returned false and
        // text to speech is on.
        if (input.isAltDown && input.isControlDown && !PoolPlugin().PlayCardSound(card) &&
            gState->GetSoundSettings().isCardTextToSpeech)
            PoolPlugin().SpeakCardName(card);
    }
    ClearDeckEditorSelections(2);
    DeactivateFocusedTextInput();
    UpdateDeckEditorButtons();
}

// Cards dragged out of the deck and dropped on the pool are gone.
void CardPoolReleaseFunction()
{
    // The dragged items leave the shared selection without being added to the pool, so this drop
    // does not raise the pool's counts.
    gState->GetSelectedItems().Clear();
    SetNeedsRedraw();
}

void CardPoolDeselectFunction()
{
    if (DeckListSpreadSheetClass* pool = CardPoolList())
        pool->ClearListSelection();
    UpdateDeckEditorButtons();
}

void CardPoolChangedFunction()
{
    // Installed as the list's sorted function, so a re-sort also brings the count labels up to
    // date.
    UpdateCardPoolCounts();
    DeckListSpreadSheetClass* pool = CardPoolList();
    // Once no row is shown, an old selection or scroll position would refer to rows that are no
    // longer listed.
    if (pool != nullptr && pool->GetNumShownRows() == 0) {
        pool->ClearListSelection();
        pool->SetFirstVisibleRow(0);
    }
}

void NewCardPoolFunction()
{
    if (DeckListSpreadSheetClass* pool = CardPoolList())
        pool->ClearList();
    // The labels are zeroed by hand because this path neither re-sorts the list nor calls
    // UpdateCardPoolCounts.
    SetPoolLabelText(CardPoolWidgets().totalLabel, "Total:0");
    SetPoolLabelText(CardPoolWidgets().shownLabel, "Shown:0");
    RefreshDeckEditorState();
    // Only the field takes the default name; the name held in gState stays until the next save,
    // load or download sets it.
    if (CardPoolWidgets().nameField != nullptr)
        CardPoolWidgets().nameField->SetText("SavedCardPool");
    SetNeedsRedraw();
}

// The name field's text as the pool's file name with ending: "UnnamedCardPool" for an empty
// field, and the field left without ".dek" or ".txt".
std::string CardPoolNameFromField(const char* ending)
{
    TextInputClass* field = CardPoolWidgets().nameField;
    std::string name;
    if (field != nullptr) {
        if (field->GetTextLength() == 0)
            field->SetText("UnnamedCardPool");
        else
            field->RemoveFileSuffix();
        name = field->GetText();
    }
    // Covers a missing field, and a text of which nothing is left once its suffix is gone.
    if (name.empty())
        name = "UnnamedCardPool";
    // The field's own suffix was removed above, so "Elves.dek" exported with ".txt" becomes
    // "Elves.txt". The test ignores case and avoids a doubled ending.
    if (!EndsWithNoCase(name, ending))
        name += ending;
    return name;
}

// Saves the pool under the name field's name with ending; the name becomes the most recent pool
// only once the file is written, and a failure is said in the game log.
void SaveCardPoolAs(const char* ending, bool asList)
{
    const std::string name = CardPoolNameFromField(ending);
    // Stored ahead of the checks, so the name stays set even if the save is then refused or fails.
    gState->SetCardPoolName(name.c_str());
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return;
    // The name is appended to the card pools folder, so it must not carry a path of its own.
    if (!IsBareFileName(name)) {
        WriteGameLogString("Error: Can't save the card pool as " + name + ".");
        return;
    }
    // The export keeps the shown order, but never leaves out rows a filter hides.
    const bool shownOnly = asList && pool->GetNumShownRows() == pool->GetNumEntries();
    if (!WriteCardPoolFile(name.c_str(), shownOnly, asList)) {
        WriteGameLogString("Error: Can't save the card pool to " + CardPoolsFolder() + name + ".");
        return;
    }
    AddRecentCardPool(name.c_str());
}

void SaveCardPoolFunction()
{
    SaveCardPoolAs(".dek", false);
}

void ExportCardPoolFunction()
{
    SaveCardPoolAs(".txt", true);
}

void CopyCardPoolToClipboardFunction()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return;
    DeckClass deck;
    // Only the shown rows are copied, so a filter limits the clipboard text, whereas an export
    // writes hidden rows too.
    pool->CopyShownToDeck(deck);
    CopyTextToClipboard(deck.GetDeckListText().c_str());
}

void PasteCardPoolFunction()
{
    PasteCardList(true);
}

// "Open recent:" and a choice in its pull-down (which puts the chosen entry first): the
// pull-down's first entry becomes the card pool and is loaded.
void OpenRecentCardPoolFunction()
{
    const PullDownSelectorClass* recent = CardPoolWidgets().recentSelector;
    if (recent == nullptr || recent->GetNumEntries() == 0)
        return;
    // Held as a copy, because a successful load goes on to AddRecentCardPool, which selects in the
    // same pull-down and can reorder the entries this text came from.
    const std::string name = recent->GetEntryName(0);
    gState->SetCardPoolName(name.c_str());
    ShowCardPoolName();
    LoadCardPoolFile(name.c_str());
}

// A download that never arrived, or arrived as no card pool: the table shows the line.
void CardPoolDownloadFailedFunction(int)
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    std::string path = queue != nullptr ? queue->GetCurrentEntry().GetPath() : "";
    // A path with the download suffix is the temporary file, which is deleted. The suffix is then
    // cut, so that the log line names the file that was wanted. A path without the suffix is left
    // on disk.
    if (path.ends_with(kDownloadingSuffix)) {
        DeleteFileAtPath(path.c_str());
        path.resize(path.size() - std::strlen(kDownloadingSuffix));
    }
    SetMainWindowView(kGameTableView);
    WriteGameLogString("Error: Can't find valid deck at " + path);
}

// The downloaded pool is read from its temporary file like a local one; only a file that gives
// a pool replaces the one of its name in cardpools/.
void CardPoolDownloadedFunction(int id)
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    const std::string staging = queue != nullptr ? queue->GetCurrentEntry().GetPath() : "";
    // Without a temporary file as the queue's current entry there is nothing to read, and the
    // function leaves quietly.
    if (staging.empty() || !staging.ends_with(kDownloadingSuffix))
        return;
    const std::string path = staging.substr(0, staging.size() - std::strlen(kDownloadingSuffix));
    // For "plugins/P/cardpools/Elves.dek" this gives "Elves.dek". Without a slash, rfind's npos
    // plus 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.rfind('/') + 1);
    // The final name goes along with the temporary path because the reader picks the format by the
    // name's ending, and the temporary path ends in the download suffix. The move comes second, so
    // a file that cannot be read never replaces a stored pool.
    if (!ReadCardPoolFile(staging.c_str(), name.c_str()) || !MoveFileToPath(staging.c_str(), path.c_str())) {
        CardPoolDownloadFailedFunction(id);
        return;
    }
    gState->SetCardPoolName(name.c_str());
    ShowCardPoolName();
    AddRecentCardPool(name.c_str());
    SetNeedsRedraw();
}

void CardPoolFromUrlFunction()
{
    std::string text;
    PlatformGetClipboardText(text, kMaxUrlBytes);
    std::string url;
    std::string name;
    // Leaves without starting a download when the clipboard text yields no address and file name.
    if (!TakeDeckUrl(text, url, name))
        return;
    // The suffix is required: the callbacks get no path, take it from the queue's current entry,
    // and recognise the temporary file by this ending.
    const std::string staging = CardPoolsFolder() + name + kDownloadingSuffix;
    DownloadUrlToFile(url.c_str(), staging.c_str(), CardPoolDownloadedFunction, CardPoolDownloadFailedFunction, 0);
    SetNeedsRedraw();
}

// ---- The panel ----

DeckListSpreadSheetClass* BuildCardPoolList(ViewportClass* panel, int y, int height)
{
    auto* list = new DeckListSpreadSheetClass(-1, true);
    panel->AddChild(list);
    AddDeckListColumns(*list);
    // A panel smaller than its margins would give negative sizes, so both are held at 0.
    list->SetupSpreadSheet(panel, 3, y, std::max(0, panel->GetWidth() - 16), std::max(0, height));
    list->SetResizeMode(7);
    list->SetEqualColumnWidths();
    list->SetRowCapacity(1000);
    if (const char* help = HelpText(kPoolListHelp))
        list->SetName(help);
    ApplySortKeys(*list, gState->GetDeckListSettings().cardPoolListSortByColumn);
    list->SetSortFunction(CompareCardPoolRows);
    list->SetHoverFunction(CardPoolHoverFunction);
    list->SetRowPressFunction(CardPoolClickFunction);
    list->SetReleaseFunction(CardPoolReleaseFunction);
    list->SetDeselectFunction(CardPoolDeselectFunction);
    // Sorting is what triggers the count labels and the clean-up for an empty view, so changes to
    // the list should end in a re-sort.
    list->SetSortedFunction(CardPoolChangedFunction);
    auto* scroll = new ScrollBarClass();
    panel->AddChild(scroll);
    // The bar is set up against the list and reads its range from ScrollCardPoolListFunction,
    // which counts in rows.
    scroll->Setup(panel, ScrollBarClass::kVertical, list);
    scroll->SetChangeFunction(ScrollCardPoolListFunction);
    return list;
}

void FillRecentSelector(PullDownSelectorClass& selector)
{
    // The limit is set before filling. Entries go in by the recent list's order, which matters
    // because OpenRecentCardPoolFunction loads entry 0.
    selector.SetMaxNumEntries(kMaxRecentEntries);
    const RecentList& recent = gState->GetRecentCardPools();
    for (int i = 0; i < recent.GetCount(); ++i)
        selector.FindOrAddEntry(recent.Get(i));
}

void BuildLaterCardPoolPanel(ViewportClass* panel)
{
    CardPoolPanelWidgets& widgets = CardPoolWidgets();
    const int rowHeight = PanelLineHeight() + 4;
    // Heights run upward from the panel's bottom. With a line height of 16 and a panel 300 high, a
    // row is 20, the top row lies at 277 and the two button rows at 5 and 25.
    const int topY = panel->GetHeight() - rowHeight - 3;
    CardPoolRow top{panel, 3, topY, true};
    const LabelClass* heading = top.Label("Card Pool", 10, 2);
    // A label measures itself in the plain font; the bold heading is wider.
    top.x = heading->GetX() + GetTextWidthInFont(2, "Card Pool") + 10;
    AddCardPoolCountLabels(top);
    widgets.verifyButton =
        top.Button("Verify Deck", VerifyDeckFunction,
                   "Left-click this button to remove all cards from the deck list above that could not be made from "
                   "the card pool below. This button will become red when the deck list above contains cards not in "
                   "the card pool below.",
                   10);
    top.Button("Add a pack or random deck...", BrowsePacksFunction,
               "Left-click to add a pack (or packs) from a list of packs. Or if your plugin has randomly generated "
               "decks, you can also add a randomly generated deck.",
               10);
    top.Button("Exit card pool and packs mode...", ToggleCardPoolModeFunction,
               "Left-click to exit the card pool and packs mode and return to the full non-restrictive library of "
               "cards.",
               10);
    top.Button("View tiled", TileCardPoolFunction, kTiledHelp);

    const int lowerY = 5;
    const int upperY = lowerY + 20;
    // The list starts one row and 4 above the upper button row: in the example with 16-high lines,
    // at 25 + 20 + 4 = 49.
    PlaceCardPoolList(panel, upperY + rowHeight + 4, topY);

    CardPoolRow upper{panel, 3, upperY, false};
    upper.Button("+1", CardPoolPlusOneFunction,
                 "Left-click to add 1 of the selected card in the card pool list to the deck list above.");
    upper.Button("+4", CardPoolPlusFourFunction,
                 "Left-click to add 4 of the selected card in the card pool list to the deck list above.");
    upper.Button("+10", CardPoolPlusTenFunction,
                 "Left-click to add 10 of the selected card in the card pool list to the deck list above.");
    upper.Button("-1", CardPoolMinusOneFunction,
                 "Left-click to subtract 1 of the selected card in the card pool list from the deck list above.");
    upper.Button("-ALL", CardPoolMinusAllFunction,
                 "Left-click to subtract all of the selected card in the card pool list from the deck list above.", 12);
    upper.Button("New card pool", NewCardPoolFunction,
                 "Left-click clear the card pool. Note that any unsaved card pool will be lost. You might want to hit "
                 "the \"Save card pool\" button first.",
                 12);
    upper.Button("Open recent:", OpenRecentCardPoolFunction,
                 "Left-click to open a recently card pool that had been previously saved. You can select which recent "
                 "card pool is loaded by using the pulldown menu to the right.");
    // Kept in the shared record because AddRecentCardPool later rebuilds the stored recent list
    // from this pull-down.
    widgets.recentSelector = upper.Place(
        AddPullDown(panel, upper.x, upperY, 60, OpenRecentCardPoolFunction,
                    HelpText("Use this pulldown menu to select which recently saved card pool will be loaded when you "
                         "left-click the \"Open recent\" button to the left.")),
        12);
    FillRecentSelector(*widgets.recentSelector);
    upper.Button("Browse...", BrowseCardPoolsFunction, "Left-click to browse (and load) previously saved card pools.");
    upper.Button("URL", CardPoolFromUrlFunction,
                 "If you have a saved card pool online (in the .dek or .txt format), copy the URL of that card pool "
                 "file (which must end in .dek or .txt) and then left-click this button. The card pool will be "
                 "automatically downloaded from the URL and in your card pool list above.");
    upper.Button("Paste", PasteCardPoolFunction,
                 "Copy a list of cards (in the quanity plus card name format) to your clipboard, then click this "
                 "button. The card pool will be automatically pasted from your clipboard to the card pool list above. "
                 "This paste function will usually be able to correctly read card pool lists posted on most "
                 "websites.");

    CardPoolRow lower{panel, 3, lowerY, false};
    lower.Button("Add All to Deck", AddAllToDeckFunction,
                 "Left-click to add all of the cards in the card pool list above to the deck list above. To remove a "
                 "card from the deck list, you can just drag it out and drop it, or you can also use the + and - "
                 "buttons.");
    lower.Button("Export as txt", ExportCardPoolFunction,
                 "Left-click to export the current card pool to the .txt deck file format. A .txt card pool file may "
                 "not preserve the exact version of a card (if your plugin has multiple cards with the same name) "
                 "that you added to the card pool, but a .txt card pool file is very simple and readable, consisting "
                 "of just a quantity and a card name for each entry.");
    lower.Button("Copy to clipboard", CopyCardPoolToClipboardFunction,
                 "Left-click this button to copy the current card pool to your clipboard (so that you can post it "
                 "elsewhere, such as a website). The cards will be listed in a very simple and readable quantity "
                 "plus card name format.");
    lower.Button("Save card pool", SaveCardPoolFunction,
                 "Left-click this button to save the current card pool. The file name will be what is entered in the "
                 "Card pool field to the right.",
                 10);
    lower.Label("Card pool name:");
    // The field takes the rest of the row, less the room for its ".dek" label. In a panel 600 wide
    // with the field at 400 and a label 24 wide, that is 600 - 400 - 2 - 24 - 4 = 170; a row that
    // is already full gives 0.
    TextInputClass* field = AddTextInput(
        panel, lower.x, lowerY, std::max(0, panel->GetWidth() - lower.x - 2 - GetTextWidthInFont(1, ".dek") - 4), "",
        SaveCardPoolFunction,
        HelpText("Enter the file name for the card pool to be saved as, then click the \"Save card pool\" button to save "
             "the card pool."));
    field->SetResizeMode(1);
    field->SetResizeMode(6);
    field->SetSuffixLabel(".dek");
    // Keeping path separators out of the field helps the name stay a bare file name;
    // SaveCardPoolAs still checks the finished name.
    for (char c : {' ', '/', ':', '\\'})
        field->AddForbiddenCharacter(c);
    // Has to be stored before ShowCardPoolName, which finds the field through the record and does
    // nothing without it.
    widgets.nameField = field;
    ShowCardPoolName();
}

}  // namespace

void CardPoolPlusOneFunction()
{
    AddSelectedPoolCard(1);
}

void CardPoolPlusFourFunction()
{
    AddSelectedPoolCard(4);
}

void CardPoolPlusTenFunction()
{
    AddSelectedPoolCard(10);
}

void CardPoolMinusOneFunction()
{
    const int card = SelectedPoolCard();
    DeckListSpreadSheetClass* deck = CurrentDeckList();
    if (!IsValidCard(card) || deck == nullptr)
        return;
    // Takes from the current deck zone only, whatever the other zones hold, and leaves the pool
    // alone.
    deck->RemoveCard(card);
    ShowAndRequestCard(card);
}

void CardPoolMinusAllFunction()
{
    const int card = SelectedPoolCard();
    DeckListSpreadSheetClass* deck = CurrentDeckList();
    if (!IsValidCard(card) || deck == nullptr)
        return;
    // Drops the card's whole row in one step, whatever its count, then refreshes the editor and
    // asks for a redraw itself.
    deck->RemoveCardRow(card);
    RefreshDeckEditorState();
    SetNeedsRedraw();
    ShowAndRequestCard(card);
}

void AddAllToDeckFunction()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    DeckListSpreadSheetClass* deck = CurrentDeckList();
    if (pool == nullptr || deck == nullptr)
        return;
    // The shown rows are gathered first and then added from last to first. Rows A with 2 and B
    // with 1 are added as B, A, A. Rows hidden by a filter are not added, and the pool keeps its
    // cards.
    std::vector<std::pair<int, int>> shown;
    for (int i = 0; i < pool->GetNumShownRows(); ++i) {
        int count = 0;
        int card = -1;
        pool->GetRowCountAndCard(pool->GetShownRow(i), count, card);
        shown.emplace_back(card, count);
    }
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
        for (int i = 0; i < entry->second; ++i)
            deck->AddCard(entry->first);
}

void VerifyDeckFunction()
{
    // Changes the deck zone lists only; the pool is the measure and stays as it is.
    RemoveDeckCardsNotInPool();
    RefreshDeckEditorState();
}

void AddCardPoolCountLabels(CardPoolRow& top)
{
    CardPoolPanelWidgets& widgets = CardPoolWidgets();
    widgets.totalLabel = top.Label("Total:0");
    // Reserves room for five digits, as the label starts with one and grows later. With the label
    // at 100 and the wide text 60 across, the next widget starts at 166 or further right, so a
    // larger count does not run into it.
    top.x = std::max(top.x, widgets.totalLabel->GetX() + GetTextWidthInFont(1, "Total:00000") + 6);
    widgets.shownLabel = top.Label("Shown:0");
    top.x = std::max(top.x, widgets.shownLabel->GetX() + GetTextWidthInFont(1, "Shown:00000") + 12);
}

void PlaceCardPoolList(ViewportClass* panel, int listY, int topY)
{
    // The height leaves one text line and 4 free below the top row. With the top row at 277, the
    // list at 49 and lines of 16, it is 277 - 4 - 16 - 49 = 208.
    CardPoolWidgets().list = BuildCardPoolList(panel, listY, topY - 4 - PanelLineHeight() - listY);
    // The list is recorded in two places that must agree: CardPoolList reads this one, and the
    // callbacks depend on it.
    EditorWidgets().cardPoolList = CardPoolWidgets().list;
}

void BuildCardPoolPanel(ViewportClass* panel)
{
    // Cleared before the early return, so that no pointer from an earlier build survives even when
    // no panel is built. The warning flag goes with it, because a new button starts without
    // warning colours.
    CardPoolWidgets() = CardPoolPanelWidgets{};
    EditorWidgets().cardPoolList = nullptr;
    gVerifyWarning = false;
    if (panel == nullptr || gState->GetPlugin() == nullptr)
        return;
    // An override replaces the built-in layout as a whole. AddCardPoolCountLabels and
    // PlaceCardPoolList stand outside the unnamed namespace, so another builder can use them to
    // fill the same record.
    if (const auto build = GetScreensLegacyOverrides().buildCardPoolPanel)
        build(panel);
    else
        BuildLaterCardPoolPanel(panel);
}

void ToggleCardPoolModeFunction()
{
    // A second call during the same press would swap the panels straight back, so it is ignored
    // until the guard is cleared.
    if (gModeSwitchedThisPress || gState->GetIsTiledView())
        return;
    const DeckEditorFrameWidgets& frame = EditorWidgets().frame;
    if (frame.cardPoolPanel == nullptr || frame.libraryPanel == nullptr)
        return;
    gModeSwitchedThisPress = true;
    // Each panel's flag is flipped by itself, so the pool and the library alternate only if
    // exactly one of them was visible beforehand.
    frame.cardPoolPanel->SetIsVisible(!frame.cardPoolPanel->GetIsVisibleFlag());
    frame.libraryPanel->SetIsVisible(!frame.libraryPanel->GetIsVisibleFlag());
    RefreshDeckEditorState();
    SetNeedsRedraw();
}

void ClearCardPoolModeGuard()
{
    // Has to run between two presses, or the mode can be switched only once.
    gModeSwitchedThisPress = false;
}

void UpdateCardPoolCounts()
{
    DeckListSpreadSheetClass* pool = CardPoolList();
    if (pool == nullptr)
        return;
    SetPoolLabelText(CardPoolWidgets().totalLabel, "Total:" + std::to_string(pool->GetTotalCount()));
    SetPoolLabelText(CardPoolWidgets().shownLabel, "Shown:" + std::to_string(pool->GetShownTotalCount()));
}

bool SetVerifyButtonWarning(bool on)
{
    ButtonClass* button = CardPoolWidgets().verifyButton;
    const bool changed = on != gVerifyWarning;
    // The flag is updated before the button is looked at, so the returned change is right even
    // without a button.
    gVerifyWarning = on;
    if (button == nullptr || !changed)
        return changed;
    // Turning the warning off only drops the button's own colours; they are set again each time it
    // is turned on.
    button->SetUsesOwnColors(on);
    if (on) {
        ColorClass red;
        red.SetFromPalette(kPaletteRed);
        ColorClass black;
        black.SetFromPalette(kBlackPaletteIndex);
        button->SetOwnColor(0, red);
        button->SetOwnColor(1, black);
    }
    SetNeedsRedraw();
    return changed;
}

bool SetVerifyButtonWarning()
{
    // Recounts deck and pool on each call. While the pool panel is hidden the check is false,
    // which also takes the warning off.
    return SetVerifyButtonWarning(DeckHasCardsNotInPool());
}

void AddPacksToCardPool(int pack, int n)
{
    // Adds without showing: unlike OpenPacksToCardPool it neither sets the mark nor tiles the
    // cards.
    OpenPacksIntoCardPool(pack, n);
    SetNeedsRedraw();
}

void OpenPacksToCardPool(int pack, int n)
{
    const std::vector<int> opened = OpenPacksIntoCardPool(pack, n);
    if (opened.empty())
        return;
    // Set before the cards are tiled, so code that runs from there already sees it. When no card
    // was opened, the mark and the view stay as they were.
    gPacksJustOpened = true;
    for (int card : opened)
        PoolPlugin().RequestCardImage(card);
    ShowTiledCards(opened.data(), static_cast<int>(opened.size()));
}

bool ArePacksJustOpened()
{
    return gPacksJustOpened;
}

void ClearPacksJustOpenedMark()
{
    gPacksJustOpened = false;
}

void LoadCardPoolFile(const char* name)
{
    // The name is joined to the card pools folder, so one that carries a path is refused before
    // any file is touched.
    if (name == nullptr || !IsBareFileName(name))
        return;
    const std::string path = CardPoolsFolder() + name;
    // Only a file that was read becomes the most recent one; after a failure the recent list is
    // unchanged.
    if (ReadCardPoolFile(path.c_str(), name))
        AddRecentCardPool(name);
    SetNeedsRedraw();
}

void AddRecentCardPool(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return;
    RecentList& recent = gState->GetRecentCardPools();
    PullDownSelectorClass* selector = CardPoolWidgets().recentSelector;
    // Without the pull-down the stored list is updated directly. With it, the pull-down leads and
    // the stored list is rebuilt from its entries.
    if (selector == nullptr) {
        if (std::strlen(name) < kMaxRecentNameLength)
            recent.AddToFront(name);
    } else {
        selector->SelectEntryByName(name);
        recent.Clear();
        for (int i = 0; i < selector->GetNumEntries() && recent.GetCount() < recent.GetNumSlots(); ++i) {
            const char* entry = selector->GetEntryName(i);
            // A name that is too long is passed over without using a slot: a short entry, one of
            // 120 characters and another short one fill slots 0 and 1.
            if (std::strlen(entry) >= kMaxRecentNameLength)
                continue;
            // Writes the slot just past the current end, and the next line counts it in; the
            // loop's test guarantees that this slot exists.
            recent.Set(recent.GetCount(), entry);
            recent.SetCount(recent.GetCount() + 1);
        }
    }
    StoreRecentCardPool();
}

void ShowCardPoolName()
{
    TextInputClass* field = CardPoolWidgets().nameField;
    if (field == nullptr)
        return;
    field->SetText(gState->GetCardPoolName());
    // The name in gState may carry its ending, so "Elves.dek" is shown as "Elves", next to the
    // field's fixed ".dek" label.
    field->RemoveFileSuffix();
}

void ScrollCardPoolListFunction(int* total, int* position, int* visible)
{
    *total = *position = *visible = 0;
    DeckListSpreadSheetClass* pool = CardPoolList();
    // The three results were zeroed above, so leaving here reports an empty range and not leftover
    // values.
    if (pool == nullptr || gState->GetPlugin() == nullptr || PoolPlugin().GetName()[0] == '\0')
        return;
    *total = pool->GetNumShownRows();
    *position = std::max(0, pool->GetFirstVisibleRow());
    *visible = pool->GetPageSize();
}
