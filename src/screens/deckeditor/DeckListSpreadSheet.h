// DeckListSpreadSheetClass: the deck editor's list of the cards of one deck zone, or of the card
// pool: one row per card (per card name while reprints are combined) with its count in column "#".
#pragma once

#include "core/Hooks.h"
#include "ui/lists/SpreadSheet.h"

class DeckClass;
class DeckSuperZoneClass;
class DeckListSpreadSheetClass;

// What the lists ask of the deck editor around them: its actions on the active deck zone, its
// state refresh and its tiled view. The editor's builder installs them with the lists.
struct DeckListEditorCalls
{
    // Recomputes the editor's state after a list changed (the verify warning, the tiled button).
    void (*RefreshEditorState)() = MissingHook<"RefreshEditorState">;
    // One copy of card more in the active deck zone, its image requested.
    void (*AddCardToCurrentDeckZone)(int card) = MissingHook<"AddCardToCurrentDeckZone">;
    // One copy of card less in the active deck zone.
    void (*RemoveCardFromCurrentDeckZone)(int card) = MissingHook<"RemoveCardFromCurrentDeckZone">;
    // One copy of card more in the active deck zone while it holds fewer than limit.
    void (*AddCardUpToCount)(int card, int limit) = MissingHook<"AddCardUpToCount">;
    // Switches the tiled view of list on or off.
    void (*ToggleTiledView)(DeckListSpreadSheetClass& list) = MissingHook<"ToggleTiledView">;
};

class DeckListSpreadSheetClass : public SpreadSheetClass
{
public:
    // A deck-zone list shows deckZone (0 to 29); the card pool list has -1 and isCardPool.
    explicit DeckListSpreadSheetClass(int deckZone, bool isCardPool = false);

    // Installs what every list asks of the editor.
    static void SetEditorCalls(const DeckListEditorCalls& calls);

    int GetDeckZone() const { return mDeckZone; }
    bool GetIsCardPool() const { return mIsCardPool; }

    // ---- Rows (texts compare byte for byte) ----

    // The first row whose name (column 1) is name; -1 none.
    int FindRowByName(const char* name);
    // The first row with card's name and set (columns 1 and 2); -1 none or for an invalid card.
    int FindRowOfCard(int card);
    // The row that counts card: by name while DECKLISTCOMBINEREPRINTS is on, else by name and set.
    int FindCardRow(int card);

    // ---- Card operations ----
    // Those that change the list end by re-sorting it (which calls its change callback), the
    // editor's state refresh and a redraw, unless said otherwise.

    // One copy more: the card's row counts up, or a new row (count 1, the card's shown columns) is
    // inserted at position, at the end for -1. Nothing for an invalid card. A list past its row
    // tables' size grows them: no card is ever turned away.
    void AddCard(int card, int position = -1);
    // One copy less: a count of 1 removes the row (the selection stays on the list), a higher
    // count goes down by one; a count of 0 or less or no number is left alone.
    void RemoveCard(int card);
    // Removes the card's row whatever its count; no state refresh.
    void RemoveCardRow(int card);
    // One copy less of the first row named name, without re-sorting; true when there was one. With
    // none the list is re-sorted and refreshed and false returned.
    bool RemoveCardByName(const char* name);
    // The count of the card's row; 0 without one.
    int GetCardCount(int card);
    // Writes count into the card's row (0 keeps the row); nothing without one.
    void SetCardCount(int card, int count);
    // The count and card index of row.
    void GetRowCountAndCard(int row, int& count, int& card);
    // Sum of the positive counts of every row, of the shown rows.
    int GetTotalCount();
    int GetShownTotalCount();
    // Requests the image of every shown row's card.
    void RequestShownImages();
    // Removes every row and the selection.
    void ClearList();
    // The list becomes zone's cards, in order; cards the database lacks are left out.
    void FillFromSuperZone(const DeckSuperZoneClass& zone);
    // The list becomes counts[i] copies of cards[i] for each of the n entries.
    void SetCards(int n, const int* counts, const int* cards);
    // Merges the rows of one name into the first added of them, adding up their counts.
    void CombineReprints();
    // Appends count copies of each row's card (of the shown rows, in display order) to zone; rows
    // of no valid card or a count below 1 give none.
    void AppendCardsTo(DeckSuperZoneClass& zone, bool shownOnly);
    // The deck becomes the cards of every row (of the shown rows), all in its first deck zone.
    void CopyToDeck(DeckClass& deck);
    void CopyShownToDeck(DeckClass& deck);

    // ---- Operations of the base ----

    // Every row's count and name, every shown row's, then the shown-row table, on standard output.
    void Print() override;
    // A deck-zone list shows every row; the card pool list no token and only the cards that pass
    // every filter that is on. True.
    bool ApplyFilters() override;
    // The base's re-sort, then a redraw.
    void Resort() override;
    // Enter, Space (the tiled view) and the card keys, taken only while the mouse is over the list.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    // A deck-zone list that is not the active deck zone never has the mouse over it.
    void OnMouseMotion(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;

private:
    // The pool list, or the deck-zone list of the active deck zone.
    bool TakesMouse() const;
    // Whether (x, y) lies over the list or its header, with the mouse-over flag set to match.
    bool UpdateMouseOverAt(int x, int y);
    // The card keys while a row is selected; false for a key they do not take.
    bool HandleSelectedRowKey(SDLKey key);
    // Inserts card's new row at position without re-sorting or fitting the columns.
    void InsertCardRow(int card, int position);
    // AddCard without the closing calls.
    void AddCardQuietly(int card, int position);
    // Lowers or removes row as RemoveCard does, without the closing calls.
    void LowerRow(int row);
    // Refits the columns and keeps the selection on the rows after rows went.
    void AfterRowsRemoved();
    // Fits the columns to the rows, re-sorts, refreshes the editor's state and redraws.
    void CloseChange();

    int mDeckZone;
    bool mIsCardPool;
};
