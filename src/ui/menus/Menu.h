// MenuClass: the drop-down menu (the main menu of the top bar): a head labelled with entry 0 whose
// press opens the other entries as a list below it; choosing a row runs that entry's callback.
#pragma once

#include "ui/widgets/Object.h"

#include <deque>
#include <string>

// One entry of a menu or pull-down selector, kept by value.
class MenuEntryClass
{
public:
    // Empty label, no callback, id -1.
    MenuEntryClass() = default;
    // Restores the constructor's values.
    void Reset();
    // Copies label, id and callback from other.
    void CopyFrom(const MenuEntryClass& other);
    // Writes "MenuEntryClass:" label " id:" id, and " has Function" when a callback is set.
    void Print() const;

    std::string label;
    ObjectCallback callback = nullptr;
    int id = -1;
};

// A head and a list that hangs below it. A width of -1 given to Setup makes the first add size
// the head to entry 0's label. Coordinates are window pixels with y upward.
class MenuClass : public ObjectClass
{
public:
    // Type MENU, at most 100 entries, top-anchored, text 3 pixels above the bottom edge, and input
    // while another list of its window is open.
    MenuClass();
    ~MenuClass() override;

    // Removes every entry; the selection and the widths stay.
    void Clear() override;
    // Writes the entry count and every entry to standard output.
    void Print() override;
    int GetNumEntries() const override;
    // The closed head; nothing more while the list is open.
    void Draw() override;
    // The open list, head included, in window coordinates.
    void DrawOverlay() override;
    // Hover of the head and the tooltip; while open the row highlight.
    void OnMouseMotion(int x, int y) override;
    // Hover and row highlight.
    void OnMouseDrag(int x, int y) override;
    // A press on the closed head opens the list; a press on a row, or a release over a row at
    // least 2 calendar seconds after the opening, runs the row's callback and closes; a press
    // elsewhere closes without a choice.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Stores the parent, position and size; the list width becomes twice the width.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;

    // Adds an entry with label and callback (id -1) through AddOrUpdateEntry.
    int AddEntry(const char* label, ObjectCallback callback);
    // Overwrites the entry with the same label (case counts) and returns its index; otherwise
    // appends and returns the new index; -1 when the menu is full.
    int AddOrUpdateEntry(const MenuEntryClass& entry);
    // Like AddOrUpdateEntry, but a full menu overwrites its last entry instead of refusing.
    int AddOrReplaceEntry(const MenuEntryClass& entry);
    // The first entry whose label equals text, case counting; -1 none.
    int FindEntryIndexByName(const char* text) const;
    // The same, ignoring the case of A to Z.
    int FindEntryByName(const char* text) const;
    // The first entry with that id; -1 none.
    int FindEntryById(int id) const;
    // Entry i's label; "" for an invalid index.
    const char* GetEntryName(int i) const;
    // Entry i's id; -1 for an invalid index.
    int GetEntryId(int i) const;
    // Entry i's label length; 0 for an invalid index.
    int GetEntryLabelLength(int i) const;
    // Runs entry i's callback; nothing for an invalid index or an entry without one.
    void CallEntryFunction(int i);
    // Stores i when it is valid, else -1; true when i was valid.
    bool SetSelectedIndex(int i);
    // Removes entry i (valid; callers check), then recomputes, stores and returns the list width.
    int RemoveEntry(int i);
    // Exchanges label, id and callback of entries a and b (both valid).
    void SwapEntries(int a, int b);
    // Sorts every entry, entry 0 included, by label ignoring case.
    void SortEntries();
    // The list width from the widest label; stored and returned.
    int ComputeListWidth();
    // Sets the head's width to entry 0's label width + 6 (6 without entries).
    void ComputeHeadWidth();

    int GetListWidth() const { return mListWidth; }
    // Calendar seconds of the last opening by a press.
    int GetOpenTime() const { return mOpenTime; }
    void SetChangeCallback(ObjectCallback callback) { mChangeCallback = callback; }
    ObjectCallback GetChangeCallback() const { return mChangeCallback; }

protected:
    // The open list's row i (0 is the head) in window coordinates; MenuClass hangs rows below.
    virtual int GetRowScreenY(int i) const;
    // True when (x, y) lies on row i of the open list.
    bool IsPointOnRow(int x, int y, int i) const;
    // Highlights the first row from firstRow on that lies under (x, y): mouse over on and that
    // row selected, with a redraw when the selection moved. False when no such row is there.
    bool HighlightRowAt(int x, int y, int firstRow);
    // The current calendar time in whole seconds.
    static int Now();
    void SetOpenTime(int seconds) { mOpenTime = seconds; }
    // A skin colour of type MENU in state (SkinState) of component (SkinComponent).
    static ColorClass MenuColor(int state, int component);

    std::deque<MenuEntryClass> mEntries;

private:
    ObjectCallback mChangeCallback = nullptr;
    int mListWidth = 0;
    int mOpenTime = -1;
};
