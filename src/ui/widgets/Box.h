// BoxClass, the framed panel (title bars, panels, and the seat stats boxes of the game table with
// their mouse and key behaviour), and BoxProgressClass, a box with a percentage bar.
#pragma once

#include "ui/widgets/Object.h"

#include <string>
#include <vector>

class ButtonClass;
class LabelClass;
class TabClass;
class TextInputClass;

// A seat stats box's actions, given by the screen that builds it, with the box's identifier: the
// stat row under the mouse (-1 none) after each mouse motion, and a key pressed over the box.
using BoxRowFunction = void (*)(int identifier, int row);
using BoxKeyFunction = void (*)(int identifier, int row, int keySymbol);

// One stat row of a seat stats box as the screen built it: the stat's name label, its buttons and
// its value field, any of them may be null.
struct BoxStatRow
{
    static constexpr int kNumButtons = 4;
    const LabelClass* label = nullptr;
    const ButtonClass* buttons[kNumButtons] = {};
    TextInputClass* field = nullptr;
};

// A bevelled panel in the skin's BOX colours. An identifier of 0 or more is the pop-up menu it opens
// on a right click and what its row and key functions are told; -1 (without a press function) a
// passive frame. A box set to select its stat rows is a seat stats box.
class BoxClass : public ObjectClass
{
public:
    // Type BOX, enabled, not selected, top-anchored and following the width.
    BoxClass();

    // Places the box (its Setup entry).
    void SetParentAndRect(ObjectClass* parent, int x, int y, int width, int height);
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;

    void Draw() override;
    // The whole rectangle, which this box and every kind of it fills first.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Over a box with an identifier of 0 or more: a key press goes to the key function.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // The mouse-over flag and, in a box that selects its stat rows, the stat row under the mouse,
    // passed to the row function.
    void OnMouseMotion(int x, int y) override;
    // A left press calls the press function; a right press opens the box's pop-up menu; a left
    // press on a stat row of a seat stats box gives that row's value field the keyboard focus.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;

    // Called on a left press inside the box; none by default.
    void SetPressFunction(ObjectCallback function) { mPressFunction = function; }
    ObjectCallback GetPressFunction() const { return mPressFunction; }
    // Called after each mouse motion with the hovered stat row, and on a key press over the box;
    // none by default.
    void SetRowFunction(BoxRowFunction function) { mRowFunction = function; }
    void SetKeyFunction(BoxKeyFunction function) { mKeyFunction = function; }
    // The stat row under the mouse in a seat stats box; -1 none.
    int GetHoveredStatRow() const { return mHoveredStatRow; }
    // A seat stats box's stat rows and its seat's zone tabs, as the screen built them.
    void SetStatRows(std::vector<BoxStatRow> rows) { mStatRows = std::move(rows); }
    void SetZoneTabs(std::vector<const TabClass*> tabs) { mZoneTabs = std::move(tabs); }
    // Whether a seat stats box's seat is one of the game's seats; the screen keeps it.
    void SetIsSeatInGame(bool inGame) { mIsSeatInGame = inGame; }
    // Whether the box acts as a seat stats box: it selects the stat row under the mouse, a left
    // press gives that row's value field the focus, and a right click opens its menu only for a
    // seat in the game, away from its stat buttons and zone tabs. Off by default.
    void SetSelectsStatRows(bool selects) { mSelectsStatRows = selects; }

private:
    // The hovered stat row for a mouse at height y.
    int FindHoveredStatRow(int y) const;
    // Whether any of the seat's zone tabs has the mouse over it.
    bool IsZoneButtonHit() const;

    int mHoveredStatRow = -1;
    std::vector<BoxStatRow> mStatRows;
    std::vector<const TabClass*> mZoneTabs;
    bool mIsSeatInGame = false;
    bool mSelectsStatRows = false;
    ObjectCallback mPressFunction = nullptr;
    BoxRowFunction mRowFunction = nullptr;
    BoxKeyFunction mKeyFunction = nullptr;
};

// A hidden-by-default box that shows a progress percentage as a green bar and a label.
class BoxProgressClass : public BoxClass
{
public:
    // Hidden, progress 0.
    BoxProgressClass();

    void Draw() override;

    // The percentage; the caller asks for the redraw.
    void SetProgress(float percent) { mProgress = percent; }
    float GetProgress() const { return mProgress; }

private:
    float mProgress = 0.0f;
};

// The label of a progress box: the percentage with "%f", trailing '0' and '.' removed while it is
// longer than 3 characters, cut to 5 characters, then "%" (45 gives "45.%", 12.345678 "12.34%").
std::string FormatProgressLabel(float percent);
