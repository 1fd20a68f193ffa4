// The deck editor's library list: the card database filtered, sorted, drawn and driven by keys.
#include "screens/deckeditor/LibrarySpreadSheet.h"

#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "deck/DeckFilters.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/widgets/Button.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The card's text in data column; "" where it has none.
const char* FieldText(const PluginClass& plugin, int card, int column)
{
    // Turning null into "" here lets the callers below use strcmp, strlen and the text comparisons
    // without testing each field.
    const char* text = plugin.GetCardField(card, column);
    return text != nullptr ? text : "";
}

}  // namespace

LibrarySpreadSheetClass::LibrarySpreadSheetClass() = default;

LibrarySpreadSheetClass::~LibrarySpreadSheetClass() = default;

// Answers 0 without a plugin. Other methods lean on this: a range test against 0 turns away every
// row before the plugin is dereferenced.
int LibrarySpreadSheetClass::GetNumEntries() const
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumEntries() : 0;
}

// Three numberings meet in this class. A shown index counts the lines that passed the filters, a
// row counts the plugin's name order, and a card is the plugin's own index. This method turns a
// row into a card; shown index 0 might be row 42, and row 42 card 917.
int LibrarySpreadSheetClass::GetCardOfRow(int row) const
{
    if (row < 0 || row >= GetNumEntries())
        return -1;
    return LoadedPlugin()->GetSortedCardIndex(row);
}

// Goes from shown index to row to card, and gives -1 past either end, so callers may walk beyond
// the last line.
int LibrarySpreadSheetClass::GetShownCard(int i) const
{
    if (i < 0 || i >= GetNumShownRows())
        return -1;
    return GetCardOfRow(GetShownRow(i));
}

int LibrarySpreadSheetClass::GetSelectedCard() const
{
    return GetShownCard(GetSelectedRowIndex());
}

int LibrarySpreadSheetClass::GetRowValue(int)
{
    return -1;
}

// Turns a displayed column into the plugin's data column. It tests neither the plugin nor the
// range, so callers check both first.
int LibrarySpreadSheetClass::GetDataColumn(int column) const
{
    return LoadedPlugin()->GetColumnOrder(column);
}

const char* LibrarySpreadSheetClass::GetCellDisplayText(int row, int column) const
{
    const int card = GetCardOfRow(row);
    if (card < 0 || column < 0 || column >= GetNumColumns())
        return "";
    return FieldText(*LoadedPlugin(), card, GetDataColumn(column));
}

// Counts over all rows, not just the shown ones, and needs the exact text, upper and lower case
// included. An empty text counts as matching every row.
int LibrarySpreadSheetClass::CountRowsWithCellText(int column, const char* text)
{
    const int rows = GetNumEntries();
    if (text == nullptr || text[0] == '\0')
        return rows;
    int count = 0;
    for (int row = 0; row < rows; ++row)
        count += strcmp(GetCellDisplayText(row, column), text) == 0 ? 1 : 0;
    return count;
}

// ---- Filtering ----

void LibrarySpreadSheetClass::UpdateRowCopies()
{
    // Copies each row's card, token flag and name, so that filtering on every typed letter does
    // not ask the plugin for them again.
    const PluginClass& plugin = *LoadedPlugin();
    const int rows = GetNumEntries();
    // The copies are kept while these three values stay the same. Anything added to the copies
    // that depends on something else needs its own entry here, or it will go stale.
    const std::vector<int64_t> copiedFor = {reinterpret_cast<intptr_t>(&plugin), rows, plugin.GetTypeColumn()};
    if (copiedFor == mCopiedFor)
        return;
    mCopiedFor = copiedFor;
    mRowCards.resize(static_cast<size_t>(rows));
    mRowIsToken.resize(static_cast<size_t>(rows));
    mNameOffsets.resize(static_cast<size_t>(rows));
    // All the names share one buffer, each with its closing zero. "Ace" and "Bolt" get offsets 0
    // and 4, and the next name 9. Offsets are kept instead of pointers because the buffer may move
    // as it grows.
    mNames.clear();
    for (int row = 0; row < rows; ++row) {
        const int card = GetCardOfRow(row);
        const size_t r = static_cast<size_t>(row);
        mRowCards[r] = card;
        mRowIsToken[r] = plugin.IsToken(card) ? 1 : 0;
        mNameOffsets[r] = static_cast<uint32_t>(mNames.size());
        const char* name = FieldText(plugin, card, 0);
        mNames.insert(mNames.end(), name, name + strlen(name) + 1);
    }
}

// Reads the copied name where there is one and otherwise asks the plugin. A pointer into the
// copies holds until UpdateRowCopies next rebuilds them.
const char* LibrarySpreadSheetClass::GetRowName(int row) const
{
    if (row >= 0 && static_cast<size_t>(row) < mNameOffsets.size())
        return mNames.data() + mNameOffsets[static_cast<size_t>(row)];
    const int card = GetCardOfRow(row);
    return card >= 0 ? FieldText(*LoadedPlugin(), card, 0) : "";
}

// Matches the beginning of the name without regard to case: "bo" finds "Bolt" but not "Rainbow".
// An empty or missing field lets every row pass.
bool LibrarySpreadSheetClass::PassesQuickSearch(int row) const
{
    if (mQuickSearchField == nullptr || mQuickSearchField->GetTextLength() == 0)
        return true;
    return StartsWithNoCase(GetRowName(row), mQuickSearchField->GetText());
}

void LibrarySpreadSheetClass::GatherFilters()
{
    // Zero filters first, so that the early returns leave none in force; the real count is set at
    // the end.
    SetNumFilters(0);
    if (gState == nullptr)
        return;
    const DeckEditorWidgets& panel = GetWidgets().deckEditor;
    if (panel.filterToggles[0] == nullptr)
        return;
    for (int k = 0; k < kNumFilterRows; ++k) {
        FilterClass& filter = *GetFilter(k);
        const ButtonClass* toggle = panel.filterToggles[k];
        const PullDownSelectorClass* column = panel.filterColumnSelectors[k];
        const PullDownSelectorClass* op = panel.filterOperatorSelectors[k];
        const TextInputClass* text = panel.filterValueFields[k];
        // A row lacking a widget is switched off but keeps its number, so filter k still belongs
        // to row k of the panel.
        if (toggle == nullptr || column == nullptr || op == nullptr || text == nullptr) {
            filter.Disable();
            continue;
        }
        filter.Set(column->GetEntryId(0), op->GetEntryId(0), text->GetText());
        // Any text other than exactly "OFF" switches the row on.
        if (strcmp(toggle->GetText(), "OFF") != 0)
            filter.Enable();
        else
            filter.Disable();
    }
    SetNumFilters(kNumFilterRows);
}

// A card must pass every filter that is on; rows that are off are counted but skipped. With none
// on, every card passes.
bool LibrarySpreadSheetClass::PassesFilters(int card)
{
    const PluginClass& plugin = *LoadedPlugin();
    const int count = std::min(GetNumFilters(), kNumFilterRows);
    for (int k = 0; k < count; ++k) {
        const FilterClass& filter = *GetFilter(k);
        if (filter.GetIsOn() && !PassesFilter(filter, FieldText(plugin, card, filter.GetColumn())))
            return false;
    }
    return true;
}

int LibrarySpreadSheetClass::GetSelectedFormat() const
{
    const PluginClass* plugin = LoadedPlugin();
    if (mFormatSelector == nullptr || plugin == nullptr)
        return -1;
    const char* chosen = mFormatSelector->GetEntryName(0);
    // Formats are matched by name, not by position in the menu, so the extra "Any" entry shifts
    // nothing. It falls through to -1, which means no format filter.
    for (int format = 0; format < plugin->GetNumFormats(); ++format) {
        if (strcmp(plugin->GetFormatName(format), chosen) == 0)
            return format;
    }
    return -1;
}

bool LibrarySpreadSheetClass::IsInFormat(int card, int format) const
{
    if (format < 0)
        return true;
    const PluginClass& plugin = *LoadedPlugin();
    // Data column 1 is compared, case included, with the names of the format's sets. A format
    // without sets lets no card pass.
    const char* set = FieldText(plugin, card, 1);
    for (int i = 0; i < plugin.GetNumFormatSets(format); ++i) {
        if (strcmp(plugin.GetFormatSet(format, i), set) == 0)
            return true;
    }
    return false;
}

bool LibrarySpreadSheetClass::IsInSelectedFormat(int row) const
{
    const int format = GetSelectedFormat();
    return format < 0 || IsInFormat(GetCardOfRow(row), format);
}

bool LibrarySpreadSheetClass::ApplyFilters()
{
    GatherFilters();
    PluginClass* plugin = LoadedPlugin();
    // Done before the plugin test, so that the list is empty when no plugin is loaded.
    ClearShownRows();
    if (plugin == nullptr)
        return true;
    const int rows = GetNumEntries();
    mPasses.assign(static_cast<size_t>(rows), 0);
    // Must come before the loop, which reads the copied cards and token flags for every row.
    UpdateRowCopies();
    const int format = GetSelectedFormat();
    const bool ignoreDoubles = gState->GetDeckListSettings().libraryIgnoreDoubles;
    // With doubles ignored, a card passes unless the card that passed before it in name order
    // has the same name: the first printing of each name stays.
    const char* previousName = nullptr;
    // Runs in name order, whatever the display order, because the doubles test relies on equal
    // names being neighbours.
    for (int row = 0; row < rows; ++row) {
        const int card = mRowCards[static_cast<size_t>(row)];
        if (mRowIsToken[static_cast<size_t>(row)] != 0 || !PassesQuickSearch(row) || !PassesFilters(card) ||
            !IsInFormat(card, format))
            continue;
        // Comes after the other tests on purpose. If "Bolt" is in sets A and B and the format
        // allows only B, the copy from A is rejected before it is remembered as previousName, and
        // the copy from B is still listed.
        if (ignoreDoubles) {
            const char* name = GetRowName(row);
            const bool isDouble = previousName != nullptr && IsEqualNoCase(name, previousName);
            previousName = name;
            if (isDouble)
                continue;
        }
        mPasses[static_cast<size_t>(row)] = 1;
    }
    // Sorting covers all rows and not just those that passed, so a change of filter can reuse the
    // order. The loop below then picks the passing rows in that order.
    UpdateSortedRows();
    for (int row : mSortedRows)
        if (mPasses[static_cast<size_t>(row)] != 0)
            AppendShownRow(row);
    // The new list may be shorter than the old one, and the selection must not point beyond its
    // end.
    DropSelectionPastShownRows();
    return true;
}

void LibrarySpreadSheetClass::ClearQuickSearch()
{
    if (mQuickSearchField != nullptr)
        mQuickSearchField->SetText("");
    Resort();
}

// ---- Sorting ----

void LibrarySpreadSheetClass::UpdateSortedRows()
{
    const PluginClass& plugin = *LoadedPlugin();
    const int rows = GetNumEntries();
    // The sort keys in rank order: data column and direction.
    struct Key
    {
        int column;
        bool ascending;
    };
    std::vector<Key> keys;
    std::vector<int64_t> sortedFor = {reinterpret_cast<intptr_t>(&plugin), rows};
    for (int rank = 0; rank < GetNumColumns(); ++rank) {
        // FindColumnBySortRank answers one more than the column, so 0 means that no column has
        // this rank, and the first such rank ends the keys.
        const int column = FindColumnBySortRank(rank) - 1;
        if (column < 0)
            break;
        keys.push_back({GetDataColumn(column), GetColumnSortDirection(column)});
        // Records all that decides the order. Displayed column 2 with data column 5, ascending,
        // adds 2, 5, 1.
        sortedFor.insert(sortedFor.end(), {column, keys.back().column, keys.back().ascending ? 1 : 0});
    }
    if (sortedFor == mSortedFor && mSortedRows.size() == static_cast<size_t>(rows))
        return;
    mSortedFor = std::move(sortedFor);
    mSortedRows.resize(static_cast<size_t>(rows));
    // Starts again from name order instead of the last result, so ties do not depend on what was
    // sorted before.
    for (int row = 0; row < rows; ++row)
        mSortedRows[static_cast<size_t>(row)] = row;
    // Rows equal in every key keep the name order.
    std::stable_sort(mSortedRows.begin(), mSortedRows.end(), [&](int a, int b) {
        const int cardA = GetCardOfRow(a);
        const int cardB = GetCardOfRow(b);
        for (const Key& key : keys) {
            const int order = OrderNoCase(FieldText(plugin, cardA, key.column), FieldText(plugin, cardB, key.column));
            // Descending swaps the test rather than negating it; negating would put equal texts
            // before each other, which the sort does not allow. Equal texts move on to the next
            // key.
            if (order != 0)
                return key.ascending ? order < 0 : order > 0;
        }
        return false;
    });
}

void LibrarySpreadSheetClass::Resort()
{
    SpreadSheetClass::Resort();
    SetNeedsRedraw();
}

// ---- Images ----

void LibrarySpreadSheetClass::RequestVisibleCardImages()
{
    PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return;
    const int first = GetFirstVisibleRow();
    const int onPage = GetPageRows();
    for (int i = 0; i < onPage; ++i) {
        // A page reaching past the last shown row gets -1 from GetShownCard and is skipped.
        const int card = GetShownCard(first + i);
        if (card >= 0 && !plugin->AreCardImagesLoaded(card))
            plugin->RequestCardImage(card);
    }
}

void LibrarySpreadSheetClass::PreviewSelectedCard()
{
    const int card = GetSelectedCard();
    if (card < 0)
        return;
    ShowCardPreview(card);
    // Moving with the arrow keys follows the mouse-over setting: with it off, the preview changes
    // but this method requests no image.
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver)
        LoadedPlugin()->RequestCardImage(card);
}

// ---- Keys ----

bool LibrarySpreadSheetClass::TakesKeys(int x, int y)
{
    // The list and its header row, as the spreadsheet's keys count them.
    UpdateWidgetMouseOver(*this,
                          IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight() + GetLineHeight()));
    // Reads the mouse-over state just updated above, so this question also has a side effect.
    // While items are selected in the state, the list leaves the keys alone.
    return GetIsMouseOver() && GetNumSelectedItems(*gState) <= 0;
}

bool LibrarySpreadSheetClass::IsSearchTextFocused() const
{
    if (mQuickSearchField != nullptr && mQuickSearchField->GetHasFocus())
        return true;
    for (const TextInputClass* field : GetWidgets().deckEditor.filterValueFields) {
        if (field != nullptr && field->GetHasFocus())
            return true;
    }
    return false;
}

void LibrarySpreadSheetClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    if (TakesKeys(x, y))
        SpreadSheetClass::OnKeyDown(event, x, y);
}

void LibrarySpreadSheetClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    // TakesKeys is asked first, so the mouse-over state is brought up to date even for an event
    // that is then ignored.
    if (!TakesKeys(x, y) || event.type != SDL_KEYDOWN)
        return;
    const SDLKey key = event.keysym.sym;
    // Handled before the selection test, so tiling works with no line selected. The key goes no
    // further even when nothing is tiled.
    if (key == SDLK_SPACE) {
        // A blank typed into the quick search or a filter row's text belongs to that text.
        if (mTiledViewFunction != nullptr && !IsSearchTextFocused())
            mTiledViewFunction();
        return;
    }
    // Without a selected line there is no card to add or remove, so the key goes to the plain
    // spreadsheet handling.
    if (GetSelectedIndex() == -1) {
        SpreadSheetClass::OnSpecialKey(event, x, y);
        return;
    }
    // While the quick search has the focus the arrows belong to its text; otherwise moving the
    // caret would add or remove cards.
    if (mQuickSearchField != nullptr && mQuickSearchField->GetHasFocus())
        return;
    // The deck changes only on the deck editor's screen and not while a press on a row is held
    // (that press may become a drag).
    const bool canChangeDeck = gState->GetCurrentScreen() == kDeckEditorView && !GetIsRowPressed();
    switch (key) {
    case SDLK_KP_MINUS:
    case SDLK_LEFT:
        // A left arrow that let go of the last carried card does not also take one from the deck.
        if (canChangeDeck && gState->GetInputState().carriedCountAtLeftPress == 0 && mRemoveCardFunction != nullptr)
            mRemoveCardFunction(GetSelectedCard());
        break;
    case SDLK_KP_PLUS:
    case SDLK_RIGHT:
        if (canChangeDeck && mAddCardFunction != nullptr)
            mAddCardFunction(GetSelectedCard());
        break;
    case SDLK_UP:
    case SDLK_DOWN:
        // The spreadsheet moves the selection first, so that the preview shows the newly selected
        // card.
        SpreadSheetClass::OnSpecialKey(event, x, y);
        PreviewSelectedCard();
        break;
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
        SpreadSheetClass::OnSpecialKey(event, x, y);
        break;
    default:
        break;
    }
}
