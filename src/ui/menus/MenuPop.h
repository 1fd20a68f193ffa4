// MenuPopClass: one pop-up (context) menu, a column of command and submenu rows under a top-left
// corner; a command row hands its value to the menu's selection callback, a submenu row opens
// another pop-up of the same list beside it.
#pragma once

#include "ui/widgets/Object.h"

#include <deque>
#include <string>

class MenuPopRecordClass;

// A pop-up menu's selection callback: receives the chosen row's value.
using MenuPopCallback = void (*)(int value);

// Row kinds; any other value makes a row that is neither drawn nor chosen.
enum MenuPopEntryKind {
    kMenuPopCommand = 1,
    kMenuPopSubmenu = 2,
};

// One row, kept by value.
class MenuPopEntryClass
{
public:
    // Empty label, value -1, kind 0.
    MenuPopEntryClass() = default;
    // Value -1 and kind 0 again; the label stays.
    void Reset();
    // Copies label, value and kind.
    void CopyFrom(const MenuPopEntryClass& other);

    std::string label;
    // A command row's value for the callback; a submenu row's pop-up id.
    int value = -1;
    int kind = 0;
};

// x and y are the top-left corner in window coordinates (y upward); rows of 12 pixels hang below
// it. Drawing and input are called by the list on the open pop-up, not through the widget tree.
class MenuPopClass : public ObjectClass
{
public:
    static constexpr int kDefaultMinWidth = 40;

    MenuPopClass();
    ~MenuPopClass() override;

    // Id -1, closed, enabled, at most 100 rows, no callback, no row limit, minimum width 40.
    void SetDefaults();
    // Removes every row.
    void Clear() override;
    // Writes the shown rows to standard output.
    void Print() override;
    // The row count, or the row limit when it is set and smaller.
    int GetNumEntries() const override;
    using ObjectClass::Setup;
    // Stores the parent object.
    void Setup(ObjectClass* parent);

    // Appends a copy of entry and recomputes the width; the new index, or -1 when full.
    int AddEntry(const MenuPopEntryClass& entry);
    // The widest shown label + 19 with a submenu row (+ 5 without), at least the minimum width
    // and, above it, never narrower than before. Stored as the width and returned.
    int ComputeWidth();
    // True when a shown row is a submenu row.
    bool HasSubmenuEntries() const;
    // Row i; null for an invalid index.
    MenuPopEntryClass* GetEntry(int i);
    // Takes over other's id, rows, limits, text, minimum width, callback, open flag and highlight.
    void AssignFrom(const MenuPopClass& other);

    // The height of one row: the line height of font kind 3.
    static int GetRowHeight();
    // The corner's y for a pop-up of height whose corner would be at y: raised, when it would reach
    // lower, so that its outline, drawn on the pixel row under its rows, is the window's bottom row.
    static int KeepAboveWindowBottom(int y, int height);
    void SetId(int id) { mId = id; }
    int GetId() const { return mId; }
    void SetRowLimit(int limit) { mRowLimit = limit; }
    int GetRowLimit() const { return mRowLimit; }
    void SetMinWidth(int width) { mMinWidth = width; }
    int GetMinWidth() const { return mMinWidth; }
    void SetSelectionCallback(MenuPopCallback callback) { mSelectionCallback = callback; }
    MenuPopCallback GetSelectionCallback() const { return mSelectionCallback; }
    void SetIsRoot(bool root) { mIsRoot = root; }
    bool GetIsRoot() const { return mIsRoot; }
    void SetHighlightedRow(int row) { mHighlightedRow = row; }
    int GetHighlightedRow() const { return mHighlightedRow; }
    bool GetOpensLeft() const { return mOpensLeft; }
    // Sets the flag here and on every submenu below.
    void SetOpensLeft(bool flag);
    // The list the pop-up belongs to, in which submenu rows find their pop-ups; may be null.
    void SetList(MenuPopRecordClass* list) { mList = list; }

    // Open off, mouse-over off, no highlighted row.
    void Close();
    // True when open and (x, y) lies on the pop-up.
    bool ContainsPoint(int x, int y) const;
    // The first row whose 11-pixel band holds (x, y); -1 none.
    int GetRowAt(int x, int y) const;
    // True when an open submenu below holds (x, y).
    bool SubmenusContainPoint(int x, int y) const;
    // ContainsPoint or SubmenusContainPoint.
    bool TreeContainsPoint(int x, int y) const;
    // True when a submenu below has the mouse over it.
    bool IsSubmenuActive() const;
    // The width plus the widest tree of its submenus.
    int GetTreeWidth() const;
    // True for a submenu; for the root, whether its whole tree fits left of the window's edge.
    bool FitsOnScreen() const;
    // Puts the pop-up at index of the list left of this one when this one opens left, and raises
    // it so its bottom stays in the window.
    void PlaceSubmenu(int index);

    // Hover: highlights the row under the pointer and opens the submenu of a pointed submenu row.
    void OnMouseMotion(int x, int y) override;
    // The same as OnMouseMotion while enabled.
    void OnMouseDrag(int x, int y) override;
    // Chooses the command row under the pointer (a right release within 2 seconds of the opening
    // chooses nothing); a left press off the pop-up closes it.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // The pop-up and its open submenus.
    void Draw() override;

private:
    // The pop-up a submenu row names; null for another kind of row or an id not in the list.
    MenuPopClass* GetSubmenu(const MenuPopEntryClass& entry) const;
    // True when a walk down the submenus has gone deeper than the list is long: a row that names
    // a pop-up above it would otherwise be followed for ever.
    bool IsTooDeep(int depth) const;
    void SetOpensLeftAt(bool flag, int depth);
    bool SubmenusContainPointAt(int x, int y, int depth) const;
    bool IsSubmenuActiveAt(int depth) const;
    int GetTreeWidthAt(int depth) const;
    void OnMouseMotionAt(int x, int y, int depth);
    void DrawAt(int depth);
    // Opens s at row's top right of this pop-up and places it.
    void OpenSubmenu(MenuPopClass& submenu, int row);

    int mId = -1;
    int mHighlightedRow = -1;
    bool mOpensLeft = false;
    std::deque<MenuPopEntryClass> mEntries;
    MenuPopCallback mSelectionCallback = nullptr;
    bool mIsRoot = false;
    int mRowLimit = -1;
    int mMinWidth = kDefaultMinWidth;
    MenuPopRecordClass* mList = nullptr;
};
