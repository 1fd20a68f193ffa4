// LibrarySpreadSheetClass: the deck editor's library, the plug-in's whole card database as a list
// narrowed by the quick search field, the filter panel's rows, the chosen format and, optionally,
// to one printing per card name.
#pragma once

#include "ui/lists/SpreadSheet.h"

#include <cstdint>
#include <vector>

class PluginClass;
class PullDownSelectorClass;
class TextInputClass;

// What a key of the library does to a card of the deck being edited; the deck editor binds its
// add and remove actions for the active deck zone.
using LibraryCardFunction = void (*)(int card);

// The list keeps no rows: row r is the card at position r of the plug-in's name-sorted card order,
// and each cell is read from the card database. List column k shows the card data column at
// position k of the plug-in's column order (the columns it shows in lists).
class LibrarySpreadSheetClass : public SpreadSheetClass
{
public:
    // The filter panel's rows, one filter record each.
    static constexpr int kNumFilterRows = 30;

    LibrarySpreadSheetClass();
    ~LibrarySpreadSheetClass() override;

    // Nothing: the rows are the card database's.
    void Print() override {}
    // The number of cards of the plug-in.
    int GetNumEntries() const override;
    // Enter calls the select callback; other keys go to OnSpecialKey. Keys count only while the
    // pointer is over the list and no cards are carried.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // Space asks for the tiled view, unless the quick search or a filter row's text field has the
    // keyboard focus (the blank is typed there). Without a selected line the keys scroll. With one (and not
    // while the quick search field has the focus): up and down move it and show its card, left
    // and keypad minus remove a copy of the card from the deck, right and keypad plus add one;
    // the paging keys scroll.
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    // Fills the shown-row table with the rows that pass the quick search, the filter rows and the
    // chosen format, never tokens, with LIBRARYIGNOREDOUBLES one printing per name; in the order
    // of the list's sort keys. Clears a selection that no longer points at a shown row. True.
    bool ApplyFilters() override;
    // The number of cards; with a text, the number whose cell in column equals it byte for byte.
    int CountRowsWithCellText(int column, const char* text) override;
    // ApplyFilters (which sorts), the sorted callback and a redraw.
    void Resort() override;
    // -1 for every row: a row leads to its card through GetCardOfRow.
    int GetRowValue(int row) override;
    // The card database's text; "" for a row or column that has none.
    const char* GetCellDisplayText(int row, int column) const override;

    // True when the quick search field is missing or empty, or the card's name begins with its
    // text without regard to case. The tokens list replaces it.
    virtual bool PassesQuickSearch(int row) const;
    // Refills the filter records from the filter panel's rows: a row is on unless its toggle reads
    // "OFF"; operator, column and text from its pull-downs and text field. No record applies
    // while the panel's rows do not exist.
    void GatherFilters();
    // True when no format is chosen, or the card's set is one of the chosen format's sets.
    bool IsInSelectedFormat(int row) const;
    // Requests the images of the cards on view that have none loaded.
    void RequestVisibleCardImages();
    // Empties the quick search field and rebuilds the list; the filter rows stay as they are.
    void ClearQuickSearch();

    // The card of row r (its position in the name-sorted order); -1 for an invalid row.
    int GetCardOfRow(int row) const;
    // The card of shown index i; -1 when i is not shown.
    int GetShownCard(int i) const;
    // The card of the selected line; -1 with none.
    int GetSelectedCard() const;

    void SetQuickSearchField(TextInputClass* field) { mQuickSearchField = field; }
    TextInputClass* GetQuickSearchField() const { return mQuickSearchField; }
    // The format pull-down: its chosen entry names a format of the plug-in, or none ("Any").
    void SetFormatSelector(PullDownSelectorClass* selector) { mFormatSelector = selector; }
    void SetAddCardFunction(LibraryCardFunction f) { mAddCardFunction = f; }
    void SetRemoveCardFunction(LibraryCardFunction f) { mRemoveCardFunction = f; }
    void SetTiledViewFunction(ObjectCallback f) { mTiledViewFunction = f; }

private:
    // The chosen format's index; -1 for none.
    int GetSelectedFormat() const;
    bool IsInFormat(int card, int format) const;
    // Whether the card passes every active filter record.
    bool PassesFilters(int card);
    // The card data column list column k shows.
    int GetDataColumn(int column) const;
    // Keeps the per-row copies below for the plug-in's cards, making them again when the cards
    // or the Type column changed.
    void UpdateRowCopies();
    // The card's name of row, from the copies while they cover it.
    const char* GetRowName(int row) const;
    // Keeps mSortedRows in the order of the sort keys, sorting again when they or the cards
    // changed.
    void UpdateSortedRows();
    // Whether a key reaches the list: the pointer is over it (which this notes) and no cards are
    // carried.
    bool TakesKeys(int x, int y);
    // Whether the quick search field or a filter row's text field has the keyboard focus.
    bool IsSearchTextFocused() const;
    // The selected line's card in the preview, its image requested when images load on hover.
    void PreviewSelectedCard();

    TextInputClass* mQuickSearchField = nullptr;
    PullDownSelectorClass* mFormatSelector = nullptr;
    LibraryCardFunction mAddCardFunction = nullptr;
    LibraryCardFunction mRemoveCardFunction = nullptr;
    ObjectCallback mTiledViewFunction = nullptr;
    // Per row, what every rebuild reads: its card, whether that is a token and its name, copied
    // side by side so that a rebuild on each keystroke reads a few dense tables rather than
    // thousands of card entries. mCopiedFor holds what they were made from: the plug-in, the card
    // count and the Type column.
    std::vector<int64_t> mCopiedFor;
    std::vector<int> mRowCards;
    std::vector<unsigned char> mRowIsToken;
    std::vector<uint32_t> mNameOffsets;
    std::vector<char> mNames;
    // Every row in the order of the sort keys, so that a rebuild, once per keystroke in the quick
    // search, picks the rows that pass in display order rather than sorting them. mSortedFor
    // holds what the order was made from: the plug-in, the card count and per column its rank,
    // direction and data column.
    std::vector<int> mSortedRows;
    std::vector<int64_t> mSortedFor;
    // Per row, whether the last rebuild let it pass.
    std::vector<unsigned char> mPasses;
};
