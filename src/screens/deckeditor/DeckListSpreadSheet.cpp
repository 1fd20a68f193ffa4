// The deck editor's deck-zone and card pool lists: rows of cards with their counts, the card
// operations of the editor's buttons and keys, and the card pool's filters.
#include "screens/deckeditor/DeckListSpreadSheet.h"

#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "deck/DeckFilters.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/widgets/Button.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One set of callbacks shared by all list objects and replaced as a whole by SetEditorCalls. The
// list code calls them without testing whether they are set.
DeckListEditorCalls gEditorCalls;

// False both when no plugin is loaded and when the plugin has no such card. Callers test this
// before CardField, which uses the plugin unchecked.
bool IsListableCard(int card)
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr && plugin->GetCard(card) != nullptr;
}

// A card data field; "" where the card has none.
const char* CardField(int card, int column)
{
    const char* text = LoadedPlugin()->GetCardField(card, column);
    return text != nullptr ? text : "";
}

// Decides what counts as the same card in FindCardRow: the name alone, or the name together with
// the set.
bool IsCombiningReprints()
{
    return gState->GetDeckListSettings().combineReprints != 0;
}

// The list of the active deck zone; null when that zone has none.
DeckListSpreadSheetClass* ActiveDeckList()
{
    const int zone = gState->GetSelectedSuperZone();
    if (zone < 0 || zone >= DeckEditorWidgets::kMaxDeckZones)
        return nullptr;
    return GetWidgets().deckEditor.deckLists[zone];
}

// Returns 0 for "not a digit key", so the 0 keys themselves are not accepted. SDLK_7 gives SDLK_7
// - SDLK_0 = 7.
int DigitOfKey(SDLKey key)
{
    if (key >= SDLK_1 && key <= SDLK_9)
        return key - SDLK_0;
    if (key >= SDLK_KP1 && key <= SDLK_KP9)
        return key - SDLK_KP0;
    return 0;
}

// The card shown in the preview, its image requested.
void PreviewListedCard(int card)
{
    ShowCardPreview(card);
    LoadedPlugin()->RequestCardImage(card);
}

}  // namespace

// A card pool belongs to no deck zone, so the zone passed for it is dropped in favour of -1.
DeckListSpreadSheetClass::DeckListSpreadSheetClass(int deckZone, bool isCardPool)
    : mDeckZone(isCardPool ? -1 : deckZone), mIsCardPool(isCardPool)
{
}

void DeckListSpreadSheetClass::SetEditorCalls(const DeckListEditorCalls& calls)
{
    gEditorCalls = calls;
}

// ---- Rows ----

int DeckListSpreadSheetClass::FindRowByName(const char* name)
{
    for (int row = 0; row < GetNumEntries(); ++row)
        if (strcmp(GetCellText(row, 1), name) == 0)
            return row;
    return -1;
}

// Relies on cell 1 holding card field 0 and cell 2 holding field 1, which the plugin's column
// order decides when InsertCardRow fills the row.
int DeckListSpreadSheetClass::FindRowOfCard(int card)
{
    if (!IsListableCard(card))
        return -1;
    const char* name = CardField(card, 0);
    const char* set = CardField(card, 1);
    for (int row = 0; row < GetNumEntries(); ++row)
        if (strcmp(GetCellText(row, 1), name) == 0 && strcmp(GetCellText(row, 2), set) == 0)
            return row;
    return -1;
}

// All changes by card number look up their row here, so the reprint setting applies to them alike.
// When reprints are combined, the row found may carry the number of another printing.
int DeckListSpreadSheetClass::FindCardRow(int card)
{
    if (!IsListableCard(card))
        return -1;
    return IsCombiningReprints() ? FindRowByName(CardField(card, 0)) : FindRowOfCard(card);
}

void DeckListSpreadSheetClass::GetRowCountAndCard(int row, int& count, int& card)
{
    count = StringToInt(GetCellText(row, 0));
    card = GetRowValue(row);
}

// ---- Card operations ----

void DeckListSpreadSheetClass::CloseChange()
{
    // The closing step after rows change. Bulk fills use AddCardQuietly in their loops and call
    // this once at the end, so sorting and the editor refresh do not run for each card.
    FitColumnWidths(GetNumEntries());
    Resort();
    gEditorCalls.RefreshEditorState();
    SetNeedsRedraw();
}

void DeckListSpreadSheetClass::InsertCardRow(int card, int position)
{
    // The builder sizes the row tables for a deck's worth of rows; a bigger card pool grows them.
    const int maximum = GetMaxNumEntries();
    // A maximum of -1 skips the growth. Doubling turns a full table of 100 into 200; the second
    // term covers a maximum of 0, where doubling would stay at 0 and 0 + 1 gives room for one row.
    if (maximum != -1 && GetNumEntries() >= maximum)
        SetMaxNumEntries(std::max(maximum * 2, GetNumEntries() + 1));
    const PluginClass* plugin = LoadedPlugin();
    SpreadSheetEntryClass row;
    // The card number travels as the row's value; key handling, filters and copying to a deck read
    // it back with GetRowValue.
    row.SetValue(card);
    row.AddCell("1");
    for (int column = 1; column < GetNumColumns(); ++column)
        row.AddCell(CardField(card, plugin->GetColumnOrder(column - 1)));
    const int rows = GetNumEntries();
    // A negative position, or one past the end, appends the row.
    InsertRow(position < 0 || position > rows ? rows : position, row);
}

// Adds one copy. If the card already has a row, its count goes up and the position is ignored. The
// caller must run CloseChange afterwards.
void DeckListSpreadSheetClass::AddCardQuietly(int card, int position)
{
    if (!IsListableCard(card))
        return;
    const int row = FindCardRow(card);
    if (row >= 0)
        SetCellText(row, 0, std::to_string(StringToInt(GetCellText(row, 0)) + 1).c_str());
    else
        InsertCardRow(card, position);
}

void DeckListSpreadSheetClass::AddCard(int card, int position)
{
    if (!IsListableCard(card))
        return;
    AddCardQuietly(card, position);
    CloseChange();
}

// The selected index counts from the first visible row, not from the top of the list. With first
// visible row 6, selection 3 and 9 rows left, 6 + 3 reaches 9, so the selection becomes 9 - 1 - 6
// = 2, the last row. If the first visible row itself is past the end, the result is held at -1, no
// selection.
void DeckListSpreadSheetClass::AfterRowsRemoved()
{
    const int rows = GetNumEntries();
    if (rows == 0) {
        SetSelectedIndex(-1);
        return;
    }
    FitColumnWidths(rows);
    if (GetSelectedIndex() != -1 && GetFirstVisibleRow() + GetSelectedIndex() >= rows)
        SetSelectedIndex(std::max(rows - 1 - GetFirstVisibleRow(), -1));
}

// Takes one copy away and removes the row with its last copy. A row whose count is already 0 or
// less stays as it is.
void DeckListSpreadSheetClass::LowerRow(int row)
{
    const int count = StringToInt(GetCellText(row, 0));
    if (count == 1) {
        RemoveRow(row);
        AfterRowsRemoved();
    } else if (count > 1) {
        SetCellText(row, 0, std::to_string(count - 1).c_str());
    }
}

void DeckListSpreadSheetClass::RemoveCard(int card)
{
    const int row = FindCardRow(card);
    if (row >= 0)
        LowerRow(row);
    CloseChange();
}

// Drops the whole row whatever its count and, unlike RemoveCard, does not call RefreshEditorState.
void DeckListSpreadSheetClass::RemoveCardRow(int card)
{
    const int row = FindCardRow(card);
    if (row >= 0)
        RemoveRowAndClamp(row);
    FitColumnWidths(GetNumEntries());
    Resort();
    SetNeedsRedraw();
}

// Matches by name alone, whatever the reprint setting. The result tells whether a row was found.
bool DeckListSpreadSheetClass::RemoveCardByName(const char* name)
{
    const int row = FindRowByName(name);
    if (row < 0) {
        CloseChange();
        return false;
    }
    LowerRow(row);
    return true;
}

int DeckListSpreadSheetClass::GetCardCount(int card)
{
    const int row = FindCardRow(card);
    return row >= 0 ? StringToInt(GetCellText(row, 0)) : 0;
}

// Overwrites the count of an existing row and never creates one. A count of 0 keeps the row in the
// list, though AppendCardsTo will skip it.
void DeckListSpreadSheetClass::SetCardCount(int card, int count)
{
    const int row = FindCardRow(card);
    if (row >= 0)
        SetCellText(row, 0, std::to_string(count).c_str());
}

// Counts filtered-out rows too; GetShownTotalCount covers the shown ones. Negative counts add
// nothing.
int DeckListSpreadSheetClass::GetTotalCount()
{
    int total = 0;
    for (int row = 0; row < GetNumEntries(); ++row)
        total += std::max(StringToInt(GetCellText(row, 0)), 0);
    return total;
}

int DeckListSpreadSheetClass::GetShownTotalCount()
{
    int total = 0;
    for (int i = 0; i < GetNumShownRows(); ++i)
        total += std::max(StringToInt(GetCellText(GetShownRow(i), 0)), 0);
    return total;
}

void DeckListSpreadSheetClass::RequestShownImages()
{
    for (int i = 0; i < GetNumShownRows(); ++i)
        LoadedPlugin()->RequestCardImage(GetRowValue(GetShownRow(i)));
}

void DeckListSpreadSheetClass::ClearList()
{
    Clear();
    SetSelectedIndex(-1);
    Resort();
}

void DeckListSpreadSheetClass::FillFromSuperZone(const DeckSuperZoneClass& zone)
{
    Clear();
    SetSelectedIndex(-1);
    const PluginClass* plugin = LoadedPlugin();
    for (int i = 0; i < zone.GetNumEntries(); ++i) {
        const DeckCardClass& card = zone.CardAt(i);
        // The deck stores names and sets, so each entry is turned back into a card number. Entries
        // that do not resolve to a listable card are dropped, and repeated cards merge into one
        // row's count.
        AddCardQuietly(plugin->FindCardByNameAndSet(card.GetName(), card.GetSet()), -1);
    }
    CloseChange();
}

// The two arrays run in parallel and need n entries each. Copies are added one by one so that
// repeated cards merge: counts 2 and 1 for the same listable card give one row of 3. A count of 0
// or less adds nothing.
void DeckListSpreadSheetClass::SetCards(int n, const int* counts, const int* cards)
{
    Clear();
    SetSelectedIndex(-1);
    for (int i = 0; i < n; ++i)
        for (int copy = 0; copy < counts[i]; ++copy)
            AddCardQuietly(cards[i], -1);
    CloseChange();
}

// Folds rows of equal name into the first of them, which keeps its own set and card number. Rows A
// 2, B 1, A 3 become A 5, B 1.
void DeckListSpreadSheetClass::CombineReprints()
{
    const int rows = GetNumEntries();
    std::vector<bool> merged(static_cast<size_t>(rows), false);
    for (int p = 0; p < rows; ++p) {
        if (merged[p])
            continue;
        int count = StringToInt(GetCellText(p, 0));
        bool changed = false;
        for (int j = p + 1; j < rows; ++j) {
            if (merged[j] || strcmp(GetCellText(j, 1), GetCellText(p, 1)) != 0)
                continue;
            count += StringToInt(GetCellText(j, 0));
            merged[j] = true;
            changed = true;
        }
        if (changed)
            SetCellText(p, 0, std::to_string(count).c_str());
    }
    // Removal waits until the counting is done and runs from the bottom up, so the row numbers in
    // merged still fit the rows not yet visited.
    for (int row = rows - 1; row >= 0; --row)
        if (merged[row])
            RemoveRow(row);
    AfterRowsRemoved();
    Resort();
}

void DeckListSpreadSheetClass::AppendCardsTo(DeckSuperZoneClass& zone, bool shownOnly)
{
    const int n = shownOnly ? GetNumShownRows() : GetNumEntries();
    for (int i = 0; i < n; ++i) {
        int count = 0;
        int card = -1;
        GetRowCountAndCard(shownOnly ? GetShownRow(i) : i, count, card);
        if (!IsListableCard(card) || count < 1)
            continue;
        // The deck holds one entry per copy, so a row with count 3 is added three times.
        DeckCardClass deckCard;
        deckCard.SetNameAndSet(CardField(card, 0), CardField(card, 1), "");
        for (int copy = 0; copy < count; ++copy)
            zone.AddCard(deckCard);
    }
}

void DeckListSpreadSheetClass::CopyToDeck(DeckClass& deck)
{
    // The deck's old contents are lost. The cards go to super zone 0 whatever zone this list
    // stands for, and nowhere if the deck has no zones.
    deck.Clear();
    deck.MatchSuperZonesToPlugin();
    if (deck.GetNumEntries() > 0)
        AppendCardsTo(deck.SuperZoneAt(0), false);
}

void DeckListSpreadSheetClass::CopyShownToDeck(DeckClass& deck)
{
    deck.Clear();
    deck.MatchSuperZonesToPlugin();
    if (deck.GetNumEntries() > 0)
        AppendCardsTo(deck.SuperZoneAt(0), true);
}

// ---- Operations of the base ----

void DeckListSpreadSheetClass::Print()
{
    for (int row = 0; row < GetNumEntries(); ++row)
        printf("%s>> %s\n", GetCellText(row, 0), GetCellText(row, 1));
    for (int i = 0; i < GetNumShownRows(); ++i)
        printf("%sx %s\n", GetCellText(GetShownRow(i), 0), GetCellText(GetShownRow(i), 1));
    for (int i = 0; i < GetNumShownRows(); ++i)
        printf("%d[%d\n", i, GetShownRow(i));
}

// Rebuilds the list of shown rows, which maps a shown line to its row. Deck lists show every row;
// the card pool hides tokens even with no filter on, and a card must pass all filters that are on.
bool DeckListSpreadSheetClass::ApplyFilters()
{
    ClearShownRows();
    const PluginClass* plugin = LoadedPlugin();
    const int numFilters = std::clamp(GetNumFilters(), 0, kMaxFilters);
    for (int row = 0; row < GetNumEntries(); ++row) {
        bool shown = true;
        if (mIsCardPool) {
            const int card = GetRowValue(row);
            shown = !plugin->IsToken(card);
            for (int f = 0; f < numFilters && shown; ++f) {
                const FilterClass& filter = *GetFilter(f);
                if (filter.GetIsOn())
                    shown = PassesFilter(filter, CardField(card, filter.GetColumn()));
            }
        }
        if (shown)
            AppendShownRow(row);
    }
    return true;
}

void DeckListSpreadSheetClass::Resort()
{
    SpreadSheetClass::Resort();
    SetNeedsRedraw();
}

// ---- Mouse and keys ----

bool DeckListSpreadSheetClass::TakesMouse() const
{
    return mIsCardPool || mDeckZone == gState->GetSelectedSuperZone();
}

bool DeckListSpreadSheetClass::UpdateMouseOverAt(int x, int y)
{
    // The area is one line taller than the widget's height: a height of 200 with lines of 16
    // accepts 216.
    const bool over =
        TakesMouse() && IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight() + GetLineHeight());
    UpdateWidgetMouseOver(*this, over);
    return over;
}

void DeckListSpreadSheetClass::OnMouseMotion(int x, int y)
{
    // Clears the mouse-over state here, so that it does not linger on a list whose zone is no
    // longer selected.
    if (!TakesMouse()) {
        UpdateWidgetMouseOver(*this, false);
        return;
    }
    SpreadSheetClass::OnMouseMotion(x, y);
}

void DeckListSpreadSheetClass::OnMouseDrag(int x, int y)
{
    if (!TakesMouse()) {
        UpdateWidgetMouseOver(*this, false);
        return;
    }
    SpreadSheetClass::OnMouseDrag(x, y);
}

void DeckListSpreadSheetClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (TakesMouse())
        SpreadSheetClass::OnMouseWheel(event, x, y);
}

void DeckListSpreadSheetClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    // Both key events share one path; the base OnKeyDown is reached only for Enter.
    OnSpecialKey(event, x, y);
}

void DeckListSpreadSheetClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    // Keys go to the list under the mouse, and this test also updates the mouse-over state.
    if (!UpdateMouseOverAt(x, y) || event.type != SDL_KEYDOWN)
        return;
    const SDLKey key = event.keysym.sym;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        SpreadSheetClass::OnKeyDown(event, x, y);
        return;
    }
    // Enter and Space are handled before the selection test, so they work with no row selected.
    if (key == SDLK_SPACE) {
        gEditorCalls.ToggleTiledView(*this);
        return;
    }
    if (GetSelectedIndex() == -1) {
        SpreadSheetClass::OnSpecialKey(event, x, y);
        return;
    }
    if (gState->GetCurrentScreen() != kDeckEditorView || GetIsRowPressed())
        return;
    // Comes before the base handler, so Left and Right change counts instead of reaching it.
    if (HandleSelectedRowKey(key))
        return;
    SpreadSheetClass::OnSpecialKey(event, x, y);
    if (key == SDLK_UP || key == SDLK_DOWN) {
        // Read after the base call, so the preview follows the selection as that call leaves it.
        const int card = GetSelectedRowValue();
        if (card >= 0)
            ShowCardPreview(card);
    }
}

// True means the key is used up, even if it changed nothing, as with a digit in the card pool.
// False passes it on to the base class.
bool DeckListSpreadSheetClass::HandleSelectedRowKey(SDLKey key)
{
    const int digit = DigitOfKey(key);
    const bool minus = key == SDLK_KP_MINUS || key == SDLK_LEFT;
    const bool plus = key == SDLK_KP_PLUS || key == SDLK_RIGHT;
    if (digit == 0 && !minus && !plus)
        return false;
    const int line = GetSelectedRowIndex();
    // The selection is a line among the shown rows, while cells and values are addressed by row,
    // so it is translated first.
    const int row = line >= 0 ? GetShownRow(line) : -1;
    const int card = GetRowValue(row);
    if (!IsListableCard(card))
        return true;
    if (digit != 0) {
        if (!mIsCardPool) {
            // A digit replaces the count: pressing 4 on a row of 2 gives 4, not 6.
            SetCardCount(card, digit);
            PreviewListedCard(card);
            gEditorCalls.RefreshEditorState();
            SetNeedsRedraw();
        }
        return true;
    }
    if (minus) {
        if (!mIsCardPool) {
            gEditorCalls.RemoveCardFromCurrentDeckZone(card);
        } else {
            // From the pool, a card is removed only if the active zone's list has it, compared
            // under the reprint setting.
            DeckListSpreadSheetClass* active = ActiveDeckList();
            if (active != nullptr && active->FindCardRow(card) >= 0)
                gEditorCalls.RemoveCardFromCurrentDeckZone(card);
        }
        if (GetNumEntries() == 0 || GetNumShownRows() == 0)
            SetSelectedIndex(-1);
    } else if (!mIsCardPool) {
        gEditorCalls.AddCardToCurrentDeckZone(card);
    } else {
        // The pool row's own count goes along as the number for the call: a row showing 3 passes
        // 3.
        gEditorCalls.AddCardUpToCount(card, StringToInt(GetCellText(row, 0)));
    }
    // Uses the card number read before the change, since removing the last copy may have taken the
    // row away.
    PreviewListedCard(card);
    gEditorCalls.RefreshEditorState();
    SetNeedsRedraw();
    return true;
}
