// PullDownSelectorClass: the choice box. Its head shows the current choice, entry 0; a press opens
// the list of every choice over the screen, and choosing a row moves that entry to the front.
#pragma once

#include "ui/menus/Menu.h"

// Callers read the choice as entry 0 (GetEntryName(0), GetEntryId(0)) and learn of a change made
// with the mouse through the change callback.
class PullDownSelectorClass : public MenuClass
{
public:
    // A menu with font kind 1 and open time 0.
    PullDownSelectorClass();
    ~PullDownSelectorClass() override;

    // The closed head, at least 20 pixels wide, with the current choice cut to fit.
    void Draw() override;
    // The open list, row 0 being the current choice.
    void DrawOverlay() override;
    // Hover of the head and the tooltip; while open the row highlight.
    void OnMouseMotion(int x, int y) override;
    // Hover and row highlight.
    void OnMouseDrag(int x, int y) override;
    // A press on the head opens the list; a press on a row, or a release over a row at least one
    // calendar second after the opening, chooses it; a press elsewhere closes without a choice.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    using MenuClass::Setup;
    // Stores the parent, position, size and the change callback (may be null).
    void Setup(ObjectClass* parent, int x, int y, int width, int height, ObjectCallback changeCallback);

    // -1 for an empty text; the first entry whose label equals text ignoring case; otherwise a new
    // entry (id = the running add count) through AddOrReplaceEntry, whose index is returned.
    int FindOrAddEntry(const char* text);
    // Makes entry i the current choice, keeping the others in order; nothing for 0 or an invalid
    // index.
    void SelectEntry(int i);
    // FindOrAddEntry, then SelectEntry of its index.
    void SelectEntryByName(const char* text);
    // SelectEntry of the highlighted row.
    void SelectHighlighted();

protected:
    // Below the head when the list fits there, else above it, else down from the window's top.
    int GetRowScreenY(int i) const override;

private:
    // After a choice: entry 0's own callback when row 0 was chosen, then the change callback.
    void CallChoiceCallbacks();
};
