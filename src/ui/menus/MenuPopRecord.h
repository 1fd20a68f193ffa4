// MenuPopRecordClass: the list of every pop-up menu, owned by the state object and rebuilt with
// the plug-in; it remembers which pop-up was opened at the mouse and passes it the input.
#pragma once

#include "core/RecordList.h"
#include "ui/menus/MenuPop.h"

#include <SDL/SDL_events.h>

class StateClass;

class MenuPopRecordClass : public RecordList<MenuPopClass>
{
public:
    // Empty, no maximum, nothing open.
    MenuPopRecordClass();

    // Add counter 0, no maximum, open id -1, open time -1.
    void SetDefaults();
    // Writes the count and the first label of every pop-up that has rows.
    void Print() override;

    // Appends a copy of popup; the new index, or -1 when a maximum is set and reached.
    int AddPopup(const MenuPopClass& popup);
    // The pop-up at index; null for an invalid index.
    MenuPopClass* GetPopup(int index) { return GetEntry(index); }
    const MenuPopClass* GetPopup(int index) const { return GetEntry(index); }
    // The index of the first pop-up with that id; -1 none.
    int FindIndexById(int id) const;
    int GetIndexFromId(int id) const;
    // The index of the pop-up named by the open id; -1 none.
    int GetOpenIndex() const;

    // The id of the pop-up opened at the mouse, -1 none.
    void SetOpenId(int id) { mOpenId = id; }
    int GetOpenId() const { return mOpenId; }
    // Calendar seconds at which the opener last acted, -1 none.
    void SetOpenTime(int seconds) { mOpenTime = seconds; }
    int GetOpenTime() const { return mOpenTime; }
    // Whether the user may open a pop-up now, as the screen that fills the pop-ups sets it; without
    // one they always may.
    void SetMayOpenFunction(bool (*mayOpen)()) { mMayOpen = mayOpen; }
    bool MayOpen() const { return mMayOpen == nullptr || mMayOpen(); }

    // Closes every pop-up.
    void CloseAll();
    // True when any pop-up is open.
    bool IsAnyOpen() const;
    // The id and row of the first open pop-up holding (x, y) on a row; both -1 when none.
    void FindRowAt(int x, int y, int& id, int& row) const;
    // Passes a button event, a hover motion and a drag to the open pop-up; nothing when none.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
    void OnMouseMotion(int x, int y);
    void OnMouseDrag(int x, int y);
    // Draws the open pop-up with its open submenus.
    void DrawOpen();
    // Whether the open pop-up, with its submenus, fits on the screen; true when none is open.
    bool OpenFitsOnScreen() const;
    // Makes the open pop-up's submenus open to the left (true) or to the right.
    void SetOpenOpensLeft(bool opensLeft);
    // Closes the open pop-up when it is open (a window resize moves what it points at).
    void CloseOpen();

private:
    int mOpenId = -1;
    int mOpenTime = -1;
    bool (*mMayOpen)() = nullptr;
};

// Opens the menu of pop-up kind (the state's table of menu numbers by kind) at the mouse, beside it
// and inside the window; kind 0, and any kind for a spectator, closes the open menu. A kind without
// a menu changes nothing.
void OpenPopupMenuAtMouse(int kind);
// The open menu highlights no entry.
void ClearOpenPopupHighlight();
// Deletes the state's pop-up menu list and takes menus (not null) in its place.
void ReplacePopupMenus(StateClass& state, MenuPopRecordClass* menus);
